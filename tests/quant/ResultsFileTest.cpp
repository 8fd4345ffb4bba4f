// The quantification results file without a window: its name and place, its exact lines, RFC
// 4180 fields, "." decimals in any locale, and a save that cannot be written.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTime>
#include <optional>

#include "AugerTableTexts.h"
#include "TempFolder.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "quant/ResultsFile.h"

using AugerTableTexts::Entry;

namespace {

// FlipCell and FlipColumn take list column numbers, so kFirst is the first element column (Fe) and
// kFirst + 1 the second.
constexpr int kFirst = ResultsTable::kFirstElementColumn;

// An RFC 4180 reader written for the test: records of fields separated by commas, records
// ending with CR LF or LF; a quoted field may hold commas, line breaks and doubled quotes. Empty
// for text that breaks the format (a quote inside an unquoted field, text after a closing
// quote, an unclosed quote).
std::optional<std::vector<QStringList>> ReadRfc4180(const QString& text) {
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    // Set once a field has any text or a quoted part. It lets a quote open a field only at its
    // start and keeps a last record that has no line end.
    bool fieldStarted = false;
    const auto endField = [&] {
        record << field;
        field.clear();
        fieldStarted = false;
    };
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A quote opens a quoted field only at the start of a field; a quote anywhere else is
        // rejected at the branch below.
        if (!fieldStarted && c == u'"') {
            ++i;
            for (;;) {
                // Text that ends inside quotes has no closing quote, so nothing is returned.
                if (i >= text.size()) return std::nullopt;
                if (text.at(i) == u'"') {
                    // Two quotes in a row inside a quoted field stand for one literal quote; a
                    // single quote closes the field.
                    if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
            fieldStarted = true;
            // After a closing quote only a comma or a line end may follow; "a"b is rejected.
            if (i < text.size() && text.at(i) != u',' && text.at(i) != u'\n' &&
                text.at(i) != u'\r') {
                return std::nullopt;
            }
            continue;
        }
        if (c == u',') {
            endField();
            ++i;
        } else if (c == u'\n' || (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')) {
            endField();
            records.push_back(record);
            record.clear();
            // A CR LF pair is skipped as a unit, so it never leaves a stray CR in the next field.
            i += c == u'\r' ? 2 : 1;
        } else if (c == u'"') {
            return std::nullopt;
        } else {
            field += c;
            fieldStarted = true;
            ++i;
        }
    }
    // Text ending in a line end adds no empty record, while an empty line in the middle gives a
    // record holding one empty field. For example, "a\n\nb" gives {a}, {""} and {b}.
    if (fieldStarted || !record.isEmpty()) {
        endField();
        records.push_back(record);
    }
    return records;
}

// Two spectra and two lines, checked, with heights (1, 3) and (2, 2).
struct TwoByTwo {
    // The rows of lists.lines point into this vector by their fourth field: 0 is Fe and 1 is C.
    std::vector<classAugerEnergies> lines{Entry("Fe", 2, true, 679, 720, 0.2),
                                          Entry("C", 1, true, 240, 300, 0.5)};
    QuantLists lists;
    ResultMatrix<double> quant;
    ResultsTable table;

    TwoByTwo() {
        lists.spectra = {{"probe1 (1)", true}, {"probe1 (2)", true}};
        // The window cells as the list shows them, Fe's both with blanks around them.
        lists.lines = {{"Fe 2", " 679 ", " 720 ", 0, true}, {"C 1", "240", "300", 1, true}};
        // redim takes last indices, so (1, 1) is 2 by 2. Row 0 gives 1/4 and 3/4, that is 25.0 and
        // 75.0; row 1 gives 2/4 twice, that is 50.0 each.
        quant.redim(1, 1);
        quant.set(0, 0, 1.0);
        quant.set(0, 1, 3.0);
        quant.set(1, 0, 2.0);
        quant.set(1, 1, 2.0);
        // The table is built from the lists as they stand here, so a test that edits lists or
        // lines must call Rebuild again before writing.
        table.Rebuild(lists, lines);
    }
    ResultsCsv csv() const {
        // Fixed date and time texts make every line of the file exact.
        return ResultsCsvText(table, lists, lines, quant, QStringLiteral("05-Mar-2009"),
                              QStringLiteral("14:07"));
    }
    QString text() const { return QString::fromUtf8(csv().bytes); }
    // Saving takes its date, time and Desktop from the platform settings made in SetUp.
    ResultsSave save() const { return SaveResultsFile(table, lists, lines, quant); }
};

// The file's lines; the text must end with a line end and no line with a comma.
QStringList LinesOf(const QString& text) {
    EXPECT_TRUE(text.endsWith(u'\n')) << "the file ends with a line end";
    // After the final LF, split leaves an empty last element, which is removed.
    QStringList lines = text.split(u'\n');
    lines.removeLast();
    for (const QString& line : lines) {
        EXPECT_FALSE(line.endsWith(u',')) << line.toStdString();
    }
    return lines;
}

class ResultsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetMessageSink returns the sink it replaces, and TearDown puts that one back.
        previous = platform::SetMessageSink(&sink);
        platform::SetDesktopFolder(folder.file("Desktop"));
        // A fixed clock makes a saved file equal to text(), which is built from fixed date and
        // time strings.
        platform::SetClock([] { return QDateTime(QDate(2009, 3, 5), QTime(14, 7, 30)); });
    }
    void TearDown() override {
        platform::SetClock({});
        platform::SetDesktopFolder(QString());
        platform::SetMessageSink(previous);
    }

    // Messages that the platform shows itself (FileNameIncrement's) are recorded here.
    struct Sink : platform::MessageSink {
        void message(const QString& text) override { texts << text; }
        // Every question the platform asks is answered no, and quitting does nothing.
        bool confirm(const QString&, platform::BoxIcon) override { return false; }
        void quit(int) override {}
        QStringList texts;
    } sink;
    platform::MessageSink* previous = nullptr;
    TempFolder folder;
};

}  // namespace

