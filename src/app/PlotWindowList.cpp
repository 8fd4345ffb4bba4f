// The spectra list and the controls around it: check boxes with Shift ranges, the arrow keys
// with "Highlight Selected Only", the number popup, the status line, the two deletions and the
// switch between the full and the preferred energy range.

#include <QCheckBox>
#include <algorithm>

#include "app/PlotWindow.h"
#include "app/SpectraListRules.h"
#include "platform/Controls.h"
#include "platform/Environment.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/ScopedFlag.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"
#include "spectra/GlobalUniversal.h"

void PlotWindow::LB_Open() {
    LB->setColumnType(0, platform::ListBox::CellType::CheckBox);
}

void PlotWindow::LB_CellAction(int row, int /*column*/) {
    if (!OKtoActOnLBchanges) return;
    const int count = LB->ListCount();
    if (platform::ShiftKeyDown()) {
        if (LastLbRowChecked < count) {
            const bool v = LB->CellCheck(row, 0);
            const int first = std::min(LastLbRowChecked, row);
            const int last = std::max(LastLbRowChecked, row);
            for (int i = first; i <= last; ++i) LB->setCellCheck(i, 0, v);
        }
    } else {
        LastLbRowChecked = row;
    }
    UpdateSelectedPlots();
}

bool PlotWindow::LBcellcheck(int row) const {
    return LB->CellCheck(row, 0);
}

bool PlotWindow::LB_KeyDown(const QString& key) {
    if (!OKtoActOnLBchanges || !CBhighlight->isChecked()) return false;
    const int h = LB->ListIndex();
    if (key == QString(QChar(platform::ListBox::kUpArrowKey))) {
        int i = h - 1;
        while (i > 0 && !LBcellcheck(i)) --i;
        if (LBcellcheck(i)) LB->setListIndex(i);
        return true;
    }
    if (key == QString(QChar(platform::ListBox::kDownArrowKey))) {
        int i = h + 1;
        while (i < LB->ListCount() - 1 && !LBcellcheck(i)) ++i;
        if (LBcellcheck(i)) LB->setListIndex(i);
        return true;
    }
    return false;
}

void PlotWindow::LB_Change() {
    if (!OKtoActOnLBchanges) return;
    if (LB->IsContextualClick()) LB->setListIndex(-1);
    rawplot->Refresh();
    diffplot->Refresh();
}

void PlotWindow::SpectraSetChanged(bool rebuildPlots) {
    UpdateBothEnvelopes();
    SetTextForPMnumbers();
    UpdateSelectedStatusLine();
    if (rebuildPlots) RedrawBothPlots();
}

void PlotWindow::UpdateSelectedPlots() {
    const int rows = std::min(LB->ListCount(), GlobalHere::DataArray.size());
    for (int i = 0; i < rows; ++i) GlobalHere::DataArray[i].ShowItem = LB->CellCheck(i, 0);
    UpdateSelectedStatusLine();
    RedrawBothPlots();
}

void PlotWindow::SelectAllSpectra() {
    for (int i = 0; i < LB->ListCount(); ++i) LB->setCellCheck(i, 0, true);
    UpdateSelectedPlots();
}

void PlotWindow::SelectNoSpectra() {
    for (int i = 0; i < LB->ListCount(); ++i) LB->setCellCheck(i, 0, false);
    UpdateSelectedPlots();
}

void PlotWindow::BBselectAll_Action() {
    SelectAllSpectra();
}

void PlotWindow::BBselectNone_Action() {
    SelectNoSpectra();
}

void PlotWindow::BBselectInvert_Action() {
    for (int i = 0; i < LB->ListCount(); ++i) LB->setCellCheck(i, 0, !LB->CellCheck(i, 0));
    UpdateSelectedPlots();
}

void PlotWindow::SetTextForPMnumbers() {
    const platform::ScopedFlag quiet(OKtoActOnPMchanges, false);
    QStringList rows;
    for (int row = 0; row < LB->ListCount(); ++row) rows << LB->List(row);
    PMnumbers->DeleteAllRows();
    for (const QString& item : AreaNumberPopupRows(rows)) PMnumbers->AddRow(item);
    PMnumbers->setListIndex(0);
}

