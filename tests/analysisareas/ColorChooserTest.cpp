// The colour chooser "Select Color...": its design, the swatches a press picks with the preview
// bar that follows, and how each way out of a modal showing reports the choice.

#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "UiTestHelpers.h"
#include "analysisareas/WindowSelectColor.h"
#include "platform/ColorPicker.h"

namespace {

class ColorChooserTest : public ::testing::Test {
protected:
    // Clears any picker a test installed and destroys the single chooser, so the next test starts
    // from a fresh instance with colour black and NotCancelled false, which DesignOfTheDialog
    // relies on.
    void TearDown() override {
        platform::SetColorPicker({});
        WindowSelectColor::destroyInstance();
    }

    // The colour is set before show so the first paint of the preview bar already uses it; waiting
    // for exposure makes Render and mouse clicks act on a laid-out canvas.
    static WindowSelectColor* shown(platform::Color start) {
        WindowSelectColor* chooser = WindowSelectColor::instance();
        chooser->selectedcolor = start;
        chooser->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser));
        return chooser;
    }

    // Point (60, 20) of Canvas1 lies in the preview bar above the swatches, so its pixel is the
    // colour the chooser currently shows.
    static QRgb preview(WindowSelectColor* chooser) {
        return Render(chooser->Canvas1).pixel(60, 20);
    }

    // Coordinates are Canvas1's own, the same ones the swatch hit areas and painted pixels are
    // checked in.
    static void press(WindowSelectColor* chooser, int x, int y) {
        QTest::mouseClick(chooser->Canvas1, Qt::LeftButton, {}, QPoint(x, y));
    }

    // Shows the chooser modally, as the colour button does, and does what the test says there.
    static void showModally(platform::Color start,
                            const std::function<void(WindowSelectColor*)>& inChooser) {
        // The colour is set on the instance before ShowModal, the same order the colour button is
        // described as using.
        WindowSelectColor::instance()->selectedcolor = start;
        bool ran = false;
        // The timer fires only once ShowModal's event loop runs, so the callback acts on the open
        // dialog; it looks the dialog up through existing() each time because the callback may
        // close and destroy it, and a dialog left visible is hidden so ShowModal returns instead
        // of blocking the test.
        QTimer::singleShot(0, [&] {
            ran = true;
            inChooser(WindowSelectColor::existing());
            if (WindowSelectColor::existing() && WindowSelectColor::existing()->isVisible()) {
                ADD_FAILURE() << "the chooser is still open";
                WindowSelectColor::existing()->hide();
            }
        });
        WindowSelectColor::instance()->ShowModal();
        // If ShowModal returned before its loop ran the timer, the callback never acted and the
        // test would check nothing.
        EXPECT_TRUE(ran);
    }
};

TEST_F(ColorChooserTest, DesignOfTheDialog) {
    WindowSelectColor* chooser = WindowSelectColor::instance();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(chooser->windowTitle(), "Select Color...");
    EXPECT_EQ(chooser->size(), QSize(289, 172));
    EXPECT_EQ(chooser->minimumSize(), chooser->maximumSize());
    EXPECT_EQ(chooser->Canvas1->geometry(), QRect(20, 14, 129, 138));
    EXPECT_EQ(chooser->Canvas1->focusPolicy(), Qt::NoFocus);
    struct Button {
        QPushButton* button;
        const char* text;
        QRect rect;
    };
    for (const Button b : {Button{chooser->PBok, "OK", {189, 132, 80, 20}},
                           Button{chooser->PBcancel, "Cancel", {189, 100, 80, 20}},
                           Button{chooser->PBother, "Other...", {189, 14, 80, 20}}}) {
        EXPECT_EQ(b.button->text(), b.text);
        EXPECT_EQ(b.button->geometry(), b.rect) << b.text;
    }
    EXPECT_TRUE(chooser->PBok->isDefault());
    EXPECT_EQ(chooser->selectedcolor, 0x000000u);
    EXPECT_FALSE(chooser->NotCancelled);
    // Only direct children are counted, so this finds the single separator frame between the
    // canvas and the buttons.
    const QList<QFrame*> frames = chooser->findChildren<QFrame*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0]->geometry(), QRect(162, 14, 4, 140));
}

TEST_F(ColorChooserTest, ThePreviewAndTheSwatchesArePainted) {
    WindowSelectColor* chooser = shown(0x123456);
    // Converted to RGB32 so each pixel compares directly with an opaque 0xFF-prefixed constant.
    const QImage canvas = Render(chooser->Canvas1).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(canvas.pixel(60, 20), 0xFF123456);
    EXPECT_EQ(canvas.pixel(10, 10), 0xFF000000) << "framed black";
    EXPECT_EQ(canvas.pixel(119, 29), 0xFF000000);
    EXPECT_EQ(canvas.pixel(20, 60), 0xFF000000) << "black swatch";
    EXPECT_EQ(canvas.pixel(20, 90), 0xFF808080);
    EXPECT_EQ(canvas.pixel(50, 120), 0xFF00FFFF) << "cyan in column 1, row 2";
    EXPECT_EQ(canvas.pixel(110, 120), 0xFFF9FF00) << "yellow";
    EXPECT_EQ(canvas.pixel(110, 90), 0xFFFF0000) << "red";
}

