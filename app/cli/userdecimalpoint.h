// The user's decimal separator, handed to the core at the tool's start: the
// same one the window finds through Qt, without Qt. Linux has it from the
// environment's locale name (localedecimalpoint.h), Windows from the user's
// regional settings (userdecimalpoint_linux.cpp, userdecimalpoint_windows.cpp).
#pragma once

namespace kvadrik::cli {

void takeUserDecimalSeparator();

} // namespace kvadrik::cli
