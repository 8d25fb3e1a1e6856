// Reading matrix texts for the window on the core's reader.
#include "ui/matrixtext.h"

#include <algorithm>

#include <QFile>

#include "core/sheettext.h"
#include "core/terminaltext.h"
#include "ui/matrixfile.h"

namespace kvadrik::ui {
namespace {

QString tooLarge()
{
    return QString::fromUtf8("текст больше %1").arg(sizeText(qint64(kMaxInputBytes)));
}

QString problemText(const SheetText& sheet)
{
    const auto line = qulonglong(sheet.problemLine);
    switch (sheet.problem) {
    case SheetTextProblem::None:
        return {};
    case SheetTextProblem::TooLarge:
        return tooLarge();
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
                if (qsizetype(text.size()) > matrix.longestCellBytes) {
                    matrix.longestCellBytes = qsizetype(text.size());
                    matrix.longestCellLine = qint64(row.line);
                }
                cells << QString::fromUtf8(text);
            } else {
                cells << QString();
            }
        }
        matrix.rows << cells;
    }
    return matrix;
}

MatrixText withProblem(const QString& problem)
{
    MatrixText matrix;
    matrix.problem = problem;
    return matrix;
}

MatrixText withProblem(const char* problem)
{
    return withProblem(QString::fromUtf8(problem));
}

// The system's reason, in its own words ("Permission denied").
MatrixText unreadable(const QString& reason)
{
    return withProblem(QString::fromUtf8("его не удалось прочитать: %1").arg(reason));
}

// The text without its blank lines (empty or blanks only) at the end, and
// without the line break that ends what is left.
QStringView withoutBlankEnd(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\n' || text[end - 1] == u'\r'))
        --end;
    // The last line that holds something ends at the next line break.
    while (end < text.size() && text[end] == u' ')
        ++end;
    return text.first(end);
}

} // namespace

QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QString::fromUtf8("%1 МБ").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QString::fromUtf8("%1 КБ").arg(bytes / 1024);
    return QString::fromUtf8("%1 байт").arg(bytes);
}

QString roundedSizeText(qint64 bytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = 1024 * 1024;
    if (bytes >= kMega)
        return sizeText((bytes + kMega / 2) / kMega * kMega);
    if (bytes >= kKilo)
        return sizeText((bytes + kKilo / 2) / kKilo * kKilo);
    return sizeText(bytes);
}

MatrixText readMatrixText(const QString& whole)
{
    const QStringView text = withoutBlankEnd(whole);
    // No UTF-8 copy of a text that is too large anyway: each of its units
    // takes at least one byte.
    if (std::size_t(text.size()) > kMaxInputBytes)
        return withProblem(tooLarge());
    const QByteArray bytes = text.toUtf8();
    SheetTextOptions options;
    options.blankLinesAreRows = true;
    return fromSheet(parseSheetText(std::string_view(bytes.constData(), std::size_t(bytes.size())), options));
}

MatrixText readMatrixFile(const QByteArray& path)
{
    const OpenedMatrixFile opened = openMatrixFileForReading(path);
    switch (opened.outcome) {
    case OpenedMatrixFile::Opened:
        break;
    case OpenedMatrixFile::Missing:
        return withProblem("его нет");
    case OpenedMatrixFile::Folder:
        return withProblem("это папка, а не файл");
    case OpenedMatrixFile::NotRegular:
        return withProblem("это не обычный файл");
    case OpenedMatrixFile::Unreadable:
        return unreadable(opened.reason);
    }
    QFile& file = *opened.file;
    // One byte more than the limit tells a file that is too large.
    const QByteArray bytes = file.read(qint64(kMaxInputBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    if (std::size_t(bytes.size()) > kMaxInputBytes)
        return withProblem(QString::fromUtf8("файл больше %1").arg(sizeText(qint64(kMaxInputBytes))));
    SheetTextOptions options;
    options.comments = true;
    options.skipEmptyRows = true;
    SheetText sheet = parseSheetText(std::string_view(bytes.constData(), std::size_t(bytes.size())), options);
    // A picture or a program fails as UTF-8 before its first NUL byte; with
    // NUL bytes in it, it is no text at all, and the user is told so.
    if (sheet.problem == SheetTextProblem::InvalidUtf8 && bytes.contains('\0'))
        return withProblem("это не текст");
    MatrixText matrix = fromSheet(sheet);
    if (matrix.problem.isEmpty() && matrix.longestCellBytes > kMaxCellBytes)
        return withProblem(QString::fromUtf8("в строке %1 ячейка длиннее %2")
                               .arg(matrix.longestCellLine)
                               .arg(sizeText(kMaxCellBytes)));
    return matrix;
}

QString shownFileName(const QByteArray& path)
{
    qsizetype start = path.lastIndexOf('/') + 1;
    if (start == path.size())
        start = 0;
    const QByteArrayView name = QByteArrayView(path).sliced(start);
    return QString::fromStdString(kvadrik::terminalText(std::string_view(name.data(), std::size_t(name.size()))));
}

} // namespace kvadrik::ui
