#include "PictureFixtures.h"

#include "PaletteAndBitmapFiles.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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

// A PNG file of width x height pixels of the bit depth and colour type given (not interlaced),
// whose pixels are the zlib stream given, with the chunks given before and after them.
QByteArray PngFile(int width, int height, int bits, int colourType, const QByteArray& beforePixels,
                   const QByteArray& pixels, const QByteArray& afterPixels) {
    QByteArray header =
        BigEndian32(static_cast<quint32>(width)) + BigEndian32(static_cast<quint32>(height));
    header += static_cast<char>(bits);
    header += static_cast<char>(colourType);
    header += QByteArray(3, '\0');  // deflate, adaptive filters, not interlaced
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + beforePixels +
           PngChunk("IDAT", pixels) + afterPixels + PngChunk("IEND", QByteArray());
}

}  // namespace

QByteArray PngChunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian32(static_cast<quint32>(data.size())) + typed + BigEndian32(Crc32(typed));
}

QByteArray Trns(quint16 red, quint16 green, quint16 blue) {
    QByteArray data(6, '\0');
    qToBigEndian(red, data.data());
    qToBigEndian(green, data.data() + 2);
    qToBigEndian(blue, data.data() + 4);
    return PngChunk("tRNS", data);
}

QByteArray EmptyDeflateBlocks(qint64 bytes, const QByteArray& then) {
    BitWriter out;
    // Each block: not the last, dynamic codes; 257 literal/length codes, 1 distance code, and 18
    // code length codes, of which only 18 (a run of zeros, 1 bit), 0 and 1 (2 bits each) have
    // codes. Then the lengths: 256 zeros in two runs, 1 for the end of the block, 0 for the
    // distance; and the end of the block, its code the only one, 1 bit.
    static constexpr int kCodeLengthOrder[] = {16, 17, 18, 0, 8,  7, 9,  6, 10,
                                               5,  11, 4,  12, 3, 13, 2, 14, 1};
    constexpr qint64 kBlockBits = 3 + 5 + 5 + 4 + 18 * 3 + 2 * (1 + 7) + 2 + 2 + 1;
    // The zlib header and end: 2 + 4 bytes; the last block: its bytes and 5 more.
    const qint64 blocks = std::max<qint64>(0, (bytes - 6 - 6 - then.size()) * 8 / kBlockBits);
    out.bits(0x78, 8);
    out.bits(0x01, 8);
    for (qint64 b = 0; b < blocks; ++b) {
        out.bits(0, 1);
        out.bits(2, 2);
        out.bits(0, 5);
        out.bits(0, 5);
        out.bits(18 - 4, 4);
        for (const int symbol : kCodeLengthOrder) {
            out.bits(symbol == 18 ? 1 : symbol == 0 || symbol == 1 ? 2 : 0, 3);
        }
        out.code(0, 1);  // 138 zeros
        out.bits(138 - 11, 7);
        out.code(0, 1);  // 118 zeros
        out.bits(118 - 11, 7);
        out.code(3, 2);  // 1: the end of the block
        out.code(2, 2);  // 0: the distance
        out.code(0, 1);  // the end of the block
    }
    out.bits(1, 1);  // the last block, stored: from the next whole byte, its length twice
    out.bits(0, 2);
    QByteArray stream = out.finish();
    const auto length = static_cast<quint16>(then.size());
    for (const quint16 word : {length, static_cast<quint16>(~length)}) {
        stream += static_cast<char>(word & 0xFF);
        stream += static_cast<char>(word >> 8);
    }
    quint32 a = 1;
    quint32 b = 0;
    for (const char c : then) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return stream + then + BigEndian32(b << 16 | a);
}

QByteArray SlowDeflateTiff() {
    return SharedBlockTiff({.width = 256, .height = 16384, .compression = 8},
                           EmptyDeflateBlocks(1 << 20, QByteArray(256, '\x40')));
}

QByteArray PngClaimingChunk(const char* type, quint32 length) {
    QByteArray header = BigEndian32(8) + BigEndian32(8);
    header += '\x08';  // 8 bits a sample
    header += '\x02';  // RGB
    header += QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + BigEndian32(length) +
           QByteArray(type) + QByteArray("Title", 5) + '\0';
}

