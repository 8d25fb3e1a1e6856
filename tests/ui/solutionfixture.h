// What the solution window's suites start from: the main window shown and
// active, its square filled in and calculated, the solution window opened
// from it, and waits for that window's work (a solution, a save, a print)
// that fail instead of hanging.
#pragma once

#include <chrono>
#include <memory>
#include <stop_token>
#include <thread>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "tests/ui/formfixture.h"
#include "ui/solution/solutionexport.h"
#include "ui/solution/solutionjob.h"
#include "ui/solution/solutionlink.h"
#include "ui/solution/solutionwindow.h"
#include "ui/tform1.h"

namespace kvadrik::testing {

// A job prelude that keeps a computation busy until it is asked to stop
// (20 s at most, so a broken cancel fails the test instead of hanging it).
inline void waitForStopRequest(std::stop_token stop)
{
    QElapsedTimer timer;
    timer.start();
    while (!stop.stop_requested() && timer.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Runs f on the GUI thread as soon as a modal widget of type T is open, for
// the dialogs that a command opens and waits on. The watch ends with the
// object returned, so that it cannot outlive the test that set it.
template <typename T, typename F> [[nodiscard]] std::unique_ptr<QTimer> whenModalOpens(F f)
{
    auto timer = std::make_unique<QTimer>();
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, watch, [watch, f] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            watch->stop();
            f(dialog);
        }
    });
    watch->start(10);
    return timer;
}

class SolutionFixture : public QObject {
protected:
    std::unique_ptr<TForm1> form;

    ui::SolutionWindow* window() const { return form->solutionLink->window(); }

    bool openForm() { return showNewForm(form); }

    // Leaves nothing for the next test: the hooks gone, the work ended.
    void closeAll()
    {
        ui::SolutionJobs::setJobPrelude({});
        ui::setPageHook({});
        ui::setExportThresholds({});
        if (window()) {
            QTRY_VERIFY_WITH_TIMEOUT(!window()->computing(), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(!window()->saving() && !window()->printing(), 60000);
        }
        closeForm(form);
    }

    // Fills the square (column by column), calculates it and opens the
    // solution window on it; true once its solution is shown.
    bool solveSquare(int n, const QStringList& columnMajor)
    {
        fillSquare(*form, n, columnMajor);
        form->Button1->click();
        form->actSolution->trigger();
        return solved();
    }

    // Waits until the window has finished its work and shows a solution.
    bool solved() const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 30000) {
            if (window() && !window()->computing() && window()->solution())
                return true;
            QTest::qWait(10);
        }
        return false;
    }

    void chooseMethod(const QString& text, int line = 1)
    {
        window()->lineBox->setValue(line);
        const int index = window()->methodBox->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        window()->methodBox->setCurrentIndex(index);
    }
};

} // namespace kvadrik::testing
