// The picture reader's messages on their way to the program's standard error: the first lines as
// they come, each of a bounded length, and one line that says how much was left out.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <random>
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
        // Each shown as an escape of four bytes, the first of which no longer fits.
        {"bytes of another encoding (Latin-1) across the cut",
         {a(293) + "\xE9\xE9" + a(10) + "\n"},
         {a(293) + " [...]\n", CutShort(12)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Passed(c.pieces), c.passed);
    }
}

// A line shows its control characters, which would steer the terminal it is shown on, and its
// bytes that are no UTF-8 as escapes, as the picture's name is shown, and a backslash too, so that
// no line reads as another. UTF-8 is read strictly: each byte of what is no whole character is an
// escape of its own, and reading goes on at the next byte.
TEST(PictureReaderMessages, ALineShowsItsControlCharactersAndBytesThatAreNoUtf8Escaped) {
    const QByteArray face = "\xF0\x9F\x98\x80";  // an emoji, four bytes
    const struct {
        const char* what;
        QByteArray line;
        QByteArray shown;
    } cases[] = {
        {"a nul", QByteArray("a\0b", 3), "a\\x00b"},
        {"a carriage return and a tab", "a\rb\tc", "a\\rb\\tc"},
        {"a bell", "ding\a", "ding\\x07"},
        {"a terminal's escape code", "\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {"a delete",
         "a\x7f"
         "b",
         "a\\x7fb"},
        // U+009B is the one-character form of the terminal's escape code.
        {"control characters past ASCII, by their code points",
         "a\xC2\x9B"
         "2J\xC2\x80\xC2\x9F",
         "a\\x9b2J\\x80\\x9f"},
        {"the first character past those, kept", "\xC2\xA0", "\xC2\xA0"},
        {"a backslash", "back\\slash, \\x1b", "back\\\\slash, \\\\x1b"},
        {"a continuation byte alone",
         "a\x80"
         "b",
         "a\\x80b"},
        {"a first byte at the line's end", "ab\xC3", "ab\\xc3"},
        {"a first byte that nothing continues", "\xC3(", "\\xc3("},
        {"a character cut short, then a whole one", "\xE6\x97\xE6\x97\xA5",
         "\\xe6\\x97\xE6\x97\xA5"},
        {"Latin-1", "caf\xE9", "caf\\xe9"},
        {"bytes that begin no character", "\xF5\xFE\xFF", "\\xf5\\xfe\\xff"},
        {"overlong forms", "\xC0\xAF\xC1\xBF\xE0\x9F\xBF\xF0\x8F\xBF\xBF",
         "\\xc0\\xaf\\xc1\\xbf\\xe0\\x9f\\xbf\\xf0\\x8f\\xbf\\xbf"},
        {"the shortest forms of two, three and four bytes, kept",
         "\xC2\xA0\xE0\xA0\x80\xF0\x90\x80\x80", "\xC2\xA0\xE0\xA0\x80\xF0\x90\x80\x80"},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", "\\xed\\xa0\\x80\\xed\\xbf\\xbf"},
        {"the characters beside the surrogates, kept", "\xED\x9F\xBF\xEE\x80\x80",
         "\xED\x9F\xBF\xEE\x80\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80\xF5\x80\x80\x80",
         "\\xf4\\x90\\x80\\x80\\xf5\\x80\\x80\\x80"},
        {"U+10FFFF, kept", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a character of four bytes, kept", face, face},
        {"letters past ASCII, kept", "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5",
         "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Passed({c.line + "\n"}), std::vector<QByteArray>{c.shown + "\n"});
        // The last line, which the reader did not end, passed on at the end of the reading.
        EXPECT_EQ(Passed({"first\n", c.line}),
                  (std::vector<QByteArray>{"first\n", c.shown + "\n"}));
    }
}

// An escaped line too is at most 300 bytes, " [...]" among them: it is cut before the escape or
// the character that does not fit, never inside one, and the last line counts the bytes the reader
// wrote that are not shown.
TEST(PictureReaderMessages, AnEscapedLineIsCutToItsMostBytesWhereAnEscapeEnds) {
    const auto a = [](int n) { return QByteArray(n, 'a'); };
    const auto codes = [](int n) { return QByteArray(n, '\x1b'); };
    const auto shownCodes = [](int n) { return QByteArray("\\x1b").repeated(n); };
    const QByteArray e = "\xC3\xA9";  // é, two bytes in UTF-8
    const struct {
        const char* what;
        std::vector<QByteArray> pieces;
        std::vector<QByteArray> passed;
    } cases[] = {
        {"75 escape codes, 300 bytes escaped, whole", {codes(75) + "\n"}, {shownCodes(75) + "\n"}},
        {"76 escape codes, cut", {codes(76) + "\n"}, {shownCodes(73) + " [...]\n", CutShort(3)}},
        {"300 escape codes, cut",
         {codes(300) + "\n"},
         {shownCodes(73) + " [...]\n", CutShort(227)}},
        {"1,000 escape codes in pieces",
         {codes(400), codes(600)},
         {shownCodes(73) + " [...]\n", CutShort(927)}},
        {"150 backslashes, whole", {QByteArray(150, '\\') + "\n"}, {QByteArray(300, '\\') + "\n"}},
        {"151 backslashes, cut",
         {QByteArray(151, '\\') + "\n"},
         {QByteArray(294, '\\') + " [...]\n", CutShort(4)}},
        {"an escape that ends at the 300th byte, whole", {a(296) + "\x1b\n"}, {a(296) + "\\x1b\n"}},
        {"an escape past the 300th byte, of a line of fewer bytes",
         {a(297) + "\x1b\n"},
         {a(294) + " [...]\n", CutShort(4)}},
        {"the same, the line not ended", {a(297) + "\x1b"}, {a(294) + " [...]\n", CutShort(4)}},
        {"an escape that ends at the cut",
         {a(290) + "\x1b" + a(10) + "\n"},
         {a(290) + "\\x1b [...]\n", CutShort(10)}},
        {"an escape across the cut",
         {a(291) + "\x1b" + a(10) + "\n"},
         {a(291) + " [...]\n", CutShort(11)}},
        {"a control character past ASCII that ends at the cut",
         {a(290) + "\xC2\x9B" + a(10) + "\n"},
         {a(290) + "\\x9b [...]\n", CutShort(10)}},
        {"a control character past ASCII across the cut",
         {a(291) + "\xC2\x9B" + a(10) + "\n"},
         {a(291) + " [...]\n", CutShort(12)}},
        // A stray byte is an escape of its own: the character before it is kept whole.
        {"294 letters, then a stray continuation byte",
         {a(294) + "\x80" + a(10) + "\n"},
         {a(294) + " [...]\n", CutShort(11)}},
        {"an é that ends at the cut, then a stray continuation byte",
         {a(292) + e + "\x80" + a(10) + "\n"},
         {a(292) + e + " [...]\n", CutShort(11)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Passed(c.pieces), c.passed);
    }
}

// A character may come split across what the reader writes at once: it is shown whole, and a
// control character as its escape.
TEST(PictureReaderMessages, ACharacterSplitAcrossPiecesIsShownWhole) {
    const struct {
        const char* what;
        std::vector<QByteArray> pieces;
        QByteArray passed;
    } cases[] = {
        {"a character of two bytes", {"caf\xC3", "\xA9 au lait\n"}, "caf\xC3\xA9 au lait\n"},
        {"a character of four bytes, in three pieces",
         {"\xF0", "\x9F\x98", "\x80!\n"},
         "\xF0\x9F\x98\x80!\n"},
        {"a control character past ASCII",
         {"a\xC2",
          "\x9B"
          "2J\n"},
         "a\\x9b2J\n"},
        {"a first byte the next piece does not continue", {"a\xC3", "(\n"}, "a\\xc3(\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Passed(c.pieces), std::vector<QByteArray>{c.passed});
    }
}

// How many bytes of what the reader wrote a shown line stands for, read back an escape at a time,
// or -1 where it stands for something else. `\x80` to `\x9f` stand for that byte or for the
// control character of that code point (C2 80 to C2 9F).
qsizetype ReadBack(QByteArrayView written, QByteArrayView shown) {
    qsizetype at = 0;
    const auto next = [&](QByteArrayView bytes) {
        if (!written.sliced(at).startsWith(bytes)) return false;
        at += bytes.size();
        return true;
    };
    for (qsizetype i = 0; i < shown.size();) {
        bool read = false;
        if (shown[i] != '\\') {
            read = next(shown.sliced(i, 1));
            i += 1;
        } else if (shown.sliced(i).startsWith("\\x") && shown.size() - i >= 4) {
            bool hex = false;
            const uint code = shown.sliced(i + 2, 2).toByteArray().toUInt(&hex, 16);
            const char byte = static_cast<char>(code);
            read = hex && (next(QByteArrayView(&byte, 1)) ||
                           (code >= 0x80 && code <= 0x9F && next(QByteArray("\xC2") + byte)));
            i += 4;
        } else if (shown.size() - i >= 2) {
            const char* const named = shown[i + 1] == 'n'    ? "\n"
                                      : shown[i + 1] == 'r'  ? "\r"
                                      : shown[i + 1] == 't'  ? "\t"
                                      : shown[i + 1] == '\\' ? "\\"
                                                             : nullptr;
            read = named != nullptr && next(named);
            i += 2;
        }
        if (!read) return -1;
    }
    return at;
}

// Whatever bytes the reader writes, what passes on is whole UTF-8 with no control character but
// each line's end, each line at most 300 bytes before it and the first bytes of a line the reader
// wrote; the last line counts the bytes not shown.
TEST(PictureReaderMessages, WhateverTheReaderWritesWhatPassesIsUtf8WithoutControlCharacters) {
    // What a decoder might quote of a crafted file, beside bytes of any value (a nul among them).
    // clang-format off
    const char* const kinds[] = {
        "a", "\\", "\r", "\x1b", "\x7f", "\xC2\x9B",                 // controls, a backslash
        "\xC2\xA0", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80",  // characters past ASCII
        // bytes that are no UTF-8
        "\x80", "\xC3", "\xE6\x97", "\xC0\xAF", "\xE0\x80\xAF", "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF"};
    // clang-format on
    std::mt19937 random(20241216);
    const auto below = [&random](int n) { return static_cast<int>(random() % n); };
    const QRegularExpression summary(QStringLiteral(
        "^velmora-picture-reader: ([0-9,]+) more lines? of messages on \"scan\\.png\" left out; "
        "([0-9,]+) bytes left out in all\n$"));
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        QByteArray written;
        const int parts = below(3000);
        for (int i = 0; i < parts; ++i) {
            if (below(150) == 0)
                written += '\n';
            else if (below(4) == 0)
                written += static_cast<char>(below(256));
            else
                written += kinds[below(std::size(kinds))];
        }
        std::vector<QByteArray> pieces;
        for (qsizetype at = 0; at < written.size();) {
            const qsizetype size = std::min<qsizetype>(1 + below(200), written.size() - at);
            pieces.push_back(written.sliced(at, size));
            at += size;
        }
        QList<QByteArray> lines = written.split('\n');
        if (lines.back().isEmpty()) lines.removeLast();

        const std::vector<QByteArray> passed = Passed(pieces);
        const qsizetype shownLines = std::min<qsizetype>(lines.size(), 5);
        ASSERT_GE(passed.size(), static_cast<size_t>(shownLines));
        qint64 leftOutBytes = written.size();
        for (qsizetype i = 0; i < static_cast<qsizetype>(passed.size()); ++i) {
            const QByteArray& line = passed[i];
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8(line);
            EXPECT_FALSE(utf8.hasError()) << line.toHex().constData();
            ASSERT_TRUE(line.endsWith('\n'));
            EXPECT_TRUE(std::none_of(text.begin(), text.end() - 1, [](QChar c) {
                return c.category() == QChar::Other_Control;
            })) << line.toHex().constData();
            if (i >= shownLines) continue;
            const QByteArrayView body = QByteArrayView(line).chopped(1);
            EXPECT_LE(body.size(), 300);
            qsizetype shown = ReadBack(lines[i], body);
            if (shown != lines[i].size()) {
                ASSERT_TRUE(body.endsWith(" [...]")) << line.constData();
                shown = ReadBack(lines[i], body.chopped(6));
                ASSERT_GE(shown, 0) << line.constData();
            }
            leftOutBytes -= shown + (i < lines.size() - 1 || written.endsWith('\n') ? 1 : 0);
        }
        if (leftOutBytes == 0) {
            EXPECT_EQ(passed.size(), static_cast<size_t>(shownLines));
            continue;
        }
        ASSERT_EQ(passed.size(), static_cast<size_t>(shownLines) + 1);
        const QRegularExpressionMatch said = summary.match(QString::fromUtf8(passed.back()));
        ASSERT_TRUE(said.hasMatch()) << passed.back().constData();
        EXPECT_EQ(said.captured(1).remove(u',').toLongLong(), lines.size() - shownLines);
        EXPECT_EQ(said.captured(2).remove(u',').toLongLong(), leftOutBytes);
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
