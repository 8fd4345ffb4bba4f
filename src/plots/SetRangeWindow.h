#pragma once
// The "Set Preferred X Range" dialog: each end of the Preferred range fixed at an energy or
// automatic. It shows the upper plot's settings, and its OK hands the ends back to the caller
// that opened it (the main window writes them into both plots and shows the Preferred range),
// then closes the dialog; closing it otherwise changes nothing. Each use makes a new dialog.

#include <QDialog>
#include <functional>

#include "platform/SingleWindow.h"
#include "plots/PlotRules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PlotModel;

class SetRangeWindow : public QDialog, public platform::SingleWindow<SetRangeWindow> {
    Q_OBJECT
public:
    // What OK hands back.
    using Accepted = std::function<void(const PlotRules::PreferredEnds&)>;

    // The open dialog, or, when none is open, a new one over owner that shows the Preferred
    // settings of upper (the upper plot, which must outlive the dialog: the owner's plot) and
    // hands the ends to accepted at OK.
    static SetRangeWindow* instance(QWidget* owner, const PlotModel& upper, Accepted accepted);

    // Shows the dialog (modal to the application, without waiting for it).
    void Show();

    // Controls, in creation (and tab) order.
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* EFmin = nullptr;
    QPushButton* PBok = nullptr;
    QLineEdit* EFmax = nullptr;
    QCheckBox* CBmin = nullptr;
    QCheckBox* CBmax = nullptr;

    void EFmin_TextChange() {}
    void PBok_Action();
    void EFmax_TextChange() {}
    void CBmin_Action();
    void CBmax_Action();
    void Event_Open();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SetRangeWindow(QWidget* owner, const PlotModel& upper, Accepted accepted);
    void Layout();
    void CreateControls();

    const PlotModel& upper_;
    Accepted accepted_;
};
