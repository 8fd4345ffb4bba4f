// The list box, edge-locked placement and the progress bar.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "UiTestHelpers.h"
#include "platform/Controls.h"
#include "platform/EdgeLocks.h"
#include "platform/Fonts.h"
#include "platform/ListBox.h"

namespace {

// A shown list box of four rows, with check boxes in column 0 and editable text in column 1. Its
// CellAction and Change callbacks record into actions and changes, so each test can check what was
// reported to the owner.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.resize(200, 150);
        list.setColumnType(0, platform::ListBox::CellType::CheckBox);
        list.setColumnType(1, platform::ListBox::CellType::Editable);
        for (const char* t : {"a", "b", "c", "d"}) list.AddRow(QString::fromLatin1(t));
        // CellAction is recorded as "row,column", so a check-box click on row 2 is stored as
        // "2,0".
        list.CellAction = [this](int row, int column) {
            actions << QStringLiteral("%1,%2").arg(row).arg(column);
        };
        // Change records the selected row at the moment of the report, which is -1 when nothing is
        // selected.
        list.Change = [this] { changes << list.ListIndex(); };
        list.show();
        // The clicks and key presses below need a mapped window, so the test stops here if the
        // window is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // The 2 matches the two columns the tests use until setColumnCount changes the count.
    platform::ListBox list{2};
    QStringList actions;
    QList<int> changes;
};

// Code that sets a check or a cell reports nothing. Only a mouse click on the check box reaches
// CellAction, and that click toggles the check without selecting the row. Rows out of range read
// as unchecked.
TEST_F(ListBoxTest, OnlyTheUsersCheckBoxChangesAreReported) {
    list.setCellCheck(1, 0, true);
    list.setCell(2, 1, QStringLiteral("typed by code"));
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(list.CellCheck(1, 0));

    // The click lands at the centre of the box's own rectangle, so it hits the check box rather
    // than the rest of the cell.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.checkBoxRect(2, 0).center());
    EXPECT_EQ(actions, QStringList{"2,0"});
    EXPECT_TRUE(list.CellCheck(2, 0));
    EXPECT_EQ(list.ListIndex(), -1) << "the check box does not select the row";
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.checkBoxRect(2, 0).center());
    EXPECT_FALSE(list.CellCheck(2, 0));
    EXPECT_EQ(actions.size(), 2);
    EXPECT_FALSE(list.CellCheck(-1, 0));
    EXPECT_FALSE(list.CellCheck(9, 0));
    EXPECT_EQ(list.rowHeight(0), platform::ListBox::kRowHeight);
}

// setListIndex(2) reports 2 and the click on row 0 reports 0. Selecting row 0 again reports
// nothing, and removing the selected row reports -1. After selecting row 1, DeleteAllRows reports
// -1 once more.
TEST_F(ListBoxTest, EveryChangeOfTheSelectedRowIsReported) {
    list.setListIndex(2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(0, 1)).center());
    list.setListIndex(0);  // no change, no report
    list.RemoveRow(0);     // the selected row goes
    EXPECT_EQ(changes, (QList<int>{2, 0, -1}));
    list.setListIndex(1);
    list.DeleteAllRows();
    EXPECT_EQ(changes, (QList<int>{2, 0, -1, 1, -1}));
}

// KeyDown sees each key before the list does. Returning true keeps the list from acting on the
// key, so Down and Up leave the highlight on row 1 until consume turns false.
TEST_F(ListBoxTest, KeyDownComesFirstAndCanConsumeTheKey) {
    QStringList keys;
    bool consume = true;
    list.KeyDown = [&](const QString& key) {
        // Each key is recorded as the code of its first character, or -1 for an empty key text.
        // The expected list therefore holds one code per key, in the order Down, Up, X.
        keys << QString::number(key.isEmpty() ? -1 : key.at(0).unicode());
        return consume;
    };
    list.setFocus();
    list.setListIndex(1);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_X);
    EXPECT_EQ(keys, (QStringList{"31", "30", "120"}));
    EXPECT_EQ(list.ListIndex(), 1) << "consumed keys do not move the highlight";
    consume = false;
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 2);
}

