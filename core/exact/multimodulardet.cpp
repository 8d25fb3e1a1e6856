// The multimodular determinant. A first round gives one prime to each
// worker; when the divisor is worth a solve and a residue is nonzero (so
// the matrix is invertible), the LU kept from that round starts Dixon's
// solve, and the determinant is the divisor d times a quotient with far
// fewer bits. A residue of zero everywhere means a singular matrix almost
// surely: then no solve is tried (FLINT's own determinant spends the whole
// bound there looking for a prime that makes the matrix invertible), and
// the primes go on to the full bound, which proves the zero. Never does a
// run of equal results end the work early.
#include "core/exact/multimodulardet.h"

#include <flint/nmod_mat.h>
#include <flint/perm.h>
#include <flint/ulong_extras.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/exact/bignumbermemory.h"
#include "core/exact/dixondivisor.h"
#include "core/exact/ownedvalues.h"
#include "core/exact/slicedmatrix.h"

namespace kvadrik::exact {
namespace {

// Hadamard's bound by rows (or by columns): the product of the lines'
// Euclidean lengths, each rounded up.
void lineBound(fmpz_t bound, const fmpz_mat_t A, bool columns)
{
    const slong n = fmpz_mat_nrows(A);
    Fmpz sum, remainder;
    fmpz_one(bound);
    for (slong i = 0; i < n; ++i) {
        fmpz_zero(sum.v);
        for (slong j = 0; j < n; ++j) {
            const fmpz* a = columns ? fmpz_mat_entry(A, j, i) : fmpz_mat_entry(A, i, j);
            fmpz_addmul(sum.v, a, a);
        }
        fmpz_sqrtrem(sum.v, remainder.v, sum.v);
        if (!fmpz_is_zero(remainder.v))
            fmpz_add_ui(sum.v, sum.v, 1);
        fmpz_mul(bound, bound, sum.v);
    }
}

void hadamardBound(fmpz_t bound, const fmpz_mat_t A)
{
    Fmpz byColumns;
    lineBound(bound, A, false);
    lineBound(byColumns.v, A, true);
    if (fmpz_cmp(byColumns.v, bound) < 0)
        fmpz_swap(bound, byColumns.v);
}

long primesFor(const fmpz_t bound)
{
    return long((fmpz_bits(bound) + kModularPrimeBits - 1) / kModularPrimeBits);
}

// The primes above 2^kModularPrimeBits in turn; made before the threads
// read them.
std::vector<mp_limb_t> primesFrom(std::size_t count, std::vector<mp_limb_t> primes = {})
{
    mp_limb_t p = primes.empty() ? mp_limb_t(1) << kModularPrimeBits : primes.back();
    while (primes.size() < count) {
        p = n_nextprime(p, 1);
        primes.push_back(p);
    }
    return primes;
}

// The matrix as it is reduced modulo each prime: from its slices while they
// are few (read straight through, they are faster than FLINT's integers
// scattered in memory), else from the integers, whose limbs GMP runs through
// faster than as many slices.
struct Reducer {
    const fmpz_mat_struct* integers;
    const SlicedMatrix* sliced; // none: from the integers
    slong n;

