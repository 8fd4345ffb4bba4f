// Loading many ".spe" files through the real main window (offscreen): each file as a batch of
// its own, as the documents named on the command line arrive, and all files as one batch, as a
// drop hands them over. The time runs from the hand-over until the window has painted the
// result: reading, progress window, list, popup, status line, envelopes and both plots.
//
// The files are survey scans of 2,401 points (0 to 2400 eV, one spatial area), a little
// different from one another so that every file moves the plots' envelopes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>

#include "ProcessStatus.h"
#include "app/App.h"
#include "app/PlotWindow.h"
#include "platform/WidgetMessages.h"
#include "spectra/GlobalHere.h"
#include "support/SpeFileBuilder.h"

namespace {

constexpr int kMostFiles = 1000;

// A survey scan: a falling background, one peak, and an offset and a wiggle of its own.
QByteArray SurveyFile(int file) {
    SpeFileBuilder b = SpeFileBuilder::Consistent({{0, 2401}}, 1);
    for (size_t k = 0; k < b.values.size(); ++k) {
        const double e = static_cast<double>(k);
        const double v = 2e6 * std::exp(-e / 300.0) + 1e6 + 150.0 * file +
                         3e5 * std::exp(-std::pow((e - 2024.0 - file % 7) / 9.0, 2)) +
                         1e5 * std::sin(e / (37.0 + file % 11));
        b.values[k] = static_cast<float>(v);
    }
    return b.bytes();
}

// The files, written once for the whole run.
struct Files {
    QTemporaryDir folder;
    QStringList paths;
    Files() {
        for (int f = 1; f <= kMostFiles; ++f) {
            const QString path = folder.filePath(QStringLiteral("survey %1.spe").arg(f));
            QFile out(path);
            if (out.open(QIODevice::WriteOnly)) out.write(SurveyFile(f));
            paths << path;
        }
    }
};

const Files& Written() {
    static const Files files;
    return files;
}

// The program started as a user starts it, main window shown; released at the end of each
// benchmark, while the application object still lives.
struct Program {
    App* app = nullptr;
    PlotWindow* window = nullptr;

    Program() {
        app = CreateApplication();
        app->Event_Open();
        window = PlotWindow::instance();
        QCoreApplication::processEvents();
    }
    ~Program() { ReleaseApplication(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void clear() {
        window->DeleteAllSpectra();
        QCoreApplication::processEvents();
    }
};

// The window's own work once the loader returns: layout and paint, as the event loop would.
void LetTheWindowPaint() {
    QCoreApplication::processEvents();
}

void Check(benchmark::State& state, const Program& program, int files) {
    if (program.window->LB->ListCount() != files) state.SkipWithError("files were not loaded");
}

void PerFile(benchmark::State& state, int files) {
    state.counters["files"] = files;
    state.counters["per_file"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * files,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Memory of 1,000 loaded spectra, loaded as the command line hands them over. Registered first,
// so that it runs on a fresh heap: the growth of the resident memory over the loaded spectra,
// per spectrum, beside the size of the record the data model asks for, and the peak of the
// process.
void BM_MemoryOf1000Spectra(benchmark::State& state) {
    const QStringList paths = Written().paths;
    Program program;
    LetTheWindowPaint();
    const double before = StatusKilobytes("VmRSS").value_or(0);
    for (auto _ : state) {
        program.app->OpenDocuments(paths);
        LetTheWindowPaint();
    }
    const double after = StatusKilobytes("VmRSS").value_or(0);
    Check(state, program, kMostFiles);
    state.counters["peak_MB"] = StatusKilobytes("VmHWM").value_or(0) / 1024.0;
    state.counters["grown_kB_per_spectrum"] = (after - before) / kMostFiles;
    state.counters["record_kB"] = sizeof(classPlotData) / 1024.0;
}
BENCHMARK(BM_MemoryOf1000Spectra)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// Times one way of handing the first `state.range(0)` files to a fresh window.
template <typename Load>
void TimeLoading(benchmark::State& state, Load load) {
    const int files = static_cast<int>(state.range(0));
    const QStringList paths = Written().paths.mid(0, files);
    Program program;
    for (auto _ : state) {
        state.PauseTiming();
        program.clear();
        state.ResumeTiming();
        load(program, paths);
        LetTheWindowPaint();
    }
    Check(state, program, files);
    PerFile(state, files);
}

// Each file a batch of its own, handed over as the command line hands its documents over.
void BM_LoadSeparateBatches(benchmark::State& state) {
    TimeLoading(state, [](Program& program, const QStringList& paths) {
        program.app->OpenDocuments(paths);
    });
}
BENCHMARK(BM_LoadSeparateBatches)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// All files in one batch, as a drop hands them over.
void BM_LoadOneBatch(benchmark::State& state) {
    TimeLoading(state, [](Program& program, const QStringList& paths) {
        program.window->LoadAugerSpectrum(paths);
    });
}
BENCHMARK(BM_LoadOneBatch)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object lives around every benchmark and goes before the libraries' own
// statics do.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::InstallWidgetPlatform();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
