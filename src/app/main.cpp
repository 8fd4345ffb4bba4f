#include <QApplication>
#include <QMainWindow>

#include "platform/WidgetMessages.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    platform::InstallWidgetPlatform();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmora"));
    window.resize(966, 661);
    window.show();
    return application.exec();
}
