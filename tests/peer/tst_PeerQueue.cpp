/*
 * Runs a messenger against a test server and test peers and checks which connection carries a
 * message, how long an unsent message waits and when an idle connection is closed. Send hands over
 * numbered messages, AnswerIndirect plays the user who connects back with the requested token, and
 * the bodies that arrive are compared with Numbered. Each test sets up its own Env first, since
 * Env::count reads the state the messenger leaves in the store. Time moves through env.clock, and
 * the tests call EveryHalfMinute themselves after advancing it.
 */
#include "PeerFixture.h"

#include "peer/PeerMessageCodes.h"
#include "support/SocketDelivery.h"
#include "support/TestPeer.h"

using PeerFixture::Env;

namespace {

// The number makes each body different, so comparing lists of bodies shows a lost, doubled or
// reordered message at once.
QByteArray Numbered(int i_number) {
    return TestPeer::Message(52, WireBytes().u32(static_cast<quint32>(i_number)));
}

void Send(Env& i_env, const QString& i_user, int i_number) {
    MemStream message = StreamOf(Numbered(i_number));
    i_env.messenger->SendMessage(i_user, message);
}

// The user answers our indirect request on the listening port, which opens the messaging connection.
bool AnswerIndirect(Env& i_env, TestPeer& i_user) {
    // The token is read after this wait because it belongs to the request the server has just
    // received; an answer with another token could not be matched to the user.
    if (!i_env.testServer.waitForCode(SM_CONNECT_TO_PEER) || !i_user.connectTo(i_env.port()))
        return false;
    i_user.sendFrame(TestPeer::IndirectAnswer(i_env.lastIndirectToken()));
    // Exactly one socket is expected, so this helper suits a test in which no other messaging
    // connection is open.
    return QTest::qWaitFor([] { return Env::count("peer_socket") == 1; }, 5000);
}

} // namespace

class TestPeerQueue : public QObject {
    Q_OBJECT
private slots:
    // Three messages to an unconnected user share one connection request, and a fourth, sent once
    // the user has connected, must not overtake them.
    void queuedInOrderAndFlushedOnConnect() {
        Env env;
        QVERIFY(env.setUp());
        for (int i = 1; i <= 3; ++i)
            Send(env, "bob", i);
        QCOMPARE(Env::count("unsent_message"), 3);
        QCOMPARE(Env::count("connect_to_peer_request"), 1);
        const QList<Item> queued =
            d["user"]->hasItem("bob").items("unsent_message").sortNumericBy("send_order", true);
        // Positions start at 0 and the sent numbers at 1, so send_order 0 belongs to Numbered(1)
        // and send_order 2 to Numbered(3).
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(queued.at(i).hasItem("send_order").asInt(), i);
            QCOMPARE(PendingBytes(*queued.at(i).asPtr<MemStream>()), Numbered(i + 1));
        }

