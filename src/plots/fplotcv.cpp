/*
 * A plot canvas widget that draws the shown spectra of a SpectrumList, using the plot model's
 * range, scale and margin members. rd rebuilds the cached picture gg with the frame, curves,
 * margin masks, ticks and titles, and reports range or colour errors once the picture is complete.
 * Each paintEvent composes a frame: the background fill, the owner's PaintBackground hook, gg,
 * then PaintForeground. It draws either directly or through the second buffer ggg, and the result
 * is copied to the widget. Mouse moves, presses and leaves go to the owner's callbacks.
 */
#include "plots/fplotcv.h"

#include "platform/Controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "spectra/GlobalHere.h"
#include "spectra/GlobalUniversal.h"

using platform::CInt;
using platform::Graphics;
using platform::Picture;

namespace {
constexpr double kYTitleRotation = 4.71238898038469;  // 3 pi / 2: the title reads upwards

// The list a canvas works from before its owner gives it one.
const SpectrumList& NoSpectra() {
    // This static empty list lets GetValuesMaxMin and UpdateValuesMaxMin take a reference before
    // spectra_ is set.
    static const SpectrumList none;
    return none;
}
}  // namespace

fplotcv::fplotcv(QWidget* parent) : QWidget(parent) {
    // Mouse tracking delivers moves with no button held, which are the only moves passed on.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

fplotcv::~fplotcv() = default;

void fplotcv::Event_Open() {
    if (Open) Open();
}

bool fplotcv::hasSpectra() const {
    return spectra_ != nullptr && !spectra_->isEmpty();
}

void fplotcv::GetValuesMaxMin() {
    PlotModel::GetValuesMaxMin(spectra_ != nullptr ? *spectra_ : NoSpectra());
}

void fplotcv::UpdateValuesMaxMin() {
    PlotModel::UpdateValuesMaxMin(spectra_ != nullptr ? *spectra_ : NoSpectra());
}

void fplotcv::RedrawDataAndFrame() {
    rd(true);
}

void fplotcv::RedrawFrameOnly() {
    rd(false);
}

// An unknown ItemToPlot writes a message and draws in black; rd shows the message after the
// picture is done.
platform::Color fplotcv::GetLineColor(QString& message) const {
    switch (ItemToPlot) {
        case kRawRow:
            return 0x000000;
        case kSmoothedRow:
        case kDerivativeRow:
            return 0x0000FF;
        default:
            message = QStringLiteral("What else is there? GetLineColor");
            return 0x000000;
    }
}

void fplotcv::rd(bool withData) {
    // This counts every call, including those that return early.
    ++rebuildCount_;
    if (!hasSpectra()) {
        // Dropping the picture makes Event_Paint fall back to PaintNoDataDefault.
        gg.reset();
        Refresh();
        return;
    }
    const int w = width();
    const int h = height();
    // A plot rectangle without a pixel step has no scale; keep the last picture until it grows.
    if (PixelStepsX(w) < 1 || PixelStepsY(h) < 1) return;

    // The picture is reused when the size is unchanged and only refilled white.
    if (!gg || gg->Width() != w || gg->Height() != h) {
        gg = std::make_unique<Picture>(w, h);
    } else {
        gg->Fill(platform::kWhite);
    }
    gg->Transparent = true;
    Graphics& g = gg->graphics();
    g.TextSize = LabelTextSize;
    g.TextFont = GlobalUniversal::SansSerifFont();
    g.UseOldRenderer = true;
    g.PenWidth = 1;
    g.PenHeight = 1;
    // b is the vertical offset that centres a y label on its tick row. For TextSize 12, b = 12 / 2
    // - 2 = 4.
    const int b = CInt(g.TextSize / 2.0 - 2.0);

    GetMaxima(w);
    QString rangeError;
    // The error text is taken before RepairViewRange, and the scales are set from the repaired
    // range.
    if (ViewRangeIsEmpty()) {
        rangeError = ViewRangeErrorText();
        RepairViewRange();
    }
    SetScales(w, h);
    // LabelSpacing is kept at 1 or more before it goes into TickStep.
    LabelSpacing = std::max(LabelSpacing, 1);
    const double ystep = TickStep(Vscale, LabelSpacing, g.TextSize);
    const double xstep = TickStep(Hscale, LabelSpacing, g.TextSize);

    // Frame along the plot rectangle's outermost columns and rows.
    g.ForeColor = FrameColor;
    g.DrawRect(SpaceLeft, SpaceTop, w - SpaceLeft - SpaceRight, h - SpaceBottom - SpaceTop);

    QString colorError;
    if (withData) {
        g.ForeColor = GetLineColor(colorError);
        // Only the curves follow SmoothedLines; the masks and ticks go back to the old renderer.
        g.UseOldRenderer = !SmoothedLines;
        for (const SpectrumList::Record& record : *spectra_) {
            if (!record || !record->ShowItem) continue;
            ForEachSegment(*record, ItemToPlot, 0.0,
                           [&g](int x1, int y1, int x2, int y2) { g.DrawLine(x1, y1, x2, y2); });
        }
        // White masks over the margins cut the curves at the frame.
        g.ForeColor = platform::kWhite;
        g.UseOldRenderer = true;
        g.FillRect(0, 0, SpaceLeft, h);
        g.FillRect(SpaceLeft, 0, w - SpaceLeft, SpaceTop);
        g.FillRect(SpaceLeft, h - SpaceBottom, w - SpaceLeft, SpaceBottom);
        g.FillRect(w - SpaceRight, SpaceTop, SpaceRight, h - SpaceTop - SpaceBottom);
    }

    // Ticks and titles come after the masks, so they are drawn on the margins and not cut away.
    drawTicksAndTitles(g, xstep, ystep, b);
    Refresh();

    // Reported after the picture is complete, and once for a view that keeps failing (resizes
    // and divider drags rebuild the same view again and again).
    if (!colorError.isEmpty()) platform::MsgBox(colorError);
    // A successful build clears the remembered error, so the same error is reported again if it
    // comes back later.
    if (rangeError.isEmpty()) {
        reportedRangeError_.clear();
    } else if (rangeError != reportedRangeError_) {
        reportedRangeError_ = rangeError;
        platform::MsgBox(rangeError);
    }
}

void fplotcv::drawTicksAndTitles(Graphics& g, double xstep, double ystep, int b) {
    const int w = width();
    const int h = height();

    const std::vector<double> yticks = TickValues(MinY, MaxY, ystep);
    const QStringList ylabels = FormatLabels(yticks);
    for (size_t i = 0; i < yticks.size(); ++i) {
        const QString& label = ylabels[static_cast<qsizetype>(i)];
        const double row = TickRow(yticks[i], h);
        const int py = CInt(row);
        g.ForeColor = TickColor;
        g.UseOldRenderer = true;
        g.DrawLine(SpaceLeft - 5, py, SpaceLeft, py);
        // The right-hand tick mirrors the left one, running from the frame's last column four
        // pixels outward.
        g.DrawLine(w - SpaceRight - 1, py, w - SpaceRight + 4, py);
        g.ForeColor = LabelColor;
        g.UseOldRenderer = false;
        g.DrawString(label, CInt((SpaceLeft - 9) - g.StringWidth(label)), CInt(row + b));
    }

    const std::vector<double> xticks = TickValues(MinX, MaxX, xstep);
    const QStringList xlabels = FormatLabels(xticks);
    for (size_t i = 0; i < xticks.size(); ++i) {
        const QString& label = xlabels[static_cast<qsizetype>(i)];
        const double column = TickColumn(xticks[i]);
        const int px = CInt(column);
        g.ForeColor = TickColor;
        g.UseOldRenderer = true;
        g.DrawLine(px, SpaceTop - 5, px, SpaceTop);
        g.DrawLine(px, h - SpaceBottom - 1, px, h - SpaceBottom + 4);
        g.ForeColor = LabelColor;
        g.UseOldRenderer = false;
        // Each x label is centred under its tick, 19 rows below the plot rectangle.
        g.DrawString(label, CInt(column - g.StringWidth(label) / 2.0), h - SpaceBottom + 19);
    }

    if (!Xlabel.trimmed().isEmpty()) {
        const double sw = g.StringWidth(Xlabel);
        g.DrawString(Xlabel, CInt(SpaceLeft + (w - SpaceLeft - SpaceRight - sw) / 2.0),
                     h - SpaceBottom + 40);
    }
    if (!Ylabel.trimmed().isEmpty()) {
        // The y title sits at column 30, centred on the plot rectangle's height.
        g.DrawRotatedString(Ylabel, 30, CInt(SpaceTop + (h - SpaceTop - SpaceBottom) / 2.0),
                            kYTitleRotation);
    }
}

void fplotcv::paintLayers(Graphics& g) {
    const int w = width();
    const int h = height();
    g.ForeColor = BackgroundColor;
    g.UseOldRenderer = true;
    g.FillRect(SpaceLeft, SpaceTop, w - SpaceLeft - SpaceRight, h - SpaceTop - SpaceBottom);
    if (PaintBackground) PaintBackground(g, SpaceLeft, w - SpaceRight, SpaceTop, h - SpaceBottom);
    g.DrawPicture(*gg, 0, 0);
    if (PaintForeground) PaintForeground(g, SpaceLeft, w - SpaceRight, SpaceTop, h - SpaceBottom);
}

void fplotcv::Event_Paint(Graphics& g) {
    if (!hasSpectra() || !gg) {
        if (PaintNoDataDefault) PaintNoDataDefault(g);
        return;
    }
    // Without a DoubleBuffering callback the layers are painted directly.
    const bool buffered = DoubleBuffering && DoubleBuffering();
    if (!buffered) {
        paintLayers(g);
        return;
    }
    const int w = width();
    const int h = height();
    // The second buffer is reused at the same size and refilled white.
    if (!ggg || ggg->Width() != w || ggg->Height() != h) {
        ggg = std::make_unique<Picture>(w, h);
    } else {
        ggg->Fill(platform::kWhite);
    }
    std::unique_ptr<Graphics> b = ggg->NewGraphics();
    paintLayers(*b);
    g.DrawPicture(*ggg, 0, 0);
}

void fplotcv::paintEvent(QPaintEvent*) {
    ++paintCount_;
    const int w = width();
    const int h = height();
    if (!frame_ || frame_->Width() != w || frame_->Height() != h) {
        frame_ = std::make_unique<Picture>(w, h, Picture::Start::Clear);
    } else {
        frame_->Clear();
    }
    {
        // The inner scope ends this Graphics before frame_'s image is drawn onto the widget.
        std::unique_ptr<Graphics> g = frame_->NewGraphics();
        Event_Paint(*g);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), frame_->image());
}

void fplotcv::mouseMoveEvent(QMouseEvent* event) {
    // Moves with a button held belong to that press, which a plot never claims: the cursor line
    // follows only the free mouse.
    if (event->buttons() != Qt::NoButton) return;
    const QPoint p = event->position().toPoint();
    if (MouseMove) MouseMove(p.x(), p.y());
}

void fplotcv::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A plot knows plain and contextual clicks; other buttons do nothing.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const QPoint p = event->position().toPoint();
    // contextualClick_ is true only during the MouseDown callback, so the callback can read it; it
    // is reset afterwards.
    contextualClick_ = platform::IsContextualPress(event);
    if (MouseDown) MouseDown(p.x(), p.y());
    contextualClick_ = false;
}

void fplotcv::leaveEvent(QEvent* event) {
    // The owner hears of the leave before the base class handles it.
    if (MouseExit) MouseExit();
    QWidget::leaveEvent(event);
}
