// The downward side of the distributed network: accepting children and what they are told, their
// depth reports and the own depth.
#include "DNetManagerFixture.h"

#include "support/FakeSharedFiles.h"

#include <QMap>

using namespace DNetFixture;

namespace {

// A dash stands for a key that is not set, which keeps it apart from one holding 0 or an empty
// text.
QString KeyText(const char* i_key) {
    return Key(i_key).isNull() ? QString("-") : Key(i_key).asString();
}

// The server hears only whether the depth is above 0, not the depth itself. Going from 1 to 4
// therefore sends the same report twice.
QByteArray DepthReport(bool i_notZero) {
    return Report(SM_DNET_CHILD_DEPTH, WireBytes().u8(i_notZero ? 1 : 0));
}

} // namespace

// Each test starts a session, lets test peers connect as children and follows what comes of it in
// four places: the frames a child receives, the keys in the store, the reports to the server and
// the log. Child events arrive over real sockets, so the tests wait for the store or a peer to
// show one step before they take the next.
class TestDNetManagerChildren : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    // A new child hears the own level and the group leader, each only when there is one.
    void newChildIsTold_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QByteArray>("told");
        QTest::newRow("never had a parent") << "none" << DFrame(Level(0));
        // The own level is one more than the parent's: the parent announces 2, the child hears 3.
        QTest::newRow("parent with level and leader")
            << "adopted" << DFrame(Level(3)) + DFrame(Leader("boss"));
        // An adopted parent that said nothing still gives level 0 and an empty leader, and both
        // are sent. Without a parent no leader is sent at all.
        QTest::newRow("parent that announced nothing")
            << "silent parent" << DFrame(Level(0)) + DFrame(Leader(""));
        QTest::newRow("parent announced no level") << "no level" << DFrame(Leader("boss"));
        QTest::newRow("parent lost") << "lost" << DFrame(Level(0));
    }
    void newChildIsTold() {
        QFETCH(QString, state);
        QFETCH(QByteArray, told);
        Session s;
        QVERIFY(s.start());
        if (state != "none") {
            const QList<WireBytes> first =
                state == "silent parent" ? QList<WireBytes>() : QList<WireBytes>({Level(2), Leader("boss")});
            TestPeer* parent = s.adoptedParent("alice", first);
            QVERIFY(parent);
            if (state == "no level") {
                // The parent first announced level 2 and now takes it back with -1, which removes
                // the own level but leaves the leader. The wait makes sure the child connects only
                // after that.
                parent->sendFrame(Level(-1));
                QTRY_VERIFY(Key("dnet_level").isNull());
            } else if (state == "lost") {
                parent->close();
                QTRY_VERIFY(Key("dnet_parent_user").isNull());
            }
        }
        TestPeer* kid = s.child("kid");
        QVERIFY(kid);
        // The search is passed on to the child after everything it was told on connecting.
        // Comparing up to and including it shows that nothing extra was sent, which a check for
        // the expected frames alone could miss.
        const WireBytes sync = Search("sync", 1, "sync");
        s.testServer().send(SM_DNET_MESSAGE, sync);
        QTRY_COMPARE(kid->received(), told + DFrame(sync));
    }

    // The same user connects as a child again: the old socket is closed and its item, with its
    // depth report, goes without being handled as a lost child; the own depth stays.
    void sameUserConnectsAgain() {
        Session s;
        QVERIFY(s.start());
        QTcpSocket* firstSocket = nullptr;
        TestPeer* first = s.child("kid", &firstSocket);
        QVERIFY(first);
        // Turns null when the manager's socket object is deleted, so the test can tell deletion
        // from a mere close.
        QPointer<QTcpSocket> firstAlive(firstSocket);
        QTRY_COMPARE(first->received(), DFrame(Level(0)));
        first->sendFrame(Depth(4));
        QTRY_COMPARE(KeyText("dnet_child_depth"), QString("5"));
        // Also uses up this report, so that the last check of the test sees only what the second
        // connection causes.
        QCOMPARE(s.reports(), QList<QByteArray>({DepthReport(true)}));

        const int logStart = s.logSize();
        QTcpSocket* secondSocket = nullptr;
        TestPeer* second = s.child("kid", &secondSocket);
        QVERIFY(second);
        QVERIFY(first->waitForDisconnected());
        QTRY_VERIFY(firstAlive.isNull());
        const QStringList lines = s.logFrom(logStart);
        QVERIFY(lines.contains("Child connection already found, closing old connection."));
        // This line is logged when a child is lost in the ordinary way, so it must not appear for
        // a replaced one.
        QVERIFY(!lines.contains("Child socket closed"));
        QCOMPARE(d["dnet_child"]->itemCount(), 1ull);
        QCOMPARE(ChildOf("kid").value(), Value(secondSocket));
        QVERIFY(g("dnet_child").items("dnet_child_depth").empty());
        // The depth of 5 came from the first connection's report of 4. It stays although no child
        // item holds a depth any more, since only a new report works it out again.
        QCOMPARE(KeyText("dnet_child_depth"), QString("5"));
        QTRY_COMPARE(second->received(), DFrame(Level(0)));
        QCOMPARE(s.reports(), QList<QByteArray>());
    }

    // Depth reports, one step at a time: "a=3" is child a reporting 3, "-a" is child a leaving.
    // A child that stops reading is let go before its unsent frames pile up without end.
    void childThatStopsReading() {
        Session s;
        QVERIFY(s.start());
        QTcpSocket stuck;
        // Nothing reads this socket. Without the limit Qt would keep taking in data on its own,
        // and the manager's unsent bytes would never grow.
        stuck.setReadBufferSize(4096);
        stuck.connectToHost(QHostAddress::LocalHost, peerMessenger->ListeningPort());
        QVERIFY(stuck.waitForConnected(5000));
        stuck.write(PeerInit("stuck", "D"));
        QTRY_VERIFY(ChildOf("stuck").isNotNull());
        const int logStart = s.logSize();
        // Ten of these are over 90 MiB, and the loop ends early once the child has been let go.
        const WireBytes big = WireBytes().u8(3).u32(50).raw(QByteArray(9 * 1024 * 1024, 'z'));
        // Each message has been handled, and so forwarded, once the server's next one has.
        for (int n = 0; n < 10 && ChildOf("stuck").isNotNull(); ++n) {
            s.testServer().send(SM_DNET_MESSAGE, big);
            QVERIFY(Sync(s.server(), s.testServer()));
        }
        QTRY_VERIFY(ChildOf("stuck").isNull());
        QVERIFY(s.logFrom(logStart).contains("Child stuck is not reading, closing connection"));
    }

    void childDepth_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QList<QByteArray>>("reports");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("first report") << QStringList({"a=0"}) << "1" << QList<QByteArray>({DepthReport(true)})
                                      << QStringList({"New child depth is 1"});
        // The own depth is the largest reported depth plus one, here max(0, 3) + 1 = 4.
        QTest::newRow("a deeper second child")
            << QStringList({"a=0", "b=3"}) << "4" << QList<QByteArray>({DepthReport(true), DepthReport(true)})
            << QStringList({"New child depth is 1", "New child depth is 4"});
        // -1 + 1 = 0 means no depth: the key stays unset, and as it was unset before, nothing is
        // logged or reported.
        QTest::newRow("only child reports -1")
            << QStringList({"a=-1"}) << "-" << QList<QByteArray>() << QStringList();
        // Falling from 4 to 0 is a change, so the key is removed and the server gets a report of
        // 0.
        QTest::newRow("report replaced") << QStringList({"a=3", "a=-1"}) << "-"
                                         << QList<QByteArray>({DepthReport(true), DepthReport(false)})
                                         << QStringList({"New child depth is 4", "New child depth is 0"});
        // Neither b's report of 0 nor its leaving moves the depth of 3, so only a's two reports
        // show up.
        QTest::newRow("the shallower of two goes")
            << QStringList({"a=2", "b=0", "-b", "a=1"}) << "2"
            << QList<QByteArray>({DepthReport(true), DepthReport(true)})
            << QStringList({"New child depth is 3", "New child depth is 2"});
        // A child leaving does not lower the depth: it stays 3 and the server hears nothing.
        QTest::newRow("last child leaves")
            << QStringList({"a=2", "-a"}) << "3" << QList<QByteArray>({DepthReport(true)})
            << QStringList({"New child depth is 3"});
        // The sum no longer fits a signed 32-bit number, so it has to be made in a wider type.
        QTest::newRow("largest depth")
            << QStringList({"a=2147483647"}) << "2147483648" << QList<QByteArray>({DepthReport(true)})
            << QStringList({"New child depth is 2147483648"});
        QTest::newRow("most negative depth")
            << QStringList({"a=-2147483648"}) << "-" << QList<QByteArray>() << QStringList();
    }
    void childDepth() {
        QFETCH(QStringList, steps);
        QFETCH(QString, depth);
        QFETCH(QList<QByteArray>, reports);
        QFETCH(QStringList, lines);
        Session s;
        QVERIFY(s.start());
        const int logStart = s.logSize();
        QMap<QString, TestPeer*> kids;
        for (const QString& step : steps) {
            // Only a leading minus means leaving. In "a=-1" the name comes first, so the minus
            // belongs to the depth.
            if (step.startsWith('-')) {
                const QString name = step.mid(1);
                kids.value(name)->close();
                QTRY_VERIFY(ChildOf(name).isNull());
                continue;
            }
            const QString name = step.section('=', 0, 0);
            const qint32 reported = step.section('=', 1).toInt();
            // A child connects the first time it is named, and later steps use the same
            // connection. One that has left stays in the map, so a step list cannot bring it back.
            if (!kids.contains(name)) {
                TestPeer* kid = s.child(name);
                QVERIFY(kid);
                QTRY_COMPARE(kid->received(), DFrame(Level(0)));
                kids[name] = kid;
            }
            kids.value(name)->sendFrame(Depth(reported));
            // Reports from different children come over separate sockets with no order between
            // them. Waiting for each to be stored keeps the log lines and reports in the order of
            // the steps.
            QTRY_COMPARE(ChildOf(name).hasItem("dnet_child_depth").asString(), QString::number(reported));
        }
        QCOMPARE(KeyText("dnet_child_depth"), depth);
        QCOMPARE(s.reports(), reports);
        QCOMPARE(s.logFrom(logStart).filter("New child depth is"), lines);
    }

    // A child that reports its depth right behind its peer init: the report is read at the
    // hand-over, not left waiting for more bytes.
    void depthRightBehindThePeerInit() {
        Session s;
        QVERIFY(s.start());
        // The child sends nothing after this, so if its report were left unread, no later data
        // would bring it to light and the wait below would run out.
        TestPeer* kid = s.dialInChild("kid", DFrame(Depth(0)));
        QVERIFY(kid);
        QTRY_COMPARE(KeyText("dnet_child_depth"), QString("1"));
        QTRY_COMPARE(kid->received(), DFrame(Level(0)));
        QCOMPARE(s.reports(), QList<QByteArray>({DepthReport(true)}));
    }

    // Other codes from a child are logged and passed over; a depth that cannot be read closes it.
    void childMessagesOtherThanDepth() {
        Session s;
        QVERIFY(s.start());
        QTcpSocket* ours = nullptr;
        TestPeer* kid = s.child("kid", &ours);
        QVERIFY(kid);
        QPointer<QTcpSocket> alive(ours);
        kid->sendFrame(WireBytes().u8(9).u32(5));
        // That this report gets through shows that the unknown frame was skipped whole and the
        // connection kept.
        kid->sendFrame(Depth(1));
        QTRY_COMPARE(KeyText("dnet_child_depth"), QString("2"));
        const QStringList lines = s.logFrom(0);
        QVERIFY(lines.contains("Received message from child, code 9"));
        QVERIFY(lines.contains("Received child depth 1 from kid"));

        // A depth message with two bytes where four are needed.
        kid->sendFrame(WireBytes().u8(7).u16(1));
        QVERIFY(kid->waitForDisconnected());
        QTRY_VERIFY(ChildOf("kid").isNull());
        QVERIFY(s.logFrom(0).contains("Child socket closed"));
        QTRY_VERIFY(alive.isNull());
        // The only child that reported is gone, yet the depth of 2 stays, as when a child leaves
        // by itself.
        QCOMPARE(KeyText("dnet_child_depth"), QString("2"));
    }
};

QTEST_GUILESS_MAIN(TestDNetManagerChildren)
#include "tst_DNetManagerChildren.moc"
