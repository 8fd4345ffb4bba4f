#pragma once
// The analysis-areas window: draws the spatial areas of the most recently read ".spe" file over
// a picture of the sample. One instance, created hidden on first use. File > Close hides it; its
// close box closes it, and the next use makes a new one.

#include <QMainWindow>

class AnalysisAreas : public QMainWindow {
    Q_OBJECT
public:
    static AnalysisAreas* instance();
    static AnalysisAreas* existing();
    static void destroyInstance();

    bool Visible() const { return isVisible(); }
    // Redraws the areas, their list and the field-of-view line from the main window's data.
    void UpdateAnalysisAreas();

private:
    AnalysisAreas();
};
