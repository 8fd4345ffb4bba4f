#include "quant/QuantWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/WindowMenus.h"

QuantWindow* QuantWindow::instance() {
    if (!slot()) slot() = new QuantWindow;
    return slot();
}

QuantWindow::QuantWindow() {
    setWindowTitle(QStringLiteral("Quantification"));
    platform::InstallMenuBar(this);  // File > Close hides it
}

void QuantWindow::UpdateTable() {}

void QuantWindow::PositionOnScreen(int mainLeft, int mainTop, int mainWidth) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int a = mainLeft + mainWidth + 5;
    int left = a;
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        left = std::min(a, area.left() + area.width() - width() - 5);
    }
    move(left, mainTop);
}
