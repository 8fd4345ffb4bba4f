/*
 * Runs libtiff on a QByteArray in memory through a QBuffer: the callbacks from Read to Unmap pass
 * libtiff's reads, writes, seeks and size queries to the buffer, and mapping is declined. Open
 * sends errors and warnings to Silent. LibtiffTiff writes a directory for a layout and puts the
 * same raw block into every strip or tile. LibtiffFirstDirectory opens a file read-only and
 * reports its compression, tiling and number of blocks.
 */
#include "LibtiffFiles.h"

#include <QBuffer>
#include <cstdio>

#include <tiffio.h>

namespace {

// libtiff reads and writes through the buffer.
QBuffer* Buffer(thandle_t handle) {
    return static_cast<QBuffer*>(handle);
}
tmsize_t Read(thandle_t handle, void* data, tmsize_t size) {
    return Buffer(handle)->read(static_cast<char*>(data), size);
}
tmsize_t Write(thandle_t handle, void* data, tmsize_t size) {
    return Buffer(handle)->write(static_cast<const char*>(data), size);
}
toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    QBuffer* buffer = Buffer(handle);
    const auto by = static_cast<qint64>(offset);
    // SEEK_SET, or any other whence, takes the offset as absolute.
    const qint64 to = whence == SEEK_CUR   ? buffer->pos() + by
                      : whence == SEEK_END ? buffer->size() + by
                                           : by;
    // A seek past the end pads a writable buffer with zero bytes up to the target, so libtiff can
    // write beyond what it has so far; a read-only buffer refuses with -1.
    if (to > buffer->size()) {
        if (!buffer->isWritable()) return static_cast<toff_t>(-1);
        buffer->seek(buffer->size());
        buffer->write(QByteArray(to - buffer->size(), '\0'));
    }
    return to >= 0 && buffer->seek(to) ? static_cast<toff_t>(buffer->pos())
                                       : static_cast<toff_t>(-1);
}
int Close(thandle_t) {
    return 0;
}
toff_t Size(thandle_t handle) {
    return static_cast<toff_t>(Buffer(handle)->size());
}
// Returning 0 declines mapping, so libtiff reads through Read.
int Map(thandle_t, tdata_t*, toff_t*) {
    return 0;
}
void Unmap(thandle_t, tdata_t, toff_t) {}

int Silent(TIFF*, void*, const char*, const char*, va_list) {
    return 1;  // taken: libtiff's handlers are not called
}

// libtiff opened on the buffer, its messages taken by Silent.
TIFF* Open(QBuffer& buffer, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    TIFF* tiff = TIFFClientOpenExt("reference", mode, &buffer, Read, Write, Seek, Close, Size, Map,
                                   Unmap, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

}  // namespace

QByteArray LibtiffTiff(const TiffLayout& layout, const QByteArray& block, TiffFileKind kind) {
    QByteArray bytes;
    // The QBuffer writes into bytes, which is returned whole once the directory is written.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    // A big-endian BigTIFF gives the mode w8b, for example, and a classic little-endian file gives
    // wl.
    QByteArray mode = "w";
    mode += kind.bigTiff ? "8" : "";
    mode += kind.bigEndian ? "b" : "l";
    TIFF* tiff = Open(buffer, mode.constData());
    if (!tiff) return {};
    const bool tiled = layout.tileSide > 0;
    // One sample is grey, four are separated inks, three are YCbCr where the chroma is halved, and
    // RGB otherwise.
    const int photometric = layout.samples == 1   ? PHOTOMETRIC_MINISBLACK
                            : layout.samples == 4 ? PHOTOMETRIC_SEPARATED
                            : layout.ycbcrHalved  ? PHOTOMETRIC_YCBCR
                                                  : PHOTOMETRIC_RGB;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(layout.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(layout.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG,
                 layout.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    if (layout.ycbcrHalved) TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    if (layout.orientation) TIFFSetField(tiff, TIFFTAG_ORIENTATION, layout.orientation);
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, static_cast<uint32_t>(layout.tileSide));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, static_cast<uint32_t>(layout.tileSide));
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(layout.rowsPerStrip));
    }
    // libtiff counts these from the fields just set, so the size, planes and strip or tile size
    // must be set before this call.
    const uint32_t blocks = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    // A copy, because the raw-write calls take a non-const pointer.
    QByteArray data = block;
    bool written = true;
    // Stops at the first write that does not take the whole block; then, or when the directory
    // fails, the result is empty.
    for (uint32_t i = 0; i < blocks && written; ++i) {
        written = (tiled ? TIFFWriteRawTile(tiff, i, data.data(), data.size())
                         : TIFFWriteRawStrip(tiff, i, data.data(), data.size())) == data.size();
    }
    written = written && TIFFWriteDirectory(tiff);
    TIFFClose(tiff);
    return written ? bytes : QByteArray();
}

LibtiffDirectory LibtiffFirstDirectory(const QByteArray& tiff) {
    // Copied because the QBuffer needs a non-const QByteArray.
    QByteArray bytes = tiff;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TIFF* opened = Open(buffer, "r");
    LibtiffDirectory directory;
    if (!opened) return directory;
    directory.read = true;
    uint16_t compression = COMPRESSION_NONE;
    // Defaulted, so a directory with no compression tag reads as libtiff's default.
    TIFFGetFieldDefaulted(opened, TIFFTAG_COMPRESSION, &compression);
    directory.compression = compression;
    directory.tiled = TIFFIsTiled(opened);
    directory.blocks = directory.tiled ? TIFFNumberOfTiles(opened) : TIFFNumberOfStrips(opened);
    TIFFClose(opened);
    return directory;
}
