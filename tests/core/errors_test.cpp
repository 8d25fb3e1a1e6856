// The error classes and the error box's full-stop rule.
#include <gtest/gtest.h>

#include <functional>

#include "core/errors.h"

namespace kvadrik {
namespace {

TEST(Errors, ArithmeticFaultsAreMathErrorsWithTheirMessages)
{
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { throw EOverflow(); }, "Floating point overflow"},
        {[] { throw EInvalidOp(); }, "Invalid floating point operation"},
        {[] { throw EZeroDivide(); }, "Floating point division by zero"},
    };
    // Each lambda throws its concrete class and the handler names only the base, so a class that
    // stopped deriving from EMathError would escape the loop and fail the test.
    for (const auto& [raise, message] : cases) {
        try {
            raise();
        } catch (const EMathError& error) {
            EXPECT_STREQ(error.what(), message);
            // The pointer form of the cast yields null instead of throwing when EExternal is not a
            // base.
            EXPECT_NE(dynamic_cast<const EExternal*>(&error), nullptr);
        }
    }
}

TEST(Errors, TheBoxAppendsAFullStopOnlyAfterACharacterAboveTheStop)
{
    // In ASCII the stop is 0x2E: '-' (0x2D) stays bare, '5' (0x35) gains a stop. The Cyrillic word
    // ends in UTF-8 byte 0xB0, which counts as above only if compared unsigned.
    const std::pair<std::string, std::string> cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Range check error", "Range check error."},
        {"Value 5", "Value 5."},
        {"Why:", "Why:."},
        {"Why?", "Why?."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(a)", "(a)"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"a ", "a "},
        {"Ошибка", "Ошибка."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

} // namespace
} // namespace kvadrik
