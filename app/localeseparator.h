// Hands the core the decimal separator of the user's locale, as Qt reports it.
#pragma once

namespace kvadrik::app {

// Reads QLocale::system()'s decimal point into the core's separator. Called
// at start-up and again whenever the locale changes.
void updateDecimalSeparatorFromLocale();

} // namespace kvadrik::app
