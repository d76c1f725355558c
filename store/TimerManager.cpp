/*
 * Creates the shared repeating timers on first use and starts them all in the constructor, so they
 * tick from then on.
 */
#include "store/TimerManager.h"

TimerManager* TimerManager::obj = nullptr;

TimerManager* TimerManager::Obj() {
    // The constructor itself stores the new instance in obj, so the result of new is dropped here.
    if (!obj)
        new TimerManager;
    return obj;
}

TimerManager::TimerManager() {
    const struct {
        QTimer* timer;
        int ms;
    } timers[] = {
        {&m_halfMinuteTimer, 30000},
        {&m_fiveMinuteTimer, 300000},
        {&m_tenMinuteTimer, 600000},
        {&m_hourTimer, 3600000},
    };
    for (const auto& t : timers) {
        t.timer->setSingleShot(false);
        t.timer->setInterval(t.ms);
        t.timer->start();
    }
    obj = this;
}

TimerManager::~TimerManager() {
    // Obj() must never hand out the deleted instance.
    if (obj == this)
        obj = nullptr;
}
