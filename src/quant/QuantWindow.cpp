/*
 * Builds and drives the quantification results window: a header list showing each element column's
 * line number and sensitivity, a results list below it with one row per checked spectrum, and a
 * save button. The two lists share one set of column widths. The data lives in table_. UpdateTable
 * rebuilds it from the reader's lists and GlobalHere's matrices, ShowTable lays it out and
 * UpdateValues fills the cells. Clicks on cells or headings flip exclusions in table_ and refill
 * the values. The geometry methods work in content-area coordinates, adding or removing the menu
 * bar's height.
 */
#include "quant/QuantWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <algorithm>

#include "platform/ApplicationQuit.h"
#include "platform/Controls.h"
#include "platform/EdgeLocks.h"
#include "platform/Fonts.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/WindowMenus.h"
#include "platform/WindowPlacement.h"
#include "quant/ResultsFile.h"
#include "spectra/GlobalHere.h"

namespace {

namespace Design = ResultsDesign;

const QColor kEvenRowColor(206, 238, 246);
const QColor kArmedCellColor(200, 200, 200);
const QColor kHeaderBackColor(232, 232, 232);
const QColor kHeaderTextColor(153, 153, 153);

constexpr int kHeaderRowHeight = 13;

const QRect kSaveButtonRect(20, 14, 120, 22);
const QRect kHeaderRect(Design::kListLeft, 48, Design::kListWidth, 28);
const QRect kResultsRect(Design::kListLeft, 75, Design::kListWidth, 255);

// Function-local static, made on the first call and shared by SetListsReader and Lists; until a
// reader is set it holds no target.
QuantWindow::ListsReader& Reader() {
    static QuantWindow::ListsReader reader;
    return reader;
}

}  // namespace

// Creates the window on the first call and keeps it in slot(), so every later call returns that
// same window.
QuantWindow* QuantWindow::instance() {
    if (!slot()) slot() = new QuantWindow;
    return slot();
}

void QuantWindow::SetListsReader(ListsReader reader) {
    Reader() = std::move(reader);
}

// The order matters: CreateControls places widgets on content_, which Layout makes, and Event_Open
// reads the lists' widths and columns, which CreateControls makes.
QuantWindow::QuantWindow() {
    Layout();
    CreateControls();
    Event_Open();
}

// ---- Design ------------------------------------------------------------------------------------

void QuantWindow::Layout() {
    platform::InstallMenuBar(this);  // the program's menus; File > Close hides the window
    setWindowTitle(QLatin1String(ResultsText::kTitle));
    // Close and minimise boxes, no maximise box: only the height is the user's to change.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The controls are placed on content_, not directly on the main window, and content_ starts at
    // the design's window size.
    content_ = new platform::LockedPanel(QSize(Design::kWindowWidth, Design::kWindowHeight), this);
    setCentralWidget(content_);
    // Sizes the content area; setContentSize adds the menu bar's height to reach the window's
    // size.
    setContentSize(Design::kWindowWidth, Design::kWindowHeight);
}

