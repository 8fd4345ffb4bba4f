/*
 * Fills the program's file-type records from fixed texts and looks them up by Name, so that a
 * window can test a dropped file's name against the types it accepts. The records are set only by
 * the two _Initialize functions; ByName and AcceptedTypeOf just read them.
 */
#include "spectra/FileTypes.h"

namespace {

void set(platform::FileType& type, const char* name, const char* extensions, const char* macType,
         const char* macCreator) {
    type.Name = QString::fromLatin1(name);
    type.Extensions = QString::fromLatin1(extensions);
    type.MacType = QString::fromLatin1(macType);
    type.MacCreator = QString::fromLatin1(macCreator);
}

}  // namespace

namespace FileTypes_Image {

platform::FileType pImageGif;
platform::FileType pImageJpeg;
platform::FileType pImagePict;
platform::FileType pImagePng;
platform::FileType pImageTiff;
platform::FileType pImageXBmp;
platform::FileType pImageXPng;

void _Initialize() {
    set(pImageGif, "image/gif", ".gif", "GIFf", "prvw");
    set(pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw");
    set(pImagePict, "image/pict", ".pict;.pic;.pct", "PICT", "ttxt");
    set(pImagePng, "image/png", ".png", "PNGf", "ogle");
    set(pImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????");
    set(pImageXBmp, "image/x-bmp", ".bmp;.dib", "BMPf", "ogle");
    set(pImageXPng, "image/x-png", ".png", "PNGf", "ogle");
}

}  // namespace FileTypes_Image

namespace FileTypes2 {

platform::FileType pText;
platform::FileType pAugerSpectrum;

void _Initialize() {
    set(pText, "text", ".txt;.csv", "TEXT", "R*ch");
    set(pAugerSpectrum, "Auger Spectrum", ".spe", "????", "????");
}

}  // namespace FileTypes2

namespace FileTypes {

const platform::FileType* ByName(const QString& name) {
    // The table holds the records' addresses, so it sees the texts that _Initialize writes even if
    // it is built before that call.
    static const platform::FileType* const all[] = {
        &FileTypes_Image::pImageGif,  &FileTypes_Image::pImageJpeg, &FileTypes_Image::pImagePict,
        &FileTypes_Image::pImagePng,  &FileTypes_Image::pImageTiff, &FileTypes_Image::pImageXBmp,
        &FileTypes_Image::pImageXPng, &FileTypes2::pText,           &FileTypes2::pAugerSpectrum,
    };
    // Before initialisation every Name is empty, so without this check an empty name would return
    // the GIF type.
    if (name.isEmpty()) return nullptr;
    for (const platform::FileType* type : all) {
        if (type->Name == name) return type;
    }
    return nullptr;
}

QString AcceptedTypeOf(const QString& fileName, const QStringList& acceptedNames) {
    for (const QString& name : acceptedNames) {
        const platform::FileType* type = ByName(name);
        // The caller's order decides: ".png" belongs to both "image/png" and "image/x-png", so
        // whichever is listed first is returned. Names that ByName does not know are skipped.
        if (type && type->matches(fileName)) return type->Name;
    }
    return QString();
}

}  // namespace FileTypes
