// The main window's way to the solution window: "Решение…" with its F9 in
// the grid's and the result line's menus, and the square of every calculation
// handed on to it.
#include "ui/tform1.h"

#include <QAction>
#include <QLabel>

#include "ui/boundary/eventguard.h"
#include "ui/controls/stringgrid.h"
#include "ui/solution/solutionlink.h"

void TForm1::createSolutionCommands()
{
    solutionLink = new kvadrik::ui::SolutionLink(this);

    // One command in both menus; its key works wherever the focus is in the
    // window, since the grid, its editor, the order box and the button all
    // leave F9 alone.
    actSolution = new QAction(QStringLiteral("Решение…"), this);
    actSolution->setShortcut(QKeySequence(Qt::Key_F9));
    actSolution->setShortcutContext(Qt::WindowShortcut);
    actSolution->setShortcutVisibleInContextMenu(true);
    connect(actSolution, &QAction::triggered, this,
            [this] { kvadrik::ui::guardEvent([this] { solutionLink->open(); }); });
    addAction(actSolution);
    for (QWidget* owner : {static_cast<QWidget*>(grid), static_cast<QWidget*>(lblAnswer)}) {
        auto* separator = new QAction(owner);
        separator->setSeparator(true);
        owner->addAction(separator);
        owner->addAction(actSolution);
    }
}

void TForm1::followCalculation(std::optional<kvadrik::Real> result)
{
    if (!result) {
        solutionLink->refused();
        return;
    }
    // The texts the result came from: the square as the check left it.
    kvadrik::ui::CalculatedSquare square;
    const int n = order();
    square.rows.resize(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            square.rows[r].push_back(cellText(c, r));
    square.result = *result;
    square.resultText = resultValue();
    solutionLink->calculated(std::move(square));
}
