// The engine's kernel: the minors of one block, each computed as the
// recursion computes it. All the arithmetic of the engine is here; the
// layout says where the minors lie and the thread schedule which block is
// computed when.
#pragma once

#include "core/blocklayout.h"
#include "core/matrix.h"
#include "core/ranktables.h"

namespace kvadrik::engine {

// Where an overflow shows. Checked stores raise EOverflow at once, as the
// recursion does; unchecked ones let the infinity through. Why one test at
// the end then suffices: with every x87 fault masked an overflowing store
// gives an infinity. Every later term that uses that minor is an infinity or,
// where its entry is 0, a NaN; a sum that has met an infinity or a NaN never
// becomes finite again (adding ±∞ or NaN to a finite value, or ∞ to −∞,
// gives ±∞ or NaN, and so does each later store); and every minor is used,
// through a chain of larger minors, by the full determinant. No other step
// can give an infinity or a NaN while the entries are finite: products and
// sums of doubles stay far inside the extended range. So with finite entries
// the determinant is finite exactly when no store overflowed. Entries that
// are not finite (which the calculate command never passes) take the checked
// stores, so that they raise EOverflow exactly where the recursion would.
enum class Stores { Checked, Unchecked };

// The minors of the block of the high set of rank `rank` among those of h
// high columns, into its place in layer; the blocks of h − 1 high columns
// are in previous (not read when h is 0). M is the matrix of plan.n columns.
void computeBlock(const TMatrix& M, const BlockPlan& plan, int h, Rank rank, const LayerPlace& previous,
                  const LayerPlace& layer, Stores stores);

} // namespace kvadrik::engine
