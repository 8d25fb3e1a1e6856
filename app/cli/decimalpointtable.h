// The decimal point of every locale name the desktop's locale data knows, in
// a compact table written at build time from that data (decimalpointgen.cpp)
// so that the tool can read it without loading the data's library.
#pragma once

#include <cstdint>
#include <span>

namespace kvadrik::cli::decimalpoints {

// A language, script or territory code and the number the locale data gives
// it; 0 is "any". Codes are ASCII, NUL-padded.
struct Code {
    char text[5];
    std::uint16_t id;
};

// A combination whose decimal point is not the one predicted for it: the
// language's own for a language with a script or a territory alone, the
// language-and-territory one for all three. Ids of 0 stand for a part left out.
struct Exception {
    std::uint16_t language;
    std::uint16_t script;
    std::uint16_t territory;
    std::uint8_t point;
};

struct Table {
    // UTF-8 texts of the decimal points; the others refer to them by index.
    std::span<const char* const> points;
    // The point of a name that names no known language (the "C" locale's).
    std::uint8_t unknownLanguagePoint;
    // Sorted by text: language codes as lower case, scripts title-cased as
    // they must be written, territories upper case.
    std::span<const Code> languages;
    std::span<const Code> scripts;
    std::span<const Code> territories;
    // Indexed by language id: the point of the language alone.
    std::span<const std::uint8_t> languagePoints;
    // Sorted by (language, script, territory).
    std::span<const Exception> exceptions;
};

extern const Table kTable;

} // namespace kvadrik::cli::decimalpoints
