// Reading a picture of the sample for the analysis-areas window. First the picture reader's work,
// measured in this process: a picture read to fit the 512 x 512 frame and the frame's background
// drawn from it, for PNG pictures of 5000 x 5000 and 8192 x 8192 pixels (left half one colour,
// right half another) and JPEG and TIFF pictures of 8192 x 8192 pixels: ordinary ones from Qt's,
// libjpeg's and libtiff's writers, and the slowest within the checks (as many scans as a JPEG, or a
// TIFF's JPEG strip, may have; as many strips or tiles as a TIFF may have). Then every other kind
// of picture the reader reads, of 8192 x 8192 pixels of a made-up photograph: PNG in each kind of
// pixels from libpng's writer, TIFF uncompressed, LZW and Deflate from libtiff's, a GIF, and BMP
// in 24, 32 and 8 bits a pixel and run-length coded (100 MiB of runs of one pixel, 8192 x 6400
// pixels). Then the refusals that must stay cheap: JPEGs and TIFFs of far too many scans, TIFFs of
// far too many strips or tiles or of ones that decode far more pixels than they show, an MNG
// holding a huge PNG, and a WebP picture named as a PNG. Measured: the time and the peak of
// resident memory while it reads or refuses. Last, what a drop costs when the picture reader reads
// the picture in its own process, as the program has it, against reading it in the program's
// process: for a small PNG and an ordinary JPEG of 8192 x 8192 pixels.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include <tiff.h>

#include "PhotoBmp.h"
#include "PhotoFiles.h"
#include "PhotoGif.h"
#include "PhotoPng.h"
#include "ProcessStatus.h"
#include "pictures/JpegHeader.h"
#include "pictures/PictureFile.h"
#include "platform/Graphics.h"
#include "platform/PictureReading.h"
#include "support/PictureFixtures.h"

namespace {

constexpr int kFrame = 512;
constexpr double kMiB = 1024.0 * 1024.0;

void Application() {
    static int argc = 1;
    static char name[] = "picture_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    [[maybe_unused]] static const bool limited = [] {
        pictures::SetDecoderLimits();
        return true;
    }();
    static QGuiApplication app(argc, argv);
    platform::PictureReading::SetReaderProgram(QStringLiteral(VELMORA_PICTURE_READER));
}

// The picture drawn stretched into a new background, as the window does.
void DrawIntoBackground(const platform::Picture& picture) {
    platform::Picture background(kFrame, kFrame);
    background.NewGraphics()->DrawPicture(picture, 0, 0, kFrame, kFrame, 0, 0, picture.Width(),
                                          picture.Height());
    benchmark::DoNotOptimize(background.image().constBits());
}

// What the picture reader does with the file, here in this process: read it to fit the frame;
// then what the window does with the picture. The reader's own costs, decoding and memory, are
// measured this way.
bool ReadIntoBackground(const QString& path) {
    pictures::PictureRead read = pictures::ReadPictureFile(path, QSize(kFrame, kFrame));
    if (!read.isRead()) return false;
    DrawIntoBackground(platform::Picture(std::move(read.image)));
    return true;
}

// What a drop does with the file: the picture reader started for it, the event loop running
// until its answer is back, and the background drawn from the picture.
bool ReadByTheReaderIntoBackground(const QString& path) {
    platform::PictureReading reading;
    std::optional<platform::PictureReadResult> result;
    reading.start(path, QSize(kFrame, kFrame),
                  [&result](platform::PictureReadResult r) { result = std::move(r); });
    while (!result) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!result->picture) return false;
    DrawIntoBackground(*result->picture);
    return true;
}

