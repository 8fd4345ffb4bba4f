#include "pictures/PictureFormat.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QtEndian>
#include <algorithm>

namespace pictures {

namespace {

// Bytes that stand at a place in a file.
struct Signature {
    qint64 at = 0;
    QByteArrayView bytes;
};

// All the characters of the literal but its closing zero, zeros within it included.
template <qsizetype N>
constexpr Signature At(qint64 at, const char (&bytes)[N]) {
    return {at, QByteArrayView(bytes, N - 1)};
}

struct KnownFormat {
    Signature signature;
    Signature alsoNeeded;  // a second signature the file must have too; none when empty
    const char* decoder;   // empty for a format that is not read
    const char* holds;     // for a format that is not read
};

// The signatures of the formats read, and of the common ones that are not.
const KnownFormat kKnown[] = {
    {At(0, "\x89PNG\r\n\x1a\n"), {}, "png", ""},
    {At(0, "\xff\xd8"), {}, "jpeg", ""},  // the start marker, all the JPEG decoder asks
    {At(0, "GIF87a"), {}, "gif", ""},
    {At(0, "GIF89a"), {}, "gif", ""},
    {At(0, "II*\0"), {}, "tiff", ""},
    {At(0, "MM\0*"), {}, "tiff", ""},
    {At(0, "II+\0"), {}, "tiff", ""},  // BigTIFF
    {At(0, "MM\0+"), {}, "tiff", ""},
    {At(0, "BM"), {}, "bmp", ""},
    {At(0, "\x8aMNG\r\n\x1a\n"), {}, "", "an MNG animation"},
    {At(0, "\x8bJNG\r\n\x1a\n"), {}, "", "a JNG picture"},
    {At(0, "RIFF"), At(8, "WEBP"), "", "a WebP picture"},
    {At(0, "icns"), {}, "", "an Apple icon (ICNS)"},
    {At(4, "ftypavif"), {}, "", "an AVIF picture"},
    {At(4, "ftypheic"), {}, "", "a HEIF picture"},
    {At(4, "ftypheix"), {}, "", "a HEIF picture"},
    {At(4, "ftypmif1"), {}, "", "a HEIF picture"},
    {At(0, "\0\0\0\x0cjP  \r\n\x87\n"), {}, "", "a JPEG 2000 picture"},
    {At(0, "/* XPM */"), {}, "", "an XPM picture"},
    // A PICT file's 512 bytes for the application, its length and frame (10 bytes), then its
    // version: 0x0011 0x02FF for version 2, 0x1101 for version 1.
    {At(522, "\0\x11\x02\xff"), {}, "", "a Mac PICT picture"},
    {At(522, "\x11\x01"), {}, "", "a Mac PICT picture"},
};

bool Has(const QByteArray& start, const Signature& s) {
    return start.size() >= s.at + s.bytes.size() &&
           QByteArrayView(start).sliced(s.at, s.bytes.size()) == s.bytes;
}

// "P1" to "P6" and a blank or line end: the Netpbm formats (PBM, PGM, PPM as text or binary).
bool IsNetpbm(const QByteArray& start) {
    return start.size() >= 3 && start[0] == 'P' && start[1] >= '1' && start[1] <= '6' &&
           QByteArrayView(" \t\r\n").contains(start[2]);
}

// The picture data of an icon or cursor file's entry: a PNG file, or a bitmap without its file
// header, whose own header starts with its length (12 for the oldest, 40 for the common one, up
// to 124) and states one plane.
bool IsIconPicture(const QByteArray& data) {
    if (data.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n"))) return true;
    if (data.size() < 16) return false;
    const quint32 headerBytes = qFromLittleEndian<quint32>(data.constData());
    const int planesAt = headerBytes == 12 ? 8 : 12;
    const bool known = headerBytes == 12 || headerBytes == 40 || headerBytes == 52 ||
                       headerBytes == 56 || headerBytes == 64 || headerBytes == 108 ||
                       headerBytes == 124;
    return known && qFromLittleEndian<quint16>(data.constData() + planesAt) == 1;
}

// An icon or cursor file, told by its directory as a whole: two reserved bytes of 0, 1 for an
// icon or 2 for a cursor, the count of pictures it holds (at least one), then an entry of 16
// bytes for each, whose reserved byte is 0 and whose picture lies within the file, past the
// directory, and begins as a PNG file or a bitmap's header. Other files can start as one does (a
// TGA picture of true colour starts 0, 0, 2) and even hold a directory that fits the file, but
// not pictures where it says. The first 16 bytes of each entry's picture are read where they lie
// (as many reads as the directory, already read, has entries), and the device is put back where
// it stood.
QString IconHeld(QIODevice& file, const QByteArray& start) {
    if (start.size() < 6 || !start.startsWith(QByteArrayView("\0\0", 2)) || start[3] != 0)
        return {};
    const int type = start[2];
    if (type != 1 && type != 2) return {};
    const int count = qFromLittleEndian<quint16>(start.constData() + 4);
    constexpr qint64 kEntryBytes = 16;
    const qint64 directoryBytes = 6 + kEntryBytes * count;
    const QByteArray directory = file.peek(directoryBytes);
    if (count == 0 || directory.size() < directoryBytes || file.isSequential()) return {};
    const qint64 stood = file.pos();
    const qint64 fileBytes = file.size() - stood;
    bool pictures = true;
    for (int i = 0; i < count && pictures; ++i) {
        const char* entry = directory.constData() + 6 + kEntryBytes * i;
        const qint64 bytes = qFromLittleEndian<quint32>(entry + 8);
        const qint64 at = qFromLittleEndian<quint32>(entry + 12);
        pictures = entry[3] == 0 && bytes > 0 && at >= directoryBytes && at + bytes <= fileBytes &&
                   file.seek(stood + at) && IsIconPicture(file.read(std::min<qint64>(bytes, 16)));
    }
    if (!file.seek(stood) || !pictures) return {};
    return type == 1 ? QStringLiteral("a Windows icon (ICO)")
                     : QStringLiteral("a Windows cursor (CUR)");
}

// An SVG drawing: XML text (after a byte-order mark and blanks, an XML declaration, a comment, a
// document type or the drawing's own element) that holds an <svg element within its start.
bool IsSvg(const QByteArray& start) {
    QByteArrayView text(start);
    if (text.startsWith("\xef\xbb\xbf")) text = text.sliced(3);
    text = text.trimmed();
    const bool xml = text.startsWith("<?xml") || text.startsWith("<!--") ||
                     text.startsWith("<!DOCTYPE svg") || text.startsWith("<svg");
    return xml && text.contains("<svg");
}

}  // namespace

PictureFormat PictureFormatOf(QIODevice& file) {
    const QByteArray start = file.peek(kPictureFormatBytes);
    for (const KnownFormat& known : kKnown) {
        if (Has(start, known.signature) &&
            (known.alsoNeeded.bytes.isEmpty() || Has(start, known.alsoNeeded)))
            return {QByteArray(known.decoder), QString::fromLatin1(known.holds)};
    }
    if (IsNetpbm(start)) return {{}, QStringLiteral("a Netpbm picture (PBM, PGM or PPM)")};
    if (const QString icon = IconHeld(file, start); !icon.isEmpty()) return {{}, icon};
    if (IsSvg(start)) return {{}, QStringLiteral("an SVG drawing")};
    return {};
}

PictureFormat PictureFormatOf(const QByteArray& content) {
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return PictureFormatOf(buffer);
}

QString FormatNotReadReason(const PictureFormat& format) {
    const QString holds =
        format.holds.isEmpty() ? QStringLiteral("no picture of a known format") : format.holds;
    return QStringLiteral("it holds %1; only PNG, JPEG, GIF, TIFF and BMP pictures are read")
        .arg(holds);
}

}  // namespace pictures
