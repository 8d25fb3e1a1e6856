// Parsing the tool's command line with getopt_long, the parser that GNU
// tools use, so abbreviations, "--", "-dX" and "--delimiter=X" behave as
// people expect; file names stay the bytes they were given.
#include "app/cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/decimalsetting.h"
#include "core/limits.h"
#include "core/terminaltext.h"

namespace kvadrik::cli {
namespace {

// Exactly the engine's range, so that a count the option takes is one the
// engine takes.
constexpr int kMaxThreads = kvadrik::kMaxEngineThreads;
static_assert(kMaxThreads == 256, "the manual page says 1 to 256");

// The codes start at 256, above every character value, so they cannot clash with 'h', 'd', ':' or
// '?' from getopt_long. kPlain must stay the first: parseOptions tests optopt >= kPlain to
// recognise a long option without a short form.
enum LongOnly { kPlain = 256, kHex, kThreads, kVersion, kExact, kSteps, kFormat };

// With a null flag pointer getopt_long returns the last field as its result. The row of zeros ends
// the table for getopt_long and for the loop in ambiguousCandidates, so new options go above it. A
// new row also needs a case in parseOptions and a line in the help text.
const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"delimiter", required_argument, nullptr, 'd'},
    {"plain", no_argument, nullptr, kPlain},
    {"hex", no_argument, nullptr, kHex},
    {"threads", required_argument, nullptr, kThreads},
    {"version", no_argument, nullptr, kVersion},
    {"exact", no_argument, nullptr, kExact},
    {"steps", optional_argument, nullptr, kSteps},
    {"format", required_argument, nullptr, kFormat},
    {nullptr, 0, nullptr, 0},
};

// Takes decimal digits and nothing else: "8" gives 8, while "", "8x", "+8", " 8" and "-8" give
// nullopt.
std::optional<int> threadsFromText(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so end must be compared with the
    // end of the text to refuse "8x". A number too large for int comes back as an error code. The
    // empty test stands before text[0], which may not be read in an empty text.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-')
        return std::nullopt;
    // 1 and 256 pass, 0 and 257 do not. The caller can hand the value to setEngineThreads without
    // another check.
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
    // index must name an existing element of argv; the callers pass optind - 1, the element
    // getopt_long has just stepped over.
    const std::string_view arg = argv[index];
    const bool longOption = arg.starts_with("--");
    // Printable ASCII means a short option, told as "-x". The codes from 256 up and 0 fall through
    // to the text of the argument, so callers pass 0 to ask for that form. 'd' needs the extra
    // test because -d and --delimiter share it: "--delimiter" without a value is told by its long
    // name.
    if (optionChar > ' ' && optionChar < 0x7F && !(optionChar == 'd' && longOption))
        return std::string("-") + char(optionChar);
    // Cuts off the value, so "--plain=1" is told as "--plain". Without "=" find gives npos and
    // substr keeps the whole argument.
    return kvadrik::terminalText(arg.substr(0, arg.find('=')));
}

// The long options an abbreviation ("--he", "--h=1") may stand for, when it
// may stand for more than one: getopt_long tells an ambiguous abbreviation
// no better than an unknown option.
std::vector<std::string_view> ambiguousCandidates(std::string_view arg)
{
    std::vector<std::string_view> candidates;
    if (!arg.starts_with("--"))
        return candidates;
    // For "--h=1" find gives 3 and the count is 1, so name is "h". Without "=" the count is npos -
    // 2, which substr clips to the rest of the text.
    const std::string_view name = arg.substr(2, arg.find('=') - 2);
    for (const option* o = kLongOptions; o->name; ++o) {
        const std::string_view candidate = o->name;
        // A full name is not ambiguous even if a longer option begins with it, so the error must
        // have another cause.
        if (candidate == name)
            return {};
        if (candidate.starts_with(name))
            candidates.push_back(candidate);
    }
    // A single match is a valid abbreviation: "--pl=1" fits plain alone, and its error is the
    // unwanted value. "--he" fits help and hex and keeps both.
    if (candidates.size() < 2)
        candidates.clear();
    return candidates;
}

// "--help или --hex", "--a, --b или --c".
std::string alternatives(const std::vector<std::string_view>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The word for "or" goes before the last name and a comma before those in between; with
        // two names there is no comma.
        if (i > 0)
            text += i + 1 == names.size() ? " или " : ", ";
        text += "--";
        text += names[i];
    }
    return text;
}

// The value must match in full and in lower case; unlike option names, it cannot be abbreviated.
std::optional<Options::Format> formatFromText(std::string_view text)
{
    if (text == "text")
        return Options::Format::Text;
    if (text == "latex")
        return Options::Format::Latex;
    if (text == "latex-document")
        return Options::Format::LatexDocument;
    if (text == "json")
        return Options::Format::Json;
    return std::nullopt;
}

} // namespace

