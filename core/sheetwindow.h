// The few operations of the window that the sheet operations and the
// calculate command use. The window implements them on its grid, order box,
// result line and message box; the command-line tool and the tests implement
// them on plain data.
#pragma once

#include <string>
#include <string_view>

namespace kvadrik {

class SheetWindow {
public:
    virtual ~SheetWindow() = default;

    // The text of cell (col, row); the empty text for a cell never written.
    virtual std::string cellText(int col, int row) const = 0;
    // Stores text exactly as given. Writing the current cell reloads the
    // window's cell editor, even when the text is the same.
    virtual void setCellText(int col, int row, std::string_view text) = 0;
    // No cell at column or row cellExtent() or beyond holds a text, so an
    // order above it can be judged without walking cells that cannot exist.
    virtual int cellExtent() const = 0;

    // The order n as the order box reports it at this moment; read afresh at
    // every use, since it is not clamped while the user types.
    virtual int order() const = 0;

    virtual void setResultText(std::string_view text) = 0;

    // A box modal to the window with one OK button and no icon; returns when
    // the user has closed it.
    virtual void showMessageBox(std::string_view text, std::string_view caption) = 0;
};

} // namespace kvadrik
