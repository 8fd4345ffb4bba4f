#include "pictures/AreaAverage.h"

#include <QRgba64>
#include <algorithm>
#include <optional>
#include <vector>

namespace pictures {

namespace {

// Along one direction a source of S pixels is reduced to R (R <= S). Measured in units of which a
// source pixel is R long and a reduced pixel S long, reduced pixel i covers [i S, (i + 1) S) and
// source pixel x covers [x R, (x + 1) R): whole numbers throughout, so that every weight is exact
// and the weights of each reduced pixel add up to S.
struct Cover {
    qsizetype first = 0;  // the first source pixel it covers, in part or whole
    qsizetype last = 0;   // the last, which is the first where it covers only one
    quint64 firstWeight = 0;
    quint64 lastWeight = 0;  // 0 where last is first
};

std::vector<Cover> Covers(qsizetype source, qsizetype reduced) {
    std::vector<Cover> covers(static_cast<size_t>(reduced));
    const quint64 s = static_cast<quint64>(source);
    const quint64 r = static_cast<quint64>(reduced);
    for (quint64 i = 0; i < r; ++i) {
        const quint64 start = i * s;
        const quint64 end = start + s;
        Cover& c = covers[i];
        c.first = static_cast<qsizetype>(start / r);
        c.last = static_cast<qsizetype>((end - 1) / r);
        c.firstWeight = std::min(static_cast<quint64>(c.first + 1) * r, end) - start;
        c.lastWeight = c.last > c.first ? end - static_cast<quint64>(c.last) * r : 0;
    }
    return covers;
}

// The reduced rows a source row adds to: at most two, as a source row is no higher than a
// reduced one.
struct RowShare {
    qsizetype row = 0;
    quint64 weight = 0;      // of that row
    quint64 nextWeight = 0;  // of the row after it; 0 where it lies in one row
};

RowShare ShareOfRow(qsizetype y, qsizetype source, qsizetype reduced) {
    const quint64 s = static_cast<quint64>(source);
    const quint64 r = static_cast<quint64>(reduced);
    const quint64 start = static_cast<quint64>(y) * r;
    const quint64 end = start + r;
    RowShare share;
    share.row = static_cast<qsizetype>(start / s);
    const quint64 rowEnd = static_cast<quint64>(share.row + 1) * s;
    share.weight = std::min(rowEnd, end) - start;
    share.nextWeight = end > rowEnd ? end - rowEnd : 0;
    return share;
}

// How the samples the sums read lie in memory: premultiplied colour, four samples to a pixel, or
// grey, one; of 8 or 16 bits. Opaque colour has an alpha sample that is not read.
enum class Pixels { Grey, OpaqueColour, Colour };

template <typename SampleType, Pixels kPixels>
struct Samples {
    using Sample = SampleType;
    static constexpr bool kDeep = sizeof(Sample) == 2;
    static constexpr quint64 kMost = kDeep ? 65535 : 255;
    static constexpr int kChannels = kPixels == Pixels::Grey ? 1 : 4;
    static constexpr bool kOpaque = kPixels != Pixels::Colour;
    // The format the rows are in, or converted to.
    static constexpr QImage::Format kFormat =
        kPixels == Pixels::Grey ? (kDeep ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8)
        : kPixels == Pixels::OpaqueColour
            ? (kDeep ? QImage::Format_RGBX64 : QImage::Format_RGB32)
            : (kDeep ? QImage::Format_RGBA64_Premultiplied : QImage::Format_ARGB32_Premultiplied);
    // Where each of blue, green, red and alpha lies within a pixel: 0xAARRGGBB, little-endian, or
    // red, green, blue, alpha of 16 bits each.
    static constexpr int kBlue = kDeep ? 2 : 0;
    static constexpr int kGreen = 1;
    static constexpr int kRed = kDeep ? 0 : 2;
    static constexpr int kAlpha = 3;
};

// Qt 6.4 converts 16-bit colour with its alpha not yet applied (RGBA64) to premultiplied colour
// right but for the alpha, which it multiplies by itself too: every part-transparent pixel would
// weigh far too little. The alpha is taken again from the pixels converted, where it is the same
// premultiplied or not.
void TakeAlpha(const QImage& from, qsizetype fromRow, QImage& band) {
    for (int y = 0; y < band.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgba64*>(from.constScanLine(int(fromRow + y)));
        auto* pixels = reinterpret_cast<QRgba64*>(band.scanLine(y));
        for (int x = 0; x < band.width(); ++x) pixels[x].setAlpha(source[x].alpha());
    }
}

// The picture's rows in the samples the sums read, a band at a time: read where the picture holds
// them so already, else converted band by band, at most 64 KiB at a time, so that each band stays
// in the processor's cache until summed and its memory comes from the C library's heap, used
// again band after band. (From 128 KiB on, the C library maps each band anew from the system and
// gives it back after: a page fault every 4 KiB, a palette bitmap of 8192 x 8192 read five times
// slower.)
template <typename Samples>
class Rows {
    using Sample = typename Samples::Sample;

public:
    explicit Rows(const QImage& picture)
        : picture_(picture),
          direct_(picture.format() == Samples::kFormat),
          bandRows_(std::max<qsizetype>(
              1, (qsizetype{64} << 10) / (qsizetype{picture.width()} * Samples::kChannels *
                                          qsizetype{sizeof(Sample)}))) {}

