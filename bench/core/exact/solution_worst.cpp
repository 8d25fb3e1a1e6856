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
};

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
};

int runCase(const Case& c)
{
    const RationalMatrix m = kvadrik::exact::testing::decimalMatrix(c.n, c.digits, c.fraction, 1);
    const Method method = *parseMethod(c.method);
    const double estimate = estimateSolutionBytes(m, method);
    if (std::getenv("KVADRIK_ESTIMATE_ONLY")) { std::printf("%-28s %-8s estimate %8.1f MB", c.name, c.method, estimate / 1e6); std::fflush(stdout); return 0; }
    const auto start = std::chrono::steady_clock::now();
    std::size_t textBytes = 0;
    try {
        const Solution s = Solve(m, method);
        const auto solved = std::chrono::steady_clock::now();
        textBytes = SolutionText(s).size();
        textBytes += SolutionLatex(s).size();
        textBytes += SolutionJson(s).size();
        const auto written = std::chrono::steady_clock::now();
        std::printf("%-28s %-8s solve %7.2f s, write %6.2f s, text+latex+json %8.1f MB, estimate %8.1f MB",
                    c.name, c.method, std::chrono::duration<double>(solved - start).count(),
                    std::chrono::duration<double>(written - solved).count(), textBytes / 1e6, estimate / 1e6);
    } catch (const ExactLimitError&) {
        std::printf("%-28s %-8s refused (estimate %.1f MB)", c.name, c.method, estimate / 1e6);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main()
{
    std::printf("Solution worst cases (limit: estimate %.0f MB)\n", kSolutionByteLimit / 1e6);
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
