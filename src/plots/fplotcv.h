#pragma once
// The plot canvas: draws one row (ItemToPlot) of every checked spectrum against electron energy,
// with frame, ticks, labels and titles in a cached picture (gg), and lets its owner draw overlays
// under and over that picture at every paint.
//
// The arithmetic (properties, envelope, view range, maps, ticks) is PlotModel's; this class adds
// the cached picture, the paint composition and the mouse events.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Graphics.h"
#include "plots/PlotModel.h"

class SpectrumList;

class fplotcv : public QWidget, public PlotModel {
    Q_OBJECT
public:
    explicit fplotcv(QWidget* parent = nullptr);
    ~fplotcv() override;

    // The spectra the canvas draws, given once by its owner (the main window gives the program's
    // list of loaded spectra). Without any the canvas draws as for an empty list.
    void setSpectra(const SpectrumList* spectra) { spectra_ = spectra; }

    // The cached plot picture, white transparent; null while no spectrum is loaded.
    std::unique_ptr<platform::Picture> gg;
    // The double-buffer picture, made at the first buffered paint.
    std::unique_ptr<platform::Picture> ggg;

    // Whether paints compose in the double buffer ("Double Buffering"), asked at every paint.
    // Unset: never.
    std::function<bool()> DoubleBuffering;

    // Events raised to the owner. The four integers of the paint events are the plot rectangle:
    // SpaceLeft, Width - SpaceRight, SpaceTop, Height - SpaceBottom.
    std::function<void()> Open;
    std::function<void(platform::Graphics&, int, int, int, int)> PaintBackground;
    std::function<void(platform::Graphics&, int, int, int, int)> PaintForeground;
    std::function<void(platform::Graphics&)> PaintNoDataDefault;
    std::function<void()> MouseExit;
    std::function<void(int, int)> MouseMove;
    // The press is contextual when IsContextualClick(); the result does not claim the press.
    std::function<bool(int, int)> MouseDown;

    // Raises Open; the owner calls it once after building its controls.
    void Event_Open();
    // Composes a paint on g: the no-data event, or fill, background, cached picture, foreground.
    void Event_Paint(platform::Graphics& g);

    // Recomputes the value envelope from the canvas' spectra.
    using PlotModel::GetValuesMaxMin;
    void GetValuesMaxMin();
    // Brings it up to date after spectra were added to them (PlotModel::UpdateValuesMaxMin).
    using PlotModel::UpdateValuesMaxMin;
    void UpdateValuesMaxMin();
    // Rebuild the cached picture with (or without) the curves, then repaint.
    void RedrawDataAndFrame();
    void RedrawFrameOnly();
    // Asks for a repaint without rebuilding anything.
    void Refresh() {
        ++refreshCount_;
        update();
    }

    // True while the press being handled is a contextual click (right button, or Control with
    // the left button).
    bool IsContextualClick() const { return contextualClick_; }

    // Number of paints so far, for tests of what repaints.
    int PaintCount() const { return paintCount_; }
    // Number of repaints the program asked for, whatever the window system adds.
    int RefreshCount() const { return refreshCount_; }
    // Number of rebuilds of the cached picture (with or without the curves) so far.
    int RebuildCount() const { return rebuildCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hasSpectra() const;
    void rd(bool withData);
    void paintLayers(platform::Graphics& g);
    platform::Color GetLineColor(QString& message) const;
    void drawTicksAndTitles(platform::Graphics& g, double xstep, double ystep, int b);

    const SpectrumList* spectra_ = nullptr;
    bool contextualClick_ = false;
    int paintCount_ = 0;
    int refreshCount_ = 0;
    int rebuildCount_ = 0;
    // What the canvas is composed on before it goes to the screen: clear where nothing is drawn.
    std::unique_ptr<platform::Picture> frame_;
    // The text of the last empty-range report, so that one failing view is reported once.
    QString reportedRangeError_;
};
