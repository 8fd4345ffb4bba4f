#include <QApplication>
#include <gtest/gtest.h>

#include "platform/Graphics.h"
#include "platform/WidgetMessages.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Real widgets, no screen: tests render offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does, before the application object starts any thread.
    platform::Picture::SetDecoderLimits();
    QApplication application(argc, argv);
    platform::InstallWidgetPlatform();
    return RUN_ALL_TESTS();
}
