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
std::vector<QByteArray> Passed(const std::vector<QByteArray>& pieces) {
    std::vector<QByteArray> lines;
    PictureReaderMessages messages(QStringLiteral("scan.png"), [&lines](QByteArrayView line) {
        lines.push_back(line.toByteArray());
    });
    for (const QByteArray& piece : pieces) messages.take(piece);
    messages.end();
    return lines;
}

QByteArray Lines(int count, const char* text) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes += QByteArray(text) + QByteArray::number(i) + '\n';
    return bytes;
}

TEST(PictureReaderMessages, PassesTheFirstLinesAndSaysHowMuchWasLeftOut) {
    const QByteArray long400(400, 'w');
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
        {"a long line, cut",
         {long400 + "\nshort\n"},
         {QByteArray(300, 'w') + " [...]\n", "short\n",
          "velmora-picture-reader: 0 more lines of messages on \"scan.png\" left out; 100 bytes "
          "left out in all\n"}},
        {"a long line without its end, in pieces",
         {long400, long400},
         {QByteArray(300, 'w') + " [...]\n",
          "velmora-picture-reader: 0 more lines of messages on \"scan.png\" left out; 500 bytes "
          "left out in all\n"}},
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
}

}  // namespace