// range(0): the picture's side in pixels; range(1): 0 for 8-bit RGB pixels, which the decoder
// reduces while it reads, 1 for 8-bit palette pixels and 2 for 8-bit colour with alpha, which are
// decoded whole.
void BM_OpenPngPicture(benchmark::State& state) {
    Application();
    const int side = static_cast<int>(state.range(0));
    constexpr PngPixels kPixels[] = {PngPixels::Rgb8, PngPixels::Palette8, PngPixels::Rgba8};
    const PngPixels pixels = kPixels[state.range(1)];
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sample.png"));
    QFile out(path);
    const QByteArray bytes = HalvesPng(side, side, 0x204060, 0xE0C0A0, pixels);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    out.close();
    const long long peak = LargestPeakGrowth(state, [&] {
        if (!ReadIntoBackground(path)) state.SkipWithError("the picture was refused");
    });
    if (peak < 0) {
        state.SkipWithError("the peak of resident memory cannot be measured here");
        return;
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
    state.counters["peak_bytes_per_pixel"] =
        static_cast<double>(peak) / (static_cast<double>(side) * side);
}
BENCHMARK(BM_OpenPngPicture)
    ->ArgNames({"side", "pixels"})
    ->ArgsProduct({{5000, 8192}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The scans of a JPEG file, as the picture reader counts them.
int CountJpegScans(QByteArray jpeg) {
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::ReadOnly)) return 0;
    return pictures::ReadJpegHeader(buffer, std::numeric_limits<int>::max() - 1).scans;
}

// A file made by a maker, kept on disk for the rest of the run: the library runs a benchmark's
// function again whenever it asks for more iterations, and a large file takes seconds to make.
struct FixtureFile {
    QString path;  // empty when it could not be made
    qint64 bytes = 0;
    int scans = 0;  // start-of-scan markers, for a JPEG
};

const FixtureFile& MadeOnce(QByteArray (*make)(), const QString& name) {
    static std::map<QByteArray (*)(), FixtureFile> made;
    static QTemporaryDir folder;
    const auto found = made.find(make);
    if (found != made.end()) return found->second;
    FixtureFile& file = made[make];
    const QByteArray bytes = make();
    // Each maker's file has a folder of its own, so that files of the same name do not meet.
    const QString own = QString::number(made.size());
    const QString path = folder.filePath(own + QLatin1Char('/') + name);
    QFile out(path);
    if (bytes.isEmpty() || !QDir(folder.path()).mkpath(own) || !out.open(QIODevice::WriteOnly) ||
        out.write(bytes) != bytes.size())
        return file;
    file = {path, bytes.size(), CountJpegScans(bytes)};
    return file;
}

// The photograph of PhotoFiles.h, made once for the run: it takes seconds.
const QImage& SharedPhoto(int noiseSpan = 32) {
    static std::map<int, QImage> made;
    QImage& photo = made[noiseSpan];
    if (photo.isNull()) photo = Photo(noiseSpan);
    return photo;
}

QByteArray SharedPhotoQtJpeg(bool progressive, int noiseSpan = 32, bool grey = false) {
    return QtJpeg(SharedPhoto(noiseSpan), progressive, grey);
}

QByteArray QtProgressiveJpeg() {
    return SharedPhotoQtJpeg(true);
}
QByteArray QtBaselineJpeg() {
    return SharedPhotoQtJpeg(false);
}
// As a camera of 24 megapixels stores it: 6000 x 4000, whose blocks of 8 x 8 do not fall whole
// into the frame's pixels.
QByteArray CameraJpeg() {
    return QtJpeg(SharedPhoto().copy(0, 0, 6000, 4000), false, false);
}
// Grainier, as a photograph taken in poor light: a larger file, more for the decoder to do.
QByteArray QtGrainyJpeg() {
    return SharedPhotoQtJpeg(true, 64);
}
QByteArray QtGreyProgressiveJpeg() {
    return SharedPhotoQtJpeg(true, 32, true);
}
// The slowest JPEGs a drop reads: as many scans as allowed, each a DC scan over every block of
// the picture, in each layout of colour: grey, colour with the chroma halved (as Qt's writer and
// most cameras store it), colour at full resolution, and CMYK. Qt's writer writes only the first
// two, so only they have an ordinary picture to compare with here.
QByteArray GreyDcScans() {
    return ManyScanJpeg(8192, 1, pictures::kMostJpegScans, FurtherScans::Dc);
}
QByteArray HalvedChromaDcScans() {
    return ManyScanJpeg(8192, 3, pictures::kMostJpegScans, FurtherScans::Dc,
                        Chroma::Halved);
}
QByteArray ColourDcScans() {
    return ManyScanJpeg(8192, 3, pictures::kMostJpegScans, FurtherScans::Dc);
}
QByteArray CmykDcScans() {
    return ManyScanJpeg(8192, 4, pictures::kMostJpegScans, FurtherScans::Dc);
}
// As many scans as allowed, of the cheapest kind: grey, each further scan empty.
QByteArray GreyEmptyScans() {
    return ManyScanJpeg(8192, 1, pictures::kMostJpegScans, FurtherScans::Empty);
}
// As many scans as allowed, of arithmetic codes and no coded data (a few hundred bytes), with a
// restart due after every unit of blocks: the decoder looks for a restart marker at each, finds
// none, and starts over. The further scans are DC scans over every component, or AC scans of one
// component each; in grey the AC scans are the slower, in the other layouts the DC scans.
QByteArray ArithmeticRestartScans(int components, FurtherScans further,
                                  Chroma chroma = Chroma::Full) {
    return ManyScanJpeg(8192, components, pictures::kMostJpegScans, further, chroma,
                        Coding::Arithmetic, 1);
}
QByteArray GreyArithmeticDcScans() {
    return ArithmeticRestartScans(1, FurtherScans::Dc);
}
QByteArray GreyArithmeticAcScans() {
    return ArithmeticRestartScans(1, FurtherScans::Empty);
}
QByteArray HalvedChromaArithmeticDcScans() {
    return ArithmeticRestartScans(3, FurtherScans::Dc, Chroma::Halved);
}
QByteArray ColourArithmeticDcScans() {
    return ArithmeticRestartScans(3, FurtherScans::Dc);
}
QByteArray CmykArithmeticDcScans() {
    return ArithmeticRestartScans(4, FurtherScans::Dc);
}
// Ordinary progressive JPEGs in the layouts of colour Qt's writer cannot write.
QByteArray LibjpegColourProgressive() {
    return LibjpegProgressiveJpeg(SharedPhoto(), JpegColour::FullResolution);
}
QByteArray LibjpegCmykProgressive() {
    return LibjpegProgressiveJpeg(SharedPhoto(), JpegColour::Cmyk);
}

// A picture of 8192 x 8192 pixels, made by the maker and stored under the name given, read as a
// drop reads it.
void MeasureOpen(benchmark::State& state, QByteArray (*make)(), const char* name) {
    Application();
    const FixtureFile& file = MadeOnce(make, QString::fromLatin1(name));
    if (file.path.isEmpty()) {
        state.SkipWithError("cannot make the picture");
        return;
    }
    const long long peak = LargestPeakGrowth(state, [&] {
        if (!ReadIntoBackground(file.path)) state.SkipWithError("the picture was refused");
    });
    if (peak < 0) {
        state.SkipWithError("the peak of resident memory cannot be measured here");
        return;
    }
    state.counters["file_MiB"] = static_cast<double>(file.bytes) / kMiB;
    if (file.scans > 0) state.counters["scans"] = file.scans;
    state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
}

void BM_OpenJpegPicture(benchmark::State& state, QByteArray (*make)()) {
    MeasureOpen(state, make, "sample.jpg");
}
BENCHMARK_CAPTURE(BM_OpenJpegPicture, qt_progressive_q90, &QtProgressiveJpeg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, qt_progressive_q90_grainy, &QtGrainyJpeg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, qt_baseline_q90, &QtBaselineJpeg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, qt_baseline_q90_6000x4000, &CameraJpeg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, qt_grey_progressive_q90, &QtGreyProgressiveJpeg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, grey_32_dc_scans, &GreyDcScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, halved_chroma_32_dc_scans, &HalvedChromaDcScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, colour_32_dc_scans, &ColourDcScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, cmyk_32_dc_scans, &CmykDcScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, grey_32_empty_scans, &GreyEmptyScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, libjpeg_colour_progressive_q90, &LibjpegColourProgressive)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, libjpeg_cmyk_progressive_q90, &LibjpegCmykProgressive)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, grey_32_arithmetic_dc_scans_restart_every_block,
                  &GreyArithmeticDcScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, grey_32_arithmetic_ac_scans_restart_every_block,
                  &GreyArithmeticAcScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, halved_chroma_32_arithmetic_dc_scans_restart_every_block,
                  &HalvedChromaArithmeticDcScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, colour_32_arithmetic_dc_scans_restart_every_block,
                  &ColourArithmeticDcScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, cmyk_32_arithmetic_dc_scans_restart_every_block,
                  &CmykArithmeticDcScans)
    ->Unit(benchmark::kMillisecond);

