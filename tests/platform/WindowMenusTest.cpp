/*
 * Checks that InstallMenuBar hands a window to the installer set by SetMenuBarInstaller. It does
 * nothing before an installer is set, after the installer is cleared with nullptr, or for a null
 * window.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <vector>

#include "platform/WindowMenus.h"

TEST(WindowMenus, AWindowGetsTheMenuBarOnlyThroughTheInstalledInstaller) {
    QMainWindow early;
    QMainWindow later;
    platform::InstallMenuBar(&early);  // nothing installed yet: nothing happens

    std::vector<QMainWindow*> given;
    platform::SetMenuBarInstaller([&given](QMainWindow* window) { given.push_back(window); });
    platform::InstallMenuBar(&later);
    platform::InstallMenuBar(nullptr);
    platform::SetMenuBarInstaller(nullptr);
    platform::InstallMenuBar(&early);

    EXPECT_EQ(given, std::vector<QMainWindow*>{&later});
}