namespace {

// 8 x 8 black RGB pixels: eight rows of filter "None". qCompress writes the length it packed,
// then a zlib stream, which PNG takes as it is.
QByteArray BlackPixels() {
    return qCompress(QByteArray(8 * (1 + 8 * 3), '\0')).mid(4);
}

}  // namespace

QByteArray PngClaimingChunkBeforePixels(QSize size, const char* type, quint32 length,
                                        bool soundPixels) {
    constexpr int kRgb = 2;
    QByteArray png = PngFile(size.width(), size.height(), 8, kRgb,
                             BigEndian32(length) + QByteArray(type), BlackPixels(), {});
    // The pixels' check sum ends just before the last chunk, IEND, of 12 bytes.
    if (!soundPixels) png[png.size() - 13] = static_cast<char>(png[png.size() - 13] ^ 1);
    return png;
}

QByteArray PngBehindBrokenChunks(int chunks, quint32 claimedText) {
    // An empty chunk's check sum is that of its type alone; this one is off by one.
    const QByteArray broken = BigEndian32(0) + QByteArray("prVt") + BigEndian32(Crc32("prVt") ^ 1u);
    const QByteArray claim = claimedText > 0 ? BigEndian32(claimedText) + "tEXt" : QByteArray();
    constexpr int kRgb = 2;
    return PngFile(8, 8, 8, kRgb, claim + broken.repeated(chunks), BlackPixels(), {});
}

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
    // With alpha: the left half opaque, the right half half transparent.
    const bool alpha = pixels == PngPixels::Rgba8;
    const auto rgbBytes = [](quint32 c) {
        const char bytes[3] = {static_cast<char>((c >> 16) & 0xFF),
                               static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
        return QByteArray(bytes, 3);
    };
    // A pixel's bytes; 16-bit samples are the 8-bit ones times 257 (each byte twice).
    const auto pixelBytes = [&](quint32 c, char index) {
        if (palette) return QByteArray(1, index);
        const QByteArray rgb = rgbBytes(c);
        if (alpha) return rgb + QByteArray(1, index == 0 ? '\xFF' : '\x80');
        if (!wide) return rgb;
        QByteArray twice;
        for (const char b : rgb) twice.append(b).append(b);
        return twice;
    };
    const QByteArray leftPixel = pixelBytes(left, '\0');
    const QByteArray rightPixel = pixelBytes(right, '\1');
    const int bytesPerPixel = static_cast<int>(leftPixel.size());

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

    // Colour type 3 (palette indexes), 6 (RGB with alpha) or 2 (RGB).
    const int colourType = palette ? 3 : alpha ? 6 : 2;
    return PngFile(width, height, wide ? 16 : 8, colourType,
                   palette ? PngChunk("PLTE", rgbBytes(left) + rgbBytes(right)) : QByteArray(),
                   deflate.finish(), {});
}

QByteArray Rgb16Png(int width, int height, const std::function<Rgb16(int x, int y)>& colour,
                    const QByteArray& beforePixels, const QByteArray& afterPixels) {
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';  // filter "None"
        for (int x = 0; x < width; ++x) {
            const Rgb16 c = colour(x, y);
            for (const quint16 sample : {c.red, c.green, c.blue}) {
                rows.append(2, '\0');
                qToBigEndian(sample, rows.end() - 2);
            }
        }
    }
    // qCompress writes the length it packed, then a zlib stream, which PNG takes as it is.
    constexpr int kRgb = 2;
    return PngFile(width, height, 16, kRgb, beforePixels, qCompress(rows).mid(4), afterPixels);
}

