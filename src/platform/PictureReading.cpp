/*
 * Runs the picture reader as a child process that takes the picture file as its standard input and
 * reports through finish at most once per start. start checks the file and the program, then sets
 * up a QProcess whose child modifier installs the file and the limits. Standard output builds up
 * in answer_ and standard error goes through PictureReaderMessages. The finished, errorOccurred
 * and deadline signals all end in readerEnded or refuse, and from there in finish. finish calls
 * stop, which clears every piece of per-reading state. The reader path, deadline and memory limit
 * are statics shared by every instance.
 */
#include "platform/PictureReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/PictureAnswer.h"
#include "platform/PictureReaderMessages.h"

namespace platform {

namespace {

constexpr char kReaderName[] = "velmora-picture-reader";

// Each setting lives in a function-local static that every PictureReading shares; an empty path or
// a zero value stands for the default.
QString& ReaderProgramSetting() {
    static QString program;
    return program;
}

std::chrono::milliseconds& DeadlineSetting() {
    static std::chrono::milliseconds deadline{0};
    return deadline;
}

qint64& MemoryLimitSetting() {
    static qint64 bytes = 0;
    return bytes;
}

std::chrono::milliseconds Deadline() {
    // A zero or negative setting falls back to kDeadline.
    return DeadlineSetting().count() > 0 ? DeadlineSetting() : PictureReading::kDeadline;
}

// Why a picture is not read, where the reading and not the picture decides.
QString ReaderMissing(const QString& program) {
    return QStringLiteral(
               "the picture reader %1, which reads pictures for the program, is missing; it is "
               "built and installed beside the program")
        .arg(Quoted(program));
}

QString ReaderNotStarted(const QString& program, const QString& why) {
    return QStringLiteral("the picture reader %1 could not be started: %2")
        .arg(Quoted(program), why);
}

QString TookTooLong() {
    // The deadline is given in seconds as a fraction, so 1500 ms becomes 1.5 before Str formats
    // it.
    return QStringLiteral("reading it took longer than %1 s, the most a picture may take")
        .arg(Str(static_cast<double>(Deadline().count()) / 1000.0));
}

QString ReaderCrashed(int signal) {
    // strsignal can return null, and then the name is left out.
    const char* name = strsignal(signal);
    return QStringLiteral("the picture reader broke down on it (signal %1%2)")
        .arg(signal)
        .arg(name != nullptr ? QStringLiteral(", ") + QString::fromLocal8Bit(name) : QString());
}

QString ReaderFailed(int exitCode) {
    return QStringLiteral("the picture reader failed on it (exit code %1)").arg(exitCode);
}

QString NoAnswer() {
    return QStringLiteral("the picture reader gave neither a picture nor a reason");
}

// The picture of an answer that holds one.
std::unique_ptr<Picture> PictureOf(const PictureAnswer& answer) {
    QImage image(answer.size, QImage::Format_ARGB32_Premultiplied);
    // A null image means its size was empty or could not be allocated; readerEnded then refuses
    // the picture.
    if (image.isNull()) return nullptr;
    // The answer's rows are packed at 4 bytes a pixel, while QImage may pad its scan lines, so
    // each row is copied on its own: at width 100, row y starts at byte 400 * y.
    const qsizetype rowBytes = 4LL * answer.size.width();
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), answer.pixels.constData() + rowBytes * y,
                    static_cast<size_t>(rowBytes));
    }
    return std::make_unique<Picture>(std::move(image));
}

// Ends the process and waits for it: a process ended by SIGKILL is gone at once.
void EndNow(QProcess* process) {
    // Disconnecting first keeps the killed process's signals from reaching this object while it is
    // destroyed.
    process->disconnect();
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(-1);
    }
}

}  // namespace

PictureReading::PictureReading(QObject* parent) : QObject(parent), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] { refuse(TookTooLong()); });
}

PictureReading::~PictureReading() {
    // Readers still being ended, and the one reading, are children: none outlives this.
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) EndNow(process);
}

void PictureReading::SetReaderProgram(const QString& path) {
    ReaderProgramSetting() = path;
}

QString PictureReading::ReaderProgram() {
    if (!ReaderProgramSetting().isEmpty()) return ReaderProgramSetting();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kReaderName));
}

void PictureReading::SetDeadline(std::chrono::milliseconds deadline) {
    DeadlineSetting() = deadline;
}

void PictureReading::SetMemoryLimit(qint64 bytes) {
    MemoryLimitSetting() = bytes;
}

bool PictureReading::MemoryLimited() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

bool PictureReading::isReading() const {
    return process_ != nullptr;
}

qint64 PictureReading::readerProcessId() const {
    return process_ != nullptr ? process_->processId() : 0;
}

void PictureReading::stop() {
    deadline_->stop();
    // done_ is cleared first, so a stopped reading never reports.
    done_ = nullptr;
    answer_.clear();
    messages_.reset();
    QProcess* process = std::exchange(process_, nullptr);
    if (process == nullptr) return;
    // Late signals from the old process must not reach readerEnded or the takers.
    process->disconnect();
    if (process->state() == QProcess::NotRunning) {
        // deleteLater, because stop can run inside this process's own finished signal, through
        // readerEnded and finish.
        process->deleteLater();
        return;
    }
    // Ended without waiting: it goes once the system has ended it.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // kill does not wait. The process stays a child of this until finished deletes it, so the
    // destructor can still end it.
    process->kill();
}

