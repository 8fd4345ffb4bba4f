/*
 * Builds the quantification results as comma-separated text and writes it as a new numbered file.
 * The unnumbered path lies beside the last opened spectrum file, or in the Desktop folder when
 * there is none. The text is built from the table, the lists, the line table and the matrix, and
 * carries name-check messages with it. Saving finds the folder, numbers the path, builds the text
 * and creates the file, collecting messages for the caller. Table columns and rows whose indices
 * no longer fall inside the lists or the line table are skipped.
 */
#include "quant/ResultsFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "spectra/GlobalUniversal.h"
#include "spectra/NewOutputFile.h"

QString ResultsFilePlainPath(const QString& lastSpeFileOpened, const QString& desktopFolder) {
    if (lastSpeFileOpened.isEmpty()) {
        return QDir(desktopFolder).filePath(QLatin1String(ResultsFileText::kDesktopName));
    }
    const QString name = platform::DisplayName(lastSpeFileOpened);
    // Drops the last four characters, so "Sample.spe" gives "Sample" and then "Sample quant.csv";
    // names shorter than four characters give an empty base.
    const QString base = name.left(std::max<qsizetype>(name.size() - 4, 0));
    return PlainOutputPath(QFileInfo(lastSpeFileOpened).absolutePath(),
                           base + QLatin1String(ResultsFileText::kNameEnding), QString());
}

QString CsvQuoted(const QString& text) {
    QString inner = text;
    // Example: He said "hi" becomes "He said ""hi""", the outer quotes added.
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString CsvField(const QString& text) {
    const bool mustQuote =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    return mustQuote ? CsvQuoted(text) : text;
}

namespace {

struct CurrentColumn {
    int column;  // element column of the table
    const QuantLineRow* row;
    const classAugerEnergies* line;
};

// The table's element columns whose quantification row and line still exist.
std::vector<CurrentColumn> CurrentColumns(const ResultsTable& results, const QuantLists& lists,
                                          const std::vector<classAugerEnergies>& table) {
    std::vector<CurrentColumn> out;
    for (int c = 0; c < results.ElementSelCount(); ++c) {
        const int q = results.ElementNbInColumn(c);
        // q indexes lists.lines; a column built from older lists may point past its end and is
        // skipped.
        if (q < 0 || static_cast<size_t>(q) >= lists.lines.size()) continue;
        const QuantLineRow& row = lists.lines[static_cast<size_t>(q)];
        if (row.line < 0 || static_cast<size_t>(row.line) >= table.size()) continue;
        // These pointers into lists and table are valid only while those arguments live.
        out.push_back({c, &row, &table[static_cast<size_t>(row.line)]});
    }
    return out;
}

}  // namespace

ResultsCsv ResultsCsvText(const ResultsTable& results, const QuantLists& lists,
                          const std::vector<classAugerEnergies>& table,
                          const ResultMatrix<double>& quant, const QString& date,
                          const QString& time) {
    const QString lineEnd = QString::fromLatin1(platform::kLineEnd);
    const std::vector<CurrentColumn> columns = CurrentColumns(results, lists, table);
    ResultsCsv csv;
    QString text;

    // The date and time fields are always quoted, each with a leading space.
    text += CsvQuoted(u' ' + date);
    for (const CurrentColumn& c : columns) {
        // Each designation has its blanks removed by TrimAllSpaces and follows a zero written with
        // three decimals and a space.
        text += u',' + CsvField(platform::Format(0.0, QStringLiteral("0.000")) + u' ' +
                                GlobalUniversal::TrimAllSpaces(c.row->designation));
    }
    text += lineEnd;

    text += CsvQuoted(u' ' + time);
    for (const CurrentColumn& c : columns) {
        text += u',' +
                CsvField(c.row->lower.trimmed() + QStringLiteral(" - ") + c.row->upper.trimmed());
    }
    text += lineEnd;

    text += lineEnd;

    text += QLatin1String(ResultsFileText::kPercentCaption);
    for (const CurrentColumn& c : columns) {
        text += u',' + CsvField(c.line->ElementName);
        // The heading is trimmed because Rebuild stores the element name with a trailing space; a
        // mismatch means the line behind the column changed since the table was built.
        if (results.ElementHeading(c.column).trimmed() != c.line->ElementName) {
            csv.messages << QLatin1String(ResultsText::kElementNameWrong);
        }
    }
    text += lineEnd;

    for (int r = 0; r < results.SpectrumSelCount(); ++r) {
        const int s = results.SpectrumNbInRow(r);
        // Rows whose spectrum index falls outside the current list are left out, and the name
        // written is the list's, not the table's.
        if (s < 0 || static_cast<size_t>(s) >= lists.spectra.size()) continue;
        const QString& name = lists.spectra[static_cast<size_t>(s)].name;
        text += CsvQuoted(name);
        if (name != results.SpectrumName(r)) {
            csv.messages << QLatin1String(ResultsText::kSpectrumNameWrong);
        }
        for (const CurrentColumn& c : columns) {
            // FileValue writes 0 for excluded, unmeasured or zero-sum cells.
            text += u',' + results.FileValue(r, c.column, quant);
        }
        text += lineEnd;
    }

    csv.bytes = text.toUtf8();
    return csv;
}

ResultsSave SaveResultsFile(const ResultsTable& results, const QuantLists& lists,
                            const std::vector<classAugerEnergies>& table,
                            const ResultMatrix<double>& quant) {
    ResultsSave save;
    QString error;
    QString desktop;
    // The Desktop folder is needed only when no spectrum file has been opened; if it cannot be
    // got, the save stops, and the message names the path it would have used.
    if (lists.lastSpeFileOpened.isEmpty()) {
        const std::optional<QString> folder = platform::DesktopOutputFolder(&error);
        if (!folder) {
            save.path = ResultsFilePlainPath(QString(), platform::DesktopFolder());
            save.messages << FileNotWrittenMessage(save.path, error);
            return save;
        }
        desktop = *folder;
    }
    const QString plainPath = ResultsFilePlainPath(lists.lastSpeFileOpened, desktop);
    save.path = plainPath;
    // save.path becomes the numbered form, while plainPath stays unnumbered for
    // CreateNumberedNewFile.
    GlobalUniversal::FileNameIncrement(save.path);

    const ResultsCsv csv =
        ResultsCsvText(results, lists, table, quant, GlobalUniversal::CurrentDateStringV1(),
                       GlobalUniversal::CurrentTimeStringV1());
    save.messages = csv.messages;
    // Returns the same bytes whatever path it is given.
    const auto bytesFor = [&csv](const QString&) { return csv.bytes; };
    save.written = CreateNumberedNewFile(plainPath, save.path, bytesFor, &error);
    // This system keeps no creator codes: nothing marks the file for a spreadsheet program.
    if (!save.written) save.messages << FileNotWrittenMessage(save.path, error);
    return save;
}
