/*
 * Turns a speed limit into a piece size per pass and a pause between passes, with spare time
 * carried over.
 */
#include "transfers/SpeedThrottle.h"

qint64 ThrottleChunkBytes(int i_limitKbs) {
    if (i_limitKbs <= 0)
        return kThrottleMaxChunkBytes;
    const qint64 perPass = static_cast<qint64>(i_limitKbs) * 1024 * kThrottlePassMs / 1000;
    return qBound<qint64>(1, perPass, kThrottleMaxChunkBytes);
}

qint64 ThrottleMaxCarryMs(int i_limitKbs) {
    if (i_limitKbs <= 0)
        return 0;
    return ThrottleChunkBytes(i_limitKbs) * 1000 / (static_cast<qint64>(i_limitKbs) * 1024);
}

qint64 ThrottleDelayMs(qint64 i_windowBytes, int i_limitKbs, qint64 i_elapsedMs, qint64& io_carryMs) {
    if (i_limitKbs <= 0)
        return 0;
    // At 10 KB/s, 20480 bytes need 2000 ms; with 500 carried, 1500. After 1200 ms the pause is
    // 300; after 1800 the new carry is 300.
    const qint64 neededMs = i_windowBytes * 1000 / (static_cast<qint64>(i_limitKbs) * 1024) - io_carryMs;
    io_carryMs = 0;
    if (neededMs > i_elapsedMs)
        return neededMs - i_elapsedMs;
    io_carryMs = qMin(i_elapsedMs - neededMs, ThrottleMaxCarryMs(i_limitKbs));
    return 0;
}
