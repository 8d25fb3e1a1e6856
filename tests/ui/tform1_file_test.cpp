// Matrix files on the window: opened by path (the program's command line)
// or dropped onto the window; a file that is no matrix is refused with a box
// that names it and says why, and the grid does not change.
#include <memory>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(_WIN32)
#include <windows.h>
#endif

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/decimalseparator.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/formfixture.h"
#include "tests/ui/uitestmain.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/matrixfile.h"
#include "ui/tform1.h"

using kvadrik::testing::BoxRecorder;

// Tests of opening matrix files in TForm1 by path, from the command line and by drop. Each data
// row gets a new form from init(), with the known square 9,6,3|8,5,2|7,4,1 and a marker at (4, 4);
// after a refusal the tests compare the square, and some the marker and order, with these. Inputs
// are written into one temporary folder that all the tests share. Message boxes are caught by a
// BoxRecorder, which has to be created before the call that may show one.
class TForm1FileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Lives as long as the test object, so files stay between tests. Tests that share a name such
    // as matrix.txt replace its contents.
    QTemporaryDir dir;

    kvadrik::ui::StringGrid* grid() const { return form->grid; }

    // Replaces the file if it exists. Failure ends the program through qFatal, because QVERIFY
    // returns without a value and cannot be used in a function that returns a path. The QFile
    // closes on return, so the bytes are flushed before the caller opens the path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // The top left n by n cells as one text: cells joined by commas, rows by bars. Commas here are
    // separators of this text, not decimal commas.
    QString square(int n) const { return kvadrik::testing::sheetRows(*grid(), n, n); }

    // Plays a whole drag synchronously, so the mime data on the stack outlives its use. The enter
    // event has to come first: QApplication passes the move and the drop on to the widget that
    // accepted the enter, which may be a parent of the target.
    void dropOn(QWidget* target, const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(4, 4);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
    }

