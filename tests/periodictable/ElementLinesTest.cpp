// The lines of each element button, the selection made from the pressed buttons and the choices
// "All", "Some" and "None".

#include <gtest/gtest.h>

#include "periodictable/ElementLines.h"

namespace {

classAugerEnergies Line(const char* name, int z, int number, double energy, bool main = false) {
    classAugerEnergies line;
    line.ElementName = QString::fromLatin1(name);
    line.AtomNumber = z;
    line.LineNumber = number;
    line.dNEpeak = energy;
    line.MainLine = main;
    line.CorrectionFactor = 1.0;
    return line;
}

std::vector<bool> Pressed(std::initializer_list<int> indices) {
    std::vector<bool> pressed(109, false);
    for (int i : indices) pressed[static_cast<size_t>(i)] = true;
    return pressed;
}

// Oxygen and carbon interleaved, so that table order and element order differ.
const std::vector<classAugerEnergies> kTable = {
    Line("O", 8, 1, 503, true), Line("C", 6, 1, 272, true),   Line("Fe", 26, 1, 47),
    Line("O", 8, 2, 40),        Line("Fe", 26, 2, 703, true), Line("C", 6, 2, 10.5),
};

}  // namespace

TEST(ElementLines, AButtonListsItsElementsLinesInTableOrderWithTheMainLineMarked) {
    const ElementButtonLines fe = LinesOfButton("Fe", kTable);
    EXPECT_EQ(fe.rows, (QStringList{"Fe1  47", "Fe2  703"}));
    EXPECT_EQ(fe.helpTag, "Fe1  47\nFe2  703 *");
    EXPECT_EQ(fe.menuValue, 1);
    EXPECT_TRUE(fe.hasLines());

    // A single line: its row alone, no line end before or after.
    const std::vector<classAugerEnergies> single = {Line("Au", 79, 3, 2024.25, true)};
    EXPECT_EQ(LinesOfButton("Au", single).helpTag, "Au3  2024.25 *");
    EXPECT_EQ(LinesOfButton("Au", single).menuValue, 0);
    const std::vector<classAugerEnergies> singleMinor = {Line("Au", 79, 1, 69)};
    EXPECT_EQ(LinesOfButton("Au", singleMinor).helpTag, "Au1  69");

    // An element without lines: nothing to list, the button stays disabled.
    const ElementButtonLines none = LinesOfButton("Xe", kTable);
    EXPECT_FALSE(none.hasLines());
    EXPECT_EQ(none.helpTag, "");
    EXPECT_FALSE(LinesOfButton("C", {}).hasLines());
}

TEST(ElementLines, MainLinesDecideMarkersAndMenuValue) {
    // None: no marker, row 0.
    const std::vector<classAugerEnergies> noMain = {Line("Cu", 29, 1, 60), Line("Cu", 29, 2, 920)};
    EXPECT_EQ(LinesOfButton("Cu", noMain).helpTag, "Cu1  60\nCu2  920");
    EXPECT_EQ(LinesOfButton("Cu", noMain).menuValue, 0);

    // Two (the table's and one the preferred-line file added at the end): both marked, the
    // later one is the selected row.
    std::vector<classAugerEnergies> twoMain = kTable;
    twoMain.push_back(Line("Fe", 26, 1, 47, true));
    const ElementButtonLines fe = LinesOfButton("Fe", twoMain);
    EXPECT_EQ(fe.helpTag, "Fe1  47\nFe2  703 *\nFe1  47 *");
    EXPECT_EQ(fe.rows, (QStringList{"Fe1  47", "Fe2  703", "Fe1  47"}));
    EXPECT_EQ(fe.menuValue, 2);
}

TEST(ElementLines, NamesMatchTheCaptionWhateverTheirLetterCase) {
    const std::vector<classAugerEnergies> table = {Line("FE", 26, 4, 651), Line("Fe", 26, 2, 703)};
    const ElementButtonLines fe = LinesOfButton("Fe", table);
    EXPECT_EQ(fe.rows, (QStringList{"Fe4  651", "Fe2  703"})) << "rows carry the caption";
    EXPECT_FALSE(LinesOfButton("F", table).hasLines());
}

TEST(ElementLines, SelectionRunsByButtonIndexThenTableOrder) {
    // O (8) was pressed before C (6): C's lines come first all the same.
    const ElementLineSelection s = SelectionOfPressed(Pressed({8, 6}), kTable);
    EXPECT_EQ(s.SelectedLine, (std::vector<double>{272, 10.5, 503, 40}));
    EXPECT_EQ(s.SelectedName, (QStringList{"C", "C", "O", "O"}));
    EXPECT_TRUE(s.anyPressed);

    const ElementLineSelection nothing = SelectionOfPressed(Pressed({}), kTable);
    EXPECT_TRUE(nothing.SelectedLine.empty());
    EXPECT_TRUE(nothing.SelectedName.isEmpty());
    EXPECT_FALSE(nothing.anyPressed);
    EXPECT_FALSE(SelectionOfPressed({}, kTable).anyPressed) << "a short list: the rest released";
}

TEST(ElementLines, LinesAreMarkedByTheButtonOfTheirAtomicNumber) {
    // A line named after iron but copied from oxygen's line: listed under Fe, marked with O.
    const std::vector<classAugerEnergies> table = {Line("Fe", 8, 5, 510), Line("O", 8, 1, 503),
                                                   Line("Xx", 0, 1, 99), Line("Yy", 109, 1, 98)};
    EXPECT_EQ(LinesOfButton("Fe", table).rows, (QStringList{"Fe5  510"}));

    const ElementLineSelection o = SelectionOfPressed(Pressed({8}), table);
    EXPECT_EQ(o.SelectedLine, (std::vector<double>{510, 503}));
    EXPECT_EQ(o.SelectedName, (QStringList{"Fe", "O"}));

    // Iron pressed, none of its own number: the flag goes up, nothing is marked.
    const ElementLineSelection fe = SelectionOfPressed(Pressed({26}), table);
    EXPECT_TRUE(fe.anyPressed);
    EXPECT_TRUE(fe.SelectedLine.empty());

    // Every element button 1 to 108 pressed: lines of number 0 and 109 are never marked.
    std::vector<bool> all(109, true);
    all[0] = false;  // the button of index 0 is never enabled, so never pressed
    EXPECT_EQ(SelectionOfPressed(all, table).SelectedName, (QStringList{"Fe", "O"}));
}

TEST(ElementLines, ChoicesPressAllSomeOrNoneOfTheEnabledButtons) {
    EXPECT_EQ(StandardElementSet(), (QStringList{"C", "Si", "Fe", "Mg", "Ca", "Al", "O"}));
    struct Case {
        ElementChoice choice;
        const char* caption;
        bool enabled;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {ElementChoice::All, "Au", true, false, true},
        {ElementChoice::All, "Au", false, false, false},
        {ElementChoice::None, "Fe", true, true, false},
        {ElementChoice::None, "Fe", false, true, true},
        {ElementChoice::Some, "Fe", true, false, true},
        {ElementChoice::Some, "O", true, true, true},
        {ElementChoice::Some, "Au", true, true, false},
        {ElementChoice::Some, "S", true, true, false},
        {ElementChoice::Some, "Si", false, false, false},
        {ElementChoice::Some, "Mt", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PressedAfterChoice(c.choice, c.caption, c.enabled, c.before), c.after)
            << int(c.choice) << " " << c.caption << " enabled " << c.enabled;
    }
}
