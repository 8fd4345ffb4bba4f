#pragma once
// The levels of a bitmap's pixels of 16 and 32 bits, stretched to the full range.
//
// Such a pixel holds each of red, green, blue and alpha in a field of its bits, which a bit mask
// gives. Qt's BMP reader widens a field of n bits, fewer than 8, by shifting it left 8 - n bits,
// so that its top value falls short of 255: white of 5 bits comes out 248, every level up to 7 too
// dark, and an alpha of 1 bit that is set comes out half transparent (128). Other readers (PIL,
// ImageMagick) stretch the field to the full range, and so is it here: a value v of a field whose
// top value is max becomes v * 255 / max, rounded to the nearest level. Fields of 8 bits are read
// as they are. A field of more than 8 bits Qt's reader reads as 0 whatever it holds, and one whose
// mask has gaps as its bits shifted down times 256 / (the mask shifted down, plus 1): both are
// left so, the first having nothing left to stretch and the second no plain full range.

#include <QImage>
#include <QtGlobal>

namespace pictures {

// The bit masks Qt's BMP reader takes each channel of a pixel from: 0 where it takes none (red,
// green or blue then 0, alpha opaque).
struct BitmapFields {
    quint32 red = 0;
    quint32 green = 0;
    quint32 blue = 0;
    quint32 alpha = 0;
};

// The bits of the field the mask gives, where they stand together and are fewer than 8: a field
// Qt's BMP reader leaves short of the full range. 0 for any other mask, or none.
int NarrowFieldBits(quint32 mask);

// Stretches each field narrower than 8 bits to the full range, in the picture Qt's BMP reader
// read from a bitmap of these fields (of 32-bit colour, with alpha or without, as that reader
// gives it): one pass over the pixels, and none where no field is narrower.
void WidenNarrowFields(QImage& image, const BitmapFields& fields);

}  // namespace pictures
