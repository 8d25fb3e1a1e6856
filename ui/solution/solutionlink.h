// What ties the solution window to the main window: the last calculation
// (its square, or that it was refused), the one solution window, opened or
// raised on demand and kept up to date, and closed with the main window.
#pragma once

#include <optional>

#include <QObject>
#include <QPointer>

#include "ui/solution/solutionwindow.h"

class QWidget;

namespace kvadrik::ui {

class SolutionLink : public QObject {
    Q_OBJECT

public:
    // Follows mainWindow: closing it closes the solution window.
    explicit SolutionLink(QWidget* mainWindow);
    ~SolutionLink() override;

    // After each calculate command: its square and result, or that it was
    // refused (nothing to show). Cheap while no solution window is open.
    void calculated(CalculatedSquare square);
    void refused();

    // Shows the solution window, creating it the first time, and raises it.
    void open();
    // The solution window, or nullptr before the first open.
    SolutionWindow* window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLast();
    void placeBeside();

    QWidget* mainWindow_;
    QPointer<SolutionWindow> window_;
    // The last calculation's square; nothing before any, or after a refusal.
    std::optional<CalculatedSquare> last_;
    bool anyCalculation_ = false;
    // Counts the calculations; the window shows the one it was last given.
    quint64 serial_ = 0;
    quint64 shownSerial_ = ~quint64(0);
};

} // namespace kvadrik::ui
