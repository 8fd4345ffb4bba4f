#include "spectra/AverageWindow.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

template <typename Widget>
Widget* place(Widget* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
    return widget;
}

}  // namespace

AverageWindow* AverageWindow::instance() {
    if (!slot()) slot() = new AverageWindow();
    return slot();
}

AverageWindow::AverageWindow() {
    setWindowTitle(QStringLiteral("Select Name..."));
    setModal(true);
    setFixedSize(300, 246);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);

    StaticText1 = place(new QLabel(QStringLiteral("The resulting spectrum will be:"), this), 20,
                        14, 260, 20);
    RadioButton1 = place(new QRadioButton(QStringLiteral("r1"), this), 20, 46, 260, 20);
    RadioButton2 = place(new QRadioButton(QStringLiteral("r2"), this), 20, 78, 260, 20);
    RadioButton3 = place(new QRadioButton(QStringLiteral("r3"), this), 20, 110, 260, 20);
    RadioButton4 = place(new QRadioButton(this), 20, 142, 20, 20);
    RadioButton5 = place(new QRadioButton(this), 20, 174, 20, 20);
    PBcancel = place(new QPushButton(QStringLiteral("Cancel"), this), 108, 206, 80, 20);
    PBok = place(new QPushButton(QStringLiteral("OK"), this), 200, 206, 80, 20);
    EF4 = place(new QLineEdit(QStringLiteral("r4"), this), 45, 140, 235, 22);
    EF5 = place(new QLineEdit(this), 45, 172, 235, 22);

    // One group: turning one button on turns the others off; its ids are the buttons' numbers.
    group_ = new QButtonGroup(this);
    const std::array<QRadioButton*, 5> buttons = {RadioButton1, RadioButton2, RadioButton3,
                                                  RadioButton4, RadioButton5};
    for (int n = 1; n <= 5; ++n) group_->addButton(buttons[static_cast<size_t>(n - 1)], n);
    RadioButton1->setChecked(true);
    PBok->setDefault(true);
    PBok->setAutoDefault(true);
    PBcancel->setAutoDefault(false);

    // Keyboard order follows the order of the controls on the design.
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, RadioButton3);
    setTabOrder(RadioButton3, RadioButton4);
    setTabOrder(RadioButton4, RadioButton5);
    setTabOrder(RadioButton5, PBcancel);
    setTabOrder(PBcancel, PBok);
    setTabOrder(PBok, EF4);
    setTabOrder(EF4, EF5);

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1_Action(); });
    // Typing into a field chooses it.
    connect(EF4, &QLineEdit::textEdited, this, [this] { RadioButton4->setChecked(true); });
    connect(EF5, &QLineEdit::textEdited, this, [this] { RadioButton5->setChecked(true); });
    connect(PBok, &QPushButton::clicked, this, [this] { PBok_Action(); });
    connect(PBcancel, &QPushButton::clicked, this, [this] { PBcancel_Action(); });
}

QRadioButton* AverageWindow::radioButton(int number) const {
    return static_cast<QRadioButton*>(group_->button(number));
}

void AverageWindow::Offer(const QString& caption1, const QString& caption2,
                          const QString& caption3, const QString& fieldText) {
    // A button's text marks its keyboard shortcut with "&"; names of spectra may contain one.
    const auto shown = [](QString caption) { return caption.replace(u'&', QStringLiteral("&&")); };
    RadioButton1->setText(shown(caption1));
    RadioButton2->setText(shown(caption2));
    RadioButton3->setText(shown(caption3));
    EF4->setText(fieldText);
}

QString AverageWindow::Caption(int number) const {
    const QRadioButton* button = number >= 1 && number <= 3 ? radioButton(number) : nullptr;
    return button ? QString(button->text()).replace(QStringLiteral("&&"), QStringLiteral("&"))
                  : QString();
}

void AverageWindow::ShowModal() {
    SelectedName.clear();
    exec();
}

// The remembered choice is put back each time the dialog is shown, not whenever it becomes active
// again: switching to another program and back must not undo a choice the user has just made.
void AverageWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RestoreRememberedChoice();
}

void AverageWindow::RestoreRememberedChoice() {
    QRadioButton* remembered = radioButton(PreviouslySelectedItem);
    if (remembered) remembered->setChecked(true);
    QLineEdit* field = PreviouslySelectedItem == 5 ? EF5 : EF4;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void AverageWindow::RadioButton1_Action() {
    EF4->setFocus(Qt::OtherFocusReason);
    EF4->selectAll();
}

void AverageWindow::PBok_Action() {
    const int n = group_->checkedId();
    if (n >= 1) {
        SelectedName = n <= 3 ? Caption(n) : (n == 4 ? EF4 : EF5)->text().trimmed();
        PreviouslySelectedItem = n;
    }
    done(QDialog::Accepted);
}

void AverageWindow::PBcancel_Action() {
    SelectedName.clear();
    done(QDialog::Rejected);
}

// Escape and the close box count as Cancel; the remembered choice stays.
void AverageWindow::reject() { PBcancel_Action(); }
