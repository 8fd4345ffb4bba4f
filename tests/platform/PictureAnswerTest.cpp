// What passes from the picture reader to the program: its answers read back as they were written,
// and every other output taken for no answer.

#include <gtest/gtest.h>

#include <QtEndian>
#include <cstring>

#include "platform/PictureAnswer.h"

using platform::DecodePictureAnswer;
using platform::EncodePictureAnswer;
using platform::PictureAnswer;

namespace {

const QSize kFrame(512, 512);

// A picture answer of the size, every pixel the premultiplied colour.
PictureAnswer PictureOf(QSize size, QSize original, quint32 pixel = 0x80402010u) {
    PictureAnswer answer;
    answer.size = size;
    answer.original = original;
    answer.pixels.resize(4LL * size.width() * size.height());
    for (qsizetype at = 0; at < answer.pixels.size(); at += 4)
        std::memcpy(answer.pixels.data() + at, &pixel, 4);
    return answer;
}

PictureAnswer RefusalOf(const QString& reason) {
    PictureAnswer answer;
    answer.refusal = reason;
    return answer;
}

TEST(PictureAnswer, ReadsBackWhatTheReaderWrote) {
    const struct {
        const char* what;
        PictureAnswer answer;
    } cases[] = {
        {"the frame's size", PictureOf({512, 512}, {512, 512})},
        {"reduced to the frame", PictureOf({512, 300}, {8192, 300})},
        {"smaller than the frame", PictureOf({1, 1}, {1, 1}, 0)},
        // Premultiplied colour reaches its alpha, in every channel.
        {"every channel as bright as its alpha", PictureOf({2, 2}, {2, 2}, 0x40404040u)},
        {"opaque white", PictureOf({2, 2}, {2, 2}, 0xFFFFFFFFu)},
        {"a refusal", RefusalOf(QStringLiteral("it holds a WebP picture; ünïcode kept"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PictureAnswer> back =
            DecodePictureAnswer(EncodePictureAnswer(c.answer), kFrame);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->isRead(), c.answer.isRead());
        EXPECT_EQ(back->refusal, c.answer.refusal);
        EXPECT_EQ(back->size, c.answer.size);
        EXPECT_EQ(back->original, c.answer.original);
        EXPECT_EQ(back->pixels, c.answer.pixels);
    }
}

// The reader's output is taken only as one whole answer of a picture that fits the frame: any
// other bytes are no answer, and nothing in them is used.
TEST(PictureAnswer, TakesNoOtherBytesForAnAnswer) {
    const QByteArray picture = EncodePictureAnswer(PictureOf({4, 2}, {4, 2}));
    const QByteArray refusal = EncodePictureAnswer(RefusalOf(QStringLiteral("why")));
    // The magic, 17 bytes, then the kind; a picture's four sizes follow, or a reason's length.
    constexpr qsizetype kKindAt = 17;
    const auto withWord = [](QByteArray bytes, int index, quint32 value) {
        qToLittleEndian(value, bytes.data() + kKindAt + 1 + 4 * index);
        return bytes;
    };
    // The picture with its last pixel of the colour given, 0xAARRGGBB.
    const auto withLastPixel = [&picture](quint32 pixel) {
        QByteArray bytes = picture;
        std::memcpy(bytes.data() + bytes.size() - 4, &pixel, 4);
        return bytes;
    };
    QByteArray otherMagic = picture;
    otherMagic[0] = 'X';
    QByteArray otherKind = refusal;
    otherKind[kKindAt] = 'Q';
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"nothing", {}},
        {"another program's output", "P6\n4 2\n255\n"},
        {"another magic", otherMagic},
        {"another kind", otherKind},
        {"a picture cut short", picture.chopped(1)},
        {"a picture with more after it", picture + '\0'},
        {"a refusal cut short", refusal.chopped(1)},
        {"a refusal with more after it", refusal + 'x'},
        {"an empty reason", withWord(refusal, 0, 0).chopped(3)},
        {"a reason longer than allowed", withWord(refusal, 0, 5000) + QByteArray(5000 - 3, 'x')},
        {"wider than the frame", EncodePictureAnswer(PictureOf({513, 1}, {513, 1}))},
        {"higher than the frame", EncodePictureAnswer(PictureOf({1, 513}, {1, 513}))},
        {"reduced though it fits", withWord(picture, 0, 8)},
        {"not reduced to the frame", EncodePictureAnswer(PictureOf({300, 300}, {600, 300}))},
        {"no pixels", EncodePictureAnswer(PictureOf({0, 0}, {0, 0}))},
        {"a side past what an int holds", withWord(picture, 3, 0x80000002u)},
        // Each channel is checked, a channel of 255 or of one more than its alpha 16, the others
        // below it.
        {"red brighter than its alpha", withLastPixel(0x10FF0000u)},
        {"green brighter than its alpha", withLastPixel(0x1000FF00u)},
        {"blue brighter than its alpha", withLastPixel(0x100000FFu)},
        {"blue one brighter than its alpha", withLastPixel(0x10080811u)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DecodePictureAnswer(c.bytes, kFrame).has_value());
    }
}

// The program reads no more of the reader's output than the largest answer for the frame.
TEST(PictureAnswer, NoAnswerIsLongerThanTheMostForItsFrame) {
    EXPECT_EQ(EncodePictureAnswer(PictureOf({512, 512}, {9000, 9000})).size(),
              platform::MostPictureAnswerBytes(kFrame));
    const QString longReason(10000, u'x');
    const QByteArray refusal = EncodePictureAnswer(RefusalOf(longReason));
    EXPECT_LE(refusal.size(), platform::MostPictureAnswerBytes(QSize(1, 1)));
    const std::optional<PictureAnswer> back = DecodePictureAnswer(refusal, QSize(1, 1));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->refusal, longReason.left(platform::kMostRefusalBytes));
}

}  // namespace
