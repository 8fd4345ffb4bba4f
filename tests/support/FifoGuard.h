#pragma once
// A named pipe that can never leave a test waiting, for the tests of readers that must refuse
// anything but a regular file.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Makes a named pipe at the path and watches it until the guard ends. Opening a pipe for reading
// waits for a writer; whenever a reader has the pipe open, the guard opens and closes its writing
// end, so the reader sees an empty pipe and the test goes on, and fired() tells that a reader
// opened it. The watch goes by what the reader does, not by time, so a slow machine cannot fire it.
class FifoGuard {
public:
    explicit FifoGuard(const QString& path);
    ~FifoGuard();
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    bool made() const { return made_; }
    bool fired() const { return fired_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> fired_{false};
    std::mutex mutex_;
    std::condition_variable done_;
    bool stop_ = false;
    std::thread watcher_;
};
