// The picture reader's allocator, which notes every allocation that fails under the reader's
// memory limit, and its answer to a crash, which is the shortage's answer only after one failed.
// Each case runs in a child process of its own: it lowers its own limit on address space, and
// crashes.

#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "pictures/MemoryShortage.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer's allocator stays in place of the reader's, which notes nothing.
#define FAILURES_NOTED 0
#else
#define FAILURES_NOTED 1
// The C library's own malloc, which takes memory without the reader's malloc noting anything.
extern "C" void* __libc_malloc(size_t size);
#endif

namespace {

constexpr char kNotNoted[] =
    "a sanitizer build keeps the sanitizer's allocator, and the reader's, which notes a failed "
    "allocation, is left out of it";

// How a child process ended, and what it wrote on its standard output.
struct Ended {
    bool exited = false;
    int code = -1;   // where it exited
    int signal = 0;  // where a signal ended it
    std::string output;
};

// Exit codes of a child whose work went otherwise than the test needs.
constexpr int kWorkReturned = 101;
constexpr int kSetUpFailed = 102;

// Runs the work in a child process whose standard output is a pipe, and waits for it to end. The
// work ends the process itself; where it returns, the child exits with kWorkReturned.
template <typename Work>
Ended InChild(Work work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[1]);
        work();
        _exit(kWorkReturned);
    }
    close(pipeEnds[1]);
    Ended ended;
    if (child < 0) {
        close(pipeEnds[0]);
        ADD_FAILURE() << "no child process";
        return ended;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        ended.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ended.exited = WIFEXITED(status);
    ended.code = ended.exited ? WEXITSTATUS(status) : -1;
    ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return ended;
}

// The address space the process takes, as its limit counts it: the first figure of
// /proc/self/statm, in pages. Read with system calls alone, which allocate nothing.
size_t AddressSpaceBytes() {
    const int file = open("/proc/self/statm", O_RDONLY);
    char text[128] = {};
    const ssize_t n = file < 0 ? -1 : read(file, text, sizeof text - 1);
    if (file >= 0) close(file);
    size_t pages = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + static_cast<size_t>(text[i] - '0');
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Sets the process's soft limit on address space; its hard limit stays, so that the limit can be
// raised again.
bool LimitAddressSpace(rlim_t bytes) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) return false;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, limit.rlim_max);
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

constexpr size_t kSmall = 16;
constexpr size_t kLarge = size_t{256} << 20;
// Room left above the address space taken: far less than kLarge, enough for the stack.
constexpr size_t kRoomForLarge = size_t{16} << 20;
constexpr size_t kRoomForSmall = size_t{256} << 10;

// Where each allocation is kept, so that no compiler takes it for unused and leaves it out.
void* volatile kept = nullptr;

#if FAILURES_NOTED
// Asks the C library's own malloc, which notes nothing, for pieces of a few bytes until none is
// left under the limit, then for pieces of each larger size up to 2 KiB until those it keeps aside
// for each size are gone too: from then on any request of a few bytes needs new address space,
// and fails.
void TakeAllSmallPieces() {
    for (size_t bytes = 1; bytes <= 2048; bytes += 8) {
        while (__libc_malloc(bytes) != nullptr) {
        }
    }
}
#endif

// One allocation of the bytes by one of the allocation functions, which may grow the block given;
// true where it came back empty, as each function says it failed.
using Allocate = bool (*)(void* block, size_t bytes);

// Each function, asked for a few bytes (under the 4 KiB of a page) and for many.
const struct {
    const char* what;
    Allocate failed;
    size_t fewBytes;
} kAllocations[] = {
    {"malloc",
     [](void*, size_t bytes) {
         kept = std::malloc(bytes);
         return kept == nullptr;
     },
     kSmall},
    {"calloc",
     [](void*, size_t bytes) {
         kept = std::calloc(bytes / 8, 8);
         return kept == nullptr;
     },
     kSmall},
    {"realloc of no block",
     [](void*, size_t bytes) {
         // Through a volatile, since a compiler turns realloc of a null pointer into malloc.
         void* volatile none = nullptr;
         kept = std::realloc(none, bytes);
         return kept == nullptr;
     },
     kSmall},
    // A block of 16 bytes, grown past what its piece of memory holds.
    {"realloc growing a block",
     [](void* block, size_t bytes) {
         kept = std::realloc(block, bytes);
         return kept == nullptr;
     },
     1024},
    {"memalign",
     [](void*, size_t bytes) {
         kept = memalign(64, bytes);
         return kept == nullptr;
     },
     kSmall},
    {"aligned_alloc",
     [](void*, size_t bytes) {
         kept = aligned_alloc(64, bytes);
         return kept == nullptr;
     },
     kSmall},
    {"posix_memalign",
     [](void*, size_t bytes) {
         void* got = nullptr;
         const int error = posix_memalign(&got, 64, bytes);
         kept = got;
         return error == ENOMEM && got == nullptr;
     },
     kSmall},
};