RandomChunks RandomChunksBeforePixels(std::mt19937& random, const std::vector<Rgb16>& colours,
                                      int most) {
    const auto below = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const auto colourKey = [&] {
        const Rgb16 c = colours[static_cast<size_t>(below(static_cast<int>(colours.size())))];
        QByteArray data(6, '\0');
        qToBigEndian(c.red, data.data());
        qToBigEndian(c.green, data.data() + 2);
        qToBigEndian(c.blue, data.data() + 4);
        return data;
    };
    RandomChunks run;
    const int count = below(most + 1);
    for (int i = 0; i < count; ++i) {
        QByteArray chunk;
        QByteArray renamed;
        switch (below(8)) {
            case 0:
            case 1:
            case 2: {  // sound
                const QByteArray data = colourKey();
                chunk = PngChunk("tRNS", data);
                renamed = PngChunk("trNs", data);
                break;
            }
            case 3:  // a broken check sum
                chunk = PngChunk("tRNS", colourKey());
                chunk[chunk.size() - 1 - below(4)] ^= static_cast<char>(1 << below(8));
                break;
            case 4:  // the wrong length
                chunk = PngChunk("tRNS", QByteArray(below(2) ? below(6) : 7 + below(4), '\x80'));
                break;
            case 5: {  // a palette of whole entries, or not
                const int entries = 1 + below(4);
                chunk = PngChunk("PLTE", QByteArray(3 * entries + (below(3) == 0 ? 1 : 0), '\x40'));
                break;
            }
            case 6:
                chunk = PngChunk("tEXt", QByteArray("Comment\0by chance", 18));
                break;
            default:
                chunk = PngChunk("gAMA", QByteArray("\0\0\xb1\x8f", 4));
                break;
        }
        run.chunks += chunk;
        run.renamed += renamed.isEmpty() ? chunk : renamed;
    }
    return run;
}

QByteArray Rgb8Png(int width, int height, const std::function<quint32(int x, int y)>& colour,
                   const QByteArray& beforePixels, const QByteArray& afterPixels) {
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';  // filter "None"
        for (int x = 0; x < width; ++x) {
            const quint32 c = colour(x, y);
            for (const int shift : {16, 8, 0}) rows += static_cast<char>((c >> shift) & 0xFF);
        }
    }
    constexpr int kRgb = 2;
    return PngFile(width, height, 8, kRgb, beforePixels, qCompress(rows).mid(4), afterPixels);
}

QByteArray IcoHolding(const QByteArray& png, int declaredSide, bool cursor, int entries) {
    const int directoryBytes = 6 + 16 * entries;
    QByteArray ico(directoryBytes, '\0');
    char* b = ico.data();
    qToLittleEndian<quint16>(cursor ? 2 : 1, b + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(entries), b + 4);
    for (int i = 0; i < entries; ++i) {
        char* entry = b + 6 + 16 * i;
        entry[0] = static_cast<char>(declaredSide);
        entry[1] = static_cast<char>(declaredSide);
        qToLittleEndian<quint16>(1, entry + 4);   // planes, or the hot spot's x for a cursor
        qToLittleEndian<quint16>(32, entry + 6);  // bits per pixel, or the hot spot's y
        qToLittleEndian<quint32>(static_cast<quint32>(png.size()), entry + 8);
        qToLittleEndian<quint32>(static_cast<quint32>(directoryBytes), entry + 12);  // the PNG
    }
    return ico + png;
}

QByteArray IcnsHolding(const QByteArray& png) {
    const quint32 entryBytes = 8 + static_cast<quint32>(png.size());
    return QByteArray("icns") + BigEndian32(8 + entryBytes) + QByteArray("ic10") +
           BigEndian32(entryBytes) + png;
}

QByteArray MngHolding(const QByteArray& png, int width, int height) {
    // Frame size, ticks a second, layers, frames, play time, simplicity profile (0: none stated).
    QByteArray header = BigEndian32(static_cast<quint32>(width)) +
                        BigEndian32(static_cast<quint32>(height)) + BigEndian32(1) +
                        QByteArray(16, '\0');
    return QByteArray("\x8aMNG\r\n\x1a\n", 8) + PngChunk("MHDR", header) + png.mid(8) +
           PngChunk("MEND", QByteArray());
}

QByteArray GifFrame(int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                    quint32 left, quint32 right) {
    return GifPicture(screenWidth, screenHeight, frameWidth, frameHeight, {left, right},
                      [frameWidth](int x, int) { return x < frameWidth / 2 ? 0 : 1; });
}

QByteArray JpegSegment(int marker, const QByteArray& payload) {
    const char head[] = {'\xff', static_cast<char>(marker)};
    QByteArray length(2, '\0');
    qToBigEndian<quint16>(static_cast<quint16>(payload.size() + 2), length.data());
    return QByteArray(head, 2) + length + payload;
}

