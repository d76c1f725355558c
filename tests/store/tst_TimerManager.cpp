/*
 * Checks the shared timers and the life of the one TimerManager instance. The slots work on that
 * same instance through Obj() and run in the order they are declared. A slot that changes a timer
 * therefore has to put it back, and the one that deletes the instance has to stay last.
 */
#include "store/TimerManager.h"

#include <QSignalSpy>
#include <QtTest>

class TestTimerManager : public QObject {
    Q_OBJECT
private slots:
    void timers_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("interval");
        QTest::newRow("half minute") << 0 << 30000;
        QTest::newRow("five minutes") << 1 << 300000;
        QTest::newRow("ten minutes") << 2 << 600000;
        QTest::newRow("hour") << 3 << 3600000;
    }
    void timers() {
        QFETCH(int, index);
        QFETCH(int, interval);
        TimerManager* tm = TimerManager::Obj();
        // The order must match the index column of the table.
        QTimer* timers[] = {&tm->m_halfMinuteTimer, &tm->m_fiveMinuteTimer, &tm->m_tenMinuteTimer,
                            &tm->m_hourTimer};
        QTimer* timer = timers[index];
        QCOMPARE(timer->interval(), interval);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->parent(), static_cast<QObject*>(nullptr));
    }

    void oneInstance() {
        TimerManager* tm = TimerManager::Obj();
        QVERIFY(tm);
        QCOMPARE(TimerManager::Obj(), tm);
        QCOMPARE(TimerManager::obj, tm);
    }

    // A listener connected straight to a member's timeout() is called on every tick.
    void listenerRepeats() {
        QTimer& timer = TimerManager::Obj()->m_halfMinuteTimer;
        const int interval = timer.interval();
        // The real 30 seconds would outlast the 10 second wait. At 20 ms, three ticks take about
        // 60 ms.
        timer.setInterval(20);
        QSignalSpy spy(&timer, &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 3, 10000);
        // The timer lives on after this slot, so it gets its usual interval back.
        timer.setInterval(interval);
    }

    // Runs last: after deletion Obj() builds a fresh instance instead of returning the old one.
    void deletedAndRecreated() {
        delete TimerManager::Obj();
        // Deleting must also reset the static pointer, or Obj() would hand out the destroyed
        // instance.
        QCOMPARE(TimerManager::obj, static_cast<TimerManager*>(nullptr));
        TimerManager* tm = TimerManager::Obj();
        QVERIFY(tm);
        QVERIFY(tm->m_hourTimer.isActive());
        QCOMPARE(tm->m_hourTimer.interval(), 3600000);
        delete tm;
    }
};

QTEST_GUILESS_MAIN(TestTimerManager)
#include "tst_TimerManager.moc"
