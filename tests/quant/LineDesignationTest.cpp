#include <gtest/gtest.h>

#include "AugerTableTexts.h"
#include "quant/LineDesignation.h"

using AugerTableTexts::Entry;

namespace {

// Fe lines 1 and 2 (main), F line 2, O main line, Co main line, C line 1 (no main line).
std::vector<classAugerEnergies> Table() {
    return {
        Entry("Fe", 1, false, 39, 52),   // 0
        Entry("Fe", 2, true, 679, 720),  // 1
        Entry("F", 2, false, 600, 700),  // 2
        Entry("O", 1, true, 486, 516),   // 3
        Entry("Co", 3, true, 750, 790),  // 4
        Entry("C", 1, false, 263, 279),  // 5
    };
}

}  // namespace

TEST(LineDesignation, TypedDesignationsFindTheirLine) {
    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {
        {"fe", 1},   {"Fe", 1},    {"FE", 1},  {"fE", 1},    {"fe0", 1},   // the main line
        {"fe2", 1},  {"fe2.4", 1}, {"fe1", 0}, {"Fe 1", 0},  {"fe 2", 1},  // rounded, blanks
        {"f2", 2},   {"o", 3},     {"co", 4},  {"fe1.5", 1},               // halves go up
        {"2fe", -1}, {" fe", -1},  {"xx", -1}, {"fe9", -1},  {"c", -1},    // no main line for C
        {"", -1},    {"fe-1", -1},
    };
    const auto table = Table();
    for (const Case& c : cases) EXPECT_EQ(FindAugerLine(c.text, table), c.index) << c.text;
}

TEST(LineDesignation, TheLastMatchingEntryWinsAndTheRowShowsElementAndNumber) {
    auto table = Table();
    table.push_back(Entry("Fe", 1, true, 700, 720));  // 6: an added Fe1 that is a main line
    EXPECT_EQ(FindAugerLine("fe1", table), 6);
    EXPECT_EQ(FindAugerLine("fe", table), 6);
    EXPECT_EQ(FindAugerLine("fe2", table), 1);
    EXPECT_EQ(FindAugerLine("fe", {}), -1) << "an empty table names no line";

    EXPECT_EQ(LineDesignationText(table[1]), "Fe 2");
    EXPECT_EQ(FindAugerLine(LineDesignationText(table[0]), table), 6)
        << "re-evaluated, a row's text names its line number again";
    EXPECT_EQ(FindAugerLine(LineDesignationText(table[1]), table), 1);
}