QByteArray WithApp1(const QByteArray& jpeg, const QByteArray& payload) {
    QByteArray out = jpeg;
    out.insert(2, JpegSegment(0xE1, payload));  // after the start marker FF D8
    return out;
}

QByteArray TiffFile(bool littleEndian, const std::vector<TiffEntry>& entries,
                    const QByteArray& after) {
    QByteArray b(littleEndian ? "II" : "MM");
    const auto u16 = [&](quint16 v) {
        b.append(2, '\0');
        littleEndian ? qToLittleEndian(v, b.end() - 2) : qToBigEndian(v, b.end() - 2);
    };
    const auto u32 = [&](quint32 v) {
        b.append(4, '\0');
        littleEndian ? qToLittleEndian(v, b.end() - 4) : qToBigEndian(v, b.end() - 4);
    };
    u16(42);
    u32(8);
    u16(static_cast<quint16>(entries.size()));
    for (const TiffEntry& e : entries) {
        u16(e.tag);
        u16(e.type);
        u32(e.count);
        if (e.type == 3 && e.count == 1) {
            u16(static_cast<quint16>(e.value));
            u16(0);
        } else {
            u32(e.value);
        }
    }
    u32(0);  // no further directory
    return b + after;
}

QByteArray ExifOrientationPayload(int orientation) {
    constexpr quint16 kOrientation = 0x0112;
    constexpr quint16 kShort = 3;
    return QByteArray("Exif\0\0", 6) +
           TiffFile(false, {{kOrientation, kShort, 1, static_cast<quint32>(orientation)}});
}

QByteArray XmpPayload() {
    return QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/></x:xmpmeta>";
}

QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation) {
    return WithApp1(jpeg, ExifOrientationPayload(orientation));
}

namespace {

QByteArray BigEndian16(int v) {
    QByteArray b(2, '\0');
    qToBigEndian<quint16>(static_cast<quint16>(v), b.data());
    return b;
}

// The entropy-coded bits of a scan, most significant first, with a 0x00 after each 0xFF byte as
// JPEG asks, and the last byte filled with ones.
class ScanBits {
public:
    void put(quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            current_ = static_cast<quint8>((current_ << 1) | ((value >> i) & 1u));
            if (++filled_ == 8) flush();
        }
    }
    // count zero bits, quickly.
    void zeros(qint64 count) {
        while (count > 0 && filled_ != 0) {
            put(0, 1);
            --count;
        }
        bytes_.append(static_cast<qsizetype>(count / 8), '\0');
        put(0, static_cast<int>(count % 8));
    }
    QByteArray finish() {
        while (filled_ != 0) put(1, 1);
        return std::move(bytes_);
    }

private:
    void flush() {
        bytes_ += static_cast<char>(current_);
        if (current_ == 0xFF) bytes_ += '\0';
        current_ = 0;
        filled_ = 0;
    }
    QByteArray bytes_;
    quint8 current_ = 0;
    int filled_ = 0;
};

}  // namespace

QByteArray ManyScanJpeg(int side, int components, int scans, FurtherScans further, Chroma chroma,
                        Coding coding, int restartInterval) {
    return ManyScanJpeg(QSize(side, side), components, scans, further, chroma, coding,
                        restartInterval);
}