// Typing fez2 over the selected text: CellKeyDown consumes the z, so Return commits fe2. The
// commit reports one CellAction and one CellLostFocus, both for row 3, column 1.
TEST_F(ListBoxTest, EditedCellsReportTheirKeysTheirEndAndTheirNewText) {
    QStringList lost;
    QStringList cellKeys;
    list.CellLostFocus = [&](int row, int column) {
        lost << QStringLiteral("%1,%2").arg(row).arg(column);
    };
    list.CellKeyDown = [&](int, int, const QString& key) {
        cellKeys << key;
        return key == QStringLiteral("z");  // the cell never sees a "z"
    };
    list.EditCell(3, 1);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("fez2"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit follows Return only once events are processed, which is why this check waits.
    EXPECT_EVENTUALLY_EQ(list.Cell(3, 1), QStringLiteral("fe2"));
    EXPECT_EQ(actions, QStringList{"3,1"});
    EXPECT_EQ(lost, QStringList{"3,1"});
    EXPECT_TRUE(cellKeys.contains(QStringLiteral("z")));
}

// The open editor: Qt keeps closed ones, hidden, until they are deleted.
QLineEdit* OpenEditor(const platform::ListBox& list) {
    // Returns the first visible editor, or nullptr when none is visible, which the tests read as
    // no edit open.
    for (QLineEdit* e : list.findChildren<QLineEdit*>()) {
        if (e->isVisible()) return e;
    }
    return nullptr;
}

// Tags are kept per row. Inserting a row at 1 shifts tags 41 and 42 to rows 2 and 3, and removing
// row 2 brings 42 back to row 2. Rows out of range, and rows added after DeleteAllRows, have an
// invalid tag.
TEST_F(ListBoxTest, CellTagsGoWithTheirRows) {
    list.setCellTag(1, 1, 41);
    list.setCellTag(2, 1, 42);
    EXPECT_TRUE(actions.isEmpty()) << "a tag is no change of the user's";
    list.InsertRow(1, QStringLiteral("new"));
    EXPECT_FALSE(list.CellTag(1, 1).isValid()) << "a new row has no tag";
    EXPECT_EQ(list.CellTag(2, 1).toInt(), 41);
    EXPECT_EQ(list.CellTag(3, 1).toInt(), 42);
    list.RemoveRow(2);
    EXPECT_EQ(list.CellTag(2, 1).toInt(), 42);
    EXPECT_FALSE(list.CellTag(9, 1).isValid());
    list.DeleteAllRows();
    list.AddRow(QStringLiteral("again"));
    EXPECT_FALSE(list.CellTag(0, 1).isValid());
}

// Return and Tab reach CellKeyDown while the editor still holds the typed text. Consuming them
// keeps the edit open and uncommitted. Only EndEdit then commits fe, reports the lost focus once
// and empties EditingText.
TEST_F(ListBoxTest, ReturnAndTabReachTheCellKeyHandlerBeforeTheEditorEnds) {
    QStringList lost;
    QStringList typed;
    list.CellLostFocus = [&](int row, int column) {
        lost << QStringLiteral("%1,%2").arg(row).arg(column);
    };
    list.CellKeyDown = [&](int, int, const QString& key) {
        if (key != QStringLiteral("\r") && key != QStringLiteral("\t")) return false;
        typed << list.EditingText();
        return true;
    };
    list.EditCell(1, 1);
    QLineEdit* editor = OpenEditor(list);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("fe"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Tab);
    // The pause lets any queued end of the edit run, so the checks that follow would see it.
    QTest::qWait(50);
    EXPECT_EQ(typed, (QStringList{"fe", "fe"})) << "the text as typed so far";
    EXPECT_TRUE(list.IsEditing(1, 1)) << "consumed keys leave the edit open";
    EXPECT_TRUE(lost.isEmpty());
    EXPECT_EQ(list.Cell(1, 1), QString()) << "nothing committed yet";

    list.EndEdit();
    EXPECT_EQ(lost, QStringList{"1,1"});
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("fe"));
    EXPECT_FALSE(list.IsEditing(1, 1));
    EXPECT_EQ(list.EditingText(), QString());
}