private slots:
    // A failure here keeps Qt Test from running any of the tests, so none of them has to check the
    // folder again.
    void initTestCase()
    {
        kvadrik::setDecimalSeparator(",");
        QVERIFY(dir.isValid());
    }

    void init()
    {
        // Cells are addressed column first: i = 1 writes 8 to column 0, row 1, and i = 3 writes 6
        // to column 1, row 0. Read by rows the square is 9,6,3|8,5,2|7,4,1.
        QVERIFY(kvadrik::testing::showNewForm(form));
        // Texts that a load must replace, or, when refused, leave alone.
        for (int i = 0; i < 9; ++i)
            grid()->setCell(i / 3, i % 3, QString::number(9 - i));
        // Lies beyond the square of order 3, so it shows whether a load reaches past the order it
        // sets.
        grid()->setCell(4, 4, QStringLiteral("outside"));
    }
    void cleanup() { kvadrik::testing::closeForm(form); }

    void a_file_loads_at_the_first_cell_with_the_order_of_its_rows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("cells");
        QTest::newRow("blanks between cells") << QByteArray("3 4\n8 6\n") << 2 << "3,4|8,6";
        // The second row has one cell. The old 5 and 2 beside it must go, not show through as if
        // they came from the file.
        QTest::newRow("cells the file leaves empty are emptied")
            << QByteArray("1\t2\t3\r\n4\r\n5\t6\t7\r\n") << 3 << "1,2,3|4,,|5,6,7";
        // The length of 16 is needed because the text holds zero bytes: 2 for the mark and 14 for
        // seven characters. The literal is split because \0 followed by a digit would be read as
        // one octal escape.
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE"
                                                            "1\0;\0"
                                                            "2\0\n\0"
                                                            "3\0;\0"
                                                            "4\0",
                                                            16)
                                              << 2 << "1,2|3,4";
        // The missing second row is filled with empty cells, so the old 8 and 5 disappear.
        QTest::newRow("one row is order 2, the box's least") << QByteArray("5 6\n") << 2 << "5,6|,";
        // 20 rows are still loaded, but cut to order 18 and with one box shown. The empty cells
        // text means that the square is not compared.
        QTest::newRow("more rows than the box's maximum") << QByteArray("1\n").repeated(20) << 18 << "";
    }
    void a_file_loads_at_the_first_cell_with_the_order_of_its_rows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, order);
        QFETCH(QString, cells);
        const QString path = write(QStringLiteral("matrix.txt"), bytes);
        BoxRecorder boxes;

        // True even for the 20 rows that are cut: the box then informs and does not refuse.
        QVERIFY(form->openMatrixFile(path));

        QCOMPARE(form->spnOrder->text(), QString::number(order));
        QCOMPARE(grid()->rowCount(), order);
        if (!cells.isEmpty())
            QCOMPARE(square(order), cells);
        // Only the row with order 18 covers column 4, row 4, and empties the marker there; orders
        // 2 and 3 leave it.
        QCOMPARE(grid()->cell(4, 4), order > 4 ? QString() : QStringLiteral("outside"));
        QCOMPARE(boxes.boxes().size(), order == 18 ? 1 : 0);
    }

    void a_loaded_file_is_calculated_as_typed()
    {
        // The determinant is 3 * 6 - 4 * 8 = -14. The semicolon separates the cells here.
        QVERIFY(form->openMatrixFile(write(QStringLiteral("m.csv"), "3;4\n8;6\n")));
        form->Button1->click();
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
    }

    void a_file_that_is_no_matrix_is_refused_and_nothing_changes_data()
    {
        QTest::addColumn<QString>("name");
        // An empty array stands for a missing file, so a file of zero bytes cannot be expressed in
        // this table.
        QTest::addColumn<QByteArray>("bytes"); // none: the file does not exist
        QTest::addColumn<QString>("why");
        // The length is given because the bytes end in zeros, at the first of which a plain C
        // string would stop.
        QTest::newRow("binary") << "picture.txt" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << "это не текст";
        // 0xE9 opens a sequence of three bytes in UTF-8, but a line break follows it, so the text
        // cannot be decoded.
        QTest::newRow("invalid UTF-8") << "latin1.txt" << QByteArray("1 2\n3 \xE9\n") << "не в кодировке UTF-8";
        // One byte over the limit, 16777217 in all.
        QTest::newRow("larger than 16 MiB") << "huge.txt" << QByteArray(16 * 1024 * 1024 + 1, '1') << "больше 16 МБ";
        QTest::newRow("missing") << "missing.txt" << QByteArray() << "его нет";
        // Between 18 and 25 rows a file is cut to the largest order, as the 20 rows above are;
        // from 26 on it is refused.
        QTest::newRow("more than 25 rows") << "tall.txt" << QByteArray("1\n").repeated(26) << "больше 25 строк";
        // 26 cells, each with a blank after it; the last blank comes just before the line break.
        QTest::newRow("more than 25 columns") << "wide.txt" << QByteArray("1 ").repeated(26) + "\n"
                                              << "больше 25 столбцов";
        // Not an empty array, so the file is really written, with nothing but a blank and line
        // breaks in it.
        QTest::newRow("no row at all") << "blank.txt" << QByteArray(" \n\n") << "нет ни одной строки";
        // Refused as a file, not with the box of a paste.
        QTest::newRow("a cell longer than 64 KiB")
            << "longcell.txt" << QByteArray("1 2\n3 ") + QByteArray(64 * 1024 + 1, '4') + "\n"
            << "в строке 2 ячейка длиннее 64 КБ";
    }
    void a_file_that_is_no_matrix_is_refused_and_nothing_changes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        // The missing file's name is used by no other test, so nothing left in the shared folder
        // can stand in for it.
        const QString path = bytes.isEmpty() ? dir.filePath(name) : write(name, bytes);
        BoxRecorder boxes;

        QVERIFY(!form->openMatrixFile(path));

        QCOMPARE(boxes.boxes().size(), 1);
        const QString text = boxes.boxes().first().text;
        // The box must carry both the file's name and the reason; on failure its whole text is
        // printed.
        QVERIFY2(text.contains(name) && text.contains(why), qPrintable(text));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        QCOMPARE(square(3), QStringLiteral("9,6,3|8,5,2|7,4,1"));
        QCOMPARE(grid()->cell(4, 4), QStringLiteral("outside"));
    }

    void a_directory_is_refused()
    {
        BoxRecorder boxes;
        // The shared folder itself serves as the path, and it exists, so the reason has to differ
        // from that of a missing file.
        QVERIFY(!form->openMatrixFile(dir.path()));
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("папка")));
        QCOMPARE(square(3), QStringLiteral("9,6,3|8,5,2|7,4,1"));
    }

    // Opening a named pipe would wait for a writer with the window frozen.
    void a_named_pipe_is_refused_without_waiting()
    {
#if defined(_WIN32)
        // The same pipe as in the call below, spelled with forward slashes.
        const QString path = QStringLiteral("//./pipe/kvadrik-file-test");
        HANDLE pipe = CreateNamedPipeW(L"\\\\.\\pipe\\kvadrik-file-test", PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0,
                                       0, nullptr);
        QVERIFY(pipe != INVALID_HANDLE_VALUE);
        // A failed QVERIFY returns from the test at once; the guard closes the handle on that way
        // out too.
        const auto closePipe = qScopeGuard([&] { CloseHandle(pipe); });
#else
        const QString path = dir.filePath(QStringLiteral("pipe.txt"));
        // mkfifo fails if the name is taken, so the test relies on the folder being new in each
        // run and on no other test using pipe.txt. Nobody opens the pipe for writing.
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
        BoxRecorder boxes;
        QVERIFY(!form->openMatrixFile(path));
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("не обычный файл")));
        QCOMPARE(square(3), QStringLiteral("9,6,3|8,5,2|7,4,1"));
    }

    // A file is read as kvadrik-cli reads it: its comments and the empty rows
    // a spreadsheet writes are no rows.
    void a_file_skips_comments_and_empty_rows()
    {
        // Of four lines two count: the first is a comment, the third holds only a tab. Were they
        // kept as rows, the order would be 4.
        QVERIFY(form->openMatrixFile(write(QStringLiteral("m.tsv"), "# a 2 x 2\n3\t4\n\t\n8\t6\n")));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
        QCOMPARE(square(2), QStringLiteral("3,4|8,6"));
    }

    // The cell editor and the order box are text widgets, which by Qt's default take drops
    // themselves; a file dropped there must be opened, not inserted as text.
    void a_text_file_dropped_anywhere_on_the_window_is_opened_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the cell editor") << "editor";
        QTest::newRow("on a cell") << "grid";
        QTest::newRow("on the help text") << "help";
        QTest::newRow("on the order box") << "order box";
    }
    void a_text_file_dropped_anywhere_on_the_window_is_opened()
    {
        QFETCH(QString, where);
        // Scroll areas get their mouse and drop events on the viewport, so that is the target
        // there. The casts give the branches of the conditional one common type.
        QWidget* target = where == u"editor" ? grid()->cellEditor()->viewport()
            : where == u"grid"               ? grid()->viewport()
            : where == u"help"               ? static_cast<QWidget*>(form->Label2)
                                             : static_cast<QWidget*>(form->spnOrder->lineEdit());
        dropOn(target, write(QStringLiteral("dropped.tsv"), "1\t2\n3\t4\n"));
        // QTRY_COMPARE keeps the event loop running while it waits, so the load may also come
        // after the drop event has returned.
        QTRY_COMPARE(square(2), QStringLiteral("1,2|3,4"));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
    }

    // As main hands it over: the bytes of argv (on Windows made UTF-8), here
    // a Cyrillic name.
    void a_file_named_on_the_command_line_opens_once_the_loop_runs()
    {
        const QString path = write(QStringLiteral("матрица.txt"), "3 4\n8 6\n");
        form->openMatrixFileSoon(kvadrik::ui::fileNameBytes(path).toStdString());
        // Nothing may have been loaded yet: the call only schedules the opening, and no event has
        // been processed since. The next line runs the loop until the file is in the grid.
        QCOMPARE(square(3), QStringLiteral("9,6,3|8,5,2|7,4,1"));
        QTRY_COMPARE(square(2), QStringLiteral("3,4|8,6"));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
    }

    // File names are bytes: one that is no UTF-8 still names its file, and
    // a box shows it written out rather than as replacement characters.
    void a_name_on_the_command_line_opens_the_file_of_exactly_its_bytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("bytes"); // none: the file does not exist
        QTest::addColumn<QString>("box");      // empty: the file loads
        // "аб" in Windows-1251.
        QTest::newRow("a name that is no UTF-8") << QByteArray("\xe0\xe1.txt") << QByteArray("3 4\n8 6\n") << "";
        // Bytes that do not decode are expected as \xE0 with capital digits, and the box's text is
        // compared whole, not by parts.
        QTest::newRow("a name that is no UTF-8, refused")
            << QByteArray("\xe0\xe1-tall.txt") << QByteArray("1\n").repeated(26)
            << "Файл «\\xE0\\xE1-tall.txt» не открыт: в нём больше 25 строк.";
        QTest::newRow("a name that is no UTF-8, missing")
            << QByteArray("\xe0\xe1-none.txt") << QByteArray() << "Файл «\\xE0\\xE1-none.txt» не открыт: его нет.";
        // The name is valid UTF-8, so the override is written as the code point U+202E and not as
        // its three bytes. The literal is split because the b after \xae would count as another
        // hex digit.
        QTest::newRow("a name with an escape sequence and a direction override")
            << QByteArray("a\x1b[2J\xe2\x80\xae"
                          "b.txt")
            << QByteArray() << "Файл «a\\x1B[2J\\u{202E}b.txt» не открыт: его нет.";
    }
    void a_name_on_the_command_line_opens_the_file_of_exactly_its_bytes()
    {
#if defined(_WIN32)
        QSKIP("Windows names files in UTF-16: the window passes them on as UTF-8");
#else
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, box);
        // Joined as bytes: a QString in between would not keep a name that is no UTF-8.
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
        if (!bytes.isEmpty()) {
            // The system call is used in place of write(), which takes the name as a QString.
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
            ::close(fd);
        }
        // Qt's own removal of the folder cannot name such a file.
        const auto removeFile = qScopeGuard([&] { ::unlink(path.constData()); });
        BoxRecorder boxes;

        form->openMatrixFileSoon(path.toStdString());

        // The box's text decides the branch: without one the load is awaited, with one the box,
        // and then the old square must still be there.
        if (box.isEmpty()) {
            QTRY_COMPARE(square(2), QStringLiteral("3,4|8,6"));
            QVERIFY(boxes.boxes().isEmpty());
        } else {
            QTRY_COMPARE(boxes.boxes().size(), 1);
            QCOMPARE(boxes.boxes().first().text, box);
            QCOMPARE(square(3), QStringLiteral("9,6,3|8,5,2|7,4,1"));
        }
