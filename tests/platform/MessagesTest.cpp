/*
 * Checks that each kind of box reaches the recording sink as its first line, an empty line and the
 * detail, with the icon of its kind, and that `FatalStop` records its text, then a quit with its
 * exit code, while the quit request stays readable until cleared.
 */
#include <gtest/gtest.h>

#include "RecordingMessages.h"
#include "platform/Messages.h"

using namespace platform;

TEST(Messages, BoxesAreBuiltAsFirstLineEmptyLineDetail) {
    RecordingMessages messages;
    MsgBox("plain");
    // The queued answer applies only to the next box: `Confirm` gets false, and `NoticeOkCancel`
    // after it returns true.
    messages.answerNext(false);
    EXPECT_FALSE(Confirm("Delete?", "This will delete ALL spectra."));
    EXPECT_TRUE(NoticeOkCancel("Enable Single Spectrum Mode", "explanation"));
    Notice("Turning off double buffering.", "Applies immediately.");

    ASSERT_EQ(messages.entries().size(), 4u);
    EXPECT_EQ(messages.entries()[0].text, "plain");
    EXPECT_EQ(messages.entries()[1].text, "Delete?\n\nThis will delete ALL spectra.");
    EXPECT_EQ(messages.entries()[1].icon, BoxIcon::Question);
    EXPECT_EQ(messages.entries()[2].icon, BoxIcon::None);
    EXPECT_EQ(messages.entries()[3].text, "Turning off double buffering.\n\nApplies immediately.");
}

TEST(Messages, FatalStopShowsTheTextThenQuits) {
    RecordingMessages messages;
    // The quit request is read and cleared through free functions, so any request left by an
    // earlier test is cleared before the first check.
    ClearQuitRequest();
    EXPECT_FALSE(QuitRequested());
    FatalStop("bad table", 3);
    int code = 0;
    EXPECT_TRUE(QuitRequested(&code)) << "known whatever the sink did with it";
    EXPECT_EQ(code, 3);
    ClearQuitRequest();
    EXPECT_FALSE(QuitRequested());
    ASSERT_EQ(messages.entries().size(), 2u);
    EXPECT_EQ(messages.entries()[0].text, "bad table");
    EXPECT_EQ(messages.entries()[1].kind, RecordingMessages::Kind::Quit);
    EXPECT_EQ(messages.entries()[1].exitCode, 3);
}
