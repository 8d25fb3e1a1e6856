// The process-wide decimal separator that the number check and the result
// format read. The core never asks the locale itself: start-up (and a locale
// change) hands it what the desktop reports.
#pragma once

#include <string>
#include <string_view>

namespace kvadrik {

// The separator in force: one character, UTF-8 encoded; "." until set.
const std::string& decimalSeparator();

// Takes the separator that the locale reports. Only a text of exactly one
// character is usable; an empty text, a longer one or broken UTF-8 gives ".".
// The new separator applies from the next parse or format on.
void setDecimalSeparator(std::string_view localeSeparator);

} // namespace kvadrik
