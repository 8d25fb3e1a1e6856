// The work behind the solution window, without the window: a square's cell
// texts read exactly, its exact value told beside the window's result, the
// solution by the chosen method and the screen's document. Everything is
// done in the context the job was handed when it started, so it runs on a
// worker thread while the window's thread may change the process-wide
// decimal separator (on a locale change): nothing shared and mutable is read.
#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/exact/exacttext.h"
#include "core/exact/solution/solutionhtml.h"
#include "core/matrix.h"

namespace kvadrik::exact {

struct SquareJob {
    std::vector<std::vector<std::string>> rows; // the cell texts, rows top to bottom
    std::optional<Real> result;                 // the window's 80-bit result
    Method method;
    // The separator the cells are read and the numbers written with; the
    // job puts the rows in as the cells typed.
    WritingContext context;
    HtmlOptions document;
};

struct SquareSolution {
    // A cell that is no number text under the job's separator: nothing else.
    bool unreadable = false;
    // Why there is no solution (the numbers too long, a method that does not
    // fit the order): the core's message, in lower case to follow a prefix.
    std::string refusal;
    // The exact value, when it could be computed.
    std::optional<ExactReport> report;
    // Set with the document when there is no refusal.
    std::shared_ptr<const Solution> solution;
    std::string html;
};

// Raises SolveCancelled when stop is requested (between steps), and lets
// other errors (memory) through.
SquareSolution SolveSquare(const SquareJob& job, std::stop_token stop);

} // namespace kvadrik::exact
