// Fuzz target for the sheet operations on a small sheet in memory: the cell
// check leaves every cell of the square emptied or holding a number, stores
// exactly what the cell editor's filter shows for the same text, touches no
// cell outside the square, and a second check changes nothing; the filter
// gives the same text when applied again; the clearing empties the square
// and nothing else.
//
// Input: a byte for the decimal separator, a byte for the order (a signed
// byte, so also 0, negative or beyond the sheet), a byte for the sheet's
// extent (0 to 5), then the cell texts separated by tabs, filling the sheet
// column by column.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/decimalseparator.h"
#include "core/errors.h"
#include "core/numbertext.h"
#include "core/sheetops.h"
#include "tests/core/fakesheet.h"

namespace {

using kvadrik::testing::FakeSheet;
using Cells = std::map<std::pair<int, int>, std::string>;

constexpr const char* kSeparators[] = {",", ".", "\u066B", "'", "E", "-", "1"};
constexpr std::size_t kSeparatorCount = sizeof kSeparators / sizeof kSeparators[0];
constexpr int kMaxExtent = 5;

[[noreturn]] void fail(const char* what, int col = -1, int row = -1)
{
    std::fprintf(stderr, "sheetops_fuzz: %s", what);
    if (col >= 0)
        std::fprintf(stderr, " (cell %d, %d)", col, row);
    std::fprintf(stderr, "\n");
    std::abort();
}

std::string filtered(std::string text)
{
    kvadrik::FilterEditText(text);
    return text;
}

bool inSquare(int col, int row, int n, int extent)
{
    return col < n && row < n && col < extent && row < extent;
}

bool parses(const std::string& text)
{
    try {
        kvadrik::NumberFromText(text);
        return true;
    } catch (const kvadrik::EConvertError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    kvadrik::setDecimalSeparator(kSeparators[data[0] % kSeparatorCount]);
    const int n = static_cast<std::int8_t>(data[1]); // NOLINT(bugprone-signed-char-misuse): negative orders too
    const int extent = data[2] % (kMaxExtent + 1);

    FakeSheet sheet(n, extent);
    const std::string_view texts(reinterpret_cast<const char*>(data + 3), size - 3);
    std::size_t start = 0;
    for (int i = 0; i < extent * extent && start <= texts.size(); ++i) {
        std::size_t end = texts.find('\t', start);
        if (end == std::string_view::npos)
            end = texts.size();
        const std::string_view text = texts.substr(start, end - start);
        if (!text.empty())
            sheet.cells[{i / extent, i % extent}] = std::string(text);
        start = end + 1;
    }
    const Cells before = sheet.cells;

    // Each text, filtered twice, is what it was filtered once.
    for (const auto& [at, text] : before) {
        const std::string once = filtered(text);
        if (filtered(once) != once)
            fail("the editor's filter is not idempotent", at.first, at.second);
    }

    const bool checked = kvadrik::CheckCells(sheet);
    bool everyCellANumber = n <= extent;
    for (int col = 0; col < extent; ++col) {
        for (int row = 0; row < extent; ++row) {
            const auto was = before.find({col, row});
            const std::string old = was == before.end() ? std::string() : was->second;
            const std::string now = sheet.cellText(col, row);
            if (!inSquare(col, row, n, extent)) {
                if (now != old)
                    fail("the check changed a cell outside the square", col, row);
                continue;
            }
            if (!now.empty() && !parses(now))
                fail("the check left a cell that is no number", col, row);
            if (now != filtered(old))
                fail("the check stored another text than the editor's filter shows", col, row);
            everyCellANumber = everyCellANumber && !now.empty();
        }
    }
    if (checked != everyCellANumber)
        fail(checked ? "the check passed with a cell missing" : "the check failed on a full square");
    if (!sheet.boxes.empty())
        fail("the check showed a message box");

    const Cells afterFirst = sheet.cells;
    if (kvadrik::CheckCells(sheet) != checked)
        fail("a second check judged differently");
    if (sheet.cells != afterFirst)
        fail("a second check changed a cell");

    kvadrik::ClearCells(sheet);
    for (int col = 0; col < extent; ++col)
        for (int row = 0; row < extent; ++row)
            if (inSquare(col, row, n, extent) && !sheet.cellText(col, row).empty())
                fail("the clearing left a cell of the square", col, row);
    for (const auto& [at, text] : afterFirst)
        if (!inSquare(at.first, at.second, n, extent) && sheet.cellText(at.first, at.second) != text)
            fail("the clearing changed a cell outside the square", at.first, at.second);
    return 0;
}
