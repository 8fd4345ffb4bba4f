#pragma once
// A named pipe that can never leave a test waiting, for the tests of readers that must refuse
// anything but a regular file.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Makes a named pipe at the path. Should a reader block on it (opening a pipe for reading waits
// for a writer), the guard opens and closes its writing end after `seconds`, so the reader sees
// an empty pipe and the test goes on; fired() tells whether that was needed.
class FifoGuard {
public:
    FifoGuard(const QString& path, int seconds = 10);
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
