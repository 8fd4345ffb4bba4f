#pragma once
// What the picture reader writes on its standard error, on its way to the program's: a few lines
// for each picture, however much the reader writes. A decoder may warn once for each of a
// picture's parts (libpng for each chunk whose check sum is wrong, say), and a small file can
// have hundreds of thousands of them; a reader may also write a line of any length, or bytes
// without any line. What is left out is counted, and one line at the end says how much.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace platform {

class PictureReaderMessages {
public:
    // The lines of a picture that reach the program's standard error, and the most bytes of each
    // as it is shown, escaped (its end of line aside). A longer line is cut to fit with " [...]" at
    // its end.
    static constexpr int kShownLines = 5;
    static constexpr qsizetype kLongestLine = 300;

    // Where the lines go: a line at a time, with its end of line.
    using Sink = std::function<void(QByteArrayView line)>;

    // The messages on the picture of that name, which the last line shows with its control
    // characters escaped; they go to the program's standard error unless another sink is given.
    explicit PictureReaderMessages(QString picture, Sink sink = {});
    // Ends them, as end() does.
    ~PictureReaderMessages();
    PictureReaderMessages(const PictureReaderMessages&) = delete;
    PictureReaderMessages& operator=(const PictureReaderMessages&) = delete;

    // Takes what the reader wrote, as it comes: each of the first lines is passed on as soon as it
    // is whole, its control characters and bytes that are no UTF-8 escaped as the picture's name
    // is, cut to kLongestLine bytes where a character or an escape ends; the rest is only counted.
    void take(QByteArrayView bytes);
    // The reading is over: passes on a line the reader did not end, if it is among the first, then
    // the line that says how much was left out, if anything was. Nothing is taken after.
    void end();

private:
    void passLine();

    QString picture_;
    Sink sink_;
    // The line being taken, among the first, as the reader wrote it and as far as it can be shown:
    // each byte shows as one at least.
    QByteArray line_;
    bool lineCut_ = false;
    int shown_ = 0;
    qint64 leftOutLines_ = 0;
    qint64 leftOutBytes_ = 0;
    bool leftOutLineOpen_ = false;  // the last byte left out was not an end of line
    bool ended_ = false;
};

}  // namespace platform
