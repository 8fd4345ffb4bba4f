// Whether a BMP file holds every pixel of its bitmap, told before decoding, checked against Qt's
// BMP reader itself: on files of every kind it reads (from Qt's own writer, and made byte by
// byte), cut at every byte, with the place of their pixels moved, and of run-length codes at
// random.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>
#include <random>

#include "PaletteAndBitmapFiles.h"
#include "pictures/BitmapPixels.h"
#include "pictures/DecoderInput.h"
#include "pictures/PictureFile.h"

namespace {

bool Missing(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return pictures::ReadBitmapPixels(buffer, pictures::kMostPixels).missing;
}

// Bytes read as a file reads: a place past their end may be sought, where nothing is read (a
// buffer refuses it, with a warning).
class BytesAsFile : public QIODevice {
public:
    explicit BytesAsFile(const QByteArray& bytes) : bytes_(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::clamp<qint64>(bytes_.size() - pos(), 0, maxSize);
        if (n > 0) std::memcpy(data, bytes_.constData() + pos(), static_cast<size_t>(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray bytes_;
};

// What Qt's BMP reader reads from the file's bytes, through the device the picture reader hands
// it (DecoderInput, reading ahead as for a bitmap), into the picture given: Qt's reader reuses a
// picture of the size and format it makes, so that a pixel it never writes keeps what the
// picture held. Nothing where it refuses the file.
std::optional<QImage> QtReads(const QByteArray& bytes, QImage into = {}) {
    BytesAsFile file(bytes);
    pictures::DecoderInput input(file, pictures::DecoderInput::Reads::Ahead);
    QImageReader reader(&input, "bmp");
    reader.setAutoDetectImageFormat(false);
    if (!reader.read(&into)) return std::nullopt;
    return into;
}

// The picture as stored: every byte of each row that holds pixels.
QByteArray Stored(const QImage& image) {
    QByteArray bytes;
    const qsizetype rowBytes = (static_cast<qsizetype>(image.width()) * image.depth() + 7) / 8;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    return bytes;
}

// What Qt's reader makes of the file.
struct QtReading {
    bool read = false;
    // Every pixel written: read into a picture cleared to zeros and into one of all bits set,
    // the two come out the same.
    bool everyPixelWritten = false;
    // What it reads depends on bytes past the file's end: the file alone, followed by zeros and
    // followed by bytes of all bits set do not all read the same.
    bool readsPastTheEnd = false;
};

QtReading ReadByQt(const QByteArray& bytes) {
    QtReading qt;
    const std::optional<QImage> first = QtReads(bytes);
    if (!first) return qt;
    qt.read = true;
    // Read into a picture of the size and format Qt's reader makes, filled beforehand.
    const auto filled = [&first](const QByteArray& file, uint fill) -> std::optional<QByteArray> {
        QImage image(first->size(), first->format());
        image.fill(fill);
        const std::optional<QImage> read = QtReads(file, image);
        return read ? std::optional<QByteArray>(Stored(*read)) : std::nullopt;
    };
    const std::optional<QByteArray> zeros = filled(bytes, 0);
    qt.everyPixelWritten = zeros && zeros == filled(bytes, 0xFFFFFFFFu);
    const qsizetype past = bytes.size() + 1024;
    const std::optional<QByteArray> thenZeros = filled(bytes + QByteArray(past, '\0'), 0);
    const std::optional<QByteArray> thenOnes = filled(bytes + QByteArray(past, '\xff'), 0);
    qt.readsPastTheEnd = zeros != thenZeros || thenZeros != thenOnes;
    return qt;
}

// The check agrees with Qt's reader on the file: a bitmap it finds whole Qt reads whole (or
// refuses), and one it finds missing pixels Qt leaves some unwritten or makes them up from
// past the file's end (or refuses).
void ExpectAgreesWithQt(const QByteArray& bytes, const std::string& what) {
    const bool missing = Missing(bytes);
    const QtReading qt = ReadByQt(bytes);
    if (!qt.read) return;
    if (missing) {
        EXPECT_TRUE(!qt.everyPixelWritten || qt.readsPastTheEnd)
            << what << ": refused, but Qt reads every pixel from the file";
    } else {
        EXPECT_TRUE(qt.everyPixelWritten) << what << ": taken, but Qt leaves pixels unwritten";
    }
}

// A picture of the size whose colours change from pixel to pixel, of 256 colours or fewer. Its
// top-left pixel is of colour 1, not 0: Qt's reader clears a 4-bit picture to colour 0 before
// reading it, and a top row it cannot read whole (stored last) would not show otherwise.
QImage Pattern(QImage::Format format, int width, int height, int colours) {
    QImage image(width, height, format);
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i) table.append(qRgb(i * 53, i * 97, 255 - i));
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = (x * 7 + y * 3 + 1) % colours;
            if (format == QImage::Format_RGB32) {
                image.setPixel(x, y, qRgb(x * 5, y * 7, i));
            } else {
                image.setPixel(x, y, static_cast<uint>(i));
            }
        }
    return image;
}

// A BMP file from Qt's own writer: of 1 bit a pixel for two colours, 4 for 16, 8 for more,
// 24 for colour.
QByteArray QtWritten(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, "bmp");
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && writer.write(image))
        << writer.errorString().toStdString();
    return bytes;
}

