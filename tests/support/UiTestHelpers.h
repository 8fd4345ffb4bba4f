#pragma once
// Helpers for widget tests.

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Waits (handling events) until a equals b, for at most five seconds, then checks it. Generous
// because the sanitizer build runs on loaded machines; it returns as soon as the values agree.
#define EXPECT_EVENTUALLY_EQ(a, b)                                \
    do {                                                          \
        if (!QTest::qWaitFor([&] { return (a) == (b); }, 5000)) { \
        }                                                         \
        EXPECT_EQ(a, b);                                          \
    } while (false)

// The widget rendered as an image of its own size.
QImage Render(QWidget* widget);
