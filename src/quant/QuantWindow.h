#pragma once
// The quantification results window: one instance, created hidden on first use, hidden (not
// destroyed) by File > Close so it keeps its table.

#include <QMainWindow>

class QuantWindow : public QMainWindow {
    Q_OBJECT
public:
    static QuantWindow* instance();
    static QuantWindow* existing();
    static void destroyInstance();

    // Rebuilds the results table from the checked rows and the result matrices.
    void UpdateTable();

private:
    QuantWindow();
};
