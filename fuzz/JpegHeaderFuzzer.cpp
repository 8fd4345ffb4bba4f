// libFuzzer target of the walk over a JPEG file's markers, and of the format check before it: any
// bytes go to both. The walk must give the same scans and orientation however the device hands
// it the bytes (in one piece or in short reads, which puts the ends of its pieces everywhere),
// never count more than one scan past the most asked about, and give an orientation of 0 to 8.
// Memory and undefined behaviour are the sanitizers' to catch.

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "pictures/JpegHeader.h"
#include "pictures/PictureFormat.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "jpeg_header_fuzzer: %s\n", what);
    std::abort();
}

// A device that hands out at most `most` bytes a read, as a pipe or a slow disk may.
class ShortReads : public QIODevice {
public:
    ShortReads(const QByteArray& bytes, qint64 most) : bytes_(bytes), most_(most) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min({maxSize, most_, bytes_.size() - at_});
        if (n <= 0) return -1;
        std::copy_n(bytes_.constData() + at_, n, data);
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 most_;
    qint64 at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte chooses the most scans asked about and the length of the short reads.
    const int mostScans = data[0] % 40;
    const qint64 readLength = 1 + data[0] % 7;
    QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const pictures::PictureFormat format = pictures::PictureFormatOf(file);
    if (format.isRead() && !format.holds.isEmpty()) fail("a format read that says what it holds");

    QBuffer whole(&file);
    whole.open(QIODevice::ReadOnly);
    const pictures::JpegHeader inOne = pictures::ReadJpegHeader(whole, mostScans);
    ShortReads pieces(file, readLength);
    const pictures::JpegHeader inPieces = pictures::ReadJpegHeader(pieces, mostScans);
    if (inOne.scans != inPieces.scans) fail("the scans depend on how the bytes are read");
    if (inOne.orientation != inPieces.orientation)
        fail("the orientation depends on how the bytes are read");
    if (inOne.scans < 0 || inOne.scans > mostScans + 1) fail("scans counted past the most");
    if (inOne.orientation < 0 || inOne.orientation > 8) fail("an orientation out of range");
    if (inOne.scans > 0 && format.decoder != "jpeg") fail("scans in a file that is no JPEG");
    return 0;
}
