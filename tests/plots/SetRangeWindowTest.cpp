// The preferred-range dialog on its own: it reads the plot it is given and hands the ends back to
// whoever opened it, with no main window around.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "RecordingMessages.h"
#include "plots/PlotModel.h"
#include "plots/SetRangeWindow.h"

namespace {

class SetRangeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        upper.MinXValue = 100;
        upper.MaxXValue = 2000;
        upper.PreferredMinAuto = false;
        upper.PreferredMinValue = 400;
    }
    void TearDown() override {
        SetRangeWindow::destroyInstance();
        QApplication::processEvents();
    }
    SetRangeWindow* open() {
        return SetRangeWindow::instance(
            nullptr, upper, [this](const PlotRules::PreferredEnds& e) { handed.push_back(e); });
    }

    RecordingMessages messages;
    PlotModel upper;
    std::vector<PlotRules::PreferredEnds> handed;
};

}  // namespace

TEST_F(SetRangeWindowTest, ShowsThePlotItIsGivenAndHandsTheEndsBackAtOk) {
    SetRangeWindow* d = open();
    EXPECT_FALSE(d->CBmin->isChecked());
    EXPECT_EQ(d->EFmin->text(), "400");
    EXPECT_TRUE(d->CBmax->isChecked());
    EXPECT_EQ(d->EFmax->text(), "2000");
    EXPECT_EQ(SetRangeWindow::instance(nullptr, upper, {}), d) << "the open dialog again";

    // "Auto" shows the data's end as the plot has it at the click.
    upper.MaxXValue = 2500;
    d->CBmax->click();
    d->CBmax->click();
    EXPECT_EQ(d->EFmax->text(), "2500");

    d->EFmin->setText("5000");
    d->PBok->click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].min, 3501);
    EXPECT_FALSE(handed[0].max.has_value());
    EXPECT_EQ(SetRangeWindow::existing(), nullptr);
    EXPECT_EQ(upper.PreferredMinValue, 400) << "the dialog writes into no plot itself";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SetRangeWindowTest, ClosedWithoutOkHandsNothingBack) {
    SetRangeWindow* d = open();
    d->EFmin->setText("900");
    d->close();
    QApplication::processEvents();
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(SetRangeWindow::existing(), nullptr);
}
