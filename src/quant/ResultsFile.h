#pragma once
// The quantification results file: a comma-separated text of what the results table holds, its
// name and its place.
//
// Lines, each ending with the platform's line end, fields separated by single commas:
//   1  " <date>"  then per column  0.000 <line designation without blanks>
//   2  " <time>"  then per column  <lower> - <upper>
//   3  (empty)
//   4  [at.%]     then per column  <element name>
//   5+ "<spectrum name>"  then per column the share in percent ("0.0"), or 0 where the table
//      shows "-" or "zero"
// Fields follow RFC 4180: the quoted ones above are always quoted, any other field is quoted
// when it holds a comma, a double quote or a line break, and double quotes inside quoted fields
// are doubled. Numbers always have "." as their decimal point.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "quant/QuantLists.h"
#include "quant/ResultsTable.h"
#include "spectra/GlobalHere.h"

namespace ResultsFileText {
inline constexpr char kDesktopName[] = "AugerQuant.csv";
inline constexpr char kNameEnding[] = " quant.csv";
inline constexpr char kPercentCaption[] = "[at.%]";
}  // namespace ResultsFileText

// Where the results file goes before numbering: "AugerQuant.csv" in the Desktop folder while no
// ".spe" file has been opened; otherwise, beside that file, its name less the last four
// characters followed by " quant.csv", the whole name made safe for a file name (blanks kept).
QString ResultsFilePlainPath(const QString& lastSpeFileOpened, const QString& desktopFolder);

// A field as RFC 4180 writes it: quoted, inner double quotes doubled.
QString CsvQuoted(const QString& text);
// A field quoted only when it must be: when it holds a comma, a double quote or a line break.
QString CsvField(const QString& text);

struct ResultsCsv {
    QByteArray bytes;  // UTF-8
    // "Element name error" once per column whose element is no longer the one the table shows,
    // "Spec name error" once per row whose spectrum name is not; in file order.
    QStringList messages;
};

// The file's text for the table as it stands, read with the lists, the line table and the
// matrix of corrected heights as they are now. Columns and rows of the table that no longer
// point inside the lists (a table older than the lists) are left out.
ResultsCsv ResultsCsvText(const ResultsTable& results, const QuantLists& lists,
                          const std::vector<classAugerEnergies>& table,
                          const ResultMatrix<double>& quant, const QString& date,
                          const QString& time);

// The outcome of a save: the path of the file written, or the one that could not be written.
struct ResultsSave {
    QString path;
    bool written = false;
    // To show, in order: the name checks of the text, then why the file was not written.
    QStringList messages;
};

// Saves the table as a new results file: the plain path numbered by FileNameIncrement, the text
// with the current date and time, created new (never over an existing file; the Desktop folder
// made first when it is missing). A file that cannot be written whole is reported by its path.
ResultsSave SaveResultsFile(const ResultsTable& results, const QuantLists& lists,
                            const std::vector<classAugerEnergies>& table,
                            const ResultMatrix<double>& quant);
