// The results window in the running program: filled by the measurement, emptied with the
// matrices, placed beside the main window, hidden by File > Close and shown by Window >
// "Quantification", and its button that saves the results file.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "AppFixture.h"
#include "RealData.h"
#include "app/PlotWindow.h"
#include "platform/Controls.h"
#include "platform/Environment.h"
#include "platform/ListBox.h"
#include "plots/fplotcv.h"
#include "quant/QuantWindow.h"
#include "spectra/GlobalHere.h"

namespace {

// Derivative values at 200..800 eV: in iron's window (679..720) a peak-to-peak height of 65, in
// carbon's (263..279) one of 10.
std::shared_ptr<classPlotData> IronAndCarbon() {
    // Iron's peak-to-peak height is 25 - (-40) = 65 and carbon's is 6 - (-4) = 10. ValueUsed
    // covers both windows.
    auto s = std::make_shared<classPlotData>();
    for (int e = 200; e <= 800; ++e) {
        s->ValueUsed[static_cast<size_t>(e)] = true;
        s->y[kDerivativeRow][static_cast<size_t>(e)] = 1.0;
    }
    s->y[kDerivativeRow][690] = 25.0;
    s->y[kDerivativeRow][703] = -40.0;
    s->y[kDerivativeRow][270] = 6.0;
    s->y[kDerivativeRow][275] = -4.0;
    return s;
}

class QuantResultsTest : public StartedAppFixture {
protected:
    void SetUp() override {
        StartedAppFixture::SetUp();
        // Saves go to a temporary desktop folder, and a fixed clock makes the date and time lines
        // of the saved file known in advance.
        desktop = std::make_unique<TempFolder>();
        platform::SetDesktopFolder(desktop->path());
        platform::SetClock([] { return QDateTime(QDate(2009, 3, 5), QTime(14, 7)); });
    }

    void addSpectra(const QStringList& names) {
        appendRows(names, /*checked=*/true, IronAndCarbon);
    }

    static QuantWindow* results() { return QuantWindow::existing(); }
    // Returns columns 1 up to the last but one: the spectrum's name followed by one share per
    // element.
    static QStringList tableRow(int r) {
        QStringList out;
        platform::ListBox* list = results()->LBresults;
        for (int c = 1; c < list->columnCount() - 1; ++c) out << list->Cell(r, c);
        return out;
    }
    // Clicks the centre of the cell. On a share cell this excludes that element for the row, or
    // includes it again.
    static void clickCell(int r, int c) {
        platform::ListBox* list = results()->LBresults;
        const QPoint at = list->visualRect(list->model()->index(r, c)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static void save() { QTest::mouseClick(results()->BBsaveResults, Qt::LeftButton); }

    static QStringList fileLines(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // The file must end with a newline. Splitting then leaves an empty last element, which is
        // removed.
        EXPECT_TRUE(text.endsWith(u'\n'));
        QStringList lines = text.split(u'\n');
        lines.removeLast();
        return lines;
    }

    std::unique_ptr<TempFolder> desktop;
};

}  // namespace

TEST_F(QuantResultsTest, TheMeasurementFillsTheTableAndShowsTheWindowBesideTheMainWindow) {
    addSpectra({"iron (1)", "iron (2)"});
    enterQuantLines({"fe", "c"});
    ASSERT_NE(results(), nullptr);
    EXPECT_TRUE(results()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), window) << "the main window stays in front";
    // Fe: 65 / 0.367, C: 10 / 0.209; shares 78.7 and 21.3.
    EXPECT_EQ(tableRow(0), (QStringList{"iron (1)", "78.7", "21.3"}));
    EXPECT_EQ(tableRow(1), (QStringList{"iron (2)", "78.7", "21.3"}));
    EXPECT_EQ(results()->Width(), 286);
    EXPECT_EQ(results()->Top(), window->Top());

