// Whether the client can take children: the server's two figures, the own upload speed, and the
// number of children at each login.
#include "DNetManagerFixture.h"

#include "support/FakeSharedFiles.h"

using namespace DNetFixture;

// Drives a session against a test server and checks when the client offers itself as a parent. The
// minimum speed and the ratio arrive as server messages, the upload speed as a global setting, and
// children connect as test peers. Once Sync has seen the server's messages handled, the tests read
// the log and the reports the server got. Reading the reports uses them up, so each check covers
// only what was sent since the one before.
class TestDNetManagerCapacity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    // The decision from the server's two figures, the own upload speed and the number of
    // children; -1 for a figure means the server has not sent it, a null speed that it is unset.
    void canTakeChildren_data() {
        QTest::addColumn<int>("minSpeed");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("detail");
        const QString capacity("Currently have %1 child connections, max capacity %2");
        const QString below("Below minimum parent speed, so no.");

        // Capacity is speed * 10 / (ratio * 1024), rounded down: 102400 * 10 / (50 * 1024) = 20.
        QTest::newRow("the example") << 50 << 50 << "102400" << 0 << "yes" << capacity.arg(0).arg(20);
        // The minimum is compared as 50 * 1024 = 51200. Reaching it is enough, one less is not.
        QTest::newRow("exactly the minimum") << 50 << 50 << "51200" << 0 << "yes" << capacity.arg(0).arg(10);
        QTest::newRow("just below the minimum") << 50 << 50 << "51199" << 0 << "no" << below;
        // 2048 * 10 / (10 * 1024) = 2, so one child leaves room. At half the speed the capacity is
        // 1, and a count equal to the capacity is already a no.
        QTest::newRow("children one below capacity")
            << 0 << 10 << "2048" << 1 << "yes" << capacity.arg(1).arg(2);
        QTest::newRow("children at capacity") << 0 << 10 << "1024" << 1 << "no" << capacity.arg(1).arg(1);
        QTest::newRow("capacity rounds down to 0") << 0 << 1 << "100" << 0 << "no" << capacity.arg(0).arg(0);
        QTest::newRow("speed times 10 beyond 32 bits")
            << 1 << 1 << "2147483647" << 0 << "yes" << capacity.arg(0).arg(20971519);
        // In 32 bits this product would wrap to -1024, and the speed would wrongly pass the
        // minimum.
        QTest::newRow("minimum times 1024 beyond 32 bits")
            << 2147483647 << 1 << "2147483647" << 0 << "no" << below;
        // Here speed * 10 does not fit 64 bits, yet dividing by 1024 first and dropping the
        // remainder would end in 910 instead of 919.
        QTest::newRow("largest speed") << 0 << 1 << "9223372036854775807" << 0 << "yes"
                                       << capacity.arg(0).arg(QString("90071992547409919"));
        QTest::newRow("ratio 0") << 0 << 0 << "102400" << 0 << "no"
                                 << "Parent speed connection ratio 0 is not usable, so no.";
        QTest::newRow("negative ratio") << 0 << -5 << "102400" << 0 << "no"
                                        << "Parent speed connection ratio -5 is not usable, so no.";
        // With any of the three inputs missing nothing is decided: no log line and no report, not
        // even a no.
        QTest::newRow("no minimum from the server") << -1 << 50 << "102400" << 0 << "silent"
                                                    << "";
        QTest::newRow("no ratio from the server") << 50 << -1 << "102400" << 0 << "silent"
                                                  << "";
        QTest::newRow("no upload speed") << 50 << 50 << QString() << 0 << "silent"
                                         << "";
    }
    void canTakeChildren() {
        QFETCH(int, minSpeed);
        QFETCH(int, ratio);
        QFETCH(QString, speed);
        QFETCH(int, children);
        QFETCH(QString, verdict);
        QFETCH(QString, detail);
        Session s;
        QVERIFY(s.start());
        for (int i = 0; i < children; ++i)
            QVERIFY(s.child(QString("kid%1").arg(i)));
        // Taken after the children are in, so that only lines caused by the figures below are
        // checked.
        const int logStart = s.logSize();
        if (!speed.isNull())
            SetGlobal("upload_speed", Value(speed));
        if (minSpeed != -1)
            s.testServer().send(SM_SET_PARENT_MIN_SPEED, WireBytes().i32(minSpeed));
        if (ratio != -1)
            s.testServer().send(SM_SET_PARENT_SPEED_CONNECTION_RATIO, WireBytes().i32(ratio));
        QVERIFY(Sync(s.server(), s.testServer()));

        const QStringList lines = s.logFrom(logStart);
        QCOMPARE(lines.contains("Determining whether we can accept child connections."), verdict != "silent");
        // A first no is not reported, because the client starts out as not taking children.
        QCOMPARE(s.reports(),
                 verdict == "yes" ? QList<QByteArray>({CanParentReport(true)}) : QList<QByteArray>());
        if (verdict == "silent")
            return;
        QVERIFY2(lines.contains(detail), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(verdict == "yes" ? "Status changed, sending notification."
                                                : "No status change, not notifying."));
    }

    // The own upload speed is watched: every new value is worked through again, and the server
    // hears only changes of the answer.
    void uploadSpeedChanges() {
        Session s;
        QVERIFY(s.start());
        s.testServer().send(SM_SET_PARENT_MIN_SPEED, WireBytes().i32(50));
        s.testServer().send(SM_SET_PARENT_SPEED_CONNECTION_RATIO, WireBytes().i32(50));
        QVERIFY(Sync(s.server(), s.testServer()));
        // Both figures are there, but without an upload speed there is no answer yet.
        QCOMPARE(s.reports(), QList<QByteArray>());
        FakeSharedFiles::SetUploadSpeed(102400);
        QCOMPARE(s.reports(), QList<QByteArray>({CanParentReport(true)}));
        // The capacity doubles from 20 to 40, but the answer stays yes, so nothing is sent.
        FakeSharedFiles::SetUploadSpeed(204800);
        QCOMPARE(s.reports(), QList<QByteArray>());
        FakeSharedFiles::SetUploadSpeed(1000);
        QCOMPARE(s.reports(), QList<QByteArray>({CanParentReport(false)}));
    }

    // Children coming and going change nothing by themselves; each login works the answer out
    // again, and a yes is sent again after every login.
    void childrenCountAtTheNextLogin() {
        Session s;
        QVERIFY(s.start());
        // 1024 * 10 / (10 * 1024) = 1, so a single child fills the capacity.
        SetGlobal("upload_speed", Value("1024"));
        s.testServer().send(SM_SET_PARENT_MIN_SPEED, WireBytes().i32(0));
        s.testServer().send(SM_SET_PARENT_SPEED_CONNECTION_RATIO, WireBytes().i32(10));
        QVERIFY(Sync(s.server(), s.testServer()));
        QCOMPARE(s.reports(), QList<QByteArray>({CanParentReport(true)}));

        TestPeer* kid = s.child("kid");
        QVERIFY(kid);
        QCOMPARE(s.reports(), QList<QByteArray>());
        QVERIFY(s.relogin());
        // The child makes the answer no, and a no right after a login is not sent.
        QCOMPARE(s.reports(), kLoginWithoutParent);

        kid->close();
        // The child must be gone from the store before the next login, or it would still be
        // counted.
        QTRY_VERIFY(ChildOf("kid").isNull());
        QCOMPARE(s.reports(), QList<QByteArray>());
        QVERIFY(s.relogin());
        QCOMPARE(s.reports(), kLoginWithoutParent + QList<QByteArray>({CanParentReport(true)}));
        // Nothing has changed since the last login. The yes must still go out, so the answer sent
        // before may not suppress it.
        QVERIFY(s.relogin());
        QCOMPARE(s.reports(), kLoginWithoutParent + QList<QByteArray>({CanParentReport(true)}));
    }
};

QTEST_GUILESS_MAIN(TestDNetManagerCapacity)
#include "tst_DNetManagerCapacity.moc"
