// The results window with real widgets: the table it shows, the sizes that follow its columns,
// the even-row colour, excluding cells by press and release, whole columns by a heading press,
// its place near the screen's right edge and its close box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>

#include "AugerTableTexts.h"
#include "RecordingMessages.h"
#include "UiTestHelpers.h"
#include "platform/ListBox.h"
#include "quant/QuantWindow.h"
#include "spectra/GlobalHere.h"

using AugerTableTexts::Entry;

namespace {

// The tint expected behind rows 0 and 2 but not row 1, so "even" counts rows from zero.
const QRgb kEvenRow = qRgb(206, 238, 246);
// The grey an armed cell is painted with; greyPixels counts pixels of exactly this colour.
const QRgb kArmed = qRgb(200, 200, 200);

// Every test starts with three checked spectra, two checked lines and heights (1, 3) in each row,
// and the window is shown and exposed before the test body runs.
class QuantWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalHere::reset();
        // The fourth field of each row in lists.lines indexes this vector, so Fe is entry 0 and C
        // is entry 1; O is used only when a test adds a third line.
        GlobalHere::Auger = {Entry("Fe", 2, true, 679, 720, 0.2),
                             Entry("C", 1, true, 240, 300, 0.5),
                             Entry("O", 1, true, 480, 530, 0.5)};
        lists.spectra = {{"a (1)", true}, {"b (1)", true}, {"c (1)", true}};
        // With two checked lines the list has five columns: the hidden column 0, the names, Fe, C
        // and an empty margin column.
        lists.lines = {{"Fe 2", "679", "720", 0, true}, {"C 1", "240", "300", 1, true}};
        // Heights (1, 3) in every row.
        setHeights({{1.0, 3.0}, {1.0, 3.0}, {1.0, 3.0}});
        // The window gets its lists through this reader, and the lambda captures this fixture, so
        // a test can edit lists and then call UpdateTable. TearDown sets the reader back to
        // nullptr so the lambda does not outlive the fixture.
        QuantWindow::SetListsReader([this] { return lists; });
        results = QuantWindow::instance();
        results->UpdateTable();
        results->show();
        // The window must be exposed before visualRect positions and rendered pixels mean
        // anything; ASSERT in SetUp stops the test if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(results));
        list = results->LBresults;
    }
    void TearDown() override {
        // Each test gets a new window, so no exclusions or widths carry over; the reader is
        // cleared only after the window is gone.
        QuantWindow::destroyInstance();
        QuantWindow::SetListsReader(nullptr);
        GlobalHere::reset();
    }

    // rows[s][q] is the height of spectrum s for line q. redim takes the last index of each
    // dimension, so three rows of two give redim(2, 1). rows must not be empty, because front() is
    // read. ElementHiX is only sized, not filled.
    static void setHeights(const std::vector<std::vector<double>>& rows) {
        const int m = static_cast<int>(rows.size());
        const int n = static_cast<int>(rows.front().size());
        GlobalHere::ElementHiX.redim(m - 1, n - 1);
        GlobalHere::ElementQuant.redim(m - 1, n - 1);
        for (int s = 0; s < m; ++s) {
            for (int q = 0; q < n; ++q) {
                GlobalHere::ElementQuant.set(s, q,
                                             rows[static_cast<size_t>(s)][static_cast<size_t>(q)]);
            }
        }
    }

    // Starts at column 1 to skip the hidden column, so with two lines it returns the name, Fe, C
    // and the empty margin cell.
    QStringList row(int r) const {
        QStringList out;
        for (int c = 1; c < list->columnCount(); ++c) out << list->Cell(r, c);
        return out;
    }
    // Positions are in viewport coordinates, the same ones the mouse helpers send events to.
    QPoint centre(int r, int c) const {
        return list->visualRect(list->model()->index(r, c)).center();
    }
    QRect cellRect(int r, int c) const { return list->visualRect(list->model()->index(r, c)); }
    // Renders the viewport again on each call, so the count shows the paint state at that moment.
    int greyPixels(int r, int c) const {
        return CountPixels(Render(list->viewport()), cellRect(r, c), kArmed);
    }
    void press(int r, int c) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre(r, c));
    }
    void moveTo(const QPoint& at) { QTest::mouseMove(list->viewport(), at); }
    void release(const QPoint& at) {
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The point is the middle of the section in header-viewport coordinates. mouseClick sends both
    // the press and the release.
    void pressHeading(int column) {
        QHeaderView* header = list->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    RecordingMessages messages;
    QuantLists lists;
    QuantWindow* results = nullptr;
    platform::ListBox* list = nullptr;
};

}  // namespace

