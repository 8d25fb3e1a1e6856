// A test fixture that sees every message box the program opens, records what
// it showed, and closes it with its OK button, or a question with the answer
// the test chose (No unless told), so that no test waits on it.
#pragma once

#include <functional>

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace kvadrik::testing {

class BoxRecorder {
public:
    struct Box {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
        QStringList buttons;
        Qt::WindowModality modality;
        QPointer<QWidget> owner;
        bool wasModal; // the box was the active modal widget while open
    };

    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const QList<Box>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

    // Runs while each box is open, before it is closed.
    std::function<void(QMessageBox&)> whileOpen;
    // The button that answers a question (a box without OK).
    QMessageBox::StandardButton answer = QMessageBox::No;

private:
    QList<Box> boxes_;
};

} // namespace kvadrik::testing
