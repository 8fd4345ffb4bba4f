#pragma once
// The analysis-areas window: draws the spatial areas of the most recently read ".spe" file over
// a picture of the sample. One instance, created hidden on first use. File > Close hides it; its
// close box closes it, and the next use makes a new one.

#include <QMainWindow>

#include "platform/SingleWindow.h"

class AnalysisAreas : public QMainWindow, public platform::SingleWindow<AnalysisAreas> {
    Q_OBJECT
public:
    static AnalysisAreas* instance();

    bool Visible() const { return isVisible(); }
    // Redraws the areas, their list and the field-of-view line from the main window's data.
    void UpdateAnalysisAreas();

private:
    AnalysisAreas();
};