// Reads the options first, then checks the combinations, then takes the file name. A bad option
// returns at once with its message, so the caller must look at error before it uses options.
// getopt_long may reorder the pointers in argv to move file names behind the options, so argv must
// be writable. Its state is global, so two calls must not overlap.
ParsedOptions parseOptions(int argc, char* argv[])
{
    ParsedOptions parsed;
    Options& options = parsed.options;
    opterr = 0; // our own messages, in Russian
    optind = 0; // 0, not 1: glibc then forgets a cluster left half read
    bool formatGiven = false;
    // Remembers that --steps came without "=", which the file hint below needs, because
    // options.steps looks the same for "--steps" and "--steps=auto".
    bool stepsWithoutMethod = false;
    int c = 0;
    // The leading ':' makes getopt_long return ':' for a missing value, which sets it apart from
    // the '?' of an unknown option. "d:" gives -d a required value. The result is -1 after the
    // last option or after "--".
    while ((c = getopt_long(argc, argv, ":hd:", kLongOptions, nullptr)) != -1) {
        switch (c) {
        case 'h':
            options.help = true;
            break;
        case 'd':
            // Stored as written. Whether it can serve as a delimiter depends on the decimal
            // separator, which main sets after parsing, so run checks it with delimiterProblem.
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
        case kExact:
            options.exact = true;
            break;
        case kThreads:
            options.threads = threadsFromText(optarg);
            // An empty threads means "not given" to run, so a refused value must end the parsing
            // here or it would be ignored without a word.
            if (!options.threads) {
                parsed.error = "ключ --threads ждет целое число от 1 до " + std::to_string(kMaxThreads) + ", а не «"
                    + kvadrik::terminalText(optarg) + "»";
                return parsed;
            }
            break;
        case kSteps:
            // optarg is null when no "=" follows the option. If --steps is repeated, the last one
            // sets both the flag and the method.
            stepsWithoutMethod = !optarg;
            options.steps = exact::parseMethod(optarg ? optarg : "auto");
            if (!options.steps) {
                parsed.error = "ключ --steps: неизвестный метод «" + kvadrik::terminalText(optarg)
                    + "»; методы: auto, gauss, bareiss, row:I, col:J, sarrus, triangle";
                return parsed;
            }
            break;
        case kFormat:
            if (const auto format = formatFromText(optarg)) {
                options.format = *format;
                // Format has a default, so its value cannot show whether the user asked for one;
                // this flag can.
                formatGiven = true;
            } else {
                parsed.error = "ключ --format ждет text, latex, latex-document или json, а не «"
                    + kvadrik::terminalText(optarg) + "»";
                return parsed;
            }
            break;
        case ':':
            // MinGW's getopt_long (the BSD one) reports a value handed to
            // an option that takes none ("--plain=1") here, not as '?'.
            if (const std::string_view arg = argv[optind - 1]; arg.starts_with("--") && arg.find('=') != arg.npos) {
                // The 0 asks for the long form of the name: "--plain=1" is told as "--plain".
                parsed.error = "ключ «" + offendingOption(0, argv, optind - 1) + "» не принимает значения";
                return parsed;
            }
            // optopt holds the option that lacks its value, such as 'd' or kThreads. A 'd' is told
            // as "-d" or "--delimiter", as the user wrote it.
            parsed.error = "ключу «" + offendingOption(optopt, argv, optind - 1) + "» нужно значение";
            return parsed;
        // Three causes are told apart in this order: an ambiguous abbreviation, a value given to a
        // long option that takes none, and an unknown option. The ambiguity is tested first
        // because it would otherwise end in the last branch. A plain -h has its own case above, so
        // 'h' in optopt points to "--help=1".
        default:
            // getopt_long gives a known long option that was handed a value
            // ("--plain=1") as its own code in optopt.
            if (const auto candidates = ambiguousCandidates(argv[optind - 1]); !candidates.empty())
                parsed.error =
                    "ключ «" + offendingOption(0, argv, optind - 1) + "» неоднозначен: " + alternatives(candidates);
            else if (optopt >= kPlain || optopt == 'h')
                parsed.error = "ключ «" + offendingOption(0, argv, optind - 1) + "» не принимает значения";
            else
                parsed.error = "неизвестный ключ «" + offendingOption(optopt, argv, optind - 1) + "»";
            return parsed;
        }
    }
    // Combinations are checked after the loop, so the order of the options on the command line
    // does not matter: "--format=json --steps" passes.
    if (formatGiven && !options.steps) {
        parsed.error = "ключ --format задает вид решения и действует только вместе с --steps";
        return parsed;
    }
    if (options.steps && (options.plain || options.hex || options.exact)) {
        parsed.error = "ключ --steps выводит решение вместо результата и не сочетается с --plain, --hex и --exact";
        return parsed;
    }
    // optind now points at the first argument that is no option. file stays empty without one; a
    // lone "-" is kept as a file name here.
    if (optind < argc)
        options.file = std::string(argv[optind]);
    // An optional value is taken only after "=": "--steps gauss" asks for
    // the automatic method and a file named gauss.
    if (options.file && stepsWithoutMethod && exact::parseMethod(*options.file))
        options.fileHint = "метод решения задается после знака =: --steps=" + kvadrik::terminalText(*options.file)
            + " (а «" + kvadrik::terminalText(*options.file) + "» прочитано как имя файла)";
    // The first file is already stored in options, but the message makes the caller stop before it
    // is read.
    if (argc - optind > 1) {
        parsed.error = "задано больше одного файла";
        // getopt_long stops at the first file under POSIXLY_CORRECT, so an
        // option after it is taken as a second file.
        const bool optionAfterFile =
            std::any_of(argv + optind + 1, argv + argc, [](const char* arg) { return arg[0] == '-'; });
        if (optionAfterFile && std::getenv("POSIXLY_CORRECT"))
            *parsed.error += " (при заданной переменной POSIXLY_CORRECT ключи пишутся до имени файла)";
    } else if (options.exact && options.hex)
        parsed.error = "ключ --hex нельзя сочетать с --exact: у точного значения нет записи %a";
    return parsed;
}