// Ordinary TIFF pictures of JPEG strips or tiles, as libtiff writes them: strips of its default
// height in grey, colour and CMYK, and colour in the smallest tiles TIFF allows, 16 x 16 pixels,
// as many (262,144) as a TIFF may have.
QByteArray LibtiffColourTiff() {
    return LibtiffTiff(SharedPhoto(), TiffColour::YCbCr);
}
QByteArray LibtiffGreyTiff() {
    return LibtiffTiff(SharedPhoto(), TiffColour::Grey);
}
QByteArray LibtiffCmykTiff() {
    return LibtiffTiff(SharedPhoto(), TiffColour::Cmyk);
}
QByteArray LibtiffColourSmallestTiles() {
    return LibtiffTiff(SharedPhoto(), TiffColour::YCbCr, COMPRESSION_JPEG, 16);
}
// The slowest codec libtiff writes, LZMA: what an ordinary TIFF can cost.
QByteArray LibtiffColourLzmaTiff() {
    return LibtiffTiff(SharedPhoto(), TiffColour::Rgb, COMPRESSION_LZMA);
}
// TIFF pictures at the reader's checks: as many strips or tiles as allowed
// (pictures::kMostTiffBlocks), or JPEG strips that decode more pixels than the picture has, every
// strip or tile one stream of arithmetic codes and no coded data of as many scans as allowed
// (pictures::kMostTiffJpegScans) that asks for a restart after every block, or of one scan.
QByteArray SlowestJpeg(QSize size, int components,
                       int scans = pictures::kMostTiffJpegScans) {
    return ManyScanJpeg(size, components, scans, FurtherScans::Dc, Chroma::Full, Coding::Arithmetic,
                        1);
}
// 8192 x 8192 in tiles of 16 x 16.
QByteArray SmallestTiles(int samples, int scans) {
    return SharedBlockTiff({.width = 8192, .height = 8192, .samples = samples, .tileSide = 16},
                           SlowestJpeg(QSize(16, 16), samples, scans));
}
QByteArray GreyTilesOfMostScans() {
    return SmallestTiles(1, pictures::kMostTiffJpegScans);
}
QByteArray CmykTilesOfOneScan() {
    return SmallestTiles(4, 1);
}
QByteArray CmykTilesOfMostScans() {
    return SmallestTiles(4, pictures::kMostTiffJpegScans);
}
// The same count of tiles in four planes: 4096 x 4096.
QByteArray CmykPlaneTilesOfMostScans() {
    return SharedBlockTiff(
        {.width = 4096, .height = 4096, .samples = 4, .separatePlanes = true, .tileSide = 16},
        SlowestJpeg(QSize(16, 16), 1));
}
// 8192 x 8192 in JPEG strips of 8 rows, a block high: 1,024 strips.
QByteArray CmykStripsOfOneBlock() {
    return SharedBlockTiff({.width = 8192, .height = 8192, .samples = 4, .rowsPerStrip = 8},
                           SlowestJpeg(QSize(8192, 8), 4));
}
// A picture one pixel wide, in JPEG strips of 32 rows: 262,144 strips, each decoded 8 pixels
// wide, 67,108,864 pixels in all for 8,388,608 shown.
QByteArray CmykColumnStrips() {
    return SharedBlockTiff({.width = 1, .height = 8388608, .samples = 4, .rowsPerStrip = 32},
                           SlowestJpeg(QSize(1, 32), 4));
}
// 8192 x 8192 in one JPEG strip: progressive, so libjpeg holds every block's coefficients (2
// bytes a sample) until the last scan.
QByteArray CmykOneStrip() {
    return SharedBlockTiff({.width = 8192, .height = 8192, .samples = 4, .rowsPerStrip = 8192},
                           SlowestJpeg(QSize(8192, 8192), 4));
}
// 256 x 262,144 uncompressed, each row a strip.
QByteArray GreyRowStrips() {
    return SharedBlockTiff({.width = 256, .height = 262144, .compression = 1},
                           QByteArray(256, '\x80'));
}

