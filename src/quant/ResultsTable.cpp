/*
 * Holds the results table's model: a column per checked quantification line and a row per checked
 * spectrum, each with its index into the lists, and per row a flag for each list column marking
 * exclusions. Rebuild fills it from the lists and line table and clears every exclusion. The
 * accessors return empty text or -1 for out-of-range indices. A value is the matrix height at
 * (spectrum index, line index) as a percentage of the sum of the row's non-excluded heights, with
 * separate outcomes for excluded, unmeasured and zero-sum cells. It also derives the column width
 * string, list width and window left.
 */
#include "quant/ResultsTable.h"

#include <algorithm>
#include <cmath>

#include "platform/Numbers.h"

namespace {

// A height as a share of its row's sum, as the table and the file both write it.
QString PercentText(double height, double sum) {
    // Example: height 2 in a row summing 8 gives 100 × 2 / 8 = 25, written "25.0"; callers check
    // that the sum is positive first.
    return platform::Format(100.0 * height / sum, QStringLiteral("0.0"));
}

}  // namespace

QString ResultsColumnWidths(int elementColumns) {
    // Example with two element columns: 0, kNameColumnWidth, kElementColumnWidth twice, then
    // kMarginColumnWidth, comma-separated.
    QString widths = QStringLiteral("0,%1,").arg(ResultsDesign::kNameColumnWidth);
    for (int c = 0; c < elementColumns; ++c) {
        widths += QString::number(ResultsDesign::kElementColumnWidth) + u',';
    }
    return widths + QString::number(ResultsDesign::kMarginColumnWidth);
}

int ResultsListWidth(int elementColumns) {
    // A negative count counts as zero, so the width never drops below kListWidth.
    return ResultsDesign::kListWidth +
           ResultsDesign::kElementColumnWidth * std::max(elementColumns, 0);
}

int ResultsWindowLeft(int mainLeft, int mainWidth, int areaLeft, int areaWidth, int windowWidth) {
    const int besideMain = mainLeft + mainWidth + ResultsDesign::kScreenGap;
    const int insideScreen = areaLeft + areaWidth - windowWidth - ResultsDesign::kScreenGap;
    // Example with gap G: a main window at left 100 and 600 wide, an area from 0 to 1000 and a
    // window 400 wide give besideMain 700 + G and insideScreen 600 − G, so 600 − G is used.
    return std::min(besideMain, insideScreen);
}

void ResultsTable::Rebuild(const QuantLists& lists, const std::vector<classAugerEnergies>& table) {
    // Clears first, so every exclusion from the previous table is gone.
    Clear();
    for (size_t q = 0; q < lists.lines.size(); ++q) {
        const QuantLineRow& row = lists.lines[q];
        if (!row.checked) continue;
        Column column;
        // column.line is the index into lists.lines, not into the line table; ElementNbInColumn
        // returns it.
        column.line = static_cast<int>(q);
        // A line index outside the line table leaves the heading, line number and sensitivity
        // empty, but the column is kept.
        if (row.line >= 0 && static_cast<size_t>(row.line) < table.size()) {
            const classAugerEnergies& line = table[static_cast<size_t>(row.line)];
            // This trailing space is why ResultsCsvText trims the heading before comparing.
            column.heading = line.ElementName + u' ';
            column.lineNumber = platform::Str(line.LineNumber);
            column.sensitivity =
                platform::Format(line.Sx10 / line.CorrectionFactor, QStringLiteral("0.000"));
        }
        columns_.push_back(column);
    }
    for (size_t s = 0; s < lists.spectra.size(); ++s) {
        if (!lists.spectra[s].checked) continue;
        // The flags are sized after all columns are added, so each row has one per list column,
        // all starting at 0 (included).
        rows_.push_back({static_cast<int>(s), lists.spectra[s].name,
                         std::vector<char>(static_cast<size_t>(ListColumnCount()), 0)});
    }
}

void ResultsTable::Clear() {
    columns_.clear();
    rows_.clear();
}

int ResultsTable::ElementNbInColumn(int c) const {
    return c >= 0 && c < ElementSelCount() ? columns_[static_cast<size_t>(c)].line : -1;
}

int ResultsTable::SpectrumNbInRow(int r) const {
    return r >= 0 && r < SpectrumSelCount() ? rows_[static_cast<size_t>(r)].spectrum : -1;
}

QString ResultsTable::ElementHeading(int c) const {
    return c >= 0 && c < ElementSelCount() ? columns_[static_cast<size_t>(c)].heading : QString();
}

