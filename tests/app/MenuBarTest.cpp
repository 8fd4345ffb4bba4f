// The menu tree, lookup by Name from every window, dispatch of File > Close and enabling.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "AppFixture.h"
#include "analysisareas/AnalysisAreas.h"
#include "app/MenuBar1.h"
#include "app/PlotWindow.h"
#include "periodictable/PeriodicTable.h"
#include "quant/QuantWindow.h"

namespace {

// Checks the application's menu bar against the kTree table and the Qt menu bars of the windows
// that show it. The first test walks MenuBar1's platform items depth first and compares each one,
// in order, with a table row for name, caption, shortcut, parent and lookup by Name. The other
// tests start the application and use FindAction to search the QMenu tree of each window's own
// bar. They check that separators draw no text, that every bar shares one QAction per item and one
// check mark, and that File > Close is enabled only where a handler is registered.
struct ExpectedItem {
    const char* parent;  // "" for a menu of the bar
    const char* name;
    const char* caption;
    // Written with "Cmd+"; the first test turns that into "Ctrl+" before comparing with the
    // QAction's key sequence. An empty shortcut is not compared with the QAction.
    const char* shortcut;
};

// Rows are in pre-order, with each menu or submenu row followed directly by its children. The
// first test compares by index, so a new item's row must sit at the matching place in the tree.
// The nine rows captioned "-" are the nine separators that SeparatorsDrawTheirLineAndNoText
// counts.
const ExpectedItem kTree[] = {
    {"", "FileMenu", "&File", ""},
    {"FileMenu", "FileSaveAsImage", "Save As Image", "Cmd+S"},
    {"FileMenu", "UntitledSeparator1", "-", ""},
    {"FileMenu", "FileClose", "Close", "Cmd+W"},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q"},
    {"", "EditMenu", "&Edit", ""},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
    {"EditMenu", "UntitledMenu0", "-", ""},
    {"EditMenu", "EditClearAll", "Clear All Spectra", "Cmd+X"},
    {"", "ToolsMenu", "Tools", ""},
    {"ToolsMenu", "ToolsAllSpectra", "All Spectra", "Cmd+A"},
    {"ToolsMenu", "ToolsNoSpectra", "No Spectra", "Cmd+Shift+A"},
    {"ToolsMenu", "UntitledSeparator", "-", ""},
    {"ToolsMenu", "ToolsNoElementLines", "No Element Lines", "Cmd+1"},
    {"ToolsMenu", "ToolsStandardElementLines", "Some Element Lines", "Cmd+2"},
    {"ToolsMenu", "ToolsAllElementLines", "All Element Lines", "Cmd+3"},
    {"ToolsMenu", "ToolsPeriodicTable", "Periodic Table", "Cmd+4"},
    {"ToolsMenu", "UntitledSeparator2", "-", ""},
    {"ToolsMenu", "ToolsShowFullXRange", "Show Full X Range", "Cmd+F"},
    {"ToolsMenu", "ToolsShowPreferredXRange", "Show Preferred X Range", "Cmd+D"},
    {"ToolsMenu", "ToolsSetPreferredRange", "Set Preferred X Range...", ""},
    {"ToolsMenu", "UntitledSeparator0", "-", ""},
    {"ToolsMenu", "ToolsAddSelectedSpectra", "Add Selected Spectra", ""},
    {"ToolsMenu", "ToolsAverageSelectedSpectra", "Average Selected Spectra", "Cmd+Shift+E"},
    {"ToolsMenu", "ToolsExportSpectra", "Export Selected Spectra...", ""},
    {"", "OptionsMenu", "Options", ""},
    {"OptionsMenu", "OptionsDoubleBuffering", "Double Buffering", ""},
    {"OptionsMenu", "OptionsSavitzkyGolay", "Savitzky-Golay", ""},
    {"OptionsSavitzkyGolay", "menuSGused", "As Actually Used In Vendor Software", ""},
    {"OptionsSavitzkyGolay", "menuSGmanual", "As Stated in Vendor Manual", ""},
    {"OptionsSavitzkyGolay", "menuSGpreferred", "Author Preferred", ""},
    {"OptionsMenu", "UntitledSeparator4", "-", ""},
    {"OptionsMenu", "ToolsSG7Smooth", "SG7 Smoothing", ""},
    {"OptionsMenu", "ToolsAlwaysShowLine", "Always Show Line", ""},
    {"OptionsMenu", "UntitledSeparator5", "-", ""},
    {"OptionsMenu", "OptionsHighlightLineWidth", "Highlight Spectrum", ""},
    {"OptionsHighlightLineWidth", "HighlightLineWidth1", "Line Width 1", ""},
    {"OptionsHighlightLineWidth", "HighlightLineWidth2", "Line Width 2", ""},
    {"OptionsHighlightLineWidth", "HighlightLineWidth3", "Line Width 3", ""},
    {"OptionsMenu", "UntitledSeparator6", "-", ""},
    {"OptionsMenu", "OptionsSingleSpectrum", "Single Spectrum Mode", ""},
    {"", "WindowMenu", "Window", ""},
    {"WindowMenu", "WindowAnalysisAreas", "Analysis Areas", ""},
    {"WindowMenu", "WindowResults", "Quantification", ""},
    {"WindowMenu", "UntitledSeparator3", "-", ""},
    {"WindowMenu", "WindowMinSize", "Min Size", ""},
    {"WindowMenu", "WindowStdSize", "Std Size", ""},
    {"", "HelpMenu", "Help", ""},
    {"HelpMenu", "HelpAboutVelmora", "About Velmora", ""},
    {"HelpMenu", "UntitledItem", "Untitled", ""},
};

// The QAction of that Name anywhere in a window's own menu bar, or nullptr.
QAction* FindAction(QMenuBar* bar, const QString& name) {
    // Explicit stack of menus, seeded with the bar's top-level menus. The bar's own title actions
    // are never compared by name, so a top-level menu's name returns nullptr.
    std::vector<QMenu*> menus;
    for (QAction* a : bar->actions()) {
        if (a->menu() != nullptr) menus.push_back(a->menu());
    }
    while (!menus.empty()) {
        QMenu* m = menus.back();
        menus.pop_back();
        for (QAction* a : m->actions()) {
            // First match in stack order; the most recently pushed menu is searched first.
            if (a->objectName() == name) return a;
            // A submenu's action is compared before its menu is pushed, so a submenu title inside
            // a menu can be found by name.
            if (a->menu() != nullptr) menus.push_back(a->menu());
        }
    }
    return nullptr;
}

class MenuBarTest : public AppFixture {};

TEST_F(MenuBarTest, TreeHasEveryMenuItemCaptionAndShortcutInOrder) {
    // Drops any instance left by an earlier test so that instance() builds the tree anew; the
    // "nothing is checked" expectation depends on a fresh build.
    MenuBar1::destroyInstance();
    platform::MenuBar* bar = MenuBar1::instance();

    // Walk the tree in building order and compare with the table.
    std::vector<platform::MenuItem*> walked;
    // Pre-order recursion, item before children, which gives the same order as kTree.
    std::function<void(platform::MenuItem*)> walk = [&](platform::MenuItem* item) {
        walked.push_back(item);
        for (platform::MenuItem* child : item->children()) walk(child);
    };
    for (platform::MenuItem* menu : bar->menus()) walk(menu);

    // Checked with ASSERT so the index loop below never reads past the end of either sequence.
    ASSERT_EQ(walked.size(), std::size(kTree));
    // The six top-level menus are File, Edit, Tools, Options, Window and Help.
    ASSERT_EQ(bar->menus().size(), 6u);
    for (size_t i = 0; i < walked.size(); ++i) {
        const ExpectedItem& e = kTree[i];
        platform::MenuItem* item = walked[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(item->Name(), QString::fromLatin1(e.name));
        EXPECT_EQ(item->Text(), QString::fromLatin1(e.caption));
        EXPECT_EQ(item->KeyboardShortcut(), QString::fromLatin1(e.shortcut));
        // A top-level menu has no parent and maps to a null QString, which compares equal to the
        // table's "".
        EXPECT_EQ(item->parent() == nullptr ? QString() : item->parent()->Name(),
                  QString::fromLatin1(e.parent));
        EXPECT_FALSE(item->Checked()) << "nothing is checked right after building";
        // Name lookup must return this very object, so each name in the table resolves to a single
        // item.
        EXPECT_EQ(bar->Item(QString::fromLatin1(e.name)), item);
        // Items without a QAction, and rows without a shortcut, skip the key-sequence check.
        if (item->action() != nullptr && !QString::fromLatin1(e.shortcut).isEmpty()) {
            QString expected = QString::fromLatin1(e.shortcut);
            // For example, "Cmd+Shift+A" becomes "Ctrl+Shift+A" before it is parsed into a
            // QKeySequence.
            expected.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
            EXPECT_EQ(item->action()->shortcut(), QKeySequence(expected));
        }
    }
    // A name that is not in the tree yields nullptr rather than a new item.
    EXPECT_EQ(bar->Item(QStringLiteral("EditClear")), nullptr);
}

TEST_F(MenuBarTest, SeparatorsDrawTheirLineAndNoText) {
    startApplication();
    int separators = 0;
    for (QAction* title : window->menuBar()->actions()) {
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        SCOPED_TRACE(menu->objectName().toStdString());
        // The menu is popped up so that it is laid out and exposed before it is rendered and
        // actionGeometry is read.
        menu->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QImage shown = Render(menu);
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) continue;
            ++separators;
            EXPECT_EQ(action->text(), QString()) << action->objectName().toStdString();
            // Text is dark; the separator's own line is a light grey.
            const QRect r = menu->actionGeometry(action);
            // Any pixel darker than mid grey inside the separator's rectangle is taken as drawn
            // text, and none may appear.
            EXPECT_EQ(CountPixels(shown, r, [](QRgb c) { return qGray(c) < 128; }), 0)
                << action->objectName().toStdString();
        }
        // Hidden before the next menu pops up, so only one popup is open when rendering.
        menu->hide();
    }
    // Only the actions directly inside the main window's six menus are counted; submenu contents
    // are not visited.
    EXPECT_EQ(separators, 9);
    // The platform item still reports "-" while its QAction's text is empty.
    EXPECT_EQ(MenuBar1::instance()->Item(QStringLiteral("UntitledSeparator4"))->Text(), "-")
        << "the item keeps its caption";
}