    // Row y, or nullptr where its band could not be had (no memory).
    const Sample* row(qsizetype y) {
        const uchar* line = picture_.constScanLine(int(y));
        if (direct_) return reinterpret_cast<const Sample*>(line);
        if (band_.isNull() || y < bandStart_ || y >= bandStart_ + band_.height()) {
            bandStart_ = y;
            const int rows = int(std::min<qsizetype>(bandRows_, picture_.height() - y));
            // The band as a picture of its own over the picture's memory: nothing is copied but
            // by the conversion.
            QImage band(line, picture_.width(), rows, picture_.bytesPerLine(), picture_.format());
            band.setColorTable(picture_.colorTable());
            band_ = band.convertToFormat(Samples::kFormat);
            if (band_.isNull()) return nullptr;
            if (picture_.format() == QImage::Format_RGBA64) TakeAlpha(picture_, y, band_);
        }
        return reinterpret_cast<const Sample*>(band_.constScanLine(int(y - bandStart_)));
    }

private:
    const QImage& picture_;
    const bool direct_;
    const qsizetype bandRows_;
    QImage band_;
    qsizetype bandStart_ = 0;
};

// Adds, for each reduced pixel of a row, the weighted sum of the source values it covers across
// (kChannels to a source pixel), times the weight given, to its sums.
template <int kChannels, typename Value>
void AddAcross(const Value* values, const std::vector<Cover>& covers, quint64 weight,
               quint64* sums) {
    const quint64 wholeWeight = weight * covers.size();  // a whole source pixel's
    for (const Cover& c : covers) {
        quint64 inner[kChannels] = {};
        for (qsizetype x = c.first + 1; x < c.last; ++x) {
            for (int k = 0; k < kChannels; ++k) inner[k] += values[kChannels * x + k];
        }
        const Value* first = values + kChannels * c.first;
        const Value* last = values + kChannels * c.last;  // of weight 0 where it is the first
        for (int k = 0; k < kChannels; ++k) {
            sums[k] += inner[k] * wholeWeight + first[k] * c.firstWeight * weight +
                       last[k] * c.lastWeight * weight;
        }
        sums += kChannels;
    }
}

// A row's samples added to sums down each column, as they are or weighed. The sums and the row
// never overlap, which lets the compiler add many samples at once.
template <typename Sample>
void AddRow(const Sample* __restrict row, size_t samples, quint32* __restrict sums) {
    for (size_t k = 0; k < samples; ++k) sums[k] += row[k];
}

template <typename Sample>
void AddRowWeighed(const Sample* __restrict row, size_t samples, quint32 weight,
                   quint32* __restrict sums, quint32 nextWeight, quint32* __restrict nextSums) {
    for (size_t k = 0; k < samples; ++k) {
        sums[k] += row[k] * weight;
        nextSums[k] += row[k] * nextWeight;
    }
}

// The most source columns summed down on their own (below): 20 MiB of sums for colour.
constexpr qsizetype kMostColumnSamples = qsizetype{1} << 20;

// The sums down each source column of the source rows that make one reduced row, where many do:
// the rows wholly within it as they are, sample by sample (each weighs as many units as the
// reduced height), and the at most two rows that straddle its edges weighed, the one at its lower
// edge for the row after it too. Whole rows are added in 32 bits, and moved into the row's totals
// before that could overflow. The totals hold the reduced row being made only: each row starts
// from nothing, whatever the row before held.
template <typename Sample>
class ColumnSums {
public:
    // Sums for rows of `samples` samples, a whole row weighing `wholeWeight` units.
    ColumnSums(size_t samples, quint64 wholeWeight)
        : whole_(samples),
          straddling_(samples),
          nextStraddling_(samples),
          totals_(samples),
          wholeWeight_(wholeWeight) {}