TEST_F(ColorChooserTest, APressOnASwatchChoosesItsColour) {
    WindowSelectColor* chooser = shown(0xFF0000);
    press(chooser, 30, 70);  // the right and bottom edge of the black swatch's hit area
    EXPECT_EQ(chooser->selectedcolor, 0x000000u);
    EXPECT_EQ(preview(chooser), 0xFF000000);

    chooser->selectedcolor = 0xFF0000;
    // The colour is reset to red first so any change shows: just right of the black hit area,
    // inside the preview bar, and below the swatch nothing is chosen.
    for (const QPoint nothing : {QPoint(31, 70), QPoint(31, 60), QPoint(60, 20), QPoint(20, 75)}) {
        press(chooser, nothing.x(), nothing.y());
        EXPECT_EQ(chooser->selectedcolor, 0xFF0000u) << nothing.x() << "," << nothing.y();
    }

    // (40, 110) falls in the cyan swatch, column 1 of row 2, painted at (50, 120) above.
    press(chooser, 40, 110);
    EXPECT_EQ(chooser->selectedcolor, 0x00FFFFu);
    EXPECT_EQ(preview(chooser), 0xFF00FFFF);
    EXPECT_TRUE(chooser->isVisible()) << "the dialog stays open";
}

TEST_F(ColorChooserTest, EachWayOutReportsWhetherAColourWasConfirmed) {
    showModally(0xFF0000, [](WindowSelectColor* chooser) {
        EXPECT_EQ(preview(chooser), 0xFFFF0000) << "the caller's colour";
        press(chooser, 15, 115);  // white
        QTest::mouseClick(chooser->PBok, Qt::LeftButton);
    });
    WindowSelectColor* kept = WindowSelectColor::existing();
    EXPECT_TRUE(kept->NotCancelled);
    EXPECT_EQ(kept->selectedcolor, 0xFFFFFFu) << "the chooser itself reports pure white";
    EXPECT_FALSE(kept->isVisible());

    // A new modal showing starts from the colour the caller sets, not from the white chosen last
    // time.
    showModally(0x00FF00, [](WindowSelectColor* chooser) {
        EXPECT_EQ(preview(chooser), 0xFF00FF00) << "the caller's colour, not the last chosen";
        press(chooser, 105, 85);
        QTest::mouseClick(chooser->PBcancel, Qt::LeftButton);
    });
    EXPECT_EQ(WindowSelectColor::existing(), kept) << "hidden, not closed";
    EXPECT_FALSE(kept->NotCancelled);

    // Escape ends the dialog as Cancel; Return triggers the default OK button and confirms.
    showModally(0x00FF00,
                [](WindowSelectColor* chooser) { QTest::keyClick(chooser, Qt::Key_Escape); });
    EXPECT_FALSE(WindowSelectColor::instance()->NotCancelled);
    showModally(0x00FF00,
                [](WindowSelectColor* chooser) { QTest::keyClick(chooser, Qt::Key_Return); });
    EXPECT_TRUE(WindowSelectColor::instance()->NotCancelled);

    // The close box discards the dialog: the next step gets a new one, which reports Cancel.
    showModally(0x00FF00, [](WindowSelectColor* chooser) { chooser->close(); });
    // instance() here makes the new chooser, because close destroyed the previous one.
    EXPECT_FALSE(WindowSelectColor::instance()->NotCancelled);

    // "Other...": the desktop's picker decides, and either way the dialog ends.
    QString promptSeen;
    platform::Color startSeen = 0;
    // The stub records the prompt and starting colour the chooser passes, then answers 0x336699
    // and true, standing in for the desktop picker.
    platform::SetColorPicker([&](platform::Color& color, const QString& prompt) {
        promptSeen = prompt;
        startSeen = color;
        color = 0x336699;
        return true;
    });
    showModally(0x00FF00, [](WindowSelectColor* chooser) {
        QTest::mouseClick(chooser->PBother, Qt::LeftButton);
    });
    EXPECT_EQ(promptSeen, "Select Color...");
    EXPECT_EQ(startSeen, 0x00FF00u);
    EXPECT_TRUE(WindowSelectColor::instance()->NotCancelled);
    EXPECT_EQ(WindowSelectColor::instance()->selectedcolor, 0x336699u);
    EXPECT_FALSE(WindowSelectColor::instance()->isVisible());

    // A picker that returns false: the cyan swatch pressed before Other... does not count as
    // confirmed, and the dialog still closes.
    platform::SetColorPicker([](platform::Color&, const QString&) { return false; });
    showModally(0x00FF00, [](WindowSelectColor* chooser) {
        press(chooser, 40, 110);
        QTest::mouseClick(chooser->PBother, Qt::LeftButton);
    });
    EXPECT_FALSE(WindowSelectColor::instance()->NotCancelled);
    EXPECT_FALSE(WindowSelectColor::instance()->isVisible());
}

}  // namespace
