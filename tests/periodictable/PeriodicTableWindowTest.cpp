// The periodic-table window on the real application: its design, the element buttons with their
// lists and help tags, the selection that the plots mark, the Tools commands on the hidden
// window, closing and quitting.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>

#include "AppFixture.h"
#include "AugerTableTexts.h"
#include "app/App.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "platform/Messages.h"
#include "plots/fplotcv.h"
#include "quant/AugerEnergiesText.h"
#include "spectra/GlobalHere.h"

namespace {

constexpr QRgb kGreen = 0xFF00A337;

// The elements with lines in the shipped table: Li to Bi without Pm.
std::set<int> ShippedElements() {
    std::set<int> z;
    for (int i = 3; i <= 83; ++i)
        if (i != 61) z.insert(i);
    return z;
}

// A window of the test's own that, when something closes it, asks the question it was given
// and keeps the answer.
class ClosingProbe : public QWidget {
public:
    explicit ClosingProbe(std::function<bool()> question) : question_(std::move(question)) {}
    std::optional<bool> answer;

protected:
    void closeEvent(QCloseEvent* event) override {
        answer = question_();
        event->accept();
    }

private:
    std::function<bool()> question_;
};

class PeriodicTableWindowTest : public AppFixture {
protected:
    PeriodicTable* table() { return PeriodicTable::instance(); }
    PeriodicTable::Element* button(const char* symbol) {
        for (int i = 0; i <= PeriodicTable::ElementButtonUbound; ++i) {
            if (table()->ElementAt(i)->Caption() == QLatin1String(symbol))
                return table()->ElementAt(i);
        }
        return nullptr;
    }
    // The captions of the pressed element buttons, by index.
    QStringList pressed() {
        QStringList out;
        for (int i = 0; i <= PeriodicTable::ElementButtonUbound; ++i) {
            if (table()->ElementAt(i)->Value()) out << table()->ElementAt(i)->Caption();
        }
        return out;
    }
    // A click on the part of the button that toggles it (the arrow at its right end opens the
    // list).
    void click(const char* symbol) {
        QTest::mouseClick(button(symbol), Qt::LeftButton, {}, QPoint(10, 15));
    }
    // Loads one spectrum from 250 to 1749 eV: the lines of the standard set but calcium's first lie
    // in it.
    void loadSpectrum() {
        load({writeSpe("a.spe", 1, 250, 1500)});
        ASSERT_EQ(GlobalHere::DataArray.size(), 1);
    }
    int refreshes() const {
        return window->rawplot->RefreshCount() * 1000 + window->diffplot->RefreshCount();
    }
};

}  // namespace

