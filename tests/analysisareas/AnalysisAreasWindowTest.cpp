// The analysis-areas window on the real application: its design, the overlay drawn over white or
// over a dropped picture, the list and labels, the background drop and Clear, the colour button,
// the saved composite, and its life through File > Close, the close box and the loader.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "AppFixture.h"
#include "FifoGuard.h"
#include "PictureFixtures.h"
#include "SpeFileBuilder.h"
#include "UiTestHelpers.h"
#include "analysisareas/AnalysisAreas.h"
#include "analysisareas/WindowSelectColor.h"
#include "app/App.h"
#include "app/PlotWindow.h"
#include "platform/ColorPicker.h"
#include "platform/Controls.h"
#include "platform/Environment.h"
#include "platform/Graphics.h"
#include "platform/ListBox.h"
#include "platform/PictureReading.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kDark = 0xFF102040;  // the colour of the test's picture of the sample

class AnalysisAreasTest : public StartedAppFixture {
protected:
    void SetUp() override {
        StartedAppFixture::SetUp();
        desktop = std::make_unique<TempFolder>();
        platform::SetDesktopFolder(desktop->path());
    }
    void TearDown() override {
        platform::SetColorPicker({});
        platform::PictureReading::SetDeadline(std::chrono::milliseconds(0));
        if (!builtReader_.isEmpty()) platform::PictureReading::SetReaderProgram(builtReader_);
        StartedAppFixture::TearDown();
    }

    // Has the reader stand in for the picture reader for the rest of the test.
    void setReader(const QString& reader) {
        if (builtReader_.isEmpty()) builtReader_ = platform::PictureReading::ReaderProgram();
        platform::PictureReading::SetReaderProgram(reader);
    }

    // Window > "Analysis Areas", as the user chooses it.
    AnalysisAreas* openWindow() {
        choose(QStringLiteral("WindowAnalysisAreas"));
        AnalysisAreas* areas = AnalysisAreas::existing();
        EXPECT_TRUE(areas != nullptr && QTest::qWaitForWindowExposed(areas));
        return areas;
    }

    // A point at (200, 150) and a rectangle from (316, 308) to (300, 300), corners backwards.
    static SpatialData PointAndRectangle() {
        SpatialData data;
        data.SpatialName = QStringLiteral("probe1");
        data.SpatialCount = 2;
        data.SpatialArea[0] = {1, 200, 150, 0, 0, 0};
        data.SpatialArea[1] = {0, 316, 308, 300, 300, 0};
        data.SpatialFOV = 64;
        data.SpatialMag = 1922;
        return data;
    }

    static QImage Canvas(AnalysisAreas* areas) {
        return Render(areas->Canvas1).convertToFormat(QImage::Format_RGB32);
    }

    // The background a refused picture must leave as it was: a picture "probe" dropped first.
    struct Background {
        const platform::Picture* picture = nullptr;
        QImage canvas;
    };
    Background dropProbe(AnalysisAreas* areas) const {
        drop(areas->Canvas1, QStringList{writePicture("probe.png", 512, 512, "PNG")});
        EXPECT_NE(areas->backp(), nullptr);
        return {areas->backp(), Canvas(areas)};
    }
    static void expectKept(AnalysisAreas* areas, const Background& before) {
        EXPECT_EQ(areas->backp(), before.picture);
        EXPECT_EQ(areas->STbackfrom->text(), "probe");
        EXPECT_EQ(areas->picturename, "probe");
        EXPECT_TRUE(areas->PBclear->isEnabled());
        EXPECT_EQ(Canvas(areas), before.canvas);
    }

