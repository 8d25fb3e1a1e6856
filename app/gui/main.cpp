// The window program's entry: the floating-point state and the decimal
// separator the core computes with, the application object with its icon,
// the one window Form1, and the message loop until the window is closed.
// Nothing is saved.
#include <QDir>
#include <QIcon>

#include "app/localeseparator.h"
#include "controls/application.h"
#include "core/extended.h"
#include "tform1.h"

namespace {

QIcon programIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& name : sizes.entryList({QStringLiteral("*.png")}))
        icon.addFile(sizes.filePath(name));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    kvadrik::initFloatingPoint();

    kvadrik::ui::Application app(argc, argv);
    kvadrik::app::updateDecimalSeparatorFromLocale();
    app.onLocaleChange = &kvadrik::app::updateDecimalSeparatorFromLocale;
    app.setWindowIcon(programIcon());

    TForm1 window;
    Form1 = &window;
    window.show();
    const int result = app.exec();
    Form1 = nullptr;
    return result;
}
