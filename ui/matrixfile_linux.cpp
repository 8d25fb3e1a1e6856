// Opening a matrix file on Linux: by exactly the bytes given, never waiting.
#include "ui/matrixfile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvadrik::ui {

QByteArray fileNameBytes(const QString& path)
{
    return QFile::encodeName(path);
}

OpenedMatrixFile openMatrixFileForReading(const QByteArray& path)
{
    const auto unreadable = [](int error) {
        return OpenedMatrixFile{OpenedMatrixFile::Unreadable, nullptr, QString::fromLocal8Bit(std::strerror(error))};
    };
    // Opened by exactly the bytes given, without waiting: a named pipe
    // would otherwise wait for a writer with the window frozen. Only a
    // regular file is read; a device can be endless.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return error == ENOENT ? OpenedMatrixFile{OpenedMatrixFile::Missing, nullptr, {}} : unreadable(error);
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {OpenedMatrixFile::Unreadable, nullptr, file->errorString()};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return unreadable(errno);
    if (S_ISDIR(status.st_mode))
        return {OpenedMatrixFile::Folder, nullptr, {}};
    if (!S_ISREG(status.st_mode))
        return {OpenedMatrixFile::NotRegular, nullptr, {}};
    return {OpenedMatrixFile::Opened, std::move(file), {}};
}

} // namespace kvadrik::ui
