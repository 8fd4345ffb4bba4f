/*
 * Builds an SPE spectrum file in memory. Consistent fills the text header lines, four leading
 * words, one record per region and the float values so that they agree. A test may then edit any
 * part, and bytes() lays the parts out in that order with the gap and trailing bytes. setGap keeps
 * the records' data offsets in step with the gap.
 */
#include "SpeFileBuilder.h"

#include <bit>
#include <cstring>

namespace {

// Least significant byte first whatever the host, so words and values come out little-endian.
void appendWord(QByteArray& out, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((w >> (8 * i)) & 0xFF));
}

// The keyword is everything before the first blank, colon included, so "NoSpectralReg: 2" matches
// "NoSpectralReg:"; a line without a blank is its own keyword.
QString keywordOf(const QString& line) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? line : line.left(blank);
}

QString oneDecimal(double v) {
    return QString::number(v, 'f', 1);
}

}  // namespace

// The digit groups tell where a value belongs: region index 0, area index 1 and point 7 give
// 120007.
float SpeFileBuilder::PatternValue(int region, int area, int point) {
    return static_cast<float>((region + 1) * 100000 + (area + 1) * 10000 + point);
}

std::array<double, 5> SpeFileBuilder::SpatialAreaFields(int areaNumber) {
    // Area 1 is of kind 1 and every other area of kind 2; area 2 gives {2, 20, 40, 70.5, 100.25}.
    const double kind = areaNumber == 1 ? 1.0 : 2.0;
    return {kind, 10.0 * areaNumber, 20.0 * areaNumber, 10.0 * areaNumber + 50.5,
            20.0 * areaNumber + 60.25};
}

QString SpeFileBuilder::RegionLine(int number, double firstEnergy, double lastEnergy, int points,
                                   const QString& step) {
    // The single-argument arg calls fill every %1 and then %2, and the three-argument call fills
    // %3 to %5, so both energies appear twice: number 2, 11 points, 100 to 110 gives
    // "SpectralRegDef: 2 1 Reg2 111 11 <step> 100.0 110.0 100.0 110.0 0.200000 0.00 none".
    return QStringLiteral("SpectralRegDef: %1 1 Reg%1 111 %2 %3 %4 %5 %4 %5 0.200000 0.00 none")
        .arg(number)
        .arg(points)
        .arg(step, oneDecimal(firstEnergy), oneDecimal(lastEnergy));
}

SpeFileBuilder SpeFileBuilder::Consistent(const std::vector<Region>& regions, int areas) {
    SpeFileBuilder b;
    const int nreg = static_cast<int>(regions.size());
    b.headerLines << QStringLiteral("SOFH") << QStringLiteral("Platform: PC")
                  << QStringLiteral("FileType:  SPECTRUM") << QStringLiteral("FileDate: 2009 3 5")
                  << QStringLiteral("AcqFilename: synth.spe")
                  << QStringLiteral("NoSpectralReg: %1").arg(nreg);
    for (int j = 0; j < nreg; ++j) {
        const Region& r = regions[static_cast<size_t>(j)];
        b.headerLines << RegionLine(j + 1, r.firstEnergy, r.firstEnergy + r.points - 1, r.points);
    }
    b.headerLines << QStringLiteral("EBeamScanIncXY: 0.1016 0.0813 um")
                  << QStringLiteral("SemFieldOfView: 400.0")
                  << QStringLiteral("NumSpatialAreas: %1").arg(areas);
    for (int a = 1; a <= areas; ++a) {
        const auto f = SpatialAreaFields(a);
        b.headerLines << QStringLiteral("SpatialArea: %1 0 %2 %3 %4 %5 %6")
                             .arg(a)
                             .arg(f[0])
                             .arg(oneDecimal(f[1]), oneDecimal(f[2]), QString::number(f[3]),
                                  QString::number(f[4]));
    }
    b.headerLines << QStringLiteral("EOFH");

    b.words = {1u, static_cast<std::uint32_t>(nreg), static_cast<std::uint32_t>(96 * nreg), 16u};
    // Data starts past words[2] + words[3]: regions of 5 and 3 points over 2 areas get offsets 208
    // and 248 and lengths 40 and 24, the blocks following one another in region order.
    std::uint32_t offset = b.words[2] + b.words[3];
    for (int j = 0; j < nreg; ++j) {
        SpectralRegStructure rec;
        for (int off = 0; off < SpectralRegStructure::kSize; off += 4) {
            // Every word starts as 1000 times the region number plus its offset (region 2, offset
            // 8 gives 2008), so a misread word shows where it came from; named fields are
            // overwritten below.
            rec.setWord(off, static_cast<std::uint32_t>(1000 * (j + 1) + off));
        }
        const auto text = [&](int off, const char* four) {
            std::uint32_t w = 0;
            std::memcpy(&w, four, 4);
            rec.setWord(off, w);  // little-endian host: the characters stay in file order
        };
        text(32, "pnt");
        text(40, "sar");
        text(56, "c/s");
        const auto length =
            static_cast<std::uint32_t>(4 * areas * regions[static_cast<size_t>(j)].points);
        rec.setWord(SpectralRegStructure::kAreaCountOffset, static_cast<std::uint32_t>(areas));
        rec.setWord(SpectralRegStructure::kDataLengthOffset, length);
        rec.setWord(SpectralRegStructure::kDataOffsetOffset, offset);
        offset += length;
        b.records.push_back(rec);
    }
    for (int j = 0; j < nreg; ++j) {
        for (int a = 0; a < areas; ++a) {
            for (int k = 0; k < regions[static_cast<size_t>(j)].points; ++k) {
                // Region by region, then area, then point: the layout the offsets and lengths
                // above describe.
                b.values.push_back(PatternValue(j, a, k));
            }
        }
    }
    return b;
}

