#pragma once
// Seven-point Savitzky-Golay smoothing (SG7) and first derivative (Diff7) of one stretch of
// equally spaced values, with the three treatments of the first and last three points.
//
// The filters show no box themselves: each returns the texts of its message boxes, in order, and
// the caller shows them (or hands them on with its own, as the reader does).

#include <QStringList>
#include <cstddef>
#include <span>

struct classPlotData;

// Which end treatment the filters use; the Options menu's three check marks, first checked wins.
enum class SgVariant {
    Used,       // "As Actually Used In Vendor Software": reflected extension
    Manual,     // "As Stated in Vendor Manual": shrinking windows, divisor 2
    Preferred,  // "Author Preferred": shrinking windows, divisor 4
    None,       // none of the three checked
};

// Writes the smoothing of in into out (indices 0..in.size()-1, as far as out reaches). Message:
// "Redim o(u) in sg7" when out's length differs from in's.
[[nodiscard]] QStringList SG7(std::span<const double> in, std::span<double> out, SgVariant variant);

// Writes the first derivative of in into out (per point spacing 1). Messages: "Redim o(u) in
// Diff7" when the lengths differ; without a variant, out is left alone and the message names it.
[[nodiscard]] QStringList Diff7(std::span<const double> in, std::span<double> out,
                                SgVariant variant);

// Smooths row 0 of the stretch first..first+count-1 of a spectrum into row 1 and differentiates
// row 1 into row 2. The derivative row starts as a copy of the counts, so without a chosen
// variant it keeps them. Returns the messages of SG7, then those of Diff7.
[[nodiscard]] QStringList SmoothAndDifferentiate(classPlotData& spectrum, std::size_t first,
                                                 std::size_t count, SgVariant variant);
