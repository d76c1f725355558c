#pragma once

#include "store/ApplicationData.h"
#include "store/Item.h"
#include "store/TimerManager.h"
#include "widgets/WidgetResources.h"

#include <QTimer>

// What every in-process client of the view tests does first: the server host on loopback, the
// resources, the store's application data, and the repeating timers stopped, so that ticks come
// from the test and never from the wall clock.
inline TimerManager* StartInProcessClient() {
    qputenv("BRINDLEX_SERVER_HOST", "127.0.0.1");
    InitWidgetResources();
    qRegisterMetaType<Item>("Item");
    ApplicationData::CreateApplicationData();
    TimerManager* timers = TimerManager::Obj();
    for (QTimer* timer : {&timers->m_halfMinuteTimer, &timers->m_fiveMinuteTimer, &timers->m_tenMinuteTimer,
                          &timers->m_hourTimer})
        timer->stop();
    return timers;
}
