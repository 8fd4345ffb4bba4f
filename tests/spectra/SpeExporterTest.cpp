/*
 * Checks BuildExportedSpeFile, which takes a template ".spe" file's bytes and a spectrum and
 * returns the new file's bytes, whether it was written, and its messages. ExpectedExport edits a
 * SpeFileBuilder copy of the template the way a correct export must, so results are compared byte
 * for byte. ExpectReadsBack passes each exported file through ReadSpeFile to show the reader
 * accepts it and returns row 0 of the counts, rounded to float, at exactly the region energies.
 * Refused templates and unwritable counts must give no bytes and a message, most of them built by
 * Refusal.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "RealData.h"
#include "SpeFileBuilder.h"
#include "platform/Files.h"
#include "spectra/SpeExporter.h"
#include "spectra/SpeHeaderReader.h"
#include "spectra/SpeReader.h"

namespace {

using Region = SpeFileBuilder::Region;
// A fixed export day, so the expected "FileDate:" line does not depend on when the tests run.
const QDate kToday(2026, 3, 7);

// A spectrum with values everywhere that float32 cannot hold exactly.
classPlotData Counts() {
    classPlotData s;
    // e / 3.0 gives values such as 1000.333..., which a float only approximates, so the comparison
    // after reading back shows the float rounding.
    for (int e = 0; e <= kMaxEnergy; ++e) {
        s.y[0][e] = 1000.0 + e / 3.0;
        s.y[1][e] = -1.0;  // never written: the export takes row 0
        s.ValueUsed[e] = true;
    }
    return s;
}

// Every export here uses "template.spe" as the template name and "film (1).spe" as the new name,
// which Refusal and the count messages quote.
SpeExportResult Export(const QByteArray& templateBytes, const classPlotData& s = Counts()) {
    return BuildExportedSpeFile(templateBytes, "template.spe", s, "film (1).spe", kToday);
}

// The file an export must give: the template builder's copy with one area, the new date and
// name, the records' area count, lengths and offsets changed, and the counts as the values.
QByteArray ExpectedExport(SpeFileBuilder t, const std::vector<Region>& regions,
                          const classPlotData& s, const std::vector<std::uint32_t>& lengths,
                          const std::vector<std::uint32_t>& offsets) {
    // The export writes every header line with CR LF, whatever line end the template used.
    t.lineEnd = SpeFileBuilder::LineEnd::CrLf;
    t.replaceLine("FileDate:", "FileDate: 2026 3 7");
    t.replaceLine("AcqFilename:", "AcqFilename: film (1).spe");
    // All of the template's "SpatialArea:" lines go, and a single one-area line is put directly
    // after "NumSpatialAreas:", whose count becomes 1.
    t.removeLines("SpatialArea:");
    const int areas = t.lineIndex("NumSpatialAreas:");
    t.headerLines[areas] = "NumSpatialAreas: 1";
    t.headerLines.insert(areas + 1, "SpatialArea: 1 1 1 256.0 256.0 256.0 256.0");
    for (size_t j = 0; j < t.records.size(); ++j) {
        // Words at bytes 24, 76 and 80 of each record take the area count 1, the new value byte
        // length and the new offset.
        t.records[j].setWord(24, 1);
        t.records[j].setWord(76, lengths[j]);
        t.records[j].setWord(80, offsets[j]);
    }
    t.values.clear();
    for (const Region& region : regions) {
        for (int k = 0; k < region.points; ++k) {
            // Only row 0 is written, each count as a float, region after region in template order.
            t.values.push_back(static_cast<float>(s.y[0][region.firstEnergy + k]));
        }
    }
    return t.bytes();
}

// Reads an exported file back and checks that it gives exactly the written counts, and nothing
// at other energies, without a message.
void ExpectReadsBack(const QByteArray& exported, const std::vector<Region>& regions,
                     const classPlotData& s, bool hasAreaLine = true,
                     const QStringList& warnings = {}) {
    // The read must give exactly the expected warnings, often none, and a single spectrum.
    const SpeReadResult r = ReadSpeFile("film (1).spe", exported, SgVariant::Used, {});
    EXPECT_EQ(r.messages, warnings);
    ASSERT_EQ(r.spectra.size(), 1u);
    std::vector<bool> covered(kEnergyCount, false);
    for (const Region& region : regions) {
        for (int k = 0; k < region.points; ++k) covered[region.firstEnergy + k] = true;
    }
    for (int e = 0; e <= kMaxEnergy; ++e) {
        // ValueUsed must be set at each region energy and clear everywhere else, so nothing
        // outside the regions is read.
        ASSERT_EQ(r.spectra[0]->ValueUsed[e], covered[e]) << e;
        if (covered[e]) {
            ASSERT_EQ(r.spectra[0]->y[0][e], static_cast<double>(static_cast<float>(s.y[0][e])))
                << e;
        }
    }
    EXPECT_EQ(r.spatial.SpatialCount, 1);
    // Templates without a "NumSpatialAreas:" line get no area line, so there are no area bounds to
    // check.
    if (hasAreaLine) {
        EXPECT_EQ(r.spatial.SpatialArea[0][0], 1.0);
        EXPECT_EQ(r.spatial.SpatialArea[0][1], 256.0);
    }
}

// The refusal text ends in a period; RefusesTemplatesThatCannotGiveAConsistentFile compares its
// last message only as a prefix without that period.
QString Refusal(const QString& reason) {
    return QStringLiteral(
               "\"film (1).spe\" was not exported: the template file \"template.spe\" "
               "cannot be used because ") +
           reason + QLatin1Char('.');
}

}  // namespace

// With two areas the record lengths are 100 and 50 points x 4 bytes x 2 areas = 800 and 400. One
// area halves them to 400 and 200. The values then start at 208, and the second region at 208 +
// 400 = 608.
TEST(SpeExporter, TwoAreaTemplateExampleByteByByte) {
    const std::vector<Region> regions = {{30, 100}, {500, 50}};
    SpeFileBuilder t = SpeFileBuilder::Consistent(regions, 2);
    t.words[2] = 192;  // r(2) + r(3) = 208 = 16 + 2 x 96
    // LF line ends in the template, to show they come out as CR LF.
    t.lineEnd = SpeFileBuilder::LineEnd::Lf;
    ASSERT_EQ(t.records[0].word(76), 800u);
    ASSERT_EQ(t.records[1].word(76), 400u);

    const classPlotData s = Counts();
    const SpeExportResult r = Export(t.bytes(), s);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.bytes, ExpectedExport(t, regions, s, {400, 200}, {208, 608}));
    ExpectReadsBack(r.bytes, regions, s);
}

// 401 x 4 x 2 = 3208 halves to 1604, and 201 x 4 x 2 = 1608 halves to 804. The second offset is
// 208 + 1604 = 1812.
TEST(SpeExporter, TwoRegionFileExampleHalvesLengthsAndMovesOffsets) {
    const std::vector<Region> regions = {{100, 401}, {1000, 201}};
    const SpeFileBuilder t = SpeFileBuilder::Consistent(regions, 2);
    const classPlotData s = Counts();
    const SpeExportResult r = Export(t.bytes(), s);
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.bytes, ExpectedExport(t, regions, s, {1604, 804}, {208, 1812}));
    ExpectReadsBack(r.bytes, regions, s);
}

// Whether the template ends its lines with CR LF, LF or CR, every '\r' and every '\n' in the
// exported header must belong to a CR LF pair.
TEST(SpeExporter, EveryLineEndsInCrLfAndTheBinaryPartFollowsEofh) {
    for (const auto end : {SpeFileBuilder::LineEnd::CrLf, SpeFileBuilder::LineEnd::Lf,
                           SpeFileBuilder::LineEnd::Cr}) {
        SpeFileBuilder t = SpeFileBuilder::Consistent({{244, 401}}, 3);
        t.lineEnd = end;
        t.words[0] = 10;  // an LF byte right after the header
        const SpeExportResult r = Export(t.bytes());
        ASSERT_TRUE(r.written);
        const qsizetype eofh = r.bytes.indexOf("EOFH\r\n");
        ASSERT_GT(eofh, 0);
        const QByteArray header = r.bytes.left(eofh + 6);
        EXPECT_EQ(header.count('\r'), header.count("\r\n"));
        EXPECT_EQ(header.count('\n'), header.count("\r\n"));
        // The first binary word, 10, follows "EOFH\r\n" low byte first, so the LF byte after the
        // header was not taken as part of its line end.
        EXPECT_EQ(r.bytes.mid(eofh + 6, 4), QByteArray("\x0a\x00\x00\x00", 4));
        ExpectReadsBack(r.bytes, {{244, 401}}, Counts());
    }
}

TEST(SpeExporter, SpatialLinesAreReducedToOneArea) {
    // "SpatialArea:" lines before "NumSpatialAreas:": the replacement follows that line.
    SpeFileBuilder t = SpeFileBuilder::Consistent({{100, 20}}, 2);
    const int num = t.lineIndex("NumSpatialAreas:");
    const QString numLine = t.headerLines.takeAt(num);
    t.headerLines.insert(t.lineIndex("EOFH"), numLine);
    t.addLine("SpatialAreaDef: 1 Full 1 (0.0 0.0 0.0 0.0 0.0)");  // another keyword: copied
    const SpeExportResult r = Export(t.bytes());
    ASSERT_TRUE(r.written);
    const QByteArray header = r.bytes.left(r.bytes.indexOf("EOFH\r\n"));
    EXPECT_TRUE(header.contains(
        "NumSpatialAreas: 1\r\nSpatialArea: 1 1 1 256.0 256.0 256.0 256.0\r\nSpatialAreaDef: 1 "
        "Full 1 (0.0 0.0 0.0 0.0 0.0)\r\n"));
    // Only one "SpatialArea:" line is left, so the ones before "NumSpatialAreas:" were removed
    // rather than kept.
    EXPECT_EQ(header.count("SpatialArea: "), 1);

    // Without a count line no area line is added, and the template's own "SpatialArea:" lines are
    // still removed.
    SpeFileBuilder without = SpeFileBuilder::Consistent({{100, 20}}, 2);
    without.removeLines("NumSpatialAreas:");
    const SpeExportResult w = Export(without.bytes());
    ASSERT_TRUE(w.written);
    EXPECT_FALSE(w.bytes.contains("SpatialArea"));
    EXPECT_FALSE(w.bytes.contains("NumSpatialAreas"));
}

TEST(SpeExporter, RegionsStartWhereTheReaderStartsThem) {
    // Field 8 of 99.6 starts the region at 100 eV; ends given high to low start at the lesser.
    SpeFileBuilder t = SpeFileBuilder::Consistent({{100, 20}, {300, 11}}, 1);
    const int first = t.lineIndex("SpectralRegDef:");
    // A region line whose field 8 is 99.6, read back starting at 100.
    t.headerLines[first] = SpeFileBuilder::RegionLine(1, 99.6, 119.0, 20);
    // A region line with its ends given high to low, 310 down to 300, read back starting at 300.
    t.headerLines[first + 1] = SpeFileBuilder::RegionLine(2, 310.0, 300.0, 11);
    const classPlotData s = Counts();
    const SpeExportResult r = Export(t.bytes(), s);
    ASSERT_TRUE(r.written);
    ExpectReadsBack(r.bytes, {{100, 20}, {300, 11}}, s);
}

// Only 150 to 199 eV have values in a region spanning 100 to 300 eV. The other energies are
// written as 0, and on reading back they are marked used with 0, for example at 250 eV.
TEST(SpeExporter, EnergiesWithoutAValueGiveZero) {
    classPlotData s;
    for (int e = 150; e < 200; ++e) {
        s.y[0][e] = e;
        s.ValueUsed[e] = true;
    }
    const SpeExportResult r = Export(SpeFileBuilder::Consistent({{100, 201}}, 1).bytes(), s);
    ASSERT_TRUE(r.written);
    const SpeReadResult back = ReadSpeFile("a.spe", r.bytes, SgVariant::Used, {});
    ASSERT_EQ(back.spectra.size(), 1u);
    EXPECT_EQ(back.spectra[0]->y[0][120], 0.0);
    EXPECT_EQ(back.spectra[0]->y[0][160], 160.0);
    EXPECT_EQ(back.spectra[0]->y[0][250], 0.0);
    EXPECT_TRUE(back.spectra[0]->ValueUsed[250]);
}

// The 24 gap bytes (16 + 8) stay in place, so the values start at 16 + 2 x 96 + 24 = 232. The
// one-area lengths are 30 x 4 = 120 and 12 x 4 = 48.
TEST(SpeExporter, BytesBetweenRecordsAndValuesAreKept) {
    const std::vector<Region> regions = {{100, 30}, {400, 12}};
    SpeFileBuilder t = SpeFileBuilder::Consistent(regions, 2);
    t.setGap(QByteArray("vendor block\0\1\2\3", 16) + QByteArray(8, '\x7f'));
    // The template with its gap must itself read without a message, so the export starts from a
    // file the reader accepts.
    ASSERT_TRUE(ReadSpeFile("t.spe", t.bytes(), SgVariant::Used, {}).messages.isEmpty());
    const classPlotData s = Counts();
    const SpeExportResult r = Export(t.bytes(), s);
    EXPECT_TRUE(r.messages.isEmpty());
    ASSERT_TRUE(r.written);
    const std::uint32_t start = 16 + 2 * 96 + 24;
    EXPECT_EQ(r.bytes, ExpectedExport(t, regions, s, {120, 48}, {start, start + 120}));
    ExpectReadsBack(r.bytes, regions, s);
}

// With more than a thousand header lines the export reports the loop limit, yet still copies every
// line up to "EOFH".
TEST(SpeExporter, LongHeaderIsExportedWholeAfterTheMessage) {
    SpeFileBuilder t = SpeFileBuilder::Consistent({{100, 20}}, 1);
    while (t.headerLines.size() < 1001) t.addLine("Filler: line");
    const SpeExportResult r = Export(t.bytes());
    EXPECT_EQ(r.messages, QStringList{"Emergency loop exit in Export1."});
    ASSERT_TRUE(r.written);
    EXPECT_TRUE(r.bytes.contains("Filler: line\r\nEOFH\r\n"));
}

TEST(SpeExporter, AHeaderNearTheLineLimitGivesAFileTheReaderAccepts) {
    // The template's header is filled so that "EOFH" is its line 1000 or 1001; the export writes
    // two lines for "NumSpatialAreas:" and drops the "SpatialArea:" lines.
    const QString kExportLimit = "Emergency loop exit in Export1.";
    const QString kReadLimit = "Emergency loop exit in Open1speFile";
    struct Case {
        const char* name;
        int eofhLine;  // counted from 1
        bool areaCountLine;
        int areaLines;
        QStringList exportMessages;
        QStringList readBackMessages;  // empty exportMessages' last entry refused: not read
        bool written;
    };
    // Traced: replacing the count line, adding one area line and dropping the template's area
    // lines changes the line count by 1 minus the area lines. So "EOFH" at 1000 with no area line
    // moves to 1001, and the reader then reports its limit. "EOFH" at 1001 with two area lines
    // moves back to 1000 and reads cleanly, and at 1001 with none it would reach 1002, so the
    // export is refused. Any template with "EOFH" at 1001 also gives the export's loop message.
    const Case cases[] = {
        {"1000, one area line", 1000, true, 1, {}, {}, true},
        {"1000, no area line", 1000, true, 0, {}, {kReadLimit}, true},
        {"1000, no spatial lines at all", 1000, false, 0, {}, {}, true},
        {"1001, one area line", 1001, true, 1, {kExportLimit}, {kReadLimit}, true},
        {"1001, two area lines", 1001, true, 2, {kExportLimit}, {}, true},
        {"1001, no spatial lines at all", 1001, false, 0, {kExportLimit}, {kReadLimit}, true},
        {"1001, no area line",
         1001,
         true,
         0,
         {kExportLimit,
          Refusal("its header would grow to 1002 lines with the new spatial-area line, and "
                  "\"EOFH\" is looked for only within 1001")},
         {},
         false},
    };
    const std::vector<Region> regions{{100, 20}};
    const classPlotData s = Counts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two areas in the builder give two "SpatialArea:" lines, one for each area.
        SpeFileBuilder t = SpeFileBuilder::Consistent(regions, c.areaLines == 2 ? 2 : 1);
        if (c.areaLines == 0) t.removeLines("SpatialArea:");
        if (!c.areaCountLine) t.removeLines("NumSpatialAreas:");
        while (t.headerLines.size() < c.eofhLine) t.addLine("Filler: line");
        // The filler lines put "EOFH" at the wanted line, counted from 0 in the builder.
        ASSERT_EQ(t.lineIndex("EOFH"), c.eofhLine - 1);
        ASSERT_EQ(t.lineIndex("SpatialArea:") >= 0, c.areaLines > 0);

        const SpeExportResult r = Export(t.bytes(), s);
        EXPECT_EQ(r.messages, c.exportMessages);
        ASSERT_EQ(r.written, c.written);
        if (!c.written) {
            EXPECT_TRUE(r.bytes.isEmpty());
            continue;
        }
        ExpectReadsBack(r.bytes, regions, s, c.areaCountLine, c.readBackMessages);
    }
}

// The new name goes into the "AcqFilename:" line as Latin-1. Each UTF-16 unit beyond Latin-1
// becomes "_", so a subscript digit gives one "_" and a character outside the BMP gives two. CR
// and LF also become "_", so a name can never end the line or fake an "EOFH" line.
TEST(SpeExporter, TheNewNameIsWrittenInTheEncodingTheReaderDecodes) {
    struct Case {
        QString name;
        QString lineRead;  // the "AcqFilename:" line as the reader decodes it
    };
    const Case cases[] = {
        {QStringLiteral("M\u00fcller (1).spe"), QStringLiteral("AcqFilename: M\u00fcller (1).spe")},
        {QStringLiteral("\u00b5-probe \u00c4\u00d6\u00dc\u00df (2).spe"),
         QStringLiteral("AcqFilename: \u00b5-probe \u00c4\u00d6\u00dc\u00df (2).spe")},
        // Beyond Latin-1, and line ends that would split the line, become "_".
        {QStringLiteral("Fe\u2082O\u2083 \U0001F600 (1).spe"),
         QStringLiteral("AcqFilename: Fe_O_ __ (1).spe")},
        {QStringLiteral("a\r\nEOFH (1).spe"), QStringLiteral("AcqFilename: a__EOFH (1).spe")},
    };
    const std::vector<Region> regions{{100, 20}};
    const classPlotData s = Counts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const SpeFileBuilder t = SpeFileBuilder::Consistent(regions, 1);
        const SpeExportResult r =
            BuildExportedSpeFile(t.bytes(), "template.spe", s, c.name, kToday);
        ASSERT_TRUE(r.written);
        EXPECT_TRUE(r.bytes.contains(c.lineRead.toLatin1() + "\r\n"));
        const SpeHeaderText header = ReadSpeHeader(r.bytes);
        EXPECT_EQ(header.lines.at(static_cast<size_t>(t.lineIndex("AcqFilename:"))), c.lineRead);
        // The header keeps the template's line count, so a CR LF in the name added no line.
        EXPECT_EQ(header.lines.size(), static_cast<size_t>(t.headerLines.size()));
        ExpectReadsBack(r.bytes, regions, s);
    }
}

// Counts beyond float range, infinity and NaN refuse the whole export. Energies 107 and 110 both
// hold such a count, and the message names only 107, the first, with the count shown in its
// default text form.
TEST(SpeExporter, CountsAFileCannotHoldWriteNothing) {
    const std::vector<Region> regions{{100, 20}};
    const QByteArray t = SpeFileBuilder::Consistent(regions, 1).bytes();
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    struct Case {
        double count;
        const char* shown;
    };
    const Case cases[] = {{1e39, "1e+39"},
                          {-6.8e38, "-6.8e+38"},
                          {std::numeric_limits<double>::infinity(), "inf"},
                          {std::numeric_limits<double>::quiet_NaN(), "nan"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        classPlotData s = Counts();
        s.y[0][107] = c.count;
        s.y[0][110] = c.count;
        const SpeExportResult r = Export(t, s);
        EXPECT_FALSE(r.written);
        EXPECT_TRUE(r.bytes.isEmpty());
        EXPECT_EQ(r.messages,
                  QStringList{QStringLiteral("\"film (1).spe\" was not exported: its "
                                             "count at 107 eV (") +
                              c.shown + ") is beyond the 32-bit numbers of a \".spe\" file."});
    }
    // The largest float is still a count.
    classPlotData s = Counts();
    // Plus and minus the largest float still fit and read back unchanged.
    s.y[0][107] = kFloatMax;
    s.y[0][108] = -kFloatMax;
    const SpeExportResult r = Export(t, s);
    EXPECT_TRUE(r.messages.isEmpty());
    ASSERT_TRUE(r.written);
    ExpectReadsBack(r.bytes, regions, s);
}

TEST(SpeExporter, AnExportThatWouldPassTheReadersSizeLimitIsRefused) {
    // Each "NumSpatialAreas:" line gains a 44-byte area line after it: 401 of them, and 3 more
    // bytes of name, add 17,647 bytes to a template that fills the reader's limit with bytes
    // between its records and its values.
    SpeFileBuilder t = SpeFileBuilder::Consistent({{100, 20}}, 1);
    t.removeLines("SpatialArea:");
    // With the builder's own count line this makes 401 "NumSpatialAreas:" lines, each of which
    // gets an area line in the export.
    for (int i = 0; i < 400; ++i) t.addLine("NumSpatialAreas: 1");
    const qint64 withoutGap = t.bytes().size();
    // The gap is sized so the template is exactly the reader's size limit; any growth from the
    // export passes it.
    t.setGap(QByteArray(kSpeFileSizeLimit - withoutGap, 'g'));
    const QByteArray full = t.bytes();
    ASSERT_EQ(full.size(), kSpeFileSizeLimit);
    const SpeExportResult r = Export(full);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.messages,
              QStringList{Refusal("the new file would be longer than the 67108864 bytes the "
                                  "reader takes")});

    // With a gap 17647 bytes shorter the export lands exactly on the limit and is written, so a
    // file of the limit's size is still allowed.
    t.setGap(QByteArray(kSpeFileSizeLimit - withoutGap - 17647, 'g'));
    const SpeExportResult fits = Export(t.bytes());
    ASSERT_TRUE(fits.written);
    EXPECT_EQ(fits.bytes.size(), kSpeFileSizeLimit);
}

TEST(SpeExporter, RefusesTemplatesThatCannotGiveAConsistentFile) {
    struct Case {
        const char* name;
        std::function<void(SpeFileBuilder&)> breakIt;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"no area in the first record",
         [](SpeFileBuilder& b) {
             // The first record's area count set to 0, with the values cleared to match.
             b.records[0].setWord(24, 0);
             b.values.clear();
         },
         {Refusal("its first region record has no spatial area")}},
        {"fewer regions announced than defined",
         [](SpeFileBuilder& b) {
             // One region is announced in the header and in the binary part, and one record is
             // dropped, but the header still has two "SpectralRegDef:" lines.
             b.replaceLine("NoSpectralReg:", "NoSpectralReg: 1");
             b.words[1] = 1;
             b.values.resize(2 * 40);
             b.records.pop_back();
             b.words[2] = 96;
         },
         {"NoSpectralReg error in export1",
          Refusal("its header announces 1 spectral regions but defines 2")}},
        {"more regions announced than defined",
         [](SpeFileBuilder& b) { b.replaceLine("NoSpectralReg:", "NoSpectralReg: 3"); },
         {"NoSpectralReg error in export1",
          Refusal("its header announces 3 spectral regions but defines 2")}},
        {"second word differs",
         [](SpeFileBuilder& b) { b.words[1] = 3; },
         {Refusal("its binary part holds 3 spectral regions where its header has 2")}},
        {"length not a multiple of the areas",
         [](SpeFileBuilder& b) { b.records[1].setWord(76, 81); },
         {"mod error in Export1",
          Refusal("its region record 2 gives 81 bytes of values where its region line needs 80")}},
        {"length a multiple but wrong",
         [](SpeFileBuilder& b) { b.records[0].setWord(76, 400); },
         {Refusal(
             "its region record 1 gives 400 bytes of values where its region line needs 320")}},
        {"no EOFH",
         [](SpeFileBuilder& b) {
             // Without "EOFH" the builder also gets no binary part.
             b.removeLines("EOFH");
             b.records.clear();
             b.values.clear();
             b.words = {};
         },
         {Refusal("its header has no \"EOFH\" line")}},
        {"a step the reader refuses",
         [](SpeFileBuilder& b) {
             b.replaceLine("SpectralRegDef:", SpeFileBuilder::RegionLine(1, 100, 119.5, 40, "0.5"));
         },
         {Refusal("a spectral region has a step other than 1 eV")}},
        {"values missing", [](SpeFileBuilder& b) { b.values.pop_back(); }, {Refusal("it is")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeFileBuilder t = SpeFileBuilder::Consistent({{100, 40}, {300, 10}}, 2);
        c.breakIt(t);
        const SpeExportResult r = Export(t.bytes());
        EXPECT_FALSE(r.written);
        EXPECT_TRUE(r.bytes.isEmpty());
        ASSERT_EQ(r.messages.size(), c.messages.size()) << r.messages.join("|").toStdString();
        // Every message but the last must match exactly; the last must start with the expected
        // text less its final period.
        for (int i = 0; i < c.messages.size() - 1; ++i) EXPECT_EQ(r.messages[i], c.messages[i]);
        EXPECT_TRUE(r.messages.back().startsWith(c.messages.back().chopped(1)))
            << r.messages.back().toStdString();
    }
}

TEST(SpeExporter, RealGoldFoilFileExportsAndReadsBack) {
    // Skipped when the shared folder with the real files is not available.
    SKIP_WITHOUT_SHARED_FOLDER();
    const std::optional<QByteArray> file = platform::ReadWholeFile(RealDataFile("Au_foil2.spe"));
    ASSERT_TRUE(file.has_value());
    const QByteArray& real = *file;
    const SpeReadResult loaded = ReadSpeFile("Au_foil2.spe", real, SgVariant::Used, {});
    ASSERT_EQ(loaded.spectra.size(), 1u);

    const SpeExportResult r =
        BuildExportedSpeFile(real, "Au_foil2.spe", *loaded.spectra[0], "Au_foil2 (1).spe", kToday);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
    ASSERT_TRUE(r.written);
    // One area already: only the date and name lines change, and only the name in length.
    EXPECT_EQ(r.bytes.size(), real.size() + 4);
    EXPECT_TRUE(r.bytes.contains("FileDate: 2026 3 7\r\n"));
    EXPECT_TRUE(r.bytes.contains("AcqFilename: Au_foil2 (1).spe\r\n"));
    EXPECT_TRUE(r.bytes.contains("SpatialAreaDef: 1 Full 1 (0.0 0.0 0.0 0.0 0.0)\r\n"));
    // 9604 bytes are 2401 counts x 4 bytes, which must match the original float for float.
    EXPECT_EQ(r.bytes.right(9604), real.right(9604));  // the counts, float for float
    // Its area lines use other keywords, so it keeps them and gets no "SpatialArea:" line.
    ExpectReadsBack(r.bytes, {{0, 2401}}, *loaded.spectra[0], false);
}

// The question counts spectra as singular for 1 and plural otherwise. The detail names the last
// imported file.
TEST(SpeExporter, ConfirmationTexts) {
    const SpeExportQuestion one = ExportConfirmationTexts(1, "Au_foil2.spe");
    EXPECT_EQ(one.question, "Are you sure you want to export 1 spectrum?");
    EXPECT_EQ(one.detail,
              "This operation will only result in usable .spe files when the last IMPORTED file "
              "(Au_foil2.spe) was of the same type as the spectra to be exported.");
    EXPECT_EQ(ExportConfirmationTexts(3, "x.spe").question,
              "Are you sure you want to export 3 spectra?");
}
