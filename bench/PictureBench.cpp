// Reading a picture of the sample for the analysis-areas window: Picture::Open as the window
// calls it, to fit the 512 x 512 frame, and the frame's background drawn from the result, for
// PNG pictures of 5000 x 5000 and 8192 x 8192 pixels (left half one colour, right half another)
// and JPEG pictures of 8192 x 8192 pixels: ordinary ones from Qt's writer and progressive ones of
// as many scans as a JPEG may have. Then the refusals that must stay cheap: a JPEG of far too
// many scans, an MNG holding a huge PNG, and a WebP picture named as a PNG.
// Measured: the time and the peak of resident memory while it reads or refuses.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <memory>

#include "ProcessStatus.h"
#include "platform/Graphics.h"
#include "platform/JpegHeader.h"
#include "support/PictureFixtures.h"

namespace {

constexpr int kFrame = 512;
constexpr double kMiB = 1024.0 * 1024.0;

void Application() {
    static int argc = 1;
    static char name[] = "picture_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

// What a drop does with the file: read it to fit the frame, then draw it stretched into a new
// background.
bool ReadIntoBackground(const QString& path) {
    QSize original;
    const std::unique_ptr<platform::Picture> picture =
        platform::Picture::Open(path, QSize(kFrame, kFrame), &original);
    if (!picture) return false;
    platform::Picture background(kFrame, kFrame);
    background.NewGraphics()->DrawPicture(*picture, 0, 0, kFrame, kFrame, 0, 0, picture->Width(),
                                          picture->Height());
    benchmark::DoNotOptimize(background.image().constBits());
    return true;
}

// range(0): the picture's side in pixels; range(1): 0 for 8-bit RGB pixels, which the decoder
// reduces while it reads, 1 for 8-bit palette pixels, which are decoded whole.
void BM_OpenPngPicture(benchmark::State& state) {
    Application();
    const int side = static_cast<int>(state.range(0));
    const PngPixels pixels = state.range(1) == 0 ? PngPixels::Rgb8 : PngPixels::Palette8;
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
    ->ArgNames({"side", "palette"})
    ->ArgsProduct({{5000, 8192}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The scans of a JPEG file, as the picture reader counts them.
int CountJpegScans(QByteArray jpeg) {
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::ReadOnly)) return 0;
    return platform::ReadJpegHeader(buffer, std::numeric_limits<int>::max() - 1).scans;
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

// A picture of 8192 x 8192 pixels that compresses as a photograph does: smooth gradients and
// broad waves of colour, with noise over them spanning noiseSpan levels (a fixed sequence, so
// every run writes the same file), in Qt's own JPEG writer at quality 90, progressive or not, in
// colour (the chroma halved each way, all Qt's writer does) or grey. Only the file is kept; the
// 256 MiB picture is let go once it is written.
QByteArray QtJpeg(bool progressive, int noiseSpan = 32, bool grey = false) {
    constexpr int kSide = 8192;
    QByteArray jpeg;
    {
        QImage photo(kSide, kSide, QImage::Format_RGB32);
        std::array<int, kSide> across{};
        std::array<int, kSide> down{};
        for (int i = 0; i < kSide; ++i) {
            across[i] = static_cast<int>(40 * std::sin(i * 2 * std::numbers::pi / 1500));
            down[i] = static_cast<int>(40 * std::sin(i * 2 * std::numbers::pi / 1100));
        }
        quint32 noise = 2463534242u;  // xorshift32
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<quint32*>(photo.scanLine(y));
            for (int x = 0; x < kSide; ++x) {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                const auto shade = [&](int base, int shift) {
                    const int n =
                        static_cast<int>((noise >> shift) & 0xFF) % noiseSpan - noiseSpan / 2;
                    return static_cast<quint32>(std::clamp(base + n, 0, 255));
                };
                const quint32 r = shade(30 + x * 180 / kSide + down[y], 0);
                const quint32 g = shade(40 + y * 160 / kSide + across[x], 8);
                const quint32 b = shade(60 + (x + y) * 60 / kSide + (across[x] + down[y]) / 2, 16);
                row[x] = 0xFF000000u | r << 16 | g << 8 | b;
            }
        }
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(progressive);
        if (grey) photo.convertTo(QImage::Format_Grayscale8);
        if (!writer.write(photo)) return QByteArray();
    }
    return jpeg;
}

QByteArray QtProgressiveJpeg() {
    return QtJpeg(true);
}
QByteArray QtBaselineJpeg() {
    return QtJpeg(false);
}
// Grainier, as a photograph taken in poor light: a larger file, more for the decoder to do.
QByteArray QtGrainyJpeg() {
    return QtJpeg(true, 64);
}
QByteArray QtGreyProgressiveJpeg() {
    return QtJpeg(true, 32, true);
}
// The slowest JPEGs a drop reads: as many scans as allowed, each a DC scan over every block of
// the picture, in each layout of colour: grey, colour with the chroma halved (as Qt's writer and
// most cameras store it), colour at full resolution, and CMYK. Qt's writer writes only the first
// two, so only they have an ordinary picture to compare with here.
QByteArray GreyDcScans() {
    return ManyScanJpeg(8192, 1, platform::Picture::kMostJpegScans, FurtherScans::Dc);
}
QByteArray HalvedChromaDcScans() {
    return ManyScanJpeg(8192, 3, platform::Picture::kMostJpegScans, FurtherScans::Dc,
                        Chroma::Halved);
}
QByteArray ColourDcScans() {
    return ManyScanJpeg(8192, 3, platform::Picture::kMostJpegScans, FurtherScans::Dc);
}
QByteArray CmykDcScans() {
    return ManyScanJpeg(8192, 4, platform::Picture::kMostJpegScans, FurtherScans::Dc);
}
// As many scans as allowed, of the cheapest kind: grey, each further scan empty.
QByteArray GreyEmptyScans() {
    return ManyScanJpeg(8192, 1, platform::Picture::kMostJpegScans, FurtherScans::Empty);
}

// A JPEG of 8192 x 8192 pixels, made by the maker, read as a drop reads it.
void BM_OpenJpegPicture(benchmark::State& state, QByteArray (*make)()) {
    Application();
    const FixtureFile& file = MadeOnce(make, QStringLiteral("sample.jpg"));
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
    state.counters["scans"] = file.scans;
    state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
}
BENCHMARK_CAPTURE(BM_OpenJpegPicture, qt_progressive_q90, &QtProgressiveJpeg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, qt_progressive_q90_grainy, &QtGrainyJpeg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenJpegPicture, qt_baseline_q90, &QtBaselineJpeg)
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

// Files that must be refused before anything large is decoded.
QByteArray TenThousandScans() {
    return ManyScanJpeg(8192, 1, 10000, FurtherScans::Empty);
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

// Picture::Open refusing the file made by the maker, stored under the name given.
void BM_RefusePicture(benchmark::State& state, QByteArray (*make)(), const char* name) {
    Application();
    const FixtureFile& file = MadeOnce(make, QString::fromLatin1(name));
    if (file.path.isEmpty()) {
        state.SkipWithError("cannot make the file");
        return;
    }
    const long long peak = LargestPeakGrowth(state, [&] {
        QSize original;
        QString error;
        const std::unique_ptr<platform::Picture> picture =
            platform::Picture::Open(file.path, QSize(kFrame, kFrame), &original, &error);
        if (picture || error.isEmpty()) state.SkipWithError("the file was read, not refused");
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
BENCHMARK_CAPTURE(BM_RefusePicture, mng_holding_20000_png, &HugeMng, "sample.png")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusePicture, webp_8192_named_png, &LargeWebp, "photo.png")
    ->Unit(benchmark::kMillisecond);

}  // namespace
