// Exporting checked spectra as ".spe" files: each one a copy of the most recently read file with
// the spectrum's raw counts, written as a new file beside it.

#include <QFileInfo>

#include "spectra/NewOutputFile.h"
#include "app/PlotWindow.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "spectra/FileTypes.h"
#include "spectra/GlobalHere.h"
#include "spectra/GlobalUniversal.h"
#include "spectra/SpeExporter.h"
#include "spectra/SpeReader.h"

void PlotWindow::ExportSelectedSpectra() {
    const int n = LBGetNumberOfSelected();
    if (n == 0) return;
    const SpeExportQuestion q =
        ExportConfirmationTexts(n, platform::DisplayName(LastSpeFileOpened));
    if (!platform::Confirm(q.question, q.detail)) return;
    // All checked spectra are modelled on the same template, read once, and no further than
    // the reader's size limit, beyond which it is refused.
    QString error;
    const std::optional<QByteArray> templateBytes =
        platform::ReadWholeFile(LastSpeFileOpened, &error, kSpeFileSizeLimit + 1);
    for (int row = 0; row < LB->ListCount(); ++row) {
        if (LB->CellCheck(row, 0)) Export1Spectrum(row, templateBytes, error);
    }
}

void PlotWindow::Export1Spectrum(int row, const std::optional<QByteArray>& templateBytes,
                                 const QString& readError) {
    if (row < 0 || row >= LB->ListCount() || row >= GlobalHere::DataArray.size()) return;
    const QString templatePath = LastSpeFileOpened;
    const QString templateName = platform::DisplayName(templatePath);
    const classPlotData& spectrum = GlobalHere::DataArray[row];
    const QDate today = platform::Now().date();

    const QString plainPath =
        PlainOutputPath(QFileInfo(templatePath).path(), LB->List(row), QStringLiteral(".spe"));
    QString path = plainPath;
    GlobalUniversal::FileNameIncrement(path);

    if (!templateBytes) {
        platform::MsgBox(NotExportedMessage(platform::DisplayName(path), templatePath,
                                            QStringLiteral("cannot be read: ") + readError));
        return;
    }
    const auto build = [&](const QString& newPath) {
        return BuildExportedSpeFile(*templateBytes, templateName, spectrum,
                                    platform::DisplayName(newPath), today);
    };

    const SpeExportResult result = build(path);
    platform::MsgBoxes(result.messages);
    if (!result.written) return;

    // The bytes name the file in "AcqFilename:", so a name taken meanwhile means new bytes.
    const QString numberedPath = path;
    const auto bytesFor = [&](const QString& newPath) {
        return newPath == numberedPath ? result.bytes : build(newPath).bytes;
    };
    QString error;
    if (!CreateNumberedNewFile(plainPath, path, bytesFor, &error)) {
        platform::MsgBox(FileNotWrittenMessage(path, error));
        return;
    }
    // This system keeps no type and creator codes to copy from the template; a spectrum file
    // gets those of its file type.
    platform::SetMacTypeAndCreator(path, FileTypes2::pAugerSpectrum.MacType,
                                   FileTypes2::pAugerSpectrum.MacCreator);
}
