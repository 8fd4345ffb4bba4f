// Tools > "Add Selected Spectra" and "Average Selected Spectra": the names offered in the naming
// dialog, the counter shared by both, the new row appended checked and selected, and its values
// as the core computes them from the checked spectra with the chosen smoothing variant.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "app/PlotWindow.h"
#include "plots/fplotcv.h"
#include "spectra/AddAverage.h"
#include "spectra/AverageWindow.h"
#include "spectra/GlobalHere.h"

namespace {

class AddAverageCommandTest : public StartedAppFixture {
protected:
    // Chooses the command; the naming dialog, once shown, has its offered texts recorded and is
    // answered with OK (after `edit`) or Cancel.
    void chooseAndAnswer(const char* item, bool ok = true,
                         const std::function<void(AverageWindow*)>& edit = {}) {
        offered.clear();
        dialogShown = false;
        // The zero-interval timer fires from the event loop that runs while choose() is still in
        // progress, so the dialog is answered before choose() returns; ticks before the dialog is
        // visible do nothing.
        auto* poll = new QTimer(window);
        poll->setInterval(0);
        QObject::connect(poll, &QTimer::timeout, window, [this, poll, ok, edit] {
            AverageWindow* dialog = AverageWindow::instance();
            if (!dialog->isVisible()) return;
            // Stopped, and deleted later rather than at once, because this runs inside the timer's
            // own timeout; each call answers at most one dialog.
            poll->stop();
            poll->deleteLater();
            dialogShown = true;
            // Recorded before `edit` runs, so these are the texts the dialog offered, not anything
            // the test typed.
            offered = QStringList{dialog->RadioButton1->text(), dialog->RadioButton2->text(),
                                  dialog->RadioButton3->text(), dialog->EF4->text()};
            if (edit) edit(dialog);
            QTest::mouseClick(ok ? dialog->PBok : dialog->PBcancel, Qt::LeftButton);
        });
        poll->start();
        choose(QString::fromLatin1(item));
        // No dialog appeared, so the timer is still polling; deleting it keeps it from answering
        // the dialog of a later call.
        if (!dialogShown) delete poll;
    }

