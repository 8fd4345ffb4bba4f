// Reading ".spe" files: a batch of 100 synthesised files of 3 spatial areas x 2,401 points each
// (one region, 0 to 2400 eV), as a drop of a folder of survey scans gives them to the loader.
// Each read checks the whole file, makes 3 spectra and smooths and differentiates each region.
// Then the peak memory of reading, and of exporting after, a file of 8 MiB of blanks in one
// header line.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <vector>

#include "ProcessStatus.h"
#include "spectra/SpeExporter.h"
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

// ---- Memory of a hostile file ------------------------------------------------------------------

// A file whose header holds a comment line of 8 MiB of blanks, otherwise an ordinary one-area
// file: each blank used to become a string of its own.
QByteArray BlankLineFile() {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{0, 2401}}, 1);
    b.addLine(QStringLiteral("Comment:") + QString(8 << 20, u' ') + QStringLiteral("end"));
    return b.bytes();
}

void ReportPeak(benchmark::State& state, long long peak, qint64 fileSize) {
    if (peak < 0) {
        state.SkipWithError("the peak of resident memory cannot be measured here");
        return;
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["file_MiB"] = static_cast<double>(fileSize) / kMiB;
    state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
    state.counters["peak_per_file"] = static_cast<double>(peak) / static_cast<double>(fileSize);
}

// Reading it from disk, as a drop would: the file's bytes, the header lines and their fields.
void BM_ReadFileWithA8MiBBlankHeaderLine(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("blanks.spe"));
    const QByteArray bytes = BlankLineFile();
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    out.close();
    const long long peak = LargestPeakGrowth(state, [&] {
        const SpeReadResult r = ReadSpeFileAt(path, SgVariant::Used, SpatialData{});
        if (r.spectra.size() != 1) state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(r);
    });
    ReportPeak(state, peak, bytes.size());
}
BENCHMARK(BM_ReadFileWithA8MiBBlankHeaderLine)->Unit(benchmark::kMillisecond);

// Exporting a spectrum modelled on it: the template's bytes are held by the caller, as the main
// window holds them for a whole export command.
void BM_ExportModelledOnAFileWithA8MiBBlankHeaderLine(benchmark::State& state) {
    const QByteArray bytes = BlankLineFile();
    const SpeReadResult loaded =
        ReadSpeFile(QStringLiteral("blanks.spe"), bytes, SgVariant::Used, SpatialData{});
    if (loaded.spectra.size() != 1) {
        state.SkipWithError("the file was refused");
        return;
    }
    const long long peak = LargestPeakGrowth(state, [&] {
        const SpeExportResult r =
            BuildExportedSpeFile(bytes, QStringLiteral("blanks.spe"), *loaded.spectra[0],
                                 QStringLiteral("blanks (1).spe"), QDate(2026, 3, 7));
        if (!r.written) state.SkipWithError("the export was refused");
        benchmark::DoNotOptimize(r);
    });
    ReportPeak(state, peak, bytes.size());
}
BENCHMARK(BM_ExportModelledOnAFileWithA8MiBBlankHeaderLine)->Unit(benchmark::kMillisecond);

}  // namespace
