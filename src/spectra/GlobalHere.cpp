/*
 * Holds the program-wide spectra list and the quantification matrices, and keeps the list's
 * counters. Appending leaves the earlier records first, so it moves only the change counter; a
 * removal or an emptying also draws a new prefix stamp.
 */
#include "spectra/GlobalHere.h"

std::uint64_t SpectrumList::FreshStamp::Next() {
    // One counter for all lists, so no two stamps in the process are equal; the first one handed
    // out is 1.
    static std::uint64_t last = 0;
    return ++last;
}

void SpectrumList::append(Record record) {
    records_.push_back(std::move(record));
    ++changeCount_;
}

void SpectrumList::removeAt(int index) {
    // An index outside the list changes nothing, counters included.
    if (index < 0 || index >= size()) return;
    records_.erase(records_.begin() + index);
    ++changeCount_;
    prefixStamp_.value = FreshStamp::Next();
}

void SpectrumList::clear() {
    records_.clear();
    ++changeCount_;
    prefixStamp_.value = FreshStamp::Next();
}

namespace GlobalHere {

SpectrumList DataArray;
std::vector<classAugerEnergies> Auger;
ResultMatrix<int> ElementHiX;
ResultMatrix<double> ElementHiY;
ResultMatrix<int> ElementLoX;
ResultMatrix<double> ElementLoY;
ResultMatrix<double> ElementQuant;

void reset() {
    DataArray.clear();
    Auger.clear();
    ElementHiX.clear();
    ElementHiY.clear();
    ElementLoX.clear();
    ElementLoY.clear();
    ElementQuant.clear();
}

}  // namespace GlobalHere
