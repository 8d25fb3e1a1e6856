// The main window's link to its solution window.
#include "ui/solution/solutionlink.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "ui/solution/solutionwindow.h"

namespace kvadrik::ui {

SolutionLink::SolutionLink(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow)
{
    mainWindow_->installEventFilter(this);
}

SolutionLink::~SolutionLink()
{
    delete window_.data();
}

void SolutionLink::calculated(CalculatedSquare square)
{
    anyCalculation_ = true;
    ++serial_;
    last_ = std::move(square);
    if (window_ && window_->isVisible())
        showLast();
}

void SolutionLink::refused()
{
    anyCalculation_ = true;
    ++serial_;
    last_.reset();
    if (window_ && window_->isVisible())
        showLast();
}

void SolutionLink::open()
{
    if (!window_) {
        // A window of its own, not the main window's child: it has its own
        // place on the taskbar and may stand behind the main window.
        window_ = new SolutionWindow;
        window_->setWindowIcon(mainWindow_->windowIcon());
        connect(window_, &SolutionWindow::mainWindowRequested, this, [this] {
            mainWindow_->setWindowState(mainWindow_->windowState() & ~Qt::WindowMinimized);
            mainWindow_->raise();
            mainWindow_->activateWindow();
        });
        placeBeside();
    }
    if (shownSerial_ != serial_)
        showLast();
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// First shown to the right of the main window where the screen has room,
// else where the desktop puts it.
void SolutionLink::placeBeside()
{
    const QScreen* screen = mainWindow_->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect main = mainWindow_->frameGeometry();
    const QPoint at(main.right() + 8, main.top());
    if (room.contains(QRect(at, window_->size())))
        window_->move(at);
}

void SolutionLink::showLast()
{
    shownSerial_ = serial_;
    if (last_)
        window_->showSquare(*last_);
    else
        window_->showNoSquare(QString::fromUtf8(anyCalculation_ ? kCalculationRefused : kNoCalculationYet));
}

bool SolutionLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow_ && event->type() == QEvent::Close && window_)
        window_->close();
    return QObject::eventFilter(watched, event);
}

} // namespace kvadrik::ui
