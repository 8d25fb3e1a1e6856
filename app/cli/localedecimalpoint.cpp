// The locale's decimal point: the name from the environment, its codes
// looked up in the generated table.
#include "app/cli/localedecimalpoint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "app/cli/decimalpointtable.h"
#include "app/cli/localename.h"
#include "core/decimalseparator.h"

namespace kvadrik::cli {
namespace {

using decimalpoints::kTable;

// The entry for code in codes (sorted by text), or nullptr.
const decimalpoints::Code* findCode(std::span<const decimalpoints::Code> codes, std::string_view code)
{
    // A binary search, so the table must stay sorted by the same byte order that string_view
    // comparison uses. An entry out of place could be missed and its code would then count as
    // unknown.
    const auto found =
        std::lower_bound(codes.begin(), codes.end(), code, [](const decimalpoints::Code& entry, std::string_view text) {
            return std::string_view(entry.text) < text;
        });
    // lower_bound stops at the first entry not less than code, which may be the next larger one or
    // the end, so the end is ruled out first and the text is then compared.
    return found != codes.end() && std::string_view(found->text) == code ? &*found : nullptr;
}

// Id 0 means "not listed". Some listed scripts carry 0 as well, so callers treat both cases as a
// code left out.
std::uint16_t codeId(std::span<const decimalpoints::Code> codes, std::string_view code)
{
    const decimalpoints::Code* entry = findCode(codes, code);
    return entry ? entry->id : 0;
}

// Changes ASCII letters alone and leaves other bytes as they are; the result does not depend on
// the C locale that main sets.
std::string inCase(std::string_view code, bool upper)
{
    std::string text(code);
    for (char& c : text)
        if (upper && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// A script tag is written exactly as the table writes it. Some scripts that
// are recognised as such still stand for "any script" (id 0): "Zzzz" among
// them.
bool isScriptTag(std::string_view tag)
{
    return findCode(kTable.scripts, tag) != nullptr;
}

// The exception listed for the combination, or nullptr.
const decimalpoints::Exception* findException(std::uint16_t language, std::uint16_t script, std::uint16_t territory)
{
    // The tuple order language, script, territory must match the order the exceptions are sorted
    // in, or the search misses entries.
    const auto key = std::make_tuple(language, script, territory);
    const auto byKey = [](const decimalpoints::Exception& e) {
        return std::make_tuple(e.language, e.script, e.territory);
    };
    const auto found = std::lower_bound(kTable.exceptions.begin(), kTable.exceptions.end(), key,
                                        [&](const decimalpoints::Exception& e, const auto& k) { return byKey(e) < k; });
    return found != kTable.exceptions.end() && byKey(*found) == key ? &*found : nullptr;
}

// Goes from the most specific entry to the least: for "sr-Latn-RS" it tries language, script and
// territory, then language and territory with script 0, then the language's own point. The
// recursion is one level deep, since the second call has no script. language must be a valid index
// into languagePoints.
std::uint8_t pointIndex(std::uint16_t language, std::uint16_t script, std::uint16_t territory)
{
    if (const auto* exception = findException(language, script, territory))
        return exception->point;
    if (script && territory)
        return pointIndex(language, 0, territory);
    return kTable.languagePoints[language];
}

std::string_view nonEmpty(const char* value)
{
    return value && *value ? std::string_view(value) : std::string_view();
}

} // namespace

std::string_view numericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang)
{
    for (const char* value : {lcAll, lcNumeric, lang})
        if (const std::string_view name = nonEmpty(value); !name.empty())
            return name;
    return "C";
}

std::string_view localeDecimalPoint(std::string_view name)
{
    const auto parts = splitLocaleName(name, &isScriptTag);
    // A name that does not split and a language the table lacks both end as 0. A nonzero language
    // therefore proves that parts holds a value, which the lines below rely on.
    const std::uint16_t language = parts ? codeId(kTable.languages, inCase(parts->language, false)) : 0;
    if (!language)
        return kTable.points[kTable.unknownLanguagePoint];
    // No change of case here: splitLocaleName has put a tag in script because the table has it in
    // exactly this spelling.
    const std::uint16_t script = codeId(kTable.scripts, parts->script);
    const std::uint16_t territory = codeId(kTable.territories, inCase(parts->territory, true));
    return kTable.points[pointIndex(language, script, territory)];
}

void updateDecimalSeparatorFromEnvironment()
{
    const std::string_view name =
        numericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG"));
    setDecimalSeparator(localeDecimalPoint(name));
}

} // namespace kvadrik::cli
