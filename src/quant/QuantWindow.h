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

    // Places the window beside the main window, whose content area's left, top and width are
    // given: 5 pixels to its right, top-aligned, but never closer than 5 pixels to the right edge
    // of the main screen's available area.
    void PositionOnScreen(int mainLeft, int mainTop, int mainWidth);

private:
    QuantWindow();
};
