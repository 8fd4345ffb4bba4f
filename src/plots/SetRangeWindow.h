#pragma once
// The "Set Preferred X Range" dialog: each end of the Preferred range fixed at an energy or
// automatic. It shows the upper plot's settings, and its OK writes them into both plots, shows
// the Preferred range and closes the dialog; closing it otherwise changes nothing. Each use makes
// a new dialog.

#include <QDialog>

#include "platform/SingleWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SetRangeWindow : public QDialog, public platform::SingleWindow<SetRangeWindow> {
    Q_OBJECT
public:
    // The open dialog, or a new one made from the plots' settings when none is open.
    static SetRangeWindow* instance();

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
    explicit SetRangeWindow(QWidget* parent);
    void Layout();
    void CreateControls();
};
