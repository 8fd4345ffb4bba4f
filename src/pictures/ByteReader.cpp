/*
 * Reads the device into one piece at a time, refilling it whenever the walk reaches the piece's
 * end.
 */
#include "pictures/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace pictures {

bool ByteReader::toNextFF() {
    for (;;) {
        const char* start = piece_.constData() + at_;
        if (const void* found =
                std::memchr(start, 0xFF, static_cast<size_t>(piece_.size() - at_))) {
            at_ += static_cast<const char*>(found) - start;
            return true;
        }
        // The whole piece is passed over first, so that taken() counts its bytes.
        at_ = piece_.size();
        if (!fill()) return false;
    }
}

bool ByteReader::take(qint64 count, QByteArray* out) {
    while (count > 0) {
        if (at_ == piece_.size() && !fill()) return false;
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(count, piece_.size() - at_));
        if (out) out->append(piece_.constData() + at_, n);
        at_ += n;
        count -= n;
    }
    return true;
}

bool ByteReader::fill() {
    constexpr qint64 kPiece = 64 * 1024;
    // Every call comes once the piece is all taken, so all of its bytes count as taken.
    before_ += piece_.size();
    piece_.resize(kPiece);
    const qint64 got = device_.read(piece_.data(), kPiece);
    // A read error (-1) leaves an empty piece, which ends the walk as the device's end does.
    piece_.resize(std::max<qint64>(got, 0));
    at_ = 0;
    return got > 0;
}

}  // namespace pictures
