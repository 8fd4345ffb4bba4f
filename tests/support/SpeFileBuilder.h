#pragma once
// Synthesises ".spe" files from their documented layout: header lines, the four leading words,
// the 96-byte region records, optional bytes between records and values, the float32 values and
// optional trailing bytes. Consistent() makes a correct "regions x areas" file; every part is a
// public member, so a test can break exactly one thing before calling bytes().

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "spectra/SpectralRegStructure.h"

class SpeFileBuilder {
public:
    enum class LineEnd { CrLf, Lf, Cr };

    struct Region {
        int firstEnergy = 0;
        int points = 0;
    };

    // A consistent file: one "SpectralRegDef:" line, record and block of values per region,
    // `areas` spatial areas with "NumSpatialAreas:" and "SpatialArea:" lines, r(2) + r(3) =
    // 16 + 96 x regions, record lengths and offsets filled in, values PatternValue(j, a, k).
    static SpeFileBuilder Consistent(const std::vector<Region>& regions, int areas);

    // The value a consistent file holds at region j, area a, point k: distinct per region and
    // area and exact in float32.
    static float PatternValue(int region, int area, int point);
    // Fields 4 to 8 (kind, x1, y1, x2, y2) of the "SpatialArea:" line of area number a (from 1).
    static std::array<double, 5> SpatialAreaFields(int areaNumber);
    // A "SpectralRegDef:" line: number, first and last energy, points and step as given.
    static QString RegionLine(int number, double firstEnergy, double lastEnergy, int points,
                              const QString& step = QStringLiteral("1.0"));

    QStringList headerLines;  // without line ends; normally ends with "EOFH"
    LineEnd lineEnd = LineEnd::CrLf;
    std::array<std::uint32_t, 4> words{};
    std::vector<SpectralRegStructure> records;
    QByteArray gap;  // between the records and the values; see setGap
    std::vector<float> values;
    QByteArray trailing;  // after the values

    // Puts bytes between the records and the values and moves r(3) and the records' offsets
    // with them, so the file stays consistent.
    void setGap(const QByteArray& bytes);
    // Index of the first header line whose keyword (text up to the first blank) is keyword.
    int lineIndex(const QString& keyword) const;
    // Replaces the first line with that keyword.
    void replaceLine(const QString& keyword, const QString& text);
    void removeLines(const QString& keyword);
    // Inserts a line before the "EOFH" line.
    void addLine(const QString& text);

    // The header's size in bytes: the header end.
    qint64 headerSize() const;
    QByteArray bytes() const;
};
