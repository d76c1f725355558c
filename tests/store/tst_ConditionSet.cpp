/*
 * Pins down when a set of named conditions signals: only when the combined result changes, not at
 * each change of a single condition. Signal spies count BecameTrue and BecameFalse while
 * conditions are added and set, so each expected count is a running total since its spy was
 * created.
 */
#include "store/ConditionSet.h"

#include <QSignalSpy>
#include <QtTest>

class TestConditionSet : public QObject {
    Q_OBJECT
private slots:
    void transitions() {
        ConditionSet set;
        QSignalSpy becameTrue(&set, &ConditionSet::BecameTrue);
        QSignalSpy becameFalse(&set, &ConditionSet::BecameFalse);

        set.AddCondition("a", false);
        // "a" is still false, so adding a true condition leaves the combined result false and
        // nothing is reported.
        set.AddCondition("b", true);
        QCOMPARE(becameTrue.count(), 0);
        QCOMPARE(becameFalse.count(), 0);

        set.SetCondition("a", true);
        QCOMPARE(becameTrue.count(), 1);
        // Setting the value it already has is no change, so the count stays at 1.
        set.SetCondition("a", true);
        QCOMPARE(becameTrue.count(), 1);
        QCOMPARE(becameFalse.count(), 0);

        set.SetCondition("b", false);
        QCOMPARE(becameFalse.count(), 1);
        // The set is already false because of "b"; a second false condition must not signal again.
        set.SetCondition("a", false);
        QCOMPARE(becameFalse.count(), 1);

        // Back to all true only when every condition is true again.
        set.SetCondition("b", true);
        QCOMPARE(becameTrue.count(), 1);
        set.SetCondition("a", true);
        QCOMPARE(becameTrue.count(), 2);
        QCOMPARE(becameFalse.count(), 1);
    }

    void unknownNameIgnored() {
        ConditionSet set;
        set.AddCondition("a", true);
        // The spies start after "a" is added, so the signal from that first true condition is not
        // counted.
        QSignalSpy becameTrue(&set, &ConditionSet::BecameTrue);
        QSignalSpy becameFalse(&set, &ConditionSet::BecameFalse);
        set.SetCondition("never added", false);
        QCOMPARE(becameFalse.count(), 0);
        // Had the name been added, the set would now be all true only after setting it true.
        set.SetCondition("a", false);
        QCOMPARE(becameFalse.count(), 1);
        set.SetCondition("a", true);
        QCOMPARE(becameTrue.count(), 1);
    }

    void addExistingKeepsOldValue() {
        ConditionSet set;
        QSignalSpy becameTrue(&set, &ConditionSet::BecameTrue);
        set.AddCondition("a", false);
        // Had this call overwritten the value, the set would have become true and BecameTrue would
        // be counted here.
        set.AddCondition("a", true);
        QCOMPARE(becameTrue.count(), 0);
        // Still false: setting it true is a change.
        set.SetCondition("a", true);
        QCOMPARE(becameTrue.count(), 1);
    }

    void firstConditionAdded_data() {
        QTest::addColumn<bool>("value");
        QTest::addColumn<int>("becameTrue");
        // A set that has not reported yet signals on its first true condition, although no
        // condition was false before.
        QTest::newRow("true reports at once") << true << 1;
        QTest::newRow("false reports nothing") << false << 0;
    }
    void firstConditionAdded() {
        QFETCH(bool, value);
        QFETCH(int, becameTrue);
        ConditionSet set;
        QSignalSpy trueSpy(&set, &ConditionSet::BecameTrue);
        QSignalSpy falseSpy(&set, &ConditionSet::BecameFalse);
        set.AddCondition("a", value);
        QCOMPARE(trueSpy.count(), becameTrue);
        QCOMPARE(falseSpy.count(), 0);
    }

    // An empty set counts as all true.
    void emptySetIsAllTrue() {
        ConditionSet set;
        QSignalSpy becameTrue(&set, &ConditionSet::BecameTrue);
        set.CheckIfTrue();
        QCOMPARE(becameTrue.count(), 1);
        // The true state was reported by the first call, so asking again stays silent.
        set.CheckIfTrue();
        QCOMPARE(becameTrue.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestConditionSet)
#include "tst_ConditionSet.moc"
