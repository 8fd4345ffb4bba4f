// Bringing a window to the front from wherever the user left it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <functional>

#include "platform/WindowPlacement.h"

namespace {

// Each case leaves the window in some state, then puts another window in front and makes it
// active. ShowInFront must then make the window visible, not minimised, maximised only if it was
// maximised before, and active.
TEST(ShowInFront, BringsAWindowBackInTheStateItHadBeforeItWasMinimised) {
    const struct {
        const char* what;
        std::function<void(QWidget*)> leave;  // how the user left the window
        bool maximised;                       // how it must come back
    } cases[] = {
        {"never shown", [](QWidget*) {}, false},
        {"closed",
         [](QWidget* w) {
             w->show();
             w->close();
         },
         false},
        {"minimised",
         [](QWidget* w) {
             w->show();
             w->showMinimized();
         },
         false},
        {"maximised, then minimised",
         [](QWidget* w) {
             // Minimising after maximising must not lose the maximised state: ShowInFront has to
             // bring the window back maximised.
             w->showMaximized();
             w->showMinimized();
         },
         true},
        {"maximised, behind another window", [](QWidget* w) { w->showMaximized(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QMainWindow front;
        QMainWindow window;
        window.resize(300, 200);
        c.leave(&window);
        front.show();
        front.activateWindow();
        // Waiting until front is really active makes the checks below meaningful, since
        // ShowInFront has to take activation away from another window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&front));

        platform::ShowInFront(&window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(window.isMaximized(), c.maximised);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(QApplication::activeWindow(), &window);
    }
}

}  // namespace