void QuantWindow::CreateControls() {
    const QFont small = platform::NamedFont(QStringLiteral("SmallSystem"), 0);
    // With 0 element columns the widths cover only the first column, the name column and the
    // margin column.
    const QString widths = ResultsColumnWidths(0);

    LBresults = new platform::ListBox(3, content_);
    LBresults->setObjectName(QStringLiteral("LBresults"));
    LBresults->setFont(small);
    LBresults->setHasHeading(true);
    LBresults->setHeading(0, QStringLiteral(" "));
    LBresults->setHeading(1, QLatin1String(ResultsText::kNameHeading));
    LBresults->setHeading(2, QStringLiteral(" "));
    LBresults->setColumnWidths(widths);
    // The results list begins at y 75, one pixel above the header list's bottom edge at 48 + 28 =
    // 76.
    content_->place(LBresults, kResultsRect, {true, true, false, true});

    BBsaveResults = new platform::BevelButton(QLatin1String(ResultsText::kSaveButton), content_);
    BBsaveResults->setObjectName(QStringLiteral("BBsaveResults"));
    BBsaveResults->setFont(small);
    content_->place(BBsaveResults, kSaveButtonRect, {});

    LBheader = new platform::ListBox(3, content_);
    LBheader->setObjectName(QStringLiteral("LBheader"));
    LBheader->setFont(small);
    // Disabled and without a vertical scroll bar, the header list only displays its two caption
    // rows.
    LBheader->setEnabled(false);
    LBheader->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both rows inside the 28-pixel list and its border, so that neither is cut off.
    LBheader->verticalHeader()->setDefaultSectionSize(kHeaderRowHeight);
    LBheader->setColumnWidths(widths);
    // Row 0 holds line numbers and row 1 sensitivity factors; ShowTable later sets the name-column
    // captions of both rows from ResultsText.
    LBheader->AddRow(QStringLiteral(" "));
    LBheader->setCell(0, 1, QStringLiteral("sf"));
    LBheader->AddRow(QStringLiteral(" "));
    LBheader->setCell(1, 1, QStringLiteral("Line"));
    content_->place(LBheader, kHeaderRect, {true, true, false, false});

    // Each ListBox and button callback forwards to the handler method of the same name.
    LBresults->HeaderPressed = [this](int column) { LBresults_HeaderPressed(column); };
    LBresults->CellKeyDown = [this](int row, int column, const QString& key) {
        return LBresults_CellKeyDown(row, column, key);
    };
    LBresults->MouseDown = [this](int x, int y) { return LBresults_MouseDown(x, y); };
    LBresults->CellBackgroundPaint = [this](QPainter& g, const QRect& cell, int row, int column) {
        return LBresults_CellBackgroundPaint(g, cell, row, column);
    };
    LBresults->MouseDrag = [this](int x, int y) { LBresults_MouseDrag(x, y); };
    LBresults->MouseExit = [this] { LBresults_MouseExit(); };
    LBresults->MouseUp = [this](int x, int y) { LBresults_MouseUp(x, y); };
    BBsaveResults->Action = [this] { BBsaveResults_Action(); };
    LBheader->CellBackgroundPaint = [this](QPainter& g, const QRect& cell, int row, int column) {
        return LBheader_CellBackgroundPaint(g, cell, row, column);
    };
    LBheader->MouseDown = [this](int x, int y) { return LBheader_MouseDown(x, y); };
    LBheader->CellTextColor = [this](int row, int column) {
        return LBheader_CellTextColor(row, column);
    };
}

void QuantWindow::Event_Open() {
    // The header's columns present now are right-aligned; the element columns of both lists are
    // right-aligned as they are made. The list never sorts, so no sort direction is needed.
    for (int c = 0; c < LBheader->columnCount(); ++c) {
        LBheader->setColumnAlignment(c, Qt::AlignRight);
    }
    // Taken once, before any element columns exist; ShowTable adds this difference to each new
    // list width to get the window width.
    WindowWidthDelta = Width() - LBresults->width();
}

// ---- Geometry ----------------------------------------------------------------------------------

int QuantWindow::MenuHeight() const {
    return platform::MenuBarHeight(this);
}

void QuantWindow::setContentSize(int width, int height) {
    const int menu = MenuHeight();
    // Minimum and maximum widths are equal, so only the height can change, and only between
    // kMinHeight and kMaxHeight of content plus the menu bar.
    setMinimumSize(width, Design::kMinHeight + menu);
    setMaximumSize(width, Design::kMaxHeight + menu);
    // For example, a requested height below kMinHeight is raised to kMinHeight, and the menu bar's
    // height is then added to give the window's height.
    resize(width, std::clamp(height, Design::kMinHeight, Design::kMaxHeight) + menu);
}

int QuantWindow::Left() const {
    return geometry().x();
}

int QuantWindow::Top() const {
    // Top and Height describe the content area, so Top adds the menu bar's height to the window's
    // y and Height subtracts it.
    return geometry().y() + MenuHeight();
}

int QuantWindow::Width() const {
    return width();
}

int QuantWindow::Height() const {
    return height() - MenuHeight();
}

void QuantWindow::PositionOnScreen(int mainLeft, int mainTop, int mainWidth) {
    // This is the fallback when no available screen area is reported: directly right of the main
    // window with the gap, with no screen bound.
    int left = mainLeft + mainWidth + Design::kScreenGap;
    if (const QRect area = platform::MainScreenAvailableArea(); !area.isEmpty()) {
        // ResultsWindowLeft takes the smaller of that position and the one that keeps this
        // window's right edge the gap inside the screen area.
        left = ResultsWindowLeft(mainLeft, mainWidth, area.left(), area.width(), Width());
    }
    // The content area is placed, whether or not the window system knows the frame yet.
    setGeometry(QRect(QPoint(left, mainTop - MenuHeight()), geometry().size()));
}

