/*
 * Builds and runs the periodic-table window. Construction lays out a fixed-size content area,
 * creates the element buttons and the All, Some, None and Close buttons, then sets each element
 * button's caption, line list and enabled state from GlobalHere::Auger. Every press of an element
 * or choice button ends in UpdateSelectionList, which rebuilds SelectedLine and SelectedName from
 * all buttons' pressed states and calls the listener set through SetSelectionListener. Closing
 * only hides the window unless the application is quitting.
 */
#include "periodictable/PeriodicTable.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

#include "platform/ApplicationQuit.h"
#include "platform/Controls.h"
#include "platform/WindowMenus.h"
#include "platform/WindowPlacement.h"
#include "spectra/GlobalHere.h"

namespace Design = PeriodicTableDesign;

namespace {

// A function-local static, so the listener can be set or cleared before the window exists.
PeriodicTable::SelectionListener& Listener() {
    static PeriodicTable::SelectionListener listener;
    return listener;
}

}  // namespace

PeriodicTable::Element::Element(int index, QWidget* parent)
    : platform::ToggleBevelButton(QStringLiteral("??"), parent), Index(index) {}

PeriodicTable* PeriodicTable::instance() {
    // The first call constructs the window without showing it; later calls return the same window.
    if (!slot()) slot() = new PeriodicTable;
    return slot();
}

void PeriodicTable::SetSelectionListener(SelectionListener listener) {
    Listener() = std::move(listener);
}

// Event_Open needs the buttons that CreateControls makes, and both need the content area that
// Layout makes.
PeriodicTable::PeriodicTable() {
    Layout();
    CreateControls();
    Event_Open();
}

void PeriodicTable::Layout() {
    platform::InstallMenuBar(this);  // the program's menus; File > Close hides the window
    setWindowTitle(QString::fromLatin1(Design::kTitle));
    // A title bar with a close box only; the window keeps its size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    content_ = new QWidget(this);
    content_->setFixedSize(Design::kContentWidth, Design::kContentHeight);
    setCentralWidget(content_);
    // With the content fixed in size and the layout constrained to a fixed size, the window cannot
    // be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void PeriodicTable::CreateControls() {
    // Made in tab order, which is the order the keyboard focus follows.
    for (int index : Design::ElementsInTabOrder()) {
        auto* button = new Element(index, content_);
        button->setGeometry(
            QRect(Design::ElementPosition(index),
                  QSize(Design::kElementButtonWidth, Design::kElementButtonHeight)));
        button->setFocusPolicy(Qt::StrongFocus);
        // All element buttons share one handler; the selection is rebuilt from every button, so
        // which button changed is not needed.
        button->Action = [this] { Element_Action(); };
        // Stored by element index rather than creation order, so ElementAt(index) finds the
        // button.
        Element_[static_cast<size_t>(index)] = button;
    }
    PBclose = platform::NewPushButton(QString::fromLatin1(Design::kCloseCaption),
                                      Design::kCloseRect, content_);
    PBclose->setDefault(true);
    connect(PBclose, &QPushButton::clicked, this, [this] { PBclose_Action(); });
    PBunselect = platform::NewPushButton(QString::fromLatin1(Design::kNoneCaption),
                                         Design::kNoneRect, content_);
    connect(PBunselect, &QPushButton::clicked, this, [this] { PBunselect_Action(); });
    PBselect = platform::NewPushButton(QString::fromLatin1(Design::kAllCaption), Design::kAllRect,
                                       content_);
    connect(PBselect, &QPushButton::clicked, this, [this] { PBselect_Action(); });
    auto* label = new platform::Label(QString::fromLatin1(Design::kLabelText), content_);
    label->setGeometry(Design::kLabelRect);
    label->setAlignment(Qt::AlignCenter);
    StaticText1 = label;
    PBnormal = platform::NewPushButton(QString::fromLatin1(Design::kSomeCaption), Design::kSomeRect,
                                       content_);
    connect(PBnormal, &QPushButton::clicked, this, [this] { PBnormal_Action(); });
    // Activating the layout now applies the fixed size before Event_Open reads the geometry to
    // place the window.
    layout()->activate();
}

