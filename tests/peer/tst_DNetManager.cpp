// The upward side of the distributed network: possible parents, candidates and adoption, what the
// parent sends, searches relayed by the server, the silent parent, frame lengths, and the reports
// to the server at each step.
#include "DNetManagerFixture.h"

#include "support/FakeSharedFiles.h"

#include <limits>

using namespace DNetFixture;

namespace {

// Takes a single candidate item of the user, so it suits tests where that user has one candidate.
// With two sockets of the same name it would not tell which one is meant.
Item CandidateOf(const char* i_user) {
    return d["user"]->hasItem(Value(i_user)).items("dnet_parent_candidate").item();
}

// The order matters, because the tests compare whole lists. The 1 in the first report means that
// there is no parent, the leader falls back to the own name "me", and the level returns to 0. The
// same three frames are expected after losing a parent and at a login without one.
const QList<QByteArray> kParentLost = {Report(SM_SEND_DISTRIBUTIONS, WireBytes().u8(1)),
                                       Report(SM_DNET_GROUP_LEADER, WireBytes().text("me")),
                                       Report(SM_DNET_LEVEL, WireBytes().i32(0))};

} // namespace

// Each test or data row builds its own Session, so no connection or stored state carries over.
// Effects that arrive through sockets are awaited with the QTRY macros or a signal spy. That
// something did not happen is checked only after a later message or a server round trip has come
// through, since an immediate check could pass too early.
class TestDNetManager : public QObject {
    Q_OBJECT
private slots:
    // Done once for the whole class; Session::start() resets the store's contents again for each
    // test.
    void initTestCase() { PrepareStore(); }

