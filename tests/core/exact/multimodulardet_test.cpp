// The multimodular determinant against FLINT's own on the shapes that take
// its different ways: random, singular, of determinant ±1, with a prime of
// the first round dividing the determinant, negative, with entries longer
// than the order (no divisor), at every order from 1 to 60 and past 60
// (with the divisor), on one thread and on several.
#include <gtest/gtest.h>

#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>
#include <flint/ulong_extras.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/exact/multimodulardet.h"
#include "core/workerpool.h"

namespace kvadrik::exact {
namespace {

struct Matrix {
    fmpz_mat_t m;
    explicit Matrix(slong n) { fmpz_mat_init(m, n, n); }
    ~Matrix() { fmpz_mat_clear(m); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
    fmpz* at(slong r, slong c) { return fmpz_mat_entry(m, r, c); }
    slong n() const { return fmpz_mat_nrows(m); }
};

struct Flint {
    fmpz_t v;
    Flint() { fmpz_init(v); }
    ~Flint() { fmpz_clear(v); }
    Flint(const Flint&) = delete;
    Flint& operator=(const Flint&) = delete;
};

std::string text(const fmpz_t x)
{
    char* s = fmpz_get_str(nullptr, 10, x);
    std::string result(s);
    flint_free(s);
    return result;
}

// Entries of up to `bits` bits, of either sign.
void fillRandom(Matrix& a, int bits, std::mt19937_64& random)
{
    flint_rand_t state;
    flint_randinit(state);
    flint_randseed(state, random(), random());
    for (slong r = 0; r < a.n(); ++r)
        for (slong c = 0; c < a.n(); ++c) {
            fmpz_randbits(a.at(r, c), state, flint_bitcnt_t(bits));
        }
    flint_randclear(state);
}

void fillSmall(Matrix& a, int bound, std::mt19937_64& random)
{
    std::uniform_int_distribution<int> value(-bound, bound);
    for (slong r = 0; r < a.n(); ++r)
        for (slong c = 0; c < a.n(); ++c)
            fmpz_set_si(a.at(r, c), value(random));
}

// The last row the sum of the first two (or the first, at order 2).
void makeSingular(Matrix& a)
{
    const slong n = a.n();
    if (n < 2)
        return fmpz_mat_zero(a.m);
    for (slong c = 0; c < n; ++c) {
        fmpz_set(a.at(n - 1, c), a.at(0, c));
        if (n > 2)
            fmpz_add(a.at(n - 1, c), a.at(n - 1, c), a.at(1, c));
    }
}

// Unit triangular factors of small entries, the first diagonal entry −1:
// a dense matrix of determinant −1.
void makeUnimodular(Matrix& a, std::mt19937_64& random)
{
    const slong n = a.n();
    Matrix lower(n), upper(n);
    std::uniform_int_distribution<int> value(-2, 2);
    for (slong r = 0; r < n; ++r)
        for (slong c = 0; c < n; ++c) {
            if (r > c)
                fmpz_set_si(lower.at(r, c), value(random));
            if (r < c)
                fmpz_set_si(upper.at(r, c), value(random));
        }
    for (slong i = 0; i < n; ++i) {
        fmpz_one(lower.at(i, i));
        fmpz_one(upper.at(i, i));
    }
    fmpz_set_si(upper.at(0, 0), -1);
    fmpz_mat_mul(a.m, lower.m, upper.m);
}

// The first prime the computation takes, times a random matrix's last row:
// its residue there is 0 although the matrix is invertible.
void makeFirstPrimeDivide(Matrix& a)
{
    const mp_limb_t p = n_nextprime(mp_limb_t(1) << kModularPrimeBits, 1);
    for (slong c = 0; c < a.n(); ++c)
        fmpz_mul_ui(a.at(a.n() - 1, c), a.at(a.n() - 1, c), p);
}

void swapFirstRows(Matrix& a)
{
    if (a.n() >= 2)
        fmpz_mat_swap_rows(a.m, nullptr, 0, 1);
}

enum class Shape { Random, Singular, Unimodular, FirstPrimeDivides, Negated, Long };

const char* name(Shape shape)
{
    switch (shape) {
    case Shape::Random:
        return "random";
    case Shape::Singular:
        return "singular";
    case Shape::Unimodular:
        return "determinant -1";
    case Shape::FirstPrimeDivides:
        return "first prime divides";
    case Shape::Negated:
        return "rows swapped";
    case Shape::Long:
        return "entries longer than the order";
    }
    return "";
}

void make(Matrix& a, Shape shape, std::mt19937_64& random)
{
    switch (shape) {
    case Shape::Random:
        return fillSmall(a, 99, random);
    case Shape::Singular:
        fillSmall(a, 99, random);
        return makeSingular(a);
    case Shape::Unimodular:
        return makeUnimodular(a, random);
    case Shape::FirstPrimeDivides:
        fillSmall(a, 99, random);
        return makeFirstPrimeDivide(a);
    case Shape::Negated:
        fillSmall(a, 9, random);
        return swapFirstRows(a);
    case Shape::Long:
        return fillRandom(a, int(a.n()) + 70, random);
    }
}

std::string det(
    const Matrix& a, WorkerPool::Lease& lease, int workers,
    const std::function<void(const ModularProgress&)>& beforeRest = [](const ModularProgress&) {})
{
    Flint d;
    MultimodularDet(d.v, a.m, lease, workers, beforeRest);
    return text(d.v);
}

std::string flintDet(const Matrix& a)
{
    Flint d;
    fmpz_mat_det(d.v, a.m);
    return text(d.v);
}

TEST(MultimodularDet, EqualsFlintsOwnOnEveryShapeAndOrder)
{
    WorkerPool pool;
    WorkerPool::Lease lease = pool.lease(3);
    std::mt19937_64 random(24);
    const Shape shapes[] = {Shape::Random,  Shape::Singular, Shape::Unimodular, Shape::FirstPrimeDivides,
                            Shape::Negated, Shape::Long};
    std::vector<slong> orders;
    for (slong n = 1; n <= 60; n += n < 8 ? 1 : 7)
        orders.push_back(n);
    orders.insert(orders.end(), {60, 61, 90});
    for (const slong n : orders)
        for (const Shape shape : shapes)
            for (const int workers : {1, 3}) {
                SCOPED_TRACE(std::string(name(shape)) + ", order " + std::to_string(n) + ", " + std::to_string(workers)
                             + " workers");
                Matrix a(n);
                make(a, shape, random);
                EXPECT_EQ(det(a, lease, workers), flintDet(a));
            }
}

TEST(MultimodularDet, ASingularMatrixNeedsNoSolveAndTheUnimodularOneEveryPrime)
{
    WorkerPool pool;
    WorkerPool::Lease lease = pool.lease(2);
    std::mt19937_64 random(1000);
    // Order 80 of −99..99: the first round's residues all 0, then primes up
    // to twice Hadamard's bound, without a solve.
    Matrix singular(80);
    make(singular, Shape::Singular, random);
    const long all = PrimesForBound(HadamardBits(singular.m));
    ModularProgress told;
    EXPECT_EQ(det(singular, lease, 2, [&](const ModularProgress& p) { told = p; }), "0");
    EXPECT_FALSE(told.divisorSolved);
    EXPECT_GE(told.primesLeft, all - 2);

    // Determinant −1: the solve finds the divisor 1, and every prime follows.
    Matrix unimodular(80);
    make(unimodular, Shape::Unimodular, random);
    EXPECT_EQ(det(unimodular, lease, 2, [&](const ModularProgress& p) { told = p; }), "-1");
    EXPECT_TRUE(told.divisorSolved);
    EXPECT_GE(told.primesLeft, PrimesForBound(HadamardBits(unimodular.m)) - 2);

    // A random one: the divisor is almost the whole determinant.
    Matrix dense(80);
    make(dense, Shape::Random, random);
    EXPECT_EQ(det(dense, lease, 2, [&](const ModularProgress& p) { told = p; }), flintDet(dense));
    EXPECT_TRUE(told.divisorSolved);
    EXPECT_LT(told.primesLeft, all / 4);
}

TEST(MultimodularDet, AThrowFromTheProgressEndsTheWorkThere)
{
    WorkerPool pool;
    WorkerPool::Lease lease = pool.lease(2);
    std::mt19937_64 random(7);
    Matrix a(70);
    make(a, Shape::Singular, random);
    struct Refused {};
    EXPECT_THROW(det(a, lease, 2, [](const ModularProgress&) { throw Refused{}; }), Refused);
    // The lease is whole again: the next computation runs.
    EXPECT_EQ(det(a, lease, 2), "0");
}

TEST(MultimodularDet, HadamardsBoundHoldsAndIsTheSmallerOfRowsAndColumns)
{
    std::mt19937_64 random(3);
    for (const slong n : {1, 5, 30, 64}) {
        SCOPED_TRACE("order " + std::to_string(n));
        Matrix a(n);
        fillSmall(a, 99, random);
        // One long column: the bound by rows grows with each row, the one
        // by columns with that column alone.
        for (slong r = 0; r < n; ++r)
            fmpz_mul_2exp(a.at(r, 0), a.at(r, 0), 200);
        Flint d;
        fmpz_mat_det(d.v, a.m);
        EXPECT_GE(HadamardBits(a.m), double(fmpz_bits(d.v)));
        EXPECT_LT(HadamardBits(a.m), 200 + 11 * double(n) + 10);
    }
}

} // namespace
} // namespace kvadrik::exact
