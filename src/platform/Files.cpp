#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Environment.h"
#include "platform/Numbers.h"

namespace platform {

bool FileType::matches(const QString& fileName) const {
    const QStringList extensions = Extensions.split(u';', Qt::SkipEmptyParts);
    for (const QString& extension : extensions) {
        if (fileName.endsWith(extension, Qt::CaseInsensitive)) return true;
    }
    return false;
}

QString DisplayName(const QString& path) {
    return QFileInfo(path).fileName();
}

bool ItemExists(const QString& path) {
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error, qint64 mostBytes) {
    // A named pipe would stop the program until someone writes to it, and a device may never
    // end: only a regular file is read. Its length is the caller's to judge, from the bytes.
    const std::unique_ptr<QFile> opened =
        OpenRegularFile(path, std::numeric_limits<qint64>::max(), error);
    if (!opened) return std::nullopt;
    QFile& file = *opened;
    QByteArray bytes;
    if (mostBytes < 0) {
        bytes = file.readAll();
    } else {
        // In pieces: the file may grow while it is read, and a buffer of mostBytes would be far
        // larger than most files.
        constexpr qint64 kPiece = 1 << 16;
        bytes.reserve(std::min(file.size(), mostBytes));
        while (bytes.size() < mostBytes) {
            const QByteArray piece = file.read(std::min(kPiece, mostBytes - bytes.size()));
            if (piece.isEmpty()) break;
            bytes += piece;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

namespace {

QString SystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Why what stands there is not read: a folder, a device, a pipe or a socket.
std::optional<QString> KindRefused(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a folder");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("it is a device, pipe or socket, not a file");
    return std::nullopt;
}

// The open descriptor as a file named so, if it is a regular file of at most mostBytes bytes;
// else closed, and nullptr with the reason.
std::unique_ptr<QFile> Adopt(int fd, const QString& name, qint64 mostBytes, QString* error) {
    const auto closeAndRefuse = [&](const QString& reason) {
        ::close(fd);
        if (error) *error = reason;
        return std::unique_ptr<QFile>();
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return closeAndRefuse(SystemReason());
    if (const auto reason = KindRefused(st)) return closeAndRefuse(*reason);
    if (st.st_size > mostBytes) {
        return closeAndRefuse(
            QStringLiteral("it is too long (%1 bytes; at most %2 bytes)")
                .arg(Format(static_cast<double>(st.st_size), QStringLiteral("###,###")),
                     Format(static_cast<double>(mostBytes), QStringLiteral("###,###"))));
    }
    // A regular file never blocks; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(name);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return closeAndRefuse(file->errorString());
    return file;
}

}  // namespace

std::unique_ptr<QFile> OpenRegularFile(const QString& path, qint64 mostBytes, QString* error) {
    const auto refuse = [error](const QString& reason) {
        if (error) *error = reason;
        return std::unique_ptr<QFile>();
    };
    // What is there decides the message; the opened file itself is checked again, as the path
    // may change between the two.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return refuse(SystemReason());
    if (const auto reason = KindRefused(st)) return refuse(*reason);

    // Not blocking: opening a named pipe for reading would wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return refuse(SystemReason());
    return Adopt(fd, path, mostBytes, error);
}

std::unique_ptr<QFile> AdoptRegularFile(int fd, qint64 mostBytes, QString* error) {
    return Adopt(fd, QString(), mostBytes, error);
}

namespace {

// Moves from to to unless to exists, atomically where the file system allows it.
bool moveWithoutReplacing(const QByteArray& from, const QByteArray& to, QString* error) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    // File systems without the no-replace rename: a hard link fails when the name is taken.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

}  // namespace

bool CreateNewFile(const QString& path, const QByteArray& bytes, QString* error) {
    if (ItemExists(path)) {
        if (error) *error = QStringLiteral("a file of that name exists already");
        return false;
    }
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.velmora-XXXXXX.part"));
    if (!temp.open()) {
        if (error) *error = temp.errorString();
        return false;
    }
    if (temp.write(bytes) != bytes.size() || !temp.flush()) {
        if (error) *error = temp.errorString();
        return false;
    }
    temp.close();
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (!moveWithoutReplacing(from, to, error)) return false;
    temp.setAutoRemove(false);
    // The temporary file was created owner-only; give the new file the usual permissions.
    QFile::setPermissions(target.absoluteFilePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

std::optional<QString> DesktopOutputFolder(QString* error) {
    const QString folder = DesktopFolder();
    if (QFileInfo(folder).isDir()) return folder;
    std::error_code failure;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(folder).toStdString()), failure);
    if (QFileInfo(folder).isDir()) return folder;
    if (error) {
        *error = failure ? QString::fromLocal8Bit(failure.message())
                         : QStringLiteral("the folder could not be made");
    }
    return std::nullopt;
}

void SetMacTypeAndCreator(const QString&, const QString&, const QString&) {}

}  // namespace platform
