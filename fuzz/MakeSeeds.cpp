// Writes the fuzzer's seed corpus: small ".spe" files synthesised from the documented layout, each
// reaching a different part of the reader and exporter. Run it with the corpus folder as its
// argument after changing a seed; the files are kept in fuzz/corpus.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

#include "SpeFileBuilder.h"
#include "SeedFiles.h"

namespace {

using Region = SpeFileBuilder::Region;

// One seed file: its name, written with ".spe" added; the regions and area count handed to
// SpeFileBuilder::Consistent; and an optional change applied afterwards, where an empty function
// leaves the consistent file as built.
struct Seed {
    const char* name;
    std::vector<Region> regions;
    int areas;
    std::function<void(SpeFileBuilder&)> change;
};

}  // namespace

int main(int argc, char** argv) {
    // A missing or extra argument ends the program with 2. A seed that cannot be written ends it
    // with 1, so the two failures can be told apart.
    const std::optional<QDir> folder = SeedFolder(argc, argv);
    if (!folder) return 2;
    const std::vector<Seed> seeds = {
        {"one-region", {{100, 12}}, 1, {}},
        {"two-regions-two-areas", {{100, 10}, {300, 8}}, 2, {}},
        {"overlapping-regions", {{100, 10}, {105, 10}}, 1, {}},
        {"three-areas", {{200, 8}}, 3, {}},
        {"lone-lf",
         {{100, 8}},
         1,
         [](SpeFileBuilder& b) { b.lineEnd = SpeFileBuilder::LineEnd::Lf; }},
        {"lone-cr",
         {{100, 8}},
         1,
         [](SpeFileBuilder& b) { b.lineEnd = SpeFileBuilder::LineEnd::Cr; }},
        {"gap-after-records", {{100, 8}}, 2, [](SpeFileBuilder& b) { b.setGap("gapbytes"); }},
        {"descending-ends",
         {{100, 8}},
         1,
         [](SpeFileBuilder& b) {
             b.replaceLine("SpectralRegDef:", SpeFileBuilder::RegionLine(1, 107, 100, 8));
         }},
        {"short-region", {{100, 3}}, 1, {}},
        {"region-at-axis-end", {{3494, 8}}, 1, {}},
        {"no-spatial-lines",
         {{100, 8}},
         1,
         [](SpeFileBuilder& b) {
             // Both lines about spatial areas go, so the reader meets a file with none of them.
             b.removeLines("SpatialArea:");
             b.removeLines("NumSpatialAreas:");
         }},
        {"eofh-line-1001",
         {{100, 8}},
         1,
         [](SpeFileBuilder& b) {
             // Padding with "C:" lines stops once the header holds 1001 lines. A header of 40
             // lines gains 961.
             b.removeLines("SpatialArea:");
             while (b.headerLines.size() < 1001) b.addLine("C:");
         }},
        {"step-half",
         {{100, 8}},
         1,
         [](SpeFileBuilder& b) {
             b.replaceLine("SpectralRegDef:", SpeFileBuilder::RegionLine(1, 100, 103.5, 8, "0.5"));
         }},
        {"not-a-number",
         {{100, 8}},
         1,
         [](SpeFileBuilder& b) { b.values[3] = std::numeric_limits<float>::quiet_NaN(); }},
        {"size-warning", {{100, 8}}, 1, [](SpeFileBuilder& b) { b.trailing = "tail"; }},
    };
    for (const Seed& seed : seeds) {
        // Each seed starts as a consistent file and is then changed in one way only. The reader
        // meets a single departure per seed.
        SpeFileBuilder b = SpeFileBuilder::Consistent(seed.regions, seed.areas);
        if (seed.change) seed.change(b);
        // The first write that fails stops the run, leaving the later seeds unwritten.
        if (!WriteSeed(*folder, QString::fromLatin1(seed.name) + QStringLiteral(".spe"), b.bytes()))
            return 1;
    }
    // Reached only once every seed in the list is written.
    return 0;
}
