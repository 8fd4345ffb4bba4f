#pragma once
// The quantification results window: the atomic percentages of the checked spectra (rows) and
// the checked lines of the quantification list (columns), with a two-row header of each line's
// number and effective 10 kV sensitivity factor, and the button that saves the table as a CSV
// file. A click on a cell excludes it from its row's sum (or takes it back), a click on a column's
// heading does so for the whole column.
//
// One instance, created hidden on first use; its close box and File > Close hide it, so it keeps
// its table until the program ends. Positions and sizes are those of the content area below the
// menu bar.
//
// What it needs of the main window's lists comes as values through the lists reader that
// start-up sets (QuantLists); the result matrices and the line table are GlobalHere's.

#include <QColor>
#include <QMainWindow>
#include <QRect>
#include <functional>

#include "platform/SingleWindow.h"
#include "quant/ExclusionPress.h"
#include "quant/QuantLists.h"
#include "quant/ResultsTable.h"

class QPainter;

namespace platform {
class BevelButton;
class ListBox;
class LockedPanel;
}  // namespace platform

class QuantWindow : public QMainWindow, public platform::SingleWindow<QuantWindow> {
    Q_OBJECT
public:
    // The one window, made hidden on first use.
    static QuantWindow* instance();

    // Where the window reads the main window's lists; without a reader they are empty.
    using ListsReader = std::function<QuantLists()>;
    static void SetListsReader(ListsReader reader);

    // ---- Properties ------------------------------------------------------------------------
    // Window width minus the results list's width, taken when the window opens.
    int WindowWidthDelta = 0;
    int ElementSelCount() const { return table_.ElementSelCount(); }
    int SpectrumSelCount() const { return table_.SpectrumSelCount(); }

    // ---- Controls --------------------------------------------------------------------------
    platform::BevelButton* BBsaveResults = nullptr;
    platform::ListBox* LBheader = nullptr;
    platform::ListBox* LBresults = nullptr;

    // ---- Window geometry (content area, screen pixels) ---------------------------------------
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // ---- Methods ---------------------------------------------------------------------------
    // Rebuilds the table from the checked rows of both lists and the result matrices, visible or
    // not; every exclusion goes. With empty matrices it says so and changes nothing.
    void UpdateTable();
    // Empties the table (no rows, no element columns): the measurement emptied the matrices.
    void ClearTable();
    // Writes the table as a new results file (see quant/ResultsFile.h).
    void SaveQuantAsCSV();
    // Places the window beside the main window, whose content area's left, top and width are
    // given: 5 pixels to its right, top-aligned, but never closer than 5 pixels to the right
    // edge of the main screen's available area.
    void PositionOnScreen(int mainLeft, int mainTop, int mainWidth);

    // ---- Handlers ----------------------------------------------------------------------------
    void LBresults_HeaderPressed(int column);
    bool LBresults_CellKeyDown(int row, int column, const QString& key);
    bool LBresults_MouseDown(int x, int y);
    bool LBresults_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    void LBresults_MouseDrag(int x, int y);
    void LBresults_MouseExit();
    void LBresults_MouseUp(int x, int y);
    void BBsaveResults_Action();
    bool LBheader_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    bool LBheader_MouseDown(int x, int y);
    QColor LBheader_CellTextColor(int row, int column) const;
    // Asked when the window is to close: while the application is not quitting it hides the
    // window and refuses (true); while it quits it lets the window close.
    bool Event_CancelClose(bool appQuitting);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QuantWindow();
    void Layout();
    void CreateControls();
    void Event_Open();
    // Shows table_ in the two lists and sizes the window to its columns.
    void ShowTable();
    // Fills the value cells from the table, its exclusions and the result matrix.
    void UpdateValues(const QuantLists& lists);
    QuantLists Lists() const;
    // The content area's width, fixed, and its height.
    void setContentSize(int width, int height);
    int MenuHeight() const;
    // The table row and list column at a point of the results list's viewport; -1 for none.
    int RowAt(int y) const;
    int ColumnAt(int x) const;

    platform::LockedPanel* content_ = nullptr;
    ResultsTable table_;
    ExclusionPress press_;
};
