// The step recorder and the products that every method writes its work with.
#include "core/exact/solution/solutionrecord.h"

namespace kvadrik::exact {

void checkStop(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw SolveCancelled{};
}

Integer integerContent(const std::vector<Rational>& row, int from)
{
    Integer g = 0;
    for (std::size_t j = std::size_t(from); j < row.size(); ++j) {
        if (row[j].get_den() != 1)
            return 0;
        mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), row[j].get_num_mpz_t());
    }
    return g;
}

void StepRecorder::record(StepOp op, int row, int other, Rational value)
{
    Step step;
    step.op = op;
    step.row = row;
    step.other = other;
    step.value = std::move(value);
    step.matrix = a;
    step.factor = factor;
    s.steps.push_back(std::move(step));
    checkStop(stop);
}

void StepRecorder::swap(int i, int k) // NOLINT(bugprone-exception-escape): see the declaration
{
    std::swap(a[i], a[k]);
    factor = -factor;
    record(StepOp::Swap, k + 1, i + 1, 0);
}

void StepRecorder::takeOut(int i, int from, const Integer& g)
{
    for (std::size_t j = std::size_t(from); j < a[i].size(); ++j)
        mpz_divexact(a[i][j].get_num_mpz_t(), a[i][j].get_num_mpz_t(), g.get_mpz_t());
    factor *= g;
    record(StepOp::Scale, i + 1, 0, Rational(1) / Rational(g));
}

void StepRecorder::finish()
{
    s.determinant = factor;
    for (std::size_t i = 0; i < a.size(); ++i)
        s.determinant *= a[i][i];
}

Product productOf(const RationalMatrix& m, std::vector<std::pair<int, int>> cells, int sign)
{
    Product p;
    p.sign = sign;
    p.value = sign;
    for (const auto& [r, c] : cells)
        p.value *= m[r - 1][c - 1];
    p.cells = std::move(cells);
    return p;
}

Rational sumOf(const std::vector<Product>& products)
{
    Rational sum = 0;
    for (const Product& p : products)
        sum += p.value;
    return sum;
}

} // namespace kvadrik::exact
