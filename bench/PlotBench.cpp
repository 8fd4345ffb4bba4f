// Redraw of the two plots of the main window with many loaded spectra: the cached pictures
// rebuilt with frame, ticks, labels and curves, and paints composed over them, the lower plot's
// with the quantification's overlays too.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "platform/WidgetMessages.h"
#include "plots/PlotDesign.h"
#include "plots/PlotOverlays.h"
#include "plots/QuantOverlayRules.h"
#include "plots/fplotcv.h"
#include "quant/Measurement.h"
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

// A paint of the lower plot in the zoom range with the quantification's overlays, as a bound
// click or a mouse move in bound editing asks for: 20 framed windows, the markers of 100 checked
// spectra in the selected one, the highlighted spectrum's trace, its statistics and the bracket;
// the overlay built anew at each paint, as the main window's handlers build it.
void BM_PaintLowerPlotWithQuantification(benchmark::State& state) {
    Application();
    SpectrumList spectra;
    LoadSpectra(spectra, 100);
    Plots plots(spectra);
    QuantListState list;
    std::vector<QuantRowWindow> rows;
    for (int q = 0; q < 20; ++q) {
        const int lower = 1990 + 10 * (q - 10);
        list.rows.push_back({true, static_cast<double>(lower), static_cast<double>(lower + 40)});
        rows.push_back({lower, lower + 40, -1});
    }
    list.selected = 10;
    PeakToPeakMatrices m;
    MeasurePeakToPeak(spectra, spectra.size(), rows, {}, m.refs());
    const MeasuredExtremes extremes{m.ElementLoX, m.ElementHiX, m.ElementLoY, m.ElementHiY};
    const std::vector<bool> checked(static_cast<size_t>(spectra.size()), true);
    plots.diff.RangeFull = false;
    plots.diff.RangeCenter = 2010;
    plots.diff.RedrawDataAndFrame();
    const auto overlay = [&] {
        PlotOverlay o;
        o.highlighted = &spectra[0];
        o.highlightWidth = 2;
        o.cursorColumn = plots.diff.fx(2025);
        o.quantList = list;
        o.quantWindow = QuantOverlayRules::OverlayWindow(plots.diff, o.quantList);
        o.markers = QuantOverlayRules::ExtremumMarkers(plots.diff, o.quantWindow->row, extremes,
                                                       checked, 0);
        o.bracketShown = true;
        return o;
    };
    QString title;
    plots.diff.PaintBackground = [&](platform::Graphics& g, int l, int r, int t, int b) {
        // The background draws the frames alone, as the window builds it.
        PlotOverlay o;
        o.cursorColumn = plots.diff.fx(2025);
        o.quantList = list;
        PlotOverlays::DrawLowerBackground(plots.diff, g, {l, r, t, b}, o);
    };
    plots.diff.PaintForeground = [&](platform::Graphics& g, int l, int r, int t, int b) {
        const PlotOverlay o = overlay();
        PlotOverlays::DrawLowerForeground(plots.diff, g, {l, r, t, b}, o);
        title = QuantOverlayRules::StatisticsTitle(QuantOverlayRules::Statistics(
            *o.highlighted, plots.diff.ItemToPlot, o.quantWindow->lower, o.quantWindow->upper));
    };
    QImage target(754, 331, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plots.diff.render(&target);
        benchmark::DoNotOptimize(title);
    }
}
BENCHMARK(BM_PaintLowerPlotWithQuantification)->Unit(benchmark::kMillisecond);

}  // namespace
