// Output files: created new, numbered on when the name is taken before the file is in place,
// never over an existing file, and a failure reported with the reason.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "TempFolder.h"
#include "spectra/NewOutputFile.h"

namespace {

// The name is free, so the callback runs once with that name, path is left as given, and the
// folder then holds that one file and no other.
TEST(NewOutputFileTest, WritesTheBytesUnderTheGivenName) {
    TempFolder folder;
    QString path = folder.file("picture.png");
    QString error;
    EXPECT_TRUE(CreateNumberedNewFile(
        folder.file("picture.png"), path, [](const QString&) { return QByteArray("abc"); },
        &error));
    EXPECT_EQ(path, folder.file("picture.png"));
    EXPECT_EQ(folder.read("picture.png"), QByteArray("abc"));
    EXPECT_EQ(folder.entries(), QStringList{"picture.png"});
}

// The callback itself writes "theirs" under the name it is asked for on its first two calls, so
// each of those names is taken after its bytes were built. The function must then step to " 02"
// and " 03" after the stem "film (1)" and ask for the bytes again under each new name. It must
// also leave both "theirs" files as they are.
TEST(NewOutputFileTest, ANameTakenMeanwhileIsNumberedOnAndTheBytesAskedForAgain) {
    TempFolder folder;
    QString path = folder.file("film (1).spe");
    QStringList asked;
    const auto bytesFor = [&](const QString& p) {
        asked << p;
        // Another program takes the first two names just before they are written.
        if (asked.size() <= 2) folder.write(QFileInfo(p).fileName(), "theirs");
        return ("mine for " + QFileInfo(p).fileName()).toUtf8();
    };
    // No error pointer is passed here; the fourth argument can be left out.
    EXPECT_TRUE(CreateNumberedNewFile(folder.file("film (1).spe"), path, bytesFor));
    EXPECT_EQ(asked, (QStringList{folder.file("film (1).spe"), folder.file("film (1) 02.spe"),
                                  folder.file("film (1) 03.spe")}));
    EXPECT_EQ(path, folder.file("film (1) 03.spe"));
    EXPECT_EQ(folder.read("film (1).spe"), QByteArray("theirs")) << "never overwritten";
    EXPECT_EQ(folder.read("film (1) 02.spe"), QByteArray("theirs"));
    EXPECT_EQ(folder.read("film (1) 03.spe"), QByteArray("mine for film (1) 03.spe"));
}

// A plain file standing where the folder should be makes creation fail for a reason other than a
// taken name. So no numbering happens, path keeps the first name, and the reason lands in error,
// which FileNotWrittenMessage appends after the quoted path.
TEST(NewOutputFileTest, AFolderThatCannotHoldTheFileGivesTheReason) {
    TempFolder folder;
    const QString notAFolder = folder.write("plain", "x");
    QString path = notAFolder + "/picture.png";
    QString error;
    EXPECT_FALSE(CreateNumberedNewFile(
        notAFolder + "/picture.png", path, [](const QString&) { return QByteArray("abc"); },
        &error));
    EXPECT_EQ(path, notAFolder + "/picture.png");
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileNotWrittenMessage(path, error),
              "The file \"" + path + "\" could not be written: " + error);
}

}  // namespace
