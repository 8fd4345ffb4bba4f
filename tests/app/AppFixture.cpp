#include "AppFixture.h"

#include <QApplication>
#include <QTest>

#include "SpeFileBuilder.h"
#include "app/App.h"
#include "app/PlotWindow.h"
#include "platform/Environment.h"

void AppFixture::SetUp() {
    ReleaseApplication();
    messages = std::make_unique<RecordingMessages>();
    folder = std::make_unique<TempFolder>();
    platform::SetShiftKeyReader([this] { return shiftDown; });
}

void AppFixture::TearDown() {
    ReleaseApplication();
    platform::SetShiftKeyReader(
        [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); });
    platform::SetDesktopFolder(QString());
    platform::SetClock({});
    messages.reset();
    folder.reset();
}

void AppFixture::startApplication(bool openApplication) {
    CreateApplication();
    window = PlotWindow::instance();
    if (openApplication) App::instance()->Event_Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

QString AppFixture::writeSpe(const QString& name, int areas, int firstEnergy, int points) {
    return folder->write(name, SpeFileBuilder::Consistent({{firstEnergy, points}}, areas).bytes());
}

void AppFixture::load(const QStringList& paths) {
    window->LoadAugerSpectrum(paths);
    // The progress window was in front during the batch; the main window is again once the
    // window system has passed the activation back.
    for (int i = 0; i < 200 && QApplication::activeWindow() != window; ++i) QTest::qWait(5);
    EXPECT_EQ(QApplication::activeWindow(), window);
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
