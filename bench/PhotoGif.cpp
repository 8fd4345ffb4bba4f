#include "PhotoGif.h"

#include <QtEndian>
#include <vector>

#include "PhotoFiles.h"
#include "support/PaletteAndBitmapFiles.h"

namespace {

QByteArray LittleEndian16(int value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(static_cast<quint16>(value), bytes.data());
    return bytes;
}

// The photograph's indexes as giflib codes pixels of 8 bits: 0 to 255 a pixel, 256 clears the
// table, 257 ends, and every code from 258 a string of pixels in the table. Each code written
// adds to the table the string it stands for and the pixel after it; codes are 9 bits wide at
// first, a bit wider each time the table outgrows them, up to 12, and the table is cleared when
// it is full.
QByteArray LzwCodes(const QImage& photo) {
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    constexpr int kFirstString = 258;
    constexpr int kMostCode = 4095;
    // The table: the code of a string followed by a pixel's index, 0 where there is none; and
    // the entries made since it was last cleared.
    std::vector<quint16> next(static_cast<size_t>(kMostCode + 1) * 256, 0);
    std::vector<size_t> used;
    int free = kFirstString;
    int bits = 9;
    GifCodePacker codes;
    // The decoder's table is a code behind the encoder's: it widens its codes once the string
    // the code just read adds fills their width.
    const auto output = [&](int code) {
        codes.put(static_cast<quint32>(code), bits);
        if (free >= (1 << bits) && bits < 12) ++bits;
    };
    output(kClear);
    int string = -1;
    for (int y = 0; y < photo.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int index = PhotoIndex(row[x]);
            if (string < 0) {
                string = index;
                continue;
            }
            const size_t entry = static_cast<size_t>(string) * 256 + static_cast<size_t>(index);
            if (next[entry] != 0) {
                string = next[entry];
                continue;
            }
            output(string);
            if (free >= kMostCode) {
                output(kClear);
                for (const size_t e : used) next[e] = 0;
                used.clear();
                free = kFirstString;
                bits = 9;
            } else {
                next[entry] = static_cast<quint16>(free++);
                used.push_back(entry);
            }
            string = index;
        }
    }
    output(string);
    output(kEnd);
    return codes.finish();
}

}  // namespace

QByteArray PhotoGif(const QImage& photo) {
    QByteArray gif("GIF89a");
    gif += LittleEndian16(photo.width()) + LittleEndian16(photo.height());
    // A global table of 256 colours, of 8 bits a primary; background 0, no aspect ratio.
    gif += '\xF7';
    gif += QByteArray(2, '\0');
    for (const QRgb colour : PhotoPalette()) {
        gif += static_cast<char>(qRed(colour));
        gif += static_cast<char>(qGreen(colour));
        gif += static_cast<char>(qBlue(colour));
    }
    gif += ',' + LittleEndian16(0) + LittleEndian16(0) + LittleEndian16(photo.width()) +
           LittleEndian16(photo.height()) + '\0';
    gif += GifImageData(8, LzwCodes(photo));
    gif += ';';  // the end of the file
    return gif;
}