// ---- The table ---------------------------------------------------------------------------------

QuantLists QuantWindow::Lists() const {
    // Without a reader the window sees empty lists, so no lines or spectra are checked.
    return Reader() ? Reader()() : QuantLists{};
}

void QuantWindow::UpdateTable() {
    // An upper bound of -1 means the result matrix has no rows; the user is told, and the shown
    // table is left as it was.
    if (GlobalHere::ElementHiX.upperBound1() == -1) {
        platform::MsgBox(QLatin1String(ResultsText::kNoMatrices));
        return;
    }
    // Read once, so that Rebuild and UpdateValues work from the same snapshot of the lists;
    // Rebuild also drops every exclusion.
    const QuantLists lists = Lists();
    table_.Rebuild(lists, GlobalHere::Auger);
    ShowTable();
    UpdateValues(lists);
}

void QuantWindow::ClearTable() {
    table_.Clear();
    ShowTable();
}

void QuantWindow::ShowTable() {
    const int n = table_.ElementSelCount();
    const int columns = table_.ListColumnCount();
    // Ends the press with the same Exit call a mouse exit makes, before the rows it may refer to
    // are deleted.
    press_.Exit();
    LBresults->DeleteAllRows();
    // Both lists get the same column count, so their columns line up under one set of widths.
    LBresults->setColumnCount(columns);
    LBheader->setColumnCount(columns);
    LBresults->setHeading(0, QStringLiteral(" "));
    LBresults->setHeading(ResultsTable::kNameColumn, QLatin1String(ResultsText::kNameHeading));
    LBheader->setCell(0, ResultsTable::kNameColumn, QLatin1String(ResultsText::kLineNumberCaption));
    LBheader->setCell(1, ResultsTable::kNameColumn,
                      QLatin1String(ResultsText::kSensitivityCaption));

    // The list widens by one element column width per element column; the window width follows as
    // list width plus WindowWidthDelta, and the height is kept.
    const int listWidth = ResultsListWidth(n);
    LBresults->resize(listWidth, LBresults->height());
    LBheader->resize(listWidth, LBheader->height());
    setContentSize(listWidth + WindowWidthDelta, Height());

    for (int c = 0; c < n; ++c) {
        const int column = ResultsTable::kFirstElementColumn + c;
        LBresults->setHeading(column, table_.ElementHeading(c));
        LBheader->setCell(0, column, table_.LineNumberText(c));
        LBheader->setCell(1, column, table_.SensitivityText(c));
        LBresults->setColumnAlignment(column, Qt::AlignRight);
        LBheader->setColumnAlignment(column, Qt::AlignRight);
    }
    const QString widths = ResultsColumnWidths(n);
    LBresults->setColumnWidths(widths);
    LBheader->setColumnWidths(widths);
    // The margin column comes right after the last element column, at kFirstElementColumn + n, and
    // is left blank in both lists.
    const int margin = ResultsTable::kFirstElementColumn + n;
    LBresults->setHeading(margin, QStringLiteral(" "));
    LBheader->setCell(0, margin, QString());
    LBheader->setCell(1, margin, QString());

    // One row per checked spectrum, named in the name column; its value cells stay empty until
    // UpdateValues fills them.
    for (int r = 0; r < table_.SpectrumSelCount(); ++r) {
        LBresults->AddRow(QString());
        LBresults->setCell(r, ResultsTable::kNameColumn, table_.SpectrumName(r));
    }
}

void QuantWindow::UpdateValues(const QuantLists& lists) {
    // Any count mismatch between the table and the current lists is reported first, and the cells
    // are filled anyway.
    platform::MsgBoxes(table_.CountMessages(lists));
    for (int r = 0; r < table_.SpectrumSelCount(); ++r) {
        for (int c = 0; c < table_.ElementSelCount(); ++c) {
            // ValueText gives the exclusion text, an empty cell for an unmeasured pair, the
            // zero-sum text, or the share of the row's sum.
            LBresults->setCell(r, ResultsTable::kFirstElementColumn + c,
                               table_.ValueText(r, c, GlobalHere::ElementQuant));
        }
    }
}

