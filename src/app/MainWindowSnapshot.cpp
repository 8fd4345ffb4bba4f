#include "app/MainWindowSnapshot.h"

#include <QCheckBox>
#include <QPainter>

#include "app/PlotWindow.h"

QList<QWidget*> SnapshotLeftOutControls(const PlotWindow& window) {
    return {window.BBselectAll, window.BBselectNone, window.BBselectInvert, window.PMnumbers,
            window.BBdeletesel, window.BBdelete,     window.CBhighlight,    window.Qadd,
            window.Qclearall,   window.Qinsert,      window.Qdeleteone};
}

QImage MainWindowSnapshot(const PlotWindow& window) {
    QWidget* content = window.Content();
    QImage picture(content->size(), QImage::Format_RGB32);
    // What shows through where the content area paints no background of its own.
    picture.fill(window.palette().color(QPalette::Window));

    QPainter painter(&picture);
    // The content area's own background (only while it has one), then its controls in stacking
    // order, each drawn with its children as on screen.
    content->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    const QList<QWidget*> leftOut = SnapshotLeftOutControls(window);
    for (QObject* child : content->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr || control->isWindow() || control->isHidden() ||
            leftOut.contains(control))
            continue;
        control->render(&painter, control->pos(), QRegion(), QWidget::DrawChildren);
    }
    return picture;
}
