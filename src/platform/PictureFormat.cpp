#include "platform/PictureFormat.h"

#include <QByteArrayView>

namespace platform {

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

// An icon or cursor file: 0, then 1 for an icon or 2 for a cursor, then the count of pictures it
// holds, which is at least one. A TGA picture of true colour starts as a cursor does, but with
// 0 where the count would be.
QString IconHeld(const QByteArray& start) {
    if (start.size() < 6 || !start.startsWith(QByteArrayView("\0\0", 2)) || start[3] != 0 ||
        (start[4] == 0 && start[5] == 0))
        return {};
    if (start[2] == 1) return QStringLiteral("a Windows icon (ICO)");
    if (start[2] == 2) return QStringLiteral("a Windows cursor (CUR)");
    return {};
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

PictureFormat PictureFormatOf(const QByteArray& start) {
    for (const KnownFormat& known : kKnown) {
        if (Has(start, known.signature) &&
            (known.alsoNeeded.bytes.isEmpty() || Has(start, known.alsoNeeded)))
            return {QByteArray(known.decoder), QString::fromLatin1(known.holds)};
    }
    if (IsNetpbm(start)) return {{}, QStringLiteral("a Netpbm picture (PBM, PGM or PPM)")};
    if (const QString icon = IconHeld(start); !icon.isEmpty()) return {{}, icon};
    if (IsSvg(start)) return {{}, QStringLiteral("an SVG drawing")};
    return {};
}

QString FormatNotReadReason(const PictureFormat& format) {
    const QString holds =
        format.holds.isEmpty() ? QStringLiteral("no picture of a known format") : format.holds;
    return QStringLiteral("it holds %1; only PNG, JPEG, GIF, TIFF and BMP pictures are read")
        .arg(holds);
}

}  // namespace platform
