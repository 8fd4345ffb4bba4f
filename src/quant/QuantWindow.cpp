#include "quant/QuantWindow.h"

#include "app/MenuBar1.h"

QuantWindow* QuantWindow::instance() {
    if (!slot()) slot() = new QuantWindow;
    return slot();
}

QuantWindow::QuantWindow() {
    setWindowTitle(QStringLiteral("Quantification"));
    MenuBar1::InstallHidingOnClose(this);
}

void QuantWindow::UpdateTable() {}
