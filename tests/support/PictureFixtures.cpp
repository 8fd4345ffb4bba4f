#include "PictureFixtures.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// Deflate's bits go out least significant first; Huffman codes most significant first.
class BitWriter {
public:
    void bits(quint32 value, int count) {
        for (int i = 0; i < count; ++i) {
            current_ |= static_cast<unsigned char>(((value >> i) & 1u) << filled_);
            if (++filled_ == 8) flush();
        }
    }
    void code(quint32 code, int length) {
        for (int i = length - 1; i >= 0; --i) bits((code >> i) & 1u, 1);
    }
    QByteArray finish() {
        if (filled_ > 0) flush();
        return std::move(bytes_);
    }

private:
    void flush() {
        bytes_.append(static_cast<char>(current_));
        current_ = 0;
        filled_ = 0;
    }
    QByteArray bytes_;
    unsigned char current_ = 0;
    int filled_ = 0;
};

// One deflate block with the fixed codes (RFC 1951, 3.2.6), and the Adler-32 of what it packs.
class FixedDeflate {
public:
    FixedDeflate() {
        out_.bits(1, 1);  // the last block
        out_.bits(1, 2);  // fixed codes
    }

    void literal(unsigned char byte) {
        symbol(byte);
        adlerByte(byte);
        remember(byte);
    }

    // count more bytes, each a copy of the byte `distance` places before it.
    void repeat(qint64 count, int distance) {
        const unsigned char copied = history_[(kHistory + last_ - distance + 1) % kHistory];
        const bool allSame = distance == 1;
        while (count > 0) {
            if (count < 3) {  // too short for a back-reference
                literal(history_[(kHistory + last_ - distance + 1) % kHistory]);
                --count;
                continue;
            }
            // The longest match, leaving no rest of one or two bytes.
            qint64 length = std::min<qint64>(count, 258);
            if (count - length > 0 && count - length < 3) length = count - 3;
            match(static_cast<int>(length), distance);
            if (allSame && copied == 0) {
                adlerZeros(length);
                for (qint64 i = 0; i < std::min<qint64>(length, kHistory); ++i) remember(0);
            } else {
                for (qint64 i = 0; i < length; ++i) {
                    const unsigned char b = history_[(kHistory + last_ - distance + 1) % kHistory];
                    adlerByte(b);
                    remember(b);
                }
            }
            count -= length;
        }
    }

    // The zlib stream: header, the block, its end, Adler-32.
    QByteArray finish() {
        symbol(256);
        QByteArray z("\x78\x01", 2);  // deflate, 32 KiB window; 0x7801 is a multiple of 31
        z += out_.finish();
        char adler[4];
        qToBigEndian<quint32>((b_ << 16) | a_, adler);
        z.append(adler, 4);
        return z;
    }

private:
    static constexpr quint32 kAdlerBase = 65521;
    static constexpr int kHistory = 8;

    void symbol(int s) {
        if (s < 144) {
            out_.code(0x30 + s, 8);
        } else if (s < 256) {
            out_.code(0x190 + (s - 144), 9);
        } else if (s < 280) {
            out_.code(s - 256, 7);
        } else {
            out_.code(0xC0 + (s - 280), 8);
        }
    }

