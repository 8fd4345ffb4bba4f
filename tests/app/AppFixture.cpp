#include "AppFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "SpeFileBuilder.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/PlotWindow.h"
#include "platform/Environment.h"
#include "platform/ScopedFlag.h"
#include "platform/WidgetMessages.h"
#include "quant/AugerEnergiesText.h"
#include "quant/AugerPreferred.h"
#include "spectra/GlobalHere.h"
#include "spectra/SavitzkyGolay.h"

namespace {

// A spectrum as a loaded file gives it: counts on a gentle slope with a small peak at 120 eV,
// smoothed and differentiated.
std::shared_ptr<classPlotData> CountsAt100To139eV(SgVariant variant) {
    constexpr int kFirst = 100;
    constexpr int kCount = 40;
    auto record = std::make_shared<classPlotData>();
    for (int e = kFirst; e < kFirst + kCount; ++e) {
        record->ValueUsed[static_cast<size_t>(e)] = true;
        record->y[kRawRow][static_cast<size_t>(e)] = 1000.0 - 2.0 * e + (e == 120 ? 50.0 : 0.0);
    }
    const QStringList messages = SmoothAndDifferentiate(*record, kFirst, kCount, variant);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    return record;
}

}  // namespace

void AppFixture::SetUp() {
    ReleaseApplication();
    messages = std::make_unique<RecordingMessages>();
    folder = std::make_unique<TempFolder>();
    platform::SetShiftKeyReader([this] { return shiftDown; });
    // The user's own "AugerPreferred.txt" stays out of the tests: the only folder searched is the
    // test's, where a test may write one before starting the application.
    SetAugerPreferredFolders({folder->path()});
}

void AppFixture::TearDown() {
    ReleaseApplication();
    platform::SetDesktopFolder(QString());
    platform::SetClock({});
    ReplaceAugerEnergiesText(std::nullopt);
    SetAugerPreferredFolders({});
    messages.reset();
    folder.reset();
    // The platform's own Shift key and font readers again. The message sink it installs is the
    // one the recording sink has just given back.
    platform::InstallWidgetPlatform();
}

void AppFixture::startApplication(bool openApplication) {
    CreateApplication();
    window = PlotWindow::instance();
    if (openApplication) App::instance()->Event_Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Showing resized the window: the plots are rebuilt when that resize settles, and a test
    // starts after it, not at a moment the machine's load decides.
    waitForResizeToSettle();
}

void AppFixture::waitForResizeToSettle() const {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->ResizeSettling(); }));
}

QString AppFixture::writeSpe(const QString& name, int areas, int firstEnergy, int points) {
    return folder->write(name, SpeFileBuilder::Consistent({{firstEnergy, points}}, areas).bytes());
}

void AppFixture::load(const QStringList& paths) {
    window->LoadAugerSpectrum(paths);
    // The progress window was in front during the batch; the main window is again once the
    // window system has passed the activation back.
    EXPECT_EVENTUALLY_EQ(QApplication::activeWindow(), window);
}

void AppFixture::appendRows(const QStringList& names, bool checked,
                            const std::function<std::shared_ptr<classPlotData>()>& makeRecord) {
    const platform::ScopedFlag quiet(window->OKtoActOnLBchanges, false);
    for (const QString& n : names) {
        auto record = makeRecord ? makeRecord() : CountsAt100To139eV(window->ChosenSgVariant());
        if (checked) record->ShowItem = true;
        GlobalHere::DataArray.append(record);
        window->LB->AddRow(n);
        if (checked) window->LB->setCellCheck(window->LB->ListCount() - 1, 0, true);
    }
    // As after a load or an addition: rows whose plots have no envelope are a state no user
    // meets, and a rebuild of them (when a resize settles) reports an empty range.
    window->SpectraSetChanged();
}

QStringList AppFixture::rows() const {
    QStringList out;
    for (int i = 0; i < window->LB->ListCount(); ++i) out << window->LB->List(i);
    return out;
}

QString AppFixture::checks() const {
    QString out;
    for (int i = 0; i < window->LB->ListCount(); ++i)
        out += window->LB->CellCheck(i, 0) ? u'1' : u'0';
    return out;
}

void AppFixture::setChecks(const QString& pattern) {
    for (int i = 0; i < pattern.size() && i < window->LB->ListCount(); ++i) {
        window->LB->setCellCheck(i, 0, pattern.at(i) == u'1');
    }
    window->UpdateSelectedPlots();
}

QLineEdit* AppFixture::quantEditor() const {
    for (QLineEdit* e : window->QuantLB->findChildren<QLineEdit*>()) {
        if (e->isVisible()) return e;
    }
    return nullptr;
}

void AppFixture::typeIntoQuantList(const QString& text, Qt::Key key) {
    QLineEdit* e = quantEditor();
    ASSERT_NE(e, nullptr) << "no row is being edited";
    QTest::keyClicks(e, text);
    QTest::keyClick(e, key);
    QTest::qWait(20);
}

void AppFixture::enterQuantLines(const QStringList& designations) {
    QTest::mouseClick(window->Qadd, Qt::LeftButton);
    for (const QString& d : designations) typeIntoQuantList(d);
    typeIntoQuantList(QString());
}

void AppFixture::choose(const QString& name) {
    MenuBar1::Item(name)->action()->trigger();
}

QStringList AppFixture::checkedOf(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) {
        if (MenuBar1::Item(n)->Checked()) out << n;
    }
    return out;
}

QStringList AppFixture::enabledOf(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) {
        if (MenuBar1::Item(n)->Enabled()) out << n;
    }
    return out;
}
