// The periodic table's grid, captions and tab order, worked out from the chemistry rather than
// from the grid's own arithmetic.

#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <set>

#include "periodictable/PeriodicTableDesign.h"

namespace Design = PeriodicTableDesign;

namespace {

// Gives the button index of a symbol, which is its position in Symbols(); that equals the atomic
// number for every element but Mt, which sits at 0. QStringList::indexOf returns -1 for an unknown
// symbol.
int IndexOf(const char* symbol) {
    return static_cast<int>(Design::Symbols().indexOf(QString::fromLatin1(symbol)));
}

// Works out a cell's top-left corner from the table's layout of 40 by 30 pixel steps. For example,
// iron at group 8 of period 4 gives (20 + 280, 14 + 90) = (300, 104).
QPoint CellAt(int group, int period) {
    return QPoint(20 + 40 * (group - 1), 14 + 30 * (period - 1));
}

}  // namespace

TEST(PeriodicTableDesign, CaptionsAreTheSymbolsByAtomicNumberWithMtAtIndexZero) {
    const QStringList symbols = Design::Symbols();
    // The list holds 109 entries, indices 0 to 108: H to Hs at their atomic numbers, plus Mt at 0.
    ASSERT_EQ(symbols.size(), 109);
    const std::map<int, const char*> known = {{0, "Mt"},   {1, "H"},    {2, "He"},  {6, "C"},
                                              {26, "Fe"},  {57, "La"},  {79, "Au"}, {92, "U"},
                                              {103, "Lr"}, {104, "Rf"}, {108, "Hs"}};
    for (const auto& [z, symbol] : known) EXPECT_EQ(symbols[z], symbol) << z;
    QSet<QString> folded;
    for (const QString& s : symbols) folded.insert(s.toLower());
    // Folding to lower case makes pairs such as "Co" and "CO" collide, so this proves every
    // caption is distinct without regard to case.
    EXPECT_EQ(folded.size(), 109) << "no two symbols differ only in letter case";
    EXPECT_EQ(Design::Symbol(26), "Fe");
    // Index 109 lies one past the last entry, and -1 lies before the first, so both fall outside
    // the list and give an empty caption.
    EXPECT_EQ(Design::Symbol(109), "");
    EXPECT_EQ(Design::Symbol(-1), "");
}

TEST(PeriodicTableDesign, ElementsStandInTheirGroupAndPeriod) {
    struct Case {
        const char* symbol;
        int group;
        int period;
    };
    const Case cases[] = {
        {"H", 1, 1},   {"He", 18, 1}, {"Li", 1, 2},  {"Be", 2, 2}, {"B", 13, 2},  {"Ne", 18, 2},
        {"Na", 1, 3},  {"Al", 13, 3}, {"Ar", 18, 3}, {"K", 1, 4},  {"Sc", 3, 4},  {"Fe", 8, 4},
        {"Zn", 12, 4}, {"Ga", 13, 4}, {"Kr", 18, 4}, {"Rb", 1, 5}, {"Y", 3, 5},   {"Ag", 11, 5},
        {"Xe", 18, 5}, {"Cs", 1, 6},  {"Ba", 2, 6},  {"Hf", 4, 6}, {"Au", 11, 6}, {"Bi", 15, 6},
        {"Rn", 18, 6}, {"Fr", 1, 7},  {"Ra", 2, 7},  {"Rf", 4, 7}, {"Hs", 8, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Design::ElementPosition(IndexOf(c.symbol)), CellAt(c.group, c.period))
            << c.symbol;
    }
    // The button with index 0 in the cell of element 109, group 9 of period 7.
    EXPECT_EQ(Design::ElementPosition(0), QPoint(340, 194));
    // Group 9 of period 7 is (20 + 320, 14 + 180), which matches the literal point above.
    EXPECT_EQ(Design::ElementPosition(0), CellAt(9, 7));
}

