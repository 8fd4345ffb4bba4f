#pragma once
// How the windows of the subsystems (the results, the periodic table, the analysis areas) get the
// program's one menu bar without knowing the application that builds it: start-up installs an
// installer here, and each such window asks for it when it is made. Without an installer a window
// gets no menu bar.

#include <functional>

class QMainWindow;

namespace platform {

// Gives a window the program's menu bar and the menu handling the program wants for such a
// window.
using MenuBarInstaller = std::function<void(QMainWindow* window)>;

// Sets the installer; an empty one removes it.
void SetMenuBarInstaller(MenuBarInstaller installer);

// Gives the window the program's menu bar through the installer, if one is set.
void InstallMenuBar(QMainWindow* window);

}  // namespace platform
