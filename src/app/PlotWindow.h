#pragma once
// The main window: the two plots on the left, the spectra list and the quantification list on
// the right, and the state that the rest of the program shares through it.
//
// One instance exists, reached through PlotWindow::instance(). Positions, sizes and mouse
// coordinates are those of the content area below the menu bar.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "app/MenuBar1.h"
#include "platform/Controls.h"
#include "platform/EdgeLocks.h"
#include "platform/ListBox.h"
#include "platform/SingleWindow.h"
#include "plots/QuantOverlayRules.h"
#include "quant/QuantLists.h"

class QCheckBox;
class QPainter;
class QTimer;
class SetRangeWindow;
class fplotcv;
enum class SgVariant;
struct SpatialData;

namespace platform {
class Graphics;
}

class PlotWindow : public QMainWindow, public platform::SingleWindow<PlotWindow> {
    Q_OBJECT
public:
    // Design of the content area.
    static constexpr int kDesignWidth = 966;
    static constexpr int kDesignHeight = 661;
    static constexpr int kMinWidth = 765;
    static constexpr int kMinHeight = 638;
    static constexpr int kMaxSize = 32000;
    // The lower plot keeps at least this height when the window is resized; a divider drag keeps
    // the upper plot at least kMinUpperPlot high and the lower one at least kMinLowerPlot.
    static constexpr int kMinLowerPlot = 300;
    static constexpr int kMinUpperPlot = 260;
    // The status line's design width; its right edge stays where the design puts it.
    static constexpr int kSelectionStatusWidth = 121;
    // Time without a further size change after which a resize counts as finished.
    static constexpr int kResizeSettleMs = 150;

    // The single instance, created on first use (its controls built and opened).
    static PlotWindow* instance();

    ~PlotWindow() override;

    // ---- Control classes -------------------------------------------------------------------
    // The labels ST(0) and ST(1), one control array under the name "ST".
    class STLabel : public platform::Label {
    public:
        STLabel(int index, const QString& text, QWidget* parent);
        const int Index;
    };

    // ---- Properties ------------------------------------------------------------------------
    int DividingLineAtStart = 0;
    int startingY = 0;
    int currentY = 0;
    bool VerticalLine = false;
    int VerticalPosition = 0;
    bool ShowElementLines = false;
    bool LastRangeWasFull = true;
    int LastLbRowChecked = 0;
    // Row = area number - 1 (0..20); columns kind, x1, y1, x2, y2 and one unused (0..5).
    std::array<std::array<double, 6>, 21> SpatialArea{};
    QString SpatialName;
    int SpatialCount = 0;
    double SpatialFOV = 0.0;
    int SpatialMag = 0;
    // The five spatial properties above as one value, as the analysis-areas window takes them.
    SpatialData CurrentSpatialData() const;
    void SetSpatialData(const SpatialData& data);
    bool LastTimeShiftWasDown = false;
    bool OKtoActOnLBchanges = true;
    QString LastSpeFileOpened;  // path; empty = none yet
    bool OKtoActOnPMchanges = true;
    int SumOutCounter = 0;
    int HighlightLineWidth = 0;
    bool QLb_gotfocus = false;
    int temp_FindElementLoHi = 0;

    // ---- Controls, in creation order --------------------------------------------------------
    platform::PopupMenu* PMnumbers = nullptr;
    fplotcv* rawplot = nullptr;
    platform::ListBox* LB = nullptr;
    fplotcv* diffplot = nullptr;
    platform::BevelButton* BBselectAll = nullptr;
    platform::BevelButton* BBselectNone = nullptr;
    platform::ListBox* QuantLB = nullptr;
    platform::BevelButton* Qadd = nullptr;
    platform::BevelButton* Qinsert = nullptr;
    platform::BevelButton* Qdeleteone = nullptr;
    platform::BevelButton* Qclearall = nullptr;
    std::array<STLabel*, 2> ST{};
    QCheckBox* CBhighlight = nullptr;
    QTimer* TimerShiftKey = nullptr;
    platform::BevelButton* BBselectInvert = nullptr;
    platform::BevelButton* BBdelete = nullptr;
    platform::BevelButton* BBdeletesel = nullptr;
    platform::Label* STselectionStatus = nullptr;

