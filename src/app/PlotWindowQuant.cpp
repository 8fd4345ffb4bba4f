// The main window's part of the quantification: the Auger line table and the user's lines as
// the window opens, enabling the quantification controls, the measurement that keeps the result
// matrices in step with the two lists, and the handlers of the quantification list and its
// buttons. These handlers read the controls and update the windows; what they compute is the
// quantification's own (quant/).
//
// A row of the list: check box, designation (the only editable cell), the lower and the upper
// bound of its energy window in whole eV; the tag of its designation cell holds the index of its
// line in GlobalHere::Auger, none while the row names no line.

#include <QAbstractItemModel>
#include <QPersistentModelIndex>
#include <QTimer>

#include "app/PlotWindow.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "plots/fplotcv.h"
#include "quant/AugerEnergiesText.h"
#include "quant/AugerPreferred.h"
#include "quant/AugerTableParser.h"
#include "quant/LineDesignation.h"
#include "quant/Measurement.h"
#include "quant/QuantWindow.h"
#include "spectra/GlobalHere.h"

using platform::Val;

namespace {

constexpr int kCheckColumn = 0;
constexpr int kDesignationColumn = 1;
constexpr int kLowerColumn = 2;
constexpr int kUpperColumn = 3;

}  // namespace

// ---- The line table ----------------------------------------------------------------------------

void PlotWindow::LoadAugerEnergyTable() {
    auto& table = GlobalHere::Auger;
    if (!table.empty()) platform::MsgBox(QLatin1String(AugerTableText::kDefinedAlready));
    AugerTableRead read = ParseAugerEnergyTable(AugerEnergiesText());
    if (read.mustEnd) {
        const QString fatal = read.messages.takeLast();
        platform::MsgBoxes(read.messages);
        platform::FatalStop(fatal);
        return;
    }
    platform::MsgBoxes(read.messages);
    table.insert(table.end(), read.entries.begin(), read.entries.end());
}

void PlotWindow::LoadAugerPreferred() {
    const std::optional<QString> text = ReadAugerPreferredText();
    if (!text) return;
    auto& table = GlobalHere::Auger;
    const std::vector<classAugerEnergies> added = ApplyAugerPreferred(*text, table);
    table.insert(table.end(), added.begin(), added.end());
}

int PlotWindow::Q_EvaluateEnterString(const QString& entry) {
    return FindAugerLine(entry, GlobalHere::Auger);
}

// ---- Enabling and counting ---------------------------------------------------------------------

int PlotWindow::Q_GetNumberOfSelected() const {
    return QuantLB->CheckedCount(kCheckColumn);
}

void PlotWindow::Q_Enable() {
    QuantLB->setEnabled(true);
    Qadd->setEnabled(true);
    Qclearall->setEnabled(true);
    Qinsert->setEnabled(true);
    Qdeleteone->setEnabled(true);
    ST[1]->setEnabled(true);
}

void PlotWindow::Q_Disable() {
    QuantLB->setEnabled(false);
    Qadd->setEnabled(false);
    Qclearall->setEnabled(false);
    Qinsert->setEnabled(false);
    Qdeleteone->setEnabled(false);
    ST[1]->setEnabled(false);
    QuantLB->setListIndex(-1);
}

// ---- The measurement ---------------------------------------------------------------------------

int PlotWindow::QuantRowLine(int row) const {
    const QVariant tag = QuantLB->CellTag(row, kDesignationColumn);
    return tag.isValid() ? tag.toInt() : -1;
}

bool PlotWindow::QuantResultsOutOfStep() const {
    return LB->ListCount() - 1 != GlobalHere::ElementQuant.upperBound1() ||
           QuantLB->ListCount() - 1 != GlobalHere::ElementQuant.upperBound2() ||
           GlobalHere::DataArray.changeCount() != QuantMeasuredAtChange;
}