// An open edit follows its row when rows are inserted above it. It ends with exactly one
// CellLostFocus that names the row it has by then, and a row removed by code ends its edit with no
// report.
TEST_F(ListBoxTest, AnEditEndsOnceAndNamesItsRowAfterRowsMoved) {
    QStringList lost;
    list.CellLostFocus = [&](int row, int column) {
        lost << QStringLiteral("%1,%2").arg(row).arg(column);
    };
    list.EditCell(2, 1);
    list.InsertRow(0, QStringLiteral("above"));
    EXPECT_TRUE(list.IsEditing(3, 1)) << "the edit follows its row";
    list.EditCell(0, 1);  // ends the edit of the former row 2
    EXPECT_EQ(lost, QStringList{"3,1"});
    // Waiting lets any deferred end of the same edit surface, and the report count must still be
    // one.
    QTest::qWait(50);
    EXPECT_EQ(lost, QStringList{"3,1"}) << "reported once";

    // Qt ends an edit on Return a moment later; by then another cell may be in editing, whose
    // edit goes on unreported.
    list.CellKeyDown = [&](int row, int, const QString& key) {
        // Opening row 2 from inside row 0's Return handler means Qt's later end of that Return
        // belongs to row 0 only, and row 2's new edit must survive it.
        if (key == QStringLiteral("\r") && row == 0) list.EditCell(2, 1);
        return false;
    };
    lost.clear();
    QLineEdit* first = OpenEditor(list);
    ASSERT_NE(first, nullptr);
    QTest::keyClick(first, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(lost, QStringList{"0,1"});
    EXPECT_TRUE(list.IsEditing(2, 1));
    // Cleared so that this handler does not redirect the edits that follow.
    list.CellKeyDown = nullptr;

    // Code that removes the edited row ends the edit without a report; the focus stays.
    list.setFocus();
    list.EditCell(1, 1);
    ASSERT_NE(OpenEditor(list), nullptr);
    lost.clear();
    // Removing the edited row closes its editor, and no report follows even after a pause.
    list.RemoveRow(1);
    QTest::qWait(50);
    EXPECT_TRUE(lost.isEmpty());
    EXPECT_EQ(OpenEditor(list), nullptr);
    EXPECT_FALSE(list.IsEditing(1, 1));
    // The same holds for DeleteAllRows while an edit is open.
    list.EditCell(0, 1);
    list.DeleteAllRows();
    QTest::qWait(50);
    EXPECT_TRUE(lost.isEmpty());
    EXPECT_EQ(OpenEditor(list), nullptr);
}

// Switching to another window reports LostFocus but leaves the cell edit open with its text.
// Coming back reports GotFocus, and CellLostFocus is never reported.
TEST_F(ListBoxTest, AnEditStaysOpenWhileAnotherWindowIsActive) {
    QStringList events;
    list.CellLostFocus = [&](int row, int column) {
        events << QStringLiteral("lost %1,%2").arg(row).arg(column);
    };
    list.GotFocus = [&] { events << QStringLiteral("got"); };
    list.LostFocus = [&] { events << QStringLiteral("left"); };
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.EditCell(1, 1);
    QTest::keyClicks(OpenEditor(list), QStringLiteral("fe"));
    QTest::qWait(20);
    // Events caused by starting the edit are dropped, so only the window switch is counted.
    events.clear();

    // Showing and activating this window takes activation away from the list's window.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EVENTUALLY_EQ(events, QStringList{"left"});
    EXPECT_TRUE(list.IsEditing(1, 1));

    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    EXPECT_EVENTUALLY_EQ(events, (QStringList{"left", "got"}));
    ASSERT_TRUE(list.IsEditing(1, 1));
    EXPECT_EQ(list.EditingText(), QStringLiteral("fe")) << "as the user left it";
    list.GotFocus = nullptr;  // the list outlives `events`
    list.LostFocus = nullptr;
    list.CellLostFocus = nullptr;
}

// IsContextualClick is true only while a right-button press is being handled, so Change can read
// it there. It is false again after the click, and a left click reports false.
TEST_F(ListBoxTest, ContextualClickIsKnownWhileItsChangeRuns) {
    bool contextual = false;
    list.Change = [&] { contextual = list.IsContextualClick(); };
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier,
                      list.visualItemRect(list.item(1, 1)).center());
    EXPECT_TRUE(contextual);
    EXPECT_FALSE(list.IsContextualClick()) << "only while the press is handled";
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(2, 1)).center());
    EXPECT_FALSE(contextual);
}

