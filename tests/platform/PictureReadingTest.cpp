// Reading a picture in the picture reader's own process: what comes back, and what the program
// makes of a reader that runs too long, runs out of memory, breaks down, says something else or
// is missing; that it can always be stopped, and that nothing of it outlives the reading.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include "CapturedStandardError.h"
#include "FifoGuard.h"
#include "PaletteAndBitmapFiles.h"
#include "PictureFixtures.h"
#include "TempFolder.h"
#include "UiTestHelpers.h"
#include "platform/Graphics.h"
#include "platform/PictureAnswer.h"
#include "platform/PictureReaderMessages.h"
#include "platform/PictureReading.h"

using platform::PictureReading;

namespace {

using namespace std::chrono_literals;

constexpr quint32 kLeft = 0x204060;
constexpr quint32 kRight = 0xE0C0A0;

// Where the reader stands in the picture file it reads, by the system's count (the offset of its
// standard input); -1 where that cannot be told (the reader is gone).
qint64 ReadersInputAt(qint64 pid) {
    QFile info(QStringLiteral("/proc/%1/fdinfo/0").arg(pid));
    if (!info.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (line.startsWith("pos:")) return line.mid(4).trimmed().toLongLong();
    }
    return -1;
}

class PictureReadingTest : public ::testing::Test {
protected:
    void SetUp() override { builtReader_ = PictureReading::ReaderProgram(); }
    void TearDown() override {
        PictureReading::SetReaderProgram(builtReader_);
        PictureReading::SetDeadline(0ms);
        PictureReading::SetMemoryLimit(0);
    }

    // Starts reading the file into the frame; what the reading ends with is kept.
    void start(const QString& path, QSize frame = QSize(512, 512)) {
        reading->start(path, frame, [this](platform::PictureReadResult result) {
            ++calls;
            outcome = std::move(result);
        });
    }
    // Waits, the event loop running, until the reading ended.
    bool waitForTheEnd() {
        return QTest::qWaitFor([this] { return calls > 0; }, kLongWaitMs);
    }

