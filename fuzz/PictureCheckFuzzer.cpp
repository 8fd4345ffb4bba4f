// libFuzzer target of the checks a dropped picture passes before Qt's decoders see it, besides the
// JPEG walk: the format check (icons and cursors told by their directory), the walk over a PNG's
// chunks for the transparent colour of 16-bit RGB pixels, the device that hides its tRNS chunks
// from Qt's reader, and the TIFF directory check. Any bytes go to all of them.
//
// - The walk must find the transparent colour libpng takes, and whether libpng takes a tRNS chunk
//   at all, wherever libpng reads the chunks before the pixels of a 16-bit RGB picture.
// - The device must read the same bytes however it is read (in one piece, in short reads, after a
//   read somewhere else and a seek back), and read as the file does but for sound tRNS chunks
//   before the first IDAT chunk, each renamed "trNs" with a sound check sum; libpng must find no
//   tRNS chunk in what it reads of a 16-bit RGB picture, and read it as far as it reads the file.
// - The TIFF check must find a size only in a file the format check takes for a TIFF, and count
//   no fewer decoded pixels than the picture has.
// - The bitmap check (its header walk, and its walk over run-length codes) must find a bitmap only
//   in a file the format check takes for a BMP, and agree with Qt's BMP reader where the bitmap
//   is small enough to read quickly, as its test does: a bitmap it finds whole Qt's reader reads
//   whole (or refuses), and one it finds missing pixels Qt's reader leaves some unwritten or
//   makes them up from past the file's end (or refuses). Qt's reader must give a picture with
//   alpha just where the check finds a mask for alpha, and levels of a field of n bits, fewer than
//   8, shifted left 8 - n bits, as the stretching of those fields takes them (which runs too).
//
// libpng, libtiff and Qt are built without the fuzzer's coverage; the seeds (fuzz/picture-corpus)
// bring the files they take. Memory and undefined behaviour are the sanitizers' to catch.

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <tiffio.h>

#include "LibpngPixels.h"
#include "PictureFixtures.h"
#include "QtBmpReading.h"
#include "pictures/BitmapFields.h"
#include "pictures/BitmapPixels.h"
#include "pictures/PictureFile.h"
#include "pictures/PictureFormat.h"
#include "pictures/PngTransparentColour.h"
#include "pictures/TiffDecoder.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "picture_check_fuzzer: %s\n", what);
    std::abort();
}

// The chunk at `at` is whole in the bytes, of this type and length, and its check sum holds.
bool SoundChunk(const QByteArray& bytes, qint64 at, QByteArrayView type, quint32 length) {
    if (at + 12 + qint64{length} > bytes.size()) return false;
    const char* chunk = bytes.constData() + at;
    return qFromBigEndian<quint32>(chunk) == length && QByteArrayView(chunk + 4, 4) == type &&
           qFromBigEndian<quint32>(chunk + 8 + length) ==
               Crc32(QByteArray(chunk + 4, 4 + qint64{length}));
}

// The bytes read through the renaming device: `piece` bytes a read; after first reading a few
// bytes at `detour` and seeking back to the start, where detour is not negative.
QByteArray ReadThrough(QByteArray file, qint64 piece, qint64 detour = -1) {
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    pictures::PngWithoutTransparentColour device(buffer);
    if (detour >= 0) {
        device.seek(detour);
        device.read(piece);
        device.seek(0);
    }
    QByteArray out;
    for (;;) {
        const QByteArray got = device.read(piece);
        if (got.isEmpty()) return out;
        out += got;
        if (out.size() > file.size()) fail("the device reads more than the file holds");
    }
}

