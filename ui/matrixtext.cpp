// Reading matrix texts for the window on the core's reader.
#include "matrixtext.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>

#include "core/sheettext.h"

namespace kvadrik::ui {
namespace {

QString problemText(const SheetText& sheet)
{
    const auto line = qulonglong(sheet.problemLine);
    switch (sheet.problem) {
    case SheetTextProblem::None:
        return {};
    case SheetTextProblem::TooLarge:
        return QString::fromUtf8("текст больше 16 МБ");
    case SheetTextProblem::NotText:
        return QString::fromUtf8("это не текст (нулевой байт в строке %1)").arg(line);
    case SheetTextProblem::InvalidUtf8:
        return QString::fromUtf8("текст не в кодировке UTF-8 или UTF-16 (строка %1)").arg(line);
    case SheetTextProblem::InvalidUtf16:
        return QString::fromUtf8("ошибка в тексте UTF-16 (строка %1)").arg(line);
    case SheetTextProblem::Utf32:
        return QString::fromUtf8("текст в кодировке UTF-32, она не поддерживается: нужен UTF-8 или UTF-16");
    }
    return {};
}

MatrixText fromSheet(const SheetText& sheet)
{
    MatrixText matrix;
    matrix.problem = problemText(sheet);
    if (!matrix.problem.isEmpty())
        return matrix;
    matrix.rowCount = qint64(sheet.rowCount);
    matrix.colCount = qint64(sheet.widestFilledRow);
    std::size_t width = 0;
    for (const SheetRow& row : sheet.rows)
        width = std::max(width, std::min(row.cells.size(), std::size_t(sheet.widestFilledRow)));
    for (const SheetRow& row : sheet.rows) {
        QStringList cells;
        for (std::size_t c = 0; c < width; ++c) {
            if (c < row.cells.size()) {
                const std::string& text = row.cells[c];
                matrix.longestCellBytes = std::max(matrix.longestCellBytes, qsizetype(text.size()));
                cells << QString::fromUtf8(text);
            } else {
                cells << QString();
            }
        }
        matrix.rows << cells;
    }
    return matrix;
}

MatrixText withProblem(const char* problem)
{
    MatrixText matrix;
    matrix.problem = QString::fromUtf8(problem);
    return matrix;
}

// The system's reason, as the file reports it ("Permission denied").
MatrixText unreadable(const QFile& file)
{
    MatrixText matrix;
    matrix.problem = QString::fromUtf8("его не удалось прочитать: %1").arg(file.errorString());
    return matrix;
}

} // namespace

MatrixText readMatrixText(const QString& text)
{
    // No UTF-8 copy of a text that is too large anyway: each of its units
    // takes at least one byte.
    if (std::size_t(text.size()) > kMaxInputBytes)
        return withProblem("текст больше 16 МБ");
    const QByteArray bytes = text.toUtf8();
    SheetTextOptions options;
    options.blankLinesAreRows = true;
    return fromSheet(parseSheetText(std::string_view(bytes.constData(), std::size_t(bytes.size())), options));
}

MatrixText readMatrixFile(const QString& path)
{
    // Only a regular file is opened: opening a named pipe would wait for a
    // writer with the window frozen, and a device can be endless.
    const QFileInfo info(path);
    if (!info.exists())
        return withProblem("его нет");
    if (info.isDir())
        return withProblem("это папка, а не файл");
    if (!info.isFile())
        return withProblem("это не обычный файл");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file);
    // One byte more than the limit tells a file that is too large.
    const QByteArray bytes = file.read(qint64(kMaxInputBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file);
    if (std::size_t(bytes.size()) > kMaxInputBytes)
        return withProblem("файл больше 16 МБ");
    SheetTextOptions options;
    options.comments = true;
    options.skipEmptyRows = true;
    SheetText sheet = parseSheetText(std::string_view(bytes.constData(), std::size_t(bytes.size())), options);
    // A picture or a program fails as UTF-8 before its first NUL byte; with
    // NUL bytes in it, it is no text at all, and the user is told so.
    if (sheet.problem == SheetTextProblem::InvalidUtf8 && bytes.contains('\0'))
        return withProblem("это не текст");
    return fromSheet(sheet);
}

} // namespace kvadrik::ui
