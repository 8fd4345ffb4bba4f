/*
 * Tests the GlobalUniversal helpers: CleanString's character rules, FileNameIncrement against real
 * files in a temporary folder, SmartNumbering's padding, and small text and maths helpers. It also
 * tests the date, time and font helpers through the platform clock and font-family hooks. The
 * fixture classes install a fake clock or font list for each test and reset the hook in TearDown.
 * RecordingMessages catches the boxes FileNameIncrement raises, so the tests can assert that
 * reaching 1000 is reported.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>

#include "RecordingMessages.h"
#include "TempFolder.h"
#include "platform/Environment.h"
#include "spectra/GlobalUniversal.h"

using namespace GlobalUniversal;

namespace {

struct Conversion {
    QString in;
    QString out;
};

// Creates an empty file and fails the test if it cannot; the QFile closes when it goes out of
// scope, so only the file's existence matters to FileNameIncrement.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace

TEST(CleanString, WithBlanksAllowed) {
    // The cases pin the rules by example: empty input gives "?", a character that is not allowed
    // becomes an underscore, runs of underscores or blanks shrink to one, "/" alone becomes empty,
    // and accented letters and the micro sign pass through.
    const std::vector<Conversion> cases{
        {"", "?"},
        {"a/b", "a_b"},
        {"a//b", "a_b"},
        {"abc/", "abc"},
        {"/", ""},
        {"Fe (2) 3:4", "Fe (2) 3_4"},
        {"a  b ", "a b"},
        {"  lead", " lead"},
        {"a_ ", "a_"},
        {QStringLiteral("M\u00fcller \u00b5 5"), QStringLiteral("M\u00fcller \u00b5 5")},
        {"Au_foil2 (1) 3.spe", "Au_foil2 (1) 3.spe"},
        {"a\tb\nc", "a_b_c"},
        // A character outside the 16-bit range is one character and becomes one underscore.
        {QStringLiteral("a\U0001F600b"), "a_b"},
        // Only the exact letters count: the capital form of the micro sign is not allowed.
        {QStringLiteral("\u039c"), ""},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(CleanString(c.in, true), c.out) << "'" << c.in.toStdString() << "'";
    }
}

TEST(CleanString, WithoutBlanks) {
    // Without blanks allowed, a blank is turned into an underscore like any other disallowed
    // character, and the same shrinking and end rules then apply; "a b " gives "a_b".
    const std::vector<Conversion> cases{
        {"", "?"}, {"a b", "a_b"}, {"a__b", "a_b"}, {"_x_", "_x"}, {"a b ", "a_b"}, {"..:x", ".._x"},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(CleanString(c.in, false), c.out) << "'" << c.in.toStdString() << "'";
    }
}

TEST(FileNameIncrement, FirstFreeNumberBesideTheGivenItem) {
    TempFolder folder;
    RecordingMessages messages;

    // The number goes before the last dot with a blank and two digits, counting from 02.
    QString path = folder.file("x.spe");
    FileNameIncrement(path);
    EXPECT_EQ(path, folder.file("x.spe")) << "a free name comes back unchanged";

    touch(folder.file("x.spe"));
    path = folder.file("x.spe");
    FileNameIncrement(path);
    EXPECT_EQ(path, folder.file("x 02.spe"));

    touch(folder.file("x 02.spe"));
    path = folder.file("x.spe");
    FileNameIncrement(path);
    EXPECT_EQ(path, folder.file("x 03.spe"));

    // Only the last dot splits off the extension, so a.b.spe becomes a.b 02.spe.
    touch(folder.file("a.b.spe"));
    path = folder.file("a.b.spe");
    FileNameIncrement(path);
    EXPECT_EQ(path, folder.file("a.b 02.spe"));

    // No dot: the number goes at the end. A folder of that name counts as taken as well.
    ASSERT_TRUE(QDir(folder.path()).mkdir("AugerSpectra"));
    path = folder.file("AugerSpectra");
    FileNameIncrement(path);
    EXPECT_EQ(path, folder.file("AugerSpectra 02"));

    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(FileNameIncrement, KeepsTheCallersFolderText) {
    TempFolder folder;
    touch(folder.file("q.csv"));
    // A relative name is checked against the current folder, but the result stays relative, as it
    // was given.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    QString path = "q.csv";
    FileNameIncrement(path);
    // Restored before the check, so later tests run in the original folder whatever the outcome.
    QDir::setCurrent(previous);
    EXPECT_EQ(path, "q 02.csv");
}

TEST(FileNameIncrement, GoesOnPast999AndNeverNamesAnExistingItem) {
    TempFolder folder;
    RecordingMessages messages;
    touch(folder.file("AugerQuant.csv"));
    // The plain name and files 02 to 999 take every number below 1000, so the search has to go on
    // to four digits.
    for (int n = 2; n <= 999; ++n) {
        touch(folder.file(QStringLiteral("AugerQuant %1.csv").arg(n, 2, 10, QLatin1Char('0'))));
    }

    QString path = folder.file("AugerQuant.csv");
    FileNameIncrement(path);
    EXPECT_EQ(path, folder.file("AugerQuant 1000.csv"));
    // Reaching 1000 is reported by a message, but the path is still returned.
    EXPECT_EQ(messages.texts(), QStringList{"filename increment reaches 1000"});

    touch(folder.file("AugerQuant 1000.csv"));
    touch(folder.file("AugerQuant 1001.csv"));
    messages.clear();
    path = folder.file("AugerQuant.csv");
    FileNameIncrement(path);
    // With 1000 and 1001 taken the result is 1002, and passing 1000 is reported again.
    EXPECT_EQ(path, folder.file("AugerQuant 1002.csv"));
    EXPECT_EQ(messages.texts(), QStringList{"filename increment reaches 1000"});
}

TEST(SmartNumbering, PadsTheTrailingNumber) {
    // The digits at the end of the stem are padded with zeros to five, and a stem without them
    // gets 00000. Longer numbers keep their length, leading zeros are cut before padding (a007
    // gives a00007), and data.jpeg and .spe get the zeros at the very end.
    const std::vector<Conversion> cases{
        {"sample7.spe", "sample00007.spe"},
        {"sample12.spe", "sample00012.spe"},
        {"abc", "abc00000"},
        {"abc.spe", "abc00000.spe"},
        {"12", "00012"},
        {"run 3.txt", "run 00003.txt"},
        {"b2a.spe", "b2a00000.spe"},
        {".spe", ".spe00000"},
        {"data.jpeg", "data.jpeg00000"},
        {"a007.spe", "a00007.spe"},
        {"a000.spe", "a00000.spe"},
        {"a123456.spe", "a123456.spe"},
        // Long runs are padded as text, exact to the last digit.
        {"a12345678901234567890.spe", "a12345678901234567890.spe"},
        {"a0000000000000000000123", "a00123"},
        {"", "00000"},
    };
    QStringList names;
    for (const Conversion& c : cases) names << c.in;
    SmartNumbering(names);
    // Names are changed in place; no entry is added or dropped.
    ASSERT_EQ(names.size(), static_cast<qsizetype>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(names.at(static_cast<qsizetype>(i)), cases[i].out) << "'" << cases[i].in.toStdString() << "'";
    }

    QStringList none;
    SmartNumbering(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(SmartNumbering, KeysSortInNumericOrder) {
    // Once they are padded to the same width, a plain text sort puts 7, 9, 12 and 100 in numeric
    // order.
    QStringList keys{"x12.spe", "x7.spe", "x100.spe", "x9.spe"};
    SmartNumbering(keys);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"x00007.spe", "x00009.spe", "x00012.spe", "x00100.spe"}));
}

TEST(GlobalUniversal, IsLetterLooksAtTheFirstAsciiCharacter) {
    // Only a first character from A–Z or a–z counts; an accented letter, a digit, a blank, an
    // underscore or an empty string do not.
    for (const char* yes : {"fe2", "W", "w", "Z", "a"}) EXPECT_TRUE(IsLetter(yes)) << yes;
    for (const QString& no : {QStringLiteral("2fe"), QStringLiteral("\u00e4"), QStringLiteral(" "),
                              QStringLiteral(""), QStringLiteral("_a"), QStringLiteral("@")}) {
        EXPECT_FALSE(IsLetter(no)) << no.toStdString();
    }
}

TEST(GlobalUniversal, Log10IsTheQuotientOfNaturalLogarithms) {
    EXPECT_EQ(GlobalUniversal::log10(100.0), 2.0);
    // ln(1000) / ln(10) in doubles lands one step below 3, and the test pins that exact quotient.
    EXPECT_EQ(GlobalUniversal::log10(1000.0), 2.9999999999999996);
    EXPECT_LT(GlobalUniversal::log10(1000.0), 3.0);
    EXPECT_EQ(GlobalUniversal::log10(1.0), 0.0);
}

TEST(GlobalUniversal, TrimAllSpacesRemovesBlanksOnly) {
    EXPECT_EQ(TrimAllSpaces(" a b  c "), "abc");
    // Only the space character is removed; a tab stays.
    EXPECT_EQ(TrimAllSpaces("a\tb c"), "a\tbc");
    EXPECT_EQ(TrimAllSpaces(""), "");
}

TEST(GlobalUniversal, Month3Letter) {
    EXPECT_EQ(Month3Letter(1), "Jan");
    EXPECT_EQ(Month3Letter(3), "Mar");
    EXPECT_EQ(Month3Letter(12), "Dec");
    // Month numbers outside 1 to 12 give an empty string.
    EXPECT_EQ(Month3Letter(0), "");
    EXPECT_EQ(Month3Letter(13), "");
}

class ClockTest : public ::testing::Test {
protected:
    // An empty function is installed after each test, so no fake clock outlives it.
    void TearDown() override { platform::SetClock({}); }
    void setNow(const QDateTime& now) {
        platform::SetClock([now] { return now; });
    }
};

TEST_F(ClockTest, DateAndTimeTexts) {
    setNow(QDateTime(QDate(2009, 3, 5), QTime(14, 7, 59)));
    EXPECT_EQ(CurrentDateStringV1(), "05-Mar-2009");
    // The time is shown as 24-hour hours and minutes, with the seconds dropped.
    EXPECT_EQ(CurrentTimeStringV1(), "14:07");

    setNow(QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0)));
    EXPECT_EQ(CurrentDateStringV1(), "31-Dec-2024");
    EXPECT_EQ(CurrentTimeStringV1(), "00:00");

    // The year is padded to four digits, so 987 becomes 0987.
    setNow(QDateTime(QDate(987, 1, 9), QTime(23, 59, 0)));
    EXPECT_EQ(CurrentDateStringV1(), "09-Jan-0987");
    EXPECT_EQ(CurrentTimeStringV1(), "23:59");
}

class FontTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetFontFamilyReader({}); }
    void install(const QStringList& families) {
        platform::SetFontFamilyReader([families] { return families; });
    }
};

TEST_F(FontTest, FirstPreferredFamilyThatIsInstalled) {
    // SansSerifFont goes through its own order of preference, not the installed list's: Geneva
    // wins over Arial and Trebuchet MS although it is listed last.
    install({"Times", "Trebuchet MS", "Arial", "Geneva"});
    EXPECT_EQ(SansSerifFont(), "Geneva");
    install({"Courier", "Monaco", "Trebuchet MS"});
    EXPECT_EQ(SansSerifFont(), "Monaco");
    install({});
    // When none of the preferred families is installed, Times is returned whether or not it is
    // installed.
    EXPECT_EQ(SansSerifFont(), "Times");
    install({"Courier", "Symbol"});
    EXPECT_EQ(SansSerifFont(), "Times");
}

#if defined(Q_OS_LINUX)
TEST_F(FontTest, LinuxSansFamiliesComeAfterTheClassicOnes) {
    // On Linux, DejaVu Sans comes before Liberation Sans, which comes before Noto Sans, and all
    // three come after Trebuchet MS.
    install({"Noto Sans", "Liberation Sans", "DejaVu Sans"});
    EXPECT_EQ(SansSerifFont(), "DejaVu Sans");
    install({"Noto Sans", "Liberation Sans"});
    EXPECT_EQ(SansSerifFont(), "Liberation Sans");
    install({"Noto Sans"});
    EXPECT_EQ(SansSerifFont(), "Noto Sans");
    install({"DejaVu Sans", "Trebuchet MS"});
    EXPECT_EQ(SansSerifFont(), "Trebuchet MS");
}
#endif

TEST_F(FontTest, FontAvailableComparesNamesIgnoringCase) {
    install({"DejaVu Serif", "arial"});
    EXPECT_TRUE(FontAvailable("Arial"));
    EXPECT_TRUE(FontAvailable("DejaVu Serif"));
    // Only whole names match: "DejaVu" is just the start of an installed family and is not found.
    EXPECT_FALSE(FontAvailable("DejaVu"));
    install({});
    EXPECT_FALSE(FontAvailable("Arial"));
}
