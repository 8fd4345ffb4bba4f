#include "UiTestHelpers.h"

#include <QPixmap>

QImage Render(QWidget* widget) { return widget->grab().toImage(); }
