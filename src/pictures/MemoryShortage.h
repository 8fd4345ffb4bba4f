#pragma once
// The picture reader runs under a limit on its memory that the operating system enforces: an
// allocation past it fails. Each decoder meets such a failure in its own way (an error of its
// own, a null picture, an exception, a crash where it does not check, or, for what it can do
// without, a warning and on), so the reader notes every allocation that fails
// (AllocationFailures.h). A decoder that gives up right after one gave up for memory
// (DecoderInput.h); an exception that nobody catches, or a crash, after any one is answered as
// a picture that needs more memory than a picture may take.
//
// Allocations are noted by the reader's own malloc, calloc, realloc and aligned allocations,
// which hand each request on to the C library's allocator. A sanitizer build keeps the
// sanitizer's allocator and notes nothing (it cannot run under the limit anyway).

#include <QByteArray>
#include <cstddef>

namespace pictures {

// Writes the bytes whole on standard output with nothing but system calls, as a signal handler
// may; false where the output is gone.
bool WriteToStandardOutput(const char* bytes, size_t count);

// True once an allocation failed in this process.
bool AllocationFailed();

// From now on, a fatal signal (a crash) or an exception that nobody catches, after an allocation
// failed, has the answer written on standard output and ends the process as if it had answered;
// before one failed, they end the process as they would have. The calling thread is given a
// stack for the answer (GiveThreadAnAnswerStack).
void AnswerOnFatalErrorAfterShortage(const QByteArray& answer);

// Gives the calling thread a stack of its own on which the answer to a crash runs, so that a crash
// where the thread's stack ran out is answered too: without one, the system cannot run the answer
// there and ends the process by the signal. Each thread has its own such stack, and a thread
// starts without one: every thread that decodes a picture calls this, once, before the picture
// takes memory. False where no stack could be had.
bool GiveThreadAnAnswerStack();

}  // namespace pictures
