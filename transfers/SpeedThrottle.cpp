#include "transfers/SpeedThrottle.h"

qint64 ThrottleDelayMs(qint64 i_windowBytes, int i_limitKbs, qint64 i_elapsedMs, qint64& io_carryMs) {
    if (i_limitKbs <= 0)
        return 0;
    const qint64 neededMs = i_windowBytes * 1000 / (static_cast<qint64>(i_limitKbs) * 1024) - io_carryMs;
    io_carryMs = 0;
    if (neededMs > i_elapsedMs)
        return neededMs - i_elapsedMs;
    io_carryMs = i_elapsedMs - neededMs;
    return 0;
}