TEST_F(ResultsFileTest, ExactLinesOfATableWithOneExclusion) {
    TwoByTwo t;
    // Excluding spectrum 2's Fe makes its C 2/2 = 100.0, and the file writes the excluded cell as
    // 0, not the window's "-". The energies written as "679 - 720" have lost the blanks around the
    // window texts.
    t.table.FlipCell(1, kFirst);  // spectrum 2's Fe
    const ResultsCsv csv = t.csv();
    EXPECT_EQ(LinesOf(QString::fromUtf8(csv.bytes)), (QStringList{
                                                         "\" 05-Mar-2009\",0.000 Fe2,0.000 C1",
                                                         "\" 14:07\",679 - 720,240 - 300",
                                                         "",
                                                         "[at.%],Fe,C",
                                                         "\"probe1 (1)\",25.0,75.0",
                                                         "\"probe1 (2)\",0,100.0",
                                                     }));
    EXPECT_TRUE(csv.messages.isEmpty());
}

TEST_F(ResultsFileTest, RowsWithoutASumAndLinesOfOneElementTwice) {
    TwoByTwo t;
    // A second Fe line makes both headings Fe. Its designation is changed as well, and Rebuild
    // picks up both changes.
    t.lines[1] = Entry("Fe", 3, false, 590, 610, 0.1);
    t.lists.lines[1].designation = QStringLiteral("Fe 3");
    t.quant.set(1, 0, 0.0);
    t.quant.set(1, 1, 0.0);
    t.table.Rebuild(t.lists, t.lines);
    // Column 2 is excluded for both rows and row 0's first cell as well. Row 0 thus has nothing
    // included, and row 1's heights sum to 0; both write 0, where the window says "zero" for the
    // second.
    t.table.FlipColumn(kFirst + 1);
    t.table.FlipCell(0, kFirst);
    const QStringList lines = LinesOf(t.text());
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("\" 05-Mar-2009\",0.000 Fe2,0.000 Fe3"));
    EXPECT_EQ(lines[3], QStringLiteral("[at.%],Fe,Fe"));
    EXPECT_EQ(lines[4], QStringLiteral("\"probe1 (1)\",0,0")) << "all excluded";
    EXPECT_EQ(lines[5], QStringLiteral("\"probe1 (2)\",0,0")) << "heights 0";
}