TEST_F(PeriodicTableWindowTest, TheWindowIsMadeHiddenWithItsDesign) {
    startApplication();
    PeriodicTable* t = table();
    EXPECT_EQ(PeriodicTable::instance(), t) << "one window";
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(t->windowTitle(), "Periodic Table");
    EXPECT_EQ(t->centralWidget()->size(), QSize(760, 366));
    EXPECT_EQ(t->minimumSize(), t->maximumSize()) << "not resizable";
    EXPECT_FALSE(t->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(t->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(t->SelectedLine.empty());
    EXPECT_TRUE(t->SelectedName.isEmpty());

    struct Control {
        QWidget* widget;
        QString text;
        QRect rect;
    };
    const Control controls[] = {
        {t->PBselect, "All", {20, 326, 120, 20}},
        {t->PBnormal, "Some", {152, 326, 120, 20}},
        {t->PBunselect, "None", {284, 326, 120, 20}},
        {t->PBclose, "Close", {660, 326, 80, 20}},
        {t->StaticText1, "Select Element Lines to Display", {100, 14, 400, 20}},
    };
    for (const Control& c : controls) {
        const auto* push = qobject_cast<QPushButton*>(c.widget);
        EXPECT_EQ(push != nullptr ? push->text() : qobject_cast<QLabel*>(c.widget)->text(), c.text);
        EXPECT_EQ(c.widget->geometry(), c.rect) << c.text.toStdString();
    }
    EXPECT_TRUE(t->PBclose->isDefault());
    EXPECT_FALSE(t->PBselect->isDefault() || t->PBnormal->isDefault() ||
                 t->PBunselect->isDefault());
    EXPECT_EQ(t->StaticText1->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // Fe at group 8 of period 4, the lanthanide and actinide rows, the stand-in for element 109.
    EXPECT_EQ(button("Fe")->geometry(), QRect(300, 104, 40, 30));
    EXPECT_EQ(button("La")->pos(), QPoint(100, 236));
    EXPECT_EQ(button("Ac")->pos(), QPoint(100, 266));
    PeriodicTable::Element* mt = t->ElementAt(0);
    EXPECT_EQ(mt->Index, 0);
    EXPECT_EQ(mt->Caption(), "Mt");
    EXPECT_EQ(mt->pos(), QPoint(340, 194));
    EXPECT_FALSE(mt->isEnabled());
    EXPECT_EQ(mt->HasMenu(), 0);
    EXPECT_EQ(mt->menu(), nullptr);
    EXPECT_EQ(mt->HelpTag(), "");
    for (int i = 0; i <= PeriodicTable::ElementButtonUbound; ++i) {
        EXPECT_EQ(t->ElementAt(i)->Index, i);
        EXPECT_EQ(t->ElementAt(i)->size(), QSize(40, 30));
        EXPECT_TRUE(t->ElementAt(i)->isCheckable());
        EXPECT_FALSE(t->ElementAt(i)->Value());
    }
}

TEST_F(PeriodicTableWindowTest, ElementsWithLinesAreEnabledWithTheirListAndHelpTag) {
    startApplication();
    std::set<int> enabled;
    for (int i = 0; i <= PeriodicTable::ElementButtonUbound; ++i) {
        PeriodicTable::Element* b = table()->ElementAt(i);
        if (b->isEnabled()) enabled.insert(i);
        // Exactly the enabled buttons carry a list and a help tag.
        EXPECT_EQ(b->HasMenu(), b->isEnabled() ? 1 : 0) << i;
        EXPECT_EQ(b->menu() != nullptr, b->isEnabled()) << i;
        EXPECT_EQ(b->HelpTag().isEmpty(), !b->isEnabled()) << i;
    }
    EXPECT_EQ(enabled, ShippedElements());

    PeriodicTable::Element* fe = button("Fe");
    EXPECT_EQ(fe->Caption(), "Fe");
    EXPECT_EQ(fe->HelpTag(), "Fe1  47\nFe2  703 *");
    ASSERT_EQ(fe->RowCount(), 2);
    EXPECT_EQ(fe->Row(0), "Fe1  47");
    EXPECT_EQ(fe->Row(1), "Fe2  703");
    EXPECT_EQ(fe->MenuValue(), 1);
    EXPECT_EQ(fe->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(button("C")->HelpTag(), "C1  272 *");
    EXPECT_EQ(button("C")->MenuValue(), 0);
}

TEST_F(PeriodicTableWindowTest, TheFocusFollowsTheTabOrder) {
    startApplication();
    PeriodicTable* t = table();
    // The order of the window's controls in the focus chain, from H on.
    std::vector<QWidget*> chain;
    QWidget* w = t->ElementAt(1);
    do {
        if (w->parentWidget() == t->centralWidget()) chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w != t->ElementAt(1));
    ASSERT_EQ(chain.size(), 114u);
    const auto tabOf = [&chain](QWidget* control) {
        return static_cast<int>(std::find(chain.begin(), chain.end(), control) - chain.begin());
    };
    EXPECT_EQ(tabOf(button("H")), 0);
    EXPECT_EQ(tabOf(button("Li")), 1);
    EXPECT_EQ(tabOf(button("La")), 13);
    EXPECT_EQ(tabOf(button("Ac")), 14);
    EXPECT_EQ(tabOf(t->ElementAt(0)), 52);
    EXPECT_EQ(tabOf(button("Lu")), 96);
    EXPECT_EQ(tabOf(button("Lr")), 97);
    EXPECT_EQ(tabOf(button("Rn")), 108);
    EXPECT_EQ(tabOf(t->PBclose), 109);
    EXPECT_EQ(tabOf(t->PBunselect), 110);
    EXPECT_EQ(tabOf(t->PBselect), 111);
    EXPECT_EQ(tabOf(t->StaticText1), 112);
    EXPECT_EQ(tabOf(t->PBnormal), 113);
}

TEST_F(PeriodicTableWindowTest, ClicksToggleElementsAndThePlotsMarkTheirLines) {
    startApplication();
    loadSpectrum();
    table()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table()));

    int before = refreshes();
    click("O");
    EXPECT_TRUE(button("O")->Value());
    EXPECT_EQ(table()->SelectedLine, (std::vector<double>{503}));
    EXPECT_TRUE(window->ShowElementLines);
    EXPECT_EQ(refreshes(), before + 1001) << "both plots repainted once";

    click("C");
    EXPECT_EQ(table()->SelectedLine, (std::vector<double>{272, 503})) << "carbon first";
    EXPECT_EQ(table()->SelectedName, (QStringList{"C", "O"}));

    click("C");  // released again: as before
    EXPECT_FALSE(button("C")->Value());
    EXPECT_EQ(table()->SelectedLine, (std::vector<double>{503}));
    EXPECT_EQ(table()->SelectedName, (QStringList{"O"}));

    before = refreshes();
    click("O");
    EXPECT_TRUE(table()->SelectedLine.empty());
    EXPECT_FALSE(window->ShowElementLines);
    EXPECT_EQ(refreshes(), before + 1001);

    // Space on the focused button toggles it as a click does.
    button("Fe")->setFocus();
    QTest::keyClick(button("Fe"), Qt::Key_Space);
    EXPECT_EQ(table()->SelectedLine, (std::vector<double>{47, 703}));
}

TEST_F(PeriodicTableWindowTest, TheArrowOpensTheReadOnlyListWithoutToggling) {
    startApplication();
    loadSpectrum();
    table()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table()));
    PeriodicTable::Element* fe = button("Fe");

    QStringList shown;
    int checkedRow = -1;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* a : menu->actions()) {
            if (a->isChecked()) checkedRow = static_cast<int>(shown.size());
            shown << a->text();
        }
        menu->actions().front()->trigger();  // choosing a row changes nothing
        menu->close();
    });
    QTest::mouseClick(fe, Qt::LeftButton, {}, QPoint(fe->width() - 4, 15));
    EXPECT_EQ(shown, (QStringList{"Fe1  47", "Fe2  703"}));
    EXPECT_EQ(checkedRow, 1) << "the main line is the selected row";
    EXPECT_FALSE(fe->Value()) << "the arrow does not toggle";
    EXPECT_FALSE(window->ShowElementLines);
    EXPECT_EQ(fe->MenuValue(), 1);
    EXPECT_TRUE(fe->Rows()->actions()[1]->isChecked());
    EXPECT_FALSE(fe->Rows()->actions()[0]->isChecked());
}

