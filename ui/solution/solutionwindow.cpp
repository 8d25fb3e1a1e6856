// The solution window's controls and its states: waiting for a square,
// computing, a solution shown, a refusal, a cancelled computation. Its
// commands and keys are in solutionwindow_commands.cpp.
#include "ui/solution/solutionwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/exact/exacttext.h"
#include "core/exact/solution/longnumber.h"
#include "core/exact/solution/solutionformat.h"
#include "core/exact/solution/solutionwords.h"
#include "ui/boundary/eventguard.h"
#include "ui/boundary/messageboxes.h"
#include "ui/solution/backgroundthread.h"
#include "ui/solution/solutionexport.h"

namespace kvadrik::ui {

using exact::MethodKind;

namespace {

// A computation shows that it is working once it has taken this long.
constexpr int kBusyDelayMs = 500;
// The view takes pieces of a document for about this long in one turn of
// the event loop.
constexpr int kFeedSliceMs = 20;

const char kTitle[] = "Решение — Kvadrik";

// One entry of the method chooser: its caption and the kind, which createControls() stores as the
// item's data. The kind is read back from that data and not from the position, so entries may
// change places; the first one is selected at the start.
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

// text carries its mnemonic ("&Копировать"); the name a screen reader says
// has neither the "&" nor the ellipsis.
QPushButton* newButton(const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setAccessibleName(QString(button->text()).remove(u'&').remove(QChar(0x2026)));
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

QString ordinalOrder(int order)
{
    return order == 1 ? QStringLiteral("первого") : QStringLiteral("второго");
}

} // namespace

SolutionWindow::SolutionWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), saver_(this), printer_(this), delivery_(Delivery::to(this))
{
    setWindowTitle(QString::fromUtf8(kTitle));
    setAttribute(Qt::WA_DeleteOnClose, false);
    createControls();
    layOut();
    createKeys();
    resize(760, 620);

    feedTimer_.setInterval(0);
    connect(&feedTimer_, &QTimer::timeout, this, [this] { guardEvent([this] { feedPieces(); }); });
    busyTimer_.setSingleShot(true);
    busyTimer_.setInterval(kBusyDelayMs);
    connect(&busyTimer_, &QTimer::timeout, this, [this] { guardEvent([this] { showBusy(); }); });
    connect(&jobs_, &SolutionJobs::finished, this,
            [this](const SolveResult& result) { guardEvent([&] { showResult(result); }); });
    connect(&jobs_, &SolutionJobs::cancelled, this, [this] {
        guardEvent([this] {
            // The window said so when the user asked.
            if (!cancelled_)
                showCancelled();
        });
    });
    connect(&saver_, &SolutionSaver::finished, this,
            [this](const QString& path, SaveOutcome outcome, const QString& error) {
                guardEvent([&] { saveEnded(path, outcome, error); });
            });
    connect(&printer_, &SolutionPrinter::finished, this,
            [this](bool ok, const QString& error) { guardEvent([&] { printEnded(ok, error); }); });

    showNoSquare(QString::fromUtf8(kNoCalculationYet));
    // The keyboard starts in the document: its keys scroll and select it.
    document->setFocus(Qt::OtherFocusReason);
}

// A copy still being written holds its own share of delivery_ and a bare pointer to this window,
// so the delivery is closed before the members go.
SolutionWindow::~SolutionWindow()
{
    delivery_->close();
}

void SolutionWindow::createControls()
{
    valueLabel = new QLabel(this);
    valueLabel->setObjectName(QStringLiteral("valueLabel"));
    valueLabel->setTextFormat(Qt::PlainText);
    valueLabel->setWordWrap(true);
    // Selectable with the mouse only: selecting by keyboard would put a text
    // caret into lines that cannot be edited. Reached by Tab for its menu,
    // with a frame that shows the focus.
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    valueLabel->setFocusPolicy(Qt::TabFocus);
    valueLabel->setStyleSheet(QStringLiteral("QLabel#valueLabel { border: 1px solid transparent; }"
                                             "QLabel#valueLabel:focus { border: 1px dotted palette(highlight); }"));
    valueLabel->setAccessibleName(QStringLiteral("Значение определителя"));
    QFont bigger = valueLabel->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.1);
    valueLabel->setFont(bigger);

    statusLabel = new QLabel(this);
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setWordWrap(true);
    statusLabel->setAccessibleName(QStringLiteral("Состояние"));
    cancelButton = newButton("&Отменить", this);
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
    // "Спосо&б", not "&Способ": С is "&Сохранить…"'s.
    methodLabel = new QLabel(QStringLiteral("Спосо&б:"), this);
    methodLabel->setBuddy(methodBox);

