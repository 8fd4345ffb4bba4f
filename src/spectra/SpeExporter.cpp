#include "spectra/SpeExporter.h"

#include <QtEndian>

#include <bit>
#include <cstdint>
#include <limits>

#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "spectra/SpeHeaderLine.h"
#include "spectra/SpeHeaderReader.h"
#include "spectra/SpeReader.h"

using platform::CInt;
using platform::Str;

namespace {

const QByteArray kCrLf("\r\n");

void appendWord(QByteArray& out, std::uint32_t w) {
    char bytes[4];
    qToLittleEndian(w, bytes);
    out.append(bytes, 4);
}

// A count a file can hold: a number within the range of a 32-bit float. Anything else would be
// written as an infinity or NaN, which the reader refuses.
bool fitsFloat32(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return v >= -kMax && v <= kMax;
}

// The "AcqFilename:" line in the encoding the reader decodes header lines with (Latin-1), like
// every line copied from the template. A character Latin-1 cannot hold, or a line end that would
// split the line, becomes "_".
QByteArray acqFilenameLine(const QString& name) {
    QByteArray line("AcqFilename: ");
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        line += (u > 0xFF || u == '\r' || u == '\n') ? '_' : static_cast<char>(u);
    }
    return line + kCrLf;
}

}  // namespace

QString NotExportedMessage(const QString& newDisplayName, const QString& templateName,
                           const QString& problem) {
    return platform::Quoted(newDisplayName) +
           QStringLiteral(" was not exported: the template file ") +
           platform::Quoted(templateName) + QLatin1Char(' ') + problem;
}

SpeExportQuestion ExportConfirmationTexts(int checkedCount, const QString& templateDisplayName) {
    SpeExportQuestion q;
    q.question = checkedCount == 1 ? QStringLiteral("Are you sure you want to export 1 spectrum?")
                                   : QStringLiteral("Are you sure you want to export ") +
                                         Str(checkedCount) + QStringLiteral(" spectra?");
    q.detail = QStringLiteral(
                   "This operation will only result in usable .spe files when the last IMPORTED "
                   "file (") +
               templateDisplayName +
               QStringLiteral(") was of the same type as the spectra to be exported.");
    return q;
}

