// Prints how a desktop tells the window program's windows apart, as the
// program's own application object sets it: the window class (X11 windows
// carry the application name as the class of WM_CLASS) on the first line,
// the desktop file name (also the app id on Wayland) on the second. The
// install check compares them with the desktop entry. Not a test itself.
#include <cstdio>

#include <QtGlobal>

#include "ui/controls/application.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kvadrik::ui::Application app(argc, argv);
    std::printf("%s\n%s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QGuiApplication::desktopFileName()));
    return 0;
}
