// The solution window's controls, its states and its commands.
#include "solutionwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/exact/exacttext.h"
#include "core/exact/solution/longnumber.h"
#include "core/exact/solution/solutionformat.h"
#include "core/exact/solution/solutionwords.h"
#include "ui/boundary/eventguard.h"
#include "ui/boundary/messageboxes.h"
#include "backgroundthread.h"
#include "solutionexport.h"

namespace kvadrik::ui {

using exact::MethodKind;

namespace {

// A computation shows that it is working once it has taken this long.
constexpr int kBusyDelayMs = 500;

const char kTitle[] = "Решение — Kvadrik";

struct MethodChoice {
    const char* text;
    MethodKind kind;
};

const MethodChoice kMethods[] = {
    {"Автоматически", MethodKind::Auto},
    {"Метод Гаусса", MethodKind::Gauss},
    {"Метод Барейса", MethodKind::Bareiss},
    {"Разложение по строке", MethodKind::Row},
    {"Разложение по столбцу", MethodKind::Col},
    {"Правило Саррюса", MethodKind::Sarrus},
    {"Правило треугольников", MethodKind::Triangle},
};

QPushButton* newButton(const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setAccessibleName(button->text().remove(QChar(0x2026)));
    button->setAutoDefault(false);
    return button;
}

QString minusSigned(const QString& coreText)
{
    return QString::fromStdString(exact::withMinusSign(coreText.toStdString()));
}

QString shownValue(const QString& coreText)
{
    return QString::fromStdString(exact::shortenLongNumbers(exact::withMinusSign(coreText.toStdString())));
}

// A head line: the core's words, then the value as the screen shows it.
QString headLine(std::string_view words, const QString& coreText)
{
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size())) + shownValue(coreText);
}

} // namespace

SolutionWindow::SolutionWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), delivery_(Delivery::to(this))
{
    setWindowTitle(QString::fromUtf8(kTitle));
    setAttribute(Qt::WA_DeleteOnClose, false);
    createControls();
    layOut();
    resize(760, 620);

    busyTimer_.setSingleShot(true);
    busyTimer_.setInterval(kBusyDelayMs);
    connect(&busyTimer_, &QTimer::timeout, this, [this] { guardEvent([this] { showBusy(); }); });
    connect(&jobs_, &SolutionJobs::finished, this,
            [this](const SolveResult& result) { guardEvent([&] { showResult(result); }); });
    connect(&jobs_, &SolutionJobs::cancelled, this, [this] { guardEvent([this] { showCancelled(); }); });
    connect(&saver_, &SolutionSaver::finished, this,
            [this](const QString& path, bool ok, const QString& error) {
                guardEvent([&] { saveEnded(path, ok, error); });
            });

    showNoSquare(QString::fromUtf8(kNoCalculationYet));
}

SolutionWindow::~SolutionWindow()
{
    delivery_->close();
}

