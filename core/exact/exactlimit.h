// The limits of an exact determinant: how long it may take on the threads it
// will have and how much memory it may need, both estimated from the size
// of its numbers before the work starts, and the refusals past them.
#pragma once

#include <optional>
#include <string>

#include "core/exact/exactsize.h"
#include "core/exact/modularprogress.h"
#include "core/memorylimit.h"

namespace kvadrik::exact {

// The most bits the exact value may take, its numerator's and its
// denominator's together (the power of ten included): about five million
// digits, as many as the largest power of ten that a square of order
// 1000 can hold (10^4932 on every diagonal cell). The step-by-step solution
// keeps its determinant to the same length.
inline constexpr double kMaxExactResultBits = 1.7e7;

// The time an accepted determinant is estimated to take at most, on the
// development machine.
inline constexpr double kMaxExactSeconds = 10;

// From this order on the determinant is the multimodular one, on several
// threads; below it, FLINT's own (expansion, then fraction-free elimination).
inline constexpr int kFirstModularOrder = 25;

// Seconds the determinant of size may take on `workers` threads, whichever
// way it goes (a singular matrix, a determinant of ±1, any other).
double ExactWorstSeconds(const ExactSize& size, int workers);

// The Russian message of ExactLimitError when size is past the limit on
// `workers` threads, or nothing when the computation may start. Where the
// way the computation goes is known only after its first round, the
// estimate is that of the shortest way, and ExactRestProblem checks again.
std::optional<std::string> ExactSizeProblem(const ExactSize& size, int workers = 1);

// The seconds of the whole computation on the way the first round found:
// that round, the solve if one was made, and the primes left.
double ExactRestSeconds(const ExactSize& size, int workers, const ModularProgress& progress);

// The same once the first round is done and it is known how many primes are
// left: the whole computation's estimate against the limit.
std::optional<std::string> ExactRestProblem(const ExactSize& size, int workers, const ModularProgress& progress);

// The same for a value that needs no elimination (the product of a
// triangular square's diagonal, whose bits determinantBits then counts):
// only the length of the value is limited.
std::optional<std::string> ExactLengthProblem(const ExactSize& size);

// The digits the exact value may have as written: the integer determinant's
// digits, or past them the places after the decimal point that the power
// of ten makes, or followed by its zeros.
double ExactResultDigits(const ExactSize& size);

// An upper bound of the bytes the computation holds at its peak on
// `workers` threads, besides what the square itself takes.
double ExactPeakBytes(const ExactSize& size, int workers);

// The most of `threads` workers whose peak fits in the room, each thread
// but the caller's with its stack in the address space; 0 when not even one
// does.
int ExactWorkersWithin(const ExactSize& size, int threads, const MemoryRoom& room);

} // namespace kvadrik::exact