struct Sample {
    std::string what;
    QByteArray file;
    // The bytes at its end that no pixel needs: the codes that end the last row and the picture;
    // the padding of the last row of 1 or 8 bits, which Qt's reader reads straight into the
    // picture, keeping what it got.
    int unneeded = 0;
};

// The padding of the last row of uncompressed pixels that Qt's reader can do without.
int UnneededPadding(int bits, int width) {
    if (bits != 1 && bits != 8) return 0;
    return (width * bits + 31) / 32 * 4 - (width * bits + 7) / 8;
}

// Files of every kind Qt's reader reads, their rows of several lengths (padded differently).
std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    for (const int width : {1, 13, 38}) {
        std::string across = ", ";
        across += std::to_string(width) + " pixels wide";
        const struct {
            const char* what;
            QImage::Format format;
            int colours;
            int bits;  // as Qt's writer stores them
        } written[] = {
            {"Qt's 1-bit", QImage::Format_Mono, 2, 1},
            {"Qt's 4-bit", QImage::Format_Indexed8, 16, 4},
            {"Qt's 8-bit", QImage::Format_Indexed8, 200, 8},
            {"Qt's 24-bit", QImage::Format_RGB32, 256, 24},
        };
        for (const auto& w : written) {
            samples.push_back({w.what + across, QtWritten(Pattern(w.format, width, 5, w.colours)),
                               UnneededPadding(w.bits, width)});
        }
        const struct {
            const char* what;
            BitmapKind kind;
        } made[] = {
            {"16-bit", {16}},
            {"32-bit", {32}},
            {"16-bit bit fields", {16, 3}},
            {"32-bit bit fields", {32, 3}},
            {"32-bit bit fields with alpha, Windows 5", {32, 3, 124}},
            {"16-bit bit fields, Windows 4", {16, 3, 108}},
            {"24-bit, Windows 4", {24, 0, 108}},
            {"8-bit, OS/2 1", {8, 0, 12}},
            {"24-bit, OS/2 1", {24, 0, 12}},
            {"24-bit from the top down", {24, 0, 40, true}},
            {"1-bit from the top down", {1, 0, 40, true}},
            {"RLE8", {8, 1}},
            {"RLE4", {4, 2}},
            {"RLE8 from the top down", {8, 1, 40, true}},
        };
        for (const auto& m : made) {
            const bool runLength = m.kind.compression == 1 || m.kind.compression == 2;
            samples.push_back({m.what + across, PatternBmp(m.kind, width, 5),
                               runLength ? 4 : UnneededPadding(m.kind.bits, width)});
        }
    }
    return samples;
}

// Cut anywhere within its pixels, a file misses some; whole, or with bytes after it, it misses
// none. A file cut within its headers is left to Qt's reader, which refuses it.
TEST(BitmapPixels, AreAllThereOnlyWhereTheFileHoldsThemWhole) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.what);
        const QByteArray& file = s.file;
        const qint32 pixelsAt = qFromLittleEndian<qint32>(file.constData() + 10);
        EXPECT_FALSE(Missing(file));
        EXPECT_FALSE(Missing(file + "some bytes after"));
        EXPECT_FALSE(Missing(file.first(14)));
        for (qsizetype cut = pixelsAt; cut < file.size(); ++cut) {
            EXPECT_EQ(Missing(file.first(cut)), cut < file.size() - s.unneeded) << "cut at " << cut;
        }
    }
}

