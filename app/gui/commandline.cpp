// The window program's command line.
#include "app/gui/commandline.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/limits.h"
#include "core/terminaltext.h"
#include "core/version.h"

namespace kvadrik::gui {
namespace {

// The help text's last paragraphs: where the window needs a display to open
// (see hasDisplay), they say so and give the exit code for its absence.
std::string_view displayNote()
{
#if defined(__unix__) && !defined(__APPLE__)
    return "Принимаются и стандартные ключи Qt (-platform, -style, -session и\n"
           "другие). Окну нужен экран (X11 или Wayland); справке и версии - нет.\n"
           "\n"
           "Коды выхода: 0 - окно закрыто, справка или версия выведены;\n"
           "64 - неверная командная строка; 69 - окну негде открыться (нет\n"
           "экрана); 74 - не удалось вывести ответ.\n";
#else
    return "Принимаются и стандартные ключи Qt (-platform, -style и другие).\n"
           "\n"
           "Коды выхода: 0 - окно закрыто, справка или версия выведены;\n"
           "64 - неверная командная строка; 74 - не удалось вывести ответ.\n";
#endif
}

// The help text, with the window's order range taken from where it is set.
std::string composeHelpText()
{
    return std::string("Использование: kvadrik [ФАЙЛ]\n"
                       "       kvadrik --help | --version\n"
                       "\n"
                       "Открывает окно «Определитель матрицы»: порядок матрицы от ")
        + std::to_string(kMinWindowOrder) + " до " + std::to_string(kMaxWindowOrder)
        + ",\n"
          "элементы вводятся в таблицу, Enter считает определитель разложением\n"
          "по первой строке. ФАЙЛ - матрица в текстовом виде, как ее читает\n"
          "kvadrik-cli; окно открывается с ней.\n"
          "\n"
          "  -h, --help   показать эту справку\n"
          "  --version    показать версию программы\n"
          "  --           дальше не ключи, а имя файла\n"
          "\n"
        + std::string(displayNote());
}

// Qt's options that take the next argument as their value, and those that
// stand alone, without their leading dash. Qt accepts each with one dash or
// two; the platform plugins read some of them (-display, -name: X11).
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowtitle",
    "title",    "qwindowicon",        "icon",          "session", "display",         "name",     "visual",
    "style",    "stylesheet",
};
constexpr std::array<std::string_view, 6> kQtFlags = {
    "reverse", "nograb", "dograb", "sync", "widgetcount", "testability",
};
// Options that carry their value after "=".
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals = {
    "style=",
    "stylesheet=",
    "qmljsdebugger=",
};

template <std::size_t N> bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    for (std::string_view candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// Compares only the start of name: "style=fusion" matches "style=", and so does "style=" with
// nothing after it.
bool startsWithOneOf(std::string_view name, const std::array<std::string_view, 3>& prefixes)
{
    for (std::string_view prefix : prefixes)
        if (name.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

CommandLine refuse(std::string error)
{
    CommandLine result;
    result.action = CommandLine::Action::Refuse;
    result.error = std::move(error);
    return result;
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine result;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty argument, since a string_view must not be built from a
        // null pointer.
        const std::string_view arg = argv[i] ? argv[i] : "";
        // An empty argument and a lone "-" are too short to be options, so they count as file
        // names, as does "-x" once "--" has been seen.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
        if (!isOption) {
            if (result.file)
                return refuse("задано больше одного файла");
            result.file = std::string(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else {
            // Drops one dash or two, so "-style" and "--style" both look up "style"; a third dash
            // stays in the name and is refused.
            const std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
            if (isOneOf(name, kQtOptionsWithValue)) {
                // The next argument is taken as the value whatever it looks like: in "-style
                // --help" the help is not asked for.
                if (i + 1 >= argc)
                    return refuse("ключу «" + kvadrik::terminalText(arg) + "» нужно значение");
                result.platformGiven = result.platformGiven || name == "platform";
                ++i;
            } else if (!isOneOf(name, kQtFlags) && !startsWithOneOf(name, kQtOptionsWithEquals)) {
                return refuse("неизвестный ключ «" + kvadrik::terminalText(arg) + "»");
            }
        }
    }
    // Decided only after the whole line has been read; help wins over version in either order, and
    // a file given beside them stays in the result.
    if (help)
        result.action = CommandLine::Action::ShowHelp;
    else if (version)
        result.action = CommandLine::Action::ShowVersion;
    return result;
}

bool hasDisplay(const CommandLine& command)
{
#if defined(__unix__) && !defined(__APPLE__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as absent.
        if (value && *value)
            return true;
    }
    return command.platformGiven;
#else
    (void)command;
    return true;
#endif
}

std::string_view helpText()
{
    static const std::string text = composeHelpText();
    return text;
}

std::string versionText()
{
    return std::string("kvadrik ") + KVADRIK_VERSION + "\n";
}

bool writeToStdout(std::string_view text)
{
    // A closed pipe (kvadrik --help | true) or a file-size limit would end
    // the program by a signal, without the message and the exit code its
    // help promises; ignored, they make the write fail instead.
#ifdef SIGPIPE
    const auto previousPipe = std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    const auto previousFileSize = std::signal(SIGXFSZ, SIG_IGN);
#endif
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Buffered text may reach the system only at the flush, so a full disk can first show here.
    // The flush stands first in the condition to run even after a short write, and it must come
    // before the old signal handlers return.
    const bool ok = std::fflush(stdout) == 0 && written && !std::ferror(stdout);
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, previousFileSize);
#endif
#ifdef SIGPIPE
    std::signal(SIGPIPE, previousPipe);
#endif
    return ok;
}

} // namespace kvadrik::gui
