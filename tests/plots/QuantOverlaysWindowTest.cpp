// The quantification on the real main window's lower plot: the window frames, the extremum
// markers, the window statistics in the title, bound editing driven with the mouse, and the
// report of a window whose bounds are out of order.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "AppFixture.h"
#include "RealData.h"
#include "app/App.h"
#include "app/PlotWindow.h"
#include "platform/GraphicsRecorder.h"
#include "platform/ListBox.h"
#include "platform/Numbers.h"
#include "plots/PlotDesign.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

namespace {

constexpr QRgb kFrameGreen = 0xFF00FF00;
constexpr QRgb kMaximumRed = 0xFF990000;
constexpr QRgb kMinimumGreen = 0xFF009900;
constexpr QRgb kBracketGreen = 0xFF008040;

class QuantOverlaysWindowTest : public StartedAppFixture {
protected:
    void SetUp() override {
        StartedAppFixture::SetUp();
        raw = window->rawplot;
        diff = window->diffplot;
        list = window->QuantLB;
    }

    // One spectrum at 100..2000 eV whose derivative is 1 everywhere but for a maximum of 25 at
    // 690 eV and a minimum of -40 at 703 eV inside iron's window (679..720 eV), and a greater
    // maximum of 30 at 725 eV just above it.
    void loadIron() {
        load({writeSpe(QStringLiteral("iron.spe"), 1, 100, 1901)});
        ASSERT_EQ(GlobalHere::DataArray.size(), 1);
        classPlotData& s = GlobalHere::DataArray[0];
        for (int e = 100; e <= 2000; ++e) {
            const auto k = static_cast<size_t>(e);
            s.y[0][k] = s.y[1][k] = 1000.0 + e;
            s.y[2][k] = 1.0;
        }
        s.y[2][690] = 25.0;
        s.y[2][703] = -40.0;
        s.y[2][725] = 30.0;
        raw->GetValuesMaxMin();
        diff->GetValuesMaxMin();
        raw->RedrawDataAndFrame();
        diff->RedrawDataAndFrame();
    }

    // The plot rectangle of the lower plot.
    int x1() const { return diff->SpaceLeft; }
    int x2() const { return diff->width() - diff->SpaceRight; }
    int y1() const { return diff->SpaceTop; }
    int y2() const { return diff->height() - diff->SpaceBottom; }

    // The green pixels in one column of the lower plot between the rows of the frames' top and
    // bottom lines (rows y1 + 1 to y1 + 3 and y2 - 4 to y2 - 2): a frame's side, where the
    // column has one. sideRows() of them for a side no curve crosses.
    int greenInColumn(const QImage& image, int x) const {
        return CountPixels(image, Corners(x, y1() + 4, x, y2() - 5), kFrameGreen);
    }
    int sideRows() const { return y2() - y1() - 8; }

    // Zooms both plots to the 60 eV around the energy as a click there does, then selects the
    // row, which centres the zoom range on its window.
    void zoomAndSelect(int energy, int row) {
        QTest::mouseClick(diff, Qt::LeftButton, {}, QPoint(diff->fx(energy), 100));
        ASSERT_FALSE(diff->RangeFull);
        list->setListIndex(row);
    }

    fplotcv* raw = nullptr;
    fplotcv* diff = nullptr;
    platform::ListBox* list = nullptr;
};

}  // namespace