    void match(int length, int distance) {
        static constexpr std::array<int, 29> kLengthBase = {
            3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<int, 29> kLengthExtra = {
            0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::array<int, 30> kDistanceBase = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr std::array<int, 30> kDistanceExtra = {
            0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        int l = 28;
        while (kLengthBase[static_cast<size_t>(l)] > length) --l;
        symbol(257 + l);
        out_.bits(static_cast<quint32>(length - kLengthBase[static_cast<size_t>(l)]),
                  kLengthExtra[static_cast<size_t>(l)]);
        int d = 29;
        while (kDistanceBase[static_cast<size_t>(d)] > distance) --d;
        out_.code(static_cast<quint32>(d), 5);
        out_.bits(static_cast<quint32>(distance - kDistanceBase[static_cast<size_t>(d)]),
                  kDistanceExtra[static_cast<size_t>(d)]);
    }

    void adlerByte(unsigned char byte) {
        a_ = (a_ + byte) % kAdlerBase;
        b_ = (b_ + a_) % kAdlerBase;
    }
    // count zero bytes: a stays, b grows by a for each.
    void adlerZeros(qint64 count) {
        b_ =
            static_cast<quint32>((b_ + static_cast<quint64>(count % kAdlerBase) * a_) % kAdlerBase);
    }
    void remember(unsigned char byte) {
        last_ = (last_ + 1) % kHistory;
        history_[last_] = byte;
    }

    BitWriter out_;
    quint32 a_ = 1;
    quint32 b_ = 0;
    std::array<unsigned char, kHistory> history_{};
    int last_ = 0;
};

QByteArray BigEndian32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian32(static_cast<quint32>(data.size())) + typed + BigEndian32(Crc32(typed));
}

}  // namespace

quint32 Crc32(const QByteArray& bytes) {
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

QByteArray HalvesPng(int width, int height, quint32 left, quint32 right, PngPixels pixels) {
    const bool palette = pixels == PngPixels::Palette8;
    const bool wide = pixels == PngPixels::Rgb16;
    const auto rgbBytes = [](quint32 c) {
        const char bytes[3] = {static_cast<char>((c >> 16) & 0xFF),
                               static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
        return QByteArray(bytes, 3);
    };
    // A pixel's bytes; 16-bit samples are the 8-bit ones times 257 (each byte twice).
    const auto pixelBytes = [&](quint32 c, char index) {
        if (palette) return QByteArray(1, index);
        const QByteArray rgb = rgbBytes(c);
        if (!wide) return rgb;
        QByteArray twice;
        for (const char b : rgb) twice.append(b).append(b);
        return twice;
    };
    const QByteArray leftPixel = pixelBytes(left, '\0');
    const QByteArray rightPixel = pixelBytes(right, '\1');
    const int bytesPerPixel = static_cast<int>(leftPixel.size());

    QByteArray header =
        BigEndian32(static_cast<quint32>(width)) + BigEndian32(static_cast<quint32>(height));
    header += static_cast<char>(wide ? 16 : 8);    // bits per sample
    header += static_cast<char>(palette ? 3 : 2);  // colour type
    header += QByteArray(3, '\0');                 // deflate, adaptive filters, not interlaced

    FixedDeflate deflate;
    const int leftCount = width / 2;
    const int rightCount = width - leftCount;
    // The first row as it is, filter "None".
    deflate.literal(0);
    for (const auto& [pixel, count] : {std::pair{leftPixel, leftCount}, {rightPixel, rightCount}}) {
        if (count == 0) continue;
        for (const char b : pixel) deflate.literal(static_cast<unsigned char>(b));
        deflate.repeat(static_cast<qint64>(count - 1) * bytesPerPixel, bytesPerPixel);
    }
    // Every later row the same: filter "Up", then zeros.
    const qint64 rowBytes = static_cast<qint64>(width) * bytesPerPixel;
    for (int y = 1; y < height; ++y) {
        deflate.literal(2);
        deflate.literal(0);
        deflate.repeat(rowBytes - 1, 1);
    }

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += Chunk("IHDR", header);
    if (palette) png += Chunk("PLTE", rgbBytes(left) + rgbBytes(right));
    png += Chunk("IDAT", deflate.finish());
    png += Chunk("IEND", QByteArray());
    return png;
}

QByteArray IcoHolding(const QByteArray& png, int declaredSide) {
    QByteArray ico(6 + 16, '\0');
    char* b = ico.data();
    qToLittleEndian<quint16>(1, b + 2);  // an icon, not a cursor
    qToLittleEndian<quint16>(1, b + 4);  // one entry
    b[6] = static_cast<char>(declaredSide);
    b[7] = static_cast<char>(declaredSide);
    qToLittleEndian<quint16>(1, b + 10);   // planes
    qToLittleEndian<quint16>(32, b + 12);  // bits per pixel
    qToLittleEndian<quint32>(static_cast<quint32>(png.size()), b + 14);
    qToLittleEndian<quint32>(6 + 16, b + 18);  // where the picture starts
    return ico + png;
}

QByteArray IcnsHolding(const QByteArray& png) {
    const quint32 entryBytes = 8 + static_cast<quint32>(png.size());
    return QByteArray("icns") + BigEndian32(8 + entryBytes) + QByteArray("ic10") +
           BigEndian32(entryBytes) + png;
}

QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation) {
    // A big-endian TIFF header, then one directory of one entry: tag 0x0112, type SHORT, count 1,
    // the value in the first two of its four bytes; no further directory.
    QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    exif += static_cast<char>(0);
    exif += static_cast<char>(orientation);
    exif += QByteArray(2 + 4, '\0');
    QByteArray segment("\xff\xe1", 2);
    segment += static_cast<char>(((exif.size() + 2) >> 8) & 0xFF);
    segment += static_cast<char>((exif.size() + 2) & 0xFF);
    segment += exif;
    QByteArray out = jpeg;
    out.insert(2, segment);  // after the start marker FF D8
    return out;
}
