// Loading batches: dropped files in numeric order, the progress window's protocol, Single
// Spectrum Mode, refused files, input during a batch and the quantification following the
// spectra.

#include <QApplication>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <limits>

#include "AppFixture.h"
#include "SpeFileBuilder.h"
#include "analysisareas/AnalysisAreas.h"
#include "app/App.h"
#include "app/LoadProgress.h"
#include "app/PlotWindow.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"
#include "spectra/SavitzkyGolay.h"

namespace {

class LoadingTest : public StartedAppFixture {
protected:
    void SetUp() override {
        StartedAppFixture::SetUp();
        LoadProgress::instance()->Bar->RefreshObserver = [this](int maximum, int value) {
            bars.emplace_back(maximum, value);
            progressShown.push_back(LoadProgress::instance()->isVisible());
            if (duringBatch) duringBatch();
        };
    }

    void drop(const QList<QUrl>& urls) { dragAccepted = DropUrls(window, urls, QPoint(300, 300)); }

    std::vector<std::pair<int, int>> bars;
    std::vector<bool> progressShown;
    std::function<void()> duringBatch;
    bool dragAccepted = false;
};

using Bars = std::vector<std::pair<int, int>>;

// Counts the events of one type that reach a widget while it lives.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type, int& count)
        : watched_(watched), type_(type), count_(count) {
        watched_->installEventFilter(this);
    }
    ~EventCounter() override { watched_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_ && event->type() == type_) ++count_;
        return false;
    }

private:
    QObject* watched_;
    QEvent::Type type_;
    int& count_;
};

TEST_F(LoadingTest, DroppedFilesLoadInNumericOrderAndOtherItemsAreIgnored) {
    const QString x10 = writeSpe("x10.spe");
    const QString x9 = writeSpe("x9.spe");
    const QString notes = folder->write("notes.txt", "not a spectrum");
    drop({QUrl::fromLocalFile(x10), QUrl::fromLocalFile(x9), QUrl::fromLocalFile(notes),
          QUrl(QStringLiteral("https://example.org/remote.spe"))});
    EXPECT_TRUE(dragAccepted);
    EXPECT_EQ(rows(), (QStringList{"x9 (1)", "x10 (1)"}));
    EXPECT_TRUE(messages->entries().empty());
    EXPECT_EQ(bars, (Bars{{0, 0}, {0, 1}, {0, 2}, {0, 3}})) << "one batch of two files";
    EXPECT_EQ(window->LastSpeFileOpened, x10);

    // A drag of nothing but other files is not taken.
    bars.clear();
    drop({QUrl::fromLocalFile(notes)});
    EXPECT_FALSE(dragAccepted);
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(LoadingTest, ProgressBarProtocolForOneAndFiveFiles) {
    load({writeSpe("one.spe")});
    EXPECT_EQ(bars, (Bars{{0, 0}, {0, 1}, {0, 2}}));

    bars.clear();
    QStringList five;
    for (int i = 1; i <= 5; ++i) five << writeSpe(QStringLiteral("f%1.spe").arg(i));
    load(five);
    EXPECT_EQ(bars, (Bars{{6, 2}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}}));
    for (bool shown : progressShown) EXPECT_TRUE(shown);

    LoadProgress* progress = LoadProgress::instance();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->Bar->Maximum(), 0);
    EXPECT_EQ(progress->Bar->Value(), 6) << "the value is not reset between batches";
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Loading Spectra..."));
    EXPECT_EQ(progress->size(), QSize(300, 89));
    EXPECT_EQ(progress->Bar->geometry(), QRect(20, 34, 260, 20));

    // The next small batch starts without a fraction; an empty batch still shows the window.
    bars.clear();
    load({});
    EXPECT_EQ(bars, (Bars{{0, 6}, {0, 1}}));
    EXPECT_EQ(rows().size(), 6);
}

TEST_F(LoadingTest, ProgressWindowStandsCentredOverTheMainWindow) {
    QRect seen;
    duringBatch = [&] {
        seen = QRect(LoadProgress::instance()->mapToGlobal(QPoint(0, 0)), QSize(300, 89));
    };
    load({writeSpe("a.spe")});
    const QPoint main(window->Left(), window->Top());
    EXPECT_EQ(seen.left(), main.x() + (966 - 300) / 2);
    EXPECT_EQ(seen.top(), main.y() + 286);  // (661 - 89) / 2
}

