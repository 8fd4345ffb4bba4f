// The divider between the plots, the 300-pixel rule on resizing and closing the main window.

#include <QTest>

#include "AppFixture.h"
#include "app/PlotWindow.h"
#include "plots/fplotcv.h"

namespace {

class DividerTest : public StartedAppFixture {
protected:
    // Mouse actions at content coordinates, delivered to the plot under the point as a user's
    // would be.
    QWidget* plotAt(QPoint p) const {
        return window->rawplot->geometry().contains(p) ? static_cast<QWidget*>(window->rawplot)
                                                       : window->diffplot;
    }
    void press(QPoint p) {
        pressed = plotAt(p);
        QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier,
                          pressed->mapFrom(window->Content(), p));
    }
    void moveTo(QPoint p) {  // the pressed plot keeps the mouse while the button is down
        QWidget* target = pressed != nullptr ? pressed : plotAt(p);
        QTest::mouseMove(target, target->mapFrom(window->Content(), p));
    }
    void release(QPoint p) {
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier,
                            pressed->mapFrom(window->Content(), p));
        pressed = nullptr;
    }
    void drag(QPoint from, QPoint to) {
        press(from);
        moveTo(to);
        release(to);
    }

    QRect upper() const { return window->rawplot->geometry(); }
    QRect lower() const { return window->diffplot->geometry(); }

    QWidget* pressed = nullptr;
};

TEST_F(DividerTest, BandLiesBetweenThePlotsMarginsWithStrictEdges) {
    struct Point {
        int x, y;
        bool inBand;
    };
    const Point points[] = {
        {101, 320, true},  {713, 320, true},  {400, 306, true},  {400, 334, true},
        {100, 320, false}, {714, 320, false}, {400, 305, false}, {400, 335, false},
        {50, 330, false},  {400, 100, false},
    };
    for (const Point& p : points) {
        EXPECT_EQ(window->InDividerBand(p.x, p.y), p.inBand) << p.x << "," << p.y;
        moveTo(QPoint(p.x, p.y));
        EXPECT_EQ(window->Content()->cursor().shape(),
                  p.inBand ? Qt::SplitVCursor : Qt::ArrowCursor)
            << p.x << "," << p.y;
    }
    // A press outside the band is not taken: moving afterwards resizes nothing.
    press(QPoint(400, 305));
    moveTo(QPoint(400, 200));
    release(QPoint(400, 200));
    EXPECT_EQ(upper(), QRect(0, 0, 754, 330));
}

TEST_F(DividerTest, DragKeepsThePlotsWithinTheirLimits) {
    drag(QPoint(400, 320), QPoint(400, 300));
    EXPECT_EQ(upper(), QRect(0, 0, 754, 310));
    EXPECT_EQ(lower(), QRect(0, 310, 754, 351));

    drag(QPoint(400, 300), QPoint(400, -500));
    EXPECT_EQ(upper(), QRect(0, 0, 754, 260));
    EXPECT_EQ(lower(), QRect(0, 260, 754, 401));

    drag(QPoint(400, 250), QPoint(400, 2000));
    EXPECT_EQ(upper(), QRect(0, 0, 754, 361));
    EXPECT_EQ(lower(), QRect(0, 361, 754, 300));
    EXPECT_EQ(window->Content()->cursor().shape(), Qt::ArrowCursor) << "arrow after the release";

    // Sideways only: nothing changes; the drag measures from its press, not its last step.
    press(QPoint(400, 350));
    moveTo(QPoint(600, 350));
    EXPECT_EQ(upper().height(), 361);
    moveTo(QPoint(10, 330));
    EXPECT_EQ(upper().height(), 341);
    moveTo(QPoint(10, 340));
    EXPECT_EQ(upper().height(), 351);
    release(QPoint(10, 340));
    EXPECT_EQ(window->DividingLineAtStart, 361);
    EXPECT_EQ(window->startingY, 350);
    EXPECT_EQ(window->currentY, 340);
}

TEST_F(DividerTest, ResizingKeepsTheLowerPlotAtLeast300High) {
    drag(QPoint(400, 320), QPoint(400, 2000));
    ASSERT_EQ(upper().height(), 361);

    window->setContentSize(966, 641);
    EXPECT_EVENTUALLY_EQ(window->Height(), 641);
    EXPECT_EQ(upper(), QRect(0, 0, 754, 341));
    EXPECT_EQ(lower(), QRect(0, 341, 754, 300));
    EXPECT_EQ(lower().bottom(), 640);

    window->setContentSize(1100, 800);
    EXPECT_EVENTUALLY_EQ(window->Height(), 800);
    EXPECT_EQ(upper(), QRect(0, 0, 888, 341)) << "the upper plot never grows by a resize";
    EXPECT_EQ(lower(), QRect(0, 341, 888, 459));

    // The end of a resize redraws with the data; the rule holds then too.
    window->setContentSize(966, 661);
    EXPECT_EVENTUALLY_EQ(window->Height(), 661);
    waitForResizeToSettle();
    EXPECT_EQ(upper(), QRect(0, 0, 754, 341));
    EXPECT_EQ(lower(), QRect(0, 341, 754, 320));
}

TEST_F(DividerTest, ClosingTheMainWindowQuits) {
    window->close();
    EXPECT_EQ(messages->quitCount(), 1);
    EXPECT_EQ(messages->entries().back().exitCode, 0);
}

}  // namespace
