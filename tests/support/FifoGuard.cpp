#include "FifoGuard.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoGuard::FifoGuard(const QString& path, int seconds) : path_(path.toLocal8Bit()) {
    made_ = ::mkfifo(path_.constData(), 0600) == 0;
    if (!made_) return;
    watcher_ = std::thread([this, seconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return stop_; })) return;
        fired_ = true;
        // Until the test ends: a writer that comes and goes lets a waiting reader on.
        while (!done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        }
    });
}

FifoGuard::~FifoGuard() {
    if (watcher_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        done_.notify_all();
        watcher_.join();
    }
    if (made_) ::unlink(path_.constData());
}
