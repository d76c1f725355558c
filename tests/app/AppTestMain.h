#pragma once

// The main of a test that runs inside the application object: HOME and TMPDIR of its own (so the
// instance lock is this test's alone), a scripted clock installed before the application reads
// the time, and the repeating timers stopped, so ticks come only from the test.

#include "app/Application.h"
#include "store/Clock.h"
#include "store/TimerManager.h"
#include "support/ScriptedClock.h"
#include "support/TemporaryHome.h"

#include <QTest>
#include <QTimer>

#include <cstdio>

namespace AppTest {

inline TemporaryHome& Home() {
    static TemporaryHome home;
    return home;
}

inline ScriptedClock& TestClock() {
    static ScriptedClock clock;
    return clock;
}

inline void AdvanceSeconds(qint64 i_seconds) {
    TestClock().advance(i_seconds * 1000);
}

// The 30-second timer's own timeout(): every listener runs, in its connection order.
inline void Tick() {
    QMetaObject::invokeMethod(&TimerManager::Obj()->m_halfMinuteTimer, "timeout");
}

// Constructs the application object, then the test object, and runs the test functions.
template <class TestObject> int Run(int argc, char** argv) {
    if (!Home().isValid()) {
        std::fprintf(stderr, "no temporary HOME\n");
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Clock::Install(&TestClock());
    int result = 1;
    {
        Application application("BrindlexQt", argc, argv);
        if (application.isRunning()) {
            std::fprintf(stderr, "another instance holds this test's lock\n");
        } else {
            TimerManager* timers = TimerManager::Obj();
            for (QTimer* timer : {&timers->m_halfMinuteTimer, &timers->m_fiveMinuteTimer,
                                  &timers->m_tenMinuteTimer, &timers->m_hourTimer})
                timer->stop();
            TestObject test;
            result = QTest::qExec(&test, argc, argv);
        }
    }
    Clock::Install(nullptr);
    return result;
}

} // namespace AppTest

#define BRINDLEX_APP_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char** argv) {                                                                        \
        return AppTest::Run<TestObject>(argc, argv);                                                         \
    }
