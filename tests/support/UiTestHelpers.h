#pragma once
// Helpers for widget tests.

#include <QColor>
#include <QImage>
#include <QWidget>

// The widget rendered as an image of its own size.
QImage Render(QWidget* widget);
