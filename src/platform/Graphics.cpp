/*
 * Graphics draws into a Picture's 32-bit image through a Surface shared by every Graphics of that
 * picture. Lines, rectangles and pen blocks are written straight into the pixel rows, while ovals,
 * text and pictures go through the one QPainter the Surface makes when first needed. Each Graphics
 * has an origin and a clip in surface pixels, and Clip narrows both for a child. Drawing calls
 * report to the picture through changed.
 */
#include "platform/Graphics.h"

#include "platform/Fonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>
#include <numbers>

namespace platform {

// Shared through a shared_ptr by the picture's own Graphics and by every Graphics made by Clip or
// NewGraphics, so all of them use one painter and one pixel pointer.
struct Graphics::Surface {
    // The target: its pixels are written directly; the painter is made when first needed.
    Picture* picture = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    QRect bounds;

    QPainter* painter() {
        if (!ownPainter) ownPainter = std::make_unique<QPainter>(&picture->image_);
        return ownPainter.get();
    }
    // First pixel of the picture's rows (null only for an empty picture).
    quint32* pixels() {
        if (!bits) {
            painter();  // the painter, once begun, has the image's pixels to itself
            // Taken once and kept. The stride is bytes per row over 4, one 32-bit word per pixel;
            // for example, 400 bytes per line gives 100.
            bits = reinterpret_cast<quint32*>(picture->image_.bits());
            stride = picture->image_.bytesPerLine() / 4;
        }
        return bits;
    }
    qsizetype pixelsPerRow() const { return stride; }
    void changed() { picture->changed(); }

private:
    quint32* bits = nullptr;
    qsizetype stride = 0;
};

namespace {

// The colour as an opaque 32-bit pixel.
quint32 OpaqueArgb(Color c) {
    // Keeps the low 24 RGB bits and forces alpha to FF, so any higher bits of c are dropped; for
    // example, 0x12FF8000 becomes 0xFFFF8000.
    return 0xFF000000u | (c & 0xFFFFFFu);
}

QColor ToQColor(Color c) {
    return QColor::fromRgb(OpaqueArgb(c));
}

// Calls plot(x, y) for every pixel of the line from (x1, y1) to (x2, y2), both ends included,
// whose x lies in minX..maxX and y in minY..maxY. The path is the same whichever end comes first:
// along the longer axis one pixel per step, the other coordinate rounded half away from the first
// end's. Only the visible stretch is walked, so far-away end points cost nothing.
template <typename Plot>
void RasterLine(long long x1, long long y1, long long x2, long long y2, long long minX,
                long long maxX, long long minY, long long maxY, Plot&& plot) {
    // Ties go to x: a 45-degree line steps along x.
    const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    // Work along the major axis u with minor axis v.
    long long u1 = xMajor ? x1 : y1, v1 = xMajor ? y1 : x1;
    long long u2 = xMajor ? x2 : y2, v2 = xMajor ? y2 : x2;
    // Swaps both coordinates of each end together; afterwards u1 <= u2.
    if (u2 < u1) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const long long minU = xMajor ? minX : minY, maxU = xMajor ? maxX : maxY;
    const long long minV = xMajor ? minY : minX, maxV = xMajor ? maxY : maxX;
    const long long du = u2 - u1;  // >= |dv|
    const long long dv = v2 - v1;
    const long long a = std::llabs(dv);
    const long long sign = dv < 0 ? -1 : 1;

    // Cutting the u range to the clip first skips the invisible stretch. A line wholly before or
    // after the clip along u returns here.
    const long long first = std::max(u1, minU);
    const long long last = std::min(u2, maxU);
    if (first > last) return;
    if (du == 0) {  // a single point
        if (v1 >= minV && v1 <= maxV) xMajor ? plot(u1, v1) : plot(v1, u1);
        return;
    }
    // v(u) = v1 + sign * floor((2 (u - u1) a + du) / (2 du)), kept as quotient q and remainder r.
    const long long d = 2 * du;
    const long long n = first - u1;
    long long q = 0;
    long long r = 0;
    // At u1 the remainder starts at du, the +du that rounds halves away from v1. For example, with
    // du 4 and a 1, the offsets for u 0..4 are 4/8, 6/8, 8/8, 10/8, 12/8, giving v1+0, 0, 1, 1, 1.
    if (n == 0) {
        r = du;
    } else {
        // Starting past u1 because the clip cut the line: one division in 128 bits, since 2·n·a
        // can overflow 64 bits for far-away ends.
        const __int128 e = static_cast<__int128>(2) * n * a + du;
        q = static_cast<long long>(e / d);
        r = static_cast<long long>(e % d);
    }
    for (long long u = first; u <= last; ++u) {
        const long long v = v1 + sign * q;
        if (v >= minV && v <= maxV) xMajor ? plot(u, v) : plot(v, u);
        // Adding 2a and carrying into q whenever r reaches 2du keeps q and r equal to the
        // formula's quotient and remainder without dividing.
        r += 2 * a;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
}

}  // namespace

// With no surface, every drawing call returns at once; only settings and text measures work.
Graphics::Graphics(int width, int height)
    : clip_(0, 0, width, height), width_(width), height_(height) {}

Graphics::Graphics(std::shared_ptr<Surface> surface, int originX, int originY, QRect clip,
                   int width, int height)
    : surface_(std::move(surface)),
      originX_(originX),
      originY_(originY),
      clip_(clip),
      width_(width),
      height_(height) {}

Graphics::~Graphics() = default;

// Copies only pen, colour, renderer and text settings; origin, clip and surface come from the
// constructor.
void Graphics::copySettingsFrom(const Graphics& other) {
    ForeColor = other.ForeColor;
    PenWidth = other.PenWidth;
    PenHeight = other.PenHeight;
    UseOldRenderer = other.UseOldRenderer;
    TextFont = other.TextFont;
    TextSize = other.TextSize;
}

// Fills the pen's block at surface pixel (x, y), within the area.
void Graphics::stampPixels(long long x, long long y, const QRect& area) {
    // A pen size of 0 or less acts as 1. The block grows right and down from (x, y); for example,
    // PenWidth 3 at x 10 covers columns 10..12, cut to the area.
    const long long pw = std::max(PenWidth, 1);
    const long long ph = std::max(PenHeight, 1);
    const long long left = std::max<long long>(x, area.left());
    const long long right = std::min<long long>(x + pw - 1, area.right());
    const long long top = std::max<long long>(y, area.top());
    const long long bottom = std::min<long long>(y + ph - 1, area.bottom());
    if (left > right || top > bottom) return;
    if (quint32* pixels = surface_->pixels()) {
        const quint32 argb = OpaqueArgb(ForeColor);
        const qsizetype stride = surface_->pixelsPerRow();
        for (long long row = top; row <= bottom; ++row) {
            quint32* line = pixels + row * stride;
            for (long long col = left; col <= right; ++col) line[col] = argb;
        }
    }
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    if (!surface_) return;
    const QRect area = clip_;
    if (area.isEmpty()) return;
    const long long pw = std::max(PenWidth, 1);
    const long long ph = std::max(PenHeight, 1);
    const long long ox = originX_, oy = originY_;
    quint32* pixels = surface_->pixels();
    if (pixels && pw == 1 && ph == 1) {
        // The common case, one pixel per point, written directly.
        const quint32 argb = OpaqueArgb(ForeColor);
        const qsizetype stride = surface_->pixelsPerRow();
        // Both ends are moved into surface pixels by the origin; QRect's right() and bottom() are
        // inclusive, as RasterLine's bounds are.
        RasterLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, area.left(), area.right(), area.top(),
                   area.bottom(), [&](long long x, long long y) { pixels[y * stride + x] = argb; });
    } else {
        // The walk's bounds reach pen size less one beyond the clip's left and top, so a point
        // just outside still stamps the part of its block inside. For example, with pen 3 and clip
        // left 0, a point at x -2 fills x 0.
        RasterLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, area.left() - pw + 1, area.right(),
                   area.top() - ph + 1, area.bottom(),
                   [&](long long x, long long y) { stampPixels(x, y, area); });
    }
    surface_->changed();
}

