// Splitting a locale name into its language, script and territory codes.
#include "app/cli/localename.h"

namespace kvadrik::cli {
namespace {

bool isSeparator(char c)
{
    return c == '_' || c == '-' || c == '.' || c == '@';
}

// ASCII ranges are spelled out so that the C locale cannot widen what counts as a letter. An empty
// tag, as between the two separators of "ru__RU", is refused too.
bool isValidTag(std::string_view tag)
{
    if (tag.empty())
        return false;
    for (const char c : tag)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

std::optional<LocaleNameParts> splitLocaleName(std::string_view name, bool (*isScript)(std::string_view tag))
{
    // next names the part that the coming tag may fill. "sr-Latn-RS" passes through Language,
    // Script and Territory; in "ru_RU.UTF-8" the tag "RU" is no script, so it becomes the
    // territory and ".UTF-8" is not read.
    enum class Next { Language, Script, Territory, Nothing };
    LocaleNameParts parts;
    Next next = Next::Language;
    while (!name.empty() && next != Next::Nothing) {
        std::size_t length = 0;
        while (length < name.size() && !isSeparator(name[length]))
            ++length;
        const std::string_view tag = name.substr(0, length);
        // A bad tag ends the parsing but keeps the parts already read. If it is the first one,
        // next is still Language and the check after the loop gives nullopt.
        if (!isValidTag(tag))
            break;
        // Whatever the separator, even '.' or '@', the next tag is read
        // after it: "ru.UTF-8" has the territory "UTF".
        const bool more = length < name.size();
        // The separator goes together with the tag. Without one, the tag was the last and name
        // becomes empty, which ends the loop.
        name.remove_prefix(more ? length + 1 : length);
        switch (next) {
        case Next::Language:
            if (tag.size() != 2 && tag.size() != 3)
                return std::nullopt;
            parts.language = tag;
            next = more ? Next::Script : Next::Nothing;
            break;
        case Next::Script:
            if (isScript(tag)) {
                parts.script = tag;
                next = more ? Next::Territory : Next::Nothing;
                break;
            }
            parts.territory = tag;
            next = Next::Nothing;
            break;
        case Next::Territory:
            parts.territory = tag;
            next = Next::Nothing;
            break;
        case Next::Nothing:
            break;
        }
    }
    // Reached with no language when name is empty or its first tag is not valid; a first tag of
    // the wrong length has already returned above.
    if (next == Next::Language)
        return std::nullopt;
    return parts;
}

} // namespace kvadrik::cli
