// The main window: its controls, their layout, and the event handlers that
// bind the grid, the order box and the button to the calculation core.
#pragma once

#include <optional>
#include <string>

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/matrix.h"
#include "core/sheetwindow.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace kvadrik::ui {
struct MatrixText;
class SolutionLink;
class SpinEdit;
class StringGrid;
} // namespace kvadrik::ui

// The main window of the program (its one instance is Form1).
class TForm1 : public QWidget, private kvadrik::SheetWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, owned by the window.
    kvadrik::ui::StringGrid* grid;   // the cells of the matrix
    QLabel* lblAnswer;               // the result line, "Результат: …"
    kvadrik::ui::SpinEdit* spnOrder; // the order box
    QPushButton* Button1;            // the calculate button, "Щитать"
    QLabel* Label1;                  // "Порядок:", before the order box
    QLabel* Label2;                  // the help text about the keys, at the bottom

    // The commands of the context menus: the grid's, and the result line's.
    QAction* actCopyMatrix;
    QAction* actPaste;
    QAction* actClear;
    QAction* actCopyResult;
    // Shown in the grid's menu while the last block paste can be taken back.
    QAction* actUndoPaste;
    // "Решение…" (F9) in both menus: opens the solution window.
    QAction* actSolution;
    // The solution window of the last calculation.
    kvadrik::ui::SolutionLink* solutionLink;

    // Event handlers.
    void spnOrderChange();
    void Button1Click();
    void gridMouseWheelDown(Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled);
    void gridMouseWheelUp(Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled);
    void gridGetEditText(int aCol, int aRow, QString& value);
    void gridSelectCell(int aCol, int aRow, bool& canSelect);
    void gridKeyDown(int& key, Qt::KeyboardModifiers shift);
    void gridPaste(const QString& text, bool& handled);
    void gridUndo(bool& handled);

    // Loads a matrix file as a block at cell (0, 0), the order set to its
    // number of rows. A file that is no matrix is refused with a box that
    // says which file and why, and nothing changes; false then.
    bool openMatrixFile(const QString& path);
    // The same, by the name's bytes as the system has them.
    bool openMatrixFileBytes(const QByteArray& path);
    // The same, once the event loop runs again: for a file named on the
    // program's command line (in the bytes the system gave it) and for a
    // dropped one, so that a box refusing it stands over the shown window and
    // the program a file was dragged from is not kept waiting on that box.
    void openMatrixFileSoon(const QString& path);
    void openMatrixFileSoon(const std::string& commandLinePath);

protected:
    // The window's own keys: Enter clicks Button1, the arrow keys that the
    // focused control leaves alone move the focus, Esc does nothing.
    void keyPressEvent(QKeyEvent* event) override;
    // Button1 leaves its arrow keys and Enter to the window.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The colours follow a change of the desktop's palette.
    bool event(QEvent* event) override;
    // A text file dropped anywhere on the window is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void placeControls();
    void applyColours();
    void bindEvents();
    bool handleWindowKey(const QKeyEvent& event);
    void createCommands();
    void createSolutionCommands();
    // Hands the calculation's square to the solution window, or that it
    // was refused (no result).
    void followCalculation(std::optional<kvadrik::Real> result);

    // Copying out: the square as tab-separated rows, the result's value.
    void copyMatrix();
    void copyResult();
    QString resultValue() const;

    // Pasting in, and opening files.
    // What a block paste changed, to take it back: every cell the grid can
    // hold and the order box's text from before it, and the grid's count of
    // changes and the order text it left behind.
    struct PasteUndo {
        QList<QStringList> cells;
        QString order;
        quint64 changesAfter = 0;
        QString orderAfter;
    };
    PasteUndo pasteUndoPoint() const;
    void rememberPaste(PasteUndo before);
    void forgetPaste();
    bool canUndoPaste() const;
    void undoPaste();
    bool refuseLongCell(qsizetype bytes);
    void pasteBlock(const QString& text);
    void writeBlock(int col, int row, const kvadrik::ui::MatrixText& block, bool emptySquare);
    bool loadMatrixFile(const QByteArray& path);

    // The last block paste, until something else changes the sheet or the
    // order, or a calculation runs.
    std::optional<PasteUndo> pasteUndo_;

    bool CheckCells();
    void ClearCells();

    // The window as the core sees it.
    std::string cellText(int col, int row) const override;
    void setCellText(int col, int row, std::string_view text) override;
    int cellExtent() const override;
    int order() const override;
    void setResultText(std::string_view text) override;
    void showMessageBox(std::string_view text, std::string_view caption) override;
};

// The one main window, created at start-up.
extern TForm1* Form1;