TEST_F(PeriodicTableWindowTest, AllSomeAndNonePressOnlyEnabledElements) {
    startApplication();
    loadSpectrum();
    table()->PBselect->click();
    EXPECT_EQ(pressed().size(), qsizetype(ShippedElements().size()));
    EXPECT_FALSE(table()->ElementAt(0)->Value());
    EXPECT_FALSE(button("Pm")->Value());
    EXPECT_EQ(table()->SelectedLine.size(), 138u) << "every line of the table";
    EXPECT_TRUE(window->ShowElementLines);

    // "Some" after "All": exactly the seven, their lines by atomic number.
    table()->PBnormal->click();
    EXPECT_EQ(pressed(), (QStringList{"C", "O", "Mg", "Al", "Si", "Ca", "Fe"}));
    EXPECT_EQ(table()->SelectedLine,
              (std::vector<double>{272, 503, 45, 1186, 68, 1396, 92, 1619, 20, 291, 47, 703}));
    EXPECT_EQ(table()->SelectedName,
              (QStringList{"C", "O", "Mg", "Mg", "Al", "Al", "Si", "Si", "Ca", "Ca", "Fe", "Fe"}));

    table()->PBunselect->click();
    EXPECT_TRUE(pressed().isEmpty());
    EXPECT_TRUE(table()->SelectedLine.empty());
    EXPECT_FALSE(window->ShowElementLines);
}

