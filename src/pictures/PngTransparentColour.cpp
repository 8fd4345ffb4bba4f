#include "pictures/PngTransparentColour.h"

#include <QtEndian>
#include <algorithm>

#include "pictures/ByteReader.h"

namespace pictures {

namespace {

constexpr int kSignatureBytes = 8;
constexpr int kHeaderBytes = 13;
constexpr int kColourKeyBytes = 6;  // three 16-bit samples
// PNG's longest chunk: lengths above it are broken, and libpng gives up there.
constexpr quint32 kLongestChunk = 0x7FFFFFFFu;
// A private, ancillary, safe-to-copy chunk type (lower case first, second and last letter) that
// no decoder knows, so it passes over it.
constexpr char kPrivateType[] = "trNs";

// CRC-32 as PNG computes it over a chunk's type and data.
quint32 Crc32(QByteArrayView bytes) {
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

quint16 Sample(const QByteArray& bytes, int at) {
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

}  // namespace

PngTransparency SixteenBitRgbTransparency(QIODevice& device) {
    PngTransparency found;
    if (!device.seek(0)) return found;
    ByteReader in(device);
    QByteArray bytes;
    if (!in.take(kSignatureBytes, &bytes) || !bytes.startsWith("\x89PNG\r\n\x1a\n")) return found;
    // The header comes first: width, height, bits a sample, colour type, ...
    bytes.clear();
    if (!in.take(8 + kHeaderBytes, &bytes) || bytes.sliced(4, 4) != "IHDR" ||
        qFromBigEndian<quint32>(bytes.constData()) != kHeaderBytes)
        return found;
    const int bits = static_cast<unsigned char>(bytes[8 + 8]);
    const int colourType = static_cast<unsigned char>(bytes[8 + 9]);
    constexpr int kRgb = 2;
    if (bits != 16 || colourType != kRgb || !in.take(4, nullptr)) return found;

    for (;;) {
        const qint64 chunkAt = in.taken();
        bytes.clear();
        if (!in.take(8, &bytes)) return found;
        const quint32 length = qFromBigEndian<quint32>(bytes.constData());
        const QByteArray type = bytes.sliced(4, 4);
        // libpng takes a tRNS chunk only before the pixels.
        if (type == "IDAT" || type == "IEND" || length > kLongestChunk) return found;
        if (type != "tRNS") {
            if (!in.take(qint64{length} + 4, nullptr)) return found;
            continue;
        }
        ++found.chunks;
        if (length != kColourKeyBytes || found.colour) {
            if (!in.take(qint64{length} + 4, nullptr)) return found;
            continue;
        }
        QByteArray data;
        if (!in.take(kColourKeyBytes + 4, &data)) return found;
        if (qFromBigEndian<quint32>(data.constData() + kColourKeyBytes) !=
            Crc32(type + data.first(kColourKeyBytes)))
            continue;
        found.colour =
            PngTransparentColour{Sample(data, 0), Sample(data, 2), Sample(data, 4), chunkAt};
    }
}

PngWithoutTransparentColour::PngWithoutTransparentColour(QIODevice& png,
                                                         const PngTransparentColour& colour)
    : png_(png), patchAt_(colour.chunkAt + 4) {
    QByteArray typeAndData(kPrivateType);
    for (const quint16 sample : {colour.red, colour.green, colour.blue}) {
        typeAndData.append(2, '\0');
        qToBigEndian(sample, typeAndData.end() - 2);
    }
    patch_ = typeAndData;
    patch_.append(4, '\0');
    qToBigEndian(Crc32(typeAndData), patch_.end() - 4);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 PngWithoutTransparentColour::readData(char* data, qint64 maxSize) {
    const qint64 at = pos();
    if (at != pngAt_) {
        if (!png_.seek(at)) return -1;
        pngAt_ = at;
    }
    const qint64 got = png_.read(data, maxSize);
    if (got < 0) {
        pngAt_ = -1;
        return -1;
    }
    pngAt_ += got;
    // The part of the patch that this read covers.
    const qint64 from = std::max(at, patchAt_);
    const qint64 to = std::min(at + got, patchAt_ + patch_.size());
    if (from < to)
        std::copy_n(patch_.constData() + (from - patchAt_), to - from, data + (from - at));
    return got;
}

}  // namespace pictures
