// The quantification list on the real main window: typing designations, the keys that end an
// entry, the check boxes, the four buttons, the enabling that follows the spectra list, the
// re-centring of the zoom range, and the measurement that follows every change.

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <map>

#include "AppFixture.h"
#include "RealData.h"
#include "app/PlotWindow.h"
#include "platform/ListBox.h"
#include "plots/fplotcv.h"
#include "quant/QuantWindow.h"
#include "spectra/GlobalHere.h"

namespace {

// Derivative values at 600..800 eV: minimum -40 at 703, maximum 25 at 690, flat elsewhere.
std::shared_ptr<classPlotData> IronLikeSpectrum() {
    // In the derivative row the peak-to-peak height is 25 - (-40) = 65. ValueUsed marks only
    // 600..800 as holding data.
    auto s = std::make_shared<classPlotData>();
    for (int e = 600; e <= 800; ++e) {
        s->ValueUsed[static_cast<size_t>(e)] = true;
        s->y[kDerivativeRow][static_cast<size_t>(e)] = 1.0;
    }
    s->y[kDerivativeRow][690] = 25.0;
    s->y[kDerivativeRow][703] = -40.0;
    return s;
}

class QuantListTest : public StartedAppFixture {
protected:
    void SetUp() override {
        StartedAppFixture::SetUp();
        // A short name for the quantification list, taken after the base SetUp has created the
        // window.
        list = window->QuantLB;
    }

    // Spectra in the spectra list and the status line brought up to date, as after a load.
    void addSpectra(int count) {
        // The names are numbered from 1, e.g. "iron (1)" and "iron (2)" for a count of 2. Each row
        // is checked and gets its own spectrum from the factory.
        QStringList names;
        for (int i = 1; i <= count; ++i) names << QStringLiteral("iron (%1)").arg(i);
        appendRows(names, /*checked=*/true, IronLikeSpectrum);
    }

    // Returns one cell per row, top to bottom. Column 1 holds the designation, and columns 2 and 3
    // hold the low and high ends of the line's energy window.
    QStringList texts(int column) const {
        QStringList out;
        for (int r = 0; r < list->ListCount(); ++r) out << list->Cell(r, column);
        return out;
    }

    // Returns one character per row: '1' for a checked box, '0' otherwise. "10" means the first of
    // two rows is checked.
    QString checksOfList() const {
        QString out;
        for (int r = 0; r < list->ListCount(); ++r) out += list->CellCheck(r, 0) ? u'1' : u'0';
        return out;
    }

    // The click lands on the box's centre, so the list's own mouse handling decides whether the
    // box may change, instead of the test setting the value.
    void clickCheckOf(int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->checkBoxRect(row, 0).center());
    }

    // Returns the index into GlobalHere::Auger of the entry for the element and line number, the
    // last match if there are several, or -1 when there is none. It is compared against the row
    // tags.
    static int lineOf(const QString& element, int lineNumber) {
        int found = -1;
        for (size_t i = 0; i < GlobalHere::Auger.size(); ++i) {
            const auto& e = GlobalHere::Auger[i];
            if (e.ElementName == element && e.LineNumber == lineNumber) found = static_cast<int>(i);
        }
        return found;
    }

    platform::ListBox* list = nullptr;
};

}  // namespace

