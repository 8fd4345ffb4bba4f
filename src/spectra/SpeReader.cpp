/*
 * Turns the bytes of a ".spe" file into one spectrum per spatial area. CheckSpeFile walks the
 * header lines, writing each keyword's effect into the caller's SpatialData as it goes, then
 * checks the four leading words, the region records, the data range and every value, and hands
 * back a layout only when nothing was refused. ReadSpeFile tests the name, starts fresh spatial
 * data, runs the check and then reads the values in the same order the check scanned them.
 * ReadSpeFileAt puts path handling and a bounded file read in front of it.
 */
#include "spectra/SpeReader.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "spectra/SpeHeaderLine.h"

using platform::CInt;
using platform::Str;

namespace {

// Highest area count taken from the first region record; area numbers in header lines have their
// own limit, SpatialData::kAreaRows (21).
constexpr int kMostAreas = 20;  // spectra one file may give

// Every refusal inside CheckSpeFile except the step-size one goes through this, so its box names
// the file and ends with a period.
QString refusalMessage(const QString& displayName, const QString& reason) {
    return QStringLiteral("The file ") + platform::Quoted(displayName) +
           QStringLiteral(" was not loaded: ") + reason + QLatin1Char('.');
}

// No bounds test here: callers first make sure pos + 4 stays within bytes (headerEnd + 16 for the
// words, dataEnd for the values).
std::uint32_t wordAt(const QByteArray& bytes, qint64 pos) {
    return qFromLittleEndian<quint32>(bytes.constData() + pos);
}

// Lists the four words as signed integers in the form "0=..,   1=..,", with the separator also
// after the last.
QString wordsText(const std::array<std::uint32_t, 4>& words) {
    QString text;
    for (int i = 0; i < 4; ++i) {
        text += Str(i) + QLatin1Char('=') + Str(SpeWordAsInteger(words[static_cast<size_t>(i)])) +
                QStringLiteral(",   ");
    }
    return text;
}

QString sizeMessage(int spatialCount, int nreg, qint64 totalPoints, qint64 fileLength,
                    qint64 headerEnd, const std::array<std::uint32_t, 4>& words) {
    // Where the values would begin if they filled the file to its end with SpatialCount areas: a
    // 10000-byte file, SpatialCount 2 and 1000 points give 10000 - 8000 = 2000; "difference" is
    // that less headerEnd.
    const qint64 dataStart = fileLength - 4 * static_cast<qint64>(spatialCount) * totalPoints;
    const QString eol = QLatin1String(platform::kLineEnd);
    return QStringLiteral("SpatialCount ") + Str(spatialCount) +
           QStringLiteral(", NoSpectralReg ") + Str(nreg) + QStringLiteral(", i ") +
           Str(totalPoints) + eol + QStringLiteral("datastart ") + Str(dataStart) +
           QStringLiteral(", difference ") + Str(dataStart - headerEnd) + eol + eol +
           wordsText(words);
}

}  // namespace

bool HasSpeExtension(const QString& displayName) {
    // A name of just ".spe" passes as well; SpeBaseName then leaves it whole.
    return displayName.endsWith(QStringLiteral(".spe"), Qt::CaseInsensitive);
}

SpatialData SpatialDataOfNewFile(const QString& spatialName) {
    SpatialData fresh;  // one area, no area rows, field of view and magnification unknown
    fresh.SpatialName = spatialName;
    return fresh;
}

QString SpeBaseName(const QString& displayName) {
    // "run7.SPE" gives "run7"; the length test keeps ".spe" itself from becoming an empty name.
    if (displayName.size() > 4 && HasSpeExtension(displayName)) return displayName.chopped(4);
    return displayName;
}

