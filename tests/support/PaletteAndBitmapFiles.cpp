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

// A row of colour indexes as they are: 8 bits a pixel, or 4, or 1, packed from the high bits.
QByteArray Packed(const std::vector<quint32>& indexes, int bits) {
    QByteArray row;
    int filled = 0;
    quint32 current = 0;
    for (const quint32 index : indexes) {
        current = (current << bits) | index;
        filled += bits;
        if (filled == 8) {
            row += static_cast<char>(current);
            current = 0;
            filled = 0;
        }
    }
    if (filled > 0) row += static_cast<char>(current << (8 - filled));
    return row;
}

// The row of indexes in run-length codes of 8 or 4 bits: its first 5 pixels as they are, then a
// run for each stretch of one index, and the code that ends the row.
QByteArray RunLengthRow(const std::vector<quint32>& indexes, int bits) {
    QByteArray codes;
    const int width = static_cast<int>(indexes.size());
    int x = 0;
    if (width >= 3) {
        const int n = std::min(width, 5);
        codes += '\0';
        codes += static_cast<char>(n);
        QByteArray data = Packed({indexes.begin(), indexes.begin() + n}, bits);
        if (data.size() % 2 == 1) data += '\0';
        codes += data;
        x = n;
    }
    while (x < width) {
        int n = 1;
        while (x + n < width && n < 255 && indexes[x + n] == indexes[x]) ++n;
        codes += static_cast<char>(n);
        codes += static_cast<char>(bits == 8 ? indexes[x] : indexes[x] * 0x11);
        x += n;
    }
    return codes + QByteArray("\0\0", 2);
}

// The colour (0xAARRGGBB) as a pixel of direct colour of the kind stores it.
void AppendDirect(QByteArray& bytes, const BitmapKind& kind, quint32 colour) {
    const quint32 red = (colour >> 16) & 0xFF;
    const quint32 green = (colour >> 8) & 0xFF;
    const quint32 blue = colour & 0xFF;
    if (kind.bits == 16) {
        const bool fields = kind.compression == 3;  // 5, 6 and 5 bits; else 5 each
        Append<quint16>(
            bytes, static_cast<quint16>(fields ? (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3
                                               : (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3));
        return;
    }
    Append<quint8>(bytes, static_cast<quint8>(blue));
    Append<quint8>(bytes, static_cast<quint8>(green));
    Append<quint8>(bytes, static_cast<quint8>(red));
    if (kind.bits == 32) Append<quint8>(bytes, static_cast<quint8>(colour >> 24));
}

// The bit masks of red, green and blue, and of alpha in a Windows 4 or 5 header: of bit fields,
// or where given, in a Windows 4 or 5 header whatever the compression.
QByteArray Masks(const BitmapKind& kind) {
    QByteArray masks;
    const bool given = kind.masks != std::array<quint32, 4>{};
    if (kind.masksLeftOut || (kind.compression != 3 && !(given && kind.infoBytes >= 108)))
        return masks;
    const bool sixteen = kind.bits == 16;
    Append<quint32>(masks, given ? kind.masks[0] : sixteen ? 0xF800 : 0xFF0000);
    Append<quint32>(masks, given ? kind.masks[1] : sixteen ? 0x07E0 : 0xFF00);
    Append<quint32>(masks, given ? kind.masks[2] : sixteen ? 0x001F : 0xFF);
    if (kind.infoBytes >= 108)
        Append<quint32>(masks, given ? kind.masks[3] : sixteen ? 0 : 0xFF000000);
    return masks;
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
    GifCodePacker codes;
    qint64 sinceClear = clear;  // a clear first
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            if (sinceClear >= clear - 2) {
                codes.put(clear, codeBits);
                sinceClear = 0;
            }
            codes.put(static_cast<quint32>(index(x, y)), codeBits);
            ++sinceClear;
        }
    }
    codes.put(end, codeBits);

    gif += GifImageData(minimumCodeSize, codes.finish());
    gif += ';';  // the end of the file
    return gif;
}

void GifCodePacker::put(quint32 code, int bits) {
    pending_ |= static_cast<quint64>(code) << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
        bytes_ += static_cast<char>(pending_ & 0xFF);
        pending_ >>= 8;
        filled_ -= 8;
    }
}

QByteArray GifCodePacker::finish() {
    if (filled_ > 0) bytes_ += static_cast<char>(pending_ & 0xFF);
    filled_ = 0;
    pending_ = 0;
    return bytes_;
}

QByteArray GifImageData(int codeSize, const QByteArray& codes) {
    QByteArray data(1, static_cast<char>(codeSize));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        data += static_cast<char>(block.size());
        data += block;
    }
    data += '\0';  // the end of the frame's data
    return data;
}