void PictureReading::start(const QString& path, QSize frame, Done done) {
    // Stopping first guarantees the previous reading's done is never called.
    stop();
    done_ = std::move(done);
    frame_ = frame;
    QString reason;
    const std::unique_ptr<QFile> file = OpenRegularFile(path, kMostPictureFileBytes, &reason);
    // refuse calls done before start returns.
    if (!file) return refuse(reason);
    const QString program = ReaderProgram();
    // A reader that is there but cannot be run says why, in the system's words.
    if (access(QFile::encodeName(program).constData(), X_OK) != 0) {
        // errno is saved before any other call can change it.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return refuse(ReaderMissing(program));
        return refuse(ReaderNotStarted(program, QString::fromLocal8Bit(strerror(error))));
    }

    // As a child, the process is found and ended by the destructor.
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments({QString::number(frame.width()), QString::number(frame.height())});
    // The picture is the reader's standard input; its messages reach the program's, a few lines
    // of them.
    process_->setInputChannelMode(QProcess::ForwardedInputChannel);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    messages_ = std::make_unique<PictureReaderMessages>(QFileInfo(path).fileName());
    // The descriptor stays open in this process until file goes out of scope, after
    // process_->start has forked.
    const int fd = file->handle();
    const qint64 limitBytes = MemoryLimitSetting() > 0 ? MemoryLimitSetting() : kReaderMemoryBytes;
    // Zero tells the child modifier to set no address-space limit.
    const rlim_t memory = MemoryLimited() ? static_cast<rlim_t>(limitBytes) : 0;
    // The pid is taken in the program, so the child can tell whether its parent died before prctl
    // took effect.
    const pid_t programPid = getpid();
    // In the new process, before the reader runs: only system calls here.
    process_->setChildProcessModifier([fd, memory, programPid] {
        // dup2 onto the same descriptor would keep close-on-exec set, so the flag is cleared
        // directly; dup2 to another descriptor leaves it clear.
        if (fd == STDIN_FILENO) {
            fcntl(fd, F_SETFD, 0);
        } else if (dup2(fd, STDIN_FILENO) < 0) {
            // The reader never runs, and the exit code 127 is reported through ReaderFailed.
            _exit(127);
        }
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (memory > 0) {
            const rlimit limit{memory, memory};
            // Once past this address-space limit, the reader's allocations fail.
            setrlimit(RLIMIT_AS, &limit);
        }
        // Ended with the program, however the program ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent had already died, the reader would be reparented and the death signal
        // would never come.
        if (getppid() != programPid) _exit(127);
    });
    connect(process_, &QProcess::readyReadStandardOutput, this, &PictureReading::takeOutput);
    connect(process_, &QProcess::readyReadStandardError, this, &PictureReading::takeMessages);
    connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        readerEnded(exitCode, status == QProcess::CrashExit);
    });
    connect(process_, &QProcess::errorOccurred, this,
            [this, program](QProcess::ProcessError error) {
                // No finished signal follows FailedToStart, so this is the only way such a reading
                // ends.
                if (error == QProcess::FailedToStart && process_ != nullptr)
                    refuse(ReaderNotStarted(program, process_->errorString()));
            });
    // The timer covers the whole reading; on timeout, refuse kills the reader through stop.
    deadline_->start(Deadline());
    // Only reading is opened, because standard input is the forwarded file.
    process_->start(QIODevice::ReadOnly);
    // The reader holds the file now; the program lets go of it.
}

void PictureReading::takeOutput() {
    // readerEnded calls this directly, so it must cope with a reading that has already stopped.
    if (process_ == nullptr) return;
    answer_ += process_->readAllStandardOutput();
    // More than any answer may be is no answer: the reader is not heard out.
    if (answer_.size() > MostPictureAnswerBytes(frame_)) refuse(NoAnswer());
}

void PictureReading::takeMessages() {
    if (process_ == nullptr) return;
    // Read however much comes, so that the reader never waits on the program to write.
    messages_->take(process_->readAllStandardError());
}

void PictureReading::readerEnded(int exitCode, bool crashed) {
    if (process_ == nullptr) return;
    // Whatever is still buffered is drained before deciding. takeOutput may refuse an oversized
    // answer, which is why process_ is checked again.
    takeMessages();
    takeOutput();
    if (process_ == nullptr) return;
    if (crashed) return refuse(ReaderCrashed(exitCode));
    if (exitCode != 0) return refuse(ReaderFailed(exitCode));
    const std::optional<PictureAnswer> answer = DecodePictureAnswer(answer_, frame_);
    if (!answer) return refuse(NoAnswer());
    // The reader's own reason for refusing is passed on as it is.
    if (!answer->isRead()) return refuse(answer->refusal);
    PictureReadResult result;
    result.picture = PictureOf(*answer);
    result.original = answer->original;
    if (!result.picture) return refuse(NoAnswer());
    finish(std::move(result));
}

void PictureReading::refuse(const QString& reason) {
    PictureReadResult result;
    result.refusal = reason;
    finish(std::move(result));
}

void PictureReading::finish(PictureReadResult result) {
    // done is taken out before stop clears it, and it is called last, so done may start a new
    // reading on this object.
    Done done = std::exchange(done_, nullptr);
    stop();
    if (done) done(std::move(result));
}

}  // namespace platform