SpeExportResult BuildExportedSpeFile(const QByteArray& templateBytes, const QString& templateName,
                                     const classPlotData& spectrum, const QString& newDisplayName,
                                     const QDate& today) {
    SpeExportResult result;
    const auto refuse = [&](const QString& reason) {
        result.messages << NotExportedMessage(
            newDisplayName, templateName,
            QStringLiteral("cannot be used because ") + reason + QLatin1Char('.'));
        return result;
    };

    // Only a template that the reader accepts whole is used, so everything below stays inside
    // its bytes and the new file reads back as written.
    SpatialData ignoredSpatial;
    QStringList ignoredMessages;
    const SpeCheck check =
        CheckSpeFile(templateName, templateBytes, ignoredSpatial, ignoredMessages);

    // Header pass: every line read is written with CR LF, some of them rewritten.
    QByteArray out;
    int regionCount = 0;
    int regionLines = 0;
    int linesWritten = 0;
    for (const QString& text : check.header.lines) {
        const SpeHeaderLine line(text);
        const QString keyword = line.keyword();
        if (keyword == QLatin1String("FileDate:")) {
            out += "FileDate: " + QByteArray::number(today.year()) + ' ' +
                   QByteArray::number(today.month()) + ' ' + QByteArray::number(today.day()) +
                   kCrLf;
            ++linesWritten;
        } else if (keyword == QLatin1String("AcqFilename:")) {
            out += acqFilenameLine(newDisplayName);
            ++linesWritten;
        } else if (keyword == QLatin1String("NumSpatialAreas:")) {
            out += "NumSpatialAreas: 1" + kCrLf;
            out += "SpatialArea: 1 1 1 256.0 256.0 256.0 256.0" + kCrLf;
            linesWritten += 2;
        } else if (keyword == QLatin1String("SpatialArea:")) {
            // dropped: the new file has the one area written above
        } else {
            if (keyword == QLatin1String("NoSpectralReg:")) regionCount = CInt(line.number(2));
            if (keyword == QLatin1String("SpectralRegDef:")) ++regionLines;
            out += text.toLatin1() + kCrLf;
            ++linesWritten;
        }
    }
    if (check.header.reachedLineLimit)
        result.messages << QLatin1String(SpeExporterText::kLineLimit);
    if (regionCount != regionLines) {
        result.messages << QLatin1String(SpeExporterText::kRegionCount);
    }

    if (!check.layout) return refuse(check.reason);
    const SpeLayout& layout = *check.layout;

    if (layout.areas == 0)
        return refuse(QStringLiteral("its first region record has no spatial area"));
    if (regionLines != layout.regionCount) {
        return refuse(QStringLiteral("its header announces ") + Str(layout.regionCount) +
                      QStringLiteral(" spectral regions but defines ") + Str(regionLines));
    }
    // The area line written after "NumSpatialAreas:" can push "EOFH" past the line where the
    // reader stops looking for it, and the program would refuse its own file.
    if (linesWritten > kSpeHeaderLineLimit) {
        return refuse(QStringLiteral("its header would grow to ") + Str(linesWritten) +
                      QStringLiteral(" lines with the new spatial-area line, and \"EOFH\" is "
                                     "looked for only within ") +
                      Str(kSpeHeaderLineLimit));
    }
    const qint64 wordRegions = SpeWordAsInteger(layout.words[1]);
    if (wordRegions != layout.regionCount) {
        return refuse(QStringLiteral("its binary part holds ") + Str(wordRegions) +
                      QStringLiteral(" spectral regions where its header has ") +
                      Str(layout.regionCount));
    }

    // Leading words, then the records for one area with offsets recomputed, then whatever lies
    // between the records and the values, so the offsets of the new file stay true.
    out += templateBytes.mid(layout.headerEnd, kSpeWordsSize);
    qint64 offset = layout.dataStart - layout.headerEnd;
    for (int j = 0; j < layout.regionCount; ++j) {
        SpectralRegStructure record = layout.records[static_cast<size_t>(j)];
        record.setWord(SpectralRegStructure::kAreaCountOffset, 1);
        const qint64 length = record.word(SpectralRegStructure::kDataLengthOffset);
        if (length % layout.areas != 0) {
            result.messages << QLatin1String(SpeExporterText::kLengthNotMultiple);
        }
        const qint64 expected = 4LL * layout.areas * layout.regions[static_cast<size_t>(j)].points;
        if (length != expected) {
            return refuse(QStringLiteral("its region record ") + Str(j + 1) +
                          QStringLiteral(" gives ") + Str(length) +
                          QStringLiteral(" bytes of values where its region line needs ") +
                          Str(expected));
        }
        const qint64 oneArea = length / layout.areas;
        record.setWord(SpectralRegStructure::kDataLengthOffset,
                       static_cast<std::uint32_t>(oneArea));
        record.setWord(SpectralRegStructure::kDataOffsetOffset, static_cast<std::uint32_t>(offset));
        offset += oneArea;
        out += record.StringValue(true);
    }
    out += templateBytes.mid(layout.recordsEnd, layout.dataStart - layout.recordsEnd);

    // Row 0 over the template's regions; the reader's checks keep every energy on the axis.
    for (int j = 0; j < layout.regionCount; ++j) {
        const SpeRegion& region = layout.regions[static_cast<size_t>(j)];
        for (int k = 0; k < region.points; ++k) {
            const int energy = region.firstEnergy + k;
            const double v = spectrum.y[kRawRow][static_cast<size_t>(energy)];
            if (!fitsFloat32(v)) {
                result.messages << platform::Quoted(newDisplayName) +
                                       QStringLiteral(" was not exported: its count at ") +
                                       Str(energy) + QStringLiteral(" eV (") + Str(v) +
                                       QStringLiteral(
                                           ") is beyond the 32-bit numbers of a "
                                           "\".spe\" file.");
                return result;
            }
            appendWord(out, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
        }
    }

    // Only a template near the reader's size limit with many "NumSpatialAreas:" lines could
    // grow past it.
    if (out.size() > kSpeFileSizeLimit) {
        return refuse(QStringLiteral("the new file would be longer than the ") +
                      Str(kSpeFileSizeLimit) + QStringLiteral(" bytes the reader takes"));
    }

    result.written = true;
    result.bytes = std::move(out);
    return result;
}
