// The results table without a window: which rows and columns it takes from the lists, the
// percentages, exclusions and their texts, the column widths and window widths, the place beside
// the main window, and the press that flips a cell.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AugerTableTexts.h"
#include "quant/ExclusionPress.h"
#include "quant/Measurement.h"
#include "quant/ResultsTable.h"

using AugerTableTexts::Entry;

namespace {

constexpr int kFirst = ResultsTable::kFirstElementColumn;

// Two lines: Fe 2 (Sx10 0.2) and C 1 (Sx10 0.5).
std::vector<classAugerEnergies> TwoLines() {
    return {Entry("Fe", 2, true, 679, 720, 0.2), Entry("C", 1, true, 240, 300, 0.5)};
}

// One spectrum and two lines, all checked, with the heights given.
struct OneRow {
    QuantLists lists;
    ResultMatrix<double> quant;
    ResultsTable table;

    OneRow(double first, double second) {
        lists.spectra = {{"probe (1)", true}};
        lists.lines = {{"Fe 2", "679", "720", 0, true}, {"C 1", "240", "300", 1, true}};
        quant.redim(0, 1);
        quant.set(0, 0, first);
        quant.set(0, 1, second);
        table.Rebuild(lists, TwoLines());
    }
    QStringList texts() const {
        return {table.ValueText(0, 0, quant), table.ValueText(0, 1, quant)};
    }
    QStringList fileValues() const {
        return {table.FileValue(0, 0, quant), table.FileValue(0, 1, quant)};
    }
};

}  // namespace

TEST(ResultsTable, RowsAndColumnsAreTheCheckedRowsOfTheListsInListOrder) {
    QuantLists lists;
    lists.spectra = {{"a (1)", true}, {"b (1)", false}, {"c (1)", true}};
    lists.lines = {{"C 1", "240", "300", 1, false},
                   {"Fe 2", "679", "720", 0, true},
                   {"C 1", "240", "300", 1, true}};
    std::vector<classAugerEnergies> lines = TwoLines();
    lines[0].CorrectionFactor = 0.5;  // effective factor Sx10 / CorrectionFactor = 0.4
    ResultsTable table;
    table.Rebuild(lists, lines);

    ASSERT_EQ(table.ElementSelCount(), 2);
    ASSERT_EQ(table.SpectrumSelCount(), 2);
    EXPECT_EQ(table.ListColumnCount(), 5);
    EXPECT_EQ(table.ElementNbInColumn(0), 1);
    EXPECT_EQ(table.ElementNbInColumn(1), 2);
    EXPECT_EQ(table.SpectrumNbInRow(0), 0);
    EXPECT_EQ(table.SpectrumNbInRow(1), 2);
    EXPECT_EQ(table.SpectrumName(1), QStringLiteral("c (1)"));
    EXPECT_EQ(table.ElementHeading(0), QStringLiteral("Fe ")) << "the element and one blank";
    EXPECT_EQ(table.ElementHeading(1), QStringLiteral("C "));
    EXPECT_EQ(table.LineNumberText(0), QStringLiteral("2"));
    EXPECT_EQ(table.SensitivityText(0), QStringLiteral("0.400"));
    EXPECT_EQ(table.SensitivityText(1), QStringLiteral("0.500"));
    // Outside the table nothing is mapped.
    EXPECT_EQ(table.ElementNbInColumn(2), -1);
    EXPECT_EQ(table.SpectrumNbInRow(-1), -1);
    EXPECT_TRUE(table.CountMessages(lists).isEmpty());

    table.Clear();
    EXPECT_EQ(table.ElementSelCount(), 0);
    EXPECT_EQ(table.SpectrumSelCount(), 0);
    EXPECT_EQ(table.ListColumnCount(), 3);
}

