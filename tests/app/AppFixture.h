#pragma once
// A fresh application for each test: file types, the application object with its menu handlers,
// the main window shown and active, and the application's Open event run. Messages are
// recorded, the Shift key is the test's, and ".spe" files are synthesised in a temporary folder.

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <QStringList>
#include <functional>
#include <memory>

#include "RecordingMessages.h"
#include "UiTestHelpers.h"
#include "TempFolder.h"

class PlotWindow;
class QLineEdit;
struct classPlotData;

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the application up to the main window; openApplication runs the Open event too.
    void startApplication(bool openApplication = true);

    // A consistent ".spe" file in the temporary folder with `areas` spatial areas and one region
    // of `points` points from `firstEnergy` eV; returns its path.
    QString writeSpe(const QString& name, int areas = 1, int firstEnergy = 100, int points = 40);

    // Waits until a size change of the main window has settled and both plots were rebuilt at
    // the new size.
    void waitForResizeToSettle() const;

    // Loads the files as one batch.
    void load(const QStringList& paths);

    // Appends a row per name to the spectra list, each with a record from makeRecord (without
    // one, a spectrum of counts at 100 to 139 eV, smoothed and differentiated with the chosen
    // variant), with the list's change handling off, and leaves the window as a batch of loaded
    // files does: envelopes, number popup, status line, results and both plots brought up to
    // date. Checked rows have their box checked and their record shown.
    void appendRows(const QStringList& names, bool checked,
                    const std::function<std::shared_ptr<classPlotData>()>& makeRecord = {});

    // The rows of the spectra list.
    QStringList rows() const;
    // The check boxes of the spectra list, as "1" and "0".
    QString checks() const;
    // Sets the check boxes from a text of "1" and "0".
    void setChecks(const QString& pattern);

    // The quantification list's open editor (Qt keeps closed ones, hidden, until it deletes
    // them); nullptr when no row is being edited.
    QLineEdit* quantEditor() const;
    // Types into the open editor, then presses the key; pending work of the list runs.
    void typeIntoQuantList(const QString& text, Qt::Key key = Qt::Key_Return);
    // Adds rows with "+", one per designation, as a user enters them; the last entry ends with
    // Return on the empty row that follows it.
    void enterQuantLines(const QStringList& designations);

    // Chooses the menu item of that Name as a user would.
    static void choose(const QString& name);
    // The menu items among names that are checked, or enabled, in the order given.
    static QStringList checkedOf(const QStringList& names);
    static QStringList enabledOf(const QStringList& names);

    PlotWindow* window = nullptr;
    bool shiftDown = false;
    std::unique_ptr<RecordingMessages> messages;
    std::unique_ptr<TempFolder> folder;
};

// The fixture with the application started and opened before each test.
class StartedAppFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startApplication();
    }
};
