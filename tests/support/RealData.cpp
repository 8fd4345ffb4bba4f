/*
 * Finds the shared folder from the path the build defines as VELMORA_SHARED_DIR, cleaned, and
 * derives from it the presence check, the skip text and the paths under realdata.
 */
#include "RealData.h"

#include <QDir>
#include <QFileInfo>

QString SharedFolder() {
    return QDir::cleanPath(QStringLiteral(VELMORA_SHARED_DIR));
}

bool SharedFolderPresent() {
    return QFileInfo(SharedFolder()).isDir();
}

std::string SharedFolderAbsentText() {
    return "needs the real instrument files beside the project; looked for the folder " +
           SharedFolder().toStdString() + " (../shared from the project's root), which is absent";
}

QString RealDataFile(const QString& name) {
    return QDir(SharedFolder()).filePath(QStringLiteral("realdata/") + name);
}
