#pragma once
// Writing one spectrum as a ".spe" file modelled on a template file (the most recently read one):
// template bytes and the spectrum in, the new file's bytes and the texts of the message boxes
// out. Nothing here touches a file or shows a box; the main window's export reads the template
// once per command, then for each spectrum picks the new name (CleanString + ".spe",
// FileNameIncrement), calls BuildExportedSpeFile, shows the messages in order and, when bytes
// came out, writes them with platform::CreateNewFile:
//
//     const SpeExportResult r = BuildExportedSpeFile(templateBytes, templateName, spectrum,
//                                                    DisplayName(newPath), QDate::currentDate());
//     platform::MsgBoxes(r.messages);
//     if (r.written) CreateNewFile(newPath, r.bytes, &error);   // report a failure
//
// The new file is the template with: "FileDate:" and "AcqFilename:" rewritten, "NumSpatialAreas:"
// replaced by one area, "SpatialArea:" lines dropped, every header line ending in CR LF; the four
// words and any bytes between the records and the values copied; each record with area count 1,
// its data length divided by the template's area count and its offset recomputed; then row 0 of
// the spectrum over the template's regions as little-endian float32.
//
// Only templates that the reader accepts and whose region lines, records and values agree are
// used; any other template gives no bytes and one message that names it and the problem, after
// the exporter's own warnings that led up to it. So is a template whose header would grow past
// the reader's 1001 lines. A spectrum whose counts a 32-bit float cannot hold (beyond about
// 3.4e38, or not a number) gives no bytes and one message naming the first such energy: every
// file written reads back with the spectrum's counts.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "spectra/classPlotData.h"

struct SpeExportResult {
    bool written = false;  // bytes hold the new file; false when the template was refused
    QByteArray bytes;
    QStringList messages;  // in order
};

// templateName: the template's display name (for messages); newDisplayName: the new file's
// display name, written into "AcqFilename:"; today: the date written into "FileDate:".
SpeExportResult BuildExportedSpeFile(const QByteArray& templateBytes, const QString& templateName,
                                     const classPlotData& spectrum, const QString& newDisplayName,
                                     const QDate& today);

// The one-line message for a spectrum that was not exported because of its template (named by
// templateName, a display name or a path): '"new.spe" was not exported: the template file
// "x.spe" ' followed by the problem.
QString NotExportedMessage(const QString& newDisplayName, const QString& templateName,
                           const QString& problem);

// The confirmation of "Export Selected Spectra...": for platform::Confirm(question, detail).
struct SpeExportQuestion {
    QString question;  // "Are you sure you want to export 1 spectrum?" / "... n spectra?"
    QString detail;    // names the template's display name in parentheses
};
SpeExportQuestion ExportConfirmationTexts(int checkedCount, const QString& templateDisplayName);

// Texts of the exporter's warnings.
namespace SpeExporterText {
inline constexpr char kLineLimit[] = "Emergency loop exit in Export1.";
inline constexpr char kRegionCount[] = "NoSpectralReg error in export1";
inline constexpr char kLengthNotMultiple[] = "mod error in Export1";
}  // namespace SpeExporterText
