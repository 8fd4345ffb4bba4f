#pragma once
// The desktop's standard colour picker. Windows ask for a colour through SelectColor; tests put
// a picker of their own in its place, so that no test waits on the desktop's modal dialog.

#include <QString>
#include <functional>

#include "platform/GraphicsColor.h"

namespace platform {

// Given the starting colour and a prompt; true when the user confirmed a colour, which is then
// in color; false (color unchanged) when the user cancelled.
using ColorPickerFunction = std::function<bool(Color& color, const QString& prompt)>;

// Opens the picker in force: the desktop's colour dialog unless a test set another.
bool SelectColor(Color& color, const QString& prompt);

// Puts a picker in place of the desktop's and returns the one it replaces; an empty function
// restores the desktop's.
ColorPickerFunction SetColorPicker(ColorPickerFunction picker);

}  // namespace platform
