// The spectra list: Shift ranges, the arrow keys with "Highlight Selected Only", the contextual
// click, the number popup, the status line, the two deletions and the range switches.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <map>

#include "AppFixture.h"
#include "app/PlotWindow.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

namespace {

// Fixture for the spectra-list tests: it builds on StartedAppFixture, so each test starts with the
// main window up, and its helpers read the state back from the list, the number popup and
// GlobalHere::DataArray.
class SpectraListTest : public StartedAppFixture {
protected:
    // Rows with these texts, each paired with a spectrum of its own, all checked.
    void addRows(const QStringList& names) { appendRows(names, /*checked=*/true); }

    // A user's click in the check box of a row.
    void clickCheck(int row, bool shift = false) {
        // The fixture's shiftDown flag is set along with the event modifier, and it is cleared
        // right after the click so later helper calls see no Shift.
        shiftDown = shift;
        // The click lands at the centre of the row's check-box rectangle in column 0, so it
        // toggles the check; a click elsewhere in the row only highlights it, as
        // ContextualClickLeavesNoRowHighlighted shows.
        QTest::mouseClick(window->LB->viewport(), Qt::LeftButton,
                          shift ? Qt::ShiftModifier : Qt::NoModifier,
                          window->LB->checkBoxRect(row, 0).center());
        shiftDown = false;
    }

    // Every popup entry in order, including the leading "Select..." or "...".
    QStringList popupItems() const {
        QStringList out;
        for (int i = 0; i < window->PMnumbers->ListCount(); ++i) out << window->PMnumbers->List(i);
        return out;
    }

