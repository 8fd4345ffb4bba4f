#include "FifoGuard.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoGuard::FifoGuard(const QString& path) : path_(path.toLocal8Bit()) {
    made_ = ::mkfifo(path_.constData(), 0600) == 0;
    if (!made_) return;
    watcher_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; })) {
            // Opening the writing end without waiting succeeds only while a reader has the pipe
            // open, a reader waiting for a writer too; that open lets it on.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            fired_ = true;
            ::close(fd);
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