TEST(ResultsTable, SharesOfTheRowsSumWithExclusions) {
    OneRow row(1.0, 3.0);
    EXPECT_EQ(row.texts(), (QStringList{"25.0", "75.0"}));
    EXPECT_EQ(row.fileValues(), (QStringList{"25.0", "75.0"}));
    // Shares are rounded to one decimal: 33.33... and 66.66...
    const OneRow thirds(1.0, 2.0);
    EXPECT_EQ(thirds.texts(), (QStringList{"33.3", "66.7"}));
    EXPECT_EQ(thirds.fileValues(), (QStringList{"33.3", "66.7"}));

    row.table.FlipCell(0, kFirst + 1);
    EXPECT_TRUE(row.table.Excluded(0, kFirst + 1));
    EXPECT_EQ(row.texts(), (QStringList{"100.0", "-"}));
    EXPECT_EQ(row.fileValues(), (QStringList{"100.0", "0"}));

    row.table.FlipCell(0, kFirst);
    EXPECT_EQ(row.texts(), (QStringList{"-", "-"})) << "every cell excluded";
    EXPECT_EQ(row.fileValues(), (QStringList{"0", "0"}));

    row.table.FlipCell(0, kFirst + 1);  // taken back
    EXPECT_EQ(row.texts(), (QStringList{"-", "100.0"}));
}

TEST(ResultsTable, RowsWhoseSumIsNotAboveZeroSayZero) {
    OneRow zeros(0.0, 0.0);
    EXPECT_EQ(zeros.texts(), (QStringList{"zero", "zero"}));
    EXPECT_EQ(zeros.fileValues(), (QStringList{"0", "0"}));
    zeros.table.FlipCell(0, kFirst);
    EXPECT_EQ(zeros.texts(), (QStringList{"-", "zero"}));

    // A line that found no extremum shows 0.0 beside the others.
    OneRow oneFound(0.0, 2.0);
    EXPECT_EQ(oneFound.texts(), (QStringList{"0.0", "100.0"}));

    // Heights of opposite signs that cancel, and a height that is not a number.
    EXPECT_EQ(OneRow(-1.0, 1.0).texts(), (QStringList{"zero", "zero"}));
    EXPECT_EQ(OneRow(std::nan(""), 1.0).texts(), (QStringList{"0.0", "100.0"}))
        << "a height that is not a number counts 0";

    // A negative correction factor makes the sum negative: no shares either.
    OneRow negative(-1.0, -3.0);
    EXPECT_EQ(negative.texts(), (QStringList{"zero", "zero"}));
    EXPECT_EQ(negative.fileValues(), (QStringList{"0", "0"}));
}

TEST(ResultsTable, ALineWithoutASensitivityFactorCountsZeroInItsRow) {
    // Measured: the derivative spans 10 in the window of both lines.
    auto spectrum = std::make_shared<classPlotData>();
    for (int e = 250; e <= 260; ++e) {
        spectrum->ValueUsed[static_cast<size_t>(e)] = true;
        spectrum->y[kDerivativeRow][static_cast<size_t>(e)] = e - 250.0;
    }
    SpectrumList spectra;
    spectra.append(spectrum);
    std::vector<classAugerEnergies> lines = TwoLines();
    lines[0].Sx10 = 0.0;  // a table line without a factor
    PeakToPeakMatrices m;
    MeasurePeakToPeak(spectra, 1, {{240, 300, 0}, {240, 300, 1}}, lines, m.refs());

    QuantLists lists;
    lists.spectra = {{"probe (1)", true}};
    lists.lines = {{"Fe 2", "240", "300", 0, true}, {"C 1", "240", "300", 1, true}};
    ResultsTable table;
    table.Rebuild(lists, lines);
    EXPECT_EQ(table.ValueText(0, 0, m.ElementQuant), QStringLiteral("0.0"));
    EXPECT_EQ(table.ValueText(0, 1, m.ElementQuant), QStringLiteral("100.0"));
    EXPECT_EQ(table.SensitivityText(0), QStringLiteral("0.000"));

    // The same when a matrix holds the quotient itself.
    OneRow infinite(std::numeric_limits<double>::infinity(), 4.0);
    EXPECT_EQ(infinite.texts(), (QStringList{"0.0", "100.0"}));
}

