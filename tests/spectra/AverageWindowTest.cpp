/*
 * Drives the AverageWindow name dialog through its shared instance with real clicks and key
 * presses. It checks the layout, which of five choices is turned on, the returned SelectedName and
 * the remembered PreviouslySelectedItem. SetUp and TearDown destroy the instance, so each test
 * starts fresh and no remembered choice carries over into another test. The offer helper repeats
 * the caller's steps: Offer the names, clear SelectedName, show, activate. OK then fills
 * SelectedName and hides the window, while Cancel or Escape leave the name empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeySequence>
#include <QTest>

#include "spectra/AverageWindow.h"

namespace {

class AverageWindowTest : public ::testing::Test {
protected:
    void SetUp() override { AverageWindow::destroyInstance(); }
    void TearDown() override { AverageWindow::destroyInstance(); }

    // What the caller does before every show: three offered names and the base name.
    static AverageWindow* offer(const QString& r1, const QString& r2, const QString& r3,
                                const QString& base) {
        AverageWindow* w = AverageWindow::instance();
        w->Offer(r1, r2, r3, base);
        // Cleared so that a cancelled show can be told apart from an earlier OK, since Cancel and
        // Escape leave it empty.
        w->SelectedName.clear();
        w->show();
        // Activated so that focus checks, such as EF4 holding focus on first use, see the dialog
        // as the active window.
        w->activateWindow();
        return w;
    }
    // Clicks a radio button on its indicator, which every style counts as a hit.
    static void click(QRadioButton* button) {
        // x = 8 aims at the indicator at the left edge, halfway down the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    static AverageWindow* offerSum(int counter) {
        // Counter 1 becomes "001", matching the names OfferedSpectrumNames produces for sums.
        const QString n = QString::number(counter).rightJustified(3, u'0');
        return offer("Sum " + n, "Summed Spectrum " + n, "film (2) Sum", "film (2)");
    }
};

}  // namespace

TEST_F(AverageWindowTest, DesignOfTheDialog) {
    AverageWindow* w = AverageWindow::instance();
    EXPECT_EQ(w->windowTitle(), "Select Name...");
    EXPECT_EQ(w->size(), QSize(300, 246));
    EXPECT_EQ(w->StaticText1->text(), "The resulting spectrum will be:");
    EXPECT_EQ(w->PBok->geometry(), QRect(200, 206, 80, 20));
    EXPECT_EQ(w->PBcancel->geometry(), QRect(108, 206, 80, 20));
    EXPECT_EQ(w->EF4->geometry(), QRect(45, 140, 235, 22));
    EXPECT_EQ(w->EF5->geometry(), QRect(45, 172, 235, 22));
    EXPECT_TRUE(w->PBok->isDefault());
    // Before any OK, the remembered choice is the first button.
    EXPECT_EQ(w->PreviouslySelectedItem, 1);
    EXPECT_TRUE(w->SelectedName.isEmpty());
}

TEST_F(AverageWindowTest, FirstUseOffersTheFirstNameWithTheBaseNameSelectedForTyping) {
    AverageWindow* w = offerSum(1);
    EXPECT_TRUE(w->RadioButton1->isChecked());
    // The fourth field gets focus with its base name selected, so typed text replaces it, as
    // TypingIntoTheBaseNameChoosesIt relies on.
    EXPECT_EQ(w->focusWidget(), w->EF4);
    EXPECT_EQ(w->EF4->selectedText(), "film (2)");
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    EXPECT_EQ(w->SelectedName, "Sum 001");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(AverageWindowTest, TheChoiceOfTheLastOkIsOfferedAgain) {
    AverageWindow* w = offerSum(1);
    click(w->RadioButton3);
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    EXPECT_EQ(w->SelectedName, "film (2) Sum");
    // OK stores the chosen number, and the next show turns that button on again.
    EXPECT_EQ(w->PreviouslySelectedItem, 3);

    w = offerSum(2);
    EXPECT_TRUE(w->RadioButton3->isChecked());
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    EXPECT_EQ(w->SelectedName, "film (2) Sum");
}

TEST_F(AverageWindowTest, AnAmpersandInAnOfferedNameIsShownAndReturnedAsItIs) {
    AverageWindow* w = offer("Sum 001", "Summed Spectrum 001", "Fe&Ni (1) Sum", "Fe&Ni (1)");
    // Caption gives the option's text with the ampersand as it is, while the button's own text
    // must not turn it into a shortcut.
    EXPECT_EQ(w->Caption(3), "Fe&Ni (1) Sum");
    // No keyboard shortcut is made of it.
    EXPECT_TRUE(QKeySequence::mnemonic(w->RadioButton3->text()).isEmpty());
    click(w->RadioButton3);
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    EXPECT_EQ(w->SelectedName, "Fe&Ni (1) Sum");
}

TEST_F(AverageWindowTest, TypedNamesAreTrimmedAtTheEndsOnly) {
    AverageWindow* w = offerSum(1);
    w->EF5->setFocus();
    QTest::keyClicks(w->EF5, "  my  sum ");
    // Typing into a field turns on its radio button without a click.
    EXPECT_TRUE(w->RadioButton5->isChecked());
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    // Blanks at both ends are trimmed and the double blank inside is kept; the field itself keeps
    // the raw text, as the next show reveals.
    EXPECT_EQ(w->SelectedName, "my  sum");
    EXPECT_EQ(w->PreviouslySelectedItem, 5);

    // The next show turns the fifth button on and selects its earlier text.
    w = offerSum(2);
    EXPECT_TRUE(w->RadioButton5->isChecked());
    EXPECT_EQ(w->EF5->selectedText(), "  my  sum ");
}

TEST_F(AverageWindowTest, TypingIntoTheBaseNameChoosesIt) {
    AverageWindow* w = offerSum(1);
    QTest::keyClicks(w->EF4, "renamed");  // replaces the selected base name
    EXPECT_TRUE(w->RadioButton4->isChecked());
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    EXPECT_EQ(w->SelectedName, "renamed");
    EXPECT_EQ(w->PreviouslySelectedItem, 4);
}

TEST_F(AverageWindowTest, ABlankFieldGivesAnEmptyNameButIsRemembered) {
    AverageWindow* w = offerSum(1);
    w->EF4->clear();
    QTest::keyClicks(w->EF4, "   ");
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    // Blanks trim to an empty name, the same value Cancel gives, yet item 4 is still remembered.
    EXPECT_EQ(w->SelectedName, "");
    EXPECT_EQ(w->PreviouslySelectedItem, 4);
}

TEST_F(AverageWindowTest, CancelAndEscapeGiveNothingAndKeepTheRememberedChoice) {
    AverageWindow* w = offerSum(1);
    click(w->RadioButton2);
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    ASSERT_EQ(w->PreviouslySelectedItem, 2);

    w = offerSum(2);
    click(w->RadioButton1);
    QTest::mouseClick(w->PBcancel, Qt::LeftButton);
    EXPECT_EQ(w->SelectedName, "");
    EXPECT_FALSE(w->isVisible());
    // Cancel does not store the first button that was just clicked; the remembered 2 survives and
    // is offered on the next show.
    EXPECT_EQ(w->PreviouslySelectedItem, 2);

    w = offerSum(3);
    EXPECT_TRUE(w->RadioButton2->isChecked());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(w->SelectedName, "");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(AverageWindowTest, BecomingActiveAgainDoesNotUndoAnUnconfirmedChoice) {
    AverageWindow* w = offerSum(1);
    click(w->RadioButton2);
    // The user switches to another window and back while the dialog is open.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(w, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    EXPECT_TRUE(w->RadioButton2->isChecked());
    QTest::mouseClick(w->PBok, Qt::LeftButton);
    EXPECT_EQ(w->SelectedName, "Summed Spectrum 001");
}
