// Where the decimal separator comes from on Windows: the regional settings
// (their decimal symbol), which the tool reads as the window does; the
// locale's environment variables play no part.
#include "app/cli/decimalsetting.h"

namespace kvadrik::cli {

std::string_view decimalSettingHelp()
{
    return "  - десятичный разделитель берется из региональных параметров Windows;\n"
           "    точку можно вводить всегда; число, как его пишет таблица, с\n";
}

std::string_view commaCellsUnderDecimalCommaHint()
{
    return "запятая здесь - десятичный разделитель; файл, где запятая разделяет ячейки, "
           "читается с ключом -d , когда в региональных параметрах Windows разделитель "
           "целой и дробной части - точка";
}

} // namespace kvadrik::cli
