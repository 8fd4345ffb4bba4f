// The menu commands of the application object: the option switches with their notices and check
// marks, the window sizes, and the commands that show a window.

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "AppFixture.h"
#include "SpeFileBuilder.h"
#include "analysisareas/AnalysisAreas.h"
#include "app/AboutBox.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "plots/SetRangeWindow.h"
#include "plots/fplotcv.h"
#include "quant/QuantWindow.h"
#include "spectra/GlobalHere.h"
#include "spectra/SpeReader.h"

namespace {

// Runs the application's menu commands through choose and App's action methods, then checks check
// marks, the notices sent through the fixture's message sink, and the effects on the plot window,
// spectrum data and other windows. ObservingMessages wraps the recording sink so that each box
// also stores which watched items were checked at that moment. This lets tests tell whether a mark
// changes before or after its notice. SetUp installs that sink before startApplication runs. The
// window-size tests depend on the primary screen's usable top and skip themselves when it does not
// match.
const QString kNoticeSG = QStringLiteral("Switching Savitzky-Golay algorithm.\n\n");

// Records, with every box, the check marks of the items at the moment the box is shown.
class ObservingMessages : public RecordingMessages {
public:
    // Each name is looked up with MenuBar1::Item and dereferenced, so every watched name must
    // exist in the menu tree.
    QStringList watched;
    QStringList checkedAtBox;  // one text per box: the watched items checked then

    void message(const QString& text) override {
        // The snapshot is taken before delegating, so it records the marks at the moment the box
        // appears.
        observe();
        RecordingMessages::message(text);
    }
    bool confirm(const QString& text, platform::BoxIcon icon) override {
        observe();
        return RecordingMessages::confirm(text, icon);
    }

private:
    void observe() {
        QStringList on;
        for (const QString& name : watched) {
            if (MenuBar1::Item(name)->Checked()) on << name;
        }
        // Names are joined with commas in watched order, or an empty string when none are checked.
        checkedAtBox << on.join(u',');
    }
};

class MenuCommandsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The old sink is released before the observing one replaces it; messages owns the new
        // object.
        messages.reset();
        auto observing = std::make_unique<ObservingMessages>();
        // Non-owning pointer that stays valid while messages holds the object.
        observer = observing.get();
        messages = std::move(observing);
        // Started after the swap so the sink is in place before the application runs.
        startApplication();
    }

    // Dereferences Item's result, so the name must exist.
    static bool checked(const QString& name) { return MenuBar1::Item(name)->Checked(); }

    ObservingMessages* observer = nullptr;
};

