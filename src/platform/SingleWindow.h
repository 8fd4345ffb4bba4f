#pragma once
// Every window of the program exists at most once and is reached through its class, which makes
// it on first use. A window class derives from SingleWindow<itself> and defines instance() with
// slot(); tests and the end of the program destroy it with destroyInstance().

#include <QPointer>

namespace platform {

template <typename Window>
class SingleWindow {
public:
    // The window if it exists, nullptr otherwise; never makes one.
    static Window* existing() { return slot(); }
    // Destroys the window; the next instance() makes a new one.
    static void destroyInstance() {
        delete slot().data();
        slot() = nullptr;
    }

protected:
    // Where the one window is kept; it empties itself when the window is deleted.
    static QPointer<Window>& slot() {
        static QPointer<Window> window;
        return window;
    }
};

}  // namespace platform
