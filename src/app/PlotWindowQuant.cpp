// The main window's part of the quantification: enabling the quantification controls, the
// measurement that keeps the result matrices in step with the two lists, and the handlers of
// the quantification list and its buttons. These handlers read the controls and update the
// windows; what they compute is the quantification's own (quant/).

#include "app/PlotWindow.h"
#include "platform/Messages.h"
#include "quant/AugerEnergiesText.h"
#include "quant/AugerPreferred.h"
#include "quant/AugerTableParser.h"
#include "quant/LineDesignation.h"
#include "quant/Measurement.h"
#include "quant/QuantWindow.h"
#include "spectra/GlobalHere.h"

void PlotWindow::LoadAugerEnergyTable() {
    auto& table = GlobalHere::Auger;
    if (!table.empty()) platform::MsgBox(QLatin1String(AugerTableText::kDefinedAlready));
    AugerTableRead read = ParseAugerEnergyTable(AugerEnergiesText());
    if (read.mustEnd) {
        const QString fatal = read.messages.takeLast();
        for (const QString& m : read.messages) platform::MsgBox(m);
        platform::FatalStop(fatal);
        return;
    }
    for (const QString& m : read.messages) platform::MsgBox(m);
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

int PlotWindow::Q_GetNumberOfSelected() const {
    return QuantLB->CheckedCount(0);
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

void PlotWindow::FindElementLoHi_and_DoQuantification(const QString& /*caller*/) {
    ++temp_FindElementLoHi;
    QuantMeasuredAtChange = GlobalHere::DataArray.changeCount();
    const int spectra = LB->ListCount();
    const int lines = QuantLB->ListCount();
    ShapeResultMatrices(spectra, lines);
    if (spectra == 0 || lines == 0) {
        if (QuantWindow* results = QuantWindow::existing()) results->hide();
    }
}

bool PlotWindow::MouseWithinRangeOfCurrentBox() const {
    return false;
}

void PlotWindow::QuantLB_Open() {
    QuantLB->setColumnType(0, platform::ListBox::CellType::CheckBox);
    QuantLB->setColumnType(1, platform::ListBox::CellType::Editable);
    QuantLB->setColumnAlignment(2, Qt::AlignRight);
    QuantLB->setColumnAlignment(3, Qt::AlignRight);
}

void PlotWindow::QuantLB_Change() {}

bool PlotWindow::QuantLB_CellKeyDown(int /*row*/, int /*column*/, const QString& /*key*/) {
    return false;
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

void PlotWindow::QuantLB_CellLostFocus(int /*row*/, int /*column*/) {}

void PlotWindow::QuantLB_CellAction(int /*row*/, int /*column*/) {}

void PlotWindow::Qadd_Action() {}

void PlotWindow::Qinsert_Action() {}

void PlotWindow::Qdeleteone_Action() {}

void PlotWindow::Qclearall_Action() {}
