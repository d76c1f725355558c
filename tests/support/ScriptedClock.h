#pragma once

#include "store/Clock.h"

#include <QDateTime>
#include <QtGlobal>

// A clock that stands still until the test moves it, in milliseconds. It starts at a fixed whole
// second, so times written as text read back the same and every run sees the same dates.
// Install it where the code under test reads the time (Clock::Install for the peer network).
class ScriptedClock : public Clock {
public:
    ScriptedClock();
    explicit ScriptedClock(const QDateTime& i_start);

    QDateTime now() const override;
    // Milliseconds since the epoch.
    qint64 msecs() const { return m_msecs; }

    void set(const QDateTime& i_time);
    void setMSecs(qint64 i_msecsSinceEpoch) { m_msecs = i_msecsSinceEpoch; }
    void advance(qint64 i_ms) { m_msecs += i_ms; }

    // Where a new clock starts: 1 March 2024, 12:00:00 local time.
    static QDateTime DefaultStart();

private:
    qint64 m_msecs;
};
