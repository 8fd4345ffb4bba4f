/*
 * Writes output files only as new files: PlainOutputPath gives the unnumbered name,
 * FileNameIncrement numbers it, and CreateNumberedNewFile retries with a fresh number when
 * creating fails because something took the name meanwhile. SaveNewPngOnDesktop chains these for
 * one picture.
 */
#include "spectra/NewOutputFile.h"

#include <QDir>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "spectra/GlobalUniversal.h"

namespace {

// Another program that keeps taking each new name is not waited for without end.
constexpr int kAttempts = 100;

}  // namespace

QString PlainOutputPath(const QString& folder, const QString& name, const QString& extension) {
    return QDir(folder).filePath(GlobalUniversal::CleanString(name, true) + extension);
}

bool CreateNumberedNewFile(const QString& plainPath, QString& path,
                           const std::function<QByteArray(const QString& path)>& bytesFor,
                           QString* error) {
    // Each retry numbers plainPath afresh rather than the last tried path; after kAttempts tries,
    // false is returned with error as the last create left it.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (platform::CreateNewFile(path, bytesFor(path), error)) return true;
        // Any failure other than a name taken since it was numbered is final.
        if (!platform::ItemExists(path)) return false;
        path = plainPath;
        GlobalUniversal::FileNameIncrement(path);
    }
    return false;
}

QString FileNotWrittenMessage(const QString& path, const QString& error) {
    return QStringLiteral("The file ") + platform::Quoted(path) +
           QStringLiteral(" could not be written: ") + error;
}

void SaveNewPngOnDesktop(const QByteArray& png, const QString& fileName) {
    // This reason is shown for empty bytes unless a later step sets another.
    QString error = QStringLiteral("the picture could not be made");
    const std::optional<QString> desktop = platform::DesktopOutputFolder(&error);
    // Without a Desktop folder, the message still names a path.
    const QString plainPath = QDir(desktop.value_or(platform::DesktopFolder())).filePath(fileName);
    QString path = plainPath;
    GlobalUniversal::FileNameIncrement(path);
    const auto bytesFor = [&png](const QString&) { return png; };
    if (png.isEmpty() || !desktop || !CreateNumberedNewFile(plainPath, path, bytesFor, &error)) {
        platform::MsgBox(FileNotWrittenMessage(path, error));
        return;
    }
    platform::SetMacTypeAndCreator(path, QStringLiteral("PNGf"), QStringLiteral("DADA"));
}
