#pragma once
// The colour chooser "Select Color...": a small modal dialog with a preview bar, twelve preset
// colours and the desktop's colour picker behind "Other...". One instance, created hidden on
// first use; OK, Cancel and "Other..." hide it, so it keeps its state between showings. Its close
// box discards it and counts as Cancel.
//
// The caller's protocol: set selectedcolor, ShowModal(), then read NotCancelled and, only when
// it is true, selectedcolor, each time through instance().

#include <QDialog>

#include "platform/GraphicsColor.h"
#include "platform/SingleWindow.h"

class QPushButton;

class WindowSelectColor : public QDialog, public platform::SingleWindow<WindowSelectColor> {
    Q_OBJECT
public:
    static WindowSelectColor* instance();

    // The colour being chosen, and whether the last showing ended with a confirmed choice.
    platform::Color selectedcolor = platform::kBlack;
    bool NotCancelled = false;

    // Shows the dialog modally and returns when it is hidden or discarded.
    void ShowModal();

    QWidget* Canvas1 = nullptr;
    QPushButton* PBok = nullptr;
    QPushButton* PBcancel = nullptr;
    QPushButton* PBother = nullptr;

    void Canvas1_MouseDown(int x, int y);
    void PBok_Action();
    void PBcancel_Action();
    void PBother_Action();

protected:
    void reject() override;  // Escape
    void closeEvent(QCloseEvent* event) override;

private:
    WindowSelectColor();
};
