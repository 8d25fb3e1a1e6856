// The program's message boxes: a caption, a text, an optional icon and one
// OK button (or the buttons of a question), shown modally until the user
// closes them. Tests see every box through an observer and close it, so
// that no test waits on a modal box. Beside the error boundary, below the
// window and the widgets: the window shows its messages with them, the
// application object its error box.
#pragma once

#include <functional>

#include <QMessageBox>
#include <QString>

class QWidget;

namespace kvadrik::ui {

struct MessageBoxRequest {
    QWidget* owner = nullptr; // the box is centred on it; nullptr for none
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Qt::WindowModal blocks the owner only, Qt::ApplicationModal every window.
    Qt::WindowModality modality = Qt::WindowModal;
    // A question gives QMessageBox::Yes | QMessageBox::No; Esc answers No.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Shows the box and returns the button that closed it, once it has been
// closed; the window and the control that were active then have the focus
// again.
QMessageBox::StandardButton showMessageBox(const MessageBoxRequest& request);

// Runs with each box once it is open, inside its modal loop. The observer
// may read the box and close it; a box it leaves open is closed as soon as
// it returns, as by Esc (a question is answered No). An empty observer
// restores the ordinary, waiting boxes.
using MessageBoxObserver = std::function<void(QMessageBox& box)>;
void setMessageBoxObserver(MessageBoxObserver observer);

} // namespace kvadrik::ui
