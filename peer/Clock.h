#pragma once

#include <QDateTime>

// Where the peer network reads the time of day for its expiry rules. The system clock unless a
// test installs another one, so that minutes of idleness can be played without waiting for them.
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