TEST_F(QuantListTest, ReturnEnterAndTabEvaluateARowAndOpenTheNextOrRemoveABlankOne) {
    addSpectra(2);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        // Each key starts from an empty list, so the counts below hold for every pass.
        window->Qclearall_Action();
        QTest::mouseClick(window->Qadd, Qt::LeftButton);
        typeIntoQuantList(QStringLiteral("fe"), key);

        ASSERT_EQ(list->ListCount(), 2) << key;
        EXPECT_EQ(list->Cell(0, 1), QStringLiteral("Fe 2")) << "iron's main line";
        EXPECT_EQ(list->CellTag(0, 1).toInt(), lineOf("Fe", 2));
        // 679..720 is Fe 2's window from the table. The new second row has no window yet.
        EXPECT_EQ(texts(2), (QStringList{"679", ""}));
        EXPECT_EQ(texts(3), (QStringList{"720", ""}));
        // A row evaluated to a line is checked, while the newly opened row is not.
        EXPECT_EQ(checksOfList(), QStringLiteral("10"));
        EXPECT_TRUE(list->IsEditing(1, 1)) << "a new row opens in editing";
        // Every spectrum measured at once, the open row included.
        EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), 1);
        EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), 1);
        // The indices are spectrum first, then row. The derivative's minimum at 703 is the low
        // point and its maximum at 690 the high point.
        EXPECT_EQ(GlobalHere::ElementLoX.value(1, 0), 703);
        EXPECT_EQ(GlobalHere::ElementHiX.value(1, 0), 690);
        // The peak-to-peak height 25 - (-40) = 65, divided by 0.367, is about 177.1.
        EXPECT_DOUBLE_EQ(GlobalHere::ElementQuant.value(1, 0), 65.0 / 0.367);
        ASSERT_NE(QuantWindow::existing(), nullptr);
        EXPECT_TRUE(QuantWindow::existing()->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), window) << "the main window stays in front";

        // Typing only spaces counts as blank, so the open row is removed rather than evaluated.
        typeIntoQuantList(QStringLiteral("  "), key);  // blank: the row goes, nothing opens
        EXPECT_EQ(list->ListCount(), 1) << key;
        EXPECT_EQ(quantEditor(), nullptr);
        EXPECT_EQ(list->ListIndex(), -1);
        // With one row left, the row bound falls back from 1 to 0.
        EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), 0) << "measured again for one row";
        EXPECT_TRUE(window->QLb_gotfocus) << "the focus stays in the list";
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
}

TEST_F(QuantListTest, ADesignationThatNamesNoLineLosesItsRowWhileTheNextOneIsTyped) {
    addSpectra(1);
    QTest::mouseClick(window->Qadd, Qt::LeftButton);
    // "xx" names no element, so its row is dropped and the row opened after it moves up to index
    // 0.
    typeIntoQuantList(
        QStringLiteral("xx"));  // no such element: the row goes once its editor has closed
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_TRUE(list->IsEditing(0, 1)) << "the new row, moved up, is still being edited";
    typeIntoQuantList(QStringLiteral("o"));
    // Each of these entries, whether an unknown line, a digit before the element or a leading
    // space ended with Tab, is rejected and its row removed in turn.
    typeIntoQuantList(QStringLiteral("fe9"));  // no such line
    typeIntoQuantList(QStringLiteral("2fe"));
    typeIntoQuantList(QStringLiteral(" fe"), Qt::Key_Tab);
    // The final empty entry removes the last open row, leaving only O 1.
    typeIntoQuantList(QString());
    EXPECT_EQ(texts(1), QStringList{"O 1"});
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), 0);

    // Escape leaves a new row empty: it goes too.
    QTest::mouseClick(window->Qadd, Qt::LeftButton);
    // Escape cancels the typed text, which leaves the new row blank, so it is removed.
    typeIntoQuantList(QStringLiteral("c"), Qt::Key_Escape);
    EXPECT_EQ(texts(1), QStringList{"O 1"});
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
}

TEST_F(QuantListTest, RetypingARowKeepsOrResetsItsWindow) {
    addSpectra(1);
    enterQuantLines({QStringLiteral("fe")});
    // The window and the check box are edited by hand to see whether retyping keeps them.
    list->setCell(0, 2, QStringLiteral("690"));
    clickCheckOf(0);
    // temp_FindElementLoHi counts measurements, so differences in it show how many were made.
    const int measured = window->temp_FindElementLoHi;

    list->EditCell(0, 1);
    quantEditor()->selectAll();
    // Capitals are accepted and the result is normalised to "Fe 2", the same line as before.
    typeIntoQuantList(QStringLiteral("FE2"));
    typeIntoQuantList(QString());
    EXPECT_EQ(texts(1), QStringList{"Fe 2"});
    EXPECT_EQ(texts(2), QStringList{"690"}) << "the same line keeps its edited window";
    EXPECT_EQ(checksOfList(), QStringLiteral("0")) << "and its unchecked box";
    // Retyping the same line does not measure again. The one extra measurement comes from removing
    // the blank row that Return opened.
    EXPECT_EQ(window->temp_FindElementLoHi, measured + 1) << "only the blank row's removal";

    list->EditCell(0, 1);
    quantEditor()->selectAll();
    // Naming a different line of the same element takes that line's window from the table and
    // checks the row again.
    typeIntoQuantList(QStringLiteral("fe1"));
    typeIntoQuantList(QString());
    EXPECT_EQ(texts(1), QStringList{"Fe 1"});
    EXPECT_EQ(texts(2), QStringList{"39"}) << "another line: its window from the table";
    EXPECT_EQ(texts(3), QStringList{"52"});
    EXPECT_EQ(checksOfList(), QStringLiteral("1"));
}

