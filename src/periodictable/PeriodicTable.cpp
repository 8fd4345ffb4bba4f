#include "periodictable/PeriodicTable.h"

#include "platform/WindowMenus.h"

PeriodicTable* PeriodicTable::instance() {
    if (!slot()) slot() = new PeriodicTable;
    return slot();
}

PeriodicTable::PeriodicTable() {
    setWindowTitle(QStringLiteral("Periodic Table"));
    platform::InstallMenuBar(this);  // File > Close hides it
}

void PeriodicTable::ElementsShowAll() {}

void PeriodicTable::ElementsShowNone() {}

void PeriodicTable::ElementsShowSome() {}
