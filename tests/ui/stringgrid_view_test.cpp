// What the grid shows: its scroll bars, which appear only beyond the cells
// that fit, a move out of view that scrolls to the cell, and a cell holding a
// megabyte drawn without laying all of it out.
#include <climits>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QScrollBar>
#include <QTest>

#include "tests/ui/stringgridfixture.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"
#include "ui/controls/stringgrid.h"

using kvadrik::testing::StringGridFixture;
using kvadrik::testing::pressKey;

namespace {

// A paint device that draws nothing and counts the characters laid out on it.
class TextCountingDevice : public QPaintDevice {
public:
    explicit TextCountingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    qsizetype characters() const { return engine_.characters; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 96; // the dpi metrics
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { characters += item.text().size(); }
        Type type() const override { return User; }
        qsizetype characters = 0;
    };
    mutable Engine engine_;
    QSize size_;
};

} // namespace

class StringGridViewTest : public QObject, private StringGridFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // --- Scrolling ----------------------------------------------------------------

    void scroll_bars_appear_only_beyond_eighteen_columns_and_rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("bars");
        QTest::newRow("eighteen fit") << 18 << false;
        QTest::newRow("nineteen do not") << 19 << true;
        QTest::newRow("twenty five do not") << 25 << true;
    }
    void scroll_bars_appear_only_beyond_eighteen_columns_and_rows()
    {
        QFETCH(int, n);
        QFETCH(bool, bars);
        grid->setRowCount(n);
        grid->setColCount(n);
        if (!bars)
            QCOMPARE(grid->viewport()->size(), QSize(495, 495));
        // The bars are shown or hidden once the event loop has run.
        QTest::qWait(0);
        QCOMPARE(grid->horizontalScrollBar()->isVisible(), bars);
        QCOMPARE(grid->verticalScrollBar()->isVisible(), bars);
    }

    void scroll_bars_go_away_when_a_large_grid_shrinks_to_fit()
    {
        grid->setRowCount(25);
        grid->setColCount(25);
        QTest::qWait(0);
        // Rows first, as the order box sets them: for a moment the columns
        // still need their bar, which must not keep the other one up.
        grid->setRowCount(18);
        QTest::qWait(0);
        grid->setColCount(18);
        QTest::qWait(0);
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY(!grid->verticalScrollBar()->isVisible());
        QCOMPARE(grid->viewport()->size(), QSize(495, 495));
    }

    void a_move_to_a_cell_out_of_view_scrolls_to_it()
    {
        start(25, 0, 0);
        pressKey(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(24, 24));
        QVERIFY(grid->viewport()->rect().contains(grid->cellRect(24, 24)));
    }

    // --- Drawing ------------------------------------------------------------------

    void a_cell_holding_a_megabyte_is_drawn_without_laying_out_all_of_it()
    {
        grid->setCell(1, 1, QString(1'000'000, u'7'));
        grid->setCell(2, 1, QStringLiteral("12"));
        TextCountingDevice device(grid->viewport()->size());
        grid->viewport()->render(&device);
        // The digits that show and a margin, not the whole text.
        QVERIFY2(device.characters() >= 3 && device.characters() < 1000,
                 qPrintable(QString::number(device.characters())));
    }
};

KVADRIK_UI_TEST_MAIN(StringGridViewTest)
#include "stringgrid_view_test.moc"
