/*
 * Starts Qt and the widget platform, then runs VelmoraMain on every argument after the program
 * name.
 */
#include <QApplication>

#include "app/App.h"
#include "platform/WidgetMessages.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    platform::InstallWidgetPlatform();
    return VelmoraMain(QApplication::arguments().mid(1));
}