    // A picture file of one colour, or with its left half black and its right half white.
    QString writePicture(const QString& name, int width, int height, const char* format,
                         bool halves = false) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(kDark);
        if (halves) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    image.setPixel(x, y, x < width / 2 ? kBlack : kWhite);
        }
        const QString path = folder->file(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Drops the files, in this order, on the canvas, and waits until the picture is read;
    // true when the canvas took the drag.
    static bool drop(QWidget* canvas, const QList<QUrl>& urls) {
        const bool taken = dropWithoutWaiting(canvas, urls);
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                const AnalysisAreas* areas = AnalysisAreas::existing();
                return areas == nullptr || !areas->ReadingPicture();
            },
            kLongWaitMs))
            << "the picture was still being read";
        return taken;
    }
    static bool drop(QWidget* canvas, const QStringList& paths) {
        return drop(canvas, Urls(paths));
    }
    // Drops the files and goes on while the picture is read.
    static bool dropWithoutWaiting(QWidget* canvas, const QList<QUrl>& urls) {
        return DropUrls(canvas, urls, QPoint(256, 256));
    }
    static bool dropWithoutWaiting(QWidget* canvas, const QStringList& paths) {
        return dropWithoutWaiting(canvas, Urls(paths));
    }
    static QList<QUrl> Urls(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        return urls;
    }

    // Presses the colour button and, once the chooser shows, does what the test says there.
    static void chooseColour(AnalysisAreas* areas,
                             const std::function<void(WindowSelectColor*)>& inChooser) {
        bool ran = false;
        std::function<void()> whenShown;
        whenShown = [&] {
            WindowSelectColor* chooser = WindowSelectColor::existing();
            if (chooser == nullptr || !chooser->isVisible()) {
                QTimer::singleShot(10, whenShown);
                return;
            }
            ran = true;
            inChooser(chooser);
            // A test that leaves the chooser open would wait for ever.
            if (WindowSelectColor::existing() && WindowSelectColor::existing()->isVisible()) {
                ADD_FAILURE() << "the chooser is still open";
                WindowSelectColor::existing()->PBcancel_Action();
            }
        };
        QTimer::singleShot(0, whenShown);
        QTest::mouseClick(areas->PBcolor, Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    QStringList rowOf(AnalysisAreas* areas, int row) const {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << areas->LB->Cell(row, c);
        return cells;
    }

    // The reader of the picture being read.
    static qint64 readerOf(const AnalysisAreas* areas) {
        return areas->pictureReading().readerProcessId();
    }

    // Loads a batch while the analysis-areas window may be in front, which it stays.
    void loadBehind(const QStringList& paths) { window->LoadAugerSpectrum(paths); }

    std::unique_ptr<TempFolder> desktop;

private:
    QString builtReader_;
};

bool OnlyRedOrWhite(const QImage& image) {
    return CountPixels(image, image.rect(), [](QRgb c) { return c != kRed && c != kWhite; }) == 0;
}

TEST_F(AnalysisAreasTest, ANewWindowIsHiddenAndLaidOutAsDesigned) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    EXPECT_FALSE(areas->isVisible());
    EXPECT_EQ(areas->windowTitle(), "Analysis Areas");
    EXPECT_EQ(areas->centralWidget()->size(), QSize(937, 644));
    EXPECT_TRUE(areas->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(areas->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(areas->windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Control {
        QWidget* widget;
        QString text;
        QRect rect;
        bool enabled;
    };
    const Control controls[] = {
        {areas->Canvas1, {}, {21, 79, 512, 512}, true},
        {areas->STareafrom, "", {160, 14, 280, 20}, true},
        {areas->STbackfrom, "    >> Drag Image into Window <<", {160, 46, 280, 20}, false},
        {areas->PBcolor, "Color...", {452, 14, 80, 20}, true},
        {areas->PBclear, "Clear", {452, 46, 80, 20}, false},
        {areas->ST1, "Background:", {20, 46, 128, 20}, true},
        {areas->ST11, "Areas:", {20, 14, 128, 20}, true},
        {areas->LB, {}, {546, 78, 371, 418}, true},
        {areas->STfov, "FOV:", {20, 604, 280, 20}, true},
        {areas->PBsaveimage, "Save Image with Overlay", {312, 604, 220, 20}, true},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.rect) << c.text.toStdString();
        EXPECT_EQ(c.widget->isEnabled(), c.enabled) << c.text.toStdString();
        if (auto* label = qobject_cast<QLabel*>(c.widget)) {
            EXPECT_EQ(label->text(), c.text);
        }
        if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            EXPECT_EQ(button->text(), c.text);
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << c.text.toStdString();
        }
    }
    EXPECT_TRUE(areas->ST1->alignment() & Qt::AlignRight);
    EXPECT_TRUE(areas->ST11->alignment() & Qt::AlignRight);
    EXPECT_EQ(areas->Canvas1->focusPolicy(), Qt::NoFocus);

    ASSERT_EQ(areas->LB->columnCount(), 5);
    QStringList headings;
    for (int c = 0; c < 5; ++c) headings << areas->LB->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"#", "Width", "Height", "Area", "Area px"}));
    EXPECT_FALSE(areas->LB->horizontalHeader()->isHidden());
    EXPECT_FALSE(areas->LB->horizontalHeader()->sectionsClickable());
    EXPECT_EQ(areas->LB->columnWidth(0), 20);
    EXPECT_EQ(areas->LB->columnWidth(1), areas->LB->columnWidth(2));
    EXPECT_NEAR(areas->LB->columnWidth(3), 2 * areas->LB->columnWidth(4), 2);

    EXPECT_EQ(areas->DrawColor, 0xFF0000u);
    EXPECT_EQ(areas->backp(), nullptr);
    EXPECT_TRUE(areas->picturename.isEmpty());

    // The black frame of one pixel around the canvas, at (20, 78), 514 x 514.
    areas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(areas));
    const QImage content = Render(areas->centralWidget()).convertToFormat(QImage::Format_RGB32);
    for (const QPoint corner : {QPoint(20, 78), QPoint(533, 78), QPoint(20, 591), QPoint(533, 591)})
        EXPECT_EQ(content.pixel(corner), kBlack) << corner.x() << "," << corner.y();
    EXPECT_EQ(CountPixels(content, Corners(20, 78, 533, 78), kBlack), 514);
    EXPECT_EQ(CountPixels(content, Corners(20, 78, 20, 591), kBlack), 514);
    EXPECT_EQ(content.pixel(21, 79), kWhite);
}

TEST_F(AnalysisAreasTest, PointsAndRectanglesAreDrawnNumberedAndListed) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    areas->UpdateAnalysisAreas(PointAndRectangle());
    const QImage canvas = Canvas(areas);

    // The point's cross: (200, 145) to (200, 155) and (195, 150) to (205, 150).
    EXPECT_EQ(CountPixels(canvas, Corners(200, 145, 200, 155), kRed), 11);
    EXPECT_EQ(CountPixels(canvas, Corners(195, 150, 205, 150), kRed), 11);
    for (const QPoint beyond :
         {QPoint(200, 144), QPoint(200, 156), QPoint(194, 150), QPoint(206, 150), QPoint(201, 151)})
        EXPECT_EQ(canvas.pixel(beyond), kWhite) << beyond.x() << "," << beyond.y();
    // Its number "1" ends left of x 198 and sits on the baseline 147: nothing of it to the
    // right of x 197 or below y 147 near the cross.
    EXPECT_GT(CountPixels(canvas, Corners(185, 130, 197, 147), kRed), 0);
    EXPECT_EQ(CountPixels(canvas, Corners(198, 120, 215, 144), kRed), 0);
    EXPECT_EQ(CountPixels(canvas, Corners(180, 148, 194, 160), kRed), 0);

    // The rectangle, its corners put in order: outline from (300, 300) to (315, 307).
    for (const QPoint corner :
         {QPoint(300, 300), QPoint(315, 300), QPoint(300, 307), QPoint(315, 307)})
        EXPECT_EQ(canvas.pixel(corner), kRed) << corner.x() << "," << corner.y();
    EXPECT_EQ(CountPixels(canvas, Corners(300, 300, 315, 307), kRed), 2 * 16 + 2 * 6);
    EXPECT_EQ(canvas.pixel(316, 300), kWhite);
    // Its number "2" above and left of the top-left corner.
    EXPECT_GT(CountPixels(canvas, Corners(280, 280, 297, 297), kRed), 0);

    // No smoothing: every pixel is the draw colour or white.
    EXPECT_TRUE(OnlyRedOrWhite(canvas));

    EXPECT_EQ(areas->STareafrom->text(), "probe1");
    EXPECT_EQ(areas->STfov->text(), "FOV: 64 µm    Mag: 1,922x");
    ASSERT_EQ(areas->LB->ListCount(), 2);
    EXPECT_EQ(rowOf(areas, 0), (QStringList{"1", "", "", "", ""}));
    EXPECT_EQ(rowOf(areas, 1), (QStringList{"2", "2.0 µm", "1.0 µm", "2.000 µm2", "128"}));
    EXPECT_TRUE(areas->LB->item(0, 0)->textAlignment() & Qt::AlignHCenter);
    EXPECT_TRUE(areas->LB->item(1, 3)->textAlignment() & Qt::AlignRight);

    // No areas: an empty list and an overlay that shows nothing; the labels are still set.
    SpatialData none;
    none.SpatialName = QStringLiteral("empty");
    none.SpatialCount = 0;
    areas->UpdateAnalysisAreas(none);
    EXPECT_EQ(areas->LB->ListCount(), 0);
    const QImage blank = Canvas(areas);
    EXPECT_EQ(CountPixels(blank, blank.rect(), kWhite), 512 * 512);
    EXPECT_EQ(areas->STareafrom->text(), "empty");
    EXPECT_EQ(areas->STfov->text(), "FOV: 0 µm    Mag: 0x");
}