TEST_F(QuantOverlaysWindowTest, BoundClicksMoveTheNearerBoundMeasureAgainAndRepaintTheLowerPlot) {
    loadIron();
    enterQuantLines({QStringLiteral("fe")});
    ASSERT_EQ(list->Cell(0, 1), "Fe 2");
    ASSERT_EQ(list->Cell(0, 2), "679");
    ASSERT_EQ(list->Cell(0, 3), "720");
    ASSERT_EQ(GlobalHere::ElementHiX.value(0, 0), 690);
    EXPECT_TRUE(window->QLb_gotfocus);

    // The list focused and its row selected, but the Full range shown: a plain click zooms.
    list->setListIndex(0);
    QTest::mouseClick(diff, Qt::LeftButton, {}, QPoint(diff->fx(700), 100));
    EXPECT_FALSE(raw->RangeFull);
    EXPECT_FALSE(diff->RangeFull);
    EXPECT_EQ(list->Cell(0, 3), "720") << "no bound set by the zoom click";
    list->setFocus();
    EXPECT_EVENTUALLY_EQ(window->QLb_gotfocus, true);
    ASSERT_GE(diff->MinX, 660);
    ASSERT_LE(diff->MaxX, 740);

    // The mouse right of the window's middle shows the bracket pointing left.
    const int column = diff->fx(727);
    QTest::mouseMove(diff, QPoint(column, 100));
    ASSERT_EQ(window->VerticalPosition, column);
    const QImage before = Render(diff);
    const int bar = diff->fx(727) - 1;
    EXPECT_EQ(before.pixel(bar, diff->height() / 2), kBracketGreen);
    EXPECT_EQ(before.pixel(bar - 8, y1() + 4), kBracketGreen) << "the ticks point left";
    EXPECT_NE(before.pixel(bar + 8, y1() + 4), kBracketGreen);
    // The flat derivative crosses every column once.
    EXPECT_GE(greenInColumn(before, diff->fx(720) + 1), sideRows() - 1) << "the window's end";
    EXPECT_EQ(greenInColumn(before, diff->fx(727) + 1), 0);

    const int rawRefreshes = raw->RefreshCount();
    const int diffRefreshes = diff->RefreshCount();
    QTest::mouseClick(diff, Qt::LeftButton, {}, QPoint(column, 100));
    EXPECT_EQ(list->Cell(0, 3), "727");
    EXPECT_EQ(list->Cell(0, 2), "679");
    // Measured again in 679..727: the greater maximum at 725 now counts.
    EXPECT_EQ(GlobalHere::ElementHiX.value(0, 0), 725);
    EXPECT_EQ(GlobalHere::ElementHiY.value(0, 0), 30.0);
    EXPECT_EQ(GlobalHere::ElementLoX.value(0, 0), 703);
    EXPECT_GT(diff->RefreshCount(), diffRefreshes);
    EXPECT_EQ(raw->RefreshCount(), rawRefreshes) << "the upper plot is not repainted";
    EXPECT_FALSE(raw->RangeFull) << "no zoom";

    const QImage after = Render(diff);
    EXPECT_NE(after, before);
    // The bracket stands over the window's new end; with the mouse gone the end shows.
    QTest::mouseMove(diff, QPoint(10, 100));
    const QImage framed = Render(diff);
    EXPECT_GE(greenInColumn(framed, diff->fx(727) + 1), sideRows() - 1);
    EXPECT_EQ(greenInColumn(framed, diff->fx(720) + 1), 0);
    // The dots, where no curve passes: above the maximum's tip and below the minimum's.
    EXPECT_EQ(after.pixel(diff->fx(725), diff->fy(30.0) - 2), kMaximumRed);
    EXPECT_EQ(after.pixel(diff->fx(703), diff->fy(-40.0) + 2), kMinimumGreen);

    // Left of the middle the lower bound follows; outside the widened window nothing happens.
    QTest::mouseMove(diff, QPoint(diff->fx(683), 100));
    QTest::mouseClick(diff, Qt::LeftButton, {}, QPoint(diff->fx(683), 100));
    EXPECT_EQ(list->Cell(0, 2), "683");
    // A contextual click changes no bound and returns to the range shown last.
    QTest::mouseClick(diff, Qt::RightButton, {}, QPoint(diff->fx(700), 100));
    EXPECT_TRUE(raw->RangeFull);
    EXPECT_TRUE(diff->RangeFull);
    EXPECT_EQ(list->Cell(0, 2), "683");
    EXPECT_EQ(list->Cell(0, 3), "727");
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
}

