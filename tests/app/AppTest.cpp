// The application object: the start state of the options, menu enabling by state, documents
// handed over by the desktop shell and the activation colour of the "Spectra" label.

#include <QApplication>
#include <QFileOpenEvent>
#include <QTest>

#include "AppFixture.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/PlotWindow.h"
#include "spectra/GlobalHere.h"
#include "spectra/GlobalUniversal.h"

namespace {

// Items enabled only while the spectra list has rows: all are off at start, all on after a load,
// and all off again after Clear All.
const QStringList kNeedSpectra = {
    "ToolsAddSelectedSpectra",   "ToolsAverageSelectedSpectra",
    "ToolsExportSpectra",        "ToolsAllElementLines",
    "ToolsStandardElementLines", "ToolsNoElementLines",
    "ToolsShowFullXRange",       "ToolsShowPreferredXRange",
    "ToolsSetPreferredRange",    "ToolsPeriodicTable",
    "ToolsAllSpectra",           "ToolsNoSpectra",
    "WindowAnalysisAreas",       "EditClearAll",
};

// Items with a handler of the application and no rule of their own: always enabled.
const QStringList kAlwaysEnabled = {
    "FileSaveAsImage",        "FileQuit",
    "ToolsSG7Smooth",         "ToolsAlwaysShowLine",
    "OptionsDoubleBuffering", "menuSGused",
    "menuSGmanual",           "menuSGpreferred",
    "HighlightLineWidth1",    "HighlightLineWidth2",
    "HighlightLineWidth3",    "OptionsSingleSpectrum",
    "WindowMinSize",          "WindowStdSize",
    "HelpAboutVelmora",
};

// Items no handler serves while the main window is in front.
const QStringList kNeverEnabled = {"FileClose", "EditUndo", "UntitledItem"};

// Nothing starts automatically, so each test decides whether the Open event runs.
class AppTest : public AppFixture {};

TEST_F(AppTest, StartStateOfEveryMenuItem) {
    startApplication();
    QStringList checked;
    for (platform::MenuItem* item : MenuBar1::instance()->allItems()) {
        if (item->Checked()) checked << item->Name();
    }
    // Only these three items start checked, in the order allItems() lists them; the window's
    // HighlightLineWidth agrees with the checked width item.
    EXPECT_EQ(checked, (QStringList{"menuSGused", "ToolsSG7Smooth", "HighlightLineWidth2"}));
    EXPECT_EQ(window->HighlightLineWidth, 2);
    EXPECT_EQ(GlobalUniversal::AppName, QStringLiteral("Velmora"));
    EXPECT_EQ(GlobalUniversal::AppDescription,
              QStringLiteral("A program to read Auger electron energy spectra files from "
                             "scanning Auger instruments."));
    EXPECT_FALSE(GlobalUniversal::AppAuthor.isEmpty());
    EXPECT_TRUE(window->isVisible());

    EXPECT_EQ(enabledOf(kNeedSpectra), QStringList());
    EXPECT_FALSE(window->WindowResults()->Enabled());
    EXPECT_EQ(enabledOf(kAlwaysEnabled), kAlwaysEnabled);
    EXPECT_EQ(enabledOf(kNeverEnabled), QStringList());
}

TEST_F(AppTest, EnablingFollowsTheSpectraAndQuantificationRowsAtOnce) {
    startApplication();
    load({writeSpe("a.spe")});
    // No menu was opened: the rule was applied when the rows arrived.
    EXPECT_EQ(enabledOf(kNeedSpectra), kNeedSpectra);
    EXPECT_FALSE(window->WindowResults()->Enabled());

    // A single row in the quantification list, even an empty one, is enough to enable the results
    // window item.
    window->QuantLB->AddRow(QString());
    EXPECT_TRUE(window->WindowResults()->Enabled());

    // Edit > Clear All Spectra by its shortcut, with no question.
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window->LB->ListCount(), 0);
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(enabledOf(kNeedSpectra), QStringList());
    EXPECT_FALSE(window->WindowResults()->Enabled())
        << "disabled again although the quantification list keeps its row";

