/*
 * Tests the number helpers. `Val` reads the longest number at the start of a text and gives 0 when
 * there is none. `IsNumeric` accepts only a text that is a single number, with optional
 * surrounding spaces. The int conversions round and clamp to int's range, with NaN giving 0. `Str`
 * and `Format` turn numbers into text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Numbers.h"

using namespace platform;

TEST(Val, ReadsTheLongestNumberAtTheStart) {
    struct Case {
        const char* text;
        double expected;
    };
    // An unfinished exponent is dropped rather than failing the read: "1e" and "1e+" read as 1,
    // while a lone "-" or "." gives 0.
    const Case cases[] = {
        {"401", 401},   {"  244", 244}, {"\t1.0000", 1.0},  {"-20", -20},     {"+7", 7},
        {"99.6", 99.6}, {"1e3", 1000},  {"2.5E-1", 0.25},   {"12abc", 12},    {"3.", 3},
        {".5", 0.5},    {"1e", 1},      {"1e+", 1},         {"abc", 0},       {"", 0},
        {"-", 0},       {".", 0},       {"0.1016", 0.1016}, {"2400.0", 2400},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(Val, HugeExponentsDoNotBreakReading) {
    // An exponent past double's range gives infinity, and one below it gives 0, rather than an
    // error.
    EXPECT_TRUE(std::isinf(Val(QStringLiteral("1e999"))));
    EXPECT_EQ(Val(QStringLiteral("1e-999")), 0.0);
}

TEST(CInt, RoundsHalvesAwayFromZeroAndSaturates) {
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3, unlike banker's rounding, which would
    // give 2.
    EXPECT_EQ(CInt(2.5), 3);
    EXPECT_EQ(CInt(-2.5), -3);
    EXPECT_EQ(CInt(2.4999), 2);
    EXPECT_EQ(CInt(std::nan("")), 0);
    EXPECT_EQ(CInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(CInt(-std::numeric_limits<double>::infinity()), std::numeric_limits<int>::min());
}

TEST(IsNumeric, TheWholeTextIsOneNumber) {
    // Spaces may surround the number but not split it: " 7 " passes, "1 2" fails, and hex such as
    // "0x10" is refused.
    for (const char* yes : {"1", "12", "-3", "+4", "2.5", ".5", "3.", "1e3", " 7 ", "\t8"}) {
        EXPECT_TRUE(IsNumeric(QString::fromLatin1(yes))) << yes;
    }
    for (const char* no : {"", " ", "*1", "1*", "e1", "1 2", "abc", "-", ".", "1e", "0x10"}) {
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(no))) << no;
    }
}

TEST(FloorIntCeilInt, RoundOutwardsAndSaturate) {
    EXPECT_EQ(FloorInt(703.4), 703);
    EXPECT_EQ(CeilInt(720.2), 721);
    EXPECT_EQ(FloorInt(720.0), 720);
    EXPECT_EQ(CeilInt(720.0), 720);
    EXPECT_EQ(FloorInt(-0.5), -1);
    EXPECT_EQ(CeilInt(-0.5), 0);
    EXPECT_EQ(FloorInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(CeilInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(CeilInt(std::nan("")), 0);
}

TEST(Str, DefaultTextOfNumbers) {
    EXPECT_EQ(Str(0.0), "0");
    // Negative zero prints without its sign.
    EXPECT_EQ(Str(-0.0), "0");
    EXPECT_EQ(Str(3.0), "3");
    EXPECT_EQ(Str(-12.2), "-12.2");
    EXPECT_EQ(Str(2.9999999999999996), "3");
    // 11 * 0.1 is 1.1000000000000001 as a double, yet prints "1.1", just as 2.9999999999999996
    // prints "3".
    EXPECT_EQ(Str(11 * 0.1), "1.1");
    EXPECT_EQ(Str(1234), "1234");
}

TEST(Format, Patterns) {
    struct Case {
        double v;
        const char* pattern;
        const char* expected;
    };
    // Zeros pad but never cut, so 1000 with "00" stays "1000". With "-#.0e", 9.96 rounds to 10.0
    // and the exponent moves to +1, giving "1.0e+1". "#.000" drops the leading zero, and "###,###"
    // groups thousands but still shows 0 as "0".
    const Case cases[] = {
        {2, "00", "02"},
        {99, "00", "99"},
        {1000, "00", "1000"},
        {7, "000", "007"},
        {1000, "000", "1000"},
        {2009, "0000", "2009"},
        {12, "00000", "00012"},
        {123456, "00000", "123456"},
        {5, "0", "5"},
        {0.5, "-#.0e", "5.0e-1"},
        {-0.02, "-#.0e", "-2.0e-2"},
        {10000, "-#.0e", "1.0e+4"},
        {9.96, "-#.0e", "1.0e+1"},
        {0.5, "#.000", ".500"},
        {12.3456, "#.000", "12.346"},
        {1234567, "###,###", "1,234,567"},
        {0.26, "0.0", "0.3"},
        {0, "###,###", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.v << " " << c.pattern;
}
