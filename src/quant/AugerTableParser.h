#pragma once
// Reading the Auger line table: text in; the table's lines, the texts of the message boxes and
// whether the program must end, out. Nothing here shows a box or touches the program-wide table;
// the main window's LoadAugerEnergyTable does that with the result.
//
// The text: lines separated by a carriage return alone, fields by a tab; a header line whose
// only use is its number of fields (it must have 15), then one Auger line per line with as many
// fields as the header. Column 1 is the designation (symbol, line number, "*" on the element's
// main line); columns 2 to 15 are numbers read with Val, the analysis window rounded outwards to
// whole eV. A line with another number of fields than the header's, or with fewer than 15, and a
// designation whose line number is not a number, end the program after their message.

#include <QString>
#include <QStringList>
#include <vector>

#include "spectra/classAugerEnergies.h"

inline constexpr int kAugerTableColumns = 15;

struct AugerTableRead {
    // The table's lines in text order; when mustEnd is set, the lines before the fatal one.
    std::vector<classAugerEnergies> entries;
    // Texts of every message box the read shows, in order.
    QStringList messages;
    // The last message ends the program once the user has closed it.
    bool mustEnd = false;
};

AugerTableRead ParseAugerEnergyTable(const QString& text);

// Texts of the table's message boxes.
namespace AugerTableText {
// Shown when the program-wide table already holds lines as loading begins; loading goes on.
inline constexpr char kDefinedAlready[] = "auger defined already";
inline constexpr char kDoesNotReadRight[] = "energies file does not read right";
// Followed by the line end, "n=" and the index of the data line (0 for the first after the
// header).
inline constexpr char kWrongFieldLengths[] = "wrong field lengths in energies file";
// Followed by the line number part of the designation and ".".
inline constexpr char kNotANumber[] = "not a number when expected, tt(0)=";
}  // namespace AugerTableText