void BM_OpenTiffPicture(benchmark::State& state, QByteArray (*make)()) {
    MeasureOpen(state, make, "sample.tif");
}
BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_jpeg_strips_colour_q90, &LibtiffColourTiff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_jpeg_strips_grey_q90, &LibtiffGreyTiff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_jpeg_strips_cmyk_q90, &LibtiffCmykTiff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_jpeg_16_tiles_colour_q90, &LibtiffColourSmallestTiles)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_lzma_strips_colour, &LibtiffColourLzmaTiff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, grey_16_tiles_of_4_scans, &GreyTilesOfMostScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, cmyk_16_tiles_of_1_scan, &CmykTilesOfOneScan)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, cmyk_16_tiles_of_4_scans, &CmykTilesOfMostScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, cmyk_planes_16_tiles_of_4_scans, &CmykPlaneTilesOfMostScans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, cmyk_strips_of_8_rows_4_scans, &CmykStripsOfOneBlock)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, cmyk_one_strip_of_4_scans, &CmykOneStrip)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, cmyk_1x8388608_strips_of_32_rows_4_scans, &CmykColumnStrips)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, grey_256x262144_strips_of_1_row_uncompressed, &GreyRowStrips)
    ->Unit(benchmark::kMillisecond);

// Ordinary TIFF pictures of the photograph in the codecs most writers use, which Qt's reader
// decodes whole: uncompressed and LZW (as tiffcp -c lzw) in colour, LZW in grey, and Deflate (as
// tiffcp -c zip) in colour of 16 bits a sample, whose noisy low bytes LZW would make larger.
QByteArray LibtiffUncompressedColourTiff() {
    return LibtiffTiff(SharedPhoto(), TiffColour::Rgb, COMPRESSION_NONE);
}
QByteArray LibtiffLzwColourTiff() {
    return LibtiffTiff(SharedPhoto(), TiffColour::Rgb, COMPRESSION_LZW);
}
QByteArray LibtiffLzwGreyTiff() {
    return LibtiffTiff(SharedPhoto(), TiffColour::Grey, COMPRESSION_LZW);
}
QByteArray LibtiffDeflateColour16Tiff() {
    return LibtiffTiff(SharedPhoto(), TiffColour::Rgb16, COMPRESSION_ADOBE_DEFLATE);
}

BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_uncompressed_strips_colour,
                  &LibtiffUncompressedColourTiff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_lzw_strips_colour, &LibtiffLzwColourTiff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_lzw_strips_grey, &LibtiffLzwGreyTiff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTiffPicture, libtiff_deflate_strips_colour_16, &LibtiffDeflateColour16Tiff)
    ->Unit(benchmark::kMillisecond);

// The photograph in every kind of PNG pixels, as libpng writes them. 8-bit RGB is the one Qt's
// reader reduces as it decodes; the reader decodes every other whole.
QByteArray LibpngPhoto(PngLayout layout) {
    return LibpngPng(SharedPhoto(), layout);
}
QByteArray PngRgb8() {
    return LibpngPhoto({.colour = PngColour::Rgb});
}
QByteArray PngPalette8() {
    return LibpngPhoto({.colour = PngColour::Palette});
}
QByteArray PngRgba8() {
    return LibpngPhoto({.colour = PngColour::Rgba});
}
QByteArray PngGrey8() {
    return LibpngPhoto({.colour = PngColour::Grey});
}
QByteArray PngGreyAlpha8() {
    return LibpngPhoto({.colour = PngColour::GreyAlpha});
}
QByteArray PngRgb16() {
    return LibpngPhoto({.colour = PngColour::Rgb, .depth = 16});
}
QByteArray PngRgba16() {
    return LibpngPhoto({.colour = PngColour::Rgba, .depth = 16});
}
QByteArray PngGrey16() {
    return LibpngPhoto({.colour = PngColour::Grey, .depth = 16});
}
QByteArray PngInterlacedRgb8() {
    return LibpngPhoto({.colour = PngColour::Rgb, .interlaced = true});
}
QByteArray PngRgb8TransparentWhite() {
    return LibpngPhoto({.colour = PngColour::Rgb, .transparentWhite = true});
}
QByteArray PngRgb16TransparentWhite() {
    return LibpngPhoto({.colour = PngColour::Rgb, .depth = 16, .transparentWhite = true});
}

