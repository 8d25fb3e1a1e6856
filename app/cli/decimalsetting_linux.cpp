// Where the decimal separator comes from on Linux: LC_ALL, LC_NUMERIC or
// LANG, which a command may set for itself.
#include "app/cli/decimalsetting.h"

namespace kvadrik::cli {

std::string_view decimalSettingHelp()
{
    return "  - десятичный разделитель берется из настроек языка (LC_ALL, LC_NUMERIC,\n"
           "    LANG); точку можно вводить всегда; число, как его пишет таблица, с\n";
}

std::string_view commaCellsUnderDecimalCommaHint()
{
    return "запятая здесь - десятичный разделитель; файл, где запятая разделяет ячейки, "
           "читается с LC_ALL=C и ключом -d ,";
}

} // namespace kvadrik::cli
