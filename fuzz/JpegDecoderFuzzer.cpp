// libFuzzer target that holds the walk over a JPEG's markers to the decoder behind Qt's JPEG
// reader: the same bytes go to the walk and to libjpeg, and the walk must count at least as many
// scans as libjpeg starts, up to one past the most asked about. Counting fewer would let a file of
// more scans than allowed through to the decoder, which then spends a pass over the picture on
// each; counting more only refuses a file the decoder would give up on anyway.
//
// libjpeg is built without the fuzzer's coverage, so only the walk's branches guide the search;
// the seeds made by real encoders (fuzz/make-encoder-seeds.sh) bring the decoder's own paths:
// restart markers, arithmetic codes, scan scripts of every kind.

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "LibjpegScans.h"
#include "pictures/JpegHeader.h"

namespace {

// Pictures above this are not decoded: each scan costs libjpeg a pass over the picture, and a
// larger one finds nothing a small one does not (the walk never looks at the picture's size).
constexpr long long kMostPixels = 256 * 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte is the settings byte of jpeg_header_fuzzer, so the two share their seeds:
    // here it chooses only the most scans asked about.
    const int mostScans = data[0] % 40;
    QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    // libjpeg's warnings (corrupt data, markers out of place) are not written anywhere.
    const int decoder = LibjpegScans(file, mostScans, kMostPixels);
    if (decoder < 0) return 0;  // too large to decode here

    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    const int walk = pictures::ReadJpegHeader(device, mostScans).scans;

    // Both stop counting one scan past the most; below that, the walk may not count fewer.
    const int cap = mostScans + 1;
    if (std::min(walk, cap) < std::min(decoder, cap)) {
        std::fprintf(stderr,
                     "jpeg_decoder_fuzzer: the walk counts %d scans, libjpeg starts %d "
                     "(most asked about: %d)\n",
                     walk, decoder, mostScans);
        std::abort();
    }
    return 0;
}