    // One character per record of DataArray, '1' when ShowItem is set; comparing it with checks()
    // shows that the list's checks and the records' flags agree row by row.
    QString showItems() const {
        QString out;
        for (const auto& r : GlobalHere::DataArray) out += r->ShowItem ? u'1' : u'0';
        return out;
    }
};

// With anchor 2, a Shift-click sets every row from the anchor to the clicked row to the clicked
// row's new state, and rows outside that range keep theirs.
TEST_F(SpectraListTest, ShiftClicksCheckRangesFromTheAnchor) {
    addRows({"r (1)", "r (2)", "r (3)", "r (4)", "r (5)", "r (6)"});
    setChecks("000000");

    clickCheck(3, true);  // the first Shift-click after start ranges from row 0
    EXPECT_EQ(checks(), QStringLiteral("111100"));
    EXPECT_EQ(window->LastLbRowChecked, 0);

    // A plain click on row 2 both toggles it and makes it the anchor.
    setChecks("100000");
    clickCheck(2);
    EXPECT_EQ(checks(), QStringLiteral("101000"));
    EXPECT_EQ(window->LastLbRowChecked, 2);
    // Rows 2 to 5 take row 5's new checked state; row 0 lies outside the range and stays checked,
    // giving "101111".
    clickCheck(5, true);
    EXPECT_EQ(checks(), QStringLiteral("101111"));
    EXPECT_EQ(window->LastLbRowChecked, 2) << "the anchor stays";
    clickCheck(0, true);  // unchecks row 0, so rows 0 to 2 are unchecked
    EXPECT_EQ(checks(), QStringLiteral("000111"));
    clickCheck(2, true);  // on the anchor itself: only that row
    EXPECT_EQ(checks(), QStringLiteral("001111"));
    // The range clicks changed ShowItem in step with the check boxes.
    EXPECT_EQ(showItems(), checks());
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(4 of 6 Selected)"));

    // Bulk changes by code are no clicks: the anchor stays where the user put it.
    clickCheck(4);
    // Select All followed by Invert leaves every row unchecked, and neither call moves
    // LastLbRowChecked away from 4.
    window->SelectAllSpectra();
    window->BBselectInvert_Action();
    EXPECT_EQ(checks(), QStringLiteral("000000"));
    EXPECT_EQ(window->LastLbRowChecked, 4);
    EXPECT_EQ(window->LB->ListIndex(), -1) << "a check-box click highlights nothing";
}

// Deleting rows leaves the anchor at 4, past the end of the two rows that remain; a Shift-click
// then toggles only the clicked row, and the next plain click resets the anchor.
TEST_F(SpectraListTest, ShiftClickAfterDeletionBeyondTheAnchorChangesOnlyTheClickedRow) {
    addRows({"r (1)", "r (2)", "r (3)", "r (4)", "r (5)"});
    clickCheck(4);
    clickCheck(4);  // anchor 4, row 4 checked again
    setChecks("11001");
    // The confirmation box is answered before it appears, so the deletion goes ahead;
    // DeleteSomeSpectra(true) removes the three checked rows of "11001".
    messages->answerNext(true);
    window->DeleteSomeSpectra(true);  // leaves two rows
    ASSERT_EQ(window->LB->ListCount(), 2);
    setChecks("00");
    clickCheck(1, true);
    EXPECT_EQ(checks(), QStringLiteral("01"));
    EXPECT_EQ(window->LastLbRowChecked, 4);
    clickCheck(0);
    EXPECT_EQ(window->LastLbRowChecked, 0);
}

TEST_F(SpectraListTest, ArrowKeysStepOverCheckedRowsOnlyWhileHighlightSelectedOnlyIsOn) {
    addRows({"a (1)", "a (2)", "a (3)", "a (4)"});
    window->LB->setFocus();
    struct Step {
        const char* checks;
        int highlight;
        Qt::Key key;
        int expected;
    };
    // Each step gives the checks, the starting highlight (-1 for none), the key and the expected
    // highlight. For example, "1001" Down from 0 skips unchecked rows 1 and 2 and lands on 3; Down
    // from 3 stays at 3 because no checked row lies below; "0110" Down from none goes to the first
    // checked row, 1.
    const Step steps[] = {
        {"1001", 0, Qt::Key_Down, 3}, {"1001", 3, Qt::Key_Down, 3},  {"1001", 3, Qt::Key_Up, 0},
        {"0001", 3, Qt::Key_Up, 3},   {"0110", -1, Qt::Key_Down, 1}, {"0110", -1, Qt::Key_Up, -1},
        {"1000", 0, Qt::Key_Down, 0}, {"0101", 0, Qt::Key_Down, 1},
    };
    // The option is switched on once, so every step in the table runs with it on.
    window->CBhighlight->setChecked(true);
    for (const Step& s : steps) {
        setChecks(QString::fromLatin1(s.checks));
        window->LB->setListIndex(s.highlight);
        QTest::keyClick(window->LB, s.key);
        EXPECT_EQ(window->LB->ListIndex(), s.expected)
            << s.checks << " from " << s.highlight << (s.key == Qt::Key_Up ? " up" : " down");
    }
    // Off: the list moves its highlight its own way, onto unchecked rows too.
    window->CBhighlight->setChecked(false);
    // With the option off, Down from row 0 moves onto row 1 even though that row is unchecked.
    setChecks("1001");
    window->LB->setListIndex(0);
    QTest::keyClick(window->LB, Qt::Key_Down);
    EXPECT_EQ(window->LB->ListIndex(), 1);
}

TEST_F(SpectraListTest, ContextualClickLeavesNoRowHighlighted) {
    addRows({"a (1)", "a (2)", "a (3)"});
    window->LB->setListIndex(0);
    // The centre of row 2's item rectangle lies beside the check box, so the clicks there
    // highlight without checking.
    const QPoint row2 = window->LB->visualItemRect(window->LB->item(2, 0)).center();
    QTest::mouseClick(window->LB->viewport(), Qt::RightButton, Qt::NoModifier, row2);
    EXPECT_EQ(window->LB->ListIndex(), -1);
    QTest::mouseClick(window->LB->viewport(), Qt::LeftButton, Qt::NoModifier, row2);
    EXPECT_EQ(window->LB->ListIndex(), 2);
    EXPECT_EQ(checks(), QStringLiteral("111")) << "a click beside the check box checks nothing";
}

// Area numbers sort by value, so (10) comes after (2); the same number under different names is
// listed once; rows without a number give only "Select...", and an empty list gives "...". After
// each rebuild the popup is back on item 0.
TEST_F(SpectraListTest, NumberPopupListsTheAreaNumbersInNumericOrder) {
    struct Case {
        QStringList rows;
        QStringList items;
    };
    const Case cases[] = {
        {{"a (1)", "a (2)", "b (1)", "b (10)"}, {"Select...", "all (1)", "all (2)", "all (10)"}},
        {{"x (1)", "y (1)"}, {"Select...", "all (1)"}},
        {{"s (10)", "s (2)", "s (1)"}, {"Select...", "all (1)", "all (2)", "all (10)"}},
        {{"plain", "odd)"}, {"Select..."}},
        {{}, {"..."}},
    };
    for (const Case& c : cases) {
        // Emptying the list first makes each case start from no rows and a fresh popup.
        window->DeleteAllSpectra();
        addRows(c.rows);
        EXPECT_EQ(popupItems(), c.items) << c.rows.join(u',').toStdString();
        EXPECT_EQ(window->PMnumbers->ListIndex(), 0);
    }
}

// "all (1)" checks exactly the rows numbered 1 and unchecks every other row, so "0110" becomes
// "1001". It also resets the popup to item 0, clears the highlight and updates the status line.
TEST_F(SpectraListTest, ChoosingAnAreaNumberChecksExactlyItsSpectra) {
    addRows({"x (1)", "x (2)", "x (10)", "y (1)"});
    setChecks("0110");
    window->LB->setListIndex(2);
    window->PMnumbers->setListIndex(1);  // "all (1)"
    EXPECT_EQ(checks(), QStringLiteral("1001")) << "(1) does not match (10)";
    EXPECT_EQ(showItems(), QStringLiteral("1001"));
    EXPECT_EQ(window->PMnumbers->ListIndex(), 0);
    EXPECT_EQ(window->LB->ListIndex(), -1);
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(2 of 4 Selected)"));

    setChecks("0110");
    // With Shift down, the choice only adds checks: rows 0 and 3 join 1 and 2.
    shiftDown = true;
    window->PMnumbers->setListIndex(1);
    shiftDown = false;
    EXPECT_EQ(checks(), QStringLiteral("1111")) << "with Shift the others keep their checks";
}

TEST_F(SpectraListTest, ChoosingSelectInThePopupClearsTheHighlightAndKeepsTheChecks) {
    // The user opens the popup and chooses the item already shown, "Select..." (or "..." when
    // the list is empty): no index changes, yet the choice resets the highlight.
    const auto chooseFirstItem = [this] {
        // The item is chosen through the popup's own view, the way a user's click reaches it, and
        // not through setListIndex.
        platform::PopupMenu* popup = window->PMnumbers;
        popup->showPopup();
        QAbstractItemView* view = popup->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 0)).center());
        EXPECT_EQ(popup->ListIndex(), 0);
    };
    addRows({"x (1)", "x (2)"});
    setChecks("01");
    window->LB->setListIndex(1);
    chooseFirstItem();
    EXPECT_EQ(window->LB->ListIndex(), -1);
    EXPECT_EQ(checks(), QStringLiteral("01"));

    // Choosing a number runs the handler once (its own reset to item 0 comes back muted).
    int changes = 0;
    // The original handler is wrapped so that its calls can be counted while it still does its
    // work.
    const auto handler = window->PMnumbers->Change;
    window->PMnumbers->Change = [&] {
        ++changes;
        handler();
    };
    window->PMnumbers->showPopup();
    QAbstractItemView* view = window->PMnumbers->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 0)).center());
    // The wrapper counts the user's choice and the popup's own reset to item 0, which is 2 calls.
    // The checks show the work was done once: only row 0 carries number 1, so "01" becomes "10".
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(checks(), QStringLiteral("10"));
}

