// The tool's decimal separator on Windows is the window's: both come from
// the user's regional settings, the tool's without Qt, and follow what the
// user set there. The settings are changed for a moment and put back (the
// test runs alone).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include <QLocale>

#include "app/cli/userdecimalpoint.h"
#include "core/decimalseparator.h"

namespace kvadrik::cli {
namespace {

std::wstring userSeparator()
{
    wchar_t text[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, LOCALE_NAME_MAX_LENGTH);
    return std::wstring(text, length > 0 ? std::size_t(length - 1) : 0);
}

TEST(UserDecimalPoint, IsTheOneQtFindsInTheUsersSettings)
{
    setDecimalSeparator("?");
    takeUserDecimalSeparator();
    EXPECT_EQ(decimalSeparator(), QLocale::system().decimalPoint().toStdString());
}

TEST(UserDecimalPoint, FollowsWhatTheUserSetInTheRegionalSettings)
{
    const std::wstring before = userSeparator();
    ASSERT_FALSE(before.empty());
    const struct {
        const wchar_t* set;
        const char* separator;
    } cases[] = {
        {L",", ","},
        {L".", "."},
        {L"\u066B", "\xD9\xAB"}, // the Arabic decimal separator, two bytes of UTF-8
        {L"::", "."},            // no separator of one character: the core's "."
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.set));
        setDecimalSeparator("?");
        takeUserDecimalSeparator();
        EXPECT_EQ(decimalSeparator(), c.separator);
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before.c_str());
}

} // namespace
} // namespace kvadrik::cli
