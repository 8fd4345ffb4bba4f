#pragma once
// The memory figures the kernel keeps for this process.

#include <QByteArray>
#include <QFile>
#include <QString>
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