// The status line is empty while there are no rows. Invert turns "10100" into "01011" in both the
// checks and ShowItem. Clearing every spectrum empties the status line again and disables QuantLB
// and Qadd.
TEST_F(SpectraListTest, StatusLineCountsCheckedRows) {
    EXPECT_EQ(window->STselectionStatus->text(), QString());
    addRows({"a (1)", "a (2)", "a (3)", "a (4)", "a (5)"});
    setChecks("10100");
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(2 of 5 Selected)"));
    EXPECT_TRUE(window->QuantLB->isEnabled());
    EXPECT_EQ(window->LBGetNumberOfSelected(), 2);
    QTest::mouseClick(window->BBselectNone, Qt::LeftButton);
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(0 of 5 Selected)"));
    QTest::mouseClick(window->BBselectAll, Qt::LeftButton);
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(5 of 5 Selected)"));
    setChecks("10100");
    QTest::mouseClick(window->BBselectInvert, Qt::LeftButton);
    EXPECT_EQ(checks(), QStringLiteral("01011"));
    EXPECT_EQ(showItems(), QStringLiteral("01011"));
    window->DeleteAllSpectra();
    EXPECT_EQ(window->STselectionStatus->text(), QString());
    EXPECT_FALSE(window->QuantLB->isEnabled());
    EXPECT_FALSE(window->Qadd->isEnabled());
}

