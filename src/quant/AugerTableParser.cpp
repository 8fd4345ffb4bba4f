/*
 * Parses the table text in one pass. The header's field count fixes how many fields each data line
 * must have. Each data line is then split and read into a classAugerEnergies, and the first fatal
 * line stops the read, keeping the entries read before it. A header that only looks wrong adds a
 * message but reading goes on.
 */
#include "quant/AugerTableParser.h"

#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "quant/LineDesignation.h"

using platform::Val;

namespace {

QString WrongFieldLengths(int n) {
    return QLatin1String(AugerTableText::kWrongFieldLengths) + QLatin1String(platform::kLineEnd) +
           QStringLiteral("n=") + QString::number(n);
}

// Fills the line's designation from column 1. Returns the fatal message when its line number is
// not a number, else an empty text.
QString ReadDesignation(const QString& field, classAugerEnergies& line) {
    DesignationParts parts = SplitDesignation(field.trimmed());
    line.ElementName = parts.symbol;
    // The star is looked for only at the end of the trimmed field and is chopped off, so that the
    // rest can pass the numeric test.
    line.MainLine = parts.rest.endsWith(u'*');
    if (line.MainLine) parts.rest.chop(1);
    if (!platform::IsNumeric(parts.rest)) {
        return QLatin1String(AugerTableText::kNotANumber) + parts.rest + QLatin1Char('.');
    }
    line.LineNumber = platform::CInt(Val(parts.rest));
    return {};
}

// Columns 2 to 15 of a line that has at least 15 fields.
void ReadNumbers(const QStringList& f, classAugerEnergies& line) {
    line.AtomNumber = platform::CInt(Val(f[1]));
    line.NEpeak = Val(f[2]);
    line.dNEpeak = Val(f[3]);
    line.Sx3 = Val(f[4]);
    line.Sx5 = Val(f[5]);
    line.Sx10 = Val(f[6]);
    line.AcqLower = Val(f[7]);
    line.AcqUpper = Val(f[8]);
    // The analysis window is rounded outwards, e.g. 100.4 and 200.2 give 100 and 201.
    line.AnaLower = platform::FloorInt(Val(f[9]));
    line.AnaUpper = platform::CeilInt(Val(f[10]));
    line.B1 = Val(f[11]);
    line.B2 = Val(f[12]);
    line.TestWidth = Val(f[13]);
    line.NbSwps = platform::CInt(Val(f[14]));
    // The table has no factor column; 1.0 stays until a preferred line gives another.
    line.CorrectionFactor = 1.0;
}

}  // namespace

AugerTableRead ParseAugerEnergyTable(const QString& text) {
    AugerTableRead read;
    // Only CR separates lines, so a LF of CR LF text stays at the start of the next line's first
    // field, which trimmed() in ReadDesignation removes.
    const QStringList lines = text.split(u'\r');
    // split never returns an empty list, so front() exists even for empty text; lines then has one
    // element and the loop reads nothing.
    const qsizetype headerFields = lines.front().split(u'\t').size();
    if (lines.size() < 2 || headerFields != kAugerTableColumns) {
        read.messages << QLatin1String(AugerTableText::kDoesNotReadRight);
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Data lines are counted from 0, so the first line after the header is reported as n=0.
        const int n = static_cast<int>(i - 1);
        const QStringList fields = lines[i].split(u'\t');
        // A line shorter than the table's columns lacks values, whatever the header says.
        if (fields.size() != headerFields || fields.size() < kAugerTableColumns) {
            read.messages << WrongFieldLengths(n);
            read.mustEnd = true;
            return read;
        }
        classAugerEnergies line;
        const QString fatal = ReadDesignation(fields[0], line);
        if (!fatal.isEmpty()) {
            read.messages << fatal;
            read.mustEnd = true;
            return read;
        }
        ReadNumbers(fields, line);
        read.entries.push_back(line);
    }
    return read;
}