TEST_F(LoadingTest, SingleSpectrumModeEmptiesTheListOnceBeforeTheBatch) {
    load({writeSpe("a.spe", 2), writeSpe("b.spe")});
    window->OptionsSingleSpectrum()->setChecked(true);
    load({writeSpe("c.spe"), writeSpe("d.spe", 2)});
    EXPECT_EQ(rows(), (QStringList{"c (1)", "d (1)", "d (2)"}));
    EXPECT_EQ(GlobalHere::DataArray.size(), 3);
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(3 of 3 Selected)"));

    load({});
    EXPECT_EQ(window->LB->ListCount(), 0);
    EXPECT_TRUE(GlobalHere::DataArray.isEmpty());
    EXPECT_EQ(window->STselectionStatus->text(), QString());
    EXPECT_EQ(window->PMnumbers->List(0), QStringLiteral("..."));

    window->OptionsSingleSpectrum()->setChecked(false);
    load({writeSpe("e.spe")});
    load({});
    EXPECT_EQ(rows(), QStringList{"e (1)"}) << "an empty batch changes nothing";
}

TEST_F(LoadingTest, ResultsAreMeasuredAgainWhenSpectraWereReplacedByAsManyOthers) {
    window->QuantLB->AddRow(QString());
    window->OptionsSingleSpectrum()->setChecked(true);
    load({writeSpe("first.spe")});
    ASSERT_EQ(GlobalHere::ElementQuant.upperBound1(), 0);
    const int measured = window->temp_FindElementLoHi;

    load({writeSpe("second.spe")});  // one spectrum replaced by another: same shape, new data
    EXPECT_EQ(window->temp_FindElementLoHi, measured + 1);

    window->SelectNoSpectra();  // only check marks changed: the table is rebuilt, not measured
    EXPECT_EQ(window->temp_FindElementLoHi, measured + 1);
}

TEST_F(LoadingTest, ARefusedFileDoesNotStopTheBatch) {
    const QString bad = folder->write("bad.spe", "this is no spectrum file");
    const QString missing = folder->file("missing.spe");
    const QString good = writeSpe("good.spe");
    load({bad, missing, good});
    EXPECT_EQ(rows(), QStringList{"good (1)"});
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts().at(1).contains(QStringLiteral("missing.spe")))
        << messages->texts().at(1).toStdString();
    EXPECT_EQ(bars.back(), std::make_pair(0, 4));
    EXPECT_TRUE(window->OKtoActOnLBchanges);
}

TEST_F(LoadingTest, OpenOneFileKeepsItsSpatialDataAndUsesTheChosenSmoothing) {
    load({writeSpe("areas.spe", 3, 200, 30)});
    EXPECT_EQ(rows(), (QStringList{"areas (1)", "areas (2)", "areas (3)"}));
    EXPECT_EQ(window->SpatialCount, 3);
    EXPECT_EQ(window->SpatialName, QStringLiteral("areas"));
    EXPECT_EQ(window->SpatialFOV, 400.0);
    const auto fields = SpeFileBuilder::SpatialAreaFields(2);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(window->SpatialArea[1][static_cast<size_t>(c)], fields[static_cast<size_t>(c)]);

    // Each variant of the Options menu reaches the filters: first checked wins, none is None.
    // Manual and Preferred smooth alike and differ in the derivative, so both rows are compared.
    struct Case {
        bool used, manual, preferred;
        SgVariant variant;
    };
    for (const Case& c :
         {Case{false, true, false, SgVariant::Manual},
          Case{false, false, true, SgVariant::Preferred},
          Case{false, true, true, SgVariant::Manual}, Case{true, true, true, SgVariant::Used},
          Case{true, false, true, SgVariant::Used}, Case{false, false, false, SgVariant::None}}) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        window->menuSGused()->setChecked(c.used);
        window->menuSGmanual()->setChecked(c.manual);
        window->menuSGpreferred()->setChecked(c.preferred);
        load({writeSpe("v.spe", 1, 100, 12)});
        const classPlotData& s = GlobalHere::DataArray[GlobalHere::DataArray.upperBound()];
        std::vector<double> raw(12), smooth(12);
        for (int k = 0; k < 12; ++k)
            raw[static_cast<size_t>(k)] = s.y[0][static_cast<size_t>(100 + k)];
        (void)SG7(raw, smooth, c.variant);     // the expected smoothing; its messages do not matter
        std::vector<double> derivative = raw;  // what stays without a variant
        (void)Diff7(smooth, derivative, c.variant);
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(s.y[1][static_cast<size_t>(100 + k)], smooth[static_cast<size_t>(k)]) << k;
            EXPECT_EQ(s.y[2][static_cast<size_t>(100 + k)], derivative[static_cast<size_t>(k)])
                << k;
        }
    }
}