void BM_OpenLibpngPicture(benchmark::State& state, QByteArray (*make)()) {
    MeasureOpen(state, make, "sample.png");
}
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, rgb_8, &PngRgb8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, palette_8, &PngPalette8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, rgba_8, &PngRgba8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, grey_8, &PngGrey8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, grey_alpha_8, &PngGreyAlpha8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, rgb_16, &PngRgb16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, rgba_16, &PngRgba16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, grey_16, &PngGrey16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, rgb_8_interlaced, &PngInterlacedRgb8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, rgb_8_transparent_white, &PngRgb8TransparentWhite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLibpngPicture, rgb_16_transparent_white, &PngRgb16TransparentWhite)
    ->Unit(benchmark::kMillisecond);

// The photograph in its 256 colours as a GIF.
QByteArray Gif() {
    return PhotoGif(SharedPhoto());
}

void BM_OpenGifPicture(benchmark::State& state, QByteArray (*make)()) {
    MeasureOpen(state, make, "sample.gif");
}
BENCHMARK_CAPTURE(BM_OpenGifPicture, lzw_256_colours, &Gif)->Unit(benchmark::kMillisecond);

// The photograph as BMP pictures; and its top 6,400 rows run-length coded, 100 MiB of runs of one
// pixel, which Qt's BMP reader takes from its device 2 bytes, two reads, a pixel.
QByteArray Bmp24() {
    return PhotoBmp(SharedPhoto(), BmpPixels::Rgb24);
}
QByteArray Bmp32() {
    return PhotoBmp(SharedPhoto(), BmpPixels::Rgb32);
}
QByteArray BmpPalette8() {
    return PhotoBmp(SharedPhoto(), BmpPixels::Palette8);
}
QByteArray BmpRle8() {
    return PhotoBmp(SharedPhoto().copy(0, 0, 8192, 6400), BmpPixels::Rle8OnePixelRuns);
}

void BM_OpenBmpPicture(benchmark::State& state, QByteArray (*make)()) {
    MeasureOpen(state, make, "sample.bmp");
}
BENCHMARK_CAPTURE(BM_OpenBmpPicture, rgb_24, &Bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenBmpPicture, rgb_32, &Bmp32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenBmpPicture, palette_8, &BmpPalette8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenBmpPicture, rle8_8192x6400_one_pixel_runs, &BmpRle8)
    ->Unit(benchmark::kMillisecond);

// Files that must be refused before anything large is decoded.
QByteArray TenThousandScans() {
    return ManyScanJpeg(8192, 1, 10000, FurtherScans::Empty);
}
// The same behind a comment of length 0, which the decoder reads as empty.
QByteArray TenThousandScansBehindAnEmptyComment() {
    return TenThousandScans().insert(2, QByteArray("\xff\xfe\0\0", 4));
}
// 8192 x 8192 pixels in tiles of 16 x 16, all one JPEG stream of 99 scans (1 MB), and 4096 x 4096
// in three planes of them.
QByteArray TiffTilesOf99Scans() {
    return SmallestTiles(1, 99);
}
QByteArray TiffPlaneTilesOf99Scans() {
    return SharedBlockTiff(
        {.width = 4096, .height = 4096, .samples = 3, .separatePlanes = true, .tileSide = 16},
        SlowestJpeg(QSize(16, 16), 1, 99));
}
// Pictures one pixel wide, each row a JPEG strip of one pixel, all strips one stored strip (their
// offsets and byte counts 2 bytes each): 8,388,608 rows (34 MB) and 67,108,864 (268 MB); and the
// taller in tiles of 16 x 16 (4,194,304 tiles, 17 MB).
QByteArray OnePixelStrips(int rows) {
    return SharedBlockTiff({.width = 1, .height = rows},
                           ManyScanJpeg(QSize(1, 1), 1, 1, FurtherScans::Dc));
}
QByteArray TiffOf8388608Strips() {
    return OnePixelStrips(8388608);
}
QByteArray TiffOf67108864Strips() {
    return OnePixelStrips(67108864);
}
QByteArray TiffOf4194304Tiles() {
    return SharedBlockTiff({.width = 1, .height = 67108864, .tileSide = 16, .compression = 1},
                           QByteArray(16 * 16, '\x80'));
}
// The same picture in JPEG tiles of 4096 x 4096 (16,384 of them), each decoded whole:
// 274,877,906,944 pixels for 67,108,864 shown.
QByteArray TiffOfWideTiles() {
    return SharedBlockTiff({.width = 1, .height = 67108864, .tileSide = 4096},
                           ManyScanJpeg(16, 1, 1, FurtherScans::Dc));
}
// An MNG whose header says 1 x 1 pixels holding a PNG of 20000 x 20000 palette pixels, which
// would be decoded whole: 400 MB.
QByteArray HugeMng() {
    return MngHolding(HalvesPng(20000, 20000, 0x204060, 0xE0C0A0, PngPixels::Palette8), 1, 1);
}
// A WebP picture of 8192 x 8192 pixels from Qt's writer. Its content does not matter, so it is
// one colour, quick to write.
QByteArray LargeWebp() {
    QByteArray webp;
    {
        QImage picture(8192, 8192, QImage::Format_RGB32);
        picture.fill(0xFF336699u);
        QBuffer buffer(&webp);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "webp");
        if (!writer.write(picture)) return QByteArray();
    }
    return webp;
}

