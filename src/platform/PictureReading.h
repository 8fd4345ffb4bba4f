#pragma once
// Reading a dropped picture where it can be stopped.
//
// A picture is untrusted input that libraries decode (libpng, libjpeg, libtiff and the codecs
// behind it), and every such decoder has inputs that cost far more than their size: a few MB that
// keep it busy for minutes, or a few bytes that ask for gigabytes. Counting such features of a file
// one by one never ends, so the program never decodes a dropped picture itself. A small program of
// its own, the picture reader ("velmora-picture-reader", beside the program), reads it and hands
// back only the picture reduced to the frame (platform/PictureAnswer.h), under a memory limit the
// operating system enforces and a deadline at which it is ended. The window goes on meanwhile.

#include <QObject>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QProcess;
class QTimer;

namespace platform {

class Picture;
class PictureReaderMessages;

// What a reading ended with: the picture fitted to the frame and the picture's own size, upright;
// or no picture and the reason.
struct PictureReadResult {
    std::unique_ptr<Picture> picture;
    QSize original;
    QString refusal;
};

class PictureReading : public QObject {
public:
    // The longest a reading may take before the reader is ended and the picture refused. The
    // slowest ordinary picture within the limits, a colour TIFF of 8192 x 8192 pixels in LZMA
    // strips, takes 12 s here, and 48 s on a core shared with two other busy programs.
    static constexpr std::chrono::seconds kDeadline{60};
    // The most memory (address space, all of the reader's) the reader may take. The ordinary
    // pictures within the limits that take most need 1,119 MiB (a progressive CMYK JPEG strip of
    // 8192 x 8192 pixels in a TIFF) and 1,024 MiB (a CMYK TIFF of JPEG strips of that size); a
    // 16-bit colour picture with alpha of that size needs 599 MiB. A picture that needs more than
    // this is refused.
    static constexpr qint64 kReaderMemoryBytes = 1536LL << 20;

    using Done = std::function<void(PictureReadResult)>;

    explicit PictureReading(QObject* parent = nullptr);
    // Ends the reading in progress, if any, without calling its done; no reader outlives this.
    ~PictureReading() override;
    PictureReading(const PictureReading&) = delete;
    PictureReading& operator=(const PictureReading&) = delete;

    // Starts reading the picture file to fit the frame; a reading in progress is stopped first,
    // and its done is never called. The file is handed to the reader open, and must be a regular
    // file of at most kMostPictureFileBytes bytes: a folder, a device or a pipe is refused without
    // waiting on it. done is called once when the reading ends, with the picture or the reason it
    // is not read: at once, before start returns, when the file or the reader cannot be opened,
    // else from the event loop.
    void start(const QString& path, QSize frame, Done done);
    // Ends the reading in progress, if any, without calling its done.
    void stop();
    bool isReading() const;
    // The reader's process while it reads; 0 otherwise.
    qint64 readerProcessId() const;

    // The reader program: the one beside the program unless set (tests set the one they built, or
    // one that stands in for it); an empty path restores that.
    static void SetReaderProgram(const QString& path);
    static QString ReaderProgram();
    // The deadline for readings started from now on (tests shorten it); zero restores kDeadline.
    static void SetDeadline(std::chrono::milliseconds deadline);
    // The memory limit for readings started from now on (tests lower it); zero restores
    // kReaderMemoryBytes.
    static void SetMemoryLimit(qint64 bytes);
    // True where the memory limit applies: not in a build with AddressSanitizer, whose reader
    // reserves a far larger address space for itself than any limit would allow.
    static bool MemoryLimited();

private:
    void finish(PictureReadResult result);
    void refuse(const QString& reason);
    void takeOutput();
    void takeMessages();
    void readerEnded(int exitCode, bool crashed);

    QProcess* process_ = nullptr;
    QTimer* deadline_;
    QByteArray answer_;
    std::unique_ptr<PictureReaderMessages> messages_;
    QSize frame_;
    Done done_;
};

}  // namespace platform
