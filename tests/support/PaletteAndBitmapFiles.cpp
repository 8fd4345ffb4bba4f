#include "PaletteAndBitmapFiles.h"

#include <QtEndian>
#include <algorithm>

namespace {

template <typename T>
void Append(QByteArray& bytes, T value) {
    char little[sizeof(T)];
    qToLittleEndian(value, little);
    bytes.append(little, sizeof(T));
}

void AppendRgb(QByteArray& bytes, quint32 rgb) {
    bytes += static_cast<char>((rgb >> 16) & 0xFF);
    bytes += static_cast<char>((rgb >> 8) & 0xFF);
    bytes += static_cast<char>(rgb & 0xFF);
}

}  // namespace

QByteArray GifPicture(int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                      const std::vector<quint32>& palette,
                      const std::function<int(int x, int y)>& index) {
    // The colour table holds 2^tableBits entries, the palette padded with black.
    int tableBits = 1;
    while ((size_t{1} << tableBits) < palette.size()) ++tableBits;
    QByteArray gif("GIF89a");
    Append<quint16>(gif, static_cast<quint16>(screenWidth));
    Append<quint16>(gif, static_cast<quint16>(screenHeight));
    gif += static_cast<char>(0x80 | (tableBits - 1));  // a global colour table
    gif += QByteArray(2, '\0');                        // background colour, aspect ratio
    for (size_t i = 0; i < (size_t{1} << tableBits); ++i)
        AppendRgb(gif, i < palette.size() ? palette[i] : 0);
    gif += ',';
    Append<quint16>(gif, 0);
    Append<quint16>(gif, 0);
    Append<quint16>(gif, static_cast<quint16>(frameWidth));
    Append<quint16>(gif, static_cast<quint16>(frameHeight));
    gif += '\0';

    // LZW, each pixel a code of its own: after a clear, each code but the first adds an entry to
    // the table, and the codes grow a bit once the entries reach twice the clear code. Clearing
    // after every clear - 2 pixels keeps them at codeBits.
    const int minimumCodeSize = std::max(2, tableBits);
    const quint32 clear = 1u << minimumCodeSize;
    const quint32 end = clear + 1;
    const int codeBits = minimumCodeSize + 1;
    QByteArray codes;
    quint64 pending = 0;
    int filled = 0;
    const auto put = [&](quint32 code) {
        pending |= static_cast<quint64>(code) << filled;
        filled += codeBits;
        while (filled >= 8) {
            codes += static_cast<char>(pending & 0xFF);
            pending >>= 8;
            filled -= 8;
        }
    };
    qint64 sinceClear = clear;  // a clear first
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            if (sinceClear >= clear - 2) {
                put(clear);
                sinceClear = 0;
            }
            put(static_cast<quint32>(index(x, y)));
            ++sinceClear;
        }
    }
    put(end);
    if (filled > 0) codes += static_cast<char>(pending & 0xFF);

    gif += static_cast<char>(minimumCodeSize);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += '\0';  // the end of the frame's data
    gif += ';';   // the end of the file
    return gif;
}

QByteArray BmpPicture(int width, int height, BmpStored stored,
                      const std::function<quint32(int x, int y)>& pixel,
                      const std::vector<quint32>& palette) {
    const bool indexed = stored == BmpStored::Palette8 || stored == BmpStored::Rle8;
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y) {
        const qsizetype rowStart = pixels.size();
        if (stored == BmpStored::Rle8) {
            for (int x = 0; x < width;) {
                const quint32 value = pixel(x, y);
                int run = 1;
                while (x + run < width && run < 255 && pixel(x + run, y) == value) ++run;
                pixels += static_cast<char>(run);
                pixels += static_cast<char>(value);
                x += run;
            }
            pixels += QByteArray(2, '\0');  // the end of the row
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const quint32 p = pixel(x, y);
            if (stored == BmpStored::Palette8) {
                pixels += static_cast<char>(p);
            } else if (stored == BmpStored::Rgb24) {
                Append<quint8>(pixels, static_cast<quint8>(p));  // blue, green, red
                Append<quint8>(pixels, static_cast<quint8>(p >> 8));
                Append<quint8>(pixels, static_cast<quint8>(p >> 16));
            } else {
                Append<quint32>(pixels, p);
            }
        }
        while ((pixels.size() - rowStart) % 4 != 0) pixels += '\0';
    }
    if (stored == BmpStored::Rle8) pixels += QByteArray("\0\1", 2);  // the end of the picture

    constexpr quint32 kFileHeader = 14;
    const quint32 infoHeader = stored == BmpStored::Argb32 ? 124 : 40;
    const quint32 paletteBytes = indexed ? 256 * 4 : 0;
    const quint32 offset = kFileHeader + infoHeader + paletteBytes;
    QByteArray bmp("BM");
    Append<quint32>(bmp, offset + static_cast<quint32>(pixels.size()));
    Append<quint32>(bmp, 0);
    Append<quint32>(bmp, offset);
    Append<quint32>(bmp, infoHeader);
    Append<qint32>(bmp, width);
    Append<qint32>(bmp, height);
    Append<quint16>(bmp, 1);  // planes
    Append<quint16>(bmp, indexed ? 8 : stored == BmpStored::Rgb24 ? 24 : 32);
    const quint32 compression = stored == BmpStored::Rle8 ? 1 : stored == BmpStored::Argb32 ? 3 : 0;
    Append<quint32>(bmp, compression);
    Append<quint32>(bmp, static_cast<quint32>(pixels.size()));
    Append<qint32>(bmp, 2835);  // 72 dots an inch, across and down
    Append<qint32>(bmp, 2835);
    Append<quint32>(bmp, indexed ? 256 : 0);  // colours used
    Append<quint32>(bmp, 0);                  // colours important
    if (stored == BmpStored::Argb32) {
        for (const quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            Append<quint32>(bmp, mask);
        bmp += "BGRs";                          // the colour space: sRGB
        bmp += QByteArray(36 + 12 + 16, '\0');  // end points, gamma, intent and profile
    }
    for (quint32 i = 0; i < paletteBytes / 4; ++i) {
        Append<quint32>(bmp, i < palette.size() ? (palette[i] & 0xFFFFFF) : 0);
    }
    return bmp + pixels;
}
