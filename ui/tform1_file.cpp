// Matrix files: opened by path (the program's command line) or dropped onto
// the window, and loaded as a block at cell (0, 0) with the order set to the
// file's number of rows.
#include "ui/tform1.h"

#include <QByteArray>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QTimer>
#include <QUrl>

#include "ui/boundary/eventguard.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/matrixfile.h"
#include "ui/matrixtext.h"

using kvadrik::ui::guardEvent;
using kvadrik::ui::MatrixText;

namespace {

// The one local file of a drag that the window opens: a text file by its
// name or its kind; none when the drag brings no such file, or several.
QString droppedMatrixFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    QString path = urls.first().toLocalFile();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"txt" || suffix == u"csv" || suffix == u"tsv")
        return path;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    return type.inherits(QStringLiteral("text/plain")) ? path : QString();
}

} // namespace

bool TForm1::openMatrixFile(const QString& path)
{
    return openMatrixFileBytes(kvadrik::ui::fileNameBytes(path));
}

bool TForm1::openMatrixFileBytes(const QByteArray& path)
{
    bool loaded = false;
    guardEvent([&] { loaded = loadMatrixFile(path); });
    return loaded;
}

bool TForm1::loadMatrixFile(const QByteArray& path)
{
    MatrixText matrix = kvadrik::ui::readMatrixFile(path);
    if (matrix.problem.isEmpty() && matrix.rowCount == 0)
        matrix.problem = QString::fromUtf8("в нём нет ни одной строки");
    const int most = grid->maxCount();
    if (matrix.problem.isEmpty() && matrix.rowCount > most)
        matrix.problem = QString::fromUtf8("в нём больше %1 строк").arg(most);
    if (matrix.problem.isEmpty() && matrix.colCount > most)
        matrix.problem = QString::fromUtf8("в нём больше %1 столбцов").arg(most);
    if (!matrix.problem.isEmpty()) {
        showMessageBox(QString::fromUtf8("Файл «%1» не открыт: %2.")
                           .arg(kvadrik::ui::shownFileName(path), matrix.problem)
                           .toStdString(),
                       "Ошибка!");
        return false;
    }
    spnOrder->setValue(matrix.rowCount);
    writeBlock(0, 0, matrix, true);
    return true;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedMatrixFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedMatrixFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QString path = droppedMatrixFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    openMatrixFileSoon(path);
}

void TForm1::openMatrixFileSoon(const QString& path)
{
    openMatrixFileSoon(kvadrik::ui::fileNameBytes(path).toStdString());
}

void TForm1::openMatrixFileSoon(const std::string& commandLinePath)
{
    // File names are bytes, and not every name is UTF-8: the file opened is
    // the one those very bytes name.
    const QByteArray path = QByteArray::fromStdString(commandLinePath);
    QTimer::singleShot(0, this, [this, path] { openMatrixFileBytes(path); });
}
