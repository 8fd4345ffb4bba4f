/*
 * Tests for the SPE spectrum reader. Each test builds a synthetic file with SpeFileBuilder, breaks
 * or reshapes it, passes the bytes to ReadSpeFile (or a path to ReadSpeFileAt), and checks the
 * returned SpeReadResult: spectra rows, row names, spatial data, messages and the refused and
 * nameAccepted flags. The helpers in the anonymous namespace do the following: PatternRun rebuilds
 * the values the builder wrote, Runs collapses ValueUsed into energy ranges, and
 * ExpectRowsFromRegion checks the raw, smoothed and derivative rows against Filter applied to one
 * region alone. ReadSpeHeader is tested on its own first. The refusal tests expect messages to be
 * returned, so RecordingMessages stays empty.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "FifoGuard.h"
#include "FilteredRows.h"
#include "RealData.h"
#include "RecordingMessages.h"
#include "SpeFileBuilder.h"
#include "TempFolder.h"
#include "spectra/SavitzkyGolay.h"
#include "spectra/SpeReader.h"

namespace {

using Region = SpeFileBuilder::Region;

// Every file read this way is named "x.spe", so the name test passes and row names come out as "x
// (1)", "x (2)" and so on. An empty current SpatialData means no earlier file's values can show
// through unless a test passes them.
SpeReadResult Read(const SpeFileBuilder& b, SgVariant variant = SgVariant::Used,
                   const SpatialData& current = {}) {
    // The bytes come straight from the builder, so the test never touches the file system.
    return ReadSpeFile(QStringLiteral("x.spe"), b.bytes(), variant, current);
}

// Gives points 0 to points-1 of one region and area, using the zero-based indices callers pass.
// Area index 0 is the row named "(1)". This lets tests compare rows without reading the builder's
// flat value vector.
std::vector<double> PatternRun(int region, int area, int points) {
    std::vector<double> v;
    for (int k = 0; k < points; ++k) v.push_back(SpeFileBuilder::PatternValue(region, area, k));
    return v;
}

// The energies at which a spectrum has a value, as [first, last] runs.
std::vector<std::pair<int, int>> Runs(const classPlotData& s) {
    // Walks every energy from 0 to kMaxEnergy inclusive. A used energy that directly follows the
    // last run's end extends that run; any other used energy starts a new one. For example, used
    // energies 100, 101, 102 and 105 give {100,102} and {105,105}.
    std::vector<std::pair<int, int>> runs;
    for (int e = 0; e <= kMaxEnergy; ++e) {
        if (!s.ValueUsed[e]) continue;
        // The empty check must come first because back() on an empty vector is undefined.
        if (!runs.empty() && runs.back().second == e - 1) {
            runs.back().second = e;
        } else {
            runs.push_back({e, e});
        }
    }
    return runs;
}

// Builds the exact refusal text for "x.spe". Tests reading another name replace the file name in
// the result. Tests whose reason continues past a prefix drop the final period with chopped(1) and
// match by prefix.
QString Refusal(const QString& reason) {
    return QStringLiteral("The file \"x.spe\" was not loaded: ") + reason + QLatin1Char('.');
}

// The three rows are checked as y[0] raw counts, y[1] smoothed and y[2] derivative. ASSERT stops
// at the first mismatch and streams the energy, so one bad region does not flood the output.
void ExpectRowsFromRegion(const classPlotData& s, int firstEnergy, const std::vector<double>& raw,
                          SgVariant variant) {
    // Filter runs over this region's values only. A match therefore shows that the reader filters
    // each region separately, not across the whole energy axis.
    const Filtered f = Filter(raw, variant);
    for (size_t k = 0; k < raw.size(); ++k) {
        // The energy index is the region's first energy plus the point number.
        const size_t e = static_cast<size_t>(firstEnergy) + k;
        ASSERT_TRUE(s.ValueUsed[e]) << e;
        ASSERT_EQ(s.y[0][e], raw[k]) << e;
        ASSERT_EQ(s.y[1][e], f.smoothed[k]) << e;
        ASSERT_EQ(s.y[2][e], f.derivative[k]) << e;
    }
}

}  // namespace

// endPositions holds the byte position just past each line end. With CR LF, "SOFH\r\n" is 6 bytes,
// giving 6, and each further 6-byte line adds 6, giving 12 and then 18. The two bytes after "EOFH"
// are binary and form no line.
TEST(SpeHeaderReader, GivesTheBytePositionAfterEachLineForEveryLineEnd) {
    const SpeHeaderText crlf = ReadSpeHeader("SOFH\r\nA: 1\r\nEOFH\r\n\x01\x02");
    EXPECT_EQ(crlf.lines, (std::vector<QString>{"SOFH", "A: 1", "EOFH"}));
    EXPECT_EQ(crlf.endPositions, (std::vector<qint64>{6, 12, 18}));
    EXPECT_TRUE(crlf.foundEofh);

    // Each LF line is 5 bytes, so the header ends at 15. The CR that follows belongs to the binary
    // part, not to the last line end.
    const SpeHeaderText lf = ReadSpeHeader("SOFH\nA: 1\nEOFH\n\r\x02");
    EXPECT_EQ(lf.lines, (std::vector<QString>{"SOFH", "A: 1", "EOFH"}));
    EXPECT_EQ(lf.end(), 15);

    // Lone CR lines give the same 15 bytes as lone LF lines.
    const SpeHeaderText cr = ReadSpeHeader("SOFH\rA: 1\rEOFH\r\x05");
    EXPECT_EQ(cr.lines, (std::vector<QString>{"SOFH", "A: 1", "EOFH"}));
    EXPECT_EQ(cr.end(), 15);

    // Lone-CR lines: the LF after "EOFH" is the first byte of the binary part.
    EXPECT_EQ(ReadSpeHeader("SOFH\rEOFH\r\n\x00").end(), 10);
    // CR LF lines: the pair ends the "EOFH" line.
    EXPECT_EQ(ReadSpeHeader("SOFH\r\nEOFH\r\n\n").end(), 12);
}

// The header ends on "EOFH" as a whole word. It also ends when the data runs out, or once 1001
// lines have been read.
TEST(SpeHeaderReader, EndsAtTheWholeKeywordEofhOrAtTheEndOrAfter1001Lines) {
    // "EOFH more" is the third line and ends the header, so text after the keyword and a blank
    // still counts as EOFH.
    const SpeHeaderText h = ReadSpeHeader("EOFHX\r\nEOFH: x\r\nEOFH more\r\nrest\r\n");
    EXPECT_EQ(h.lines.size(), 3u);  // "EOFHX" and "EOFH:" are other keywords
    EXPECT_TRUE(h.foundEofh);

    // An unterminated last line still counts as a line. end() is then the size of the data: 6
    // bytes for "SOFH\r\n" plus 21 for the last line gives 27.
    const SpeHeaderText open = ReadSpeHeader("SOFH\r\nlast line without end");
    EXPECT_FALSE(open.foundEofh);
    EXPECT_EQ(open.lines.size(), 2u);
    EXPECT_EQ(open.end(), 27);

    // Each "x\r\n" line is 3 bytes. Reading stops after 1001 of the 1200 lines, at 1001 × 3 =
    // 3003, and sets reachedLineLimit.
    QByteArray many;
    for (int i = 0; i < 1200; ++i) many += "x\r\n";
    const SpeHeaderText limited = ReadSpeHeader(many);
    EXPECT_EQ(limited.lines.size(), 1001u);
    EXPECT_TRUE(limited.reachedLineLimit);
    EXPECT_FALSE(limited.foundEofh);
    EXPECT_EQ(limited.end(), 3003);

    // Empty input yields no lines rather than one empty line.
    EXPECT_EQ(ReadSpeHeader(QByteArray()).lines.size(), 0u);
}

TEST(SpeReader, OneRegionWithThreeAreasGivesThreeCheckedSpectra) {
    // Each Savitzky–Golay variant must give the same raw rows, and filtered rows that match Filter
    // for that variant.
    for (const SgVariant variant : {SgVariant::Used, SgVariant::Manual, SgVariant::Preferred}) {
        // Constructed only to prove that the reader opens no message box itself.
        RecordingMessages boxes;
        // One region starting at 244 with 401 points, in three areas. The values cover 244 to 244
        // + 401 − 1 = 644.
        const SpeReadResult r = Read(SpeFileBuilder::Consistent({{244, 401}}, 3), variant);
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
        EXPECT_TRUE(boxes.texts().isEmpty());  // nothing is shown by the reader itself
        EXPECT_TRUE(r.nameAccepted);
        EXPECT_FALSE(r.refused);
        EXPECT_EQ(r.rowNames, (QStringList{"x (1)", "x (2)", "x (3)"}));
        ASSERT_EQ(r.spectra.size(), 3u);
        for (int a = 0; a < 3; ++a) {
            const classPlotData& s = *r.spectra[a];
            EXPECT_TRUE(s.ShowItem);
            EXPECT_EQ(Runs(s), (std::vector<std::pair<int, int>>{{244, 644}}));
            ExpectRowsFromRegion(s, 244, PatternRun(0, a, 401), variant);
        }
    }
}

// The header's spatial data replaces what the caller passes in. Every row and column the header
// does not set must come back as zero, including the sixth column of area 1.
TEST(SpeReader, KeepsTheSpatialDataOfTheHeaderAndNothingOfAnEarlierFile) {
    SpatialData earlier;
    earlier.SpatialArea[5] = {9, 9, 9, 9, 9, 9};  // an earlier file's sixth area
    earlier.SpatialArea[0][5] = 7;
    const SpeReadResult r =
        Read(SpeFileBuilder::Consistent({{244, 401}}, 3), SgVariant::Used, earlier);
    EXPECT_EQ(r.spatial.SpatialCount, 3);
    EXPECT_EQ(r.spatial.SpatialName, "x");
    EXPECT_EQ(r.spatial.SpatialFOV, 400.0);
    EXPECT_EQ(r.spatial.SpatialMag, 1922);  // Round(100000 / 0.1016 / 512)
    for (int a = 1; a <= 3; ++a) {
        const auto f = SpeFileBuilder::SpatialAreaFields(a);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(r.spatial.SpatialArea[a - 1][c], f[c]);
    }
    EXPECT_EQ(r.spatial.SpatialArea[0][5], 0);
    EXPECT_EQ(r.spatial.SpatialArea[5][0], 0);
}

TEST(SpeReader, AFileThatDefinesFewerAreasShowsNoneOfTheEarlierFilesAreas) {
    // The first file fills three rows, which the second read must then clear.
    const SpeReadResult first = Read(SpeFileBuilder::Consistent({{244, 40}}, 3));
    ASSERT_EQ(first.spatial.SpatialCount, 3);
    ASSERT_NE(first.spatial.SpatialArea[1][1], 0.0);

    // Two areas announced, only area 1 defined, and neither field of view nor scan increment.
    SpeFileBuilder second = SpeFileBuilder::Consistent({{244, 40}}, 1);
    second.replaceLine("NumSpatialAreas:", "NumSpatialAreas: 2");
    second.removeLines("SemFieldOfView:");
    second.removeLines("EBeamScanIncXY:");
    // The first file's spatial data is passed as the current data, so anything not cleared would
    // leak into this result.
    const SpeReadResult r = Read(second, SgVariant::Used, first.spatial);
    EXPECT_EQ(r.spatial.SpatialCount, 1);  // its last area line names area 1
    const auto f = SpeFileBuilder::SpatialAreaFields(1);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(r.spatial.SpatialArea[0][c], f[c]);
    for (size_t row = 1; row < r.spatial.SpatialArea.size(); ++row) {
        for (double v : r.spatial.SpatialArea[row]) EXPECT_EQ(v, 0.0) << "row " << row;
    }
    // With no field-of-view or scan-increment line, both become 0 instead of keeping the first
    // file's values.
    EXPECT_EQ(r.spatial.SpatialFOV, 0.0);
    EXPECT_EQ(r.spatial.SpatialMag, 0);

    // The announcement alone, with no area line after it, counts 2 areas, both unknown (zero).
    second.removeLines("SpatialArea:");
    const SpeReadResult announced = Read(second, SgVariant::Used, first.spatial);
    EXPECT_EQ(announced.spatial.SpatialCount, 2);
    EXPECT_EQ(announced.spatial.SpatialArea[1], (std::array<double, 6>{}));
}

TEST(SpeReader, TheTwoRegionExampleLoadsWithoutAMessage) {
    // Two regions of 401 and 201 points, each in two areas.
    const SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 401}, {1000, 201}}, 2);
    // The layout of the example: lengths 3208 and 1608 at offsets 208 and 3416.
    EXPECT_EQ(b.words[2] + b.words[3], 208u);
    // Each region's value block is 4 bytes × 2 areas × points: 4 × 2 × 401 = 3208 and 4 × 2 × 201
    // = 1608. The second block starts at 208 + 3208 = 3416, and 3416 + 1608 = 5024 bytes follow
    // the header.
    EXPECT_EQ(b.records[0].word(76), 3208u);
    EXPECT_EQ(b.records[1].word(76), 1608u);
    EXPECT_EQ(b.records[0].word(80), 208u);
    EXPECT_EQ(b.records[1].word(80), 3416u);
    EXPECT_EQ(b.bytes().size(), b.headerSize() + 5024);

    const SpeReadResult r = Read(b);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
    ASSERT_EQ(r.spectra.size(), 2u);
    for (int a = 0; a < 2; ++a) {
        EXPECT_EQ(Runs(*r.spectra[a]),
                  (std::vector<std::pair<int, int>>{{100, 500}, {1000, 1200}}));
        ExpectRowsFromRegion(*r.spectra[a], 100, PatternRun(0, a, 401), SgVariant::Used);
        ExpectRowsFromRegion(*r.spectra[a], 1000, PatternRun(1, a, 201), SgVariant::Used);
    }
}

// The two regions cover 100–199 and 150–300. Together they give one run from 100 to 300, and the
// later region owns the overlap from 150 on.
TEST(SpeReader, LaterRegionsReplaceEarlierOnesAndGapsKeepNoValue) {
    const SpeReadResult overlap = Read(SpeFileBuilder::Consistent({{100, 100}, {150, 151}}, 1));
    ASSERT_EQ(overlap.spectra.size(), 1u);
    const classPlotData& s = *overlap.spectra[0];
    EXPECT_EQ(Runs(s), (std::vector<std::pair<int, int>>{{100, 300}}));
    ExpectRowsFromRegion(s, 150, PatternRun(1, 0, 151), SgVariant::Used);
    // Below the overlap the first region's rows stand as that region alone gives them.
    const std::vector<double> first = PatternRun(0, 0, 100);
    // Filtered over the first region alone. The derivative below 150 must match this, which shows
    // the second region did not refilter those energies. The smoothed row is not checked there.
    const Filtered f = Filter(first, SgVariant::Used);
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(s.y[0][100 + k], first[k]);
        EXPECT_EQ(s.y[2][100 + k], f.derivative[k]);
    }

    // Regions of 100–199 and 250–300 leave 200–249 unused, and all three rows there must stay
    // zero.
    const SpeReadResult gap = Read(SpeFileBuilder::Consistent({{100, 100}, {250, 51}}, 1));
    const classPlotData& g = *gap.spectra[0];
    EXPECT_EQ(Runs(g), (std::vector<std::pair<int, int>>{{100, 199}, {250, 300}}));
    for (int e = 200; e < 250; ++e) {
        EXPECT_EQ(g.y[0][e], 0.0);
        EXPECT_EQ(g.y[1][e], 0.0);
        EXPECT_EQ(g.y[2][e], 0.0);
    }
}

// The ends are given high first and are fractional. The lesser end, 299.6, starts the run at 300,
// and 11 points reach 310.
TEST(SpeReader, RegionEndsGivenInDescendingOrderStartAtTheLesser) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{300, 11}}, 1);
    b.replaceLine("SpectralRegDef:", SpeFileBuilder::RegionLine(1, 310.4, 299.6, 11));
    const SpeReadResult r = Read(b);
    EXPECT_EQ(Runs(*r.spectra[0]), (std::vector<std::pair<int, int>>{{300, 310}}));
}

TEST(SpeReader, AStepOtherThanOneRefusesTheFileAfterTheLinesBeforeIt) {
    // Three regions in two areas. Only the second region line is changed below.
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 50}, {200, 50}, {300, 50}}, 2);
    // This relies on the builder writing the region lines one after another, so index + 1 is
    // region 2.
    b.headerLines[b.lineIndex("SpectralRegDef:") + 1] =
        SpeFileBuilder::RegionLine(2, 200, 224.5, 50, "0.5");
    b.headerLines.insert(1, "SemFieldOfView: 123.5");  // before the refused line: kept
    SpatialData current;
    // This current data has values in every field, so each check below shows the refusal did not
    // restore any of them.
    current.SpatialMag = 77;
    current.SpatialFOV = 1.0;
    current.SpatialCount = 4;
    current.SpatialArea[0][1] = 5.0;

    const SpeReadResult r = Read(b, SgVariant::Used, current);
    EXPECT_EQ(r.messages, QStringList{"This program can only handle a step size of 1 eV."});
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.nameAccepted);
    EXPECT_TRUE(r.spectra.empty());
    EXPECT_TRUE(r.rowNames.isEmpty());
    EXPECT_EQ(r.spatial.SpatialFOV, 123.5);
    EXPECT_EQ(r.spatial.SpatialCount, 1);  // the area lines come after the refused line
    EXPECT_EQ(r.spatial.SpatialMag, 0);    // nothing of the earlier file
    EXPECT_EQ(r.spatial.SpatialArea[0][1], 0.0);
    EXPECT_EQ(r.spatial.SpatialName, "x");
}

// The second word differs from the region count. This gives a warning that quotes both numbers,
// and reading continues.
TEST(SpeReader, WarnsOfADifferentSecondWordAndGoesOn) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 50}, {200, 50}}, 1);
    // The unchanged file gives no message, so the warning below comes from the changed word alone.
    EXPECT_TRUE(Read(b).messages.isEmpty());
    b.words[1] = 3;
    const SpeReadResult r = Read(b);
    EXPECT_EQ(r.messages, QStringList{"NoSpectralReg=2   r(1)=3"});
    EXPECT_EQ(r.spectra.size(), 1u);
}

TEST(SpeReader, SizeMessageUsesTheHeaderAreaCountAndTheRecordGivesTheSpectra) {
    // The header speaks of two areas, record 0 of three; eight stray bytes follow the values.
    SpeFileBuilder b = SpeFileBuilder::Consistent({{244, 401}}, 3);
    // Fixes the header at two areas. Removing the area lines leaves this announcement as the only
    // source of the count.
    b.replaceLine("NumSpatialAreas:", "NumSpatialAreas: 2");
    b.removeLines("SpatialArea:");
    // Eight stray bytes make the file longer than the values need, which is what brings out the
    // size message.
    b.trailing = QByteArray(8, '\0');
    const qint64 headerEnd = b.headerSize();
    const qint64 length = b.bytes().size();
    // The message's datastart is counted back from the end of the file using the header's two
    // areas: length minus 4 bytes × 2 × 401 points. The record, meanwhile, still yields three
    // spectra.
    const qint64 datastart = length - 4 * 2 * 401;

    const SpeReadResult r = Read(b);
    // The last part lists the four words after the header by index, as the reader prints them.
    const QString expected = QStringLiteral("SpatialCount 2, NoSpectralReg 1, i 401\n") +
                             QStringLiteral("datastart %1, difference %2\n\n")
                                 .arg(datastart)
                                 .arg(datastart - headerEnd) +
                             QStringLiteral("0=1,   1=1,   2=96,   3=16,   ");
    EXPECT_EQ(r.messages, QStringList{expected});
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.spectra.size(), 3u);
    EXPECT_EQ(r.spatial.SpatialCount, 2);
}

// Words are printed as signed 32-bit integers, so 0xFFFFFFFF shows as -1 and 0xFFFFFFFE as -2.
TEST(SpeReader, WordsAboveTheSignedRangeAreShownAsNegativeIntegers) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 10}}, 1);
    b.words[0] = 0xFFFFFFFFu;
    b.words[1] = 0xFFFFFFFEu;
    // Four extra bytes bring out the size message as a second message, so the first word can be
    // seen printed.
    b.trailing = "xxxx";
    const SpeReadResult r = Read(b);
    ASSERT_EQ(r.messages.size(), 2);
    EXPECT_EQ(r.messages[0], "NoSpectralReg=1   r(1)=-2");
    EXPECT_TRUE(r.messages[1].endsWith("0=-1,   1=-2,   2=96,   3=16,   "));
}

// The binary part starts with a byte equal to LF. A lone-LF or lone-CR header reader that took
// that byte as part of the EOFH line end would shift every value.
TEST(SpeReader, HeadersWithLoneLfOrLoneCrLoadLikeCrLf) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 60}, {400, 30}}, 2);
    b.words[0] = 10;  // the binary part starts with an LF byte
    const SpeReadResult reference = Read(b);
    ASSERT_TRUE(reference.messages.isEmpty());
    for (const auto end : {SpeFileBuilder::LineEnd::Lf, SpeFileBuilder::LineEnd::Cr}) {
        b.lineEnd = end;
        const SpeReadResult r = Read(b);
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
        ASSERT_EQ(r.spectra.size(), 2u);
        for (int a = 0; a < 2; ++a) {
            // Rows and used flags must be identical to the CR LF reference, not just close.
            EXPECT_EQ(r.spectra[a]->y, reference.spectra[a]->y);
            EXPECT_EQ(r.spectra[a]->ValueUsed, reference.spectra[a]->ValueUsed);
        }
    }
}

// None of the three added lines may match a keyword: one is in lower case, one has a suffix after
// the keyword, and one has text glued to the colon. FOV stays at the builder's 400 and the area
// count at 1.
TEST(SpeReader, KeywordsAreCaseSensitiveWholeWords) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}}, 1);
    b.addLine("semFieldOfView: 999");
    b.addLine("SemFieldOfViewX: 998");
    b.addLine("SpatialArea:X 30 0 1 1 1 1 1");
    const SpeReadResult r = Read(b);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(r.spatial.SpatialFOV, 400.0);
    EXPECT_EQ(r.spatial.SpatialCount, 1);
}

TEST(SpeReader, MagnificationIsUnknownWhenTheScanIncrementIsNotPositive) {
    // Zero, negative, non-numeric and zero-with-units values all give a magnification of 0. The
    // earlier 321 is not kept, and the file is not refused.
    for (const QString value : {"0", "-0.5", "abc", "0.0 0.0 um"}) {
        SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}}, 1);
        b.replaceLine("EBeamScanIncXY:", "EBeamScanIncXY: " + value);
        SpatialData current;
        current.SpatialMag = 321;
        const SpeReadResult r = Read(b, SgVariant::Used, current);
        EXPECT_FALSE(r.refused) << value.toStdString();
        EXPECT_EQ(r.spatial.SpatialMag, 0) << value.toStdString();
    }
    SpeFileBuilder tiny = SpeFileBuilder::Consistent({{100, 20}}, 1);
    tiny.replaceLine("EBeamScanIncXY:", "EBeamScanIncXY: 1e-300");
    // A tiny positive increment gives a magnification too large for int, which comes back as int
    // max.
    EXPECT_EQ(Read(tiny).spatial.SpatialMag, std::numeric_limits<int>::max());
}

TEST(SpeReader, HeaderOf1001LinesEndingInEofhLoadsAfterTheMessage) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}}, 1);
    while (b.headerLines.size() < 1001) b.addLine("Filler: line");
    ASSERT_EQ(b.lineIndex("EOFH"), 1000);
    const SpeReadResult r = Read(b);
    // Reaching the line limit gives a warning, but EOFH was found within it, so the file still
    // loads.
    EXPECT_EQ(r.messages, QStringList{"Emergency loop exit in Open1speFile"});
    EXPECT_EQ(r.spectra.size(), 1u);

    b.addLine("Filler: one too many");  // "EOFH" is now line 1002
    // With EOFH beyond the limit, the same warning comes first and then the refusal.
    const SpeReadResult refused = Read(b);
    EXPECT_EQ(refused.messages,
              (QStringList{"Emergency loop exit in Open1speFile",
                           Refusal("its header has no \"EOFH\" line within 1001 lines")}));
    EXPECT_TRUE(refused.spectra.empty());
}

TEST(SpeReader, NamesAndTheNameTest) {
    const QByteArray oneArea = SpeFileBuilder::Consistent({{100, 20}}, 1).bytes();
    // Only the extension is dropped from the row and spatial names. The space and digits in the
    // stem stay.
    const SpeReadResult fe = ReadSpeFile("Fe2O3 test.spe", oneArea, SgVariant::Used, {});
    EXPECT_EQ(fe.rowNames, QStringList{"Fe2O3 test (1)"});
    EXPECT_EQ(fe.spatial.SpatialName, "Fe2O3 test");

    // A name that is only ".spe" keeps it whole, since stripping it would leave nothing.
    const SpeReadResult bare = ReadSpeFile(".spe", oneArea, SgVariant::Used, {});
    EXPECT_EQ(bare.rowNames, QStringList{".spe (1)"});
    EXPECT_EQ(bare.spatial.SpatialName, ".spe");

    // The extension is matched without regard to case, so ".SPE" is stripped as well.
    const SpeReadResult upper = ReadSpeFile("SCAN.SPE", oneArea, SgVariant::Used, {});
    EXPECT_EQ(upper.rowNames, QStringList{"SCAN (1)"});

    SpatialData current;
    current.SpatialCount = 5;
    current.SpatialName = "before";
    // A non-SPE name is refused before reading. The spatial count is set to 1, while the current
    // name "before" is kept.
    const SpeReadResult text = ReadSpeFile("notes.txt", oneArea, SgVariant::Used, current);
    EXPECT_EQ(text.messages, QStringList{"Non-spe file in Open1speFile"});
    EXPECT_FALSE(text.nameAccepted);
    EXPECT_TRUE(text.refused);
    EXPECT_EQ(text.spatial.SpatialCount, 1);
    EXPECT_EQ(text.spatial.SpatialName, "before");
}

TEST(SpeReader, ReadsFromAPathAndReportsMissingFiles) {
    TempFolder folder;
    const QString path =
        folder.write("film.spe", SpeFileBuilder::Consistent({{100, 20}}, 2).bytes());
    // Reading from a path takes the row names from the file's base name.
    const SpeReadResult r = ReadSpeFileAt(path, SgVariant::Used, {});
    EXPECT_EQ(r.rowNames, (QStringList{"film (1)", "film (2)"}));

    // An empty path gives its own message and is not counted as an accepted name.
    const SpeReadResult none = ReadSpeFileAt(QString(), SgVariant::Used, {});
    EXPECT_EQ(none.messages, QStringList{"Not a FolderItem in Open1speFile"});
    EXPECT_FALSE(none.nameAccepted);

    SpatialData earlier;
    earlier.SpatialFOV = 64.0;
    earlier.SpatialArea[0][1] = 10.0;
    // A missing file with an SPE name is accepted by name, then refused. Its spatial data is reset
    // rather than taken from the earlier data.
    const SpeReadResult missing = ReadSpeFileAt(folder.file("gone.spe"), SgVariant::Used, earlier);
    EXPECT_TRUE(missing.nameAccepted);
    EXPECT_TRUE(missing.refused);
    EXPECT_EQ(missing.spatial.SpatialName, "gone");
    EXPECT_EQ(missing.spatial.SpatialFOV, 0.0);
    EXPECT_EQ(missing.spatial.SpatialArea[0][1], 0.0);
    ASSERT_EQ(missing.messages.size(), 1);
    // Matched by prefix because more text follows "it could not be read".
    EXPECT_TRUE(
        missing.messages[0].startsWith("The file \"gone.spe\" was not loaded: it could "
                                       "not be read"))
        << missing.messages[0].toStdString();
}

TEST(SpeReader, FilterMessagesFollowTheReaderMessagesInOrder) {
    // The changed second word gives the reader warning. With SgVariant::None the filter adds its
    // own message, which appears twice in this two-area file.
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}}, 2);
    b.words[1] = 5;
    RecordingMessages boxes;
    const SpeReadResult r = Read(b, SgVariant::None);
    ASSERT_EQ(r.messages.size(), 3);
    EXPECT_EQ(r.messages[0], "NoSpectralReg=1   r(1)=5");
    EXPECT_TRUE(r.messages[1].startsWith("No SG preference is selected --- why?"));
    EXPECT_EQ(r.messages[2], r.messages[1]);
    EXPECT_TRUE(boxes.texts().isEmpty());
    // Without a treatment the derivative row keeps what the buffer held: the raw counts.
    EXPECT_EQ(r.spectra[1]->y[2][105], SpeFileBuilder::PatternValue(0, 1, 5));
}

// One malformed-file case for the refusal test. breakIt changes the builder and may be null when
// the case only truncates the file. "SIZE" in warnings stands for the size message, checked by its
// prefix. "LENGTH" in reason is replaced by the byte count before comparing.
struct HostileCase {
    const char* name;
    std::function<void(SpeFileBuilder&)> breakIt;
    QStringList warnings;  // the messages before the refusal
    QString reason;
    qint64 keepAfterHeader = -1;  // cut the file this many bytes after the header end
};

TEST(SpeReader, RefusesEveryFileBeyondTheLimitsOfTheStore) {
    // Each reason is matched as a prefix of the refusal, so the text here can end mid-sentence, as
    // in "shorter than the".
    const std::vector<HostileCase> cases = {
        {"21 areas in record 0",
         [](SpeFileBuilder& b) { b.records[0].setWord(24, 21); },
         {},
         "its first region record announces 21 spatial areas, but at most 20 can be read"},
        {"area count above the signed range",
         [](SpeFileBuilder& b) { b.records[0].setWord(24, 0x80000000u); },
         {},
         "its first region record announces -2147483648 spatial areas, but at most 20 can be "
         "read"},
        {"area number 22",
         [](SpeFileBuilder& b) { b.addLine("SpatialArea: 22 0 1 1 1 1 1"); },
         {},
         "its \"SpatialArea:\" line names area 22, outside 1 to 21"},
        {"area number 0",
         [](SpeFileBuilder& b) { b.addLine("SpatialArea: 0 0 1 1 1 1 1"); },
         {},
         "its \"SpatialArea:\" line names area 0, outside 1 to 21"},
        {"22 areas announced",
         [](SpeFileBuilder& b) { b.replaceLine("NumSpatialAreas:", "NumSpatialAreas: 22"); },
         {},
         "its \"NumSpatialAreas:\" line announces 22 spatial areas, but at most 21 can be kept"},
        {"region above the axis",
         [](SpeFileBuilder& b) {
             // 60 points from 3450 end at 3450 + 59 = 3509. The refusal reports that computed end,
             // not the stated 3501.
             b.headerLines[b.lineIndex("SpectralRegDef:")] =
                 SpeFileBuilder::RegionLine(1, 3450, 3501, 60);
         },
         {},
         "its spectral region 1 reaches from 3450 to 3509 eV, beyond the axis of 0 to 3501 eV"},
        {"region below the axis",
         [](SpeFileBuilder& b) {
             // A start of −1 lies below the axis even though the stated end, 58, is inside it.
             b.headerLines[b.lineIndex("SpectralRegDef:")] =
                 SpeFileBuilder::RegionLine(1, -1, 58, 60);
         },
         {},
         "its spectral region 1 reaches from -1 to 58 eV, beyond the axis of 0 to 3501 eV"},
        {"negative points",
         [](SpeFileBuilder& b) {
             // A negative point count is refused before any range check could use it.
             b.headerLines[b.lineIndex("SpectralRegDef:")] =
                 SpeFileBuilder::RegionLine(1, 100, 159, -60);
         },
         {},
         "its spectral region 1 has a negative number of points"},
        {"more regions announced than defined",
         [](SpeFileBuilder& b) { b.replaceLine("NoSpectralReg:", "NoSpectralReg: 2"); },
         {"NoSpectralReg error"},
         "its header announces 2 spectral regions but defines 1"},
        {"no region announced",
         [](SpeFileBuilder& b) { b.replaceLine("NoSpectralReg:", "NoSpectralReg: 0"); },
         {"NoSpectralReg error"},
         "its header announces no spectral region"},
        {"no region at all",
         [](SpeFileBuilder& b) {
             // Removing both the announcement and the definitions gives the same reason as
             // announcing zero, but without the "NoSpectralReg error" warning first.
             b.removeLines("NoSpectralReg:");
             b.removeLines("SpectralRegDef:");
         },
         {},
         "its header announces no spectral region"},
        {"values start beyond the end",
         [](SpeFileBuilder& b) { b.words[3] = 0x7FFFFFF0u; },
         {"SIZE"},
         "it is LENGTH bytes long, shorter than the"},
        {"values start inside the records",
         [](SpeFileBuilder& b) { b.words[2] = 0; },
         {"SIZE"},
         "its leading words place its values before the end of its region records"},
        {"negative value offset",
         [](SpeFileBuilder& b) { b.words[2] = 0xFFFFFF00u; },
         {"SIZE"},
         "its leading words place its values before the end of its region records"},
        {"one value missing",
         [](SpeFileBuilder& b) { b.values.pop_back(); },
         {"SIZE"},
         "it is LENGTH bytes long, shorter than the"},
        {"ends inside the records", nullptr, {}, "it ends inside its region records", 16 + 50},
        {"ends inside the words",
         nullptr,
         {},
         "it ends before the four words that follow its header",
         2},
        {"ends right after the header",
         nullptr,
         {},
         "it ends before the four words that follow its header",
         0},
    };
    // Every case starts from one 60-point region in two areas, so each size message begins with
    // "SpatialCount 2, NoSpectralReg 1, i 60".
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 60}}, 2);
        if (c.breakIt) c.breakIt(b);
        QByteArray bytes = b.bytes();
        // The cut is measured from the header end. For example, 16 + 50 keeps the 16 bytes of the
        // four words plus 50 bytes of the region records.
        if (c.keepAfterHeader >= 0) bytes.truncate(b.headerSize() + c.keepAfterHeader);
        RecordingMessages boxes;
        const SpeReadResult r = ReadSpeFile("x.spe", bytes, SgVariant::Used, {});
        EXPECT_TRUE(r.refused);
        EXPECT_TRUE(r.nameAccepted);
        EXPECT_TRUE(r.spectra.empty());
        EXPECT_TRUE(r.rowNames.isEmpty());
        EXPECT_TRUE(boxes.texts().isEmpty());
        // Exactly the listed warnings plus one refusal: no extra message and no missing one.
        ASSERT_EQ(r.messages.size(), c.warnings.size() + 1) << r.messages.join("|").toStdString();
        for (int i = 0; i < c.warnings.size(); ++i) {
            if (c.warnings[i] == "SIZE") {
                EXPECT_TRUE(r.messages[i].startsWith("SpatialCount 2, NoSpectralReg 1, i 60\n"));
            } else {
                EXPECT_EQ(r.messages[i], c.warnings[i]);
            }
        }
        QString reason = c.reason;
        // The length is only known after the cut, so it is filled into the expected text here.
        reason.replace("LENGTH", QString::number(bytes.size()));
        const QString refusal = r.messages.back();
        // The period is dropped so that the reason only has to match as a prefix.
        EXPECT_TRUE(refusal.startsWith(Refusal(reason).chopped(1))) << refusal.toStdString();
        // A refusal has to fit on one line, unlike the multi-line size message.
        EXPECT_FALSE(refusal.contains('\n'));
        // Even hostile counts must leave the spatial count within the 0 to 21 rows kept.
        EXPECT_LE(r.spatial.SpatialCount, 21);
        EXPECT_GE(r.spatial.SpatialCount, 0);
    }
}

TEST(SpeReader, AHeaderWithoutEofhIsRefused) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}}, 1);
    // With EOFH gone, the header runs to the end of the data and the binary part is read as lines.
    b.removeLines("EOFH");
    const SpeReadResult r = Read(b);
    EXPECT_EQ(r.messages, QStringList{Refusal("its header has no \"EOFH\" line")});
    EXPECT_TRUE(r.spectra.empty());
    // The header lines it read still set the spatial data.
    EXPECT_EQ(r.spatial.SpatialMag, 1922);

    // Empty data gives the same refusal, not a different error.
    const SpeReadResult empty = ReadSpeFile("x.spe", QByteArray(), SgVariant::Used, {});
    EXPECT_EQ(empty.messages, QStringList{Refusal("its header has no \"EOFH\" line")});
}

TEST(SpeReader, ShortRegionsAndEmptyRegionsStayInsideTheirStretch) {
    // Regions of 0, 1, 3 and 5 points: too short for the filters, never read past.
    const SpeReadResult r =
        Read(SpeFileBuilder::Consistent({{10, 0}, {20, 1}, {30, 3}, {3497, 5}}, 2));
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
    ASSERT_EQ(r.spectra.size(), 2u);
    // The empty region at 10 leaves no run at all. The one-point region gives a single-energy run.
    EXPECT_EQ(Runs(*r.spectra[1]),
              (std::vector<std::pair<int, int>>{{20, 20}, {30, 32}, {3497, 3501}}));
    // The last axis energy holds point 4 of the fourth region for area index 1, so that region was
    // read to its end and no further.
    EXPECT_EQ(r.spectra[1]->y[0][3501], SpeFileBuilder::PatternValue(3, 1, 4));
}

TEST(SpeReader, SurvivesHundredsOfTruncatedAndCorruptedFiles) {
    // Two regions in three areas. The second region sits near the top of the axis, so small
    // changes to its numbers push it out of range.
    const SpeFileBuilder base = SpeFileBuilder::Consistent({{100, 40}, {3480, 22}}, 3);
    const QByteArray valid = base.bytes();
    const qint64 headerEnd = base.headerSize();
    // A fixed seed makes the 400 files the same on every run, so any failure can be repeated.
    QRandomGenerator random(20240611);
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        QByteArray bytes = valid;
        // The four kinds of damage take turns, each applied to 100 files.
        switch (i % 4) {
            case 0:  // cut anywhere
                bytes.truncate(random.bounded(static_cast<int>(valid.size())));
                break;
            case 1:  // random bytes anywhere
                for (int n = 0; n < 4; ++n) {
                    bytes[random.bounded(static_cast<int>(bytes.size()))] =
                        static_cast<char>(random.bounded(256));
                }
                break;
            case 2: {  // random bytes in the four words and the records
                for (int n = 0; n < 3; ++n) {
                    // 16 + 2 × 96 bytes span the four words and the base file's two region
                    // records.
                    bytes[headerEnd + random.bounded(16 + 2 * 96)] =
                        static_cast<char>(random.bounded(256));
                }
                break;
            }
            case 3: {  // digits in the header changed, often with a cut as well
                for (int n = 0; n < 3; ++n) {
                    const int at = random.bounded(static_cast<int>(headerEnd));
                    // Digits are swapped for other digits, keeping the header's line structure.
                    if (bytes[at] >= '0' && bytes[at] <= '9') {
                        bytes[at] = static_cast<char>('0' + random.bounded(10));
                    } else if (bytes[at] == ' ' || bytes[at] == '\r') {
                        // Blanks and CRs become one of '-', '9', blank or LF, which splits or
                        // joins fields and lines.
                        bytes[at] = static_cast<char>("-9 \n"[random.bounded(4)]);
                    }
                }
                if (random.bounded(2))
                    bytes.truncate(random.bounded(static_cast<int>(bytes.size())));
                break;
            }
        }
        const SpeReadResult r = ReadSpeFile("x.spe", bytes, SgVariant::Used, {});
        if (r.refused) {
            ++refused;
            EXPECT_TRUE(r.spectra.empty());
        }
        // Whatever the damage, no more than 20 spectra come back, and there is one row name per
        // spectrum.
        EXPECT_LE(r.spectra.size(), 20u);
        EXPECT_EQ(r.spectra.size(), static_cast<size_t>(r.rowNames.size()));
        EXPECT_LE(r.spatial.SpatialCount, 21);
    }
    // More than 100 of the 400 files being refused shows that the damage actually reaches the
    // checks.
    EXPECT_GT(refused, 100);
}

TEST(SpeReader, ValuesThatAreNotNumbersRefuseTheFile) {
    // One-value files, and NaN payloads other than the usual quiet one.
    struct Case {
        const char* name;
        std::uint32_t bits;
    };
    // Both infinities and three NaN payloads, including a signalling one, must be refused alike.
    const Case cases[] = {{"+inf", 0x7F800000u},
                          {"-inf", 0xFF800000u},
                          {"NaN", 0x7FC00000u},
                          {"negative NaN", 0xFFC00000u},
                          {"signalling NaN", 0x7F800001u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single value at 250 eV in area 1 makes that the position the message must name.
        SpeFileBuilder b = SpeFileBuilder::Consistent({{250, 1}}, 1);
        b.values[0] = std::bit_cast<float>(c.bits);
        const SpeReadResult r = Read(b);
        EXPECT_TRUE(r.refused);
        EXPECT_TRUE(r.spectra.empty());
        EXPECT_TRUE(r.rowNames.isEmpty());
        EXPECT_EQ(r.messages, QStringList{Refusal("it holds values that are not numbers (NaN or "
                                                  "infinity), the first at 250 eV of area 1")});
    }

    // The first one in file order is named: region 2, area 2, point 3, before a later one.
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}, {300, 10}}, 2);
    // Values are stored region by region, with areas in order within each region. The first
    // region's 2 × 20 values come first, then region 2 area 1's 10 values, so index 53 is point 3
    // of area 2, at 303 eV.
    b.values[2 * 20 + 10 + 3] = std::numeric_limits<float>::quiet_NaN();
    // The last value, also not a number, comes later in file order and must not be the one named.
    b.values.back() = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Read(b).messages,
              QStringList{Refusal("it holds values that are not numbers (NaN or infinity), the "
                                  "first at 303 eV of area 2")});
    // The largest finite floats are numbers like any other.
    b.values[2 * 20 + 10 + 3] = std::numeric_limits<float>::max();
    b.values.back() = -std::numeric_limits<float>::max();
    const SpeReadResult huge = Read(b);
    EXPECT_TRUE(huge.messages.isEmpty()) << huge.messages.join("|").toStdString();
    ASSERT_EQ(huge.spectra.size(), 2u);
    // The float maximum is stored without change in the raw row.
    EXPECT_EQ(huge.spectra[1]->y[0][303], std::numeric_limits<float>::max());
}

TEST(SpeReader, FilesLongerThanTheLimitAreRefusedWithoutBeingReadWhole) {
    const QString tooLong =
        Refusal("it is longer than 67108864 bytes (64 MiB), far more than any spectrum file");
    // The limit is exactly 64 MiB, which the refusal text spells out as 67108864 bytes.
    ASSERT_EQ(kSpeFileSizeLimit, 64 << 20);
    QByteArray bytes = SpeFileBuilder::Consistent({{100, 20}}, 1).bytes();
    // Zero padding brings the total to exactly the limit. The padding after the values also brings
    // out the size message.
    bytes += QByteArray(kSpeFileSizeLimit - bytes.size(), '\0');
    const SpeReadResult atLimit = ReadSpeFile("x.spe", bytes, SgVariant::Used, {});
    EXPECT_EQ(atLimit.spectra.size(), 1u) << "a file of exactly the limit is read";
    ASSERT_EQ(atLimit.messages.size(), 1);
    EXPECT_TRUE(atLimit.messages[0].startsWith("SpatialCount 1, NoSpectralReg 1, i 20"));

    // One byte past the limit is enough for refusal.
    bytes += '\0';
    const SpeReadResult over = ReadSpeFile("x.spe", bytes, SgVariant::Used, {});
    EXPECT_TRUE(over.refused);
    EXPECT_TRUE(over.spectra.empty());
    EXPECT_EQ(over.messages, QStringList{tooLong});
    EXPECT_EQ(over.spatial.SpatialCount, 1);

    // From a path: a sparse file of 1 GiB is refused after reading one byte past the limit.
    TempFolder folder;
    const QString path = folder.write("x.spe", SpeFileBuilder::Consistent({{100, 20}}, 1).bytes());
    // Resizing gives a 1 GiB file that is mostly holes, so the test costs little disk space.
    ASSERT_TRUE(QFile::resize(path, qint64{1} << 30));
    const SpeReadResult big = ReadSpeFileAt(path, SgVariant::Used, {});
    EXPECT_TRUE(big.nameAccepted);
    EXPECT_EQ(big.messages, QStringList{tooLong});
    // A device without end or a named pipe, chosen by mistake, is refused before anything is
    // read: a pipe would stop the program until someone wrote to it.
    const QString endless = folder.file("zero.spe");
    ASSERT_TRUE(QFile::link("/dev/zero", endless));
    const FifoGuard fifo(folder.file("pipe.spe"));
    ASSERT_TRUE(fifo.made());
    // Both names go into the same refusal text, with "x.spe" replaced by the name read.
    for (const QString name : {"zero.spe", "pipe.spe"}) {
        const SpeReadResult r = ReadSpeFileAt(folder.file(name), SgVariant::Used, {});
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.messages, QStringList{Refusal("it could not be read (it is a device, pipe or "
                                                  "socket, not a file)")
                                              .replace("x.spe", name)});
    }
    // The guard's fired flag must stay false, which shows that opening the pipe did not block.
    EXPECT_FALSE(fifo.fired()) << "the reader waited for a writer";
}

TEST(SpeReader, AHeaderLineOfMegabytesOfBlanksIsReadLikeAnyOther) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}}, 1);
    // 8 << 20 blanks sit inside a Comment line, followed by a separate line of 2 << 20 blanks.
    b.addLine("Comment:" + QString(8 << 20, u' ') + "end");
    b.addLine(QString(2 << 20, u' '));
    const SpeReadResult r = Read(b);
    // left(200) keeps a failure report from printing megabytes of blanks.
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").left(200).toStdString();
    ASSERT_EQ(r.spectra.size(), 1u);
    // Point 19 of the region starting at 100 lands at 119, so the values still start where they
    // should.
    EXPECT_EQ(r.spectra[0]->y[0][119], SpeFileBuilder::PatternValue(0, 0, 19));
}

TEST(SpeReader, RealGoldFoilFileLoadsExactly) {
    // Skipped when the shared folder holding the real files is not available.
    SKIP_WITHOUT_SHARED_FOLDER();
    QFile tsv(RealDataFile("Au_foil2.counts.tsv"));
    ASSERT_TRUE(tsv.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<float> counts;
    tsv.readLine();  // column names
    while (!tsv.atEnd()) {
        // Each row holds a point index and a count, separated by a tab. The index must equal the
        // row's position, so no row is skipped.
        const QList<QByteArray> fields = tsv.readLine().trimmed().split('\t');
        ASSERT_EQ(fields.size(), 2);
        ASSERT_EQ(fields[0].toInt(), static_cast<int>(counts.size()));
        counts.push_back(fields[1].toFloat());
    }
    // 2401 counts cover energies 0 to 2400.
    ASSERT_EQ(counts.size(), 2401u);

    SpatialData current;
    // The FOV of 55 must not survive, since this file has no field-of-view line.
    current.SpatialFOV = 55.0;
    const SpeReadResult r = ReadSpeFileAt(RealDataFile("Au_foil2.spe"), SgVariant::Used, current);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
    EXPECT_EQ(r.rowNames, QStringList{"Au_foil2 (1)"});
    ASSERT_EQ(r.spectra.size(), 1u);
    const classPlotData& s = *r.spectra[0];
    for (int e = 0; e <= 2400; ++e) {
        ASSERT_TRUE(s.ValueUsed[e]) << e;
        // Each raw value must equal the float from the table widened to double, with no rounding.
        ASSERT_EQ(s.y[0][e], static_cast<double>(counts[e])) << e;
    }
    for (int e = 2401; e <= kMaxEnergy; ++e) ASSERT_FALSE(s.ValueUsed[e]) << e;
    EXPECT_EQ(r.spatial.SpatialMag, 1922);
    EXPECT_EQ(r.spatial.SpatialCount, 1);  // its area lines use other keywords
    EXPECT_EQ(r.spatial.SpatialFOV, 0.0);  // no "SemFieldOfView:" line, nothing kept
    EXPECT_EQ(r.spatial.SpatialName, "Au_foil2");
}
