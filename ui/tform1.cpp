// The window's construction: its frame, the six controls with their texts,
// fonts, colours, places and tab order, and the bindings of their events to
// the handlers. Also the window's own keys.
#include "ui/tform1.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "core/limits.h"
#include "ui/boundary/eventguard.h"
#include "ui/boundary/messageboxes.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/formscale.h"

using kvadrik::ui::FormScale;
using kvadrik::ui::fontPixelSizeForDpi;
using kvadrik::ui::guardEvent;

TForm1* Form1 = nullptr;

namespace {

// The layout, in client pixels at 96 dpi with a 13-pixel "0".
constexpr QPoint kWindowPos(192, 107);
constexpr QSize kClientSize(498, 572);
constexpr QRect kAnswerRect(128, 0, 257, 22);
constexpr QRect kLabel1Rect(8, 0, 57, 22);
constexpr QRect kLabel2Rect(0, 522, 497, 49);
constexpr QRect kGridRect(0, 24, 497, 497);
constexpr QRect kOrderRect(72, 0, 49, 22);
constexpr QRect kButtonRect(408, 0, 89, 22);

// Font heights in pixels.
constexpr int kWindowFontHeight = 11;
constexpr int kAnswerFontHeight = 11;
constexpr int kHelpFontHeight = 9;
constexpr int kGridFontHeight = 13;

// The grid's cells keep their size whatever the screen.
constexpr int kCellSize = 26;
constexpr int kGridLineWidth = 1;
constexpr int kStartOrder = kvadrik::kStartWindowOrder;
constexpr int kMinOrder = kvadrik::kMinWindowOrder;
constexpr int kMaxOrder = kvadrik::kMaxWindowOrder;
// How many rows and columns the grid keeps, of a paste or a file: as many as
// the engine computes, beyond the order box's range.
constexpr int kGridMaxCount = kvadrik::kMaxComputedOrder;

const char kCaption[] = "Определитель матрицы";
const char kOrderLabel[] = "Порядок:";
const char kStartAnswer[] = "Результат:";
const char kButtonText[] = "Щитать";
const char kHelpText[] = "Переходить к следующей ячейке можно с "
                         "помощью клавиши Tab (как в MS Excel), в также "
                         "нажатием на пробел. Для расчета "
                         "определителя нажмите на Enter. "
                         "Прокручивание колесика мышки "
                         "увеличивает или уменьшает порядок "
                         "определителя. Здесь можно посчитать "
                         "определитель от 2-го до 18-го порядка. "
                         "Нажатие Esc очищает ячейки.";

// Verdana and Courier New where the desktop has them; DejaVu Sans and
// Liberation Mono, which keep close to their metrics, where it has not.
QFont fontOf(const QStringList& families, QFont::StyleHint hint, int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont verdana(int pixelSize, QFont::Weight weight)
{
    return fontOf({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}, QFont::SansSerif, pixelSize, weight);
}

QFont courierNew(int pixelSize, QFont::Weight weight)
{
    return fontOf({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, QFont::TypeWriter, pixelSize,
                  weight);
}

QLabel* newLabel(const char* text, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    // A dialog frame of fixed size with the close button only. It stays an
    // ordinary top-level window, not a dialog: desktops leave a parentless
    // dialog off the taskbar, and this is the program's main window.
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    createControls();
    placeControls();
    applyColours();
    bindEvents();
    createCommands();
    createSolutionCommands();
    setAcceptDrops(true);

    // Keyboard focus goes to the grid once the window is first active.
    grid->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() = default;

void TForm1::createControls()
{
    lblAnswer = newLabel(kStartAnswer, Qt::AlignLeft | Qt::AlignVCenter, this);
    lblAnswer->setWordWrap(false);
    lblAnswer->setAutoFillBackground(true);

    Label1 = newLabel(kOrderLabel, Qt::AlignLeft | Qt::AlignVCenter, this);
    Label1->setAutoFillBackground(true);

    // Lines below the label's height are cut off by the label's edge.
    Label2 = newLabel(kHelpText, Qt::AlignLeft | Qt::AlignTop, this);
    Label2->setWordWrap(true);

    grid = new kvadrik::ui::StringGrid(kGridMaxCount, this);
    grid->setColCount(kStartOrder);
    grid->setRowCount(kStartOrder);
    grid->setDefaultColWidth(kCellSize);
    grid->setDefaultRowHeight(kCellSize);
    grid->setGridLineWidth(kGridLineWidth);

    spnOrder = new kvadrik::ui::SpinEdit(this);
    spnOrder->setMinValue(kMinOrder);
    spnOrder->setMaxValue(kMaxOrder);
    spnOrder->setIncrement(1);
    spnOrder->setValue(kStartOrder);

    Button1 = new QPushButton(QString::fromUtf8(kButtonText), this);
    Button1->setAutoDefault(false);
    Button1->setDefault(true);

    setTabOrder(grid, spnOrder);
    setTabOrder(spnOrder, Button1);
}

void TForm1::placeControls()
{
    // The window font follows the screen's dpi; if its "0" is then not the
    // 13 pixels the layout was drawn for, everything but the grid's cells
    // follows the ratio. A line's height is what a "0" measures.
    const int dpi = logicalDpiY();
    const QFont windowFont = verdana(fontPixelSizeForDpi(kWindowFontHeight, dpi), QFont::Normal);
    setFont(windowFont);
    const FormScale scale(QFontMetrics(windowFont).height());

    move(kWindowPos);
    setFixedSize(scale(kClientSize));

    lblAnswer->setGeometry(scale(kAnswerRect));
    Label1->setGeometry(scale(kLabel1Rect));
    Label2->setGeometry(scale(kLabel2Rect));
    grid->setGeometry(scale(kGridRect));
    spnOrder->setGeometry(scale(kOrderRect));
    Button1->setGeometry(scale(kButtonRect));

    lblAnswer->setFont(verdana(scale(kAnswerFontHeight), QFont::Bold));
    Label2->setFont(verdana(scale(kHelpFontHeight), QFont::Normal));
    grid->setFont(courierNew(scale(kGridFontHeight), QFont::Bold));
}

void TForm1::applyColours()
{
    // The window and its opaque labels in the button face, texts in the
    // window text colour, the grid and its cell editor on the tooltip
    // background. Taken from the application's palette, so that a change of
    // the desktop's colours comes through.
    const QPalette desktop = QApplication::palette();
    QPalette window = palette();
    QPalette cells = grid->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        window.setBrush(group, QPalette::Window, desktop.brush(group, QPalette::Button));
        window.setBrush(group, QPalette::WindowText, desktop.brush(group, QPalette::WindowText));
        cells.setBrush(group, QPalette::Base, desktop.brush(group, QPalette::ToolTipBase));
        cells.setBrush(group, QPalette::Text, desktop.brush(group, QPalette::WindowText));
    }
    setPalette(window);
    grid->setPalette(cells);
}

void TForm1::bindEvents()
{
    // The grid and the order box guard their own entries from Qt, so that an
    // error ends the rest of their handling too; the handlers are bound bare.
    spnOrder->onChange = [this] { spnOrderChange(); };
    grid->onKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { gridKeyDown(key, shift); };
    grid->onSelectCell = [this](int col, int row, bool& canSelect) { gridSelectCell(col, row, canSelect); };
    grid->onGetEditText = [this](int col, int row, QString& value) { gridGetEditText(col, row, value); };
    grid->onMouseWheelDown = [this](Qt::KeyboardModifiers shift, QPoint pos, bool& handled) {
        gridMouseWheelDown(shift, pos, handled);
    };
    grid->onMouseWheelUp = [this](Qt::KeyboardModifiers shift, QPoint pos, bool& handled) {
        gridMouseWheelUp(shift, pos, handled);
    };
    grid->onPaste = [this](const QString& text, bool& handled) { gridPaste(text, handled); };
    grid->onUndo = [this](bool& handled) { gridUndo(handled); };

    connect(Button1, &QPushButton::clicked, this, [this] { guardEvent([this] { Button1Click(); }); });
    Button1->installEventFilter(this);
}

bool TForm1::handleWindowKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        Button1->click();
        return true;
    case Qt::Key_Escape:
        // No cancel button: Esc does nothing, and goes no further.
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (modifiers & Qt::AltModifier)
            return false;
        focusNextPrevChild(event.key() == Qt::Key_Right || event.key() == Qt::Key_Down);
        return true;
    default:
        return false;
    }
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    guardEvent([&] { handled = handleWindowKey(*event); });
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Button1 && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // The button itself would take these even with modifiers held.
            guardEvent([&] { handleWindowKey(key); });
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        guardEvent([this] { applyColours(); });
    return QWidget::event(event);
}

void TForm1::showMessageBox(std::string_view text, std::string_view caption)
{
    kvadrik::ui::showMessageBox(
        {this, QString::fromUtf8(text), QString::fromUtf8(caption), QMessageBox::NoIcon, Qt::WindowModal});
}
