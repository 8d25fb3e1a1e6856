// The decimal separator and its one-character rule.
#include "core/decimalseparator.h"

#include "core/utf8.h"

namespace kvadrik {
namespace {

std::string& separatorStorage()
{
    // Built on the first call, so even static initialisers elsewhere find ".".
    static std::string separator = ".";
    return separator;
}

bool isSingleCharacter(std::string_view text)
{
    const std::size_t length = decodeUtf8(text).length;
    // The first character must fill the whole text: ",," decodes to length 1 against size 2 and
    // fails.
    return length != 0 && length == text.size();
}

} // namespace

// The reference sees later calls of setDecimalSeparator.
const std::string& decimalSeparator()
{
    return separatorStorage();
}

void setDecimalSeparator(std::string_view localeSeparator)
{
    separatorStorage() = isSingleCharacter(localeSeparator) ? std::string(localeSeparator) : std::string(".");
}

} // namespace kvadrik
