#include "analysisareas/AnalysisAreas.h"

#include <QPointer>

#include "app/MenuBar1.h"

namespace {

QPointer<AnalysisAreas>& Instance() {
    static QPointer<AnalysisAreas> window;
    return window;
}

}  // namespace

AnalysisAreas* AnalysisAreas::instance() {
    if (!Instance()) Instance() = new AnalysisAreas;
    return Instance();
}

AnalysisAreas* AnalysisAreas::existing() {
    return Instance();
}

void AnalysisAreas::destroyInstance() {
    delete Instance().data();
    Instance() = nullptr;
}

AnalysisAreas::AnalysisAreas() {
    setAttribute(Qt::WA_DeleteOnClose);  // the close box closes it for good
    setWindowTitle(QStringLiteral("Analysis Areas"));
    MenuBar1::instance()->InstallIn(this);
    MenuBar1::instance()->AddWindowHandler(this, QStringLiteral("FileClose"), [this] {
        hide();
        return false;
    });
}

void AnalysisAreas::UpdateAnalysisAreas() {}
