// What the engine's suites compare: a calculation's outcome (the double's
// bits, or an overflow) written out so that a difference shows every bit,
// and a scope that gives the engine a number of threads. Shared by the
// determinant suites, which are split by what they stress.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/determinant.h"
#include "core/errors.h"
#include "core/matrix.h"
#include "core/workerpool.h"

namespace kvadrik::testing {

// What a calculation gives: the double's bits, or nothing for an overflow.
using Outcome = std::optional<std::uint64_t>;

template <typename Compute> Outcome outcomeOf(Compute compute)
{
    try {
        return std::bit_cast<std::uint64_t>(compute());
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

// "%a" shows every bit, the sign of a zero included.
inline std::string describe(const Outcome& outcome)
{
    if (!outcome)
        return "overflow";
    char text[64];
    std::snprintf(text, sizeof text, "%a", std::bit_cast<double>(*outcome));
    return text;
}

inline Outcome engine(const TMatrix& M)
{
    return outcomeOf([&] { return Det(M, static_cast<std::uint8_t>(M.size())); });
}
inline Outcome value(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}
inline constexpr Outcome kOverflow = std::nullopt;

inline TMatrix identity(int n)
{
    TMatrix M(n, std::vector<Real>(n, 0.0));
    for (int j = 0; j < n; ++j)
        M[j][j] = 1.0;
    return M;
}

// Sets the engine's thread count for one scope and puts the old one back.
// As many cores count as idle meanwhile, so that a calculation gets the
// threads it asks for whatever else the machine is running.
class EngineThreads {
public:
    explicit EngineThreads(int count) : before_(engineThreads())
    {
        setEngineThreads(count);
        idleBefore_ = assumeIdleCores(count);
    }
    ~EngineThreads()
    {
        setEngineThreads(before_);
        assumeIdleCores(idleBefore_);
    }
    EngineThreads(const EngineThreads&) = delete;
    EngineThreads& operator=(const EngineThreads&) = delete;

private:
    int before_;
    int idleBefore_ = 0;
};

} // namespace kvadrik::testing
