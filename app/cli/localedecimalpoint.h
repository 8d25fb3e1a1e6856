// The decimal separator of the user's locale as the window finds it, read
// from the environment and the build's table of locale data, without the
// window's libraries.
#pragma once

#include <string_view>

namespace kvadrik::cli {

// The locale name that decides number formats: LC_ALL, else LC_NUMERIC,
// else LANG, an unset or empty variable counting as absent; "C" when none
// is set. Null stands for an unset variable.
std::string_view numericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang);

// The decimal point (UTF-8) of the locale that name names. Codes are read
// in any case (the script only title-cased: "Latn"); an unknown language,
// or a name that is not a locale name, gives the "C" locale's "."; an
// unknown script or territory counts as left out.
std::string_view localeDecimalPoint(std::string_view name);

// Hands the core the decimal point of the environment's numeric locale.
void updateDecimalSeparatorFromEnvironment();

} // namespace kvadrik::cli
