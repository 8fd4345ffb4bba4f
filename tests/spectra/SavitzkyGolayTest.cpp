#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <string>
#include <vector>

#include "RecordingMessages.h"
#include "platform/Messages.h"
#include "spectra/SavitzkyGolay.h"

namespace {

using Values = std::vector<double>;

// The filters return their messages; the tests show them as a caller does, so the recorded boxes
// are the returned messages in order.
void Show(const QStringList& messages) {
    platform::MsgBoxes(messages);
}

constexpr double kTolerance = 1e-12;

const char* name(SgVariant v) {
    switch (v) {
        case SgVariant::Used:
            return "Used";
        case SgVariant::Manual:
            return "Manual";
        case SgVariant::Preferred:
            return "Preferred";
        case SgVariant::None:
            return "None";
    }
    return "?";
}

// Out has exactly the length of in, so the sanitizer build sees any access past either end.
Values smoothed(const Values& in, SgVariant v) {
    Values out(in.size(), -99.0);
    Show(SG7(in, out, v));
    return out;
}

Values derived(const Values& in, SgVariant v) {
    Values out(in.size(), -99.0);
    Show(Diff7(in, out, v));
    return out;
}

void expectValues(const Values& actual, const Values& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << what << " at index " << i;
    }
}

Values ramp(int n) {
    Values v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

const QString kNoPreference =
    QStringLiteral("No SG preference is selected --- why?\nerror in sub Diff7");

struct Worked {
    const char* label;
    Values in;
    SgVariant variant;
    Values smooth;
    Values derivative;
};

}  // namespace

