#include "pictures/AllocationFailures.h"

#include <atomic>

namespace pictures {

namespace {

// Lock-free, so that noting never takes memory or a lock, whoever allocates.
std::atomic<unsigned long long> failures{0};
static_assert(std::atomic<unsigned long long>::is_always_lock_free);

}  // namespace

void NoteAllocationFailure() {
    failures.fetch_add(1, std::memory_order_relaxed);
}

unsigned long long AllocationFailures() {
    return failures.load(std::memory_order_relaxed);
}

}  // namespace pictures
