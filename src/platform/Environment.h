#pragma once
// The outside state the program reads: the clock, the Shift key, the Desktop folder and the
// installed font families. Each has a default and can be replaced, by the widget layer (the Shift
// key and the fonts need a display) or by tests.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// The current local date and time.
QDateTime Now();
void SetClock(std::function<QDateTime()> clock);  // empty restores the system clock

// The Shift key's state at the moment of the call.
bool ShiftKeyDown();
void SetShiftKeyReader(std::function<bool()> reader);  // empty: Shift is never down

// The user's Desktop folder, where pictures and results without a better place go. Output asks
// for it through DesktopOutputFolder (Files.h), which makes it when it is missing.
QString DesktopFolder();
void SetDesktopFolder(const QString& folder);  // empty restores the system's Desktop

// The installed font families, in the platform's font order.
QStringList InstalledFontFamilies();
void SetFontFamilyReader(std::function<QStringList()> reader);

}  // namespace platform
