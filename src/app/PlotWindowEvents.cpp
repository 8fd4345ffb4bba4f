// The main window's own events: opening, resizing with the 300-pixel rule, the divider between
// the plots, dropped ".spe" files and closing.

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "app/PlotWindow.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalUniversal.h"
#include "spectra/FileTypes.h"

void PlotWindow::Event_Open() {
    setAcceptDrops(true);  // files of the type "Auger Spectrum", see dragEnterEvent
    rawplot->ItemToPlot = 1;
    diffplot->ItemToPlot = 2;
    LoadAugerEnergyTable();
    LoadAugerPreferred();
    Q_Disable();
}

// ---- Resizing ---------------------------------------------------------------------------------

namespace {

// The edge locks have already given the lower plot the whole change of height. Keeps it at
// least kMinLowerPlot high by moving the divider up, the two plots covering the same rows.
void KeepLowerPlotHeight(fplotcv* upper, fplotcv* lower) {
    const int u = upper->height();
    const int l = lower->height();
    if (l >= PlotWindow::kMinLowerPlot) return;
    const int top = u + l - PlotWindow::kMinLowerPlot;
    lower->setGeometry(lower->x(), top, lower->width(), PlotWindow::kMinLowerPlot);
    upper->setGeometry(upper->x(), upper->y(), upper->width(), top);
}

}  // namespace

// While a batch loads, the plots' envelopes do not yet cover the spectra being added: the
// geometry follows at once, the redraws come when the resize settles after the batch.
void PlotWindow::Event_Resizing() {
    KeepLowerPlotHeight(rawplot, diffplot);
    if (IsLoading()) return;
    rawplot->RedrawFrameOnly();
    diffplot->RedrawFrameOnly();
}

void PlotWindow::Event_Resized() {
    KeepLowerPlotHeight(rawplot, diffplot);
    if (IsLoading()) {
        resizeSettle_->start();
        return;
    }
    RedrawBothPlots();
}

bool PlotWindow::ResizeSettling() const {
    return resizeSettle_->isActive();
}

// ---- The divider between the plots --------------------------------------------------------------

bool PlotWindow::InDividerBand(int x, int y) const {
    return rawplot->SpaceLeft < x && x < rawplot->width() - rawplot->SpaceRight &&
           rawplot->height() - rawplot->SpaceBottom < y &&
           y < rawplot->height() + diffplot->SpaceTop;
}

void PlotWindow::Event_MouseMove(int x, int y) {
    // Every move over the plots comes here; the cursor is set only when it changes.
    const Qt::CursorShape shape = InDividerBand(x, y) ? Qt::SplitVCursor : Qt::ArrowCursor;
    if (content_->cursor().shape() != shape) content_->setCursor(shape);
}

bool PlotWindow::Event_MouseDown(int x, int y) {
    if (!InDividerBand(x, y)) return false;
    DividingLineAtStart = rawplot->height();
    startingY = y;
    currentY = y;
    return true;
}

void PlotWindow::Event_MouseDrag(int /*x*/, int y) {
    if (y == currentY) return;
    int h = DividingLineAtStart + y - startingY;
    h = std::max(h, kMinUpperPlot);
    h = std::min(h, Height() - kMinLowerPlot);
    rawplot->setGeometry(rawplot->x(), rawplot->y(), rawplot->width(), h);
    rawplot->RedrawFrameOnly();
    diffplot->setGeometry(diffplot->x(), h, diffplot->width(), Height() - h);
    diffplot->RedrawFrameOnly();
    currentY = y;
}

void PlotWindow::Event_MouseUp(int /*x*/, int /*y*/) {
    RedrawBothPlots();
    content_->setCursor(Qt::ArrowCursor);
}

// The band lies over the two plots' margins: their mouse events pass through here first, in
// content coordinates. A press in the band is the window's, with its drags and its release.
bool PlotWindow::routeDividerMouse(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = content_->mapFromGlobal(mouse->globalPosition().toPoint());
    switch (event->type()) {
        case QEvent::MouseMove:
            if (dividerDragging_) {
                Event_MouseDrag(p.x(), p.y());
                return true;
            }
            Event_MouseMove(p.x(), p.y());
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (dividerDragging_) return true;
            if (!IsLoading() && Event_MouseDown(p.x(), p.y())) {
                dividerDragging_ = true;
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (!dividerDragging_) return false;
            if (mouse->buttons() != Qt::NoButton) return true;
            dividerDragging_ = false;
            Event_MouseUp(p.x(), p.y());
            return true;
        default:
            return false;
    }
}

bool PlotWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == rawplot || watched == diffplot) && routeDividerMouse(event)) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Dropped files ------------------------------------------------------------------------------

// The local files among the dropped items whose names end in ".spe", in drop order.
QStringList PlotWindow::DroppedSpeFiles(const QList<QUrl>& items) {
    QStringList files;
    for (const QUrl& url : items) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (FileTypes2::pAugerSpectrum.matches(path)) files << path;
    }
    return files;
}

void PlotWindow::Event_DropObject(const QList<QUrl>& items) {
    if (IsLoading()) return;
    const QStringList files = DroppedSpeFiles(items);
    QStringList names;
    for (const QString& path : files) names << platform::DisplayName(path);
    // Names that differ in a trailing number sort by the number's value.
    QStringList sorted;
    for (int i : GlobalUniversal::SmartOrder(names)) sorted << files.at(i);
    LoadAugerSpectrum(sorted);
}

// The window takes drags that carry ".spe" files, by the same test as the drop.
void PlotWindow::dragEnterEvent(QDragEnterEvent* event) {
    const bool spectra = !IsLoading() && event->mimeData()->hasUrls() &&
                         !DroppedSpeFiles(event->mimeData()->urls()).isEmpty();
    if (spectra) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void PlotWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!IsLoading()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void PlotWindow::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Event_DropObject(event->mimeData()->urls());
}

// ---- Closing and keys ---------------------------------------------------------------------------

void PlotWindow::Event_Close() {
    platform::Quit(0);
}

void PlotWindow::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
}

bool PlotWindow::Event_KeyDown(const QString& /*key*/) {
    return false;
}

void PlotWindow::keyPressEvent(QKeyEvent* event) {
    if (Event_KeyDown(platform::ListBox::KeyText(event))) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
