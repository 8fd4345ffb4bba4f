#pragma once
// Connects the platform layer to the real desktop: message boxes as modal dialogs, quitting the
// event loop, the keyboard's Shift state, the installed fonts and the desktop's quit requests.

namespace platform {

// Installs the widget implementations of messages, Shift key and font families, and watches the
// application for quit requests. Call once after the QApplication exists.
void InstallWidgetPlatform();

}  // namespace platform