void PlotWindow::FindElementLoHi_and_DoQuantification(const QString& /*caller*/) {
    ++temp_FindElementLoHi;
    QuantMeasuredAtChange = GlobalHere::DataArray.changeCount();
    std::vector<QuantRowWindow> rows;
    for (int q = 0; q < QuantLB->ListCount(); ++q) {
        rows.push_back({platform::CInt(Val(QuantLB->Cell(q, kLowerColumn))),
                        platform::CInt(Val(QuantLB->Cell(q, kUpperColumn))), QuantRowLine(q)});
    }
    const int spectra = LB->ListCount();
    MeasurePeakToPeak(GlobalHere::DataArray, spectra, rows, GlobalHere::Auger,
                      GlobalResultMatrices());
    if (spectra == 0 || rows.empty()) {
        // The table goes with the matrices, so that nothing reads a column or a row of them.
        if (QuantWindow* results = QuantWindow::existing()) {
            results->hide();
            results->ClearTable();
        }
        return;
    }
    QuantWindow* results = QuantWindow::instance();
    results->UpdateTable();
    if (!results->isVisible()) {
        results->PositionOnScreen(Left(), Top(), Width());
        // Shown beside the main window, which comes to the front again; an edit open in the
        // list goes on.
        results->setAttribute(Qt::WA_ShowWithoutActivating);
        results->show();
        show();
        raise();
        activateWindow();
    }
}

void PlotWindow::UpdateQuantResults(const QString& caller) {
    if (LB->ListCount() == 0 || QuantResultsOutOfStep()) {
        FindElementLoHi_and_DoQuantification(caller);
    } else {
        QuantWindow::instance()->UpdateTable();
    }
}

QuantLists PlotWindow::QuantListsNow() const {
    QuantLists lists;
    for (int s = 0; s < LB->ListCount(); ++s) {
        lists.spectra.push_back({LB->List(s), LB->CellCheck(s, 0)});
    }
    for (int q = 0; q < QuantLB->ListCount(); ++q) {
        lists.lines.push_back({QuantLB->Cell(q, kDesignationColumn), QuantLB->Cell(q, kLowerColumn),
                               QuantLB->Cell(q, kUpperColumn), QuantRowLine(q),
                               QuantLB->CellCheck(q, kCheckColumn)});
    }
    lists.lastSpeFileOpened = LastSpeFileOpened;
    return lists;
}

bool PlotWindow::MouseWithinRangeOfCurrentBox() const {
    const int row = QuantLB->ListIndex();
    return WithinWidenedWindow(Val(QuantLB->Cell(row, kLowerColumn)),
                               Val(QuantLB->Cell(row, kUpperColumn)),
                               diffplot->xf(VerticalPosition));
}

QuantListState PlotWindow::QuantListForPlots() const {
    QuantListState list;
    for (int r = 0; r < QuantLB->ListCount(); ++r) {
        list.rows.push_back({QuantLB->CellCheck(r, kCheckColumn),
                             Val(QuantLB->Cell(r, kLowerColumn)),
                             Val(QuantLB->Cell(r, kUpperColumn))});
    }
    list.selected = QuantLB->ListIndex();
    return list;
}

void PlotWindow::SetQuantBound(int row, bool upper, int energy) {
    QuantLB->setCell(row, upper ? kUpperColumn : kLowerColumn, platform::Str(energy));
}

// ---- The list ----------------------------------------------------------------------------------

void PlotWindow::QuantLB_Open() {
    QuantLB->setColumnType(kCheckColumn, platform::ListBox::CellType::CheckBox);
    QuantLB->setColumnType(kDesignationColumn, platform::ListBox::CellType::Editable);
    QuantLB->setColumnAlignment(kLowerColumn, Qt::AlignRight);
    QuantLB->setColumnAlignment(kUpperColumn, Qt::AlignRight);
}

void PlotWindow::QuantLB_Change() {
    const int row = QuantLB->ListIndex();
    // Only a row that names a line has a window to centre the zoom range on.
    if (!diffplot->RangeFull && !diffplot->PreferredRange && row >= 0 && QuantRowLine(row) >= 0) {
        const int middle = platform::CInt(
            (Val(QuantLB->Cell(row, kLowerColumn)) + Val(QuantLB->Cell(row, kUpperColumn))) / 2);
        rawplot->RangeCenter = middle;
        diffplot->RangeCenter = middle;
        rawplot->RedrawDataAndFrame();
    }
    diffplot->RedrawDataAndFrame();
}

bool PlotWindow::QuantLB_CellKeyDown(int /*row*/, int column, const QString& key) {
    if (column != kDesignationColumn)
        platform::MsgBox(QStringLiteral("Huh? ") + platform::Str(column));
    const bool endsEntry =
        key == QStringLiteral("\r") || key == QStringLiteral("\x03") || key == QStringLiteral("\t");
    if (!endsEntry) return false;
    if (QuantLB->EditingText().trimmed().isEmpty()) {
        // A blank designation names no line: the edit ends and its row goes.
        QuantLB->EndEdit();
    } else {
        // The next row opens; the edit of this one ends first and is evaluated.
        QuantLB->AddRow(QString());
        QuantLB->EditCell(QuantLB->ListCount() - 1, kDesignationColumn);
    }
    return true;
}

