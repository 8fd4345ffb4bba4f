/*
 * Checks the file-type descriptors that FileTypes_Image and FileTypes2 set up: their names,
 * extension lists and two four-character codes, lookup by name, and AcceptedTypeOf. That function
 * returns the name of an accepted type whose extensions match a file name, or an empty string.
 * SetUp initialises both groups before each test so the descriptors are filled before they are
 * read.
 */
#include <gtest/gtest.h>

#include "spectra/FileTypes.h"

namespace {

// The types the analysis-areas canvas takes for its background picture, in its order.
const QStringList kPictureDropTypes{"image/x-bmp", "image/jpeg", "image/gif",
                                    "image/pict",  "image/png",  "image/tiff"};

class FileTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileTypes_Image::_Initialize();
        FileTypes2::_Initialize();
    }
};

struct Expected {
    const platform::FileType* type;
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
};

}  // namespace

TEST_F(FileTypesTest, DescriptorsHoldTheirNamesExtensionsAndCodes) {
    using namespace FileTypes_Image;
    using namespace FileTypes2;
    // Extensions form one string, each with its dot and separated by semicolons, in the order
    // given here.
    const Expected table[] = {
        {&pImageGif, "image/gif", ".gif", "GIFf", "prvw"},
        {&pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
        {&pImagePict, "image/pict", ".pict;.pic;.pct", "PICT", "ttxt"},
        {&pImagePng, "image/png", ".png", "PNGf", "ogle"},
        {&pImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
        {&pImageXBmp, "image/x-bmp", ".bmp;.dib", "BMPf", "ogle"},
        {&pImageXPng, "image/x-png", ".png", "PNGf", "ogle"},
        {&pText, "text", ".txt;.csv", "TEXT", "R*ch"},
        {&pAugerSpectrum, "Auger Spectrum", ".spe", "????", "????"},
    };
    for (const Expected& e : table) {
        EXPECT_EQ(e.type->Name, e.name);
        EXPECT_EQ(e.type->Extensions, e.extensions) << e.name;
        EXPECT_EQ(e.type->MacType, e.macType) << e.name;
        EXPECT_EQ(e.type->MacCreator, e.macCreator) << e.name;
        EXPECT_EQ(FileTypes::ByName(e.name), e.type) << e.name;
    }
    // Lookup is exact and case-sensitive, so a differently cased name, a bare extension and an
    // empty string all find nothing.
    EXPECT_EQ(FileTypes::ByName("image/PNG"), nullptr);
    EXPECT_EQ(FileTypes::ByName("spe"), nullptr);
    EXPECT_EQ(FileTypes::ByName(""), nullptr);
}

TEST_F(FileTypesTest, MainWindowTakesSpectrumFilesOnly) {
    const QStringList spectra{"Auger Spectrum"};
    EXPECT_EQ(FileTypes::AcceptedTypeOf("scan.spe", spectra), "Auger Spectrum");
    // The folder part and the case of the extension do not matter: SCAN.SPE in a folder whose name
    // has a blank is still accepted.
    EXPECT_EQ(FileTypes::AcceptedTypeOf("/data/run 3/SCAN.SPE", spectra), "Auger Spectrum");
    EXPECT_EQ(FileTypes::AcceptedTypeOf("scan.txt", spectra), "");
    // Only the last extension counts, and a name that is just the extension without a dot matches
    // nothing.
    EXPECT_EQ(FileTypes::AcceptedTypeOf("scan.spe.txt", spectra), "");
    EXPECT_EQ(FileTypes::AcceptedTypeOf("spe", spectra), "");
}

TEST_F(FileTypesTest, PngPicturesArriveThroughImagePngNotXPng) {
    // Both types describe ".png" with the same codes ...
    EXPECT_TRUE(FileTypes_Image::pImageXPng.matches("photo.png"));
    EXPECT_EQ(FileTypes_Image::pImageXPng.MacType, FileTypes_Image::pImagePng.MacType);
    EXPECT_EQ(FileTypes_Image::pImageXPng.MacCreator, FileTypes_Image::pImagePng.MacCreator);
    // ... but only "image/png" is among the accepted ones.
    EXPECT_EQ(FileTypes::AcceptedTypeOf("photo.png", kPictureDropTypes), "image/png");
    EXPECT_EQ(FileTypes::AcceptedTypeOf("photo.jpg", kPictureDropTypes), "image/jpeg");
    EXPECT_EQ(FileTypes::AcceptedTypeOf("scan.dib", kPictureDropTypes), "image/x-bmp");
    EXPECT_EQ(FileTypes::AcceptedTypeOf("scan.tiff", kPictureDropTypes), "image/tiff");
    EXPECT_EQ(FileTypes::AcceptedTypeOf("scan.spe", kPictureDropTypes), "");
    EXPECT_EQ(FileTypes::AcceptedTypeOf("notes.csv", kPictureDropTypes), "");
}
