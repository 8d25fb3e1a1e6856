// Renders the window to PNG files for review: at start, after the order-2
// example has been calculated, and the two message boxes; then the solution
// window for a 3 × 3 of integers, a 4 × 4 with fractions and an 18 × 18. On a platform with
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
#include "core/extended.h"
#include "ui/boundary/messageboxes.h"
#include "ui/controls/application.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/solution/solutionlink.h"
#include "ui/tform1.h"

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

// Calculates the square (rows top to bottom) and waits for the solution
// window to show it.
bool solveShown(TForm1& window, const QList<QStringList>& rows, int milliseconds)
{
    window.spnOrder->setValue(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            window.grid->setCell(c, r, rows[r][c]);
    window.Button1->click();
    kvadrik::ui::SolutionWindow* solution = window.solutionLink->window();
    QElapsedTimer timer;
    timer.start();
    while ((solution->computing() || !solution->solution()) && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    settle(milliseconds);
    return solution->solution() != nullptr;
}

// An order-n square of 15-digit decimals, the same on every run.
QList<QStringList> bigSquare(int n)
{
    quint64 seed = 20261225;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 20;
    };
    QList<QStringList> rows;
    for (int r = 0; r < n; ++r) {
        QStringList row;
        for (int c = 0; c < n; ++c) {
            const quint64 digits = next() % 900000000000000ULL + 100000000000000ULL;
            const QString text = QString::number(digits);
            row << (next() % 2 ? QStringLiteral("-") : QString()) + text.left(8) + u'.' + text.mid(8);
        }
        rows << row;
    }
    return rows;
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
        ok &= save(window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()), "screen.png");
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

    // The solution window beside the main one.
    window.actSolution->trigger();
    kvadrik::ui::SolutionWindow* solution = window.solutionLink->window();
    solution->move(window.frameGeometry().right() + 20, window.y());
    const int wait = realScreen ? 600 : 200;
    ok &= solveShown(window, {{"2", "-1", "3"}, {"4", "0", "-2"}, {"1", "5", "1"}}, wait);
    ok &= save(solution->grab(), "solution-3x3.png");
    ok &= solveShown(
        window,
        {{"1", "0.5", "-2", "3"}, {"0.25", "1", "1.5", "-1"}, {"2", "-3", "0.75", "4"}, {"-1", "2.5", "1", "0.5"}},
        wait);
    ok &= save(solution->grab(), "solution.png");
    ok &= solveShown(window, bigSquare(18), wait);
    ok &= save(solution->grab(), "solution-18x18.png");
    solution->close();

    Form1 = nullptr;
    return ok ? 0 : 1;
}
