/*
 * Holds one region record as its raw bytes in file order. word and setWord read and write
 * little-endian fields at checked offsets; big-endian input and output go through EndianSwap,
 * which reverses each numeric field and leaves the fields at 32, 40 and 56 untouched.
 */
#include "spectra/SpectralRegStructure.h"

#include <QtEndian>

#include <algorithm>
#include <utility>

namespace {

bool isKeptInFileOrder(int offset) { return offset == 32 || offset == 40 || offset == 56; }

bool isField(int offset) {
    return offset >= 0 && offset <= SpectralRegStructure::kSize - 4 && offset % 4 == 0;
}

}  // namespace

QByteArray SpectralRegStructure::StringValue(bool littleEndian) const {
    if (littleEndian) {
        return QByteArray(reinterpret_cast<const char*>(bytes_.data()), kSize);
    }
    // Swapping a copy leaves the record itself in file order; a second swap would restore it.
    SpectralRegStructure copy = *this;
    copy.EndianSwap();
    return copy.StringValue(true);
}

void SpectralRegStructure::setStringValue(bool littleEndian, const QByteArray& value) {
    // Zeroing first means a shorter value leaves zeros in the tail, not the bytes of an earlier
    // record.
    bytes_.fill(0);
    const auto count = std::min<qsizetype>(value.size(), kSize);
    std::copy_n(reinterpret_cast<const unsigned char*>(value.constData()), count, bytes_.begin());
    if (!littleEndian) EndianSwap();
}

void SpectralRegStructure::EndianSwap() {
    for (int offset = 0; offset < kSize; offset += 4) {
        if (isKeptInFileOrder(offset)) continue;
        std::swap(bytes_[offset], bytes_[offset + 3]);
        std::swap(bytes_[offset + 1], bytes_[offset + 2]);
    }
}

std::uint32_t SpectralRegStructure::word(int offset) const {
    // A negative offset, one past 92 or one not a multiple of 4 reads as 0, and setWord ignores
    // it.
    if (!isField(offset)) return 0;
    return qFromLittleEndian<quint32>(bytes_.data() + offset);
}

void SpectralRegStructure::setWord(int offset, std::uint32_t value) {
    if (!isField(offset)) return;
    qToLittleEndian(value, bytes_.data() + offset);
}
