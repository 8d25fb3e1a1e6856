// Opening the file of a matrix for the window, the system's part of it: a
// file name as the bytes the window passes around, and the file opened for
// reading only when it is a regular one, without waiting. Each system has
// its file (matrixfile_linux.cpp, matrixfile_windows.cpp).
#pragma once

#include <memory>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kvadrik::ui {

// The bytes that name the file at path: the file system's own on Linux,
// UTF-8 with "/" on Windows, where the system's names are UTF-16.
QByteArray fileNameBytes(const QString& path);

struct OpenedMatrixFile {
    enum Outcome { Opened, Missing, Folder, NotRegular, Unreadable } outcome = Unreadable;
    std::unique_ptr<QFile> file; // open for reading when Opened
    QString reason;              // the system's words when Unreadable
};

// Opens the file that the bytes path name (as fileNameBytes gives them).
OpenedMatrixFile openMatrixFileForReading(const QByteArray& path);

} // namespace kvadrik::ui
