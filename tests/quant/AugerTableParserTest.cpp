/*
 * Checks ParseAugerEnergyTable, which reads the whole energies text, a header line then one line
 * per Auger line, into entries plus messages and a mustEnd flag. A designation yields the element
 * symbol, the line number and, through a trailing star, the main-line flag, and the fourteen
 * columns after it fill the record. A fatal error stops reading at that line, keeps the entries
 * before it and sets mustEnd, while the kDoesNotRead message alone lets reading go on.
 */
#include <gtest/gtest.h>

#include "AugerTableTexts.h"
#include "quant/AugerEnergiesText.h"
#include "quant/AugerTableParser.h"

using namespace AugerTableTexts;

namespace {

// Message prefixes: the wrong-field message gets the zero-based index of the offending line
// appended, and the not-a-number message gets the part of the designation after its symbol, less a
// trailing star, and a full stop.
const QString kWrongFields = QStringLiteral("wrong field lengths in energies file\nn=");
const QString kNotANumber = QStringLiteral("not a number when expected, tt(0)=");
const QString kDoesNotRead = QStringLiteral("energies file does not read right");

}  // namespace

TEST(AugerTableParser, DesignationsGiveElementLineNumberAndMainLine) {
    struct Case {
        QString designation;
        QString element;
        int lineNumber;
        bool mainLine;
    };
    // Blanks around the designation are trimmed, a trailing star marks the main line, and the
    // digits between symbol and star give the line number, 12 for Fe12.
    const Case cases[] = {
        {"Fe2*", "Fe", 2, true}, {" C1 ", "C", 1, false}, {"Fe12", "Fe", 12, false},
        {"O1*", "O", 1, true},   {"fE3", "fE", 3, false},  // the symbol keeps its case
    };
    for (const Case& c : cases) {
        const AugerTableRead read = ParseAugerEnergyTable(Table({Line(c.designation)}));
        EXPECT_TRUE(read.messages.isEmpty()) << qPrintable(c.designation);
        EXPECT_FALSE(read.mustEnd) << qPrintable(c.designation);
        ASSERT_EQ(read.entries.size(), 1u) << qPrintable(c.designation);
        EXPECT_EQ(read.entries[0].ElementName, c.element) << qPrintable(c.designation);
        EXPECT_EQ(read.entries[0].LineNumber, c.lineNumber) << qPrintable(c.designation);
        EXPECT_EQ(read.entries[0].MainLine, c.mainLine) << qPrintable(c.designation);
    }
}

TEST(AugerTableParser, BadDesignationsEndTheProgramWithTheirRest) {
    struct Case {
        QString designation;
        QString message;
    };
    // The symbol is the first character plus at most one following letter; a trailing star is
    // dropped before the number is read, so Fe* reports an empty rest while Fe*1 reports *1.
    const Case cases[] = {
        {"Fe*1", kNotANumber + "*1."}, {"Fe", kNotANumber + "."}, {"Fe*", kNotANumber + "."},
        {"3Fe1", kNotANumber + "e1."},  // the first character is taken untested: symbol 3F
        {"", kNotANumber + "."},
    };
    for (const Case& c : cases) {
        // The bad line sits between two good ones: C1* is kept and O1* is never reached.
        const AugerTableRead read =
            ParseAugerEnergyTable(Table({Line("C1*"), Line(c.designation), Line("O1*")}));
        EXPECT_TRUE(read.mustEnd) << qPrintable(c.designation);
        EXPECT_EQ(read.messages, QStringList{c.message}) << qPrintable(c.designation);
        ASSERT_EQ(read.entries.size(), 1u)
            << "reading stops at the fatal line: " << qPrintable(c.designation);
        EXPECT_EQ(read.entries[0].ElementName, "C");
    }
}

TEST(AugerTableParser, ColumnsFillTheRecordWithTheWindowRoundedOutwards) {
    // Fourteen columns follow the designation: AtomNumber, NEpeak, dNEpeak, Sx3, Sx5, Sx10,
    // AcqLower, AcqUpper, the analysis window, B1, B2, TestWidth and NbSwps. The window is floored
    // and ceiled to whole eV, here 703.4 to 703 and 720.2 to 721, and each entry read here gets a
    // CorrectionFactor of 1.0.
    const AugerTableRead read = ParseAugerEnergyTable(Table({
        Line("Fe2*", {"26", "705.5", "703", "0.1", "0.2", "0.367", "659.5", "740", "703.4", "720.2",
                      "1.5", "2.5", "3.5", "4"}),
        Line("Fe1", {"26", "", "47", "x", "", "3.5", "", "", "39", "52", "", "", "", ""}),
    }));
    ASSERT_TRUE(read.messages.isEmpty()) << read.messages.join("|").toStdString();
    ASSERT_EQ(read.entries.size(), 2u);
    const classAugerEnergies& fe2 = read.entries[0];
    EXPECT_EQ(fe2.AtomNumber, 26);
    EXPECT_EQ(fe2.NEpeak, 705.5);
    EXPECT_EQ(fe2.dNEpeak, 703.0);
    EXPECT_EQ(fe2.Sx3, 0.1);
    EXPECT_EQ(fe2.Sx5, 0.2);
    EXPECT_EQ(fe2.Sx10, 0.367);
    EXPECT_EQ(fe2.AcqLower, 659.5);
    EXPECT_EQ(fe2.AcqUpper, 740.0);
    EXPECT_EQ(fe2.AnaLower, 703) << "703.4 rounded down";
    EXPECT_EQ(fe2.AnaUpper, 721) << "720.2 rounded up";
    EXPECT_EQ(fe2.B1, 1.5);
    EXPECT_EQ(fe2.B2, 2.5);
    EXPECT_EQ(fe2.TestWidth, 3.5);
    EXPECT_EQ(fe2.NbSwps, 4);
    EXPECT_EQ(fe2.CorrectionFactor, 1.0);
    const classAugerEnergies& fe1 = read.entries[1];
    EXPECT_EQ(fe1.AnaLower, 39) << "whole values stay";
    EXPECT_EQ(fe1.AnaUpper, 52);
    EXPECT_EQ(fe1.NEpeak, 0.0) << "an empty field reads as 0";
    EXPECT_EQ(fe1.Sx3, 0.0) << "a field that is not a number reads as 0";
    EXPECT_EQ(fe1.CorrectionFactor, 1.0);
}

