// Pictures whose files end early, read by the real picture reader: a cut picture of any format
// gives the same answer every time, however the memory it is given was filled before; a bitmap is
// refused for it, PNG and TIFF pictures are refused by their decoders, and JPEG and GIF pictures
// are shown with what the file holds.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtEndian>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "PaletteAndBitmapFiles.h"
#include "PictureFixtures.h"
#include "TempFolder.h"
#include "UiTestHelpers.h"
#include "platform/PictureAnswer.h"
#include "platform/PictureReading.h"

namespace {

const QSize kFrame(512, 512);
constexpr int kWidth = 96;
constexpr int kHeight = 80;

// The real reader reading the picture file, every block of memory it is handed (by the C
// library, or by AddressSanitizer in a build with it) filled with the byte given beforehand:
// pixels nobody wrote then show it. The C library fills a block with the complement of its
// setting, and only blocks below the size from which it maps them from the system fresh, which
// this raises to its most, 32 MiB.
class ReaderRun {
public:
    ReaderRun(const QString& path, int fill) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MALLOC_PERTURB_"), QString::number(fill ^ 0xFF));
        environment.insert(QStringLiteral("MALLOC_MMAP_THRESHOLD_"), QStringLiteral("33554432"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":malloc_fill_byte=%1:max_malloc_fill_size=%2")
                                   .arg(fill)
                                   .arg(1 << 30));
        reader_.setProcessEnvironment(environment);
        reader_.setStandardInputFile(path);
        reader_.setStandardErrorFile(QProcess::nullDevice());
        reader_.start(platform::PictureReading::ReaderProgram(),
                      {QString::number(kFrame.width()), QString::number(kFrame.height())});
    }

    // The answer the reader wrote, once it ended.
    QByteArray answer() {
        if (!reader_.waitForFinished(kLongWaitMs)) {
            reader_.kill();
            reader_.waitForFinished();
            ADD_FAILURE() << "the reader did not end";
        }
        return reader_.readAllStandardOutput();
    }

private:
    QProcess reader_;
};

// A picture of kWidth x kHeight whose every pixel differs from its neighbours, which encoders
// store in about as many bytes as it has pixels, so that a cut falls within them.
QImage Noise() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1103515245u + 12345u;
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && writer.write(image))
        << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// What a cut picture comes to.
enum class Cut {
    RefusedAsCutShort,  // with the reason that says so
    Refused,            // by its decoder, with the decoder's reason
    Shown,              // with the rows the file holds as the whole picture has them
};

// Each cut read twice, with memory filled differently: byte for byte the same answer. The
// readings of a picture run side by side; each answer (30 KB at most) fits in its pipe, so that
// no reader waits for its answer to be taken.
TEST(CutPictures, GiveTheSameAnswerEveryTime) {
    const QString cutShort =
        QStringLiteral("it is a bitmap cut short: the file holds only part of its %1 x %2 pixels")
            .arg(kWidth)
            .arg(kHeight);
    const auto bitmap = [](BitmapKind kind) { return PatternBmp(kind, kWidth, kHeight); };
    const struct {
        const char* what;
        QByteArray picture;
        Cut cut;
    } cases[] = {
        {"PNG", Encoded(Noise(), "png"), Cut::Refused},
        {"TIFF", Encoded(Noise(), "tiff"), Cut::Refused},
        {"JPEG", Encoded(Noise(), "jpeg"), Cut::Shown},
        {"GIF", GifFrame(kWidth, kHeight, kWidth, kHeight, 0x204060, 0xE0C0A0), Cut::Shown},
        {"1-bit bitmap", bitmap({1}), Cut::RefusedAsCutShort},
        {"4-bit bitmap", bitmap({4}), Cut::RefusedAsCutShort},
        {"8-bit bitmap", bitmap({8}), Cut::RefusedAsCutShort},
        {"16-bit bitmap", bitmap({16}), Cut::RefusedAsCutShort},
        {"24-bit bitmap", bitmap({24}), Cut::RefusedAsCutShort},
        {"32-bit bitmap", bitmap({32}), Cut::RefusedAsCutShort},
        {"16-bit bit fields bitmap", bitmap({16, 3}), Cut::RefusedAsCutShort},
        {"32-bit bit fields bitmap", bitmap({32, 3}), Cut::RefusedAsCutShort},
        {"32-bit bit fields bitmap with alpha", bitmap({32, 3, 124}), Cut::RefusedAsCutShort},
        {"24-bit bitmap from the top down", bitmap({24, 0, 40, true}), Cut::RefusedAsCutShort},
        {"RLE8 bitmap", bitmap({8, 1}), Cut::RefusedAsCutShort},
        {"RLE4 bitmap", bitmap({4, 2}), Cut::RefusedAsCutShort},
    };
    const int percents[] = {30, 60, 90};
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun whole(folder.write(QStringLiteral("whole"), c.picture), 1);
        std::vector<std::unique_ptr<ReaderRun>> runs;
        for (const int percent : percents) {
            const QString path = folder.write(QStringLiteral("cut%1").arg(percent),
                                              c.picture.first(c.picture.size() * percent / 100));
            runs.push_back(std::make_unique<ReaderRun>(path, 1));
            runs.push_back(std::make_unique<ReaderRun>(path, 2));
        }
        const std::optional<platform::PictureAnswer> wholeAnswer =
            platform::DecodePictureAnswer(whole.answer(), kFrame);
        ASSERT_TRUE(wholeAnswer && wholeAnswer->isRead());
        for (size_t i = 0; i < std::size(percents); ++i) {
            SCOPED_TRACE("cut at " + std::to_string(percents[i]) + "%");
            const QByteArray first = runs[2 * i]->answer();
            EXPECT_TRUE(first == runs[2 * i + 1]->answer()) << "the answers differ";
            const std::optional<platform::PictureAnswer> answer =
                platform::DecodePictureAnswer(first, kFrame);
            ASSERT_TRUE(answer.has_value());
            switch (c.cut) {
                case Cut::RefusedAsCutShort:
                    EXPECT_EQ(answer->refusal, cutShort);
                    break;
                case Cut::Refused:
                    EXPECT_FALSE(answer->isRead());
                    break;
                case Cut::Shown: {
                    ASSERT_TRUE(answer->isRead()) << answer->refusal.toStdString();
                    EXPECT_EQ(answer->original, QSize(kWidth, kHeight));
                    // The top rows, which every cut holds: 8 rows of 4 bytes a pixel.
                    const qsizetype top = 8 * kWidth * 4;
                    EXPECT_EQ(answer->pixels.first(top), wholeAnswer->pixels.first(top));
                    break;
                }
            }
        }
    }
}

}  // namespace
