// The layout's scaling rule, on plain numbers.
#include <QTest>

#include "ui/formscale.h"

using kvadrik::ui::FormScale;
using kvadrik::ui::fontPixelSizeForDpi;
using kvadrik::ui::mulDiv;

// Checks mulDiv, the font size for a screen's dpi, and FormScale, which multiplies layout numbers
// by the pixel width of a zero over 13. Expected values are written out as whole numbers, so a
// change in rounding shows up as a difference of one pixel.
class FormScaleTest : public QObject {
    Q_OBJECT

private slots:
    void mul_div_rounds_halves_away_from_zero_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("result");
        QTest::newRow("exact") << 26 << 2 << 1 << 52;
        QTest::newRow("down") << 10 << 13 << 12 << 11;
        // 11 × 120 / 96 is 13.75, which rounds to 14.
        QTest::newRow("up") << 11 << 120 << 96 << 14;
        QTest::newRow("half up") << 1 << 1 << 2 << 1;
        // -0.5 goes to -1, not to 0.
        QTest::newRow("negative half") << -1 << 1 << 2 << -1;
        QTest::newRow("negative") << -11 << 120 << 96 << -14;
        // The product is 6,000,000,000, more than a 32-bit int holds, though the result fits.
        QTest::newRow("no overflow in the product") << 2000000000 << 3 << 4 << 1500000000;
    }

    void mul_div_rounds_halves_away_from_zero()
    {
        QFETCH(int, value);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, result);
        QCOMPARE(mulDiv(value, numerator, denominator), result);
    }

    void the_font_follows_the_screen_dpi()
    {
        QCOMPARE(fontPixelSizeForDpi(11, 96), 11);
        QCOMPARE(fontPixelSizeForDpi(11, 120), 14);
        // 11 × 144 / 96 is 16.5, and the half goes up to 17.
        QCOMPARE(fontPixelSizeForDpi(11, 144), 17);
        QCOMPARE(fontPixelSizeForDpi(9, 192), 18);
    }

    void a_13_pixel_zero_leaves_the_layout_alone()
    {
        const FormScale scale(13);
        QCOMPARE(scale(QRect(128, 0, 257, 22)), QRect(128, 0, 257, 22));
        QCOMPARE(scale(QSize(498, 572)), QSize(498, 572));
    }

    void a_larger_zero_scales_places_sizes_and_fonts()
    {
        const FormScale scale(16);
        QCOMPARE(scale(QSize(498, 572)), QSize(613, 704));
        // 128 × 16 / 13 is 157.54 and gives 158, while the width 257 gives 316.31 and so 316.
        QCOMPARE(scale(QRect(128, 0, 257, 22)), QRect(158, 0, 316, 27));
        QCOMPARE(scale(11), 14);
    }

    void controls_that_touch_still_touch_after_scaling()
    {
        const FormScale scale(14);
        // 7 × 14 / 13 is 7.54, so the left width and the right x both become 8.
        const QRect left = scale(QRect(0, 0, 7, 10));
        const QRect right = scale(QRect(7, 0, 7, 10));
        QCOMPARE(left.x() + left.width(), right.x());
    }
};

QTEST_APPLESS_MAIN(FormScaleTest)
#include "formscale_test.moc"
