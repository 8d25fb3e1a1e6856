// A big integer and one machine word (a prime of up to 64 bits, a digit
// below it) on every system. GMP's "_ui" functions take an unsigned long,
// which is as wide as a word on Linux but 32 bits on 64-bit Windows, where a
// word passed to them would lose its top half; there the word goes in as
// an integer of one limb instead. Each function below has the general way
// (…ByLimbs), which the tests run everywhere, and the one the system takes.
#pragma once

#include <gmp.h>

namespace kvadrik::exact {

inline constexpr bool kLongHoldsALimb = sizeof(unsigned long) >= sizeof(mp_limb_t);

// out = x.
inline void setLimbByLimbs(mpz_t out, mp_limb_t x)
{
    mp_limb_t* limbs = mpz_limbs_write(out, 1);
    limbs[0] = x;
    mpz_limbs_finish(out, x != 0 ? 1 : 0);
}

inline void setLimb(mpz_t out, mp_limb_t x)
{
    if constexpr (kLongHoldsALimb)
        mpz_set_ui(out, static_cast<unsigned long>(x));
    else
        setLimbByLimbs(out, x);
}

// e mod p in [0, p), as mpz_fdiv_ui gives it for p > 0.
inline mp_limb_t remainderByLimbs(const mpz_t e, mp_limb_t p)
{
    const auto size = static_cast<mp_size_t>(mpz_size(e));
    if (size == 0)
        return 0;
    const mp_limb_t r = mpn_mod_1(mpz_limbs_read(e), size, p);
    return mpz_sgn(e) < 0 && r != 0 ? p - r : r;
}

inline mp_limb_t remainder(const mpz_t e, mp_limb_t p)
{
    if constexpr (kLongHoldsALimb)
        return mpz_fdiv_ui(e, static_cast<unsigned long>(p));
    else
        return remainderByLimbs(e, p);
}

// e = e / p, where p divides e; pAsInteger holds p (for the general way).
inline void divideExactly(mpz_t e, mp_limb_t p, const mpz_t pAsInteger)
{
    if constexpr (kLongHoldsALimb)
        mpz_divexact_ui(e, e, static_cast<unsigned long>(p));
    else
        mpz_divexact(e, e, pAsInteger);
}

} // namespace kvadrik::exact
