// Seven-point smoothing and derivative: one spectrum over the whole energy axis, and a store of
// 1,000 spectra as the loader and add/average compute them (row 0 -> row 1 -> row 2); then adding
// and averaging checked spectra into a new one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "spectra/AddAverage.h"
#include "spectra/GlobalHere.h"
#include "spectra/SavitzkyGolay.h"
#include "spectra/classPlotData.h"

namespace {

// Counts that look like an Auger survey: a falling background, a few peaks and some noise from a
// fixed generator, so every run sees the same numbers.
void fillCounts(classPlotData& spectrum, unsigned seed) {
    unsigned state = seed * 2654435761u + 1u;
    auto& raw = spectrum.y[kRawRow];
    for (int e = 0; e < kEnergyCount; ++e) {
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) - 0.5;
        const double background = 2.0e5 * std::exp(-e / 900.0) + 1.5e4;
        double peaks = 0.0;
        for (double centre : {69.0, 272.0, 503.0, 1396.0, 2024.0}) {
            peaks += 8.0e3 * std::exp(-(e - centre) * (e - centre) / 60.0);
        }
        raw[static_cast<size_t>(e)] = background + peaks + 300.0 * noise;
        spectrum.ValueUsed[static_cast<size_t>(e)] = true;
    }
}

void smoothAndDifferentiate(classPlotData& spectrum, SgVariant variant) {
    const QStringList messages = SmoothAndDifferentiate(spectrum, 0, kEnergyCount, variant);
    benchmark::DoNotOptimize(messages);
}

void BM_OneSpectrum(benchmark::State& state) {
    const auto variant = static_cast<SgVariant>(state.range(0));
    auto spectrum = std::make_unique<classPlotData>();
    fillCounts(*spectrum, 1);
    for (auto _ : state) {
        smoothAndDifferentiate(*spectrum, variant);
        benchmark::DoNotOptimize(spectrum->y[kDerivativeRow].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEnergyCount);
}
BENCHMARK(BM_OneSpectrum)
    ->ArgName("variant")
    ->Arg(static_cast<int>(SgVariant::Used))
    ->Arg(static_cast<int>(SgVariant::Manual))
    ->Arg(static_cast<int>(SgVariant::Preferred));

void BM_StoreOf1000Spectra(benchmark::State& state) {
    constexpr int kSpectra = 1000;
    SpectrumList store;
    for (int i = 0; i < kSpectra; ++i) {
        auto record = std::make_shared<classPlotData>();
        fillCounts(*record, static_cast<unsigned>(i + 1));
        store.append(std::move(record));
    }
    for (auto _ : state) {
        for (const SpectrumList::Record& record : store)
            smoothAndDifferentiate(*record, SgVariant::Used);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSpectra);
    state.counters["spectra"] = kSpectra;
}
BENCHMARK(BM_StoreOf1000Spectra)->Unit(benchmark::kMillisecond);

// The mean of n checked spectra over the whole axis, smoothed and differentiated as one run.
void BM_AverageOfCheckedSpectra(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<classPlotData>> spectra;
    std::vector<const classPlotData*> checked;
    for (int i = 0; i < n; ++i) {
        spectra.push_back(std::make_unique<classPlotData>());
        fillCounts(*spectra.back(), static_cast<unsigned>(i + 1));
        checked.push_back(spectra.back().get());
    }
    for (auto _ : state) {
        const AddAverageResult made = AddOrAverageSpectra(checked, true, SgVariant::Used);
        benchmark::DoNotOptimize(made.spectrum->y[kDerivativeRow].data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AverageOfCheckedSpectra)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
