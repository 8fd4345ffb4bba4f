/*
 * Counts the checked rows of each list with count_if, narrowing the count to int.
 */
#include "quant/QuantLists.h"

#include <algorithm>

int QuantLists::CheckedSpectra() const {
    return static_cast<int>(std::count_if(spectra.begin(), spectra.end(),
                                          [](const QuantSpectrumRow& r) { return r.checked; }));
}

int QuantLists::CheckedLines() const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const QuantLineRow& r) { return r.checked; }));
}
