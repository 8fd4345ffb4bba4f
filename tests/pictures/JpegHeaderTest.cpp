// The walk over a JPEG file's markers before it is decoded: the scans it counts and the Exif
// orientation it finds, on well-formed, odd and broken files.

#include <gtest/gtest.h>

#include <QBuffer>

#include "LibjpegScans.h"
#include "PictureFixtures.h"
#include "pictures/JpegHeader.h"

using pictures::ExifOrientation;
using pictures::JpegHeader;
using pictures::JpegKindNotReadReason;
using pictures::ReadJpegHeader;

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (const int v : values) b += static_cast<char>(v);
    return b;
}

const QByteArray kStart = Bytes({0xFF, 0xD8});
const QByteArray kEnd = Bytes({0xFF, 0xD9});

QByteArray App1(const QByteArray& payload) {
    return JpegSegment(0xE1, payload);
}

// A start-of-scan segment of one component, and its coded data.
QByteArray Scan(const QByteArray& data = Bytes({0x12, 0x34})) {
    return JpegSegment(0xDA, Bytes({1, 1, 0, 1, 63, 0})) + data;
}

QByteArray ExifSegment(const QByteArray& tiff) {
    return App1(QByteArray("Exif\0\0", 6) + tiff);
}

constexpr quint16 kOrientation = 0x0112;
constexpr quint16 kShort = 3;
constexpr quint16 kLong = 4;

JpegHeader Walk(QByteArray bytes, int mostScans = 32) {
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    return ReadJpegHeader(buffer, mostScans);
}