void Graphics::FillRect(int left, int top, int width, int height) {
    if (!surface_ || width <= 0 || height <= 0) return;
    const QRect area = clip_;
    // In 64 bits, so left plus origin plus width cannot overflow. The box is cut to the clip; for
    // example, left -5 with width 10 at origin 0 fills columns 0..4.
    const long long l = std::max<long long>(static_cast<long long>(left) + originX_, area.left());
    const long long t = std::max<long long>(static_cast<long long>(top) + originY_, area.top());
    const long long r =
        std::min<long long>(static_cast<long long>(left) + originX_ + width - 1, area.right());
    const long long b =
        std::min<long long>(static_cast<long long>(top) + originY_ + height - 1, area.bottom());
    if (l > r || t > b) return;
    if (quint32* pixels = surface_->pixels()) {
        const quint32 argb = OpaqueArgb(ForeColor);
        const qsizetype stride = surface_->pixelsPerRow();
        for (long long row = t; row <= b; ++row)
            std::fill(pixels + row * stride + l, pixels + row * stride + r + 1, argb);
    }
    surface_->changed();
}

void Graphics::DrawRect(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // Clamping the pens to the box makes a pen wider than the box fill it whole; the four bands
    // overlap at the corners in the same colour.
    const int pw = std::clamp(PenWidth, 1, width);
    const int ph = std::clamp(PenHeight, 1, height);
    // The outline inside the box: top and bottom bands, then the sides between them.
    Graphics::FillRect(left, top, width, ph);
    Graphics::FillRect(left, top + height - ph, width, ph);
    Graphics::FillRect(left, top, pw, height);
    Graphics::FillRect(left + width - pw, top, pw, height);
}

