/*
 * Builds the modal About box with fixed geometry, then fills it from the GlobalUniversal texts
 * that App::Event_Open sets, and from the version macros. The constructor creates the controls and
 * calls Event_Open, so each new instance shows the current values. OK is the only way to end a
 * showing.
 */
#include "app/AboutBox.h"

#include <QFrame>
#include <QPushButton>

#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "spectra/GlobalUniversal.h"

namespace {

const QColor kTitleColor(70, 98, 176);

}  // namespace

AboutBox* AboutBox::instance() {
    if (!slot()) slot() = new AboutBox();
    return slot();
}

AboutBox::AboutBox() {
    // Combined with the empty reject override, closing through OK is what ends the box's life.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // The content size is fixed at 327 x 234 pixels, matching the control positions below.
    setFixedSize(327, 234);
    // A movable modal window without a close box, with a minimise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);

    STtitle = new platform::Label(QString(), this);
    STtitle->setGeometry(20, 14, 287, 28);

    Separator1 = new QFrame(this);
    Separator1->setGeometry(20, 63, 287, 4);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    STdescription = new platform::Label(QString(), this);
    STdescription->setGeometry(20, 79, 287, 64);
    // The description may span several lines within its 64-pixel height, so it wraps and is
    // aligned to the top left.
    STdescription->setWordWrap(true);
    STdescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(238, 194, 69, 20);
    PushButton1->setFont(platform::NamedFont(QStringLiteral("System"), 12));
    // Return activates OK, the default button.
    PushButton1->setDefault(true);

    STversion = new platform::Label(QString(), this);
    STversion->setGeometry(145, 46, 162, 14);
    // Right-aligned so the version text ends at the same right edge as the title, 307.
    STversion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    STversion->setFont(platform::NamedFont(QStringLiteral("System"), 12));

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    Event_Open();
}

AboutBox::~AboutBox() = default;

void AboutBox::Event_Open() {
    setWindowTitle(QStringLiteral("About ") + GlobalUniversal::AppName);

    // The title and description use the program's sans-serif family, while the button and version
    // keep the named "System" font.
    const QString family = GlobalUniversal::SansSerifFont();
    QFont titleFont = platform::NamedFont(family, 24);
    titleFont.setBold(true);
    STtitle->setFont(titleFont);
    STdescription->setFont(platform::NamedFont(family, 12));

    STtitle->setTextColor(kTitleColor);
    // The description and version copy the title's colour instead of repeating the constant.
    STdescription->setTextColor(STtitle->TextColor());
    STversion->setTextColor(STtitle->TextColor());

    STtitle->setText(GlobalUniversal::AppName);
    STversion->setText(QStringLiteral("Version %1.%2.%3")
                           .arg(VELMORA_VERSION_MAJOR)
                           .arg(VELMORA_VERSION_MINOR)
                           .arg(VELMORA_VERSION_PATCH));
    // The description, an empty line, then the author credit.
    STdescription->setText(GlobalUniversal::AppDescription + QStringLiteral("\n\n") +
                           GlobalUniversal::AppAuthor);
}

// Accepts the dialog, ending its modal showing.
void AboutBox::PushButton1_Action() { accept(); }
