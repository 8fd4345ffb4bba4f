#include "quant/QuantWindow.h"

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
