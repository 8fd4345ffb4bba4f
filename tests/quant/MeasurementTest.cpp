/*
 * Checks MeasurePeakToPeak, which for every spectrum row and every quant row searches the
 * derivative values inside that row's window for their minimum and maximum, records the energies
 * and values of both, and stores a quant of (maximum − minimum) / Sx10 × CorrectionFactor of the
 * table line the row names. Results go into matrices of spectra count by row count that each call
 * resizes and clears, either a local PeakToPeakMatrices or the global ones in GlobalHere, which
 * TearDown resets. WithinWidenedWindow, the cursor test for editing bounds, is checked at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "AugerTableTexts.h"
#include "quant/Measurement.h"
#include "spectra/GlobalHere.h"

using AugerTableTexts::Entry;

namespace {

// A spectrum with derivative values at the given energies and no value anywhere else.
std::shared_ptr<classPlotData> Spectrum(const std::map<int, double>& derivative) {
    // Only energies flagged in ValueUsed are looked at; the smoothed row gets 1000 at the same
    // energies, so a measurement reading it rather than the derivative row would show.
    auto s = std::make_shared<classPlotData>();
    for (const auto& [energy, value] : derivative) {
        s->ValueUsed[static_cast<size_t>(energy)] = true;
        s->y[kDerivativeRow][static_cast<size_t>(energy)] = value;
        s->y[kSmoothedRow][static_cast<size_t>(energy)] = 1000.0;  // never read
    }
    return s;
}

SpectrumList List(std::initializer_list<std::shared_ptr<classPlotData>> spectra) {
    SpectrumList list;
    for (const auto& s : spectra) list.append(s);
    return list;
}

// The worked example: minimum -40 at 703 eV, maximum 25 at 690 eV inside 680..720, smaller
// values around them, and stronger ones just outside the window.
std::shared_ptr<classPlotData> IronLike() {
    // A baseline of 1 over 600..800 eV puts a valued energy everywhere in the window, so the
    // extremes have to stand out from it.
    std::map<int, double> d;
    for (int e = 600; e <= 800; ++e) d[e] = 1.0;
    d[690] = 25.0;
    d[703] = -40.0;
    // 679 and 721 lie one eV outside the row window 680..720 used below, though 679 is inside the
    // table's own 679..720; cells showing 703 and 690 prove that the row's window, not the
    // table's, bounds the search.
    d[679] = 500.0;
    d[721] = -500.0;
    return Spectrum(d);
}

struct Cell {
    int loX;
    int hiX;
    double loY;
    double hiY;
    double quant;
};

// Measures into a fresh PeakToPeakMatrices, whose refs() hand its matrices to MeasurePeakToPeak.
PeakToPeakMatrices Measure(const SpectrumList& spectra, int count,
                           const std::vector<QuantRowWindow>& rows,
                           const std::vector<classAugerEnergies>& table) {
    PeakToPeakMatrices m;
    MeasurePeakToPeak(spectra, count, rows, table, m.refs());
    return m;
}

Cell CellOf(const PeakToPeakMatrices& m, int s, int q) {
    return {m.ElementLoX.value(s, q), m.ElementHiX.value(s, q), m.ElementLoY.value(s, q),
            m.ElementHiY.value(s, q), m.ElementQuant.value(s, q)};
}

void ExpectCell(const Cell& c, const Cell& expected, const char* what) {
    EXPECT_EQ(c.loX, expected.loX) << what;
    EXPECT_EQ(c.hiX, expected.hiX) << what;
    EXPECT_DOUBLE_EQ(c.loY, expected.loY) << what;
    EXPECT_DOUBLE_EQ(c.hiY, expected.hiY) << what;
    EXPECT_DOUBLE_EQ(c.quant, expected.quant) << what;
}

class MeasurementTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalHere::reset(); }
};

}  // namespace

TEST_F(MeasurementTest, ResultMatricesTakeTheShapeOfTheTwoListsEmptied) {
    const std::vector<classAugerEnergies> table{Entry("Fe", 2, true, 679, 720, 0.2)};
    const SpectrumList spectra = List({IronLike(), IronLike(), IronLike()});
    const std::vector<QuantRowWindow> rows(3, QuantRowWindow{680, 720, 0});

    // Two spectra and three rows give upper bounds 1 and 2, one less than each count.
    MeasurePeakToPeak(spectra, 2, rows, table, GlobalResultMatrices());
    EXPECT_EQ(GlobalHere::ElementLoX.upperBound1(), 1);
    EXPECT_EQ(GlobalHere::ElementLoX.upperBound2(), 2);
    // Marks a cell so the next call can be seen to overwrite it with the worked example's 325.
    GlobalHere::ElementQuant.set(1, 2, 7.5);
    MeasurePeakToPeak(spectra, 3, rows, table, GlobalResultMatrices());
    for (int upper :
         {GlobalHere::ElementLoX.upperBound1(), GlobalHere::ElementHiX.upperBound2(),
          GlobalHere::ElementLoY.upperBound1(), GlobalHere::ElementHiY.upperBound2(),
          GlobalHere::ElementQuant.upperBound1(), GlobalHere::ElementQuant.upperBound2()}) {
        EXPECT_EQ(upper, 2);
    }
    EXPECT_EQ(GlobalHere::ElementLoX.value(2, 2), 703) << "every cell written";
    EXPECT_DOUBLE_EQ(GlobalHere::ElementQuant.value(1, 2), 325.0);
    // The same shape again, now with windows that hold no value: nothing of before stays.
    MeasurePeakToPeak(spectra, 3, std::vector<QuantRowWindow>(3, QuantRowWindow{900, 950, 0}),
                      table, GlobalResultMatrices());
    EXPECT_EQ(GlobalHere::ElementLoX.value(2, 2), 0);
    EXPECT_EQ(GlobalHere::ElementHiY.value(1, 2), 0.0);
    EXPECT_EQ(GlobalHere::ElementQuant.value(1, 2), 0.0);

    // After a full measurement, a spectra count or a row count of 0 leaves every matrix empty,
    // with upper bounds of -1.
    for (const auto& [count, rowCount] : {std::pair{0, 3}, {3, 0}, {0, 0}}) {
        MeasurePeakToPeak(spectra, 3, rows, table, GlobalResultMatrices());
        const std::vector<QuantRowWindow> someRows(static_cast<size_t>(rowCount), rows[0]);
        MeasurePeakToPeak(spectra, count, someRows, table, GlobalResultMatrices());
        EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), -1) << count << " x " << rowCount;
        EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), -1) << count << " x " << rowCount;
        EXPECT_EQ(GlobalHere::ElementHiX.upperBound1(), -1) << count << " x " << rowCount;
        EXPECT_EQ(GlobalHere::ElementLoY.upperBound2(), -1) << count << " x " << rowCount;
    }
}

TEST_F(MeasurementTest, TheWorkedExampleAndTheExtremesOfAWindow) {
    std::vector<classAugerEnergies> table{Entry("Fe", 2, true, 679, 720, 0.2)};
    table.push_back(table[0]);
    table[1].CorrectionFactor = 2.0;

    struct Case {
        const char* what;
        std::shared_ptr<classPlotData> spectrum;
        QuantRowWindow row;
        Cell expected;
    };
    const Case cases[] = {
        {"the worked example", IronLike(), {680, 720, 0}, {703, 690, -40, 25, 325}},
        {"a correction factor of 2", IronLike(), {680, 720, 1}, {703, 690, -40, 25, 650}},
        {"equal maxima keep the first",
         Spectrum({{500, 0}, {512, 7}, {515, 7}, {520, -3}}),
         {500, 530, 0},
         {520, 512, -3, 7, 50}},
        {"equal minima keep the first",
         Spectrum({{500, 0}, {512, -7}, {515, -7}, {520, 3}}),
         {500, 530, 0},
         {512, 520, -7, 3, 50}},
        {"one valued energy", Spectrum({{610, 4}}), {600, 620, 0}, {610, 610, 4, 4, 0}},
        {"upper below lower", IronLike(), {600, 599, 0}, {0, 0, 0, 0, 0}},
        {"no value inside", IronLike(), {900, 950, 0}, {0, 0, 0, 0, 0}},
        {"an extreme at 0 eV counts as none",
         Spectrum({{0, 9}, {5, 1}, {6, -1}}),
         {0, 10, 0},
         {0, 0, 0, 0, 0}},
        {"empty window cells", Spectrum({{0, 9}}), {0, 0, 0}, {0, 0, 0, 0, 0}},
        {"a row that names no line", IronLike(), {680, 720, -1}, {703, 690, -40, 25, 0}},
        {"a line past the table", IronLike(), {680, 720, 7}, {703, 690, -40, 25, 0}},
        // Only energies of the axis count, whatever the window says.
        {"a window past the axis' top",
         Spectrum({{3500, 2}, {3501, -1}}),
         {3400, 9000, 0},
         {3501, 3500, -1, 2, 15}},
        {"a window below the axis", Spectrum({{1, 2}, {2, -1}}), {-9000, 3, 0}, {2, 1, -1, 2, 15}},
        {"a window of the integer limits",
         Spectrum({{1, 2}, {2, -1}}),
         {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0},
         {2, 1, -1, 2, 15}},
    };
    // Each case measures one spectrum against one row, so only cell 0,0 is looked at.
    for (const Case& c : cases) {
        const PeakToPeakMatrices m = Measure(List({c.spectrum}), 1, {c.row}, table);
        ExpectCell(CellOf(m, 0, 0), c.expected, c.what);
    }
}

TEST_F(MeasurementTest, ALineWithoutAFactorCountsZeroAndLeavesTheOthersTheirHeights) {
    // Row 1 names Cl2, whose Sx10 is 0, and row 2 an Fe line with an infinite CorrectionFactor;
    // both keep the extremes 703 and 690 but store a quant of 0 instead of an infinite or
    // undefined quotient.
    std::vector<classAugerEnergies> table{Entry("Fe", 2, true, 679, 720, 0.2),
                                          Entry("Cl", 2, false, 680, 720, 0.0),
                                          Entry("Fe", 9, false, 680, 720, 0.2)};
    table[2].CorrectionFactor = std::numeric_limits<double>::infinity();
    const std::vector<QuantRowWindow> rows{{680, 720, 0}, {680, 720, 1}, {680, 720, 2}};
    const PeakToPeakMatrices m = Measure(List({IronLike()}), 1, rows, table);
    ExpectCell(CellOf(m, 0, 0), {703, 690, -40, 25, 325}, "the line with a factor");
    ExpectCell(CellOf(m, 0, 1), {703, 690, -40, 25, 0}, "Sx10 0: its extremes, height 0");
    ExpectCell(CellOf(m, 0, 2), {703, 690, -40, 25, 0}, "an infinite quotient counts 0");

    // A flat window divided by 0 is 0 / 0: still 0.
    const PeakToPeakMatrices flat =
        Measure(List({Spectrum({{700, 1}, {701, 1}})}), 1, {{680, 720, 1}}, table);
    EXPECT_EQ(flat.ElementQuant.value(0, 0), 0.0);
}

TEST_F(MeasurementTest, EverySpectrumAndEveryRowIsMeasuredInItsOwnWindow) {
    const std::vector<classAugerEnergies> table{Entry("Fe", 2, true, 679, 720, 0.2),
                                                Entry("C", 1, true, 263, 279, 0.5)};
    auto unchecked = IronLike();
    unchecked->ShowItem = false;
    // Carbon has values only in 263..279, so the iron row finds none for it; in its own row 3 −
    // (−2) = 5, over Sx10 0.5, gives 10.
    auto carbonOnly = Spectrum({{265, 3}, {270, -2}});
    const SpectrumList spectra = List({unchecked, carbonOnly});
    const std::vector<QuantRowWindow> rows{{680, 720, 0}, {263, 279, 1}};
    // Three rows of the spectra list for two spectra: the third has no values.
    const PeakToPeakMatrices m = Measure(spectra, 3, rows, table);
    // The count 3, not the list's two spectra, sets the first dimension.
    EXPECT_EQ(m.ElementQuant.upperBound1(), 2);
    ExpectCell(CellOf(m, 0, 0), {703, 690, -40, 25, 325}, "unchecked spectra are measured");
    ExpectCell(CellOf(m, 0, 1), {0, 0, 0, 0, 0}, "no values in carbon's window");
    ExpectCell(CellOf(m, 1, 0), {0, 0, 0, 0, 0}, "no values in iron's window");
    ExpectCell(CellOf(m, 1, 1), {270, 265, -2, 3, 10}, "carbon");
    ExpectCell(CellOf(m, 2, 1), {0, 0, 0, 0, 0}, "a row past the spectra");
}

TEST(BoundEditing, TheCursorCountsStrictlyInsideTheWindowWidenedByItsWidth) {
    struct Case {
        double lower;
        double upper;
        double energy;
        bool within;
    };
    // The width upper − lower widens the window on both sides and the ends are excluded, so
    // 600..700 admits energies strictly between 500 and 800; a zero or negative width admits
    // nothing.
    const Case cases[] = {
        {600, 700, 500, false},   {600, 700, 500.01, true}, {600, 700, 650, true},
        {600, 700, 799.99, true}, {600, 700, 800, false},   {600, 700, 300, false},
        {600, 600, 600, false},   {700, 600, 650, false},   {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithinWidenedWindow(c.lower, c.upper, c.energy), c.within)
            << c.lower << ".." << c.upper << " at " << c.energy;
    }
}
