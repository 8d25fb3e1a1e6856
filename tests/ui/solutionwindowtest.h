// What the solution window's general suites share, on top of the solution
// window's fixture: the square filled in and calculated, its document read,
// saves waited for, commands taken from a menu, and exact values to compare.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include "core/decimalseparator.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exactlimit.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionformat.h"
#include "core/exact/solution/solutionwords.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/formfixture.h"
#include "tests/ui/solutionfixture.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/solution/solutionjob.h"
#include "ui/solution/solutionlink.h"
#include "ui/solution/solutionwindow.h"
#include "ui/tform1.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::pressKey;
using kvadrik::testing::waitForStopRequest;
using kvadrik::ui::SolutionJobs;
using kvadrik::ui::SolutionWindow;

namespace solutionwindowtest {

// A 3 × 3 whose determinant has 61 digits: shortened on screen.
const QStringList kLongEntries{"123456789012345678901234567890",
                               "3",
                               "987654321098765432109876543210",
                               "5",
                               "111111111111111111111111111111",
                               "7",
                               "2",
                               "222222222222222222222222222229",
                               "13"};

} // namespace solutionwindowtest

using namespace solutionwindowtest;

class SolutionWindowTestBase : public kvadrik::testing::SolutionFixture {
protected:
    void fill(int n, const QStringList& columnMajor) { kvadrik::testing::fillSquare(*form, n, columnMajor); }

    void calculate() { form->Button1->click(); }

    QString documentText() const { return window()->document->toPlainText(); }

    // Saves and waits for the save to end; true when the file was written.
    bool save(const QString& path)
    {
        QSignalSpy ended(window(), &SolutionWindow::saved);
        if (!window()->saveTo(path))
            return false;
        if (!ended.wait(60000))
            return false;
        return ended.front().front().toBool();
    }

    // Opens a widget's context menu as the platform would and triggers the
    // command of that text in it.
    bool triggerFromMenu(QWidget* widget, const QString& command)
    {
        bool found = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->text() == command) {
                    found = true;
                    menu->close();
                    action->trigger();
                    return;
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 5), widget->mapToGlobal(QPoint(3, 5)));
        QApplication::sendEvent(widget, &event);
        return found;
    }

    kvadrik::exact::Rational exactOf(const QList<QStringList>& rows)
    {
        std::vector<std::vector<kvadrik::exact::Decimal>> square;
        for (const QStringList& row : rows) {
            square.emplace_back();
            for (const QString& text : row)
                square.back().push_back(*kvadrik::exact::ParseExactNumber(text.toStdString()));
        }
        return kvadrik::exact::ExactDet(square);
    }
};