void PlotWindow::PMnumbers_Change() {
    if (!OKtoActOnPMchanges) return;
    const bool shift = platform::ShiftKeyDown();
    const int chosen = PMnumbers->ListIndex();
    if (chosen > 0) {
        const QString s = PMnumbers->List(chosen).mid(4);
        for (int row = 0; row < LB->ListCount(); ++row) {
            if (LB->List(row).endsWith(s, Qt::CaseInsensitive)) {
                LB->setCellCheck(row, 0, true);
            } else if (!shift) {
                LB->setCellCheck(row, 0, false);
            }
        }
    }
    {
        // Back to "Select..." without running this handler a second time.
        const platform::ScopedFlag quiet(OKtoActOnPMchanges, false);
        PMnumbers->setListIndex(0);
    }
    LB->setListIndex(-1);
    UpdateSelectedPlots();
}

void PlotWindow::ShowSelectionStatus(const QString& text) {
    // Thousands of spectra need more than the designed width: the line grows to the left over
    // the free space after the "Spectra" caption, a few pixels short of it, and takes a smaller
    // font only where even that is too narrow.
    constexpr int kGapAfterCaption = 4;
    const int leftmost =
        ST[0]->x() + ST[0]->fontMetrics().horizontalAdvance(ST[0]->text()) + kGapAfterCaption;
    platform::SetTextWholeKeepingRightEdge(STselectionStatus, text, kSelectionStatusWidth,
                                           leftmost,
                                           platform::NamedFont(QStringLiteral("SmallSystem")));
}

void PlotWindow::UpdateSelectedStatusLine() {
    const int m = LB->ListCount();
    if (m < 1) {
        ShowSelectionStatus(QString());
        Q_Disable();
    } else {
        ShowSelectionStatus(
            QStringLiteral("(%1 of %2 Selected)").arg(LBGetNumberOfSelected()).arg(m));
        Q_Enable();
    }
    // The results are measured again whenever the set of spectra changed since the last
    // measurement, also when a new set has as many spectra as the old one (a load in Single
    // Spectrum Mode), and when the quantification list has rows the matrices do not cover yet; a
    // mere change of check marks only rebuilds the table.
    UpdateQuantResults(QStringLiteral("UpdateSelectedStatusLine"));
}

int PlotWindow::LBGetNumberOfSelected() const {
    return LB->CheckedCount(0);
}

void PlotWindow::DeleteSomeSpectra(bool checkedOnes) {
    if (IsLoading()) return;
    int n = LBGetNumberOfSelected();
    const int m = LB->ListCount();
    QString question;
    if (checkedOnes) {
        question = QStringLiteral("Delete all currently selected spectra?");
    } else {
        question = QStringLiteral("Delete all currently unselected spectra?");
        n = m - n;
    }
    if (n == 0) return;
    const QString detail = n < m
                               ? QStringLiteral("This will delete %1 of %2 spectra.").arg(n).arg(m)
                               : QStringLiteral("This will delete ALL spectra.");
    if (!platform::Confirm(question, detail)) return;
    if (n == m) {
        DeleteAllSpectra();
        return;
    }
    const platform::ScopedFlag quiet(OKtoActOnLBchanges, false);
    for (int i = m - 1; i >= 0; --i) {
        if (LB->CellCheck(i, 0) == checkedOnes) {
            LB->RemoveRow(i);
            GlobalHere::DataArray.removeAt(i);
        }
    }
    SpectraSetChanged();
}

void PlotWindow::BBdeletesel_Action() {
    DeleteSomeSpectra(true);
}

void PlotWindow::BBdelete_Action() {
    DeleteSomeSpectra(false);
}

void PlotWindow::DeleteAllSpectra() {
    if (IsLoading()) return;
    const platform::ScopedFlag quiet(OKtoActOnLBchanges, false);
    GlobalHere::DataArray.clear();
    LB->DeleteAllRows();
    SetTextForPMnumbers();
    UpdateSelectedStatusLine();
    update();
    rawplot->update();
    diffplot->update();
}

void PlotWindow::ShowFullXRange() {
    rawplot->RangeFull = true;
    diffplot->RangeFull = true;
    RedrawBothPlots();
    LastRangeWasFull = true;
}

void PlotWindow::ShowPreferredXRange() {
    rawplot->RangeFull = false;
    diffplot->RangeFull = false;
    rawplot->PreferredRange = true;
    diffplot->PreferredRange = true;
    RedrawBothPlots();
    LastRangeWasFull = false;
}