TEST_F(AnalysisAreasTest, TwoUpdatesInDifferentColoursLeaveNoTraceOfTheFirst) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    areas->UpdateAnalysisAreas(PointAndRectangle());
    ASSERT_GT(CountPixels(Canvas(areas), Corners(0, 0, 511, 511), kRed), 40);

    areas->DrawColor = 0x00FF00;
    SpatialData moved = PointAndRectangle();
    moved.SpatialArea[0] = {1, 100, 400, 0, 0, 0};
    areas->UpdateAnalysisAreas(moved);
    const QImage canvas = Canvas(areas);
    EXPECT_EQ(CountPixels(canvas, canvas.rect(), kRed), 0);
    EXPECT_EQ(CountPixels(canvas, Corners(100, 395, 100, 405), kGreen), 11);
    EXPECT_EQ(canvas.pixel(200, 150), kWhite);
    EXPECT_EQ(CountPixels(canvas, canvas.rect(), [](QRgb c) { return c != kGreen && c != kWhite; }),
              0);
}

TEST_F(AnalysisAreasTest, ADroppedPictureLiesUnderTheOverlayAndIsSavedWithIt) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    areas->UpdateAnalysisAreas(PointAndRectangle());
    EXPECT_TRUE(drop(areas->Canvas1, QStringList{writePicture("probe.png", 512, 512, "PNG")}));

    EXPECT_EQ(areas->STbackfrom->text(), "probe");
    EXPECT_TRUE(areas->STbackfrom->isEnabled());
    EXPECT_TRUE(areas->PBclear->isEnabled());
    ASSERT_NE(areas->backp(), nullptr);
    const QImage canvas = Canvas(areas);
    EXPECT_EQ(CountPixels(canvas, Corners(200, 145, 200, 155), kRed), 11);
    EXPECT_EQ(canvas.pixel(10, 10), kDark);
    EXPECT_EQ(canvas.pixel(310, 304), kDark) << "inside the rectangle";
    EXPECT_EQ(CountPixels(canvas, canvas.rect(), kWhite), 0) << "the overlay's white is clear";
    EXPECT_EQ(CountPixels(canvas, canvas.rect(), [](QRgb c) { return c != kRed && c != kDark; }),
              0);

    QTest::mouseClick(areas->PBsaveimage, Qt::LeftButton);
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(desktop->entries(), QStringList{"probe+a.png"});
    QImage saved;
    ASSERT_TRUE(saved.load(desktop->file("probe+a.png"), "PNG"));
    saved = saved.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, canvas);
    // The list and the labels are as they were.
    EXPECT_EQ(areas->LB->ListCount(), 2);
    EXPECT_EQ(areas->STareafrom->text(), "probe1");
}

TEST_F(AnalysisAreasTest, AnOtherSizedPictureIsStretchedAndLabelledScaled) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    areas->UpdateAnalysisAreas(PointAndRectangle());
    drop(areas->Canvas1, QStringList{writePicture("probe.jpeg", 640, 480, "JPEG", true)});
    EXPECT_EQ(areas->STbackfrom->text(), "probe.jpeg (scaled)");
    EXPECT_EQ(areas->picturename, "probe.jpeg");

    // Black on the left half of the canvas, white on the right: 640 pixels fill 512.
    const QImage canvas = Canvas(areas);
    for (const int y : {5, 256, 506}) {
        EXPECT_LT(qGray(canvas.pixel(5, y)), 40) << y;
        EXPECT_LT(qGray(canvas.pixel(248, y)), 40) << y;
        EXPECT_GT(qGray(canvas.pixel(264, y)), 215) << y;
        EXPECT_GT(qGray(canvas.pixel(506, y)), 215) << y;
    }

    QTest::mouseClick(areas->PBsaveimage, Qt::LeftButton);
    EXPECT_EQ(desktop->entries(), QStringList{"probe.jpeg+a.png"});
    QImage saved;
    ASSERT_TRUE(saved.load(desktop->file("probe.jpeg+a.png"), "PNG"));
    EXPECT_EQ(saved.size(), QSize(512, 512));
}

