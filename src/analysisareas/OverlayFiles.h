#pragma once
// The files of the analysis-areas window: which dropped files it takes as the picture of the
// sample, the name it gives that picture, and the name of the PNG file of the areas drawn over
// it.

#include <QString>
#include <QStringList>

namespace OverlayFiles {

// Names of the file types a drop may bring, in the order the canvas accepts them: BMP, JPEG, GIF,
// PICT, PNG and TIFF. Old Mac PICT pictures are taken so that the picture reader, which decodes
// none, refuses them with a message rather than the drag refusing them without one.
QStringList AcceptedTypeNames();

// True when the file name ends in an extension of an accepted type (letter case ignored).
bool IsAcceptedPicture(const QString& fileName);

// The picture's name from its file's display name: less a final ".png", ".jpg", ".gif" or ".tif"
// (letter case ignored) when the name is longer than those four characters; "unknown" when
// nothing is left.
QString PictureName(const QString& displayName);

// What the window shows for the picture: its name, followed by " (scaled)" unless the picture is
// exactly 512 x 512 pixels.
QString BackgroundLabel(const QString& pictureName, int width, int height);

// The name of the saved picture before numbering: with a background, the picture's name +
// "+a.png"; without, the spectrum file's name + ".png" ("unknown.png" before any file was read).
QString CompositeFileName(bool hasBackground, const QString& pictureName,
                          const QString& spatialName);

}  // namespace OverlayFiles
