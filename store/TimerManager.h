#pragma once

#include <QTimer>

// The process-wide repeating timers that drive all periodic work. Listeners connect their own
// slots straight to the timeout() of the member they need.
class TimerManager {
public:
    // The one instance, created on first use.
    static TimerManager* Obj();

    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;
    ~TimerManager();

    QTimer m_halfMinuteTimer;
    QTimer m_fiveMinuteTimer;
    QTimer m_tenMinuteTimer;
    QTimer m_hourTimer;

    static TimerManager* obj;

private:
    TimerManager();
};
