/*
 * Holds the time as one count of milliseconds since the epoch; QDateTime is converted on the way
 * in and out, with results in local time.
 */
#include "support/ScriptedClock.h"

ScriptedClock::ScriptedClock() : ScriptedClock(DefaultStart()) {}

ScriptedClock::ScriptedClock(const QDateTime& i_start) : m_msecs(i_start.toMSecsSinceEpoch()) {}

QDateTime ScriptedClock::now() const {
    return QDateTime::fromMSecsSinceEpoch(m_msecs, Qt::LocalTime);
}

void ScriptedClock::set(const QDateTime& i_time) {
    m_msecs = i_time.toMSecsSinceEpoch();
}

QDateTime ScriptedClock::DefaultStart() {
    return QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::LocalTime);
}