TEST_F(QuantListTest, InsertingGoesAtTheSelectedRowOrAtTheEnd) {
    addSpectra(1);
    enterQuantLines(
        {QStringLiteral("c"), QStringLiteral("o"), QStringLiteral("fe"), QStringLiteral("au")});
    ASSERT_EQ(texts(1), (QStringList{"C 1", "O 1", "Fe 2", "Au 2"}));
    list->setListIndex(2);
    // The new row goes in at the selected index 2 and pushes Fe 2 and Au 2 down by one.
    QTest::mouseClick(window->Qinsert, Qt::LeftButton);
    EXPECT_EQ(texts(1), (QStringList{"C 1", "O 1", "", "Fe 2", "Au 2"}));
    EXPECT_TRUE(list->IsEditing(2, 1));
    EXPECT_EQ(texts(2)[2], QString()) << "no window";
    EXPECT_EQ(checksOfList(), QStringLiteral("11011")) << "no check";
    EXPECT_EQ(list->CellTag(3, 1).toInt(), lineOf("Fe", 2)) << "tags move with their rows";
    QTest::keyClicks(quantEditor(), QStringLiteral("n"));
    list->EndEdit();
    QTest::qWait(20);
    EXPECT_EQ(texts(1), (QStringList{"C 1", "O 1", "N 1", "Fe 2", "Au 2"}));
    // The row bound 4 means 5 rows.
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), 4) << "the measurement covers 5 rows";
    // Fe moved from row 2 to row 3, and its measured minimum moved with it.
    EXPECT_EQ(GlobalHere::ElementLoX.value(0, 3), 703) << "Fe's column moved with its row";

    list->setListIndex(-1);
    QTest::mouseClick(window->Qinsert, Qt::LeftButton);
    EXPECT_EQ(list->ListCount(), 6);
    EXPECT_TRUE(list->IsEditing(5, 1)) << "no row selected: at the end, as with +";
}

TEST_F(QuantListTest, DeletingOneRowAndClearingAll) {
    addSpectra(2);
    enterQuantLines({QStringLiteral("c"), QStringLiteral("o"), QStringLiteral("fe")});
    ASSERT_EQ(list->ListCount(), 3);
    ASSERT_TRUE(QuantWindow::existing()->isVisible());

    list->setListIndex(-1);
    // With no selection the delete button does nothing.
    QTest::mouseClick(window->Qdeleteone, Qt::LeftButton);
    EXPECT_EQ(list->ListCount(), 3) << "nothing selected, nothing deleted";

    list->setListIndex(1);
    QTest::mouseClick(window->Qdeleteone, Qt::LeftButton);
    EXPECT_EQ(texts(1), (QStringList{"C 1", "Fe 2"}));
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), 1);
    // Fe is now row 1, and its maximum at 690 is stored at spectrum 1, row 1.
    EXPECT_EQ(GlobalHere::ElementHiX.value(1, 1), 690);

    QTest::mouseClick(window->Qclearall, Qt::LeftButton);
    EXPECT_EQ(list->ListCount(), 0);
    // Bounds of -1 mean the matrices are empty.
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), -1);
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), -1);
    EXPECT_EQ(GlobalHere::ElementLoY.upperBound1(), -1);
    EXPECT_FALSE(QuantWindow::existing()->isVisible());

    // Clearing while a row is being edited drops the edit with its row.
    QTest::mouseClick(window->Qadd, Qt::LeftButton);
    // The click on Clear All comes while the editor is still open with "fe" typed in it.
    QTest::keyClicks(quantEditor(), QStringLiteral("fe"));
    QTest::mouseClick(window->Qclearall, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(quantEditor(), nullptr);
}

