#include "platform/TiffDecoder.h"

#include <QByteArray>
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include <tiffio.h>

namespace platform {

namespace {

// libtiff reads the most scans a JPEG strip may start from this setting each time it starts
// decoding one, and gives up when a strip starts the scan of that number: the setting is one
// more than the scans allowed. The message it gives then names the setting.
constexpr char kJpegScanSetting[] = "LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER";
// What libtiff takes when the setting is not there.
constexpr int kLibtiffScanSetting = 100;

int scansAllowed = kLibtiffScanSetting - 1;

// The number libtiff reads from its scan setting, as atoi reads it (glibc's is strtol's long cut
// to an int): blanks, a sign and digits, whatever follows passed over; none where it starts with
// no digits.
std::optional<int> SettingAsLibtiffReadsIt(const char* setting) {
    if (!setting) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(setting, &end, 10);
    if (end == setting) return std::nullopt;
    return static_cast<int>(value);  // the low 32 bits, as the cut in atoi keeps them
}

thread_local TiffMessages* current = nullptr;

// libtiff reads the file through these, as Qt's TIFF reader has it do: from the device, never
// mapped into memory.
QIODevice* Device(thandle_t handle) {
    return static_cast<QIODevice*>(handle);
}
tmsize_t ReadFile(thandle_t handle, void* data, tmsize_t size) {
    return Device(handle)->read(static_cast<char*>(data), size);
}
tmsize_t WriteFile(thandle_t, void*, tmsize_t) {
    return -1;
}
toff_t SeekFile(thandle_t handle, toff_t offset, int whence) {
    QIODevice* device = Device(handle);
    const qint64 by = static_cast<qint64>(offset);
    const qint64 to = whence == SEEK_CUR   ? device->pos() + by
                      : whence == SEEK_END ? device->size() + by
                                           : by;
    return device->seek(to) ? static_cast<toff_t>(device->pos()) : static_cast<toff_t>(-1);
}
int CloseFile(thandle_t) {
    return 0;
}
toff_t FileSize(thandle_t handle) {
    return static_cast<toff_t>(Device(handle)->size());
}
int MapFile(thandle_t, tdata_t*, toff_t*) {
    return 0;
}
void UnmapFile(thandle_t, tdata_t, toff_t) {}

// The pixels decoded along one side of a strip or tile of `pixels`: JPEG decodes whole blocks.
double Decoded(uint32_t pixels, int block) {
    return static_cast<double>((static_cast<uint64_t>(pixels) + block - 1) / block * block);
}

// The pixels libtiff decodes for each plane of the picture whose directory it has read.
double DecodedPixels(TIFF* tiff, const TiffStorage& storage) {
    uint16_t compression = COMPRESSION_NONE;
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t photometric = 0;
    uint16_t samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    // libjpeg decodes blocks of 8 x 8 pixels; where a strip or tile holds every sample, libtiff
    // has the first of YCbCr at the resolution the TIFF states for its subsampling, 1, 2 or 4
    // times the others' each way, and libjpeg then decodes units of that many blocks. libwebp
    // decodes a lossy picture in blocks of 16 x 16 (whether a strip is lossy is not known before
    // it is decoded).
    int blockWidth = 1;
    int blockHeight = 1;
    if (compression == COMPRESSION_WEBP) {
        blockWidth = blockHeight = 16;
    } else if (compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG) {
        blockWidth = blockHeight = 8;
        if (planar == PLANARCONFIG_CONTIG && photometric == PHOTOMETRIC_YCBCR) {
            uint16_t across = 1;
            uint16_t down = 1;
            TIFFGetFieldDefaulted(tiff, TIFFTAG_YCBCRSUBSAMPLING, &across, &down);
            blockWidth *= std::clamp<int>(across, 1, 4);
            blockHeight *= std::clamp<int>(down, 1, 4);
        }
    }
    const double planes = planar == PLANARCONFIG_SEPARATE ? std::max<int>(samples, 1) : 1;
    const auto width = static_cast<uint32_t>(storage.size.width());
    const auto height = static_cast<uint32_t>(storage.size.height());
    if (storage.tiled) {
        uint32_t tileWidth = 0;
        uint32_t tileLength = 0;
        uint32_t tileDepth = 1;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_TILEDEPTH, &tileDepth);
        return static_cast<double>(storage.blocks) / planes * Decoded(tileWidth, blockWidth) *
               Decoded(tileLength, blockHeight) * std::max<uint32_t>(tileDepth, 1);
    }
    uint32_t rowsPerStrip = height;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, std::max<uint32_t>(height, 1));
    const uint32_t lastRows = height % rowsPerStrip;
    const double rows = (height / rowsPerStrip) * Decoded(rowsPerStrip, blockHeight) +
                        (lastRows > 0 ? Decoded(lastRows, blockHeight) : 0.0);
    return Decoded(width, blockWidth) * rows;
}

}  // namespace

