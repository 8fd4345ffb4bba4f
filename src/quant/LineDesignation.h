#pragma once
// Line designations: an element symbol followed by a line number ("Fe2", "fe", "C1*"), and the
// lookup of a typed designation in the Auger line table.

#include <QString>
#include <vector>

#include "spectra/classAugerEnergies.h"

// A designation cut after its element symbol: the first character, and the second too when it
// is a letter; the rest is what follows. An empty text gives two empty parts.
struct DesignationParts {
    QString symbol;
    QString rest;
};
DesignationParts SplitDesignation(const QString& text);

// The index in table of the line that a designation typed into the quantification list names,
// or -1. The text is lower-cased, not trimmed: it must begin with a letter. A number of exactly
// 0 after the symbol (also none, or none readable) names the element's main line; any other
// number, rounded to a whole one, names that line. Of several matching entries the last wins, so
// lines added from the user's preferred-line file replace the table's own.
int FindAugerLine(const QString& text, const std::vector<classAugerEnergies>& table);

// How a row of the quantification list shows its line: the element, a blank, the line number.
QString LineDesignationText(const classAugerEnergies& line);
