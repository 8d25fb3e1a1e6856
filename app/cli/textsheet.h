// The sheet the command-line tool computes on: the rows it read, the order
// given by their number, the result line and the message kept for printing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/sheettext.h"
#include "core/sheetwindow.h"

namespace kvadrik::cli {

class TextSheet : public SheetWindow {
public:
    explicit TextSheet(const SheetText& text);

    std::string cellText(int col, int row) const override;
    void setCellText(int col, int row, std::string_view text) override;
    int cellExtent() const override;
    int order() const override;
    void setResultText(std::string_view text) override;
    void showMessageBox(std::string_view text, std::string_view caption) override;

    const std::string& resultText() const { return result_; }
    const std::optional<std::string>& message() const { return message_; }

private:
    std::map<std::pair<int, int>, std::string> cells_;
    int order_ = 0;
    int extent_ = 0;
    std::string result_;
    std::optional<std::string> message_;
};

} // namespace kvadrik::cli