TEST_F(QuantListTest, CheckBoxesChooseTheResultsColumnsWithoutMeasuringAgain) {
    addSpectra(1);
    enterQuantLines({QStringLiteral("fe")});
    const int measured = window->temp_FindElementLoHi;
    clickCheckOf(0);
    EXPECT_EQ(checksOfList(), QStringLiteral("0"));
    EXPECT_EQ(window->Q_GetNumberOfSelected(), 0);
    // Toggling a check box only chooses which results are shown, so the measurement count does not
    // change.
    EXPECT_EQ(window->temp_FindElementLoHi, measured);
    EXPECT_EQ(GlobalHere::ElementLoX.value(0, 0), 703) << "the values stay";
    clickCheckOf(0);
    EXPECT_EQ(window->Q_GetNumberOfSelected(), 1);

    // A row that names no line yet cannot be checked.
    QTest::mouseClick(window->Qadd, Qt::LeftButton);
    // Row 1 is the just-added row with no line, and its box stays unchecked when clicked.
    clickCheckOf(1);
    EXPECT_EQ(checksOfList(), QStringLiteral("10"));
}

TEST_F(QuantListTest, ARowAddedButNotYetEvaluatedIsMeasuredAtTheNextStatusUpdate) {
    addSpectra(2);
    enterQuantLines({QStringLiteral("fe")});
    QTest::mouseClick(window->Qadd, Qt::LeftButton);  // a second row, still being typed
    ASSERT_EQ(GlobalHere::ElementQuant.upperBound2(), 0);
    // A change of check marks alone brings the status up to date, which resizes the matrices to
    // the quantification list's two rows.
    setChecks("01");  // a change of check marks alone
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), 1)
        << "the matrices follow the quantification list's rows too";
    // The open row names no line, so its entry stays 0.
    EXPECT_EQ(GlobalHere::ElementQuant.value(1, 1), 0.0) << "the open row has no line";
}

TEST_F(QuantListTest, TheListFollowsTheSpectraListsEnabling) {
    const auto controls = [this] {
        QString out;
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 list, window->Qadd, window->Qclearall, window->Qinsert, window->Qdeleteone,
                 window->ST[1]}) {
            // The order is list, Qadd, Qclearall, Qinsert, Qdeleteone, ST[1], so "000000" means
            // all are disabled.
            out += w->isEnabled() ? u'1' : u'0';
        }
        return out;
    };
    EXPECT_EQ(controls(), QStringLiteral("000000")) << "disabled at start";
    addSpectra(1);
    EXPECT_EQ(controls(), QStringLiteral("111111"));
    enterQuantLines({QStringLiteral("c"), QStringLiteral("fe")});
    list->setListIndex(1);

    window->DeleteAllSpectra();
    EXPECT_EQ(controls(), QStringLiteral("000000"));
    EXPECT_EQ(list->ListIndex(), -1);
    // Deleting the spectra disables and deselects the list but keeps its rows.
    EXPECT_EQ(list->ListCount(), 2) << "the rows stay";
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), -1);
    EXPECT_FALSE(QuantWindow::existing()->isVisible());

    addSpectra(3);
    EXPECT_EQ(controls(), QStringLiteral("111111"));
    // Three spectra give a spectrum bound of 2. Fe, in row 1, is measured again for each spectrum.
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), 2) << "measured again";
    EXPECT_EQ(GlobalHere::ElementLoX.value(2, 1), 703);
    EXPECT_TRUE(QuantWindow::existing()->isVisible());
}