TEST_F(MenuBarTest, EveryWindowWithAMenuBarHoldsTheSameItems) {
    startApplication();
    // The main window and the three tool windows that carry a menu bar.
    QMainWindow* windows[] = {window, PeriodicTable::instance(), QuantWindow::instance(),
                              AnalysisAreas::instance()};
    for (QMainWindow* w : windows) {
        QMenuBar* bar = w->menuBar();
        QStringList titles;
        for (QAction* a : bar->actions()) titles << a->text();
        // The captions are compared as text, mnemonic ampersands included.
        EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Tools", "Options", "Window", "Help"}));
        for (const ExpectedItem& e : kTree) {
            platform::MenuItem* item = MenuBar1::Item(QString::fromLatin1(e.name));
            if (item->action() == nullptr) continue;  // titles and submenus are per window
            // The same QAction pointer is expected in every window's bar, so all four bars share
            // one action per item.
            EXPECT_EQ(FindAction(bar, QString::fromLatin1(e.name)), item->action()) << e.name;
        }
    }
    // A check mark set through the application's bar is the one the window reads.
    MenuBar1::Item(QStringLiteral("OptionsSingleSpectrum"))->setChecked(true);
    // The window's accessor returns the shared item, so it sees the mark set through MenuBar1.
    EXPECT_TRUE(window->OptionsSingleSpectrum()->Checked());
    EXPECT_TRUE(
        FindAction(window->menuBar(), QStringLiteral("OptionsSingleSpectrum"))->isChecked());
}