TEST_F(MenuCommandsTest, DoubleBufferingAnnouncesBothWaysThenSwitches) {
    observer->watched = {"OptionsDoubleBuffering"};
    choose("OptionsDoubleBuffering");
    EXPECT_TRUE(checked("OptionsDoubleBuffering"));
    EXPECT_TRUE(window->HasBackColor());
    EXPECT_TRUE(window->Content()->autoFillBackground());
    // The content is painted with an opaque white background (0xFF, 0xFF, 0xFF).
    EXPECT_EQ(window->Content()->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
    choose("OptionsDoubleBuffering");
    EXPECT_FALSE(checked("OptionsDoubleBuffering"));
    EXPECT_FALSE(window->HasBackColor());

    EXPECT_EQ(messages->texts(),
              (QStringList{"Turning on double buffering.\n\nThis 'may' help with some flickering "
                           "on Windows computers. Applies immediately.",
                           "Turning off double buffering.\n\nApplies immediately."}));
    // The first box saw the item unchecked and the second saw it checked, so in each direction the
    // mark flips only after the notice.
    EXPECT_EQ(observer->checkedAtBox, (QStringList{"", "OptionsDoubleBuffering"}))
        << "the check mark changes after the notice";
    for (const auto& entry : messages->entries()) {
        EXPECT_EQ(entry.kind, RecordingMessages::Kind::Message) << "OK alone";
    }
}

TEST_F(MenuCommandsTest, SavitzkyGolayItemsKeepExactlyOneCheckedAndAnnounceAChange) {
    const QStringList group = {"menuSGused", "menuSGmanual", "menuSGpreferred"};
    observer->watched = group;
    // menuSGused is checked after start-up, so choosing it shows nothing.
    choose("menuSGused");
    EXPECT_EQ(messages->texts(), QStringList()) << "already checked: nothing";

    // The cases run used, then manual, then preferred, then back to used, so every choice is a
    // real change and the group ends as it began.
    const std::vector<std::pair<QString, QString>> cases = {
        {"menuSGmanual",
         "This is the Savitzky-Golay algorithm described in the vendor manual. Applies only to "
         "newly opened spectra."},
        {"menuSGpreferred",
         "This is my preferred Savitzky-Golay algorithm. Applies only to newly opened spectra."},
        {"menuSGused",
         "This is the Savitzky-Golay algorithm actually used in the vendor software. Applies "
         "only to newly opened spectra."},
    };
    for (const auto& [name, explanation] : cases) {
        ASSERT_TRUE(MenuBar1::Item(name)->Enabled()) << name.toStdString() << " can be chosen";
        // Cleared so that each iteration compares only its own notice and snapshot.
        messages->clear();
        observer->checkedAtBox.clear();
        choose(name);
        EXPECT_EQ(messages->texts(), QStringList{kNoticeSG + explanation});
        EXPECT_EQ(checkedOf(group), QStringList{name});
        // The opposite of double buffering: the new variant is checked by the time its notice
        // appears.
        EXPECT_EQ(observer->checkedAtBox, QStringList{name}) << "checked before the notice";
        choose(name);
        // Still one text, so the repeated choice added no box.
        EXPECT_EQ(messages->texts().size(), 1) << "choosing it again says nothing";
    }
}

TEST_F(MenuCommandsTest, ANewVariantAppliesOnlyToSpectraLoadedAfterwards) {
    const QString path = writeSpe("a.spe", 1, 100, 40);
    load({path});
    // A copy, so the comparisons below see the values from before the switch.
    const classPlotData first = GlobalHere::DataArray[0];

    choose("menuSGmanual");
    EXPECT_EQ(GlobalHere::DataArray[0].y, first.y) << "loaded spectra are not recomputed";
    // Loading the same file again appends a second spectrum at index 1; index 0 keeps the old
    // variant's values.
    load({path});

    EXPECT_EQ(GlobalHere::DataArray[0].y, first.y);
    // Reads the same bytes directly with the Manual variant as the reference for the new spectrum.
    const SpeReadResult manual =
        ReadSpeFile("a.spe", folder->read("a.spe"), SgVariant::Manual, SpatialData{});
    ASSERT_EQ(manual.spectra.size(), 1u);
    EXPECT_EQ(GlobalHere::DataArray[1].y, manual.spectra[0]->y);
    EXPECT_NE(GlobalHere::DataArray[1].y[kDerivativeRow], first.y[kDerivativeRow])
        << "the variants differ at the ends of the run";
}

TEST_F(MenuCommandsTest, SG7SmoothingSwitchesTheUpperPlotsRowAndItsEnvelope) {
    // A spike: its raw count stands far above its smoothing.
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 40}}, 1);
    // One sample is raised to 1e6 so the raw row and the smoothed row differ sharply.
    b.values[20] = 1.0e6f;
    load({folder->write("spike.spe", b.bytes())});
    const classPlotData& s = GlobalHere::DataArray[0];
    ASSERT_GT(s.value(kRawRow, 120), 2 * s.value(kSmoothedRow, 120));
    fplotcv* raw = window->rawplot;
    // Before the switch the upper plot shows the smoothed row, so its maxima follow that row.
    ASSERT_EQ(raw->MaxValues[120], s.value(kSmoothedRow, 120));

    // The option starts checked, so this first choice turns it off: row 0, the raw counts, without
    // the "[sg7]" label.
    choose("ToolsSG7Smooth");
    EXPECT_FALSE(checked("ToolsSG7Smooth"));
    EXPECT_EQ(raw->ItemToPlot, 0);
    EXPECT_EQ(raw->Ylabel, QStringLiteral("E N(E)"));
    EXPECT_EQ(raw->MaxValues[120], s.value(kRawRow, 120)) << "raw counts are not clipped";
    EXPECT_GE(raw->MaxY, s.value(kRawRow, 120));

    // Turning it back on restores row 1 and the label suffix.
    choose("ToolsSG7Smooth");
    EXPECT_TRUE(checked("ToolsSG7Smooth"));
    EXPECT_EQ(raw->ItemToPlot, 1);
    EXPECT_EQ(raw->Ylabel, QStringLiteral("E N(E)   [sg7]"));
    EXPECT_EQ(raw->MaxValues[120], s.value(kSmoothedRow, 120));
    EXPECT_EQ(window->diffplot->ItemToPlot, 2) << "the lower plot is not touched";
    EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(MenuCommandsTest, AlwaysShowLineAndHighlightLineWidths) {
    choose("ToolsAlwaysShowLine");
    EXPECT_TRUE(checked("ToolsAlwaysShowLine"));
    choose("ToolsAlwaysShowLine");
    EXPECT_FALSE(checked("ToolsAlwaysShowLine"));

    const QStringList widths = {"HighlightLineWidth1", "HighlightLineWidth2",
                                "HighlightLineWidth3"};
    // Indexes widths with n - 1; the repeated 2 checks the case where the chosen width is already
    // checked.
    for (const int n : {1, 3, 2, 2}) {
        const QString name = widths.at(n - 1);
        const int rawPaints = window->rawplot->PaintCount();
        const int diffPaints = window->diffplot->PaintCount();
        choose(name);
        EXPECT_EQ(window->HighlightLineWidth, n);
        EXPECT_EQ(checkedOf(widths), QStringList{name});
        // Both plots repaint, also when the chosen width was already checked.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window->rawplot->PaintCount() > rawPaints &&
                   window->diffplot->PaintCount() > diffPaints;
        }));
    }
    EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(MenuCommandsTest, SingleSpectrumModeAsksOnlyWhenSwitchedOn) {
    const QString notice = QStringLiteral(
        "Enable Single Spectrum Mode\n\nIn this mode all previously loaded spectra are "
        "automatically closed whenever new spectra are opened.");
    App* app = App::instance();
    // Only the next confirm is answered with Cancel.
    messages->answerNext(false);
    // The action returns true in all three calls, whatever the answer.
    EXPECT_TRUE(app->_OptionsSingleSpectrum_Action());
    EXPECT_FALSE(checked("OptionsSingleSpectrum")) << "Cancel leaves it off";
    // No answer is queued, so this confirm is accepted and the mark is set.
    EXPECT_TRUE(app->_OptionsSingleSpectrum_Action());
    EXPECT_TRUE(checked("OptionsSingleSpectrum"));
    // Switching it off shows no box, which leaves exactly two notices.
    EXPECT_TRUE(app->_OptionsSingleSpectrum_Action());
    EXPECT_FALSE(checked("OptionsSingleSpectrum"));

    EXPECT_EQ(messages->texts(), (QStringList{notice, notice})) << "no notice when switched off";
    for (const auto& entry : messages->entries()) {
        EXPECT_EQ(entry.kind, RecordingMessages::Kind::Confirm) << "OK and Cancel";
        EXPECT_EQ(entry.icon, platform::BoxIcon::None);
    }
}