TEST_F(LoadingTest, AFileRefusedForItsStepSizeStillBecomesTheExportTemplate) {
    load({writeSpe("good.spe")});
    SpeFileBuilder b = SpeFileBuilder::Consistent({{100, 20}}, 1);
    b.replaceLine("SpectralRegDef:", SpeFileBuilder::RegionLine(1, 100, 109.5, 20, "0.5"));
    const QString refused = folder->write("half.spe", b.bytes());
    messages->clear();
    load({refused});
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("This program can only handle a step size of 1 eV.")});
    EXPECT_EQ(rows(), QStringList{"good (1)"});
    EXPECT_EQ(window->LastSpeFileOpened, refused);
    EXPECT_EQ(window->SpatialName, QStringLiteral("half"));

    // The export's question names it as the template.
    messages->clear();
    messages->answerNext(false);
    choose(QStringLiteral("ToolsExportSpectra"));
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains(QStringLiteral("(half.spe)")))
        << messages->texts()[0].toStdString();
}

TEST_F(LoadingTest, FilesWithValuesThatAreNotNumbersAreRefusedAndChangeNothing) {
    load({writeSpe("good.spe", 2)});
    struct Case {
        const char* name;
        float value;
    };
    const Case cases[] = {{"+inf", std::numeric_limits<float>::infinity()},
                          {"-inf", -std::numeric_limits<float>::infinity()},
                          {"NaN", std::numeric_limits<float>::quiet_NaN()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeFileBuilder b = SpeFileBuilder::Consistent({{300, 1}}, 1);
        b.values[0] = c.value;
        const QString path = folder->write(QStringLiteral("bad.spe"), b.bytes());
        messages->clear();
        load({path});
        EXPECT_EQ(messages->texts(),
                  QStringList{QStringLiteral("The file \"bad.spe\" was not loaded: it holds values "
                                             "that are not numbers (NaN or infinity), the first "
                                             "at 300 eV of area 1.")});
        EXPECT_EQ(rows(), (QStringList{"good (1)", "good (2)"}));
        EXPECT_EQ(GlobalHere::DataArray.size(), 2);
        EXPECT_EQ(window->LB->ListCount(), 2);
    }
}

TEST_F(LoadingTest, InputDuringABatchIsIgnoredAndDocumentsWaitTheirTurn) {
    load({writeSpe("a.spe"), writeSpe("b.spe")});
    const QString late = writeSpe("late.spe");
    const QString dropped = writeSpe("dropped.spe");
    bool once = false;
    duringBatch = [&] {
        if (once) return;
        once = true;
        EXPECT_TRUE(window->IsLoading());
        EXPECT_EQ(LoadProgress::instance()->windowModality(), Qt::ApplicationModal);
        window->SelectAllSpectra();
        messages->answerNext(true);
        window->DeleteSomeSpectra(true);
        window->DeleteAllSpectra();
        window->Event_DropObject({QUrl::fromLocalFile(dropped)});
        window->LoadAugerSpectrum({late});  // a document handed over meanwhile
    };
    load({writeSpe("c.spe")});
    EXPECT_TRUE(messages->entries().empty()) << "no deletion question during a batch";
    EXPECT_EQ(rows(), (QStringList{"a (1)", "b (1)", "c (1)", "late (1)"}));
    EXPECT_FALSE(window->IsLoading());
}

TEST_F(LoadingTest, AResizeSettlingDuringABatchRedrawsOnlyAfterIt) {
    duringBatch = [&] {
        if (bars.back().second != 2) return;  // the new spectrum is in, the envelopes are not
        window->Event_Resizing();
        window->Event_Resized();
    };
    load({writeSpe("b.spe", 1, 300, 50)});
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(rows(), QStringList{"b (1)"});
}

// Documents handed over together (those named on the command line) stay batches of their own
// but share one rebuild of the plots, after the last, whose pictures are those of one batch of
// the same files.
TEST_F(LoadingTest, SeparateBatchesHandedOverTogetherDrawWhatOneBatchDraws) {
    // Different energy ranges and values, so that each file moves the plots' envelopes.
    const QStringList files{writeSpe("a.spe", 1, 100, 40), writeSpe("b.spe", 2, 300, 60),
                            writeSpe("c.spe", 1, 50, 30)};
    const int rawBefore = window->rawplot->RebuildCount();
    const int diffBefore = window->diffplot->RebuildCount();
    App::instance()->OpenDocuments(files);
    EXPECT_EQ(bars, (Bars{{0, 0}, {0, 1}, {0, 2}, {0, 2}, {0, 1}, {0, 2}, {0, 2}, {0, 1}, {0, 2}}))
        << "three batches of one file each";
    EXPECT_EQ(window->rawplot->RebuildCount() - rawBefore, 1);
    EXPECT_EQ(window->diffplot->RebuildCount() - diffBefore, 1);
    EXPECT_EQ(rows(), (QStringList{"a (1)", "b (1)", "b (2)", "c (1)"}));
    EXPECT_EQ(window->STselectionStatus->text(), QStringLiteral("(4 of 4 Selected)"));
    // The pictures as the hand-over left them, before the event loop runs again.
    const QImage upperSeparate = Render(window->rawplot);
    const QImage lowerSeparate = Render(window->diffplot);
    EXPECT_EVENTUALLY_EQ(QApplication::activeWindow(), window);

    window->DeleteAllSpectra();
    load(files);
    EXPECT_EQ(rows(), (QStringList{"a (1)", "b (1)", "b (2)", "c (1)"}));
    EXPECT_TRUE(Render(window->rawplot) == upperSeparate) << "upper plot";
    EXPECT_TRUE(Render(window->diffplot) == lowerSeparate) << "lower plot";
    EXPECT_TRUE(messages->entries().empty());
}

TEST_F(LoadingTest, ADocumentHandedOverDuringABatchSharesTheRebuildAfterIt) {
    const QString late = writeSpe("late.spe", 1, 500, 20);
    bool once = false;
    duringBatch = [&] {
        if (once) return;
        once = true;
        App::instance()->Event_OpenDocument(late);
    };
    const int before = window->rawplot->RebuildCount();
    window->LoadAugerSpectrum({writeSpe("first.spe")});
    // Counted before the event loop runs again: a resize that settles later rebuilds anew.
    EXPECT_EQ(window->rawplot->RebuildCount() - before, 1);
    EXPECT_EQ(rows(), (QStringList{"first (1)", "late (1)"}));
    EXPECT_EQ(window->rawplot->MaxXValue, 519) << "the envelope covers the late document";
    EXPECT_EVENTUALLY_EQ(QApplication::activeWindow(), window);
}

// For every file the bar repaints itself, with a fraction or without (where nothing else would
// repaint it); the main window, whose list grows meanwhile, is not laid out or repainted until
// the batch is over. Only a refresh that finds the progress window not yet on the screen lets
// the window system's events through.
TEST_F(LoadingTest, TheBarRepaintsItselfOnlyWhileFilesAreRead) {
    for (const int n : {3, 5}) {
        QStringList files;
        for (int i = 1; i <= n; ++i) files << writeSpe(QStringLiteral("f%1-%2.spe").arg(n).arg(i));
        int barPaints = 0;
        int listPaints = 0;
        EventCounter barCounter(LoadProgress::instance()->Bar, QEvent::Paint, barPaints);
        EventCounter listCounter(window->LB->viewport(), QEvent::Paint, listPaints);
        struct Seen {
            int bar, list;
            bool exposed;
        };
        std::vector<Seen> seen;  // at each refresh, before it
        duringBatch = [&] {
            const QWindow* progress = LoadProgress::instance()->windowHandle();
            seen.push_back({barPaints, listPaints, progress && progress->isExposed()});
            // Slow files: the window system's throttled updates of the main window fall due.
            QTest::qSleep(20);
        };
        load(files);
        seen.push_back({barPaints, listPaints, false});  // after the last refresh
        ASSERT_EQ(seen.size(), static_cast<size_t>(n + 3));
        int onScreen = 0;
        for (size_t i = 0; i + 2 < seen.size(); ++i) {
            if (!seen[i].exposed) continue;
            ++onScreen;
            EXPECT_GT(seen[i + 1].bar, seen[i].bar) << n << " files, refresh " << i;
            EXPECT_EQ(seen[i + 1].list, seen[i].list) << n << " files, refresh " << i;
        }
        EXPECT_GE(onScreen, n) << "the progress window came on the screen";
        duringBatch = nullptr;
    }
}

TEST_F(LoadingTest, AnalysisAreasWindowExistsHiddenAfterABatch) {
    AnalysisAreas::destroyInstance();
    load({writeSpe("a.spe")});
    ASSERT_NE(AnalysisAreas::existing(), nullptr);
    EXPECT_FALSE(AnalysisAreas::existing()->Visible());
}

}  // namespace