SpeCheck CheckSpeFile(const QString& displayName, const QByteArray& bytes, SpatialData& spatial,
                      QStringList& messages) {
    SpeCheck check;
    // Records the reason, queues the named message and returns check as it stands, layout still
    // empty, so callers see the refusal through !check.layout.
    const auto refuse = [&](const QString& reason) {
        check.reason = reason;
        messages << refusalMessage(displayName, reason);
        return check;
    };

    // Tested before the header is read, so an oversized buffer is never split into lines.
    if (bytes.size() > kSpeFileSizeLimit) {
        return refuse(QStringLiteral("it is longer than ") + Str(kSpeFileSizeLimit) +
                      QStringLiteral(" bytes (64 MiB), far more than any spectrum file"));
    }

    check.header = ReadSpeHeader(bytes);
    const SpeHeaderText& header = check.header;
    SpeLayout layout;

    // The header, line by line, in order: a refusal stops at the line that causes it, so the
    // spatial data keeps what the lines before it set.
    int nreg = 0;
    for (const QString& text : header.lines) {
        const SpeHeaderLine line(text);
        const QString keyword = line.keyword();
        if (keyword == QLatin1String("NoSpectralReg:")) {
            // The last "NoSpectralReg:" line read wins.
            nreg = CInt(line.number(2));
        } else if (keyword == QLatin1String("SpectralRegDef:")) {
            SpeRegion region;
            region.points = CInt(line.number(6));
            const double step = line.number(7);
            // The lesser of fields 8 and 9, so a region written from high to low energy still
            // starts at its lower end: fields 500 and 300 give 300.
            region.firstEnergy = CInt(std::min(line.number(8), line.number(9)));
            layout.regions.push_back(region);
            // The region is already in layout when its step is tested. This refusal bypasses
            // refusalMessage: its box shows only the fixed step-size text, while reason still
            // records why.
            if (step != 1.0) {
                check.reason = QStringLiteral("a spectral region has a step other than 1 eV");
                messages << QLatin1String(SpeReaderText::kStepSize);
                return check;
            }
        } else if (keyword == QLatin1String("NumSpatialAreas:")) {
            const int count = CInt(line.number(2));
            // 0 to 21 areas are taken; a negative count or 22 and above refuses the file.
            if (count < 0 || count > SpatialData::kAreaRows) {
                return refuse(QStringLiteral("its \"NumSpatialAreas:\" line announces ") +
                              Str(count) +
                              QStringLiteral(" spatial areas, but at most 21 can be kept"));
            }
            spatial.SpatialCount = count;
        } else if (keyword == QLatin1String("SpatialArea:")) {
            const int number = CInt(line.number(2));
            if (number < 1 || number > SpatialData::kAreaRows) {
                return refuse(QStringLiteral("its \"SpatialArea:\" line names area ") +
                              Str(number) + QStringLiteral(", outside 1 to 21"));
            }
            // An area line overrides any earlier "NumSpatialAreas:" count with its own number, so
            // the last such line read sets SpatialCount; fields 4 to 8 fill columns 0 to 4 of its
            // row.
            spatial.SpatialCount = number;
            auto& row = spatial.SpatialArea[static_cast<size_t>(number - 1)];
            for (int c = 0; c <= 4; ++c) row[static_cast<size_t>(c)] = line.number(4 + c);
        } else if (keyword == QLatin1String("EBeamScanIncXY:")) {
            const double increment = line.number(2);
            // A zero, negative or unreadable increment gives no magnification.
            if (increment > 0.0 && std::isfinite(increment)) {
                // Example: an increment of 2 gives 100000 / 2 / 512 = 97.65625 before CInt.
                spatial.SpatialMag = CInt(100000.0 / increment / 512.0);
            }
        } else if (keyword == QLatin1String("SemFieldOfView:")) {
            spatial.SpatialFOV = line.number(2);
        }
    }

    // The line-limit warning comes before the missing-"EOFH" refusal it explains; a header whose
    // 1001st line is "EOFH" gets the warning but is read on.
    if (header.reachedLineLimit) messages << QLatin1String(SpeReaderText::kLineLimit);
    if (!header.foundEofh) {
        return refuse(header.reachedLineLimit
                          ? QStringLiteral("its header has no \"EOFH\" line within 1001 lines")
                          : QStringLiteral("its header has no \"EOFH\" line"));
    }

    const int definedRegions = static_cast<int>(layout.regions.size());
    // Only a warning: definitions beyond nreg are ignored, while fewer definitions than nreg
    // refuse the file just below.
    if (nreg != definedRegions) messages << QLatin1String(SpeReaderText::kRegionCount);
    if (nreg < 1) return refuse(QStringLiteral("its header announces no spectral region"));
    if (nreg > definedRegions) {
        return refuse(QStringLiteral("its header announces ") + Str(nreg) +
                      QStringLiteral(" spectral regions but defines ") + Str(definedRegions));
    }
    layout.regionCount = nreg;
    for (int j = 0; j < nreg; ++j) {
        const SpeRegion& region = layout.regions[static_cast<size_t>(j)];
        if (region.points < 0) {
            return refuse(QStringLiteral("its spectral region ") + Str(j + 1) +
                          QStringLiteral(" has a negative number of points"));
        }
        // Computed in 64 bits so a large point count cannot overflow: firstEnergy 3000 with 600
        // points ends at 3599, past 3501, and is refused. A region of zero points skips the axis
        // test.
        const qint64 last = static_cast<qint64>(region.firstEnergy) + region.points - 1;
        if (region.points > 0 && (!IsOnEnergyAxis(region.firstEnergy) || !IsOnEnergyAxis(last))) {
            return refuse(QStringLiteral("its spectral region ") + Str(j + 1) +
                          QStringLiteral(" reaches from ") + Str(region.firstEnergy) +
                          QStringLiteral(" to ") + Str(last) +
                          QStringLiteral(" eV, beyond the axis of 0 to 3501 eV"));
        }
        layout.totalPoints += region.points;
    }

    const qint64 fileLength = bytes.size();
    layout.headerEnd = header.end();
    // headerEnd is where the binary part starts, so the 16 bytes of r(0) to r(3) must fit after
    // it.
    if (layout.headerEnd + kSpeWordsSize > fileLength) {
        return refuse(QStringLiteral("it ends before the four words that follow its header"));
    }
    for (int i = 0; i < 4; ++i) {
        layout.words[static_cast<size_t>(i)] = wordAt(bytes, layout.headerEnd + 4 * i);
    }
    const qint64 r1 = SpeWordAsInteger(layout.words[1]);
    // A disagreement between the header's count and r(1) is reported but not refused; nreg stays
    // in charge.
    if (nreg != r1) {
        messages << QStringLiteral("NoSpectralReg=") + Str(nreg) + QStringLiteral("   r(1)=") +
                        Str(r1);
    }

    // Example: headerEnd 2000 and two regions give 2000 + 16 + 2 x 96 = 2208.
    layout.recordsEnd =
        layout.headerEnd + kSpeWordsSize + static_cast<qint64>(SpectralRegStructure::kSize) * nreg;
    if (layout.recordsEnd > fileLength) {
        return refuse(QStringLiteral("it ends inside its region records"));
    }
    layout.records.resize(static_cast<size_t>(nreg));
    for (int j = 0; j < nreg; ++j) {
        const qint64 at =
            layout.headerEnd + kSpeWordsSize + qint64{SpectralRegStructure::kSize} * j;
        // Passing true keeps each record in file byte order, without a swap.
        layout.records[static_cast<size_t>(j)].setStringValue(
            true, bytes.mid(at, SpectralRegStructure::kSize));
    }
    // Only the first record's area count is read, and it governs every region; nreg >= 1 here, so
    // records[0] exists.
    const qint64 areas =
        SpeWordAsInteger(layout.records[0].word(SpectralRegStructure::kAreaCountOffset));
    if (areas < 0 || areas > kMostAreas) {
        return refuse(QStringLiteral("its first region record announces ") + Str(areas) +
                      QStringLiteral(" spatial areas, but at most 20 can be read"));
    }
    layout.areas = static_cast<int>(areas);

    // r(2) and r(3) are taken as signed, so the sum can fall below recordsEnd, which the test
    // below refuses.
    layout.dataStart =
        layout.headerEnd + SpeWordAsInteger(layout.words[2]) + SpeWordAsInteger(layout.words[3]);
    // Example: dataStart 2208, 2 areas and 1000 points in all give 2208 + 8000 = 10208.
    const qint64 dataEnd = layout.dataStart + 4 * areas * layout.totalPoints;
    // A size mismatch alone only warns, and the warning precedes any refusal below; a file longer
    // than dataEnd is still read.
    if (dataEnd != fileLength) {
        messages << sizeMessage(spatial.SpatialCount, nreg, layout.totalPoints, fileLength,
                                layout.headerEnd, layout.words);
    }
    if (layout.dataStart < layout.recordsEnd) {
        return refuse(
            QStringLiteral("its leading words place its values before the end of its "
                           "region records"));
    }
    // Once dataStart is at or past recordsEnd and dataEnd is within the file, every value read
    // below and in ReadSpeFile stays inside bytes.
    if (layout.dataStart > fileLength || dataEnd > fileLength) {
        return refuse(QStringLiteral("it is ") + Str(fileLength) +
                      QStringLiteral(" bytes long, shorter than the ") + Str(dataEnd) +
                      QStringLiteral(" bytes its values need"));
    }

    // A value that is not a number (NaN or an infinity) would spread through the smoothing into
    // its neighbours and blank the plots of every spectrum.
    qint64 pos = layout.dataStart;
    // Same order as ReadSpeFile reads them, so pos walks the same bytes; the third point of a
    // region starting at 300 eV in area 2 is reported as "302 eV of area 2".
    for (int j = 0; j < nreg; ++j) {
        const SpeRegion& region = layout.regions[static_cast<size_t>(j)];
        for (int a = 0; a < layout.areas; ++a) {
            for (int k = 0; k < region.points; ++k, pos += 4) {
                if (std::isfinite(std::bit_cast<float>(wordAt(bytes, pos)))) continue;
                return refuse(
                    QStringLiteral("it holds values that are not numbers (NaN or infinity), the "
                                   "first at ") +
                    Str(region.firstEnergy + k) + QStringLiteral(" eV of area ") + Str(a + 1));
            }
        }
    }

    // layout is set only on this path, so its presence marks acceptance.
    check.layout = std::move(layout);
    return check;
}

