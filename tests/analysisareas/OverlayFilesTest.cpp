// The files of the analysis-areas window: which dropped files it takes, the picture's name and
// label, and the name of the saved composite.

#include <gtest/gtest.h>

#include "analysisareas/OverlayFiles.h"
#include "spectra/FileTypes.h"

namespace {

TEST(OverlayFilesTest, TakesBmpJpegGifPngAndTiffByExtensionInAnyLetterCase) {
    FileTypes_Image::_Initialize();
    for (const char* name : {"a.bmp", "a.DIB", "a.jfif", "a.jpe", "a.JPEG", "a.jpg", "a.gif",
                             "a.png", "a.Png", "a.tif", "a.TIFF"}) {
        EXPECT_TRUE(OverlayFiles::IsAcceptedPicture(name)) << name;
    }
    // Old Mac pictures cannot be decoded here; other files are no pictures.
    for (const char* name : {"a.pict", "a.pic", "a.pct", "a.spe", "a.txt", "png", "a.png.txt"}) {
        EXPECT_FALSE(OverlayFiles::IsAcceptedPicture(name)) << name;
    }
}

TEST(OverlayFilesTest, PictureNamesLoseOnlyTheFourShortEndings) {
    const std::pair<const char*, const char*> cases[] = {
        {"probe.png", "probe"},
        {"probe.jpeg", "probe.jpeg"},
        {"ab.gif", "ab"},
        {"x.tif", "x"},
        {"scan.tiff", "scan.tiff"},
        {"photo.JPG", "photo"},
        {"slide.bmp", "slide.bmp"},
        {".png", ".png"},
        {"", "unknown"},
        {"two.png.png", "two.png"},
    };
    for (const auto& [display, name] : cases) {
        EXPECT_EQ(OverlayFiles::PictureName(display), name) << display;
    }
}

TEST(OverlayFilesTest, TheLabelSaysScaledUnlessThePictureIs512By512) {
    EXPECT_EQ(OverlayFiles::BackgroundLabel("probe", 512, 512), "probe");
    EXPECT_EQ(OverlayFiles::BackgroundLabel("probe.jpeg", 640, 480), "probe.jpeg (scaled)");
    EXPECT_EQ(OverlayFiles::BackgroundLabel("p", 512, 511), "p (scaled)");
    EXPECT_EQ(OverlayFiles::BackgroundLabel("p", 256, 512), "p (scaled)");
    EXPECT_EQ(OverlayFiles::BackgroundLabel("unknown", 100, 100), "unknown (scaled)");
}

TEST(OverlayFilesTest, TheSavedPictureIsNamedAfterTheBackgroundOrTheSpectrumFile) {
    EXPECT_EQ(OverlayFiles::CompositeFileName(true, "probe.jpeg", "probe1"), "probe.jpeg+a.png");
    EXPECT_EQ(OverlayFiles::CompositeFileName(false, "probe.jpeg", "probe1"), "probe1.png");
    EXPECT_EQ(OverlayFiles::CompositeFileName(false, "", "Fe2O3 test"), "Fe2O3 test.png");
    EXPECT_EQ(OverlayFiles::CompositeFileName(false, "", ""), "unknown.png");
}

}  // namespace
