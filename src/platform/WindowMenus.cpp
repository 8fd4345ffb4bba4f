/*
 * Keeps the one menu-bar installer in a function-local static; InstallMenuBar calls it for each
 * window, skipping a null window or an empty installer.
 */
#include "platform/WindowMenus.h"

namespace platform {

namespace {

MenuBarInstaller& Installer() {
    static MenuBarInstaller installer;
    return installer;
}

}  // namespace

void SetMenuBarInstaller(MenuBarInstaller installer) {
    Installer() = std::move(installer);
}

void InstallMenuBar(QMainWindow* window) {
    if (window != nullptr && Installer()) Installer()(window);
}

}  // namespace platform
