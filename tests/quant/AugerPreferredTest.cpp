/*
 * Checks ApplyAugerPreferred, which reads tab-separated lines of target, source, factor, lower and
 * upper bound and returns, for each line it accepts, a copy of the source's table entry renamed to
 * the target, with a new factor and window where they are valid. A source may be an entry made by
 * an earlier line of the same text. ReadAugerPreferredText searches the folders last given to
 * SetAugerPreferredFolders in their order, so each folder test sets them first and restores the
 * defaults with an empty list.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <functional>
#include <sys/stat.h>

#include "AugerTableTexts.h"
#include "TempFolder.h"
#include "quant/AugerPreferred.h"
#include "quant/LineDesignation.h"

using AugerTableTexts::Entry;

namespace {

// A small table: Fe with lines 1 and main line 2, O, Ni.
std::vector<classAugerEnergies> Table() {
    // Indexes 0 to 3 in this order; the sixth argument of Entry is the Sx10 value and the last is
    // the atom number.
    std::vector<classAugerEnergies> t;
    t.push_back(Entry("Fe", 1, false, 39, 52, 3.5, 26));
    t.push_back(Entry("Fe", 2, true, 679, 720, 0.367, 26));
    t.push_back(Entry("O", 1, true, 486, 516, 0.129, 8));
    t.push_back(Entry("Ni", 3, true, 825, 870, 0.27, 28));
    // Every remaining field of the first Fe line gets its own value so the copy test can see each
    // one carried over.
    t[0].dNEpeak = 47;
    t[0].NEpeak = 45;
    t[0].Sx3 = 0.3;
    t[0].Sx5 = 0.5;
    t[0].AcqLower = 19;
    t[0].AcqUpper = 72;
    t[0].B1 = 1;
    t[0].B2 = 2;
    t[0].TestWidth = 3;
    t[0].NbSwps = 4;
    return t;
}

}  // namespace

TEST(AugerPreferred, ALineAppendsACopyOfItsSourceUnderItsTarget) {
    const auto table = Table();
    const auto added = ApplyAugerPreferred(QStringLiteral("Fe1*\tfe1\t1.2\t700\t720"), table);
    ASSERT_EQ(added.size(), 1u);
    const classAugerEnergies& e = added[0];
    EXPECT_EQ(e.ElementName, "Fe");
    EXPECT_EQ(e.LineNumber, 1);
    EXPECT_TRUE(e.MainLine);
    EXPECT_EQ(e.AnaLower, 700);
    EXPECT_EQ(e.AnaUpper, 720);
    EXPECT_EQ(e.CorrectionFactor, 1.2);
    // Every other value is the source's.
    EXPECT_EQ(e.AtomNumber, 26);
    EXPECT_EQ(e.dNEpeak, 47.0);
    EXPECT_EQ(e.NEpeak, 45.0);
    EXPECT_EQ(e.Sx3, 0.3);
    EXPECT_EQ(e.Sx5, 0.5);
    EXPECT_EQ(e.Sx10, 3.5);
    EXPECT_EQ(e.AcqLower, 19.0);
    EXPECT_EQ(e.AcqUpper, 72.0);
    EXPECT_EQ(e.B1, 1.0);
    EXPECT_EQ(e.B2, 2.0);
    EXPECT_EQ(e.TestWidth, 3.0);
    EXPECT_EQ(e.NbSwps, 4);

    // From then on "fe" (the main line) and "fe1" find the appended entry.
    auto all = table;
    // Appended after the four table entries, the copy has index 4; as the later match it wins over
    // index 0 for fe1 and, being a main line, over index 1 for fe.
    all.insert(all.end(), added.begin(), added.end());
    EXPECT_EQ(FindAugerLine(QStringLiteral("fe"), all), 4);
    EXPECT_EQ(FindAugerLine(QStringLiteral("fe1"), all), 4);
}

TEST(AugerPreferred, FactorsAndWindows) {
    struct Case {
        QString line;
        double factor;
        int lower;
        int upper;
    };
    // An absent, zero, non-numeric or infinite factor becomes 1.0, while any other factor,
    // negative ones included, is kept. A window replaces the source's only when both bounds are
    // present and finite, lower is at least 1, upper is at most 3500 and lower is below upper; it
    // is rounded outwards, 700.6 down to 700 and 719.2 up to 720. Any other window leaves the
    // source's 39..52.
    const Case cases[] = {
        {"fe1\tfe1\t0\t700\t720", 1.0, 700, 720},
        {"fe1\tfe1\t\t700\t720", 1.0, 700, 720},
        {"fe1\tfe1\tx\t700\t720", 1.0, 700, 720},
        {"fe1\tfe1\t-2\t700\t720", -2.0, 700, 720},
        {"fe1\tfe1", 1.0, 39, 52},
        {"fe1\tfe1\t1\t700.6\t719.2", 1.0, 700, 720},
        {"fe1\tfe1\t1\t1\t3500", 1.0, 1, 3500},
        {"fe1\tfe1\t1\t0\t720", 1.0, 39, 52},
        {"fe1\tfe1\t1\t-5\t720", 1.0, 39, 52},
        {"fe1\tfe1\t1\t720\t720", 1.0, 39, 52},
        {"fe1\tfe1\t1\t730\t720", 1.0, 39, 52},
        {"fe1\tfe1\t1\t700\t3501", 1.0, 39, 52},
        {"fe1\tfe1\t1\t700", 1.0, 39, 52},
        {"fe1\tfe1\t1\t1e999\t1e999", 1.0, 39, 52},
        // Factors that read as infinite are bad factors too; a negative one stays.
        {"fe1\tfe1\t1e309\t700\t720", 1.0, 700, 720},
        {"fe1\tfe1\t-1e309\t700\t720", 1.0, 700, 720},
        {"fe1\tfe1\t" + QString(400, u'9') + "\t700\t720", 1.0, 700, 720},
        {"fe1\tfe1\t-0.5\t700\t720", -0.5, 700, 720},
    };
    for (const Case& c : cases) {
        const auto added = ApplyAugerPreferred(c.line, Table());
        ASSERT_EQ(added.size(), 1u) << qPrintable(c.line);
        EXPECT_EQ(added[0].CorrectionFactor, c.factor) << qPrintable(c.line);
        EXPECT_EQ(added[0].AnaLower, c.lower) << qPrintable(c.line);
        EXPECT_EQ(added[0].AnaUpper, c.upper) << qPrintable(c.line);
    }
}

TEST(AugerPreferred, TargetsAndSources) {
    struct Case {
        QString line;
        QString element;  // empty: the line is skipped
        int lineNumber;
        bool mainLine;
        int atomNumber;
    };
    const Case cases[] = {
        {"FE2\tfe2", "Fe", 2, false, 26},
        {"fe2\tFE2", "Fe", 2, false, 26},
        {"Ni9\tfe1", "Ni", 9, false, 26},  // another element: the source's values
        {"fe*2\tfe1", "Fe", 0, true, 26},  // a "*" right after the symbol
        {"fe\tfe1", "Fe", 0, false, 26},
        {"fe3*x\tfe1", "Fe", 3, true, 26},
        {"o5\tfe2*", "O", 5, false, 26},  // the source's "*" is not looked for
        {"Xx1\tfe1", "", 0, false, 0},    // no line of the target's element
        {"fe1\tfe9", "", 0, false, 0},    // no source line
        {"fe1\t", "", 0, false, 0},
        {" fe1\tfe1", "", 0, false, 0},  // fields are not trimmed
        {"fe1\t fe1", "", 0, false, 0},
        {"1fe\tfe1", "", 0, false, 0},
        {"", "", 0, false, 0},
        {"Line\tSource\tFactor\tLower\tUpper", "", 0, false, 0},  // titles do not resolve
    };
    for (const Case& c : cases) {
        const auto added = ApplyAugerPreferred(c.line, Table());
        if (c.element.isEmpty()) {
            EXPECT_TRUE(added.empty()) << qPrintable(c.line);
            continue;
        }
        ASSERT_EQ(added.size(), 1u) << qPrintable(c.line);
        EXPECT_EQ(added[0].ElementName, c.element) << qPrintable(c.line);
        EXPECT_EQ(added[0].LineNumber, c.lineNumber) << qPrintable(c.line);
        EXPECT_EQ(added[0].MainLine, c.mainLine) << qPrintable(c.line);
        EXPECT_EQ(added[0].AtomNumber, c.atomNumber) << qPrintable(c.line);
    }
}

TEST(AugerPreferred, LaterLinesSeeTheEntriesOfEarlierOnesWhateverTheLineEnds) {
    for (const QString end : {"\r", "\n", "\r\n"}) {
        // Five lines joined by the same end and ended by it once more: Fe1 takes window 40..50 and
        // factor 2, fe7 copies that new Fe1 with factor 3, Co1 is dropped since the table has no
        // cobalt, the empty line is skipped, and fe8 copies fe7, which leaves three entries.
        const QString text =
            QStringList{"Fe1\tfe1\t2\t40\t50", "fe7\tfe1\t3", "Co1\tfe1", "", "fe8\tfe7"}.join(
                end) +
            end;
        const auto added = ApplyAugerPreferred(text, Table());
        ASSERT_EQ(added.size(), 3u) << "end " << int(end.back().unicode());
        // fe7 copies the new Fe1 (window 40..50), not the table's.
        EXPECT_EQ(added[1].LineNumber, 7);
        EXPECT_EQ(added[1].AnaLower, 40);
        EXPECT_EQ(added[1].AnaUpper, 50);
        EXPECT_EQ(added[1].CorrectionFactor, 3.0);
        // fe8 copies fe7, an entry of the file itself, factor and all but its own factor 1.0.
        EXPECT_EQ(added[2].LineNumber, 8);
        EXPECT_EQ(added[2].AnaLower, 40);
        EXPECT_EQ(added[2].CorrectionFactor, 1.0);
    }
}

TEST(AugerPreferred, TheFirstReadableFileOfTheFoldersInOrder) {
    TempFolder program;
    TempFolder config;
    SetAugerPreferredFolders({program.path(), config.path()});
    EXPECT_FALSE(ReadAugerPreferredText().has_value()) << "no file anywhere";

    config.write("AugerPreferred.txt", "from config");
    EXPECT_EQ(ReadAugerPreferredText().value_or("none"), "from config");

    // A folder of that name is not the file.
    ASSERT_TRUE(QDir(program.path()).mkdir("AugerPreferred.txt"));
    // The directory in the first folder is passed over and the second folder's file is still
    // found.
    EXPECT_EQ(ReadAugerPreferredText().value_or("none"), "from config");

    TempFolder programWithFile;
    programWithFile.write("AugerPreferred.txt", "from program");
    SetAugerPreferredFolders({programWithFile.path(), config.path()});
    EXPECT_EQ(ReadAugerPreferredText().value_or("none"), "from program")
        << "the program's folder comes first";

    // An empty list restores the default search: the application's own folder first, then the
    // writable application config location.
    SetAugerPreferredFolders({});
    EXPECT_EQ(AugerPreferredFolders(),
              (QStringList{QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)}));
}

TEST(AugerPreferred, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    const QByteArray line = "fe1\tfe1\t2\n";
    const qint64 limit = kAugerPreferredSizeLimit;
    ASSERT_EQ(limit, 1048576);
    // Pads the 10-byte line with spaces to exactly size bytes, so every file built here starts
    // with that line: 1048576 bytes at the limit, 1048577 one over.
    auto ofSize = [&](qint64 size) {
        QByteArray bytes = line;
        bytes.append(QByteArray(size - line.size(), ' '));
        return bytes;
    };
    struct Case {
        const char* what;
        std::function<void(TempFolder&)> make;
        bool read;
    };
    const Case cases[] = {
        {"exactly the limit", [&](TempFolder& f) { f.write("AugerPreferred.txt", ofSize(limit)); },
         true},
        {"one byte more",
         [&](TempFolder& f) { f.write("AugerPreferred.txt", ofSize(limit + 1)); }, false},
        {"a link to a regular file",
         [&](TempFolder& f) {
             const QString target = f.write("mine.txt", line);
             ASSERT_TRUE(QFile::link(target, f.file("AugerPreferred.txt")));
         },
         true},
        // Endless: read without a bound, it would fill the memory.
        {"a link to /dev/zero",
         [](TempFolder& f) { ASSERT_TRUE(QFile::link("/dev/zero", f.file("AugerPreferred.txt"))); },
         false},
        // Never ends unless someone writes: read, it would stop the program at start.
        {"a named pipe",
         [](TempFolder& f) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.file("AugerPreferred.txt")).constData(), 0600),
                       0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder program;
        TempFolder config;
        // The config folder always holds a fallback, so a program file that is passed over shows
        // as that text rather than as no text.
        config.write("AugerPreferred.txt", "from config");
        c.make(program);
        SetAugerPreferredFolders({program.path(), config.path()});
        const QString text = ReadAugerPreferredText().value_or("none");
        if (c.read) {
            EXPECT_TRUE(text.startsWith(QLatin1String(line))) << "read from the program's folder";
        } else {
            EXPECT_EQ(text, "from config") << "passed over as a file that cannot be read";
        }
    }
    // Restores the default folders for the tests that follow.
    SetAugerPreferredFolders({});
}
