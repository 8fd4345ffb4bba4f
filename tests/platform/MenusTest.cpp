// Menu items by Name shared by several windows: dispatch to the frontmost window first,
// automatic enabling, the application's rule, check marks and the quit item.

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "RecordingMessages.h"
#include "platform/Menus.h"

namespace {

// Both windows share the fixture's one bar; as members they are destroyed before `bar`, which is
// declared first, so the bar outlives every window it was installed in.
struct Windows {
    QMainWindow first;
    QMainWindow second;
};

class MenusTest : public ::testing::Test {
protected:
    // Items are keyed by the name given as second argument, the one `Item`, `AddAppHandler` and
    // `AddWindowHandler` take; shortcuts are written with Cmd, which the tests press as Ctrl (see
    // the `PortableShortcut` check).
    void SetUp() override {
        bar.AppendMenu("FileMenu", "&File");
        bar.Append("FileMenu", "FileClose", "Close", "Cmd+W");
        bar.Append("FileMenu", "Sep", "-");
        bar.Append("FileMenu", "FileQuit", "Quit", "Cmd+Q", platform::MenuItem::Kind::Quit);
        bar.AppendMenu("OptionsMenu", "Options");
        bar.Append("OptionsMenu", "Sub", "Sub", QString(), platform::MenuItem::Kind::Submenu);
        // Appended under the Submenu item "Sub" rather than a top menu, so "Deep" becomes a child
        // of "Sub", as the submenu test checks.
        bar.Append("Sub", "Deep", "Deep", "Cmd+Shift+E");
        // With autoEnable false, "Manual" keeps whatever state it is given, even though it has no
        // handler.
        bar.Append("OptionsMenu", "Manual", "Manual", QString(), platform::MenuItem::Kind::Command,
                   /*autoEnable=*/false);
        // One bar serves both windows; they are shown so they can be activated, since the
        // frontmost window picks the handler.
        bar.InstallIn(&w.first);
        bar.InstallIn(&w.second);
        w.first.show();
        w.second.show();
    }

    // Dispatch and enabling depend on which window is active, so each key press waits until
    // activation has really happened.
    void activate(QMainWindow* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    platform::MenuBar bar;
    Windows w;
    RecordingMessages messages;
};

TEST_F(MenusTest, FrontmostWindowsHandlerComesBeforeTheApplications) {
    QStringList ran;
    bar.AddAppHandler("FileClose", [&] {
        ran << "app";
        return false;
    });
    bar.AddWindowHandler(&w.second, "FileClose", [&] {
        ran << "second";
        return false;
    });
    activate(&w.first);
    QTest::keyClick(&w.first, Qt::Key_W, Qt::ControlModifier);
    activate(&w.second);
    QTest::keyClick(&w.second, Qt::Key_W, Qt::ControlModifier);
    // With "first" frontmost, which has no handler of its own, the app handler ran; with "second"
    // frontmost only its own handler ran.
    EXPECT_EQ(ran, (QStringList{"app", "second"}));
}

TEST_F(MenusTest, AutoEnableFollowsTheFrontmostWindowsHandlers) {
    bar.AddWindowHandler(&w.second, "FileClose", [] { return false; });
    platform::MenuItem* close = bar.Item("FileClose");
    activate(&w.first);
    // "first" has no FileClose handler and no app handler is added here, so auto enabling turns
    // Close off.
    EXPECT_FALSE(close->Enabled());
    activate(&w.second);
    EXPECT_TRUE(close->Enabled());
    EXPECT_TRUE(bar.Item("FileQuit")->Enabled()) << "quitting needs no handler";
    EXPECT_TRUE(bar.Item("Manual")->Enabled()) << "without AutoEnable an item keeps its state";
    bar.Item("Manual")->setEnabled(false);
    bar.UpdateEnabling();
    EXPECT_FALSE(bar.Item("Manual")->Enabled());

    // The application's rule has the last word.
    bar.AddAppHandler("Deep", [] { return false; });
    bool allowDeep = false;
    // The rule runs on `UpdateEnabling` after auto enabling: "Deep" has an app handler and would
    // be enabled, yet the rule turns it off.
    bar.SetEnableMenuItems([&] { bar.Item("Deep")->setEnabled(allowDeep); });
    bar.UpdateEnabling();
    EXPECT_FALSE(bar.Item("Deep")->Enabled());
    allowDeep = true;
    bar.UpdateEnabling();
    EXPECT_TRUE(bar.Item("Deep")->Enabled());
    // The rule captures `allowDeep` by reference, and the bar lives until the fixture is torn
    // down, after that local is gone.
    bar.SetEnableMenuItems(nullptr);  // the rule reads this test's locals
}

TEST_F(MenusTest, HandlersOfADestroyedWindowAreGone) {
    auto* extra = new QMainWindow;
    bar.InstallIn(extra);
    bar.AddWindowHandler(extra, "FileClose", [] { return false; });
    EXPECT_TRUE(bar.HasWindowHandler(extra, "FileClose"));
    delete extra;
    // Once the window is deleted its handlers no longer count, so a stale window pointer finds
    // nothing.
    EXPECT_FALSE(bar.HasWindowHandler(extra, "FileClose"));
}

TEST_F(MenusTest, SubmenuItemsAreFoundByNameAndReachedByTheirShortcut) {
    int runs = 0;
    bar.AddAppHandler("Deep", [&] {
        ++runs;
        return false;
    });
    activate(&w.second);
    // Cmd+Shift+E is pressed as Ctrl+Shift+E and reaches "Deep" although it sits inside a submenu.
    QTest::keyClick(&w.second, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(bar.Item("Deep")->parent(), bar.Item("Sub"));
    EXPECT_TRUE(bar.Item("Sep")->action()->isSeparator());
    EXPECT_EQ(platform::PortableShortcut("Cmd+Shift+A"), QStringLiteral("Ctrl+Shift+A"));
}

TEST_F(MenusTest, CheckMarksAreShownOnlyWhileChecked) {
    platform::MenuItem* deep = bar.Item("Deep");
    // Checking an item makes its action checkable only while it is checked, so an unchecked item
    // shows no check box.
    EXPECT_FALSE(deep->action()->isCheckable());
    deep->setChecked(true);
    EXPECT_TRUE(deep->action()->isChecked());
    deep->setChecked(false);
    EXPECT_FALSE(deep->action()->isChecked());
    EXPECT_FALSE(deep->action()->isCheckable());
}

TEST_F(MenusTest, QuitItemAsksTheApplicationToQuit) {
    activate(&w.first);
    // The quit item needs no handler: Ctrl+Q records one quit request in `messages`.
    QTest::keyClick(&w.first, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(messages.quitCount(), 1);
}

}  // namespace
