// An integer matrix cut into slices of 50 bits, each a plain array of 64-bit
// words: what the multimodular determinant reduces modulo each prime and
// the divisor's lifting multiplies by, read straight through memory instead
// of number by number from FLINT's integers.
#pragma once

#include <flint/fmpz_mat.h>
#include <flint/nmod_mat.h>

#include <cstdint>
#include <vector>

namespace kvadrik::exact {

inline constexpr int kSliceBits = 50;

// Up to this many slices the matrix is reduced modulo a prime from them;
// longer entries are reduced from their integers.
inline constexpr long kMaxReducedSlices = 3;

struct SlicedMatrix {
    // slice(k)[r · n + c] is the k-th kSliceBits bits of |A[r][c]| with the
    // entry's sign, so that A = Σ slice(k) · 2^(k · kSliceBits).
    slong n = 0;
    slong count = 0;
    std::vector<std::int64_t> words;

    explicit SlicedMatrix(const fmpz_mat_t A);
    const std::int64_t* slice(slong k) const { return words.data() + std::size_t(k * n * n); }
    const std::int64_t* row(slong k, slong r) const { return slice(k) + std::size_t(r * n); }

    // M = A mod M's modulus, transposed or not.
    void reduce(nmod_mat_t M, bool transposed) const;
};

// The slices a matrix of entries of `bits` bits has.
inline long SliceCount(double bits)
{
    const long whole = bits < 1 ? 1 : long(bits + 0.999);
    return (whole + kSliceBits - 1) / kSliceBits;
}

} // namespace kvadrik::exact