TEST(SavitzkyGolay, WorkedTablesForEveryTreatment) {
    const Values peak{0, 0, 0, 21, 0, 0, 0};
    const Values constant(7, 5.0);
    const std::vector<Worked> cases{
        {"ramp", ramp(10), SgVariant::Used, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, Values(10, 1.0)},
        {"ramp",
         ramp(10),
         SgVariant::Manual,
         {0.25, 1, 2, 3, 4, 5, 6, 7, 8, 8.75},
         {0.5, 1, 1, 1, 1, 1, 1, 1, 1, 0.5}},
        {"ramp",
         ramp(10),
         SgVariant::Preferred,
         {0.25, 1, 2, 3, 4, 5, 6, 7, 8, 8.75},
         {0.5, 0.5, 1, 1, 1, 1, 1, 1, 0.5, 0.5}},
        {"peak",
         peak,
         SgVariant::Used,
         {0, 3, 6, 7, 6, 3, 0},
         {4.5, 1.5, 0.75, 0, -0.75, -1.5, -4.5}},
        {"peak", peak, SgVariant::Manual, {0, 0, 7.2, 7, 7.2, 0, 0}, {0, 0, 2.1, 0, -2.1, 0, 0}},
        {"peak", peak, SgVariant::Preferred, {0, 0, 7.2, 7, 7.2, 0, 0}, {0, 0, 2.1, 0, -2.1, 0, 0}},
        {"constant", constant, SgVariant::Used, constant, Values(7, 0.0)},
        {"constant", constant, SgVariant::Manual, constant, Values(7, 0.0)},
        {"constant", constant, SgVariant::Preferred, constant, Values(7, 0.0)},
        // The shortest stretches each treatment takes: six values under reflection, five under
        // shrinking windows (where out(2) is written by both ends).
        {"six", ramp(6), SgVariant::Used, {0, 1, 2, 3, 4, 5}, Values(6, 1.0)},
        {"five", ramp(5), SgVariant::Manual, {0.25, 1, 2, 3, 3.75}, {0.5, 1, 1, 1, 0.5}},
        {"five", ramp(5), SgVariant::Preferred, {0.25, 1, 2, 3, 3.75}, {0.5, 0.5, 1, 0.5, 0.5}},
    };
    RecordingMessages messages;
    for (const Worked& c : cases) {
        const std::string label = std::string(c.label) + " " + name(c.variant);
        expectValues(smoothed(c.in, c.variant), c.smooth, "SG7 " + label);
        expectValues(derived(c.in, c.variant), c.derivative, "Diff7 " + label);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST(SavitzkyGolay, ReflectedEndsMatchTheirClosedForms) {
    // Irregular values, so every coefficient of the end formulas matters.
    const Values x{3.5, -1.25, 7.0, 2.0, 11.5, -4.0, 6.25, 0.5, 9.0, 1.75, -2.5};
    const size_t u = x.size() - 1;
    const Values s = smoothed(x, SgVariant::Used);
    const Values d = derived(x, SgVariant::Used);
    // r(k) reads the stretch from the far end: r(0) = x(u), r(1) = x(u-1), ...
    const auto r = [&](size_t k) { return x[u - k]; };

    EXPECT_NEAR(s[0], x[0], kTolerance);
    EXPECT_NEAR(s[1], (8 * x[0] + 4 * x[1] + 8 * x[2] + 3 * x[3] - 2 * x[4]) / 21, kTolerance);
    EXPECT_NEAR(s[2], (-x[0] + 8 * x[1] + 7 * x[2] + 6 * x[3] + 3 * x[4] - 2 * x[5]) / 21,
                kTolerance);
    EXPECT_NEAR(s[u], r(0), kTolerance);
    EXPECT_NEAR(s[u - 1], (8 * r(0) + 4 * r(1) + 8 * r(2) + 3 * r(3) - 2 * r(4)) / 21, kTolerance);
    EXPECT_NEAR(s[u - 2], (-r(0) + 8 * r(1) + 7 * r(2) + 6 * r(3) + 3 * r(4) - 2 * r(5)) / 21,
                kTolerance);

    EXPECT_NEAR(d[0], (-6 * x[0] + x[1] + 2 * x[2] + 3 * x[3]) / 14, kTolerance);
    EXPECT_NEAR(d[1], (-11 * x[0] + 2 * x[1] + 4 * x[2] + 2 * x[3] + 3 * x[4]) / 28, kTolerance);
    EXPECT_NEAR(d[2], (-8 * x[0] + 2 * x[1] + x[3] + 2 * x[4] + 3 * x[5]) / 28, kTolerance);
    EXPECT_NEAR(d[u], -(-6 * r(0) + r(1) + 2 * r(2) + 3 * r(3)) / 14, kTolerance);
    EXPECT_NEAR(d[u - 1], -(-11 * r(0) + 2 * r(1) + 4 * r(2) + 2 * r(3) + 3 * r(4)) / 28,
                kTolerance);
    EXPECT_NEAR(d[u - 2], -(-8 * r(0) + 2 * r(1) + r(3) + 2 * r(4) + 3 * r(5)) / 28, kTolerance);

    // Interior: the standard coefficients -2 3 6 7 6 3 -2 / 21 and -3 .. 3 / 28.
    for (size_t i = 3; i + 3 <= u; ++i) {
        const double sExpected = (-2 * x[i - 3] + 3 * x[i - 2] + 6 * x[i - 1] + 7 * x[i] +
                                  6 * x[i + 1] + 3 * x[i + 2] - 2 * x[i + 3]) /
                                 21;
        const double dExpected =
            (-3 * x[i - 3] - 2 * x[i - 2] - x[i - 1] + x[i + 1] + 2 * x[i + 2] + 3 * x[i + 3]) / 28;
        EXPECT_NEAR(s[i], sExpected, kTolerance) << i;
        EXPECT_NEAR(d[i], dExpected, kTolerance) << i;
    }
}

TEST(SavitzkyGolay, GroupingIsBitExactOnTheInterior) {
    // Stored rows depend on the order of the operations, not only on the coefficients: each
    // product and sum rounded in the filters' grouping, with no fused multiply-add. The expected
    // bits were worked out independently of this code base in plain IEEE double arithmetic.
    const Values x{-0.035233, -0.002104, -85.512743,   -81.173992, -88.400215, -0.005706,
                   -0.001327, -51.8674,  -1509.616217, 0.013091,   26.125183,  89.541788,
                   0.001711,  0.009525,  0.011333,     -0.042078};
    const Values smooth{-0x1.32faedc9bb445p+6, -0x1.df7f8d07f83acp+5, 0x1.ae9b48e3a8da5p+6,
                        -0x1.d6c272c48015bp+7, -0x1.baad29f06b6abp+8, -0x1.056878e1932d6p+9,
                        -0x1.a277dbdd5cd78p+8, -0x1.60d9883472911p+7, 0x1.6a2ca7536d988p+7,
                        0x1.d52bdc99e817dp+4};
    const Values derivative{-0x1.9891e215336edp-4, 0x1.b994048a6be06p+1,  -0x1.26aa06e7997bbp+7,
                            -0x1.7aad128a2791ep+6, -0x1.4d24a6eb91b40p+5, 0x1.aa079ad4c5a0ep+3,
                            0x1.03cba98a0f00dp+6,  0x1.d25799bebfe27p+6,  0x1.41a00993decadp+7,
                            -0x1.4466accdec68dp+2};
    const Values s = smoothed(x, SgVariant::Manual);
    const Values d = derived(x, SgVariant::Preferred);
    for (size_t i = 3; i + 3 < x.size(); ++i) {
        EXPECT_EQ(s[i], smooth[i - 3]) << "SG7 at " << i;
        EXPECT_EQ(d[i], derivative[i - 3]) << "Diff7 at " << i;
    }
}

TEST(SavitzkyGolay, NoTreatmentChecked) {
    RecordingMessages messages;
    const Values in = ramp(10);
    Values out{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    const Values before = out;
    Show(Diff7(in, out, SgVariant::None));
    EXPECT_EQ(out, before);
    EXPECT_EQ(messages.texts(), QStringList{kNoPreference});

    // The smoothing reads only the first mark, so it falls back to the shrinking windows silently.
    messages.clear();
    expectValues(smoothed(in, SgVariant::None), {0.25, 1, 2, 3, 4, 5, 6, 7, 8, 8.75}, "SG7 None");
    EXPECT_TRUE(messages.texts().isEmpty());

    // Even a stretch too short for the filters gets the message and an untouched out.
    messages.clear();
    Values shortOut{42, 43};
    Show(Diff7(Values{1, 2}, shortOut, SgVariant::None));
    EXPECT_EQ(shortOut, (Values{42, 43}));
    EXPECT_EQ(messages.texts(), QStringList{kNoPreference});
}

TEST(SavitzkyGolay, TheFiltersReturnTheirMessagesAndShowNone) {
    RecordingMessages boxes;
    Values out(4, -1.0);
    EXPECT_EQ(SG7(ramp(10), out, SgVariant::Used), QStringList{"Redim o(u) in sg7"});
    EXPECT_EQ(Diff7(ramp(10), out, SgVariant::None),
              (QStringList{"Redim o(u) in Diff7", kNoPreference}));
    Values fits(10);
    EXPECT_TRUE(SG7(ramp(10), fits, SgVariant::None).isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST(SavitzkyGolay, LongerOutKeepsItsExtraValues) {
    const Values in = ramp(10);
    for (SgVariant v : {SgVariant::Used, SgVariant::Manual, SgVariant::Preferred}) {
        RecordingMessages messages;
        Values out(12, -1.0);
        Show(SG7(in, out, v));
        Values expected = smoothed(in, v);
        expected.insert(expected.end(), {-1.0, -1.0});
        expectValues(out, expected, std::string("SG7 ") + name(v));

        Values dOut(13, -2.0);
        Show(Diff7(in, dOut, v));
        Values dExpected = derived(in, v);
        dExpected.insert(dExpected.end(), {-2.0, -2.0, -2.0});
        expectValues(dOut, dExpected, std::string("Diff7 ") + name(v));

        EXPECT_EQ(messages.texts(), (QStringList{"Redim o(u) in sg7", "Redim o(u) in Diff7"}));
    }
}

TEST(SavitzkyGolay, ShorterOutGetsWhatFitsAndNothingBeyond) {
    const Values in{3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    for (SgVariant v : {SgVariant::Used, SgVariant::Manual, SgVariant::Preferred}) {
        for (size_t length : {size_t{0}, size_t{2}, size_t{7}, size_t{9}}) {
            RecordingMessages messages;
            Values out(length, -1.0);
            Show(SG7(in, out, v));
            const Values full = smoothed(in, v);
            expectValues(out, Values(full.begin(), full.begin() + static_cast<long>(length)),
                         std::string("SG7 ") + name(v) + " length " + std::to_string(length));

            Values dOut(length, -1.0);
            Show(Diff7(in, dOut, v));
            const Values dFull = derived(in, v);
            expectValues(dOut, Values(dFull.begin(), dFull.begin() + static_cast<long>(length)),
                         std::string("Diff7 ") + name(v) + " length " + std::to_string(length));

            EXPECT_EQ(messages.texts(), (QStringList{"Redim o(u) in sg7", "Redim o(u) in Diff7"}));
        }
    }
    RecordingMessages messages;
    Values out(4, -1.0);
    Show(Diff7(in, out, SgVariant::None));
    EXPECT_EQ(out, Values(4, -1.0));
    EXPECT_EQ(messages.texts(), (QStringList{"Redim o(u) in Diff7", kNoPreference}));
}

TEST(SavitzkyGolay, StretchesTooShortForTheWindows) {
    // x = 1 4 9 16 25 36; below the minimum length the smoothing copies and the derivative takes
    // simple differences (one-sided at the ends, central inside).
    const Values squares{1, 4, 9, 16, 25, 36};
    const std::vector<Values> differences{
        {}, {0}, {3, 3}, {3, 4, 5}, {3, 4, 6, 7}, {3, 4, 6, 8, 9},
    };
    RecordingMessages messages;
    for (SgVariant v :
         {SgVariant::Used, SgVariant::Manual, SgVariant::Preferred, SgVariant::None}) {
        const size_t minimum = v == SgVariant::Used ? 6 : 5;
        for (size_t n = 0; n < minimum; ++n) {
            const Values in(squares.begin(), squares.begin() + static_cast<long>(n));
            const std::string label = std::string(name(v)) + " n=" + std::to_string(n);
            expectValues(smoothed(in, v), in, "SG7 " + label);
            if (v != SgVariant::None)
                expectValues(derived(in, v), differences[n], "Diff7 " + label);
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST(SavitzkyGolay, ShortLengthsAroundTheMinimumStayInsideTheArrays) {
    // Each length from 0 to 7 in exactly sized heap arrays (the sanitizer build checks every
    // access), on the line x(i) = 2i - 3. The reflected extension is exact everywhere; the
    // shrinking windows are exact inside and miss the line at its ends: the two-point smoothing
    // (3x(0) + x(1)) / 4 lies half a unit inside, the two-point slope (x(1) - x(0)) / 2 is half of
    // it, and the three-point slope (x(2) - x(0)) / q is 4 / q. Below each treatment's minimum the
    // smoothing copies and the slope is the simple difference, 2 (0 for a single value).
    RecordingMessages messages;
    for (SgVariant v : {SgVariant::Used, SgVariant::Manual, SgVariant::Preferred}) {
        const size_t minimum = v == SgVariant::Used ? 6 : 5;
        const double q = v == SgVariant::Manual ? 2.0 : 4.0;
        for (size_t n = 0; n <= 7; ++n) {
            Values in;
            for (size_t i = 0; i < n; ++i) in.push_back(2.0 * static_cast<double>(i) - 3.0);
            Values expectedSmooth = in;
            Values expectedSlope(n, n == 1 ? 0.0 : 2.0);
            if (v != SgVariant::Used && n >= minimum) {
                expectedSmooth.front() += 0.5;
                expectedSmooth.back() -= 0.5;
                expectedSlope[0] = expectedSlope[n - 1] = 1.0;
                expectedSlope[1] = expectedSlope[n - 2] = 4.0 / q;
            }
            const std::string label = std::string(name(v)) + " n=" + std::to_string(n);
            expectValues(smoothed(in, v), expectedSmooth, "SG7 " + label);
            expectValues(derived(in, v), expectedSlope, "Diff7 " + label);
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(SavitzkyGolay, OutSharingMemoryWithInStillReadsTheOriginalValues) {
    const Values original{0, 0, 0, 21, 0, 0, 0, 4, 8};
    for (SgVariant v : {SgVariant::Used, SgVariant::Manual, SgVariant::Preferred}) {
        Values inPlace = original;
        Show(SG7(inPlace, inPlace, v));
        expectValues(inPlace, smoothed(original, v), std::string("SG7 in place ") + name(v));

        inPlace = original;
        Show(Diff7(inPlace, inPlace, v));
        expectValues(inPlace, derived(original, v), std::string("Diff7 in place ") + name(v));
    }
}
