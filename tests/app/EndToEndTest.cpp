// Starts the real program with ".spe" files on its command line, under Xvfb where it is
// installed (else on Qt's offscreen platform), and checks that it comes up, lists the spectra of
// the ".spe" file, ignores the ".txt" file and shows them.
//
// The program writes a picture of its main window and the rows of its spectra list when the
// environment variable VELMORA_TEST_SNAPSHOT names a folder, then quits; that is the only
// hook, and nothing of it is visible without the variable.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#include "ProcessGroup.h"
#include "SpeFileBuilder.h"
#include "TempFolder.h"
#include "UiTestHelpers.h"

namespace {

// True where the pixel is clearly darker than the light backgrounds (text, lines).
bool Dark(QRgb c) {
    return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110;
}

// True for a clearly coloured pixel (the curves).
bool Coloured(QRgb c) {
    const auto [least, most] = std::minmax({qRed(c), qGreen(c), qBlue(c)});
    return most - least > 60;
}

TEST(EndToEndTest, ProgramStartsWithAFileOnItsCommandLineAndListsItsSpectra) {
    TempFolder folder;
    const QString spe =
        folder.write("sample 7.spe", SpeFileBuilder::Consistent({{100, 400}}, 2).bytes());
    const QString txt = folder.write("notes.txt", "not a spectrum");
    QDir(folder.path()).mkdir("snapshot");
    const QString snapshot = folder.file("snapshot");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORA_TEST_SNAPSHOT", snapshot);
    env.insert("XDG_RUNTIME_DIR", folder.path());
    // In the sanitizer build the X keyboard library reads its strings with strndup past their
    // ends, which the strict string checks report although the library bounds its reads.
    if (env.contains("ASAN_OPTIONS")) {
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":strict_string_checks=0");
    }

    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    const bool haveXcb =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqxcb.so");
    // Ended as a whole on every way out of this test, the program under xvfb-run included.
    ProcessGroup group;
    group.leader().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bool started = false;
    if (!xvfb.isEmpty() && haveXcb) {
        env.insert("QT_QPA_PLATFORM", "xcb");
        started = group.start(
            xvfb, {"-a", "-s", "-screen 0 1280x1024x24", VELMORA_BINARY, spe, txt}, env);
    } else {
        env.insert("QT_QPA_PLATFORM", "offscreen");
        started = group.start(VELMORA_BINARY, {spe, txt}, env);
    }
    ASSERT_TRUE(started);
    if (!group.waitForFinished(60000)) {
        FAIL() << "the program did not come up and quit within a minute";
    }
    group.endAll();
    const QProcess& program = group.leader();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    QFile list(QDir(snapshot).filePath("spectra.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(list.readAll()), QStringLiteral("sample 7 (1)\nsample 7 (2)\n"));

    const QImage shot(QDir(snapshot).filePath("window.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), 966);
    const int menu = shot.height() - 661;  // the menu bar above the content area
    EXPECT_GE(menu, 0);
    // The two rows of the spectra list carry text.
    EXPECT_GT(CountPixels(shot, QRect(790, menu + 75, 150, 14), Dark), 10);
    EXPECT_GT(CountPixels(shot, QRect(790, menu + 90, 150, 14), Dark), 10);
    // The status line reads "(2 of 2 Selected)": it is not empty.
    EXPECT_GT(CountPixels(shot, QRect(825, menu + 14, 121, 18), Dark), 10);
    // Both plots draw curves inside their plot rectangles.
    EXPECT_GT(CountPixels(shot, QRect(101, menu + 31, 612, 273), Coloured), 100);
    EXPECT_GT(CountPixels(shot, QRect(101, menu + 336, 612, 264), Coloured), 100);
}

}  // namespace
