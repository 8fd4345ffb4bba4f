// Reading a picture of the sample for the analysis-areas window: Picture::Open as the window
// calls it, to fit the 512 x 512 frame, and the frame's background drawn from the result, for
// PNG pictures of 5000 x 5000 and 8192 x 8192 pixels (left half one colour, right half another).
// Measured: the time and the peak of resident memory while it reads.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "ProcessStatus.h"
#include "platform/Graphics.h"
#include "support/PictureFixtures.h"

namespace {

constexpr int kFrame = 512;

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
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
    state.counters["peak_bytes_per_pixel"] =
        static_cast<double>(peak) / (static_cast<double>(side) * side);
}
BENCHMARK(BM_OpenPngPicture)
    ->ArgNames({"side", "palette"})
    ->ArgsProduct({{5000, 8192}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