    // Possible parents from the server, both dialled by the peer messenger; the first candidate to
    // deliver a search becomes the parent and the other is closed.
    void adoptsTheFirstCandidateThatSearches() {
        Session s;
        QVERIFY(s.start());
        FakeSharedFiles shares;
        TestPeer alice;
        TestPeer bob;
        QVERIFY(alice.listen() && bob.listen());
        // The child is connected before there is a parent, so its stream begins with level 0, and
        // everything the adoption sends down can be checked after that.
        TestPeer* kid = s.dialInChild("kid");
        QVERIFY(kid);
        QTRY_COMPARE(kid->received(), DFrame(Level(0)));
        QSignalSpy searches(&s.manager(), &DNetManager::DNetSearchRequest);

        const int logStart = s.logSize();
        s.testServer().send(SM_POSSIBLE_PARENTS, WireBytes()
                                                     .u32(3)
                                                     .text("alice")
                                                     .u32(0x7f000001)
                                                     .i32(alice.port())
                                                     .text("bob")
                                                     .u32(0x7f000001)
                                                     .i32(bob.port())
                                                     .text("alice")
                                                     .u32(0x7f000001)
                                                     .i32(alice.port()));
        QVERIFY(alice.waitForAccepted() && bob.waitForAccepted());
        // The client introduces itself with its own name and type "D" and sends nothing more,
        // because received() is compared as a whole.
        QTRY_COMPARE(alice.received(), PeerInit("me", "D"));
        QTRY_COMPARE(bob.received(), PeerInit("me", "D"));
        // Two candidates from three entries, as the repeated alice adds none.
        QTRY_COMPARE(d["dnet_parent_candidate"]->itemCount(), 2ull);
        QVERIFY(d["user"]->hasItem("alice").isConnected("attempted_dnet_connection"));
        QVERIFY(d["user"]->hasItem("bob").isConnected("attempted_dnet_connection"));

        // A candidate's level is stored plus one, the level this client would have beneath it: 2
        // from alice becomes 3, and 7 from bob becomes 8. Both stay on the candidate item until
        // one of them is adopted.
        alice.sendFrame(Level(2));
        alice.sendFrame(Leader("boss"));
        bob.sendFrame(Level(7));
        QTRY_COMPARE(CandidateOf("alice").hasItem("dnet_candidate_leader").asString(), QString("boss"));
        QTRY_COMPARE(CandidateOf("bob").hasItem("dnet_candidate_level").asString(), QString("8"));
        QCOMPARE(CandidateOf("alice").hasItem("dnet_candidate_level").asString(), QString("3"));
        // Reading the reports makes a round trip to the server first, so an empty list shows that
        // candidates' levels and leaders are not reported before an adoption. It also clears the
        // frames for the next check.
        QCOMPARE(s.reports(), QList<QByteArray>());

        // This one search does two things: it makes alice the parent, and it is handled as a
        // search like those that follow. It must not be swallowed by the adoption.
        alice.sendFrame(Search("carol", 42, "blue train"));
        QTRY_COMPARE(searches.size(), 1);
        QCOMPARE(searches.first(), QVariantList({"carol", 42u, "blue train"}));
        QCOMPARE(shares.searchRequests.size(), 1);
        QCOMPARE(shares.searchRequests.first().text, QString("blue train"));
        QVERIFY(bob.waitForDisconnected());
        // Nothing is left in the list: bob was closed, and alice is now recorded under the parent
        // keys instead.
        QCOMPARE(d["dnet_parent_candidate"]->itemCount(), 0ull);
        QCOMPARE(Key("dnet_parent_user").asString(), QString("alice"));
        QCOMPARE(Key("dnet_level").asString(), QString("3"));
        QCOMPARE(Key("dnet_group_leader").asString(), QString("boss"));

        // The child hears the new level, then the leader, then the search itself.
        const QByteArray toKid =
            DFrame(Level(3)) + DFrame(Leader("boss")) + DFrame(Search("carol", 42, "blue train"));
        // The comparison covers all bytes since the child connected, so a repeated level or a
        // search sent ahead of the leader would fail it as well.
        QTRY_COMPARE(kid->received(), DFrame(Level(0)) + toKid);
        // An adoption reports level, leader and then 0 for having a parent. A login reports the
        // same three facts in another order, so the two expected lists can't be swapped.
        QCOMPARE(s.reports(), QList<QByteArray>({Report(SM_DNET_LEVEL, WireBytes().i32(3)),
                                                 Report(SM_DNET_GROUP_LEADER, WireBytes().text("boss")),
                                                 Report(SM_SEND_DISTRIBUTIONS, WireBytes().u8(0))}));
        // The lines are matched as exact text, so rewording a log message in the manager breaks
        // these checks.
        const QStringList lines = s.logFrom(logStart);
        QVERIFY(lines.contains("Received possible parents list, 3 entries"));
        QCOMPARE(lines.count("Already attempted parent connection to alice, skipping"), 1);
        QVERIFY(
            lines.contains("Received first search request from parent candidate alice, adopting as parent."));
        QVERIFY(lines.contains("Level recorded as 3."));
        QVERIFY(lines.contains("Group leader recorded as boss."));

        // With a parent, further lists are not looked at.
        s.testServer().send(SM_POSSIBLE_PARENTS, WireBytes().u32(1).text("dave").u32(0x7f000001).i32(1));
        // Waits until the client has worked through the list; without this, the check that dave
        // was not attempted could pass before the list was read.
        QVERIFY(Sync(s.server(), s.testServer()));
        QVERIFY(s.logFrom(logStart).contains(
            "Received possible parents list, but already have a parent. Not processing."));
        // The mark that alice and bob received when they were dialled is absent here, so the
        // ignored list started no connection.
        QVERIFY(!d["user"]->hasItem("dave").isConnected("attempted_dnet_connection"));
        QVERIFY(alice.isConnected());
    }