TEST(AugerTableParser, FieldCountsOfHeaderAndLines) {
    // Appending this makes a sixteenth field, one more than the header and a line normally carry.
    const QString sixteen = QStringLiteral("\textra");
    struct Case {
        const char* what;
        QString text;
        QStringList messages;
        bool mustEnd;
        size_t entries;
    };
    // A text with no data line, or a header whose field count is not 15, gives the non-fatal
    // kDoesNotRead; each data line must then match the header's count. An empty line counts as a
    // wrong line too, so a trailing carriage return fails as line n=2 after the two good entries
    // are kept.
    const Case cases[] = {
        {"a header alone", Header(), {kDoesNotRead}, false, 0},
        {"an empty text", QString(), {kDoesNotRead}, false, 0},
        {"a trailing carriage return",
         Table({Line("C1*"), Line("O1*")}) + "\r",
         {kWrongFields + "2"},
         true,
         2},
        {"an empty line in the middle",
         Table({Line("C1*"), "", Line("O1*")}),
         {kWrongFields + "1"},
         true,
         1},
        {"a bad first line reports n=0",
         Table({Line("C1*") + sixteen}),
         {kWrongFields + "0"},
         true,
         0},
        {"a line shorter than the header",
         Table({Line("C1*"), Line("O1*").section(u'\t', 0, 13)}),
         {kWrongFields + "1"},
         true,
         1},
        {"a 16-field header with 16-field lines",
         Header() + sixteen + "\r" + Line("C1*") + sixteen,
         {kDoesNotRead},
         false,
         1},
        {"a 16-field header with a 15-field line",
         Header() + sixteen + "\r" + Line("C1*"),
         {kDoesNotRead, kWrongFields + "0"},
         true,
         0},
        // Short lines under a header as short pass the count but lack columns: never read.
        {"14-field header and lines",
         Header().section(u'\t', 0, 13) + "\r" + Line("C1*").section(u'\t', 0, 13),
         {kDoesNotRead, kWrongFields + "0"},
         true,
         0},
    };
    for (const Case& c : cases) {
        const AugerTableRead read = ParseAugerEnergyTable(c.text);
        EXPECT_EQ(read.messages, c.messages) << c.what;
        EXPECT_EQ(read.mustEnd, c.mustEnd) << c.what;
        EXPECT_EQ(read.entries.size(), c.entries) << c.what;
    }
}

TEST(AugerTableParser, TheShippedTableReadsWithoutAMessage) {
    const QString text = AugerEnergiesText();
    ASSERT_FALSE(text.isEmpty()) << "the table resource is missing";
    EXPECT_FALSE(text.contains(u'\n')) << "its lines end in a carriage return alone";
    const AugerTableRead read = ParseAugerEnergyTable(text);
    EXPECT_TRUE(read.messages.isEmpty()) << read.messages.join("|").toStdString();
    EXPECT_FALSE(read.mustEnd);
    ASSERT_EQ(read.entries.size(), 138u);
    EXPECT_EQ(read.entries.front().ElementName, "Li");
    EXPECT_EQ(read.entries.back().ElementName, "Bi");

    // Iron's main line, as its README derives the window: 703 eV, 679..720.
    int ironMain = 0;
    int zeroFactors = 0;
    // Checks each entry once: the single main Fe line must match the values worked out for it, and
    // entries with a zero Sx10 are counted.
    for (const classAugerEnergies& e : read.entries) {
        if (e.Sx10 == 0.0) ++zeroFactors;
        if (e.ElementName == "Fe" && e.MainLine) {
            ++ironMain;
            EXPECT_EQ(e.LineNumber, 2);
            EXPECT_EQ(e.AtomNumber, 26);
            EXPECT_EQ(e.dNEpeak, 703.0);
            EXPECT_EQ(e.Sx10, 0.367);
            EXPECT_EQ(e.AnaLower, 679);
            EXPECT_EQ(e.AnaUpper, 720);
        }
    }
    EXPECT_EQ(ironMain, 1);
    EXPECT_EQ(zeroFactors, 8) << "Cl2, Ca1, Sc1, Ti1, Te1, I1, Xe1, Cs1";
    EXPECT_EQ(AugerEnergiesText(), text) << "kept after the first read";
}
