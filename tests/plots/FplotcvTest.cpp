/*
 * Drives fplotcv, a plot canvas, against a spectrum list that each test owns, rendering the canvas
 * to images and to a GraphicsRecorder to check what it draws. A test loads spectra with load,
 * which also recomputes the value range, and then builds the cached picture gg with
 * RedrawDataAndFrame or RedrawFrameOnly. Frame, ticks, labels and curves are found by counting
 * pixels of a colour in rectangles. messages collects the reports shown to the user, and
 * GlobalHere is reset after each test because one test fills its global list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>

#include "PlotTestSpectra.h"
#include "RecordingMessages.h"
#include "UiTestHelpers.h"
#include "platform/GraphicsRecorder.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

using plottest::Spectrum;

namespace {

// Opaque blue, the colour in which the tests expect the drawn spectrum curves.
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kBlackPixel = 0xFF000000;

// A canvas set up like the main window's lower plot, owned by the test.
class FplotcvTest : public ::testing::Test {
protected:
    void SetUp() override {
        plot.setSpectra(&spectra);
        // At 754 by 331 the frame has its left edge at 100, top at 5, right at 713 and bottom at
        // 270, which the tests below check.
        plot.resize(754, 331);
        plot.SpaceTop = 5;
        plot.Xlabel = QStringLiteral("Electron Energy [eV]");
        plot.Ylabel = QStringLiteral("dE N(E)/dE");
        // Row 2 of each spectrum's y is the one that is drawn; test data is written into that row.
        plot.ItemToPlot = 2;
    }
    void TearDown() override { GlobalHere::reset(); }

    // Recomputes the minimum and maximum after each append, so the range is current before a
    // redraw.
    void load(std::shared_ptr<classPlotData> s) {
        spectra.append(std::move(s));
        plot.GetValuesMaxMin();
    }
    QImage shot() { return Render(&plot); }
    // Pixels of this colour, or dark ones, in the columns x1..x2 and rows y1..y2.
    static int count(const QImage& img, QRgb color, int x1, int y1, int x2, int y2) {
        // Both corners are counted, so a single column from y 0 to 4 counts 5 pixels.
        return CountPixels(img, Corners(x1, y1, x2, y2), color);
    }
    static int darkCount(const QImage& img, int x1, int y1, int x2, int y2) {
        return CountPixels(img, Corners(x1, y1, x2, y2), [](QRgb c) { return qGray(c) < 128; });
    }

    RecordingMessages messages;
    SpectrumList spectra;  // what the canvas draws
    fplotcv plot;
};

}  // namespace

// With an empty list, painting calls only PaintNoDataDefault. It calls neither the background nor
// the foreground callback, builds neither gg nor the double buffer ggg even with buffering on,
// draws nothing dark and reports nothing.
TEST_F(FplotcvTest, NothingButTheNoDataEventBeforeSpectraAreLoaded) {
    QStringList events;
    plot.PaintNoDataDefault = [&](platform::Graphics&) { events << "nodata"; };
    plot.PaintBackground = [&](platform::Graphics&, int, int, int, int) { events << "back"; };
    plot.PaintForeground = [&](platform::Graphics&, int, int, int, int) { events << "fore"; };
    plot.DoubleBuffering = [] { return true; };
    plot.RedrawDataAndFrame();
    EXPECT_EQ(plot.gg, nullptr);
    const QImage img = shot();
    EXPECT_EQ(events, QStringList{"nodata"});
    EXPECT_EQ(plot.ggg, nullptr);  // not even with double buffering on
    EXPECT_EQ(darkCount(img, 0, 0, 753, 330), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(FplotcvTest, DrawsTheSpectraItIsGivenAndNothingWithoutThem) {
    QStringList events;
    plot.PaintNoDataDefault = [&](platform::Graphics&) { events << "nodata"; };
    plot.PaintForeground = [&](platform::Graphics&, int, int, int, int) { events << "fore"; };
    // The program's list holds a spectrum, the canvas' own list none: nothing to draw.
    GlobalHere::DataArray.append(Spectrum(100, 2000, [](int) { return 10.0; }));
    plot.GetValuesMaxMin();
    plot.RedrawDataAndFrame();
    EXPECT_EQ(plot.gg, nullptr);
    shot();
    EXPECT_EQ(events, QStringList{"nodata"});

    load(Spectrum(300, 900, [](int) { return 5.0; }));
    plot.RedrawDataAndFrame();
    ASSERT_NE(plot.gg, nullptr);
    EXPECT_EQ(plot.MinXValue, 300);
    EXPECT_EQ(plot.MaxXValue, 900);
    EXPECT_GT(count(shot(), kBlue, 0, 0, 753, 330), 100);

    // No list at all draws like an empty one.
    plot.setSpectra(nullptr);
    // With a null list pointer the X maximum falls back to kMinEnergy, and painting shows the
    // no-data state again.
    plot.GetValuesMaxMin();
    plot.RedrawDataAndFrame();
    EXPECT_EQ(plot.gg, nullptr);
    EXPECT_EQ(plot.MaxXValue, kMinEnergy);
    events.clear();
    shot();
    EXPECT_EQ(events, QStringList{"nodata"});
    EXPECT_TRUE(messages.texts().isEmpty());
}

// For two spectra over 100..2000 eV at 10 and -10, the X range becomes 81..2019, 19 on each side,
// which is 1 % of the 1900 eV span. The Y range becomes -10.4..10.4.
TEST_F(FplotcvTest, FrameTicksLabelsTitlesAndTheCurvesOfCheckedSpectra) {
    load(Spectrum(100, 2000, [](int) { return 10.0; }));
    auto hidden = Spectrum(100, 2000, [](int) { return -10.0; });
    hidden->ShowItem = false;
    load(hidden);
    plot.RedrawDataAndFrame();
    ASSERT_NE(plot.gg, nullptr);
    EXPECT_EQ(plot.MinX, 81);
    EXPECT_EQ(plot.MaxX, 2019);
    // The unchecked spectrum still sets the value range.
    EXPECT_DOUBLE_EQ(plot.MinY, -10.4);
    EXPECT_DOUBLE_EQ(plot.MaxY, 10.4);

    const QImage img = shot();
    // The four frame corners are black, and the pixel just inside the corner is not, so the frame
    // line does not spill inward.
    for (auto [x, y] : {std::pair{100, 5}, {713, 5}, {100, 270}, {713, 270}})
        EXPECT_EQ(img.pixel(x, y), kBlackPixel) << x << "," << y;
    EXPECT_NE(img.pixel(101, 6), kBlackPixel);

    // X ticks every 200 eV reach 5 pixels out of the frame, above and below; none inside.
    const int px = plot.fx(1000);
    // fx maps an energy to a column: it subtracts MinX, divides by Hscale, adds the left edge at
    // 100 and rounds with CInt.
    EXPECT_EQ(px, platform::CInt((1000 - 81) / plot.Hscale + 100));
    // Rows 0..4 above the top edge at 5, and rows 271..275 below the bottom edge at 270, each hold
    // 5 tick pixels.
    EXPECT_EQ(count(img, kBlackPixel, px, 0, px, 4), 5);
    EXPECT_EQ(count(img, kBlackPixel, px, 271, px, 275), 5);
    EXPECT_NE(img.pixel(px, 276), kBlackPixel);
    EXPECT_NE(img.pixel(px, 268), kBlackPixel);
    // Nothing is ticked between the 200 eV steps.
    for (const int between : {900, 1100}) {
        const int column = plot.fx(between);
        EXPECT_EQ(darkCount(img, column, 0, column, 4), 0) << between;
        EXPECT_EQ(darkCount(img, column, 271, column, 275), 0) << between;
    }
    // Y ticks at -10, -5, 0, 5, 10: left and right of the frame.
    const int py = plot.fy(5.0);
    // The Y tick has 5 pixels left of the frame (95..99) and 4 to the right of it (714..717).
    EXPECT_EQ(count(img, kBlackPixel, 95, py, 99, py), 5);
    EXPECT_EQ(count(img, kBlackPixel, 714, py, 717, py), 4);
    // Labels under the ticks and left of them, the X title below, the Y title at the left edge.
    EXPECT_GT(darkCount(img, px - 15, 280, px + 15, 292), 10);
    EXPECT_GT(darkCount(img, 60, py - 6, 91, py + 4), 5);
    EXPECT_GT(darkCount(img, 300, 300, 560, 312), 40);
    EXPECT_GT(darkCount(img, 15, 100, 31, 200), 40);

    // The checked spectrum's blue line at its value; the unchecked one is not drawn.
    const int row = plot.fy(10.0);
    // More than 500 of the 612 columns inside the frame (101..712) are blue on that row.
    EXPECT_GT(count(img, kBlue, 101, row, 712, row), 500);
    EXPECT_EQ(count(img, kBlue, 101, plot.fy(-10.0), 712, plot.fy(-10.0)), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(FplotcvTest, ZoomedLargeValuesGetTickLabelsThatDiffer) {
    // 2.70e6..2.76e6, widened by 2 %, over 265 pixel rows: ticks every 20000 from 2.70e6.
    load(Spectrum(100, 2000, [](int e) { return 2.70e6 + (e - 100) * (0.06e6 / 1900); }));
    plot.RedrawDataAndFrame();
    const QImage img = shot();
    std::vector<QImage> labels;
    for (const double v : {2.70e6, 2.72e6, 2.74e6, 2.76e6}) {
        // TickRow gives a value's row for the canvas height. A 5-pixel tick must sit on that row,
        // with its label in the 92 columns to its left.
        const int row = platform::CInt(plot.TickRow(v, plot.height()));
        ASSERT_EQ(count(img, kBlackPixel, 95, row, 99, row), 5) << v;
        const QImage label = img.copy(Corners(0, row - 9, 91, row + 4));
        EXPECT_GT(darkCount(label, 0, 0, 91, 13), 10) << v;
        labels.push_back(label);
    }
    // Every pair of label images must differ, so each tick is labelled distinctly.
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_NE(labels[i], labels[j]) << "labels " << i << " and " << j << " read the same";
        }
    }
}

// ValueUsed marks the energies that hold data. Energies 200..299 stay unmarked, so the curve is
// drawn as two runs with no blue between them.
TEST_F(FplotcvTest, ASpectrumWithTwoRangesIsDrawnAsTwoRuns) {
    auto s = Spectrum(100, 199, [](int e) { return e; });
    for (int e = 300; e <= 399; ++e) {
        s->ValueUsed[static_cast<size_t>(e)] = true;
        s->y[2][static_cast<size_t>(e)] = e;
    }
    load(s);
    plot.RedrawDataAndFrame();
    const QImage img = shot();
    EXPECT_GT(count(img, kBlue, plot.fx(100), 6, plot.fx(199), 269), 0);
    EXPECT_GT(count(img, kBlue, plot.fx(300), 6, plot.fx(399), 269), 0);
    EXPECT_EQ(count(img, kBlue, plot.fx(199) + 1, 0, plot.fx(300) - 1, 330), 0);
}

// With the size unchanged, RedrawDataAndFrame keeps the picture and clears it before drawing, so
// unchecking a spectrum removes its curve. RedrawFrameOnly draws the frame without curves even
// after the spectrum is checked again. A resize builds a picture at the new size.
TEST_F(FplotcvTest, RebuildsFollowCheckBoxesSizeAndFrameOnlyRedraws) {
    auto s = Spectrum(100, 2000, [](int e) { return e % 100; });
    load(s);
    plot.RedrawDataAndFrame();
    const platform::Picture* first = plot.gg.get();
    EXPECT_GT(count(shot(), kBlue, 0, 0, 753, 330), 100);

    s->ShowItem = false;
    plot.RedrawDataAndFrame();
    EXPECT_EQ(plot.gg.get(), first);  // same size: the picture is kept and cleared
    EXPECT_EQ(count(shot(), kBlue, 0, 0, 753, 330), 0);

    s->ShowItem = true;
    plot.RedrawFrameOnly();
    QImage img = shot();
    EXPECT_EQ(count(img, kBlue, 0, 0, 753, 330), 0);
    EXPECT_EQ(img.pixel(100, 5), kBlackPixel);

    plot.resize(800, 400);
    plot.RedrawDataAndFrame();
    EXPECT_EQ(plot.gg->Width(), 800);
    EXPECT_EQ(plot.gg->Height(), 400);
    img = shot();
    // At 800 by 400 the frame's bottom-right corner sits 41 pixels from the right and 61 from the
    // bottom, as it does at 754 by 331 with (713, 270).
    EXPECT_EQ(img.pixel(800 - 41, 400 - 61), kBlackPixel);
    EXPECT_GT(count(img, kBlue, 0, 0, 799, 399), 100);
}

// A preferred minimum of 900 above a maximum of 600 leaves an empty view. One message names the
// bad limits, and the X range is widened to 900..910 so drawing can go on.
TEST_F(FplotcvTest, AnEmptyViewIsReportedOnceAfterTheRedrawAndWidened) {
    load(Spectrum(100, 2000));
    plot.RangeFull = false;
    plot.PreferredRange = true;
    plot.PreferredMinAuto = plot.PreferredMaxAuto = false;
    plot.PreferredMinValue = 900;
    plot.PreferredMaxValue = 600;
    plot.RedrawDataAndFrame();
    ASSERT_EQ(messages.texts().size(), 1);
    const QString text = messages.texts().first();
    EXPECT_TRUE(text.startsWith("MinMax error in fplotcv.redraw\n\nMaxX=600   MinX=900   MaxY="))
        << text.toStdString();
    EXPECT_EQ(plot.MinX, 900);
    EXPECT_EQ(plot.MaxX, 910);

    // Resizes and divider steps rebuild the same failing view: no further message.
    plot.RedrawFrameOnly();
    plot.resize(754, 320);
    plot.RedrawFrameOnly();
    plot.RedrawDataAndFrame();
    shot();
    EXPECT_EQ(messages.texts().size(), 1);

    // A good view in between, then the failure again: reported again.
    plot.PreferredMaxValue = 1200;
    plot.RedrawDataAndFrame();
    plot.PreferredMaxValue = 600;
    plot.RedrawDataAndFrame();
    EXPECT_EQ(messages.texts().size(), 2);
}

// A view reaching below zero energy is still drawn. So is a view centred outside the spectrum's
// own range, without failing.
TEST_F(FplotcvTest, ViewsReachingPastTheAxisAndTinyCanvasesAreSafe) {
    load(Spectrum(5, 20, [](int e) { return e; }));
    plot.RangeFull = false;
    plot.RangeCenter = 40;
    plot.RedrawDataAndFrame();
    EXPECT_EQ(plot.MinX, -40);
    EXPECT_EQ(plot.MaxX, 20);
    EXPECT_GT(count(shot(), kBlue, 0, 0, 753, 330), 10);

    load(Spectrum(3480, 3501));
    plot.RangeCenter = 3450;
    plot.RedrawDataAndFrame();
    shot();

    // No pixel step between the frame lines: the rebuild is skipped, the scales kept.
    const double h = plot.Hscale;
    plot.resize(141, 331);
    plot.RedrawDataAndFrame();
    plot.resize(754, 66);
    plot.RedrawDataAndFrame();
    plot.resize(0, 0);
    plot.RedrawDataAndFrame();
    shot();
    EXPECT_EQ(plot.Hscale, h);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// ItemToPlot 5 gives one message and no blue, and RedrawFrameOnly does not repeat the message.
TEST_F(FplotcvTest, AnUnknownRowIsReportedAndDrawnBlack) {
    plot.ItemToPlot = 5;
    load(Spectrum(100, 2000));
    plot.RedrawDataAndFrame();
    EXPECT_EQ(messages.texts(), QStringList{"What else is there? GetLineColor"});
    EXPECT_EQ(count(shot(), kBlue, 0, 0, 753, 330), 0);
    plot.RedrawFrameOnly();
    EXPECT_EQ(messages.texts().size(), 1);
}

// Event_Paint fills the frame's inside with BackgroundColor using the old renderer, then calls
// PaintBackground with the frame's left, right, top and bottom. It then draws the cached picture
// gg and calls PaintForeground, so the recorder lists exactly four calls.
TEST_F(FplotcvTest, PaintComposesFillBackgroundPictureForeground) {
    load(Spectrum(100, 2000, [](int) { return 10.0; }));
    load(Spectrum(100, 2000, [](int) { return -10.0; }));
    plot.BackgroundColor = 0xFFFFEE;
    plot.RedrawDataAndFrame();
    platform::GraphicsRecorder r(754, 331);
    std::vector<int> backArgs;
    plot.PaintBackground = [&](platform::Graphics& g, int x1, int x2, int y1, int y2) {
        backArgs = {x1, x2, y1, y2};
        g.DrawLine(-1, -1, -1, -1);  // a marker in the record
    };
    plot.PaintForeground = [&](platform::Graphics& g, int, int, int, int) {
        g.DrawLine(-2, -2, -2, -2);
    };
    plot.Event_Paint(r);
    ASSERT_EQ(r.calls().size(), 4u);
    EXPECT_EQ(r.calls()[0].op, "FillRect");
    EXPECT_EQ(r.calls()[0].args, (std::vector<int>{100, 5, 614, 266}));
    EXPECT_EQ(r.calls()[0].color, 0xFFFFEEu);
    EXPECT_TRUE(r.calls()[0].useOldRenderer);
    EXPECT_EQ(r.calls()[1].args.at(0), -1);
    EXPECT_EQ(r.calls()[2].op, "DrawPicture");
    EXPECT_EQ(r.calls()[2].picture, plot.gg.get());
    EXPECT_EQ(r.calls()[3].args.at(0), -2);
    // The right and bottom bounds are one past the frame's last column and row: 714 and 271
    // against 713 and 270.
    EXPECT_EQ(backArgs, (std::vector<int>{100, 714, 5, 271}));

    // The cached picture's white lets the background layer show.
    plot.PaintBackground = [](platform::Graphics& g, int, int, int, int) {
        g.ForeColor = 0x00FF00;
        g.FillRect(300, 100, 5, 5);
    };
    plot.PaintForeground = nullptr;
    const QImage img = shot();
    // The background's green shows through the picture at (302, 102); elsewhere the fill colour
    // shows.
    EXPECT_EQ(img.pixel(302, 102), 0xFF00FF00u);
    EXPECT_EQ(img.pixel(400, 102), 0xFFFFFFEEu);
}

// With DoubleBuffering true, painting builds ggg once and afterwards draws only that picture. A
// resize remakes it at the new width. With buffering off, gg is drawn again while ggg is kept.
TEST_F(FplotcvTest, DoubleBufferIsMadeOnceAndRemadeOnResize) {
    load(Spectrum(100, 2000));
    plot.RedrawDataAndFrame();
    bool buffered = false;
    plot.DoubleBuffering = [&] { return buffered; };
    shot();
    EXPECT_EQ(plot.ggg, nullptr);
    buffered = true;
    QImage img = shot();
    ASSERT_NE(plot.ggg, nullptr);
    const platform::Picture* first = plot.ggg.get();
    // Buffered, the margins are white whatever was beneath.
    EXPECT_EQ(img.pixel(50, 300), 0xFFFFFFFFu);
    platform::GraphicsRecorder r(754, 331);
    plot.Event_Paint(r);
    // A buffered paint is a single DrawPicture of the buffer.
    ASSERT_EQ(r.calls().size(), 1u);
    EXPECT_EQ(r.calls()[0].picture, first);
    EXPECT_EQ(plot.ggg.get(), first);
    plot.resize(760, 331);
    shot();
    EXPECT_NE(plot.ggg.get(), nullptr);
    EXPECT_EQ(plot.ggg->Width(), 760);
    // Turned off, the buffer is kept but not used.
    buffered = false;
    platform::GraphicsRecorder r2(760, 331);
    plot.Event_Paint(r2);
    EXPECT_EQ(r2.callsOf("DrawPicture").at(0).picture, plot.gg.get());
    EXPECT_NE(plot.ggg, nullptr);
}

// Moves with no button held reach MouseMove, and Leave reaches MouseExit. Presses reach MouseDown,
// where IsContextualClick is true for a right click or a Control-left click; a middle press does
// not reach MouseDown at all.
TEST_F(FplotcvTest, MouseEventsReachTheOwner) {
    std::vector<std::pair<int, int>> moves;
    std::vector<bool> contextual;
    int exits = 0;
    plot.MouseMove = [&](int x, int y) { moves.push_back({x, y}); };
    plot.MouseDown = [&](int, int) {
        contextual.push_back(plot.IsContextualClick());
        return false;
    };
    plot.MouseExit = [&] { ++exits; };

    QMouseEvent move(QEvent::MouseMove, QPointF(120, 40), QPointF(120, 40), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &move);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{120, 40}}));

    auto press = [&](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(200, 50), QPointF(200, 50), button, button,
                      modifiers);
        QApplication::sendEvent(&plot, &e);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(200, 50), QPointF(200, 50), button,
                       Qt::NoButton, modifiers);
        QApplication::sendEvent(&plot, &up);
    };
    press(Qt::LeftButton, Qt::NoModifier);
    press(Qt::RightButton, Qt::NoModifier);
    press(Qt::LeftButton, Qt::ControlModifier);
    press(Qt::MiddleButton, Qt::NoModifier);  // neither a plain nor a contextual click
    EXPECT_EQ(contextual, (std::vector<bool>{false, true, true}));

    // While a button is held the moves belong to that press: no cursor tracking.
    QMouseEvent held(QEvent::MouseMove, QPointF(130, -20), QPointF(130, -20), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // A move with the left button held is not passed to MouseMove, and once the presses are
    // released no click is contextual.
    QApplication::sendEvent(&plot, &held);
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_FALSE(plot.IsContextualClick());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&plot, &leave);
    EXPECT_EQ(exits, 1);
}
