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

} // namespace

MatrixText readMatrixText(const QString& text)
{
    // No UTF-8 copy of a text that is too large anyway: each of its units
    // takes at least one byte.
    if (std::size_t(text.size()) > kMaxInputBytes)
        return withProblem("текст больше 16 МБ");
    const QByteArray bytes = text.toUtf8();
    return fromSheet(parseSheetText(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

MatrixText readMatrixFile(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return withProblem("его не удалось прочитать");
    // One byte more than the limit tells a file that is too large.
    const QByteArray bytes = file.read(qint64(kMaxInputBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return withProblem("его не удалось прочитать");
    if (std::size_t(bytes.size()) > kMaxInputBytes)
        return withProblem("файл больше 16 МБ");
    SheetText sheet = parseSheetText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // A picture or a program fails as UTF-8 before its first NUL byte; with
    // NUL bytes in it, it is no text at all, and the user is told so.
    if (sheet.problem == SheetTextProblem::InvalidUtf8 && bytes.contains('\0'))
        return withProblem("это не текст");
    return fromSheet(sheet);
}

} // namespace kvadrik::ui
