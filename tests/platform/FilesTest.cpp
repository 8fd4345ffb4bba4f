#include <gtest/gtest.h>

#include <QFile>

#include "TempFolder.h"
#include "platform/Files.h"

using namespace platform;

TEST(CreateNewFile, WritesTheBytesAndLeavesNoTemporaryFile) {
    TempFolder folder;
    QString error;
    ASSERT_TRUE(CreateNewFile(folder.file("out.spe"), "abc\r\n", &error)) << error.toStdString();
    EXPECT_EQ(folder.read("out.spe"), QByteArray("abc\r\n"));
    EXPECT_EQ(folder.entries(), QStringList{"out.spe"});
}

TEST(CreateNewFile, NeverReplacesAnExistingFile) {
    TempFolder folder;
    folder.write("taken.png", "old");
    QString error;
    EXPECT_FALSE(CreateNewFile(folder.file("taken.png"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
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
    EXPECT_FALSE(jpeg.matches("jpg"));
}

TEST(ReadWholeFile, ReportsMissingFiles) {
    QString error;
    EXPECT_FALSE(ReadWholeFile("/nonexistent-folder-of-velmora/x.spe", &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}
