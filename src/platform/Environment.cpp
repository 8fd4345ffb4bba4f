/*
 * Each piece of outside state is read through a replaceable function or string kept in a
 * function-local static. When that is empty, the reading falls back to the system (clock, Desktop
 * folder) or to a fixed answer (Shift up, no fonts).
 */
#include "platform/Environment.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

// A function-local static is made on its first call, so a hook can be set from any static
// initializer.
std::function<QDateTime()>& clockReader() {
    static std::function<QDateTime()> reader;
    return reader;
}

std::function<bool()>& shiftReader() {
    static std::function<bool()> reader;
    return reader;
}

QString& desktopOverride() {
    static QString folder;
    return folder;
}

std::function<QStringList()>& fontReader() {
    static std::function<QStringList()> reader;
    return reader;
}

}  // namespace

QDateTime Now() { return clockReader() ? clockReader()() : QDateTime::currentDateTime(); }

void SetClock(std::function<QDateTime()> clock) { clockReader() = std::move(clock); }

bool ShiftKeyDown() { return shiftReader() ? shiftReader()() : false; }

void SetShiftKeyReader(std::function<bool()> reader) { shiftReader() = std::move(reader); }

// An override wins; otherwise the system's Desktop, or the home folder when the system names none.
QString DesktopFolder() {
    if (!desktopOverride().isEmpty()) return desktopOverride();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return folder;
}

void SetDesktopFolder(const QString& folder) { desktopOverride() = folder; }

QStringList InstalledFontFamilies() { return fontReader() ? fontReader()() : QStringList(); }

void SetFontFamilyReader(std::function<QStringList()> reader) { fontReader() = std::move(reader); }

}  // namespace platform
