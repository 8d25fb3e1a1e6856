// Gauss: elimination down to a triangle, as it is done by hand. Rows of
// integers give up their common factor first; the pivot is an entry ±1 where
// the column has one, else one that divides the others. A matrix of integers
// stays in integers: failing such a pivot, one or two additions make an
// entry ±1, else a row is multiplied before the pivot row is taken from it
// (the determinant takes the multiplier). Typed decimals stay decimals while
// the multipliers terminate; when one would not, the rows concerned are
// first multiplied out to integers. Multiplied rows grow fast, so before
// each such column both ways are tried to the end: when one more column in
// integers would make the numbers longer than ordinary fractions from here
// on, the elimination goes on in fractions. The elimination stops as soon as a line
// is zero or a multiple of another, and as soon as the matrix is triangular.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/exact/solution/solutionmethods.h"
#include "core/exact/solution/solutionrecord.h"

namespace kvadrik::exact {
namespace {

bool isInteger(const Rational& x)
{
    return x.get_den() == 1;
}

// Whether x is a decimal that ends: no prime but 2 and 5 in its denominator.
bool terminates(const Rational& x)
{
    Integer d = x.get_den();
    mpz_remove(d.get_mpz_t(), d.get_mpz_t(), Integer(2).get_mpz_t());
    mpz_remove(d.get_mpz_t(), d.get_mpz_t(), Integer(5).get_mpz_t());
    return d == 1;
}

bool integerRow(const std::vector<Rational>& row, int from)
{
    for (std::size_t j = std::size_t(from); j < row.size(); ++j)
        if (!isInteger(row[j]))
            return false;
    return true;
}

// One addition of a pivot's making: row t += c × row from.
struct Move {
    int row = 0, from = 0;
    long c = 0;
};

// The largest magnitude of a column entry that the search for a ±1 pivot
// takes on: its products must fit in a long, and past it a ±1 within two
// small multiples is too rare to look for.
constexpr long kSearchedEntry = 1'000'000'000;
// The largest multiplier such an addition may have: a larger one makes the
// row's numbers grow more than the fraction it saves.
constexpr long kLargestMove = 9;

// The addition among rows k… that makes v[row] = ±1, with the smallest
// multiplier (then +1 before −1, then the lowest rows); none: c = 0.
Move oneMove(const std::vector<long>& v, int k)
{
    Move best;
    long bestScore = std::numeric_limits<long>::max();
    const int n = int(v.size());
    for (int t = k; t < n; ++t)
        for (int j = k; j < n; ++j) {
            if (j == t || v[std::size_t(j)] == 0)
                continue;
            for (const long target : {1L, -1L}) {
                const long gap = target - v[std::size_t(t)];
                if (gap == 0 || gap % v[std::size_t(j)] != 0)
                    continue;
                const long c = gap / v[std::size_t(j)];
                if (std::labs(c) > kLargestMove)
                    continue;
                const long score = std::labs(c) * 4 + (target < 0 ? 2 : 0) + (t != k ? 1 : 0);
                if (score < bestScore) {
                    bestScore = score;
                    best = {t, j, c};
                }
            }
        }
    return best;
}

// At most two additions among rows k… of integers that make an entry of
// column k equal ±1; empty when none does (or the entries are too large).
std::vector<Move> movesToUnitPivot(const RationalMatrix& a, int k)
{
    const int n = int(a.size());
    std::vector<long> v(a.size(), 0);
    for (int i = k; i < n; ++i) {
        const Rational& x = a[std::size_t(i)][std::size_t(k)];
        if (!isInteger(x) || abs(x) > kSearchedEntry)
            return {};
        v[std::size_t(i)] = x.get_num().get_si();
    }
    if (const Move one = oneMove(v, k); one.c != 0)
        return {one};
    // A step of Euclid's algorithm first: v[t] reduced by a multiple of v[j].
    std::vector<Move> best;
    long bestCost = std::numeric_limits<long>::max();
    for (int t = k; t < n; ++t)
        for (int j = k; j < n; ++j) {
            const long y = v[std::size_t(j)];
            if (j == t || y == 0 || v[std::size_t(t)] == 0)
                continue;
            const long q = -v[std::size_t(t)] / y;
            for (const long c : {q, q + 1, q - 1}) {
                if (c == 0 || std::labs(c) > kLargestMove)
                    continue;
                std::vector<long> w = v;
                w[std::size_t(t)] += c * y;
                const Move second = oneMove(w, k);
                if (second.c == 0)
                    continue;
                const long cost = std::labs(c) + std::labs(second.c);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = {{t, j, c}, second};
                }
            }
        }
    return best;
}

// The length of x as written: its digits, and a fraction's denominator
// with the bar.
std::size_t writtenLength(const Rational& x)
{
    std::size_t length = mpz_sizeinbase(x.get_num_mpz_t(), 10);
    if (x.get_den() != 1)
        length += 1 + mpz_sizeinbase(x.get_den_mpz_t(), 10);
    return length;
}

// How many characters longer the integers may be than the fractions before
// the elimination turns to fractions: at about the same length, integers
// are easier to work with.
constexpr std::size_t kIntegersAhead = 2;

class Elimination {
public:
    Elimination(Solution& s, const RationalMatrix& m, const std::stop_token& stop)
        : e_{s, m, 1, stop}, a_(e_.a), n_(int(m.size()))
    {
        // Decimals are the matrix's notation when it has any: the
        // elimination may then take multipliers that end.
        decimals_ = isDecimalMatrix(m);
    }

