// Which picture files are read, decided from their first bytes, and what the refusal of the others
// says.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

#include "PictureFixtures.h"
#include "pictures/PictureFormat.h"

using pictures::PictureFormatOf;

namespace {

const QString kOnly = QStringLiteral("; only PNG, JPEG, GIF, TIFF and BMP pictures are read");

TEST(PictureFormat, ReadsPngJpegGifTiffAndBmpByTheirContent) {
    const struct {
        const char* what;
        QByteArray content;
        const char* decoder;
    } cases[] = {
        {"PNG", HalvesPng(4, 4, 0, 0xFFFFFF), "png"},
        {"JPEG", ManyScanJpeg(8, 1, 1, FurtherScans::Empty), "jpeg"},
        {"JPEG with Exif", WithExifOrientation(ManyScanJpeg(8, 1, 1, FurtherScans::Empty), 6),
         "jpeg"},
        {"GIF 89a", GifFrame(4, 4, 4, 4, 0, 0xFFFFFF), "gif"},
        {"GIF 87a", QByteArray("GIF87a\x04\0\x04\0", 10), "gif"},
        {"TIFF, little-endian", QByteArray("II*\0\x08\0\0\0", 8), "tiff"},
        {"TIFF, big-endian", QByteArray("MM\0*\0\0\0\x08", 8), "tiff"},
        {"BigTIFF, little-endian", QByteArray("II+\0\x08\0\0\0", 8), "tiff"},
        {"BigTIFF, big-endian", QByteArray("MM\0+\0\x08\0\0", 8), "tiff"},
        {"BMP", QByteArray("BM\x36\0\0\0", 6), "bmp"},
        // The decoder takes a JPEG's start marker followed by bytes it passes over.
        {"JPEG's start marker, then no marker", QByteArray("\xff\xd8\0\0\xff\xe0", 6), "jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pictures::PictureFormat format = PictureFormatOf(c.content);
        EXPECT_EQ(format.decoder, c.decoder);
        EXPECT_TRUE(format.isRead());
    }
}

// A TGA picture of side x side true-colour pixels (type 2, no colour map), all of the grey given,
// whose header states the colour map's first index and length given, its rows top down or
// bottom up.
QByteArray Tga(quint16 firstIndex, quint16 length, quint16 side = 64, bool topDown = true,
               char grey = '\x40') {
    QByteArray tga(18, '\0');
    tga[2] = 2;
    qToLittleEndian(firstIndex, tga.data() + 3);
    qToLittleEndian(length, tga.data() + 5);
    qToLittleEndian(side, tga.data() + 12);
    qToLittleEndian(side, tga.data() + 14);
    tga[16] = 24;  // bits a pixel
    tga[17] = topDown ? '\x20' : '\0';
    return tga + QByteArray(qsizetype{side} * side * 3, grey);
}

// The picture of an icon's entry as a bitmap without its file header: a header of the length
// given (12, the oldest, or 40 and more), one plane, 32 bits a pixel, the height twice the side
// (the colours, then the mask), then the pixels and the mask.
QByteArray IconBitmap(int side, quint32 headerBytes = 40, quint16 planes = 1) {
    QByteArray b(static_cast<qsizetype>(headerBytes), '\0');
    qToLittleEndian(headerBytes, b.data());
    if (headerBytes == 12) {
        qToLittleEndian<quint16>(static_cast<quint16>(side), b.data() + 4);
        qToLittleEndian<quint16>(static_cast<quint16>(2 * side), b.data() + 6);
        qToLittleEndian(planes, b.data() + 8);
        qToLittleEndian<quint16>(32, b.data() + 10);
    } else {
        qToLittleEndian<qint32>(side, b.data() + 4);
        qToLittleEndian<qint32>(2 * side, b.data() + 8);
        qToLittleEndian(planes, b.data() + 12);
        qToLittleEndian<quint16>(32, b.data() + 14);
    }
    const int maskRowBytes = (side + 31) / 32 * 4;
    return b + QByteArray(side * side * 4, '\x7f') + QByteArray(maskRowBytes * side, '\0');
}

TEST(PictureFormat, RefusesOtherContentSayingWhatItHolds) {
    const QByteArray png = HalvesPng(4, 4, 0, 0);
    const QByteArray icon = IcoHolding(png, 4);
    // Two entries, the first of the PNG, the second of 16 bytes of zeros after it.
    QByteArray iconOfTwoSecondNone = IcoHolding(png, 4, false, 2) + QByteArray(16, '\0');
    qToLittleEndian<quint32>(16, iconOfTwoSecondNone.data() + 6 + 16 + 8);
    qToLittleEndian<quint32>(static_cast<quint32>(6 + 2 * 16 + png.size()),
                             iconOfTwoSecondNone.data() + 6 + 16 + 12);
    QByteArray pict(512 + 10, '\0');  // a PICT file's application bytes, length and frame
    const struct {
        const char* what;
        QByteArray content;
        QString reason;
    } cases[] = {
        {"MNG", MngHolding(HalvesPng(4, 4, 0, 0), 1, 1), "it holds an MNG animation" + kOnly},
        {"JNG", QByteArray("\x8bJNG\r\n\x1a\n", 8), "it holds a JNG picture" + kOnly},
        {"WebP", QByteArray("RIFF\x24\0\0\0WEBPVP8L", 16), "it holds a WebP picture" + kOnly},
        {"a RIFF file that is no WebP", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16),
         "it holds no picture of a known format" + kOnly},
        {"ICO", icon, "it holds a Windows icon (ICO)" + kOnly},
        {"CUR", IcoHolding(png, 4, true), "it holds a Windows cursor (CUR)" + kOnly},
        {"ICO of 40 pictures, its directory longer than the start of a file looked at first",
         IcoHolding(png, 4, false, 40), "it holds a Windows icon (ICO)" + kOnly},
        // Icons of bitmaps, as Windows and most icon writers store them, with the headers
        // bitmaps have.
        {"ICO of a bitmap", IcoHolding(IconBitmap(4), 4), "it holds a Windows icon (ICO)" + kOnly},
        {"CUR of a bitmap", IcoHolding(IconBitmap(4), 4, true),
         "it holds a Windows cursor (CUR)" + kOnly},
        {"ICO of a bitmap of the oldest header", IcoHolding(IconBitmap(4, 12), 4),
         "it holds a Windows icon (ICO)" + kOnly},
        {"ICO of a bitmap of the latest header", IcoHolding(IconBitmap(4, 124), 4),
         "it holds a Windows icon (ICO)" + kOnly},
        {"ICO whose pictures start further on",
         QByteArray(icon).replace(6 + 12, 1, "\x18").insert(22, QByteArray(2, '\0')),
         "it holds a Windows icon (ICO)" + kOnly},
        // An icon or cursor file is told by its whole directory; a TGA picture of true colour
        // starts as a cursor does (0, 0, 2), and with a colour map's first index or length that
        // is not 0 (though there is no colour map) it states a count of pictures.
        {"TGA, true colour", Tga(0, 0), "it holds no picture of a known format" + kOnly},
        {"TGA, true colour, a colour-map length of 16", Tga(0, 16),
         "it holds no picture of a known format" + kOnly},
        {"TGA, true colour, a colour map's first index of 256", Tga(256, 0),
         "it holds no picture of a known format" + kOnly},
        {"TGA, true colour, both", Tga(256, 1), "it holds no picture of a known format" + kOnly},
        // Its header read as a directory, this one holds one cursor of 1,573,888 bytes at 64
        // (its first pixel's 0x40 and the zeros after it), which lies within the file; but no
        // picture stands there.
        {"TGA, true colour, a colour map's first index of 256, 1024 x 1024 bottom up, a first "
         "pixel of 0x40 0 0",
         Tga(256, 0, 1024, false, '\0').replace(18, 1, "\x40"),
         "it holds no picture of a known format" + kOnly},
        {"an icon whose picture is neither a PNG nor a bitmap", IcoHolding(QByteArray(64, '\0'), 4),
         "it holds no picture of a known format" + kOnly},
        {"an icon whose picture is a bitmap's header of no known length",
         IcoHolding(IconBitmap(4, 44), 4), "it holds no picture of a known format" + kOnly},
        {"an icon whose picture is a bitmap of no planes", IcoHolding(IconBitmap(4, 40, 0), 4),
         "it holds no picture of a known format" + kOnly},
        {"an icon whose picture is a PNG cut before its signature ends",
         QByteArray(icon).replace(6 + 8, 4, QByteArray("\x07\0\0\0", 4)),
         "it holds no picture of a known format" + kOnly},
        {"an icon whose second picture is no picture", iconOfTwoSecondNone,
         "it holds no picture of a known format" + kOnly},
        {"an icon file of no pictures", QByteArray("\0\0\1\0\0\0", 6),
         "it holds no picture of a known format" + kOnly},
        {"an icon's directory cut short", icon.left(6 + 8),
         "it holds no picture of a known format" + kOnly},
        {"an icon whose picture runs past the end of the file", icon.chopped(1),
         "it holds no picture of a known format" + kOnly},
        {"an icon whose picture starts within its directory",
         QByteArray(icon).replace(6 + 12, 1, "\x05"),
         "it holds no picture of a known format" + kOnly},
        {"an icon whose picture is empty", QByteArray(icon).replace(6 + 8, 4, QByteArray(4, '\0')),
         "it holds no picture of a known format" + kOnly},
        {"an icon entry whose reserved byte is not 0", QByteArray(icon).replace(6 + 3, 1, "\x01"),
         "it holds no picture of a known format" + kOnly},
        {"an icon file whose reserved bytes are not 0", QByteArray(icon).replace(1, 1, "\x01"),
         "it holds no picture of a known format" + kOnly},
        {"an icon file of type 3", QByteArray(icon).replace(2, 1, "\x03"),
         "it holds no picture of a known format" + kOnly},
        {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>",
         "it holds an SVG drawing" + kOnly},
        {"SVG, as editors write it",
         "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!-- Created by hand -->\n<svg width=\"10\" height=\"10\">",
         "it holds an SVG drawing" + kOnly},
        {"XML that is no drawing", "<?xml version=\"1.0\"?>\n<spectra/>",
         "it holds no picture of a known format" + kOnly},
        {"ICNS", IcnsHolding(HalvesPng(4, 4, 0, 0)), "it holds an Apple icon (ICNS)" + kOnly},
        {"AVIF",
         QByteArray("\0\0\0\x1c"
                    "ftypavif",
                    12),
         "it holds an AVIF picture" + kOnly},
        {"HEIF",
         QByteArray("\0\0\0\x18"
                    "ftypheic",
                    12),
         "it holds a HEIF picture" + kOnly},
        {"JPEG 2000", QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12),
         "it holds a JPEG 2000 picture" + kOnly},
        {"XPM", "/* XPM */\nstatic char* x[] = {", "it holds an XPM picture" + kOnly},
        {"PPM", "P6\n2 2\n255\n", "it holds a Netpbm picture (PBM, PGM or PPM)" + kOnly},
        {"PBM", "P1 1 1 0", "it holds a Netpbm picture (PBM, PGM or PPM)" + kOnly},
        {"a text starting P6 but no Netpbm", "P6x",
         "it holds no picture of a known format" + kOnly},
        {"PICT version 2", pict + QByteArray("\0\x11\x02\xff", 4),
         "it holds a Mac PICT picture" + kOnly},
        {"PICT version 1", pict + QByteArray("\x11\x01", 2), "it holds a Mac PICT picture" + kOnly},
        {"PICT cut off before its version", pict + QByteArray("\0\x11", 2),
         "it holds no picture of a known format" + kOnly},
        {"text", "this is no picture", "it holds no picture of a known format" + kOnly},
        {"a PNG signature cut short", QByteArray("\x89PNG\r\n", 6),
         "it holds no picture of a known format" + kOnly},
        {"empty", QByteArray(), "it holds no picture of a known format" + kOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pictures::PictureFormat format = PictureFormatOf(c.content);
        EXPECT_FALSE(format.isRead());
        EXPECT_EQ(format.decoder, QByteArray());
        EXPECT_EQ(pictures::FormatNotReadReason(format), c.reason);
    }
}

// An icon's picture is taken for a bitmap by the lengths its header has had: 12 (OS/2 1.x), 40
// (Windows 3), 52 and 56 (the headers with colour masks), 64 (OS/2 2.x), 108 (Windows 95) and
// 124 (Windows 98). A length one beside any of them is no bitmap's, even with one plane where
// either kind of header states it.
TEST(PictureFormat, TellsAnIconOfABitmapByTheLengthsOfBitmapHeaders) {
    const QString icon = "it holds a Windows icon (ICO)" + kOnly;
    const QString none = "it holds no picture of a known format" + kOnly;
    const auto reason = [](const QByteArray& bitmap) {
        return pictures::FormatNotReadReason(PictureFormatOf(IcoHolding(bitmap, 4)));
    };
    for (const quint32 length : {12u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        SCOPED_TRACE(testing::Message() << "a header of " << length << " bytes");
        EXPECT_EQ(reason(IconBitmap(4, length)), icon);
        for (const quint32 beside : {length - 1, length + 1}) {
            SCOPED_TRACE(testing::Message() << "stating " << beside);
            QByteArray bitmap = IconBitmap(4, length);
            qToLittleEndian(beside, bitmap.data());
            qToLittleEndian<quint16>(1, bitmap.data() + 8);
            qToLittleEndian<quint16>(1, bitmap.data() + 12);
            EXPECT_EQ(reason(bitmap), none);
        }
    }
}

// The device is looked at from where it stands, the places of an icon's pictures counted from
// there, and left where it stood.
TEST(PictureFormat, TellsAFileFromWhereTheDeviceStandsAndLeavesItThere) {
    const QByteArray png = HalvesPng(4, 4, 0, 0);
    const struct {
        const char* what;
        QByteArray content;
        const char* holds;
    } cases[] = {
        {"ICO", IcoHolding(png, 4), "a Windows icon (ICO)"},
        {"ICO of 40 pictures", IcoHolding(png, 4, false, 40), "a Windows icon (ICO)"},
        {"TGA", Tga(256, 0, 1024, false, '\0').replace(18, 1, "\x40"), ""},
        {"an icon whose picture is no picture", IcoHolding(QByteArray(64, '\0'), 4), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = QByteArray(7, 'x') + c.content;
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly) && device.seek(7));
        const pictures::PictureFormat format = PictureFormatOf(device);
        EXPECT_EQ(format.holds, QString::fromLatin1(c.holds));
        EXPECT_EQ(device.pos(), 7);
    }
}

}  // namespace
