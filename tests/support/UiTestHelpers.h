#pragma once
// Helpers for widget tests.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>

#include "TempFolder.h"

// Waits (handling events) until a equals b, for at most five seconds, then checks it. Generous
// because the sanitizer build runs on loaded machines; it returns as soon as the values agree.
#define EXPECT_EVENTUALLY_EQ(a, b)                                \
    do {                                                          \
        if (!QTest::qWaitFor([&] { return (a) == (b); }, 5000)) { \
        }                                                         \
        EXPECT_EQ(a, b);                                          \
    } while (false)

// Drags the URLs, in this order, onto the widget at the point and drops them there, as a file
// manager does; true when the widget took the drag.
bool DropUrls(QWidget* target, const QList<QUrl>& urls, QPoint at);

// The widget rendered as an image of its own size.
QImage Render(QWidget* widget);

// Long enough for a picture reader to end, on the slowest build: tests wait for it to end, up to
// this.
inline constexpr int kLongWaitMs = 120000;

// True once the process is gone: ended and reaped, nothing of it left.
bool ProcessGone(qint64 pid);

// True when this process holds the file open.
bool HoldsFileOpen(const QString& path);

// A stand-in for the picture reader in the folder: a shell script that does what it is told.
QString StandInReader(const TempFolder& folder, const QString& name, const QByteArray& script);

// Pixel positions as (x, y).
using Pixels = std::set<std::pair<int, int>>;
using PixelTest = std::function<bool(QRgb)>;

// The rectangle from (left, top) to (right, bottom), both included.
QRect Corners(int left, int top, int right, int bottom);

// The pixels of the rectangle, clipped to the image, whose colour passes the test or is exactly
// the colour.
Pixels PixelsWhere(const QImage& image, const QRect& rect, const PixelTest& test);
Pixels PixelsWhere(const QImage& image, const QRect& rect, QRgb colour);
// Their number.
int CountPixels(const QImage& image, const QRect& rect, const PixelTest& test);
int CountPixels(const QImage& image, const QRect& rect, QRgb colour);
