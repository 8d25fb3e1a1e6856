// A big integer and a whole machine word: the general way (one-limb
// integers), which 64-bit Windows takes, gives what GMP's own word
// functions give on Linux, for words that do not fit 32 bits, negative
// integers and zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/exact/limbarithmetic.h"
#include "core/exact/ownedvalues.h"

namespace kvadrik::exact {
namespace {

std::string text(const mpz_t x)
{
    std::vector<char> buffer(mpz_sizeinbase(x, 10) + 2);
    mpz_get_str(buffer.data(), 10, x);
    return buffer.data();
}

TEST(LimbArithmetic, TheGeneralWayKeepsAllSixtyFourBits)
{
    // A 60-bit prime as the lifting uses, its neighbours and the extremes.
    const std::vector<mp_limb_t> words = {1, 2, 0xFFFFFFFFu, 0x100000000u, 1152921504606846883u, UINT64_MAX};
    std::mt19937_64 random(64);
    for (const mp_limb_t p : words) {
        Mpz set;
        setLimbByLimbs(set.v, p);
        EXPECT_EQ(text(set.v), std::to_string(p));
        EXPECT_EQ(mpz_getlimbn(set.v, 0), p);

        for (int k = 0; k < 50; ++k) {
            // e = ±(q·p + r) with q of a few words and 0 ≤ r < p.
            Mpz q, e;
            mpz_set_ui(q.v, 0);
            for (int w = 0; w < k % 4 + 1; ++w) {
                mpz_mul_2exp(q.v, q.v, 64);
                Mpz word;
                setLimbByLimbs(word.v, random());
                mpz_add(q.v, q.v, word.v);
            }
            const mp_limb_t r = k % 5 == 0 ? 0 : random() % p;
            mpz_mul(e.v, q.v, set.v);
            Mpz rest;
            setLimbByLimbs(rest.v, r);
            mpz_add(e.v, e.v, rest.v);
            if (k % 2)
                mpz_neg(e.v, e.v);
            // The floor remainder, as mpz_fdiv_r gives it.
            Mpz expected;
            mpz_fdiv_r(expected.v, e.v, set.v);
            EXPECT_EQ(remainderByLimbs(e.v, p), mpz_getlimbn(expected.v, 0)) << text(e.v) << " mod " << p;
            EXPECT_EQ(remainder(e.v, p), remainderByLimbs(e.v, p));
        }
        Mpz zero;
        EXPECT_EQ(remainderByLimbs(zero.v, p), 0u);
    }
    Mpz zero;
    setLimbByLimbs(zero.v, 0);
    EXPECT_EQ(mpz_sgn(zero.v), 0);
}

TEST(LimbArithmetic, AnExactDivisionByAWholeWordIsExact)
{
    const mp_limb_t p = 1152921504606846883u;
    Mpz prime, e, q;
    setLimb(prime.v, p);
    mpz_set_str(q.v, "-123456789012345678901234567890123456789", 10);
    mpz_mul(e.v, q.v, prime.v);
    divideExactly(e.v, p, prime.v);
    EXPECT_EQ(mpz_cmp(e.v, q.v), 0);
}

} // namespace
} // namespace kvadrik::exact
