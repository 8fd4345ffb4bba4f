// The main window's design: properties at creation, its controls at their pixel rectangles at
// the design size and at the minimum size, captions, fonts and the single instance.

#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "app/PlotWindow.h"
#include "platform/Fonts.h"
#include "plots/fplotcv.h"

namespace {

class PlotWindowLayoutTest : public AppFixture {
protected:
    struct Placement {
        QWidget* control;
        QRect design;
        QRect atMinimum;
    };

    // The rectangles are left, top, width and height at the design size of 966 by 661 and at the
    // minimum size of 765 by 638. The minimum is 201 pixels narrower and 23 lower, so every
    // right-column control moves left by 201 (PMnumbers from 856 to 655). Controls below the
    // spectra list's top at 74 also move up by 23, for example QuantLB from 441 to 418. Only LB
    // and diffplot change size: 246 to 223 and 331 to 308 high, and the plots lose 201 of width.
    std::vector<Placement> placements() const {
        PlotWindow* w = window;
        return {
            {w->PMnumbers, {856, 35, 90, 18}, {655, 35, 90, 18}},
            {w->rawplot, {0, 0, 754, 330}, {0, 0, 553, 330}},
            {w->LB, {766, 74, 180, 246}, {565, 74, 180, 223}},
            {w->diffplot, {0, 330, 754, 331}, {0, 330, 553, 308}},
            {w->BBselectAll, {766, 57, 60, 18}, {565, 57, 60, 18}},
            {w->BBselectNone, {825, 57, 62, 18}, {624, 57, 62, 18}},
            {w->QuantLB, {766, 441, 180, 200}, {565, 418, 180, 200}},
            {w->Qadd, {766, 423, 40, 18}, {565, 400, 40, 18}},
            {w->Qinsert, {806, 423, 40, 18}, {605, 400, 40, 18}},
            {w->Qdeleteone, {846, 423, 40, 18}, {645, 400, 40, 18}},
            {w->Qclearall, {886, 423, 60, 18}, {685, 400, 60, 18}},
            {w->ST[0], {766, 14, 60, 18}, {565, 14, 60, 18}},
            {w->ST[1], {766, 401, 180, 18}, {565, 378, 180, 18}},
            {w->CBhighlight, {786, 342, 160, 18}, {585, 319, 160, 18}},
            {w->BBselectInvert, {886, 57, 60, 18}, {685, 57, 60, 18}},
            {w->BBdelete, {855, 319, 91, 18}, {654, 296, 91, 18}},
            {w->BBdeletesel, {766, 319, 90, 18}, {565, 296, 90, 18}},
            {w->STselectionStatus, {825, 14, 121, 18}, {624, 14, 121, 18}},
        };
    }
};

TEST_F(PlotWindowLayoutTest, ControlsSitAtTheirDesignRectangles) {
    startApplication();
    EXPECT_EQ(window->Width(), 966);
    EXPECT_EQ(window->Height(), 661);
    for (const Placement& p : placements()) {
        // The object name is streamed into the failure message so that a failing rectangle names
        // its control.
        EXPECT_EQ(p.control->geometry(), p.design) << p.control->objectName().toStdString();
    }
    // The plots abut and cover the whole height.
    EXPECT_EQ(window->rawplot->geometry().bottom() + 1, window->diffplot->y());
    EXPECT_EQ(window->diffplot->geometry().bottom(), 660);
}

TEST_F(PlotWindowLayoutTest, MinimumSizeMovesTheRightColumnAndShrinksTheLowerPlot) {
    startApplication();
    // The size is checked with EXPECT_EVENTUALLY_EQ because the new content size is only reached
    // after the call has returned.
    window->setContentSize(PlotWindow::kMinWidth, PlotWindow::kMinHeight);
    EXPECT_EVENTUALLY_EQ(window->Width(), 765);
    EXPECT_EVENTUALLY_EQ(window->Height(), 638);
    for (const Placement& p : placements()) {
        EXPECT_EQ(p.control->geometry(), p.atMinimum) << p.control->objectName().toStdString();
    }
    // The window does not go below its minimum size, and back at the design size every control
    // is where it started.
    window->resize(300, 300);
    // The short wait lets the resize request be processed before the size is read, so an unchecked
    // shrink would show up here.
    QTest::qWait(20);
    EXPECT_EQ(window->Width(), 765);
    EXPECT_EQ(window->Height(), 638);
    // Going back to the design size must restore every rectangle exactly, so the layout cannot
    // drift through a round trip.
    window->setContentSize(PlotWindow::kDesignWidth, PlotWindow::kDesignHeight);
    EXPECT_EVENTUALLY_EQ(window->Width(), 966);
    EXPECT_EVENTUALLY_EQ(window->Height(), 661);
    for (const Placement& p : placements()) {
        EXPECT_EQ(p.control->geometry(), p.design) << p.control->objectName().toStdString();
    }
}

TEST_F(PlotWindowLayoutTest, StartValuesCaptionsAndFonts) {
    // Started without opening, so the values below are the ones the window has on creation.
    startApplication(/*openApplication=*/false);
    PlotWindow* w = window;
    EXPECT_EQ(w->Title(), QStringLiteral("Velmora"));
    // The streamed text is shown only on failure and explains why 0 is the value expected here.
    EXPECT_EQ(w->HighlightLineWidth, 0) << "2 only once the application has opened";
    EXPECT_TRUE(w->LastRangeWasFull);
    EXPECT_TRUE(w->OKtoActOnLBchanges);
    EXPECT_TRUE(w->OKtoActOnPMchanges);
    EXPECT_EQ(w->LastLbRowChecked, 0);
    EXPECT_EQ(w->SpatialCount, 0);
    EXPECT_TRUE(w->LastSpeFileOpened.isEmpty());
    EXPECT_FALSE(w->HasBackColor());
    for (const auto& row : w->SpatialArea) {
        for (double v : row) EXPECT_EQ(v, 0.0);
    }

    EXPECT_EQ(w->ST[0]->text(), QStringLiteral("Spectra"));
    EXPECT_EQ(w->ST[1]->text(), QStringLiteral("Quantification Elements"));
    EXPECT_EQ(w->ST[0]->Index, 0);
    EXPECT_EQ(w->ST[1]->Index, 1);
    EXPECT_EQ(w->ST[0]->objectName(), QStringLiteral("ST"));
    EXPECT_EQ(w->ST[1]->objectName(), QStringLiteral("ST"));
    EXPECT_EQ(w->BBselectAll->text(), QStringLiteral("All"));
    EXPECT_EQ(w->BBselectNone->text(), QStringLiteral("None"));
    EXPECT_EQ(w->BBselectInvert->text(), QStringLiteral("Invert"));
    EXPECT_EQ(w->BBdelete->text(), QStringLiteral("Del. Unselected"));
    EXPECT_EQ(w->BBdeletesel->text(), QStringLiteral("Delete Selected"));
    EXPECT_EQ(w->Qadd->text(), QStringLiteral("+"));
    EXPECT_EQ(w->Qinsert->text(), QStringLiteral("[+]"));
    // This is a one-character caption built from a code point rather than from a literal.
    EXPECT_EQ(w->Qdeleteone->text(), QString(QChar(0x2013)));
    EXPECT_EQ(w->Qclearall->text(), QStringLiteral("Clear All"));
    EXPECT_EQ(w->CBhighlight->text(), QStringLiteral("Highlight Selected Only"));
    EXPECT_FALSE(w->CBhighlight->isChecked());
    EXPECT_EQ(w->STselectionStatus->text(), QString());
    EXPECT_EQ(w->PMnumbers->ListCount(), 1);
    EXPECT_EQ(w->PMnumbers->List(0), QStringLiteral("..."));
    EXPECT_EQ(w->PMnumbers->ListIndex(), 0);
    // The mask drops the vertical alignment bits, so only left or right alignment is compared.
    EXPECT_EQ(w->ST[0]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(w->STselectionStatus->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // The reference size comes from the platform's named font rather than a number, so the check
    // holds whatever that font resolves to.
    const int small = platform::NamedFont(QStringLiteral("SmallSystem")).pixelSize();
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->LB, w->QuantLB, w->BBselectAll, w->ST[0],
                                         w->STselectionStatus, w->CBhighlight, w->PMnumbers}) {
        EXPECT_EQ(c->font().pixelSize(), small) << c->objectName().toStdString();
    }
    // These buttons take no keyboard focus, so clicking them leaves the focus where it was, for
    // example in a list being edited.
    for (QWidget* b : std::initializer_list<QWidget*>{w->BBselectAll, w->Qadd, w->BBdeletesel}) {
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }

    // Opening set the plots' rows and margins and disabled the quantification controls.
    EXPECT_EQ(w->rawplot->ItemToPlot, 1);
    EXPECT_EQ(w->diffplot->ItemToPlot, 2);
    EXPECT_EQ(w->rawplot->SpaceTop, 30);
    EXPECT_EQ(w->rawplot->SpaceBottom, 25);
    EXPECT_EQ(w->diffplot->SpaceTop, 5);
    EXPECT_EQ(w->rawplot->Ylabel, QStringLiteral("E N(E)   [sg7]"));
    for (QWidget* q : std::initializer_list<QWidget*>{w->QuantLB, w->Qadd, w->Qclearall, w->Qinsert,
                                                      w->Qdeleteone, w->ST[1]}) {
        EXPECT_FALSE(q->isEnabled()) << q->objectName().toStdString();
    }
    EXPECT_TRUE(w->LB->isEnabled());
    // -1 means no row is selected.
    EXPECT_EQ(w->QuantLB->ListIndex(), -1);

    // A repeating 250 ms timer that runs from creation on.
    EXPECT_TRUE(w->TimerShiftKey->isActive());
    EXPECT_EQ(w->TimerShiftKey->interval(), 250);
    EXPECT_FALSE(w->TimerShiftKey->isSingleShot());
    EXPECT_TRUE(w->acceptDrops());
}

TEST_F(PlotWindowLayoutTest, ListsHaveFifteenPixelRowsAndTheirColumns) {
    startApplication();
    window->LB->AddRow(QStringLiteral("a (1)"));
    window->LB->AddRow(QStringLiteral("a (2)"));
    // Two rows are added first so that there is a row whose height can be read.
    EXPECT_EQ(window->LB->rowHeight(0), 15);
    EXPECT_EQ(window->LB->columnCount(), 1);
    // The single check-box column stretches to the full viewport width.
    EXPECT_EQ(window->LB->columnWidth(0), window->LB->viewport()->width());
    EXPECT_EQ(window->LB->columnType(0), platform::ListBox::CellType::CheckBox);
    EXPECT_EQ(window->QuantLB->columnCount(), 4);
    EXPECT_EQ(window->QuantLB->columnWidth(0), 20);
    EXPECT_EQ(window->QuantLB->columnType(0), platform::ListBox::CellType::CheckBox);
    EXPECT_EQ(window->QuantLB->columnType(1), platform::ListBox::CellType::Editable);
    // The check-box column takes a fixed 20 pixels, and columns 1 and 2 share the rest as a half
    // and a quarter. With a 176-pixel viewport, for example, rest is 156, so the widths are 78 and
    // 39. A tolerance of 1 allows for rounding.
    const int rest = window->QuantLB->viewport()->width() - 20;
    EXPECT_NEAR(window->QuantLB->columnWidth(1), rest / 2, 1);
    EXPECT_NEAR(window->QuantLB->columnWidth(2), rest / 4, 1);
}

TEST_F(PlotWindowLayoutTest, OneInstanceThatTestsCanRecreate) {
    startApplication();
    PlotWindow* first = PlotWindow::instance();
    EXPECT_EQ(PlotWindow::instance(), first);
    EXPECT_EQ(PlotWindow::existing(), first);
    // destroyInstance clears the instance, so existing() reports nullptr instead of creating a new
    // one.
    PlotWindow::destroyInstance();
    EXPECT_EQ(PlotWindow::existing(), nullptr);
    // The fixture's pointer is reassigned so that it no longer refers to the destroyed window. The
    // new instance starts with an empty spectra list.
    window = PlotWindow::instance();
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(window->LB->ListCount(), 0);
}

}  // namespace