    // A disabled shortcut does nothing.
    load({writeSpe("b.spe")});
    // With no row checked, Ctrl+X still clears the list; afterwards, with no rows at all, Ctrl+A
    // is the disabled shortcut and checks nothing.
    window->SelectNoSpectra();
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window->LB->ListCount(), 0);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(checks(), QString());
}

TEST_F(AppTest, AllAndNoSpectraShortcutsWithTheListFocused) {
    startApplication();
    load({writeSpe("a.spe", 3)});
    window->LB->setFocus();
    // The keys go to the focused list, not the window: Ctrl+Shift+A unchecks all three rows, and
    // Ctrl+A checks them all.
    QTest::keyClick(window->LB, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(checks(), QStringLiteral("000"));
    QTest::keyClick(window->LB, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(checks(), QStringLiteral("111"));
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(3 of 3 Selected)"));
}

TEST_F(AppTest, OpenDocumentLoadsOnlySpeFilesEachAsItsOwnBatch) {
    startApplication();
    App* app = App::instance();
    app->Event_OpenDocument(folder->write("notes.txt", "hello"));
    EXPECT_EQ(window->LB->ListCount(), 0);
    EXPECT_TRUE(messages->entries().empty()) << "ignored without a message";

    app->Event_OpenDocument(writeSpe("first.spe", 2));
    app->Event_OpenDocument(writeSpe(".spe"));
    // Rows take the file's base name and the area number: "first.spe" with two areas gives "first
    // (1)" and "first (2)", while a file named only ".spe" keeps ".spe" whole.
    EXPECT_EQ(rows(), (QStringList{"first (1)", "first (2)", ".spe (1)"}));

    // Three documents in Single Spectrum Mode: only the last one's spectra remain.
    window->OptionsSingleSpectrum()->setChecked(true);
    for (const char* name : {"x1.spe", "x2.spe", "x3.spe"}) {
        app->Event_OpenDocument(writeSpe(QString::fromLatin1(name), 2));
    }
    EXPECT_EQ(rows(), (QStringList{"x3 (1)", "x3 (2)"}));
    EXPECT_EQ(GlobalHere::DataArray.size(), 2);
}

TEST_F(AppTest, DocumentsBeforeTheOpenEventWaitForIt) {
    startApplication(/*openApplication=*/false);
    const QString path = writeSpe("early.spe");
    QFileOpenEvent event(path);
    // Sent before the Open event, the path is held rather than loaded; Event_Open then loads it.
    QCoreApplication::sendEvent(qApp, &event);
    EXPECT_EQ(window->LB->ListCount(), 0) << "no smoothing variant is chosen yet";
    App::instance()->Event_Open();
    EXPECT_EQ(rows(), QStringList{"early (1)"});

    // Afterwards the shell's requests load at once.
    QFileOpenEvent later(writeSpe("later.spe"));
    QCoreApplication::sendEvent(qApp, &later);
    EXPECT_EQ(rows(), (QStringList{"early (1)", "later (1)"}));
}

TEST_F(AppTest, ActivationColoursTheSpectraLabel) {
    startApplication();
    App* app = App::instance();
    EXPECT_TRUE(app->IsActive) << "the shown main window made the application active";
    app->Event_Deactivate();
    EXPECT_FALSE(app->IsActive);
    EXPECT_EQ(window->ST[0]->TextColor(), QColor(0, 0, 0));
    app->Event_Activate();
    EXPECT_TRUE(app->IsActive);
    EXPECT_EQ(window->ST[0]->TextColor(), QColor(0xFF, 0, 0));
    // The colour reaches the screen.
    const QImage label = Render(window->ST[0]);
    const auto red = [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100; };
    EXPECT_GT(CountPixels(label, label.rect(), red), 0);
}

}  // namespace
