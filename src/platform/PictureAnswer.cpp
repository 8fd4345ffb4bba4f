/*
 * Writes and reads the byte form of the reader's answer: the magic bytes, one kind byte, then
 * either a little-endian length and a UTF-8 reason, or four little-endian sizes and the raw
 * pixels. EncodePictureAnswer is the reader's side. DecodePictureAnswer accepts only bytes whose
 * every length and size match exactly. MostPictureAnswerBytes gives the largest answer a frame
 * allows, so a caller can cap how much output it collects.
 */
#include "platform/PictureAnswer.h"

#include <QtEndian>
#include <cstring>

namespace platform {

namespace {

// The answer starts with these bytes, then one byte for its kind.
constexpr char kMagic[] = "VELMORA-PICTURE-1";
// sizeof counts the literal's closing zero, which the answer does not carry.
constexpr qsizetype kMagicBytes = sizeof kMagic - 1;
constexpr char kPicture = 'P';
constexpr char kRefusal = 'R';
constexpr qsizetype kHeadBytes = kMagicBytes + 1;
// A picture: its own width and height, then the width and height of the pixels that follow.
constexpr qsizetype kPictureSizesBytes = 4 * 4;

// Writes four zero bytes, then the word over them in little-endian order, so the bytes do not
// depend on the machine.
void AppendWord(QByteArray& out, quint32 word) {
    out.append(4, '\0');
    qToLittleEndian(word, out.end() - 4);
}

quint32 WordAt(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// True when no channel of a pixel exceeds its alpha, as premultiplied colour has it.
bool Premultiplied(const QByteArray& pixels) {
    const char* p = pixels.constData();
    // Each pixel is read as a machine-order word with alpha in the top byte, as in
    // Format_ARGB32_Premultiplied.
    for (qsizetype at = 0; at + 4 <= pixels.size(); at += 4) {
        quint32 pixel = 0;
        std::memcpy(&pixel, p + at, 4);
        const quint32 alpha = pixel >> 24;
        if (((pixel >> 16) & 0xFF) > alpha || ((pixel >> 8) & 0xFF) > alpha ||
            (pixel & 0xFF) > alpha)
            return false;
    }
    return true;
}

bool Positive(QSize size) {
    return size.width() > 0 && size.height() > 0;
}

}  // namespace

QByteArray EncodePictureAnswer(const PictureAnswer& answer) {
    QByteArray out(kMagic, kMagicBytes);
    if (!answer.isRead()) {
        // Cut to kMostRefusalBytes, the longest reason DecodePictureAnswer takes. A non-empty
        // refusal always takes this branch, since isRead is true only for an empty one.
        const QByteArray reason = answer.refusal.toUtf8().left(kMostRefusalBytes);
        out.append(kRefusal);
        AppendWord(out, static_cast<quint32>(reason.size()));
        out.append(reason);
        return out;
    }
    out.append(kPicture);
    // Original width and height first, then the fitted ones, the order the decoder reads them into
    // sides.
    for (const int side : {answer.original.width(), answer.original.height(), answer.size.width(),
                           answer.size.height()}) {
        AppendWord(out, static_cast<quint32>(side));
    }
    out.append(answer.pixels);
    return out;
}

qint64 MostPictureAnswerBytes(QSize frame) {
    // Frame 100 x 50: 16 + 4 * 100 * 50 = 20016 bytes, larger than the 4100 a refusal can take,
    // plus the head.
    const qint64 picture = kPictureSizesBytes + 4LL * frame.width() * frame.height();
    return kHeadBytes + std::max<qint64>(picture, 4 + kMostRefusalBytes);
}

std::optional<PictureAnswer> DecodePictureAnswer(const QByteArray& bytes, QSize frame) {
    if (bytes.size() < kHeadBytes || !bytes.startsWith(QByteArrayView(kMagic, kMagicBytes)))
        return std::nullopt;
    const char kind = bytes[kMagicBytes];
    PictureAnswer answer;
    if (kind == kRefusal) {
        if (bytes.size() < kHeadBytes + 4) return std::nullopt;
        const quint32 length = WordAt(bytes, kHeadBytes);
        // An empty reason is refused, since it would read as a picture.
        if (length == 0 || length > kMostRefusalBytes ||
            bytes.size() != kHeadBytes + 4 + qsizetype{length})
            return std::nullopt;
        answer.refusal = QString::fromUtf8(bytes.sliced(kHeadBytes + 4));
        return answer;
    }
    if (kind != kPicture || bytes.size() < kHeadBytes + kPictureSizesBytes) return std::nullopt;
    quint32 sides[4];
    for (int i = 0; i < 4; ++i) {
        sides[i] = WordAt(bytes, kHeadBytes + 4 * i);
        // A larger side would not fit the int that QSize holds.
        if (sides[i] > 0x7FFFFFFFu) return std::nullopt;
    }
    answer.original = QSize(static_cast<int>(sides[0]), static_cast<int>(sides[1]));
    answer.size = QSize(static_cast<int>(sides[2]), static_cast<int>(sides[3]));
    // An original of 300 x 200 in a 256 x 256 frame must arrive as 256 x 200.
    if (!Positive(answer.original) || answer.size != answer.original.boundedTo(frame) ||
        !Positive(answer.size))
        return std::nullopt;
    // Computed in 64 bits so the product cannot overflow an int.
    const qint64 pixelBytes = 4LL * answer.size.width() * answer.size.height();
    if (bytes.size() != kHeadBytes + kPictureSizesBytes + pixelBytes) return std::nullopt;
    answer.pixels = bytes.sliced(kHeadBytes + kPictureSizesBytes);
    if (!Premultiplied(answer.pixels)) return std::nullopt;
    return answer;
}

}  // namespace platform
