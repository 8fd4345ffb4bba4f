// Building the main window: its design, its nineteen controls and their event wiring.

#include "app/PlotWindow.h"

#include <QCheckBox>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QTimer>

#include "platform/Fonts.h"
#include "plots/fplotcv.h"
#include "spectra/GlobalHere.h"

namespace {

// The edge sets handed to content_->place for each control below. The plots use sets that include
// the left edge. The right-hand column uses sets that include the right edge.
constexpr platform::EdgeLocks kTopRight{false, true, true, false};
constexpr platform::EdgeLocks kTopRightBottom{false, true, true, true};
constexpr platform::EdgeLocks kRightBottom{false, false, true, true};
constexpr platform::EdgeLocks kLeftTopRight{true, true, true, false};
constexpr platform::EdgeLocks kAllEdges{true, true, true, true};

}  // namespace

// The global slot is set before OpenControls() runs. Otherwise an Open handler that calls
// instance() would find the slot empty and construct a second window.
PlotWindow* PlotWindow::instance() {
    if (!slot()) {
        // Kept before the controls open, so their handlers already find the window.
        auto* window = new PlotWindow;
        slot() = window;
        window->OpenControls();
    }
    return slot();
}

// Layout() must run first: it creates content_, which CreateControls() places every control into
// and which the resize hook below is attached to.
PlotWindow::PlotWindow() {
    Layout();
    CreateControls();
    resizeSettle_ = new QTimer(this);
    resizeSettle_->setSingleShot(true);
    resizeSettle_->setInterval(kResizeSettleMs);
    connect(resizeSettle_, &QTimer::timeout, this, [this] { Event_Resized(); });
    // Every resize step calls Event_Resizing() at once and restarts the single-shot timer.
    // Event_Resized() therefore runs only once, kResizeSettleMs after the last step. For example,
    // a drag of forty steps gives forty Event_Resizing() calls and a single Event_Resized().
    content_->Resized = [this] {
        Event_Resizing();
        resizeSettle_->start();
    };
    // Menu enabling follows the number of spectra and quantification rows at once, so that
    // shortcuts obey it too.
    auto refreshMenus = [] { MenuBar1::instance()->UpdateEnabling(); };
    // These connections need LB and QuantLB to exist, so they come after CreateControls().
    connect(LB, &platform::ListBox::rowCountChanged, this, refreshMenus);
    connect(QuantLB, &platform::ListBox::rowCountChanged, this, refreshMenus);
}

PlotWindow::~PlotWindow() {
    // The plots' and the lists' handlers call back into this window; cut them before the members
    // go.
    if (content_ != nullptr) content_->Resized = nullptr;
    if (LB != nullptr) LB->ClearEvents();
    if (QuantLB != nullptr) QuantLB->ClearEvents();
}

// Both labels share the object name "ST"; the Index field tells them apart (0 for Spectra, 1 for
// Quantification Elements).
PlotWindow::STLabel::STLabel(int index, const QString& text, QWidget* parent)
    : platform::Label(text, parent), Index(index) {
    setObjectName(QStringLiteral("ST"));
}

// Installs the shared menu bar, then builds content_ at the design size, bounded by the minimum
// size and kMaxSize, as the central widget. setHasBackColor(false) starts the window with double
// buffering's white background off. The final call then sizes the window so that its content area,
// not the outer frame, matches the design.
void PlotWindow::Layout() {
    MenuBar1::instance()->InstallIn(this);
    content_ = new platform::LockedPanel(QSize(kDesignWidth, kDesignHeight), this);
    content_->setMinimumSize(kMinWidth, kMinHeight);
    content_->setMaximumSize(kMaxSize, kMaxSize);
    setCentralWidget(content_);
    setWindowTitle(QStringLiteral("Velmora"));
    setHasBackColor(false);
    setContentSize(kDesignWidth, kDesignHeight);
}

void PlotWindow::CreateControls() {
    _CreateControls0();
}

