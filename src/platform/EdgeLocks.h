#pragma once
// Edge-locked placement of controls, as window designs give it: each control has a design
// rectangle and locks to the window's left, top, right and bottom edges. A control locked to an
// edge keeps its distance to that edge when the window changes size; locked to two opposite
// edges it stretches.
//
// The panel applies each change of its own size to the controls' current geometry, not to the
// design rectangles, so code may move and size controls in between (a divider between two plots
// does) and the locks go on from there.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

namespace platform {

struct EdgeLocks {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

// The content area of a window: a widget whose children are placed by design rectangles.
class LockedPanel : public QWidget {
    Q_OBJECT
public:
    // designSize: the content size the design rectangles are given for.
    explicit LockedPanel(QSize designSize, QWidget* parent = nullptr);

    // Places the control at its design rectangle and keeps its locks.
    void place(QWidget* control, const QRect& designRect, EdgeLocks locks);

    // Called after every size change, once the locks have been applied.
    std::function<void()> Resized;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        EdgeLocks locks;
    };
    std::vector<Placed> placed_;
    QSize design_;
    QSize last_;
};

}  // namespace platform
