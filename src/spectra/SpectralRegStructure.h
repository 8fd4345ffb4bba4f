#pragma once
// The 96-byte record of one spectral region in the binary part of a ".spe" file: 24 four-byte
// fields, held in file byte order (little-endian).

#include <QByteArray>
#include <array>
#include <cstdint>

class SpectralRegStructure {
public:
    static constexpr int kSize = 96;
    // Byte offsets of the fields the program uses.
    static constexpr int kAreaCountOffset = 24;
    static constexpr int kDataLengthOffset = 76;
    static constexpr int kDataOffsetOffset = 80;

    // The record's 96 bytes; with littleEndian false a byte-order converted copy.
    QByteArray StringValue(bool littleEndian) const;
    // Takes the first 96 bytes of value (missing bytes become 0); with littleEndian false the
    // record is then byte-order converted.
    void setStringValue(bool littleEndian, const QByteArray& value);

    // Reverses the byte order of the 21 numeric fields in place; the three text-like fields at
    // bytes 32, 40 and 56 keep their order.
    void EndianSwap();

    // The little-endian 32-bit word at a field offset (a multiple of 4 below 96).
    std::uint32_t word(int offset) const;
    void setWord(int offset, std::uint32_t value);

private:
    std::array<unsigned char, kSize> bytes_{};
};