// Heights 1 and 3 sum to 4, so the row shows 1/4 = 25.0 and 3/4 = 75.0; the margin cell is empty.
TEST_F(QuantWindowTest, TheTableShowsTheCheckedRowsAndItsHeader) {
    EXPECT_EQ(results->windowTitle(), QStringLiteral("QuantWindow"));
    ASSERT_EQ(list->ListCount(), 3);
    ASSERT_EQ(list->columnCount(), 5);
    EXPECT_EQ(row(0), (QStringList{"a (1)", "25.0", "75.0", ""}));
    EXPECT_EQ((QStringList{list->Heading(0), list->Heading(1), list->Heading(2), list->Heading(3),
                           list->Heading(4)}),
              (QStringList{" ", "Name", "Fe ", "C ", " "}));
    // LBheader holds two rows, line numbers and sensitivity factors (0.2 shown as 0.200). It is
    // disabled, so it takes no presses.
    platform::ListBox* header = results->LBheader;
    ASSERT_EQ(header->columnCount(), 5);
    EXPECT_EQ((QStringList{header->Cell(0, 1), header->Cell(0, 2), header->Cell(0, 3),
                           header->Cell(0, 4)}),
              (QStringList{"Line Number ", "2", "1", ""}));
    EXPECT_EQ((QStringList{header->Cell(1, 1), header->Cell(1, 2), header->Cell(1, 3),
                           header->Cell(1, 4)}),
              (QStringList{"10kV Sens. Factor ", "0.200", "0.500", ""}));
    EXPECT_FALSE(header->isEnabled());
    // Element columns right-aligned in both lists, the names left as the list has them.
    EXPECT_TRUE(list->item(0, 2)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(header->item(0, 3)->textAlignment() & Qt::AlignRight);
    EXPECT_FALSE(list->item(0, 1)->textAlignment() & Qt::AlignRight);
    // Width 0 hides column 0; the name column is 150 wide and each element column 40.
    EXPECT_EQ(list->columnWidth(0), 0);
    EXPECT_EQ(list->columnWidth(1), 150);
    EXPECT_EQ(list->columnWidth(3), 40);
    EXPECT_EQ(header->columnWidth(2), 40);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
}

// The window is 206 wide with no element column and gains 40 per checked line: 3 lines give 326
// and 1 gives 246. Both lists are 40 narrower. Minimum and maximum widths are equal, so only the
// height can change.
TEST_F(QuantWindowTest, TheWidthFollowsTheColumnsAndOnlyTheHeightIsTheUsers) {
    struct Case {
        std::vector<bool> checked;
        int width;
    };
    lists.lines.push_back({"O 1", "480", "530", 2, true});
    // Three lines need three height columns in every row.
    setHeights({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    for (const Case& c : {Case{{false, false, false}, 206}, Case{{true, true, true}, 326},
                          Case{{true, false, false}, 246}}) {
        for (size_t q = 0; q < 3; ++q) lists.lines[q].checked = c.checked[q];
        results->UpdateTable();
        EXPECT_EQ(results->Width(), c.width);
        EXPECT_EQ(list->width(), c.width - 40);
        EXPECT_EQ(results->LBheader->width(), c.width - 40);
        EXPECT_EQ(results->minimumWidth(), c.width);
        EXPECT_EQ(results->maximumWidth(), c.width);
    }
    EXPECT_EQ(results->WindowWidthDelta, 40);
    const int before = results->Height();
    // The resize is handled through events, so the checks wait for it; the list starts 255 high
    // and grows by the same 100.
    results->resize(results->width(), results->height() + 100);
    EXPECT_EVENTUALLY_EQ(results->Height(), before + 100);
    EXPECT_EVENTUALLY_EQ(list->height(), 255 + 100);  // the table follows the height
}

TEST_F(QuantWindowTest, EvenRowsAreTinted) {
    const QImage image = Render(list->viewport());
    // The empty end of the name cells, away from their text.
    const QPoint inRow0 = cellRect(0, 1).topRight() + QPoint(-3, 3);
    const QPoint inRow1 = cellRect(1, 1).topRight() + QPoint(-3, 3);
    const QPoint inRow2 = cellRect(2, 1).topRight() + QPoint(-3, 3);
    EXPECT_EQ(image.pixel(inRow0), kEvenRow);
    EXPECT_NE(image.pixel(inRow1), kEvenRow);
    EXPECT_EQ(image.pixel(inRow2), kEvenRow);
}

TEST_F(QuantWindowTest, PressAndReleaseOnOneCellFlipsItGreyWhilePressed) {
    EXPECT_EQ(greyPixels(1, 3), 0);
    press(1, 3);
    // More than half of the cell's area turns grey on the press alone.
    EXPECT_GT(greyPixels(1, 3), cellRect(1, 3).width() * cellRect(1, 3).height() / 2);
    EXPECT_EQ(row(1), (QStringList{"b (1)", "25.0", "75.0", ""})) << "nothing flips yet";
    release(centre(1, 3));
    EXPECT_EQ(greyPixels(1, 3), 0);
    // With C excluded in row 1, Fe is the whole sum: 1/1 gives 100.0, and the excluded cell shows
    // "-".
    EXPECT_EQ(row(1), (QStringList{"b (1)", "100.0", "-", ""}));
    // The press is taken by the table, so it does not become a row selection.
    EXPECT_EQ(list->ListIndex(), -1) << "a press on the table selects no row";

    // Once more takes it back.
    press(1, 3);
    release(centre(1, 3));
    EXPECT_EQ(row(1), (QStringList{"b (1)", "25.0", "75.0", ""}));
}

TEST_F(QuantWindowTest, APressThatLeavesItsCellOrTheListFlipsNothing) {
    // Off to the next cell and back.
    press(0, 2);
    // Dragging onto another cell disarms the press for good; a later release, even on the first
    // cell, flips nothing.
    moveTo(centre(0, 3));
    EXPECT_EQ(greyPixels(0, 2), 0) << "the grey goes as the pointer leaves the cell";
    moveTo(centre(0, 2));
    EXPECT_EQ(greyPixels(0, 2), 0) << "coming back does not arm it again";
    release(centre(0, 2));
    EXPECT_EQ(row(0), (QStringList{"a (1)", "25.0", "75.0", ""}));

    // Out of the list, released there.
    press(0, 2);
    moveTo(QPoint(list->viewport()->width() + 20, centre(0, 2).y()));
    EXPECT_EQ(greyPixels(0, 2), 0);
    release(QPoint(list->viewport()->width() + 20, centre(0, 2).y()));
    EXPECT_EQ(row(0), (QStringList{"a (1)", "25.0", "75.0", ""}));

    // The pointer leaves the list while the cell is armed.
    press(0, 2);
    ASSERT_GT(greyPixels(0, 2), 0);
    // Sending Leave straight to the viewport covers the pointer leaving without a move event
    // inside the list.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list->viewport(), &leave);
    EXPECT_EQ(greyPixels(0, 2), 0);
    release(centre(0, 2));
    EXPECT_EQ(row(0), (QStringList{"a (1)", "25.0", "75.0", ""}));

    // A press on a name arms nothing and selects nothing.
    press(0, 1);
    release(centre(0, 1));
    EXPECT_EQ(row(0), (QStringList{"a (1)", "25.0", "75.0", ""}));
    EXPECT_EQ(list->ListIndex(), -1);
}

TEST_F(QuantWindowTest, AHeadingPressFlipsTheWholeColumnByItsFirstCell) {
    // Row 0's C is included, so the whole column is excluded; every row then shows Fe 100.0 and C
    // "-".
    pressHeading(3);
    EXPECT_EQ(row(0), (QStringList{"a (1)", "100.0", "-", ""}));
    EXPECT_EQ(row(2), (QStringList{"c (1)", "100.0", "-", ""}));
    // First cell excluded, the others mixed: the whole column comes back.
    press(1, 3);
    release(centre(1, 3));
    EXPECT_EQ(row(1), (QStringList{"b (1)", "25.0", "75.0", ""}));
    pressHeading(3);
    // row(r)[2] is the C cell: the name is at 0 and Fe at 1.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(row(r)[2], QStringLiteral("75.0")) << r;
    // Only the last cell excluded: the first is included, so the whole column goes.
    press(2, 3);
    release(centre(2, 3));
    pressHeading(3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(row(r)[2], QStringLiteral("-")) << r;
    // Row 0's C is excluded here, so this press includes the whole column again before the Name
    // heading is tried.
    pressHeading(3);

    // The Name heading flips flags nobody reads; nothing is sorted.
    pressHeading(1);
    EXPECT_EQ(row(0), (QStringList{"a (1)", "25.0", "75.0", ""}));
    EXPECT_EQ(list->Cell(2, 1), QStringLiteral("c (1)"));
}

TEST_F(QuantWindowTest, ARebuildClearsTheExclusions) {
    // Fe excluded in every row plus row 0's C leaves row 0 with no included cell, so both show
    // "-".
    pressHeading(2);
    press(0, 3);
    release(centre(0, 3));
    EXPECT_EQ(row(0), (QStringList{"a (1)", "-", "-", ""}));
    lists.spectra[1].checked = false;
    // The rebuild drops spectrum b, so c moves up to row 1, and every exclusion is gone.
    results->UpdateTable();
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(row(0), (QStringList{"a (1)", "25.0", "75.0", ""}));
    EXPECT_EQ(row(1), (QStringList{"c (1)", "25.0", "75.0", ""}));
}

TEST_F(QuantWindowTest, MessagesOfEmptyMatricesAndOfCountsThatNoLongerMatch) {
    // The lists changed since the rebuild: a refill says so and fills from the table.
    lists.lines[1].checked = false;
    lists.spectra.push_back({"d (1)", true});
    // The table was built with two lines and three spectra, so the refill that follows the release
    // reports the line count first (Error 1) and then the spectrum count (Error 2). It still fills
    // from the table's own rows and columns, with row 0's Fe excluded.
    press(0, 2);
    release(centre(0, 2));
    EXPECT_EQ(messages.texts(),
              (QStringList{"Error 1 in update-values", "Error 2 in update-values"}));
    EXPECT_EQ(row(0), (QStringList{"a (1)", "-", "100.0", ""}));

    messages.clear();
    // An empty ElementHiX makes UpdateTable fail with a message and leaves the previous rows,
    // including the exclusion, in place.
    GlobalHere::ElementHiX.redim(-1, -1);
    results->UpdateTable();
    EXPECT_EQ(messages.texts(), QStringList{"Error in QuantWindow Update-Table"});
    EXPECT_EQ(list->ListCount(), 3) << "the table stays as it was";
    EXPECT_EQ(row(0), (QStringList{"a (1)", "-", "100.0", ""}));
}

TEST_F(QuantWindowTest, ClearingEmptiesRowsColumnsAndMaps) {
    // The excluded Fe column must not survive ClearTable: the counts go to zero and column 2
    // becomes the blank-headed margin.
    pressHeading(2);
    results->ClearTable();
    EXPECT_EQ(list->ListCount(), 0);
    // With no element column the list keeps three columns: hidden, name and margin. This matches
    // the 206-pixel width.
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_EQ(results->LBheader->columnCount(), 3);
    EXPECT_EQ(results->ElementSelCount(), 0);
    EXPECT_EQ(results->SpectrumSelCount(), 0);
    EXPECT_EQ(results->Width(), 206);
    EXPECT_EQ(list->Heading(2), QStringLiteral(" "));
    // A heading press on the empty table does nothing.
    pressHeading(1);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
}

TEST_F(QuantWindowTest, NearTheScreensRightEdgeItStaysFivePixelsInside) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The arguments are the main window's left, top and width. Here left + 400 + 5 would pass the
    // area, so the window is pulled back until its right edge is 5 pixels inside.
    results->PositionOnScreen(area.right() - 300, area.top() + 40, 400);
    EXPECT_EQ(results->Left() + results->Width(), area.left() + area.width() - 5);
    EXPECT_EQ(results->Top(), area.top() + 40);
    results->PositionOnScreen(area.left(), area.top() + 10, 100);
    // A main window at area.left() and 100 wide puts this window 5 pixels past its right edge.
    EXPECT_EQ(results->Left(), area.left() + 105) << "room beside the main window";
    EXPECT_EQ(results->Top(), area.top() + 10);
}

TEST_F(QuantWindowTest, TheCloseBoxHidesTheWindowWithItsTable) {
    // The Fe exclusion is made before closing so the test can see that hiding keeps it.
    pressHeading(2);
    results->close();
    EXPECT_FALSE(results->isVisible());
    ASSERT_EQ(QuantWindow::existing(), results) << "hidden, not destroyed";
    results->show();
    EXPECT_EQ(row(0), (QStringList{"a (1)", "-", "100.0", ""}));
    // With true the close is not cancelled, unlike the close box above, which only hides.
    EXPECT_FALSE(results->Event_CancelClose(true)) << "quitting closes it";
}
