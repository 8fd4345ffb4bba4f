/*
 * Tests the byte order of SpectralRegStructure's 96-byte record and how SpeHeaderLine splits a
 * header line at blanks. The record tests fill the record with the bytes 0 to 95, so each byte's
 * place after a swap, a read or a set shows where it came from. The header tests check that fields
 * are numbered from 1 and that a doubled blank makes an empty field. They also check that
 * splitting stops at nine fields, and that an empty or missing field reads as an empty string or
 * the number 0.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "spectra/SpeHeaderLine.h"
#include "spectra/SpectralRegStructure.h"

namespace {

// 96 bytes 0, 1, 2, ... 95, so every byte's place is visible.
QByteArray countingBytes() {
    QByteArray bytes(SpectralRegStructure::kSize, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
    return bytes;
}

}  // namespace

TEST(SpectralRegStructure, EndianSwapReversesNumericFieldsOnly) {
    SpectralRegStructure record;
    record.setStringValue(true, countingBytes());
    record.EndianSwap();
    const QByteArray swapped = record.StringValue(true);
    ASSERT_EQ(swapped.size(), SpectralRegStructure::kSize);
    for (int offset = 0; offset < SpectralRegStructure::kSize; offset += 4) {
        // Only the words at offsets 32, 40 and 56 keep their order; every other 4-byte word is
        // reversed, so bytes 0 to 3 come out as 3, 2, 1, 0.
        const bool kept = offset == 32 || offset == 40 || offset == 56;
        for (int i = 0; i < 4; ++i) {
            const int expected = kept ? offset + i : offset + 3 - i;
            EXPECT_EQ(static_cast<unsigned char>(swapped[offset + i]), expected)
                << "byte " << offset + i;
        }
    }
    // Bytes 36 to 39 (a numeric field between two kept ones) come out reversed.
    EXPECT_EQ(swapped.mid(36, 4), QByteArray("\x27\x26\x25\x24", 4));
    EXPECT_EQ(swapped.mid(32, 4), QByteArray("\x20\x21\x22\x23", 4));

    // A second swap gives back the counting bytes, so the swap undoes itself.
    record.EndianSwap();
    EXPECT_EQ(record.StringValue(true), countingBytes()) << "swapping twice restores the record";
}

TEST(SpectralRegStructure, StringValueBigEndianIsASwappedCopy) {
    SpectralRegStructure record;
    record.setStringValue(true, countingBytes());
    SpectralRegStructure expected;
    expected.setStringValue(true, countingBytes());
    expected.EndianSwap();

    // Reading with littleEndian false gives a swapped copy and leaves the stored bytes as they
    // were.
    EXPECT_EQ(record.StringValue(false), expected.StringValue(true));
    EXPECT_EQ(record.StringValue(true), countingBytes()) << "the record itself is unchanged";
    // Bytes 76 to 79 are 0x4c to 0x4f, read with the first byte lowest, which gives 0x4f4e4d4c.
    EXPECT_EQ(record.word(76), 0x4f4e4d4cu);

    // Setting with littleEndian false converts the stored record.
    SpectralRegStructure fromBigEndian;
    fromBigEndian.setStringValue(false, countingBytes());
    EXPECT_EQ(fromBigEndian.StringValue(true), expected.StringValue(true));
}

TEST(SpectralRegStructure, ShortOrLongInputTakesTheFirst96Bytes) {
    SpectralRegStructure record;
    // Only two bytes are given, so word(0) is 0x0201 and the rest of the record reads as 0.
    record.setStringValue(true, QByteArray("\x01\x02", 2));
    EXPECT_EQ(record.word(0), 0x0201u);
    EXPECT_EQ(record.word(92), 0u);

    // Of these 106 bytes, only the first 96 are kept.
    record.setStringValue(true, countingBytes() + QByteArray(10, 'x'));
    EXPECT_EQ(record.StringValue(true), countingBytes());
    EXPECT_EQ(record.word(96), 0u) << "offsets beyond the record read as 0";
}

TEST(SpeHeaderLine, FieldsSplitAtEverySingleBlank) {
    const SpeHeaderLine line("SpectralRegDef: 1 1 Au4f 111 401 1.0 244 644 0.2");
    EXPECT_EQ(line.keyword(), "SpectralRegDef:");
    // Field 1 is the keyword itself; field 0 and any field past the last one read as empty.
    EXPECT_EQ(line.field(1), "SpectralRegDef:");
    EXPECT_EQ(line.field(5), "111");
    EXPECT_EQ(line.number(6), 401.0);
    EXPECT_EQ(line.number(7), 1.0);
    EXPECT_EQ(line.number(8), 244.0);
    EXPECT_EQ(line.number(9), 644.0);
    EXPECT_EQ(line.field(11), "");
    EXPECT_EQ(line.field(0), "");

    // Two blanks in a row delimit an empty field, which shifts every later field by one: the
    // step test then sees the old field 6.
    const SpeHeaderLine doubled("SpectralRegDef: 1  1 Au4f 111 401 1.0 244 644 0.2");
    EXPECT_EQ(doubled.field(3), "");
    EXPECT_EQ(doubled.field(4), "1");
    // Number 7 now reads "401", which was field 6 before the shift.
    EXPECT_EQ(doubled.number(7), 401.0);
    EXPECT_EQ(doubled.field(9), "244");
    // Fields beyond the ninth are never read, so they are not split off.
    EXPECT_EQ(doubled.field(10), "");
    EXPECT_EQ(doubled.fieldCount(), 9);
}

TEST(SpeHeaderLine, ALineOfMegabytesOfBlanksGivesNineFields) {
    // After the keyword, 4 << 20 (4,194,304) blanks make empty fields until the count reaches
    // nine, so "401" is never reached and number 6 reads 0.
    const SpeHeaderLine blanks("SpectralRegDef:" + QString(4 << 20, u' ') + "401");
    EXPECT_EQ(blanks.keyword(), "SpectralRegDef:");
    EXPECT_EQ(blanks.fieldCount(), 9);
    EXPECT_EQ(blanks.field(9), "");
    EXPECT_EQ(blanks.number(6), 0.0);

    const SpeHeaderLine shortLine("NoSpectralReg: 2 ");
    // The trailing blank splits off a third field, which is empty.
    EXPECT_EQ(shortLine.fieldCount(), 3) << "a final blank ends an empty last field";
    EXPECT_EQ(shortLine.field(3), "");
}

TEST(SpeHeaderLine, LineWithoutBlankIsItsOwnKeyword) {
    const SpeHeaderLine end("EOFH");
    EXPECT_EQ(end.keyword(), "EOFH");
    EXPECT_EQ(end.field(2), "");
    EXPECT_EQ(end.fieldCount(), 1);

    // An empty line has an empty keyword, and every number reads 0.
    const SpeHeaderLine empty("");
    EXPECT_EQ(empty.keyword(), "");
    EXPECT_EQ(empty.number(2), 0.0);
}
