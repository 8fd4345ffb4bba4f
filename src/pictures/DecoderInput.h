#pragma once
// The device a decoder reads a picture through, over the file or over another device: it tells
// whether the decoder gave up because memory ran out.
//
// Decoders meet a failed allocation in their own ways. Most give up at once; some go on without
// what they could not hold (libpng warns that it has no room for a text chunk and reads on), and
// may then give up for a reason of their own. A decoder that went on reads on: so an allocation
// that failed after the decoder's last read is why it gave up, and one before it is not.

#include <QIODevice>

namespace pictures {

class DecoderInput : public QIODevice {
public:
    // How the decoder's reads reach the source.
    enum class Reads {
        // Each as the decoder makes it, so that the last is known exactly: for decoders that may
        // read on after an allocation failed. They read in pieces of a chunk or a block.
        AsMade,
        // Ahead of the decoder, in blocks, as a file is read: for a decoder that gives up at the
        // first allocation that fails, for which the last block is as good as the last read. Qt's
        // BMP reader takes RLE codes a byte at a time, and each read made on its own costs it
        // several times the decoding.
        Ahead,
    };

    // Reads the source, from its start; the source must stay open while this lives.
    explicit DecoderInput(QIODevice& source, Reads reads = Reads::AsMade);

    // True where an allocation failed (AllocationFailures.h) since the decoder last read.
    bool allocationFailedSinceLastRead() const;

    bool isSequential() const override { return false; }
    qint64 size() const override { return source_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    unsigned long long failuresAtLastRead_;
};

}  // namespace pictures
