// The decimal separator's one-character rule and its fallback to ".".
#include <gtest/gtest.h>

#include <string>

#include "core/decimalseparator.h"

namespace kvadrik {
namespace {

class DecimalSeparator : public ::testing::Test {
protected:
    void TearDown() override { setDecimalSeparator("."); }
};

TEST_F(DecimalSeparator, OneCharacterOfAnyLengthInUtf8IsTaken)
{
    const std::string accepted[] = {",", ".", "\u066B", "'", "\u00B7", "\u2396", "\U0001D7CE"};
    for (const std::string& separator : accepted) {
        setDecimalSeparator(separator);
        EXPECT_EQ(decimalSeparator(), separator);
    }
}

TEST_F(DecimalSeparator, AnEmptyLongerOrBrokenTextFallsBackToThePoint)
{
    const std::string refused[] = {
        "",         ", .", ",,", "\u066B\u066B",
        "\xD9",     // a lead byte without its continuation
        "\xAB",     // a continuation without its lead
        "\xC0\xAC", // an overlong ","
        "\xE2\x8E", // three-byte sequence cut short
        "\xD9\x41", // lead byte followed by an ASCII letter
        "\xFF",
    };
    for (const std::string& separator : refused) {
        setDecimalSeparator(",");
        setDecimalSeparator(separator);
        EXPECT_EQ(decimalSeparator(), ".") << "length " << separator.size();
    }
}

} // namespace
} // namespace kvadrik
