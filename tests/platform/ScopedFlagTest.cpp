/*
 * Checks that a ScopedFlag sets a bool for as long as the guard lives and puts back the value it
 * found when the guard ends, whether the scope closes normally, returns early or throws. Nested
 * guards each restore what they found, so the outer change outlives the inner guard.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ScopedFlag.h"

using platform::ScopedFlag;

TEST(ScopedFlag, SetForTheScopeAndGivenBackOnEveryWayOut) {
    bool flag = true;
    {
        const ScopedFlag quiet(flag, false);
        EXPECT_FALSE(flag);
    }
    EXPECT_TRUE(flag);

    const auto leave = [&flag](bool early) {
        const ScopedFlag quiet(flag, false);
        if (early) return 1;
        return 2;
    };
    EXPECT_EQ(leave(true), 1);
    EXPECT_TRUE(flag);

    EXPECT_THROW(
        {
            const ScopedFlag quiet(flag, false);
            throw std::runtime_error("a failure halfway");
        },
        std::runtime_error);
    EXPECT_TRUE(flag);
}

TEST(ScopedFlag, AnInnerGuardGivesBackWhatTheOuterOneSet) {
    bool flag = true;
    {
        const ScopedFlag outer(flag, false);
        { const ScopedFlag inner(flag, false); }
        EXPECT_FALSE(flag) << "the outer change is still going on";
    }
    EXPECT_TRUE(flag);
}