TEST_F(QuantOverlaysWindowTest, ClicksOutsideTheWidenedWindowDoNothingInBoundEditing) {
    loadIron();
    enterQuantLines({QStringLiteral("fe")});
    list->setCell(0, 2, QStringLiteral("700"));
    list->setCell(0, 3, QStringLiteral("710"));
    zoomAndSelect(705, 0);
    list->setFocus();
    EXPECT_EVENTUALLY_EQ(window->QLb_gotfocus, true);
    // The widened window is 690..720 (both excluded); 725 eV lies outside it.
    const int column = diff->fx(725);
    QTest::mouseMove(diff, QPoint(column, 100));
    const int center = diff->RangeCenter;
    const int measured = window->temp_FindElementLoHi;
    QTest::mouseClick(diff, Qt::LeftButton, {}, QPoint(column, 100));
    EXPECT_EQ(list->Cell(0, 2), "700");
    EXPECT_EQ(list->Cell(0, 3), "710");
    EXPECT_EQ(diff->RangeCenter, center) << "no zoom in bound editing";
    EXPECT_EQ(window->temp_FindElementLoHi, measured);
    EXPECT_TRUE(
        PixelsWhere(Render(diff), Corners(x1(), y1(), x2(), y1() + 8), kBracketGreen).empty())
        << "no bracket outside the widened window";
}

TEST_F(QuantOverlaysWindowTest, MarkersAndTheRingOfTheHighlightedSpectrumOnlyInTheZoomRange) {
    loadIron();
    enterQuantLines({QStringLiteral("fe")});
    list->setListIndex(0);
    window->LB->setListIndex(0);
    const QImage full = Render(diff);
    EXPECT_TRUE(PixelsWhere(full, full.rect(), kMaximumRed).empty()) << "Full range: no markers";

    zoomAndSelect(700, 0);
    const QImage zoomed = Render(diff);
    const int px = diff->fx(703);
    const int py = diff->fy(-40.0);
    // The dots where neither the curve nor the magenta trace over it passes.
    EXPECT_EQ(zoomed.pixel(px, py + 2), kMinimumGreen);
    EXPECT_EQ(zoomed.pixel(diff->fx(690), diff->fy(25.0) - 2), kMaximumRed);
    EXPECT_FALSE(PixelsWhere(zoomed, Corners(px - 10, y1(), px + 10, py), 0xFFFF00FF).empty())
        << "the trace lies over the markers";
    // The highlighted spectrum's minimum on a white disc inside a red ring.
    EXPECT_EQ(zoomed.pixel(px - 5, py), 0xFFFFFFFFu);
    for (const int x : {px - 9, px + 9}) {
        const QRgb c = zoomed.pixel(x, py);
        EXPECT_GT(qRed(c), 200) << x;
        EXPECT_LT(qGreen(c), 60) << x;
        EXPECT_LT(qBlue(c), 60) << x;
    }
    // The selected row unchecked: no markers.
    list->setCellCheck(0, 0, false);
    EXPECT_TRUE(PixelsWhere(Render(diff), zoomed.rect(), kMinimumGreen).empty());
}

TEST_F(QuantOverlaysWindowTest, TheWindowStatisticsOfTheHighlightedSpectrumInTheTitle) {
    loadIron();
    enterQuantLines({QStringLiteral("fe")});
    const QString start = window->Title();
    zoomAndSelect(700, 0);
    Render(diff);
    EXPECT_EQ(window->Title(), start) << "no highlighted spectrum: the title stays";

    window->LB->setListIndex(0);
    Render(diff);
    // 679..720 eV, every energy with a successor: 42 values, 40 of them 1, then 25 and -40.
    const QString expected = QStringLiteral("dcount=42   davg=") + platform::Str(25.0 / 42.0) +
                             QStringLiteral("    dstdev=");
    EXPECT_TRUE(window->Title().startsWith(expected)) << window->Title().toStdString();

    // Back to the Full range: the trace goes, the title keeps the last statistics.
    const QString last = window->Title();
    QTest::mouseClick(diff, Qt::RightButton, {}, QPoint(300, 100));
    ASSERT_TRUE(diff->RangeFull);
    Render(diff);
    EXPECT_EQ(window->Title(), last);
}

