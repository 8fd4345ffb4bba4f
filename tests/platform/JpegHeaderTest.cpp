// The walk over a JPEG file's markers before it is decoded: the scans it counts and the Exif
// orientation it finds, on well-formed, odd and broken files.

#include <gtest/gtest.h>

#include <QBuffer>

#include "PictureFixtures.h"
#include "platform/JpegHeader.h"

using platform::ExifOrientation;
using platform::JpegHeader;
using platform::ReadJpegHeader;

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
        {"big-endian", ExifTiff(false, {{kOrientation, kShort, 1, 6}}), 6},
        {"little-endian", ExifTiff(true, {{kOrientation, kShort, 1, 8}}), 8},
        {"after other entries",
         ExifTiff(true, {{0x010F, 2, 4, 0}, {0x0110, 2, 4, 0}, {kOrientation, kShort, 1, 3}}), 3},
        {"no orientation entry", ExifTiff(false, {{0x010F, 2, 4, 0}}), 0},
        {"no entries", ExifTiff(false, {}), 0},
        {"orientation 0", ExifTiff(false, {{kOrientation, kShort, 1, 0}}), 0},
        {"orientation 9", ExifTiff(false, {{kOrientation, kShort, 1, 9}}), 0},
        {"of type LONG", ExifTiff(false, {{kOrientation, kLong, 1, 6}}), 0},
        {"of count 0", ExifTiff(false, {{kOrientation, kShort, 0, 6}}), 0},
        {"no byte order", "XX" + ExifTiff(false, {{kOrientation, kShort, 1, 6}}).mid(2), 0},
        {"not 42", ExifTiff(false, {{kOrientation, kShort, 1, 6}}).replace(3, 1, "\x2b"), 0},
        {"cut off in its entry", ExifTiff(false, {{kOrientation, kShort, 1, 6}}).left(20), 0},
        {"more entries than bytes",
         ExifTiff(false, {{kOrientation, kShort, 1, 6}}).replace(8, 2, Bytes({0, 2})).left(22), 6},
        {"directory past the end",
         ExifTiff(false, {{kOrientation, kShort, 1, 6}})
             .replace(4, 4, Bytes({0xFF, 0xFF, 0xFF, 0xF0})),
         0},
        {"directory at the last byte",
         ExifTiff(false, {{kOrientation, kShort, 1, 6}}).replace(4, 4, Bytes({0, 0, 0, 25})), 0},
        {"header only", QByteArray("MM\0\x2a", 4), 0},
        {"empty", QByteArray(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExifOrientation(c.tiff), c.orientation);
    }
}

TEST(JpegHeader, CountsTheScansAndFindsTheOrientationWhereverTheExifSegmentStands) {
    const QByteArray exif6 = ExifSegment(ExifTiff(false, {{kOrientation, kShort, 1, 6}}));
    const QByteArray exif3 = ExifSegment(ExifTiff(true, {{kOrientation, kShort, 1, 3}}));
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
         kStart + ExifSegment(ExifTiff(false, {})) + exif6 + Scan() + kEnd, 1, 0},
        {"no Exif", kStart + xmp + Scan() + kEnd, 1, 0},
        {"an APP1 segment that only starts like Exif",
         kStart + App1("Exif!!" + ExifTiff(false, {{kOrientation, kShort, 1, 6}})) + Scan() + kEnd,
         1, 0},
        {"a thumbnail's scans inside the Exif segment are not counted",
         kStart + ExifSegment(ExifTiff(false, {{kOrientation, kShort, 1, 6}}) + thumbnail) +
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
        {"a length below 2", kStart + Scan() + Bytes({0xFF, 0xDA, 0x00, 0x01}) + Scan() + kEnd, 1,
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
    const QByteArray exif = ExifSegment(ExifTiff(false, {{kOrientation, kShort, 1, 6}}));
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

}  // namespace
