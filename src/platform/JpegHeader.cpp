#include "platform/JpegHeader.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;
constexpr int kApp1 = 0xE1;

// The device's bytes one by one or in runs, read in pieces of 64 KiB.
class ByteReader {
public:
    explicit ByteReader(QIODevice& device) : device_(device) {}

    // The next byte, or -1 at the end.
    int next() {
        if (at_ == piece_.size() && !fill()) return -1;
        return static_cast<unsigned char>(piece_[at_++]);
    }

    // Moves to the next 0xFF byte without taking it; false at the end.
    bool toNextFF() {
        for (;;) {
            const char* start = piece_.constData() + at_;
            if (const void* found =
                    std::memchr(start, 0xFF, static_cast<size_t>(piece_.size() - at_))) {
                at_ += static_cast<const char*>(found) - start;
                return true;
            }
            at_ = piece_.size();
            if (!fill()) return false;
        }
    }

    // The next count bytes, appended to out; false when the device ends first.
    bool take(qsizetype count, QByteArray* out) {
        while (count > 0) {
            if (at_ == piece_.size() && !fill()) return false;
            const qsizetype n = std::min(count, piece_.size() - at_);
            if (out) out->append(piece_.constData() + at_, n);
            at_ += n;
            count -= n;
        }
        return true;
    }

private:
    bool fill() {
        constexpr qint64 kPiece = 64 * 1024;
        piece_.resize(kPiece);
        const qint64 got = device_.read(piece_.data(), kPiece);
        piece_.resize(std::max<qint64>(got, 0));
        at_ = 0;
        return got > 0;
    }

    QIODevice& device_;
    QByteArray piece_;
    qsizetype at_ = 0;
};

// The next marker as the decoder finds it: bytes up to a 0xFF are skipped (the data of a scan,
// or garbage the decoder passes over with a warning), so are the 0xFF bytes that pad before a
// marker, and 0xFF 0x00 is a data byte, not a marker. -1 at the end.
int NextMarker(ByteReader& in) {
    for (;;) {
        if (!in.toNextFF()) return -1;
        int code = in.next();
        while (code == 0xFF) code = in.next();
        if (code != 0) return code;
    }
}

// Markers that stand alone, with no length after them: the restart markers and TEM.
bool StandsAlone(int marker) {
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

}  // namespace

int ExifOrientation(QByteArrayView tiff) {
    if (tiff.size() < 8) return 0;
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM")) return 0;
    const auto u16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(tiff.data() + at)
                      : qFromBigEndian<quint16>(tiff.data() + at);
    };
    const auto u32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(tiff.data() + at)
                      : qFromBigEndian<quint32>(tiff.data() + at);
    };
    if (u16(2) != 42) return 0;
    const qint64 directory = u32(4);
    if (directory > tiff.size() - 2) return 0;
    const int entries = u16(directory);
    for (int i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + 12LL * i;
        if (entry > tiff.size() - 12) return 0;
        if (u16(entry) != 0x0112) continue;
        constexpr quint16 kShort = 3;
        if (u16(entry + 2) != kShort || u32(entry + 4) < 1) return 0;
        const int orientation = u16(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : 0;
    }
    return 0;
}

JpegHeader ReadJpegHeader(QIODevice& device, int mostScans) {
    JpegHeader header;
    ByteReader in(device);
    // The decoder takes only a file that begins with its start marker.
    if (in.next() != 0xFF || in.next() != kStartOfImage) return header;
    bool exifSeen = false;
    for (;;) {
        const int marker = NextMarker(in);
        // A second start marker is an error to the decoder, which stops there.
        if (marker < 0 || marker == kEndOfImage || marker == kStartOfImage) return header;
        if (StandsAlone(marker)) continue;
        const int high = in.next();
        const int low = in.next();
        if (low < 0) return header;
        const int length = (high << 8) | low;  // with its own two bytes
        if (length < 2) return header;
        if (marker == kStartOfScan && ++header.scans > mostScans) return header;
        static constexpr char kExif[] = "Exif\0\0";
        constexpr qsizetype kExifBytes = sizeof kExif - 1;
        QByteArray payload;
        const bool readIt = marker == kApp1 && !exifSeen;
        if (!in.take(length - 2, readIt ? &payload : nullptr)) return header;
        if (readIt && payload.startsWith(QByteArrayView(kExif, kExifBytes))) {
            exifSeen = true;
            header.orientation = ExifOrientation(QByteArrayView(payload).sliced(kExifBytes));
        }
    }
}

}  // namespace platform
