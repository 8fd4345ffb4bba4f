/*
 * Test helpers that feed widgets synthetic drag-and-drop events, render them to images and count
 * or collect pixels in rectangles. Other helpers ask the operating system whether a process still
 * exists or a file is held open, and write executable shell scripts.
 */
#include "UiTestHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <cerrno>
#include <csignal>

bool DropUrls(QWidget* target, const QList<QUrl>& urls, QPoint at) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // Only the enter event's acceptance is reported; the drop is sent either way.
    return enter.isAccepted();
}

QImage Render(QWidget* widget) {
    return widget->grab().toImage();
}

QRect Corners(int left, int top, int right, int bottom) {
    // Built from two points, the rectangle includes both corners, so Corners(0, 0, 9, 4) is 10 by
    // 5 pixels.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

namespace {

// Calls visit(x, y) for every pixel of the clipped rectangle that passes the test.
template <typename Visit>
void ForEachPixelWhere(const QImage& image, const QRect& rect, const PixelTest& test, Visit visit) {
    // Clipping first keeps image.pixel within bounds; a rectangle wholly outside the image visits
    // nothing.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (test(image.pixel(x, y))) visit(x, y);
        }
    }
}

PixelTest Is(QRgb colour) {
    return [colour](QRgb c) { return c == colour; };
}

}  // namespace

Pixels PixelsWhere(const QImage& image, const QRect& rect, const PixelTest& test) {
    Pixels out;
    ForEachPixelWhere(image, rect, test, [&](int x, int y) { out.insert({x, y}); });
    return out;
}

Pixels PixelsWhere(const QImage& image, const QRect& rect, QRgb colour) {
    return PixelsWhere(image, rect, Is(colour));
}

int CountPixels(const QImage& image, const QRect& rect, const PixelTest& test) {
    int n = 0;
    ForEachPixelWhere(image, rect, test, [&](int, int) { ++n; });
    return n;
}

int CountPixels(const QImage& image, const QRect& rect, QRgb colour) {
    return CountPixels(image, rect, Is(colour));
}

bool ProcessGone(qint64 pid) {
    // Signal 0 sends nothing and only checks existence; ESRCH means no such process, so an
    // unreaped zombie still counts as present, and non-positive ids, which name process groups,
    // never count as gone.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool HoldsFileOpen(const QString& path) {
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::NoDotAndDotDot | QDir::System)) {
        // Each entry is a symbolic link from a descriptor number to the open file, compared with
        // the canonical path.
        if (QFile::symLinkTarget(descriptors.filePath(fd)) == file) return true;
    }
    return false;
}

QString StandInReader(const TempFolder& folder, const QString& name, const QByteArray& script) {
    const QString path = folder.write(name, "#!/bin/sh\n" + script + "\n");
    // Owner execute permission lets the script be run directly, with the shebang line selecting
    // sh.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
