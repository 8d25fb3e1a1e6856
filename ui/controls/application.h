// The application object: Qt's application with the program's name and
// desktop id, Qt's own texts in Russian, the error box for every error that
// escapes an event handler, and a hook for changes of the user's locale.
#pragma once

#include <exception>
#include <functional>

#include <QApplication>
#include <QTranslator>

namespace kvadrik::ui {

class Application : public QApplication {
    Q_OBJECT

public:
    // The name a desktop shows for the program and the error box's caption.
    static constexpr const char* kName = "Kvadrik";

    Application(int& argc, char** argv);
    ~Application() override;

    // Whether Qt's Russian texts (standard buttons, the edit menu) were found.
    bool qtTranslationsLoaded() const;

    // Runs when the user's locale formats change, and never at start-up.
    std::function<void()> onLocaleChange;

    // The error box for an error that escaped a handler: the message with the
    // full stop rule applied, the caption kName, the error icon, one OK
    // button, over the active window. Ends any mouse drag first.
    static void showErrorBox(std::exception_ptr error);

protected:
    bool event(QEvent* e) override;

private:
    QTranslator qtTranslator_;
    bool qtTranslationsLoaded_ = false;
};

} // namespace kvadrik::ui
