#include "periodictable/PeriodicTable.h"


#include "app/MenuBar1.h"

PeriodicTable* PeriodicTable::instance() {
    if (!slot()) slot() = new PeriodicTable;
    return slot();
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
