#include "platform/PictureReaderMessages.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/Messages.h"
#include "platform/Numbers.h"

namespace platform {

namespace {

void WriteToStandardError(QByteArrayView line) {
    std::fwrite(line.data(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

QString Count(qint64 n) {
    return Format(static_cast<double>(n), QStringLiteral("###,###"));
}

// What a cut line ends with.
constexpr char kCutMark[] = " [...]";
constexpr qsizetype kCutMarkBytes = sizeof kCutMark - 1;

bool ContinuesACharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// How many bytes the character at the text's start takes in UTF-8, or 0 where its first byte
// begins no whole character: a byte that begins none, a character cut short, an overlong form, a
// surrogate or a code point past U+10FFFF. The range of the second byte rules out the last three.
qsizetype CharacterBytes(QByteArrayView text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    qsizetype size = 0;
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        if (lead == 0xE0) lowest = 0xA0;   // below, U+0800 written long
        if (lead == 0xED) highest = 0x9F;  // above, the surrogates U+D800 to U+DFFF
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        if (lead == 0xF0) lowest = 0x90;   // below, U+10000 written long
        if (lead == 0xF4) highest = 0x8F;  // above, past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < size) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < lowest || second > highest) return 0;
    for (qsizetype i = 2; i < size; ++i) {
        if (!ContinuesACharacter(text[i])) return 0;
    }
    return size;
}

// A text as a line shows it, and how many of the bytes it came from it shows.
struct Shown {
    QByteArray text;
    qsizetype taken = 0;
};

// Bytes of UTF-8 as a line shows them, as many as fit in `most` bytes: a control character, which
// would end the line or reach the terminal as a command, is written as an escape, and so is each
// byte that begins no whole character, and the backslash that begins an escape, so that no text
// reads as another. A character or an escape is shown whole or not at all; what is shown is UTF-8.
Shown Escaped(QByteArrayView bytes, qsizetype most = std::numeric_limits<qsizetype>::max()) {
    static constexpr char kHex[] = "0123456789abcdef";
    Shown shown;
    while (shown.taken < bytes.size()) {
        const QByteArrayView rest = bytes.sliced(shown.taken);
        const auto first = static_cast<unsigned char>(rest[0]);
        const qsizetype size = CharacterBytes(rest);
        const qsizetype taken = std::max<qsizetype>(size, 1);  // a byte of no character, alone
        // What is written as \xHH: a control character by its code point (a C1 one is C2 80 to
        // C2 9F), a byte of no character as it is.
        int code = -1;
        if (size == 0 || first < 0x20 || first == 0x7F) code = first;
        if (size == 2 && first == 0xC2 && static_cast<unsigned char>(rest[1]) <= 0x9F)
            code = static_cast<unsigned char>(rest[1]);
        char escape[4] = {'\\', 'x'};
        QByteArrayView piece = rest.first(taken);
        if (first == '\\') {
            piece = "\\\\";
        } else if (first == '\n') {
            piece = "\\n";
        } else if (first == '\r') {
            piece = "\\r";
        } else if (first == '\t') {
            piece = "\\t";
        } else if (code >= 0) {
            escape[2] = kHex[code >> 4];
            escape[3] = kHex[code & 0xF];
            piece = QByteArrayView(escape, sizeof escape);
        }
        if (piece.size() > most - shown.text.size()) break;
        shown.text += piece;
        shown.taken += taken;
    }
    return shown;
}

}  // namespace

PictureReaderMessages::PictureReaderMessages(QString picture, Sink sink)
    : picture_(std::move(picture)), sink_(sink ? std::move(sink) : Sink(WriteToStandardError)) {}

PictureReaderMessages::~PictureReaderMessages() {
    end();
}

void PictureReaderMessages::take(QByteArrayView bytes) {
    if (ended_) return;
    while (!bytes.isEmpty() && shown_ < kShownLines) {
        const qsizetype newline = bytes.indexOf('\n');
        const QByteArrayView part = newline < 0 ? bytes : bytes.first(newline);
        const qsizetype room = kLongestLine - line_.size();
        line_ += part.first(std::min(room, part.size()));
        if (part.size() > room) {
            lineCut_ = true;
            leftOutBytes_ += part.size() - room;
        }
        if (newline < 0) return;
        passLine();
        bytes = bytes.sliced(newline + 1);
    }
    if (bytes.isEmpty()) return;
    leftOutBytes_ += bytes.size();
    leftOutLines_ += std::count(bytes.begin(), bytes.end(), '\n');
    leftOutLineOpen_ = bytes.back() != '\n';
}

void PictureReaderMessages::end() {
    if (ended_) return;
    if (!line_.isEmpty() || lineCut_) passLine();
    if (leftOutLineOpen_) ++leftOutLines_;
    if (leftOutBytes_ > 0) {
        const QString summary =
            QStringLiteral(
                "velmora-picture-reader: %1 more %2 of messages on %3 left out; %4 "
                "bytes left out in all\n")
                .arg(Count(leftOutLines_))
                .arg(leftOutLines_ == 1 ? QStringLiteral("line") : QStringLiteral("lines"))
                .arg(Quoted(QString::fromUtf8(Escaped(picture_.toUtf8()).text)))
                .arg(Count(leftOutBytes_));
        sink_(summary.toUtf8());
    }
    ended_ = true;
}

void PictureReaderMessages::passLine() {
    Shown shown = Escaped(line_, kLongestLine);
    if (lineCut_ || shown.taken < line_.size()) {
        // The mark within the line's bytes, and the line cut where a character or an escape ends.
        shown = Escaped(line_, kLongestLine - kCutMarkBytes);
        leftOutBytes_ += line_.size() - shown.taken;
        shown.text += kCutMark;
    }
    shown.text += '\n';
    sink_(shown.text);
    line_.clear();
    lineCut_ = false;
    ++shown_;
}

}  // namespace platform
