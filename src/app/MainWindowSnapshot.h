#pragma once
// The picture of the main window that File > "Save As Image" saves: its content area at its
// current size as it stands on screen, without the buttons, the number popup and the check box.

#include <QImage>
#include <QList>

class PlotWindow;
class QWidget;

// The eleven controls the picture leaves out, in the order the design lists them.
QList<QWidget*> SnapshotLeftOutControls(const PlotWindow& window);

// Draws the window's content area into a new 32-bit picture. The left-out controls are simply
// not drawn: nothing on screen is hidden, moved or repainted for the picture.
QImage MainWindowSnapshot(const PlotWindow& window);
