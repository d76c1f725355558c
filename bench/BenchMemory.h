#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), 0 when it cannot be read.
inline long StatusKilobytes(const char* i_field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(i_field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, i_field) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1);
    }
    return 0;
}

// The peak resident memory of this process so far, in KiB.
inline long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::max(usage.ru_maxrss, StatusKilobytes("VmHWM"));
}
