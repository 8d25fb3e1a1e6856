// The fixture of the grid's own suites: the grid alone in a small window
// beside a line edit that can take the focus from it, with every event it
// raises recorded in order, and the helpers that set the scene (the counts
// and the current cell, the editor's caret) and read it back.
#pragma once

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QTextCursor>
#include <QWidget>

#include "ui/controls/stringgrid.h"

namespace kvadrik::testing {

// The grid as the window makes it: at most 25 rows and columns.
inline constexpr int kGridMaxCount = 25;

inline QString cellName(int col, int row)
{
    return QStringLiteral("(%1,%2)").arg(col).arg(row);
}

// How the editor's caret and selection are set before a key.
enum Caret { AfterLoad, AtStart, InMiddle, AtEndUnselected, TailSelected };

// A suite's base beside QObject; its init and cleanup slots call setUp and
// tearDown.
struct StringGridFixture {
    std::unique_ptr<QWidget> window;
    kvadrik::ui::StringGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    // Every event, in order: "key 16777217", "select (1,0) from (0,0)",
    // "load (1,0)", "wheel down", "wheel up".
    QStringList log;
    // What the cell being checked held when the selection event came.
    QStringList checkedTexts;

    QPlainTextEdit* editor() const { return grid->cellEditor(); }

    QStringList eventsOf(const QString& prefix) const
    {
        QStringList found;
        for (const QString& entry : log)
            if (entry.startsWith(prefix))
                found.append(entry);
        return found;
    }

    // Puts the current cell at (col, row) of an n × n grid and forgets the events.
    void start(int n, int col, int row)
    {
        grid->setRowCount(n);
        grid->setColCount(n);
        grid->setCurrentCell(col, row);
        log.clear();
        checkedTexts.clear();
    }

    void setCaret(Caret caret)
    {
        QTextCursor cursor = editor()->textCursor();
        const int length = static_cast<int>(editor()->toPlainText().size());
        switch (caret) {
        case AfterLoad:
            return;
        case AtStart:
            cursor.setPosition(0);
            break;
        case InMiddle:
            cursor.setPosition(length / 2);
            break;
        case AtEndUnselected:
            cursor.setPosition(length);
            break;
        case TailSelected:
            cursor.setPosition(1);
            cursor.setPosition(length, QTextCursor::KeepAnchor);
            break;
        }
        editor()->setTextCursor(cursor);
    }

    bool wholeTextSelected() const
    {
        const QTextCursor cursor = editor()->textCursor();
        return cursor.hasSelection() && cursor.selectionStart() == 0
            && cursor.selectionEnd() == editor()->toPlainText().size() && cursor.position() == cursor.selectionEnd();
    }

    QPoint cellCentre(int col, int row) const { return grid->cellRect(col, row).center(); }

    void setUp()
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 520);
        grid = new kvadrik::ui::StringGrid(kGridMaxCount, window.get());
        grid->setGeometry(0, 0, 497, 497);
        other = new QLineEdit(window.get());
        other->setGeometry(510, 0, 80, 22);
        // The modifier keys' own key-downs are not recorded.
        grid->onKeyDown = [this](int& k, Qt::KeyboardModifiers) {
            if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
                log.append(QStringLiteral("key %1").arg(k));
        };
        grid->onSelectCell = [this](int col, int row, bool&) {
            log.append(QStringLiteral("select %1 from %2").arg(cellName(col, row), cellName(grid->col(), grid->row())));
            checkedTexts.append(grid->cell(grid->col(), grid->row()));
        };
        grid->onGetEditText = [this](int col, int row, QString&) {
            log.append(QStringLiteral("load %1").arg(cellName(col, row)));
        };
        grid->onMouseWheelDown = [this](Qt::KeyboardModifiers, QPoint, bool&) {
            log.append(QStringLiteral("wheel down"));
        };
        grid->onMouseWheelUp = [this](Qt::KeyboardModifiers, QPoint, bool&) { log.append(QStringLiteral("wheel up")); };
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), editor());
        log.clear();
        checkedTexts.clear();
    }
    void tearDown() { window.reset(); }
};

} // namespace kvadrik::testing
