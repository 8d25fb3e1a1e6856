// Cutting a matrix into slices, and reducing the slices modulo a prime.
#include "core/exact/slicedmatrix.h"

#include <flint/nmod_vec.h>

#include <gmp.h>

#include <algorithm>

#include "core/exact/bignumbermemory.h"

namespace kvadrik::exact {

// Slices lie one whole n×n matrix after another, lowest bits first, and each carries its entry's
// sign, so an entry is the sum of its slices times 2^(k·kSliceBits).
SlicedMatrix::SlicedMatrix(const fmpz_mat_t A) : n(fmpz_mat_nrows(A))
{
    const slong widest = std::max<slong>(1, FLINT_ABS(fmpz_mat_max_bits(A)));
    // Rounded up: with slices of 50 bits, a widest entry of 120 bits takes 3. The floor of 1 above
    // leaves even a zero matrix one slice, which reduce reads unconditionally.
    count = (widest + kSliceBits - 1) / kSliceBits;
    words.assign(std::size_t(count * n * n), 0);
    const std::uint64_t mask = (std::uint64_t(1) << kSliceBits) - 1;
    mpz_t magnitude;
    mpz_init(magnitude);
    for (slong r = 0; r < n; ++r)
        for (slong c = 0; c < n; ++c) {
            const fmpz* a = fmpz_mat_entry(A, r, c);
            const int sign = fmpz_sgn(a);
            if (sign == 0)
                continue;
            fmpz_get_mpz(magnitude, a);
            mpz_abs(magnitude, magnitude);
            for (slong k = 0; k < count; ++k) {
                // Bits k·kSliceBits … of the magnitude, from its limbs.
                const mp_bitcnt_t bit = mp_bitcnt_t(k) * kSliceBits;
                const mp_size_t limb = mp_size_t(bit / 64);
                const unsigned shift = unsigned(bit % 64);
                std::uint64_t low = mpz_getlimbn(magnitude, limb) >> shift;
                // A slice may straddle two limbs: with 50 bits, slice 1 starts at bit 50, takes 14
                // bits from limb 0 and 36 from limb 1. Past the last limb GMP returns 0, so
                // shorter entries get zero upper slices.
                if (shift + kSliceBits > 64)
                    low |= std::uint64_t(mpz_getlimbn(magnitude, limb + 1)) << (64 - shift);
                const std::int64_t value = std::int64_t(low & mask);
                words[std::size_t((k * n + r) * n + c)] = sign < 0 ? -value : value;
            }
        }
    const QuietAllocations quiet;
    mpz_clear(magnitude);
}

// M must be n×n with its modulus already set. The slices are only read, so threads may reduce at
// once, each into its own M.
void SlicedMatrix::reduce(nmod_mat_t M, bool transposed) const
{
    const nmod_t mod = M->mod;
    // 2^(k · kSliceBits) mod p for each slice.
    std::vector<mp_limb_t> weights(std::size_t(count), 1);
    const mp_limb_t step = nmod_pow_ui(2, kSliceBits, mod);
    for (slong k = 1; k < count; ++k)
        weights[std::size_t(k)] = nmod_mul(weights[std::size_t(k - 1)], step, mod);
    // Slices are below 2^50 in absolute value, so below the prime.
    const auto residue = [&](std::int64_t v) { return v < 0 ? mod.n - mp_limb_t(-v) : mp_limb_t(v); };
    for (slong r = 0; r < n; ++r) {
        for (slong c = 0; c < n; ++c) {
            // Slice 0 has weight 1 and needs no multiplication.
            mp_limb_t value = residue(row(0, r)[c]);
            for (slong k = 1; k < count; ++k) {
                const std::int64_t part = row(k, r)[c];
                if (part != 0)
                    value = nmod_add(value, nmod_mul(residue(part), weights[std::size_t(k)], mod), mod);
            }
            if (transposed)
                nmod_mat_entry(M, c, r) = value;
            else
                nmod_mat_entry(M, r, c) = value;
        }
    }
}

} // namespace kvadrik::exact
