/*
 * Starts from the application font and changes only what the name and size ask for; SmallSystem
 * keeps the family and sets only the pixel size.
 */
#include "platform/Fonts.h"

#include <QApplication>

namespace platform {

QFont NamedFont(const QString& name, int pixelSize) {
    QFont font = QApplication::font();
    if (name == QLatin1String("SmallSystem")) {
        font.setPixelSize(pixelSize > 0 ? pixelSize : kSmallSystemPixelSize);
        return font;
    }
    if (!name.isEmpty() && name != QLatin1String("System")) font.setFamily(name);
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    return font;
}

}  // namespace platform
