// The window program's entry: the command line (answered on the terminal
// when it asks for help or the version, before anything needs a display),
// the floating-point state and the decimal separator the core computes with,
// the application object with its icon, the one window Form1 with the matrix
// file named on the command line, and the message loop until the window is
// closed. Nothing is saved.
#include <cstdio>
#include <string>
#include <vector>

#include <QDir>
#include <QIcon>

#include "app/gui/commandline.h"
#include "app/localeseparator.h"
#include "app/programarguments.h"
#include "core/exact/bignumbermemory.h"
#include "core/extended.h"
#include "ui/controls/application.h"
#include "ui/tform1.h"

namespace {

QIcon programIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& name : sizes.entryList({QStringLiteral("*.png")}))
        icon.addFile(sizes.filePath(name));
    return icon;
}

int answerOnTerminal(std::string_view text)
{
    if (kvadrik::gui::writeToStdout(text))
        return 0;
    std::fputs("kvadrik: не удалось вывести ответ на стандартный вывод\n", stderr);
    return kvadrik::gui::kExitOutputError;
}

int refuse(const std::string& error)
{
    std::fprintf(stderr, "kvadrik: %s\nСправка: kvadrik --help\n", error.c_str());
    return kvadrik::gui::kExitUsage;
}

} // namespace

int main(int argc, char* argv[])
{
    using kvadrik::gui::CommandLine;
    // Read as UTF-8 (on Windows argv is in the ANSI code page): the file
    // named is passed on as those bytes.
    const std::vector<std::string> arguments = kvadrik::programArguments(argc, argv);
    std::vector<const char*> argumentPointers;
    argumentPointers.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argumentPointers.push_back(argument.c_str());
    argumentPointers.push_back(nullptr);
    const CommandLine command = kvadrik::gui::parseCommandLine(int(arguments.size()), argumentPointers.data());
    switch (command.action) {
    case CommandLine::Action::ShowHelp:
        return answerOnTerminal(kvadrik::gui::helpText());
    case CommandLine::Action::ShowVersion:
        return answerOnTerminal(kvadrik::gui::versionText());
    case CommandLine::Action::Refuse:
        return refuse(command.error);
    case CommandLine::Action::OpenWindow:
        break;
    }
    if (!kvadrik::gui::hasDisplay(command)) {
        std::fputs("kvadrik: окну негде открыться: не задан экран (DISPLAY или WAYLAND_DISPLAY)\n"
                   "Без экрана работает kvadrik-cli.\n",
                   stderr);
        return kvadrik::gui::kExitNoDisplay;
    }
    kvadrik::initFloatingPoint();
    // A solution that runs out of memory is then told in its window, where
    // GMP and FLINT would abort the process.
    kvadrik::exact::RaiseBadAllocFromBigNumbers();

    kvadrik::ui::Application app(argc, argv);
    kvadrik::app::updateDecimalSeparatorFromLocale();
    app.onLocaleChange = &kvadrik::app::updateDecimalSeparatorFromLocale;
    app.setWindowIcon(programIcon());

    TForm1 window;
    Form1 = &window;
    window.show();
    if (command.file)
        window.openMatrixFileSoon(*command.file);
    const int result = app.exec();
    Form1 = nullptr;
    return result;
}
