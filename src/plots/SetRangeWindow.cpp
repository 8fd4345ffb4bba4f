/*
 * Builds and runs the Preferred X range dialog, one at a time, through the SingleWindow slot. The
 * constructor sets up the fixed-size modal window, creates the controls, then fills them from the
 * upper plot through Event_Open. An "Auto" check box disables its field and puts the plot's
 * full-range end in it. OK turns each unchecked field's text into an end, hands the ends to the
 * callback, and closes. Closing clears the slot, and WA_DeleteOnClose deletes the dialog.
 */
#include "plots/SetRangeWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "platform/Fonts.h"
#include "platform/Numbers.h"
#include "platform/WindowPlacement.h"
#include "plots/PlotModel.h"

SetRangeWindow* SetRangeWindow::instance(QWidget* owner, const PlotModel& upper,
                                         Accepted accepted) {
    // A new dialog is made only while the slot is empty. A call while one is open returns that
    // dialog and drops the new plot and callback.
    if (!slot()) slot() = new SetRangeWindow(owner, upper, std::move(accepted));
    return slot();
}

SetRangeWindow::SetRangeWindow(QWidget* owner, const PlotModel& upper, Accepted accepted)
    : QDialog(owner), upper_(upper), accepted_(std::move(accepted)) {
    // Qt deletes the dialog once it closes; closeEvent has cleared the slot by then.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    // Event_Open writes into the controls, so it must follow CreateControls.
    Event_Open();
}

void SetRangeWindow::Layout() {
    setWindowTitle(QStringLiteral("Set Preferred X Range"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setModal(true);
    setFixedSize(300, 209);
}

void SetRangeWindow::CreateControls() {
    const QFont system = platform::NamedFont(QStringLiteral("System"));
    const QFont small = platform::NamedFont(QStringLiteral("SmallSystem"));
    auto label = [&](const QString& text, const QRect& box, const QFont& font, bool wrap) {
        auto* l = new QLabel(text, this);
        l->setGeometry(box);
        l->setFont(font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(wrap);
        return l;
    };
    auto field = [&](const QRect& box) {
        auto* f = new QLineEdit(this);
        f->setGeometry(box);
        f->setFont(system);
        return f;
    };
    auto check = [&](const QRect& box) {
        auto* c = new QCheckBox(QStringLiteral("Auto"), this);
        c->setGeometry(box);
        c->setFont(system);
        return c;
    };

    StaticText1 = label(QStringLiteral("Minimum X"), QRect(20, 14, 100, 20), system, false);
    StaticText2 = label(QStringLiteral("Maximum X"), QRect(180, 14, 100, 20), system, false);
    StaticText3 = label(QStringLiteral("Note: When both Minimum and Maximum are set to 'Auto', "
                                       "the Preferred range will be identical to the Full range."),
                        QRect(20, 112, 260, 45), small, true);
    EFmin = field(QRect(20, 78, 80, 22));
    PBok = new QPushButton(QStringLiteral("OK"), this);
    PBok->setGeometry(207, 169, 80, 20);
    PBok->setFont(system);
    // As the default button, OK is pressed by Return from a field. keyPressEvent passes Return on
    // to QDialog.
    PBok->setDefault(true);
    PBok->setAutoDefault(true);
    EFmax = field(QRect(180, 78, 80, 22));
    CBmin = check(QRect(20, 46, 100, 20));
    CBmax = check(QRect(180, 46, 100, 20));
    // The tab order follows creation order: EFmin, OK, EFmax, CBmin, CBmax.
    setTabOrder(EFmin, PBok);
    setTabOrder(PBok, EFmax);
    setTabOrder(EFmax, CBmin);
    setTabOrder(CBmin, CBmax);

    connect(EFmin, &QLineEdit::textChanged, this, [this] { EFmin_TextChange(); });
    connect(PBok, &QPushButton::clicked, this, [this] { PBok_Action(); });
    connect(EFmax, &QLineEdit::textChanged, this, [this] { EFmax_TextChange(); });
    // Clicks only: the check boxes set from code do not raise their actions.
    connect(CBmin, &QCheckBox::clicked, this, [this] { CBmin_Action(); });
    connect(CBmax, &QCheckBox::clicked, this, [this] { CBmax_Action(); });
}

void SetRangeWindow::Event_Open() {
    const PlotModel& rawplot = upper_;
    CBmin->setChecked(rawplot.PreferredMinAuto);
    EFmin->setText(
        platform::Str(rawplot.PreferredMinAuto ? rawplot.MinXValue : rawplot.PreferredMinValue));
    EFmin->setEnabled(!rawplot.PreferredMinAuto);
    CBmax->setChecked(rawplot.PreferredMaxAuto);
    EFmax->setText(
        platform::Str(rawplot.PreferredMaxAuto ? rawplot.MaxXValue : rawplot.PreferredMaxValue));
    EFmax->setEnabled(!rawplot.PreferredMaxAuto);
}

void SetRangeWindow::CBmin_Action() {
    if (CBmin->isChecked()) {
        EFmin->setText(platform::Str(upper_.MinXValue));
        EFmin->setEnabled(false);
    } else {
        // Unchecking keeps the text, so the full-range end stays in the field as a starting value.
        EFmin->setEnabled(true);
    }
}

void SetRangeWindow::CBmax_Action() {
    if (CBmax->isChecked()) {
        EFmax->setText(platform::Str(upper_.MaxXValue));
        EFmax->setEnabled(false);
    } else {
        EFmax->setEnabled(true);
    }
}

void SetRangeWindow::PBok_Action() {
    // A checked "Auto" ignores the field's text.
    PlotRules::PreferredEnds ends;
    // A checked box leaves that end at PreferredEnds' default.
    if (!CBmin->isChecked()) ends.min = PlotRules::PreferredEndFromText(EFmin->text());
    if (!CBmax->isChecked()) ends.max = PlotRules::PreferredEndFromText(EFmax->text());
    // The caller's redraw may report an empty range in a box before the dialog closes.
    const QPointer<SetRangeWindow> self(this);
    if (accepted_) accepted_(ends);
    if (self) close();
}

void SetRangeWindow::Show() {
    platform::ShowInFront(this);
}

void SetRangeWindow::keyPressEvent(QKeyEvent* event) {
    // No button answers the Escape key; Return presses OK.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SetRangeWindow::closeEvent(QCloseEvent* event) {
    // A closed dialog is finished: the next use makes a new one.
    if (slot() == this) slot() = nullptr;
    QDialog::closeEvent(event);
}
