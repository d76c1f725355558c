#pragma once

#include <QDateTime>

// Where the client reads the time of day (expiry rules, log stamps, chat times). The system clock
// unless a test installs another one, so that minutes of idleness can be played without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    // The current local date and time through the installed clock.
    static QDateTime Now();
    // Milliseconds since the epoch through the installed clock; for the system clock without the
    // local-time conversion, which costs a time-zone lookup per call.
    static qint64 NowMs();
    // Not owned; null puts the system clock back.
    static void Install(const Clock* ip_clock);
};
