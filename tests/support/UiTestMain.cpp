#include <QApplication>
#include <gtest/gtest.h>

#include "platform/PictureReading.h"
#include "platform/WidgetMessages.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Real widgets, no screen: tests render offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::InstallWidgetPlatform();
    // The picture reader this build made; the program finds its own beside itself.
    platform::PictureReading::SetReaderProgram(QStringLiteral(VELMORA_PICTURE_READER));
    return RUN_ALL_TESTS();
}
