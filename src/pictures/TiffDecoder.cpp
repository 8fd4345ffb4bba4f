#include "pictures/TiffDecoder.h"

#include <QByteArray>
#include <algorithm>
#include <bitset>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include <tiffio.h>

namespace pictures {

namespace {

// libtiff reads the most scans a JPEG strip may start from this setting each time it starts
// decoding one, and gives up when a strip starts the scan of that number: the setting is one
// more than the scans allowed. The message it gives then names the setting.
constexpr char kJpegScanSetting[] = "LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER";
// What libtiff takes when the setting is not there.
constexpr int kLibtiffScanSetting = 100;

int scansAllowed = kLibtiffScanSetting - 1;

// The number libtiff reads from its scan setting, as atoi reads it (glibc's is strtol's long cut
// to an int): blanks, a sign and digits, whatever follows passed over, and 0 where it starts with
// no digits; none where there is no setting.
std::optional<int> SettingAsLibtiffReadsIt(const char* setting) {
    if (!setting) return std::nullopt;
    const long value = std::strtol(setting, nullptr, 10);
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

// `bytes` bytes of the file from `at` on; empty where the file ends first.
QByteArray ReadAt(QIODevice& file, quint64 at, qint64 bytes) {
    if (bytes <= 0 || at > static_cast<quint64>(file.size()) || !file.seek(static_cast<qint64>(at)))
        return {};
    QByteArray read = file.read(bytes);
    return read.size() == bytes ? read : QByteArray();
}

// The most entries libtiff reads in a directory: it refuses a directory of more.
constexpr quint64 kMostDirectoryEntries = 4096;

// A TIFF file's first directory as libtiff finds it: the byte order, a classic TIFF's header (42,
// the directory's place in 4 bytes) or a BigTIFF's (43, the size of places and 0, which libtiff
// checks and this does not, the place in 8 bytes), and the directory's count of entries and the
// entries, of 12 bytes each or 20.
class FirstTiffDirectory {
public:
    explicit FirstTiffDirectory(QIODevice& file) : file_(file) {
        QByteArray header = ReadAt(file, 0, 8);
        if (header.isEmpty()) return;
        little_ = header.startsWith("II");
        if (!little_ && !header.startsWith("MM")) return;
        const quint64 version = number(header.constData() + 2, 2);
        big_ = version == 43;
        if (!big_ && version != 42) return;
        quint64 at = number(header.constData() + 4, 4);
        if (big_) {
            header = ReadAt(file, 0, 16);
            if (header.isEmpty()) return;
            at = number(header.constData() + 8, 8);
        }
        const int countBytes = big_ ? 8 : 2;
        const QByteArray count = ReadAt(file, at, countBytes);
        if (count.isEmpty()) return;
        const quint64 entries = number(count.constData(), countBytes);
        if (entries > kMostDirectoryEntries || at > UINT64_MAX - countBytes) return;
        entries_ = ReadAt(file, at + countBytes, static_cast<qint64>(entries * entryBytes()));
    }

    // The entries as read, 0 where the directory could not be read.
    qsizetype entries() const { return entries_.size() / entryBytes(); }
    quint16 tag(qsizetype i) const { return static_cast<quint16>(number(entry(i), 2)); }
    quint16 type(qsizetype i) const { return static_cast<quint16>(number(entry(i) + 2, 2)); }
    quint64 count(qsizetype i) const { return number(entry(i) + 4, big_ ? 8 : 4); }

    // The first value of the entry, of an integer type; none where it has no value, is of
    // another type, or stands past the end of the file.
    std::optional<quint64> firstValue(qsizetype i) const {
        int bytes = 0;
        switch (type(i)) {
            case TIFF_BYTE:
            case TIFF_SBYTE:
                bytes = 1;
                break;
            case TIFF_SHORT:
            case TIFF_SSHORT:
                bytes = 2;
                break;
            case TIFF_LONG:
            case TIFF_SLONG:
                bytes = 4;
                break;
            case TIFF_LONG8:
            case TIFF_SLONG8:
                bytes = 8;
                break;
            default:
                return std::nullopt;
        }
        const quint64 n = count(i);
        if (n == 0) return std::nullopt;
        // The values stand in the entry where they fit in it, else where it says.
        const int inEntry = big_ ? 8 : 4;
        const char* value = entry(i) + 4 + inEntry;
        if (n <= static_cast<quint64>(inEntry / bytes)) return number(value, bytes);
        const QByteArray stored = ReadAt(file_, number(value, inEntry), bytes);
        if (stored.isEmpty()) return std::nullopt;
        return number(stored.constData(), bytes);
    }

private:
    int entryBytes() const { return big_ ? 20 : 12; }
    const char* entry(qsizetype i) const { return entries_.constData() + i * entryBytes(); }
    quint64 number(const char* at, int bytes) const {
        quint64 n = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto byte = static_cast<quint8>(at[little_ ? bytes - 1 - i : i]);
            n = n << 8 | byte;
        }
        return n;
    }

    QIODevice& file_;
    bool little_ = false;
    bool big_ = false;
    QByteArray entries_;
};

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

std::optional<TiffBlockList> OldJpegTiffBlocks(QIODevice& file) {
    const FirstTiffDirectory directory(file);
    // libtiff takes the first entry of each tag, and leaves out the others.
    std::bitset<65536> seen;
    bool oldJpeg = false;
    TiffBlockList list;
    for (qsizetype i = 0; i < directory.entries(); ++i) {
        const quint16 tag = directory.tag(i);
        if (seen[tag]) continue;
        seen[tag] = true;
        switch (tag) {
            case TIFFTAG_COMPRESSION:
                // libtiff takes one value, or one for each sample, all the same.
                oldJpeg = directory.firstValue(i) == COMPRESSION_OJPEG;
                break;
            case TIFFTAG_STRIPOFFSETS:
            case TIFFTAG_STRIPBYTECOUNTS:
            case TIFFTAG_TILEOFFSETS:
            case TIFFTAG_TILEBYTECOUNTS:
                list.blocks =
                    std::max(list.blocks,
                             static_cast<qint64>(std::min<quint64>(directory.count(i), LLONG_MAX)));
                break;
            case TIFFTAG_TILEWIDTH:
            case TIFFTAG_TILELENGTH:
                list.tiled = true;
                break;
            default:
                break;
        }
    }
    if (!oldJpeg) return std::nullopt;
    return list;
}

TiffStorage ReadTiffStorage(QIODevice& file, qint64 mostBlocks) {
    TiffStorage storage;
    const qint64 stood = file.pos();  // where libtiff reads the header from
    if (const std::optional<TiffBlockList> list = OldJpegTiffBlocks(file);
        list && list->blocks > mostBlocks) {
        storage.tiled = list->tiled;
        storage.blocks = list->blocks;
        return storage;
    }
    if (!file.seek(stood)) return storage;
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

}  // namespace pictures