// Every setting of the shared painter is reset at each call, since another Graphics on the same
// surface may have changed it. A clip equal to the whole picture switches clipping off, and the
// origin becomes a translation.
QPainter* Graphics::preparePainter() {
    if (!surface_) return nullptr;
    QPainter* p = surface_->painter();
    if (!p) return nullptr;
    const QRect area = clip_;
    if (area == surface_->bounds) {
        p->setClipping(false);
    } else {
        p->setClipRect(area);
    }
    p->setRenderHint(QPainter::Antialiasing, !UseOldRenderer);
    p->setRenderHint(QPainter::TextAntialiasing, !UseOldRenderer);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->resetTransform();
    p->translate(originX_, originY_);
    return p;
}

void Graphics::FillOval(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return;
    QPainter* p = preparePainter();
    if (!p) return;
    p->setPen(Qt::NoPen);
    p->setBrush(ToQColor(ForeColor));
    p->drawEllipse(QRectF(left, top, width, height));
    surface_->changed();
}

void Graphics::DrawOval(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return;
    QPainter* p = preparePainter();
    if (!p) return;
    const double pw = std::max(PenWidth, 1);
    const double ph = std::max(PenHeight, 1);
    QPainterPath ring;
    // Odd-even filling leaves the inner ellipse unpainted, so a ring of pen thickness remains; for
    // example, 10×10 with pen 2 removes the inner 6×6. A box no wider than twice the pen is filled
    // solid.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(QRectF(left, top, width, height));
    if (width > 2 * pw && height > 2 * ph)
        ring.addEllipse(QRectF(left + pw, top + ph, width - 2 * pw, height - 2 * ph));
    p->setPen(Qt::NoPen);
    p->setBrush(ToQColor(ForeColor));
    p->drawPath(ring);
    surface_->changed();
}

QFont Graphics::Font() const {
    QFont font = NamedFont(TextFont, TextSize);
    // StringWidth, TextHeight and the text calls all take this font, so measures follow
    // UseOldRenderer too.
    font.setStyleStrategy(UseOldRenderer ? QFont::NoAntialias : QFont::PreferDefault);
    return font;
}

double Graphics::StringWidth(const QString& text) const {
    return QFontMetricsF(Font()).horizontalAdvance(text);
}

int Graphics::TextHeight() const {
    return QFontMetrics(Font()).height();
}

void Graphics::DrawString(const QString& text, int x, int y) {
    QPainter* p = preparePainter();
    if (!p) return;
    p->setFont(Font());
    p->setPen(ToQColor(ForeColor));
    // (x, y) is the left end of the baseline, as QPainter takes a point for drawText.
    p->drawText(QPointF(x, y), text);
    surface_->changed();
}

