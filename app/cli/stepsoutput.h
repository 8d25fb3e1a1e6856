// What the tool prints for --steps: the checked square read exactly, solved
// by the method asked for and written in the format asked for.
#pragma once

#include <string>

#include "app/cli/options.h"
#include "core/sheetwindow.h"

namespace kvadrik::cli {

struct StepsOutput {
    enum Kind {
        Written,   // text is the solution
        Unfit,     // the method does not fit the order: text says why
        TooLong,   // the numbers would be too long: text says so
        Unreadable // a cell is no number text (the check did not run)
    } kind = Written;
    std::string text;
};

// The sheet must have passed the check (CheckCells); its order is at most
// kMaxComputedOrder.
StepsOutput solutionOutput(const SheetWindow& sheet, const exact::Method& method, Options::Format format);

} // namespace kvadrik::cli
