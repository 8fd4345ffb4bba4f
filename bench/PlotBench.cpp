// Redraw of the two plots of the main window with many loaded spectra: the cached pictures
// rebuilt with frame, ticks, labels and curves, and a paint composed over them.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "platform/WidgetMessages.h"
#include "plots/PlotDesign.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "plot_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static const bool installed = (platform::InstallWidgetPlatform(), true);
    (void)installed;
    return app;
}

// A survey scan over 0..2400 eV: a falling background with peaks, different for each spectrum,
// with its smoothed and derivative rows.
void LoadSpectra(SpectrumList& spectra, int count) {
    for (int n = 0; n < count; ++n) {
        auto s = std::make_shared<classPlotData>();
        for (int e = 0; e <= 2400; ++e) {
            const auto k = static_cast<size_t>(e);
            const double v = 2e6 * std::exp(-e / 300.0) + 1e6 + 2e4 * n +
                             3e5 * std::exp(-std::pow((e - 2024 - n % 7) / 9.0, 2)) +
                             1e5 * std::sin(e / (37.0 + n % 11));
            s->ValueUsed[k] = true;
            s->y[0][k] = v;
            s->y[1][k] = v;
            s->y[2][k] = 1e4 * std::cos(e / (37.0 + n % 11)) - 3e3 * std::sin(e / 9.0);
        }
        s->ShowItem = true;
        spectra.append(s);
    }
}

// The main window's two plots at their design size and settings, drawing the given spectra.
struct Plots {
    fplotcv raw;
    fplotcv diff;
    explicit Plots(const SpectrumList& spectra) {
        raw.setSpectra(&spectra);
        diff.setSpectra(&spectra);
        raw.resize(754, 330);
        PlotDesign::SetUpUpperPlot(raw);
        raw.ItemToPlot = 1;
        diff.resize(754, 331);
        PlotDesign::SetUpLowerPlot(diff);
        diff.ItemToPlot = 2;
        raw.GetValuesMaxMin();
        diff.GetValuesMaxMin();
    }
};

void BM_RedrawBothPlots(benchmark::State& state) {
    Application();
    SpectrumList spectra;
    LoadSpectra(spectra, static_cast<int>(state.range(0)));
    Plots plots(spectra);
    for (auto _ : state) {
        plots.raw.RedrawDataAndFrame();
        plots.diff.RedrawDataAndFrame();
    }
    state.counters["spectra"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RedrawBothPlots)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A paint of both plots over their cached pictures, as every cursor move asks for.
void BM_PaintBothPlots(benchmark::State& state) {
    Application();
    SpectrumList spectra;
    LoadSpectra(spectra, 100);
    Plots plots(spectra);
    plots.raw.RedrawDataAndFrame();
    plots.diff.RedrawDataAndFrame();
    QImage target(754, 331, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plots.raw.render(&target);
        plots.diff.render(&target);
    }
}
BENCHMARK(BM_PaintBothPlots)->Unit(benchmark::kMillisecond);

}  // namespace