#endif
    }

    void a_symlink_loop_is_refused_with_the_systems_reason()
    {
#if defined(_WIN32)
        QSKIP("symbolic links need a right on Windows that a user's account lacks");
#else
        const QByteArray a = QFile::encodeName(dir.filePath(QStringLiteral("loop-a.txt")));
        const QByteArray b = QFile::encodeName(dir.filePath(QStringLiteral("loop-b.txt")));
        // The first link may point to a name that does not exist yet; the second closes the
        // circle, and opening either then fails with ELOOP.
        QVERIFY(::symlink(b.constData(), a.constData()) == 0);
        QVERIFY(::symlink(a.constData(), b.constData()) == 0);
        BoxRecorder boxes;

        // The result is kept so that both links are removed before a check can return from the
        // test.
        const bool opened = form->openMatrixFile(QFile::decodeName(a));
        ::unlink(a.constData());
        ::unlink(b.constData());

        QVERIFY(!opened);
        QCOMPARE(boxes.boxes().size(), 1);
        // The reason comes from strerror, since its wording differs between systems and languages.
        QCOMPARE(boxes.boxes().first().text,
                 QStringLiteral("Файл «loop-a.txt» не открыт: его не удалось прочитать: %1.")
                     .arg(QString::fromLocal8Bit(std::strerror(ELOOP))));
        QCOMPARE(square(3), QStringLiteral("9,6,3|8,5,2|7,4,1"));
#endif
    }

    void a_dropped_file_that_is_no_matrix_is_refused_with_a_box()
    {
        BoxRecorder boxes;
        // Dropped on the window itself. The length of 4 keeps the zero byte and what follows it,
        // and that zero is what makes the text binary.
        dropOn(form.get(), write(QStringLiteral("binary.txt"), QByteArray("1\0 2", 4)));
        QTRY_COMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("binary.txt")));
        QCOMPARE(square(3), QStringLiteral("9,6,3|8,5,2|7,4,1"));
    }
};

// The class has Q_OBJECT in a source file, so its moc output is included below, after the full
// definition.
KVADRIK_UI_TEST_MAIN(TForm1FileTest)
#include "tform1_file_test.moc"