    // The content area holding the controls.
    platform::LockedPanel* Content() const { return content_; }

    // ---- Window properties ------------------------------------------------------------------
    // Left and Top of the content area on the screen; Width and Height its size.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    // Sizes the window so that its content area is width x height (within the size limits).
    void setContentSize(int width, int height);
    int MinWidth() const { return kMinWidth; }
    int MinHeight() const { return kMinHeight; }
    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }
    bool HasBackColor() const { return hasBackColor_; }
    void setHasBackColor(bool on);

    // ---- Menu items, one accessor per item Name ----------------------------------------------
#define VELMORA_MENU_ACCESSOR(name) platform::MenuItem* name() const;
    VELMORA_MENU_ITEMS(VELMORA_MENU_ACCESSOR)
#undef VELMORA_MENU_ACCESSOR

    // ---- Control event handlers, in wiring order --------------------------------------------
    void PMnumbers_Change();
    void rawplot_Open();
    void rawplot_MouseExit();
    void rawplot_MouseMove(int x, int y);
    void rawplot_PaintForeground(platform::Graphics& g, int left, int right, int top, int bottom);
    bool rawplot_MouseDown(int x, int y);
    void rawplot_PaintBackground(platform::Graphics& g, int left, int right, int top, int bottom);
    void rawplot_PaintNoDataDefault(platform::Graphics& g);
    void LB_Open();
    void LB_CellAction(int row, int column);
    bool LB_KeyDown(const QString& key);
    void LB_Change();
    void diffplot_Open();
    void diffplot_PaintForeground(platform::Graphics& g, int left, int right, int top, int bottom);
    void diffplot_MouseExit();
    bool diffplot_MouseDown(int x, int y);
    void diffplot_MouseMove(int x, int y);
    void diffplot_PaintBackground(platform::Graphics& g, int left, int right, int top, int bottom);
    void BBselectAll_Action();
    void BBselectNone_Action();
    void QuantLB_Open();
    void QuantLB_Change();
    bool QuantLB_CellKeyDown(int row, int column, const QString& key);
    bool QuantLB_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    void QuantLB_GotFocus();
    void QuantLB_LostFocus();
    void QuantLB_CellLostFocus(int row, int column);
    void QuantLB_CellAction(int row, int column);
    void Qadd_Action();
    void Qinsert_Action();
    void Qdeleteone_Action();
    void Qclearall_Action();
    void TimerShiftKey_Action();
    void BBselectInvert_Action();
    void BBdelete_Action();
    void BBdeletesel_Action();

    // ---- Window events ----------------------------------------------------------------------
    void Event_Open();
    void Event_Resizing();
    void Event_Resized();
    // True while a size change waits out kResizeSettleMs before Event_Resized.
    bool ResizeSettling() const;
    void Event_DropObject(const QList<QUrl>& items);
    void Event_MouseMove(int x, int y);
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_Close();
    bool Event_KeyDown(const QString& key);

    // True for a content point in the band between the two plots where the divider is dragged.
    bool InDividerBand(int x, int y) const;

    // ---- Spectra list ------------------------------------------------------------------------
    void UpdateSelectedPlots();
    void SelectNoSpectra();
    void SelectAllSpectra();
    void ShowFullXRange();
    void ShowPreferredXRange();
    void UpdateSelectedStatusLine();
    void DeleteAllSpectra();
    bool LBcellcheck(int row) const;
    void SetTextForPMnumbers();
    void DeleteSomeSpectra(bool checkedOnes);
    int LBGetNumberOfSelected() const;

    // ---- Loading -----------------------------------------------------------------------------
    void Open1speFile(const QString& path);
    void LoadAugerSpectrum(const QStringList& files);
    // Several lists handed over together (the documents named on the command line), each loaded
    // as a batch of its own, in order. The plots are rebuilt once, after the last batch.
    void LoadAugerSpectrumInTurn(const std::vector<QStringList>& batches);
    // True while a batch of files is being loaded.
    bool IsLoading() const {
        return loading_ > 0;
    }

    // ---- Export, adding and averaging --------------------------------------------------------
    // Each checked spectrum as a new ".spe" file beside LastSpeFileOpened, after a confirmation.
    void ExportSelectedSpectra();
    // One row's spectrum as a new file modelled on the template's bytes, read once per command
    // (empty when they could not be read, readError saying why).
    void Export1Spectrum(int row, const std::optional<QByteArray>& templateBytes,
                         const QString& readError);
    // The sum (false) or the mean (true) of the checked spectra as a new, checked, selected row.
    void AddOrAverageSelectedSpectra(bool average);
    // The text of the topmost checked row; empty when no row is checked.
    QString GetNameOfFirstSelectedSpectrum() const;

    // ---- Quantification ----------------------------------------------------------------------
    void LoadAugerEnergyTable();
    void LoadAugerPreferred();
    int Q_EvaluateEnterString(const QString& entry);
    int Q_GetNumberOfSelected() const;
    void Q_Enable();
    void Q_Disable();
    void FindElementLoHi_and_DoQuantification(const QString& caller);
    bool MouseWithinRangeOfCurrentBox() const;
    // The quantification list as the plots read it: each row's check box and the numbers of its
    // bound cells, and the selected row.
    QuantListState QuantListForPlots() const;
    // The spectra list, the quantification list and the last opened ".spe" file as the results
    // window reads them.
    QuantLists QuantListsNow() const;

    // ---- Plots -------------------------------------------------------------------------------
    // The preferred-range dialog, open or made from the upper plot's settings; its OK writes the
    // ends into both plots and shows the Preferred range.
    SetRangeWindow* PreferredRangeDialog();

    // ---- Spectra -----------------------------------------------------------------------------
    // After spectra were added or removed: envelopes, area-number popup, status line (and with
    // it the results), then both plots rebuilt once unless the caller rebuilds them later.
    void SpectraSetChanged(bool rebuildPlots = true);
    // The smoothing variant checked in the Options menu: the first of its three items checked.
    SgVariant ChosenSgVariant() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlotWindow();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void OpenControls();
    platform::MenuItem* menuItem(const QString& name) const;

    void LoadOneBatch(const QStringList& files);
    bool routeDividerMouse(QEvent* event);
    static QStringList DroppedSpeFiles(const QList<QUrl>& items);

    // Both plots' value envelopes brought up to date after the set of spectra changed, upper
    // plot first: spectra added are folded in, a removal recomputes them.
    void UpdateBothEnvelopes();
    // Both plots' cached pictures rebuilt with their curves, upper plot first.
    void RedrawBothPlots();

    // Shows the status line's text whole, however many spectra it counts.
    void ShowSelectionStatus(const QString& text);

    // DataArray.changeCount() at the last quantification measurement.
    std::uint64_t QuantMeasuredAtChange = 0;
    // The index in GlobalHere::Auger of the line a quantification row names, -1 for none.
    int QuantRowLine(int row) const;
    // The result matrices no longer describe the two lists: another number of rows in either,
    // or another set of spectra.
    bool QuantResultsOutOfStep() const;
    // Measures again when the matrices are out of step with the lists (or there is no spectrum),
    // else only rebuilds the results table.
    void UpdateQuantResults(const QString& caller);
    // Removes a quantification row that names no line once its edit has fully ended.
    void RemoveQuantRowLater(int row);
    // Writes a bound of a quantification row's window, in whole eV.
    void SetQuantBound(int row, bool upper, int energy);
    // Reports the selected window whose bounds are out of order once, after the paint that
    // found it.
    QuantOverlayRules::WindowOrderReport windowOrderReport_;

    platform::LockedPanel* content_ = nullptr;
    QTimer* resizeSettle_ = nullptr;
    bool hasBackColor_ = false;
    bool dividerDragging_ = false;
    int loading_ = 0;
    std::deque<QStringList> pendingBatches_;
};
