#pragma once
// A device's bytes read forward one by one or in runs, a piece of 64 KiB at a time: a walk over
// a file's structure (a JPEG's markers, a PNG's chunks) that holds no more than a piece, and
// reads the file once, without a seek for each thing it skips.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

namespace pictures {

class ByteReader {
public:
    explicit ByteReader(QIODevice& device) : device_(device) {}

    // The next byte, or -1 at the end. Inline: walks take most bytes one by one.
    int next() {
        if (at_ == piece_.size() && !fill()) return -1;
        return static_cast<unsigned char>(piece_.constData()[at_++]);
    }

    // The bytes of the piece in hand not yet taken, the next piece where none are left; empty at
    // the end. For a walk that goes through many bytes at once: skip then takes them.
    QByteArrayView inHand() {
        if (at_ == piece_.size()) fill();
        return QByteArrayView(piece_).sliced(at_);
    }
    void skip(qsizetype count) { at_ += count; }

    // Moves to the next 0xFF byte without taking it; false at the end.
    bool toNextFF();

    // The next count bytes, appended to out (passed over where out is null); false when the
    // device ends first.
    bool take(qint64 count, QByteArray* out);

    // How many bytes were taken or passed over so far.
    qint64 taken() const { return before_ + at_; }

private:
    bool fill();

    QIODevice& device_;
    QByteArray piece_;
    qsizetype at_ = 0;
    qint64 before_ = 0;  // the bytes of the pieces before this one
};

}  // namespace pictures