void SolutionWindow::createControls()
{
    valueLabel = new QLabel(this);
    valueLabel->setTextFormat(Qt::PlainText);
    valueLabel->setWordWrap(true);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    valueLabel->setFocusPolicy(Qt::TabFocus);
    valueLabel->setAccessibleName(QStringLiteral("Значение определителя"));
    QFont bigger = valueLabel->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.1);
    valueLabel->setFont(bigger);

    statusLabel = new QLabel(this);
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setWordWrap(true);
    statusLabel->setAccessibleName(QStringLiteral("Состояние"));
    cancelButton = newButton("Отменить", this);
    cancelButton->hide();

    methodBox = new QComboBox(this);
    methodBox->setAccessibleName(QStringLiteral("Способ решения"));
    for (const MethodChoice& choice : kMethods)
        methodBox->addItem(QString::fromUtf8(choice.text), static_cast<int>(choice.kind));
    lineBox = new QSpinBox(this);
    lineBox->setRange(1, 25);
    lineBox->setAccessibleName(QStringLiteral("Номер строки или столбца"));
    lineBox->setPrefix(QStringLiteral("№ "));
    lineBox->hide();

    document = new QTextBrowser(this);
    document->setOpenLinks(false);
    document->setAccessibleName(QStringLiteral("Решение"));
    document->setUndoRedoEnabled(false);
    document->document()->setDefaultStyleSheet(screenStyleSheet());

    copyButton = newButton("Копировать", this);
    copyLatexButton = newButton("Копировать LaTeX", this);
    saveButton = newButton("Сохранить…", this);
    printButton = newButton("Печать…", this);

    connect(methodBox, &QComboBox::currentIndexChanged, this, [this] { guardEvent([this] { methodChanged(); }); });
    connect(lineBox, &QSpinBox::valueChanged, this, [this] {
        guardEvent([this] {
            if (!lineBox->isHidden())
                solve();
        });
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { guardEvent([this] { jobs_.cancel(); }); });
    connect(copyButton, &QPushButton::clicked, this, [this] { guardEvent([this] { copyOut(false); }); });
    connect(copyLatexButton, &QPushButton::clicked, this, [this] { guardEvent([this] { copyOut(true); }); });
    connect(saveButton, &QPushButton::clicked, this, [this] { guardEvent([this] { saveWithDialog(); }); });
    connect(printButton, &QPushButton::clicked, this, [this] { guardEvent([this] { print(); }); });

    auto* copyValue = new QAction(QStringLiteral("Копировать точное значение"), valueLabel);
    connect(copyValue, &QAction::triggered, this, [this] {
        if (!values_.exact.isEmpty())
            QApplication::clipboard()->setText(values_.exact);
    });
    valueLabel->addAction(copyValue);
    valueLabel->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The complete LaTeX document, for pdflatex as it is: the button's menu.
    auto* copyLatexDocument = new QAction(QStringLiteral("Копировать LaTeX-документ целиком"), copyLatexButton);
    connect(copyLatexDocument, &QAction::triggered, this, [this] { guardEvent([this] { copyOut(true, true); }); });
    copyLatexButton->addAction(copyLatexDocument);
    copyLatexButton->setContextMenuPolicy(Qt::ActionsContextMenu);
    copyLatexButton->setToolTip(QStringLiteral("Фрагмент для своего документа; документ целиком — в меню правой кнопки"));
}