    // Unchecking a spectrum rebuilds the table, and with it every exclusion goes.
    clickCell(0, 2);
    // With Fe excluded in row 0, C takes 100.0 and Fe shows "-".
    EXPECT_EQ(tableRow(0), (QStringList{"iron (1)", "-", "100.0"}));
    // Unchecking the first spectrum rebuilds the table from scratch, so the exclusion made above
    // is gone.
    setChecks("01");
    ASSERT_EQ(results()->LBresults->ListCount(), 1);
    EXPECT_EQ(tableRow(0), (QStringList{"iron (2)", "78.7", "21.3"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
}

TEST_F(QuantResultsTest, NearTheScreensRightEdgeTheWindowStaysInside) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window->setLeft(area.right() - 300);
    addSpectra({"iron (1)"});
    enterQuantLines({"fe"});
    ASSERT_TRUE(results()->isVisible());
    // The window is moved left so that its right edge ends 5 pixels inside the available screen
    // area.
    EXPECT_EQ(results()->Left() + results()->Width(), area.left() + area.width() - 5);
    EXPECT_EQ(results()->Top(), window->Top());
}

TEST_F(QuantResultsTest, FileCloseHidesTheWindowAndTheWindowMenuShowsItWithItsTable) {
    addSpectra({"iron (1)"});
    enterQuantLines({"fe", "c"});
    clickCell(0, 3);
    results()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(results()));
    // Ctrl+W is File > Close, and it only hides the window.
    QTest::keyClick(results(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(results()->isVisible());
    ASSERT_NE(results(), nullptr) << "hidden, not destroyed";

    choose("WindowResults");
    EXPECT_TRUE(results()->isVisible());
    EXPECT_EQ(tableRow(0), (QStringList{"iron (1)", "100.0", "-"})) << "exclusions kept";

    // The close box hides it too.
    results()->close();
    EXPECT_FALSE(results()->isVisible());
    EXPECT_NE(QuantWindow::existing(), nullptr);
}

TEST_F(QuantResultsTest, EmptyingEitherListEmptiesTheTableWithTheMatrices) {
    addSpectra({"iron (1)"});
    enterQuantLines({"fe", "c"});
    window->Qclearall_Action();
    EXPECT_FALSE(results()->isVisible());
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), -1);
    EXPECT_EQ(results()->LBresults->ListCount(), 0);
    EXPECT_EQ(results()->LBresults->columnCount(), 3);
    EXPECT_EQ(results()->ElementSelCount(), 0);
    // With no element columns left, the window is narrower, at 206 instead of 286.
    EXPECT_EQ(results()->Width(), 206);

    // Both lists have rows again, the new one not yet evaluated: the window can be shown and
    // saved before any rebuild, and the file holds no column and no row.
    QTest::mouseClick(window->Qadd, Qt::LeftButton);
    choose("WindowResults");
    ASSERT_TRUE(results()->isVisible());
    save();
    // The lines are the date, the time, an empty line and the header "[at.%]", with no element
    // column and no spectrum row.
    EXPECT_EQ(fileLines(desktop->file("AugerQuant.csv")),
              (QStringList{"\" 05-Mar-2009\"", "\" 14:07\"", "", "[at.%]"}));

    // No spectrum left: the same.
    typeIntoQuantList("fe");
    typeIntoQuantList(QString());
    ASSERT_EQ(results()->LBresults->ListCount(), 1);
    window->DeleteAllSpectra();
    EXPECT_EQ(results()->LBresults->ListCount(), 0);
    EXPECT_EQ(results()->SpectrumSelCount(), 0);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
}

TEST_F(QuantResultsTest, SaveWritesANewFileOnTheDesktopBeforeAnySpeFileWasOpened) {
    addSpectra({"iron (1)", "iron, \"etched\" (2)"});
    enterQuantLines({"fe", "c"});
    // This excludes C for the second spectrum, so that row saves Fe as 100.0 and C as 0.
    clickCell(1, 3);
    save();
    save();
    // A second save does not overwrite but adds " 02" to the name.
    EXPECT_EQ(desktop->entries(), (QStringList{"AugerQuant 02.csv", "AugerQuant.csv"}));
    EXPECT_EQ(fileLines(desktop->file("AugerQuant.csv")),
              (QStringList{"\" 05-Mar-2009\",0.000 Fe2,0.000 C1", "\" 14:07\",679 - 720,263 - 279",
                           "", "[at.%],Fe,C", "\"iron (1)\",78.7,21.3",
                           "\"iron, \"\"etched\"\" (2)\",100.0,0"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
}

TEST_F(QuantResultsTest, SaveWritesBesideTheLastOpenedSpeFileAndReportsAFailure) {
    QDir(folder->path()).mkdir("data");
    load({writeSpe("data/probe1.spe")});
    enterQuantLines({"fe"});
    // This spectrum has no values in Fe's window, so the table shows "zero" and the file 0.
    EXPECT_EQ(tableRow(0), (QStringList{"probe1 (1)", "zero"})) << "no window with values";
    save();
    save();
    EXPECT_EQ(QDir(folder->file("data")).entryList(QDir::Files),
              (QStringList{"probe1 quant 02.csv", "probe1 quant.csv", "probe1.spe"}));
    EXPECT_EQ(fileLines(folder->file("data/probe1 quant.csv")),
              (QStringList{"\" 05-Mar-2009\",0.000 Fe2", "\" 14:07\",679 - 720", "", "[at.%],Fe",
                           "\"probe1 (1)\",0"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();

    // The folder went away since: a message names the file, nothing claims success.
    QDir(folder->file("data")).removeRecursively();
    save();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(
        "The file \"" + folder->file("data/probe1 quant.csv") + "\" could not be written: "))
        << messages->texts()[0].toStdString();
    EXPECT_FALSE(QDir(folder->file("data")).exists());
}

TEST_F(QuantResultsTest, GoldAndCarbonOnTheRealFoilGiveTheirExtremaHeightsAndShares) {
    SKIP_WITHOUT_SHARED_FOLDER();
    // A copy beside the test's other files, so that the results file is written there.
    const QString copy = folder->file("Au_foil2.spe");
    ASSERT_TRUE(QFile::copy(RealDataFile("Au_foil2.spe"), copy));
    load({copy});
    enterQuantLines({"au", "c"});

    // Computed apart from the program, from the raw counts through the 7-point smoothing, the
    // derivative and the peak-to-peak measurement: Au 2 in 1957..2073 eV, C 1 in 263..279 eV,
    // each height divided by its line's sensitivity factor.
    struct Line {
        int maximumAt;
        int minimumAt;
        double height;
    };
    // The expected values are the maximum and minimum positions and the height divided by the
    // sensitivity factor, for Au 2 and C 1 in turn.
    const Line expected[] = {{2005, 2022, 112067.74}, {263, 273, 22069.05}};
    ASSERT_EQ(GlobalHere::ElementQuant.upperBound2(), 1);
    for (int q = 0; q < 2; ++q) {
        const Line& e = expected[q];
        EXPECT_EQ(GlobalHere::ElementHiX.value(0, q), e.maximumAt) << q;
        EXPECT_EQ(GlobalHere::ElementLoX.value(0, q), e.minimumAt) << q;
        // The tolerance is relative, one millionth of the expected height.
        EXPECT_NEAR(GlobalHere::ElementQuant.value(0, q), e.height, e.height * 1e-6) << q;
    }

    ASSERT_NE(results(), nullptr);
    ASSERT_EQ(results()->LBresults->ListCount(), 1);
    // From the heights, 112067.74 / (112067.74 + 22069.05) gives 83.5 % for Au and the rest, 16.5
    // %, for C.
    EXPECT_EQ(tableRow(0), (QStringList{"Au_foil2 (1)", "83.5", "16.5"}));

    // The file goes beside the copied spectrum, named after it with " quant".
    save();
    EXPECT_EQ(
        fileLines(folder->file("Au_foil2 quant.csv")),
        (QStringList{"\" 05-Mar-2009\",0.000 Au2,0.000 C1", "\" 14:07\",1957 - 2073,263 - 279", "",
                     "[at.%],Au,C", "\"Au_foil2 (1)\",83.5,16.5"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
}
