// kvadrik-cli: the determinant of a matrix read from a file or standard
// input, checked and computed exactly as the window does it.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "core/sheettext.h"
#include "app/cli/textsheet.h"
#include "app/localeseparator.h"
#include "core/calculate.h"
#include "core/determinant.h"
#include "core/errors.h"
#include "core/extended.h"

namespace {

enum ExitCode { kOk = 0, kBadInput = 1, kCalculationError = 2 };

constexpr std::string_view kHelp =
    "Использование: kvadrik-cli [--hex] [ФАЙЛ]\n"
    "\n"
    "Считает определитель квадратной матрицы разложением по первой строке,\n"
    "так же, как окно программы Kvadrik.\n"
    "\n"
    "Матрица читается из ФАЙЛА или, если он не задан или задан как -, из\n"
    "стандартного ввода. Каждая непустая строка - строка матрицы; порядок\n"
    "равен числу непустых строк (не больше 25). Ячейки разделяются табуляцией,\n"
    "а в строке без табуляции - пробелами. Недостающие ячейки короткой строки\n"
    "остаются пустыми. Десятичный разделитель берется из настроек языка\n"
    "(точку можно вводить всегда).\n"
    "\n"
    "  --hex    вывести второй строкой определитель в шестнадцатеричной\n"
    "           записи C99 (%a), для точного сравнения\n"
    "  --help   показать эту справку\n"
    "\n"
    "Коды выхода: 0 - результат выведен; 1 - заполнены не все ячейки или\n"
    "ввод не подходит; 2 - ошибка вычисления (например, переполнение).\n";

struct Options {
    bool hex = false;
    std::optional<std::string> file;
};

// The determinant as C99's %a writes it, without printf's locale.
std::string hexFloat(double value)
{
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::hex);
    std::string_view text(digits, std::size_t(result.ptr - digits));
    std::string out;
    if (!text.empty() && text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    out += "0x";
    out += text;
    return out;
}

bool readInput(const Options& options, std::string& text)
{
    using kvadrik::ReadResult;
    const bool fromStdin = !options.file || *options.file == "-";
    ReadResult result = ReadResult::Failed;
    if (fromStdin) {
        result = kvadrik::readAll(std::cin, text);
        // std::cin reads through the C stream, which reports a failed read
        // (a closed standard input) only in its own error flag.
        if (result == ReadResult::Whole && std::ferror(stdin))
            result = ReadResult::Failed;
    } else {
        std::ifstream file(*options.file, std::ios::binary);
        if (!file) {
            std::cerr << "Не удалось открыть файл «" << *options.file << "».\n";
            return false;
        }
        result = kvadrik::readAll(file, text);
    }
    if (result == ReadResult::TooLarge)
        std::cerr << "Ввод больше " << kvadrik::kMaxInputBytes / (1024 * 1024)
                  << " МиБ: такую матрицу программа не читает.\n";
    if (result == ReadResult::Failed && fromStdin)
        std::cerr << "Не удалось прочитать стандартный ввод.\n";
    if (result == ReadResult::Failed && !fromStdin)
        std::cerr << "Не удалось прочитать файл «" << *options.file << "».\n";
    return result == ReadResult::Whole;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return kOk;
        }
        if (arg == "--hex") {
            options.hex = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            std::cerr << "Неизвестный ключ «" << arg << "». Справка: kvadrik-cli --help\n";
            return kBadInput;
        } else if (options.file) {
            std::cerr << "Задано больше одного файла. Справка: kvadrik-cli --help\n";
            return kBadInput;
        } else {
            options.file = std::string(arg);
        }
    }

    kvadrik::initFloatingPoint();
    kvadrik::app::updateDecimalSeparatorFromLocale();

    std::string input;
    if (!readInput(options, input))
        return kBadInput;

    const kvadrik::SheetText sheetText =
        kvadrik::parseSheetText(input);
    if (sheetText.problem != kvadrik::SheetTextProblem::None) {
        std::cerr << "Строка " << sheetText.problemLine << ": это не текст UTF-8 или UTF-16.\n";
        return kBadInput;
    }
    if (sheetText.rowCount == 0) {
        std::cerr << "Матрица не задана: во вводе нет ни одной непустой строки.\n";
        return kBadInput;
    }
    if (sheetText.rowCount > std::size_t(kvadrik::kMaxComputedOrder)) {
        std::cerr << "Порядок " << sheetText.rowCount << " больше наибольшего ("
                  << kvadrik::kMaxComputedOrder << "): такую матрицу программа не считает.\n";
        return kBadInput;
    }

    kvadrik::cli::TextSheet sheet(sheetText);
    std::optional<double> determinant;
    try {
        determinant = kvadrik::Calculate(sheet);
    } catch (const std::exception& error) {
        std::cerr << kvadrik::ErrorBoxText(error.what()) << '\n';
        return kCalculationError;
    }
    if (!determinant) {
        std::cerr << sheet.message().value_or(std::string(kvadrik::kIncompleteSheetText)) << '\n';
        return kBadInput;
    }
    std::cout << sheet.resultText() << '\n';
    if (options.hex)
        std::cout << hexFloat(*determinant) << '\n';
    return kOk;
}
