// Prints the engine's result, as the bits of the double, for a fixed set of
// matrices at every order from 1 to 25 (integers, mixed exponents, values
// near overflow and beyond it, near the subnormal range, tenths), on one thread and on
// all of them. Two builds of the engine compute alike exactly when their
// outputs are the same text: the Windows build's run under Wine is compared
// with the Linux build's (scripts/windows-checks.sh). The matrices come from
// std::mt19937_64's raw numbers, which the standard fixes for every library,
// through operations that round alike everywhere.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "core/determinant.h"
#include "core/errors.h"
#include "core/workerpool.h"

namespace {

using kvadrik::Real;
using kvadrik::TMatrix;

enum class Kind { Integers, MixedExponents, NearOverflow, Overflowing, NearSubnormal, Tenths };
constexpr const char* kKindNames[] = {"integers",    "mixed-exponents", "near-overflow",
                                      "overflowing", "near-subnormal",  "tenths"};

TMatrix matrixOf(Kind kind, int n, std::mt19937_64& random)
{
    TMatrix M(n, std::vector<Real>(n, 0.0));
    for (auto& column : M) {
        for (Real& entry : column) {
            const std::uint64_t bits = random();
            // 53 bits of mantissa in [0.5, 1), and a sign.
            const double mantissa = std::ldexp(double(bits >> 11 | std::uint64_t{1} << 52), -53);
            const double sign = bits & 1 ? -1.0 : 1.0;
            const int spread = int(bits >> 1 & 7);
            switch (kind) {
            case Kind::Integers:
                entry = double(int(bits % 19) - 9);
                break;
            case Kind::MixedExponents:
                entry = sign * std::ldexp(mantissa, int(bits >> 4 & 63) - 32);
                break;
            case Kind::NearOverflow: // products of n entries about the top of the range
                entry = sign * std::ldexp(mantissa, 1000 / n - 6 + spread);
                break;
            case Kind::Overflowing: // some minor beyond the range, mostly
                entry = sign * std::ldexp(mantissa, 1000 / n + 4 + spread);
                break;
            case Kind::NearSubnormal:
                entry = sign * std::ldexp(mantissa, -(1020 / n) - spread);
                break;
            case Kind::Tenths:
                entry = double(int(bits % 199) - 99) / 10.0;
                break;
            }
        }
    }
    return M;
}

void print(int n, Kind kind, const char* threads, const TMatrix& M)
{
    std::printf("order %d %s %s: ", n, kKindNames[int(kind)], threads);
    try {
        std::printf("%016llx\n", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(kvadrik::Det(M, n))));
    } catch (const kvadrik::EOverflow&) {
        std::printf("overflow\n");
    }
}

} // namespace

int main()
{
    std::mt19937_64 random(20250101);
    const int allThreads = kvadrik::engineThreads();
    for (int n = 1; n <= kvadrik::kMaxComputedOrder; ++n) {
        for (Kind kind : {Kind::Integers, Kind::MixedExponents, Kind::NearOverflow, Kind::Overflowing,
                          Kind::NearSubnormal, Kind::Tenths}) {
            // Above order 22 two kinds, each a few seconds.
            if (n > 22 && kind != Kind::MixedExponents && kind != Kind::Tenths)
                continue;
            const TMatrix M = matrixOf(kind, n, random);
            kvadrik::setEngineThreads(allThreads);
            print(n, kind, "all-threads", M);
            if (n >= 18 && n <= 22) {
                kvadrik::setEngineThreads(1);
                print(n, kind, "one-thread", M);
            }
        }
    }
    std::fflush(stdout);
    return std::ferror(stdout) ? 1 : 0;
}