    document = new DocumentView(this);
    document->setOpenLinks(false);
    document->setAccessibleName(QStringLiteral("Решение"));
    document->setUndoRedoEnabled(false);
    document->document()->setDefaultStyleSheet(screenStyleSheet());

    copyButton = newButton("&Копировать", this);
    copyLatexButton = newButton("Копировать &LaTeX", this);
    saveButton = newButton("&Сохранить…", this);
    printButton = newButton("&Печать…", this);

    connect(methodBox, &QComboBox::currentIndexChanged, this, [this] { guardEvent([this] { methodChanged(); }); });
    connect(lineBox, &QSpinBox::valueChanged, this, [this] {
        guardEvent([this] {
            if (!lineBox->isHidden()) {
                methodNote_.clear();
                solve();
            }
        });
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { guardEvent([this] { cancel(); }); });
    connect(copyButton, &QPushButton::clicked, this, [this] { guardEvent([this] { copyOut(false); }); });
    connect(copyLatexButton, &QPushButton::clicked, this, [this] { guardEvent([this] { copyOut(true); }); });
    connect(saveButton, &QPushButton::clicked, this, [this] { guardEvent([this] { saveWithDialog(); }); });
    connect(printButton, &QPushButton::clicked, this, [this] { guardEvent([this] { print(); }); });
    connect(document, &DocumentView::copyRequested, this, [this] { guardEvent([this] { copySelectionOrAll(); }); });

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
    copyLatexButton->setToolTip(
        QStringLiteral("Фрагмент для своего документа; документ целиком — в меню правой кнопки"));
}

void SolutionWindow::layOut()
{
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(methodLabel);
    methodRow->addWidget(methodBox);
    methodRow->addWidget(lineBox);
    methodRow->addStretch(1);

    // The row keeps the height of its button when the status goes, so that
    // the document does not move each time a computation starts and ends.
    auto* statusRow = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(statusLabel, 1);
    statusLayout->addWidget(cancelButton);
    statusRow->setMinimumHeight(cancelButton->sizeHint().height());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(copyLatexButton);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(valueLabel);
    layout->addLayout(methodRow);
    layout->addWidget(statusRow);
    layout->addWidget(document, 1);
    layout->addLayout(buttons);

    setTabOrder(valueLabel, methodBox);
    setTabOrder(methodBox, lineBox);
    setTabOrder(lineBox, cancelButton);
    setTabOrder(cancelButton, document);
    setTabOrder(document, copyButton);
    setTabOrder(copyButton, copyLatexButton);
    setTabOrder(copyLatexButton, saveButton);
    setTabOrder(saveButton, printButton);
}

void SolutionWindow::showSquare(const CalculatedSquare& square)
{
    square_ = square;
    // The values above belong to the square before. Until the new ones come
    // the lines keep their place, so that nothing below them jumps, and say
    // that they are being computed.
    if (!valueLabel->isHidden()) {
        valueLabel->setMinimumHeight(valueLabel->height());
        valueLabel->setText(QStringLiteral("Точное значение: вычисляется…"));
        valuesPending_ = true;
    }
    const int order = static_cast<int>(square.rows.size());
    fitMethod(order);
    updateMethodChoices(order);
    solve();
}

void SolutionWindow::showNoSquare(const QString& line)
{
    square_.reset();
    jobs_.cancel(true);
    clearSolution();
    valueLabel->clear();
    valueLabel->setMinimumHeight(0);
    valueLabel->hide();
    valuesPending_ = false;
    setStatus(line);
    emit shown();
}

// The index is filled in just for a row or a column; for the other kinds it keeps the default of
// exact::Method.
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
    methodNote_.clear();
    solve();
}

// A method chosen for an earlier square may not fit this one (the rules of
// order 3 at order 4, row 5 of a 3 × 3): the window falls back to
// "Автоматически" and says why in one line, instead of showing no solution.
void SolutionWindow::fitMethod(int order)
{
    methodNote_.clear();
    const std::optional<std::string> problem = exact::methodProblem(chosenMethod(), order);
    if (!problem)
        return;
    methodNote_ = refusalSentence(*problem) + QStringLiteral(" Решение построено способом «Автоматически».");
    const QSignalBlocker block(methodBox);
    methodBox->setCurrentIndex(0);
    lineBox->hide();
}

