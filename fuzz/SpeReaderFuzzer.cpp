// libFuzzer target of the ".spe" reader and exporter: any bytes go to the reader; every file it
// accepts has its first and its last spatial area exported, modelled on the file itself, and each
// export must read back without a refusal, as one spectrum with exactly the exported counts at
// exactly the energies they cover. Memory and undefined behaviour are the sanitizers' to catch.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "spectra/SpeExporter.h"
#include "spectra/SpeReader.h"

namespace {

[[noreturn]] void fail(const char* what, const QStringList& messages = {}) {
    std::fprintf(stderr, "spe_reader_fuzzer: %s\n", what);
    for (const QString& m : messages) std::fprintf(stderr, "  message: %s\n", qPrintable(m));
    std::abort();
}

void exportAndReadBack(const QByteArray& file, const classPlotData& spectrum) {
    const SpeExportResult exported =
        BuildExportedSpeFile(file, QStringLiteral("fuzz.spe"), spectrum,
                             QStringLiteral("fuzz (1).spe"), QDate(2026, 3, 7));
    // A template the exporter cannot use must say why, and write nothing.
    if (!exported.written) {
        if (exported.messages.isEmpty()) fail("an export refused without a message");
        if (!exported.bytes.isEmpty()) fail("a refused export has bytes");
        return;
    }
    const SpeReadResult back =
        ReadSpeFile(QStringLiteral("fuzz (1).spe"), exported.bytes, SgVariant::Used, {});
    if (back.refused) fail("the reader refuses an export", back.messages);
    if (back.spectra.size() != 1) fail("an export does not read back as one spectrum");
    const classPlotData& read = *back.spectra[0];
    for (size_t e = 0; e < static_cast<size_t>(kEnergyCount); ++e) {
        if (read.ValueUsed[e] != spectrum.ValueUsed[e]) fail("an export covers other energies");
        if (!read.ValueUsed[e]) continue;
        // Compared as bits: a count is a float read from the file, written back unchanged.
        const float want = static_cast<float>(spectrum.y[kRawRow][e]);
        const float got = static_cast<float>(read.y[kRawRow][e]);
        if (std::memcmp(&want, &got, sizeof want) != 0) fail("an export reads back other counts");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SpeReadResult r = ReadSpeFile(QStringLiteral("fuzz.spe"), file, SgVariant::Used, {});
    if (r.refused && !r.spectra.empty()) fail("a refused file gave spectra");
    if (r.spectra.size() != static_cast<size_t>(r.rowNames.size())) fail("rows and spectra differ");
    if (r.spectra.size() > 20) fail("more than 20 spectra");
    if (r.spatial.SpatialCount < 0 || r.spatial.SpatialCount > SpatialData::kAreaRows)
        fail("SpatialCount outside the area rows");
    if (r.spectra.empty()) return 0;

    exportAndReadBack(file, *r.spectra.front());
    if (r.spectra.size() > 1) exportAndReadBack(file, *r.spectra.back());
    return 0;
}
