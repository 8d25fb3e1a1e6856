// The decimal separator and its one-character rule.
#include "decimalseparator.h"

namespace kvadrik {
namespace {

std::string& separatorStorage()
{
    static std::string separator = ".";
    return separator;
}

// Length in bytes of the UTF-8 sequence that begins with lead, 0 if lead
// cannot begin one.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isSingleCharacter(std::string_view text)
{
    if (text.empty())
        return false;
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[0]));
    if (length == 0 || length != text.size())
        return false;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return false;
    return true;
}

} // namespace

const std::string& decimalSeparator()
{
    return separatorStorage();
}

void setDecimalSeparator(std::string_view localeSeparator)
{
    separatorStorage() = isSingleCharacter(localeSeparator) ? std::string(localeSeparator)
                                                            : std::string(".");
}

} // namespace kvadrik
