// The exact determinant short of memory, each case in a child process under
// a low address-space limit (ulimit -v): refused before any work with
// std::bad_alloc, or, where FLINT or GMP fail midway, std::bad_alloc all the
// same; never an abort, and never a word on standard output. The sanitizers
// reserve terabytes of address space and cannot run under such a limit:
// there the cases are skipped.
#include <gtest/gtest.h>

#include <flint/fmpz_mat.h>
#include <flint/nmod_mat.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/exact/bignumbermemory.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/multimodulardet.h"
#include "core/workerpool.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KVADRIK_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KVADRIK_UNDER_SANITIZER 1
#endif
#endif

namespace kvadrik::exact {
namespace {

enum ChildEnd { kComputed = 0, kOutOfMemory = 71, kOtherError = 72 };

double mappedBytes()
{
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word)
        if (word == "VmSize:") {
            double kib = 0;
            in >> kib;
            return kib * 1024;
        }
    return 0;
}

struct ChildResult {
    int status = 0;  // as waitpid gives it
    std::string out; // what it wrote on standard output
};

// Runs work in a child whose address space may grow by `room` bytes past
// what it maps when it starts, with GMP's and FLINT's allocations raising.
// Unused under a sanitizer, where the tests that call it are skipped.
[[maybe_unused]] ChildResult inChild(double room, const std::function<void()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        RaiseBadAllocFromBigNumbers();
        const rlim_t limit = rlim_t(mappedBytes() + room);
        const rlimit lowered{limit, limit};
        setrlimit(RLIMIT_AS, &lowered);
        int end = kComputed;
        try {
            work();
        } catch (const std::bad_alloc&) {
            end = kOutOfMemory;
        } catch (...) {
            end = kOtherError;
        }
        std::fflush(stdout);
        _exit(end);
    }
    close(pipeEnds[1]);
    ChildResult result;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.out.append(buffer, std::size_t(got));
    close(pipeEnds[0]);
    waitpid(child, &result.status, 0);
    return result;
}

// Unused under a sanitizer, where the tests that call it are skipped.
[[maybe_unused]] std::vector<std::vector<Decimal>> digitsSquare(std::size_t n, int digits)
{
    std::vector<std::vector<Decimal>> square(n, std::vector<Decimal>(n));
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < n; ++c) {
            std::string text(std::size_t(digits), '0');
            for (int k = 0; k < digits; ++k)
                text[std::size_t(k)] = char('1' + (r * 7 + c * 3 + std::size_t(k) * 5) % 9);
            square[r][c].mantissa = Integer(text);
        }
    return square;
}

TEST(ExactMemory, ShortOfMemoryEveryWayEndsInBadAllocAndNothingOnStandardOutput)
{
#ifdef KVADRIK_UNDER_SANITIZER
    GTEST_SKIP() << "no address-space limit under a sanitizer";
#else
    const struct {
        const char* name;
        double room;
        std::function<void()> work;
        bool mayComputeToo;
    } cases[] = {
        // Order 300 of 30-digit integers: tens of MB for the primes' matrices
        // and the solve; 8 MB are refused up front.
        {"the determinant, refused before any work", 8e6, [] { ExactDet(digitsSquare(300, 30)); }, false},
        // Past the estimate, straight into the multimodular determinant: a
        // failure inside FLINT's matrices.
        {"FLINT's matrices midway", 3e6,
         [] {
             fmpz_mat_t a;
             fmpz_mat_init(a, 400, 400);
             for (slong r = 0; r < 400; ++r)
                 for (slong c = 0; c < 400; ++c)
                     fmpz_set_si(fmpz_mat_entry(a, r, c), (r * 31 + c * 17) % 199 - 99);
             WorkerPool pool;
             WorkerPool::Lease lease = pool.lease(4);
             fmpz_t det;
             fmpz_init(det);
             MultimodularDet(det, a, lease, 4, [](const ModularProgress&) {});
         },
         true},
        // One allocation of FLINT far past the limit.
        {"FLINT's allocator", 64e6,
         [] {
             nmod_mat_t huge;
             nmod_mat_init(huge, 40000, 40000, 17);
             nmod_mat_clear(huge);
         },
         false},
        // And one of GMP.
        {"GMP's allocator", 64e6,
         [] {
             Integer big;
             mpz_ui_pow_ui(big.get_mpz_t(), 3, 4000000000UL);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult result = inChild(c.room, c.work);
        ASSERT_TRUE(WIFEXITED(result.status)) << "ended by signal " << WTERMSIG(result.status);
        if (c.mayComputeToo && WEXITSTATUS(result.status) == kComputed)
            continue;
        EXPECT_EQ(WEXITSTATUS(result.status), kOutOfMemory);
        EXPECT_EQ(result.out, "");
    }
#endif
}

} // namespace
} // namespace kvadrik::exact
