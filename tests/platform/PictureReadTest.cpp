// Reading picture files: every refusal with its reason.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "PictureFixtures.h"
#include "TempFolder.h"
#include "platform/Graphics.h"

namespace {

// The RGB values of the left and right halves written by `HalvesPng`; a read pixel is expected as
// opaque, with alpha 0xFF ORed in.
constexpr quint32 kLeft = 0x102040;
constexpr quint32 kRight = 0xF0E0D0;

using MakeFile = std::function<QString(const TempFolder&)>;

// A link of the name to the target, a name in the folder or an absolute path.
MakeFile LinkTo(const char* name, const QString& target) {
    // A target starting with '/' is used as is, any other is taken inside the folder; the result
    // of `QFile::link` is not checked.
    return [=](const TempFolder& f) {
        QFile::link(target.startsWith(u'/') ? target : f.file(target), f.file(name));
        return f.file(name);
    };
}

TEST(PictureOpen, ReadsARegularFileUpTo1GiBOrOneThroughALink) {
    TempFolder folder;
    const QString longest = folder.write("long.png", HalvesPng(16, 16, kLeft, kRight));
    // Exactly 1 << 30 bytes is accepted, while one byte more is refused below, so the limit is
    // inclusive.
    QFile(longest).resize(1LL << 30);  // sparse: nothing more is written
    folder.write("target.png", HalvesPng(20, 10, kLeft, kRight));
    // The second path is a link to target.png, so it is read through the link.
    for (const QString& path :
         {longest, LinkTo("link.png", QStringLiteral("target.png"))(folder)}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        const std::unique_ptr<platform::Picture> picture = platform::Picture::Open(path, &error);
        ASSERT_NE(picture, nullptr) << error.toStdString();
        EXPECT_EQ(picture->image().pixel(0, 0), 0xFF000000u | kLeft);
    }
}

// Every case writes under its own name in one folder, so the cases do not collide.
TEST(PictureOpen, RefusesWhatItCannotReadAndSaysWhy) {
    struct Case {
        const char* what;
        MakeFile make;
        QString reason;
    };
    const Case cases[] = {
        {"a folder named like a picture",
         [](const TempFolder& f) {
             QDir(f.path()).mkdir(QStringLiteral("x.png"));
             return f.file(QStringLiteral("x.png"));
         },
         "it is a folder"},
        {"a link to an endless device", LinkTo("zero.png", "/dev/zero"),
         "it is a device, pipe or socket, not a file"},
        {"a file longer than 1 GiB that starts as a picture",
         [](const TempFolder& f) {
             const QString path = f.write("long.png", HalvesPng(16, 16, kLeft, kRight));
             QFile(path).resize((1LL << 30) + 1);  // sparse: nothing more is written
             return path;
         },
         "it is too long (1,073,741,825 bytes; at most 1,073,741,824 bytes)"},
        {"a missing file", [](const TempFolder& f) { return f.file("gone.png"); },
         "No such file or directory"},
        // Damaged files keep Qt's own reasons.
        {"no picture at all",
         [](const TempFolder& f) { return f.write("broken.png", "this is no picture"); },
         "Unsupported image format"},
        {"a PNG cut short in its pixels",
         [](const TempFolder& f) {
             // Cutting a 2048 by 2048 PNG in half makes the cut fall inside the pixel data, past
             // the header.
             QByteArray bytes = HalvesPng(2048, 2048, kLeft, kRight);
             bytes.truncate(bytes.size() / 2);
             return f.write("cut.png", bytes);
         },
         "Unable to read image data"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_EQ(platform::Picture::Open(c.make(folder), &error), nullptr);
        EXPECT_EQ(error, c.reason);
    }
}

// A named pipe is refused at once: opening it for reading would wait for a writer.
TEST(PictureOpen, RefusesANamedPipeWithoutWaitingForAWriter) {
    TempFolder folder;
    // `made()` tells whether the pipe exists, and `fired()` turning true is taken as Open having
    // waited for a writer.
    const FifoGuard fifo(folder.file("pipe.png"));
    ASSERT_TRUE(fifo.made());
    QString error;
    EXPECT_EQ(platform::Picture::Open(folder.file("pipe.png"), &error), nullptr);
    EXPECT_EQ(error, "it is a device, pipe or socket, not a file");
    EXPECT_FALSE(fifo.fired()) << "the reader waited for a writer";
}

}  // namespace