TEST(ResultsTable, AHeadingPressSetsTheWholeColumnToTheOppositeOfItsFirstCell) {
    QuantLists lists;
    lists.spectra = {{"a", true}, {"b", true}, {"c", true}};
    lists.lines = {{"Fe 2", "679", "720", 0, true}, {"C 1", "240", "300", 1, true}};
    ResultsTable table;
    table.Rebuild(lists, TwoLines());
    const int column = kFirst + 1;
    const auto flags = [&] {
        QString out;
        for (int r = 0; r < 3; ++r) out += table.Excluded(r, column) ? u'1' : u'0';
        return out;
    };
    table.FlipColumn(column);
    EXPECT_EQ(flags(), QStringLiteral("111"));
    table.FlipCell(1, column);
    EXPECT_EQ(flags(), QStringLiteral("101")) << "first excluded, the others mixed";
    table.FlipColumn(column);
    EXPECT_EQ(flags(), QStringLiteral("000"));
    table.FlipCell(1, column);
    table.FlipColumn(column);
    EXPECT_EQ(flags(), QStringLiteral("111")) << "first included: the whole column goes";
    EXPECT_FALSE(table.Excluded(0, kFirst)) << "other columns stay";

    // Only the first row decides, whatever the rows below it hold.
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{"100", "000"}, Case{"001", "111"}}) {
        table.Rebuild(lists, TwoLines());
        for (int r = 0; r < 3; ++r) {
            if (c.before[r] == '1') table.FlipCell(r, column);
        }
        ASSERT_EQ(flags(), QString::fromLatin1(c.before));
        table.FlipColumn(column);
        EXPECT_EQ(flags(), QString::fromLatin1(c.after)) << c.before;
    }

    // The hidden column is left alone; the name and margin columns flip flags nobody reads.
    table.FlipColumn(0);
    EXPECT_FALSE(table.Excluded(0, 0));
    table.FlipColumn(ResultsTable::kNameColumn);
    EXPECT_TRUE(table.Excluded(2, ResultsTable::kNameColumn));
    table.FlipColumn(kFirst + 2);
    EXPECT_TRUE(table.Excluded(0, kFirst + 2));
    ResultMatrix<double> quant;
    quant.redim(2, 1);
    quant.set(0, 0, 1.0);
    EXPECT_EQ(table.ValueText(0, 0, quant), QStringLiteral("100.0"));

    // A press beyond the table's columns does nothing.
    table.FlipColumn(kFirst + 3);
    table.FlipCell(0, kFirst + 3);
    EXPECT_FALSE(table.Excluded(0, kFirst + 3));
}

TEST(ResultsTable, ARebuildClearsEveryExclusion) {
    OneRow row(1.0, 3.0);
    row.table.FlipCell(0, kFirst);
    row.table.FlipColumn(kFirst + 1);
    row.table.Rebuild(row.lists, TwoLines());
    EXPECT_FALSE(row.table.Excluded(0, kFirst));
    EXPECT_FALSE(row.table.Excluded(0, kFirst + 1));
    EXPECT_EQ(row.texts(), (QStringList{"25.0", "75.0"}));
}

TEST(ResultsTable, ATableOlderThanTheMatrixNeverReadsPastIt) {
    OneRow row(1.0, 3.0);
    // The matrices were emptied, then sized anew for fewer lines, without a rebuild.
    row.quant.redim(-1, -1);
    EXPECT_EQ(row.texts(), (QStringList{"", ""}));
    EXPECT_EQ(row.fileValues(), (QStringList{"0", "0"}));
    row.quant.redim(0, 0);
    row.quant.set(0, 0, 2.0);
    EXPECT_EQ(row.texts(), (QStringList{"100.0", ""}));
    EXPECT_EQ(row.table.RowSum(0, row.quant), 2.0);
}