void QuantWindow::SaveQuantAsCSV() {
    // The lists are read afresh, so the file's name checks compare the table with the lists as
    // they are now.
    const ResultsSave saved =
        SaveResultsFile(table_, Lists(), GlobalHere::Auger, GlobalHere::ElementQuant);
    platform::MsgBoxes(saved.messages);
}

// ---- Handlers ----------------------------------------------------------------------------------

int QuantWindow::RowAt(int y) const {
    return LBresults->rowAt(y);
}

int QuantWindow::ColumnAt(int x) const {
    return LBresults->columnAt(x);
}

void QuantWindow::LBresults_HeaderPressed(int column) {
    // Column 0 is the blank first column and is never flipped; with no rows there is nothing to
    // flip.
    if (column == 0 || table_.SpectrumSelCount() == 0) return;
    table_.FlipColumn(column);
    // Every value is refilled, because excluding a column changes each row's sum and so every
    // other share in it.
    UpdateValues(Lists());
}

bool QuantWindow::LBresults_CellKeyDown(int row, int column, const QString& key) {
    setWindowTitle(
        QStringLiteral("CellKeyDown row %1, column %2, key %3").arg(row).arg(column).arg(key));
    return false;
}

// press_ decides from the row, column and row count whether the press takes; only an armed cell is
// repainted, to show its armed colour.
bool QuantWindow::LBresults_MouseDown(int x, int y) {
    const bool consumed = press_.Press(RowAt(y), ColumnAt(x), LBresults->ListCount());
    if (press_.Armed()) LBresults->InvalidateCell(press_.Row(), press_.Column());
    return consumed;
}

void QuantWindow::LBresults_MouseDrag(int x, int y) {
    press_.Drag(RowAt(y), ColumnAt(x));
    // Repaints the press's cell only once the drag has disarmed it, so its armed colour clears.
    if (!press_.Armed()) LBresults->InvalidateCell(press_.Row(), press_.Column());
}

void QuantWindow::LBresults_MouseExit() {
    press_.Exit();
    // Repaints the press's cell after Exit, so any armed colour it had is cleared.
    LBresults->InvalidateCell(press_.Row(), press_.Column());
}

void QuantWindow::LBresults_MouseUp(int x, int y) {
    // Only when Release reports true is the cell flipped; all values are refilled, because one
    // exclusion changes its whole row's sum.
    if (press_.Release(RowAt(y), ColumnAt(x))) {
        table_.FlipCell(press_.Row(), press_.Column());
        UpdateValues(Lists());
    }
    LBresults->InvalidateCell(press_.Row(), press_.Column());
}

bool QuantWindow::LBresults_CellBackgroundPaint(QPainter& g, const QRect& cell, int row,
                                                int column) {
    // Rows outside the list get no paint and report false.
    if (row < 0 || row >= LBresults->ListCount()) return false;
    // Even rows (0, 2, 4 …) are tinted; odd rows keep the list's own background.
    if (row % 2 == 0) g.fillRect(cell, kEvenRowColor);
    // The armed cell is painted over the row tint and alone reports true.
    if (press_.IsArmedCell(row, column)) {
        g.fillRect(cell, kArmedCellColor);
        return true;
    }
    return false;
}

void QuantWindow::BBsaveResults_Action() {
    SaveQuantAsCSV();
}

bool QuantWindow::LBheader_CellBackgroundPaint(QPainter& g, const QRect& cell, int /*row*/,
                                               int /*column*/) {
    // Every header cell, whatever its row or column, gets the same background.
    g.fillRect(cell, kHeaderBackColor);
    return false;
}

bool QuantWindow::LBheader_MouseDown(int /*x*/, int /*y*/) {
    // Answers true for every press on the header.
    return true;
}

QColor QuantWindow::LBheader_CellTextColor(int /*row*/, int /*column*/) const {
    return kHeaderTextColor;
}

// ---- Closing -----------------------------------------------------------------------------------

bool QuantWindow::Event_CancelClose(bool appQuitting) {
    // While the application quits, the close goes ahead; otherwise the window is only hidden and
    // keeps its table.
    if (appQuitting) return false;
    hide();
    return true;
}

void QuantWindow::closeEvent(QCloseEvent* event) {
    // A true answer means the window was hidden instead, so the close event is ignored.
    if (Event_CancelClose(platform::ApplicationQuitting())) {
        event->ignore();
    } else {
        event->accept();
    }
}