        TestPeer bob;
        QVERIFY(AnswerIndirect(env, bob));
        Send(env, "bob", 4);
        QVERIFY(bob.waitForBodies(4));
        QCOMPARE(bob.bodies(), (QList<QByteArray>{Numbered(1), Numbered(2), Numbered(3), Numbered(4)}));
        QCOMPARE(Env::count("unsent_message"), 0);
        // The fourth message used the open connection, so the server has still seen a single
        // request.
        QCOMPARE(env.testServer.framesOf(SM_CONNECT_TO_PEER).size(), 1);
    }

    // The newest messaging connection carries new messages, also when both opened within one
    // second, as the direct and the relayed connection of a first contact do.
    void newestConnectionChosen_data() {
        QTest::addColumn<int>("apartMs");
        QTest::newRow("5 s apart") << 5000;
        // The clock stands still between the two connections here, so their times are equal and
        // the order of opening has to decide.
        QTest::newRow("same second") << 0;
    }
    void newestConnectionChosen() {
        QFETCH(int, apartMs);
        Env env;
        QVERIFY(env.setUp());
        TestPeer older;
        QVERIFY(older.connectTo(env.port()));
        older.sendFrame(TestPeer::PeerInit("bob", "P"));
        // The second peer connects only after the first is registered, which settles which of the
        // two is older.
        QTRY_COMPARE(Env::count("peer_socket"), 1);
        env.clock.advance(apartMs);
        TestPeer newer;
        QVERIFY(newer.connectTo(env.port()));
        newer.sendFrame(TestPeer::PeerInit("bob", "P"));
        QTRY_COMPARE(Env::count("peer_socket"), 2);
        Send(env, "bob", 9);
        QVERIFY(newer.waitForBodies(1));
        QCOMPARE(newer.bodies().at(0), Numbered(9));
        // An empty list would also be seen while bytes are still under way, so delivery on the
        // older connection is awaited before it is checked.
        QTcpSocket* toOlder = PeerFixture::MessengerEnd(older);
        QVERIFY(toOlder && WaitUntilTakenIn(*toOlder));
        QVERIFY(older.bodies().isEmpty());
    }

    // An answer given while a request is handled goes back on the connection it came on.
    void answerOnTheRequestsConnection() {
        Env env;
        QVERIFY(env.setUp());
        TestPeer older;
        QVERIFY(older.connectTo(env.port()));
        older.sendFrame(TestPeer::PeerInit("bob", "P"));
        QTRY_COMPARE(Env::count("peer_socket"), 1);
        TestPeer newer;
        QVERIFY(newer.connectTo(env.port()));
        newer.sendFrame(TestPeer::PeerInit("bob", "P"));
        QTRY_COMPARE(Env::count("peer_socket"), 2);
        // The slot runs inside the signal's emission, so this Send happens while the request is
        // still being handled.
        connect(env.messenger.get(), &PeerMessenger::UserInfoRequested, this,
                [&env](QString i_user) { Send(env, i_user, 15); });
        // The request comes in on the older connection because the usual choice, the newest, would
        // then give the wrong answer.
        older.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST, QByteArray()));
        QVERIFY(older.waitForBodies(1));
        QCOMPARE(older.bodies().at(0), Numbered(15));
        // Outside a request the newest one is used again.
        Send(env, "bob", 16);
        QVERIFY(newer.waitForBodies(1));
        QCOMPARE(newer.bodies(), QList<QByteArray>{Numbered(16)});
        QCOMPARE(older.bodies().size(), 1);
    }

    void expiry_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("kept");
        // These rows pin the limit: a message is kept while its age is below 300 s and is gone at
        // exactly 300 s.
        QTest::newRow("299 s") << 299 << true;
        QTest::newRow("300 s") << 300 << false;
    }
    void expiry() {
        QFETCH(int, seconds);
        QFETCH(bool, kept);
        Env env;
        QVERIFY(env.setUp());
        Send(env, "bob", 1);
        env.clock.advance(seconds * 1000);
        env.messenger->EveryHalfMinute();
        QCOMPARE(Env::count("unsent_message"), kept ? 1 : 0);

        // The queue stays across a failed attempt; a new one is started by the next message.
        QVERIFY(env.testServer.waitForCode(SM_CONNECT_TO_PEER));
        // The failure ends the request under this token but leaves the queue alone, so a kept
        // message waits for the next attempt.
        env.messenger->OnIndirectPeerConnectionFailure(env.lastIndirectToken());
        QCOMPARE(Env::count("connect_to_peer_request"), 0);
        QCOMPARE(Env::count("unsent_message"), kept ? 1 : 0);
        // The first request's frame is dropped so that AnswerIndirect waits for the new request
        // instead of being satisfied by the old one.
        env.testServer.clearFrames();
        Send(env, "bob", 2);
        TestPeer bob;
        QVERIFY(AnswerIndirect(env, bob));
        QVERIFY(bob.waitForBodies(kept ? 2 : 1));
        // Waiting for one body would not reveal a second, expired one arriving later, so
        // everything written to this socket is taken in before the lists are compared.
        QTcpSocket* toBob = PeerFixture::MessengerEnd(bob);
        QVERIFY(toBob && WaitUntilTakenIn(*toBob));
        QCOMPARE(bob.bodies(),
                 kept ? (QList<QByteArray>{Numbered(1), Numbered(2)}) : QList<QByteArray>{Numbered(2)});
    }

    void idleClose_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("refreshed");
        QTest::addColumn<bool>("closed");
        QTest::newRow("119 s") << 119 << false << false;
        QTest::newRow("120 s") << 120 << false << true;
        // At 120 s only 20 s have passed since the message at 100 s, so the idle time starts again
        // with each message received.
        QTest::newRow("120 s, a message at 100 s") << 120 << true << false;
    }
    void idleClose() {
        QFETCH(int, seconds);
        QFETCH(bool, refreshed);
        QFETCH(bool, closed);
        Env env;
        QVERIFY(env.setUp());
        QSignalSpy requested(env.messenger.get(), &PeerMessenger::UserInfoRequested);
        TestPeer bob;
        QVERIFY(bob.connectTo(env.port()));
        bob.sendFrame(TestPeer::PeerInit("bob", "P"));
        QTRY_COMPARE(Env::count("peer_socket"), 1);
        if (refreshed) {
            env.clock.advance(100 * 1000);
            bob.sendFrame(TestPeer::Message(15));
            // The signal shows that the message was handled at 100 s; if the clock moved on
            // earlier, the activity could be noted at 120 s.
            QVERIFY(requested.wait());
            env.clock.advance((seconds - 100) * 1000);
        } else {
            env.clock.advance(seconds * 1000);
        }
        env.messenger->EveryHalfMinute();
        if (closed) {
            QVERIFY(bob.waitForDisconnected());
            QTRY_COMPARE(Env::count("peer_socket"), 0);
            // Closing must also remove what was kept for the socket, its activity time and its
            // buffer.
            QCOMPARE(Env::count("last_activity_time"), 0);
            QCOMPARE(env.messenger->SocketBufferCount(), 0);
        } else {
            QCOMPARE(Env::count("peer_socket"), 1);
            // The connection still carries messages both ways.
            const int before = requested.count();
            bob.sendFrame(TestPeer::Message(15));
            QTRY_COMPARE(requested.count(), before + 1);
            Send(env, "bob", 3);
            QVERIFY(bob.waitForBodies(1));
            QCOMPARE(bob.bodies().last(), Numbered(3));
            QVERIFY(bob.isConnected());
        }
    }
};

QTEST_GUILESS_MAIN(TestPeerQueue)
#include "tst_PeerQueue.moc"
