#pragma once
// The About box: the program's name, version, description and author credit. Made on first use
// and destroyed when closed, so every showing is filled afresh.

#include <QDialog>

#include "platform/Controls.h"
#include "platform/SingleWindow.h"

class QFrame;
class QPushButton;

class AboutBox : public QDialog, public platform::SingleWindow<AboutBox> {
    Q_OBJECT
public:
    // The single instance, created (and filled) on first use.
    static AboutBox* instance();

    ~AboutBox() override;

    platform::Label* STtitle = nullptr;
    QFrame* Separator1 = nullptr;
    platform::Label* STdescription = nullptr;
    QPushButton* PushButton1 = nullptr;
    platform::Label* STversion = nullptr;

protected:
    // Only OK closes the box: it has no cancel button, so Escape does nothing.
    void reject() override {}

private:
    AboutBox();
    void Event_Open();
    void PushButton1_Action();
};
