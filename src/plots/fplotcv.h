#pragma once
// The plot canvas: draws one row (ItemToPlot) of every checked spectrum against electron energy,
// with frame, ticks, labels and titles in a cached picture, and lets its owner draw overlays
// under and over that picture.
//
// This is the interface the main window builds on; the drawing itself grows in src/plots.

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "spectra/classPlotData.h"

namespace platform {
class Graphics;
}

class fplotcv : public QWidget {
    Q_OBJECT
public:
    explicit fplotcv(QWidget* parent = nullptr);
    ~fplotcv() override;

    // Design properties.
    QColor FrameColor{0, 0, 0};
    QColor TickColor{0, 0, 0};
    QColor GridColor{0xDD, 0xDD, 0xDD};
    QColor LabelColor{0, 0, 0};
    QColor BackgroundColor{0xFF, 0xFF, 0xFF};
    int LabelTextSize = 10;
    int SpaceLeft = 100;
    int SpaceBottom = 60;
    int SpaceRight = 40;
    int SpaceTop = 40;
    bool LabelRight = true;
    bool SmoothedLines = false;
    bool GridShow = false;
    QString Xlabel;
    QString Ylabel;

    // View range of the last redraw.
    int MinX = 0;
    int MaxX = 200;
    double MinY = 0.0;
    double MaxY = 100.0;

    // Value envelope of the plotted row over all loaded spectra.
    std::array<double, kEnergyCount> MinValues{};
    std::array<double, kEnergyCount> MaxValues{};
    int MinXValue = 0;
    int MaxXValue = 0;

    // Range settings.
    bool RangeFull = true;
    int RangeCenter = 0;
    bool PreferredMinAuto = true;
    bool PreferredMaxAuto = true;
    int PreferredMinValue = 0;
    int PreferredMaxValue = 0;
    bool PreferredRange = false;

    // The row of classPlotData::y that this plot shows: 0 raw, 1 smoothed, 2 derivative.
    int ItemToPlot = 0;

    // Events raised to the owner. The four integers of the paint events are the plot rectangle:
    // SpaceLeft, Width - SpaceRight, SpaceTop, Height - SpaceBottom.
    std::function<void()> Open;
    std::function<void(platform::Graphics&, int, int, int, int)> PaintBackground;
    std::function<void(platform::Graphics&, int, int, int, int)> PaintForeground;
    std::function<void(platform::Graphics&)> PaintNoDataDefault;
    std::function<void()> MouseExit;
    std::function<void(int, int)> MouseMove;
    std::function<bool(int, int)> MouseDown;  // the press is contextual when IsContextualClick()

    // Raises Open; the owner calls it once after building its controls.
    void Event_Open();

    // Energy to pixel column, value to pixel row, and back, with the last redraw's geometry.
    int fx(double energy) const;
    int fy(double value) const;
    double xf(double column) const;
    double yf(double row) const;

    // Recomputes the value envelope from the loaded spectra.
    void GetValuesMaxMin();
    // Rebuilds the cached picture with (or without) the curves and repaints.
    void RedrawDataAndFrame();
    void RedrawFrameOnly();
    // Repaints without rebuilding anything.
    void Refresh() { update(); }

    // True while the press being handled is a contextual (secondary) click.
    bool IsContextualClick() const { return contextualClick_; }

protected:
    bool contextualClick_ = false;
    double Hscale = 0.0;
    double Vscale = 0.0;
};
