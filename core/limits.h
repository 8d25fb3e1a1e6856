// Every size the programs are bounded by, in one place: the orders the window
// offers and the engines compute, the engine's threads, and how much input
// is taken in. The window, its widgets and the tool are given these values;
// none of them reaches into the engine for a limit.
#pragma once

#include <cstddef>

namespace kvadrik {

// The orders the window offers in its order box, and the one it starts with.
inline constexpr int kMinWindowOrder = 2;
inline constexpr int kMaxWindowOrder = 18;
inline constexpr int kStartWindowOrder = 3;

// The largest order the 80-bit engine computes; also how many rows and
// columns of a paste or a file the window keeps.
inline constexpr int kMaxComputedOrder = 25;

// The most threads one calculation of the engine uses; more would only wait
// for each other.
inline constexpr int kMaxEngineThreads = 256;

// The largest order the exact determinant takes (the tool's --exact).
inline constexpr std::size_t kMaxExactOrder = 1000;

// The most the reader takes from one input; a larger input is refused rather
// than held in memory.
inline constexpr std::size_t kMaxInputBytes = 16 * 1024 * 1024;

// What one cell may hold when it comes from a paste or a file: far more than
// any number needs, and little enough that drawing and editing it stay
// quick. Typing is not bounded.
inline constexpr std::size_t kMaxCellBytes = 64 * 1024;

} // namespace kvadrik
