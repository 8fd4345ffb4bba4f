#pragma once
// The kinds of files the program knows: the spectrum file, the pictures a window accepts as a
// background, and a text type. Made once at start-up; windows accept drops by a type's Name.

#include <QString>
#include <QStringList>

#include "platform/Files.h"

namespace FileTypes_Image {

extern platform::FileType pImageGif;
extern platform::FileType pImageJpeg;
extern platform::FileType pImagePict;
extern platform::FileType pImagePng;
extern platform::FileType pImageTiff;
extern platform::FileType pImageXBmp;
extern platform::FileType pImageXPng;

// Sets the picture types' names, extensions and codes. Called once at start-up, first.
void _Initialize();

}  // namespace FileTypes_Image

namespace FileTypes2 {

extern platform::FileType pText;
extern platform::FileType pAugerSpectrum;

// Sets the text and spectrum types. Called once at start-up, after FileTypes_Image.
void _Initialize();

}  // namespace FileTypes2

namespace FileTypes {

// The type with exactly this Name ("Auger Spectrum", "image/png", ...); nullptr when there is
// none (also before the types are initialised).
const platform::FileType* ByName(const QString& name);

// The Name of the first of the accepted types, in the given order, whose extensions the file
// name matches; empty when none does. How a window decides whether it takes a dropped file.
QString AcceptedTypeOf(const QString& fileName, const QStringList& acceptedNames);

}  // namespace FileTypes
