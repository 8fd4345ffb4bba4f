#include "plots/fplotcv.h"

#include "platform/Numbers.h"

fplotcv::fplotcv(QWidget* parent) : QWidget(parent) {}

fplotcv::~fplotcv() = default;

void fplotcv::Event_Open() {
    if (Open) Open();
}

int fplotcv::fx(double energy) const {
    if (Hscale == 0.0) return SpaceLeft;
    return platform::CInt(platform::Round((energy - MinX) / Hscale + SpaceLeft));
}

int fplotcv::fy(double value) const {
    if (Vscale == 0.0) return SpaceTop;
    return platform::CInt(platform::Round((MaxY - value) / Vscale + SpaceTop));
}

double fplotcv::xf(double column) const { return (column - SpaceLeft) * Hscale + MinX; }

double fplotcv::yf(double row) const { return MaxY - (row - SpaceTop) * Vscale; }

void fplotcv::GetValuesMaxMin() {}

void fplotcv::RedrawDataAndFrame() { update(); }

void fplotcv::RedrawFrameOnly() { update(); }
