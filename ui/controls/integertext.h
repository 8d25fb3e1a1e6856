// The integer syntax of the order box's text: the one reading of "which
// number does this text denote" that the box, its steps and the window use.
// Kept apart from the widget so that it is plain code, tested as a table.
#pragma once

#include <optional>

#include <QStringView>

namespace kvadrik::ui {

// The signed 32-bit integer that text denotes, or nothing. Accepted: leading
// blanks (spaces), at most one sign, then either decimal digits within the
// signed 32-bit range, or a hexadecimal prefix ("$", "x", "X", "0x", "0X")
// with up to 8 significant hexadecimal digits, read as a signed 32-bit
// pattern ("$FFFFFFFF" is -1). Nothing may follow the digits. The reading
// stops at the first character that rules the text out, so any text, however
// long, is answered in one pass.
std::optional<int> readInteger(QStringView text);

} // namespace kvadrik::ui