TEST_F(AnalysisAreasTest, SavesWithoutAPictureAreNamedAfterTheSpectrumFileAndNumbered) {
    load({writeSpe("probe1.spe", 3)});
    AnalysisAreas* areas = openWindow();
    QTest::mouseClick(areas->PBsaveimage, Qt::LeftButton);
    QTest::mouseClick(areas->PBsaveimage, Qt::LeftButton);
    EXPECT_EQ(desktop->entries(), (QStringList{"probe1 02.png", "probe1.png"}));
    QImage first;
    ASSERT_TRUE(first.load(desktop->file("probe1.png"), "PNG"));
    first = first.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(first, Canvas(areas));
    EXPECT_TRUE(OnlyRedOrWhite(first));
    EXPECT_GT(CountPixels(first, first.rect(), kRed), 100);

    // A picture, then Clear: named after the spectrum file again, on white.
    drop(areas->Canvas1, QStringList{writePicture("dark.png", 512, 512, "PNG")});
    QTest::mouseClick(areas->PBclear, Qt::LeftButton);
    EXPECT_EQ(areas->backp(), nullptr);
    EXPECT_EQ(areas->STbackfrom->text(), "    >> Drag Image into Window <<");
    EXPECT_FALSE(areas->STbackfrom->isEnabled());
    EXPECT_FALSE(areas->PBclear->isEnabled());
    EXPECT_EQ(areas->picturename, "dark");
    QTest::mouseClick(areas->PBsaveimage, Qt::LeftButton);
    QImage third;
    ASSERT_TRUE(third.load(desktop->file("probe1 03.png"), "PNG"));
    EXPECT_EQ(third.convertToFormat(QImage::Format_RGB32), first);
    EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(AnalysisAreasTest, ASaveThatFailsIsReportedWithItsPathAndReplacesNothing) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->UpdateAnalysisAreas(PointAndRectangle());
    // A Desktop that is a plain file cannot hold a picture.
    const QString notAFolder = desktop->write("not a folder", "x");
    platform::SetDesktopFolder(notAFolder);
    QTest::mouseClick(areas->PBsaveimage, Qt::LeftButton);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith("The file \"" + notAFolder +
                                                "/probe1.png\" could not be written: "))
        << messages->texts()[0].toStdString();

    // An existing file of the name is never written over.
    messages->clear();
    platform::SetDesktopFolder(desktop->path());
    desktop->write("probe1.png", "mine");
    QTest::mouseClick(areas->PBsaveimage, Qt::LeftButton);
    EXPECT_EQ(desktop->read("probe1.png"), "mine");
    EXPECT_TRUE(QFile::exists(desktop->file("probe1 02.png")));
    EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(AnalysisAreasTest, APictureThatCannotBeReadKeepsTheBackgroundAndIsReported) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    areas->UpdateAnalysisAreas(PointAndRectangle());

    // Without a background before: still none.
    const QString broken = folder->write("broken.png", "this is no picture");
    drop(areas->Canvas1, QStringList{broken});
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(
        messages->texts()[0].startsWith("The picture \"" + broken + "\" could not be read: "))
        << messages->texts()[0].toStdString();
    EXPECT_EQ(areas->backp(), nullptr);
    EXPECT_FALSE(areas->PBclear->isEnabled());
    EXPECT_EQ(areas->STbackfrom->text(), "    >> Drag Image into Window <<");

    // With one: the same background, label and Clear button.
    messages->clear();
    const Background before = dropProbe(areas);
    drop(areas->Canvas1, QStringList{broken});
    EXPECT_EQ(messages->texts().size(), 1);
    expectKept(areas, before);
}

// Both pictures fill the frame with their two halves, labelled by the size of the picture itself.
TEST_F(AnalysisAreasTest, PicturesOf8192By8192PixelsOrInAGifFillTheFrameLabelledByTheirSize) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    constexpr QRgb kLeft = 0xFF204060;
    constexpr QRgb kRight = 0xFFE0C0A0;
    const auto halves = [](int side) {
        return HalvesPng(side, side, kLeft & 0xFFFFFF, kRight & 0xFFFFFF);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* label;
    } cases[] = {
        // Each of the frame's pixels stands for 16 x 16 of the picture's, so its halves stay
        // sharp.
        {"stitched.png", halves(8192), "stitched (scaled)"},
        // Qt's GIF reader cannot reduce while it decodes.
        {"animation.gif", GifFrame(1024, 1024, 1024, 1024, kLeft & 0xFFFFFF, kRight & 0xFFFFFF),
         "animation (scaled)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(drop(areas->Canvas1, QStringList{folder->write(c.name, c.bytes)}));
        EXPECT_EQ(messages->texts(), QStringList());
        EXPECT_EQ(areas->STbackfrom->text(), c.label);
        EXPECT_TRUE(areas->PBclear->isEnabled());
        ASSERT_NE(areas->backp(), nullptr);
        const QImage canvas = Canvas(areas);
        EXPECT_EQ(CountPixels(canvas, Corners(0, 0, 255, 511), kLeft), 256 * 512);
        EXPECT_EQ(CountPixels(canvas, Corners(256, 0, 511, 511), kRight), 256 * 512);
    }
}

// A PNG of 16-bit RGB pixels that names its white transparent, which Qt's PNG reader alone showed
// squeezed (white on the left, green on the right): its top quarter white over the window's white,
// below it green on the left and blue on the right.
TEST_F(AnalysisAreasTest, ASixteenBitColourPngWithATransparentColourShowsAsItIs) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    QByteArray transparentWhite("\xff\xff\xff\xff\xff\xff", 6);
    const QByteArray png = Rgb16Png(
        800, 300,
        [](int x, int y) {
            return y < 75    ? Rgb16{0xFFFF, 0xFFFF, 0xFFFF}
                   : x < 400 ? Rgb16{0, 0xFFFF, 0}
                             : Rgb16{0, 0, 0xFFFF};
        },
        PngChunk("tRNS", transparentWhite));
    EXPECT_TRUE(drop(areas->Canvas1, QStringList{folder->write("keyed.png", png)}));
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(areas->STbackfrom->text(), "keyed (scaled)");
    // Stretched to 512 x 512, the quarter is 128 rows high; the rows and columns next to the
    // edges between colours, which smoothing blends, are left out.
    const QImage canvas = Canvas(areas);
    EXPECT_EQ(CountPixels(canvas, Corners(0, 0, 511, 124), 0xFFFFFFFFu), 512 * 125);
    EXPECT_EQ(CountPixels(canvas, Corners(0, 132, 253, 511), 0xFF00FF00u), 254 * 380);
    EXPECT_EQ(CountPixels(canvas, Corners(258, 132, 511, 511), 0xFF0000FFu), 254 * 380);
}

