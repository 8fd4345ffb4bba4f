#pragma once
// How many scans libjpeg, the decoder behind Qt's JPEG reader, starts on a JPEG file: the
// reference the walk over a JPEG's markers is checked against.

#include <QByteArray>

// The scans libjpeg starts on the bytes, decoding them in buffered-image mode (each scan read
// into the picture's coefficients as it comes, as Qt's reader does for a progressive JPEG) until
// the end of the picture, its first error, or one scan past `most`. A scan counts once the
// decoder has begun to read its coded data; a picture it gives up on before that counts 0. -1
// when the picture is larger than mostPixels, which is not decoded. The decoder's warnings are
// not written anywhere.
int LibjpegScans(const QByteArray& jpeg, int most, long long mostPixels = 1LL << 20);