    std::unique_ptr<PictureReading> reading = std::make_unique<PictureReading>();
    int calls = 0;
    platform::PictureReadResult outcome;
    TempFolder folder;

private:
    QString builtReader_;
};

// The picture comes back reduced to the frame, from a reader of its own that holds the file; the
// program holds neither.
TEST_F(PictureReadingTest, ReadsAPictureInAProcessOfItsOwnAndHandsBackTheFrame) {
    const QString path = folder.write("wide.png", HalvesPng(1024, 300, kLeft, kRight));
    start(path);
    EXPECT_EQ(calls, 0) << "ended before the event loop ran";
    ASSERT_TRUE(reading->isReading());
    const qint64 pid = reading->readerProcessId();
    EXPECT_GT(pid, 0);
    EXPECT_NE(pid, QCoreApplication::applicationPid());
    EXPECT_FALSE(HoldsFileOpen(path)) << "the program let go of the file";

    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(reading->isReading());
    ASSERT_NE(outcome.picture, nullptr) << outcome.refusal.toStdString();
    EXPECT_EQ(outcome.refusal, QString());
    EXPECT_EQ(outcome.original, QSize(1024, 300));
    const QImage& image = outcome.picture->image();
    ASSERT_EQ(image.size(), QSize(512, 300));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Two source pixels to one: the halves stay sharp.
    for (const QPoint at : {QPoint(0, 0), QPoint(255, 150), QPoint(256, 150), QPoint(511, 299)}) {
        EXPECT_EQ(image.pixel(at), 0xFF000000u | (at.x() < 256 ? kLeft : kRight)) << at.x();
    }
    EXPECT_TRUE(QTest::qWaitFor([pid] { return ProcessGone(pid); }, kLongWaitMs));
}

// Whatever the reader does but answer, the picture is refused with a reason that says what
// happened, once, and no reader is left.
TEST_F(PictureReadingTest, ARefusalSaysWhatBecameOfTheReading) {
    const QString picture = folder.write("sample.png", HalvesPng(64, 64, kLeft, kRight));
    const auto standIn = [this](const char* name, const char* script) {
        return StandInReader(folder, QString::fromLatin1(name), script);
    };
    const struct {
        const char* what;
        QString reader;  // empty for the real one
        QString file;
        QString reason;
    } cases[] = {
        {"the reader's own refusal",
         {},
         folder.write("notes.png", "this is no picture"),
         "it holds no picture of a known format; only PNG, JPEG, GIF, TIFF and BMP pictures are "
         "read"},
        {"a reader that breaks down", standIn("crash", "kill -SEGV $$"), picture,
         "the picture reader broke down on it (signal 11, Segmentation fault)"},
        {"a reader that fails", standIn("fail", "exit 3"), picture,
         "the picture reader failed on it (exit code 3)"},
        {"a reader that says something else", standIn("other", "echo P6 8 8 255"), picture,
         "the picture reader gave neither a picture nor a reason"},
        {"a reader that says nothing", standIn("silent", "exit 0"), picture,
         "the picture reader gave neither a picture nor a reason"},
        // Heard out only as far as the longest answer goes.
        {"a reader that never stops talking", standIn("talker", "exec yes"), picture,
         "the picture reader gave neither a picture nor a reason"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.reader.isEmpty()) PictureReading::SetReaderProgram(c.reader);
        calls = 0;
        start(c.file);
        const qint64 pid = reading->readerProcessId();
        ASSERT_TRUE(waitForTheEnd());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(outcome.picture, nullptr);
        EXPECT_EQ(outcome.refusal, c.reason);
        EXPECT_TRUE(QTest::qWaitFor([pid] { return ProcessGone(pid); }, kLongWaitMs));
    }
}

// What cannot be handed over, or to no reader, is refused before start returns.
TEST_F(PictureReadingTest, WhatCannotBeHandedOverIsRefusedAtOnce) {
    const FifoGuard fifo(folder.file("pipe.png"));
    ASSERT_TRUE(fifo.made());
    const QString missing = folder.file("no reader here");
    // A path through a file as if it were a folder.
    const QString throughAFile =
        folder.write("afile", "no folder") + QStringLiteral("/velmora-picture-reader");
    // There, but not to be run: no one may execute it (the owner too, which root needs).
    const QString locked = StandInReader(folder, QStringLiteral("locked"), "exit 0");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
    const struct {
        const char* what;
        QString reader;
        QString file;
        QString reason;
    } cases[] = {
        {"a named pipe", {}, folder.file("pipe.png"), "it is a device, pipe or socket, not a file"},
        {"a folder", {}, folder.path(), "it is a folder"},
        {"no reader", missing, folder.write("sample.png", HalvesPng(8, 8, kLeft, kRight)),
         "the picture reader \"" + missing +
             "\", which reads pictures for the program, is missing; it is built and installed "
             "beside the program"},
        {"no reader, in a folder that is a file", throughAFile,
         folder.write("sample.png", HalvesPng(8, 8, kLeft, kRight)),
         "the picture reader \"" + throughAFile +
             "\", which reads pictures for the program, is missing; it is built and installed "
             "beside the program"},
        {"a reader that may not be run", locked,
         folder.write("sample.png", HalvesPng(8, 8, kLeft, kRight)),
         "the picture reader \"" + locked + "\" could not be started: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.reader.isEmpty()) PictureReading::SetReaderProgram(c.reader);
        calls = 0;
        start(c.file);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(reading->isReading());
        EXPECT_EQ(outcome.picture, nullptr);
        EXPECT_EQ(outcome.refusal, c.reason);
    }
    EXPECT_FALSE(fifo.fired()) << "the pipe was opened for reading";
}

// A reader that the system cannot start (a file that is no program) is refused as soon as the
// system says so, with its reason, not at the deadline.
TEST_F(PictureReadingTest, AReaderThatCannotBeStartedIsRefusedWithTheSystemsReason) {
    PictureReading::SetDeadline(10min);
    const QString notAProgram = folder.write("not-a-program", QByteArray(1, '\x7f') + "ELF junk");
    QFile::setPermissions(notAProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PictureReading::SetReaderProgram(notAProgram);
    start(folder.write("sample.png", HalvesPng(8, 8, kLeft, kRight)));
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(outcome.picture, nullptr);
    const QString prefix = "the picture reader \"" + notAProgram + "\" could not be started: ";
    EXPECT_TRUE(outcome.refusal.startsWith(prefix)) << outcome.refusal.toStdString();
    EXPECT_TRUE(outcome.refusal.contains(QString::fromLocal8Bit(strerror(ENOEXEC))))
        << outcome.refusal.toStdString();
}

// Whatever the reader writes on its standard error, as lines through Qt or as bytes straight to
// the descriptor, a few lines of it reach the program's, and one that says how much was left
// out; the reading ends as it would have.
TEST_F(PictureReadingTest, TheReadersMessagesAddAFewLinesToTheProgramsStandardError) {
    platform::PictureAnswer refusal;
    refusal.refusal = QStringLiteral("the stand-in's own reason");
    const QString answer = folder.write("answer", platform::EncodePictureAnswer(refusal));
    const QString rawBytes =
        StandInReader(folder, QStringLiteral("raw"),
                      "head -c 3000000 /dev/zero | tr '\\0' x >&2; cat '" + answer.toUtf8() + "'");
    // The most broken chunks a PNG of 10 MiB holds, each of 12 bytes, beside the 69 bytes of the
    // picture's header and pixels: (10,485,760 - 69) / 12. libpng warns of each.
    constexpr int kBrokenChunksIn10MiB = 873807;
    EXPECT_LE(PngBehindBrokenChunks(kBrokenChunksIn10MiB).size(), 10 << 20);
    EXPECT_GT(PngBehindBrokenChunks(kBrokenChunksIn10MiB + 1).size(), 10 << 20);
    const struct {
        const char* what;
        QString reader;  // empty for the real one
        QByteArray picture;
        QString reason;  // empty: read
        QString leftOut;
    } cases[] = {
        // libpng warns of each broken chunk, and Qt writes each warning as a line.
        {"a warning on each of 100,000 chunks",
         {},
         PngBehindBrokenChunks(100000),
         {},
         "velmora-picture-reader: 99,995 more lines of messages on \"chunks.png\" left out"},
        // 294 bytes shown, and " [...]".
        {"3,000,000 bytes and no line", rawBytes, HalvesPng(8, 8, kLeft, kRight),
         "the stand-in's own reason",
         "velmora-picture-reader: 0 more lines of messages on \"chunks.png\" left out; "
         "2,999,706 bytes left out in all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.reader.isEmpty()) PictureReading::SetReaderProgram(c.reader);
        const QString picture = folder.write("chunks.png", c.picture);
        QStringList lines;
        {
            CapturedStandardError captured(folder.file("stderr.txt"));
            calls = 0;
            start(picture);
            const bool ended = waitForTheEnd();
            lines = captured.lines();
            ASSERT_TRUE(ended);
        }
        EXPECT_EQ(outcome.refusal, c.reason);
        EXPECT_EQ(outcome.picture != nullptr, c.reason.isEmpty());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_LE(lines.size(), platform::PictureReaderMessages::kShownLines + 1)
            << lines.join('\n').left(2000).toStdString();
        EXPECT_TRUE(lines.back().startsWith(c.leftOut)) << lines.back().toStdString();
        for (const QString& line : lines.first(lines.size() - 1))
            EXPECT_LE(line.toUtf8().size(), platform::PictureReaderMessages::kLongestLine);
    }
}

// A line the reader writes reaches the program's standard error while the reader reads on, not
// once the reading ends: else Qt holds all the reader writes meanwhile, however much.
TEST_F(PictureReadingTest, TheReadersLinesReachTheProgramsStandardErrorAsTheyCome) {
    PictureReading::SetDeadline(10min);
    PictureReading::SetReaderProgram(StandInReader(folder, QStringLiteral("warns-then-reads"),
                                                   "echo 'a first warning' >&2; exec sleep 600"));
    const QString picture = folder.write("sample.png", HalvesPng(8, 8, kLeft, kRight));
    bool arrived = false;
    bool stillReading = false;
    {
        CapturedStandardError captured(folder.file("stderr.txt"));
        start(picture);
        arrived = QTest::qWaitFor(
            [&captured] { return captured.writtenSoFar().contains("a first warning\n"); },
            kLongWaitMs);
        stillReading = reading->isReading() && calls == 0;
        reading->stop();
    }
    EXPECT_TRUE(arrived) << "the line did not reach the program's standard error";
    EXPECT_TRUE(stillReading) << "the reading ended";
}

// A reading that runs past the deadline is ended and refused, and the event loop ran meanwhile.
TEST_F(PictureReadingTest, AReadingPastTheDeadlineIsEndedAndRefused) {
    PictureReading::SetDeadline(300ms);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    const QString path = folder.write("slow.tif", SlowDeflateTiff());
    start(path);
    const qint64 pid = reading->readerProcessId();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_GT(ticks, 0) << "the event loop waited on the reader";
    EXPECT_EQ(outcome.picture, nullptr);
    EXPECT_EQ(outcome.refusal, "reading it took longer than 0.3 s, the most a picture may take");
    EXPECT_TRUE(QTest::qWaitFor([pid] { return ProcessGone(pid); }, kLongWaitMs));
}

// The operating system holds the reader to the memory limit, and a picture that needs more is
// refused saying so; but only where the decoder gave up because memory ran out. A text chunk
// that claims 2 GB has libpng ask for 2 GB, which it does without: it warns and reads on, and the
// picture is read, or refused for what is wrong with it after; and a picture too large by its
// header is refused for that. An ordinary 16-bit colour picture of 8192 x 8192 pixels takes
// 512 MiB decoded, which a lower limit does not allow.
//
// A picture that fits the frame is kept at its size, and what decoded within the limit may then
// not be copied out. A palette picture of 8192 x 8192 pixels decodes to 64 MiB, which the reader
// converts to 32-bit colour in a copy of 256 MiB beside it, then copies into its answer (256 MiB)
// and writes that out (Qt grows it to 512 MiB). With the 80 MiB or so the reader takes of its
// own, it needs 146 MiB to decode the picture (and reduce it), 400 MiB for the conversion,
// 595 MiB for the answer and 850 MiB to write it out: each limit below lies about halfway
// between two of these.
TEST_F(PictureReadingTest, APictureIsRefusedForMemoryOnlyWhereMemoryRanOut) {
    if (!PictureReading::MemoryLimited())
        GTEST_SKIP() << "no memory limit in a build with AddressSanitizer, whose reader reserves "
                        "far more address space than any limit allows";
    const QByteArray palette = HalvesPng(8192, 8192, kLeft, kRight, PngPixels::Palette8);
    // The largest frame the reader takes, as large as the picture.
    const QSize kWhole(8192, 8192);
    const struct {
        const char* what;
        qint64 limit;  // 0 for the program's own
        QByteArray picture;
        QString reason;  // empty: read
        QSize frame{512, 512};
    } cases[] = {
        {"16-bit colour of 8192 x 8192 under 400 MiB", 400LL << 20,
         HalvesPng(8192, 8192, kLeft, kRight, PngPixels::Rgb16),
         "reading it needs more than the 400 MiB of memory a picture may take"},
        {"a palette picture of 8192 x 8192 under 256 MiB, reduced", 256LL << 20, palette, {}},
        {"the same kept at its size under 256 MiB: no room for its copy in 32-bit colour",
         256LL << 20, palette,
         "reading it needs more than the 256 MiB of memory a picture may take", kWhole},
        {"the same kept at its size under 500 MiB: no room for the answer", 500LL << 20, palette,
         "reading it needs more than the 500 MiB of memory a picture may take", kWhole},
        {"the same kept at its size under 720 MiB: no room to write the answer out", 720LL << 20,
         palette, "reading it needs more than the 720 MiB of memory a picture may take", kWhole},
        {"a text chunk of 2 GB, then sound pixels",
         0,
         PngClaimingChunkBeforePixels(QSize(8, 8), "tEXt", 2000000000u),
         {}},
        {"a text chunk of 2 GB, then pixels of a broken check sum", 0,
         PngClaimingChunkBeforePixels(QSize(8, 8), "tEXt", 2000000000u, false),
         "Unable to read image data"},
        {"a text chunk of 2 GB in a picture too large by its header", 0,
         PngClaimingChunkBeforePixels(QSize(10000, 10000), "tEXt", 2000000000u),
         "it is too large (10000 x 10000 pixels; at most 67,108,864 pixels, such as 8192 x 8192)"},
        {"a text chunk of 2 GB, then the end of the file", 0, PngClaimingChunk("tEXt", 2000000000u),
         "Unable to read image data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureReading::SetMemoryLimit(c.limit);
        calls = 0;
        start(folder.write("large.png", c.picture), c.frame);
        ASSERT_TRUE(waitForTheEnd());
        EXPECT_EQ(outcome.refusal, c.reason);
        EXPECT_EQ(outcome.picture != nullptr, c.reason.isEmpty());
    }

    // Qt's BMP reader, whose file is read ahead of it in blocks, gives up at the allocation that
    // failed: a bitmap of 24-bit colour of 8192 x 8192 (256 MiB decoded; the file sparse, its
    // pixels zeros) under 256 MiB.
    QByteArray bitmap = BmpPicture(8192, 1, BmpStored::Rgb24, [](int, int) { return 0u; });
    const qint64 pixelsAt = qFromLittleEndian<quint32>(bitmap.constData() + 10);
    qToLittleEndian<qint32>(8192, bitmap.data() + 22);  // the height
    const QString path = folder.write("large.bmp", bitmap);
    ASSERT_TRUE(QFile(path).resize(pixelsAt + 8192LL * 8192 * 3));
    PictureReading::SetMemoryLimit(256LL << 20);
    calls = 0;
    start(path);
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(outcome.refusal,
              "reading it needs more than the 256 MiB of memory a picture may take");
}

// The real reader, broken down by a signal while it reads: reported as a breakdown, unless an
// allocation had failed before, when memory that ran out is why (a decoder that went on without
// checking what it got). The reader is well into the file's chunks when it is signalled, past the
// text chunk whose 2 GB it had no memory for.
TEST_F(PictureReadingTest, TheReaderBreakingDownIsPutDownToMemoryOnlyAfterAnAllocationFailed) {
    if (!PictureReading::MemoryLimited())
        GTEST_SKIP() << "no memory limit in a build with AddressSanitizer, so no allocation fails";
    const struct {
        const char* what;
        QByteArray picture;
        QString reason;
    } cases[] = {
        {"with no failed allocation", PngBehindBrokenChunks(1000000),
         "the picture reader broke down on it (signal 11, Segmentation fault)"},
        {"after a failed allocation", PngBehindBrokenChunks(1000000, 2000000000u),
         "reading it needs more than the 1,536 MiB of memory a picture may take"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls = 0;
        start(folder.write("chunks.png", c.picture));
        const qint64 pid = reading->readerProcessId();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(QTest::qWaitFor([pid] { return ReadersInputAt(pid) > 65536; }, kLongWaitMs));
        ::kill(static_cast<pid_t>(pid), SIGSEGV);
        ASSERT_TRUE(waitForTheEnd());
        EXPECT_EQ(outcome.picture, nullptr);
        EXPECT_EQ(outcome.refusal, c.reason);
    }
}

// A program that is killed while it reads a picture leaves no reader behind.
TEST_F(PictureReadingTest, TheReaderEndsWithTheProgramWhenTheProgramIsKilled) {
    // The reader, orphaned, becomes this process's child, to be waited for here.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const auto noLongerReaper = qScopeGuard([] { prctl(PR_SET_CHILD_SUBREAPER, 0); });
    QProcess program;
    program.start(QStringLiteral(VELMORA_PICTURE_READING_HOST),
                  {PictureReading::ReaderProgram(), folder.write("slow.tif", SlowDeflateTiff())});
    ASSERT_TRUE(QTest::qWaitFor(
        [&program] { return program.canReadLine() || program.state() == QProcess::NotRunning; },
        kLongWaitMs));
    const pid_t reader = static_cast<pid_t>(program.readLine().trimmed().toLongLong());
    ASSERT_GT(reader, 0);
    ASSERT_EQ(::kill(reader, 0), 0) << "the reader is reading";
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    ASSERT_TRUE(QTest::qWaitFor([&program] { return program.state() == QProcess::NotRunning; },
                                kLongWaitMs));
    int status = 0;
    const bool ended =
        QTest::qWaitFor([&] { return waitpid(reader, &status, WNOHANG) == reader; }, kLongWaitMs);
    if (!ended) {
        ::kill(reader, SIGKILL);
        waitpid(reader, &status, 0);
    }
    EXPECT_TRUE(ended) << "the reader outlived the program";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// A new reading stops the one before, whose end is never reported; stopping and the end of the
// reading object end the reader too. None leaves a reader or an open file behind.
TEST_F(PictureReadingTest, AReadingStoppedOrReplacedLeavesNoReaderAndIsNeverReported) {
    const QString slow = folder.write("slow.tif", SlowDeflateTiff());
    const QString small = folder.write("small.png", HalvesPng(64, 64, kLeft, kRight));

    // Replaced: only the second reading ends.
    int firstCalls = 0;
    reading->start(slow, QSize(512, 512),
                   [&firstCalls](platform::PictureReadResult) { ++firstCalls; });
    const qint64 first = reading->readerProcessId();
    start(small);
    ASSERT_TRUE(waitForTheEnd());
    ASSERT_NE(outcome.picture, nullptr) << outcome.refusal.toStdString();
    EXPECT_EQ(outcome.original, QSize(64, 64));
    EXPECT_TRUE(QTest::qWaitFor([first] { return ProcessGone(first); }, kLongWaitMs));
    EXPECT_EQ(firstCalls, 0);

    // Stopped: ended, never reported.
    calls = 0;
    start(slow);
    const qint64 stopped = reading->readerProcessId();
    reading->stop();
    EXPECT_FALSE(reading->isReading());
    EXPECT_TRUE(QTest::qWaitFor([stopped] { return ProcessGone(stopped); }, kLongWaitMs));
    EXPECT_EQ(calls, 0);

    // Ended with the object: gone at once, not later.
    start(slow);
    const qint64 last = reading->readerProcessId();
    ASSERT_FALSE(ProcessGone(last));
    reading.reset();
    EXPECT_TRUE(ProcessGone(last));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(HoldsFileOpen(slow));
}

}  // namespace
