// The user's decimal separator on Windows: the regional settings' own, as
// the user may have changed it, which is also what the window's Qt reads.
// Windows leaves LC_ALL and LANG unset, and a shell that sets them (Git's
// bash sets LANG=en_US.UTF-8) does not speak for the user's settings.
#include "app/cli/userdecimalpoint.h"

#include <windows.h>

#include "app/widetext.h"
#include "core/decimalseparator.h"

namespace kvadrik::cli {

void takeUserDecimalSeparator()
{
    wchar_t separator[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, LOCALE_NAME_MAX_LENGTH);
    // length counts the closing NUL; none read leaves the core's ".".
    if (length > 1)
        setDecimalSeparator(utf8FromWide(std::wstring_view(separator, std::size_t(length - 1))));
}

} // namespace kvadrik::cli
