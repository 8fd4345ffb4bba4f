#pragma once
// The transparent colour of a PNG picture of 16-bit RGB pixels, which Qt's PNG reader reads wrong.
//
// A PNG of RGB pixels (colour type 2) may name one colour as transparent in a tRNS chunk. Qt's
// reader then expects libpng to give it four 16-bit samples a pixel, but libpng gives three, so
// the rows come out squeezed and shifted: a wrong picture. Without the chunk Qt reads such a
// picture right, so the decoder is given the file with its tRNS chunks turned into private
// chunks that it passes over, and the colour is made transparent afterwards, as libpng would make
// it: every pixel whose three samples equal the chunk's exactly.
//
// Which tRNS chunk counts is libpng's to say. It reads the chunks before the pixels (the first
// IDAT chunk) in order, passes over a tRNS chunk whose length is not 6 or whose check sum does
// not hold, takes the first sound one and passes over every later one as a duplicate; a PLTE
// chunk (a suggested palette) after the one it took cancels it, and the picture has no
// transparent colour. Every sound tRNS chunk before the pixels is one libpng would take once
// those before it are hidden, so each of them is hidden.

#include <QByteArray>
#include <QIODevice>
#include <optional>

namespace pictures {

struct PngTransparentColour {
    quint16 red = 0;
    quint16 green = 0;
    quint16 blue = 0;
};

struct PngTransparency {
    // There is a tRNS chunk libpng would take, which Qt's reader must not be given: the file is
    // to be read through PngWithoutTransparentColour.
    bool hidden = false;
    // The colour libpng makes transparent: that of the first sound tRNS chunk, unless a PLTE
    // chunk cancels it.
    std::optional<PngTransparentColour> colour;
};

// The transparency of the PNG file that the device reads (from its start), where Qt's reader reads
// it wrong: that of a picture of 16-bit RGB pixels. Nothing for any other PNG, nor for a file
// that is no PNG. Reads the chunks up to the first of the pixels (IDAT), a piece at a time, and
// leaves the device wherever it stopped.
PngTransparency SixteenBitRgbTransparency(QIODevice& device);

// A device that reads as the PNG file does, but for every sound tRNS chunk before the pixels,
// which reads as a private chunk that decoders pass over ("trNs"), its check sum made anew. It
// finds those chunks as its reads pass them, walking the chunks forward from the start, and holds
// a piece of the file of at most 64 KiB: a read before the chunks it has walked walks them again
// from the start. It reads the file from its own position, so the file must not be read by
// anything else while it is in use.
class PngWithoutTransparentColour : public QIODevice {
public:
    explicit PngWithoutTransparentColour(QIODevice& png);

    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 pieceEnd() const { return pieceAt_ + piece_.size(); }
    // Makes the piece hold the file's bytes up to `to`, as far as the file has them, keeping the
    // bytes it holds from `keep` on (and what was renamed in them); a piece that starts past
    // `keep`, or ends before it, is dropped for a new one from `keep` on.
    void hold(qint64 keep, qint64 to);
    // Looks at the chunk at chunkAt_, which the piece holds from its start as far as it needs:
    // renames it in the piece where libpng would take it, and moves on past it, or ends the walk.
    void walkChunk();
    // Makes the piece hold the byte at `at`, as it reads through this device.
    void moveTo(qint64 at);

    QIODevice& png_;
    const qint64 size_;
    qint64 pngAt_ = -1;  // where the file stands, unknown at first
    // A piece of the file's bytes, as they read through this device where they belong to chunks
    // before chunkAt_, and as they stand in the file from there on.
    QByteArray piece_;
    qint64 pieceAt_ = 0;
    // The next chunk to look at; once the walk is over, where it ended (the first pixels, or
    // where the chunks stop making sense), with no chunk after it to rename.
    qint64 chunkAt_;
    bool walked_ = false;
    // The last chunk looked at, and whether it was renamed: a read that starts within it needs
    // no walk from the start, and one past it none at all.
    qint64 lastAt_ = 0;
    bool lastRenamed_ = false;
};

}  // namespace pictures