void Graphics::DrawRotatedString(const QString& text, int x, int y, double radians) {
    QPainter* p = preparePainter();
    if (!p) return;
    const QFont font = Font();
    p->setFont(font);
    p->setPen(ToQColor(ForeColor));
    p->translate(x, y);
    // The text is centred on (x, y) along its baseline: translated there, turned in degrees
    // (QPainter's unit, clockwise on screen), then begun half its width to the left.
    p->rotate(radians * 180.0 / std::numbers::pi);
    p->drawText(QPointF(-QFontMetricsF(font).horizontalAdvance(text) / 2.0, 0.0), text);
    surface_->changed();
}

void Graphics::DrawPicture(const Picture& picture, int x, int y) {
    QPainter* p = preparePainter();
    if (!p) return;
    p->drawImage(QPoint(x, y), picture.imageForDrawing());
    surface_->changed();
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int width, int height, int sourceX,
                           int sourceY, int sourceWidth, int sourceHeight) {
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    QPainter* p = preparePainter();
    if (!p) return;
    p->setRenderHint(QPainter::SmoothPixmapTransform, !UseOldRenderer);
    p->drawImage(QRect(x, y, width, height), picture.imageForDrawing(),
                 QRect(sourceX, sourceY, sourceWidth, sourceHeight));
    surface_->changed();
}

std::unique_ptr<Graphics> Graphics::Clip(int left, int top, int width, int height) {
    // The child's origin is the parent's plus (left, top), and its clip is the parent's clip cut
    // to the child's box, so it never draws outside its parent. For example, a parent at (10,10)
    // clipping to (10,10,50,50) gives Clip(40,40,30,30) a clip of (50,50,10,10).
    const QRect local(originX_ + left, originY_ + top, std::max(width, 0), std::max(height, 0));
    std::unique_ptr<Graphics> g(new Graphics(surface_, originX_ + left, originY_ + top,
                                             clip_.intersected(local), width, height));
    g->copySettingsFrom(*this);
    return g;
}

Picture::Picture(int width, int height, Start start)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied) {
    if (start == Start::White) {
        image_.fill(0xFFFFFFFFu);
    } else {
        image_.fill(0u);
    }
}

Picture::Picture(QImage image) : image_(std::move(image)) {}

Picture::~Picture() {
    // The drawing context's painter must end before the image goes.
    graphics_.reset();
}

// Made on first use and kept; its bounds are the image size at that moment.
Graphics& Picture::graphics() {
    if (!graphics_) {
        auto surface = std::make_shared<Graphics::Surface>();
        surface->picture = this;
        surface->bounds = QRect(0, 0, image_.width(), image_.height());
        graphics_.reset(
            new Graphics(surface, 0, 0, surface->bounds, image_.width(), image_.height()));
    }
    return *graphics_;
}

// A fresh context on the same surface, at origin 0 with the whole picture as its clip; no settings
// are copied.
std::unique_ptr<Graphics> Picture::NewGraphics() {
    Graphics& own = graphics();
    return std::unique_ptr<Graphics>(
        new Graphics(own.surface_, 0, 0, own.surface_->bounds, Width(), Height()));
}

void Picture::Fill(Color color) {
    quint32* pixels = graphics().surface_->pixels();
    // Goes through the surface so the painter is begun before the raw pixels are taken. Every
    // 32-bit word of every row is filled; Clear does the same with 0.
    std::fill(pixels, pixels + image_.bytesPerLine() / 4 * image_.height(), OpaqueArgb(color));
    changed();
}

void Picture::Clear() {
    quint32* pixels = graphics().surface_->pixels();
    std::fill(pixels, pixels + image_.bytesPerLine() / 4 * image_.height(), 0u);
    changed();
}

const QImage& Picture::imageForDrawing() const {
    if (!Transparent) return image_;
    // The masked copy is made once and reused while maskValid_ holds. Each opaque white pixel
    // becomes 0, so it leaves the target unchanged when drawn over it.
    if (!maskValid_) {
        masked_ = image_.copy();
        const qsizetype count = masked_.bytesPerLine() / 4 * masked_.height();
        quint32* pixels = reinterpret_cast<quint32*>(masked_.bits());
        for (qsizetype i = 0; i < count; ++i) {
            if (pixels[i] == 0xFFFFFFFFu) pixels[i] = 0u;
        }
        maskValid_ = true;
    }
    return masked_;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // An empty array when the buffer cannot open or the PNG encoding fails.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

}  // namespace platform
