// Dixon's solve on the lease's threads. The inverse of A modulo p comes from
// the LU of Aᵀ, each thread solving for a block of its columns, which are
// rows of A⁻¹; then every step of the lifting is two products of a matrix
// with a vector, each thread taking the same block of rows in both, with a
// wait between them. The p-adic digits are kept and joined at the end, and
// the fractions read back one by one, each multiplied first by the
// denominators found so far (so that after the first few there is nothing
// left to find), as FLINT's own divisor does.
#include "core/exact/dixondivisor.h"

#include <flint/fmpq.h>
#include <flint/nmod_vec.h>

#include <gmp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/exact/bignumbermemory.h"
#include "core/exact/limbarithmetic.h"
#include "core/exact/multimodulardet.h"
#include "core/exact/ownedvalues.h"

namespace kvadrik::exact {
namespace {

// Sums of products of a word and a digit, before they go into a big integer.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 WideUnsigned;

// t += v, for a signed 128-bit v.
void addWide(mpz_t t, Wide v)
{
    const bool negative = v < 0;
    const WideUnsigned magnitude = negative ? -static_cast<WideUnsigned>(v) : static_cast<WideUnsigned>(v);
    const mp_limb_t limbs[2] = {mp_limb_t(magnitude), mp_limb_t(magnitude >> 64)};
    mpz_t view;
    const mp_size_t size = limbs[1] != 0 ? 2 : limbs[0] != 0 ? 1 : 0;
    mpz_roinit_n(view, limbs, size);
    if (negative)
        mpz_sub(t, t, view);
    else
        mpz_add(t, t, view);
}

// The rows [first, last) of worker w among `workers`.
slong blockStart(slong n, int w, int workers)
{
    return slong((std::int64_t(n) * w) / workers);
}

// The wait between the two halves of a step. A step takes a fraction of a
// millisecond, about as long as waking a sleeping thread can take, so a
// worker spins a little before it sleeps; each runs on a core of its own.
// A worker that fails breaks the barrier, so that none waits for it.
class StepBarrier {
public:
    explicit StepBarrier(int count) : count_(count) {}

    // False when the run has stopped: the worker then returns.
    bool wait(const WorkerPool::Lease& lease)
    {
        if (broken_.load(std::memory_order_acquire))
            return false;
        const unsigned phase = phase_.load(std::memory_order_acquire);
        if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) {
            arrived_.store(0, std::memory_order_relaxed);
            phase_.store(phase + 1, std::memory_order_release);
            phase_.notify_all();
        } else {
            for (int spin = 0; spin < kSpins && phase_.load(std::memory_order_acquire) == phase; ++spin)
                pause();
            while (phase_.load(std::memory_order_acquire) == phase)
                phase_.wait(phase, std::memory_order_acquire);
        }
        return !broken_.load(std::memory_order_acquire) && !lease.stopped();
    }

    void breakDown()
    {
        broken_.store(true, std::memory_order_release);
        phase_.fetch_add(1, std::memory_order_acq_rel);
        phase_.notify_all();
    }

private:
    static constexpr int kSpins = 4000; // some tens of microseconds

    static void pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    const int count_;
    std::atomic<int> arrived_{0};
    std::atomic<unsigned> phase_{0};
    std::atomic<bool> broken_{false};
};

// Σ digits[i] pᶦ for i in [first, first + count), by halves, with
// powers[k] = p^(2^k).
void joinDigits(mpz_t out, const mp_limb_t* digits, slong stride, slong first, slong count,
                const std::deque<Mpz>& powers)
{
    if (count == 1) {
        setLimb(out, digits[first * stride]);
        return;
    }
    int k = 0;
    while ((slong(2) << k) < count)
        ++k;
    const slong half = slong(1) << k;
    Mpz high;
    joinDigits(out, digits, stride, first, half, powers);
    joinDigits(high.v, digits, stride, first + half, count - half, powers);
    mpz_addmul(out, high.v, powers[std::size_t(k)].v);
}

} // namespace

int DixonWorkers(slong n, slong slices, int threads)
{
    const double products = double(n) * double(n) * double(1 + slices);
    return int(std::max(1.0, std::min(double(threads), products / 60000)));
}

long DixonSteps(long n, double boundBits)
{
    // The modulus must pass 2·max(N, D)², N and D the bounds of the
    // solution's numerators and denominators, each at most about
    // Hadamard's bound (a column replaced by b, of length √n).
    const double bits = 2 * (boundBits + 0.5 * std::log2(double(std::max(n, 1L))) + 1) + 2;
    return long(std::ceil(bits / kModularPrimeBits)) + 1;
}

