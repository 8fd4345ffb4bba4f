// A program that reads a picture with the picture reader and waits: the tests kill it to see that
// its reader does not outlive it.
//
//     picture_reading_host READER PICTURE
//
// It writes the reader's process id on a line of its own once the reading has started, and runs
// until it is killed.

#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "platform/Graphics.h"
#include "platform/PictureReading.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s READER PICTURE\n", argv[0]);
        return 2;
    }
    platform::PictureReading::SetReaderProgram(QString::fromLocal8Bit(argv[1]));
    platform::PictureReading reading;
    reading.start(QString::fromLocal8Bit(argv[2]), QSize(512, 512),
                  [](platform::PictureReadResult) { QCoreApplication::exit(1); });
    std::printf("%lld\n", static_cast<long long>(reading.readerProcessId()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
