#pragma once
// The program-wide data: the list of loaded spectra, the Auger line table and the result
// matrices of the quantification.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "spectra/classAugerEnergies.h"
#include "spectra/classPlotData.h"

// The loaded spectra, entry i = row i of the spectra list. Every change of the set of spectra
// moves the change counter, so results computed from the spectra can tell they are stale.
class SpectrumList {
public:
    using Record = std::shared_ptr<classPlotData>;

    void append(Record record);
    void removeAt(int index);
    void clear();

    const Record& at(int index) const { return records_.at(static_cast<size_t>(index)); }
    classPlotData& operator[](int index) const { return *records_.at(static_cast<size_t>(index)); }
    int size() const { return static_cast<int>(records_.size()); }
    int upperBound() const { return size() - 1; }  // -1 when empty
    bool isEmpty() const { return records_.empty(); }

    // Moves on every append, removal and emptying; never goes back.
    std::uint64_t changeCount() const { return changeCount_; }
    // Stays the same while records are only appended: under one stamp the records seen earlier
    // are still the first ones, in their order, so what was computed from them needs only the
    // records appended since. A new or copied list, a removal and an emptying each take a stamp
    // never used before in this process.
    std::uint64_t prefixStamp() const { return prefixStamp_.value; }

    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    // A stamp drawn afresh whenever the list is made, copied or assigned.
    struct FreshStamp {
        std::uint64_t value = Next();
        FreshStamp() = default;
        FreshStamp(const FreshStamp&) : value(Next()) {}
        FreshStamp& operator=(const FreshStamp&) {
            value = Next();
            return *this;
        }
        static std::uint64_t Next();
    };

    std::vector<Record> records_;
    std::uint64_t changeCount_ = 0;
    FreshStamp prefixStamp_;
};

// A two-dimensional result matrix with upper bounds, -1 and -1 when empty.
template <typename T>
class ResultMatrix {
public:
    void redim(int upper1, int upper2) {
        upper1_ = upper1 < 0 ? -1 : upper1;
        upper2_ = upper2 < 0 ? -1 : upper2;
        cells_.assign(static_cast<size_t>(upper1_ + 1) * static_cast<size_t>(upper2_ + 1), T{});
    }
    void clear() { redim(-1, -1); }
    int upperBound1() const { return upper1_; }
    int upperBound2() const { return upper2_; }
    bool contains(int i, int j) const { return i >= 0 && i <= upper1_ && j >= 0 && j <= upper2_; }
    // Cells outside the bounds read as T{}; writes there are ignored.
    T value(int i, int j) const { return contains(i, j) ? cells_[index(i, j)] : T{}; }
    void set(int i, int j, T v) {
        if (contains(i, j)) cells_[index(i, j)] = v;
    }

private:
    size_t index(int i, int j) const {
        return static_cast<size_t>(i) * static_cast<size_t>(upper2_ + 1) + static_cast<size_t>(j);
    }
    int upper1_ = -1;
    int upper2_ = -1;
    std::vector<T> cells_;
};

namespace GlobalHere {

extern SpectrumList DataArray;
extern std::vector<classAugerEnergies> Auger;
// Indexed (spectra-list row, quantification-list row).
extern ResultMatrix<int> ElementHiX;
extern ResultMatrix<double> ElementHiY;
extern ResultMatrix<int> ElementLoX;
extern ResultMatrix<double> ElementLoY;
extern ResultMatrix<double> ElementQuant;

// Back to the start state: no spectra, empty line table, empty matrices. For tests.
void reset();

}  // namespace GlobalHere