TEST_F(SpectraListTest, StatusLineShowsThousandsWholeAndMovesNothingElse) {
    const QLabel* status = window->STselectionStatus;
    const QLabel* caption = window->ST[0];
    // Returns each x in [from, to) whose pixel column in the image, shifted left by offset, has a
    // pixel with gray level below 110, that is, the columns where text is drawn.
    auto darkColumns = [](const QImage& image, int from, int to, int offset) {
        std::vector<int> columns;
        for (int x = from; x < to; ++x) {
            const QRect column(x - offset, 0, 1, image.height());
            if (CountPixels(image, column, [](QRgb c) { return qGray(c) < 110; }) > 0)
                columns.push_back(x);
        }
        return columns;
    };
    // Four digits just fit beside the caption at the small font; five need the caption's own
    // width taken into account.
    for (const int count : {1000, 10000}) {
        SCOPED_TRACE(count);
        QStringList names;
        // Numbering continues after the rows already present, so the second pass adds only rows
        // 1001 to 10000.
        for (int i = window->LB->ListCount() + 1; i <= count; ++i)
            names << QStringLiteral("s (%1)").arg(i);
        addRows(names);
        const QString text = QStringLiteral("(%1 of %1 Selected)").arg(count);
        ASSERT_EQ(status->text(), text);
        // Whole: the label is as wide as its text, and it keeps the design's right edge.
        EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(text));
        // 825 + 121 - 1 = 945 is the right column of the design rectangle; a longer text widens
        // the label towards the left only.
        EXPECT_EQ(status->geometry().right(), 825 + 121 - 1);
        EXPECT_EQ(status->y(), 14);
        EXPECT_EQ(caption->geometry(), QRect(766, 14, 60, 18)) << "nothing else moves";
        // Its left edge stays 4 pixels right of the end of the caption's text.
        EXPECT_GE(status->x(),
                  caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()) + 4);
        // On the screen: the line's text starts right of the caption's, with a gap between them.
        const std::vector<int> captionText = darkColumns(Render(window->ST[0]), 766, 766 + 60, 766);
        ASSERT_FALSE(captionText.empty());
        // A strip of the content area, 18 pixels high from y 14, the same rows as both labels.
        const QImage shot = Render(window->Content()).copy(0, 14, 966, 18);
        // The scan starts just past the caption's last dark column and stops at 946, one past the
        // status label's right edge.
        const std::vector<int> line = darkColumns(shot, captionText.back() + 1, 946, 0);
        ASSERT_FALSE(line.empty());
        EXPECT_GT(line.front(), captionText.back() + 1);
        EXPECT_LT(line.front(), 825) << "wider than the design's 121 pixels";
    }

    // Back to a short text: the design's rectangle.
    setChecks(QString(window->LB->ListCount() - 1, u'0') + u'1');
    window->DeleteSomeSpectra(/*checkedOnes=*/false);
    ASSERT_EQ(status->text(), QStringLiteral("(1 of 1 Selected)"));
    EXPECT_EQ(status->geometry(), QRect(825, 14, 121, 18));
}

