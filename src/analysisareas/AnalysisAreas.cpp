#include "analysisareas/AnalysisAreas.h"

#include "app/MenuBar1.h"

AnalysisAreas* AnalysisAreas::instance() {
    if (!slot()) slot() = new AnalysisAreas;
    return slot();
}

AnalysisAreas::AnalysisAreas() {
    setAttribute(Qt::WA_DeleteOnClose);  // the close box closes it for good
    setWindowTitle(QStringLiteral("Analysis Areas"));
    MenuBar1::InstallHidingOnClose(this);
}

void AnalysisAreas::UpdateAnalysisAreas() {}