    void run() { run(0); }

private:
    // A trial of the elimination of `from` as it stands, that records no
    // matrices: in fractions from column switchFrom on.
    Elimination(Solution& s, const Elimination& from, int switchFrom)
        : e_{s, from.a_, from.e_.factor, from.e_.stop, true},
          a_(e_.a),
          n_(from.n_),
          decimals_(from.decimals_),
          trial_(true),
          switchFrom_(switchFrom)
    {
    }

    void run(int from)
    {
        Solution& s = e_.s;
        for (int k = from; k < n_; ++k) {
            if (e_.stopIfDependent())
                return;
            // Nothing left below the diagonal (always so in the last
            // column): the triangle is there.
            if (triangular(k))
                break;
            takeOutFactors(k);
            const int p = pivotRow(k);
            if (p < 0) {
                s.zeroColumn = k + 1;
                s.determinant = 0;
                return;
            }
            if (p != k)
                e_.swap(p, k);
            eliminateBelow(k);
            measure();
        }
        e_.finish();
    }

    // The longest number written so far: an entry, or the factor before
    // the determinant.
    void measure()
    {
        longest_ = std::max(longest_, writtenLength(e_.factor));
        for (const auto& row : a_)
            for (const Rational& x : row)
                longest_ = std::max(longest_, writtenLength(x));
    }

    // The longest number the elimination from column k on writes when it
    // turns to fractions at column switchFrom (where a fraction would
    // appear).
    std::size_t trial(int k, int switchFrom) const
    {
        Solution scratch;
        Elimination other(scratch, *this, switchFrom);
        other.run(k);
        return other.longest_;
    }

    // Whether ordinary fractions from column k on keep the numbers markedly
    // shorter than one more column in integers.
    bool fractionsShorter(int k) const
    {
        if (trial_)
            return k >= switchFrom_;
        return trial(k, k + 1) > trial(k, k) + kIntegersAhead;
    }

    // The elimination goes on in fractions. A typed decimal is never
    // written as a fraction: the rows still in decimals are multiplied out
    // to integers first.
    void toFractions(int k)
    {
        fractions_ = true;
        if (!decimals_)
            return;
        for (int i = 0; i < n_; ++i)
            if (!integerRow(a_[std::size_t(i)], 0) && allEnd(a_[std::size_t(i)]))
                e_.clearDenominators(i, true);
        takeOutFactors(k);
    }

    static bool allEnd(const std::vector<Rational>& row) { return std::all_of(row.begin(), row.end(), terminates); }

    // In fractions: a pivot ±1, else one whose multipliers are integers,
    // else the shortest.
    int fractionPivotRow(int k) const
    {
        if (const int u = unitRow(k); u >= 0)
            return u;
        if (const int p = smallestPivot(k, [&](int i) { return plainPivot(i, k, true); }); p >= 0)
            return p;
        int best = -1;
        for (int i = k; i < n_; ++i) {
            const Rational& x = a_[std::size_t(i)][std::size_t(k)];
            if (x != 0 && (best < 0 || writtenLength(x) < writtenLength(a_[std::size_t(best)][std::size_t(k)])))
                best = i;
        }
        return best;
    }

    // Whether every entry below the diagonal in columns k… is zero.
    bool triangular(int k) const
    {
        for (int j = k; j < n_; ++j)
            for (int i = j + 1; i < n_; ++i)
                if (a_[std::size_t(i)][std::size_t(j)] != 0)
                    return false;
        return true;
    }

    // Rows of integers from k down, each without its common factor.
    void takeOutFactors(int k)
    {
        for (int i = k; i < n_; ++i)
            if (const Integer g = integerContent(a_[std::size_t(i)], k); g > 1)
                e_.takeOut(i, k, g);
    }

    // The multiplier that clears a[i][k] by pivot row p is one the document
    // writes without a fraction: an integer, or a decimal that ends where
    // the matrix is in decimals.
    bool plain(const Rational& c) const { return isInteger(c) || (decimals_ && terminates(c)); }