// What read through the device may differ from the file: only the type and the check sum of a
// sound tRNS chunk of a colour's length before the first IDAT chunk, the type made "trNs" and
// the check sum sound again. Every such chunk is renamed.
void CheckRenames(const QByteArray& file, const QByteArray& read) {
    qint64 at = 8;  // past the signature
    bool pixels = false;
    while (!pixels && at + 8 <= file.size()) {
        const quint32 length = qFromBigEndian<quint32>(file.constData() + at);
        const QByteArrayView type(file.constData() + at + 4, 4);
        if (type == "IDAT" || type == "IEND" || length > 0x7FFFFFFFu) break;
        const qint64 end = std::min<qint64>(at + 12 + qint64{length}, file.size());
        const bool renamed = QByteArrayView(read).sliced(at, end - at) !=
                             QByteArrayView(file).sliced(at, end - at);
        const bool sound = SoundChunk(file, at, "tRNS", 6);
        if (renamed != sound) fail(sound ? "a sound tRNS chunk not renamed" : "a chunk changed");
        if (renamed) {
            if (!SoundChunk(read, at, "trNs", 6)) fail("a renamed chunk that is not sound");
            if (QByteArrayView(read).sliced(at + 8, 6) != QByteArrayView(file).sliced(at + 8, 6))
                fail("a renamed chunk's colour changed");
        }
        at = end;
    }
    if (QByteArrayView(read).sliced(at) != QByteArrayView(file).sliced(at))
        fail("bytes past the chunks before the pixels changed");
}

// The chunks up to the pixels each end within the file. libpng gives up on a file of a chunk that
// does not, but only once it has set aside (and cleared) as much memory as the chunk claims: up
// to 2 GiB for a few bytes, which would make most runs of the fuzzer out of memory or slow.
bool ChunksFit(const QByteArray& file) {
    for (qint64 at = 8; at + 8 <= file.size();) {
        const quint32 length = qFromBigEndian<quint32>(file.constData() + at);
        const QByteArrayView type(file.constData() + at + 4, 4);
        if (type == "IDAT" || type == "IEND") return true;
        at += 12 + qint64{length};
        if (at > file.size()) return false;
    }
    return true;
}

void CheckPng(const QByteArray& file, qint64 readLength) {
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const pictures::PngTransparency found = pictures::SixteenBitRgbTransparency(buffer);

    const QByteArray read = ReadThrough(file, file.size() + 1);
    if (read.size() != file.size()) fail("the device reads a length other than the file's");
    if (ReadThrough(file, readLength) != read) fail("short reads read other bytes");
    if (ReadThrough(file, readLength, (file.size() * readLength) / 20) != read)
        fail("a read elsewhere and a seek back change the bytes");
    CheckRenames(file, read);

    // A header of 16-bit RGB pixels, first as it must be; where libpng reads the chunks after it
    // up to the pixels, the walk must find what libpng finds.
    const bool sixteenBitRgb = file.size() > 25 && file.sliced(12, 4) == "IHDR" &&
                               file[24] == 16 && file[25] == 2;
    if (!sixteenBitRgb && (found.hidden || found.colour))
        fail("a transparent colour where there is none to hide");
    if (!sixteenBitRgb || !ChunksFit(file)) return;
    const LibpngColourKey libpng = LibpngTransparentColour(file);
    if (!libpng.read) return;
    if (found.hidden != libpng.held) fail("hides tRNS chunks where libpng takes none, or not");
    if (found.colour.has_value() != libpng.colour.has_value())
        fail("a colour libpng does not take");
    if (found.colour && (found.colour->red != (*libpng.colour)[0] ||
                         found.colour->green != (*libpng.colour)[1] ||
                         found.colour->blue != (*libpng.colour)[2]))
        fail("another colour than libpng takes");
    const LibpngColourKey through = LibpngTransparentColour(read);
    if (through.held) fail("libpng takes a tRNS chunk through the device");
    if (!through.read) fail("libpng gives up through the device");
}

