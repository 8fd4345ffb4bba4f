#include "analysisareas/AnalysisAreas.h"

#include "platform/WindowMenus.h"

AnalysisAreas* AnalysisAreas::instance() {
    if (!slot()) slot() = new AnalysisAreas;
    return slot();
}

AnalysisAreas::AnalysisAreas() {
    setAttribute(Qt::WA_DeleteOnClose);  // the close box closes it for good
    setWindowTitle(QStringLiteral("Analysis Areas"));
    platform::InstallMenuBar(this);  // File > Close hides it
}

void AnalysisAreas::UpdateAnalysisAreas() {}