// The picture reader's work refusing the file made by the maker, stored under the name given.
void BM_RefusePicture(benchmark::State& state, QByteArray (*make)(), const char* name) {
    Application();
    const FixtureFile& file = MadeOnce(make, QString::fromLatin1(name));
    if (file.path.isEmpty()) {
        state.SkipWithError("cannot make the file");
        return;
    }
    const long long peak = LargestPeakGrowth(state, [&] {
        const pictures::PictureRead read =
            pictures::ReadPictureFile(file.path, QSize(kFrame, kFrame));
        if (read.isRead() || read.refusal.isEmpty())
            state.SkipWithError("the file was read, not refused");
    });
    if (peak < 0) {
        state.SkipWithError("the peak of resident memory cannot be measured here");
        return;
    }
    state.counters["file_MiB"] = static_cast<double>(file.bytes) / kMiB;
    state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
}
BENCHMARK_CAPTURE(BM_RefusePicture, jpeg_10000_scans, &TenThousandScans, "scans.jpg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, jpeg_10000_scans_behind_empty_comment,
                  &TenThousandScansBehindAnEmptyComment, "scans.jpg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, tiff_16_tiles_of_99_scans, &TiffTilesOf99Scans, "tiles.tif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, tiff_3_planes_16_tiles_of_99_scans, &TiffPlaneTilesOf99Scans,
                  "planes.tif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, tiff_1x8388608_jpeg_strips, &TiffOf8388608Strips, "rows.tif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, tiff_1x67108864_jpeg_strips, &TiffOf67108864Strips, "rows.tif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, tiff_1x67108864_16_tiles, &TiffOf4194304Tiles, "tiles.tif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, tiff_1x67108864_4096_tiles, &TiffOfWideTiles, "tiles.tif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, mng_holding_20000_png, &HugeMng, "sample.png")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, webp_8192_named_png, &LargeWebp, "photo.png")
    ->Unit(benchmark::kMillisecond);

// A small picture, where what the separate process costs shows most.
QByteArray SmallPng() {
    return HalvesPng(64, 64, 0x204060, 0xE0C0A0);
}

// What reading in the picture reader's process costs a drop, against reading in the program's
// own: the same file read into the background both ways, in wall time (the reader's work is not
// this process's).
void BM_DropRead(benchmark::State& state, QByteArray (*make)(), const char* name, bool inReader) {
    Application();
    const FixtureFile& file = MadeOnce(make, QString::fromLatin1(name));
    if (file.path.isEmpty()) {
        state.SkipWithError("cannot make the picture");
        return;
    }
    for (auto _ : state) {
        const bool read = inReader ? ReadByTheReaderIntoBackground(file.path)
                                   : ReadIntoBackground(file.path);
        if (!read) state.SkipWithError("the picture was refused");
    }
}
BENCHMARK_CAPTURE(BM_DropRead, png_64_in_own_process, &SmallPng, "small.png", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DropRead, png_64_by_the_reader, &SmallPng, "small.png", true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DropRead, jpeg_8192_in_own_process, &QtBaselineJpeg, "photo.jpg", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DropRead, jpeg_8192_by_the_reader, &QtBaselineJpeg, "photo.jpg", true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