void CheckTiff(const QByteArray& file, const pictures::PictureFormat& format) {
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const pictures::TiffStorage storage =
        pictures::ReadTiffStorage(buffer, pictures::kMostTiffBlocks);
    if (!storage.size.isValid()) return;
    if (format.decoder != "tiff") fail("a TIFF directory in a file not taken for a TIFF");
    if (storage.blocks < 0 || !std::isfinite(storage.decodedPixels) || storage.decodedPixels < 0)
        fail("a count out of range");
    // Each strip and tile is decoded whole: the picture's pixels at least.
    const double pixels = static_cast<double>(storage.size.width()) * storage.size.height();
    if (storage.blocks > 0 && storage.decodedPixels < pixels)
        fail("fewer pixels decoded than the picture has");
}

// The most pixels of a bitmap the check looks into here (the reader looks into up to kMostPixels),
// and the most Qt's reader is asked to read, five times over: both keep each run quick.
constexpr qint64 kMostCheckedBitmapPixels = 1 << 20;
constexpr qint64 kMostBitmapPixelsReadByQt = 1 << 14;

// Levels Qt's reader could give a channel through the mask: a field of n bits, fewer than 8,
// shifted left 8 - n bits, its low bits clear.
bool LevelFits(int level, quint32 mask) {
    const int width = pictures::NarrowFieldBits(mask);
    return width == 0 || (level & ((1 << (8 - width)) - 1)) == 0;
}

void CheckBitmap(const QByteArray& file, const pictures::PictureFormat& format) {
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const pictures::BitmapPixels bitmap =
        pictures::ReadBitmapPixels(buffer, kMostCheckedBitmapPixels);
    if (!bitmap.size.isValid()) {
        if (bitmap.missing || bitmap.masksMissing) fail("pixels or masks missing without a bitmap");
        return;
    }
    if (format.decoder != "bmp") fail("a bitmap in a file not taken for a BMP");
    if (bitmap.codesPassOver && !bitmap.missing) fail("codes pass over pixels none of which miss");
    if (static_cast<qint64>(bitmap.size.width()) * bitmap.size.height() > kMostBitmapPixelsReadByQt)
        return;
    // Pixels placed further past the file's end than the bytes added after it reach: whether Qt's
    // reader reads them there cannot show.
    if (file.size() >= 14 &&
        qFromLittleEndian<qint32>(file.constData() + 10) - file.size() > kMostPixelsPastTheEnd)
        return;
    const QtReading qt = ReadByQt(file);
    if (!qt.read) return;
    if (qt.picture.size() != bitmap.size) fail("Qt's reader reads another size");
    if (bitmap.missing && qt.everyPixelWritten && !qt.readsPastTheEnd)
        fail("pixels missing, but Qt's reader reads every one from the file");
    if (!bitmap.missing && !qt.everyPixelWritten)
        fail("no pixel missing, but Qt's reader leaves some unwritten");
    const pictures::BitmapFields& f = bitmap.fields;
    if (qt.picture.hasAlphaChannel() != (f.alpha != 0))
        fail("Qt's reader reads alpha where the check finds no mask for it, or none where it does");
    // Pixels Qt's reader leaves unwritten hold whatever memory held.
    if (qt.picture.depth() != 32 || !qt.everyPixelWritten || qt.readsPastTheEnd) return;
    QImage picture = qt.picture;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (!LevelFits(qRed(p), f.red) || !LevelFits(qGreen(p), f.green) ||
                !LevelFits(qBlue(p), f.blue) || !LevelFits(qAlpha(p), f.alpha))
                fail("Qt's reader gives a level its field as the check finds it cannot make");
        }
    }
    pictures::WidenNarrowFields(picture, f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libtiff writes a line for each fault it finds in a directory: none while fuzzing.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte chooses the length of the short reads.
    const qint64 readLength = 1 + data[0] % 19;
    const QByteArray file(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));

    const pictures::PictureFormat format = pictures::PictureFormatOf(file);
    if (format.isRead() && !format.holds.isEmpty()) fail("a format read that says what it holds");
    if (file.startsWith("\x89PNG\r\n\x1a\n")) CheckPng(file, readLength);
    CheckTiff(file, format);
    CheckBitmap(file, format);
    return 0;
}