TEST(ExifOrientation, ReadsTheOrientationOfTheFirstDirectoryAndNothingOutOfRange) {
    const struct {
        const char* what;
        QByteArray tiff;
        int orientation;
    } cases[] = {
        {"big-endian", TiffFile(false, {{kOrientation, kShort, 1, 6}}), 6},
        {"little-endian", TiffFile(true, {{kOrientation, kShort, 1, 8}}), 8},
        {"after other entries",
         TiffFile(true, {{0x010F, 2, 4, 0}, {0x0110, 2, 4, 0}, {kOrientation, kShort, 1, 3}}), 3},
        {"no orientation entry", TiffFile(false, {{0x010F, 2, 4, 0}}), 0},
        {"no entries", TiffFile(false, {}), 0},
        {"orientation 0", TiffFile(false, {{kOrientation, kShort, 1, 0}}), 0},
        {"orientation 9", TiffFile(false, {{kOrientation, kShort, 1, 9}}), 0},
        {"of type LONG", TiffFile(false, {{kOrientation, kLong, 1, 6}}), 0},
        {"of count 0", TiffFile(false, {{kOrientation, kShort, 0, 6}}), 0},
        {"no byte order", "XX" + TiffFile(false, {{kOrientation, kShort, 1, 6}}).mid(2), 0},
        {"not 42", TiffFile(false, {{kOrientation, kShort, 1, 6}}).replace(3, 1, "\x2b"), 0},
        {"cut off in its entry", TiffFile(false, {{kOrientation, kShort, 1, 6}}).left(20), 0},
        {"more entries than bytes",
         TiffFile(false, {{kOrientation, kShort, 1, 6}}).replace(8, 2, Bytes({0, 2})).left(22), 6},
        {"directory past the end",
         TiffFile(false, {{kOrientation, kShort, 1, 6}})
             .replace(4, 4, Bytes({0xFF, 0xFF, 0xFF, 0xF0})),
         0},
        {"directory at the last byte",
         TiffFile(false, {{kOrientation, kShort, 1, 6}}).replace(4, 4, Bytes({0, 0, 0, 25})), 0},
        {"header only", QByteArray("MM\0\x2a", 4), 0},
        {"empty", QByteArray(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExifOrientation(c.tiff), c.orientation);
    }
}

TEST(JpegHeader, CountsTheScansAndFindsTheOrientationWhereverTheExifSegmentStands) {
    const QByteArray exif6 = ExifSegment(TiffFile(false, {{kOrientation, kShort, 1, 6}}));
    const QByteArray exif3 = ExifSegment(TiffFile(true, {{kOrientation, kShort, 1, 3}}));
    const QByteArray xmp = App1(XmpPayload());
    const QByteArray comment = JpegSegment(0xFE, "made by hand");
    // A thumbnail inside an Exif segment has markers of its own, scans among them.
    const QByteArray thumbnail = kStart + Scan() + Scan() + kEnd;
    const struct {
        const char* what;
        QByteArray bytes;
        int scans;
        int orientation;
    } cases[] = {
        {"Exif first", kStart + exif6 + Scan() + kEnd, 1, 6},
        {"XMP, then Exif", kStart + xmp + exif6 + Scan() + kEnd, 1, 6},
        {"XMP, a comment, then Exif", kStart + xmp + comment + exif3 + Scan() + kEnd, 1, 3},
        {"the first Exif segment counts", kStart + exif3 + exif6 + Scan() + kEnd, 1, 3},
        {"an Exif segment without the orientation counts as first",
         kStart + ExifSegment(TiffFile(false, {})) + exif6 + Scan() + kEnd, 1, 0},
        {"no Exif", kStart + xmp + Scan() + kEnd, 1, 0},
        {"an APP1 segment that only starts like Exif",
         kStart + App1("Exif!!" + TiffFile(false, {{kOrientation, kShort, 1, 6}})) + Scan() + kEnd,
         1, 0},
        {"a thumbnail's scans inside the Exif segment are not counted",
         kStart + ExifSegment(TiffFile(false, {{kOrientation, kShort, 1, 6}}) + thumbnail) +
             Scan() + kEnd,
         1, 6},
        {"ten scans", kStart + exif6 + QByteArray(Scan()).repeated(10) + kEnd, 10, 6},
        {"scans after the end marker are not counted",
         kStart + Scan() + kEnd + Scan() + Scan() + kEnd, 1, 0},
        // In coded data, 0xFF 0x00 is a data byte and restart markers stand alone; 0xFF bytes
        // may pad before a marker; bytes the decoder cannot place are passed over.
        {"stuffed bytes, restart markers and padding",
         kStart + Scan(Bytes({0xFF, 0x00, 0xDA, 0xFF, 0xD0, 0x55, 0xFF, 0xD7, 0xFF, 0xFF})) +
             Bytes({0xFF, 0xFF}) + Scan() + kEnd,
         2, 0},
        {"garbage between segments", kStart + "garbage" + exif6 + "\x01\x02" + Scan() + kEnd, 1, 6},
        {"TEM, which stands alone", kStart + Bytes({0xFF, 0x01}) + Scan() + kEnd, 1, 0},
        // Broken files: the walk stops and keeps what it found; the decoder says what is wrong.
        {"no end marker", kStart + exif6 + Scan() + Scan(), 2, 6},
        {"cut off in a length", kStart + exif6 + Scan() + Bytes({0xFF, 0xDA, 0x00}), 1, 6},
        {"cut off in the Exif segment", kStart + exif6.left(20), 0, 0},
        // A segment of a length below 2 is read as empty, and the walk reads on after its length
        // (the decoder does so for APPn, comment and DNL segments, and gives up at others).
        {"a length below 2", kStart + Scan() + Bytes({0xFF, 0xDA, 0x00, 0x01}) + Scan() + kEnd, 3,
         0},
        {"a second start marker", kStart + Scan() + kStart + Scan() + kEnd, 1, 0},
        {"no start marker", exif6 + Scan() + kEnd, 0, 0},
        {"garbage before the start marker", "x" + kStart + Scan() + kEnd, 0, 0},
        {"the start marker alone", kStart, 0, 0},
        {"empty", QByteArray(), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JpegHeader header = Walk(c.bytes);
        EXPECT_EQ(header.scans, c.scans);
        EXPECT_EQ(header.orientation, c.orientation);
    }
}

// The walk reads the file in pieces of 64 KiB: markers, lengths and Exif segments split between
// two pieces are found all the same.
TEST(JpegHeader, FindsWhatLiesAcrossTheEndOfAPieceItReads) {
    constexpr int kPiece = 64 * 1024;
    const QByteArray exif = ExifSegment(TiffFile(false, {{kOrientation, kShort, 1, 6}}));
    const QByteArray head = kStart + Scan();  // coded data follows
    for (int split = -40; split <= 4; ++split) {
        SCOPED_TRACE(testing::Message() << "split " << split);
        // Coded data up to where the Exif segment's marker starts, split before it.
        const QByteArray bytes =
            head + QByteArray(kPiece + split - head.size(), '\x55') + exif + Scan() + kEnd;
        const JpegHeader header = Walk(bytes);
        EXPECT_EQ(header.scans, 2);
        EXPECT_EQ(header.orientation, 6);
    }
}

TEST(JpegHeader, StopsCountingOnePastTheMostAskedAbout) {
    const struct {
        int scans;
        int most;
        int counted;
    } cases[] = {{10, 32, 10}, {32, 32, 32}, {33, 32, 33}, {10000, 32, 33}, {2, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scans << " scans, at most " << c.most);
        QByteArray bytes = ManyScanJpeg(2048, 1, c.scans, FurtherScans::Empty);
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(ReadJpegHeader(buffer, c.most).scans, c.counted);
        // Far past the most, the rest of the file is not read.
        if (c.scans == 10000) {
            EXPECT_LT(buffer.pos(), bytes.size() / 2);
        }
    }
}

// Scans hidden behind a segment whose length field says 0 or 1: the decoder reads such a comment,
// APPn or DNL segment as empty and reads on right after its length, and so does the walk.
TEST(JpegHeader, CountsEveryScanBehindASegmentOfALengthBelowTwo) {
    const QByteArray jpeg = ManyScanJpeg(16, 1, 40, FurtherScans::Empty);
    const qsizetype afterStart = 2;
    const qsizetype afterFirstScan = jpeg.indexOf("\xff\xda", jpeg.indexOf("\xff\xda") + 2);
    ASSERT_GT(afterFirstScan, 0);
    const struct {
        const char* name;
        int marker;
    } segments[] = {{"comment", 0xFE}, {"APP0", 0xE0},  {"APP1", 0xE1},
                    {"APP2", 0xE2},    {"APP14", 0xEE}, {"DNL", 0xDC}};
    for (const auto& segment : segments) {
        for (const int length : {0, 1, 2}) {
            for (const qsizetype at : {afterStart, afterFirstScan}) {
                SCOPED_TRACE(testing::Message() << segment.name << " of length " << length
                                                << (at == afterStart ? " after the start marker"
                                                                     : " after the first scan"));
                QByteArray bytes = jpeg;
                bytes.insert(at, Bytes({0xFF, segment.marker, 0, length}));
                EXPECT_EQ(Walk(bytes).scans, 33);
                EXPECT_EQ(LibjpegScans(bytes, 32), 33) << "the decoder reads on too";
            }
        }
    }
}

// Some encoders write their tables (quantisation, Huffman codes, arithmetic conditioning) and the
// restart interval before the frame. The walk finds the frame behind them and counts every scan,
// as the decoder does; a table taken for the frame would end the walk before the first scan.
TEST(JpegHeader, FindsTheFrameBehindTablesWrittenBeforeIt) {
    const QByteArray conditioning = JpegSegment(0xCC, Bytes({0x00, 0x10}));  // DAC, DC table 0
    const struct {
        const char* what;
        QByteArray jpeg;
        int frame;
    } cases[] = {
        {"quantisation and Huffman tables",
         WithTablesBeforeFrame(ManyScanJpeg(16, 1, 40, FurtherScans::Empty)), 0xC2},
        {"colour", WithTablesBeforeFrame(ManyScanJpeg(16, 3, 40, FurtherScans::Dc)), 0xC2},
        {"arithmetic codes, their conditioning and a restart interval",
         WithTablesBeforeFrame(
             ManyScanJpeg(16, 1, 40, FurtherScans::Dc, Chroma::Full, Coding::Arithmetic, 1),
             conditioning),
         0xCA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype frameAt = c.jpeg.indexOf(Bytes({0xFF, c.frame}));
        ASSERT_GT(frameAt, c.jpeg.indexOf(Bytes({0xFF, c.frame == 0xC2 ? 0xC4 : 0xDD})))
            << "the tables stand before the frame";
        const JpegHeader header = Walk(c.jpeg);
        EXPECT_EQ(header.frame, c.frame);
        EXPECT_EQ(header.precision, 8);
        EXPECT_EQ(header.scans, 33);
        EXPECT_EQ(LibjpegScans(c.jpeg, 32), 33) << "the decoder reads them all too";
    }
}

// A grey progressive JPEG of 16 x 16 pixels (4 blocks) with a restart after every block, of
// DC scans that each code their blocks in a byte apiece with restart markers between them:
// `between` goes where each scan's first restart marker is due.
QByteArray RestartEveryBlock(int scans, const QByteArray& between) {
    const QByteArray tables = ManyScanJpeg(16, 1, 1, FurtherScans::Empty);
    QByteArray jpeg = tables.left(tables.indexOf("\xff\xda"));
    jpeg += JpegSegment(0xDD, Bytes({0, 1}));  // a restart interval of one block
    for (int s = 0; s < scans; ++s) {
        // Each block's DC difference is the one-bit code "0", padded with ones.
        jpeg += JpegSegment(0xDA, Bytes({1, 1, 0, 0, 0, 0})) + Bytes({0x7F}) + between +
                Bytes({0x7F, 0xFF, 0xD1, 0x7F, 0xFF, 0xD2, 0x7F});
    }
    return jpeg + kEnd;
}

// Where a restart marker is due, the decoder takes a reserved marker (0x02 to 0xBF) for a stray
// marker with no length and looks on for the next marker. Read as a length, the two bytes after
// it would skip the scans behind it.
TEST(JpegHeader, TakesAReservedMarkerForOneWithoutALength) {
    const struct {
        const char* what;
        QByteArray between;
    } cases[] = {
        {"a restart marker", Bytes({0xFF, 0xD0})},
        {"0x02, and two bytes that read as a length", Bytes({0xFF, 0x02, 0xFF, 0xFF})},
        {"0xBF, and two bytes that read as a length", Bytes({0xFF, 0xBF, 0x7F, 0xFF})},
        {"TEM", Bytes({0xFF, 0x01, 0xFF, 0xFF})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray jpeg = RestartEveryBlock(64, c.between);
        EXPECT_EQ(Walk(jpeg).scans, 33);
        EXPECT_EQ(LibjpegScans(jpeg, 32), 33) << "the decoder reads on too";
    }
    // Between segments the decoder gives up at a reserved marker; the walk counts on, more than
    // the decoder starts, never fewer.
    QByteArray between = ManyScanJpeg(16, 1, 40, FurtherScans::Empty);
    between.insert(2, Bytes({0xFF, 0x02, 0xFF, 0xFF}));
    EXPECT_EQ(Walk(between).scans, 33);
    EXPECT_EQ(LibjpegScans(between, 32), 0);
}

// The frame says which kind of JPEG a file is; the decoder reads only 8-bit baseline, extended
// and progressive ones, and the walk stops at any other.
TEST(JpegHeader, TellsTheKindsOfJpegTheDecoderDoesNotRead) {
    const QString only =
        QStringLiteral("; only 8-bit baseline, extended and progressive JPEG pictures are read");
    // A progressive grey JPEG of two scans, its frame (0xC2, 8 bits) made another.
    const QByteArray jpeg = ManyScanJpeg(16, 1, 2, FurtherScans::Empty);
    const qsizetype frameAt = jpeg.indexOf("\xff\xc2");
    ASSERT_GT(frameAt, 0);
    const auto withFrame = [&](int marker, int precision) {
        QByteArray bytes = jpeg;
        bytes[frameAt + 1] = static_cast<char>(marker);
        bytes[frameAt + 4] = static_cast<char>(precision);
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;  // empty for a kind that is read
    } cases[] = {
        {"baseline", withFrame(0xC0, 8), {}},
        {"extended", withFrame(0xC1, 8), {}},
        {"progressive", withFrame(0xC2, 8), {}},
        {"extended, arithmetic codes", withFrame(0xC9, 8), {}},
        {"progressive, arithmetic codes", withFrame(0xCA, 8), {}},
        {"extended, 12 bits", withFrame(0xC1, 12), "it is a 12-bit JPEG picture" + only},
        {"progressive, 12 bits", withFrame(0xC2, 12), "it is a 12-bit JPEG picture" + only},
        {"progressive, 16 bits", withFrame(0xC2, 16), "it is a 16-bit JPEG picture" + only},
        {"lossless", withFrame(0xC3, 8), "it is a lossless JPEG picture" + only},
        {"lossless, arithmetic codes", withFrame(0xCB, 12), "it is a lossless JPEG picture" + only},
        {"hierarchical", withFrame(0xC5, 8), "it is a hierarchical JPEG picture" + only},
        {"hierarchical progressive", withFrame(0xCE, 8),
         "it is a hierarchical JPEG picture" + only},
        {"hierarchical lossless", withFrame(0xC7, 8),
         "it is a hierarchical lossless JPEG picture" + only},
        {"hierarchical, by the marker that starts it",
         kStart + JpegSegment(0xDE, withFrame(0xC5, 8).mid(frameAt + 4, 9)) + jpeg.mid(2),
         "it is a hierarchical JPEG picture" + only},
        // A frame too short to state its bits a sample: the decoder's own reason stands.
        {"a frame of length 2", kStart + JpegSegment(0xC2, {}) + jpeg.mid(frameAt), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JpegHeader header = Walk(c.bytes);
        EXPECT_EQ(JpegKindNotReadReason(header), c.reason);
        EXPECT_EQ(header.scans, c.reason.isEmpty() && header.precision == 8 ? 2 : 0);
        // What the decoder makes of it: the kinds read start their scans; the others none.
        EXPECT_EQ(LibjpegScans(c.bytes, 32) > 0, c.reason.isEmpty() && header.precision == 8);
    }
    EXPECT_EQ(Walk(withFrame(0xC2, 8)).frame, 0xC2);
    EXPECT_EQ(Walk(withFrame(0xC2, 8)).precision, 8);
}

}  // namespace