// The check agrees with Qt's reader on every cut of every kind of file.
TEST(BitmapPixels, AgreeWithQtsReaderOnEveryCutOfAFile) {
    for (const Sample& s : Samples()) {
        for (qsizetype cut = 0; cut <= s.file.size(); ++cut)
            ExpectAgreesWithQt(s.file.first(cut), s.what + " cut at " + std::to_string(cut));
    }
}

// The pixels are looked for where Qt's reader looks, wherever the file header puts them: before
// the colours (where Qt reads them after the colours), past the file's end, anywhere between;
// and after the headers as long as Qt's reader reads them as their length says, short or long.
TEST(BitmapPixels, AgreeWithQtsReaderWhereverThePixelsAreSaidToBe) {
    std::mt19937 random(20240611);
    for (const Sample& s : Samples()) {
        const qint32 size = static_cast<qint32>(s.file.size());
        std::uniform_int_distribution<qint32> place(-20, size + 20);
        std::uniform_int_distribution<qint32> length(-30, 200);
        std::uniform_int_distribution<qint32> chop(1, 16);
        for (int i = 0; i < 40; ++i) {
            QByteArray file = s.file;
            const qint32 pixelsAt = place(random);
            qToLittleEndian<qint32>(pixelsAt, file.data() + 10);
            const std::string moved = s.what + " of pixels at " + std::to_string(pixelsAt);
            ExpectAgreesWithQt(file, moved);
            // Near the end, where it matters where they start.
            const qint32 chopped = chop(random);
            ExpectAgreesWithQt(file.chopped(chopped), moved + " less " + std::to_string(chopped));
            // Any other length has Qt read the header as the oldest, of 16-bit sizes.
            const qint32 infoBytes = length(random);
            qToLittleEndian<qint32>(infoBytes, file.data() + 14);
            ExpectAgreesWithQt(file, moved + " and a header of " + std::to_string(infoBytes));
        }
    }
}

// Run-length codes at random, of every kind of code (runs, pixels as they are, jumps, the ends
// of lines and of the picture), in pictures of odd sizes: whatever rows and runs Qt's reader
// writes over, the check finds where it leaves a pixel unwritten, and every cut of the codes too.
TEST(BitmapPixels, AgreeWithQtsReaderOnRunLengthCodesAtRandom) {
    std::mt19937 random(7);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    int whole = 0;
    for (int i = 0; i < 300; ++i) {
        const bool fourBits = i % 2 == 1;
        const int width = pick(1, 9);
        const int height = pick(1, 4);
        QByteArray codes;
        while (codes.size() < 40) {
            const int code = pick(0, 9);
            if (code <= 4) {  // a run of one colour
                codes += static_cast<char>(pick(1, code == 0 ? 60 : width));
                codes += static_cast<char>(pick(0, 255));
            } else if (code <= 6) {  // pixels as they are
                const int n = pick(3, code == 5 ? 40 : std::max(3, width));
                codes += '\0';
                codes += static_cast<char>(n);
                for (int b = 0; b < n; ++b) codes += static_cast<char>(pick(0, 255));
            } else if (code == 7) {  // the end of a line, or now and then of the picture
                codes += '\0';
                codes += pick(0, 12) == 0 ? '\1' : '\0';
            } else if (code == 8 && pick(0, 2) == 0) {  // a jump
                codes += '\0';
                codes += '\2';
                codes += static_cast<char>(pick(0, 3));
                codes += static_cast<char>(pick(0, 1));
            }
        }
        QByteArray file = PatternBmp({fourBits ? 4 : 8, fourBits ? 2 : 1}, width, height);
        const qint32 pixelsAt = qFromLittleEndian<qint32>(file.constData() + 10);
        file = file.first(pixelsAt) + codes;
        if (!Missing(file)) ++whole;
        for (qsizetype cut = pixelsAt; cut <= file.size(); ++cut)
            ExpectAgreesWithQt(file.first(cut), "codes " + codes.toHex().toStdString() + " in " +
                                                    std::to_string(width) + " x " +
                                                    std::to_string(height) + ", cut at " +
                                                    std::to_string(cut));
    }
    // Both answers are met often.
    EXPECT_GT(whole, 30);
    EXPECT_LT(whole, 270);
}

}  // namespace
