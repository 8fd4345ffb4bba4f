#include "pictures/BitmapPixels.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "pictures/ByteReader.h"

namespace pictures {

namespace {

constexpr qint64 kFileHeaderBytes = 14;

enum Compression { kUncompressed = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3 };

// The header as Qt's reader reads it.
struct BitmapHeader {
    qint32 pixelsAt = 0;   // the place of the pixels the file header gives
    qint32 infoBytes = 0;  // the info header's own length
    qint32 width = 0;
    qint32 height = 0;
    int bits = 0;
    int compression = kUncompressed;
    qint32 colours = 0;  // as stated; 0 for as many as the bits allow
    // Where Qt's reader stands once it has read the headers.
    qint64 headersEnd = 0;
    BitmapFields fields;
};

qint16 Short(const QByteArray& bytes, qint64 at) {
    return qFromLittleEndian<qint16>(bytes.constData() + at);
}

qint32 Long(const QByteArray& bytes, qint64 at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// The bit masks Qt's reader takes the channels of pixels of 16 and 32 bits from, the headers being
// the bytes from the file's start. Of bit fields it reads the masks of red, green, blue and alpha
// from a Windows 4 or 5 header, and those of red, green and blue from just after a Windows 3 or
// OS/2 2 header (which give no alpha). Other pixels of 16 bits hold 5 bits each of red, green and
// blue, whatever masks the header holds; those of 32 bits 8 bits each, and alpha in the top 8
// bits where a Windows 4 or 5 header gives that mask for alpha, and no other.
BitmapFields Fields(const BitmapHeader& h, const QByteArray& bytes) {
    const bool masksInHeader = h.infoBytes == 108 || h.infoBytes == 124;
    const auto mask = [&bytes](qint64 at) { return static_cast<quint32>(Long(bytes, at)); };
    if (h.compression == kBitFields) {
        const qint64 at = kFileHeaderBytes + (masksInHeader ? 40 : h.infoBytes);
        if (bytes.size() < at + 12) return {};  // Qt's reader refuses the file
        return {mask(at), mask(at + 4), mask(at + 8), masksInHeader ? mask(at + 12) : 0};
    }
    if (h.bits == 16) return {0x7C00, 0x03E0, 0x001F, 0};
    if (h.bits != 32) return {};
    const bool alpha = masksInHeader && mask(kFileHeaderBytes + 52) == 0xFF000000u;
    return {0xFF0000, 0xFF00, 0xFF, alpha ? 0xFF000000u : 0};
}

// The headers, where Qt's reader takes them. It reads the info header whole where its length is
// one it knows: 40 (Windows 3), 64 (OS/2 2, of which it reads the first 40 bytes), 108 (Windows
// 4) or 124 (Windows 5); any other length it reads as the oldest header, of 16-bit sizes.
std::optional<BitmapHeader> ReadHeader(QIODevice& file) {
    const QByteArray bytes = file.peek(kFileHeaderBytes + 124);
    if (bytes.size() < kFileHeaderBytes + 12 || !bytes.startsWith("BM")) return std::nullopt;
    BitmapHeader h;
    h.pixelsAt = Long(bytes, 10);
    h.infoBytes = Long(bytes, 14);
    const qint32 n = h.infoBytes;
    if (n == 40 || n == 64 || n == 108 || n == 124) {
        const qint64 read = n == 64 ? 40 : n;
        if (bytes.size() < kFileHeaderBytes + read) return std::nullopt;
        h.width = Long(bytes, 18);
        h.height = Long(bytes, 22);
        if (Short(bytes, 26) != 1) return std::nullopt;  // planes
        h.bits = Short(bytes, 28);
        h.compression = Long(bytes, 30);
        h.colours = Long(bytes, 46);
        h.headersEnd = kFileHeaderBytes + read;
    } else {
        h.width = Short(bytes, 18);
        h.height = Short(bytes, 20);
        if (Short(bytes, 22) != 1) return std::nullopt;
        h.bits = Short(bytes, 24);
        h.headersEnd = kFileHeaderBytes + 12;
    }
    const int b = h.bits;
    const int c = h.compression;
    const bool kindRead =
        (b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32) &&
        (c == kUncompressed || (b == 4 && c == kRunLength4) || (b == 8 && c == kRunLength8) ||
         ((b == 16 || b == 32) && c == kBitFields));
    const qint64 side = qAbs(static_cast<qint64>(h.height));
    if (!kindRead || h.height == INT_MIN || h.width <= 0 || h.height == 0 ||
        h.width * side > 16384LL * 16384)
        return std::nullopt;
    h.fields = Fields(h, bytes);
    return h;
}

// Where Qt's reader starts reading the pixels: just after the info header as its length states
// it (wherever the reader stands where that place is before the file's start), the bit masks of
// a Windows 3 or OS/2 header and the colours; at the place the file header gives where that lies
// further on. Empty where Qt's reader refuses the colours.
std::optional<qint64> PixelsStart(const BitmapHeader& h) {
    qint64 at = kFileHeaderBytes + h.infoBytes;
    if (at < 0) at = h.headersEnd;
    if (h.compression == kBitFields && h.infoBytes < 108) at += 12;
    if (h.bits <= 8) {
        const qint64 colours = h.colours != 0 ? h.colours : 1 << h.bits;
        if (colours < 1 || colours > 256) return std::nullopt;
        at += colours * (h.infoBytes == 12 ? 3 : 4);
    }
    return std::max<qint64>(at, h.pixelsAt);
}

// The bytes of a picture that a decoder wrote, one bit each. Codes mostly write each run right
// after the one before: such runs are gathered into one range, marked once it ends.
class WrittenBytes {
public:
    explicit WrittenBytes(qint64 bytes) : words_((bytes + 63) / 64) {}

    void mark(qint64 from, qint64 count) {
        if (from != pendingEnd_) {
            markPending();
            pendingStart_ = from;
            pendingEnd_ = from;
        }
        pendingEnd_ += count;
    }

    bool allMarked(qint64 from, qint64 count) {
        markPending();
        for (qint64 at = from, end = from + count; at < end;) {
            const qint64 bit = at % 64;
            const qint64 n = std::min(end - at, 64 - bit);
            if ((words_[at / 64] & Bits(bit, n)) != Bits(bit, n)) return false;
            at += n;
        }
        return true;
    }

private:
    void markPending() {
        for (qint64 at = pendingStart_; at < pendingEnd_;) {
            const qint64 bit = at % 64;
            const qint64 n = std::min(pendingEnd_ - at, 64 - bit);
            words_[at / 64] |= Bits(bit, n);
            at += n;
        }
        pendingStart_ = pendingEnd_;
    }

    // n bits (1 to 64) from the bit given on.
    static quint64 Bits(qint64 from, qint64 n) {
        return (n == 64 ? ~quint64{0} : (quint64{1} << n) - 1) << from;
    }

    std::vector<quint64> words_;
    qint64 pendingStart_ = 0;  // the range written but not yet marked
    qint64 pendingEnd_ = 0;
};

// What the run-length codes that the device reads, from where it stands, write of a picture of
// the size, as Qt's reader follows them. Where a code that writes pixels is cut off by the end
// of the file, Qt's reader makes them up from bytes it read before, or from memory. Qt's reader
// writes the rows from the bottom up into a picture of 1 byte a pixel, each row padded to 4 bytes,
// and bounds each run only by the end of the first row it wrote: a run past the end of a later row
// goes on into the rows it wrote before, and may write pixels that codes there passed over. So the
// bytes written are noted, one bit each. It stops at the end of the picture (code 0, 1), the end of
// the last line (code 0, 0), or the end of the file; a jump (code 0, 2) that takes it past the
// picture's right or top edge takes it to that edge.
enum class Codes { WriteEveryPixel, EndWithTheFile, PassOverPixels };

Codes FollowCodes(QIODevice& file, qint64 width, qint64 height, bool fourBits) {
    ByteReader codes(file);
    const qint64 rowBytes = (width + 3) / 4 * 4;
    // The rows in memory from the top of the picture down: the first written is the last.
    const qint64 end = (height - 1) * rowBytes + width;
    WrittenBytes written(height * rowBytes);
    qint64 x = 0;
    qint64 y = 0;
    bool fileEnded = false;
    // Writes a run of count pixels, as far as the bound lets it; how many it wrote.
    const auto write = [&](qint64 count) {
        const qint64 at = (height - 1 - y) * rowBytes + x;
        const qint64 n = std::min(count, end - at);
        written.mark(at, n);
        x += n;
        return n;
    };
    while (y < height) {
        // Runs of one colour within a row, most of the codes of most files, taken straight from
        // the piece in hand. Runs that reach the bound write nothing after it: they write as one
        // run of their lengths added up.
        const QByteArrayView runs = codes.inHand();
        qint64 lengths = 0;
        qsizetype i = 0;
        for (; i + 1 < runs.size() && runs[i] != 0; i += 2)
            lengths += static_cast<unsigned char>(runs[i]);
        write(lengths);
        codes.skip(i);
        const int count = codes.next();
        if (count < 0) {
            fileEnded = true;
            break;
        }
        if (count > 0) {  // count pixels of the colours of the next byte
            const qint64 n = write(count);
            if (codes.next() < 0 && n > 0) return Codes::EndWithTheFile;
            continue;
        }
        const int escape = codes.next();
        if (escape < 0 || escape == 1) {
            fileEnded = escape < 0;
            break;
        }
        if (escape == 0) {  // the end of the line
            x = 0;
            ++y;
        } else if (escape == 2) {
            const int right = codes.next();
            const int up = codes.next();
            if (up < 0) {  // nothing is written after it
                fileEnded = true;
                break;
            }
            x = std::min(x + right, width - 1);
            y = std::min(y + up, height - 1);
        } else {  // escape pixels as they are, padded to 2 bytes
            const qint64 n = write(escape);
            if (!codes.take(fourBits ? (n + 1) / 2 : n, nullptr)) return Codes::EndWithTheFile;
            if (fourBits ? (n & 3) == 1 || (n & 3) == 2 : (n & 1) == 1) codes.next();
        }
    }
    for (qint64 row = 0; row < height; ++row) {
        if (!written.allMarked(row * rowBytes, width))
            return fileEnded ? Codes::EndWithTheFile : Codes::PassOverPixels;
    }
    return Codes::WriteEveryPixel;
}

}  // namespace

BitmapPixels ReadBitmapPixels(QIODevice& file, qint64 mostPixels) {
    const std::optional<BitmapHeader> header = ReadHeader(file);
    if (!header) return {};
    const qint64 width = header->width;
    const qint64 height = qAbs(static_cast<qint64>(header->height));
    BitmapPixels bitmap;
    bitmap.size = QSize(header->width, static_cast<int>(height));
    bitmap.fields = header->fields;
    if (header->compression == kBitFields && header->infoBytes < 108) {
        const qint64 masksAt = kFileHeaderBytes + header->infoBytes;
        bitmap.masksMissing = header->pixelsAt >= masksAt && header->pixelsAt < masksAt + 12;
    }
    const std::optional<qint64> start = PixelsStart(*header);
    if (!start || width * height > mostPixels) return bitmap;
    const int c = header->compression;
    if (c == kRunLength8 || c == kRunLength4) {
        const Codes codes = *start >= file.size() || !file.seek(*start)
                                ? Codes::EndWithTheFile
                                : FollowCodes(file, width, height, c == kRunLength4);
        bitmap.missing = codes != Codes::WriteEveryPixel;
        bitmap.codesPassOver = codes == Codes::PassOverPixels;
    } else {
        const qint64 bits = header->bits;
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        // Qt's reader reads the rows of 1 and 8 bits straight into the picture, and keeps what it
        // read of the last even where its padding is missing; it reads the others into a row of
        // its own first, which it keeps only when it read it whole.
        const qint64 lastRowBytes = bits == 1 || bits == 8 ? (width * bits + 7) / 8 : rowBytes;
        bitmap.missing = *start + (height - 1) * rowBytes + lastRowBytes > file.size();
    }
    return bitmap;
}

}  // namespace pictures
