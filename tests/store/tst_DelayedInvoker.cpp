#include "store/DelayedInvoker.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <new>
#include <vector>

namespace {

// Counts its calls in a record that outlives it.
class Target : public QObject {
    Q_OBJECT
public:
    explicit Target(int* ip_calls, QElapsedTimer* ip_clock = nullptr) : mp_calls(ip_calls), mp_clock(ip_clock) {}
    std::vector<qint64> m_times;
    int m_again = 0;  // how many more times onAgain asks for itself

public slots:
    void onPing()
    {
        ++*mp_calls;
        if (mp_clock)
            m_times.push_back(mp_clock->elapsed());
    }
    void onAgain()
    {
        ++*mp_calls;
        if (m_again-- > 0)
            delayedInvoker->Invoke(this, "1onAgain()", 50);
    }

private:
    int* mp_calls;
    QElapsedTimer* mp_clock;
};

// Reads the pending calls.
class Invoker : public DelayedInvoker {
public:
    // The two maps must agree; a mismatch shows as a count no test expects.
    size_t pending() const
    {
        if (m_timersByTarget.size() != m_targetsByTimer.size())
            return size_t(-1);
        return m_timersByTarget.size();
    }
    int timers() const { return findChildren<QTimer*>().size(); }
};

}  // namespace

class TestDelayedInvoker : public QObject {
    Q_OBJECT
private slots:
    void setsGlobalPointer()
    {
        Invoker invoker;
        QCOMPARE(delayedInvoker, static_cast<DelayedInvoker*>(&invoker));
    }

    // Later requests while one is pending neither add a call nor move the deadline.
    void firstDeadlineStands()
    {
        Invoker invoker;
        int calls = 0;
        QElapsedTimer clock;
        Target target(&calls, &clock);
        clock.start();
        invoker.Invoke(&target, "1onPing()", 1000);
        QTest::qWait(400);
        invoker.Invoke(&target, "1onPing()", 1000);
        QTest::qWait(500);
        const qint64 third = clock.elapsed();
        if (calls > 0) {
            // A timer may fire up to 5% early; anything before that is a fault.
            QVERIFY2(target.m_times[0] >= 950, qPrintable(QString::number(target.m_times[0])));
            QSKIP("event loop too slow to place the third request before the first deadline");
        }
        invoker.Invoke(&target, "1onPing()", 1000);
        QCOMPARE(invoker.pending(), size_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10000);
        QVERIFY2(target.m_times[0] >= 950, qPrintable(QString::number(target.m_times[0])));
        // A deadline moved by the third request could not come before third + 950 ms.
        QVERIFY2(target.m_times[0] < third + 950,
                 qPrintable(QString("%1 vs %2").arg(target.m_times[0]).arg(third)));
        QCOMPARE(invoker.pending(), size_t(0));
        QTest::qWait(1500);
        QCOMPARE(calls, 1);
        QCOMPARE(invoker.timers(), 0);
    }

    // The entries are gone before the slot runs, so the slot can ask for itself again.
    void slotInvokesItselfAgain()
    {
        Invoker invoker;
        int calls = 0;
        Target target(&calls);
        target.m_again = 2;
        invoker.Invoke(&target, "1onAgain()", 50);
        QTRY_COMPARE_WITH_TIMEOUT(calls, 3, 10000);
        QCOMPARE(invoker.pending(), size_t(0));
        QTest::qWait(200);
        QCOMPARE(calls, 3);
    }

    void sameSlotOnTwoObjects()
    {
        Invoker invoker;
        int callsA = 0, callsB = 0;
        Target a(&callsA), b(&callsB);
        invoker.Invoke(&a, "1onPing()", 50);
        invoker.Invoke(&b, "1onPing()", 50);
        invoker.Invoke(&a, "1onPing()", 50);
        QCOMPARE(invoker.pending(), size_t(2));
        QTRY_COMPARE_WITH_TIMEOUT(callsA + callsB, 2, 10000);
        QCOMPARE(callsA, 1);
        QCOMPARE(callsB, 1);
        QCOMPARE(invoker.pending(), size_t(0));
    }

    void differentSlotsOnOneObject()
    {
        Invoker invoker;
        int calls = 0;
        Target target(&calls);
        invoker.Invoke(&target, "1onPing()", 50);
        invoker.Invoke(&target, "1onAgain()", 50);
        QCOMPARE(invoker.pending(), size_t(2));
        QTRY_COMPARE_WITH_TIMEOUT(calls, 2, 10000);
        QCOMPARE(invoker.pending(), size_t(0));
    }

    void targetDestroyedBeforeExpiry()
    {
        Invoker invoker;
        int calls = 0;
        Target* target = new Target(&calls);
        invoker.Invoke(target, "1onPing()", 100);
        invoker.Invoke(target, "1onAgain()", 100);
        delete target;
        QCOMPARE(invoker.pending(), size_t(0));
        QTest::qWait(400);
        QCOMPARE(calls, 0);
        QCOMPARE(invoker.timers(), 0);
    }

    // A new object built where a destroyed one with a pending call lived gets its own call.
    void newObjectAtReusedAddress()
    {
        Invoker invoker;
        int oldCalls = 0, newCalls = 0;
        alignas(Target) unsigned char storage[sizeof(Target)];
        Target* old = new (storage) Target(&oldCalls);
        invoker.Invoke(old, "1onPing()", 100);
        old->~Target();
        Target* fresh = new (storage) Target(&newCalls);
        invoker.Invoke(fresh, "1onPing()", 100);
        QCOMPARE(invoker.pending(), size_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(newCalls, 1, 10000);
        QCOMPARE(oldCalls, 0);
        fresh->~Target();
    }

    // A slot the target lacks leaves only the clean-up connection, which still empties the maps.
    void unknownSlotCleansUp()
    {
        Invoker invoker;
        int calls = 0;
        Target target(&calls);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such slot .*noSuchSlot\\(\\)"));
        invoker.Invoke(&target, "1noSuchSlot()", 50);
        QCOMPARE(invoker.pending(), size_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(invoker.pending(), size_t(0), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(invoker.timers(), 0, 10000);
        QCOMPARE(calls, 0);
    }
};

QTEST_GUILESS_MAIN(TestDelayedInvoker)
#include "tst_DelayedInvoker.moc"
