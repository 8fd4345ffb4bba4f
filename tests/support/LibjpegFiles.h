#pragma once
// JPEG files from libjpeg's own encoder, in the layouts of colour that Qt's writer cannot write:
// colour of full-resolution chroma, or of chroma halved across only, and CMYK.

#include <QByteArray>
#include <functional>

// How the file keeps its colour: its components, and how finely each is sampled.
enum class JpegSampling {
    Grey,          // one component
    Full,          // YCbCr, every component at full resolution (4:4:4)
    HalvedAcross,  // YCbCr, the chroma at half the resolution across (4:2:2)
    Halved,        // YCbCr, the chroma at half the resolution each way (4:2:0)
    Cmyk,          // cyan, magenta, yellow and black, at full resolution
};

// A JPEG file of the pixels (x, y) given as 0xRRGGBB (of grey, the red sample), or for CMYK as
// the four samples the file stores, 0xCCMMYYKK (Adobe's programs, whose way Qt's reader takes,
// store each ink inverted: 255 for none of it, 0 for all), at the quality, baseline or progressive
// (libjpeg's usual progression). Empty where libjpeg gives up.
QByteArray LibjpegWritten(int width, int height, JpegSampling sampling,
                          const std::function<quint32(int x, int y)>& pixel, int quality = 95,
                          bool progressive = false);
