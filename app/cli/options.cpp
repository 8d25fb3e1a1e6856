// Parsing the tool's command line with getopt_long, the parser that GNU
// tools use, so abbreviations, "--", "-dX" and "--delimiter=X" behave as
// people expect; file names stay the bytes they were given.
#include "options.h"

#include <getopt.h>

#include <charconv>

#include "core/workerpool.h"

namespace kvadrik::cli {
namespace {

// Exactly the engine's range, so that a count the option takes is one the
// engine takes.
constexpr int kMaxThreads = kvadrik::kMaxEngineThreads;
static_assert(kMaxThreads == 256, "the help text and the manual page say 1 to 256");

enum LongOnly { kPlain = 256, kHex, kThreads, kVersion };

const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"delimiter", required_argument, nullptr, 'd'},
    {"plain", no_argument, nullptr, kPlain},
    {"hex", no_argument, nullptr, kHex},
    {"threads", required_argument, nullptr, kThreads},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

std::optional<int> threadsFromText(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-')
        return std::nullopt;
    if (value < 1 || value > kMaxThreads)
        return std::nullopt;
    return value;
}

// The option as the user wrote it, for a message about it. An unknown
// short option is reported by its letter alone, since it may sit inside a
// cluster ("-xh"); a long option, or -d without its value, is the last
// element getopt_long stepped over.
std::string offendingOption(int optionChar, char* argv[], int index)
{
    const std::string_view arg = argv[index];
    const bool longOption = arg.starts_with("--");
    if (optionChar > ' ' && optionChar < 0x7F && !(optionChar == 'd' && longOption))
        return std::string("-") + char(optionChar);
    return std::string(arg.substr(0, arg.find('=')));
}

} // namespace

ParsedOptions parseOptions(int argc, char* argv[])
{
    ParsedOptions parsed;
    Options& options = parsed.options;
    opterr = 0; // our own messages, in Russian
    optind = 0; // 0, not 1: glibc then forgets a cluster left half read
    int c = 0;
    while ((c = getopt_long(argc, argv, ":hd:", kLongOptions, nullptr)) != -1) {
        switch (c) {
        case 'h':
            options.help = true;
            break;
        case 'd':
            options.delimiter = std::string(optarg);
            break;
        case kPlain:
            options.plain = true;
            break;
        case kHex:
            options.hex = true;
            break;
        case kVersion:
            options.version = true;
            break;
        case kThreads:
            options.threads = threadsFromText(optarg);
            if (!options.threads) {
                parsed.error = "ключ --threads ждет целое число от 1 до " + std::to_string(kMaxThreads)
                    + ", а не «" + optarg + "»";
                return parsed;
            }
            break;
        case ':':
            parsed.error = "ключу «" + offendingOption(optopt, argv, optind - 1) + "» нужно значение";
            return parsed;
        default:
            // getopt_long gives a known long option that was handed a value
            // ("--plain=1") as its own code in optopt.
            if (optopt >= kPlain || optopt == 'h')
                parsed.error = "ключ «" + offendingOption(0, argv, optind - 1) + "» не принимает значения";
            else
                parsed.error = "неизвестный ключ «" + offendingOption(optopt, argv, optind - 1) + "»";
            return parsed;
        }
    }
    if (optind < argc)
        options.file = std::string(argv[optind]);
    if (argc - optind > 1)
        parsed.error = "задано больше одного файла";
    return parsed;
}

std::optional<char> delimiterFromText(std::string_view text)
{
    if (text == "\\t" || text == "tab")
        return '\t';
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80)
        return std::nullopt;
    const char c = text[0];
    if (c != '\t' && (c < ' ' || c == 0x7F))
        return std::nullopt;
    return c;
}

std::optional<std::string> delimiterProblem(std::string_view text, std::string_view decimalSeparator)
{
    const std::optional<char> c = delimiterFromText(text);
    if (!c)
        return "разделитель ячеек должен быть одним символом ASCII (или \\t), а не «" + std::string(text)
            + "»";
    if (decimalSeparator == std::string_view(&*c, 1))
        return "разделитель ячеек «" + std::string(1, *c)
            + "» совпадает с десятичным разделителем; задайте другой, например -d ';'";
    if ((*c >= '0' && *c <= '9') || *c == '+' || *c == '-' || *c == '.' || *c == 'E' || *c == 'e')
        return "разделитель ячеек «" + std::string(1, *c) + "» входит в запись числа; задайте другой";
    return std::nullopt;
}

const std::string_view kHelpText =
    "Использование: kvadrik-cli [КЛЮЧ]... [ФАЙЛ]\n"
    "\n"
    "Считает определитель квадратной матрицы разложением по первой строке,\n"
    "так же, как окно программы Kvadrik.\n"
    "\n"
    "Матрица читается из ФАЙЛА или, если он не задан или задан как -, из\n"
    "стандартного ввода. Имя файла, начинающееся с -, пишется после --.\n"
    "\n"
    "Ввод:\n"
    "  - одна строка текста - одна строка матрицы; строки кончаются на LF,\n"
    "    CRLF или CR; пропускаются пустые строки, строки из одних пробелов,\n"
    "    табуляций и разделителей (пустая строка таблицы) и строки, где\n"
    "    первый знак после пробелов и табуляций - #;\n"
    "  - ячейки разделяются табуляцией; в строке без табуляции - точкой с\n"
    "    запятой, если она есть в строках матрицы (не в пропущенных), иначе\n"
    "    пробелами (сколько угодно подряд); ключ -d задает разделитель явно;\n"
    "  - матрица квадратная: в каждой строке столько ячеек, сколько строк\n"
    "    (не больше 25); пустые ячейки в конце строки могут быть лишними,\n"
    "    но строку не укорачивают: \"1;\" - две ячейки, и вторая пуста;\n"
    "  - текст в UTF-8 или в UTF-16 с меткой порядка байтов, не больше 16 МиБ;\n"
    "  - десятичный разделитель берется из настроек языка (LC_ALL, LC_NUMERIC,\n"
    "    LANG); точку можно вводить всегда.\n"
    "\n"
    "Ключи:\n"
    "  --plain            вывести только значение, всегда с точкой\n"
    "  --hex              вывести еще и значение в шестнадцатеричной записи\n"
    "                     C99 (%a), для точного сравнения\n"
    "  -d, --delimiter C  разделитель ячеек, один символ (\\t или tab -\n"
    "                     табуляция)\n"
    "  --threads N        считать не больше чем в N потоков, N от 1 до 256\n"
    "                     (по умолчанию - все доступные ядра)\n"
    "  -h, --help         показать эту справку\n"
    "  --version          показать версию\n"
    "  --                 конец ключей\n"
    "\n"
    "Коды выхода:\n"
    "  0   результат выведен\n"
    "  1   заполнены не все ячейки или ввод - не квадратная матрица\n"
    "  2   ошибка вычисления (например, переполнение)\n"
    "  64  неверная командная строка\n"
    "  71  недостаточно памяти\n"
    "  74  ошибка ввода-вывода: ввод не читается или вывод не записывается\n";

} // namespace kvadrik::cli
