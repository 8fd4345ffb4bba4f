#pragma once
// The drawing context of the program's canvases and pictures, with the pixel rules the plots are
// written for, kept here in one place:
//
// - Coordinates are whole canvas pixels, (0, 0) at the top left; pixel (x, y) is the square right
//   of and below the point (x, y).
// - A line covers the pixels of its Bresenham path, both end points included; a pen of width w
//   and height h hangs right of and below that path: at (x, y) it covers x..x + w - 1 and
//   y..y + h - 1. So a shift by w / 2 - 0.5 up and left centres a wide pen on a one-pixel line.
// - An outline rectangle or oval (left, top, width, height) lies inside its box: the outline
//   covers the first and last columns and rows; a wider pen grows inward.
// - Texts are drawn with their left end at x and their baseline at y, without wrapping, in a font
//   whose size is given in pixels; "System" and size 0 stand for the application font at its
//   default size.
// - UseOldRenderer switches between the two renderers: on, texts and ovals are drawn without
//   smoothing; off, they are smoothed. Lines and rectangles always lie on the pixel grid, so that
//   wide pens, highlights and cached curves coincide pixel for pixel.
// - A picture marked Transparent leaves out its white pixels when it is drawn.
//
// Lines and fills go straight into the pixels of a picture (fast, and the same pixels whatever
// the target); texts, ovals and pictures go through a QPainter.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/GraphicsColor.h"

class QPainter;

namespace platform {

class Picture;

class Graphics {
public:
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Settings, each in force until it is changed.
    Color ForeColor = kBlack;
    int PenWidth = 1;
    int PenHeight = 1;
    bool UseOldRenderer = false;
    QString TextFont = QStringLiteral("System");
    int TextSize = 0;

    int Width() const { return width_; }
    int Height() const { return height_; }

    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawRect(int left, int top, int width, int height);
    virtual void FillRect(int left, int top, int width, int height);
    virtual void DrawOval(int left, int top, int width, int height);
    virtual void FillOval(int left, int top, int width, int height);
    virtual void DrawString(const QString& text, int x, int y);
    // A text turned about its anchor: centred along its length on the anchor, baseline through
    // it, rotated clockwise on screen by the angle (3 pi / 2 makes it read upwards).
    virtual void DrawRotatedString(const QString& text, int x, int y, double radians);
    // The whole picture at its own size with its top left at (x, y).
    virtual void DrawPicture(const Picture& picture, int x, int y);
    // The source rectangle of the picture stretched into the destination rectangle, each
    // direction on its own; smoothed unless UseOldRenderer is on.
    virtual void DrawPicture(const Picture& picture, int x, int y, int width, int height,
                             int sourceX, int sourceY, int sourceWidth, int sourceHeight);

    // Width of a text in the current font, and the font's line height.
    double StringWidth(const QString& text) const;
    int TextHeight() const;
    QFont Font() const;

    // A context confined to the rectangle, whose origin is the rectangle's top-left corner. It
    // starts with this context's settings.
    virtual std::unique_ptr<Graphics> Clip(int left, int top, int width, int height);

protected:
    // A context with no surface, for the recording variant.
    Graphics(int width, int height);

protected:
    // Colour, pen, renderer and font of another context, for a context made from it.
    void copySettingsFrom(const Graphics& other);

private:
    friend class Picture;
    struct Surface;
    Graphics(std::shared_ptr<Surface> surface, int originX, int originY, QRect clip, int width,
             int height);
    void stampPixels(long long x, long long y, const QRect& area);
    QPainter* preparePainter();

    std::shared_ptr<Surface> surface_;
    int originX_ = 0;  // this context's (0, 0) on the surface
    int originY_ = 0;
    QRect clip_;  // on the surface
    int width_ = 0;
    int height_ = 0;
};

// An off-screen picture, 32 bits per pixel, created white (or clear, for composing over a
// window). It carries its own drawing context, whose settings persist between uses.
class Picture {
public:
    enum class Start { White, Clear };
    Picture(int width, int height, Start start = Start::White);
    // A picture of the image, which it keeps as it is.
    explicit Picture(QImage image);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // White pixels are left out when the picture is drawn.
    bool Transparent = false;

    // The picture's own drawing context, whose settings persist between uses.
    Graphics& graphics();
    // A fresh context on the picture with the start settings (black, 1 x 1 pen, "System").
    std::unique_ptr<Graphics> NewGraphics();
    const QImage& image() const { return image_; }
    // Fills the whole picture, opaque.
    void Fill(Color color);
    // Makes every pixel clear.
    void Clear();

    // The image as DrawPicture puts it down: with its white taken out when Transparent.
    const QImage& imageForDrawing() const;

private:
    friend class Graphics;
    void changed() { maskValid_ = false; }

    QImage image_;
    std::unique_ptr<Graphics> graphics_;
    mutable QImage masked_;
    mutable bool maskValid_ = false;
};

// The PNG writer: the image as the bytes of a PNG file; empty when it cannot be encoded.
QByteArray PngBytes(const QImage& image);

}  // namespace platform
