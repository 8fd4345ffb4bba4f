/*
 * The modal colour chooser of the analysis areas. SwatchCanvas paints the preview and presets and
 * forwards presses to Canvas1_MouseDown, which updates selectedcolor. OK, Cancel, Escape and
 * "Other..." all set NotCancelled and hide the dialog, which ends exec() in ShowModal while the
 * instance and its colour survive for the next showing. Only the close box destroys the instance,
 * clearing the slot so instance() builds a new one.
 */
#include "analysisareas/WindowSelectColor.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <memory>

#include "analysisareas/AnalysisAreasDesign.h"
#include "analysisareas/ColorSwatches.h"
#include "platform/ColorPicker.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"

namespace Design = AnalysisAreasDesign;

namespace {

// The preview bar and the swatches, painted through the program's drawing context.
class SwatchCanvas : public QWidget {
public:
    explicit SwatchCanvas(WindowSelectColor* dialog) : QWidget(dialog), dialog_(dialog) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Each paint builds a fresh picture the size of the canvas, draws into it, then copies it
        // to the screen in one step.
        platform::Picture frame(width(), height(), platform::Picture::Start::Clear);
        {
            // The scope ends the drawing context before the picture's image is read for the
            // screen.
            std::unique_ptr<platform::Graphics> g = frame.NewGraphics();
            // Every box is filled in its colour, then outlined in black, so white swatches stay
            // visible.
            const auto box = [&g](const QRect& r, platform::Color fill) {
                g->ForeColor = fill;
                g->FillRect(r.x(), r.y(), r.width(), r.height());
                g->ForeColor = platform::kBlack;
                g->DrawRect(r.x(), r.y(), r.width(), r.height());
            };
            box(ColorSwatches::PreviewRect(), dialog_->selectedcolor);
            for (int i = 0; i < ColorSwatches::kCount; ++i)
                box(ColorSwatches::SwatchRect(i), ColorSwatches::kColors[static_cast<size_t>(i)]);
        }
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), frame.image());
    }

    void mousePressEvent(QMouseEvent* event) override {
        // The position is in the canvas's own coordinates, which are the coordinates SwatchAt
        // expects.
        const QPoint at = event->position().toPoint();
        dialog_->Canvas1_MouseDown(at.x(), at.y());
    }

private:
    WindowSelectColor* dialog_;
};

}  // namespace

WindowSelectColor* WindowSelectColor::instance() {
    // Created hidden on first use; later calls return the same dialog until its close box discards
    // it.
    if (!slot()) slot() = new WindowSelectColor;
    return slot();
}

WindowSelectColor::WindowSelectColor() {
    setWindowTitle(QString::fromLatin1(Design::kChooserTitle));
    // A title bar with close and minimise boxes, but no maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(Design::kChooserWidth, Design::kChooserHeight);

    // Made in tab order.
    Canvas1 = new SwatchCanvas(this);
    Canvas1->setGeometry(Design::kChooserCanvasRect);
    PBok = platform::NewPushButton(QString::fromLatin1(Design::kOkCaption), Design::kOkRect, this);
    PBok->setDefault(true);  // Return
    connect(PBok, &QPushButton::clicked, this, [this] { PBok_Action(); });
    PBcancel = platform::NewPushButton(QString::fromLatin1(Design::kCancelCaption),
                                       Design::kCancelRect, this);
    connect(PBcancel, &QPushButton::clicked, this, [this] { PBcancel_Action(); });
    PBother = platform::NewPushButton(QString::fromLatin1(Design::kOtherCaption),
                                      Design::kOtherRect, this);
    connect(PBother, &QPushButton::clicked, this, [this] { PBother_Action(); });
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setGeometry(Design::kSeparatorRect);
}

void WindowSelectColor::ShowModal() {
    exec();
}

void WindowSelectColor::Canvas1_MouseDown(int x, int y) {
    // A press outside every swatch leaves the colour and the preview unchanged.
    const int hit = ColorSwatches::SwatchAt(x, y);
    if (hit < 0) return;
    selectedcolor = ColorSwatches::kColors[static_cast<size_t>(hit)];
    // Repaints the preview bar in the newly picked colour.
    Canvas1->update();
}

void WindowSelectColor::PBok_Action() {
    NotCancelled = true;
    hide();
}

void WindowSelectColor::PBcancel_Action() {
    NotCancelled = false;
    hide();
}

void WindowSelectColor::PBother_Action() {
    // The desktop picker starts from the current colour. The dialog hides whatever the picker
    // returns, so "Other..." always ends the showing.
    platform::Color color = selectedcolor;
    NotCancelled = platform::SelectColor(color, QString::fromLatin1(Design::kPickerPrompt));
    // When the picker is cancelled, the colour is kept, but NotCancelled is false, so the caller
    // treats the whole showing as cancelled.
    if (NotCancelled) selectedcolor = color;
    hide();
}

void WindowSelectColor::reject() {
    // Escape hides the dialog as Cancel does instead of closing it, so the instance survives.
    PBcancel_Action();
}

void WindowSelectColor::closeEvent(QCloseEvent* event) {
    // The close box discards the dialog; the caller's next step gets a new one, whose
    // NotCancelled is False.
    event->accept();
    // Clears the slot only when it still holds this dialog. The deferred deletion lets exec()
    // return before the object is gone.
    if (slot() == this) slot() = nullptr;
    deleteLater();
}
