// Text between the programs' UTF-8 and what Windows takes and gives: UTF-16
// strings, and the system's own message for an error code, in the user's
// language. Windows only; the rest of the code holds UTF-8 alone.
#pragma once

#include <string>
#include <string_view>

namespace kvadrik {

// Ill-formed input becomes U+FFFD, as the system itself converts.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// The system's message for the error code (GetLastError), without its
// closing full stop and line end; the code itself when there is none.
std::string windowsErrorText(unsigned long code);

} // namespace kvadrik
