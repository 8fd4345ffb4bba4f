#include "BitmapFiles.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace {

template <typename T>
void Put(QByteArray& bytes, T value) {
    char le[sizeof(T)];
    qToLittleEndian<T>(value, le);
    bytes.append(le, sizeof(T));
}

// The colour index of the pixel, of as many colours as there are.
int Index(int x, int y, int colours) {
    return (x / 3 + y) % colours;
}

// A row of colour indexes as they are: 8 bits a pixel, or two pixels a byte.
QByteArray Packed(const std::vector<int>& indexes, int bits) {
    QByteArray row;
    int filled = 0;
    unsigned current = 0;
    for (const int index : indexes) {
        current = (current << bits) | static_cast<unsigned>(index);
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

// The row of indexes in run-length codes of 8 or 4 bits, its first 5 pixels as they are.
QByteArray RunLengthRow(const std::vector<int>& indexes, int bits) {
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

// The pixel as the bits of direct colour store it.
QByteArray DirectPixel(const BitmapKind& kind, int x, int y) {
    QByteArray pixel;
    const bool withMasks = kind.compression == 3;
    if (kind.bits == 16) {
        const quint16 value = static_cast<quint16>(x * 37 + y * 101);
        Put<quint16>(pixel, withMasks ? value : value & 0x7FFF);
        return pixel;
    }
    pixel += static_cast<char>(x * 5);
    pixel += static_cast<char>(y * 7);
    pixel += static_cast<char>(x + y);
    if (kind.bits == 32) pixel += static_cast<char>(withMasks ? 128 + (x + y) % 128 : 0);
    return pixel;
}

}  // namespace

QByteArray BitmapFile(const BitmapKind& kind, int width, int height) {
    const bool indexed = kind.bits <= 8;
    const int colours = indexed ? 1 << kind.bits : 0;
    const bool runLength = kind.compression == 1 || kind.compression == 2;

    // The rows as stored: from the bottom up, unless from the top down.
    QByteArray pixels;
    const qint64 rowBytes = (static_cast<qint64>(width) * kind.bits + 31) / 32 * 4;
    for (int i = 0; i < height; ++i) {
        const int y = kind.topDown ? i : height - 1 - i;
        QByteArray row;
        if (indexed) {
            std::vector<int> indexes(width);
            for (int x = 0; x < width; ++x) indexes[x] = Index(x, y, colours);
            row = runLength ? RunLengthRow(indexes, kind.bits) : Packed(indexes, kind.bits);
        } else {
            for (int x = 0; x < width; ++x) row += DirectPixel(kind, x, y);
        }
        if (!runLength) row.append(rowBytes - row.size(), '\0');
        pixels += row;
    }
    if (runLength) pixels += QByteArray("\0\1", 2);

    QByteArray info;
    const int storedHeight = kind.topDown ? -height : height;
    Put<quint32>(info, static_cast<quint32>(kind.infoBytes));
    if (kind.infoBytes == 12) {
        Put<qint16>(info, static_cast<qint16>(width));
        Put<qint16>(info, static_cast<qint16>(storedHeight));
        Put<quint16>(info, 1);
        Put<quint16>(info, static_cast<quint16>(kind.bits));
    } else {
        Put<qint32>(info, width);
        Put<qint32>(info, storedHeight);
        Put<quint16>(info, 1);
        Put<quint16>(info, static_cast<quint16>(kind.bits));
        Put<quint32>(info, static_cast<quint32>(kind.compression));
        Put<quint32>(info, static_cast<quint32>(pixels.size()));
        Put<qint32>(info, 2835);  // 72 dots an inch, across and down
        Put<qint32>(info, 2835);
        Put<quint32>(info, 0);  // colours: as many as the bits allow
        Put<quint32>(info, 0);
    }
    // The bit masks of red, green and blue, and of alpha in a Windows 4 or 5 header.
    QByteArray masks;
    if (kind.compression == 3) {
        const bool five = kind.bits == 16;
        Put<quint32>(masks, five ? 0xF800 : 0xFF0000);
        Put<quint32>(masks, five ? 0x07E0 : 0xFF00);
        Put<quint32>(masks, five ? 0x001F : 0xFF);
        if (kind.infoBytes >= 108) Put<quint32>(masks, kind.bits == 32 ? 0xFF000000 : 0);
    }
    if (kind.infoBytes >= 108) {
        info += masks;
        info.append(16 - masks.size(), '\0');
        info.append(kind.infoBytes - info.size(), '\0');  // colour space, gamma, intent, profile
    } else {
        info += masks;
    }
    for (int i = 0; i < colours; ++i) {
        info += static_cast<char>(255 - i);  // blue, green, red
        info += static_cast<char>(i * 97);
        info += static_cast<char>(i * 53);
        if (kind.infoBytes != 12) info += '\0';
    }

    QByteArray file("BM");
    const quint32 pixelsAt = static_cast<quint32>(14 + info.size());
    Put<quint32>(file, pixelsAt + static_cast<quint32>(pixels.size()));
    Put<quint32>(file, 0);
    Put<quint32>(file, pixelsAt);
    return file + info + pixels;
}