    QStringList offered;
    bool dialogShown = false;
};

TEST_F(AddAverageCommandTest, OfferedNamesAndTheCounterSharedByBothCommands) {
    load({writeSpe("film.spe", 2)});
    setChecks("01");
    messages->clear();

    chooseAndAnswer("ToolsAddSelectedSpectra", false);
    // Only "film (2)" is checked, so the last two offers are built from its name; 001 is the
    // counter's next value.
    EXPECT_EQ(offered, (QStringList{"Sum 001", "Summed Spectrum 001", "film (2) Sum", "film (2)"}));
    EXPECT_EQ(rows(), (QStringList{"film (1)", "film (2)"})) << "Cancel adds nothing";
    EXPECT_EQ(GlobalHere::DataArray.size(), 2);
    EXPECT_EQ(window->SumOutCounter, 1) << "a cancelled call uses up its number";
    EXPECT_TRUE(window->OKtoActOnLBchanges);

    chooseAndAnswer("ToolsAverageSelectedSpectra");
    EXPECT_EQ(offered,
              (QStringList{"Avg 002", "Average Spectrum 002", "film (2) Avg", "film (2)"}));
    EXPECT_EQ(rows(), (QStringList{"film (1)", "film (2)", "Avg 002"}));
    // The new row is appended checked, while "film (1)" stays unchecked.
    EXPECT_EQ(checks(), QStringLiteral("011"));
    EXPECT_EQ(window->LB->ListIndex(), 2) << "the new row is selected";
    EXPECT_EQ(GlobalHere::DataArray.size(), 3);
    EXPECT_TRUE(GlobalHere::DataArray[2].ShowItem);
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(2 of 3 Selected)"));
    EXPECT_TRUE(window->OKtoActOnLBchanges);
    EXPECT_EQ(messages->texts(), QStringList());

    // A name typed into the field, even one that another row bears.
    chooseAndAnswer("ToolsAddSelectedSpectra", true, [](AverageWindow* dialog) {
        // Row 0 already bears this name; the new row is added under it all the same.
        QTest::keyClicks(dialog->EF4, QStringLiteral("film (1)"));
    });
    EXPECT_EQ(offered.at(0), QStringLiteral("Sum 003"));
    EXPECT_EQ(rows().last(), QStringLiteral("film (1)"));
    EXPECT_EQ(window->LB->ListIndex(), 3);

    // No checked row: no dialog, and the counter stays.
    setChecks("0000");
    chooseAndAnswer("ToolsAddSelectedSpectra");
    EXPECT_FALSE(dialogShown);
    // Three numbers were used: 001 by the cancelled sum, 002 by the average, 003 by the typed
    // name.
    EXPECT_EQ(window->SumOutCounter, 3);
    EXPECT_EQ(rows().size(), 4);
}

TEST_F(AddAverageCommandTest, NewSpectrumIsTheCoresSumOfTheCheckedSpectraWithTheChosenVariant) {
    // Three 40-point spectra: a at 100 to 139 eV, b at 500 to 539 eV, c at 120 to 159 eV. Only a
    // and c get checked, and the manual variant is chosen so that it matches the core call below.
    load({writeSpe("a.spe", 1, 100, 40), writeSpe("b.spe", 1, 500, 40),
          writeSpe("c.spe", 1, 120, 40)});
    choose(QStringLiteral("menuSGmanual"));
    setChecks("101");
    messages->clear();

    for (const bool average : {false, true}) {
        const classPlotData* a = &GlobalHere::DataArray[0];
        const classPlotData* c = &GlobalHere::DataArray[2];
        chooseAndAnswer(average ? "ToolsAverageSelectedSpectra" : "ToolsAddSelectedSpectra");
        // upperBound() is the last index, where the new spectrum was appended.
        const classPlotData& made = GlobalHere::DataArray[GlobalHere::DataArray.upperBound()];

        const classPlotData* checked[] = {a, c};
        // The core function runs on the same two records with the same variant, so whole arrays
        // are compared rather than a few points.
        const auto expected = AddOrAverageSpectra(checked, average, SgVariant::Manual).spectrum;
        EXPECT_EQ(made.y, expected->y);
        EXPECT_EQ(made.ValueUsed, expected->ValueUsed);
        // By hand: one spectrum alone below 120 eV, both from 120 to 139 eV, none at 500 eV.
        EXPECT_EQ(made.value(kRawRow, 110), a->value(kRawRow, 110));
        const double both = a->value(kRawRow, 125) + c->value(kRawRow, 125);
        EXPECT_EQ(made.value(kRawRow, 125), average ? both / 2 : both);
        EXPECT_FALSE(made.hasValue(500));
        // Both plots' envelopes cover every loaded spectrum, the new one included.
        double rawTop = -1e300;
        double diffTop = -1e300;
        for (const auto& record : GlobalHere::DataArray) {
            // Records with nothing at 125 eV, such as b, are skipped.
            if (!record->hasValue(125)) continue;
            rawTop = std::max(rawTop, record->value(kSmoothedRow, 125));
            diffTop = std::max(diffTop, record->value(kDerivativeRow, 125));
        }
        EXPECT_EQ(window->rawplot->MaxValues[125], rawTop);
        EXPECT_EQ(window->diffplot->MaxValues[125], diffTop);
        EXPECT_GE(rawTop, made.value(kSmoothedRow, 125));
        // After the sum, the four rows get "1010"; after the average, the five get "10100". Only a
        // and c stay checked, so both passes combine the same two spectra.
        setChecks(average ? "10100" : "1010");
    }
    EXPECT_EQ(rows(), (QStringList{"a (1)", "b (1)", "c (1)", "Sum 001", "Avg 002"}));
    EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(AddAverageCommandTest, AShortRunIsAnnouncedAndStillAppended) {
    load({writeSpe("short.spe", 1, 200, 8)});
    messages->clear();
    chooseAndAnswer("ToolsAddSelectedSpectra");
    EXPECT_EQ(messages->texts(), QStringList{"warning from addspectra"});
    EXPECT_EQ(rows(), (QStringList{"short (1)", "Sum 001"}));
    // Eight points from 200 eV cover 200 to 207 eV, so the sum ends at 207 eV.
    EXPECT_TRUE(GlobalHere::DataArray[1].hasValue(207));
    EXPECT_FALSE(GlobalHere::DataArray[1].hasValue(208));
}

TEST_F(AddAverageCommandTest, ASumTooLargeForANumberIsReportedAndAddsNoRow) {
    appendRows({"huge (1)", "huge (2)"}, /*checked=*/true, [] {
        auto record = std::make_shared<classPlotData>();
        for (int e = 100; e < 140; ++e) {
            record->ValueUsed[e] = true;
            // Each record holds 1e308 at 120 eV; their sum, 2e308, exceeds the largest double,
            // about 1.8e308.
            record->y[kRawRow][e] = e == 120 ? 1e308 : 1.0;
        }
        return record;
    });
    chooseAndAnswer("ToolsAddSelectedSpectra");
    // The naming dialog still appears; the overflow is then reported as a message, and no row
    // follows.
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(messages->texts(),
              QStringList{"The spectra were not added: at 120 eV the result is too large for a "
                          "number."});
    EXPECT_EQ(rows(), (QStringList{"huge (1)", "huge (2)"}));
    EXPECT_EQ(GlobalHere::DataArray.size(), 2);
    EXPECT_EQ(window->SumOutCounter, 1) << "the number is used up, as by a cancel";
    EXPECT_TRUE(window->OKtoActOnLBchanges);
}

}  // namespace
