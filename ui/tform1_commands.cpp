// The window's context menus and what their commands copy: the grid's menu
// ("Отменить вставку" while a block paste can be taken back, "Копировать
// матрицу", "Вставить", "Очистить") and the result line's ("Копировать
// результат", enabled once there is a result), and the result line made
// selectable.
#include "ui/tform1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>

#include "core/calculate.h"
#include "ui/boundary/eventguard.h"
#include "ui/controls/stringgrid.h"

using kvadrik::ui::guardEvent;

namespace {

QAction* newCommand(const char* text, QWidget* owner, std::function<void()> run)
{
    auto* action = new QAction(QString::fromUtf8(text), owner);
    QObject::connect(action, &QAction::triggered, owner, [run = std::move(run)] { guardEvent(run); });
    owner->addAction(action);
    return action;
}

// A cell whose text holds a separator of the copied rows is no number; it
// goes out with blanks in their place, so that every other cell stays where
// it belongs.
QString copiedCell(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return text;
}

} // namespace

void TForm1::createCommands()
{
    actUndoPaste = newCommand("Отменить вставку", grid, [this] { undoPaste(); });
    grid->onContextMenu = [this] { actUndoPaste->setVisible(canUndoPaste()); };
    actCopyMatrix = newCommand("Копировать матрицу", grid, [this] { copyMatrix(); });
    // As Ctrl+V in the cell editor, and as Esc in the grid.
    actPaste = newCommand("Вставить", grid, [this] { grid->cellEditor()->paste(); });
    actClear = newCommand("Очистить", grid, [this] { grid->sendKeyDown(Qt::Key_Escape, {}); });

    // The result line can be selected with the mouse and copied with Ctrl+C
    // once clicked; it stays out of the Tab order.
    lblAnswer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblAnswer->setFocusPolicy(Qt::ClickFocus);
    lblAnswer->setContextMenuPolicy(Qt::ActionsContextMenu);
    actCopyResult = newCommand("Копировать результат", lblAnswer, [this] { copyResult(); });
    actCopyResult->setEnabled(!resultValue().isEmpty());
}

// The square as the rows of the grid, cells separated by tabs and each row
// ended by a line break: what spreadsheets and kvadrik-cli read back as the
// same matrix. Texts go out as they stand, unchecked.
void TForm1::copyMatrix()
{
    // Above the grid's largest size no cell holds a text, and none is shown.
    const int n = order() < 1 ? 0 : grid->rowCount();
    QString text;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (c > 0)
                text += u'\t';
            text += copiedCell(grid->cell(c, r));
        }
        text += u'\n';
    }
    QApplication::clipboard()->setText(text);
}

void TForm1::copyResult()
{
    const QString value = resultValue();
    if (!value.isEmpty())
        QApplication::clipboard()->setText(value);
}

// The result line without its "Результат: "; empty before the first result.
QString TForm1::resultValue() const
{
    const QString prefix = QString::fromUtf8(kvadrik::kResultPrefix);
    const QString line = lblAnswer->text();
    return line.startsWith(prefix) ? line.mid(prefix.size()) : QString();
}
