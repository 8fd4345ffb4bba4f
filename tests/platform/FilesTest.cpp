/*
 * Tests the file helpers on real files in a temporary folder: creating a file only where none
 * exists, matching a name against a file type's extensions, reading a file up to a size limit
 * while refusing anything that is not a regular file, and finding or making the desktop folder
 * used for output. The desktop tests point the desktop at a path inside their own temporary folder
 * with SetDesktopFolder and reset it after each test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "FifoGuard.h"
#include "TempFolder.h"
#include "platform/Environment.h"
#include "platform/Files.h"

using namespace platform;

TEST(CreateNewFile, WritesTheBytesAndLeavesNoTemporaryFile) {
    TempFolder folder;
    QString error;
    ASSERT_TRUE(CreateNewFile(folder.file("out.spe"), "abc\r\n", &error)) << error.toStdString();
    EXPECT_EQ(folder.read("out.spe"), QByteArray("abc\r\n"));
    // Listing the folder shows that nothing else, such as a temporary file from the write, is left
    // next to the result.
    EXPECT_EQ(folder.entries(), QStringList{"out.spe"});
}

TEST(CreateNewFile, NeverReplacesAnExistingFile) {
    TempFolder folder;
    folder.write("taken.png", "old");
    QString error;
    EXPECT_FALSE(CreateNewFile(folder.file("taken.png"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed call leaves the existing file's old content in place.
    EXPECT_EQ(folder.read("taken.png"), QByteArray("old"));
    EXPECT_EQ(folder.entries(), QStringList{"taken.png"});
}

TEST(CreateNewFile, ReportsAFolderThatCannotBeWritten) {
    QString error;
    EXPECT_FALSE(CreateNewFile("/nonexistent-folder-of-velmora/x.csv", "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileType, MatchesByExtensionIgnoringCase) {
    const FileType jpeg{"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"};
    EXPECT_TRUE(jpeg.matches("photo.jpg"));
    EXPECT_TRUE(jpeg.matches("PHOTO.JPEG"));
    EXPECT_FALSE(jpeg.matches("photo.png"));
    // A name that is only the extension's letters, with no dot before them, does not match.
    EXPECT_FALSE(jpeg.matches("jpg"));
}

TEST(ReadWholeFile, ReportsMissingFiles) {
    QString error;
    EXPECT_FALSE(ReadWholeFile("/nonexistent-folder-of-velmora/x.spe", &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReadWholeFile, ReadsNoFurtherThanItIsAsked) {
    TempFolder folder;
    const QString path = folder.write("x.spe", "0123456789");
    EXPECT_EQ(ReadWholeFile(path), QByteArray("0123456789"));
    // The third argument caps the bytes read: 4 gives "0123", 100 is past the size and gives all
    // ten bytes, and 0 gives nothing.
    EXPECT_EQ(ReadWholeFile(path, nullptr, 4), QByteArray("0123"));
    EXPECT_EQ(ReadWholeFile(path, nullptr, 100), QByteArray("0123456789"));
    EXPECT_EQ(ReadWholeFile(path, nullptr, 0), QByteArray());
    // Through a link, the file it leads to.
    ASSERT_TRUE(QFile::link(path, folder.file("link.spe")));
    EXPECT_EQ(ReadWholeFile(folder.file("link.spe"), nullptr, 4), QByteArray("0123"));
}

TEST(ReadWholeFile, ReadsOnlyRegularFilesAndNeverWaits) {
    TempFolder folder;
    // Reading /dev/zero would never reach an end, and opening a pipe with no writer can block, so
    // both must be refused by their kind before any read.
    ASSERT_TRUE(QFile::link("/dev/zero", folder.file("zero.spe")));
    const FifoGuard fifo(folder.file("pipe.spe"));
    ASSERT_TRUE(fifo.made());
    const std::pair<QString, QString> cases[] = {
        {folder.file("zero.spe"), "it is a device, pipe or socket, not a file"},
        {folder.file("pipe.spe"), "it is a device, pipe or socket, not a file"},
        {folder.path(), "it is a folder"},
    };
    for (const auto& [path, reason] : cases) {
        QString error;
        EXPECT_FALSE(ReadWholeFile(path, &error, 100).has_value()) << path.toStdString();
        EXPECT_EQ(error, reason);
    }
    EXPECT_FALSE(fifo.fired()) << "the reader waited for a writer";
}

class DesktopOutputFolderTest : public ::testing::Test {
protected:
    // Runs after each test so the desktop path set inside this fixture's temporary folder does not
    // stay in effect for later tests.
    void TearDown() override { SetDesktopFolder(QString()); }
    TempFolder home;
};

TEST_F(DesktopOutputFolderTest, MakesAMissingDesktopWithItsParents) {
    const QString desktop = home.file("account/Desktop");
    SetDesktopFolder(desktop);
    QString error;
    EXPECT_EQ(DesktopOutputFolder(&error), desktop);
    EXPECT_TRUE(QFileInfo(desktop).isDir());
    EXPECT_TRUE(error.isEmpty());

    // An existing one is simply given, with what it holds.
    QFile(desktop + "/kept.png").open(QIODevice::WriteOnly);
    EXPECT_EQ(DesktopOutputFolder(&error), desktop);
    EXPECT_TRUE(QFile::exists(desktop + "/kept.png"));
}

TEST_F(DesktopOutputFolderTest, ADesktopThatCannotBeMadeGivesTheReason) {
    const QString plainFile = home.write("Desktop", "x");
    // A folder cannot be made where a plain file stands, nor below that file.
    for (const QString& desktop : {plainFile, plainFile + "/below"}) {
        SCOPED_TRACE(desktop.toStdString());
        SetDesktopFolder(desktop);
        QString error;
        EXPECT_EQ(DesktopOutputFolder(&error), std::nullopt);
        EXPECT_FALSE(error.isEmpty());
    }
    // Failing to make the desktop leaves the plain file in its way unchanged.
    EXPECT_EQ(home.read("Desktop"), QByteArray("x"));
}