QString ResultsTable::LineNumberText(int c) const {
    return c >= 0 && c < ElementSelCount() ? columns_[static_cast<size_t>(c)].lineNumber
                                           : QString();
}

QString ResultsTable::SensitivityText(int c) const {
    return c >= 0 && c < ElementSelCount() ? columns_[static_cast<size_t>(c)].sensitivity
                                           : QString();
}

QString ResultsTable::SpectrumName(int r) const {
    return r >= 0 && r < SpectrumSelCount() ? rows_[static_cast<size_t>(r)].name : QString();
}

bool ResultsTable::Excluded(int row, int listColumn) const {
    if (row < 0 || row >= SpectrumSelCount() || listColumn < 0 || listColumn >= ListColumnCount()) {
        return false;
    }
    return rows_[static_cast<size_t>(row)].excluded[static_cast<size_t>(listColumn)] != 0;
}

void ResultsTable::FlipCell(int row, int listColumn) {
    if (row < 0 || row >= SpectrumSelCount() || listColumn < 0 || listColumn >= ListColumnCount()) {
        return;
    }
    char& flag = rows_[static_cast<size_t>(row)].excluded[static_cast<size_t>(listColumn)];
    // Toggles between 0 and 1; Excluded treats any nonzero flag as excluded.
    flag = flag != 0 ? 0 : 1;
}

void ResultsTable::FlipColumn(int listColumn) {
    // Column 0, out-of-range columns and an empty table are ignored.
    if (listColumn <= 0 || listColumn >= ListColumnCount() || rows_.empty()) return;
    // Row 0 decides for the whole column: if it is excluded, the column is included, otherwise
    // excluded; flags 1, 0, 1 become 0, 0, 0.
    const char exclude = Excluded(0, listColumn) ? 0 : 1;
    for (Row& row : rows_) row.excluded[static_cast<size_t>(listColumn)] = exclude;
}

bool ResultsTable::Measured(int row, int c, const ResultMatrix<double>& quant) const {
    return quant.contains(SpectrumNbInRow(row), ElementNbInColumn(c));
}

double ResultsTable::Height(int row, int c, const ResultMatrix<double>& quant) const {
    if (!Measured(row, c, quant)) return 0.0;
    const double height = quant.value(SpectrumNbInRow(row), ElementNbInColumn(c));
    // A height without a finite value (a line without a sensitivity factor) counts 0, so that
    // the row's other lines keep their shares.
    return std::isfinite(height) ? height : 0.0;
}

double ResultsTable::RowSum(int row, const ResultMatrix<double>& quant) const {
    double sum = 0.0;
    for (int c = 0; c < ElementSelCount(); ++c) {
        // Excluded takes a list column, so the element index c is shifted by kFirstElementColumn.
        if (!Excluded(row, kFirstElementColumn + c)) sum += Height(row, c, quant);
    }
    return sum;
}

QString ResultsTable::ValueText(int row, int c, const ResultMatrix<double>& quant) const {
    // Exclusion is checked first, so an excluded cell shows the exclusion text even when it is
    // unmeasured.
    if (Excluded(row, kFirstElementColumn + c)) return QLatin1String(ResultsText::kExcluded);
    if (!Measured(row, c, quant)) return QString();
    const double sum = RowSum(row, quant);
    // When the included heights sum to zero or less, every measured, non-excluded cell of the row
    // shows the zero-sum text.
    if (!(sum > 0.0)) return QLatin1String(ResultsText::kZeroSum);
    return PercentText(Height(row, c, quant), sum);
}

QString ResultsTable::FileValue(int row, int c, const ResultMatrix<double>& quant) const {
    const double sum = RowSum(row, quant);
    // Writes 0 in the three cases the window shows as the exclusion text, a blank or the zero-sum
    // text.
    if (Excluded(row, kFirstElementColumn + c) || !Measured(row, c, quant) || !(sum > 0.0)) {
        return QStringLiteral("0");
    }
    return PercentText(Height(row, c, quant), sum);
}

QStringList ResultsTable::CountMessages(const QuantLists& lists) const {
    QStringList messages;
    // Compares against the counts of checked entries in the lists now; a difference means the
    // lists changed since Rebuild.
    if (ElementSelCount() != lists.CheckedLines()) {
        messages << QLatin1String(ResultsText::kColumnCountWrong);
    }
    if (SpectrumSelCount() != lists.CheckedSpectra()) {
        messages << QLatin1String(ResultsText::kRowCountWrong);
    }
    return messages;
}
