// The solution window's job, from the cell texts to the document.
#include "core/exact/solution/squaresolution.h"

#include "core/exact/exactdeterminant.h"
#include "core/exact/exactnumber.h"

namespace kvadrik::exact {

// How far the work got shows in which fields are filled: an unreadable cell leaves everything else
// empty, while a refusal can stand beside a report that was already made.
SquareSolution SolveSquare(const SquareJob& job, std::stop_token stop)
{
    SquareSolution out;
    const std::string& separator = job.context.separator;
    std::vector<std::vector<Decimal>> square(job.rows.size());
    for (std::size_t r = 0; r < job.rows.size(); ++r) {
        for (const std::string& text : job.rows[r]) {
            std::optional<Decimal> value = ParseExactNumber(text, separator);
            if (!value) {
                out.unreadable = true;
                return out;
            }
            square[r].push_back(std::move(*value));
        }
    }
    try {
        // The report is stored before the method is checked, so a method that does not fit the
        // order still leaves the exact value to show.
        out.report = DescribeExact(ExactDet(square), job.result, separator);
        if (const auto problem = methodProblem(job.method, int(square.size()))) {
            out.refusal = *problem;
            return out;
        }
        if (stop.stop_requested())
            throw SolveCancelled{};
        auto solution = std::make_shared<const Solution>(Solve(toRationalMatrix(square), job.method, stop));
        // A stop that arrives as Solve finishes is caught here, before the document is written.
        if (stop.stop_requested())
            throw SolveCancelled{};
        WritingContext context = job.context;
        context.cells = job.rows;
        out.html = SolutionHtml(*solution, context, {}, job.document);
        // Moved last, because the writing above still reads *solution.
        out.solution = std::move(solution);
    } catch (const ExactLimitError& e) {
        out.refusal = e.what();
    }
    return out;
}

} // namespace kvadrik::exact