void SolutionWindow::layOut()
{
    auto* methodRow = new QHBoxLayout;
    auto* methodLabel = new QLabel(QStringLiteral("Способ:"), this);
    methodLabel->setBuddy(methodBox);
    methodRow->addWidget(methodLabel);
    methodRow->addWidget(methodBox);
    methodRow->addWidget(lineBox);
    methodRow->addStretch(1);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(statusLabel, 1);
    statusRow->addWidget(cancelButton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(copyLatexButton);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(valueLabel);
    layout->addLayout(methodRow);
    layout->addLayout(statusRow);
    layout->addWidget(document, 1);
    layout->addLayout(buttons);

    setTabOrder(valueLabel, methodBox);
    setTabOrder(methodBox, lineBox);
    setTabOrder(lineBox, document);
    setTabOrder(document, copyButton);
    setTabOrder(copyButton, copyLatexButton);
    setTabOrder(copyLatexButton, saveButton);
    setTabOrder(saveButton, printButton);
}

void SolutionWindow::showSquare(const CalculatedSquare& square)
{
    square_ = square;
    // The values above belong to the square before: gone until the new ones.
    valueLabel->clear();
    valueLabel->hide();
    updateMethodChoices(static_cast<int>(square.rows.size()));
    solve();
}

void SolutionWindow::showNoSquare(const QString& line)
{
    square_.reset();
    jobs_.cancel(true);
    clearSolution();
    valueLabel->clear();
    valueLabel->hide();
    setStatus(line);
    emit shown();
}

exact::Method SolutionWindow::chosenMethod() const
{
    exact::Method method;
    method.kind = static_cast<MethodKind>(methodBox->currentData().toInt());
    if (method.kind == MethodKind::Row || method.kind == MethodKind::Col)
        method.index = lineBox->value();
    return method;
}

void SolutionWindow::methodChanged()
{
    const MethodKind kind = static_cast<MethodKind>(methodBox->currentData().toInt());
    lineBox->setVisible(kind == MethodKind::Row || kind == MethodKind::Col);
    solve();
}

// The rules of order 3 only where the square is of order 3, lines up to n.
void SolutionWindow::updateMethodChoices(int order)
{
    auto* model = qobject_cast<QStandardItemModel*>(methodBox->model());
    for (int i = 0; i < methodBox->count(); ++i) {
        const auto kind = static_cast<MethodKind>(methodBox->itemData(i).toInt());
        if (model && (kind == MethodKind::Sarrus || kind == MethodKind::Triangle))
            model->item(i)->setEnabled(order == 3);
    }
    const QSignalBlocker block(lineBox);
    lineBox->setMaximum(std::max(1, order));
}

void SolutionWindow::solve()
{
    if (!square_)
        return;
    clearSolution();
    setStatus({});
    busyTimer_.start();
    jobs_.start({*square_, chosenMethod()});
}

void SolutionWindow::clearSolution()
{
    busyTimer_.stop();
    cancelButton->hide();
    solution_.reset();
    values_ = {};
    document->clear();
    for (QPushButton* button : {copyButton, copyLatexButton, saveButton, printButton})
        button->setEnabled(false);
}

void SolutionWindow::setStatus(const QString& text)
{
    statusLabel->setText(text);
    statusLabel->setVisible(!text.isEmpty());
}

void SolutionWindow::showBusy()
{
    if (!jobs_.busy())
        return;
    setStatus(QStringLiteral("Решение вычисляется…"));
    cancelButton->show();
}

void SolutionWindow::showCancelled()
{
    clearSolution();
    setStatus(QStringLiteral("Вычисление решения отменено. Выберите способ или рассчитайте "
                             "определитель снова, чтобы начать заново."));
    emit shown();
}

void SolutionWindow::showResult(const SolveResult& result)
{
    busyTimer_.stop();
    cancelButton->hide();
    values_ = result.values;
    QStringList lines;
    if (!values_.exact.isEmpty()) {
        lines << headLine(exact::kExactPrefix, values_.exact);
        if (!values_.rounded.isEmpty())
            lines << headLine(exact::kRoundedPrefix, values_.rounded);
        if (!values_.difference.isEmpty())
            lines << shownValue(values_.difference);
    }
    valueLabel->setText(lines.join(u'\n'));
    valueLabel->setAccessibleDescription(valueLabel->text());
    valueLabel->setVisible(!lines.isEmpty());

    if (!result.solution) {
        solution_.reset();
        document->clear();
        setStatus(minusSigned(result.refusal));
        emit shown();
        return;
    }
    solution_ = result.solution;
    setStatus({});
    document->setHtml(result.html);
    for (QPushButton* button : {copyButton, copyLatexButton, printButton})
        button->setEnabled(true);
    saveButton->setEnabled(!saver_.busy());
    emit shown();
}

void SolutionWindow::copyOut(bool latex, bool wholeDocument)
{
    if (!solution_)
        return;
    BackgroundThread::saving().post([delivery = delivery_, owner = this, solution = solution_,
                                     context = values_.context, latex, wholeDocument] {
        QString text;
        try {
            text = QString::fromStdString(!latex        ? exact::SolutionText(*solution, context)
                                          : wholeDocument ? exact::SolutionLatexDocument(*solution, context)
                                                          : exact::SolutionLatex(*solution, context));
        } catch (const std::bad_alloc&) {
            return;
        }
        delivery->deliver([owner, text] { guardEvent([&] { owner->putOnClipboard(text); }); });
    });
}

void SolutionWindow::putOnClipboard(const QString& text)
{
    QApplication::clipboard()->setText(text);
    emit copied();
}

bool SolutionWindow::saveTo(const QString& path)
{
    if (!saver_.start(path, solution_, values_))
        return false;
    saveButton->setEnabled(false);
    setStatus(QStringLiteral("Сохраняется файл «%1»…").arg(QDir::toNativeSeparators(path)));
    return true;
}

void SolutionWindow::saveEnded(const QString& path, bool ok, const QString& error)
{
    saveButton->setEnabled(solution_ != nullptr);
    const QString file = QDir::toNativeSeparators(path);
    if (statusLabel->text().contains(file))
        setStatus(ok ? QStringLiteral("Сохранено в «%1».").arg(file) : QString());
    if (!ok)
        showMessageBox({this, QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(file, error),
                        QStringLiteral("Kvadrik"), QMessageBox::Warning, Qt::WindowModal});
    emit saved(ok);
}

void SolutionWindow::saveWithDialog()
{
    if (!solution_)
        return;
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    const QString html = QStringLiteral("HTML (*.html *.htm)");
    QString filter = pdf;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить решение"),
                                                QDir(folder).filePath(QStringLiteral("Решение.pdf")),
                                                pdf + QStringLiteral(";;") + html, &filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == html ? QStringLiteral(".html") : QStringLiteral(".pdf");
    saveTo(path);
}

void SolutionWindow::print()
{
    if (solution_)
        printSolution(this, solution_, values_);
}

} // namespace kvadrik::ui
