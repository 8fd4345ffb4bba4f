#pragma once
// Spectra made up for the plot tests.

#include <functional>
#include <memory>

#include "spectra/GlobalHere.h"

namespace plottest {

// A checked spectrum with values from `from` to `to` eV in all three rows; value(e) or a gentle
// default.
inline std::shared_ptr<classPlotData> Spectrum(int from, int to,
                                               const std::function<double(int)>& value = nullptr) {
    auto s = std::make_shared<classPlotData>();
    for (int e = from; e <= to; ++e) {
        s->ValueUsed[static_cast<size_t>(e)] = true;
        const double v = value ? value(e) : 50.0 + e % 17;
        for (auto& row : s->y) row[static_cast<size_t>(e)] = v;
    }
    s->ShowItem = true;
    return s;
}

}  // namespace plottest
