#pragma once
// The made-up photograph of PhotoFiles.h as a GIF, written byte by byte.

#include <QByteArray>
#include <QImage>

// The photograph in its 256 colours (PhotoPalette) as a GIF89a of one frame, its pixels coded as
// giflib's encoder codes them: LZW strings of up to 12-bit codes, the table started anew (a clear
// code) whenever it is full.
QByteArray PhotoGif(const QImage& photo);