SpeReadResult ReadSpeFile(const QString& displayName, const QByteArray& bytes, SgVariant variant,
                          const SpatialData& current) {
    SpeReadResult result;
    result.spatial = current;
    // Before the name test the caller's data is kept with one area, which is what a failing name
    // returns.
    result.spatial.SpatialCount = 1;

    if (!HasSpeExtension(displayName)) {
        result.refused = true;
        result.messages << QLatin1String(SpeReaderText::kNotSpe);
        return result;
    }
    result.nameAccepted = true;
    const QString baseName = SpeBaseName(displayName);
    // From here on header lines write into this fresh data, and a refused file keeps what they
    // set.
    result.spatial = SpatialDataOfNewFile(baseName);

    const SpeCheck check = CheckSpeFile(displayName, bytes, result.spatial, result.messages);
    if (!check.layout) {
        result.refused = true;
        return result;
    }
    const SpeLayout& layout = *check.layout;

    // One record per area of record 0's count; a count of 0 gives an accepted file with no
    // spectra.
    for (int a = 0; a < layout.areas; ++a) {
        auto record = std::make_shared<classPlotData>();
        record->ShowItem = true;
        result.spectra.push_back(std::move(record));
        result.rowNames << baseName + QStringLiteral(" (") + Str(a + 1) + QLatin1Char(')');
    }

    // Values follow one another from the data start: region by region, area by area, point by
    // point. The checks above keep every read inside bytes and every energy on the axis; later
    // regions overwrite earlier ones where they overlap. The filters' messages join the
    // reader's own, in order.
    qint64 pos = layout.dataStart;
    for (int j = 0; j < layout.regionCount; ++j) {
        const SpeRegion& region = layout.regions[static_cast<size_t>(j)];
        const auto n = static_cast<size_t>(region.points);
        const auto first = static_cast<size_t>(region.firstEnergy);
        for (int a = 0; a < layout.areas; ++a) {
            classPlotData& spectrum = *result.spectra[static_cast<size_t>(a)];
            for (size_t k = 0; k < n; ++k) {
                // The 32 bits are taken as a float and widened to double; a later region that
                // overlaps an earlier one overwrites its values.
                spectrum.y[kRawRow][first + k] = std::bit_cast<float>(wordAt(bytes, pos));
                spectrum.ValueUsed[first + k] = true;
                pos += 4;
            }
            // Each area's stretch from first to first + n - 1 is passed on right after it is
            // filled, so filter messages follow region and area order; an empty region is skipped.
            if (n > 0) result.messages += SmoothAndDifferentiate(spectrum, first, n, variant);
        }
    }
    return result;
}

