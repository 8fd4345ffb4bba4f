#pragma once
// The transparent colour of a PNG picture of 16-bit RGB pixels, which Qt's PNG reader reads wrong.
//
// A PNG of RGB pixels (colour type 2) may name one colour as transparent in a tRNS chunk. Qt's
// reader then expects libpng to give it four 16-bit samples a pixel, but libpng gives three, so
// the rows come out squeezed and shifted: a wrong picture. Without the chunk Qt reads such a
// picture right, so the decoder is given the file with its tRNS chunk turned into a private
// chunk that it passes over, and the colour is made transparent afterwards, as libpng would make
// it: every pixel whose three samples equal the chunk's exactly.

#include <QByteArray>
#include <QIODevice>
#include <optional>

namespace pictures {

struct PngTransparentColour {
    quint16 red = 0;
    quint16 green = 0;
    quint16 blue = 0;
    // Where the tRNS chunk starts in the file (its length field).
    qint64 chunkAt = 0;
};

struct PngTransparency {
    // The colour libpng would take: that of the first tRNS chunk before the pixels, if it is of
    // the right length and its check sum holds (libpng passes over one that is not).
    std::optional<PngTransparentColour> colour;
    // The tRNS chunks before the pixels. PNG allows one; libpng takes the first sound one.
    int chunks = 0;
};

// The transparency of the PNG file that the device reads (from its start), where Qt's reader reads
// it wrong: that of a picture of 16-bit RGB pixels. Nothing for any other PNG, nor for a file
// that is no PNG. Reads the chunks up to the first of the pixels (IDAT), a piece at a time, and
// leaves the device wherever it stopped.
PngTransparency SixteenBitRgbTransparency(QIODevice& device);

// A device that reads as the file does, but for the tRNS chunk at the place given, which reads
// as a private chunk that decoders pass over, its check sum made anew. It reads the file from
// its own position, so the file must not be read by anything else while it is in use.
class PngWithoutTransparentColour : public QIODevice {
public:
    PngWithoutTransparentColour(QIODevice& png, const PngTransparentColour& colour);

    bool isSequential() const override { return false; }
    qint64 size() const override { return png_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& png_;
    qint64 pngAt_ = -1;  // where the file stands, unknown at first
    qint64 patchAt_;
    QByteArray patch_;  // the chunk's type, data and check sum as they read
};

}  // namespace pictures