// Turns the text of -d into one character. The two characters \t and the word tab stand for a
// tabulator, which is hard to type in a shell; a real tab character works too.
std::optional<char> delimiterFromText(std::string_view text)
{
    if (text == "\\t" || text == "tab")
        return '\t';
    // The size counts bytes, so a letter outside ASCII, two bytes or more in UTF-8, is refused by
    // it; an empty text is refused as well. The cast keeps bytes from 0x80 up from being negative
    // where char is signed.
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80)
        return std::nullopt;
    const char c = text[0];
    // Refuses control characters and DEL, with tab as the exception. A space passes.
    if (c != '\t' && (c < ' ' || c == 0x7F))
        return std::nullopt;
    return c;
}

// Gives the message for a text that cannot serve as a delimiter, or nothing when it can. run
// dereferences delimiterFromText after this check, so a text without a character must always get a
// message here.
std::optional<std::string> delimiterProblem(std::string_view text, std::string_view decimalSeparator)
{
    const std::optional<char> c = delimiterFromText(text);
    if (!c)
        return "разделитель ячеек должен быть одним символом ASCII (или \\t), а не «" + kvadrik::terminalText(text)
            + "»";
    // Views the character as a text of length one, so a separator of several bytes does not match.
    // With "," as the decimal separator, "-d ," is refused: "1,5" could be one number or two
    // cells.
    if (decimalSeparator == std::string_view(&*c, 1))
        return "разделитель ячеек «" + std::string(1, *c)
            + "» совпадает с десятичным разделителем; задайте другой, например -d ';'";
    // These characters occur in numbers such as "-1.5E+20", and splitting at them would cut a
    // number into cells. The point is refused under every decimal separator.
    if ((*c >= '0' && *c <= '9') || *c == '+' || *c == '-' || *c == '.' || *c == 'E' || *c == 'e')
        return "разделитель ячеек «" + std::string(1, *c) + "» входит в запись числа; задайте другой";
    return std::nullopt;
}

