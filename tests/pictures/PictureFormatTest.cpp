// Which picture files are read, decided from their first bytes, and what the refusal of the others
// says.

#include <gtest/gtest.h>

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

// A TGA picture of 64 x 64 true-colour pixels (type 2, no colour map) whose header states the
// colour map's first index and length given.
QByteArray Tga(quint16 firstIndex, quint16 length) {
    QByteArray tga(18, '\0');
    tga[2] = 2;
    qToLittleEndian(firstIndex, tga.data() + 3);
    qToLittleEndian(length, tga.data() + 5);
    qToLittleEndian<quint16>(64, tga.data() + 12);
    qToLittleEndian<quint16>(64, tga.data() + 14);
    tga[16] = 24;      // bits a pixel
    tga[17] = '\x20';  // rows top down
    return tga + QByteArray(64 * 64 * 3, '\x40');
}

TEST(PictureFormat, RefusesOtherContentSayingWhatItHolds) {
    const QByteArray png = HalvesPng(4, 4, 0, 0);
    const QByteArray icon = IcoHolding(png, 4);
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
        // An icon or cursor file is told by its whole directory; a TGA picture of true colour
        // starts as a cursor does (0, 0, 2), and with a colour map's first index or length that
        // is not 0 (though there is no colour map) it states a count of pictures.
        {"TGA, true colour", Tga(0, 0), "it holds no picture of a known format" + kOnly},
        {"TGA, true colour, a colour-map length of 16", Tga(0, 16),
         "it holds no picture of a known format" + kOnly},
        {"TGA, true colour, a colour map's first index of 256", Tga(256, 0),
         "it holds no picture of a known format" + kOnly},
        {"TGA, true colour, both", Tga(256, 1), "it holds no picture of a known format" + kOnly},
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

}  // namespace
