#include "platform/PictureReaderMessages.h"

#include <algorithm>
#include <cstdio>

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

// How many of the text's first bytes, at most `most`, end at a whole character: where the cut
// falls inside a character of several bytes (UTF-8, of at most four), the character is left out
// whole. Bytes that are no UTF-8 are cut where they stand.
qsizetype WholeCharacters(QByteArrayView text, qsizetype most) {
    if (text.size() <= most) return text.size();
    qsizetype cut = most;
    while (cut > most - 3 && cut > 0 && ContinuesACharacter(text[cut])) --cut;
    return ContinuesACharacter(text[cut]) ? most : cut;
}

// The picture's name as a line shows it: a control character, which would end the line or reach
// the terminal as a command, is written as an escape, and so is the backslash that begins one.
QString Escaped(const QString& name) {
    QString shown;
    for (const QChar c : name) {
        if (c == u'\\') {
            shown += QStringLiteral("\\\\");
        } else if (c == u'\n') {
            shown += QStringLiteral("\\n");
        } else if (c == u'\r') {
            shown += QStringLiteral("\\r");
        } else if (c == u'\t') {
            shown += QStringLiteral("\\t");
        } else if (c.category() == QChar::Other_Control) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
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
                .arg(Quoted(Escaped(picture_)))
                .arg(Count(leftOutBytes_));
        sink_(summary.toUtf8());
    }
    ended_ = true;
}

void PictureReaderMessages::passLine() {
    if (lineCut_) {
        // The mark within the line's bytes, and the line cut where a character ends.
        const qsizetype kept = WholeCharacters(line_, kLongestLine - kCutMarkBytes);
        leftOutBytes_ += line_.size() - kept;
        line_.truncate(kept);
        line_ += kCutMark;
    }
    line_ += '\n';
    sink_(line_);
    line_.clear();
    lineCut_ = false;
    ++shown_;
}

}  // namespace platform
