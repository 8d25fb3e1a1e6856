// Message boxes on QMessageBox, with the observer that tests use.
#include "ui/boundary/messageboxes.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "ui/boundary/eventguard.h"

namespace kvadrik::ui {
namespace {

MessageBoxObserver& currentObserver()
{
    static MessageBoxObserver observer;
    return observer;
}

QMessageBox::StandardButton runBox(const MessageBoxRequest& request)
{
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, request.owner);
    // Error messages can quote what the user typed; never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(request.modality);

    if (currentObserver()) {
        // Queued before exec() shows the box, so it runs once the box is open
        // and its modal loop is turning.
        QPointer<QMessageBox> open(&box);
        QTimer::singleShot(0, &box, [open] {
            if (currentObserver())
                guardEvent([&] { currentObserver()(*open); });
            if (open && open->isVisible()) {
                QAbstractButton* escape = open->escapeButton();
                open->done(escape ? open->standardButton(escape) : QMessageBox::Ok);
            }
        });
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void setMessageBoxObserver(MessageBoxObserver observer)
{
    currentObserver() = std::move(observer);
}

QMessageBox::StandardButton showMessageBox(const MessageBoxRequest& request)
{
    // Once the box is closed, the window and the control that were active
    // have the focus again, as with a system message box.
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();

    const QMessageBox::StandardButton answer = runBox(request);

    if (window)
        window->activateWindow();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return answer;
}

} // namespace kvadrik::ui
