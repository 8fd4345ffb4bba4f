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
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

#include "pictures/MemoryShortage.h"
#include "pictures/PictureFile.h"
#include "platform/Files.h"
#include "platform/PictureAnswer.h"

namespace {

// The largest frame asked for: the window's is 512 x 512.
constexpr int kLargestFrameSide = 8192;

// Why a picture that ran out of memory is not read, with the limit the reader runs under.
QString ShortageReason() {
    rlimit limit{};
    const bool limited = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
    return pictures::MemoryShortageReason(limited ? static_cast<qint64>(limit.rlim_cur) : 0);
}

int FrameSide(const char* text) {
    bool ok = false;
    const int side = QByteArray(text).toInt(&ok);
    return ok && side >= 1 && side <= kLargestFrameSide ? side : 0;
}

platform::PictureAnswer Refusal(const QString& reason) {
    platform::PictureAnswer answer;
    answer.refusal = reason;
    return answer;
}

platform::PictureAnswer Read(QSize frame) {
    QString reason;
    const std::unique_ptr<QFile> file =
        platform::AdoptRegularFile(STDIN_FILENO, platform::kMostPictureFileBytes, &reason);
    if (!file) return Refusal(reason);
    pictures::PictureRead read;
    try {
        read = pictures::ReadPicture(*file, frame);
    } catch (const std::bad_alloc&) {
        return Refusal(ShortageReason());
    }
    if (!read.isRead()) return Refusal(read.memoryRanOut ? ShortageReason() : read.refusal);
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
    // picture takes memory. That thread has a stack of its own for the answer to a crash, as the
    // main thread has: a decoder may run out of stack after it ran out of memory.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    platform::PictureAnswer answer = Refusal(QStringLiteral("the picture reader could not start"));
    pool->start([&answer, frame] {
        pictures::GiveThreadAnAnswerStack();
        answer = Read(frame);
    });
    pool->waitForDone();
    const QByteArray bytes = platform::EncodePictureAnswer(answer);
    return pictures::WriteToStandardOutput(bytes.constData(), static_cast<size_t>(bytes.size()))
               ? 0
               : 1;
}
