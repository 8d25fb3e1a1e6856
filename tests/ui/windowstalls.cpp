// Measures how long the solution window's event loop stands still while a
// large solution comes in and when the window is resized: the longest gap
// between the ticks of a 1 ms timer, for a few squares (an 18 × 18 of
// 15-digit decimals by Gauss, of integers by expansion along a row, a 12 × 12
// of decimals), the median of several runs. Not a test: the machine decides
// the figures (run it pinned, e.g. taskset -c 2,3, on an idle machine).
// Usage: kvadrik_window_stalls [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include "core/decimalseparator.h"
#include "core/extended.h"
#include "ui/solution/solutionwindow.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows square(int n, bool decimals)
{
    quint64 seed = 20261225;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 20;
    };
    Rows rows(static_cast<std::size_t>(n));
    for (auto& row : rows)
        for (int c = 0; c < n; ++c) {
            if (!decimals) {
                row.push_back(std::to_string(int(next() % 19) - 9));
                continue;
            }
            const std::string digits = std::to_string(next() % 900000000000000ULL + 100000000000000ULL);
            row.push_back((next() % 2 ? "-" : "") + digits.substr(0, 8) + "," + digits.substr(8));
        }
    return rows;
}

struct Case {
    const char* name;
    int order;
    bool decimals;
    int method; // index in the method box
};

} // namespace

int main(int argc, char** argv)
{
    kvadrik::initFloatingPoint();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvadrik::setDecimalSeparator(",");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    kvadrik::ui::SolutionWindow window;
    window.resize(760, 620);
    window.show();
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worst = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    const auto settle = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            app.processEvents(QEventLoop::AllEvents, 5);
    };
    const auto watch = [&](const auto& action, int quietMs) {
        last = clock.elapsed();
        worst = 0;
        tick.start();
        action();
        while (window.computing())
            app.processEvents(QEventLoop::AllEvents, 5);
        settle(quietMs);
        tick.stop();
        return worst;
    };

    const Case cases[] = {
        {"18 x 18, 15 digits, Gauss", 18, true, 1},
        {"18 x 18, integers, row 1", 18, false, 3},
        {"12 x 12, 15 digits, Gauss", 12, true, 1},
    };
    std::printf("%-28s %14s %14s\n", "square", "coming in, ms", "resized, ms");
    for (const Case& c : cases) {
        std::vector<qint64> shown, resized;
        for (int run = 0; run < runs; ++run) {
            window.showNoSquare(QStringLiteral("—"));
            window.methodBox->setCurrentIndex(c.method);
            settle(100);
            kvadrik::ui::CalculatedSquare calculated;
            calculated.rows = square(c.order, c.decimals);
            calculated.resultText = QStringLiteral("1");
            shown.push_back(watch([&] { window.showSquare(calculated); }, 500));
            resized.push_back(
                watch([&] { window.resize(window.width() + (run % 2 ? -100 : 100), window.height()); }, 500));
        }
        std::sort(shown.begin(), shown.end());
        std::sort(resized.begin(), resized.end());
        std::printf("%-28s %14lld %14lld\n", c.name, shown[shown.size() / 2], resized[resized.size() / 2]);
    }
    return 0;
}
