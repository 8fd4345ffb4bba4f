/*
 * Backs the platform layer's message calls with modal QMessageBox dialogs parented to the active
 * window, and gives it readers for the Shift key and the installed font families.
 * InstallWidgetPlatform wires all of these in one call, then starts watching for quit requests.
 */
#include "platform/WidgetMessages.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>

#include "platform/ApplicationQuit.h"
#include "platform/Environment.h"
#include "platform/Messages.h"

namespace platform {

namespace {

class DialogMessageSink : public MessageSink {
public:
    void message(const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    bool confirm(const QString& text, BoxIcon icon) override {
        QMessageBox box(icon == BoxIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon,
                        QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Ok);
        // Ok is the default button, so Return confirms; any other way of closing the box returns
        // something other than Ok and counts as a refusal.
        return box.exec() == QMessageBox::Ok;
    }

    // Asks the event loop to end with this code instead of ending the process.
    void quit(int exitCode) override { QCoreApplication::exit(exitCode); }
};

}  // namespace

void InstallWidgetPlatform() {
    // Static, so it outlives every later call that reaches it through the pointer SetMessageSink
    // keeps.
    static DialogMessageSink sink;
    SetMessageSink(&sink);
    SetShiftKeyReader(
        [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); });
    SetFontFamilyReader([] { return QFontDatabase::families(); });
    WatchApplicationQuit();
}

}  // namespace platform