    // A source row wholly within the reduced row being made.
    void addWhole(const Sample* row) {
        AddRow(row, whole_.size(), whole_.data());
        if (++wholeRows_ == kMostWholeRows) fold<false>();
    }

    // A source row that straddles the lower edge of the reduced row being made: its weight there,
    // and in the row after it.
    void addStraddling(const Sample* row, quint32 weight, quint32 nextWeight) {
        AddRowWeighed(row, whole_.size(), weight, straddling_.data(), nextWeight,
                      nextStraddling_.data());
    }

    // The weighted sums down each column of the reduced row being made, valid until the next
    // call; the sums then start on the row after it, with the share of the row that straddles the
    // two.
    const quint64* takeRow() {
        fold<true>();
        return totals_.data();
    }

private:
    // Whole rows of 16-bit samples add up to at most 65535 x 65535 in 32 bits.
    static constexpr qsizetype kMostWholeRows = 65535;

    // Moves the sums of the whole rows into the totals, and where the reduced row ends those of
    // the rows that straddle its edges too, with the totals handed out then. Totals handed out
    // count as nothing: each reduced row starts from nothing.
    template <bool kRowEnds>
    void fold() {
        const bool holding = holding_;
        for (size_t k = 0; k < totals_.size(); ++k) {
            quint64 total = (holding ? totals_[k] : 0) + whole_[k] * wholeWeight_;
            whole_[k] = 0;
            if constexpr (kRowEnds) {
                total += straddling_[k];
                straddling_[k] = nextStraddling_[k];
                nextStraddling_[k] = 0;
            }
            totals_[k] = total;
        }
        wholeRows_ = 0;
        holding_ = !kRowEnds;
    }