void PeriodicTable::Event_Open() {
    PlaceAtScreenBottom();
    const QStringList symbols = Design::Symbols();
    // Captions are set first because the line lookup below matches lines by caption.
    for (int i = 0; i <= ElementButtonUbound; ++i) ElementAt(i)->setCaption(symbols[i]);
    // The stand-in for element 109 has no lines, no list and no help tag.
    ElementAt(0)->setEnabled(false);
    for (int i = 1; i <= ElementButtonUbound; ++i) {
        Element* button = ElementAt(i);
        const ElementButtonLines lines = LinesOfButton(button->Caption(), GlobalHere::Auger);
        if (lines.hasLines()) {
            // The rows are added in table order, and menuValue picks the row of the last main
            // line.
            button->setHasMenu(1);
            for (const QString& row : lines.rows) button->AddRow(row);
            button->setMenuValue(lines.menuValue);
            button->setHelpTag(lines.helpTag);
        }
        // Buttons without lines are disabled, so All, Some and None leave them as they are.
        button->setEnabled(lines.hasLines());
    }
}

void PeriodicTable::PlaceAtScreenBottom() {
    const QRect area = platform::MainScreenAvailableArea();
    // With no usable screen area the window keeps its current position.
    if (area.isEmpty()) return;
    // On a screen too low for the whole window its menu bar stays reachable: the bottom gives.
    const int top = platform::ContentTopOnScreen(
        area.top() + area.height() - Height() - Design::kGapAboveScreenBottom, this, content_);
    // The window system cannot be left the horizontal position alone once the vertical one is
    // set, so the window stands centred across the usable area.
    QRect window = geometry();
    window.moveLeft(area.left() + (area.width() - window.width()) / 2);
    // Top() measures the content rather than the frame, so the frame moves by the difference:
    // content at 120 and wanted at 700 moves it down 580.
    window.moveTop(window.top() + top - Top());
    setGeometry(window);
}

PeriodicTable::Element* PeriodicTable::ElementAt(int index) const {
    // Any index outside 0 to ElementButtonUbound gives nullptr.
    return index >= 0 && index <= ElementButtonUbound ? Element_[static_cast<size_t>(index)]
                                                      : nullptr;
}

int PeriodicTable::Top() const {
    // The content's top in global coordinates, which lies below the title bar and the menu bar.
    return content_->mapToGlobal(QPoint(0, 0)).y();
}

int PeriodicTable::Height() const {
    return content_->height();
}

// ---- Handlers ----------------------------------------------------------------------------------

void PeriodicTable::Element_Action() {
    UpdateSelectionList();
}

void PeriodicTable::PBclose_Action() {
    hide();
}

void PeriodicTable::PBunselect_Action() {
    ElementsShowNone();
}

void PeriodicTable::PBselect_Action() {
    ElementsShowAll();
}

void PeriodicTable::PBnormal_Action() {
    ElementsShowSome();
}

// ---- The selection -----------------------------------------------------------------------------

void PeriodicTable::UpdateSelectionList() {
    std::vector<bool> pressed;
    // One flag per index from 0, so pressed[i] lines up with atomic number i in
    // SelectionOfPressed.
    for (int i = 0; i <= ElementButtonUbound; ++i) pressed.push_back(ElementAt(i)->Value());
    ElementLineSelection selection = SelectionOfPressed(pressed, GlobalHere::Auger);
    SelectedLine = std::move(selection.SelectedLine);
    SelectedName = std::move(selection.SelectedName);
    // Skipped when no listener is set or it was cleared with nullptr.
    if (Listener()) Listener()(selection.anyPressed);
}

void PeriodicTable::ElementsShowAll() {
    ApplyChoice(ElementChoice::All);
}

void PeriodicTable::ElementsShowNone() {
    ApplyChoice(ElementChoice::None);
}

void PeriodicTable::ElementsShowSome() {
    ApplyChoice(ElementChoice::Some);
}

void PeriodicTable::ApplyChoice(ElementChoice choice) {
    for (int i = 0; i <= ElementButtonUbound; ++i) {
        Element* button = ElementAt(i);
        // Each new state depends on the caption, the enabled flag and the old state; the selection
        // is rebuilt once, after the loop.
        button->setValue(
            PressedAfterChoice(choice, button->Caption(), button->isEnabled(), button->Value()));
    }
    UpdateSelectionList();
}

// ---- Closing and keys --------------------------------------------------------------------------

bool PeriodicTable::Event_CancelClose(bool appQuitting) {
    // While the application quits, the close goes through so the window does not hold up the exit.
    if (appQuitting) return false;
    hide();
    return true;
}

void PeriodicTable::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window alive; Event_CancelClose has already hidden it.
    if (Event_CancelClose(platform::ApplicationQuitting())) {
        event->ignore();
    } else {
        event->accept();
    }
}

void PeriodicTable::keyPressEvent(QKeyEvent* event) {
    // Return presses the default button, as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        PBclose->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
