// File > "Save As Image": a PNG picture of the main window's content area on the Desktop, named
// after the topmost checked spectrum, numbered when the name is taken, without the buttons, the
// number popup and the check box, and with nothing changed on screen.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>

#include "AppFixture.h"
#include "UiTestHelpers.h"
#include "app/MainWindowSnapshot.h"
#include "app/PlotWindow.h"
#include "platform/Environment.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

namespace {

class SaveAsImageTest : public StartedAppFixture {
protected:
    void SetUp() override {
        StartedAppFixture::SetUp();
        desktop = std::make_unique<TempFolder>();
        platform::SetDesktopFolder(desktop->path());
    }

    static void saveImage() { choose(QStringLiteral("FileSaveAsImage")); }

    // Rows with these texts, each with a small spectrum, checked as the pattern says.
    void addRows(const QStringList& names, const QString& pattern) {
        appendRows(names, /*checked=*/false, [] {
            auto record = std::make_shared<classPlotData>();
            for (int e = 100; e < 120; ++e) {
                record->ValueUsed[e] = true;
                record->y[kSmoothedRow][e] = e;
            }
            return record;
        });
        setChecks(pattern);
    }

    // The content area as the window shows it, over the window's own background.
    QImage onScreen() const {
        return Render(window)
            .convertToFormat(QImage::Format_RGB32)
            .copy(window->Content()->geometry());
    }

    static bool uniform(const QImage& image, const QRect& rect) {
        const QRgb first = image.pixel(rect.topLeft());
        return CountPixels(image, rect, [first](QRgb c) { return c != first; }) == 0;
    }

    std::unique_ptr<TempFolder> desktop;
};

TEST_F(SaveAsImageTest, NamedAfterTheTopmostCheckedRowAndNumbered) {
    saveImage();
    saveImage();
    EXPECT_EQ(desktop->entries(), (QStringList{"AugerSpectra 02.png", "AugerSpectra.png"}));

    addRows({"plain (1)", "Fe/O (1)", "x (2)"}, "011");
    saveImage();
    EXPECT_TRUE(QFile::exists(desktop->file("Fe_O (1).png")));
    setChecks("000");
    saveImage();
    EXPECT_TRUE(QFile::exists(desktop->file("AugerSpectra 03.png")));
    EXPECT_EQ(messages->texts(), QStringList());

    QImage picture;
    ASSERT_TRUE(picture.load(desktop->file("AugerSpectra.png"), "PNG"));
    EXPECT_EQ(picture.size(), window->Content()->size());
}

TEST_F(SaveAsImageTest, PictureHasTheWindowSizeAfterStdSize) {
    choose(QStringLiteral("WindowStdSize"));
    ASSERT_EQ(window->Content()->size(), QSize(1300, 850));
    saveImage();
    QImage picture;
    ASSERT_TRUE(picture.load(desktop->file("AugerSpectra.png"), "PNG"));
    EXPECT_EQ(picture.size(), QSize(1300, 850));
}

TEST_F(SaveAsImageTest, LeavesOutTheElevenControlsOnlyInThePicture) {
    load({writeSpe("a.spe", 3)});
    window->BBdelete->hide();
    const QList<QWidget*> leftOut = SnapshotLeftOutControls(*window);
    ASSERT_EQ(leftOut.size(), 11);
    std::vector<bool> visibleBefore;
    for (QWidget* control : leftOut) visibleBefore.push_back(control->isVisible());
    const QImage screen = onScreen();
    QWidget* focusBefore = QApplication::focusWidget();

    saveImage();

    QImage picture;
    ASSERT_TRUE(picture.load(desktop->file("a (1).png"), "PNG"));
    picture = picture.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), screen.size());
    for (QWidget* control : leftOut) {
        // Inside its border: the buttons above and below the spectra list overlap its edge rows.
        EXPECT_TRUE(uniform(picture, control->geometry().adjusted(1, 1, -1, -1)))
            << control->objectName().toStdString();
    }
    for (QWidget* control :
         {static_cast<QWidget*>(window->BBselectAll), static_cast<QWidget*>(window->CBhighlight)}) {
        EXPECT_FALSE(uniform(screen, control->geometry())) << "drawn on screen";
    }
    // What stays appears as on screen: the plots, the lists and the labels.
    for (QWidget* kept :
         {static_cast<QWidget*>(window->rawplot), static_cast<QWidget*>(window->diffplot),
          static_cast<QWidget*>(window->LB), static_cast<QWidget*>(window->ST[0]),
          static_cast<QWidget*>(window->STselectionStatus)}) {
        // Less the edge rows that the buttons cover on screen.
        const QRect r = kept->geometry().adjusted(0, 1, 0, -1);
        EXPECT_EQ(picture.copy(r), screen.copy(r)) << kept->objectName().toStdString();
    }

    for (size_t i = 0; i < visibleBefore.size(); ++i) {
        EXPECT_EQ(leftOut[static_cast<qsizetype>(i)]->isVisible(), visibleBefore[i]);
    }
    EXPECT_FALSE(window->BBdelete->isVisible()) << "hidden before, hidden after";
    EXPECT_EQ(QApplication::focusWidget(), focusBefore);
    EXPECT_EQ(onScreen(), screen) << "nothing on screen changed";
}

TEST_F(SaveAsImageTest, ADesktopFolderThatDoesNotExistYetIsMadeFirst) {
    // Accounts on minimal installs often have no Desktop folder.
    const QString missing = desktop->file("home/Desktop");
    platform::SetDesktopFolder(missing);
    saveImage();
    EXPECT_EQ(messages->texts(), QStringList());
    QImage picture;
    ASSERT_TRUE(picture.load(missing + "/AugerSpectra.png", "PNG"));
    EXPECT_EQ(picture.size(), window->Content()->size());
    saveImage();
    EXPECT_TRUE(QFile::exists(missing + "/AugerSpectra 02.png"));
}

TEST_F(SaveAsImageTest, APictureThatCannotBeWrittenIsReportedWithItsPath) {
    // A Desktop that is a plain file cannot hold a picture.
    const QString notAFolder = desktop->write("not a folder", "x");
    platform::SetDesktopFolder(notAFolder);
    saveImage();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith("The file \"" + notAFolder +
                                                "/AugerSpectra.png\" could not be written: "))
        << messages->texts()[0].toStdString();
    EXPECT_EQ(desktop->entries(), QStringList{"not a folder"});

    // Nor can a folder be made below it.
    messages->clear();
    platform::SetDesktopFolder(notAFolder + "/Desktop");
    saveImage();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(
        "The file \"" + notAFolder + "/Desktop/AugerSpectra.png\" could not be written: "))
        << messages->texts()[0].toStdString();
}

}  // namespace