    bool plainPivot(int p, int k, bool integersOnly) const
    {
        const Rational& pivot = a_[std::size_t(p)][std::size_t(k)];
        for (int i = k; i < n_; ++i) {
            if (i == p || a_[std::size_t(i)][std::size_t(k)] == 0)
                continue;
            const Rational c = a_[std::size_t(i)][std::size_t(k)] / pivot;
            if (integersOnly ? !isInteger(c) : !plain(c))
                return false;
        }
        return true;
    }

    int unitRow(int k) const
    {
        for (int i = k; i < n_; ++i)
            if (abs(a_[std::size_t(i)][std::size_t(k)]) == 1)
                return i;
        return -1;
    }

    // The nonzero entry of least magnitude (the first of equal ones) whose
    // row passes `fits`; -1 when none does.
    template <typename Fits> int smallestPivot(int k, Fits fits) const
    {
        int best = -1;
        for (int i = k; i < n_; ++i) {
            const Rational& x = a_[std::size_t(i)][std::size_t(k)];
            if (x != 0 && fits(i) && (best < 0 || abs(x) < abs(a_[std::size_t(best)][std::size_t(k)])))
                best = i;
        }
        return best;
    }

    // A plain pivot: ±1, else one whose multipliers are integers, else (in
    // decimals) one whose multipliers end. -1 when there is none.
    int plainPivotRow(int k) const
    {
        if (const int u = unitRow(k); u >= 0)
            return u;
        if (const int p = smallestPivot(k, [&](int i) { return plainPivot(i, k, true); }); p >= 0)
            return p;
        if (decimals_)
            return smallestPivot(k, [&](int i) { return plainPivot(i, k, false); });
        return -1;
    }

    int pivotRow(int k)
    {
        bool anyNonzero = false;
        for (int i = k; i < n_; ++i)
            anyNonzero = anyNonzero || a_[std::size_t(i)][std::size_t(k)] != 0;
        if (!anyNonzero)
            return -1;
        if (fractions_)
            return fractionPivotRow(k);
        if (const int p = plainPivotRow(k); p >= 0)
            return p;
        if (fractionsShorter(k)) {
            toFractions(k);
            return fractionPivotRow(k);
        }
        // A fraction would appear: the rows still in fractions or decimals
        // are multiplied out to integers first.
        bool cleared = false;
        for (int i = k; i < n_; ++i)
            if (!integerRow(a_[std::size_t(i)], k)) {
                e_.clearDenominators(i, decimals_);
                cleared = true;
            }
        if (cleared) {
            takeOutFactors(k);
            if (const int u = unitRow(k); u >= 0)
                return u;
            if (const int p = smallestPivot(k, [&](int i) { return plainPivot(i, k, true); }); p >= 0)
                return p;
        }
        const std::vector<Move> moves = movesToUnitPivot(a_, k);
        for (const Move& move : moves)
            e_.add(move.row, move.from, Rational(move.c), k, k + 1);
        if (!moves.empty())
            return moves.back().row;
        return smallestPivot(k, [](int) { return true; });
    }

    void eliminateBelow(int k)
    {
        const Rational pivot = a_[std::size_t(k)][std::size_t(k)];
        for (int i = k + 1; i < n_; ++i) {
            const Rational x = a_[std::size_t(i)][std::size_t(k)];
            if (x == 0)
                continue;
            const Rational c = -x / pivot;
            if (fractions_ || plain(c) || !isInteger(x) || !isInteger(pivot)) {
                e_.add(i, k, c, k);
                continue;
            }
            // Integers kept: the row times |pivot| / g, less (x / g) × the
            // pivot row, taken with the pivot's sign.
            Integer g;
            mpz_gcd(g.get_mpz_t(), x.get_num_mpz_t(), pivot.get_num_mpz_t());
            const Integer by = Integer(abs(pivot.get_num())) / g;
            Rational times(Integer(x.get_num() / g));
            times = sgn(pivot) > 0 ? Rational(-times) : times;
            e_.combine(i, k, by, times, k);
        }
    }

    StepRecorder e_;
    RationalMatrix& a_;
    int n_;
    bool decimals_ = false;
    // The elimination has turned to ordinary fractions.
    bool fractions_ = false;
    // This is a trial run: it turns to fractions at column switchFrom_.
    bool trial_ = false;
    int switchFrom_ = 0;
    std::size_t longest_ = 0;
};

} // namespace

Solution SolveByGauss(const RationalMatrix& m, const std::stop_token& stop)
{
    Solution s;
    s.matrix = m;
    s.method = {MethodKind::Gauss, 0};
    Elimination(s, m, stop).run();
    return s;
}

} // namespace kvadrik::exact
