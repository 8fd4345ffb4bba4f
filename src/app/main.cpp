#include <QApplication>

#include "app/App.h"
#include "platform/Graphics.h"
#include "platform/WidgetMessages.h"

int main(int argc, char* argv[]) {
    // Before the application object, which starts threads of its own.
    platform::Picture::SetDecoderLimits();
    QApplication application(argc, argv);
    platform::InstallWidgetPlatform();
    return VelmoraMain(QApplication::arguments().mid(1));
}