TEST_F(PeriodicTableWindowTest, SomeKeepsOnlyTheEnabledOnesOfTheSeven) {
    // Gold and iron have lines, carbon and the rest of the seven none.
    ReplaceAugerEnergiesText(AugerTableTexts::Table({
        "Au1*\t79\t0\t69\t0\t0\t1\t50\t90\t60\t80\t0\t0\t0\t0",
        "Fe2*\t26\t0\t703\t0\t0\t1\t659\t740\t679\t720\t0\t0\t0\t0",
    }));
    startApplication();
    loadSpectrum();
    table()->ElementsShowAll();
    EXPECT_EQ(pressed(), (QStringList{"Fe", "Au"}));
    table()->ElementsShowSome();
    EXPECT_EQ(pressed(), (QStringList{"Fe"}));
    EXPECT_EQ(table()->SelectedLine, (std::vector<double>{703}));
    EXPECT_FALSE(button("C")->isEnabled());
}

TEST_F(PeriodicTableWindowTest, AnEmptyTableDisablesEveryButton) {
    ReplaceAugerEnergiesText(AugerTableTexts::Table({}));
    startApplication();
    loadSpectrum();
    for (int i = 0; i <= PeriodicTable::ElementButtonUbound; ++i) {
        EXPECT_FALSE(table()->ElementAt(i)->isEnabled()) << i;
        EXPECT_EQ(table()->ElementAt(i)->HasMenu(), 0);
        EXPECT_EQ(table()->ElementAt(i)->HelpTag(), "");
    }
    EXPECT_EQ(table()->ElementAt(26)->Caption(), "Fe") << "captions all the same";
    for (QPushButton* b : {table()->PBselect, table()->PBnormal, table()->PBunselect}) {
        b->click();
        EXPECT_TRUE(pressed().isEmpty());
        EXPECT_TRUE(table()->SelectedLine.empty());
        EXPECT_FALSE(window->ShowElementLines);
    }
}

TEST_F(PeriodicTableWindowTest, TwoMainLinesOfOneElementAreBothMarked) {
    // The user's file makes iron's line 1 a main line too.
    folder->write("AugerPreferred.txt", "Fe1*\tfe1\r\n");
    startApplication();
    loadSpectrum();
    PeriodicTable::Element* fe = button("Fe");
    EXPECT_EQ(fe->HelpTag(), "Fe1  47\nFe2  703 *\nFe1  47 *");
    EXPECT_EQ(fe->RowCount(), 3);
    EXPECT_EQ(fe->MenuValue(), 2);
    click("Fe");
    EXPECT_EQ(table()->SelectedLine, (std::vector<double>{47, 703, 47}));
}

TEST_F(PeriodicTableWindowTest, ToolsCommandsWorkOnTheHiddenWindowAndCtrl4ShowsIt) {
    startApplication();
    loadSpectrum();
    ASSERT_EQ(PeriodicTable::existing(), nullptr) << "no window before its first use";
    fplotcv* raw = window->rawplot;
    const int px = raw->fx(703);
    const int top = 30, bottom = raw->height() - 25;
    const auto greenInFeColumn = [&] {
        return CountPixels(Render(raw), Corners(px, 0, px, raw->height() - 1), kGreen);
    };
    EXPECT_EQ(greenInFeColumn(), 0);

    // Ctrl+3, "All Element Lines": the window is made, stays hidden, and the plots mark.
    int before = refreshes();
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    ASSERT_NE(PeriodicTable::existing(), nullptr);
    EXPECT_FALSE(table()->isVisible());
    EXPECT_EQ(pressed().size(), qsizetype(ShippedElements().size()));
    EXPECT_TRUE(window->ShowElementLines);
    EXPECT_EQ(refreshes(), before + 1001);

    // Ctrl+1, "No Element Lines".
    QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(pressed().isEmpty());
    EXPECT_FALSE(window->ShowElementLines);
    EXPECT_EQ(greenInFeColumn(), 0);

    // Ctrl+2, "Some Element Lines": iron's main line marked green down the upper plot.
    QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_FALSE(table()->isVisible());
    EXPECT_EQ(pressed(), (QStringList{"C", "O", "Mg", "Al", "Si", "Ca", "Fe"}));
    const QImage up = Render(raw);
    EXPECT_EQ(up.pixel(px, top - 5), kGreen);
    EXPECT_GT(greenInFeColumn(), (bottom - 2 - (top - 5)) / 2);
    const int bottomOfLower = window->diffplot->height() - 60;
    EXPECT_EQ(Render(window->diffplot).pixel(window->diffplot->fx(703), bottomOfLower - 2), kGreen);

    // Ctrl+4, "Periodic Table": shown with those buttons pressed, 5 pixels above the bottom of
    // the screen's usable area.
    QTest::keyClick(window, Qt::Key_4, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table()));
    EXPECT_TRUE(button("Fe")->Value());
    EXPECT_FALSE(button("Au")->Value());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(table()->Top() + table()->Height(), area.top() + area.height() - 5, 2);
    EXPECT_EQ(table()->Height(), 366);
}

