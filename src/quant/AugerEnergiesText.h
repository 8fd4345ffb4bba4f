#pragma once
// The Auger line table that ships inside the program: the text of data/auger/AugerEnergies.txt,
// compiled in as a resource. Read on first use and kept until the program ends.

#include <QString>
#include <optional>

// The table text; empty when the resource cannot be read.
QString AugerEnergiesText();

// For tests: the text AugerEnergiesText gives from now on, in place of the shipped one; an empty
// optional gives the shipped text back.
void ReplaceAugerEnergiesText(std::optional<QString> text);
