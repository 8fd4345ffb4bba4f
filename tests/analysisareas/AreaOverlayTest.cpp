// What the analysis-areas window draws and lists for each area: the figures of points and
// rectangles, the size texts of the list rows, the field-of-view line, and how many areas count.

#include <gtest/gtest.h>

#include <limits>

#include "SpeFileBuilder.h"
#include "analysisareas/AreaOverlay.h"
#include "spectra/SpeReader.h"

namespace {

using AreaOverlay::AreaRow;
using AreaOverlay::Figure;
using AreaOverlay::Line;
using AreaOverlay::Outline;

// A font in which every text is this wide, so the number's position can be worked out by hand.
AreaOverlay::TextWidth FixedWidth(double width) {
    return [width](const QString&) { return width; };
}

TEST(AreaOverlayTest, APointIsACrossWithItsNumberAboveAndLeft) {
    const Figure f = AreaOverlay::FigureOf(1, {1, 200, 150, 0, 0, 0}, FixedWidth(6.0));
    EXPECT_EQ(f.lines, (std::vector<Line>{{200, 145, 200, 155}, {195, 150, 205, 150}}));
    EXPECT_FALSE(f.outline.has_value());
    EXPECT_EQ(f.number.text, "1");
    EXPECT_EQ(f.number.baseline, 147);
    EXPECT_EQ(f.number.left + 6, 197) << "the number ends 3 pixels left of the point";

    // A width with a fraction: 200 - 3 - 6.4 = 190.6 rounds to 191.
    EXPECT_EQ(AreaOverlay::FigureOf(12, {1, 200, 150, 0, 0, 0}, FixedWidth(6.4)).number,
              (AreaOverlay::Number{"12", 191, 147}));
}

TEST(AreaOverlayTest, KindsThatRoundToOneArePoints) {
    struct Case {
        double kind;
        bool point;
    };
    for (const Case c : {Case{1, true}, Case{0.6, true}, Case{1.4, true}, Case{0, false},
                         Case{1.6, false}, Case{2, false}, Case{-1, false}}) {
        EXPECT_EQ(AreaOverlay::IsPoint(c.kind), c.point) << c.kind;
        const Figure f = AreaOverlay::FigureOf(1, {c.kind, 10, 20, 40, 60, 0}, FixedWidth(5));
        EXPECT_EQ(f.outline.has_value(), !c.point) << c.kind;
        EXPECT_EQ(f.lines.size(), c.point ? 2u : 0u) << c.kind;
    }
}

TEST(AreaOverlayTest, RectangleCornersStoredEitherWayGiveTheSameOutline) {
    const Outline expected{10, 20, 30, 40};
    // The number stands at the rectangle's top-left corner: ends at 10 - 3, baseline 20 - 3.
    const AreaOverlay::Number number{"3", 7 - 5, 17};
    for (const AreaRow row : {AreaRow{0, 10, 20, 40, 60, 0}, AreaRow{0, 40, 60, 10, 20, 0},
                              AreaRow{0, 40, 20, 10, 60, 0}, AreaRow{0, 10, 60, 40, 20, 0}}) {
        const Figure f = AreaOverlay::FigureOf(3, row, FixedWidth(5));
        ASSERT_TRUE(f.outline.has_value());
        EXPECT_EQ(*f.outline, expected) << row[1] << "," << row[2];
        EXPECT_EQ(f.number, number) << row[1] << "," << row[2];
    }
}

TEST(AreaOverlayTest, ListRowsGiveSizesOnTheSample) {
    struct Case {
        AreaRow row;
        double fov;
        QStringList cells;
    };
    // Width and height: span / 512 x 1000 x FOV nm; the area their product. Numbers are written
    // the program's way: no digit before the point of a value below 1, no grouping in "#.000".
    const Case cases[] = {
        {{2, 10, 10, 12, 12, 0}, 64, {"1", "250 nm", "250 nm", "62,500 nm2", "4"}},
        {{2, 100, 100, 107, 108, 0}, 64, {"1", "875 nm", "1.0 µm", ".875 µm2", "56"}},
        {{2, 100, 100, 116, 108, 0}, 64, {"1", "2.0 µm", "1.0 µm", "2.000 µm2", "128"}},
        {{0, 0, 0, 512, 512, 0}, 100, {"1", "100.0 µm", "100.0 µm", "10000.000 µm2", "262144"}},
        // Corners the other way round give the same, positive sizes.
        {{0, 512, 512, 0, 0, 0}, 100, {"1", "100.0 µm", "100.0 µm", "10000.000 µm2", "262144"}},
        {{0, 107, 100, 100, 108, 0}, 64, {"1", "875 nm", "1.0 µm", ".875 µm2", "56"}},
        // Just below and at the switch to micrometres: 999 nm, then 1000 nm.
        {{0, 0, 0, 1, 1, 0}, 511.488, {"1", "999 nm", "999 nm", ".998 µm2", "1"}},
        {{0, 0, 0, 1, 1, 0}, 512, {"1", "1.0 µm", "1.0 µm", "1.000 µm2", "1"}},
        // No field of view known: sizes 0.
        {{0, 10, 10, 20, 30, 0}, 0, {"1", "0 nm", "0 nm", "0 nm2", "200"}},
        // A point lists its number alone.
        {{1, 10, 10, 20, 30, 0}, 64, {"1", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreaOverlay::ListRowOf(1, c.row, c.fov), c.cells)
            << c.row[1] << "," << c.row[2] << " " << c.fov;
    }
    EXPECT_EQ(AreaOverlay::ListRowOf(21, {0, 0, 0, 1, 1, 0}, 64).at(0), "21");
}

TEST(AreaOverlayTest, AreaTextSwitchesToSquareMicrometresAt100000) {
    // 16 x 16 px at FOV 128: 4000 nm each way, 16 x 10^6 nm2.
    EXPECT_EQ(AreaOverlay::ListRowOf(1, {0, 0, 0, 16, 16, 0}, 128).at(3), "16.000 µm2");
    // 1 x 1 px at FOV 160.256 is 313 nm each way: 97,969 nm2, just below the switch.
    EXPECT_EQ(AreaOverlay::ListRowOf(1, {0, 0, 0, 1, 1, 0}, 160.256).at(3), "97,969 nm2");
    // 1 x 1 px at FOV 161.792 is 316 nm each way: 99,856 nm2; at 163.84, 320 nm: 102,400 nm2.
    EXPECT_EQ(AreaOverlay::ListRowOf(1, {0, 0, 0, 1, 1, 0}, 161.792).at(3), "99,856 nm2");
    EXPECT_EQ(AreaOverlay::ListRowOf(1, {0, 0, 0, 1, 1, 0}, 163.84).at(3), ".102 µm2");
    // 2 x 5 px at FOV 51.2 is 200 x 500 nm: exactly 100,000 nm2 is already written in µm2.
    EXPECT_EQ(AreaOverlay::ListRowOf(1, {0, 0, 0, 2, 5, 0}, 51.2),
              (QStringList{"1", "200 nm", "500 nm", ".100 µm2", "10"}));
}

TEST(AreaOverlayTest, LargeFieldsOfViewCannotOverflowTheSizes) {
    // 10 mm across: 10^7 nm each way and 10^14 nm2, far beyond a 32-bit Integer.
    const AreaOverlay::Size big = AreaOverlay::SizeOf({0, 0, 0, 512, 512, 0}, 1e7);
    EXPECT_EQ(big.widthNm, 10'000'000'000LL);
    EXPECT_EQ(big.areaNm2, std::numeric_limits<qint64>::max()) << "10^20 saturates";
    const AreaOverlay::Size mm = AreaOverlay::SizeOf({0, 0, 0, 512, 512, 0}, 1e4);
    EXPECT_EQ(mm.areaNm2, 100'000'000'000'000LL);
    EXPECT_EQ(AreaOverlay::ListRowOf(1, {0, 0, 0, 512, 512, 0}, 1e4),
              (QStringList{"1", "10000.0 µm", "10000.0 µm", "100000000.000 µm2", "262144"}));

    for (const double fov : {1e300, std::numeric_limits<double>::infinity()}) {
        const AreaOverlay::Size s = AreaOverlay::SizeOf({0, 0, 0, 512, 512, 0}, fov);
        EXPECT_EQ(s.widthNm, std::numeric_limits<qint64>::max());
        EXPECT_EQ(s.areaNm2, std::numeric_limits<qint64>::max());
        for (const QString& cell : AreaOverlay::ListRowOf(1, {0, 0, 0, 512, 512, 0}, fov))
            EXPECT_FALSE(cell.startsWith(u'-')) << cell.toStdString();
    }
    EXPECT_EQ(AreaOverlay::SizeOf({0, 0, 0, 512, 512, 0}, std::nan("")).areaNm2, 0);
}

TEST(AreaOverlayTest, FieldOfViewLine) {
    EXPECT_EQ(AreaOverlay::FieldOfViewText(400, 1922), "FOV: 400 µm    Mag: 1,922x");
    EXPECT_EQ(AreaOverlay::FieldOfViewText(12.5, 1234567), "FOV: 12.5 µm    Mag: 1,234,567x");
    EXPECT_EQ(AreaOverlay::FieldOfViewText(0, 0), "FOV: 0 µm    Mag: 0x");
}

TEST(AreaOverlayTest, AtMost21AreasAreShown) {
    SpatialData data;
    for (const auto& [count, shown] :
         std::vector<std::pair<int, int>>{{-3, 0}, {0, 0}, {1, 1}, {21, 21}, {22, 21}}) {
        data.SpatialCount = count;
        EXPECT_EQ(AreaOverlay::AreasShown(data), shown) << count;
    }
}

TEST(AreaOverlayTest, AFileWithCornersGivenBackwardsListsPositiveSizes) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}}, 1);
    b.replaceLine("SpatialArea:", "SpatialArea: 1 0 0 107 108 100 100");
    b.replaceLine("SemFieldOfView:", "SemFieldOfView: 64");
    const SpeReadResult r = ReadSpeFile("backwards.spe", b.bytes(), SgVariant::Used, {});
    ASSERT_FALSE(r.refused) << r.messages.join("|").toStdString();
    ASSERT_EQ(AreaOverlay::AreasShown(r.spatial), 1);
    EXPECT_EQ(AreaOverlay::ListRowOf(1, r.spatial.SpatialArea[0], r.spatial.SpatialFOV),
              (QStringList{"1", "875 nm", "1.0 µm", ".875 µm2", "56"}));
}

}  // namespace
