#include "pictures/JpegHeader.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>

#include "pictures/ByteReader.h"

namespace pictures {

namespace {

constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;
constexpr int kApp1 = 0xE1;
// DHP, with which a hierarchical JPEG starts, before its first frame.
constexpr int kHierarchicalStart = 0xDE;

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

// Markers that stand alone, with no length after them, as the decoder reads them. The restart
// markers (0xD0 to 0xD7) and TEM (0x01) stand alone by the standard. The reserved codes 0x02 to
// 0xBF the decoder meets in two ways: where a restart marker is due in a scan, it takes one for a
// stray marker and looks on for the next marker, reading no length (so the bytes after it may
// hold whole scans); anywhere else it gives up, and no more scans are started. Taking them as
// standing alone wherever they are finds every marker the decoder finds in the first case.
bool StandsAlone(int marker) {
    return marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD7);
}

// The frame markers, which say the kind of JPEG: 0xC0 to 0xCF but DHT (0xC4), JPG (0xC8) and
// DAC (0xCC).
bool IsFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsLossless(int frame) {
    return IsFrame(frame) && (frame & 3) == 3;
}

bool IsHierarchical(int frame) {
    return frame == kHierarchicalStart || (IsFrame(frame) && (frame & 7) >= 5);
}

// The kinds the decoder reads: baseline, extended and progressive, of Huffman or arithmetic
// codes, at 8 bits a sample. It gives up at the frame of any other kind, and at the first scan
// of a frame of other bits a sample.
bool KindIsRead(const JpegHeader& header) {
    return !IsLossless(header.frame) && !IsHierarchical(header.frame) && header.precision == 8;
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

QString JpegKindNotReadReason(const JpegHeader& header) {
    if (header.frame == 0 || KindIsRead(header)) return {};
    QString kind;
    if (IsHierarchical(header.frame)) kind = QStringLiteral("hierarchical ");
    if (IsLossless(header.frame)) kind += QStringLiteral("lossless ");
    // A frame too short to state its bits a sample is broken: the decoder says so itself.
    if (kind.isEmpty() && header.precision == 0) return {};
    if (kind.isEmpty()) kind = QStringLiteral("%1-bit ").arg(header.precision);
    return QStringLiteral(
               "it is a %1JPEG picture; only 8-bit baseline, extended and "
               "progressive JPEG pictures are read")
        .arg(kind);
}

JpegHeader ReadJpegHeader(QIODevice& device, int mostScans) {
    JpegHeader header;
    ByteReader in(device);
    // The decoder takes only a file that begins with its start marker.
    if (in.next() != 0xFF || in.next() != kStartOfImage) return header;
    bool exifSeen = false;
    for (;;) {
        // Markers are found as the decoder finds them, both between segments and in a scan's
        // coded data, which it reads up to the next marker whatever the scan holds.
        const int marker = NextMarker(in);
        // The decoder stops at the end marker, and gives up at a second start marker.
        if (marker < 0 || marker == kEndOfImage || marker == kStartOfImage) return header;
        if (StandsAlone(marker)) continue;
        if (marker == kHierarchicalStart && header.frame == 0) {
            header.frame = marker;  // the decoder gives up here
            return header;
        }
        const int high = in.next();
        const int low = in.next();
        if (low < 0) return header;
        // Every other marker starts a segment, which the walk skips whole by its length: the
        // decoder reads each kind it knows (tables, frame, scan header, restart interval, APPn,
        // comment, DNL) to exactly that length or gives up, and gives up at the others (JPG,
        // EXP, the JPEG extensions 0xF0 to 0xFD). The length counts its own two bytes. The
        // decoder reads an APPn, comment or DNL segment whose length is 0 or 1 as empty, and
        // reads on right after the length; at any other segment of such a length it gives up.
        // Reading on as for the first finds every scan the decoder starts.
        const qint64 payloadBytes = std::max((high << 8 | low) - 2, 0);
        if (marker == kStartOfScan && ++header.scans > mostScans) return header;
        static constexpr char kExif[] = "Exif\0\0";
        constexpr qsizetype kExifBytes = sizeof kExif - 1;
        QByteArray payload;
        const bool firstFrame = IsFrame(marker) && header.frame == 0;
        const bool readIt = marker == kApp1 && !exifSeen;
        // Of a frame, only its first byte is needed: the bits a sample.
        const qint64 readBytes = readIt       ? payloadBytes
                                 : firstFrame ? std::min<qint64>(payloadBytes, 1)
                                              : 0;
        if (!in.take(readBytes, &payload) || !in.take(payloadBytes - readBytes, nullptr))
            return header;
        if (firstFrame) {
            header.frame = marker;
            header.precision = payload.isEmpty() ? 0 : static_cast<unsigned char>(payload[0]);
            // The decoder gives up at such a frame, or at the scan after it.
            if (!KindIsRead(header)) return header;
        }
        if (readIt && payload.startsWith(QByteArrayView(kExif, kExifBytes))) {
            exifSeen = true;
            header.orientation = ExifOrientation(QByteArrayView(payload).sliced(kExifBytes));
        }
    }
}

}  // namespace pictures
