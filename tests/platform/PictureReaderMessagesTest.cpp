// The picture reader's messages on their way to the program's standard error: the first lines as
// they come, each of a bounded length, and one line that says how much was left out.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "platform/PictureReaderMessages.h"

using platform::PictureReaderMessages;

namespace {

// What passes on, a line at a time, when the pieces are taken in turn and the reading ends.
std::vector<QByteArray> Passed(const std::vector<QByteArray>& pieces,
                               const QString& picture = QStringLiteral("scan.png")) {
    std::vector<QByteArray> lines;
    PictureReaderMessages messages(
        picture, [&lines](QByteArrayView line) { lines.push_back(line.toByteArray()); });
    for (const QByteArray& piece : pieces) messages.take(piece);
    messages.end();
    return lines;
}

QByteArray Lines(int count, const char* text) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes += QByteArray(text) + QByteArray::number(i) + '\n';
    return bytes;
}

// The summary of a line whose bytes after the first ones shown were left out.
QByteArray CutShort(qint64 leftOutBytes) {
    return "velmora-picture-reader: 0 more lines of messages on \"scan.png\" left out; " +
           QByteArray::number(leftOutBytes) + " bytes left out in all\n";
}

TEST(PictureReaderMessages, PassesTheFirstLinesAndSaysHowMuchWasLeftOut) {
    const QByteArray long400(400, 'w');
    const QByteArray e = "\xC3\xA9";             // é, two bytes in UTF-8
    const QByteArray face = "\xF0\x9F\x98\x80";  // an emoji, four bytes
    const auto a = [](int n) { return QByteArray(n, 'a'); };
    const struct {
        const char* what;
        std::vector<QByteArray> pieces;
        std::vector<QByteArray> passed;
    } cases[] = {
        {"nothing", {}, {}},
        {"two lines", {"one\ntwo\n"}, {"one\n", "two\n"}},
        {"lines split across pieces", {"wa", "rning\nsec", "ond\n"}, {"warning\n", "second\n"}},
        {"a last line without its end", {"one\nlast"}, {"one\n", "last\n"}},
        {"as many lines as are shown", {Lines(5, "w")}, {"w0\n", "w1\n", "w2\n", "w3\n", "w4\n"}},
        {"one more line than are shown, without its end",
         {Lines(5, "w") + "tail"},
         {"w0\n", "w1\n", "w2\n", "w3\n", "w4\n",
          "velmora-picture-reader: 1 more line of messages on \"scan.png\" left out; 4 bytes "
          "left out in all\n"}},
        {"many lines in many pieces",
         {Lines(3, "w"), Lines(4, "x"), Lines(1000, "y")},
         {"w0\n", "w1\n", "w2\n", "x0\n", "x1\n",
          // x2, x3 (3 bytes each), y0 to y9 (3), y10 to y99 (4), y100 to y999 (5)
          "velmora-picture-reader: 1,002 more lines of messages on \"scan.png\" left out; 4,896 "
          "bytes left out in all\n"}},
        {"pieces of one line after the lines shown",
         {Lines(5, "w"), "a", "b\n"},
         {"w0\n", "w1\n", "w2\n", "w3\n", "w4\n",
          "velmora-picture-reader: 1 more line of messages on \"scan.png\" left out; 3 bytes "
          "left out in all\n"}},
        // A cut line, its mark " [...]" too, is at most 300 bytes before its end.
        {"a line of 300 bytes, whole", {a(300) + "\nnext\n"}, {a(300) + "\n", "next\n"}},
        {"a line of 300 bytes without its end, whole", {a(150), a(150)}, {a(300) + "\n"}},
        {"a line of 301 bytes, cut", {a(301) + "\n"}, {a(294) + " [...]\n", CutShort(7)}},
        {"a long line, cut",
         {long400 + "\nshort\n"},
         {QByteArray(294, 'w') + " [...]\n", "short\n", CutShort(106)}},
        {"a long line without its end, in pieces",
         {long400, long400},
         {QByteArray(294, 'w') + " [...]\n", CutShort(506)}},
        // Cut where a character ends: a character the cut would split is left out whole.
        {"a character of two bytes across the cut",
         {a(293) + e + a(10) + "\n"},
         {a(293) + " [...]\n", CutShort(12)}},
        {"a character of four bytes, its second byte at the cut",
         {a(293) + face + a(10) + "\n"},
         {a(293) + " [...]\n", CutShort(14)}},
        {"a character of four bytes, its last byte at the cut",
         {a(291) + face + a(10) + "\n"},
         {a(291) + " [...]\n", CutShort(14)}},
        {"a character of four bytes that ends at the cut",
         {a(290) + face + a(10) + "\n"},
         {a(290) + face + " [...]\n", CutShort(10)}},
        {"a character of two bytes across the cut, in pieces",
         {a(293) + "\xC3", "\xA9" + a(10)},
         {a(293) + " [...]\n", CutShort(12)}},
        {"bytes of another encoding (Latin-1), cut where they stand",
         {a(293) + "\xE9\xE9" + a(10) + "\n"},
         {a(293) + "\xE9 [...]\n", CutShort(11)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Passed(c.pieces), c.passed);
    }
}

// However much the reader writes, as much passes on as for a few lines.
TEST(PictureReaderMessages, AMillionLinesPassOnAsAFew) {
    std::vector<QByteArray> pieces;
    const QByteArray lines = QByteArray("libpng warning: bad CRC\n").repeated(2730);  // ~64 KiB
    for (int i = 0; i < 400; ++i) pieces.push_back(lines);
    const std::vector<QByteArray> passed = Passed(pieces);
    ASSERT_EQ(passed.size(), 6u);
    EXPECT_EQ(passed[4], "libpng warning: bad CRC\n");
    EXPECT_EQ(passed[5],
              "velmora-picture-reader: 1,091,995 more lines of messages on \"scan.png\" left out; "
              "26,207,880 bytes left out in all\n");
}

// The last line shows the picture's name as it is, but for control characters, which would end
// the line or steer the terminal it is shown on: those are escaped, and so is a backslash, so
// that no name reads as another.
TEST(PictureReaderMessages, TheLastLineShowsThePicturesNameWithItsControlCharactersEscaped) {
    const struct {
        const char* what;
        QString name;
        QByteArray shown;
    } cases[] = {
        {"a line end", QStringLiteral("two\nlines.png"), "two\\nlines.png"},
        {"a carriage return and a tab", QStringLiteral("a\rb\tc.png"), "a\\rb\\tc.png"},
        {"a terminal's escape code", QStringLiteral("\x1b[2J\x1b[31mred.png"),
         "\\x1b[2J\\x1b[31mred.png"},
        {"a bell and a delete", QString::fromUtf16(u"a\u0007b\u007f.png"), "a\\x07b\\x7f.png"},
        // The one-character form of the terminal's escape code.
        {"a control character past ASCII", QString::fromUtf16(u"a\u009b2Jb.png"), "a\\x9b2Jb.png"},
        {"a backslash", QStringLiteral("back\\slash.png"), "back\\\\slash.png"},
        {"letters past ASCII, kept", QString::fromUtf16(u"\u00e9t\u00e9 \u65e5.png"),
         "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QByteArray> passed = Passed({Lines(6, "m")}, c.name);
        ASSERT_EQ(passed.size(), 6u);
        EXPECT_EQ(passed.back(), "velmora-picture-reader: 1 more line of messages on \"" + c.shown +
                                     "\" left out; 3 bytes left out in all\n");
    }
}

// The reading ends once: nothing is taken after, and the count is said once, also when the
// messages end with the reading object.
TEST(PictureReaderMessages, EndsOnce) {
    std::vector<QByteArray> lines;
    {
        PictureReaderMessages messages(QStringLiteral("a.tif"), [&lines](QByteArrayView line) {
            lines.push_back(line.toByteArray());
        });
        messages.take(Lines(6, "m"));
        messages.end();
        messages.take("after\n");
        messages.end();
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.back(),
              "velmora-picture-reader: 1 more line of messages on \"a.tif\" left out; 3 bytes left "
              "out in all\n");
    lines.clear();
    {
        PictureReaderMessages messages(QStringLiteral("b.tif"), [&lines](QByteArrayView line) {
            lines.push_back(line.toByteArray());
        });
        messages.take(Lines(7, "m"));
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(
        lines.back(),
        "velmora-picture-reader: 2 more lines of messages on \"b.tif\" left out; 6 bytes left "
        "out in all\n");
    // Fewer lines than are shown, the last without its end: after the end, nothing passes.
    lines.clear();
    {
        PictureReaderMessages messages(QStringLiteral("c.tif"), [&lines](QByteArrayView line) {
            lines.push_back(line.toByteArray());
        });
        messages.take("one\ntw");
        messages.end();
        messages.take("o\nafter\n");
        messages.end();
    }
    EXPECT_EQ(lines, (std::vector<QByteArray>{"one\n", "tw\n"}));
}

}  // namespace
