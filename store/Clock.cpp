/*
 * Gives the time from a replaceable process-wide clock.
 */
#include "store/Clock.h"

namespace {
const Clock* gp_clock = nullptr;
}

QDateTime Clock::Now() {
    return gp_clock ? gp_clock->now() : QDateTime::currentDateTime();
}

qint64 Clock::NowMs() {
    return gp_clock ? gp_clock->now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

// The installed clock must stay alive until another call replaces it.
void Clock::Install(const Clock* ip_clock) {
    gp_clock = ip_clock;
}
