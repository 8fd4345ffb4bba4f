#pragma once
// Whether the application is quitting, for the windows that answer a close by hiding: such a
// window must hide while the user closes it, but must let itself be closed while the desktop or
// the system's Quit command ends the application, which asks every window to close and gives up
// when one refuses.

namespace platform {

// True while the application handles a request to quit that closes its windows, and while it is
// closing down.
bool ApplicationQuitting();

// Starts watching the application for such requests; InstallWidgetPlatform calls it. Calling it
// again does nothing. An application object must exist.
void WatchApplicationQuit();

}  // namespace platform
