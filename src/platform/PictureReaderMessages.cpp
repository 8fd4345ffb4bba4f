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
                .arg(Quoted(picture_))
                .arg(Count(leftOutBytes_));
        sink_(summary.toUtf8());
    }
    ended_ = true;
}

void PictureReaderMessages::passLine() {
    if (lineCut_) line_ += " [...]";
    line_ += '\n';
    sink_(line_);
    line_.clear();
    lineCut_ = false;
    ++shown_;
}

}  // namespace platform
