#pragma once
// What passes between the program and its picture reader, the program of its own that decodes
// a dropped picture (platform/PictureReading.h says why): the reader is handed the picture file
// open as its standard input, and writes its answer on its standard output, either the picture
// reduced to the frame with the picture's own size, or why it is not read. The program takes
// nothing else from it: bytes that are not one whole answer of a picture that fits the frame are
// no answer.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

namespace platform {

// The longest picture file read: 1 GiB, twice the largest uncompressed picture within the pixel
// limit (8192 x 8192 at 16 bits per colour with alpha, 512 MiB), which leaves room for a TIFF's
// further pages and previews. It bounds the time a file can take, and the bytes of it a decoder
// holds (the TIFF reader holds a strip).
inline constexpr qint64 kMostPictureFileBytes = 1LL << 30;

// The longest reason for a refusal an answer may hold, in bytes of UTF-8.
inline constexpr qint64 kMostRefusalBytes = 4096;

struct PictureAnswer {
    // The picture fitted to the frame: size.width() x size.height() pixels of 32-bit colour with
    // premultiplied alpha, 4 bytes each in the machine's order (QImage's
    // Format_ARGB32_Premultiplied), the rows from the top down without gaps. Empty when refused.
    QSize size;
    QByteArray pixels;
    // The picture's own size, upright.
    QSize original;
    // Why the picture is not read; empty when it is.
    QString refusal;

    bool isRead() const { return refusal.isEmpty(); }
};

// The bytes of the answer, as the reader writes them.
QByteArray EncodePictureAnswer(const PictureAnswer& answer);

// The most bytes an answer for the frame may take.
qint64 MostPictureAnswerBytes(QSize frame);

// The answer the bytes hold, where they hold one whole answer for the frame: a refusal with a
// reason, or a picture of the frame's size or smaller, whose size is its own size bounded to the
// frame and whose pixels are premultiplied. Nothing otherwise.
std::optional<PictureAnswer> DecodePictureAnswer(const QByteArray& bytes, QSize frame);

}  // namespace platform
