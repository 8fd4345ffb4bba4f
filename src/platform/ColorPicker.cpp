/*
 * SelectColor runs the picker held in a function-local static when one is set, and otherwise the
 * desktop's modal colour dialog. SetColorPicker swaps that static and hands back the old picker,
 * so a test can put it back afterwards.
 */
#include "platform/ColorPicker.h"

#include <QApplication>
#include <QColorDialog>

namespace platform {

namespace {

ColorPickerFunction& Picker() {
    static ColorPickerFunction picker;
    return picker;
}

bool DesktopColorDialog(Color& color, const QString& prompt) {
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(0xFF000000u | color),
                                                 QApplication::activeWindow(), prompt);
    if (!chosen.isValid()) return false;
    // Drops the alpha the dialog returns, leaving the 24-bit RGB that Color holds.
    color = chosen.rgb() & 0xFFFFFFu;
    return true;
}

}  // namespace

bool SelectColor(Color& color, const QString& prompt) {
    if (Picker()) return Picker()(color, prompt);
    return DesktopColorDialog(color, prompt);
}

ColorPickerFunction SetColorPicker(ColorPickerFunction picker) {
    ColorPickerFunction previous = std::move(Picker());
    Picker() = std::move(picker);
    return previous;
}

}  // namespace platform
