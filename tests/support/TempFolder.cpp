/*
 * Wraps a temporary folder so tests can write, read and list files by bare name; every path is
 * resolved through file() against the same folder.
 */
#include "TempFolder.h"

#include <QDir>
#include <QFile>

TempFolder::TempFolder() = default;

QString TempFolder::file(const QString& name) const { return dir_.filePath(name); }

QString TempFolder::write(const QString& name, const QByteArray& bytes) const {
    const QString path = file(name);
    QFile f(path);
    // If the file cannot be opened, nothing is written but the path is still returned.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

QByteArray TempFolder::read(const QString& name) const {
    QFile f(file(name));
    // A file that cannot be opened reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

QStringList TempFolder::entries() const {
    return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
