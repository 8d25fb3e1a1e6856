// The user's decimal separator on Linux: from LC_ALL, LC_NUMERIC or LANG.
#include "app/cli/userdecimalpoint.h"

#include "app/cli/localedecimalpoint.h"

namespace kvadrik::cli {

void takeUserDecimalSeparator()
{
    updateDecimalSeparatorFromEnvironment();
}

} // namespace kvadrik::cli
