// The application object.
#include "ui/controls/application.h"

#include <new>
#include <string>

#include <QEvent>
#include <QLibraryInfo>
#include <QWidget>

#include "core/errors.h"
#include "core/version.h"
#include "ui/boundary/eventguard.h"
#include "ui/boundary/messageboxes.h"

namespace kvadrik::ui {
namespace {

std::string messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // Its what() is the name of a type, no message for the user.
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(kName));
    setApplicationVersion(QStringLiteral(KVADRIK_VERSION));
    // Also the window's app id on Wayland, which is how a desktop finds the
    // entry and the icon that belong to the window.
    setDesktopFileName(QStringLiteral(KVADRIK_APP_ID));
    // No display name: Qt would append it to the window's title.

    // The interface is Russian whatever the locale, so Qt's own texts are too.
    qtTranslationsLoaded_ =
        qtTranslator_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtTranslationsLoaded_)
        installTranslator(&qtTranslator_);

    setErrorReporter(&Application::showErrorBox);
}

Application::~Application()
{
    setErrorReporter({});
}

bool Application::qtTranslationsLoaded() const
{
    return qtTranslationsLoaded_;
}

bool Application::event(QEvent* e)
{
    if (e->type() == QEvent::LocaleChange && onLocaleChange)
        guardEvent(onLocaleChange);
    return QApplication::event(e);
}

void Application::showErrorBox(std::exception_ptr error)
{
    const QString text = QString::fromStdString(ErrorBoxText(messageOf(error)));

    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    showMessageBox({activeWindow(), text, QString::fromLatin1(kName), QMessageBox::Critical, Qt::ApplicationModal});
}

} // namespace kvadrik::ui
