#pragma once
// "AugerPreferred.txt", the user's own additions to the Auger line table: each line copies an
// existing line (the source) under a designation of the user's (the target), with the user's
// correction factor and analysis window, and is appended to the table. Lookups take the last
// matching line, so an added line replaces a table line of the same designation.
//
// A line holds up to five tab-separated fields, read untrimmed: target (a "*" anywhere after the
// symbol makes it the element's main line), source, factor (0, empty, not a number, or reading
// as infinite or NaN: 1.0; a negative one is taken), lower and upper end of the window in eV
// (taken when 0 < lower < upper < 3501, rounded outwards, else the source's window). A line whose target or source does not begin with a
// letter, whose target element has no line in the table, or whose source line does not exist is
// skipped in silence. Lines end in CR, LF or CR LF.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "spectra/classAugerEnergies.h"

inline constexpr char kAugerPreferredFileName[] = "AugerPreferred.txt";
// The largest file read, in bytes: a file written by hand is far smaller.
inline constexpr qint64 kAugerPreferredSizeLimit = 1024 * 1024;

// The entries the file's text appends to table, in file order. Each line's searches run over the
// table followed by the entries of the lines before it.
std::vector<classAugerEnergies> ApplyAugerPreferred(const QString& text,
                                                    const std::vector<classAugerEnergies>& table);

// The folders searched for the file, in order: the folder holding the program, then the user's
// configuration folder for the program (on Linux ~/.config/velmora).
QStringList AugerPreferredFolders();
// For tests: searches these folders instead; an empty list gives the two above back.
void SetAugerPreferredFolders(const QStringList& folders);

// The text of the first "AugerPreferred.txt" in those folders that is a readable regular file of
// at most kAugerPreferredSizeLimit bytes (UTF-8); nothing when there is none.
std::optional<QString> ReadAugerPreferredText();
