// A locale name ("ru_RU.UTF-8", "sr-Latn-RS", "de@euro") split into the
// language, script and territory codes that decide its number formats.
#pragma once

#include <optional>
#include <string_view>

namespace kvadrik::cli {

// The codes as written in the name; a part left out is empty.
struct LocaleNameParts {
    std::string_view language;
    std::string_view script;
    std::string_view territory;
};

// Splits name into up to three tags separated by '_' or '-'; the first of
// '.' and '@' also ends a tag and what follows it (codeset, modifier) is
// never a code. Parsing stops at a tag that is empty or holds anything but
// ASCII letters and digits, and after the territory. The first tag is the
// language and must be 2 or 3 characters long, or the name gives no
// language at all (nullopt: "C", "POSIX", "", "C.UTF-8"). The second tag is
// the script if isScript(tag) holds for it, else the territory, and then
// parsing stops; a third tag is read only after a script.
std::optional<LocaleNameParts> splitLocaleName(std::string_view name, bool (*isScript)(std::string_view tag));

} // namespace kvadrik::cli