// A camera stores its picture as the sensor saw it and says in EXIF how to turn it upright; image
// editors often put an XMP segment before the Exif segment.
TEST_F(AnalysisAreasTest, ACameraPictureShowsUpright) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    // 800 x 300 as stored, its left half red and its right half blue; turned clockwise it is
    // 300 x 800 with the red on top.
    QImage stored(800, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 800; ++x) stored.setPixel(x, y, x < 400 ? kRed : 0xFF0000FF);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && stored.save(&buffer, "JPEG"));
    const QByteArray exif = WithExifOrientation(jpeg, 6);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"camera.jpg", exif},
        {"edited.jpg", WithApp1(exif, XmpPayload())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(drop(areas->Canvas1, QStringList{folder->write(c.name, c.bytes)}));
        EXPECT_EQ(messages->texts(), QStringList());
        EXPECT_EQ(areas->STbackfrom->text(), QString(c.name).chopped(4) + " (scaled)");

        // Stretched to the frame, red above its middle and blue below, but for the rows next to
        // it that smoothing blends.
        const QImage canvas = Canvas(areas);
        const auto red = [](QRgb c) { return qRed(c) > 230 && qGreen(c) < 25 && qBlue(c) < 25; };
        const auto blue = [](QRgb c) { return qRed(c) < 25 && qGreen(c) < 25 && qBlue(c) > 230; };
        EXPECT_EQ(CountPixels(canvas, Corners(0, 0, 511, 251), red), 512 * 252);
        EXPECT_EQ(CountPixels(canvas, Corners(0, 260, 511, 511), blue), 512 * 252);
    }
}

TEST_F(AnalysisAreasTest, ARefusedPictureSaysWhyAndKeepsTheBackground) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    const Background before = dropProbe(areas);

    const FifoGuard fifo(folder->file("pipe.png"));
    ASSERT_TRUE(fifo.made());
    QDir(folder->path()).mkdir("x.png");
    QFile::link("/dev/zero", folder->file("zero.png"));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(kDark);
    QByteArray webp;
    QBuffer buffer(&webp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "WEBP"));
    const QString onlyRead = "; only PNG, JPEG, GIF, TIFF and BMP pictures are read";
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {folder->write("huge.png", HalvesPng(9000, 9000, 0, 0xFFFFFF)),
         "it is too large (9000 x 9000 pixels; at most 67,108,864 pixels, such as 8192 x 8192)"},
        {folder->file("x.png"), "it is a folder"},
        {folder->file("pipe.png"), "it is a device, pipe or socket, not a file"},
        {folder->file("zero.png"), "it is a device, pipe or socket, not a file"},
        {folder->write("broken.png", "this is no picture"),
         "it holds no picture of a known format" + onlyRead},
        // Content the window does not read is refused before any decoder sees it, whatever the
        // file's name: each would cost far more than its size suggests. The MNG's header says
        // 1 x 1 around a PNG of 20,000 x 20,000 pixels (Qt's MNG reader would take 2.3 GB to show
        // it as one pixel); the icon's directory says 1 x 1 around one of 11,000 x 11,000. Their
        // rows repeat, which keeps the files at a few MB.
        {folder->write("sample.png",
                       MngHolding(HalvesPng(20000, 20000, 0, 0xFFFFFF, PngPixels::Palette8), 1, 1)),
         "it holds an MNG animation" + onlyRead},
        {folder->write("photo.png", webp), "it holds a WebP picture" + onlyRead},
        {folder->write("icon.png", IcoHolding(HalvesPng(11000, 11000, 0, 0xFFFFFF), 1)),
         "it holds a Windows icon (ICO)" + onlyRead},
        // 10,000 scans that add nothing would hold the window for more than a minute.
        {folder->write("scans.jpg", ManyScanJpeg(8192, 1, 10000, FurtherScans::Empty)),
         "it is a JPEG picture of more than 32 scans, far more than cameras and editors write "
         "(about 10)"},
        // The same behind a comment of length 0, which the decoder reads as empty, and reads on.
        {folder->write("comment.jpg", ManyScanJpeg(8192, 1, 10000, FurtherScans::Empty)
                                          .insert(2, QByteArray("\xff\xfe\0\0", 4))),
         "it is a JPEG picture of more than 32 scans, far more than cameras and editors write "
         "(about 10)"},
        // Each of a TIFF's strips or tiles costs its decoder a seek, a read and a set-up, and
        // each is decoded whole: a minute for a million strips of one pixel, and far more for
        // tiles of 256 x 256 pixels down a picture one pixel wide.
        {folder->write("rows.tif",
                       SharedBlockTiff({.width = 1, .height = 8388608},
                                       ManyScanJpeg(QSize(1, 1), 1, 1, FurtherScans::Dc))),
         "it is a TIFF picture of too many strips (8,388,608; at most 262,144 strips or tiles, "
         "such as tiles of 16 x 16 pixels in 8192 x 8192)"},
        {folder->write("column.tif",
                       SharedBlockTiff({.width = 1, .height = 67108864, .tileSide = 4096},
                                       ManyScanJpeg(16, 1, 1, FurtherScans::Dc))),
         "it is a TIFF picture whose tiles hold far more pixels than it shows (274,877,906,944 "
         "decoded, more than can be decoded in a minute; at most 137,438,953,472)"},
        // 262,144 tiles of 16 x 16 pixels, all one JPEG stream of 99 scans: tens of seconds.
        {folder->write("tiles.tif", JpegTiledTiff(8192, 16, 1, false,
                                                  ManyScanJpeg(16, 1, 99, FurtherScans::Dc,
                                                               Chroma::Full, Coding::Arithmetic))),
         "it is a TIFF picture of JPEG strips or tiles of more than 4 scans; TIFF writers write "
         "one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages->clear();
        EXPECT_TRUE(drop(areas->Canvas1, QStringList{c.path}));
        EXPECT_EQ(messages->texts(),
                  QStringList{"The picture \"" + c.path + "\" could not be read: " + c.reason});
        expectKept(areas, before);
    }
    EXPECT_FALSE(fifo.fired()) << "the drop waited for a writer to the pipe";
}

