// The walk over a JPEG's markers held to libjpeg, the decoder behind Qt's JPEG reader, on every
// seed of the JPEG fuzzers (fuzz/jpeg-corpus): the files real encoders made, whose scans it must
// count exactly as the decoder starts them, and the synthesised odd ones, of which it may count
// more, never fewer.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <vector>

#include "LibjpegScans.h"
#include "pictures/JpegHeader.h"

namespace {

struct Seed {
    QString name;
    QByteArray jpeg;  // without the fuzzers' settings byte
};

QDir CorpusFolder() {
    return QDir(QStringLiteral(VELMORA_JPEG_CORPUS));
}

std::vector<Seed> Seeds() {
    const QDir folder = CorpusFolder();
    std::vector<Seed> seeds;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        seeds.push_back({name, file.readAll().mid(1)});
    }
    return seeds;
}

// fuzz/make-encoder-seeds.sh names the files cjpeg and jpegtran made by the tool.
bool MadeByAnEncoder(const QString& name) {
    return name.startsWith(QLatin1String("cjpeg-")) || name.startsWith(QLatin1String("jpegtran-"));
}

// The scans a seed's name says it has ("...-64-scans-..."), which its scan script asked the
// encoder for; 0 when the name says none.
int ScansInName(const QString& name) {
    static const QRegularExpression scans(QStringLiteral("-(\\d+)-scans"));
    const QRegularExpressionMatch match = scans.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

int WalkScans(QByteArray jpeg, int mostScans) {
    QBuffer device(&jpeg);
    EXPECT_TRUE(device.open(QIODevice::ReadOnly));
    return pictures::ReadJpegHeader(device, mostScans).scans;
}

// Far above the scans of any seed, so that nothing is cut off.
constexpr int kNoLimit = 1000;
// The most the program allows.
constexpr int kProgramsLimit = 32;

TEST(JpegHeaderAgainstLibjpeg, CountsTheScansOfEveryEncodersFileAsTheDecoderStartsThem) {
    const std::vector<Seed> seeds = Seeds();
    ASSERT_FALSE(seeds.empty()) << "no seeds in " << CorpusFolder().path().toStdString();
    int encoderFiles = 0;
    for (const Seed& seed : seeds) {
        if (!MadeByAnEncoder(seed.name)) continue;
        SCOPED_TRACE(seed.name.toStdString());
        ++encoderFiles;
        const int decoder = LibjpegScans(seed.jpeg, kNoLimit);
        EXPECT_GE(decoder, 1) << "the decoder reads every encoder's file";
        if (const int named = ScansInName(seed.name)) {
            EXPECT_EQ(decoder, named);
        }
        EXPECT_EQ(WalkScans(seed.jpeg, kNoLimit), decoder);
        // At the program's limit they agree too: a file of more scans counts one past it in both.
        EXPECT_EQ(WalkScans(seed.jpeg, kProgramsLimit), LibjpegScans(seed.jpeg, kProgramsLimit));
    }
    EXPECT_GT(encoderFiles, 0) << "no cjpeg-* or jpegtran-* seeds: run fuzz/make-encoder-seeds.sh";
}

TEST(JpegHeaderAgainstLibjpeg, CountsNoFewerScansThanTheDecoderStartsInAnySeed) {
    const std::vector<Seed> seeds = Seeds();
    ASSERT_FALSE(seeds.empty()) << "no seeds in " << CorpusFolder().path().toStdString();
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        const int decoder = LibjpegScans(seed.jpeg, kNoLimit);
        EXPECT_GE(decoder, 0) << "a seed small enough to decode";
        EXPECT_GE(WalkScans(seed.jpeg, kNoLimit), decoder);
    }
}

}  // namespace
