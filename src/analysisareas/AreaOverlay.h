#pragma once
// What the analysis-areas window draws and lists for each spatial area of a ".spe" file: the
// figure in the overlay (a cross for a point, an outline for a rectangle, the area's number
// above and left of it), the list row with the sizes on the sample, and the field-of-view line.
// Areas are given in pixels of a 512 x 512 frame of the sample image, origin top left, y down;
// the field of view is the frame's side on the sample in micrometres.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>
#include <vector>

struct SpatialData;

namespace AreaOverlay {

// The overlay's side in pixels, and the most areas a file can describe.
inline constexpr int kFrameSize = 512;
inline constexpr int kMostAreas = 21;

// One row of the spatial data: kind, x1, y1, x2, y2, and an unused sixth column.
using AreaRow = std::array<double, 6>;

// A kind that rounds to 1 is a point; every other kind is a rectangle.
bool IsPoint(double kind);

// How many of the data's areas are drawn and listed: its count, kept within 0 to 21.
int AreasShown(const SpatialData& data);

struct Line {
    int x1, y1, x2, y2;
    bool operator==(const Line&) const = default;
};
struct Outline {
    int left, top, width, height;
    bool operator==(const Outline&) const = default;
};
struct Number {
    QString text;
    int left;      // left end of the text
    int baseline;  // baseline of the text
    bool operator==(const Number&) const = default;
};

// The drawing of one area: the two strokes of a point's cross, or a rectangle's outline, and the
// area's number in both cases.
struct Figure {
    std::vector<Line> lines;
    std::optional<Outline> outline;
    Number number;
};

// Width in pixels of a text in the overlay's font.
using TextWidth = std::function<double(const QString&)>;

// The figure of area `number` (from 1). A point: a cross of half-size 5 centred on (x1, y1). A
// rectangle: its outline, with corners stored the other way round put in order. The number ends
// 3 pixels left of, and has its baseline 3 pixels above, the point or the rectangle's top-left
// corner.
Figure FigureOf(int number, const AreaRow& row, const TextWidth& textWidth);

// The sizes of a rectangle on the sample: width and height in nm, area in nm2, in 64-bit whole
// numbers (saturating, so no field of view can overflow them).
struct Size {
    qint64 widthNm = 0;
    qint64 heightNm = 0;
    qint64 areaNm2 = 0;
};
Size SizeOf(const AreaRow& row, double fieldOfView);

// The five cells of area `number`'s list row: "#", "Width", "Height", "Area", "Area px". A
// point's row holds only its number.
QStringList ListRowOf(int number, const AreaRow& row, double fieldOfView);

// "FOV: <field of view> µm    Mag: <magnification, thousands grouped>x".
QString FieldOfViewText(double fieldOfView, int magnification);

}  // namespace AreaOverlay