// An old Mac PICT picture is taken by its name, so the user learns why it is not shown; what a
// file holds decides, not its name.
TEST_F(AnalysisAreasTest, APictPictureIsTakenByItsNameAndRefusedWithAMessage) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    const Background before = dropProbe(areas);

    // An empty PICT picture of 8 x 8 pixels, version 2.
    QByteArray pict(512, '\0');                     // the application's
    pict += QByteArray("\0\0", 2);                  // the length, unused in version 2
    pict += QByteArray("\0\0\0\0\0\x08\0\x08", 8);  // the frame: top, left, bottom, right
    pict += QByteArray("\0\x11\x02\xff", 4);        // the version opcode, version 2
    pict += QByteArray("\x0c\0\xff\xfe\0\0", 6);    // the header opcode, version -2, reserved
    pict += QByteArray("\0\x48\0\0\0\x48\0\0", 8);  // 72 dpi across and down
    pict += QByteArray("\0\0\0\0\0\x08\0\x08\0\0\0\0", 12);  // the frame again, reserved
    pict += QByteArray("\0\xff", 2);                         // the end of the picture
    for (const char* name : {"old.pct", "old.pict", "OLD.PIC"}) {
        SCOPED_TRACE(name);
        messages->clear();
        const QString path = folder->write(name, pict);
        EXPECT_TRUE(drop(areas->Canvas1, QStringList{path}));
        EXPECT_EQ(messages->texts(),
                  QStringList{"The picture \"" + path +
                              "\" could not be read: it holds a Mac PICT picture; only PNG, JPEG, "
                              "GIF, TIFF and BMP pictures are read"});
        expectKept(areas, before);
    }

    // A PNG named as a PICT picture is read; its name keeps its ending.
    messages->clear();
    EXPECT_TRUE(drop(areas->Canvas1, QStringList{writePicture("scan.pct", 512, 512, "PNG")}));
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_NE(areas->backp(), nullptr);
    EXPECT_NE(areas->backp(), before.picture);
    EXPECT_EQ(areas->STbackfrom->text(), "scan.pct");
    EXPECT_EQ(areas->picturename, "scan.pct");
}

