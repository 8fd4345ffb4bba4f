#pragma once
// Small Auger line tables for the tests: as the table's text (header and
// carriage-return lines of 15 tab-separated fields) and as entries.

#include <QString>
#include <QStringList>
#include <vector>

#include "spectra/classAugerEnergies.h"

namespace AugerTableTexts {

// The header of the shipped table: 15 fields.
inline QString Header() {
    return QStringLiteral(
        "Line\tZ\tNEpeak\tdNEpeak\tSx3\tSx5\tSx10\tAcqLower\tAcqUpper\tAnaLower\tAnaUpper\tB1\tB2\t"
        "TestWidth\tNbSwps");
}

// A data line: the designation, then columns 2 to 15 from the numbers given, the rest "0".
inline QString Line(const QString& designation, const QStringList& columns2on = {}) {
    QStringList fields{designation};
    for (int c = 2; c <= 15; ++c) {
        const qsizetype i = c - 2;
        fields << (i < columns2on.size() ? columns2on[i] : QStringLiteral("0"));
    }
    return fields.join(u'\t');
}

// The header followed by the lines, separated by carriage returns, none at the end.
inline QString Table(const QStringList& lines) {
    return (QStringList{Header()} + lines).join(u'\r');
}

// An entry as the table gives it.
inline classAugerEnergies Entry(const QString& element, int lineNumber, bool mainLine, int lower,
                                int upper, double sx10 = 1.0, int atomNumber = 0) {
    classAugerEnergies e;
    e.ElementName = element;
    e.AtomNumber = atomNumber;
    e.LineNumber = lineNumber;
    e.MainLine = mainLine;
    e.AnaLower = lower;
    e.AnaUpper = upper;
    e.Sx10 = sx10;
    e.CorrectionFactor = 1.0;
    return e;
}

}  // namespace AugerTableTexts