namespace {

// The help text gives the input's limit in whole MiB.
static_assert(kMaxInputBytes % (1024 * 1024) == 0);

// The help text, with the limits it names taken from where they are set.
std::string composeHelpText()
{
    const std::string order = std::to_string(kMaxComputedOrder);
    const std::string exactOrder = std::to_string(kMaxExactOrder);
    // The division leaves no remainder, as the assertion above makes sure, so the number shown is
    // the exact limit.
    const std::string input = std::to_string(kMaxInputBytes / (1024 * 1024)) + " МиБ";
    const std::string threads = std::to_string(kMaxThreads);
    // The first piece is made a std::string so that each + joins text; two string literals cannot
    // be added. The limits are inserted between the pieces, so the line breaks are set by hand and
    // a limit with more digits makes its line longer.
    return std::string("Использование: kvadrik-cli [КЛЮЧ]... [ФАЙЛ]\n"
                       "\n"
                       "Считает определитель квадратной матрицы разложением по первой строке,\n"
                       "так же, как окно программы Kvadrik.\n"
                       "\n"
                       "Матрица читается из ФАЙЛА или, если он не задан или задан как -, из\n"
                       "стандартного ввода. Имя файла, начинающееся с -, пишется после --.\n"
                       "Ключи можно писать и после ФАЙЛА, кроме как при заданной переменной\n"
                       "окружения POSIXLY_CORRECT: с ней все, что идет после ФАЙЛА, - тоже имена\n"
                       "файлов. Длинные ключи можно сокращать, пока сокращение однозначно.\n"
                       "\n"
                       "Ввод:\n"
                       "  - одна строка текста - одна строка матрицы; строки кончаются на LF,\n"
                       "    CRLF или CR; пропускаются пустые строки, строки из одних пробелов,\n"
                       "    табуляций и разделителей (пустая строка таблицы) и комментарии:\n"
                       "    строки, где первый знак после пробелов и табуляций - #, а за ним\n"
                       "    пробел, табуляция, #, ! или конец строки; строка вида #N/A или\n"
                       "    #DIV/0! (значение ошибки таблицы) - строка матрицы; с -d '#'\n"
                       "    комментариев нет;\n"
                       "  - ячейки разделяются табуляцией; в строке без табуляции - точкой с\n"
                       "    запятой, если она есть в строках матрицы (не в пропущенных), иначе\n"
                       "    пробелами (сколько угодно подряд); ключ -d задает разделитель явно;\n"
                       "  - матрица квадратная: в каждой строке столько ячеек, сколько строк\n"
                       "    (не больше ")
        + order + ", с --exact - не больше " + exactOrder
        + "); пустые ячейки в конце\n"
          "    строки могут быть лишними, но строку не укорачивают: \"1;\" - две\n"
          "    ячейки, и вторая пуста;\n"
          "  - текст в UTF-8 или в UTF-16 с меткой порядка байтов, не больше "
        + input
        + "\n"
          "    (UTF-32 не читается);\n"
        + std::string(decimalSettingHelp())
        + "    группами цифр через неразрывный, узкий неразрывный или тонкий пробел\n"
          "    (1 234,5) и со знаком минус U+2212, читается как число.\n"
          "\n"
          "Ключи:\n"
          "  --plain            вывести только значение, всегда с точкой\n"
          "  --hex              вывести еще и значение в шестнадцатеричной записи\n"
          "                     C99 (%a), для точного сравнения\n"
          "  --exact            вывести точное значение определителя (все цифры) вместо\n"
          "                     результата: \"Точное значение: ...\", округление до 15\n"
          "                     цифр, если цифр больше, и насколько от него отличается\n"
          "                     80-битный результат; с --plain - только значение с\n"
          "                     точкой, без 80-битного расчета; порядок - до "
        + exactOrder
        + "\n"
          "  -d, --delimiter C  разделитель ячеек, один символ (\\t или tab -\n"
          "                     табуляция)\n"
          "  --threads N        считать не больше чем в N потоков, N от 1 до "
        + threads
        + "\n"
          "                     (по умолчанию - все доступные ядра)\n"
          "  --steps[=МЕТОД]    вместо результата вывести решение по шагам, в точных\n"
          "                     дробях; МЕТОД (после =): auto (по умолчанию), gauss,\n"
          "                     bareiss, row:I, col:J (разложение по строке I или\n"
          "                     столбцу J), sarrus, triangle (только порядок 3)\n"
          "  --format=ВИД       вид решения: text (по умолчанию), latex (фрагмент\n"
          "                     для своего документа), latex-document (документ\n"
          "                     целиком, для pdflatex) или json (описан в\n"
          "                     man kvadrik-cli)\n"
          "  -h, --help         показать эту справку\n"
          "  --version          показать версию\n"
          "  --                 конец ключей\n"
          "\n"
          "Коды выхода:\n"
          "  0   результат выведен\n"
          "  1   ячейка - не число или пуста, строка не той длины, во вводе нет ни\n"
          "      одной строки, строк больше "
        + order + " (с --exact - больше " + exactOrder
        + "), ввод\n"
          "      больше "
        + input
        + " или не в UTF-8 и не в UTF-16\n"
          "  2   ошибка вычисления (например, переполнение) или, с --exact и\n"
          "      --steps, числа слишком длинные для точного результата\n"
          "  64  неверная командная строка (и метод --steps, что не подходит к\n"
          "      матрице)\n"
          "  70  точный расчёт (--exact, --steps) недоступен: его модуль не найден,\n"
          "      не загружается или от другой сборки программы\n"
          "  71  недостаточно памяти (с --exact - и когда памяти, по оценке до\n"
          "      начала расчета, не хватит)\n"
          "  74  ошибка ввода-вывода: ввод не читается или вывод не записывается\n";
}

// Built once before main runs and kept to the end of the process, because kHelpText views its
// characters.
const std::string kComposedHelpText = composeHelpText();

} // namespace

// Must stay below kComposedHelpText: variables of one source file are initialised in the order
// they are written, and a view taken earlier would look at a string not yet built. For the same
// reason no initialiser in another source file may read kHelpText.
const std::string_view kHelpText = kComposedHelpText;

} // namespace kvadrik::cli