    std::vector<quint32> whole_;
    std::vector<quint32> straddling_;
    std::vector<quint32> nextStraddling_;
    std::vector<quint64> totals_;
    const quint64 wholeWeight_;
    qsizetype wholeRows_ = 0;
    // The totals hold whole rows of the reduced row being made, not yet handed out.
    bool holding_ = false;
};

// Reduces the picture a source row at a time, each row across into the reduced row or two it lies
// in. Where many source rows make each reduced row, they are first summed down each source column
// (ColumnSums), and reduced across once for the reduced row. The work on each source pixel is then
// an addition a sample, or a multiplication and an addition.
template <typename Samples>
QImage Averaged(const QImage& picture, QSize size) {
    using Sample = typename Samples::Sample;
    constexpr int kChannels = Samples::kChannels;
    QImage reduced(size, QImage::Format_ARGB32_Premultiplied);
    if (reduced.isNull()) return {};
    const qsizetype sourceHeight = picture.height();
    const qsizetype width = size.width();
    const qsizetype height = size.height();
    const std::vector<Cover> covers = Covers(picture.width(), width);

    // The weighted sums of the reduced row being made and of the one after it.
    std::vector<quint64> current(static_cast<size_t>(width) * kChannels);
    std::vector<quint64> next(current.size());

    // The straddling rows' weighed samples, of at most two rows, stay within 32 bits.
    const qsizetype columnSamples = qsizetype{picture.width()} * kChannels;
    const bool sumColumns = sourceHeight >= 2 * height && columnSamples <= kMostColumnSamples &&
                            2 * Samples::kMost * static_cast<quint64>(height) <= 0xFFFFFFFFu;
    std::optional<ColumnSums<Sample>> columns;
    if (sumColumns) columns.emplace(static_cast<size_t>(columnSamples), height);

    // Every reduced pixel's weights add up to the source's width times its height; a sample is
    // then scaled to 8 bits, rounded to the nearest level.
    const quint64 divisor =
        Samples::kMost * static_cast<quint64>(picture.width()) * static_cast<quint64>(sourceHeight);
    const auto level = [divisor](quint64 sum) {
        return static_cast<quint32>((sum * 255 + divisor / 2) / divisor);
    };
    qsizetype made = 0;  // the reduced row `current` adds up
    const auto write = [&] {
        if (columns) AddAcross<kChannels>(columns->takeRow(), covers, 1, current.data());
        auto* out = reinterpret_cast<quint32*>(reduced.scanLine(int(made)));
        for (qsizetype i = 0; i < width; ++i) {
            const quint64* sums = current.data() + kChannels * i;
            if constexpr (kChannels == 1) {
                const quint32 grey = level(sums[0]);
                out[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
            } else {
                const quint32 alpha = Samples::kOpaque ? 255 : level(sums[Samples::kAlpha]);
                out[i] = alpha << 24 | level(sums[Samples::kRed]) << 16 |
                         level(sums[Samples::kGreen]) << 8 | level(sums[Samples::kBlue]);
            }
        }
        std::swap(current, next);
        std::fill(next.begin(), next.end(), quint64{0});
        ++made;
    };

    Rows<Samples> rows(picture);
    for (qsizetype y = 0; y < sourceHeight; ++y) {
        const RowShare share = ShareOfRow(y, sourceHeight, height);
        while (made < share.row) write();
        const Sample* row = rows.row(y);
        if (row == nullptr) return {};
        if (columns && share.nextWeight == 0) {
            columns->addWhole(row);
        } else if (columns) {
            columns->addStraddling(row, static_cast<quint32>(share.weight),
                                   static_cast<quint32>(share.nextWeight));
        } else {
            AddAcross<kChannels>(row, covers, share.weight, current.data());
            if (share.nextWeight > 0)
                AddAcross<kChannels>(row, covers, share.nextWeight, next.data());
        }
    }
    while (made < height) write();
    return reduced;
}

}  // namespace

QImage AreaAveraged(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty() || size.width() > picture.width() ||
        size.height() > picture.height())
        return {};
    switch (picture.format()) {
        case QImage::Format_Grayscale8:
            return Averaged<Samples<quint8, Pixels::Grey>>(picture, size);
        case QImage::Format_Grayscale16:
            return Averaged<Samples<quint16, Pixels::Grey>>(picture, size);
        case QImage::Format_RGB32:
            return Averaged<Samples<quint8, Pixels::OpaqueColour>>(picture, size);
        case QImage::Format_RGBX64:
            return Averaged<Samples<quint16, Pixels::OpaqueColour>>(picture, size);
        // Formats whose colour samples hold more than 8 bits, averaged at 16.
        case QImage::Format_BGR30:
        case QImage::Format_A2BGR30_Premultiplied:
        case QImage::Format_RGB30:
        case QImage::Format_A2RGB30_Premultiplied:
        case QImage::Format_RGBA64:
        case QImage::Format_RGBA64_Premultiplied:
        case QImage::Format_RGBX16FPx4:
        case QImage::Format_RGBA16FPx4:
        case QImage::Format_RGBA16FPx4_Premultiplied:
        case QImage::Format_RGBX32FPx4:
        case QImage::Format_RGBA32FPx4:
        case QImage::Format_RGBA32FPx4_Premultiplied:
            return Averaged<Samples<quint16, Pixels::Colour>>(picture, size);
        default:
            return Averaged<Samples<quint8, Pixels::Colour>>(picture, size);
    }
}

}  // namespace pictures
