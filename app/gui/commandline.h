// The window program's command line, read before the application object
// exists: --help and --version are answered on the terminal even where no
// display can be opened, and anything else that is wrong is a usage error
// said in one line instead of a window that fails to appear. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvadrik::gui {

// Exit codes of the answers given without a window (the sysexits numbers
// that kvadrik-cli uses too).
inline constexpr int kExitUsage = 64;
inline constexpr int kExitNoDisplay = 69;
inline constexpr int kExitOutputError = 74;

struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse };
    Action action = Action::OpenWindow;
    // The matrix file to open in the window, when one was given.
    std::optional<std::string> file;
    // For Refuse: what is wrong, one line without the program's name.
    std::string error;
    // Qt's -platform option was given: it names where the window goes.
    bool platformGiven = false;
};

// Reads argv as the user typed it. Qt's own options (-platform NAME,
// -style NAME, -session ID, -reverse ...) are passed over and left in argv
// for the application object; "--" ends the options.
CommandLine parseCommandLine(int argc, const char* const* argv);

// Whether the window has somewhere to open: on X11 and Wayland systems a
// display named in the environment (DISPLAY, WAYLAND_DISPLAY) or a platform
// chosen (QT_QPA_PLATFORM, -platform); elsewhere always. Without one Qt
// would abort with a core dump instead of saying so.
bool hasDisplay(const CommandLine& command);

std::string_view helpText();
// "kvadrik VERSION" and a line break.
std::string versionText();

// Writes text to standard output; false when it could not all be written
// (a full disk, a closed pipe).
bool writeToStdout(std::string_view text);

} // namespace kvadrik::gui
