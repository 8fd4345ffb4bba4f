// Loading batches: dropped files in numeric order, the progress window's protocol, Single
// Spectrum Mode, refused files, input during a batch and the quantification following the
// spectra.

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <limits>

#include "AppFixture.h"
#include "SpeFileBuilder.h"
#include "analysisareas/AnalysisAreas.h"
#include "app/LoadProgress.h"
#include "app/PlotWindow.h"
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

    void drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        dragAccepted = enter.isAccepted();
        QDropEvent event(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }

    std::vector<std::pair<int, int>> bars;
    std::vector<bool> progressShown;
    std::function<void()> duringBatch;
    bool dragAccepted = false;
};

using Bars = std::vector<std::pair<int, int>>;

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
        (void)SG7(raw, smooth, c.variant);  // the expected smoothing; its messages do not matter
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

TEST_F(LoadingTest, AnalysisAreasWindowExistsHiddenAfterABatch) {
    AnalysisAreas::destroyInstance();
    load({writeSpe("a.spe")});
    ASSERT_NE(AnalysisAreas::existing(), nullptr);
    EXPECT_FALSE(AnalysisAreas::existing()->Visible());
}

}  // namespace
