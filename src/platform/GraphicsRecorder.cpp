/*
 * Records each drawing call, with the colour, pen, renderer, font and origin in force at that
 * moment, in a list that tests read back afterwards instead of looking at pixels. A root recorder
 * owns a fresh list, and every clip made from it, and from its clips in turn, shares that same
 * list through a shared pointer. Calls made on any of them therefore land in one sequence, in the
 * order they were made, each tagged with the origin of the context that made it. Nothing is ever
 * drawn.
 */
#include "platform/GraphicsRecorder.h"

namespace platform {

// A root recorder starts with an empty list of its own and its origin at (0, 0).
GraphicsRecorder::GraphicsRecorder(int width, int height)
    : Graphics(width, height), calls_(std::make_shared<std::vector<Call>>()) {}

// A clip's recorder appends to its parent's list, and its origin is already the absolute one on
// the canvas.
GraphicsRecorder::GraphicsRecorder(std::shared_ptr<std::vector<Call>> calls, int originX,
                                   int originY, int width, int height)
    : Graphics(width, height), calls_(std::move(calls)), originX_(originX), originY_(originY) {}

// The settings are copied at the time of the call, so changing ForeColor or the pen later leaves
// the calls recorded earlier as they were.
void GraphicsRecorder::record(const QString& op, std::vector<int> args, const QString& text) {
    Call call;
    call.op = op;
    call.args = std::move(args);
    call.text = text;
    call.originX = originX_;
    call.originY = originY_;
    call.color = ForeColor;
    call.penWidth = PenWidth;
    call.penHeight = PenHeight;
    call.useOldRenderer = UseOldRenderer;
    call.font = TextFont;
    call.textSize = TextSize;
    calls_->push_back(std::move(call));
}

void GraphicsRecorder::DrawLine(int x1, int y1, int x2, int y2) {
    record(QStringLiteral("DrawLine"), {x1, y1, x2, y2});
}

void GraphicsRecorder::DrawRect(int left, int top, int width, int height) {
    record(QStringLiteral("DrawRect"), {left, top, width, height});
}

void GraphicsRecorder::FillRect(int left, int top, int width, int height) {
    record(QStringLiteral("FillRect"), {left, top, width, height});
}

void GraphicsRecorder::DrawOval(int left, int top, int width, int height) {
    record(QStringLiteral("DrawOval"), {left, top, width, height});
}

void GraphicsRecorder::FillOval(int left, int top, int width, int height) {
    record(QStringLiteral("FillOval"), {left, top, width, height});
}

void GraphicsRecorder::DrawString(const QString& text, int x, int y) {
    record(QStringLiteral("DrawString"), {x, y}, text);
}

void GraphicsRecorder::DrawRotatedString(const QString& text, int x, int y, double radians) {
    record(QStringLiteral("DrawRotatedString"), {x, y}, text);
    // back() is the call that record has just appended; the angle does not fit the integer
    // arguments, so it is set afterwards.
    calls_->back().radians = radians;
}

void GraphicsRecorder::DrawPicture(const Picture& picture, int x, int y) {
    record(QStringLiteral("DrawPicture"), {x, y});
    // Only the picture's address is kept, so the picture must still exist when a test reads this
    // call.
    calls_->back().picture = &picture;
}

void GraphicsRecorder::DrawPicture(const Picture& picture, int x, int y, int width, int height,
                                   int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    record(QStringLiteral("DrawPicture"),
           {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight});
    calls_->back().picture = &picture;
}

std::unique_ptr<Graphics> GraphicsRecorder::Clip(int left, int top, int width, int height) {
    // The Clip call is recorded in the parent's own coordinates. A parent at origin (10, 5)
    // clipping at (3, 4) makes a clip whose origin is (13, 9).
    record(QStringLiteral("Clip"), {left, top, width, height});
    std::unique_ptr<GraphicsRecorder> clip(
        new GraphicsRecorder(calls_, originX_ + left, originY_ + top, width, height));
    clip->copySettingsFrom(*this);
    return clip;
}

// Copies of the matching calls, in recorded order, compared by exact, case-sensitive name; empty
// when none match.
std::vector<GraphicsRecorder::Call> GraphicsRecorder::callsOf(const QString& op) const {
    std::vector<Call> out;
    for (const Call& c : *calls_) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

}  // namespace platform