TEST_F(QuantOverlaysWindowTest, AWindowOutOfOrderIsReportedOnceAfterThePaintThatFoundIt) {
    loadIron();
    enterQuantLines({QStringLiteral("fe")});
    zoomAndSelect(700, 0);
    list->setCell(0, 2, QStringLiteral("720"));
    list->setCell(0, 3, QStringLiteral("700"));
    messages->clear();

    platform::GraphicsRecorder g(diff->width(), diff->height());
    window->diffplot_PaintForeground(g, x1(), x2(), y1(), y2());
    EXPECT_TRUE(messages->texts().isEmpty()) << "no box from inside the paint";
    EXPECT_FALSE(g.callsOf("FillOval").empty()) << "the paint carries on with its markers";
    QApplication::processEvents();
    EXPECT_EQ(messages->texts(), QStringList{PlotDesign::kWindowOrderError});
    EXPECT_EQ(messages->texts().at(0), "lower>=upper error in PaintForeground of diffplot");

    // Every later paint of the same window, as mouse moves bring them, says nothing more.
    window->ToolsAlwaysShowLine()->setChecked(true);
    for (int x = 300; x < 320; x += 4) {
        window->diffplot_MouseMove(x, 100);
        Render(diff);
    }
    QApplication::processEvents();
    EXPECT_EQ(messages->texts().size(), 1);

    // Another wrong window is reported once more; a window put in order, never.
    list->setCell(0, 3, QStringLiteral("710"));
    Render(diff);
    Render(diff);
    QApplication::processEvents();
    EXPECT_EQ(messages->texts().size(), 2);
    list->setCell(0, 3, QStringLiteral("730"));
    Render(diff);
    QApplication::processEvents();
    EXPECT_EQ(messages->texts().size(), 2);
}

TEST_F(QuantOverlaysWindowTest, FramesOfCheckedRowsThinAndOfTheSelectedRowThickInEveryRange) {
    loadIron();
    enterQuantLines({QStringLiteral("fe")});
    enterQuantLines({QStringLiteral("c")});  // far left of iron
    ASSERT_EQ(list->ListCount(), 2);
    const double carbon = platform::Val(list->Cell(1, 2));
    ASSERT_LT(carbon, 600.0);
    list->setListIndex(-1);
    const QImage full = Render(diff);
    for (const double e : {679.0, carbon}) {
        EXPECT_GE(greenInColumn(full, diff->fx(e) - 1), sideRows() - 1) << e;
    }
    // Unchecked and selected: the thick frame alone; checked, unselected: thin.
    list->setCellCheck(0, 0, false);
    list->setListIndex(0);
    const QImage thick = Render(diff);
    const int a = diff->fx(679);
    for (const int x : {a - 1, a, a + 1}) EXPECT_GT(greenInColumn(thick, x), 0) << x;
    const int c = diff->fx(carbon);
    EXPECT_GT(greenInColumn(thick, c - 1), 0);
    EXPECT_EQ(greenInColumn(thick, c), 0);
}

TEST_F(QuantOverlaysWindowTest, GoldsWindowFramedOnTheRealFoilInTheFullRange) {
    SKIP_WITHOUT_SHARED_FOLDER();
    load({RealDataFile("Au_foil2.spe")});
    ASSERT_EQ(rows(), QStringList{"Au_foil2 (1)"});
    const QImage empty = Render(diff);
    enterQuantLines({QStringLiteral("au")});
    ASSERT_EQ(list->Cell(0, 1), "Au 2");
    ASSERT_EQ(list->Cell(0, 2), "1957");
    ASSERT_EQ(list->Cell(0, 3), "2073");
    ASSERT_TRUE(diff->RangeFull);
    const QImage framed = Render(diff);
    // The outline one column outside 1957 and 2073 eV, from just below the plot frame's top line
    // to just above its bottom line; the derivative's curve may cross it here and there.
    const int a = diff->fx(1957);
    const int b = diff->fx(2073);
    for (const int x : {a - 1, b + 1}) {
        EXPECT_EQ(greenInColumn(empty, x), 0);
        EXPECT_GT(greenInColumn(framed, x), sideRows() * 8 / 10) << x;
    }
    const int columns = b - a + 3;
    EXPECT_GT(CountPixels(framed, Corners(a - 1, y1() + 1, b + 1, y1() + 1), kFrameGreen),
              columns * 8 / 10);
    EXPECT_GT(CountPixels(framed, Corners(a - 1, y2() - 2, b + 1, y2() - 2), kFrameGreen),
              columns * 8 / 10);
    EXPECT_EQ(CountPixels(framed, Corners(a + 2, y1() + 2, b - 2, y2() - 3), kFrameGreen), 0)
        << "a thin frame: no row is selected";
}
