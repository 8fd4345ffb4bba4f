#include "CapturedStandardError.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

CapturedStandardError::CapturedStandardError(const QString& path) : file_(path) {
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
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void CapturedStandardError::restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
}
