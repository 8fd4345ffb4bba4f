// The picture reader: reads the picture file that is its standard input to fit a frame, and
// writes the answer on its standard output (platform/PictureAnswer.h), the picture reduced to the
// frame or why it is not read. The program starts it for each dropped picture, under a memory
// limit and a deadline (platform/PictureReading.h); its messages, and libtiff's, go to standard
// error.
//
//     velmora-picture-reader WIDTH HEIGHT < picture > answer

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QThreadPool>
#include <cerrno>
#include <cstdio>
#include <malloc.h>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pictures/MemoryShortage.h"
#include "pictures/PictureFile.h"
#include "platform/Numbers.h"
#include "platform/PictureAnswer.h"

namespace {

// The largest frame asked for: the window's is 512 x 512.
constexpr int kLargestFrameSide = 8192;

// Why a picture that ran out of memory is not read, with the limit the reader runs under.
QString ShortageReason() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return QStringLiteral("reading it needs more memory than there is");
    const double mebibytes = static_cast<double>(limit.rlim_cur >> 20);
    return QStringLiteral("reading it needs more than the %1 MiB of memory a picture may take")
        .arg(platform::Format(mebibytes, QStringLiteral("###,###")));
}

int FrameSide(const char* text) {
    bool ok = false;
    const int side = QByteArray(text).toInt(&ok);
    return ok && side >= 1 && side <= kLargestFrameSide ? side : 0;
}

// Why standard input is not a picture file to read; empty when it is.
QString InputNotReadReason() {
    struct stat status {};
    if (fstat(STDIN_FILENO, &status) != 0) return QStringLiteral("no file was handed over");
    if (!S_ISREG(status.st_mode)) return QStringLiteral("it is not a file");
    if (status.st_size > platform::kMostPictureFileBytes) return QStringLiteral("it is too long");
    return {};
}

bool WriteAll(const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.constData() + written,
                                static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

platform::PictureAnswer Refusal(const QString& reason) {
    platform::PictureAnswer answer;
    answer.refusal = reason;
    return answer;
}

platform::PictureAnswer Read(QSize frame) {
    if (const QString why = InputNotReadReason(); !why.isEmpty()) return Refusal(why);
    QFile file;
    if (!file.open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return Refusal(file.errorString());
    pictures::PictureRead read;
    try {
        read = pictures::ReadPicture(file, frame);
    } catch (const std::bad_alloc&) {
        return Refusal(ShortageReason());
    }
    if (!read.isRead())
        return Refusal(pictures::AllocationFailed() ? ShortageReason() : read.refusal);
    const QImage image = read.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    platform::PictureAnswer answer;
    answer.size = image.size();
    answer.original = read.original;
    const qsizetype rowBytes = 4LL * image.width();
    answer.pixels.reserve(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y) {
        answer.pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    return answer;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QSize frame(argc == 3 ? FrameSide(argv[1]) : 0, argc == 3 ? FrameSide(argv[2]) : 0);
    if (frame.isEmpty()) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT < picture > answer (sides of 1 to %d)\n",
                     argv[0], kLargestFrameSide);
        return 2;
    }
    // Before anything else runs, and before any thread starts.
    pictures::SetDecoderLimits();
    pictures::AnswerOnFatalErrorAfterShortage(
        platform::EncodePictureAnswer(Refusal(ShortageReason())));
    // One pool of memory for every thread: the limit then bounds what the picture takes, not
    // the room the C library sets aside for each thread.
    mallopt(M_ARENA_MAX, 1);
    // Qt's image readers find their plug-ins (TIFF) through the application.
    QCoreApplication application(argc, argv);
    // Qt spreads its work on a large picture (reducing, converting) over the threads of its
    // global pool, which it starts as it goes, and waits for them; a thread that cannot be
    // started under the memory limit would leave it waiting for ever. Work done within the pool
    // is never spread: the picture is read in the pool's one thread, started before any
    // picture takes memory.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    platform::PictureAnswer answer = Refusal(QStringLiteral("the picture reader could not start"));
    pool->start([&answer, frame] { answer = Read(frame); });
    pool->waitForDone();
    return WriteAll(platform::EncodePictureAnswer(answer)) ? 0 : 1;
}
