// The peak-to-peak measurement as every change of the quantification list runs it: every
// spectrum measured in the window of every row, the five result matrices made anew; and the
// user's preferred lines appended to the table at start.

#include <benchmark/benchmark.h>

#include <QStringList>
#include <cmath>
#include <memory>
#include <vector>

#include "quant/AugerEnergiesText.h"
#include "quant/AugerPreferred.h"
#include "quant/AugerTableParser.h"
#include "quant/Measurement.h"
#include "spectra/GlobalHere.h"

namespace {

// A derivative that looks like an Auger survey's over 0..2400 eV: a slow wave with sharp
// swings at a few lines and some noise from a fixed generator, so every run sees the same
// numbers.
std::shared_ptr<classPlotData> SurveySpectrum(unsigned seed) {
    auto s = std::make_shared<classPlotData>();
    unsigned state = seed * 2654435761u + 1u;
    for (int e = 0; e <= 2400; ++e) {
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) - 0.5;
        double swing = 0.0;
        for (double centre : {272.0, 503.0, 703.0, 1396.0, 2024.0}) {
            const double d = e - centre;
            swing += -d * std::exp(-d * d / 60.0) * 40.0;
        }
        s->y[kDerivativeRow][static_cast<size_t>(e)] = 50.0 * std::sin(e / 150.0) + swing + noise;
        s->ValueUsed[static_cast<size_t>(e)] = true;
    }
    return s;
}

// The shipped table's main lines, as a user would list them.
struct Fixture {
    std::vector<classAugerEnergies> table;
    std::vector<QuantRowWindow> rows;
    SpectrumList spectra;

    Fixture(int spectrumCount, int lineCount) {
        table = ParseAugerEnergyTable(AugerEnergiesText()).entries;
        for (size_t i = 0; i < table.size() && static_cast<int>(rows.size()) < lineCount; ++i) {
            if (table[i].MainLine) {
                rows.push_back({table[i].AnaLower, table[i].AnaUpper, static_cast<int>(i)});
            }
        }
        for (int s = 0; s < spectrumCount; ++s) spectra.append(SurveySpectrum(s + 1));
    }
};

void BM_Measure(benchmark::State& state) {
    const int spectrumCount = static_cast<int>(state.range(0));
    const int lineCount = static_cast<int>(state.range(1));
    const Fixture f(spectrumCount, lineCount);
    if (static_cast<int>(f.rows.size()) != lineCount) {
        state.SkipWithError("the table has too few main lines");
        return;
    }
    // The matrices stay from one measurement to the next, as the program's do.
    PeakToPeakMatrices m;
    for (auto _ : state) {
        MeasurePeakToPeak(f.spectra, spectrumCount, f.rows, f.table, m.refs());
        benchmark::DoNotOptimize(m.ElementQuant.value(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * spectrumCount * lineCount);
}
BENCHMARK(BM_Measure)
    ->ArgNames({"spectra", "lines"})
    ->Args({100, 10})
    ->Args({1000, 20})
    ->Unit(benchmark::kMicrosecond);

// "AugerPreferred.txt" as the program reads it at start: a file of `lines` lines, each copying
// one of the shipped table's lines under a new line number with its own factor and window, so
// that every line resolves and is appended.
void BM_ApplyAugerPreferred(benchmark::State& state) {
    const int lineCount = static_cast<int>(state.range(0));
    const std::vector<classAugerEnergies> table =
        ParseAugerEnergyTable(AugerEnergiesText()).entries;
    QStringList lines;
    for (int i = 0; i < lineCount; ++i) {
        const classAugerEnergies& source = table[static_cast<size_t>(i) % table.size()];
        lines << QStringLiteral("%1%2\t%1%3\t1.2\t%4\t%5")
                     .arg(source.ElementName)
                     .arg(10 + i % 50)
                     .arg(source.LineNumber)
                     .arg(source.AnaLower)
                     .arg(source.AnaUpper);
    }
    const QString text = lines.join(u'\n');
    for (auto _ : state) {
        const std::vector<classAugerEnergies> added = ApplyAugerPreferred(text, table);
        if (static_cast<int>(added.size()) != lineCount) {
            state.SkipWithError("a line was not appended");
            return;
        }
        benchmark::DoNotOptimize(added.data());
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
}
BENCHMARK(BM_ApplyAugerPreferred)
    ->ArgName("lines")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
