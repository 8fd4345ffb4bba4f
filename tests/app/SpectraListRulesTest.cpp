#include <gtest/gtest.h>

#include "app/SpectraListRules.h"

TEST(SpectraListRules, AreaNumberPopupRows) {
    struct Case {
        QStringList rows;
        QStringList popup;
    };
    const Case cases[] = {
        {{}, {"..."}},
        {{"no number"}, {"Select..."}},
        // The last "(" counts, and a ")" anywhere in the text.
        {{"film (a) (2)", "film (1"}, {"Select...", "all (2)"}},
        {{"x (12)", "x (3)", "y (3)"}, {"Select...", "all (3)", "all (12)"}},
        // Tails that differ in letter case only are one entry, spelt as first met.
        {{"s (1a)", "s (1A)", "s (1b)"}, {"Select...", "all (1a)", "all (1b)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaNumberPopupRows(c.rows), c.popup) << c.rows.join(u'|').toStdString();
}
