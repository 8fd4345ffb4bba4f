#include "pictures/PngTransparentColour.h"

#include <QtEndian>
#include <algorithm>

#include "pictures/ByteReader.h"

namespace pictures {

namespace {

constexpr int kSignatureBytes = 8;
constexpr int kHeaderBytes = 13;
constexpr int kChunkHeadBytes = 8;  // length and type
constexpr int kColourKeyBytes = 6;  // three 16-bit samples
// A tRNS chunk of an RGB picture whole: length, type, the colour, check sum.
constexpr int kColourKeyChunkBytes = kChunkHeadBytes + kColourKeyBytes + 4;
// PNG's longest chunk: lengths above it are broken, and libpng gives up there.
constexpr quint32 kLongestChunk = 0x7FFFFFFFu;
// A private, ancillary, safe-to-copy chunk type (lower case first, second and last letter) that
// no decoder knows, so it passes over it.
constexpr char kPrivateType[] = "trNs";
// The most of the file the renaming device holds at a time.
constexpr qint64 kPieceBytes = 64 * 1024;

// CRC-32 as PNG computes it over a chunk's type and data.
quint32 Crc32(QByteArrayView bytes) {
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

quint16 Sample(QByteArrayView bytes, int at) {
    return qFromBigEndian<quint16>(bytes.data() + at);
}

enum class ChunkKind {
    // Where libpng stops reading chunks: the first pixels (IDAT), the end (IEND, where libpng
    // gives up), a length past PNG's longest, or the end of the file.
    End,
    // A tRNS chunk libpng takes, unless it has taken one already: of a colour's length, its
    // check sum sound (libpng passes over an ancillary chunk whose check sum does not hold).
    SoundColourKey,
    // A PLTE chunk that libpng reads as a suggested palette (1 to 256 entries of 3 bytes); one
    // after the tRNS chunk libpng took cancels it.
    Palette,
    Other,
};

struct Chunk {
    ChunkKind kind = ChunkKind::End;
    qint64 bytes = 0;  // the whole chunk: length, type, data, check sum
};

// What libpng makes of a chunk before the pixels of a 16-bit RGB picture, from its first bytes:
// up to kColourKeyChunkBytes, fewer only where the file ends first.
Chunk LookAt(QByteArrayView first) {
    if (first.size() < kChunkHeadBytes) return {};
    const quint32 length = qFromBigEndian<quint32>(first.data());
    const QByteArrayView type = first.sliced(4, 4);
    if (type == "IDAT" || type == "IEND" || length > kLongestChunk) return {};
    const qint64 bytes = qint64{length} + 12;
    if (type == "tRNS" && length == kColourKeyBytes) {
        if (first.size() < kColourKeyChunkBytes) return {};  // the file ends within it
        const bool sound = qFromBigEndian<quint32>(first.data() + 8 + kColourKeyBytes) ==
                           Crc32(first.sliced(4, 4 + kColourKeyBytes));
        return {sound ? ChunkKind::SoundColourKey : ChunkKind::Other, bytes};
    }
    if (type == "PLTE" && length % 3 == 0 && length >= 3 && length <= 3 * 256)
        return {ChunkKind::Palette, bytes};
    return {ChunkKind::Other, bytes};
}

// The tRNS chunk whole (kColourKeyChunkBytes) renamed to the private type, its check sum made
// anew over the new type and the same colour.
void Rename(char* chunk) {
    std::copy_n(kPrivateType, 4, chunk + 4);
    qToBigEndian(Crc32(QByteArrayView(chunk + 4, 4 + kColourKeyBytes)),
                 chunk + 8 + kColourKeyBytes);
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

    bool taken = false;  // libpng took a tRNS chunk, and passes over every later one
    for (;;) {
        bytes.clear();
        in.take(kChunkHeadBytes, &bytes);
        if (bytes.size() == kChunkHeadBytes && bytes.sliced(4, 4) == "tRNS" &&
            qFromBigEndian<quint32>(bytes.constData()) == kColourKeyBytes)
            in.take(kColourKeyBytes + 4, &bytes);
        const Chunk chunk = LookAt(bytes);
        switch (chunk.kind) {
            case ChunkKind::End:
                return found;
            case ChunkKind::SoundColourKey:
                found.hidden = true;
                if (!taken) {
                    found.colour = PngTransparentColour{Sample(bytes, 8), Sample(bytes, 10),
                                                        Sample(bytes, 12)};
                }
                taken = true;
                break;
            case ChunkKind::Palette:
                if (taken) found.colour.reset();
                break;
            case ChunkKind::Other:
                break;
        }
        if (!in.take(chunk.bytes - bytes.size(), nullptr)) return found;
    }
}

PngWithoutTransparentColour::PngWithoutTransparentColour(QIODevice& png)
    : png_(png), size_(png.size()), chunkAt_(kSignatureBytes) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void PngWithoutTransparentColour::hold(qint64 keep, qint64 to) {
    const bool keeps = keep >= pieceAt_ && keep <= pieceEnd();
    if (keeps && to <= pieceEnd()) return;
    if (!keeps) {
        piece_.clear();
        pieceAt_ = keep;
    } else if (keep > pieceAt_) {
        piece_.remove(0, keep - pieceAt_);
        pieceAt_ = keep;
    }
    if (pngAt_ != pieceEnd()) {
        if (!png_.seek(pieceEnd())) {
            pngAt_ = -1;
            return;
        }
        pngAt_ = pieceEnd();
    }
    qsizetype held = piece_.size();
    // A piece, or what is left of the file where that is less.
    qint64 wanted = std::max(to - pieceEnd(), std::min(kPieceBytes - held, size_ - pieceEnd()));
    piece_.resize(held + wanted);
    while (wanted > 0) {
        const qint64 got = png_.read(piece_.data() + held, wanted);
        if (got <= 0) {
            if (got < 0) pngAt_ = -1;
            break;
        }
        held += got;
        wanted -= got;
        pngAt_ += got;
    }
    piece_.resize(held);
}

void PngWithoutTransparentColour::walkChunk() {
    const qint64 from = chunkAt_ - pieceAt_;
    char* first = piece_.data() + from;
    const Chunk chunk = LookAt(QByteArrayView(
        first, std::min<qint64>(kColourKeyChunkBytes, piece_.size() - from)));
    if (chunk.kind == ChunkKind::End) {
        walked_ = true;
        return;
    }
    lastAt_ = chunkAt_;
    lastRenamed_ = chunk.kind == ChunkKind::SoundColourKey;
    if (lastRenamed_) Rename(first);
    chunkAt_ += chunk.bytes;
}

void PngWithoutTransparentColour::moveTo(qint64 at) {
    if (at < chunkAt_) {
        if (at < lastAt_) {
            // Which chunks before it were renamed is not kept: they are walked again.
            chunkAt_ = kSignatureBytes;
            lastAt_ = 0;
            lastRenamed_ = false;
            walked_ = false;
        } else if (lastRenamed_) {
            chunkAt_ = lastAt_;
            walked_ = false;
        }
    }
    while (!walked_ && chunkAt_ <= at) {
        hold(chunkAt_, chunkAt_ + kColourKeyChunkBytes);
        walkChunk();
    }
    // A chunk that holds the byte and was renamed is held from its start already; any other
    // reads as the file does.
    if (at < pieceAt_ || at >= pieceEnd()) hold(at, at + 1);
}

qint64 PngWithoutTransparentColour::readData(char* data, qint64 maxSize) {
    // Qt's PNG reader reads the rest of a read that comes back short into the same place again,
    // over what it got: every read is filled, as far as the file goes.
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 at = pos() + done;
        if (at < pieceAt_ || at >= pieceEnd()) {
            moveTo(at);
            if (at < pieceAt_ || at >= pieceEnd()) break;  // the end of the file
        }
        // What the piece holds, handed out once each chunk whose type (which renaming changes)
        // starts within it has been looked at. The piece may grow by a chunk's first bytes
        // meanwhile, which the next round hands out.
        const qint64 end = std::min(pieceEnd(), at + maxSize - done);
        while (!walked_ && chunkAt_ + 4 < end) {
            hold(std::min(at, chunkAt_), chunkAt_ + kColourKeyChunkBytes);
            walkChunk();
        }
        std::copy_n(piece_.constData() + (at - pieceAt_), end - at, data + done);
        done += end - at;
    }
    return done == 0 && pngAt_ < 0 ? -1 : done;
}

}  // namespace pictures
