#pragma once
// The results table of the quantification: one row per checked spectrum, one element column per
// checked line of the quantification list, each cell the line's corrected peak-to-peak height as
// a share of its row's sum in atomic percent. The user excludes cells from their row's sum.
//
// The list that shows the table has n + 3 columns for n element columns: column 0 hidden,
// column 1 the spectrum names, columns 2 to n + 1 the elements, column n + 2 an empty margin.
// Exclusion flags are kept for every column of a row, the hidden and the margin ones too (a
// press there flips a flag that no computation reads).
//
// Everything here reads only inside the lists and the matrix it is given: a row or a column of
// an older rebuild that points past them shows no value and counts 0.

#include <QString>
#include <QStringList>
#include <vector>

#include "quant/QuantLists.h"
#include "spectra/GlobalHere.h"

// The texts of the results window and its file.
namespace ResultsText {
inline constexpr char kTitle[] = "QuantWindow";
inline constexpr char kSaveButton[] = "Save Results to File";
inline constexpr char kNameHeading[] = "Name";
inline constexpr char kLineNumberCaption[] = "Line Number ";
inline constexpr char kSensitivityCaption[] = "10kV Sens. Factor ";
inline constexpr char kExcluded[] = "-";
inline constexpr char kZeroSum[] = "zero";
inline constexpr char kNoMatrices[] = "Error in QuantWindow Update-Table";
inline constexpr char kColumnCountWrong[] = "Error 1 in update-values";
inline constexpr char kRowCountWrong[] = "Error 2 in update-values";
inline constexpr char kElementNameWrong[] = "Element name error";
inline constexpr char kSpectrumNameWrong[] = "Spec name error";
}  // namespace ResultsText

// Sizes of the results window's content area and lists, in pixels.
namespace ResultsDesign {
inline constexpr int kNameColumnWidth = 150;
inline constexpr int kElementColumnWidth = 40;
inline constexpr int kMarginColumnWidth = 16;
inline constexpr int kListLeft = 20;
// Width of the lists without element columns: hidden column, names, margin.
inline constexpr int kListWidth = kNameColumnWidth + kMarginColumnWidth;
// Window width minus list width.
inline constexpr int kWindowWidthDelta = 40;
inline constexpr int kWindowWidth = kListWidth + kWindowWidthDelta;
inline constexpr int kWindowHeight = 350;
inline constexpr int kMinHeight = 200;
inline constexpr int kMaxHeight = 32000;
// Gap kept between the window and the main window, and between it and the screen's right edge.
inline constexpr int kScreenGap = 5;
}  // namespace ResultsDesign

// The column-width text of both lists for n element columns: "0,150," then "40," per element
// column, then "16".
QString ResultsColumnWidths(int elementColumns);
// The width of both lists for n element columns.
int ResultsListWidth(int elementColumns);

// The left edge of the results window: 5 pixels right of the main window, unless its right edge
// would then come closer than 5 pixels to the right edge of the screen's available area.
int ResultsWindowLeft(int mainLeft, int mainWidth, int areaLeft, int areaWidth, int windowWidth);

class ResultsTable {
public:
    static constexpr int kNameColumn = 1;
    static constexpr int kFirstElementColumn = 2;

    // Takes the checked rows of both lists in list order, with what the table shows of each:
    // the element heading, line number and factor of every column, the name of every row. Every
    // exclusion goes.
    void Rebuild(const QuantLists& lists, const std::vector<classAugerEnergies>& table);
    // No rows and no element columns.
    void Clear();

    int ElementSelCount() const { return static_cast<int>(columns_.size()); }
    int SpectrumSelCount() const { return static_cast<int>(rows_.size()); }
    // Element column c -> row of the quantification list; table row r -> row of the spectra
    // list. -1 outside the table.
    int ElementNbInColumn(int c) const;
    int SpectrumNbInRow(int r) const;
    // Columns of the list that shows the table: n + 3.
    int ListColumnCount() const { return ElementSelCount() + 3; }

    // What the table shows for element column c: its heading (the element name and a blank),
    // the line number, the effective 10 kV sensitivity factor Sx10 / CorrectionFactor ("0.000").
    // Empty texts for a column whose row named no line.
    QString ElementHeading(int c) const;
    QString LineNumberText(int c) const;
    QString SensitivityText(int c) const;
    // The spectrum name that table row r shows.
    QString SpectrumName(int r) const;

    // Exclusion flags by table row and list column; false outside the table.
    bool Excluded(int row, int listColumn) const;
    void FlipCell(int row, int listColumn);
    // The heading press: flips the whole column to the opposite of its first cell's flag. The
    // hidden column 0 and a table without rows are left alone.
    void FlipColumn(int listColumn);

    // The corrected height of element column c in row r; 0 for a cell the matrix does not hold.
    double Height(int row, int c, const ResultMatrix<double>& quant) const;
    // True when the matrix holds the cell's height.
    bool Measured(int row, int c, const ResultMatrix<double>& quant) const;
    // The sum of the row's included heights, in column order.
    double RowSum(int row, const ResultMatrix<double>& quant) const;
    // The cell's text in the table: "-" when excluded, the share of the row's sum in percent
    // ("0.0") when the sum is above 0, else "zero"; empty for a cell the matrix does not hold.
    QString ValueText(int row, int c, const ResultMatrix<double>& quant) const;
    // The cell's value in the results file: the same share as the table's, or 0 where the table
    // shows "-", "zero" or nothing.
    QString FileValue(int row, int c, const ResultMatrix<double>& quant) const;

    // The messages of a refill whose table no longer matches the numbers of checked rows of the
    // lists: element columns first, then table rows. Empty when both match.
    QStringList CountMessages(const QuantLists& lists) const;

private:
    struct Column {
        int line = -1;  // quantification row
        QString heading;
        QString lineNumber;
        QString sensitivity;
    };
    struct Row {
        int spectrum = -1;
        QString name;
        std::vector<char> excluded;  // by list column
    };
    std::vector<Column> columns_;
    std::vector<Row> rows_;
};
