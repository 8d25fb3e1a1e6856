// The main window as the paste suites start from, with the ways a text gets
// into it: the clipboard and Ctrl+V, Shift+Insert, a drop or the grid's
// menu; the grid's context menu and its commands; clipboard data that offers
// no text. Shared by the paste suites, which are split as the window's paste
// sources are: what gets into a cell, a block over the cells, taking a block
// paste back.
#pragma once

#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QObject>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "tests/ui/formfixture.h"
#include "tests/ui/userinput.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/tform1.h"

namespace kvadrik::testing {

// Clipboard data whose owner went away after first saying what it offers:
// the formats are there once, then gone, and the text never arrives.
class VanishedOwnerData : public QMimeData {
public:
    QStringList formats() const override
    {
        if (asked_++ == 0)
            return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
        return {};
    }

protected:
    QVariant retrieveData(const QString&, QMetaType) const override { return {}; }

private:
    mutable int asked_ = 0;
};

inline QMimeData* clipboardData(const QString& kind)
{
    if (kind == u"no formats")
        return new QMimeData;
    if (kind == u"owner gone")
        return new VanishedOwnerData;
    auto* data = new QMimeData;
    data->setText(kind);
    return data;
}

inline void drop(QWidget* on, QMimeData* data)
{
    const QPointF at(3, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &enter);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &dropped);
}

class PasteFixture : public QObject {
protected:
    std::unique_ptr<TForm1> form;

    kvadrik::ui::StringGrid* grid() const { return form->grid; }
    QPlainTextEdit* editor() const { return form->grid->cellEditor(); }
    QLineEdit* orderEdit() const { return form->spnOrder->lineEdit(); }

    QString sheetRows(int cols, int rows) const { return kvadrik::testing::sheetRows(*grid(), cols, rows); }

    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        pressKey(Qt::Key_V, Qt::ControlModifier);
    }

    // The grid's context menu as it opens over a cell, its command texts.
    QStringList gridMenuCommands() { return runGridMenu({}); }
    void triggerGridMenuCommand(const QString& text) { runGridMenu(text); }
    QStringList runGridMenu(const QString& trigger)
    {
        QStringList texts;
        QTimer::singleShot(0, this, [&texts, trigger] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                texts << action->text();
                if (action->text() == trigger)
                    chosen = action;
            }
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        const QPoint at = grid()->cellRect(2, 2).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid()->viewport(), &event);
        // The offscreen platform does not give the window back its activation.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the window did not become active again");
        return texts;
    }

    void pasteInto(QWidget* target, const QString& route, QMimeData* data)
    {
        target->setFocus(Qt::OtherFocusReason);
        if (route == u"drop") {
            QWidget* area = target == editor() ? editor()->viewport() : target;
            drop(area, data);
            delete data;
            return;
        }
        QApplication::clipboard()->setMimeData(data);
        if (route == u"ctrl+v")
            pressKey(Qt::Key_V, Qt::ControlModifier);
        else if (route == u"shift+insert")
            pressKey(Qt::Key_Insert, Qt::ShiftModifier);
        else if (route == u"grid menu")
            form->actPaste->trigger();
    }
};

} // namespace kvadrik::testing
