// Placeholder window: creates the controls; the layout is being written.
#include "tform1.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "controls/spinedit.h"
#include "controls/stringgrid.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      grid(new kvadrik::ui::StringGrid(this)),
      lblAnswer(new QLabel(QStringLiteral("Результат:"), this)),
      spnOrder(new kvadrik::ui::SpinEdit(this)),
      Button1(new QPushButton(QStringLiteral("Щитать"), this)),
      Label1(new QLabel(QStringLiteral("Порядок:"), this)),
      Label2(new QLabel(this))
{
    spnOrder->setMinValue(2);
    spnOrder->setMaxValue(18);
    spnOrder->setText(QStringLiteral("3"));
    spnOrder->onChange = [this] { spnOrderChange(); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TForm1::~TForm1() = default;

void TForm1::showMessageBox(std::string_view text, std::string_view caption)
{
    QMessageBox::information(this, QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                             QString::fromUtf8(text.data(), qsizetype(text.size())));
}
