#include "periodictable/PeriodicTable.h"

#include <QPointer>

#include "app/MenuBar1.h"

namespace {

QPointer<PeriodicTable>& Instance() {
    static QPointer<PeriodicTable> window;
    return window;
}

}  // namespace

PeriodicTable* PeriodicTable::instance() {
    if (!Instance()) Instance() = new PeriodicTable;
    return Instance();
}

PeriodicTable* PeriodicTable::existing() {
    return Instance();
}

void PeriodicTable::destroyInstance() {
    delete Instance().data();
    Instance() = nullptr;
}

PeriodicTable::PeriodicTable() {
    setWindowTitle(QStringLiteral("Periodic Table"));
    MenuBar1::instance()->InstallIn(this);
    MenuBar1::instance()->AddWindowHandler(this, QStringLiteral("FileClose"), [this] {
        hide();
        return false;
    });
}

void PeriodicTable::ElementsShowAll() {}

void PeriodicTable::ElementsShowNone() {}

void PeriodicTable::ElementsShowSome() {}