TEST_F(SpectraListTest, DeletionAsksExactlyAndKeepsEachRowWithItsSpectrum) {
    load({writeSpe("s.spe", 5)});
    // One row in QuantLB gives ElementQuant a shape, so its upper bound can be checked after each
    // deletion: 2 for three spectra and -1 for none.
    window->QuantLB->AddRow(QString());  // so that the results have a shape to check
    window->UpdateSelectedStatusLine();
    // Each row text is mapped to its record pointer, so after a deletion the test can confirm that
    // every remaining row still points to the same record, not merely that the counts match.
    std::map<QString, const classPlotData*> pairs;
    for (int i = 0; i < 5; ++i) pairs[window->LB->List(i)] = GlobalHere::DataArray.at(i).get();
    setChecks("01010");
    const int measured = window->temp_FindElementLoHi;

    // A false answer stands for Cancel.
    messages->answerNext(false);
    QTest::mouseClick(window->BBdeletesel, Qt::LeftButton);
    ASSERT_EQ(messages->entries().size(), 1u);
    EXPECT_EQ(messages->entries()[0].text,
              QStringLiteral(
                  "Delete all currently selected spectra?\n\nThis will delete 2 of 5 spectra."));
    EXPECT_EQ(messages->entries()[0].icon, platform::BoxIcon::Question);
    EXPECT_EQ(rows().size(), 5) << "Cancel changes nothing";

    // "01010" marks s (2) and s (4); these go, and s (1), s (3) and s (5) remain with their own
    // records.
    messages->answerNext(true);
    QTest::mouseClick(window->BBdeletesel, Qt::LeftButton);
    EXPECT_EQ(rows(), (QStringList{"s (1)", "s (3)", "s (5)"}));
    ASSERT_EQ(GlobalHere::DataArray.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GlobalHere::DataArray.at(i).get(), pairs[window->LB->List(i)]) << i;
    }
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(0 of 3 Selected)"));
    EXPECT_GT(window->temp_FindElementLoHi, measured) << "measured again for three spectra";
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), 2);
    EXPECT_EQ(popupItems(), (QStringList{"Select...", "all (1)", "all (3)", "all (5)"}));

    messages->clear();
    setChecks("100");
    messages->answerNext(true);
    // BBdelete removes the unchecked rows, so with "100" two of the three go.
    QTest::mouseClick(window->BBdelete, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList{"Delete all currently unselected spectra?\n\n"
                                             "This will delete 2 of 3 spectra."});
    EXPECT_EQ(rows(), QStringList{"s (1)"});
    EXPECT_EQ(GlobalHere::DataArray.at(0).get(), pairs[QStringLiteral("s (1)")]);

    // Nothing unchecked: no question at all. Everything checked: ALL.
    messages->clear();
    // The only row left is checked, so there is nothing unchecked to delete and no question is
    // asked.
    QTest::mouseClick(window->BBdelete, Qt::LeftButton);
    EXPECT_TRUE(messages->entries().empty());
    messages->answerNext(true);
    // When every row is checked, the question says ALL instead of a count.
    QTest::mouseClick(window->BBdeletesel, Qt::LeftButton);
    EXPECT_EQ(
        messages->texts(),
        QStringList{"Delete all currently selected spectra?\n\nThis will delete ALL spectra."});
    EXPECT_EQ(window->LB->ListCount(), 0);
    EXPECT_TRUE(GlobalHere::DataArray.isEmpty());
    EXPECT_EQ(popupItems(), QStringList{"..."});
    EXPECT_EQ(window->STselectionStatus->text(), QString());
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), -1);
}

// After DeleteAllSpectra, both OKtoAct flags must be true again; otherwise the later popup choice
// and check click would change nothing.
TEST_F(SpectraListTest, TheListAndThePopupListenAgainAfterEveryChange) {
    // Clearing every spectrum empties the popup by its shortest way; both controls still answer
    // the user afterwards.
    load({writeSpe("s.spe", 2)});
    window->DeleteAllSpectra();
    EXPECT_TRUE(window->OKtoActOnLBchanges);
    EXPECT_TRUE(window->OKtoActOnPMchanges);
    load({writeSpe("t.spe", 2)});
    setChecks("00");
    // Item 2 is "all (2)", so only row 1 is checked.
    window->PMnumbers->setListIndex(2);  // "all (2)"
    EXPECT_EQ(checks(), QStringLiteral("01"));
    // A plain click on row 0 checks it, and ShowItem follows, which shows the list reacts again.
    clickCheck(0);
    EXPECT_EQ(showItems(), QStringLiteral("11"));
}

// ShowPreferredXRange clears RangeFull and sets PreferredRange on both plots. ShowFullXRange sets
// RangeFull but leaves PreferredRange as it was. LastRangeWasFull records which of the two calls
// ran last.
TEST_F(SpectraListTest, RangeSwitchesSetBothPlots) {
    window->ShowPreferredXRange();
    for (fplotcv* p : {window->rawplot, window->diffplot}) {
        EXPECT_FALSE(p->RangeFull);
        EXPECT_TRUE(p->PreferredRange);
    }
    EXPECT_FALSE(window->LastRangeWasFull);
    window->ShowFullXRange();
    for (fplotcv* p : {window->rawplot, window->diffplot}) {
        EXPECT_TRUE(p->RangeFull);
        EXPECT_TRUE(p->PreferredRange) << "left as it was";
    }
    EXPECT_TRUE(window->LastRangeWasFull);
}

}  // namespace