TEST_F(ResultsFileTest, NoColumnsOrNoRowsGiveTheShortForms) {
    TwoByTwo noColumns;
    // With no checked line, each heading line keeps only its first field and each spectrum row
    // only its name.
    for (QuantLineRow& row : noColumns.lists.lines) row.checked = false;
    noColumns.table.Rebuild(noColumns.lists, noColumns.lines);
    EXPECT_EQ(LinesOf(noColumns.text()),
              (QStringList{"\" 05-Mar-2009\"", "\" 14:07\"", "", "[at.%]", "\"probe1 (1)\"",
                           "\"probe1 (2)\""}));

    TwoByTwo noRows;
    for (QuantSpectrumRow& row : noRows.lists.spectra) row.checked = false;
    noRows.table.Rebuild(noRows.lists, noRows.lines);
    EXPECT_EQ(LinesOf(noRows.text()),
              (QStringList{"\" 05-Mar-2009\",0.000 Fe2,0.000 C1", "\" 14:07\",679 - 720,240 - 300",
                           "", "[at.%],Fe,C"}));

    // Even an empty table with empty lists and matrix writes the four heading lines.
    ResultsTable empty;
    EXPECT_EQ(
        LinesOf(QString::fromUtf8(
            ResultsCsvText(empty, {}, {}, {}, QStringLiteral("d"), QStringLiteral("t")).bytes)),
        (QStringList{"\" d\"", "\" t\"", "", "[at.%]"}));
}

