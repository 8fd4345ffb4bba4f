#pragma once
// Connects the platform layer to the real desktop: message boxes as modal dialogs, quitting the
// event loop, the keyboard's Shift state and the installed fonts.

namespace platform {

// Installs the widget implementations of messages, Shift key and font families. Call once after
// the QApplication exists.
void InstallWidgetPlatform();

}  // namespace platform