bool PlotWindow::QuantLB_CellBackgroundPaint(QPainter& /*g*/, const QRect& /*cell*/, int /*row*/,
                                             int /*column*/) {
    return false;
}

void PlotWindow::QuantLB_GotFocus() {
    QLb_gotfocus = true;
}

void PlotWindow::QuantLB_LostFocus() {
    QLb_gotfocus = false;
}

void PlotWindow::QuantLB_CellLostFocus(int row, int column) {
    if (column != kDesignationColumn) {
        platform::MsgBox(QStringLiteral("column 1 should be the only changeable one..."));
    }
    const int k = Q_EvaluateEnterString(QuantLB->Cell(row, kDesignationColumn));
    if (k == -1) {
        RemoveQuantRowLater(row);
        return;
    }
    const classAugerEnergies& line = GlobalHere::Auger[static_cast<size_t>(k)];
    const bool newLine = QuantRowLine(row) != k;
    QuantLB->setCell(row, kDesignationColumn, LineDesignationText(line));
    if (!newLine) return;  // the same line: its window and check box stay as the user left them
    QuantLB->setCellCheck(row, kCheckColumn, true);
    QuantLB->setCellTag(row, kDesignationColumn, k);
    QuantLB->setCell(row, kLowerColumn, platform::Str(line.AnaLower));
    QuantLB->setCell(row, kUpperColumn, platform::Str(line.AnaUpper));
    FindElementLoHi_and_DoQuantification(QStringLiteral("CellLostFocus"));
    diffplot->RedrawDataAndFrame();
}

// The row goes once the list has finished closing its editor: removing it while Qt is still
// ending the edit would leave Qt working on a row that is gone. It stays when it is being edited
// again by then, or names a line after all.
void PlotWindow::RemoveQuantRowLater(int row) {
    const QPersistentModelIndex cell(QuantLB->model()->index(row, kDesignationColumn));
    QTimer::singleShot(0, this, [this, cell] {
        if (!cell.isValid()) return;
        const int r = cell.row();
        if (QuantLB->IsEditing(r, kDesignationColumn)) return;
        if (Q_EvaluateEnterString(QuantLB->Cell(r, kDesignationColumn)) != -1) return;
        QuantLB->RemoveRow(r);
        QuantLB->setListIndex(-1);
        FindElementLoHi_and_DoQuantification(QStringLiteral("CellLostFocus"));
        diffplot->RedrawDataAndFrame();
    });
}

void PlotWindow::QuantLB_CellAction(int row, int column) {
    if (column != kCheckColumn) return;
    if (QuantRowLine(row) < 0) {
        // A row that names no line yet has nothing to show in the results.
        QuantLB->setCellCheck(row, kCheckColumn, false);
        return;
    }
    UpdateQuantResults(QStringLiteral("CellAction"));
    diffplot->Refresh();
}

// ---- The buttons -------------------------------------------------------------------------------

void PlotWindow::Qadd_Action() {
    QuantLB->AddRow(QString());
    QuantLB->EditCell(QuantLB->ListCount() - 1, kDesignationColumn);
}

void PlotWindow::Qinsert_Action() {
    // With no row selected the new row goes at the end, as with "+".
    const int at = QuantLB->ListIndex() >= 0 ? QuantLB->ListIndex() : QuantLB->ListCount();
    QuantLB->InsertRow(at, QString());
    QuantLB->EditCell(at, kDesignationColumn);
}

void PlotWindow::Qdeleteone_Action() {
    if (QuantLB->SelCount() != 1) return;
    QuantLB->RemoveRow(QuantLB->ListIndex());
    FindElementLoHi_and_DoQuantification(QStringLiteral("DeleteOne"));
    diffplot->RedrawDataAndFrame();
}

void PlotWindow::Qclearall_Action() {
    QuantLB->DeleteAllRows();
    FindElementLoHi_and_DoQuantification(QStringLiteral("DeleteAllRows"));
    diffplot->RedrawDataAndFrame();
}
