#pragma once
// Files as the program sees them: file types matched by extension, whole-file reads, and output
// files that are only ever created new, never written over an existing file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// A kind of file the program knows: a name, its extensions (with dots, separated by ";") and the
// four-character type and creator codes of systems that have them ("????" for none).
struct FileType {
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // True when the file name ends in one of the extensions (letter case ignored).
    bool matches(const QString& fileName) const;
};

// The display name of a path: its last component.
QString DisplayName(const QString& path);

// True when anything (file, folder, link) exists at the path.
bool ItemExists(const QString& path);

// Reads the whole of a regular file (reached through links or not); an empty optional and an
// error text when it cannot be read, or is a folder, a device or a pipe (see OpenRegularFile).
// With mostBytes at 0 or above, reads no more than its first mostBytes bytes, so that a huge
// file (a mistaken choice) is never held whole.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error = nullptr,
                                        qint64 mostBytes = -1);

// Opens a file that the user handed over for reading, if it is a regular file (reached through
// links or not) of at most mostBytes bytes; otherwise nullptr and the reason in error ("it is a
// folder", a device or pipe, too long, or the system's reason). It never waits: a named pipe is
// refused without waiting for a writer, and nothing is read.
std::unique_ptr<QFile> OpenRegularFile(const QString& path, qint64 mostBytes,
                                       QString* error = nullptr);

// The same for a file open already (a program's standard input, say): it takes the descriptor
// over, and closes it where it refuses the file.
std::unique_ptr<QFile> AdoptRegularFile(int fd, qint64 mostBytes, QString* error = nullptr);

// Creates a new file holding exactly the bytes. The bytes go to a temporary file in the same
// folder first, which is then moved to the path only if nothing exists there yet; an existing
// file is never replaced and a half-written file never appears under the path. Returns false
// with an error text when the file could not be written or the path is taken.
bool CreateNewFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The folder for output files that go on the Desktop (pictures, results): the Desktop folder,
// made first, with any missing parents, when the account has none yet (common on minimal
// installs). Every output to the Desktop asks here. An empty optional, with the reason in error,
// when the folder is missing and cannot be made.
std::optional<QString> DesktopOutputFolder(QString* error = nullptr);

// Type and creator codes: this system keeps none, so setting them does nothing.
void SetMacTypeAndCreator(const QString& path, const QString& macType, const QString& macCreator);

}  // namespace platform
