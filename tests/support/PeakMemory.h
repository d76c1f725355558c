#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <malloc.h>

// The process's peak resident size, as the kernel keeps it in /proc/self/status, for tests that
// bound what a hostile input may make the client hold.
namespace PeakMemory {

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when it cannot be read.
inline qint64 StatusKilobytes(const char* i_field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(i_field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

inline qint64 PeakKilobytes() {
    return StatusKilobytes("VmHWM");
}

// Hands freed memory back and sets the peak to the current resident size; false when the kernel does not
// allow it, or when the peak did not come down to the resident size.
inline bool ResetPeak() {
    // What an earlier case freed would otherwise stay resident and be reused unseen.
    malloc_trim(0);
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return false;
    clear.close();
    const qint64 peak = PeakKilobytes();
    const qint64 resident = StatusKilobytes("VmRSS");
    return peak >= 0 && resident >= 0 && peak <= resident + 1024;
}

// Peak figures mean little under the address sanitizer, which keeps freed memory aside.
constexpr bool kMeasurable =
#if defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

} // namespace PeakMemory
