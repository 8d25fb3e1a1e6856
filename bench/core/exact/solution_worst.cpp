// The largest step-by-step solutions, each solved and written out in a child
// process of its own, so that its time and its peak memory show apart: the
// figures from which the solution's size limit is set. Run by make bench
// after the benchmarks; a case past the limit is told as refused.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/exact/exactdeterminant.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionbudget.h"
#include "core/exact/solution/solutionformat.h"
#include "tests/core/exact/samplematrices.h"

using namespace kvadrik::exact;

namespace {

struct Case {
    const char* name;
    int n, digits, fraction;
    const char* method;
    RationalMatrix (*make)() = nullptr; // instead of decimals of n, digits, fraction
};

// 18 × 18 of 15-digit decimals, row i scaled by 10^(−60·i).
RationalMatrix scaledRows()
{
    RationalMatrix m = kvadrik::exact::testing::decimalMatrix(18, 15, 14, 1);
    Integer scale = 1;
    Integer step;
    mpz_ui_pow_ui(step.get_mpz_t(), 10, 60);
    for (auto& row : m) {
        for (Rational& x : row) {
            x /= Rational(scale);
            x.canonicalize();
        }
        scale *= step;
    }
    return m;
}

// 4 × 4 of single digits 10^(−1000000) each: every number has a million
// digits or more.
RationalMatrix millionDigits()
{
    Integer tiny;
    mpz_ui_pow_ui(tiny.get_mpz_t(), 10, 1000000);
    RationalMatrix m(4, std::vector<Rational>(4));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            m[std::size_t(r)][std::size_t(c)] = Rational(Integer((r * 3 + c * 5) % 9 + 1), tiny);
            m[std::size_t(r)][std::size_t(c)].canonicalize();
        }
    return m;
}

const Case kCases[] = {
    {"18x18, 15-digit decimals", 18, 15, 14, "gauss"},
    {"18x18, 15-digit decimals", 18, 15, 14, "bareiss"},
    {"18x18, 15-digit decimals", 18, 15, 14, "row:1"},
    {"18x18, 15 digits, E-300", 18, 15, 314, "row:1"},
    {"25x25, 15-digit decimals", 25, 15, 14, "gauss"},
    {"25x25, 15 digits, E-300", 25, 15, 314, "gauss"},
    {"25x25, 15-digit decimals", 25, 15, 14, "bareiss"},
    {"25x25, 15-digit decimals", 25, 15, 14, "row:1"},
    {"25x25, 2-digit integers", 25, 2, 0, "gauss"},
    {"25x25, 2-digit integers", 25, 2, 0, "row:1"},
    {"25x25, 2-digit integers", 25, 2, 0, "col:25"},
    {"25x25, 6-digit integers", 25, 6, 0, "row:1"},
    {"25x25, 100-digit integers", 25, 100, 0, "gauss"},
    {"25x25, 300-digit integers", 25, 300, 0, "gauss"},
    {"25x25, 300-digit integers", 25, 300, 0, "bareiss"},
    {"25x25, 1000-digit integers", 25, 1000, 0, "gauss"},
    {"18x18, rows 10^-60i apart", 18, 0, 0, "gauss", scaledRows},
    {"4x4, million-digit entries", 4, 0, 0, "gauss", millionDigits},
    {"4x4, million-digit entries", 4, 0, 0, "row:1", millionDigits},
};

int runCase(const Case& c)
{
    const RationalMatrix m = c.make ? c.make() : kvadrik::exact::testing::decimalMatrix(c.n, c.digits, c.fraction, 1);
    const Method method = *parseMethod(c.method);
    const double estimate = estimateSolutionBytes(m, method);
    const double seconds = estimateSolutionSeconds(m, method);
    if (std::getenv("KVADRIK_ESTIMATE_ONLY")) {
        std::printf("%-28s %-8s estimate %8.1f MB", c.name, c.method, estimate / 1e6);
        std::fflush(stdout);
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    std::size_t textBytes = 0;
    try {
        const Solution s = Solve(m, method);
        const auto solved = std::chrono::steady_clock::now();
        // JSON: the slowest of the forms to write.
        textBytes = SolutionJson(s).size();
        const auto written = std::chrono::steady_clock::now();
        std::printf("%-28s %-8s solve %6.2f s, write JSON %6.2f s, %7.1f MB; estimate %7.1f MB, %6.2f s", c.name,
                    c.method, std::chrono::duration<double>(solved - start).count(),
                    std::chrono::duration<double>(written - solved).count(), textBytes / 1e6, estimate / 1e6, seconds);
    } catch (const ExactLimitError&) {
        std::printf("%-28s %-8s refused (estimate %.1f MB, %.2f s)", c.name, c.method, estimate / 1e6, seconds);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main()
{
    std::printf("Solution worst cases (limits: estimate %.0f MB, %.0f s)\n", kSolutionByteLimit / 1e6,
                kSolutionSecondsLimit);
    for (const Case& c : kCases) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
            _exit(runCase(c));
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        std::printf(", peak %.0f MB\n", usage.ru_maxrss / 1024.0);
    }
}
