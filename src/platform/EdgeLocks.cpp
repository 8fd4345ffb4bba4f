/*
 * LockedPanel keeps its design size, its last size and each placed control's locks. place
 * positions a control from its design rectangle, shifted by however far the panel has already
 * grown. resizeEvent applies only the change since the last size to each control that still
 * exists, then runs Resized.
 */
#include "platform/EdgeLocks.h"

#include <QResizeEvent>

namespace platform {

namespace {

// Left-only and unlocked edges leave g as it is. For example, right-only with dx 20 moves a
// control at x 100 to 120, while left plus right widens it by 20.
QRect Shifted(QRect g, EdgeLocks locks, int dx, int dy) {
    if (locks.left && locks.right) {
        g.setWidth(g.width() + dx);
    } else if (locks.right) {
        g.moveLeft(g.left() + dx);
    }
    if (locks.top && locks.bottom) {
        g.setHeight(g.height() + dy);
    } else if (locks.bottom) {
        g.moveTop(g.top() + dy);
    }
    return g;
}

}  // namespace

LockedPanel::LockedPanel(QSize designSize, QWidget* parent)
    : QWidget(parent), design_(designSize), last_(designSize) {
    resize(designSize);
}

void LockedPanel::place(QWidget* control, const QRect& designRect, EdgeLocks locks) {
    // A panel that already has another size places the control as if it had been there from
    // the start.
    control->setGeometry(Shifted(designRect, locks, last_.width() - design_.width(),
                                 last_.height() - design_.height()));
    placed_.push_back({control, locks});
}

void LockedPanel::resizeEvent(QResizeEvent* event) {
    const QSize now = event->size();
    const int dx = now.width() - last_.width();
    const int dy = now.height() - last_.height();
    last_ = now;
    if (dx != 0 || dy != 0) {
        for (const Placed& p : placed_) {
            if (!p.control) continue;
            p.control->setGeometry(Shifted(p.control->geometry(), p.locks, dx, dy));
        }
    }
    QWidget::resizeEvent(event);
    if (Resized) Resized();
}

}  // namespace platform
