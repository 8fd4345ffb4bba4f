#include "quant/QuantWindow.h"

#include <QPointer>

#include "app/MenuBar1.h"

namespace {

QPointer<QuantWindow>& Instance() {
    static QPointer<QuantWindow> window;
    return window;
}

}  // namespace

QuantWindow* QuantWindow::instance() {
    if (!Instance()) Instance() = new QuantWindow;
    return Instance();
}

QuantWindow* QuantWindow::existing() {
    return Instance();
}

void QuantWindow::destroyInstance() {
    delete Instance().data();
    Instance() = nullptr;
}

QuantWindow::QuantWindow() {
    setWindowTitle(QStringLiteral("Quantification"));
    MenuBar1::instance()->InstallIn(this);
    MenuBar1::instance()->AddWindowHandler(this, QStringLiteral("FileClose"), [this] {
        hide();
        return false;
    });
}

void QuantWindow::UpdateTable() {}
