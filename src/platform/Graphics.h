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
    // The most pixels a picture file may have, 8192 x 8192 of them, and the most a TIFF's
    // decoder may decode for each plane: it decodes every strip and tile whole, so that tiles
    // reaching past the picture's edge count too, and JPEG strips and tiles in whole blocks.
    // Pictures that Qt cannot reduce while decoding are decoded whole, at up to 8 bytes a pixel
    // (16-bit colour with alpha): 512 MiB at this limit, 256 MiB for 8-bit colour. TIFF pictures of
    // 32-bit float colour take 16 bytes a pixel, and Qt refuses those of more than 33,554,432
    // pixels itself. The limit is on the count of pixels, not on each side, but Qt's PNG reader
    // refuses a side of more than 1,000,000 pixels.
    static constexpr qint64 kMostPixels = 8192LL * 8192;
    // The longest picture file read: 1 GiB, twice the largest uncompressed picture within the
    // pixel limit (8192 x 8192 at 16 bits per colour with alpha, 512 MiB), which leaves room for
    // a TIFF's further pages and previews. It bounds the time a file can take, and the bytes of
    // it a reader holds (the TIFF reader holds a strip).
    static constexpr qint64 kMostFileBytes = 1LL << 30;
    // The most scans a JPEG picture may have, counted before decoding. Cameras and editors write
    // about ten (up to 18, for CMYK); each costs the decoder a pass over the whole picture, so
    // that at this many the slowest JPEG of 8192 x 8192 pixels decodes in at most about 2.3
    // times the time of a common progressive one.
    static constexpr int kMostJpegScans = 32;
    // The most scans a JPEG strip or tile of a TIFF picture may have. TIFF writers write one, and
    // a strip of baseline JPEG needs at most one for each of its components (four, for CMYK);
    // a TIFF holds many strips or tiles, so their scans cost far more than those of one JPEG.
    static constexpr int kMostTiffJpegScans = 4;
    // The most strips and tiles a TIFF picture may have, of all its planes together, as libtiff
    // counts them: as many as tiles of 16 x 16 pixels, the smallest TIFF allows, in 8192 x 8192.
    // Each costs libtiff a seek, a read and the set-up of its decoder, some 5 to 10 us whatever
    // its size, so that at this many the strips or tiles add 1.5 to 2.7 s to a picture. Writers
    // write far fewer (strips of 8 KiB or more, at most 8,192 in 8192 x 8192, or tiles of
    // 256 x 256, 1,024), and a picture of 8,388,608 strips of one pixel held the window for 46 s.
    static constexpr qint64 kMostTiffBlocks = 262144;

    // A picture file, read to fit a frame of the given size: a picture wider or higher than the
    // frame is reduced to the frame's width or height, each direction on its own, and kept at its
    // own size where it fits. Only PNG, JPEG, GIF, TIFF and BMP pictures are read, told apart by
    // their content whatever the file's name says; other content (an MNG, WebP or icon file, say)
    // is refused before any decoder sees it, with a reason that names what it holds where that is
    // known. The picture is turned upright as its Exif orientation asks. PNG pictures of 8-bit
    // colour and colour JPEG pictures are reduced by the decoder as it reads them; others are
    // decoded whole, then reduced, and the whole is not kept. The file must be a regular file of
    // at most kMostFileBytes bytes holding at most kMostPixels pixels, by the size its header
    // states and by the size decoded; a JPEG of at most kMostJpegScans scans, of 8 bits a
    // sample, baseline, extended or progressive; a TIFF of at most kMostTiffBlocks strips or
    // tiles, which decode to at most kMostPixels pixels a plane, and of JPEG strips or tiles of
    // at most kMostTiffJpegScans scans each (or fewer, where the environment asks libtiff for
    // fewer). Returns nullptr with the reason in error when it cannot be read; originalSize
    // gets the picture's size upright, as decoded, or as its header states where the decoder
    // reduced it. SetDecoderLimits must have been called.
    static std::unique_ptr<Picture> Open(const QString& path, QSize frame,
                                         QSize* originalSize = nullptr, QString* error = nullptr);
    // Sets, for the whole program, the limits Open holds Qt's decoders to that only they can
    // enforce. libtiff reads its own from the environment, which must not be written while
    // other threads may read it: call this once at start-up, before the application object is
    // made and before any other thread starts.
    static void SetDecoderLimits();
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
    explicit Picture(QImage image);
    void changed() { maskValid_ = false; }

    QImage image_;
    std::unique_ptr<Graphics> graphics_;
    mutable QImage masked_;
    mutable bool maskValid_ = false;
};

// The PNG writer: the image as the bytes of a PNG file; empty when it cannot be encoded.
QByteArray PngBytes(const QImage& image);

}  // namespace platform
