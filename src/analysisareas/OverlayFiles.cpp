/*
 * Decides which dropped files count as sample pictures and derives the names shown and saved for
 * them. Type matching goes through FileTypes with the list from AcceptedTypeNames, while the name
 * functions only trim and append text.
 */
#include "analysisareas/OverlayFiles.h"

#include "analysisareas/AreaOverlay.h"
#include "spectra/FileTypes.h"

namespace OverlayFiles {

namespace {

const QString kUnknown = QStringLiteral("unknown");

}  // namespace

QStringList AcceptedTypeNames() {
    return {FileTypes_Image::pImageXBmp.Name, FileTypes_Image::pImageJpeg.Name,
            FileTypes_Image::pImageGif.Name,  FileTypes_Image::pImagePict.Name,
            FileTypes_Image::pImagePng.Name,  FileTypes_Image::pImageTiff.Name};
}

bool IsAcceptedPicture(const QString& fileName) {
    // AcceptedTypeOf returns an empty name when no listed type matches the file name.
    return !FileTypes::AcceptedTypeOf(fileName, AcceptedTypeNames()).isEmpty();
}

QString PictureName(const QString& displayName) {
    QString name = displayName;
    // Requiring more than four characters keeps a name that is only an extension, such as ".png",
    // as it is. Endings like ".jpeg", ".tiff" or ".bmp" are never stripped; for example,
    // "Scan.PNG" becomes "Scan".
    if (name.size() > 4) {
        const QString ending = name.right(4).toLower();
        if (ending == QLatin1String(".png") || ending == QLatin1String(".jpg") ||
            ending == QLatin1String(".gif") || ending == QLatin1String(".tif")) {
            name.chop(4);
        }
    }
    return name.isEmpty() ? kUnknown : name;
}

QString BackgroundLabel(const QString& pictureName, int width, int height) {
    if (width == AreaOverlay::kFrameSize && height == AreaOverlay::kFrameSize) return pictureName;
    return pictureName + QStringLiteral(" (scaled)");
}

QString CompositeFileName(bool hasBackground, const QString& pictureName,
                          const QString& spatialName) {
    // The picture's name is used as given; PictureName has already replaced an empty one with
    // "unknown".
    if (hasBackground) return pictureName + QStringLiteral("+a.png");
    return (spatialName.isEmpty() ? kUnknown : spatialName) + QStringLiteral(".png");
}

}  // namespace OverlayFiles
