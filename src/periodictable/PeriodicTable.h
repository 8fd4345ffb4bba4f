#pragma once
// The periodic table: the window in which the user presses the elements whose Auger lines the
// plots mark. One instance, created hidden on first use, hidden (not destroyed) by File > Close.

#include <QMainWindow>

#include "platform/SingleWindow.h"
#include <QStringList>
#include <vector>

class PeriodicTable : public QMainWindow, public platform::SingleWindow<PeriodicTable> {
    Q_OBJECT
public:
    static PeriodicTable* instance();

    // Energies and element names of the lines to mark, one entry per line.
    std::vector<double> SelectedLine;
    QStringList SelectedName;

    void ElementsShowAll();
    void ElementsShowNone();
    void ElementsShowSome();

private:
    PeriodicTable();
};
