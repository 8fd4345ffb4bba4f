/*
 * Turns rows of spatial data into what the analysis-areas window shows: overlay figures, list
 * cells with sizes on the sample, and the field-of-view line. Sizes go from frame pixels to
 * nanometres through the field of view, then into text that switches units at fixed thresholds.
 * Callers pass the text-measuring function, so these functions never touch a font or a picture.
 */
#include "analysisareas/AreaOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Numbers.h"
#include "spectra/SpeReader.h"

namespace AreaOverlay {

namespace {

using platform::CInt;
using platform::Format;
using platform::Str;

// Half the length of each stroke of a point's cross, so a cross spans 11 pixels each way.
constexpr int kCrossHalfSize = 5;
constexpr int kNumberGap = 3;

// Uses the GCC/Clang overflow builtin. On overflow it returns the limit matching the sign the true
// product would have: the minimum when exactly one factor is negative, otherwise the maximum.
qint64 SaturatedProduct(qint64 a, qint64 b) {
    qint64 product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min()
                              : std::numeric_limits<qint64>::max();
}

// Length in nm on the sample of a span of frame pixels: the span / 512 x 1000 x the field of
// view, in that order.
qint64 Nanometres(double span, double fieldOfView) {
    // For example, a span of 256 pixels at a field of view of 10 µm gives 256 / 512 = 0.5, times
    // 1000 = 500, times 10 = 5000 nm.
    return platform::CInt64(span / kFrameSize * 1000.0 * fieldOfView);
}

// Below 1000 nm the text is whole nanometres, such as "750 nm". From 1000 it is micrometres with
// one decimal, so 5000 becomes "5.0 µm".
QString LengthText(qint64 nm) {
    if (nm < 1000)
        return Format(static_cast<double>(nm), QStringLiteral("#")) + QStringLiteral(" nm");
    return Format(static_cast<double>(nm) / 1000.0, QStringLiteral("#.0")) + QStringLiteral(" µm");
}

// Below 100000 nm2 the text is grouped nanometres squared. From there it is µm2 with three
// decimals, so 5000 x 5000 = 25,000,000 nm2 becomes "25.000 µm2".
QString AreaText(qint64 nm2) {
    if (nm2 < 100000)
        return Format(static_cast<double>(nm2), QStringLiteral("###,###")) + QStringLiteral(" nm2");
    return Format(static_cast<double>(nm2) / 1000000.0, QStringLiteral("#.000")) +
           QStringLiteral(" µm2");
}

}  // namespace

bool IsPoint(double kind) {
    return platform::Round(kind) == 1.0;
}

// A negative count shows nothing, and a count above kMostAreas shows only the first kMostAreas
// rows.
int AreasShown(const SpatialData& data) {
    return std::clamp(data.SpatialCount, 0, kMostAreas);
}

// Only columns 0 to 4 of the row are read; x2 and y2 are ignored for a point.
Figure FigureOf(int number, const AreaRow& row, const TextWidth& textWidth) {
    const double x1 = row[1], y1 = row[2], x2 = row[3], y2 = row[4];
    Figure figure;
    // Where the number is anchored: the point, or the rectangle's top-left corner.
    double anchorX = x1;
    double anchorY = y1;
    // The cross is one vertical and one horizontal stroke through (x1, y1), each running
    // kCrossHalfSize to either side.
    if (IsPoint(row[0])) {
        figure.lines.push_back(
            {CInt(x1), CInt(y1 - kCrossHalfSize), CInt(x1), CInt(y1 + kCrossHalfSize)});
        figure.lines.push_back(
            {CInt(x1 - kCrossHalfSize), CInt(y1), CInt(x1 + kCrossHalfSize), CInt(y1)});
    } else {
        // Taking the smaller of each pair of coordinates, and the absolute differences as sizes,
        // makes corners stored in either order give the same outline.
        anchorX = std::min(x1, x2);
        anchorY = std::min(y1, y2);
        figure.outline = Outline{CInt(anchorX), CInt(anchorY), CInt(std::fabs(x2 - x1)),
                                 CInt(std::fabs(y2 - y1))};
    }
    figure.number.text = Str(number);
    // The number's right end stops kNumberGap short of the anchor. For an anchor at (100, 50) and
    // a text 14 pixels wide, left = 100 - 3 - 14 = 83 and the baseline is 50 - 3 = 47.
    figure.number.left = CInt(anchorX - kNumberGap - textWidth(figure.number.text));
    figure.number.baseline = CInt(anchorY - kNumberGap);
    return figure;
}

// Width and height come from absolute coordinate differences, so reversed corners give positive
// sizes. The area multiplies the already-converted lengths, saturating instead of wrapping.
Size SizeOf(const AreaRow& row, double fieldOfView) {
    Size size;
    size.widthNm = Nanometres(std::fabs(row[3] - row[1]), fieldOfView);
    size.heightNm = Nanometres(std::fabs(row[4] - row[2]), fieldOfView);
    size.areaNm2 = SaturatedProduct(size.widthNm, size.heightNm);
    return size;
}

QStringList ListRowOf(int number, const AreaRow& row, double fieldOfView) {
    QStringList cells{Str(number), QString(), QString(), QString(), QString()};
    // A point has no extent, so its Width, Height and Area cells stay empty.
    if (IsPoint(row[0])) return cells;
    const Size size = SizeOf(row, fieldOfView);
    cells[1] = LengthText(size.widthNm);
    cells[2] = LengthText(size.heightNm);
    cells[3] = AreaText(size.areaNm2);
    // The pixel area is rounded from the unconverted pixel spans, so a 40 x 30 rectangle gives
    // "1200" whatever the field of view.
    cells[4] = Str(platform::Round(std::fabs(row[3] - row[1]) * std::fabs(row[4] - row[2])));
    return cells;
}

QString FieldOfViewText(double fieldOfView, int magnification) {
    return QStringLiteral("FOV: ") + Str(fieldOfView) + QStringLiteral(" µm    Mag: ") +
           Format(magnification, QStringLiteral("###,###,###")) + u'x';
}

}  // namespace AreaOverlay
