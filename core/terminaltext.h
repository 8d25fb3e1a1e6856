// Text from outside the program (a file name, an option as typed, a cell of
// the input) made safe to show in a message on a terminal: characters that
// would act on the terminal or hide in it are written out visibly. Every
// echoed text of both programs passes through here: kvadrik-cli's messages,
// the window program's command line and the window's own messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvadrik {

// text as it may be printed: a tab as "\t"; the other C0 controls and DEL as
// "\xNN"; C1 controls, the bidirectional controls (U+202A–U+202E,
// U+2066–U+2069 and the marks), the invisible format characters (U+FEFF,
// U+200B–U+200F, U+2060 and their kin) and the line and paragraph
// separators as "\u{NNNN}"; and a byte that is no UTF-8 as "\xNN". Every
// other character is kept. At most maxChars characters of text are shown
// (a character or a stray byte counts one), then "…".
std::string terminalText(std::string_view text, std::size_t maxChars = std::string_view::npos);

} // namespace kvadrik
