// Writes the seed corpus of the JPEG header fuzzer: small JPEG files, each reaching a different
// part of the walk over their markers. Run it with the corpus folder as its argument after
// changing a seed; the files are kept in fuzz/jpeg-corpus. Each file starts with the byte the
// fuzzer takes for its settings (at most 32 scans, reads of 5 bytes).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <vector>

#include "PictureFixtures.h"
#include "SeedFiles.h"

namespace {

struct Seed {
    const char* name;
    QByteArray jpeg;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<QDir> folder = SeedFolder(argc, argv);
    if (!folder) return 2;
    const QByteArray grey = ManyScanJpeg(16, 1, 3, FurtherScans::Empty);
    // Exif in little-endian order, its orientation after another entry.
    const QByteArray littleEndianExif =
        QByteArray("Exif\0\0", 6) + TiffFile(true, {{0x010F, 2, 4, 0}, {0x0112, 3, 1, 8}});
    const std::vector<Seed> seeds = {
        {"grey-three-scans", grey},
        {"colour-dc-scans", ManyScanJpeg(16, 3, 4, FurtherScans::Dc)},
        {"cmyk-empty-scans", ManyScanJpeg(16, 4, 6, FurtherScans::Empty)},
        {"exif-orientation-6", WithExifOrientation(grey, 6)},
        {"xmp-then-exif", WithApp1(WithExifOrientation(grey, 3), XmpPayload())},
        {"exif-little-endian", WithApp1(grey, littleEndianExif)},
        {"thumbnail-in-exif", WithApp1(grey, ExifOrientationPayload(8) + grey)},
        {"many-scans", ManyScanJpeg(16, 1, 40, FurtherScans::Empty)},
        // Tables, conditioning and the restart interval before the frame, as some encoders
        // write them.
        {"tables-before-frame", WithTablesBeforeFrame(ManyScanJpeg(16, 3, 40, FurtherScans::Dc))},
        {"arith-tables-before-frame",
         WithTablesBeforeFrame(
             ManyScanJpeg(16, 1, 40, FurtherScans::Dc, Chroma::Full, Coding::Arithmetic, 1),
             JpegSegment(0xCC, QByteArray("\0\x10", 2)))},
    };
    for (const Seed& seed : seeds) {
        const QByteArray bytes = QByteArray(1, '\x20') + seed.jpeg;  // 32 % 40, 1 + 32 % 7
        if (!WriteSeed(*folder, QString::fromLatin1(seed.name) + QStringLiteral(".jpg"), bytes))
            return 1;
    }
    return 0;
}
