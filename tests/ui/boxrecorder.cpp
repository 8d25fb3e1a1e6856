// The message box recorder.
#include "tests/ui/boxrecorder.h"

#include <QAbstractButton>
#include <QApplication>

#include "ui/boundary/messageboxes.h"

namespace kvadrik::testing {

// Registers a lambda as the message box observer, which copies what an open box shows, runs the
// test's hook and clicks a button to close it. The lambda holds this, so the destructor empties
// the observer.
BoxRecorder::BoxRecorder()
{
    ui::setMessageBoxObserver([this](QMessageBox& box) {
        Box seen{box.text(),
                 box.windowTitle(),
                 box.icon(),
                 {},
                 box.windowModality(),
                 box.parentWidget(),
                 QApplication::activeModalWidget() == &box};
        for (QAbstractButton* button : box.buttons())
            seen.buttons << button->text();
        // Recorded before whileOpen runs, so the hook already finds this box in boxes().
        boxes_ << seen;
        if (whileOpen)
            whileOpen(box);
        if (QAbstractButton* ok = box.button(QMessageBox::Ok))
            ok->click();
        else if (QAbstractButton* chosen = box.button(answer))
            chosen->click();
    });
}

BoxRecorder::~BoxRecorder()
{
    ui::setMessageBoxObserver({});
}

} // namespace kvadrik::testing