    void reduce(nmod_mat_t M, bool transposed) const
    {
        if (sliced)
            return sliced->reduce(M, transposed);
        if (!transposed)
            return fmpz_mat_get_nmod_mat(M, integers);
        for (slong i = 0; i < n; ++i)
            for (slong j = 0; j < n; ++j)
                nmod_mat_entry(M, j, i) = fmpz_fdiv_ui(fmpz_mat_entry(integers, i, j), M->mod.n);
    }
};

// det(A) mod p from the LU of Aᵀ (or of A) mod p; 0 when it is singular.
mp_limb_t luDet(TransposedLu& lu, const Reducer& A)
{
    const slong n = A.n;
    A.reduce(lu.lu, true);
    if (nmod_mat_lu(lu.perm.data(), lu.lu, 1) < n)
        return 0;
    mp_limb_t det = 1;
    for (slong i = 0; i < n; ++i)
        det = nmod_mul(det, nmod_mat_entry(lu.lu, i, i), lu.lu->mod);
    return _perm_parity(lu.perm.data(), n) ? nmod_neg(det, lu.lu->mod) : det;
}

// The residues of det(A) modulo primes[first … last − 1], shared out on
// `workers` threads, each holding one reduced matrix at a time. keepLu
// (when set) gets the LU of the prime at index `first`.
void residues(std::vector<mp_limb_t>& out, const std::vector<mp_limb_t>& primes, std::size_t first, std::size_t last,
              const Reducer& A, WorkerPool::Lease& lease, int workers, std::unique_ptr<TransposedLu>* keepLu)
{
    const slong n = A.n;
    std::atomic<std::size_t> next{first};
    lease.share([&](int w) {
        if (w >= workers)
            return;
        TouchBigNumberThreadData();
        std::unique_ptr<NmodMatrix> matrix;
        for (std::size_t i; (i = next.fetch_add(1)) < last && !lease.stopped();) {
            const mp_limb_t p = primes[i];
            if (keepLu && i == first) {
                auto lu = std::make_unique<TransposedLu>(n, p);
                out[i] = luDet(*lu, A);
                *keepLu = std::move(lu);
                continue;
            }
            if (!matrix)
                matrix = std::make_unique<NmodMatrix>(n, n, p);
            else
                matrix->setModulus(p);
            A.reduce(matrix->m, false);
            out[i] = _nmod_mat_det(matrix->m);
        }
    });
}

} // namespace

bool UsesDivisor(slong order, slong entryBits)
{
    return order >= 60 && entryBits <= order;
}

long PrimesForBound(double boundBits)
{
    // Twice the bound (the sign), and one bit for the rounding up.
    return long(std::ceil((boundBits + 2) / kModularPrimeBits));
}

double HadamardBits(const fmpz_mat_t A)
{
    Fmpz bound;
    hadamardBound(bound.v, A);
    return double(fmpz_bits(bound.v));
}

void MultimodularDet(fmpz_t det, const fmpz_mat_t A, WorkerPool::Lease& lease, int workers,
                     const std::function<void(const ModularProgress&)>& beforeRest)
{
    const slong n = fmpz_mat_nrows(A);
    workers = std::max(1, std::min(workers, lease.threads()));
    Fmpz bound, twice;
    hadamardBound(bound.v, A);
    fmpz_mul_ui(twice.v, bound.v, 2);
    if (fmpz_is_zero(bound.v)) {
        fmpz_zero(det);
        return;
    }
    const long full = primesFor(twice.v);
    const bool divisor = UsesDivisor(n, std::abs(fmpz_mat_max_bits(A))) && full > workers;
    const std::size_t probe = std::size_t(std::min<long>(full, workers));

    const slong sliceCount = (std::max<slong>(1, std::abs(fmpz_mat_max_bits(A))) + kSliceBits - 1) / kSliceBits;
    std::optional<SlicedMatrix> sliced;
    if (divisor || sliceCount <= kMaxReducedSlices)
        sliced.emplace(A);
    const Reducer reducer{A, sliceCount <= kMaxReducedSlices ? &*sliced : nullptr, n};
    std::vector<mp_limb_t> primes = primesFrom(probe);
    std::vector<mp_limb_t> found(probe);
    std::unique_ptr<TransposedLu> lu;
    residues(found, primes, 0, probe, reducer, lease, workers, divisor ? &lu : nullptr);

    Fmpz d;
    fmpz_one(d.v);
    bool solved = false;
    if (divisor) {
        const auto invertible = std::find_if(found.begin(), found.end(), [](mp_limb_t r) { return r != 0; });
        if (invertible != found.end()) {
            if (invertible != found.begin()) {
                lu = std::make_unique<TransposedLu>(n, primes[std::size_t(invertible - found.begin())]);
                luDet(*lu, reducer);
            }
            DixonDivisor(d.v, A, *sliced, *lu, lease);
            solved = true;
        }
        lu.reset();
    }

    // The quotient det/d lies within ±bound/d: the primes that do not
    // divide d, in turn, until they pass twice that.
    Fmpz quotientBound;
    fmpz_cdiv_q(quotientBound.v, twice.v, d.v);
    const long needed = std::max(1L, primesFor(quotientBound.v));
    std::vector<std::size_t> used;
    for (std::size_t i = 0; long(used.size()) < needed; ++i) {
        if (i == primes.size()) {
            const std::size_t more = primes.size() + std::size_t(needed - long(used.size()));
            primes = primesFrom(more, std::move(primes));
        }
        if (fmpz_fdiv_ui(d.v, primes[i]) != 0)
            used.push_back(i);
    }
    const std::size_t last = used.back() + 1;
    beforeRest({long(last > probe ? last - probe : 0), solved});
    found.resize(std::max(last, probe));
    if (last > probe)
        residues(found, primes, probe, last, reducer, lease, workers, nullptr);

    std::vector<mp_limb_t> moduli, quotients;
    moduli.reserve(used.size());
    quotients.reserve(used.size());
    for (const std::size_t i : used) {
        nmod_t mod;
        nmod_init(&mod, primes[i]);
        const mp_limb_t dp = fmpz_fdiv_ui(d.v, primes[i]);
        moduli.push_back(primes[i]);
        quotients.push_back(nmod_mul(found[i], n_invmod(dp, primes[i]), mod));
    }
    fmpz_comb_t comb;
    fmpz_comb_temp_t temp;
    fmpz_comb_init(comb, moduli.data(), slong(moduli.size()));
    fmpz_comb_temp_init(temp, comb);
    fmpz_multi_CRT_ui(det, quotients.data(), comb, temp, 1);
    fmpz_comb_temp_clear(temp);
    fmpz_comb_clear(comb);
    fmpz_mul(det, det, d.v);
}

} // namespace kvadrik::exact
