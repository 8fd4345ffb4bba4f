// The files of the analysis-areas window: which dropped files it takes, the picture's name and
// label, and the name of the saved composite.

#include <gtest/gtest.h>

#include "analysisareas/OverlayFiles.h"
#include "spectra/FileTypes.h"

namespace {

// Only the last ending decides, compared without regard to letter case: "a.DIB" and "a.Png" pass,
// while "a.png.txt" and "a.pict.txt" fail because ".txt" ends them.
TEST(OverlayFilesTest, TakesBmpJpegGifPictPngAndTiffByExtensionInAnyLetterCase) {
    // Sets up the image file types before the accepted type names are asked for.
    FileTypes_Image::_Initialize();
    EXPECT_EQ(OverlayFiles::AcceptedTypeNames(),
              (QStringList{"image/x-bmp", "image/jpeg", "image/gif", "image/pict", "image/png",
                           "image/tiff"}));
    // Old Mac pictures are taken by name too, so that the reader can say why it refuses them.
    for (const char* name : {"a.bmp", "a.DIB", "a.jfif", "a.jpe", "a.JPEG", "a.jpg", "a.gif",
                             "a.pict", "a.pic", "a.PCT", "a.png", "a.Png", "a.tif", "a.TIFF"}) {
        EXPECT_TRUE(OverlayFiles::IsAcceptedPicture(name)) << name;
    }
    // A bare "png", with no dot, fails just as an unknown ending such as ".webp" does.
    for (const char* name : {"a.spe", "a.txt", "png", "a.png.txt", "a.webp", "a.pict.txt"}) {
        EXPECT_FALSE(OverlayFiles::IsAcceptedPicture(name)) << name;
    }
}

// Only ".png", ".gif", ".tif" and ".jpg" are cut, in any letter case: "probe.jpeg", "scan.tiff"
// and "slide.bmp" keep theirs, "two.png.png" loses just one ending, a name that is only ".png"
// stays whole, and an empty name becomes "unknown".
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

// The suffix is left off only when both sides are exactly 512; one side of 512 is not enough, as
// 512 by 511 and 256 by 512 show.
TEST(OverlayFilesTest, TheLabelSaysScaledUnlessThePictureIs512By512) {
    EXPECT_EQ(OverlayFiles::BackgroundLabel("probe", 512, 512), "probe");
    EXPECT_EQ(OverlayFiles::BackgroundLabel("probe.jpeg", 640, 480), "probe.jpeg (scaled)");
    EXPECT_EQ(OverlayFiles::BackgroundLabel("p", 512, 511), "p (scaled)");
    EXPECT_EQ(OverlayFiles::BackgroundLabel("p", 256, 512), "p (scaled)");
    EXPECT_EQ(OverlayFiles::BackgroundLabel("unknown", 100, 100), "unknown (scaled)");
}

// With the first argument true, the background's name is kept whole, ending included, and "+a.png"
// is appended; with it false, the spectrum file's name gets ".png", and an empty one becomes
// "unknown".
TEST(OverlayFilesTest, TheSavedPictureIsNamedAfterTheBackgroundOrTheSpectrumFile) {
    EXPECT_EQ(OverlayFiles::CompositeFileName(true, "probe.jpeg", "probe1"), "probe.jpeg+a.png");
    EXPECT_EQ(OverlayFiles::CompositeFileName(false, "probe.jpeg", "probe1"), "probe1.png");
    EXPECT_EQ(OverlayFiles::CompositeFileName(false, "", "Fe2O3 test"), "Fe2O3 test.png");
    EXPECT_EQ(OverlayFiles::CompositeFileName(false, "", ""), "unknown.png");
}

}  // namespace