TEST(ResultsTable, CountsThatNoLongerMatchTheListsAreReportedInOrder) {
    OneRow row(1.0, 3.0);
    QuantLists lists = row.lists;
    EXPECT_TRUE(row.table.CountMessages(lists).isEmpty());
    lists.lines[0].checked = false;
    EXPECT_EQ(row.table.CountMessages(lists), QStringList{"Error 1 in update-values"});
    lists.spectra.push_back({"new (1)", true});
    EXPECT_EQ(row.table.CountMessages(lists),
              (QStringList{"Error 1 in update-values", "Error 2 in update-values"}));
}

TEST(ResultsTable, ColumnWidthsAndWidthsOfTheListsAndTheWindow) {
    struct Case {
        int n;
        const char* widths;
        int list;
        int window;
    };
    for (const Case& c : {Case{0, "0,150,16", 166, 206}, Case{2, "0,150,40,40,16", 246, 286},
                          Case{3, "0,150,40,40,40,16", 286, 326}}) {
        EXPECT_EQ(ResultsColumnWidths(c.n), QString::fromLatin1(c.widths)) << c.n;
        EXPECT_EQ(ResultsListWidth(c.n), c.list) << c.n;
        EXPECT_EQ(ResultsListWidth(c.n) + ResultsDesign::kWindowWidthDelta, c.window) << c.n;
    }
    EXPECT_EQ(ResultsDesign::kWindowWidth, 206);
}

TEST(ResultsTable, TheWindowStandsBesideTheMainWindowButInsideTheScreen) {
    // Main window at 10 and 966 wide on a 1920-pixel screen: 5 pixels to its right.
    EXPECT_EQ(ResultsWindowLeft(10, 966, 0, 1920, 206), 981);
    // Near the right edge the window's right edge stays 5 pixels inside the area.
    EXPECT_EQ(ResultsWindowLeft(900, 966, 0, 1920, 206), 1920 - 206 - 5);
    EXPECT_EQ(ResultsWindowLeft(900, 966, 100, 1820, 326), 100 + 1820 - 326 - 5);
    // Exactly at the limit both agree.
    EXPECT_EQ(ResultsWindowLeft(738, 966, 0, 1920, 206), 1709);
}

TEST(ExclusionPress, APressFlipsItsCellOnlyWhenReleasedOnItWithoutLeavingIt) {
    const int rows = 2;
    ExclusionPress press;
    EXPECT_FALSE(press.Armed());
    EXPECT_EQ(press.Row(), 0);
    EXPECT_EQ(press.Column(), 0);

    EXPECT_TRUE(press.Press(1, 3, rows));
    EXPECT_TRUE(press.IsArmedCell(1, 3));
    EXPECT_FALSE(press.IsArmedCell(1, 2));
    press.Drag(1, 3);
    EXPECT_TRUE(press.Armed()) << "moving within the cell";
    EXPECT_TRUE(press.Release(1, 3));
    EXPECT_FALSE(press.Armed());

    // Off the cell and back: it stays disarmed.
    press.Press(0, 2, rows);
    press.Drag(0, 3);
    EXPECT_FALSE(press.Armed());
    press.Drag(0, 2);
    EXPECT_FALSE(press.Armed());
    EXPECT_FALSE(press.Release(0, 2));

    // Leaving the list.
    press.Press(0, 2, rows);
    press.Exit();
    EXPECT_FALSE(press.Release(0, 2));

    // Released elsewhere.
    press.Press(0, 2, rows);
    EXPECT_FALSE(press.Release(-1, -1));
    EXPECT_FALSE(press.Armed());
}

TEST(ExclusionPress, PressesOnTheTablesRowsAreTheTablesButOnlyValueCellsArm) {
    ExclusionPress press;
    EXPECT_TRUE(press.Press(0, ResultsTable::kNameColumn, 2)) << "consumed, so no selection";
    EXPECT_FALSE(press.Armed());
    EXPECT_FALSE(press.Press(2, 2, 2)) << "below the last row";
    EXPECT_FALSE(press.Press(-1, 2, 2));
    EXPECT_FALSE(press.Armed());
    EXPECT_TRUE(press.Press(1, 4, 2)) << "the margin column arms too";
    EXPECT_TRUE(press.IsArmedCell(1, 4));
}
