#pragma once
// What the program asks of libtiff, the decoder behind Qt's TIFF reader, beyond what Qt's reader
// asks: how a picture is stored, before it is decoded; a bound on the scans of a TIFF's JPEG
// strips and tiles; and its messages kept to a few lines a picture.
//
// libtiff decodes a TIFF a strip or a tile at a time, and each costs it a seek, a read and the
// set-up of its decoder whatever its size, so that a file of millions of strips of one pixel
// holds the window for a minute. It decodes every strip and tile whole, so that tiles that reach
// far past the picture's edge cost far more than the pixels shown. Both are known from the
// picture's directory alone.
//
// A TIFF's strips and tiles may each be a JPEG stream, which libtiff decodes with libjpeg; each
// scan of such a stream costs a pass over its blocks, and the streams of a TIFF are many (262,144
// tiles of 16 x 16 pixels in 8192 x 8192), so that a few bytes of scans shared by every tile can
// hold the window for minutes. Qt's reader leaves libtiff's warnings and errors to libtiff,
// which writes each to standard error: one for each strip or tile, hundreds of thousands of
// lines for one picture.

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <optional>

namespace pictures {

// How the first picture of a TIFF file is stored, as libtiff reads it from the picture's
// directory: the places of its strips or tiles are not read (two arrays of up to 8 bytes a strip,
// which can take far more memory than the pixels), nor its pixels.
struct TiffStorage {
    // The size as stored, before any turn; invalid when libtiff cannot read the directory, or is
    // not given it.
    QSize size;
    // The orientation the picture states (1 to 8), as Qt's reader takes it; 0 when it states none.
    int orientation = 0;
    bool tiled = false;
    // The strips or tiles, of all planes together, as libtiff counts them (it cuts one
    // uncompressed strip into strips of about 8 KiB).
    qint64 blocks = 0;
    // The pixels libtiff decodes for each plane: every strip and tile whole, those of JPEG in
    // whole blocks (8 x 8 pixels, or more where the colour is subsampled), those of WebP in
    // blocks of 16 x 16.
    double decodedPixels = 0;
};

// How the TIFF picture that the device reads is stored. The device may be left anywhere. A
// picture of old-style JPEG strips or tiles (compression 6) whose directory lists more than
// mostBlocks of them (OldJpegTiffBlocks) is not given to libtiff, which would read all their
// places: only its blocks, as listed, and whether it is tiled are then known, and its size is
// left invalid.
TiffStorage ReadTiffStorage(QIODevice& file, qint64 mostBlocks);

// The strips or tiles that a TIFF file's first directory lists, read here as libtiff reads the
// directory, without it.
struct TiffBlockList {
    // The most values that any of the entries listing the strips' or tiles' places and byte
    // counts has: in a file as writers write it, the strips or tiles libtiff counts.
    qint64 blocks = 0;
    // Whether the directory states a tile's size.
    bool tiled = false;
};

// The strips or tiles listed, where the TIFF picture that the device reads is of old-style JPEG
// (compression 6); none for any other compression, or where the directory cannot be read. For
// such a picture libtiff reads the places of its strips or tiles as it reads the directory, in
// every mode, since it looks through the strips for the JPEG stream's header; where it finds
// four places or fewer it reads every byte count instead. It reads no more values than an entry
// has: at most as many as listed.
std::optional<TiffBlockList> OldJpegTiffBlocks(QIODevice& file);

// The value of libtiff's scan setting that allows at most `most` scans in a JPEG strip or tile,
// given the value the environment holds already (null for none): that value, as it is, where the
// number libtiff reads from it allows fewer, else one for `most`. libtiff reads the number as C's
// atoi does, from its start: "3x" and "3.5" are 3; a value that starts with no number is not
// taken as asking for anything.
QByteArray TiffJpegScanSetting(const char* current, int most);

// Sets libtiff's scan setting, through the environment, where libtiff reads it whenever it starts
// a JPEG strip: from then on, libtiff gives up on a TIFF picture as soon as one of its JPEG strips
// or tiles starts a scan past the most given, or past fewer where the environment asks for
// fewer. Call it once at start-up, before any thread is started: another thread reading the
// environment while it is written may read it torn.
void LimitTiffJpegScans(int most);

// The most scans libtiff allows a JPEG strip or tile: as LimitTiffJpegScans set it, or libtiff's
// own bound before it was called; 0 where the environment allows none (a setting of 1 or less),
// so that libtiff gives up on every JPEG strip or tile.
int TiffJpegScansAllowed();

// While one lives, the messages libtiff gives on this thread are those of one picture: the first
// kShown go to standard error as libtiff writes them, the others are counted and summed up in
// one line when it ends. It notes when libtiff gave up on a JPEG strip or tile for its scans.
class TiffMessages {
public:
    static constexpr int kShown = 3;

    TiffMessages();
    ~TiffMessages();
    TiffMessages(const TiffMessages&) = delete;
    TiffMessages& operator=(const TiffMessages&) = delete;

    // True when libtiff gave up on a JPEG strip or tile of more scans than LimitTiffJpegScans
    // allows.
    bool tooManyJpegScans() const { return tooManyJpegScans_; }

private:
    friend struct TiffMessageSink;
    TiffMessages* outer_;
    long long count_ = 0;
    bool tooManyJpegScans_ = false;
};

}  // namespace pictures