TEST(PeriodicTableDesign, LanthanidesAndActinidesFormTwoRowsUnderGroupsThreeToSeventeen) {
    EXPECT_EQ(Design::ElementPosition(IndexOf("La")), QPoint(100, 236));
    EXPECT_EQ(Design::ElementPosition(IndexOf("Lu")), QPoint(660, 236));
    EXPECT_EQ(Design::ElementPosition(IndexOf("Ac")), QPoint(100, 266));
    EXPECT_EQ(Design::ElementPosition(IndexOf("Lr")), QPoint(660, 266));
    // Lanthanum starts at x 100, which is group 3's column. Each later atomic number moves one
    // 40-pixel step right, so lutetium (z 71) lands at 100 + 40 * 14 = 660, group 17's column.
    for (int z = 57; z <= 71; ++z)
        EXPECT_EQ(Design::ElementPosition(z), QPoint(100 + 40 * (z - 57), 236));
    for (int z = 89; z <= 103; ++z)
        EXPECT_EQ(Design::ElementPosition(z), QPoint(100 + 40 * (z - 89), 266));
}

TEST(PeriodicTableDesign, TheMainTableHoldsExactlyTheOccupiedCells) {
    // The occupied cells as the chemistry gives them; group 3 of periods 6 and 7 stays empty.
    std::set<std::pair<int, int>> expected;
    // Each group range is inclusive at both ends, and every cell is stored as an (x, y) pair so
    // that it compares with the button positions.
    const auto add = [&](int period, std::initializer_list<std::pair<int, int>> groupRanges) {
        for (const auto& [first, last] : groupRanges)
            for (int g = first; g <= last; ++g)
                expected.insert({CellAt(g, period).x(), CellAt(g, period).y()});
    };
    add(1, {{1, 1}, {18, 18}});
    add(2, {{1, 2}, {13, 18}});
    add(3, {{1, 2}, {13, 18}});
    add(4, {{1, 18}});
    add(5, {{1, 18}});
    add(6, {{1, 2}, {4, 18}});
    add(7, {{1, 2}, {4, 9}});

    std::set<std::pair<int, int>> mainTable;
    std::set<std::pair<int, int>> all;
    for (int i = 0; i <= Design::kElementButtonUbound; ++i) {
        const QPoint p = Design::ElementPosition(i);
        all.insert({p.x(), p.y()});
        // Period 7's row starts at y 194 and the lower rows start at 236, so this bound keeps only
        // the main table.
        if (p.y() <= 194) mainTable.insert({p.x(), p.y()});
    }
    EXPECT_EQ(all.size(), 109u) << "no two buttons share a cell";
    EXPECT_EQ(mainTable, expected);
    // The label lies in the free stretch of period 1 between H and He.
    EXPECT_GE(Design::kLabelRect.left(), 20 + 40);
    EXPECT_LE(Design::kLabelRect.right(), 700);
    EXPECT_EQ(Design::kLabelRect.top(), 14);
}

TEST(PeriodicTableDesign, TabOrderRunsColumnByColumnWithTheLowerRowsFirst) {
    // Within each column the two lower rows come first. For example, x 100 runs La 13, Ac 14, then
    // Sc 15, Y 16, and x 660 runs Lu 96, Lr 97, then F to At.
    const std::map<const char*, int> known = {
        {"H", 0},    {"Li", 1},   {"Na", 2},   {"K", 3},    {"Rb", 4},   {"Cs", 5},   {"Fr", 6},
        {"Be", 7},   {"Ra", 12},  {"La", 13},  {"Ac", 14},  {"Sc", 15},  {"Y", 16},   {"Ce", 17},
        {"Th", 18},  {"Ti", 19},  {"Zr", 20},  {"Hf", 21},  {"Rf", 22},  {"Lu", 96},  {"Lr", 97},
        {"F", 98},   {"Cl", 99},  {"Br", 100}, {"I", 101},  {"At", 102}, {"He", 103}, {"Ne", 104},
        {"Ar", 105}, {"Kr", 106}, {"Xe", 107}, {"Rn", 108},
    };
    for (const auto& [symbol, tab] : known)
        EXPECT_EQ(Design::ElementTabIndex(IndexOf(symbol)), tab) << symbol;
    // Mt's button stands in group 9's column at x 340, so it takes its tab place after Co, Rh and
    // Ir.
    EXPECT_EQ(Design::ElementTabIndex(0), 52) << "the button in the cell of element 109";

    const std::vector<int> order = Design::ElementsInTabOrder();
    ASSERT_EQ(order.size(), 109u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 109u);
    // The list must be the inverse of ElementTabIndex, so that position t holds the element whose
    // tab index is t.
    for (size_t t = 0; t < order.size(); ++t) EXPECT_EQ(Design::ElementTabIndex(order[t]), int(t));
}
