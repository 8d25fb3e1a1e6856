// The solution window's document: a read-only rich-text view with a frame
// that shows when it has the keyboard focus, and whose copied selection is
// readable text (see selectiontext.h). Ctrl+C is the window's command (the
// selection, or the whole solution when nothing is selected), not the view's
// own copy, which would copy nothing without a selection.
#pragma once

#include <QTextBrowser>

namespace kvadrik::ui {

class DocumentView : public QTextBrowser {
    Q_OBJECT

public:
    explicit DocumentView(QWidget* parent = nullptr);

    // The selection as it is copied.
    QString selectedText() const;

signals:
    // Ctrl+C.
    void copyRequested();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kvadrik::ui
