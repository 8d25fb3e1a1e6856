// The decimal separator from the system locale.
#include "app/localeseparator.h"

#include <QLocale>

#include "core/decimalseparator.h"

namespace kvadrik::app {

void updateDecimalSeparatorFromLocale()
{
    // The core keeps only a one-character separator and falls back to "."
    // for anything else, so the locale's text is handed over unchanged.
    setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
}

} // namespace kvadrik::app