SpeReadResult ReadSpeFileAt(const QString& path, SgVariant variant, const SpatialData& current) {
    // No file: the caller's data with one area, nameAccepted still false.
    if (path.isEmpty()) {
        SpeReadResult result;
        result.spatial = current;
        result.spatial.SpatialCount = 1;
        result.refused = true;
        result.messages << QLatin1String(SpeReaderText::kNoFile);
        return result;
    }
    const QString displayName = platform::DisplayName(path);
    // A failing name goes through ReadSpeFile with no bytes, so the not-spe result is built in one
    // place and the file is never opened.
    if (!HasSpeExtension(displayName))
        return ReadSpeFile(displayName, QByteArray(), variant, current);

    QString error;
    // One byte beyond the limit is enough to refuse the file as too long.
    const std::optional<QByteArray> bytes =
        platform::ReadWholeFile(path, &error, kSpeFileSizeLimit + 1);
    if (!bytes) {
        SpeReadResult result;
        // An unreadable file with a good name still counts as accepted by name and gets fresh
        // spatial data, like a file refused after reading.
        result.spatial = SpatialDataOfNewFile(SpeBaseName(displayName));
        result.nameAccepted = true;
        result.refused = true;
        result.messages << refusalMessage(
            displayName, QStringLiteral("it could not be read (") + error + QLatin1Char(')'));
        return result;
    }
    return ReadSpeFile(displayName, *bytes, variant, current);
}
