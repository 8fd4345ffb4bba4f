#pragma once
// The made-up photograph of PhotoFiles.h as PNG files, as libpng writes them: every kind of PNG
// pixels the picture reader reads.

#include <QByteArray>
#include <QImage>

// The PNG colour types.
enum class PngColour { Grey, GreyAlpha, Rgb, Rgba, Palette };

// How LibpngPng stores the photograph.
struct PngLayout {
    PngColour colour = PngColour::Rgb;
    // Bits a sample, 8 or 16 (DeepSample); a palette's indexes are of 8.
    int depth = 8;
    // Adam7: seven passes over the picture, each of every so many pixels.
    bool interlaced = false;
    // RGB only: the photograph cut out (CutOutAlpha) on white, which a tRNS chunk names as the
    // transparent colour. The photograph itself is never white: its blue stays well below 255.
    bool transparentWhite = false;
};

// The photograph as a PNG in the layout, from libpng's writer with its own choice of filters
// for each row, deflated at zlib's quickest level (it writes a picture of 8192 x 8192 in a few
// seconds; the decoder's work hardly depends on the level). Grey is the photograph's grey
// (qGray), a palette its 256 colours (PhotoPalette); where there is alpha, the photograph is cut
// out (CutOutAlpha). Empty when it cannot be written.
QByteArray LibpngPng(const QImage& photo, PngLayout layout);
