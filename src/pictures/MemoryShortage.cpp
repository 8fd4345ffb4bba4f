#include "pictures/MemoryShortage.h"

#include "pictures/AllocationFailures.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sys/mman.h>
#include <unistd.h>

namespace pictures {

namespace {

// Written from a signal handler: kept whole from the start, never changed after, and in no memory
// that is ever freed. An answer is a reason of a few words.
char fatalAnswer[4096];
size_t fatalAnswerBytes = 0;

void WriteAnswerAndEnd() {
    WriteToStandardOutput(fatalAnswer, fatalAnswerBytes);
    _exit(0);
}

void OnFatalSignal(int signal) {
    if (AllocationFailed() && fatalAnswerBytes > 0) WriteAnswerAndEnd();
    // As it would have ended: the handler is gone (SA_RESETHAND), and the signal comes again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnTerminate() {
    if (AllocationFailed() && fatalAnswerBytes > 0) WriteAnswerAndEnd();
    std::abort();
}

}  // namespace

bool WriteToStandardOutput(const char* bytes, size_t count) {
    size_t written = 0;
    while (written < count) {
        const ssize_t n = write(STDOUT_FILENO, bytes + written, count - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

bool GiveThreadAnAnswerStack() {
    // Mapped, not allocated: the allocator may be what broke down. Kept as long as the process
    // lives, as the thread may.
    constexpr size_t kStackBytes = 64 * 1024;
    void* memory = mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) return false;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kStackBytes;
    if (sigaltstack(&stack, nullptr) == 0) return true;
    munmap(memory, kStackBytes);
    return false;
}

bool AllocationFailed() {
    return AllocationFailures() != 0;
}

void AnswerOnFatalErrorAfterShortage(const QByteArray& answer) {
    fatalAnswerBytes = std::min(static_cast<size_t>(answer.size()), sizeof fatalAnswer);
    std::memcpy(fatalAnswer, answer.constData(), fatalAnswerBytes);
    std::set_terminate(OnTerminate);
    GiveThreadAnAnswerStack();
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) {
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace pictures

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace pictures {
namespace {

void Note(const void* got, size_t asked) {
    if (got == nullptr && asked > 0) NoteAllocationFailure();
}

}  // namespace
}  // namespace pictures

// The C library's allocator, under the names it exports for programs that bring their own malloc.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size) {
    void* got = __libc_malloc(size);
    pictures::Note(got, size);
    return got;
}

void free(void* pointer) {
    __libc_free(pointer);
}

void* calloc(size_t count, size_t size) {
    void* got = __libc_calloc(count, size);
    pictures::Note(got, count == 0 ? 0 : size == 0 ? 0 : 1);
    return got;
}

void* realloc(void* pointer, size_t size) {
    void* got = __libc_realloc(pointer, size);
    pictures::Note(got, size);
    return got;
}

void* memalign(size_t alignment, size_t size) {
    void* got = __libc_memalign(alignment, size);
    pictures::Note(got, size);
    return got;
}

void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    // As the C library has it: a power of two, a multiple of a pointer's size.
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* got = memalign(alignment, size);
    if (got == nullptr && size > 0) return ENOMEM;
    *out = got;
    return 0;
}
}
#endif