QByteArray BmpFile(const BitmapKind& kind, int width, int height,
                   const std::function<quint32(int x, int y)>& pixel,
                   const std::vector<quint32>& palette) {
    const bool indexed = kind.bits <= 8;
    const bool runLength = kind.compression == 1 || kind.compression == 2;

    // The rows as stored: from the bottom up, unless from the top down.
    QByteArray pixels;
    const qint64 rowBytes = (static_cast<qint64>(width) * kind.bits + 31) / 32 * 4;
    for (int i = 0; i < height; ++i) {
        const int y = kind.topDown ? i : height - 1 - i;
        QByteArray row;
        if (indexed) {
            std::vector<quint32> indexes(width);
            for (int x = 0; x < width; ++x) indexes[x] = pixel(x, y);
            row = runLength ? RunLengthRow(indexes, kind.bits) : Packed(indexes, kind.bits);
        } else {
            for (int x = 0; x < width; ++x) AppendDirect(row, kind, pixel(x, y));
        }
        if (!runLength) row.append(rowBytes - row.size(), '\0');
        pixels += row;
    }
    if (runLength) pixels += QByteArray("\0\1", 2);
    return BmpFileHolding(kind, width, height, pixels, palette);
}

QByteArray BmpFileHolding(const BitmapKind& kind, int width, int height, const QByteArray& pixels,
                          const std::vector<quint32>& palette) {
    const bool indexed = kind.bits <= 8;
    QByteArray info;
    const int storedHeight = kind.topDown ? -height : height;
    Append<quint32>(info, static_cast<quint32>(kind.infoBytes));
    if (kind.infoBytes == 12) {
        Append<qint16>(info, static_cast<qint16>(width));
        Append<qint16>(info, static_cast<qint16>(storedHeight));
        Append<quint16>(info, 1);  // planes
        Append<quint16>(info, static_cast<quint16>(kind.bits));
    } else {
        Append<qint32>(info, width);
        Append<qint32>(info, storedHeight);
        Append<quint16>(info, 1);  // planes
        Append<quint16>(info, static_cast<quint16>(kind.bits));
        Append<quint32>(info, static_cast<quint32>(kind.compression));
        Append<quint32>(info, static_cast<quint32>(pixels.size()));
        Append<qint32>(info, 2835);  // 72 dots an inch, across and down
        Append<qint32>(info, 2835);
        Append<quint32>(info, 0);  // colours used: as many as the bits allow
        Append<quint32>(info, 0);  // colours important
    }
    if (kind.infoBytes == 64) info.append(kind.infoBytes - info.size(), '\0');
    info += Masks(kind);
    if (kind.infoBytes >= 108) {
        info.append(56 - info.size(), '\0');  // the masks take 16 bytes, unused where zero
        info += "BGRs";                       // the colour space: sRGB
        info.append(kind.infoBytes - info.size(), '\0');  // end points, gamma, intent, profile
    }
    const quint32 colours = indexed ? 1u << kind.bits : 0;
    for (quint32 i = 0; i < colours; ++i) {
        const quint32 colour = i < palette.size() ? palette[i] : 0;
        if (kind.infoBytes == 12) {
            AppendRgb(info, ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF));
        } else {
            Append<quint32>(info, colour & 0xFFFFFF);  // blue, green, red, 0
        }
    }

    QByteArray bmp("BM");
    const quint32 pixelsAt = static_cast<quint32>(14 + info.size());
    Append<quint32>(bmp, pixelsAt + static_cast<quint32>(pixels.size()));
    Append<quint32>(bmp, 0);
    Append<quint32>(bmp, pixelsAt);
    return bmp + info + pixels;
}

QByteArray PatternBmp(const BitmapKind& kind, int width, int height) {
    std::vector<quint32> palette;
    const int colours = kind.bits <= 8 ? 1 << kind.bits : 0;
    for (int i = 0; i < colours; ++i)
        palette.push_back(
            static_cast<quint32>((i * 53) % 256 << 16 | (i * 97) % 256 << 8 | (255 - i)));
    return BmpFile(
        kind, width, height,
        [&](int x, int y) -> quint32 {
            if (colours > 0) return static_cast<quint32>((x / 3 + y) % colours);
            return static_cast<quint32>((128 + (x + y) % 128) << 24 | (x + y) % 256 << 16 |
                                        (y * 7) % 256 << 8 | (x * 5) % 256);
        },
        palette);
}

QByteArray BmpPicture(int width, int height, BmpStored stored,
                      const std::function<quint32(int x, int y)>& pixel,
                      const std::vector<quint32>& palette) {
    switch (stored) {
        case BmpStored::Palette8:
            return BmpFile({8}, width, height, pixel, palette);
        case BmpStored::Rle8:
            return BmpFile({8, 1}, width, height, pixel, palette);
        case BmpStored::Rgb24:
            return BmpFile({24}, width, height, pixel);
        case BmpStored::Argb32:
            break;
    }
    return BmpFile({32, 3, 124}, width, height, pixel);
}