// Every button is built the same way by the lambda below: a BevelButton in content_ with the small
// system font, placed at its design rectangle with its edge set. Each control's handler is a
// lambda that forwards to the window member of the matching name.
void PlotWindow::_CreateControls0() {
    const QFont small = platform::NamedFont(QStringLiteral("SmallSystem"), 0);
    auto button = [&](const QString& name, const QString& caption, QRect rect,
                      platform::EdgeLocks locks) {
        auto* b = new platform::BevelButton(caption, content_);
        b->setObjectName(name);
        b->setFont(small);
        content_->place(b, rect, locks);
        return b;
    };

    // 1
    PMnumbers = new platform::PopupMenu(content_);
    PMnumbers->setObjectName(QStringLiteral("PMnumbers"));
    PMnumbers->setFont(small);
    PMnumbers->AddRow(QStringLiteral("..."));
    PMnumbers->setListIndex(0);
    content_->place(PMnumbers, QRect(856, 35, 90, 18), kTopRight);
    PMnumbers->Change = [this] { PMnumbers_Change(); };

    // 2
    rawplot = new fplotcv(content_);
    rawplot->setObjectName(QStringLiteral("rawplot"));
    // Both plots are given the address of the same GlobalHere::DataArray, so they draw from one
    // shared set of spectra. Each starts with MaxY at 100.0.
    rawplot->setSpectra(&GlobalHere::DataArray);
    rawplot->MaxY = 100.0;
    content_->place(rawplot, QRect(0, 0, 754, 330), kLeftTopRight);
    rawplot->Open = [this] { rawplot_Open(); };
    rawplot->MouseExit = [this] { rawplot_MouseExit(); };
    rawplot->MouseMove = [this](int x, int y) { rawplot_MouseMove(x, y); };
    rawplot->PaintForeground = [this](platform::Graphics& g, int l, int r, int t, int b) {
        rawplot_PaintForeground(g, l, r, t, b);
    };
    rawplot->MouseDown = [this](int x, int y) { return rawplot_MouseDown(x, y); };
    rawplot->PaintBackground = [this](platform::Graphics& g, int l, int r, int t, int b) {
        rawplot_PaintBackground(g, l, r, t, b);
    };
    rawplot->PaintNoDataDefault = [this](platform::Graphics& g) { rawplot_PaintNoDataDefault(g); };
    // With the window as its event filter, the window's eventFilter sees each of the plot's events
    // before the plot does.
    rawplot->installEventFilter(this);

    // 3
    LB = new platform::ListBox(1, content_);
    LB->setObjectName(QStringLiteral("LB"));
    LB->setFont(small);
    LB->setColumnWidths(QStringLiteral("100%"));
    content_->place(LB, QRect(766, 74, 180, 246), kTopRightBottom);
    LB->CellAction = [this](int row, int column) { LB_CellAction(row, column); };
    LB->KeyDown = [this](const QString& key) { return LB_KeyDown(key); };
    LB->Change = [this] { LB_Change(); };

    // 4
    diffplot = new fplotcv(content_);
    diffplot->setObjectName(QStringLiteral("diffplot"));
    diffplot->setSpectra(&GlobalHere::DataArray);
    diffplot->MaxY = 100.0;
    content_->place(diffplot, QRect(0, 330, 754, 331), kAllEdges);
    diffplot->Open = [this] { diffplot_Open(); };
    diffplot->PaintForeground = [this](platform::Graphics& g, int l, int r, int t, int b) {
        diffplot_PaintForeground(g, l, r, t, b);
    };
    diffplot->MouseExit = [this] { diffplot_MouseExit(); };
    diffplot->MouseDown = [this](int x, int y) { return diffplot_MouseDown(x, y); };
    diffplot->MouseMove = [this](int x, int y) { diffplot_MouseMove(x, y); };
    diffplot->PaintBackground = [this](platform::Graphics& g, int l, int r, int t, int b) {
        diffplot_PaintBackground(g, l, r, t, b);
    };
    // The lower plot gets the same event filter as the upper one.
    diffplot->installEventFilter(this);

    // 5, 6
    BBselectAll = button(QStringLiteral("BBselectAll"), QStringLiteral("All"),
                         QRect(766, 57, 60, 18), kTopRight);
    BBselectAll->Action = [this] { BBselectAll_Action(); };
    BBselectNone = button(QStringLiteral("BBselectNone"), QStringLiteral("None"),
                          QRect(825, 57, 62, 18), kTopRight);
    BBselectNone->Action = [this] { BBselectNone_Action(); };

    // 7
    QuantLB = new platform::ListBox(4, content_);
    QuantLB->setObjectName(QStringLiteral("QuantLB"));
    QuantLB->setFont(small);
    QuantLB->setColumnWidths(QStringLiteral("20,2*,*,*"));
    content_->place(QuantLB, QRect(766, 441, 180, 200), kRightBottom);
    QuantLB->Change = [this] { QuantLB_Change(); };
    QuantLB->CellKeyDown = [this](int row, int column, const QString& key) {
        return QuantLB_CellKeyDown(row, column, key);
    };
    QuantLB->CellBackgroundPaint = [this](QPainter& g, const QRect& cell, int row, int column) {
        return QuantLB_CellBackgroundPaint(g, cell, row, column);
    };
    QuantLB->GotFocus = [this] { QuantLB_GotFocus(); };
    QuantLB->LostFocus = [this] { QuantLB_LostFocus(); };
    QuantLB->CellLostFocus = [this](int row, int column) { QuantLB_CellLostFocus(row, column); };
    QuantLB->CellAction = [this](int row, int column) { QuantLB_CellAction(row, column); };

    // 8 to 11
    Qadd =
        button(QStringLiteral("Qadd"), QStringLiteral("+"), QRect(766, 423, 40, 18), kRightBottom);
    Qadd->Action = [this] { Qadd_Action(); };
    Qinsert = button(QStringLiteral("Qinsert"), QStringLiteral("[+]"), QRect(806, 423, 40, 18),
                     kRightBottom);
    Qinsert->Action = [this] { Qinsert_Action(); };
    Qdeleteone = button(QStringLiteral("Qdeleteone"), QString(QChar(0x2013)),
                        QRect(846, 423, 40, 18), kRightBottom);
    Qdeleteone->Action = [this] { Qdeleteone_Action(); };
    Qclearall = button(QStringLiteral("Qclearall"), QStringLiteral("Clear All"),
                       QRect(886, 423, 60, 18), kRightBottom);
    Qclearall->Action = [this] { Qclearall_Action(); };

    // 12, 13
    ST[0] = new STLabel(0, QStringLiteral("Spectra"), content_);
    ST[0]->setFont(small);
    ST[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    content_->place(ST[0], QRect(766, 14, 60, 18), kTopRight);
    ST[1] = new STLabel(1, QStringLiteral("Quantification Elements"), content_);
    ST[1]->setFont(small);
    ST[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    content_->place(ST[1], QRect(766, 401, 180, 18), kRightBottom);

    // 14
    CBhighlight = new QCheckBox(QStringLiteral("Highlight Selected Only"), content_);
    CBhighlight->setObjectName(QStringLiteral("CBhighlight"));
    CBhighlight->setFont(small);
    CBhighlight->setChecked(false);
    content_->place(CBhighlight, QRect(786, 342, 160, 18), kRightBottom);

    // 15
    TimerShiftKey = new QTimer(this);
    TimerShiftKey->setObjectName(QStringLiteral("TimerShiftKey"));
    TimerShiftKey->setInterval(250);
    TimerShiftKey->setSingleShot(false);
    connect(TimerShiftKey, &QTimer::timeout, this, [this] { TimerShiftKey_Action(); });
    TimerShiftKey->start();

    // 16 to 18
    BBselectInvert = button(QStringLiteral("BBselectInvert"), QStringLiteral("Invert"),
                            QRect(886, 57, 60, 18), kTopRight);
    BBselectInvert->Action = [this] { BBselectInvert_Action(); };
    BBdelete = button(QStringLiteral("BBdelete"), QStringLiteral("Del. Unselected"),
                      QRect(855, 319, 91, 18), kRightBottom);
    BBdelete->Action = [this] { BBdelete_Action(); };
    BBdeletesel = button(QStringLiteral("BBdeletesel"), QStringLiteral("Delete Selected"),
                         QRect(766, 319, 90, 18), kRightBottom);
    BBdeletesel->Action = [this] { BBdeletesel_Action(); };

    // 19
    STselectionStatus = new platform::Label(QString(), content_);
    STselectionStatus->setObjectName(QStringLiteral("STselectionStatus"));
    STselectionStatus->setFont(small);
    STselectionStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The status label sits to the right of the "Spectra" label and is right-aligned within
    // kSelectionStatusWidth.
    content_->place(STselectionStatus, QRect(825, 14, kSelectionStatusWidth, 18), kTopRight);
}

// The controls' Open events, then the window's own.
void PlotWindow::OpenControls() {
    // Both plots and both lists are opened before the window's own Event_Open(), so that handler
    // finds every control already opened.
    rawplot->Event_Open();
    LB_Open();
    diffplot->Event_Open();
    QuantLB_Open();
    Event_Open();
}

// Left() and Top() give the global position of the content area, not of the outer frame, so title
// bar and menu bar height are excluded.
int PlotWindow::Left() const {
    return content_->mapToGlobal(QPoint(0, 0)).x();
}
int PlotWindow::Top() const {
    return content_->mapToGlobal(QPoint(0, 0)).y();
}
int PlotWindow::Width() const {
    return content_->width();
}
int PlotWindow::Height() const {
    return content_->height();
}

// Moves the frame by the difference between the target and the content's current left edge. For
// example, with the content at x = 8, setLeft(0) moves the window 8 pixels left, so the content's
// edge lands at x = 0.
void PlotWindow::setLeft(int left) {
    move(pos() + QPoint(left - Left(), 0));
}
void PlotWindow::setTop(int top) {
    move(pos() + QPoint(0, top - Top()));
}

// The sizes are clamped first, so any request outside the limits gives the nearest allowed size. A
// menu bar hidden or shown outside the window adds no height. Otherwise the bar's height is added:
// setContentSize(1300, 850) with a 22-pixel bar resizes the window to 1300 × 872.
void PlotWindow::setContentSize(int width, int height) {
    width = std::clamp(width, kMinWidth, kMaxSize);
    height = std::clamp(height, kMinHeight, kMaxSize);
    int menuHeight = 0;
    QMenuBar* bar = menuBar();
    if (!bar->isHidden() && !bar->isNativeMenuBar()) {
        menuHeight =
            bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
    }
    resize(width, height + menuHeight);
    // On a visible window the layout is applied at once. Any remaining gap between the asked and
    // the actual content height, dh, is then added to the window height so that the content gets
    // exactly the height asked for.
    if (isVisible() && layout() != nullptr) {
        layout()->activate();
        const int dh = height - content_->height();
        if (dh != 0) resize(width, this->height() + dh);
    }
}

// The palette colour is set to white in both states; only the auto-fill of the background changes.
// update() repaints the content area right away.
void PlotWindow::setHasBackColor(bool on) {
    hasBackColor_ = on;
    QPalette p = content_->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    content_->setPalette(p);
    content_->setAutoFillBackground(on);
    content_->update();
}

platform::MenuItem* PlotWindow::menuItem(const QString& name) const {
    return MenuBar1::Item(name);
}

// Defines one accessor per name in VELMORA_MENU_ITEMS, titles and separators included. Each
// accessor looks its item up by that same Name in the shared bar.
#define VELMORA_MENU_ACCESSOR(name)                \
    platform::MenuItem* PlotWindow::name() const { \
        return menuItem(QStringLiteral(#name));    \
    }
VELMORA_MENU_ITEMS(VELMORA_MENU_ACCESSOR)
#undef VELMORA_MENU_ACCESSOR
