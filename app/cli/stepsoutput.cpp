// The solution for --steps, from the cells to the written text.
#include "app/cli/stepsoutput.h"

#include "core/exact/exactdeterminant.h"
#include "core/exact/solution/solutionformat.h"

namespace kvadrik::cli {

// Checks the method against the order before any cell is read, then reads the square exactly,
// solves it as rationals and writes the solution in the chosen format. The first step that fails
// decides the kind; an unreadable cell leaves the text empty.
StepsOutput solutionOutput(const SheetWindow& sheet, const exact::Method& method, Options::Format format)
{
    const int n = sheet.order();
    if (const auto problem = exact::methodProblem(method, n))
        return {StepsOutput::Unfit, *problem};
    const auto square = exact::ReadExactSquare(sheet, n);
    if (!square)
        return {StepsOutput::Unreadable, {}};
    // The try spans both solving and writing, so an ExactLimitError from either comes back as
    // TooLong with its own message.
    try {
        const exact::Solution solution = exact::Solve(exact::toRationalMatrix(*square), method);
        // The given matrix is written with the digits typed.
        exact::WritingContext context = exact::CurrentWritingContext();
        context.cells.resize(std::size_t(n));
        // The context is indexed row first, cellText column first: column 2 of row 0 becomes
        // cells[0][2].
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col)
                context.cells[std::size_t(row)].push_back(sheet.cellText(col, row));
        switch (format) {
        case Options::Format::Latex:
            return {StepsOutput::Written, exact::SolutionLatex(solution, context)};
        case Options::Format::LatexDocument:
            return {StepsOutput::Written, exact::SolutionLatexDocument(solution, context)};
        case Options::Format::Json:
            return {StepsOutput::Written, exact::SolutionJson(solution, context)};
        case Options::Format::Text:
            break;
        }
        return {StepsOutput::Written, exact::SolutionText(solution, context)};
    } catch (const exact::ExactLimitError& error) {
        return {StepsOutput::TooLong, error.what()};
    }
}

} // namespace kvadrik::cli
