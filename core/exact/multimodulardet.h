// The determinant of an integer matrix from its residues modulo word-size
// primes, computed on several threads at once and joined by the Chinese
// remainder theorem. Kept apart from the reading and scaling of the square
// (exactdeterminant.cpp) because it is pure arithmetic on FLINT's matrices,
// and from the divisor (dixondivisor.h), which is an algorithm of its own.
#pragma once

#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include <functional>

#include "core/exact/modularprogress.h"
#include "core/workerpool.h"

namespace kvadrik::exact {

// The word-size primes are taken above 2^kModularPrimeBits, so that each
// one adds at least that many bits to the modulus; just below 2^60 FLINT's
// elimination modulo p is at its fastest per bit of the result.
inline constexpr int kModularPrimeBits = 59;

// When the divisor of the determinant is worth a solve: from order 60 on,
// when no entry is longer than the order in bits (FLINT's own rule).
bool UsesDivisor(slong order, slong entryBits);

// The primes a determinant of at most boundBits bits (in absolute value)
// needs when nothing divides it beforehand.
long PrimesForBound(double boundBits);

// det(A) for a square A of order at least 1, on at most `workers` of the
// lease's threads for the eliminations modulo primes (the solve for the
// divisor uses all of them). The value is proven: the primes multiply past
// twice Hadamard's bound divided by a known divisor, whatever the residues
// look like. beforeRest is called once, before the eliminations after the
// first round; thrown from, it ends the computation there.
void MultimodularDet(fmpz_t det, const fmpz_mat_t A, WorkerPool::Lease& lease, int workers,
                     const std::function<void(const ModularProgress&)>& beforeRest);

// The bits of Hadamard's bound of A, the smaller of the one by rows and the
// one by columns, rounded up.
double HadamardBits(const fmpz_mat_t A);

} // namespace kvadrik::exact
