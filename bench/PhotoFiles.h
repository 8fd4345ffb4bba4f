#pragma once
// Ordinary picture files of a made-up photograph, 8192 x 8192 pixels, as cameras, editors and
// scanners write them: the yardstick the slowest files a drop admits are measured against.

#include <QByteArray>
#include <QImage>
#include <array>

// The photograph: smooth gradients and broad waves of colour, with noise over them spanning
// noiseSpan levels (a fixed sequence, so every run makes the same picture). 256 MiB.
QImage Photo(int noiseSpan = 32);

// The photograph's 256 colours, for the pictures that index them (a palette PNG, a GIF, an 8-bit
// BMP): 3 bits of red, 3 of green and 2 of blue; and a pixel's index among them, its colour cut to
// those bits.
std::array<QRgb, 256> PhotoPalette();
int PhotoIndex(QRgb pixel);

// A 16-bit sample of the photograph: its 8-bit sample above 8 bits of noise, as the samples of a
// scanner that keeps 16 bits end in noise (a fixed function of the pixel and its channel).
quint16 DeepSample(int sample, int x, int y, int channel);

// The photograph cut out, as alpha: opaque in a disc about the middle of a side x side picture,
// fading to transparent over a ring around it, transparent beyond.
int CutOutAlpha(int x, int y, int side);

// The photograph in Qt's own JPEG writer at quality 90, progressive or not, in colour (the chroma
// halved each way, all Qt's writer does) or grey. Empty when it cannot be written.
QByteArray QtJpeg(const QImage& photo, bool progressive, bool grey = false);

// How libjpeg's own encoder stores the colour of LibjpegProgressiveJpeg.
enum class JpegColour {
    FullResolution,  // YCbCr, no component reduced
    Cmyk,            // the photograph's complement as cyan, magenta and yellow, and black
};

// The photograph from libjpeg's own encoder at quality 90, progressive with libjpeg's usual
// progression (10 scans in colour, 18 in CMYK): the layouts of colour Qt's writer cannot write.
QByteArray LibjpegProgressiveJpeg(const QImage& photo, JpegColour colour);

// How libtiff's writer stores the colour of LibtiffTiff.
enum class TiffColour {
    Grey,
    Rgb,
    Rgb16,  // of 16 bits a sample (DeepSample)
    YCbCr,  // the chroma halved each way, for JPEG only
    Cmyk,   // the photograph's complement as cyan, magenta and yellow, and black
};

// The photograph as a TIFF as libtiff writes it (as tiffcp -c does): compressed as the TIFF code
// says (7 JPEG, at quality 90; 34925 LZMA, ...), in strips of libtiff's default height, or tiles of
// tileSide x tileSide pixels where that is above 0. Empty when it cannot be written.
QByteArray LibtiffTiff(const QImage& photo, TiffColour colour, int compression = 7,
                       int tileSide = 0);
