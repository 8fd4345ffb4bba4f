#pragma once
// Rows 1 and 2 as the reader and add/average must make them from one stretch of raw counts: the
// stretch smoothed, then the smoothing differentiated, both with the same end treatment. Worked
// out here from the two filters, which have tests of their own, so that the tests of the reader
// and of add/average do not take their expectations from the step they check.

#include <vector>

#include "spectra/SavitzkyGolay.h"

struct Filtered {
    std::vector<double> smoothed, derivative;
};

inline Filtered Filter(const std::vector<double>& raw, SgVariant variant) {
    Filtered f{std::vector<double>(raw.size()), std::vector<double>(raw.size())};
    // Equal lengths and a chosen variant: the filters have nothing to say.
    (void)SG7(raw, f.smoothed, variant);
    (void)Diff7(f.smoothed, f.derivative, variant);
    return f;
}
