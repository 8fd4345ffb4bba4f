#pragma once
// Reducing a picture to a smaller size by the average of all the pixels each new pixel covers,
// weighing those it covers in part by how much (an area average), on colours weighed by their
// alpha. Sampling a few source pixels for each new one (as bilinear smoothing does) skips most of
// a picture reduced by more than half: thin lines, a grid or a scale bar vanish or come back as
// stripes, and noise is hardly averaged. Here every source pixel counts, by the share of its area
// that lies in each new pixel.

#include <QImage>
#include <QSize>

namespace pictures {

// The picture reduced to the size, which is no larger than the picture either way: each pixel the
// area average of the picture's premultiplied colours it covers, each direction reduced on its
// own, rounded to the nearest level. The picture may be of any format; it is read a band of rows
// at a time, converted band by band where it is not already premultiplied colour, so that no copy
// of the whole is made. Colours of more than 8 bits a sample are averaged at 16 bits. The result is
// of 32-bit premultiplied colour; null where its memory could not be had.
QImage AreaAveraged(const QImage& picture, QSize size);

}  // namespace pictures
