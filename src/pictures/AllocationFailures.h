#pragma once
// The allocations that failed in this process, as the picture reader counts them: its allocation
// functions note each failure (MemoryShortage.h). Where nothing notes them (the tests, the fuzz
// targets and the benchmark, which keep the C library's allocation functions), the count stays 0.

namespace pictures {

// Notes one failed allocation. Safe from any thread, and from within the allocation functions.
void NoteAllocationFailure();

// How many allocations failed so far.
unsigned long long AllocationFailures();

}  // namespace pictures