    // Both routes of one attempt deliver a socket of the same user; a candidate that closes while
    // seeking goes; a candidate that arrives once there is a parent is turned away.
    void candidatesOfOneUserAndLateCandidates() {
        Session s;
        QVERIFY(s.start());
        QTcpSocket* firstSocket = nullptr;
        QTcpSocket* secondSocket = nullptr;
        TestPeer* first = s.candidate("alice", &firstSocket);
        TestPeer* second = s.candidate("alice", &secondSocket);
        TestPeer* bob = s.candidate("bob");
        QVERIFY(first && second && bob);
        // The QPointer turns null when the socket object is destroyed, which shows that the
        // manager frees a socket it rejects and does not merely close it.
        QPointer<QTcpSocket> firstAlive(firstSocket);
        QCOMPARE(d["user"]->hasItem("alice").itemCount("dnet_parent_candidate"), 2ull);

        // Of three candidates two remain, both of them alice's sockets.
        bob->close();
        QTRY_COMPARE(d["dnet_parent_candidate"]->itemCount(), 2ull);
        QTRY_VERIFY(s.logFrom(0).contains("Parent candidate socket closed"));

        // The socket that arrived second sends the search, so what decides is which one delivers a
        // search and not which came first.
        second->sendFrame(Search("carol", 1, "x"));
        QVERIFY(first->waitForDisconnected());
        QTRY_VERIFY(firstAlive.isNull());
        // Both sockets belong to alice, so the user name could not tell them apart. The store
        // keeps the socket's address as a decimal number, and that identifies the one adopted.
        QCOMPARE(Key("dnet_parent_socket").asString(),
                 QString::number(reinterpret_cast<quintptr>(secondSocket)));
        QCOMPARE(d["dnet_parent_candidate"]->itemCount(), 0ull);

        QTcpSocket* lateSocket = nullptr;
        TestPeer* late = s.candidate("erin", &lateSocket);
        QPointer<QTcpSocket> lateAlive(lateSocket);
        // No wait is needed here: the fixture emits the messenger's signal directly, and the
        // rejection is logged before candidate() returns. The socket's deletion comes later and is
        // awaited below.
        QVERIFY(s.logFrom(0).contains("Rejecting, already have parent"));
        QCOMPARE(d["dnet_parent_candidate"]->itemCount(), 0ull);
        QTRY_VERIFY(lateAlive.isNull());
        QVERIFY(late->waitForDisconnected());
        QVERIFY(second->isConnected());
    }

    // What the adopted parent sends next (own level 3 and leader "boss" after the adoption).
    void parentMessages_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("level"); // "-" when the key has no value
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QList<QByteArray>>("reports");
        QTest::addColumn<QByteArray>("toChild");
        const qint32 largest = std::numeric_limits<qint32>::max();

