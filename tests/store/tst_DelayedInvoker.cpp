#include "store/DelayedInvoker.h"
#include "support/DelayedInvokerReader.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <new>

namespace {

// Counts its calls in a record that outlives it.
class Target : public QObject {
    Q_OBJECT
public:
    explicit Target(int* ip_calls) : mp_calls(ip_calls) {}
    int m_again = 0; // how many more times onAgain asks for itself
    int m_againMs = 50;

public slots:
    void onPing() { ++*mp_calls; }
    void onAgain() {
        ++*mp_calls;
        if (m_again-- > 0)
            delayedInvoker->Invoke(this, "1onAgain()", m_againMs);
    }

private:
    int* mp_calls;
};

using Invoker = DelayedInvokerReader;

void Expire(QTimer* ip_timer) {
    DelayedInvokerReader::expire(ip_timer);
}

// Requests far longer than any test runs: only Expire ends them.
constexpr int kNever = 3600 * 1000;

} // namespace

class TestDelayedInvoker : public QObject {
    Q_OBJECT
private slots:
    void setsGlobalPointer() {
        Invoker invoker;
        QCOMPARE(delayedInvoker, static_cast<DelayedInvoker*>(&invoker));
    }

    // Later requests while one is pending neither add a call nor move the deadline.
    void firstDeadlineStands() {
        Invoker invoker;
        int calls = 0;
        Target target(&calls);
        invoker.Invoke(&target, "1onPing()", kNever);
        QPointer<QTimer> timer = invoker.onlyTimer();
        QVERIFY(timer);
        QVERIFY(timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), kNever);
        // Held still by the test: a restart by a later request would show as an active timer.
        timer->stop();
        invoker.Invoke(&target, "1onPing()", kNever);
        invoker.Invoke(&target, "1onPing()", 10);
        QCOMPARE(invoker.pending(), size_t(1));
        QCOMPARE(invoker.onlyTimer(), timer.data());
        QCOMPARE(timer->interval(), kNever);
        QVERIFY(!timer->isActive());
        QCOMPARE(calls, 0);

        Expire(timer);
        QCOMPARE(calls, 1);
        QCOMPARE(invoker.pending(), size_t(0));
        // The timer goes too, so no second call can come.
        QTRY_VERIFY(timer.isNull());
        QCOMPARE(invoker.timers(), 0);
        QCOMPARE(calls, 1);
    }

    // The real timer fires on its own.
    void firesAfterTheDelay() {
        Invoker invoker;
        int calls = 0;
        Target target(&calls);
        invoker.Invoke(&target, "1onPing()", 20);
        QCOMPARE(calls, 0);
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10000);
        QCOMPARE(invoker.pending(), size_t(0));
        QTRY_COMPARE(invoker.timers(), 0);
    }

    // The entries are gone before the slot runs, so the slot can ask for itself again.
    void slotInvokesItselfAgain() {
        Invoker invoker;
        int calls = 0;
        Target target(&calls);
        target.m_again = 2;
        target.m_againMs = kNever;
        invoker.Invoke(&target, "1onAgain()", kNever);
        for (int call = 1; call <= 3; ++call) {
            QTRY_VERIFY(invoker.onlyTimer());
            Expire(invoker.onlyTimer());
            QCOMPARE(calls, call);
            // Asked again from inside the slot, except after the last call.
            QCOMPARE(invoker.pending(), size_t(call < 3 ? 1 : 0));
        }
        QTRY_COMPARE(invoker.timers(), 0);
        QCOMPARE(calls, 3);
    }

    void sameSlotOnTwoObjects() {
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

    void differentSlotsOnOneObject() {
        Invoker invoker;
        int calls = 0;
        Target target(&calls);
        invoker.Invoke(&target, "1onPing()", 50);
        invoker.Invoke(&target, "1onAgain()", 50);
        QCOMPARE(invoker.pending(), size_t(2));
        QTRY_COMPARE_WITH_TIMEOUT(calls, 2, 10000);
        QCOMPARE(invoker.pending(), size_t(0));
    }

    void targetDestroyedBeforeExpiry() {
        Invoker invoker;
        int calls = 0;
        Target* target = new Target(&calls);
        invoker.Invoke(target, "1onPing()", 100);
        invoker.Invoke(target, "1onAgain()", 100);
        delete target;
        QCOMPARE(invoker.pending(), size_t(0));
        // Stopped at once and deleted soon: no timer is left that could call.
        for (QTimer* timer : invoker.findChildren<QTimer*>())
            QVERIFY(!timer->isActive());
        QTRY_COMPARE(invoker.timers(), 0);
        QCOMPARE(calls, 0);
    }

    // A new object built where a destroyed one with a pending call lived gets its own call.
    void newObjectAtReusedAddress() {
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
    void unknownSlotCleansUp() {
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
