/*
 * Sends file descriptor 2 into a file from construction until restore(), keeping a duplicate of
 * the old descriptor in saved_. restore() acts only once, and lines() restores first, so the file
 * holds everything that was written.
 */
#include "CapturedStandardError.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

CapturedStandardError::CapturedStandardError(const QString& path) : file_(path) {
    // Flushing first sends output already buffered to the old standard error, not to the file.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int to = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(to, STDERR_FILENO);
    close(to);
}

CapturedStandardError::~CapturedStandardError() {
    restore();
}

QStringList CapturedStandardError::lines() {
    restore();
    return QString::fromUtf8(writtenSoFar()).split(u'\n', Qt::SkipEmptyParts);
}

QByteArray CapturedStandardError::writtenSoFar() const {
    QFile file(file_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CapturedStandardError::restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
}
