#pragma once
// Where a window may stand on the screen. Window designs place a window by the top of its
// content area, the part below its menu bar; here the menu bar belongs to the window, and the
// window system adds a frame with a title bar above it (or nothing, without a window manager).
// A content top chosen with no regard to them can leave the menu bar above the screen, where no
// menu can be reached any more.

#include <QRect>

class QMainWindow;
class QWidget;

namespace platform {

// The usable area of the main screen (panels and docks left out); empty without a screen.
QRect MainScreenAvailableArea();

// The height of the window's own menu bar as it asks for it; 0 without one or with a menu bar
// the platform shows outside the window.
int MenuBarHeight(const QMainWindow* window);

// The wanted top of a content area, or, where the frame and menu bar above it would then stand
// above the top of the main screen's usable area, the top that puts them just inside it.
int ContentTopOnScreen(int wantedTop, const QMainWindow* window, const QWidget* content);

// Shows the window in front and active, back in its normal (or maximised) state when the user
// had minimised it.
void ShowInFront(QWidget* window);

}  // namespace platform
