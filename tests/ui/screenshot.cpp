// Renders the window to PNG files for review: at start, after the order-2
// example has been calculated, and the two message boxes. On a platform with
// a real screen (Xvfb, a desktop) it also saves the screen around the window,
// so that the frame and the window's place can be checked.
// Usage: kvadrik_screenshot OUTPUT_FOLDER
#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "app/localeseparator.h"
#include "controls/application.h"
#include "controls/spinedit.h"
#include "controls/stringgrid.h"
#include "core/extended.h"
#include "messageboxes.h"
#include "tform1.h"

namespace {

QDir outputDir;

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (timer.elapsed() < milliseconds);
}

bool save(const QPixmap& shot, const char* name)
{
    const QString path = outputDir.filePath(QString::fromLatin1(name));
    if (!shot.save(path)) {
        std::fprintf(stderr, "kvadrik_screenshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    kvadrik::initFloatingPoint();
    kvadrik::ui::Application app(argc, argv);
    kvadrik::app::updateDecimalSeparatorFromLocale();
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvadrik_screenshot OUTPUT_FOLDER\n");
        return 2;
    }
    outputDir.setPath(QString::fromLocal8Bit(argv[1]));
    if (!outputDir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kvadrik_screenshot: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool realScreen = QGuiApplication::platformName() != QLatin1String("offscreen");

    TForm1 window;
    Form1 = &window;
    window.show();
    window.activateWindow();
    settle(realScreen ? 1000 : 200);

    bool ok = save(window.grab(), "start.png");
    if (realScreen) {
        // The window with its frame and some of the screen around it.
        const QRect frame = window.frameGeometry().adjusted(-40, -40, 40, 40);
        ok &= save(window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                               frame.height()),
                   "screen.png");
    }

    const char* boxShot = nullptr;
    kvadrik::ui::setMessageBoxObserver([&](QMessageBox& box) {
        settle(realScreen ? 500 : 100);
        if (boxShot)
            ok &= save(box.grab(), boxShot);
    });

    boxShot = "incomplete-box.png";
    window.Button1->click();

    window.spnOrder->setValue(2);
    window.grid->setCell(0, 0, QStringLiteral("3"));
    window.grid->setCell(1, 0, QStringLiteral("4"));
    window.grid->setCell(0, 1, QStringLiteral("8"));
    window.grid->setCell(1, 1, QStringLiteral("6"));
    window.Button1->click();
    settle(200);
    ok &= save(window.grab(), "result.png");

    boxShot = "error-box.png";
    window.grid->setCell(0, 0, QStringLiteral("1E400"));
    window.Button1->click();

    kvadrik::ui::setMessageBoxObserver({});
    Form1 = nullptr;
    return ok ? 0 : 1;
}
