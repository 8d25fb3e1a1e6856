// Fuzz target for the tool's reader: any input splits into rows and cells
// without a crash or undefined behaviour, no more rows and cells are kept
// than asked for, the cells hold no line break, and each cell goes through
// the same normalization and check as in the window.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/cli/sheetreader.h"
#include "core/decimalseparator.h"
#include "core/numbertext.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "sheetreader_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::istringstream input{std::string(text)};
    std::string read;
    if (kvadrik::cli::readAll(input, read) != kvadrik::cli::ReadResult::Whole || read != text)
        fail("readAll did not return the whole input");

    kvadrik::setDecimalSeparator(size % 2 == 0 ? "," : ".");
    constexpr std::size_t kMaxOrder = 4;
    const kvadrik::cli::SheetText sheet = kvadrik::cli::parseSheetText(text, kMaxOrder);
    if (sheet.rows.size() > kMaxOrder || sheet.rows.size() > sheet.rowCount)
        fail("more rows kept than asked for or counted");
    if (sheet.rows.size() < kMaxOrder && sheet.rows.size() != sheet.rowCount)
        fail("a row was dropped below the limit");
    std::size_t cellBytes = 0;
    for (const auto& row : sheet.rows) {
        if (row.size() > kMaxOrder)
            fail("more cells kept than asked for");
        for (const std::string& cell : row) {
            if (cell.find('\n') != std::string::npos)
                fail("a cell holds a line break");
            if (cell.find('\t') != std::string::npos)
                fail("a cell holds a tab");
            cellBytes += cell.size();
            kvadrik::Extended value;
            kvadrik::ParseNumberText(kvadrik::DotsToCommas(cell), value);
        }
    }
    if (cellBytes > size)
        fail("the cells hold more than the input");
    return 0;
}
