#pragma once
// Fonts by the names window designs use: "System" (or no name) is the application's font,
// "SmallSystem" a smaller variant of it for controls; any other name is a font family. Sizes are
// in pixels; 0 means the font's own size.

#include <QFont>
#include <QString>

namespace platform {

// Pixel size of "SmallSystem" at size 0.
inline constexpr int kSmallSystemPixelSize = 11;

QFont NamedFont(const QString& name, int pixelSize = 0);

}  // namespace platform
