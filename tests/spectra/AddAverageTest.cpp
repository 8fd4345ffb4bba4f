/*
 * Checks AddOrAverageSpectra, which combines the checked spectra into a new one, and
 * OfferedSpectrumNames, which builds the names offered for that result. Each test builds its
 * inputs with Spectrum and runs them through Combine, or calls the function directly when messages
 * must not be shown. Row 0 is compared with sums or means, rows 1 and 2 with ExpectFilteredRun's
 * separate filtering of each run, and energies outside every run with ExpectNoValueFrom. A
 * RecordingMessages object in scope captures what MsgBoxes shows, so tests can assert on the boxes
 * the user would see.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FilteredRows.h"
#include "RecordingMessages.h"
#include "platform/Messages.h"
#include "spectra/AddAverage.h"

namespace {

// A spectrum with values from first to last eV: raw = scale * (e + 1) + a wiggle, rows 1 and 2
// filled with rubbish that add/average must not take over.
classPlotData Spectrum(int first, int last, double scale) {
    // Energies outside [first, last] stay as default-built, so only the stretch counts as having
    // values.
    classPlotData s;
    for (int e = first; e <= last; ++e) {
        s.ValueUsed[e] = true;
        // The (e % 7) * 3.5 term makes neighbouring counts differ irregularly, so the smoothing
        // and the derivative are not trivial; for example, scale 1 and e = 9 give 10 + 2 * 3.5 =
        // 17.
        s.y[0][e] = scale * (e + 1) + (e % 7) * 3.5;
        // A result that copied these rows instead of filtering them anew would fail
        // ExpectFilteredRun.
        s.y[1][e] = -99.0;
        s.y[2][e] = -99.0;
    }
    return s;
}

// Adds or averages, and shows the messages as the main window does.
std::shared_ptr<classPlotData> Combine(const std::vector<const classPlotData*>& checked,
                                       bool average, SgVariant variant = SgVariant::Used) {
    // The result carries its messages instead of showing them; passing them to MsgBoxes reproduces
    // what the user sees, and a RecordingMessages in the caller's scope records it.
    const AddAverageResult result = AddOrAverageSpectra(checked, average, variant);
    platform::MsgBoxes(result.messages);
    return result.spectrum;
}

// Rows 1 and 2 of [first, last] equal the filters applied to that stretch of row 0 alone.
void ExpectFilteredRun(const classPlotData& s, int first, int last, SgVariant variant) {
    // The bounds are inclusive: first 100 and last 900 give n = 801.
    const auto n = static_cast<size_t>(last - first + 1);
    // Filtering only this stretch makes the expected ends use the filters' own end treatment, so a
    // result smoothed across a gap into a neighbouring run would differ.
    const Filtered f =
        Filter(std::vector<double>(s.y[0].begin() + first, s.y[0].begin() + first + n), variant);
    for (size_t k = 0; k < n; ++k) {
        // Exact equality with no tolerance, so the result has to come from the same filters
        // applied to the same numbers.
        ASSERT_EQ(s.y[1][first + k], f.smoothed[k]) << first + k;
        ASSERT_EQ(s.y[2][first + k], f.derivative[k]) << first + k;
    }
}

// An energy with no value must be wholly empty: the flag false and all three rows zero.
void ExpectNoValueFrom(const classPlotData& s, int first, int last) {
    for (int e = first; e <= last; ++e) {
        ASSERT_FALSE(s.ValueUsed[e]) << e;
        ASSERT_EQ(s.y[0][e], 0.0) << e;
        ASSERT_EQ(s.y[1][e], 0.0) << e;
        ASSERT_EQ(s.y[2][e], 0.0) << e;
    }
}

}  // namespace

// The counter is padded with zeros to three digits and grows beyond them, so 1000 keeps four
// digits; the base name appends Sum or Avg to the field text.
TEST(AddAverage, OfferedNames) {
    const OfferedNames first = OfferedSpectrumNames(false, 1, "film (2)");
    EXPECT_EQ(first.shortName, "Sum 001");
    EXPECT_EQ(first.longName, "Summed Spectrum 001");
    EXPECT_EQ(first.baseName, "film (2) Sum");
    EXPECT_EQ(first.fieldText, "film (2)");

    const OfferedNames second = OfferedSpectrumNames(true, 2, "film (2)");
    EXPECT_EQ(second.shortName, "Avg 002");
    EXPECT_EQ(second.longName, "Average Spectrum 002");
    EXPECT_EQ(second.baseName, "film (2) Avg");

    EXPECT_EQ(OfferedSpectrumNames(false, 12, "x").shortName, "Sum 012");
    EXPECT_EQ(OfferedSpectrumNames(true, 1000, "x").longName, "Average Spectrum 1000");
}

// The ranges 100–600 and 400–900 overlap on 400–600. Outside the overlap each energy keeps its one
// spectrum's value, inside it the sum or the sum over two, and all of 100–900 must filter as one
// run.
TEST(AddAverage, OverlappingRangesMakeOneRunOfSumsOrMeans) {
    const classPlotData a = Spectrum(100, 600, 1.0);
    const classPlotData b = Spectrum(400, 900, 10.0);
    // Declared before the loop so it collects boxes from both passes; the final check asserts that
    // neither pass raised any.
    RecordingMessages boxes;
    for (const bool average : {false, true}) {
        SCOPED_TRACE(average ? "average" : "sum");
        const auto made = Combine({&a, &b}, average);
        const classPlotData& s = *made;
        EXPECT_TRUE(s.ShowItem);
        for (int e = 100; e <= 900; ++e) {
            ASSERT_TRUE(s.ValueUsed[e]) << e;
            if (e < 400) {
                ASSERT_EQ(s.y[0][e], a.y[0][e]) << e;
            } else if (e > 600) {
                ASSERT_EQ(s.y[0][e], b.y[0][e]) << e;
            } else {
                const double sum = a.y[0][e] + b.y[0][e];
                ASSERT_EQ(s.y[0][e], average ? sum / 2 : sum) << e;
            }
        }
        ExpectNoValueFrom(s, 0, 99);
        ExpectNoValueFrom(s, 901, kMaxEnergy);
        ExpectFilteredRun(s, 100, 900, SgVariant::Used);
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The gap 301–499 splits the result into two runs, and each must equal its own filtering for all
// three variants, since smoothing across the gap would change the values near 300 and 500.
TEST(AddAverage, SeparateRangesAreFilteredSeparately) {
    const classPlotData a = Spectrum(100, 300, 1.0);
    const classPlotData b = Spectrum(500, 700, 2.0);
    for (const SgVariant variant : {SgVariant::Used, SgVariant::Manual, SgVariant::Preferred}) {
        const auto made = Combine({&a, &b}, false, variant);
        ExpectFilteredRun(*made, 100, 300, variant);
        ExpectFilteredRun(*made, 500, 700, variant);
        ExpectNoValueFrom(*made, 301, 499);
    }
}

// Three staggered ranges cover energies with one, two or three spectra; at 190 all three have a
// value, so the divisor is 3, while at 220 only b and c do, so it is 2.
TEST(AddAverage, MeansDivideByTheSpectraThatHaveAValueThere) {
    const classPlotData a = Spectrum(100, 200, 1.0);
    const classPlotData b = Spectrum(150, 250, 2.0);
    const classPlotData c = Spectrum(180, 300, 4.0);
    const auto made = Combine({&a, &b, &c}, true);
    EXPECT_EQ(made->y[0][120], a.y[0][120]);
    EXPECT_EQ(made->y[0][160], (a.y[0][160] + b.y[0][160]) / 2);
    EXPECT_EQ(made->y[0][190], (a.y[0][190] + b.y[0][190] + c.y[0][190]) / 3);
    EXPECT_EQ(made->y[0][220], (b.y[0][220] + c.y[0][220]) / 2);
    EXPECT_EQ(made->y[0][280], c.y[0][280]);
}

// With one spectrum, row 0 and the flags equal the input, but rows 1 and 2 are filtered anew
// instead of taking over the -99 rubbish.
TEST(AddAverage, OneCheckedSpectrumIsCopiedWithRowsComputedAnew) {
    const classPlotData a = Spectrum(244, 644, 3.0);
    for (const bool average : {false, true}) {
        const auto made = Combine({&a}, average, SgVariant::Preferred);
        EXPECT_EQ(made->y[0], a.y[0]);
        EXPECT_EQ(made->ValueUsed, a.ValueUsed);
        ExpectFilteredRun(*made, 244, 644, SgVariant::Preferred);
    }
}

// The runs of 1, 3, 6 and 10 energies are under eleven and give one warning each, the run of 11
// none; the gaps between runs must stay empty.
TEST(AddAverage, RunsUnderElevenEnergiesAreWarnedOncePerRunAndStayInside) {
    // Runs of 1, 3, 6, 10 and 11 energies.
    const classPlotData a = Spectrum(0, 0, 1.0);
    const classPlotData b = Spectrum(10, 12, 1.0);
    const classPlotData c = Spectrum(20, 25, 1.0);
    const classPlotData d = Spectrum(30, 39, 1.0);
    const classPlotData e = Spectrum(50, 60, 1.0);
    RecordingMessages boxes;
    const auto made = Combine({&a, &b, &c, &d, &e}, false);
    // QStringList(4, text) holds four copies of the text, one per short run.
    EXPECT_EQ(boxes.texts(), QStringList(4, "warning from addspectra"));
    ExpectFilteredRun(*made, 20, 25, SgVariant::Used);
    ExpectFilteredRun(*made, 30, 39, SgVariant::Used);
    ExpectFilteredRun(*made, 50, 60, SgVariant::Used);
    ExpectNoValueFrom(*made, 1, 9);
    ExpectNoValueFrom(*made, 13, 19);
    ExpectNoValueFrom(*made, 61, kMaxEnergy);
}

// A run that reaches kMaxEnergy is filtered up to it, a run that stops one energy earlier leaves
// the last one empty, and a lone value at kMaxEnergy keeps its count but gets zero rows 1 and 2.
TEST(AddAverage, RunsAtTheEndOfTheAxis) {
    RecordingMessages boxes;
    {
        SCOPED_TRACE("value at 3501");
        const classPlotData a = Spectrum(3400, kMaxEnergy, 1.0);
        const auto made = Combine({&a}, false);
        ExpectFilteredRun(*made, 3400, kMaxEnergy, SgVariant::Used);
        // A nonzero smoothed value shows that the last energy was filtered as part of the run.
        EXPECT_NE(made->y[1][kMaxEnergy], 0.0);
    }
    {
        SCOPED_TRACE("last value at 3500");
        const classPlotData a = Spectrum(3400, 3500, 1.0);
        const auto made = Combine({&a}, false);
        ExpectFilteredRun(*made, 3400, 3500, SgVariant::Used);
        ExpectNoValueFrom(*made, kMaxEnergy, kMaxEnergy);
    }
    {
        SCOPED_TRACE("value at 3501 alone");
        const classPlotData a = Spectrum(3300, 3320, 1.0);
        const classPlotData b = Spectrum(kMaxEnergy, kMaxEnergy, 5.0);
        const auto made = Combine({&a, &b}, false);
        ExpectFilteredRun(*made, 3300, 3320, SgVariant::Used);
        EXPECT_TRUE(made->ValueUsed[kMaxEnergy]);
        EXPECT_EQ(made->y[0][kMaxEnergy], b.y[0][kMaxEnergy]);
        EXPECT_EQ(made->y[1][kMaxEnergy], 0.0);
        EXPECT_EQ(made->y[2][kMaxEnergy], 0.0);
    }
    EXPECT_TRUE(boxes.texts().isEmpty());  // the lone last value starts no run, so no warning
}

// SgVariant::None makes each filtered run return a message. The function is called directly so
// nothing reaches MsgBoxes, and the order checked is the short-run warning first, then one message
// per run.
TEST(AddAverage, MessagesAreReturnedInOrderAndNoneIsShown) {
    // A short run (warned, then filtered without a variant) and a long one (filtered only).
    const classPlotData a = Spectrum(10, 14, 1.0);
    const classPlotData b = Spectrum(100, 150, 1.0);
    const std::vector<const classPlotData*> checked{&a, &b};
    RecordingMessages boxes;
    const AddAverageResult result = AddOrAverageSpectra(checked, false, SgVariant::None);
    const QString noVariant =
        QStringLiteral("No SG preference is selected --- why?\nerror in sub Diff7");
    EXPECT_EQ(result.messages, (QStringList{"warning from addspectra", noVariant, noVariant}));
    EXPECT_TRUE(boxes.texts().isEmpty());
    ASSERT_NE(result.spectrum, nullptr);
    // A spectrum is still returned with its values, so a missing variant does not stop the
    // combine.
    EXPECT_TRUE(result.spectrum->ValueUsed[120]);
}

// An empty list gives a spectrum rather than null, with no value anywhere but ShowItem set.
TEST(AddAverage, NoSpectrumGivesAnEmptyOne) {
    const auto made = AddOrAverageSpectra({}, true, SgVariant::Used).spectrum;
    ExpectNoValueFrom(*made, 0, kMaxEnergy);
    EXPECT_TRUE(made->ShowItem);
}

// A sum or filtered value that overflows gives a null spectrum and one message naming the first
// energy where it happens. 1e308 + 1e308 exceeds the largest double, while 1e300 + 1e300 does not.
TEST(AddAverage, ResultsTooLargeForANumberMakeNoSpectrum) {
    // Counts near the largest Double: their sum, or the smoothing of one of them, overflows.
    constexpr double kHuge = 1e308;
    classPlotData a = Spectrum(100, 130, 1.0);
    classPlotData b = Spectrum(100, 130, 1.0);
    a.y[0][115] = kHuge;
    b.y[0][115] = kHuge;
    struct Case {
        const char* name;
        std::vector<const classPlotData*> checked;
        bool average;
        QString message;
    };
    const Case cases[] = {
        {"sum",
         {&a, &b},
         false,
         "The spectra were not added: at 115 eV the result is too large for a number."},
        {"mean of a sum that overflows",
         {&a, &b},
         true,
         "The spectra were not averaged: at 115 eV the result is too large for a number."},
        // A single spectrum: its smoothing overflows from 112 eV, whose window reaches 115 eV,
        // and the derivative from 109 eV, whose window reaches 112 eV.
        {"smoothing",
         {&a},
         false,
         "The spectra were not added: at 109 eV the result is too large for a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages boxes;
        // Combine shows the message, so this pass's boxes hold exactly that one text.
        EXPECT_EQ(Combine(c.checked, c.average), nullptr);
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
    }

    // Just below the overflow the sum is made, and every row holds numbers.
    a.y[0][115] = 1e300;
    b.y[0][115] = 1e300;
    RecordingMessages boxes;
    const auto made = Combine({&a, &b}, false);
    ASSERT_NE(made, nullptr);
    // Doubling is exact in binary floating point, so the sum equals the literal 2e300.
    EXPECT_EQ(made->y[0][115], 2e300);
    ExpectFilteredRun(*made, 100, 130, SgVariant::Used);
    EXPECT_TRUE(boxes.texts().isEmpty());
}