TEST_F(MenuCommandsTest, MinSizeKeepsThePositionAndStdSizeGoesToTheLeftEdge) {
    window->setContentSize(1000, 700);
    window->setLeft(120);
    window->setTop(90);
    // Moves are applied asynchronously, so the test waits until the position is in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Left() == 120 && window->Top() == 90; }));

    choose("WindowMinSize");
    // Min Size gives a 765 by 638 content area and keeps the 120, 90 position.
    EXPECT_EQ(window->Content()->size(), QSize(765, 638));
    EXPECT_EQ(window->Left(), 120);
    EXPECT_EQ(window->Top(), 90);

    choose("WindowStdSize");
    // Std Size gives a 1300 by 850 content area.
    EXPECT_EQ(window->Content()->size(), QSize(1300, 850));
    // The offscreen platform keeps a window's 2-pixel frame on the screen.
    EXPECT_NEAR(window->Left(), 0, 2);
}

// The top of the screen's usable area; the tests below run on a screen without a panel above
// that area (the default) and again on one below a 22-pixel panel (LowScreenBelowPanel.json).
int UsableTop() {
    // availableGeometry leaves out panels, so its top is 22 below a 22-pixel panel.
    return QGuiApplication::primaryScreen()->availableGeometry().top();
}

TEST_F(MenuCommandsTest, StdSizeWithoutAPanelKeepsTheMenuBarOnTheScreen) {
    if (UsableTop() != 0) GTEST_SKIP() << "needs a screen whose usable area starts at its top";
    window->setTop(300);
    choose("WindowStdSize");
    // Twice the usable top, 0, would put the menu bar above the screen: the window goes just
    // low enough for its frame and menu bar, and Window > "Min Size" can still be reached.
    EXPECT_EQ(window->frameGeometry().top(), 0);
    const int menuBarTop = window->menuBar()->mapToGlobal(QPoint(0, 0)).y();
    EXPECT_GE(menuBarTop, 0);
    // Top is the content area's top, which lies directly beneath the menu bar.
    EXPECT_EQ(window->Top(), menuBarTop + window->menuBar()->height());
    EXPECT_GT(window->Top(), 0);
}

