// The Auger line table and the user's preferred lines as the main window opens, and the end of
// the program when the table is broken.

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "AppFixture.h"
#include "AugerTableTexts.h"
#include "app/App.h"
#include "app/PlotWindow.h"
#include "quant/AugerEnergiesText.h"
#include "spectra/GlobalHere.h"

namespace {

QString Line(const QString& designation) {
    return designation +
           QStringLiteral("\t26\t0\t703\t0\t0\t0.367\t659\t740\t679\t720\t0\t0\t0\t0");
}

// Records, besides the texts, whether any window of the program was showing when a box came.
class WatchingMessages : public RecordingMessages {
public:
    void message(const QString& text) override {
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) windowShownAtMessage = true;
        }
        RecordingMessages::message(text);
    }
    bool windowShownAtMessage = false;
};

using AugerTableStartupTest = AppFixture;

}  // namespace

TEST_F(AugerTableStartupTest, TheShippedTableAndThePreferredLinesAreReadAsTheWindowOpens) {
    folder->write("AugerPreferred.txt", "Fe1*\tfe1\t1.2\t700\t720\r\nXx1\tfe1\r\n");
    startApplication();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
    ASSERT_EQ(GlobalHere::Auger.size(), 139u);
    const classAugerEnergies& added = GlobalHere::Auger.back();
    EXPECT_EQ(added.ElementName, "Fe");
    EXPECT_EQ(added.LineNumber, 1);
    EXPECT_TRUE(added.MainLine);
    EXPECT_EQ(added.AnaLower, 700);
    EXPECT_EQ(added.CorrectionFactor, 1.2);
    EXPECT_EQ(window->Q_EvaluateEnterString("fe"), 138) << "the added main line wins";

    // A second load says so and appends again.
    window->LoadAugerEnergyTable();
    EXPECT_EQ(messages->texts(), QStringList{"auger defined already"});
    EXPECT_EQ(GlobalHere::Auger.size(), 139u + 138u);
}

TEST_F(AugerTableStartupTest, AnEndlessPreferredFileLeavesTheTableAndTheProgramStarts) {
    ASSERT_TRUE(QFile::link("/dev/zero", folder->file("AugerPreferred.txt")));
    startApplication();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("|").toStdString();
    EXPECT_EQ(GlobalHere::Auger.size(), 138u) << "the shipped table alone";
    EXPECT_TRUE(window->isVisible());
}

TEST_F(AugerTableStartupTest, ATableOfAHeaderAloneIsReportedAndTheProgramRunsOnWithoutLines) {
    ReplaceAugerEnergiesText(AugerTableTexts::Table({}));
    startApplication();
    EXPECT_EQ(messages->texts(), QStringList{"energies file does not read right"});
    EXPECT_EQ(messages->quitCount(), 0);
    EXPECT_TRUE(GlobalHere::Auger.empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(AugerTableStartupTest, ABrokenTableEndsTheProgramAfterItsMessageBeforeAnyWindowShows) {
    struct Case {
        QString text;
        QString message;
    };
    const Case cases[] = {
        {AugerTableTexts::Table({Line("Fe2*"), Line("Fe*1")}),
         "not a number when expected, tt(0)=*1."},
        {AugerTableTexts::Table({Line("Fe2*"), Line("Fe1")}) + "\r",
         "wrong field lengths in energies file\nn=2"},
    };
    for (const Case& c : cases) {
        ReplaceAugerEnergiesText(c.text);
        messages.reset();  // one recorder at a time
        WatchingMessages watching;
        // Should the event loop run after all, it ends here and the test fails on its code.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(5000);

        const int exitCode = VelmoraMain({});

        guard.stop();
        EXPECT_EQ(exitCode, 1) << qPrintable(c.message);
        EXPECT_EQ(watching.texts(), QStringList{c.message});
        EXPECT_EQ(watching.quitCount(), 1);
        EXPECT_FALSE(watching.windowShownAtMessage) << "no window is half shown";
        EXPECT_EQ(PlotWindow::existing(), nullptr) << "every window is released";
        EXPECT_EQ(App::instance(), nullptr);
    }
}
