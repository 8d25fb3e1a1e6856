// A divisor of the determinant from one solve: x = A⁻¹ b by p-adic lifting
// (Dixon's method), whose denominators all divide det(A), so that their
// least common multiple d is known to divide it. The determinant is then
// d times a quotient that needs far fewer primes when d is large, as it is
// for almost every matrix. The lifting's products are shared by the
// threads of a lease, step by step.
#pragma once

#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>
#include <flint/nmod_mat.h>

#include <vector>

#include "core/exact/slicedmatrix.h"
#include "core/workerpool.h"

namespace kvadrik::exact {

// The LU decomposition of Aᵀ modulo a prime p for which A is invertible, as
// nmod_mat_lu leaves it (L below the diagonal with ones on it, U from the
// diagonal up, the row permutation in perm).
struct TransposedLu {
    nmod_mat_t lu;
    std::vector<slong> perm;
    TransposedLu(slong n, mp_limb_t p) : perm(std::size_t(n)) { nmod_mat_init(lu, n, n, p); }
    ~TransposedLu() { nmod_mat_clear(lu); }
    TransposedLu(const TransposedLu&) = delete;
    TransposedLu& operator=(const TransposedLu&) = delete;
};

// Sets d to a positive divisor of det(A), A invertible and of order at
// least 1, sliced its slices; lu is that of Aᵀ modulo a prime. d is 1 when the solution's
// fractions cannot be read back (which the bounds rule out).
void DixonDivisor(fmpz_t d, const fmpz_mat_t A, const SlicedMatrix& sliced, const TransposedLu& lu,
                  WorkerPool::Lease& lease);

// The workers a solve of order n over `slices` slices takes of `threads`:
// each needs enough of a step's products to be worth the wait between the
// halves of the step.
int DixonWorkers(slong n, slong slices, int threads);

// The steps of lifting, one elimination-free pass over the matrix each, that
// the solve takes for a matrix of order n whose Hadamard bound has
// boundBits bits.
long DixonSteps(long n, double boundBits);

} // namespace kvadrik::exact
