#pragma once
// Which picture files the program decodes, decided from their first bytes, whatever their names
// say: PNG, JPEG, GIF, TIFF and BMP. Every other content is refused before any decoder sees it,
// since each other decoder brings sizes and memory of its own (an MNG animation or an icon may
// hold a picture far larger than its header says). For the common ones the refusal names what
// the file holds.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace pictures {

// How many bytes at the start of a file decide its format: a Mac PICT picture is known by its
// bytes 522 to 525, behind the 512 bytes that PICT files begin with. (An icon file is told by its
// whole directory, up to 1 MiB, and the first bytes of each picture it lists.)
inline constexpr qint64 kPictureFormatBytes = 526;

struct PictureFormat {
    // The decoder that reads it, by the name Qt's image readers know it by: "png", "jpeg", "gif",
    // "tiff" or "bmp"; empty for content that is not read.
    QByteArray decoder;
    // What content that is not read holds, with its article ("a WebP picture"); empty when it
    // is not known.
    QString holds;

    bool isRead() const { return !decoder.isEmpty(); }
};

// The format of the file that the device reads, from where it stands, which it peeks at without
// reading; for an icon file it seeks to the pictures listed and back (on a device that cannot
// seek, no icon file is told).
PictureFormat PictureFormatOf(QIODevice& file);

// The format of a file of this content.
PictureFormat PictureFormatOf(const QByteArray& content);

// Why a file of this format, which is not read, is refused.
QString FormatNotReadReason(const PictureFormat& format);

}  // namespace pictures