// While a picture is read, the window shows it and goes on: the colour chooser works, and Clear
// stops the reading. The background changes only when a reading ends with a picture.
TEST_F(AnalysisAreasTest, TheWindowGoesOnWhileAPictureIsReadAndClearStopsIt) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    areas->UpdateAnalysisAreas(PointAndRectangle());
    const Background before = dropProbe(areas);

    const QString slow = folder->write("slow.tif", SlowDeflateTiff());
    EXPECT_TRUE(dropWithoutWaiting(areas->Canvas1, QStringList{slow}));
    ASSERT_TRUE(areas->ReadingPicture());
    const qint64 reader = readerOf(areas);
    EXPECT_EQ(areas->STbackfrom->text(), "Reading slow.tif ...");
    EXPECT_TRUE(areas->STbackfrom->isEnabled());
    EXPECT_TRUE(areas->PBclear->isEnabled());
    EXPECT_EQ(areas->Canvas1->cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(areas->backp(), before.picture);
    EXPECT_EQ(areas->picturename, "probe");

    // The areas in green, chosen while the picture is read, over the same background.
    bool readingMeanwhile = false;
    chooseColour(areas, [&](WindowSelectColor* chooser) {
        readingMeanwhile = areas->ReadingPicture();
        QTest::mouseClick(chooser->Canvas1, Qt::LeftButton, {}, QPoint(75, 55));
        QTest::mouseClick(chooser->PBok, Qt::LeftButton);
    });
    EXPECT_TRUE(readingMeanwhile);
    EXPECT_NE(areas->DrawColor, 0xFF0000u);
    const QImage canvas = Canvas(areas);
    EXPECT_EQ(CountPixels(canvas, Corners(200, 145, 200, 155), 0xFF000000u | areas->DrawColor),
              11);
    EXPECT_EQ(canvas.pixel(10, 10), kDark);

    QTest::mouseClick(areas->PBclear, Qt::LeftButton);
    EXPECT_FALSE(areas->ReadingPicture());
    EXPECT_EQ(areas->backp(), nullptr);
    EXPECT_EQ(areas->STbackfrom->text(), "    >> Drag Image into Window <<");
    EXPECT_FALSE(areas->PBclear->isEnabled());
    EXPECT_EQ(areas->Canvas1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(QTest::qWaitFor([reader] { return ProcessGone(reader); }, kLongWaitMs));
    EXPECT_FALSE(HoldsFileOpen(slow));
    EXPECT_EQ(messages->texts(), QStringList());
}

// A reading that runs past the deadline, or a reader that breaks down, is reported, and the
// background stays as it was; no reader is left.
TEST_F(AnalysisAreasTest, AReadingThatEndsBadlyIsReportedAndKeepsTheBackground) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    const Background before = dropProbe(areas);
    const QString crashing = StandInReader(*folder, "crashing reader", "kill -SEGV $$");
    const QString slow = folder->write("slow.tif", SlowDeflateTiff());
    const QString sample = writePicture("sample.png", 64, 64, "PNG");
    const struct {
        const char* what;
        QString reader;  // empty for the real one
        std::chrono::milliseconds deadline;  // 0 for the program's own
        QString path;
        QString reason;
    } cases[] = {
        {"past the deadline", {}, std::chrono::milliseconds(500), slow,
         "reading it took longer than 0.5 s, the most a picture may take"},
        {"a reader that breaks down", crashing, std::chrono::milliseconds(0), sample,
         "the picture reader broke down on it (signal 11, Segmentation fault)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PictureReading::SetDeadline(c.deadline);
        if (!c.reader.isEmpty()) setReader(c.reader);
        messages->clear();
        dropWithoutWaiting(areas->Canvas1, QStringList{c.path});
        const qint64 reader = readerOf(areas);
        ASSERT_GT(reader, 0);
        ASSERT_TRUE(QTest::qWaitFor([areas] { return !areas->ReadingPicture(); }, kLongWaitMs));
        EXPECT_EQ(messages->texts(),
                  QStringList{"The picture \"" + c.path + "\" could not be read: " + c.reason});
        expectKept(areas, before);
        EXPECT_EQ(areas->Canvas1->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(QTest::qWaitFor([reader] { return ProcessGone(reader); }, kLongWaitMs));
    }
}

// A second drop while a picture is read stops that reading, which is never reported, and reads
// the new picture.
TEST_F(AnalysisAreasTest, ADropWhileAPictureIsReadReadsTheNewOneInstead) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    dropWithoutWaiting(areas->Canvas1, QStringList{folder->write("slow.tif", SlowDeflateTiff())});
    const qint64 first = readerOf(areas);
    ASSERT_GT(first, 0);
    drop(areas->Canvas1, QStringList{writePicture("second.png", 512, 512, "PNG")});
    EXPECT_EQ(messages->texts(), QStringList());
    ASSERT_NE(areas->backp(), nullptr);
    EXPECT_EQ(areas->STbackfrom->text(), "second");
    EXPECT_EQ(Canvas(areas).pixel(10, 10), kDark);
    EXPECT_TRUE(QTest::qWaitFor([first] { return ProcessGone(first); }, kLongWaitMs));
}

// Quitting, by the menu or by closing the main window, while a picture is read leaves no reader
// running and no file open once the program has ended its windows, as it does when its event
// loop ends.
TEST_F(AnalysisAreasTest, QuittingWhileAPictureIsReadLeavesNoReaderAndNoOpenFile) {
    const std::function<void()> quits[] = {
        [] { choose(QStringLiteral("FileQuit")); },
        [this] { window->close(); },
    };
    for (const auto& quit : quits) {
        AnalysisAreas* areas = AnalysisAreas::instance();
        areas->show();
        const QString slow = folder->write("slow.tif", SlowDeflateTiff());
        dropWithoutWaiting(areas->Canvas1, QStringList{slow});
        const qint64 reader = readerOf(areas);
        ASSERT_GT(reader, 0);
        messages->clear();
        quit();
        EXPECT_EQ(messages->quitCount(), 1);
        ReleaseApplication();
        EXPECT_TRUE(ProcessGone(reader)) << "the reader outlived the program's windows";
        EXPECT_FALSE(HoldsFileOpen(slow));
        startApplication();
    }
}

TEST_F(AnalysisAreasTest, OnlyTheFirstDroppedItemCountsAndOnlyIfItIsAPictureFile) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    const QString first = writePicture("first.png", 512, 512, "PNG");
    const QString second = writePicture("second.png", 100, 100, "PNG");
    EXPECT_TRUE(drop(areas->Canvas1, QStringList{first, second, second}));
    EXPECT_EQ(areas->STbackfrom->text(), "first");

    // A first item that is no picture file of an accepted type, or no local file: nothing.
    const QString text = folder->write("notes.txt", "x");
    EXPECT_FALSE(drop(areas->Canvas1, QStringList{text, second}));
    EXPECT_FALSE(drop(areas->Canvas1, QStringList{folder->write("photo.webp", "x")}));
    EXPECT_FALSE(drop(areas->Canvas1, QList<QUrl>{QUrl("https://example.org/x.png")}));
    EXPECT_EQ(areas->STbackfrom->text(), "first");
    EXPECT_EQ(messages->texts(), QStringList());

    // Extensions in capitals are pictures too; TIFF comes through the image plug-ins.
    drop(areas->Canvas1, QStringList{writePicture("SCAN.TIF", 512, 512, "TIFF")});
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(areas->STbackfrom->text(), "SCAN");
    drop(areas->Canvas1, QStringList{writePicture("slide.BMP", 300, 200, "BMP")});
    EXPECT_EQ(areas->STbackfrom->text(), "slide.BMP (scaled)");
}

TEST_F(AnalysisAreasTest, TheColourButtonRedrawsInTheChosenColourAndKeepsWhiteVisible) {
    AnalysisAreas* areas = AnalysisAreas::instance();
    areas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(areas));
    areas->UpdateAnalysisAreas(PointAndRectangle());
    drop(areas->Canvas1, QStringList{writePicture("probe.png", 512, 512, "PNG")});

    // The white swatch, then OK: the areas in (254, 254, 254), which the overlay shows.
    chooseColour(areas, [](WindowSelectColor* chooser) {
        EXPECT_EQ(chooser->selectedcolor, 0xFF0000u) << "starts from the current colour";
        QTest::mouseClick(chooser->Canvas1, Qt::LeftButton, {}, QPoint(15, 115));
        QTest::mouseClick(chooser->PBok, Qt::LeftButton);
    });
    EXPECT_EQ(areas->DrawColor, 0xFEFEFEu);
    QImage canvas = Canvas(areas);
    EXPECT_EQ(CountPixels(canvas, Corners(200, 145, 200, 155), 0xFFFEFEFE), 11);
    EXPECT_EQ(CountPixels(canvas, canvas.rect(), kRed), 0);

    // Cancel, the close box and a cancelled "Other..." change nothing.
    const std::function<void(WindowSelectColor*)> ways[] = {
        [](WindowSelectColor* chooser) {
            QTest::mouseClick(chooser->Canvas1, Qt::LeftButton, {}, QPoint(105, 85));  // red
            QTest::mouseClick(chooser->PBcancel, Qt::LeftButton);
        },
        [](WindowSelectColor* chooser) {
            QTest::mouseClick(chooser->Canvas1, Qt::LeftButton, {}, QPoint(75, 55));  // green
            chooser->close();
        },
        [](WindowSelectColor* chooser) {
            QTest::mouseClick(chooser->Canvas1, Qt::LeftButton, {}, QPoint(75, 55));
            platform::SetColorPicker([](platform::Color&, const QString&) { return false; });
            QTest::mouseClick(chooser->PBother, Qt::LeftButton);
        },
    };
    for (const auto& way : ways) {
        chooseColour(areas, way);
        EXPECT_EQ(areas->DrawColor, 0xFEFEFEu);
        EXPECT_EQ(Canvas(areas), canvas);
    }

    // A colour confirmed in the desktop's picker goes straight to the areas.
    platform::SetColorPicker([](platform::Color& color, const QString& prompt) {
        EXPECT_EQ(prompt, "Select Color...");
        EXPECT_EQ(color, 0xFEFEFEu);
        color = 0x00FF00;
        return true;
    });
    chooseColour(areas, [](WindowSelectColor* chooser) {
        QTest::mouseClick(chooser->PBother, Qt::LeftButton);
    });
    EXPECT_EQ(areas->DrawColor, 0x00FF00u);
    canvas = Canvas(areas);
    EXPECT_EQ(CountPixels(canvas, Corners(200, 145, 200, 155), kGreen), 11);
    EXPECT_EQ(areas->LB->ListCount(), 2);
}