TEST_F(QuantListTest, SelectingARowCentresTheZoomRangeOnItsWindow) {
    addSpectra(1);
    enterQuantLines({QStringLiteral("c"), QStringLiteral("fe")});
    list->setCell(1, 2, QStringLiteral("600"));
    list->setCell(1, 3, QStringLiteral("720"));
    for (fplotcv* plot : {window->rawplot, window->diffplot}) {
        // The full range and the preferred range are turned off, so selecting a row may re-centre
        // the plots.
        plot->RangeFull = false;
        plot->PreferredRange = false;
        plot->RangeCenter = 100;
    }
    list->setListIndex(1);
    // The window 600..720 has its centre at (600 + 720) / 2 = 660.
    EXPECT_EQ(window->rawplot->RangeCenter, 660);
    EXPECT_EQ(window->diffplot->RangeCenter, 660);

    // No row selected, or one that names no line yet: nothing to centre on.
    list->setListIndex(-1);
    QTest::mouseClick(window->Qadd, Qt::LeftButton);
    // Qadd selects the new row, but it names no line, so the centre stays at 660.
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(window->diffplot->RangeCenter, 660);

    // Outside the zoom range only the lower plot is redrawn.
    window->ShowFullXRange();
    // With the full range shown, selecting carbon's row leaves diffplot's centre at 660.
    list->setListIndex(0);
    EXPECT_EQ(window->diffplot->RangeCenter, 660);
}

TEST_F(QuantListTest, TheFocusFlagAndTheBoundEditingTest) {
    addSpectra(1);
    enterQuantLines({QStringLiteral("fe")});
    EXPECT_TRUE(window->QLb_gotfocus);
    window->LB->setFocus();
    // The flag follows a focus change, which arrives through events, so the check waits for it.
    EXPECT_EVENTUALLY_EQ(window->QLb_gotfocus, false);

    list->setCell(0, 2, QStringLiteral("600"));
    list->setCell(0, 3, QStringLiteral("700"));
    list->setListIndex(0);
    // The plot is redrawn so that xf maps pixels with the new window and selection.
    window->diffplot->RedrawDataAndFrame();
    fplotcv* plot = window->diffplot;
    // The first and last pixel columns whose energy lies strictly inside 500..800.
    int inside = -1;
    int outside = -1;
    // xf gives a pixel column's energy. The scan finds the first column strictly between 500 and
    // 800 and the first at 800 or above.
    for (int px = 0; px < plot->width(); ++px) {
        const double e = plot->xf(px);
        if (inside < 0 && e > 500 && e < 800) inside = px;
        if (e >= 800 && outside < 0) outside = px;
    }
    ASSERT_GE(inside, 0);
    ASSERT_GE(outside, 0);
    window->VerticalPosition = inside;
    // A position in 500..800, 100 eV beyond each end of the 600..700 window, counts as within
    // range. A position at 800 or above does not.
    EXPECT_TRUE(window->MouseWithinRangeOfCurrentBox());
    window->VerticalPosition = outside;
    EXPECT_FALSE(window->MouseWithinRangeOfCurrentBox());
}

TEST_F(QuantListTest, GoldOnTheRealFoilHasAPeakToPeakHeightInItsMainLinesWindow) {
    // The test is skipped when the shared data folder is not there.
    SKIP_WITHOUT_SHARED_FOLDER();
    load({RealDataFile("Au_foil2.spe")});
    ASSERT_EQ(rows(), QStringList{"Au_foil2 (1)"});
    enterQuantLines({QStringLiteral("au")});
    ASSERT_EQ(texts(1), QStringList{"Au 2"});
    ASSERT_EQ(texts(2), QStringList{"1957"});
    ASSERT_EQ(texts(3), QStringList{"2073"});
    const int low = GlobalHere::ElementLoX.value(0, 0);
    const int high = GlobalHere::ElementHiX.value(0, 0);
    EXPECT_GE(low, 1957);
    EXPECT_LE(low, 2073);
    EXPECT_GE(high, 1957);
    EXPECT_LE(high, 2073);
    // The derivative's minimum lies below its maximum, so the height is positive.
    EXPECT_LT(GlobalHere::ElementLoY.value(0, 0), GlobalHere::ElementHiY.value(0, 0));
    EXPECT_GT(GlobalHere::ElementQuant.value(0, 0), 0.0);
    const auto& spectrum = GlobalHere::DataArray[0];
    // The stored heights are exactly the derivative values at the stored positions.
    EXPECT_EQ(GlobalHere::ElementLoY.value(0, 0), spectrum.y[kDerivativeRow][low]);
    EXPECT_EQ(GlobalHere::ElementHiY.value(0, 0), spectrum.y[kDerivativeRow][high]);
}