TEST_F(MenuBarTest, ChoosingAnItemKeepsItsCheckMarkForTheHandler) {
    startApplication();
    platform::MenuItem* always = window->ToolsAlwaysShowLine();
    ASSERT_FALSE(always->Checked());
    int runs = 0;
    // Registers a handler that counts runs and leaves the check mark alone.
    MenuBar1::instance()->AddAppHandler(QStringLiteral("ToolsAlwaysShowLine"), [&] {
        ++runs;
        return false;
    });
    // Triggering a checkable QAction would normally toggle it; here the mark stays as it was
    // before.
    always->action()->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(always->Checked()) << "only handlers change check marks";
    EXPECT_FALSE(always->action()->isChecked());
    // The same rule in the other direction: once set, a trigger must not clear the mark.
    always->setChecked(true);
    always->action()->trigger();
    EXPECT_TRUE(always->action()->isChecked());
}

TEST_F(MenuBarTest, FileCloseHidesOnlyTheWindowsThatHandleIt) {
    startApplication();
    PeriodicTable* table = PeriodicTable::instance();
    table->show();
    table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table));
    EXPECT_TRUE(MenuBar1::Item(QStringLiteral("FileClose"))->Enabled());
    // Ctrl+W reaches the FileClose action, Cmd+W in the table, while the periodic table window is
    // active.
    QTest::keyClick(table, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(table->isVisible());
    EXPECT_NE(PeriodicTable::existing(), nullptr) << "hidden, not destroyed";

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Enabling is worked out again for whichever window is frontmost.
    EXPECT_FALSE(MenuBar1::Item(QStringLiteral("FileClose"))->Enabled())
        << "no handler while the main window is frontmost";
    // Choose returns false when no handler takes the item, and the main window stays shown.
    EXPECT_FALSE(MenuBar1::instance()->Choose(QStringLiteral("FileClose")));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MenuBarTest, AutoEnableFollowsRegisteredHandlers) {
    startApplication();
    // No handler anywhere: Undo and Untitled stay disabled.
    EXPECT_FALSE(window->EditUndo()->Enabled());
    EXPECT_FALSE(window->UntitledItem()->Enabled());
    // An item with a handler is enabled, unlike Undo and Untitled above.
    EXPECT_TRUE(window->FileQuit()->Enabled());
    // Every variant of the smoothing can be chosen, "Author Preferred" included.
    EXPECT_TRUE(window->menuSGused()->Enabled());
    EXPECT_TRUE(window->menuSGmanual()->Enabled());
    EXPECT_TRUE(window->menuSGpreferred()->Enabled());
}

}  // namespace
