#pragma once
// A drawing context that records its calls instead of drawing them, with the settings in force at
// each call: for tests of what a paint handler draws, in which order and with which pen.

#include <QString>
#include <memory>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

class GraphicsRecorder : public Graphics {
public:
    struct Call {
        QString op;             // "DrawLine", "DrawRect", "FillRect", "DrawOval", "FillOval",
                                // "DrawString", "DrawRotatedString", "DrawPicture", "Clip"
        std::vector<int> args;  // coordinates as given, in the calling context's own system
        QString text;           // of the string calls
        double radians = 0.0;   // of DrawRotatedString
        const Picture* picture = nullptr;
        int originX = 0;  // the calling context's origin on the canvas (non-zero in a clip)
        int originY = 0;
        Color color = kBlack;
        int penWidth = 1;
        int penHeight = 1;
        bool useOldRenderer = false;
        QString font;
        int textSize = 0;
    };

    GraphicsRecorder(int width, int height);

    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int left, int top, int width, int height) override;
    void FillRect(int left, int top, int width, int height) override;
    void DrawOval(int left, int top, int width, int height) override;
    void FillOval(int left, int top, int width, int height) override;
    void DrawString(const QString& text, int x, int y) override;
    void DrawRotatedString(const QString& text, int x, int y, double radians) override;
    void DrawPicture(const Picture& picture, int x, int y) override;
    void DrawPicture(const Picture& picture, int x, int y, int width, int height, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight) override;
    std::unique_ptr<Graphics> Clip(int left, int top, int width, int height) override;

    // Every call made on this context and on its clips, in order.
    const std::vector<Call>& calls() const { return *calls_; }
    // The calls of one kind.
    std::vector<Call> callsOf(const QString& op) const;
    void clear() { calls_->clear(); }

private:
    GraphicsRecorder(std::shared_ptr<std::vector<Call>> calls, int originX, int originY, int width,
                     int height);
    void record(const QString& op, std::vector<int> args, const QString& text = QString());

    std::shared_ptr<std::vector<Call>> calls_;
    int originX_ = 0;
    int originY_ = 0;
};

}  // namespace platform
