// The window on a screen of 144 pixels per inch, with Qt's own scaling off so
// that the window sees the dpi itself: the font follows the dpi, and then the
// layout follows the height of the font's "0", all but the grid's cells.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/controls/application.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/formscale.h"
#include "ui/tform1.h"

using kvadrik::ui::FormScale;

class TForm1ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void the_screen_reports_144_dpi() { QCOMPARE(TForm1().logicalDpiY(), 144); }

    void the_window_font_follows_the_dpi_and_the_layout_its_zero()
    {
        TForm1 form;
        QCOMPARE(form.font().pixelSize(), 17); // 11 × 144 / 96, rounded
        const int zero = QFontMetrics(form.font()).height();
        QVERIFY2(zero != 13, "the font does not scale, so neither does the layout");
        const FormScale scale(zero);

        QCOMPARE(form.size(), scale(QSize(498, 572)));
        QCOMPARE(form.lblAnswer->geometry(), scale(QRect(128, 0, 257, 22)));
        QCOMPARE(form.Label1->geometry(), scale(QRect(8, 0, 57, 22)));
        QCOMPARE(form.Label2->geometry(), scale(QRect(0, 522, 497, 49)));
        QCOMPARE(form.grid->geometry(), scale(QRect(0, 24, 497, 497)));
        QCOMPARE(form.spnOrder->geometry(), scale(QRect(72, 0, 49, 22)));
        QCOMPARE(form.Button1->geometry(), scale(QRect(408, 0, 89, 22)));

        // Own fonts follow the ratio only; the others keep the window's font.
        QCOMPARE(form.lblAnswer->font().pixelSize(), scale(11));
        QCOMPARE(form.Label2->font().pixelSize(), scale(9));
        QCOMPARE(form.grid->font().pixelSize(), scale(13));
        QCOMPARE(form.spnOrder->font().pixelSize(), 17);
        QCOMPARE(form.Button1->font().pixelSize(), 17);
    }

    void the_grid_cells_keep_their_size()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.grid->cellRect(0, 0).size(), QSize(26, 26));
        QCOMPARE(form.grid->cellRect(1, 1).topLeft() - form.grid->cellRect(0, 0).topLeft(), QPoint(27, 27));
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "144");
    kvadrik::ui::Application app(argc, argv);
    TForm1ScalingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tform1_scaling_test.moc"
