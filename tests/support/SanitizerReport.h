#pragma once

#include <QByteArray>
#include <QString>

// A child process's standard error when a sanitizer reported in it, else empty.
inline QString SanitizerReport(const QByteArray& i_stderr) {
    for (const char* mark :
         {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (i_stderr.contains(mark))
            return QString::fromUtf8(i_stderr);
    return QString();
}