// Each allocation function notes that it failed, for a few bytes as for many: a decoder that
// meets the failure of a small allocation breaks down as surely as on a large one.
TEST(MemoryShortage, EveryAllocationThatFailsIsNoted) {
#if !FAILURES_NOTED
    GTEST_SKIP() << kNotNoted;
#else
    for (const auto& allocation : kAllocations) {
        for (const size_t bytes : {allocation.fewBytes, kLarge}) {
            SCOPED_TRACE(testing::Message() << allocation.what << " of " << bytes << " bytes");
            const bool small = bytes < kLarge;
            // The child writes three letters, each 1 or 0: whether a failure was noted before the
            // allocation, whether it failed, and whether a failure was noted after it.
            const Ended ended = InChild([&] {
                void* block = __libc_malloc(16);
                const size_t room = small ? kRoomForSmall : kRoomForLarge;
                if (!LimitAddressSpace(AddressSpaceBytes() + room)) _exit(kSetUpFailed);
                if (small) TakeAllSmallPieces();
                const char before = pictures::AllocationFailed() ? '1' : '0';
                const char failed = allocation.failed(block, bytes) ? '1' : '0';
                const char after = pictures::AllocationFailed() ? '1' : '0';
                const char report[] = {before, failed, after};
                pictures::WriteToStandardOutput(report, sizeof report);
                _exit(0);
            });
            ASSERT_TRUE(ended.exited && ended.code == 0)
                << "exit " << ended.code << ", signal " << ended.signal;
            ASSERT_EQ(ended.output.size(), 3u);
            EXPECT_EQ(ended.output[0], '0') << "a failure noted before the allocation";
            ASSERT_EQ(ended.output[1], '1') << "the allocation did not fail under the limit";
            EXPECT_EQ(ended.output[2], '1') << "the failure was not noted";
        }
    }
#endif
}

// How a decoder breaks down.
[[noreturn]] void Throw() {
    throw std::runtime_error("broken down");
}
void (*volatile thrower)() = Throw;
// An exception that nobody catches: it meets a function that lets none out.
void ThrowUncaught() noexcept {
    thrower();
}
// A decoder that goes ever deeper (into a structure it walks by calling itself) until its stack
// runs out: the frames are volatile, and used after each call, so that none is left out and the
// calls are not made a loop.
volatile bool deeper = true;
[[gnu::noinline]] void RunOutOfStack() {
    volatile char frame[4096];
    frame[0] = 1;
    if (deeper) RunOutOfStack();
    frame[1] = frame[0];
}

const struct {
    const char* what;
    void (*crash)();
    int signal;  // that ends the process where no allocation failed
} kCrashes[] = {
    {"a segmentation fault", [] { std::raise(SIGSEGV); }, SIGSEGV},
    {"a bus error", [] { std::raise(SIGBUS); }, SIGBUS},
    {"an arithmetic fault", [] { std::raise(SIGFPE); }, SIGFPE},
    {"an illegal instruction", [] { std::raise(SIGILL); }, SIGILL},
    {"an abort", [] { std::abort(); }, SIGABRT},
    {"an exception nobody catches", [] { ThrowUncaught(); }, SIGABRT},
    {"std::terminate", [] { std::terminate(); }, SIGABRT},
    {"running out of stack", [] { RunOutOfStack(); }, SIGSEGV},
};

const QByteArray kAnswer("the reader's answer\0after a zero byte", 37);

// Where the crash comes: in the thread that set the answer up, or, as the reader decodes a picture,
// in a thread started after, which was given its stack for the answer.
const struct {
    const char* what;
    bool started;
} kThreads[] = {{"in the first thread", false}, {"in a thread started after", true}};

void CrashIn(bool startedThread, void (*crash)()) {
    if (!startedThread) return crash();
    std::thread decoding([crash] {
        if (!pictures::GiveThreadAnAnswerStack()) _exit(kSetUpFailed);
        crash();
    });
    decoding.join();
}

// After an allocation failed, whatever crash follows comes of the shortage, and the reader
// answers so: the answer whole on its standard output, and an exit as after any answer. So too
// where the stack ran out, in the first thread as in the one that decodes.
TEST(MemoryShortage, ACrashAfterAFailedAllocationAnswers) {
    if (!FAILURES_NOTED) GTEST_SKIP() << kNotNoted;
    for (const auto& thread : kThreads) {
        for (const auto& crash : kCrashes) {
            SCOPED_TRACE(testing::Message() << crash.what << " " << thread.what);
            const Ended ended = InChild([&] {
                pictures::AnswerOnFatalErrorAfterShortage(kAnswer);
                rlimit before{};
                getrlimit(RLIMIT_AS, &before);
                if (!LimitAddressSpace(AddressSpaceBytes() + kRoomForLarge)) _exit(kSetUpFailed);
                kept = std::malloc(kLarge);
                // The crash, with room again for whatever it takes.
                setrlimit(RLIMIT_AS, &before);
                if (kept != nullptr || !pictures::AllocationFailed()) _exit(kSetUpFailed);
                CrashIn(thread.started, crash.crash);
            });
            EXPECT_TRUE(ended.exited) << "signal " << ended.signal;
            EXPECT_EQ(ended.code, 0);
            EXPECT_EQ(ended.output, kAnswer.toStdString());
        }
    }
}

// Before any allocation failed, a crash is the decoder's own fault: the process ends as it would
// have without the answer, by the signal, and says nothing.
TEST(MemoryShortage, ACrashWithNoFailedAllocationEndsAsItWould) {
    for (const auto& thread : kThreads) {
        for (const auto& crash : kCrashes) {
            SCOPED_TRACE(testing::Message() << crash.what << " " << thread.what);
            const Ended ended = InChild([&] {
                pictures::AnswerOnFatalErrorAfterShortage(kAnswer);
                if (pictures::AllocationFailed()) _exit(kSetUpFailed);
                CrashIn(thread.started, crash.crash);
            });
            EXPECT_FALSE(ended.exited) << "exit " << ended.code;
            EXPECT_EQ(ended.signal, crash.signal);
            EXPECT_EQ(ended.output, "");
        }
    }
}

}  // namespace
