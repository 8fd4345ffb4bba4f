#pragma once
// The small modal dialog in which the user names a new summed or averaged spectrum: one of three
// offered names, or a text typed into one of two fields. One instance lives for the whole run;
// OK and Cancel hide it, so it keeps the last choice and the second field's text.

#include <QDialog>

#include "platform/SingleWindow.h"
#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class AverageWindow : public QDialog, public platform::SingleWindow<AverageWindow> {
    Q_OBJECT
public:
    // The single instance, created on first use.
    static AverageWindow* instance();

    // The name after OK; empty after Cancel or closing, and when the dialog is created.
    QString SelectedName;
    // Number (1..5) of the radio button that was on at the last OK.
    int PreviouslySelectedItem = 1;

    // What the caller offers before each show: the captions of the first three radio buttons and
    // the text of the first field. Captions are shown as they are ("&" is no shortcut mark).
    void Offer(const QString& caption1, const QString& caption2, const QString& caption3,
               const QString& fieldText);
    // The caption of radio button 1, 2 or 3 as offered.
    QString Caption(int number) const;

    // Shows the dialog modally; returns when OK or Cancel has hidden it.
    void ShowModal();

    QLabel* StaticText1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QPushButton* PBcancel = nullptr;
    QPushButton* PBok = nullptr;
    QLineEdit* EF4 = nullptr;
    QLineEdit* EF5 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    AverageWindow();
    QRadioButton* radioButton(int number) const;  // nullptr outside 1..5
    void RestoreRememberedChoice();
    void RadioButton1_Action();
    void PBok_Action();
    void PBcancel_Action();

    QButtonGroup* group_ = nullptr;
};
