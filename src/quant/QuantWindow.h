#pragma once
// The quantification results window: one instance, created hidden on first use, hidden (not
// destroyed) by File > Close so it keeps its table.

#include <QMainWindow>

#include "platform/SingleWindow.h"

class QuantWindow : public QMainWindow, public platform::SingleWindow<QuantWindow> {
    Q_OBJECT
public:
    static QuantWindow* instance();

    // Rebuilds the results table from the checked rows and the result matrices.
    void UpdateTable();

private:
    QuantWindow();
};
