// How much a step-by-step solution may hold: the largest order, and an upper
// bound of its memory estimated before any work from the sizes of the
// entries, so that no input makes the solver run away.
#pragma once

#include "core/exact/solution/solution.h"

namespace kvadrik::exact {

inline constexpr int kMaxSolvedOrder = 25;

// The most memory a solution and one of its written forms may be estimated
// to take, in bytes. The estimate is an upper bound (see
// estimateSolutionBytes); what is really held is less, often by half.
inline constexpr double kSolutionByteLimit = 1.5e9;

// An upper bound of the bytes the solution of m (square, order 1 to
// kMaxSolvedOrder) by method takes, held in memory and written once as
// text, LaTeX or JSON; method is never Auto here. The bound
// comes from a Hadamard-type estimate of every intermediate number: an entry
// after k eliminations is a ratio of minors of order k + 1 and k, whose
// numerators and denominators are bounded by the k + 1 longest rows (each
// row scaled to integers by its common denominator).
double estimateSolutionBytes(const RationalMatrix& m, const Method& method);

// The most seconds a solution and one of its written forms may be estimated
// to take on the development machine; like the bytes, an upper bound.
inline constexpr double kSolutionSecondsLimit = 10;

// An upper bound of the seconds the same takes: making each number and
// writing it, longer a digit the longer the number.
double estimateSolutionSeconds(const RationalMatrix& m, const Method& method);

// Which of the two limits the solution of m by method would pass, bytes
// first; None when it fits.
enum class SolutionOverrun { None, Bytes, Seconds };
SolutionOverrun solutionOverrun(const RationalMatrix& m, const Method& method);

// Raises ExactLimitError, with the Russian reason, when the estimate is past
// kSolutionByteLimit or kSolutionSecondsLimit.
void checkSolutionBudget(const RationalMatrix& m, const Method& method);

} // namespace kvadrik::exact