TEST_F(AnalysisAreasTest, TheCloseBoxEndsTheWindowAndTheNextOneStartsAfresh) {
    load({writeSpe("probe1.spe", 3)});
    AnalysisAreas* areas = openWindow();
    areas->DrawColor = 0x00FF00;
    drop(areas->Canvas1, QStringList{writePicture("probe.png", 512, 512, "PNG")});

    areas->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return AnalysisAreas::existing() == nullptr; }));

    AnalysisAreas* fresh = openWindow();
    EXPECT_EQ(fresh->DrawColor, 0xFF0000u);
    EXPECT_EQ(fresh->backp(), nullptr);
    EXPECT_EQ(fresh->STbackfrom->text(), "    >> Drag Image into Window <<");
    EXPECT_FALSE(fresh->PBclear->isEnabled());
    EXPECT_EQ(fresh->LB->ListCount(), 3);
    const QImage canvas = Canvas(fresh);
    EXPECT_TRUE(OnlyRedOrWhite(canvas));
    EXPECT_GT(CountPixels(canvas, canvas.rect(), kRed), 100);
}

TEST_F(AnalysisAreasTest, FileCloseHidesTheWindowAndKeepsItsPictureAndColour) {
    load({writeSpe("probe1.spe", 3)});
    AnalysisAreas* areas = openWindow();
    areas->DrawColor = 0x00FF00;
    drop(areas->Canvas1, QStringList{writePicture("probe.png", 512, 512, "PNG")});
    areas->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(areas));

    choose(QStringLiteral("FileClose"));
    EXPECT_FALSE(areas->isVisible());
    EXPECT_EQ(AnalysisAreas::existing(), areas);

    EXPECT_EQ(openWindow(), areas);
    EXPECT_NE(areas->backp(), nullptr);
    EXPECT_EQ(areas->STbackfrom->text(), "probe");
    const QImage canvas = Canvas(areas);
    EXPECT_GT(CountPixels(canvas, canvas.rect(), kGreen), 100);
    EXPECT_EQ(canvas.pixel(500, 500), kDark);
}

TEST_F(AnalysisAreasTest, LoadsRedrawTheWindowOnlyWhileItIsShown) {
    load({writeSpe("first.spe", 1)});
    AnalysisAreas* areas = openWindow();
    EXPECT_EQ(areas->STareafrom->text(), "first");
    loadBehind({writeSpe("three.spe", 3)});
    EXPECT_EQ(areas->STareafrom->text(), "three");
    ASSERT_EQ(areas->LB->ListCount(), 3);
    // Area 2 of the builder's files: (20, 40) to (70.5, 100.25) at a field of view of 400 µm.
    EXPECT_EQ(rowOf(areas, 1), (QStringList{"2", "39.5 µm", "47.1 µm", "1857.053 µm2", "3043"}));
    EXPECT_EQ(areas->STfov->text(), "FOV: 400 µm    Mag: 1,922x");

    // A file that announces two areas but defines only area 1, with neither field of view nor
    // scan increment: its area 2 is nothing of the earlier file's, its field of view unknown.
    SpeFileBuilder fewer = SpeFileBuilder::Consistent({{100, 40}}, 1);
    fewer.removeLines("NumSpatialAreas:");
    fewer.removeLines("SemFieldOfView:");
    fewer.removeLines("EBeamScanIncXY:");
    fewer.addLine("NumSpatialAreas: 2");
    loadBehind({folder->write("fewer.spe", fewer.bytes())});
    EXPECT_EQ(messages->texts(), QStringList());
    ASSERT_EQ(areas->LB->ListCount(), 2);
    EXPECT_EQ(rowOf(areas, 0), (QStringList{"1", "", "", "", ""}));
    EXPECT_EQ(rowOf(areas, 1), (QStringList{"2", "0 nm", "0 nm", "0 nm2", "0"}));
    EXPECT_EQ(areas->STfov->text(), "FOV: 0 µm    Mag: 0x");

    // Hidden, the window keeps what it showed until the next Window > "Analysis Areas".
    areas->hide();
    loadBehind({writeSpe("later.spe", 3)});
    EXPECT_EQ(areas->STareafrom->text(), "fewer");
    EXPECT_EQ(areas->LB->ListCount(), 2);
    openWindow();
    EXPECT_EQ(areas->STareafrom->text(), "later");
    EXPECT_EQ(areas->LB->ListCount(), 3);
}

TEST_F(AnalysisAreasTest, AContextualClickOnARowLeavesNoRowSelected) {
    load({writeSpe("three.spe", 3)});
    AnalysisAreas* areas = openWindow();
    platform::ListBox* list = areas->LB;
    const QPoint second = list->visualRect(list->model()->index(1, 2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list->ListIndex(), 1);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      list->visualRect(list->model()->index(2, 2)).center());
    EXPECT_EQ(list->ListIndex(), -1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    EXPECT_EQ(list->ListIndex(), -1);
    // A press on a heading keeps the areas' order.
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list->columnViewportPosition(1) + 5, 5));
    QStringList numbers;
    for (int row = 0; row < list->ListCount(); ++row) numbers << list->Cell(row, 0);
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
}

}  // namespace
