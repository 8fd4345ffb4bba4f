#include "periodictable/PeriodicTable.h"

#include "app/MenuBar1.h"

PeriodicTable* PeriodicTable::instance() {
    if (!slot()) slot() = new PeriodicTable;
    return slot();
}

PeriodicTable::PeriodicTable() {
    setWindowTitle(QStringLiteral("Periodic Table"));
    MenuBar1::InstallHidingOnClose(this);
}

void PeriodicTable::ElementsShowAll() {}

void PeriodicTable::ElementsShowNone() {}

void PeriodicTable::ElementsShowSome() {}
