#include "platform/ApplicationQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "platform/ScopedFlag.h"

namespace platform {

namespace {

bool g_quitting = false;

// Sees the application's Quit event before the application handles it, and has it handled with
// the flag raised, so that every close the handling asks for knows it is part of the quit.
class QuitWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees every event of the application: the cheapest test first.
        if (event->type() != QEvent::Quit || g_quitting ||
            watched != QCoreApplication::instance()) {
            return false;
        }
        const ScopedFlag quitting(g_quitting, true);
        // Comes back through this filter, which lets it pass now that the flag is raised.
        QCoreApplication::sendEvent(watched, event);
        return true;
    }
};

}  // namespace

bool ApplicationQuitting() {
    return g_quitting || QCoreApplication::closingDown();
}

void WatchApplicationQuit() {
    static QPointer<QuitWatcher> watcher;
    QCoreApplication* application = QCoreApplication::instance();
    if (watcher != nullptr || application == nullptr) return;
    watcher = new QuitWatcher(application);
    application->installEventFilter(watcher);
}

}  // namespace platform