// The rules of order 3 only where the square is of order 3, lines up to n.
void SolutionWindow::updateMethodChoices(int order)
{
    // Single items can be disabled only through the item model, which is what a QComboBox has by
    // default. Disabling does not deselect: a method chosen earlier stays the current one.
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
    cancelled_ = false;
    busyTimer_.start();
    SolveRequest request;
    request.square = *square_;
    request.method = chosenMethod();
    request.font = document->font();
    jobs_.start(std::move(request));
}

void SolutionWindow::clearSolution()
{
    busyTimer_.stop();
    feedTimer_.stop();
    prepared_.reset();
    feeding_.reset();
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
    if (!computing())
        return;
    setStatus(QStringLiteral("Решение вычисляется…"));
    cancelButton->show();
}

bool SolutionWindow::cancellable() const
{
    return !cancelButton->isHidden();
}

// At once, though the job may end only at its next step (or after a long
// library call): the button is never left showing without effect.
void SolutionWindow::cancel()
{
    if (!computing())
        return;
    jobs_.cancel();
    showCancelled();
    cancelled_ = true;
}

void SolutionWindow::showCancelled()
{
    clearSolution();
    // The value lines keep their place (and the document below them its
    // own), saying that there is no value now.
    if (valuesPending_) {
        valueLabel->setText(QStringLiteral("Точное значение: не вычислено"));
        valueLabel->setAccessibleDescription(valueLabel->text());
        valuesPending_ = false;
    }
    setStatus(QStringLiteral("Вычисление решения отменено. Выберите способ или рассчитайте "
                             "определитель снова, чтобы начать заново."));
    emit shown();
}

void SolutionWindow::showResult(const SolveResult& result)
{
    values_ = result.values;
    QStringList lines;
    if (!values_.exact.isEmpty()) {
        lines << headLine(exact::kExactPrefix, values_.exact);
        if (!values_.rounded.isEmpty())
            lines << headLine(exact::kRoundedPrefix, values_.rounded);
        if (!values_.difference.isEmpty())
            lines << shownValue(values_.difference);
    }
    valueLabel->setText(keepNumbersWhole(lines.join(u'\n')));
    valueLabel->setAccessibleDescription(valueLabel->text());
    valueLabel->setMinimumHeight(0);
    valueLabel->setVisible(!lines.isEmpty());
    valuesPending_ = false;

    if (!result.solution) {
        busyTimer_.stop();
        cancelButton->hide();
        solution_.reset();
        document->clear();
        setStatus(minusSigned(result.refusal));
        emit shown();
        return;
    }
    feeding_ = result.solution;
    if (!result.prepared) {
        document->setHtml(result.html);
        documentShown();
        return;
    }
    // The view starts empty and takes the pieces a few per turn of the event
    // loop, so that the window answers while a long document comes in.
    prepared_ = result.prepared;
    nextPiece_ = 0;
    std::unique_ptr<QTextDocument> start = newScreenDocument(document->font());
    start->setParent(document);
    document->setDocument(start.release());
    feedTimer_.start();
}

void SolutionWindow::feedPieces()
{
    QElapsedTimer slice;
    slice.start();
    while (prepared_ && nextPiece_ < prepared_->pieces()) {
        if (const std::unique_ptr<QTextDocument> piece = prepared_->take(nextPiece_))
            appendPiece(*document->document(), *piece);
        ++nextPiece_;
        ++piecesFed_;
        if (slice.elapsed() >= kFeedSliceMs)
            return;
    }
    feedTimer_.stop();
    prepared_.reset();
    documentShown();
}

void SolutionWindow::documentShown()
{
    busyTimer_.stop();
    cancelButton->hide();
    solution_ = std::move(feeding_);
    feeding_.reset();
    QString note = methodNote_;
    const MethodKind asked = static_cast<MethodKind>(methodBox->currentData().toInt());
    const int order = static_cast<int>(solution_->matrix.size());
    if (solution_->formula && asked != MethodKind::Auto && order <= 2)
        note = QStringLiteral("Определитель %1 порядка вычисляется сразу по формуле: способ «%2» для него не нужен.")
                   .arg(ordinalOrder(order), methodBox->currentText());
    setStatus(note);
    for (QPushButton* button : {copyButton, copyLatexButton})
        button->setEnabled(true);
    saveButton->setEnabled(!saver_.busy());
    printButton->setEnabled(!printer_.busy());
    emit shown();
}

} // namespace kvadrik::ui
