#include "pictures/PictureFile.h"

#include "pictures/AreaAverage.h"
#include "pictures/BitmapFields.h"
#include "pictures/BitmapPixels.h"
#include "pictures/DecoderInput.h"
#include "pictures/JpegHeader.h"
#include "pictures/PictureFormat.h"
#include "pictures/PngTransparentColour.h"
#include "pictures/TiffDecoder.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/PictureAnswer.h"

#include <QImageReader>
#include <QTransform>
#include <optional>

namespace pictures {

namespace {

// Qt's allocation limit, in MiB, for the image a decoder makes: the pixel limit at 8 bytes a
// pixel (16-bit colour with alpha), so that the pixel limit, checked with a message that says so,
// is what refuses those pictures. Only TIFF pictures of 32-bit float pixels (16 bytes) reach it
// first, those of more than 33,554,432 pixels; Qt then gives its own reason, "Unable to read
// image data".
constexpr int kDecodeLimitMiB = static_cast<int>(kMostPixels * 8 / (1024 * 1024));

// A count as the messages write it, its thousands grouped.
QString Count(double n) {
    return platform::Format(n, QStringLiteral("###,###"));
}

QString TooLarge(QSize size) {
    return QStringLiteral(
               "it is too large (%1 x %2 pixels; at most %3 pixels, such as 8192 x 8192)")
        .arg(size.width())
        .arg(size.height())
        .arg(Count(static_cast<double>(kMostPixels)));
}

QString TooManyScans() {
    return QStringLiteral(
               "it is a JPEG picture of more than %1 scans, far more than cameras and editors "
               "write (about 10)")
        .arg(kMostJpegScans);
}

QString TooManyTiffScans() {
    // Where the environment allows no scan, libtiff gives up on every JPEG strip or tile.
    if (TiffJpegScansAllowed() == 0) {
        return QStringLiteral(
            "it is a TIFF picture of JPEG strips or tiles, and the environment allows them no "
            "scan (LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER)");
    }
    const int allowed = TiffJpegScansAllowed();
    return QStringLiteral(
               "it is a TIFF picture of JPEG strips or tiles of more than %1 %2; TIFF writers "
               "write one")
        .arg(allowed)
        .arg(allowed == 1 ? QStringLiteral("scan") : QStringLiteral("scans"));
}

QString TooManyTiffBlocks(const TiffStorage& storage) {
    return QStringLiteral(
               "it is a TIFF picture of too many %1 (%2; at most %3 strips or tiles, such as "
               "tiles of 16 x 16 pixels in 8192 x 8192)")
        .arg(storage.tiled ? QStringLiteral("tiles") : QStringLiteral("strips"))
        .arg(Count(static_cast<double>(storage.blocks)))
        .arg(Count(static_cast<double>(kMostTiffBlocks)));
}

QString TooManyTiffDecodedPixels(const TiffStorage& storage) {
    return QStringLiteral(
               "it is a TIFF picture whose %1 hold far more pixels than it shows (%2 decoded, "
               "more than can be decoded in a minute; at most %3)")
        .arg(storage.tiled ? QStringLiteral("tiles") : QStringLiteral("strips"))
        .arg(Count(storage.decodedPixels))
        .arg(Count(static_cast<double>(kMostTiffDecodedPixels)));
}

QString BitmapMasksMissing() {
    return QStringLiteral(
        "it is a bitmap whose colour masks are missing: its pixels start where the masks should "
        "be");
}

QString BitmapNotWhole(const BitmapPixels& bitmap) {
    return (bitmap.codesPassOver
                ? QStringLiteral(
                      "it is a bitmap whose run-length codes pass over some of its %1 x %2 pixels, "
                      "which would show as whatever memory held")
                : QStringLiteral(
                      "it is a bitmap cut short: the file holds only part of its %1 x %2 pixels"))
        .arg(bitmap.size.width())
        .arg(bitmap.size.height());
}

}  // namespace

QString MemoryShortageReason(qint64 limitBytes) {
    if (limitBytes <= 0) return QStringLiteral("reading it needs more memory than there is");
    return QStringLiteral("reading it needs more than the %1 MiB of memory a picture may take")
        .arg(Count(static_cast<double>(limitBytes >> 20)));
}

namespace {

bool TooManyPixels(QSize size) {
    return static_cast<qint64>(size.width()) * size.height() > kMostPixels;
}

// How a picture is turned upright, as Qt's readers name the eight Exif orientations.
QImageIOHandler::Transformations FromExifOrientation(int orientation) {
    using T = QImageIOHandler::Transformation;
    static constexpr T kByOrientation[] = {
        T::TransformationNone,  // 0: none stated
        T::TransformationNone,
        T::TransformationMirror,
        T::TransformationRotate180,
        T::TransformationFlip,
        T::TransformationFlipAndRotate90,
        T::TransformationRotate90,
        T::TransformationMirrorAndRotate90,
        T::TransformationRotate270,
    };
    return orientation >= 1 && orientation <= 8 ? kByOrientation[orientation]
                                                : T::TransformationNone;
}

// The size as the picture is shown, from the size as it is stored, or back: the two sides swap
// when the picture is turned a quarter round.
QSize Turned(QSize size, QImageIOHandler::Transformations turn) {
    return turn & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
}

// The picture upright, as Qt's readers turn it: mirrored or flipped first, then turned a quarter
// round clockwise.
QImage Upright(QImage image, QImageIOHandler::Transformations turn) {
    const bool mirror = turn & QImageIOHandler::TransformationMirror;
    const bool flip = turn & QImageIOHandler::TransformationFlip;
    if (mirror || flip) image = std::move(image).mirrored(mirror, flip);
    if (turn & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// Why the TIFF picture the file holds is not read: too large, or stored in too many strips or
// tiles, or in ones that decode to far more pixels than it has. Known from its directory, before
// Qt's reader reads the places of its strips or tiles (and, for old-style JPEG, before libtiff
// does); empty when it is read, or when libtiff cannot read the directory (Qt's reader then says
// what is wrong).
QString TiffNotReadReason(QIODevice& file) {
    const TiffStorage storage = ReadTiffStorage(file, kMostTiffBlocks);
    if (!storage.size.isValid())
        return storage.blocks > kMostTiffBlocks ? TooManyTiffBlocks(storage) : QString();
    const QSize upright = Turned(storage.size, FromExifOrientation(storage.orientation));
    if (TooManyPixels(upright)) return TooLarge(upright);
    if (storage.blocks > kMostTiffBlocks) return TooManyTiffBlocks(storage);
    if (storage.decodedPixels > static_cast<double>(kMostTiffDecodedPixels))
        return TooManyTiffDecodedPixels(storage);
    return {};
}

// The picture, as Qt's reader read it from a PNG of 16-bit RGB pixels without its transparent
// colour, with that colour made transparent as libpng makes it: where all three samples equal it.
void MakeTransparent(QImage& image, const PngTransparentColour& colour) {
    if (image.format() == QImage::Format_RGBX64) {
        image.reinterpretAsFormat(QImage::Format_RGBA64);
    } else {
        image.convertTo(QImage::Format_RGBA64);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgba64*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgba64& p = pixels[x];
            if (p.red() == colour.red && p.green() == colour.green && p.blue() == colour.blue)
                p.setAlpha(0);
        }
    }
}

// The size the decoder is asked to reduce the picture to as it decodes it (stored as it is, not
// upright), where its reduction is an average; else no size, and the picture is decoded whole and
// reduced by AreaAveraged. Only Qt's PNG reader reduces so, and only pictures that decode to opaque
// 32-bit colour: 8-bit colour row by row by an area average (an interlaced picture it decodes whole
// first), straight to the size shown. A picture with alpha, or with a transparent colour, it
// reduces without weighing each colour by its alpha, so that the colour stored under transparent
// pixels, which nothing shows, would bleed into every edge: such a picture is decoded whole.
// Qt's JPEG reader reduces no JPEG to its average. At M/8 of the size it decodes from fewer of each
// block's coefficients: a picture of noise as fine as its pixels, read at 2/8 and reduced the rest
// of the way, came back 20 levels from its area average on the mean pixel, 84 at worst. At 1/8 it
// takes of each component each block's mean, rounded, and turns those into colour. Where the
// chroma is kept at half the resolution (4:2:0, as cameras keep it, or 4:2:2), each pixel takes the
// chroma of a block twice as wide: saturated colours that change at each block came out up to 40
// levels from the average of the whole decode. CMYK it turns into colour by products, and the
// product of means is no mean of products: columns of cyan and black a pixel wide, 64 levels off.
// Even where every component is kept whole (4:4:4), the rounded means, and colours the whole
// decode clips, put saturated colours under lines of colour a pixel wide 3.1 levels off at quality
// 95 and 8.2 at quality 75, and noise up to 3.4. So every JPEG is decoded whole.
QSize DecoderScaledSize(const QImageReader& reader, const QByteArray& decoder, QSize stored,
                        QSize shown) {
    if (decoder != "png" || shown == stored ||
        !reader.supportsOption(QImageIOHandler::ScaledSize) ||
        reader.imageFormat() != QImage::Format_RGB32)
        return {};
    return shown;
}

}  // namespace

void SetDecoderLimits() {
    QImageReader::setAllocationLimit(kDecodeLimitMiB);
    LimitTiffJpegScans(kMostTiffJpegScans);
}

PictureRead ReadPictureFile(const QString& path, QSize frame) {
    QString reason;
    const std::unique_ptr<QFile> file =
        platform::OpenRegularFile(path, platform::kMostPictureFileBytes, &reason);
    if (!file) return {{}, {}, reason};
    return ReadPicture(*file, frame);
}

PictureRead ReadPicture(QFile& file, QSize frame) {
    const auto refuse = [](const QString& reason) { return PictureRead{{}, {}, reason}; };
    if (!file.seek(0)) return refuse(file.errorString());

    // The content decides which decoder reads the file, whatever its name says, and no other
    // decoder ever sees it.
    const PictureFormat format = PictureFormatOf(file);
    if (!format.isRead()) return refuse(FormatNotReadReason(format));
    const TiffMessages tiffMessages;
    // A camera stores its picture as the sensor saw it and says (Exif) how to turn it upright.
    // The decoder works in the stored orientation; the picture is turned once it fits the frame,
    // so that a large one is never copied whole.
    std::optional<QImageIOHandler::Transformations> jpegTurn;
    PngTransparency pngTransparency;
    BitmapFields bitmapFields;
    if (format.decoder == "jpeg") {
        const JpegHeader jpeg = ReadJpegHeader(file, kMostJpegScans);
        if (const QString kind = JpegKindNotReadReason(jpeg); !kind.isEmpty()) return refuse(kind);
        if (jpeg.scans > kMostJpegScans) return refuse(TooManyScans());
        jpegTurn = FromExifOrientation(jpeg.orientation);
    } else if (format.decoder == "tiff") {
        if (const QString why = TiffNotReadReason(file); !why.isEmpty()) return refuse(why);
    } else if (format.decoder == "png") {
        pngTransparency = SixteenBitRgbTransparency(file);
    } else if (format.decoder == "bmp") {
        const BitmapPixels bitmap = ReadBitmapPixels(file, kMostPixels);
        if (bitmap.masksMissing) return refuse(BitmapMasksMissing());
        if (bitmap.missing) return refuse(BitmapNotWhole(bitmap));
        bitmapFields = bitmap.fields;
    }
    if (!file.seek(0)) return refuse(file.errorString());

    // Qt's PNG reader reads such a picture right only without its tRNS chunks.
    std::optional<PngWithoutTransparentColour> withoutColour;
    if (pngTransparency.hidden) withoutColour.emplace(file);
    // Qt's BMP reader, which takes its codes a byte at a time, gives up at the first allocation
    // that fails: the picture's, or its colour table's (which throws).
    DecoderInput input(
        withoutColour ? static_cast<QIODevice&>(*withoutColour) : file,
        format.decoder == "bmp" ? DecoderInput::Reads::Ahead : DecoderInput::Reads::AsMade);
    QImageReader reader(&input, format.decoder);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    // Qt's JPEG reader looks for the orientation in the first APP1 segment only.
    const QImageIOHandler::Transformations turn = jpegTurn.value_or(reader.transformation());
    // The size from the file's header, upright, where the format tells it without decoding.
    const QSize declared = Turned(reader.size(), turn);
    if (declared.isValid() && TooManyPixels(declared)) return refuse(TooLarge(declared));
    const QSize decoderSize = declared.isValid()
                                  ? DecoderScaledSize(reader, format.decoder, reader.size(),
                                                      Turned(declared.boundedTo(frame), turn))
                                  : QSize();
    const bool decoderReduces = decoderSize.isValid();
    if (decoderReduces) reader.setScaledSize(decoderSize);

    QImage image = reader.read();
    if (image.isNull()) {
        if (tiffMessages.tooManyJpegScans()) return refuse(TooManyTiffScans());
        return {{}, {}, reader.errorString(), input.allocationFailedSinceLastRead()};
    }
    // A header may state a size that is not the picture's (Qt takes a GIF's size from its first
    // frame, but decodes the whole screen around it): what was decoded counts too.
    const QSize original = decoderReduces ? declared : Turned(image.size(), turn);
    if (TooManyPixels(original)) return refuse(TooLarge(original));
    if (pngTransparency.colour) MakeTransparent(image, *pngTransparency.colour);
    WidenNarrowFields(image, bitmapFields);
    const QSize shown = Turned(original.boundedTo(frame), turn);
    if (image.size() != shown) {
        image = AreaAveraged(image, shown);
    } else {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    image = Upright(std::move(image), turn);
    // Only a copy that could not be made is null here.
    if (image.isNull()) return {{}, {}, MemoryShortageReason(0), true};
    return {std::move(image), original, {}};
}

}  // namespace pictures