QByteArray ManyScanJpeg(QSize size, int components, int scans, FurtherScans further, Chroma chroma,
                        Coding coding, int restartInterval) {
    const bool arithmetic = coding == Coding::Arithmetic;
    QByteArray jpeg("\xff\xd8", 2);
    jpeg += JpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));  // quantisation: all 1
    // The frame: progressive, 8 bits, each component with table 0, the first at twice the
    // resolution of the others each way where the chroma is halved.
    const int first = chroma == Chroma::Halved ? 2 : 1;
    QByteArray frame = QByteArray(1, 8) + BigEndian16(size.height()) + BigEndian16(size.width());
    frame += static_cast<char>(components);
    for (int c = 1; c <= components; ++c) {
        const char sampling = static_cast<char>(c == 1 ? first * 0x11 : 0x11);
        const char component[] = {static_cast<char>(c), sampling, '\0'};
        frame += QByteArray(component, 3);
    }
    jpeg += JpegSegment(arithmetic ? 0xCA : 0xC2, frame);
    if (restartInterval > 0) jpeg += JpegSegment(0xDD, BigEndian16(restartInterval));
    // DC table 0: one code, "0", for a difference of 0. AC table 0: the fifteen runs of empty
    // blocks (symbols 0x00 to 0xE0: a run of 2^r blocks and r more bits) in 4-bit codes.
    QByteArray dcCounts(16, '\0');
    dcCounts[0] = 1;
    jpeg += JpegSegment(0xC4, QByteArray(1, '\0') + dcCounts + QByteArray(1, '\0'));
    QByteArray acCounts(16, '\0');
    acCounts[3] = 15;
    QByteArray runs;
    for (int r = 0; r < 15; ++r) runs += static_cast<char>(r << 4);
    jpeg += JpegSegment(0xC4, QByteArray(1, '\x10') + acCounts + runs);

    // A component's blocks, and the blocks of a scan of all components: whole units of the
    // first component's block square and a block of each other.
    const auto blocksAlong = [&](int pixels, int component) -> qint64 {
        return ((component == 1 ? pixels : (pixels + first - 1) / first) + 7) / 8;
    };
    const auto blocksOf = [&](int component) {
        return blocksAlong(size.width(), component) * blocksAlong(size.height(), component);
    };
    const auto unitsAlong = [&](int pixels) -> qint64 {
        return (pixels + 8 * first - 1) / (8 * first);
    };
    const qint64 allBlocks = components == 1
                                 ? blocksOf(1)
                                 : unitsAlong(size.width()) * unitsAlong(size.height()) *
                                       (first * first + components - 1);
    const auto dcScan = [&] {
        QByteArray header(1, static_cast<char>(components));
        for (int c = 1; c <= components; ++c) {
            const char component[] = {static_cast<char>(c), '\0'};  // with tables 0 and 0
            header += QByteArray(component, 2);
        }
        header += QByteArray(3, '\0');  // coefficients 0 to 0, no successive approximation
        if (arithmetic) return JpegSegment(0xDA, header);
        ScanBits bits;
        bits.zeros(allBlocks);
        return JpegSegment(0xDA, header) + bits.finish();
    };
    const auto emptyScan = [&](int component) {
        // One component, tables 0 and 0, coefficients 1 to 63, no successive approximation.
        const char header[] = {1, static_cast<char>(component), '\0', 1, 63, 0};
        if (arithmetic) return JpegSegment(0xDA, QByteArray(header, sizeof header));
        ScanBits bits;
        for (qint64 left = blocksOf(component); left > 0;) {
            const qint64 run = std::min<qint64>(left, 32767);
            int r = 0;
            while ((2LL << r) <= run) ++r;
            bits.put(static_cast<quint32>(r), 4);
            bits.put(static_cast<quint32>(run - (1LL << r)), r);
            left -= run;
        }
        return JpegSegment(0xDA, QByteArray(header, sizeof header)) + bits.finish();
    };
    jpeg += dcScan();
    for (int s = 1; s < scans; ++s)
        jpeg += further == FurtherScans::Dc ? dcScan() : emptyScan(1 + (s - 1) % components);
    jpeg += QByteArray("\xff\xd9", 2);
    return jpeg;
}