        // The parent's 2 gives the own level 3, which is what it already was, so neither the
        // server nor the child is told again.
        QTest::newRow("level unchanged") << DFrame(Level(2)) << false << "3"
                                         << "boss" << QList<QByteArray>() << QByteArray();
        QTest::newRow("lower level") << DFrame(Level(1)) << false << "2"
                                     << "boss"
                                     << QList<QByteArray>({Report(SM_DNET_LEVEL, WireBytes().i32(2))})
                                     << DFrame(Level(2));
        QTest::newRow("higher level")
            << DFrame(Level(5)) << false << "6"
            << "boss" << QList<QByteArray>({Report(SM_DNET_LEVEL, WireBytes().i32(6))}) << DFrame(Level(6));
        // The value -1 is passed on as it is and not raised to 0. The key loses its value, while
        // server and child both receive -1.
        QTest::newRow("no level") << DFrame(Level(-1)) << false << "-"
                                  << "boss" << QList<QByteArray>({Report(SM_DNET_LEVEL, WireBytes().i32(-1))})
                                  << DFrame(Level(-1));
        // Adding one to 2147483647 would overflow the signed 32-bit level, so the value is kept
        // and still goes out as a change from 3.
        QTest::newRow("largest level stays largest")
            << DFrame(Level(largest)) << false << QString::number(largest) << "boss"
            << QList<QByteArray>({Report(SM_DNET_LEVEL, WireBytes().i32(largest))}) << DFrame(Level(largest));
        QTest::newRow("leader unchanged") << DFrame(Leader("boss")) << false << "3"
                                          << "boss" << QList<QByteArray>() << QByteArray();
        QTest::newRow("new leader") << DFrame(Leader("zed")) << false << "3"
                                    << "zed"
                                    << QList<QByteArray>(
                                           {Report(SM_DNET_GROUP_LEADER, WireBytes().text("zed"))})
                                    << DFrame(Leader("zed"));
        // The length 8 is given explicitly because the data starts with a zero byte, at which a
        // plain C string would end. The body is meant to pass through without being interpreted.
        const WireBytes otherKind = WireBytes().u8(3).u32(50).raw(QByteArray("\x00\x01opaque", 8));
        QTest::newRow("other search kind, forwarded as it is")
            << DFrame(otherKind) << false << "3"
            << "boss" << QList<QByteArray>() << DFrame(otherKind);
        QTest::newRow("unknown code") << DFrame(WireBytes().u8(9).u32(1)) << false << "3"
                                      << "boss" << QList<QByteArray>() << QByteArray();
        // Two bytes stand where a level needs four. In this and the other cut rows the parent is
        // dropped and the server hears the reset, but the child's column is empty: it is not sent
        // the fallback to level 0.
        QTest::newRow("cut level") << DFrame(WireBytes().u8(4).u16(1)) << true << "0"
                                   << "-" << kParentLost << QByteArray();
        // The text announces ten bytes and only three follow.
        QTest::newRow("cut leader") << DFrame(WireBytes().u8(5).u32(10).raw("abc")) << true << "0"
                                    << "-" << kParentLost << QByteArray();
        // The inner code takes four bytes and gets two, so the kind of search can't be read at
        // all.
        QTest::newRow("cut inner code") << DFrame(WireBytes().u8(3).u16(49)) << true << "0"
                                        << "-" << kParentLost << QByteArray();
        // The user and the ticket are complete, but the search text is absent. No search may be
        // signalled from the part that could be read.
        QTest::newRow("cut search") << DFrame(WireBytes().u8(3).u32(49).text("carol").u32(5)) << true << "0"
                                    << "-" << kParentLost << QByteArray();
    }
    void parentMessages() {
        QFETCH(QByteArray, frame);
        QFETCH(bool, closes);
        QFETCH(QString, level);
        QFETCH(QString, leader);
        QFETCH(QList<QByteArray>, reports);
        QFETCH(QByteArray, toChild);

        Session s;
        QVERIFY(s.start());
        TestPeer* kid = s.child("kid");
        QVERIFY(kid);
        TestPeer* parent = s.adoptedParent("alice", {Level(2), Leader("boss")});
        QVERIFY(parent);
        const QByteArray before = DFrame(Level(0)) + DFrame(Level(3)) + DFrame(Leader("boss")) +
                                  DFrame(Search("someone", 1, "first"));
        QTRY_COMPARE(kid->received(), before);
        // Called for its side effect: it clears the reports of the adoption, so the list read at
        // the end holds only what the row's frame caused.
        s.reports();
        // Created after the adoption, so the search that made alice the parent is not counted.
        QSignalSpy searches(&s.manager(), &DNetManager::DNetSearchRequest);

        // The row already holds a complete frame, so it goes out raw; sendFrame() would put a
        // second length in front.
        parent->sendRaw(frame);
        // A search after it shows that the frame was handled: from the parent while it stays,
        // from the server once it is gone.
        const WireBytes sync = Search("sync", 9, "sync");
        if (closes) {
            QVERIFY(parent->waitForDisconnected());
            s.testServer().send(SM_DNET_MESSAGE, sync);
        } else {
            parent->sendFrame(sync);
        }
        QTRY_COMPARE(kid->received(), before + toChild + DFrame(sync));
        // The sync search is the only one signalled, which also shows that the cut search and the
        // other search kind produced no signal.
        QCOMPARE(searches.size(), 1);
        QCOMPARE(searches.first().first().toString(), QString("sync"));
        QCOMPARE(Key("dnet_level").isNull() ? QString("-") : Key("dnet_level").asString(), level);
        QCOMPARE(Key("dnet_group_leader").isNull() ? QString("-") : Key("dnet_group_leader").asString(),
                 leader);
        QCOMPARE(Key("dnet_parent_user").isNull(), closes);
        QCOMPARE(s.reports(), reports);
    }

    // A search past 256 words or 4 KiB of text goes neither to the shares (which would answer and
    // list it) nor to any child, from the parent or relayed by the server.
    void oversizedSearchStaysHere_data() {
        QTest::addColumn<bool>("relayed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passedOn");
        // Starts with one word and adds 255 more, 256 in all. The added ones begin with a minus
        // sign, so excluded words count towards the bound too.
        QString words("w");
        for (int n = 1; n < DNetManager::kMaxSearchTextWords; ++n)
            words += " -w";
        // A single word of 4096 bytes, which keeps the word bound out of the way when the byte
        // bound is tested.
        const QString bytes(DNetManager::kMaxSearchTextBytes, 'b');
        // "é" is two bytes in UTF-8: 2048 of them are at the bound, 2049 past it.
        const QString wide(DNetManager::kMaxSearchTextBytes / 2, QChar(0xE9));
        for (bool relayed : {false, true}) {
            const char* from = relayed ? "server, " : "parent, ";
            QTest::newRow(QByteArray(from).append("256 words")) << relayed << words << true;
            QTest::newRow(QByteArray(from).append("257 words")) << relayed << words + " w" << false;
            QTest::newRow(QByteArray(from).append("4096 bytes")) << relayed << bytes << true;
            QTest::newRow(QByteArray(from).append("4097 bytes")) << relayed << bytes + "b" << false;
            QTest::newRow(QByteArray(from).append("4096 bytes in 2048 characters"))
                << relayed << wide << true;
            // At 2049 characters this is far below 4096, so a check on the string's length would
            // let it through. Only the UTF-8 size, 4098 bytes, is over the bound.
            QTest::newRow(QByteArray(from).append("4098 bytes in 2049 characters"))
                << relayed << wide + QChar(0xE9) << false;
            QTest::newRow(QByteArray(from).append("131,000 characters"))
                << relayed << QString(131000, QLatin1Char('l')) << false;
        }
    }
    void oversizedSearchStaysHere() {
        QFETCH(bool, relayed);
        QFETCH(QString, text);
        QFETCH(bool, passedOn);

        Session s;
        QVERIFY(s.start());
        TestPeer* kid = s.child("kid");
        QVERIFY(kid);
        TestPeer* parent = s.adoptedParent("alice");
        QVERIFY(parent);
        // The adoption's own search must have reached the child before its stream is saved as the
        // baseline, or it would show up later as an unexpected frame.
        QTRY_VERIFY(kid->received().endsWith(DFrame(Search("someone", 1, "first"))));
        const QByteArray before = kid->received();
        QSignalSpy searches(&s.manager(), &DNetManager::DNetSearchRequest);

        const WireBytes search = Search("carol", 5, text);
        const WireBytes sync = Search("sync", 9, "sync");
        // Both messages take the same route, so they are handled in order. Once the sync search
        // has reached the child, the first one has been either passed on or discarded.
        if (relayed) {
            s.testServer().send(SM_DNET_MESSAGE, search);
            s.testServer().send(SM_DNET_MESSAGE, sync);
        } else {
            parent->sendFrame(search);
            parent->sendFrame(sync);
        }
        // An oversized search adds no bytes at all. The sync search still arrives over the same
        // connection, so unlike a cut message an oversized one does not cost the parent its place.
        QTRY_COMPARE(kid->received(), before + (passedOn ? DFrame(search) : QByteArray()) + DFrame(sync));
        QCOMPARE(searches.size(), passedOn ? 2 : 1);
        if (passedOn)
            QCOMPARE(searches.first(), QVariantList({"carol", 5u, text}));
        QCOMPARE(searches.last(), QVariantList({"sync", 9u, "sync"}));
    }

    // The server acts as a parent: what it relays goes to every child byte for byte, a search is
    // handed on, and nothing it relays makes a parent or changes level or leader.
    void serverRelaysToEveryChild() {
        Session s;
        QVERIFY(s.start());
        QList<TestPeer*> kids;
        // Waiting for level 0 at each child makes sure that all three are registered before the
        // server relays anything.
        for (const char* name : {"kid1", "kid2", "kid3"}) {
            TestPeer* kid = s.dialInChild(name);
            QVERIFY(kid);
            QTRY_COMPARE(kid->received(), DFrame(Level(0)));
            kids << kid;
        }
        QSignalSpy searches(&s.manager(), &DNetManager::DNetSearchRequest);
        const WireBytes search = Search("carol", 7, QString::fromUtf8("abba gold \xc3\xa9"));
        // As the data holds zero bytes, the length is passed explicitly: three control bytes and
        // the five characters of " tail" make 8.
        const WireBytes otherKind = WireBytes().u8(3).u32(50).raw(QByteArray("\x00\x01\x02 tail", 8));
        s.testServer().send(SM_DNET_MESSAGE, Level(4));
        s.testServer().send(SM_DNET_MESSAGE, Leader("x"));
        s.testServer().send(SM_DNET_MESSAGE, search);
        s.testServer().send(SM_DNET_MESSAGE, otherKind);
        // The relayed level 4 and leader "x" have no place in this stream, although both were sent
        // before the search.
        const QByteArray expected = DFrame(Level(0)) + DFrame(search) + DFrame(otherKind);
        for (TestPeer* kid : kids)
            QTRY_COMPARE(kid->received(), expected);
        QVERIFY(Sync(s.server(), s.testServer()));
        QCOMPARE(searches.size(), 1);
        QCOMPARE(searches.first(), QVariantList({"carol", 7u, QString::fromUtf8("abba gold \xc3\xa9")}));
        QVERIFY(Key("dnet_parent_user").isNull());
        QCOMPARE(Key("dnet_level").asString(), QString("0"));
        // The key stays empty without a parent; the own name appears only in the reports to the
        // server, not in the store.
        QVERIFY(Key("dnet_group_leader").isNull());
        QCOMPARE(s.reports(), QList<QByteArray>());
        // A second look, without waiting, after the round trip: the first comparison could have
        // matched just before a surplus frame arrived.
        for (TestPeer* kid : kids)
            QCOMPARE(kid->received(), expected);
    }

    // Only searches count as hearing from the parent, from any source; more than 60 whole
    // seconds of silence at a half-minute tick drop it.
    void silentParent_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<int>("heardAt");
        QTest::addColumn<int>("tickAt");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("60 s") << "" << 0 << 60 << false;
        QTest::newRow("61 s") << "" << 0 << 61 << true;
        // The level comes at 30 s but does not restart the count, so at 61 s the silence is 61 s
        // long.
        QTest::newRow("a level is not a search") << "level" << 30 << 61 << true;
        // Counted from the search at 30 s, the silence at 61 s is only 31 s.
        QTest::newRow("a relayed search counts") << "server search" << 30 << 61 << false;
        // From 30 s to 91 s are 61 s of silence, one more than is allowed.
        QTest::newRow("then silence again") << "server search" << 30 << 91 << true;
    }
    void silentParent() {
        QFETCH(QString, heard);
        QFETCH(int, heardAt);
        QFETCH(int, tickAt);
        QFETCH(bool, dropped);

        // The clock is declared before the session and therefore outlives it. The session's
        // destructor uninstalls the clock, so the pointer is not left behind once the clock is
        // gone.
        ScriptedClock clock;
        Clock::Install(&clock);
        Session s;
        QVERIFY(s.start());
        TestPeer* parent = s.adoptedParent("alice", {Leader("boss")});
        QVERIFY(parent);
        // The seconds in the rows count from this moment, when the first search has been handled.
        const qint64 adoptedAt = clock.msecs();
        if (!heard.isEmpty()) {
            clock.setMSecs(adoptedAt + heardAt * 1000);
            QSignalSpy searches(&s.manager(), &DNetManager::DNetSearchRequest);
            if (heard == "level") {
                // Level 9 gives the own level 10. Waiting for it makes sure the message was
                // handled at the scripted 30 s, before the clock moves on.
                parent->sendFrame(Level(9));
                QTRY_COMPARE(Key("dnet_level").asString(), QString("10"));
            } else {
                s.testServer().send(SM_DNET_MESSAGE, Search("carol", 3, "x"));
                QVERIFY(searches.wait(5000));
            }
        }
        // Discards the reports so far, among them the one for level 10, which would otherwise
        // spoil the final comparison.
        s.reports();
        const int logStart = s.logSize();
        clock.setMSecs(adoptedAt + tickAt * 1000);
        // Fires the half-minute timer by hand, so no real time passes. The keys are checked right
        // afterwards without a wait, which relies on the tick dropping the parent at once.
        Tick(TimerManager::Obj()->m_halfMinuteTimer);

        QCOMPARE(Key("dnet_parent_user").isNull(), dropped);
        QCOMPARE(s.logFrom(logStart).contains(
                     "More than a minute elapsed without hearing from parent, closing connection."),
                 dropped);
        if (dropped) {
            QVERIFY(parent->waitForDisconnected());
            QVERIFY(Key("dnet_parent_socket").isNull());
            QVERIFY(Key("dnet_group_leader").isNull());
            QCOMPARE(Key("dnet_level").asString(), QString("0"));
            QCOMPARE(s.reports(), kParentLost);
        } else {
            QCOMPARE(s.reports(), QList<QByteArray>());
        }
    }

    // A length below 1 or above 10,485,760 closes the connection, on either side.
    void frameLengthOutOfRange_data() {
        QTest::addColumn<quint32>("length");
        QTest::addColumn<bool>("child");
        // The length is sent unsigned but judged as a signed number: 0xffffffff is -1 and
        // 0x80000000 is -2147483648, both below 1. The last one is 10,485,760 plus one.
        const QList<QPair<const char*, quint32>> lengths = {{"zero", 0u},
                                                            {"minus one", 0xffffffffu},
                                                            {"most negative", 0x80000000u},
                                                            {"one past the cap", 10485761u}};
        for (const auto& length : lengths) {
            QTest::addRow("%s, candidate", length.first) << length.second << false;
            QTest::addRow("%s, child", length.first) << length.second << true;
        }
    }
    void frameLengthOutOfRange() {
        QFETCH(quint32, length);
        QFETCH(bool, child);
        Session s;
        QVERIFY(s.start());
        QTcpSocket* ours = nullptr;
        TestPeer* far = child ? s.child("kid", &ours) : s.candidate("alice", &ours);
        QVERIFY(far);
        QPointer<QTcpSocket> alive(ours);
        // Only 65 bytes follow the length. For the row past the cap the frame is thus far from
        // complete, so the connection has to close on the length alone, without waiting for the
        // rest.
        far->sendRaw(WireBytes().u32(length).u8(3).raw(QByteArray(64, 'x')));
        QVERIFY(far->waitForDisconnected());
        QCOMPARE(d[child ? "dnet_child" : "dnet_parent_candidate"]->itemCount(), 0ull);
        // The log shows the signed value, hence the cast: the row "minus one" is expected as -1
        // and not as 4294967295.
        QVERIFY(s.logFrom(0).contains(
            QString("Invalid frame length %1, closing connection").arg(static_cast<qint32>(length))));
        QTRY_VERIFY(alive.isNull());
    }

    // The largest frame allowed is taken and forwarded whole; a frame that arrives in pieces is
    // handled once it is complete.
    void largestFrameAndFrameInPieces() {
        Session s;
        QVERIFY(s.start());
        TestPeer* kid = s.child("kid");
        QVERIFY(kid);
        QTRY_COMPARE(kid->received(), DFrame(Level(0)));

        QTcpSocket* ours = nullptr;
        TestPeer* alice = s.candidate("alice", &ours);
        QVERIFY(alice);
        const QByteArray frame = DFrame(Leader("abcde"));
        // Four bytes of length, one code byte, four bytes of text length and five letters.
        QCOMPARE(frame.size(), 14);
        alice->sendRaw(frame.left(7));
        // The first half ends inside the text length. All seven bytes must still be unread in the
        // socket, so the frame length may not be consumed before the whole frame is there.
        QTRY_COMPARE(ours->bytesAvailable(), 7);
        QVERIFY(CandidateOf("alice").hasItem("dnet_candidate_leader").isNull());
        alice->sendRaw(frame.mid(7));
        QTRY_COMPARE(CandidateOf("alice").hasItem("dnet_candidate_leader").asString(), QString("abcde"));

        // The code byte and the inner code take five bytes, so the filler is shortened by five and
        // the message is exactly as long as the cap. The length prefix does not count towards it.
        const WireBytes largest =
            WireBytes().u8(3).u32(50).raw(QByteArray(DNetManager::kMaxFrameLength - 5, 'z'));
        QCOMPARE(largest.size(), DNetManager::kMaxFrameLength);
        alice->sendRaw(DFrame(largest));
        // There is no leader frame here although alice announced "abcde". The large frame is
        // passed on while she is still a candidate, and a search of another kind does not make her
        // the parent.
        const QByteArray expected = DFrame(Level(0)) + DFrame(largest);
        // The size is polled first and the content compared once afterwards. The plain comparison
        // in QVERIFY also keeps ten megabytes out of a failure message.
        QTRY_COMPARE(kid->received().size(), expected.size());
        QVERIFY(kid->received() == expected);
        QVERIFY(alice->isConnected());
    }

    // At every login the server hears whether there is a parent, the leader (or the own name)
    // and the level, in that order.
    void loginReportsTheState() {
        Session s;
        QVERIFY(s.start());
        TestPeer* parent = s.adoptedParent("alice", {Level(2), Leader("boss")});
        QVERIFY(parent);
        // Clears what the adoption reported, so the next list holds the login's reports alone.
        s.reports();

        QVERIFY(s.relogin());
        // The 0 says that a parent is present. Leader and level come from the kept state, here the
        // parent's 2 plus one.
        QCOMPARE(s.reports(), QList<QByteArray>({Report(SM_SEND_DISTRIBUTIONS, WireBytes().u8(0)),
                                                 Report(SM_DNET_GROUP_LEADER, WireBytes().text("boss")),
                                                 Report(SM_DNET_LEVEL, WireBytes().i32(3))}));
        // The parent connection outlives the server connection.
        QVERIFY(parent->isConnected());

        parent->close();
        QTRY_VERIFY(Key("dnet_parent_user").isNull());
        QCOMPARE(s.reports(), kParentLost);
        // This second login has no parent, so the server hears the defaults again, not the "boss"
        // and level 3 of before.
        QVERIFY(s.relogin());
        QCOMPARE(s.reports(), kParentLost);
    }
};

QTEST_GUILESS_MAIN(TestDNetManager)
#include "tst_DNetManager.moc"