TEST_F(ResultsFileTest, NamesWithCommasQuotesAndLineBreaksReadBackAsOneField) {
    TwoByTwo t;
    const QString awkward = QStringLiteral("Fe, \"bulk\" (1)");
    const QString twoLines = QStringLiteral("first\nsecond (2)");
    // The first name holds a comma and quotes, and the second a line break. Both must be quoted,
    // with inner quotes doubled.
    t.lists.spectra = {{awkward, true}, {twoLines, true}};
    t.table.Rebuild(t.lists, t.lines);
    const QString text = t.text();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Fe, \"\"bulk\"\" (1)\",25.0,75.0")))
        << text.toStdString();

    const std::optional<std::vector<QStringList>> records = ReadRfc4180(text);
    ASSERT_TRUE(records.has_value()) << text.toStdString();
    // The text has seven lines, but the line break in the second name is inside a quoted field, so
    // a reader sees six records.
    ASSERT_EQ(records->size(), 6u);
    EXPECT_EQ((*records)[0], (QStringList{" 05-Mar-2009", "0.000 Fe2", "0.000 C1"}));
    EXPECT_EQ((*records)[2], QStringList{""});
    EXPECT_EQ((*records)[4], (QStringList{awkward, "25.0", "75.0"}));
    EXPECT_EQ((*records)[5], (QStringList{twoLines, "50.0", "50.0"}));

    // Other texts from the lists are quoted only when they must be.
    EXPECT_EQ(CsvField(QStringLiteral("Fe")), QStringLiteral("Fe"));
    EXPECT_EQ(CsvField(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    EXPECT_EQ(CsvField(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(CsvField(QStringLiteral("a\rb")), QStringLiteral("\"a\rb\""));
    // An element name with a comma must also be quoted in the header line.
    t.lines[0].ElementName = QStringLiteral("X,Y");
    t.table.Rebuild(t.lists, t.lines);
    const auto again = ReadRfc4180(t.text());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ((*again)[3], (QStringList{"[at.%]", "X,Y", "C"}));
}

TEST_F(ResultsFileTest, NumbersHaveADecimalPointWhateverTheLocale) {
    const QLocale before;
    // German formatting would use a comma as the decimal mark. The default is restored before the
    // ASSERT below, so a failing check cannot leave it set for later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TwoByTwo t;
    t.quant.set(0, 0, 1.0);
    t.quant.set(0, 1, 2.0);
    const QStringList lines = LinesOf(t.text());
    QLocale::setDefault(before);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("\" 05-Mar-2009\",0.000 Fe2,0.000 C1"));
    // Heights 1 and 2 give 33.3 and 66.7 with points.
    EXPECT_EQ(lines[4], QStringLiteral("\"probe1 (1)\",33.3,66.7"));
}

// With no .spe file ever opened, the file goes to the Desktop folder, which is made when missing.
// Later saves take numbers starting from 02.
TEST_F(ResultsFileTest, OnTheDesktopBeforeAnySpeFileWasOpenedNumberedFromTwo) {
    TwoByTwo t;
    const QString desktop = folder.file("Desktop");
    ASSERT_FALSE(QDir(desktop).exists());
    for (int i = 0; i < 3; ++i) {
        const ResultsSave saved = t.save();
        EXPECT_TRUE(saved.written);
        EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join("|").toStdString();
    }
    // The expected list is in name order, where the blank before "02" sorts ahead of the "." in
    // "AugerQuant.csv".
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files),
              (QStringList{"AugerQuant 02.csv", "AugerQuant 03.csv", "AugerQuant.csv"}))
        << "the Desktop folder is made when missing";

    // The file holds the table with the clock's date and time.
    QFile file(QDir(desktop).filePath("AugerQuant 03.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), t.text());
}

TEST_F(ResultsFileTest, BesideTheLastOpenedSpeFileNamedAfterIt) {
    TwoByTwo t;
    QDir(folder.path()).mkdir("data");
    t.lists.lastSpeFileOpened = folder.file("data/probe1.spe");
    // Each save() writes a file, so the second call finds the first name taken and adds " 02".
    EXPECT_EQ(t.save().path, folder.file("data/probe1 quant.csv"));
    EXPECT_EQ(t.save().path, folder.file("data/probe1 quant 02.csv"));
    EXPECT_EQ(QDir(folder.file("data")).entryList(QDir::Files),
              (QStringList{"probe1 quant 02.csv", "probe1 quant.csv"}));
    EXPECT_FALSE(QDir(folder.file("Desktop")).exists()) << "the Desktop is not touched";
}

TEST_F(ResultsFileTest, TheNameIsMadeSafeForAFileName) {
    struct Case {
        const char* spe;
        const char* csv;
    };
    for (const Case& c : {
             Case{"probe1.spe", "probe1 quant.csv"},
             Case{"a:b\u00e9.spe", "a_b_ quant.csv"},
             Case{"x::y.spe", "x_y quant.csv"},
             Case{"two  blanks.spe", "two blanks quant.csv"},
             Case{"M\u00fcller.spe", "M\u00fcller quant.csv"},
         }) {
        // The name comes from the .spe file's base name with " quant.csv" in the same folder. A
        // run of "::" becomes one "_" and a run of blanks one blank.
        EXPECT_EQ(ResultsFilePlainPath(QStringLiteral("/data/") + QString::fromUtf8(c.spe),
                                       QStringLiteral("/desk")),
                  QStringLiteral("/data/") + QString::fromUtf8(c.csv))
            << c.spe;
    }
    // An empty .spe path falls back to the Desktop folder given.
    EXPECT_EQ(ResultsFilePlainPath(QString(), QStringLiteral("/desk")),
              QStringLiteral("/desk/AugerQuant.csv"));
}

TEST_F(ResultsFileTest, AFileThatCannotBeWrittenIsReportedByPathAndNothingAppears) {
    TwoByTwo t;
    // The folder of the last opened file is gone (its removable disk was taken out).
    t.lists.lastSpeFileOpened = folder.file("gone/probe1.spe");
    ResultsSave saved = t.save();
    EXPECT_FALSE(saved.written);
    ASSERT_EQ(saved.messages.size(), 1);
    EXPECT_TRUE(saved.messages[0].startsWith("The file \"" + folder.file("gone/probe1 quant.csv") +
                                             "\" could not be written: "))
        << saved.messages[0].toStdString();

    // A Desktop that cannot be made: a file stands where its folder should be.
    folder.write("blocked", "x");
    platform::SetDesktopFolder(folder.file("blocked/Desktop"));
    t.lists.lastSpeFileOpened.clear();
    saved = t.save();
    EXPECT_FALSE(saved.written);
    ASSERT_EQ(saved.messages.size(), 1);
    EXPECT_TRUE(saved.messages[0].contains(folder.file("blocked/Desktop/AugerQuant.csv")))
        << saved.messages[0].toStdString();
    // Nothing else was left in the temp folder, neither a folder nor a part of a file.
    EXPECT_EQ(folder.entries(), QStringList{"blocked"});
}

TEST_F(ResultsFileTest, AReadOnlyFolderGetsNoFileAndAMessage) {
    TwoByTwo t;
    QDir(folder.path()).mkdir("ro");
    const QString ro = folder.file("ro");
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Some users can write into a folder even without write permission. The probe finds that out,
    // and the test then restores write permission and is skipped.
    if (QFile probe(ro + "/probe"); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(
            ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user can write into a read-only folder; the test of a folder that "
                        "is gone covers the failure here";
    }
    t.lists.lastSpeFileOpened = ro + "/probe1.spe";
    const ResultsSave saved = t.save();
    // Write permission is restored right after the save and before any assertion, so an ASSERT
    // that stops the test still leaves a folder the temp folder can remove.
    QFile::setPermissions(ro,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(saved.written);
    ASSERT_EQ(saved.messages.size(), 1);
    EXPECT_TRUE(saved.messages[0].contains(ro + "/probe1 quant.csv"));
    // Listing hidden files too shows that no temporary file was left behind.
    EXPECT_TRUE(QDir(ro).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ResultsFileTest, ATableOlderThanTheListsWritesOnlyWhatStillExists) {
    TwoByTwo t;
    // The quantification list lost its second row and the spectra list its second spectrum
    // since the table was built.
    QuantLists now = t.lists;
    now.lines.pop_back();
    now.spectra.pop_back();
    // The matrix is sized for one spectrum and one line; 4.0 alone is 100.0 of its row.
    t.quant.redim(0, 0);
    t.quant.set(0, 0, 4.0);
    const QString text =
        QString::fromUtf8(ResultsCsvText(t.table, now, t.lines, t.quant, "d", "t").bytes);
    EXPECT_EQ(LinesOf(text), (QStringList{"\" d\",0.000 Fe2", "\" t\",679 - 720", "", "[at.%],Fe",
                                          "\"probe1 (1)\",100.0"}));

    // A row that names another line, or a spectrum of another name, than the table shows: the
    // file holds what the lists hold now, with a message for each.
    now = t.lists;
    // The row now points at C, so the heading shows C twice. Renaming the second spectrum gives
    // the second message, in that order.
    now.lines[0].line = 1;
    now.spectra[1].name = QStringLiteral("renamed");
    const ResultsCsv csv = ResultsCsvText(t.table, now, t.lines, t.quant, "d", "t");
    EXPECT_EQ(csv.messages, (QStringList{"Element name error", "Spec name error"}));
    const QStringList lines = LinesOf(QString::fromUtf8(csv.bytes));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[3], QStringLiteral("[at.%],C,C"));
    EXPECT_TRUE(lines[5].startsWith("\"renamed\","));
}
