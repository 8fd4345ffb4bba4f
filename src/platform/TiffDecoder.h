#pragma once
// What the program asks of libtiff, the decoder behind Qt's TIFF reader, beyond what Qt's reader
// asks: a bound on the scans of a TIFF's JPEG strips and tiles, and its messages kept to a few
// lines a picture.
//
// A TIFF's strips and tiles may each be a JPEG stream, which libtiff decodes with libjpeg; each
// scan of such a stream costs a pass over its blocks, and the streams of a TIFF are many (262,144
// tiles of 16 x 16 pixels in 8192 x 8192), so that a few bytes of scans shared by every tile can
// hold the window for minutes. Qt's reader leaves libtiff's warnings and errors to libtiff,
// which writes each to standard error: one for each strip or tile, hundreds of thousands of
// lines for one picture.

namespace platform {

// From now on, libtiff gives up on a TIFF picture as soon as one of its JPEG strips or tiles
// starts a scan past the most given.
void LimitTiffJpegScans(int most);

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

}  // namespace platform
