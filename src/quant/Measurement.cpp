#include "quant/Measurement.h"

#include "spectra/GlobalHere.h"

void ShapeResultMatrices(int spectra, int lines) {
    const bool none = spectra <= 0 || lines <= 0;
    const int upper1 = none ? -1 : spectra - 1;
    const int upper2 = none ? -1 : lines - 1;
    GlobalHere::ElementLoX.redim(upper1, upper2);
    GlobalHere::ElementHiX.redim(upper1, upper2);
    GlobalHere::ElementLoY.redim(upper1, upper2);
    GlobalHere::ElementHiY.redim(upper1, upper2);
    GlobalHere::ElementQuant.redim(upper1, upper2);
}
