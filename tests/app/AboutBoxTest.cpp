/*
 * Checks the about box built from the shared application name, description and credit, with fonts
 * taken from a family list the test supplies: its title, size, texts, colour, fonts and layout. A
 * second test checks that Escape leaves the box alive while OK deletes it, and that the next
 * request builds a new box that reads the globals again. Each test ends by destroying the box and
 * putting the platform's font reader back, so neither a box nor the test's font list reaches later
 * tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/AboutBox.h"
#include "platform/Environment.h"
#include "platform/WidgetMessages.h"
#include "spectra/GlobalUniversal.h"

namespace {

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalUniversal::AppName = "Velmora";
        GlobalUniversal::AppDescription =
            "A program to read Auger electron energy spectra files from scanning Auger instruments.";
        GlobalUniversal::AppAuthor = "Written by the Velmora developers.";
        // "Serif Only" is offered first, yet the first test expects the labels in "DejaVu Sans",
        // the second family.
        platform::SetFontFamilyReader([] { return QStringList{"Serif Only", "DejaVu Sans"}; });
    }
    void TearDown() override {
        AboutBox::destroyInstance();
        platform::InstallWidgetPlatform();  // the installed fonts again, for the tests after this
    }
};

QColor textColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

}  // namespace

TEST_F(AboutBoxTest, ShowsNameVersionDescriptionAndCreditInTheTitleColour) {
    AboutBox* box = AboutBox::instance();
    box->show();
    EXPECT_EQ(box->windowTitle(), "About Velmora");
    EXPECT_EQ(box->size(), QSize(327, 234));
    EXPECT_EQ(box->STtitle->text(), "Velmora");
    EXPECT_EQ(box->STversion->text(), QStringLiteral("Version %1.%2.%3")
                                          .arg(VELMORA_VERSION_MAJOR)
                                          .arg(VELMORA_VERSION_MINOR)
                                          .arg(VELMORA_VERSION_PATCH));
    const QStringList lines = box->STdescription->text().split('\n');
    // Stops here on a wrong count, so the three checks below never index past the list.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], GlobalUniversal::AppDescription);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], GlobalUniversal::AppAuthor);

    const QColor blue(70, 98, 176);
    EXPECT_EQ(textColor(box->STtitle), blue);
    EXPECT_EQ(textColor(box->STdescription), blue);
    EXPECT_EQ(textColor(box->STversion), blue);
    EXPECT_EQ(box->STtitle->font().family(), "DejaVu Sans");
    EXPECT_EQ(box->STdescription->font().family(), "DejaVu Sans");
    EXPECT_TRUE(box->STtitle->font().bold());
    EXPECT_EQ(box->STtitle->font().pixelSize(), 24);

    // The version stands right-aligned under the title's right end.
    EXPECT_EQ(box->STversion->geometry(), QRect(145, 46, 162, 14));
    EXPECT_TRUE(box->STversion->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(box->PushButton1->text(), "OK");
    EXPECT_TRUE(box->PushButton1->isDefault());
}

TEST_F(AboutBoxTest, OkClosesTheBoxAndTheNextUseMakesAFreshOne) {
    QPointer<AboutBox> first = AboutBox::instance();
    first->show();
    QTest::keyClick(first, Qt::Key_Escape);
    // Runs pending deleteLater deletions now, so the guarded pointer shows at once whether the key
    // deleted the box.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull()) << "only OK closes the box";
    QTest::mouseClick(first->PushButton1, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(AboutBox::existing() != nullptr);

    // Changed only after the first box is gone; the second box's text then proves it was built
    // anew rather than reused.
    GlobalUniversal::AppAuthor = "Another credit.";
    AboutBox* second = AboutBox::instance();
    EXPECT_TRUE(second->STdescription->text().endsWith("Another credit."));
}
