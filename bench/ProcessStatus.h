#pragma once
// The memory figures the kernel keeps for this process, and the peak growth of work measured
// by them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <functional>
#include <malloc.h>
#include <optional>

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); nothing where it cannot be read.
inline std::optional<long long> StatusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return std::nullopt;
}

// The growth of resident memory at its peak while work runs, in bytes; -1 where the kernel's
// high-water mark cannot be reset. Blocks above 1 MiB are mapped and unmapped by the allocator
// (a fixed threshold, not glibc's sliding one), so memory freed by an earlier run does not hide
// the peak of this one. Smaller blocks come from the heap, as in the picture reader, whose
// allocator maps none below 128 KiB: work that takes and gives back a block of 64 KiB again and
// again (the reader's bands of converted rows) would otherwise pay a mapping and a page fault for
// every 4 KiB of each, which it never pays in the reader.
inline long long PeakGrowth(const std::function<void()>& work) {
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1) return -1;
    clearRefs.close();
    const std::optional<long long> before = StatusKilobytes("VmRSS");
    work();
    const std::optional<long long> peak = StatusKilobytes("VmHWM");
    return before && peak ? (*peak - *before) * 1024 : -1;
}

// The largest PeakGrowth of work over a benchmark's iterations (a benchmark::State); -1 where it
// cannot be measured.
template <typename BenchmarkState>
long long LargestPeakGrowth(BenchmarkState& state, const std::function<void()>& work) {
    long long peak = 0;
    for (auto _ : state) {
        const long long p = PeakGrowth(work);
        peak = p < 0 ? p : std::max(peak, p);
    }
    return peak;
}
