/*
 * The main window's two plots are checked while the whole application runs. The upper plot,
 * rawplot, draws rows y[1] and the lower, diffplot, draws derivative rows y[2]. Spectra loaded
 * into GlobalHere::DataArray are rewritten with known values, so curves fall at predictable
 * heights. Each test then inspects either pixels of a rendered image or the calls a
 * GraphicsRecorder receives from the window's paint functions. State shared across calls includes
 * the data array, the PeriodicTable singleton, App::instance()->IsActive, the fixture's shiftDown
 * flag and the window's cursor fields. Tests that need exact order drive the window's own handlers
 * or timer action directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "AppFixture.h"
#include "app/App.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "platform/GraphicsRecorder.h"
#include "plots/PlotRules.h"
#include "plots/SetRangeWindow.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

namespace {

// QImage pixels carry a full alpha byte, so these are ARGB. Recorder calls give plain 0xRRGGBB
// colours.
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00A337;

class PlotWindowPlotsTest : public StartedAppFixture {
protected:
    // The plot pointers are cached from the window. SetUp requires an active application, since an
    // inactive one ignores presses and moves.
    void SetUp() override {
        StartedAppFixture::SetUp();
        raw = window->rawplot;
        diff = window->diffplot;
        ASSERT_TRUE(App::instance()->IsActive);
    }

    // Loads `count` spectra at 100..2000 eV; spectrum i lies around 1000 + 2000 i counts, its
    // derivative around 10 i.
    void loadSpectra(int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << writeSpe(QStringLiteral("s%1.spe").arg(i), 1, 100, 1901);
        load(paths);
        ASSERT_EQ(GlobalHere::DataArray.size(), count);
        for (int i = 0; i < count; ++i) {
            classPlotData& s = GlobalHere::DataArray[i];
            for (int e = 100; e <= 2000; ++e) {
                const auto k = static_cast<size_t>(e);
                // For spectrum 1 the raw rows lie between 2700 and 3300 counts and the derivative
                // near 10. For spectrum 0 they lie between 700 and 1300, and near 0.
                s.y[0][k] = s.y[1][k] = 1000 + 2000 * i + 300 * std::sin(e / 97.0);
                s.y[2][k] = 10 * i + 3 * std::cos(e / 97.0);
            }
        }
        // The values changed after loading, so both plots recompute their value ranges and redraw
        // before any pixel is read.
        raw->GetValuesMaxMin();
        diff->GetValuesMaxMin();
        raw->RedrawDataAndFrame();
        diff->RedrawDataAndFrame();
    }

    void showLineAlways(bool on) { window->ToolsAlwaysShowLine()->setChecked(on); }

    fplotcv* raw = nullptr;
    fplotcv* diff = nullptr;
};

}  // namespace

TEST_F(PlotWindowPlotsTest, SetUpOfTheTwoPlots) {
    // The upper plot has a wide left margin and no x label. The lower plot has a small top margin
    // and a 60-pixel bottom margin for the energy label.
    EXPECT_EQ(raw->SpaceTop, 30);
    EXPECT_EQ(raw->SpaceBottom, 25);
    EXPECT_EQ(raw->SpaceLeft, 100);
    EXPECT_EQ(raw->SpaceRight, 40);
    EXPECT_EQ(raw->Ylabel, "E N(E)   [sg7]");
    EXPECT_TRUE(raw->Xlabel.isEmpty());
    EXPECT_EQ(diff->SpaceTop, 5);
    EXPECT_EQ(diff->SpaceBottom, 60);
    EXPECT_EQ(diff->Xlabel, "Electron Energy [eV]");
    EXPECT_EQ(diff->Ylabel, "dE N(E)/dE");
    EXPECT_EQ(raw->ItemToPlot, 1);
    EXPECT_EQ(diff->ItemToPlot, 2);
}

// The empty upper plot draws only the hint string, grey and centred. Its x is (width - string
// width) / 2 and its y is (height - text height) / 2, both rounded with CInt. The rendered image
// then has only grey ink near the middle, and the lower plot has no pixel other than its
// background.
TEST_F(PlotWindowPlotsTest, TheEmptyUpperPlotShowsOnlyTheHint) {
    const QImage up = Render(raw);
    const QImage low = Render(diff);
    const QRgb background = up.pixel(0, 0);
    int textHeight = 0;
    {
        platform::GraphicsRecorder r(raw->width(), raw->height());
        window->rawplot_PaintNoDataDefault(r);
        ASSERT_EQ(r.calls().size(), 1u);
        const auto& call = r.calls()[0];
        EXPECT_EQ(call.text, ">> Drag Auger '.spe' Files Here. <<");
        EXPECT_EQ(call.color, 0x999999u);
        EXPECT_EQ(call.font, "System");
        EXPECT_EQ(call.textSize, 0);
        EXPECT_FALSE(call.useOldRenderer);
        textHeight = r.TextHeight();
        EXPECT_EQ(call.args[0], platform::CInt((raw->width() - r.StringWidth(call.text)) / 2.0));
        EXPECT_EQ(call.args[1], platform::CInt((raw->height() - textHeight) / 2.0));
    }
    // Any pixel that differs from the corner pixel belongs to the hint.
    const Pixels hint = PixelsWhere(up, up.rect(), [&](QRgb c) { return c != background; });
    for (const auto& [x, y] : hint) {
        // Grey ink, centred, on the line above the middle.
        EXPECT_EQ(qRed(up.pixel(x, y)), qBlue(up.pixel(x, y)));
        EXPECT_LE(y, raw->height() / 2 + 2);
        EXPECT_GE(y, raw->height() / 2 - 2 * textHeight);
    }
    EXPECT_GT(hint.size(), 100u);
    const QRgb lowBackground = low.pixel(0, 0);
    EXPECT_EQ(CountPixels(low, low.rect(), [&](QRgb c) { return c != lowBackground; }), 0);
}

TEST_F(PlotWindowPlotsTest, CurvesOfCheckedSpectraAfterLoadingAndCheckChanges) {
    loadSpectra(2);
    QImage up = Render(raw);
    // At the plot rectangle's top-left corner, and one pixel inside its bottom-right, the frame is
    // black.
    EXPECT_EQ(up.pixel(100, 30), 0xFF000000u);
    EXPECT_EQ(up.pixel(raw->width() - 41, raw->height() - 26), 0xFF000000u);
    // Spectrum 1 lies around 3000 counts, so its curve falls within 20 pixels of fy(3000).
    const int upperBand = raw->fy(3000);
    EXPECT_FALSE(PixelsWhere(up, Corners(101, upperBand - 20, 712, upperBand + 20), kBlue).empty());
    EXPECT_FALSE(PixelsWhere(Render(diff), Corners(101, 6, 712, 269), kBlue).empty());

    const double minY = raw->MinY, maxY = raw->MaxY;
    // Afterwards the band of spectrum 1 is free of blue, while spectrum 0 still draws near 1000.
    setChecks("10");
    up = Render(raw);
    EXPECT_TRUE(PixelsWhere(up, Corners(101, upperBand - 20, 712, upperBand + 20), kBlue).empty());
    EXPECT_FALSE(
        PixelsWhere(up, Corners(101, raw->fy(1000) - 20, 712, raw->fy(1000) + 20), kBlue).empty());
    // The unchecked spectrum still holds the value range.
    EXPECT_EQ(raw->MinY, minY);
    EXPECT_EQ(raw->MaxY, maxY);
}

// The resized window redraws only once the resize has settled, so the test waits up to 3 seconds
// for the lower curve. Each plot's buffer gg must then match the widget's size. A press 10 pixels
// above the upper plot's bottom falls in the divider band. Dragging 40 pixels down keeps both
// buffers matched during and after the drag, and the upper curve is drawn again.
TEST_F(PlotWindowPlotsTest, ResizeAndDividerRebuildBothPlotsAtTheirNewSizes) {
    loadSpectra(1);
    window->setContentSize(1100, 760);
    // When the resize has settled the curves are drawn again at the new size.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !PixelsWhere(Render(diff),
                                Corners(101, 6, diff->width() - 42, diff->height() - 62), kBlue)
                        .empty();
        },
        3000));
    ASSERT_NE(raw->gg, nullptr);
    EXPECT_EQ(raw->gg->Width(), raw->width());
    EXPECT_EQ(diff->gg->Height(), diff->height());

    const int band = raw->height() - 10;
    ASSERT_TRUE(window->InDividerBand(400, band));
    ASSERT_TRUE(window->Event_MouseDown(400, band));
    window->Event_MouseDrag(400, band + 40);
    EXPECT_EQ(raw->gg->Height(), raw->height());
    EXPECT_EQ(diff->gg->Height(), diff->height());
    window->Event_MouseUp(400, band + 40);
    EXPECT_EQ(raw->gg->Height(), raw->height());
    EXPECT_FALSE(
        PixelsWhere(Render(raw), Corners(101, 31, raw->width() - 42, raw->height() - 27), kBlue)
            .empty());
}

// Selecting list row 0 highlights the single spectrum. For each pen width w, every blue pixel of
// the curve turns red. Every red pixel also lies within w - 1 pixels of a curve pixel in both x
// and y. At w = 1 that means red only on the curve's own pixels.
TEST_F(PlotWindowPlotsTest, TheRedHighlightLiesOverItsCurveAtEveryWidth) {
    loadSpectra(1);
    const QImage plain = Render(raw);
    const int x2 = raw->width() - 42, y2 = raw->height() - 27;
    const Pixels curve = PixelsWhere(plain, Corners(101, 31, x2, y2), kBlue);
    ASSERT_GT(curve.size(), 600u);
    window->LB->setListIndex(0);
    for (int w : {1, 2, 3}) {
        window->HighlightLineWidth = w;
        const QImage lit = Render(raw);
        // No pixel of the curve stays blue, and the red stays within the pen of it.
        EXPECT_TRUE(PixelsWhere(lit, Corners(101, 31, x2, y2), kBlue).empty()) << "width " << w;
        const Pixels red = PixelsWhere(lit, Corners(101, 31, x2, y2), kRed);
        for (const auto& px : curve) EXPECT_TRUE(red.count(px)) << "width " << w;
        for (const auto& [x, y] : red) {
            bool near = false;
            for (int dx = -(w - 1); dx <= w - 1 && !near; ++dx)
                for (int dy = -(w - 1); dy <= w - 1 && !near; ++dy)
                    near = curve.count({x + dx, y + dy}) > 0;
            EXPECT_TRUE(near) << "width " << w << " at " << x << "," << y;
        }
    }
    // The lower plot highlights the derivative the same way.
    window->HighlightLineWidth = 2;
    const QImage low = Render(diff);
    EXPECT_TRUE(PixelsWhere(low, Corners(101, 6, x2, 269), kBlue).empty());
    EXPECT_FALSE(PixelsWhere(low, Corners(101, 6, x2, 269), kRed).empty());
}

TEST_F(PlotWindowPlotsTest, ElementLineMarksWithNamesAbove) {
    loadSpectra(1);
    PeriodicTable* table = PeriodicTable::instance();
    // The line at 5000 eV lies beyond the data, so only the line at 500 eV gets a mark.
    table->SelectedLine = {500.0, 5000.0};
    table->SelectedName = {QStringLiteral("Fe"), QStringLiteral("Xx")};
    window->ShowElementLines = true;
    const QImage up = Render(raw);
    const int px = raw->fx(500);
    // fx maps e to CInt((e - MinX) / Hscale + SpaceLeft), where MinX is 81 in the Full range.
    EXPECT_EQ(px, platform::CInt((500 - 81) / raw->Hscale + 100));
    const int y1 = 30, y2 = raw->height() - 25;
    // Green pixels in the mark's column are the mark's run from y1 - 5 to y2 - 2 plus whatever of
    // the name lies at or above y1 - 6.
    EXPECT_EQ(PixelsWhere(up, Corners(px, 0, px, raw->height() - 1), kGreen).size(),
              size_t((y2 - 2) - (y1 - 5) + 1) +
                  PixelsWhere(up, Corners(px, 0, px, y1 - 6), kGreen).size());
    EXPECT_EQ(up.pixel(px, y1 - 5), kGreen);
    EXPECT_EQ(up.pixel(px, y2 - 2), kGreen);
    EXPECT_NE(up.pixel(px, y2 - 1), kGreen);
    // The name, centred over the line, baseline 8 pixels above the plot rectangle.
    const Pixels name = PixelsWhere(up, Corners(px - 12, 8, px + 12, y1 - 8), kGreen);
    EXPECT_GT(name.size(), 10u);
    platform::GraphicsRecorder r(raw->width(), raw->height());
    window->rawplot_PaintForeground(r, 100, raw->width() - 40, y1, y2);
    const auto strings = r.callsOf("DrawString");
    ASSERT_EQ(strings.size(), 1u);  // the line at 5000 eV lies outside: no mark, no name
    EXPECT_EQ(strings[0].text, "Fe");
    EXPECT_EQ(strings[0].args[1], y1 - 8);
    EXPECT_EQ(strings[0].font, raw->gg->graphics().TextFont);
    EXPECT_EQ(strings[0].textSize, 10);

    // The lower plot: inside the frame, no name.
    const QImage low = Render(diff);
    const int bottom = diff->height() - 60;
    EXPECT_EQ(low.pixel(px, 6), kGreen);
    EXPECT_EQ(low.pixel(px, bottom - 2), kGreen);
    EXPECT_NE(low.pixel(px, 5), kGreen);
    EXPECT_NE(low.pixel(px, bottom - 1), kGreen);
    EXPECT_TRUE(PixelsWhere(low, Corners(0, 0, diff->width() - 1, 4), kGreen).empty());
}

// With "Always Show Line" on, a move sets the cursor. The upper line runs from 31, one pixel under
// the top, to y2 + 4. The readout box's red frame spans y2 + 8 to y2 + 21, the 14 rows the
// recorded rectangle covers. The lower line runs from 0 to diff's bottom - 2.
TEST_F(PlotWindowPlotsTest, CursorLineAndEnergyReadout) {
    loadSpectra(1);
    showLineAlways(true);
    window->rawplot_MouseMove(400, 100);
    ASSERT_TRUE(window->VerticalLine);
    const QImage up = Render(raw);
    const int y2 = raw->height() - 25;
    EXPECT_EQ(up.pixel(400, 31), kRed);
    EXPECT_EQ(up.pixel(400, y2 + 4), kRed);
    EXPECT_NE(up.pixel(400, 30), kRed);
    // The readout box: white inside a red frame under the plot.
    EXPECT_EQ(up.pixel(400, y2 + 8), kRed);
    EXPECT_EQ(up.pixel(400, y2 + 21), kRed);
    const QImage low = Render(diff);
    EXPECT_EQ(low.pixel(400, 0), kRed);
    EXPECT_EQ(low.pixel(400, diff->height() - 62), kRed);
    EXPECT_NE(low.pixel(400, diff->height() - 61), kRed);

    // 1234.6 eV under the cursor reads 1235.
    raw->MinX = 1234;
    raw->Hscale = 0.1;
    // Column 106 is 6 pixels right of the left edge at 100. At 0.1 eV per pixel that gives 1234 +
    // 0.6 = 1234.6, which rounds to 1235.
    window->VerticalPosition = 106;
    platform::GraphicsRecorder r(raw->width(), raw->height());
    window->rawplot_PaintForeground(r, 100, raw->width() - 40, 30, y2);
    const auto strings = r.callsOf("DrawString");
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "1235");
    EXPECT_EQ(strings[0].args[1], y2 + 19);
    EXPECT_FALSE(strings[0].useOldRenderer);
    const auto box = r.callsOf("DrawRect").at(0);
    EXPECT_EQ(box.args[1], y2 + 8);
    EXPECT_EQ(box.args[3], 14);
}

TEST_F(PlotWindowPlotsTest, ZoomPreviewNearTheLeftEndOfTheFullView) {
    loadSpectra(1);
    showLineAlways(true);
    window->rawplot_MouseMove(103, 100);
    // With the cursor 3 pixels from the left edge, the 60 eV preview starts at the left edge and
    // ends at fx(MinX + 60).
    const int xr = raw->fx(raw->MinX + 60);
    platform::GraphicsRecorder r(raw->width(), raw->height());
    window->rawplot_PaintBackground(r, 100, raw->width() - 40, 30, raw->height() - 25);
    const auto lines = r.callsOf("DrawLine");
    ASSERT_GE(lines.size(), 4u);
    // The dashes are 2-pixel red pieces every 8 rows from y 35. Left and right alternate, and the
    // last stays at 36 mod 8 and no lower than bottom - 2.
    EXPECT_EQ(lines[0].args, (std::vector<int>{100, 35, 100, 36}));
    EXPECT_EQ(lines[1].args, (std::vector<int>{xr, 35, xr, 36}));
    EXPECT_EQ(lines[2].args, (std::vector<int>{100, 43, 100, 44}));
    EXPECT_EQ(lines.back().args[3] % 8, 36 % 8);
    EXPECT_LE(lines.back().args[3], raw->height() - 25 - 2);
    EXPECT_EQ(lines[0].color, 0xFF0000u);

    // On screen the dashes show where the cached picture is white; the left one lies under the
    // frame.
    const QImage up = Render(raw);
    const Pixels dashes = PixelsWhere(up, Corners(xr, 31, xr, raw->height() - 27), kRed);
    EXPECT_GT(dashes.size(), lines.size() / 2);
    // Rows 35 and 36 are 3 and 4 mod 8, so every visible dash pixel falls on those rows.
    for (const auto& [x, y] : dashes) EXPECT_TRUE(y % 8 == 3 || y % 8 == 4) << y;
    EXPECT_FALSE(PixelsWhere(Render(diff), Corners(xr, 6, xr, 12), kRed).empty());

    // No preview in the zoom range.
    QTest::mouseClick(raw, Qt::LeftButton, {}, QPoint(raw->fx(500), 150));
    r.clear();
    window->rawplot_PaintBackground(r, 100, raw->width() - 40, 30, raw->height() - 25);
    EXPECT_TRUE(r.calls().empty());
}

TEST_F(PlotWindowPlotsTest, ClicksZoomAndContextualClicksReturnToTheLastRange) {
    loadSpectra(1);
    // The energy is read before the click, since the click changes the scale that ClickedEnergy
    // uses.
    const int energy = PlotRules::ClickedEnergy(*raw, 400);
    QTest::mouseClick(raw, Qt::LeftButton, {}, QPoint(400, 150));
    for (fplotcv* p : {raw, diff}) {
        EXPECT_FALSE(p->RangeFull);
        EXPECT_FALSE(p->PreferredRange);
        EXPECT_EQ(p->RangeCenter, energy);
        EXPECT_EQ(p->MaxX - p->MinX, 60);
    }
    // The top margin and the margins beside and below do nothing, contextual or not.
    QTest::mouseClick(raw, Qt::RightButton, {}, QPoint(400, 29));
    QTest::mouseClick(diff, Qt::RightButton, {}, QPoint(raw->width() - 40, 100));
    QTest::mouseClick(diff, Qt::RightButton, {}, QPoint(300, diff->height() - 60));
    EXPECT_FALSE(raw->RangeFull);

    // A contextual click inside returns both plots to the Full range, whose MinX is 81.
    QTest::mouseClick(diff, Qt::RightButton, {}, QPoint(300, 100));
    EXPECT_TRUE(raw->RangeFull);
    EXPECT_TRUE(diff->RangeFull);
    EXPECT_EQ(raw->MinX, 81);

    // After the dialog's OK a contextual click returns to the Preferred range.
    window->PreferredRangeDialog()->PBok->click();
    EXPECT_FALSE(window->LastRangeWasFull);
    QTest::mouseClick(diff, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_FALSE(diff->PreferredRange);
    // A left click with Control acts as a contextual click. After the dialog's OK it restores the
    // Preferred range, 100..2000 eV.
    QTest::mouseClick(diff, Qt::LeftButton, Qt::ControlModifier, QPoint(300, 100));
    EXPECT_FALSE(raw->RangeFull);
    EXPECT_TRUE(raw->PreferredRange);
    EXPECT_TRUE(diff->PreferredRange);
    EXPECT_EQ(raw->MinX, 100);
    EXPECT_EQ(raw->MaxX, 2000);

    // An inactive application ignores presses.
    App::instance()->IsActive = false;
    QTest::mouseClick(diff, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_TRUE(diff->PreferredRange);
}

// The dialog opens with both ends on Auto, showing the data's first and last energies. Each OK
// writes both plots and closes the dialog. Negative, unreadable and empty text store 0, "5000"
// stores 3501 and "400" stores 400.
TEST_F(PlotWindowPlotsTest, RangeDialogReadsTheUpperPlotAndWritesBoth) {
    loadSpectra(1);
    SetRangeWindow* d = window->PreferredRangeDialog();
    EXPECT_EQ(d->windowTitle(), "Set Preferred X Range");
    EXPECT_TRUE(d->CBmin->isChecked());
    EXPECT_TRUE(d->CBmax->isChecked());
    EXPECT_FALSE(d->EFmin->isEnabled());
    EXPECT_EQ(d->EFmin->text(), "100");
    EXPECT_EQ(d->EFmax->text(), "2000");

    struct Case {
        const char* text;
        int value;
    };
    for (const Case c : {Case{"-20", 0}, {"abc", 0}, {"", 0}, {"5000", 3501}, {"400", 400}}) {
        SetRangeWindow* dialog = window->PreferredRangeDialog();
        if (dialog->CBmin->isChecked()) dialog->CBmin->click();
        EXPECT_TRUE(dialog->EFmin->isEnabled());
        dialog->EFmin->setText(QString::fromLatin1(c.text));
        dialog->PBok->click();
        EXPECT_EQ(SetRangeWindow::existing(), nullptr);  // closed at once
        for (fplotcv* p : {raw, diff}) {
            EXPECT_FALSE(p->PreferredMinAuto) << c.text;
            EXPECT_EQ(p->PreferredMinValue, c.value) << c.text;
            EXPECT_TRUE(p->PreferredMaxAuto);
            EXPECT_TRUE(p->PreferredRange);
        }
        // Pending events run so the closed dialog is gone before the next one opens.
        QApplication::processEvents();
    }
    // Reopened, the fixed end shows its value, editable.
    d = window->PreferredRangeDialog();
    EXPECT_FALSE(d->CBmin->isChecked());
    EXPECT_EQ(d->EFmin->text(), "400");
    // A typed value replaced by "Auto": the data's energy, the stored value kept.
    d->EFmax->setEnabled(true);
    d->CBmax->click();  // unchecks
    d->EFmax->setText("1500");
    d->CBmax->click();  // checks again
    EXPECT_EQ(d->EFmax->text(), "2000");
    EXPECT_FALSE(d->EFmax->isEnabled());
    // The minimum is unchecked at this point, so the click turns Auto back on. The stored 400 is
    // kept, and the view starts at the data's 100 eV.
    d->CBmin->click();
    d->PBok->click();
    EXPECT_TRUE(raw->PreferredMinAuto);
    EXPECT_EQ(raw->PreferredMinValue, 400);
    EXPECT_EQ(raw->MinX, 100);
    // Only the minimum of 3501 above the automatic maximum made an empty view, on each plot.
    EXPECT_EQ(messages->texts().size(), 2);
}

// An inverted range is stored as typed. Each plot reports the MinMax error once and then shows 10
// eV from its minimum, 900 to 910. Closing without OK leaves every stored value and check as it
// was.
TEST_F(PlotWindowPlotsTest, RangeDialogAcceptsAnInvertedRangeAndCloseChangesNothing) {
    loadSpectra(1);
    SetRangeWindow* d = window->PreferredRangeDialog();
    d->CBmin->click();
    d->CBmax->click();
    d->EFmin->setText("900");
    d->EFmax->setText("600");
    d->PBok->click();
    EXPECT_EQ(raw->PreferredMinValue, 900);
    EXPECT_EQ(diff->PreferredMaxValue, 600);
    // One report per plot, then each shows 10 eV from its start.
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts()[0].startsWith("MinMax error in fplotcv.redraw"));
    EXPECT_EQ(raw->MaxX, 910);
    QApplication::processEvents();

    d = window->PreferredRangeDialog();
    d->EFmin->setText("123");
    d->CBmax->click();
    d->close();
    QApplication::processEvents();
    EXPECT_EQ(SetRangeWindow::existing(), nullptr);
    EXPECT_EQ(raw->PreferredMinValue, 900);
    EXPECT_FALSE(raw->PreferredMaxAuto);
    d = window->PreferredRangeDialog();
    EXPECT_EQ(d->EFmin->text(), "900");
    EXPECT_FALSE(d->CBmax->isChecked());
}

TEST_F(PlotWindowPlotsTest, ShiftOrAlwaysShowLineShowsTheCursorLineOnBothPlots) {
    loadSpectra(1);
    // Repaints asked for by the program, not those the window system adds on a loaded machine.
    const int rawPaints = raw->RefreshCount(), diffPaints = diff->RefreshCount();
    // Neither Shift nor "Always Show Line": moves keep the cursor but repaint nothing.
    QTest::mouseMove(raw, QPoint(300, 100));
    QTest::mouseMove(raw, QPoint(250, 200));
    QTest::mouseMove(raw, QPoint(320, 10));  // the top margin tracks too
    QApplication::processEvents();
    EXPECT_EQ(raw->RefreshCount(), rawPaints);
    EXPECT_EQ(diff->RefreshCount(), diffPaints);
    EXPECT_TRUE(window->VerticalLine);
    EXPECT_EQ(window->VerticalPosition, 320);

    // Shift down: both plots show the line at the next tick of the 250 ms timer.
    ASSERT_TRUE(window->TimerShiftKey->isActive());
    EXPECT_EQ(window->TimerShiftKey->interval(), 250);
    shiftDown = true;
    window->TimerShiftKey_Action();
    EXPECT_EQ(Render(raw).pixel(320, 100), kRed);
    EXPECT_EQ(Render(diff).pixel(320, 100), kRed);
    shiftDown = false;
    window->TimerShiftKey_Action();
    EXPECT_NE(Render(raw).pixel(320, 100), kRed);
    // The running timer does the same by itself.
    shiftDown = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Render(raw).pixel(320, 100) == kRed; }, 3000));
    shiftDown = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Render(raw).pixel(320, 100) != kRed; }, 3000));

    // "Always Show Line": every move repaints both plots.
    showLineAlways(true);
    QApplication::processEvents();
    // A move over the lower plot repaints the upper one too, so the upper plot's paint count
    // rises.
    const int before = raw->PaintCount();
    window->diffplot_MouseMove(330, 100);
    QApplication::processEvents();
    EXPECT_GT(raw->PaintCount(), before);
    EXPECT_EQ(Render(raw).pixel(330, 100), kRed);

    // Leaving the tracking area clears the line once; further margin moves repaint nothing.
    window->diffplot_MouseMove(50, 100);
    EXPECT_FALSE(window->VerticalLine);
    QApplication::processEvents();
    const int afterLeaving = raw->RefreshCount();
    window->diffplot_MouseMove(40, 100);
    QApplication::processEvents();
    EXPECT_EQ(raw->RefreshCount(), afterLeaving);
    EXPECT_NE(Render(raw).pixel(330, 100), kRed);
}

// An inactive application ignores moves, leaving position 0, but a mouse exit still clears the
// line. While inactive, the timer leaves LastTimeShiftWasDown false yet still colours ST[1] red
// with a quant row selected and QLb_gotfocus set. Once the focus flag clears, ST[1] turns black.
TEST_F(PlotWindowPlotsTest, InactiveApplicationAndMouseExit) {
    loadSpectra(1);
    App::instance()->IsActive = false;
    window->rawplot_MouseMove(300, 100);
    EXPECT_FALSE(window->VerticalLine);
    EXPECT_EQ(window->VerticalPosition, 0);
    App::instance()->IsActive = true;
    window->rawplot_MouseMove(300, 100);
    EXPECT_TRUE(window->VerticalLine);
    App::instance()->IsActive = false;
    window->rawplot_MouseExit();  // leaving counts even while inactive
    EXPECT_FALSE(window->VerticalLine);

    // The timer leaves the Shift state alone while inactive, and colours ST(1) all the same.
    shiftDown = true;
    window->QuantLB->AddRow(QStringLiteral("fe"));
    window->QuantLB->setListIndex(0);
    window->QLb_gotfocus = true;
    window->TimerShiftKey_Action();
    EXPECT_FALSE(window->LastTimeShiftWasDown);
    EXPECT_EQ(window->ST[1]->TextColor(), QColor(0xFF, 0, 0));
    App::instance()->IsActive = true;
    window->TimerShiftKey_Action();
    EXPECT_TRUE(window->LastTimeShiftWasDown);
    window->QLb_gotfocus = false;
    window->TimerShiftKey_Action();
    EXPECT_EQ(window->ST[1]->TextColor(), QColor(0, 0, 0));
}
