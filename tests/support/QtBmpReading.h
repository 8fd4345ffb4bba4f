#pragma once
// What Qt's BMP reader makes of a file's bytes, read as the picture reader hands them to it: the
// picture, whether it writes every pixel, and whether it reads past the file's end. The check of
// a bitmap's pixels (pictures/BitmapPixels.h) is held to it, by its test and its fuzz target.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

#include "pictures/DecoderInput.h"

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
inline std::optional<QImage> QtReads(const QByteArray& bytes, QImage into = {}) {
    BytesAsFile file(bytes);
    pictures::DecoderInput input(file, pictures::DecoderInput::Reads::Ahead);
    QImageReader reader(&input, "bmp");
    reader.setAutoDetectImageFormat(false);
    if (!reader.read(&into)) return std::nullopt;
    return into;
}

// The picture as stored: every byte of each row that holds pixels.
inline QByteArray Stored(const QImage& image) {
    QByteArray bytes;
    const qsizetype rowBytes = (static_cast<qsizetype>(image.width()) * image.depth() + 7) / 8;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    return bytes;
}

// What Qt's reader makes of the file.
struct QtReading {
    bool read = false;
    // The picture, as it first reads it.
    QImage picture;
    // Every pixel written: read into a picture cleared to zeros and into one of all bits set,
    // the two come out the same.
    bool everyPixelWritten = false;
    // What it reads depends on bytes past the file's end: the file alone, followed by zeros and
    // followed by bytes of all bits set (BytesAddedAfter) do not all read the same.
    bool readsPastTheEnd = false;
};

// The furthest past a file's end the file header may place its pixels for ReadByQt to tell that
// Qt's reader reads them there.
inline constexpr qint64 kMostPixelsPastTheEnd = qint64{1} << 20;

// How many bytes ReadByQt adds after the file: as many again and 1 KiB, and where the file header
// places the pixels further past the end (at most kMostPixelsPastTheEnd), as far as them and
// 64 KiB more, as many as a bitmap of 16,384 pixels holds: Qt's reader looks for them there, and
// a 4-bit picture, which it clears first, would show nothing of its reading past the end before.
inline qsizetype BytesAddedAfter(const QByteArray& bytes) {
    const qsizetype past = bytes.size() + 1024;
    if (bytes.size() < 14) return past;
    const qint64 pixelsAt = qFromLittleEndian<qint32>(bytes.constData() + 10);
    const qint64 beyond = std::min(pixelsAt - bytes.size(), kMostPixelsPastTheEnd);
    return std::max<qsizetype>(past, beyond + (qint64{64} << 10));
}

inline QtReading ReadByQt(const QByteArray& bytes) {
    QtReading qt;
    const std::optional<QImage> first = QtReads(bytes);
    if (!first) return qt;
    qt.read = true;
    qt.picture = *first;
    // Read into a picture of the size and format Qt's reader makes, filled beforehand.
    const auto filled = [&first](const QByteArray& file, uint fill) -> std::optional<QByteArray> {
        QImage image(first->size(), first->format());
        image.fill(fill);
        const std::optional<QImage> read = QtReads(file, image);
        return read ? std::optional<QByteArray>(Stored(*read)) : std::nullopt;
    };
    const std::optional<QByteArray> zeros = filled(bytes, 0);
    qt.everyPixelWritten = zeros && zeros == filled(bytes, 0xFFFFFFFFu);
    const qsizetype past = BytesAddedAfter(bytes);
    const std::optional<QByteArray> thenZeros = filled(bytes + QByteArray(past, '\0'), 0);
    const std::optional<QByteArray> thenOnes = filled(bytes + QByteArray(past, '\xff'), 0);
    qt.readsPastTheEnd = zeros != thenZeros || thenZeros != thenOnes;
    return qt;
}