void SpeFileBuilder::setGap(const QByteArray& bytes) {
    // When the gap shrinks, the difference wraps around in unsigned arithmetic and the sums wrap
    // back, so offsets still drop by the right amount: replacing 8 bytes with none moves words[3]
    // from 24 to 16.
    const auto shift = static_cast<std::uint32_t>(bytes.size() - gap.size());
    gap = bytes;
    words[3] += shift;
    for (SpectralRegStructure& rec : records) {
        rec.setWord(SpectralRegStructure::kDataOffsetOffset,
                    rec.word(SpectralRegStructure::kDataOffsetOffset) + shift);
    }
}

int SpeFileBuilder::lineIndex(const QString& keyword) const {
    for (int i = 0; i < headerLines.size(); ++i) {
        if (keywordOf(headerLines[i]) == keyword) return i;
    }
    return -1;
}

void SpeFileBuilder::replaceLine(const QString& keyword, const QString& text) {
    const int i = lineIndex(keyword);
    if (i >= 0) headerLines[i] = text;
}

void SpeFileBuilder::removeLines(const QString& keyword) {
    // Walks backwards so that removing a line doesn't skip the one moved into its place.
    for (int i = static_cast<int>(headerLines.size()) - 1; i >= 0; --i) {
        if (keywordOf(headerLines[i]) == keyword) headerLines.removeAt(i);
    }
}

void SpeFileBuilder::addLine(const QString& text) {
    const int eofh = lineIndex(QStringLiteral("EOFH"));
    // New lines go just before EOFH so that they stay inside the header; with no EOFH line they go
    // last.
    headerLines.insert(eofh < 0 ? headerLines.size() : eofh, text);
}

qint64 SpeFileBuilder::headerSize() const {
    const qint64 endSize = lineEnd == LineEnd::CrLf ? 2 : 1;
    qint64 size = 0;
    // Counts Latin-1 bytes, one per character, plus the line end, which are the same bytes bytes()
    // writes for the header.
    for (const QString& line : headerLines) size += line.toLatin1().size() + endSize;
    return size;
}

QByteArray SpeFileBuilder::bytes() const {
    const QByteArray end = lineEnd == LineEnd::CrLf ? QByteArray("\r\n")
                           : lineEnd == LineEnd::Lf ? QByteArray("\n")
                                                    : QByteArray("\r");
    QByteArray out;
    for (const QString& line : headerLines) out += line.toLatin1() + end;
    for (std::uint32_t w : words) appendWord(out, w);
    for (const SpectralRegStructure& rec : records) out += rec.StringValue(true);
    out += gap;
    for (float v : values) appendWord(out, std::bit_cast<std::uint32_t>(v));
    out += trailing;
    return out;
}