QByteArray WithTablesBeforeFrame(const QByteArray& jpeg, const QByteArray& segment) {
    // The first frame marker (0xC0 to 0xCF but DHT 0xC4, JPG 0xC8 and DAC 0xCC) behind the
    // start marker and whole segments.
    qsizetype frameAt = 2;
    while (frameAt + 4 <= jpeg.size()) {
        const int marker = static_cast<unsigned char>(jpeg[frameAt + 1]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            break;
        frameAt += 2 + qFromBigEndian<quint16>(jpeg.constData() + frameAt + 2);
    }
    const qsizetype afterFrame =
        frameAt + 2 + qFromBigEndian<quint16>(jpeg.constData() + frameAt + 2);
    const qsizetype scanAt = jpeg.indexOf("\xff\xda", afterFrame);
    return jpeg.left(frameAt) + segment + jpeg.mid(afterFrame, scanAt - afterFrame) +
           jpeg.mid(frameAt, afterFrame - frameAt) + jpeg.mid(scanAt);
}

QByteArray SharedBlockTiff(const TiffLayout& layout, const QByteArray& block) {
    const bool tiled = layout.tileSide > 0;
    const qint64 across = tiled ? (layout.width + layout.tileSide - 1) / layout.tileSide : 1;
    const qint64 down = tiled ? (layout.height + layout.tileSide - 1) / layout.tileSide
                              : (layout.height + layout.rowsPerStrip - 1) / layout.rowsPerStrip;
    const qint64 blocks = across * down * (layout.separatePlanes ? layout.samples : 1);
    const bool cmyk = layout.samples == 4;
    // The offsets and byte counts take 2 bytes each where they fit, as TIFF allows, else 4; a
    // single one stands in its entry.
    const bool shortArrays = blocks > 2 && block.size() < 65536;
    const int arrayBytes = shortArrays ? 2 : 4;
    const quint16 arrayType = shortArrays ? 3 : 4;
    const bool inEntry = blocks == 1;
    const auto u32 = [](qint64 v) { return static_cast<quint32>(v); };
    // Grey, RGB, YCbCr or CMYK (separated).
    const quint32 photometric = layout.samples == 1 ? 1 : cmyk ? 5 : layout.ycbcrHalved ? 6 : 2;
    const quint16 bitsTag = 258;
    const quint16 offsetsTag = tiled ? 324 : 273;
    const quint16 countsTag = tiled ? 325 : 279;
    // The entries, the values that stand after the directory filled in once its length is known.
    std::vector<TiffEntry> entries = {
        {256, 4, 1, u32(layout.width)},
        {257, 4, 1, u32(layout.height)},
        {bitsTag, 3, u32(layout.samples), 8},
        {259, 3, 1, u32(layout.compression)},
        {262, 3, 1, photometric},
        {277, 3, 1, u32(layout.samples)},
        {284, 3, 1, layout.separatePlanes ? 2u : 1u},
        {offsetsTag, arrayType, u32(blocks), 0},
        {countsTag, arrayType, u32(blocks), 0},
    };
    if (tiled) {
        entries.insert(entries.end(),
                       {{322, 3, 1, u32(layout.tileSide)}, {323, 3, 1, u32(layout.tileSide)}});
    } else {
        entries.push_back({278, 4, 1, u32(layout.rowsPerStrip)});
    }
    if (layout.orientation) entries.push_back({274, 3, 1, u32(layout.orientation)});
    if (cmyk) entries.push_back({332, 3, 1, 1});  // ink set: CMYK
    // Two shorts in the entry, 2 and 2: the first sample at twice the others' resolution.
    if (layout.ycbcrHalved) entries.push_back({530, 3, 2, 2u | 2u << 16});
    std::sort(entries.begin(), entries.end(),
              [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });

    const quint32 bitsAt = TiffDataOffset(static_cast<int>(entries.size()));
    const quint32 blockAt = bitsAt + 2 * layout.samples;
    const quint32 offsetsAt = blockAt + u32(block.size());
    const quint32 countsAt = offsetsAt + u32(arrayBytes * blocks);
    for (TiffEntry& e : entries) {
        if (e.tag == bitsTag && layout.samples > 1) e.value = bitsAt;
        if (e.tag == offsetsTag) e.value = inEntry ? blockAt : offsetsAt;
        if (e.tag == countsTag) e.value = inEntry ? u32(block.size()) : countsAt;
    }
    QByteArray after;
    after.reserve(2 * layout.samples + block.size() + 2 * arrayBytes * blocks);
    const auto put = [&after](quint32 v, int bytes) {
        after.append(bytes, '\0');
        bytes == 2 ? qToLittleEndian(static_cast<quint16>(v), after.end() - 2)
                   : qToLittleEndian(v, after.end() - 4);
    };
    for (int i = 0; i < layout.samples; ++i) put(8, 2);
    after += block;
    if (!inEntry) {
        for (qint64 i = 0; i < blocks; ++i) put(blockAt, arrayBytes);
        for (qint64 i = 0; i < blocks; ++i) put(u32(block.size()), arrayBytes);
    }
    return TiffFile(true, entries, after);
}

QByteArray JpegTiledTiff(int side, int tile, int samples, bool separatePlanes,
                         const QByteArray& tileJpeg) {
    return SharedBlockTiff({side, side, samples, separatePlanes, tile}, tileJpeg);
}