TEST_F(PeriodicTableWindowTest, ClosingOnlyHidesAndKeepsTheSelection) {
    startApplication();
    loadSpectrum();
    PeriodicTable* t = table();
    t->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    click("Fe");
    const std::vector<double> selected = t->SelectedLine;

    // The close box, the "Close" button and Return each hide the window, no more.
    EXPECT_FALSE(t->close()) << "the close is refused";
    EXPECT_FALSE(t->isVisible());
    t->show();
    t->PBclose->click();
    EXPECT_FALSE(t->isVisible());
    t->show();
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    button("Fe")->setFocus();
    QTest::keyClick(button("Fe"), Qt::Key_Return);
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(button("Fe")->Value()) << "Return does not toggle the focused button";

    EXPECT_EQ(PeriodicTable::existing(), t);
    EXPECT_EQ(t->SelectedLine, selected);
    EXPECT_TRUE(window->ShowElementLines);
    choose("ToolsPeriodicTable");
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(PeriodicTable::instance(), t);
    EXPECT_TRUE(button("Fe")->Value());
}

TEST_F(PeriodicTableWindowTest, Ctrl4BringsAShownTableToTheFront) {
    startApplication();
    loadSpectrum();
    PeriodicTable* t = table();
    t->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    // The main window in front of the shown table, as after a click on it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_4, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(t));
    EXPECT_EQ(QApplication::activeWindow(), t);
}

// Runs on a screen whose usable area is too low for the whole window (LowScreenBelowPanel.json).
TEST_F(PeriodicTableWindowTest, OnAScreenTooLowForTheWindowItsMenuBarStaysOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.height() >= 400) GTEST_SKIP() << "needs a usable area lower than the window";
    startApplication();
    loadSpectrum();
    choose("ToolsPeriodicTable");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table()));
    // Its bottom gives way: the menu bar starts at the area's top. (The window was placed while
    // hidden, before the window system gave it a frame, so only the menu bar is known to fit.)
    EXPECT_EQ(table()->menuBar()->mapToGlobal(QPoint(0, 0)).y(), area.top());
    EXPECT_EQ(table()->Height(), 366);
}

TEST_F(PeriodicTableWindowTest, QuittingIsNotStoppedByTheWindowShownOrHidden) {
    for (const bool shown : {true, false}) {
        startApplication();
        loadSpectrum();
        table()->ElementsShowSome();
        // Shown once in both cases, so that the window system knows the window.
        table()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table()));
        if (!shown) table()->hide();
        // The quit asks the windows to close in an order of its own and gives up at the first
        // refusal, so whether a refusal stops it depends on that order. The probe asks the table
        // itself while the quit closes it, and never sees the quit end before it was asked.
        ClosingProbe probe([this] { return table()->close(); });
        probe.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));

        // The desktop's quit; a quit that stops leaves the event loop running until the guard
        // ends it with 1.
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        EXPECT_EQ(QApplication::exec(), 0) << "shown " << shown;
        EXPECT_EQ(probe.answer, std::optional<bool>(true)) << "shown " << shown;
        EXPECT_FALSE(table()->isVisible());
        EXPECT_FALSE(window->isVisible());

        // Outside the quit the close box only hides the window again.
        table()->show();
        EXPECT_FALSE(table()->close());
        platform::ClearQuitRequest();
        ReleaseApplication();
        messages->clear();
    }
}