void DixonDivisor(fmpz_t d, const fmpz_mat_t A, const SlicedMatrix& sliced, const TransposedLu& lu,
                  WorkerPool::Lease& lease)
{
    const slong n = fmpz_mat_nrows(A);
    const nmod_t mod = lu.lu->mod;
    const mp_limb_t p = mod.n;
    const int workers = DixonWorkers(n, sliced.count, lease.threads());

    // b alternates between 1 and −1, as in FLINT: any b gives a divisor.
    fmpz_mat_t b;
    fmpz_mat_init(b, n, 1);
    for (slong i = 0; i < n; ++i)
        fmpz_set_si(fmpz_mat_entry(b, i, 0), i % 2 ? 1 : -1);
    Fmpz numeratorBound, denominatorBound, bound;
    fmpz_mat_solve_bound(numeratorBound.v, denominatorBound.v, A, b);
    fmpz_mat_clear(b);
    if (fmpz_cmpabs(numeratorBound.v, denominatorBound.v) < 0)
        fmpz_mul(bound.v, denominatorBound.v, denominatorBound.v);
    else
        fmpz_mul(bound.v, numeratorBound.v, numeratorBound.v);
    fmpz_mul_ui(bound.v, bound.v, 2);
    // p > 2^kModularPrimeBits, so this many digits pass the bound.
    const slong steps = slong((fmpz_bits(bound.v) + kModularPrimeBits - 1) / kModularPrimeBits) + 1;

    // Products of a slice and a digit stay below 2^110, and a thousand of
    // them add up within a 128-bit sum.
    const slong sliceCount = sliced.count;

    NmodMatrix inverse(n, n, p);                                  // rows of A⁻¹ mod p
    std::vector<mp_limb_t> residual(static_cast<std::size_t>(n)); // the residual mod p
    std::vector<mp_limb_t> digit(static_cast<std::size_t>(n));    // this step's digit of x
    std::vector<mp_limb_t> digits(std::size_t(n * steps));
    std::vector<Mpz> rest(static_cast<std::size_t>(n)); // the exact residual
    std::vector<Mpz> joined(static_cast<std::size_t>(n));
    for (slong i = 0; i < n; ++i) {
        mpz_set_si(rest[std::size_t(i)].v, i % 2 ? 1 : -1);
        residual[std::size_t(i)] = i % 2 ? 1 : p - 1;
    }
    const int limbs = _nmod_vec_dot_bound_limbs(n, mod);

    Mpz prime; // p, read by every worker
    setLimb(prime.v, p);

    // Only the workers that share the rows wait at the steps; the lease's
    // others return at once.
    StepBarrier barrier(workers);
    const auto lift = [&](int w) {
        if (w >= workers)
            return;
        TouchBigNumberThreadData();
        const slong first = blockStart(n, w, workers);
        const slong last = blockStart(n, w + 1, workers);
        const slong width = last - first;
        // Rows first … last − 1 of A⁻¹ are those columns of (Aᵀ)⁻¹: solve
        // Aᵀ X = I for them, the identity's rows permuted as the LU's.
        {
            NmodMatrix unit(n, width, p);
            NmodMatrix solved(n, width, p);
            for (slong i = 0; i < n; ++i) {
                const slong column = lu.perm[std::size_t(i)] - first;
                if (column >= 0 && column < width)
                    nmod_mat_entry(unit.m, i, column) = 1;
            }
            nmod_mat_solve_tril(solved.m, lu.lu, unit.m, 1);
            nmod_mat_solve_triu(solved.m, lu.lu, solved.m, 0);
            for (slong i = 0; i < n; ++i)
                for (slong j = 0; j < width; ++j)
                    nmod_mat_entry(inverse.m, first + j, i) = nmod_mat_entry(solved.m, i, j);
        }
        if (!barrier.wait(lease))
            return;
        Mpz sum;
        for (slong s = 0; s < steps; ++s) {
            // This step's digit: A⁻¹ times the residual, mod p.
            for (slong r = first; r < last; ++r) {
                const mp_limb_t y = _nmod_vec_dot(inverse.m->rows[r], residual.data(), n, mod, limbs);
                digit[std::size_t(r)] = y;
                digits[std::size_t(r * steps + s)] = y;
            }
            if (!barrier.wait(lease))
                return;
            // The next residual: (residual − A·digit) / p, exactly.
            for (slong r = first; r < last; ++r) {
                mpz_set_ui(sum.v, 0);
                for (slong k = sliceCount - 1; k >= 0; --k) {
                    const std::int64_t* slice = sliced.row(k, r);
                    Wide part = 0;
                    for (slong c = 0; c < n; ++c)
                        part += Wide(slice[c]) * Wide(digit[std::size_t(c)]);
                    mpz_mul_2exp(sum.v, sum.v, kSliceBits);
                    addWide(sum.v, part);
                }
                mpz_t& e = rest[std::size_t(r)].v;
                mpz_sub(e, e, sum.v);
                divideExactly(e, p, prime.v);
                residual[std::size_t(r)] = remainder(e, p);
            }
            if (!barrier.wait(lease))
                return;
        }
    };
    lease.run([&](int w) {
        try {
            lift(w);
        } catch (...) {
            barrier.breakDown();
            throw;
        }
    });

    // x mod p^steps, each entry joined from its digits, rows shared out.
    std::deque<Mpz> powers;
    powers.emplace_back();
    setLimb(powers[0].v, p);
    while ((slong(1) << powers.size()) < steps) {
        powers.emplace_back();
        mpz_mul(powers.back().v, powers[powers.size() - 2].v, powers[powers.size() - 2].v);
    }
    std::atomic<slong> nextRow{0};
    lease.share([&](int) {
        TouchBigNumberThreadData();
        for (slong r; (r = nextRow.fetch_add(1)) < n && !lease.stopped();)
            joinDigits(joined[std::size_t(r)].v, digits.data() + r * steps, 1, 0, steps, powers);
    });

    Fmpz modulus, t, quotient, numerator, denominator;
    fmpz_set_ui(modulus.v, p);
    fmpz_pow_ui(modulus.v, modulus.v, ulong(steps));
    fmpz_one(d);
    for (slong r = 0; r < n; ++r) {
        fmpz_set_mpz(t.v, joined[std::size_t(r)].v);
        fmpz_mul(t.v, t.v, d);
        fmpz_fdiv_qr(quotient.v, t.v, t.v, modulus.v);
        if (!_fmpq_reconstruct_fmpz(numerator.v, denominator.v, t.v, modulus.v)) {
            fmpz_one(d);
            return;
        }
        fmpz_mul(d, d, denominator.v);
    }
}

} // namespace kvadrik::exact
