#pragma once
// What the programs that write the fuzzers' seeds share: the folder named on their command line,
// and writing a seed into it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <optional>

// The folder the program writes its seeds into, its one argument; nothing, with the usage
// written out, where it was not given.
inline std::optional<QDir> SeedFolder(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return std::nullopt;
    }
    return QDir(QString::fromLocal8Bit(argv[1]));
}

// Writes the seed's bytes into the folder under the name; false, with a message, where it
// cannot.
inline bool WriteSeed(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile out(folder.filePath(name));
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
    return false;
}