// Columns added by setColumnCount behave like the first ones: cells, tags and alignment all work,
// older column types stay, and changes made by code report nothing.
TEST_F(ListBoxTest, ColumnsAddedLaterAreFullColumnsWithHeadings) {
    list.setColumnCount(4);
    list.setColumnAlignment(3, Qt::AlignRight);
    list.setCell(0, 3, QStringLiteral("x"));
    list.setCellTag(1, 3, true);
    EXPECT_EQ(list.Cell(0, 3), QStringLiteral("x"));
    EXPECT_TRUE(list.CellTag(1, 3).toBool());
    EXPECT_TRUE(list.item(2, 3)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(list.columnType(0), platform::ListBox::CellType::CheckBox) << "old columns stay";
    EXPECT_TRUE(actions.isEmpty()) << "changes by code are not reported";

    // Headings stay hidden until setHasHeading(true) is called.
    EXPECT_FALSE(list.horizontalHeader()->isVisible());
    list.setHasHeading(true);
    list.setHeading(3, QStringLiteral("Fe "));
    EXPECT_TRUE(list.horizontalHeader()->isVisible());
    EXPECT_EQ(list.Heading(3), QStringLiteral("Fe "));
    QList<int> pressed;
    // Returning true takes the press, and the test then checks that no row was selected.
    list.HeaderPressed = [&](int column) {
        pressed << column;
        return true;
    };
    QHeaderView* header = list.horizontalHeader();
    // Clicks 5 pixels into section 1, at half the header's height.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(pressed, QList<int>{1});
    EXPECT_EQ(list.ListIndex(), -1) << "a heading press selects nothing";

    // Shrinking back to two columns drops column 3, so its cell reads as empty.
    list.setColumnCount(2);
    EXPECT_EQ(list.Cell(0, 3), QString());
    list.setColumnAlignment(3, Qt::AlignRight);  // a column that is gone: nothing happens
}

// When MouseDown returns true, the press, the moves after it and the release go to MouseDrag and
// MouseUp, and the list selects nothing. When it returns false, the press is left to the list, so
// a check-box click still toggles the box and reports.
TEST_F(ListBoxTest, MouseDownCanTakeAPressAndItsDragAndRelease) {
    QStringList events;
    list.MouseDown = [&](int x, int y) {
        events << QStringLiteral("down %1").arg(list.rowAt(y));
        return list.columnAt(x) == 1;  // the check boxes stay the list's
    };
    list.MouseDrag = [&](int, int y) { events << QStringLiteral("drag %1").arg(list.rowAt(y)); };
    list.MouseUp = [&](int, int y) { events << QStringLiteral("up %1").arg(list.rowAt(y)); };
    const QPoint b = list.visualItemRect(list.item(1, 1)).center();
    const QPoint c = list.visualItemRect(list.item(2, 1)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, b);
    QTest::mouseMove(list.viewport(), c);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, c);
    EXPECT_EQ(events, (QStringList{"down 1", "drag 2", "up 2"}));
    EXPECT_EQ(list.ListIndex(), -1) << "a press taken by MouseDown selects nothing";

    // A press MouseDown leaves to the list works as before.
    events.clear();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.checkBoxRect(3, 0).center());
    EXPECT_EQ(events, QStringList{"down 3"});
    EXPECT_TRUE(list.CellCheck(3, 0));
    EXPECT_EQ(actions, QStringList{"3,0"});
}

// The panel starts at 400 by 300 and is resized to 500 by 250, 100 wider and 50 lower. Locked left
// and right, a control widens from 340 to 440; locked right only, it moves from x 300 to 400.
// Locked top and bottom, it shrinks from 150 to 100 high; locked right and bottom, it also rises
// from y 260 to 210. Unlocked controls stay put.
TEST(LockedPanelTest, LocksKeepDistancesAndStretch) {
    platform::LockedPanel panel(QSize(400, 300));
    QWidget none, left, right, both, all, bottom;
    for (QWidget* w : {&none, &left, &right, &both, &all, &bottom}) w->setParent(&panel);
    panel.place(&none, QRect(10, 10, 50, 20), {});
    panel.place(&left, QRect(10, 40, 50, 20), {true, true, false, false});
    panel.place(&right, QRect(300, 40, 50, 20), {false, true, true, false});
    panel.place(&both, QRect(10, 70, 340, 20), {true, true, true, false});
    panel.place(&all, QRect(10, 100, 340, 150), {true, true, true, true});
    panel.place(&bottom, QRect(300, 260, 50, 20), {false, false, true, true});
    int resized = 0;
    panel.Resized = [&] { ++resized; };
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Resizes made while showing are not counted, so Resized must fire exactly once for the change
    // below.
    resized = 0;
    panel.resize(500, 250);
    EXPECT_EVENTUALLY_EQ(panel.size(), QSize(500, 250));
    EXPECT_EVENTUALLY_EQ(resized, 1);
    EXPECT_EQ(none.geometry(), QRect(10, 10, 50, 20));
    EXPECT_EQ(left.geometry(), QRect(10, 40, 50, 20));
    EXPECT_EQ(right.geometry(), QRect(400, 40, 50, 20));
    EXPECT_EQ(both.geometry(), QRect(10, 70, 440, 20));
    EXPECT_EQ(all.geometry(), QRect(10, 100, 440, 100));
    EXPECT_EQ(bottom.geometry(), QRect(400, 210, 50, 20));

    // Code may move a control; the next size change goes on from where it is.
    all.setGeometry(10, 120, 440, 80);
    // all was moved to y 120 with height 80 at a size of 500 by 250. Growing the panel 20 lower
    // keeps that top and stretches the height by 20, to 100.
    panel.resize(500, 270);
    EXPECT_EVENTUALLY_EQ(all.geometry(), QRect(10, 120, 440, 100));
}

