// Opening a matrix file on Windows: the name made UTF-16 again, through Qt.
// A name whose UTF-16 is not well formed (which the system allows) cannot
// come from the file dialog's or a drop's QString and is not looked for.
#include "ui/matrixfile.h"

#include <QDir>
#include <QFileInfo>

namespace kvadrik::ui {

QByteArray fileNameBytes(const QString& path)
{
    return QDir::fromNativeSeparators(path).toUtf8();
}

OpenedMatrixFile openMatrixFileForReading(const QByteArray& path)
{
    const QString name = QString::fromUtf8(path);
    // Pipes and devices (\\.\pipe\..., \\.\COM1) are no files of a
    // matrix, and opening a pipe would wait for its other end.
    if (name.startsWith(QLatin1String("//./")) || name.startsWith(QLatin1String("//?/")))
        return {OpenedMatrixFile::NotRegular, nullptr, {}};
    const QFileInfo info(name);
    if (!info.exists())
        return {OpenedMatrixFile::Missing, nullptr, {}};
    if (info.isDir())
        return {OpenedMatrixFile::Folder, nullptr, {}};
    if (!info.isFile())
        return {OpenedMatrixFile::NotRegular, nullptr, {}};
    auto file = std::make_unique<QFile>(name);
    if (!file->open(QIODevice::ReadOnly))
        return {OpenedMatrixFile::Unreadable, nullptr, file->errorString()};
    return {OpenedMatrixFile::Opened, std::move(file), {}};
}

} // namespace kvadrik::ui