// libtiff's handlers are the program's, for every thread: the picture read on this thread, if
// any, takes the message; else it goes on to libtiff's own handler, which writes it out.
struct TiffMessageSink {
    static inline TIFFErrorHandler libtiffError = nullptr;
    static inline TIFFErrorHandler libtiffWarning = nullptr;

    static void Install() {
        static std::once_flag once;
        std::call_once(once, [] {
            libtiffError = TIFFSetErrorHandler(OnError);
            libtiffWarning = TIFFSetWarningHandler(OnWarning);
        });
    }

    static void Take(TIFFErrorHandler libtiff, bool error, const char* module, const char* format,
                     va_list arguments) {
        TiffMessages* picture = current;
        if (picture) {
            if (error && format && std::strstr(format, kJpegScanSetting))
                picture->tooManyJpegScans_ = true;
            if (++picture->count_ > TiffMessages::kShown) return;
        }
        if (libtiff) libtiff(module, format, arguments);
    }
    static void OnError(const char* module, const char* format, va_list arguments) {
        Take(libtiffError, true, module, format, arguments);
    }
    static void OnWarning(const char* module, const char* format, va_list arguments) {
        Take(libtiffWarning, false, module, format, arguments);
    }
};

TiffStorage ReadTiffStorage(QIODevice& file) {
    TiffStorage storage;
    // "O": the places of the strips and tiles are read only where asked for, one by one.
    TIFF* tiff = TIFFClientOpen("picture", "rO", &file, ReadFile, WriteFile, SeekFile, CloseFile,
                                FileSize, MapFile, UnmapFile);
    if (!tiff) return storage;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t orientation = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    if (TIFFGetField(tiff, TIFFTAG_ORIENTATION, &orientation)) storage.orientation = orientation;
    storage.size = QSize(static_cast<int>(std::min<uint32_t>(width, INT_MAX)),
                         static_cast<int>(std::min<uint32_t>(height, INT_MAX)));
    storage.tiled = TIFFIsTiled(tiff);
    storage.blocks = storage.tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    storage.decodedPixels = DecodedPixels(tiff, storage);
    TIFFClose(tiff);
    return storage;
}

QByteArray TiffJpegScanSetting(const char* current, int most) {
    const int ours = most + 1;  // libtiff gives up at the scan of this number
    const std::optional<int> theirs = SettingAsLibtiffReadsIt(current);
    return theirs && *theirs < ours ? QByteArray(current) : QByteArray::number(ours);
}

void LimitTiffJpegScans(int most) {
    const QByteArray setting = TiffJpegScanSetting(std::getenv(kJpegScanSetting), most);
    qputenv(kJpegScanSetting, setting);
    // Scan 1 is the first a strip starts: a setting of 1 or less allows none.
    const int value = SettingAsLibtiffReadsIt(setting.constData()).value_or(kLibtiffScanSetting);
    scansAllowed = value > 1 ? value - 1 : 0;
}

int TiffJpegScansAllowed() {
    return scansAllowed;
}

TiffMessages::TiffMessages() : outer_(current) {
    TiffMessageSink::Install();
    current = this;
}

TiffMessages::~TiffMessages() {
    current = outer_;
    if (count_ > kShown) {
        std::fprintf(stderr, "TIFF decoder: %lld more message%s on this picture not shown.\n",
                     count_ - kShown, count_ - kShown == 1 ? "" : "s");
    }
}

}  // namespace platform
