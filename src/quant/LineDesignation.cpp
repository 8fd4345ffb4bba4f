/*
 * Splits designations into symbol and rest, and finds them in the Auger table by a scan over every
 * entry that keeps the last match.
 */
#include "quant/LineDesignation.h"

#include "platform/Numbers.h"
#include "spectra/GlobalUniversal.h"

DesignationParts SplitDesignation(const QString& text) {
    if (text.isEmpty()) return {};
    const qsizetype length = GlobalUniversal::IsLetter(text.mid(1, 1)) ? 2 : 1;
    return {text.left(length), text.mid(length)};
}

int FindAugerLine(const QString& text, const std::vector<classAugerEnergies>& table) {
    const QString t = text.toLower();
    if (!GlobalUniversal::IsLetter(t)) return -1;
    const DesignationParts parts = SplitDesignation(t);
    const double n = platform::Val(parts.rest);
    const int wanted = platform::CInt(n);
    int result = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        const classAugerEnergies& entry = table[i];
        if (entry.ElementName.toLower() != parts.symbol) continue;
        // An empty or unreadable rest reads as 0, so "fe" takes the entry flagged MainLine, while
        // "fe2" takes LineNumber 2.
        const bool matches = n == 0.0 ? entry.MainLine : entry.LineNumber == wanted;
        // There is no break, so each later match overwrites the earlier one and the last wins.
        if (matches) result = static_cast<int>(i);
    }
    return result;
}

QString LineDesignationText(const classAugerEnergies& line) {
    return line.ElementName + QLatin1Char(' ') + platform::Str(line.LineNumber);
}
