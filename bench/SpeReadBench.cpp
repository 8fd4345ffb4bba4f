// Reading ".spe" files: a batch of 100 synthesised files of 3 spatial areas x 2,401 points each
// (one region, 0 to 2400 eV), as a drop of a folder of survey scans gives them to the loader.
// Each read checks the whole file, makes 3 spectra and smooths and differentiates each region.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "spectra/SpeReader.h"
#include "support/SpeFileBuilder.h"

namespace {

constexpr int kFiles = 100;

std::vector<QByteArray> SynthesisedBatch() {
    std::vector<QByteArray> files;
    for (int f = 0; f < kFiles; ++f) {
        SpeFileBuilder b = SpeFileBuilder::Consistent({{0, 2401}}, 3);
        unsigned state = 12345u + static_cast<unsigned>(f);
        for (float& v : b.values) {
            state = state * 1664525u + 1013904223u;
            v = 1.0e5f + static_cast<float>(state >> 16);
        }
        files.push_back(b.bytes());
    }
    return files;
}

// The spectra of a batch stay in the store, as they do in the program; emptying it is not part
// of loading and is left out of the time.
void KeepAndCheck(benchmark::State& state, std::vector<SpeReadResult>& batch) {
    size_t spectra = 0;
    for (const SpeReadResult& r : batch) spectra += r.spectra.size();
    if (spectra != 3 * kFiles) state.SkipWithError("files were refused");
    state.PauseTiming();
    batch.clear();
    state.ResumeTiming();
}

// From bytes in memory: the reader's own work.
void BM_ReadBatchOf100FilesFromMemory(benchmark::State& state) {
    const std::vector<QByteArray> files = SynthesisedBatch();
    std::vector<SpeReadResult> batch;
    for (auto _ : state) {
        for (const QByteArray& bytes : files) {
            batch.push_back(
                ReadSpeFile(QStringLiteral("scan.spe"), bytes, SgVariant::Used, SpatialData{}));
        }
        KeepAndCheck(state, batch);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    state.SetBytesProcessed(state.iterations() * kFiles * files.front().size());
}
BENCHMARK(BM_ReadBatchOf100FilesFromMemory)->Unit(benchmark::kMillisecond);

// From files on disk (warm page cache): what a drop of 100 files costs the loader.
void BM_ReadBatchOf100FilesFromDisk(benchmark::State& state) {
    QTemporaryDir folder;
    std::vector<QString> paths;
    const std::vector<QByteArray> files = SynthesisedBatch();
    for (int f = 0; f < kFiles; ++f) {
        const QString path = folder.filePath(QStringLiteral("scan%1.spe").arg(f));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(files[static_cast<size_t>(f)]) < 0) {
            state.SkipWithError("cannot write the batch");
            return;
        }
        paths.push_back(path);
    }
    std::vector<SpeReadResult> batch;
    for (auto _ : state) {
        SpatialData spatial;
        for (const QString& path : paths) {
            batch.push_back(ReadSpeFileAt(path, SgVariant::Used, spatial));
            spatial = batch.back().spatial;
        }
        KeepAndCheck(state, batch);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadBatchOf100FilesFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
