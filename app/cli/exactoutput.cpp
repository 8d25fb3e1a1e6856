// The tool's --exact. The square is checked as the window checks it; up to
// the engine's largest order, unless only the value is asked for, the 80-bit
// result is computed too, for the difference line.
#include "app/cli/exactoutput.h"

#include <iostream>
#include <optional>
#include <string>

#include "app/cli/exitcodes.h"
#include "app/cli/inputreport.h"
#include "app/cli/textsheet.h"
#include "core/calculate.h"
#include "core/errors.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exacttext.h"
#include "core/limits.h"
#include "core/sheetops.h"

namespace kvadrik::cli {
namespace {

// The difference line for an order above the 80-bit engine's largest.
std::string noApproxText()
{
    return "80-битный расчёт для порядка выше " + std::to_string(kMaxComputedOrder) + " не выполняется";
}

} // namespace

int runExact(const SheetText& text, bool plain, std::string& out, const std::function<void(std::string_view)>& tell)
{
    TextSheet sheet(text);
    const int n = sheet.order();
    // --plain prints the exact value alone: the 80-bit result, which only
    // the difference line uses, is then not computed at all.
    const bool withApprox = n <= kMaxComputedOrder && !plain;

    // The 80-bit result where the engine computes one; an overflow there is
    // told in the difference line, while the exact value is still given.
    std::optional<Real> approx;
    bool checked = false;
    if (withApprox) {
        try {
            approx = Calculate(sheet);
            checked = approx.has_value();
        } catch (const EOverflow&) {
            checked = true; // the check passed: Calculate had started to compute
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            std::cerr << ErrorBoxText(error.what()) << '\n';
            return kCalculationError;
        }
    } else {
        checked = CheckCells(sheet);
    }
    if (!checked) {
        std::cerr << sheet.message().value_or(std::string(kIncompleteSheetText)) << '\n';
        for (const std::string& line : emptiedCells(text, sheet))
            tell(line);
        return kBadMatrix;
    }

    const auto square = exact::ReadExactSquare(sheet, n);
    if (!square) {
        // The check has just passed, so every cell is a number text.
        std::cerr << kIncompleteSheetText << '\n';
        return kBadMatrix;
    }
    exact::Rational value;
    try {
        value = exact::ExactDet(*square);
    } catch (const exact::ExactLimitError& error) {
        tell(error.what());
        return kCalculationError;
    }

    if (plain) {
        out = exact::PlainExactText(value) + '\n';
        return kOk;
    }
    const exact::ExactReport report = exact::DescribeExact(value, approx);
    out = std::string(exact::kExactPrefix) + report.exact + '\n';
    if (report.rounded)
        out += std::string(exact::kRoundedPrefix) + *report.rounded + '\n';
    out += (withApprox ? report.difference : noApproxText()) + '\n';
    return kOk;
}

} // namespace kvadrik::cli
