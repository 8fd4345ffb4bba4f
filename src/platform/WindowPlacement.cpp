#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

namespace platform {

QRect MainScreenAvailableArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

int MenuBarHeight(const QMainWindow* window) {
    const auto* bar = qobject_cast<const QMenuBar*>(window->menuWidget());
    return bar != nullptr && !bar->isNativeMenuBar() ? bar->sizeHint().height() : 0;
}

namespace {

// How far the window's content area lies below the top of its frame: title bar and menu bar.
int ContentBelowFrameTop(const QMainWindow* window, const QWidget* content) {
    // A window never shown has neither a frame from the window system nor its layout yet; its
    // menu bar is then taken at the height it asks for.
    const int menuBar = std::max(content->mapTo(window, QPoint(0, 0)).y(), MenuBarHeight(window));
    return window->geometry().top() - window->frameGeometry().top() + menuBar;
}

}  // namespace

int ContentTopOnScreen(int wantedTop, const QMainWindow* window, const QWidget* content) {
    const QRect area = MainScreenAvailableArea();
    if (area.isEmpty()) return wantedTop;
    return std::max(wantedTop, area.top() + ContentBelowFrameTop(window, content));
}

void ShowInFront(QWidget* window) {
    // Showing, raising and activating leave a minimised window minimised.
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace platform