// SetTextWholeKeepingRightEdge keeps the right edge at 320. It widens the label leftward to fit
// the text in the design font, never narrower than 121 and never left of leftmost. Only when that
// room is too small does it pick the largest smaller pixel size that fits.
TEST(WholeTextLabelTest, GrowsLeftToItsLimitThenTakesASmallerFont) {
    QWidget parent;
    parent.resize(400, 40);
    platform::Label label(QString(), &parent);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setGeometry(200, 10, 121, 18);
    const QFont font = platform::NamedFont(QStringLiteral("SmallSystem"));
    const int designPixels = font.pixelSize();
    auto advance = [&](const QString& text, int pixels) {
        QFont f = font;
        f.setPixelSize(pixels);
        return QFontMetrics(f).horizontalAdvance(text);
    };
    // Far more room to the left than the design width, then only 14 pixels more.
    const int roomy = 0;
    // A leftmost of 186 leaves only 14 pixels of room left of the label's x of 200.
    const int tight = 200 - 14;
    const QString short1 = QStringLiteral("(2 of 5 Selected)");
    const QString long1 = QStringLiteral("(1000 of 1000 Selected)");
    const QString longest = QStringLiteral("(99999 of 99999 Selected)");
    // These assertions keep the cases meaningful on any font: short1 fits the design width, long1
    // needs widening, and longest needs more than the 14 extra pixels.
    ASSERT_LE(advance(short1, designPixels), 121);
    ASSERT_GT(advance(long1, designPixels), 121);
    ASSERT_GT(advance(longest, designPixels), 121 + 14) << "a text that needs a smaller font";

    struct Case {
        QString text;
        int leftmost;
        bool smaller;  // a smaller font than the design's
    };
    const Case cases[] = {
        {short1, roomy, false}, {long1, roomy, false}, {longest, roomy, false},
        {longest, tight, true}, {short1, tight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " from " + std::to_string(c.leftmost));
        platform::SetTextWholeKeepingRightEdge(&label, c.text, 121, c.leftmost, font);
        EXPECT_EQ(label.text(), c.text);
        // right() is x + width - 1, so 200 + 121 - 1 gives 320.
        EXPECT_EQ(label.geometry().right(), 200 + 121 - 1) << "the right edge stays";
        EXPECT_EQ(label.y(), 10);
        EXPECT_EQ(label.height(), 18);
        EXPECT_GE(label.x(), c.leftmost);
        EXPECT_EQ(label.font().pixelSize() < designPixels, c.smaller);
        const int needed = advance(c.text, label.font().pixelSize());
        EXPECT_GE(label.width(), needed) << "whole";
        // The width is the larger of 121 and the text's advance, so short1 keeps 121.
        EXPECT_EQ(label.width(), std::max(121, needed)) << "no wider than it needs";
        if (c.smaller) {
            // At one pixel size larger the text would no longer fit, so the size chosen is the
            // largest that fits.
            EXPECT_GT(advance(c.text, label.font().pixelSize() + 1), label.width())
                << "the largest size that fits";
        }
    }
}

// With a maximum of 0 the bar shows Qt's busy state. A value of 7 over a maximum of 5 is stored in
// Value, while the shown QProgressBar value stops at 5. Each Refresh passes the stored maximum and
// value to RefreshObserver.
TEST(ProgressBarTest, MaximumZeroShowsActivityAndTheValuesAreKept) {
    platform::ProgressBar bar;
    std::vector<std::pair<int, int>> seen;
    bar.RefreshObserver = [&](int m, int v) { seen.emplace_back(m, v); };
    bar.setValue(3);
    bar.Refresh();
    EXPECT_EQ(bar.QProgressBar::maximum(), 0) << "busy indicator";
    bar.setMaximum(5);
    bar.setValue(7);
    bar.Refresh();
    EXPECT_EQ(bar.QProgressBar::maximum(), 5);
    EXPECT_EQ(bar.QProgressBar::value(), 5);
    EXPECT_EQ(bar.Value(), 7);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 3}, {5, 7}}));
}

}  // namespace