TEST_F(MenuCommandsTest, StdSizeBelowAPanelGoesToTwiceTheUsableTop) {
    if (UsableTop() != 22) GTEST_SKIP() << "needs a screen whose usable area starts at y = 22";
    window->setTop(300);
    choose("WindowStdSize");
    // Room for the window's 2-pixel frame and its menu bar between 22 and 44.
    ASSERT_LE(window->menuBar()->height() + 2, 22);
    // Twice the usable top: 2 × 22 = 44.
    EXPECT_EQ(window->Top(), 44);
    // The frame stays at or below the panel's bottom edge.
    EXPECT_GE(window->frameGeometry().top(), 22);
}

TEST_F(MenuCommandsTest, WindowCommandsShowTheirWindows) {
    load({writeSpe("a.spe")});
    window->QuantLB->AddRow(QString());

    choose("ToolsPeriodicTable");
    EXPECT_TRUE(PeriodicTable::instance()->isVisible());
    choose("WindowResults");
    EXPECT_TRUE(QuantWindow::instance()->isVisible());
    choose("WindowAnalysisAreas");
    EXPECT_TRUE(AnalysisAreas::instance()->isVisible());

    choose("ToolsSetPreferredRange");
    ASSERT_NE(SetRangeWindow::existing(), nullptr);
    EXPECT_TRUE(SetRangeWindow::existing()->isVisible());
    // Closed so the range window does not stay open for the About box below.
    SetRangeWindow::existing()->close();

    // The About box is modal, but the command returns while it is open.
    choose("HelpAboutVelmora");
    // The command has already returned while the modal box is still shown.
    ASSERT_TRUE(AboutBox::existing() != nullptr);
    EXPECT_TRUE(AboutBox::instance()->isVisible());
    EXPECT_TRUE(AboutBox::instance()->isModal());
    EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(MenuCommandsTest, WindowCommandsBringAMinimisedWindowBackToTheFront) {
    load({writeSpe("a.spe")});
    window->QuantLB->AddRow(QString());
    struct Case {
        const char* how;
        std::function<void()> command;
        std::function<QWidget*()> shown;  // the window once the command has made it
    };
    // Builds a command that captures the item name for later calls.
    const auto chooseItem = [](const char* name) { return [name] { choose(name); }; };
    const std::vector<Case> cases = {
        {"Ctrl+4", [this] { QTest::keyClick(window, Qt::Key_4, Qt::ControlModifier); },
         [] { return PeriodicTable::existing(); }},
        {"Periodic Table", chooseItem("ToolsPeriodicTable"),
         [] { return PeriodicTable::existing(); }},
        {"Analysis Areas", chooseItem("WindowAnalysisAreas"),
         [] { return AnalysisAreas::existing(); }},
        {"Quantification", chooseItem("WindowResults"), [] { return QuantWindow::existing(); }},
        {"Set Preferred Range", chooseItem("ToolsSetPreferredRange"),
         [] { return SetRangeWindow::existing(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.command();
        // Looked up only after the first command, which may be the one that creates the window.
        QWidget* shown = c.shown();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        // Minimised, and the main window in front, as the user leaves it.
        shown->showMinimized();
        ASSERT_TRUE(shown->isMinimized());
        // The main window is active, so the second command has to restore the window and bring it
        // to the front.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        c.command();
        EXPECT_FALSE(shown->isMinimized());
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
        // The restored window, not the main window, must end up as the active one.
        EXPECT_EQ(QApplication::activeWindow(), shown);
    }
}

}  // namespace
