// The connection's life: the frame reader, bad lengths, losing the connection, the 30-second
// retry, refused logins, "relogged elsewhere" and the steps after a login.
#include "ServerFixture.h"

#include "support/SocketDelivery.h"

using namespace ServerFixture;

// Drives the client's connection against a test server and checks its state, its signals and the
// frames the test server received. Each test starts without a login and either calls LogIn() or
// goes through Connect() by hand, when it needs the attempt half finished or refused. State 0 is
// disconnected and 1 is an attempt in progress. The retry tests share one pattern: end the
// connection in some way, fire the half-minute timer with Tick() instead of waiting, and look for
// a new attempt. One follows a loss, a protocol error or a refused login, but not a user's
// Disconnect() or a login elsewhere.
class TestServerConnection : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    void init() { QVERIFY(startSession(false)); }

    void cleanup() { endSession(); }

    void frameFedOneByteAtATime() {
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QSignalSpy admin(mp_server, &Server::AdminMessage);
        const QByteArray frame = Frame(WireBytes().u32(SM_ADMIN_MESSAGE).str("slowly, byte by byte"));
        // Stops one byte short of the end, so nothing may be signalled inside the loop; the last
        // byte completes the frame below.
        for (int i = 0; i + 1 < frame.size(); ++i) {
            mp_testServer->sendRaw(frame.mid(i, 1));
            // Without this wait several bytes could arrive together, and the reader would not be
            // tried on every partial frame, a partly received length included.
            QVERIFY(WaitUntilTakenIn(*mp_testServer->clientSocket()));
            QCOMPARE(admin.size(), 0);
        }
        mp_testServer->sendRaw(frame.right(1));
        QTRY_COMPARE(admin.size(), 1);
        QCOMPARE(admin.first().first().toString(), QString("slowly, byte by byte"));
    }

    // Several frames in one segment, a handler that leaves bytes unread, a payload-less frame.
    void severalFramesInOneSegment() {
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QSignalSpy admin(mp_server, &Server::AdminMessage);
        QSignalSpy elsewhere(mp_server, &Server::LoggedInElsewhere);
        // The first frame holds a second string that the handler leaves unread, and the second has
        // nothing but its code. "two" arrives intact only if each frame is found where the
        // previous one's length says it ends.
        const QByteArray segment = Frame(WireBytes().u32(SM_ADMIN_MESSAGE).str("one").str("unread tail")) +
                                   Frame(WireBytes().u32(SM_RELOGGED)) +
                                   Frame(WireBytes().u32(SM_ROOM_TICKER_USER_REMOVED).str("x").str("y")) +
                                   Frame(WireBytes().u32(SM_ADMIN_MESSAGE).str("two"));
        mp_testServer->sendRaw(segment);
        QTRY_COMPARE(admin.size(), 2);
        QCOMPARE(admin.at(0).first().toString(), QString("one"));
        QCOMPARE(admin.at(1).first().toString(), QString("two"));
        QCOMPARE(elsewhere.size(), 1);
    }

    void badLengthsEndTheConnection_data() {
        QTest::addColumn<quint32>("length");
        QTest::newRow("zero") << 0u;
        // The length counts the four-byte code, so a frame of 3 cannot even hold that.
        QTest::newRow("below the code") << 3u;
        // Negative when read as a signed 32-bit number, so a signed comparison with the upper
        // limit alone would let it through.
        QTest::newRow("negative") << 0x80000000u;
        QTest::newRow("all ones") << 0xffffffffu;
        QTest::newRow("beyond the cap") << static_cast<quint32>(Server::kMaxFrameLength) + 1;
    }
    void badLengthsEndTheConnection() {
        QFETCH(quint32, length);
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        // Another user marked as online, to see below that losing the connection clears the mark.
        d["user"]->item("bob").newItem("is_online");
        QSignalSpy disconnected(mp_server, &Server::Disconnected);
        mp_testServer->sendRaw(WireBytes().u32(length).u32(SM_ADMIN_MESSAGE).str("never read"));
        QTRY_COMPARE(disconnected.size(), 1);
        QCOMPARE(mp_server->state(), 0);
        QVERIFY(!User("bob").isConnected("is_online"));
        QVERIFY(mp_testServer->waitForClientGone());
        // A protocol error is a lost connection: the next tick logs in again, reading afresh.
        Tick(TimerManager::Obj()->m_halfMinuteTimer);
        QVERIFY(mp_testServer->waitForConnection(2));
        QTRY_VERIFY(mp_server->isConnected());
        QSignalSpy admin(mp_server, &Server::AdminMessage);
        mp_testServer->send(SM_ADMIN_MESSAGE, WireBytes().str("fine again"));
        QVERIFY(admin.wait(5000));
    }

    void badLengthWhileConnectingFailsTheAttempt() {
        SetGlobal("server_port", Value(static_cast<int>(mp_testServer->port())));
        QSignalSpy failed(mp_server, &Server::ConnectionFailed);
        mp_server->Connect();
        // Waits until the login has arrived and leaves it unanswered, so the attempt is still open
        // when the bad length of 2 comes. The same error then counts as a failed attempt, not as a
        // lost connection.
        QVERIFY(mp_testServer->waitForCode(SM_LOGIN));
        mp_testServer->sendRaw(WireBytes().u32(2).u32(0));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first(), QVariantList({QString("socket error")}));
        QCOMPARE(mp_server->state(), 0);
    }

    void lossIsRetriedOnTheNextTick() {
        QSignalSpy connecting(mp_server, &Server::Connecting);
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        d["user"]->item("bob").newItem("is_online");
        QSignalSpy disconnected(mp_server, &Server::Disconnected);
        mp_testServer->dropConnection();
        QVERIFY(disconnected.wait(5000));
        QVERIFY(!User("bob").isConnected("is_online"));
        QVERIFY(mp_server->IsAbruptlyDisconnected());
        // Still the one attempt of the login: the loss alone starts no new one, which is left to
        // the timer.
        QCOMPARE(connecting.size(), 1);
        QSignalSpy connected(mp_server, &Server::Connected);
        Tick(TimerManager::Obj()->m_halfMinuteTimer);
        // Checked without waiting, so Connecting has to be emitted within the tick itself.
        QCOMPARE(connecting.size(), 2);
        QVERIFY(connected.wait(5000));
        QCOMPARE(mp_testServer->framesOf(SM_LOGIN).size(), 2);
        QCOMPARE(mp_testServer->framesOf(SM_LOGIN).at(0).bytes(),
                 mp_testServer->framesOf(SM_LOGIN).at(1).bytes());
    }

    void refusedLoginIsRetried() {
        SetGlobal("server_port", Value(static_cast<int>(mp_testServer->port())));
        mp_testServer->setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginRefused("INVALIDPASS"));
        QSignalSpy failed(mp_server, &Server::ConnectionFailed);
        mp_server->Connect();
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.first(), QVariantList({QString("INVALIDPASS")}));
        QCOMPARE(mp_server->state(), 0);
        // A refusal counts as abrupt too, and the next tick tries again.
        QVERIFY(mp_server->IsAbruptlyDisconnected());
        QVERIFY(mp_testServer->waitForClientGone());
        Tick(TimerManager::Obj()->m_halfMinuteTimer);
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.size(), 2);
        QCOMPARE(mp_testServer->framesOf(SM_LOGIN).size(), 2);
    }

    void reloggedElsewhereIsNotRetried() {
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QSignalSpy elsewhere(mp_server, &Server::LoggedInElsewhere);
        QSignalSpy disconnected(mp_server, &Server::Disconnected);
        mp_testServer->send(SM_RELOGGED);
        QVERIFY(elsewhere.wait(5000));
        // The same drop as in lossIsRetriedOnTheNextTick; the SM_RELOGGED before it is what keeps
        // the tick from connecting again.
        mp_testServer->dropConnection();
        QVERIFY(disconnected.wait(5000));
        QSignalSpy connecting(mp_server, &Server::Connecting);
        Tick(TimerManager::Obj()->m_halfMinuteTimer);
        QCOMPARE(connecting.size(), 0);
        QCOMPARE(mp_server->state(), 0);
    }

    void userDisconnectIsNotRetried() {
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QSignalSpy disconnected(mp_server, &Server::Disconnected);
        mp_server->Disconnect();
        // Disconnect() signals before it returns. The same check after the socket has closed makes
        // sure the closing does not signal a second time.
        QCOMPARE(disconnected.size(), 1);
        QVERIFY(!mp_server->IsAbruptlyDisconnected());
        QVERIFY(mp_testServer->waitForClientGone());
        QCOMPARE(disconnected.size(), 1);
        Tick(TimerManager::Obj()->m_halfMinuteTimer);
        QCOMPARE(mp_server->state(), 0);
    }

    void connectAndDisconnectOnlyInTheirStates() {
        QSignalSpy connecting(mp_server, &Server::Connecting);
        ClearGlobal("username");
        mp_server->Connect();
        QCOMPARE(connecting.size(), 0);
        SetAccount("alice", "s3cret");
        SetGlobal("server_port", Value(static_cast<int>(mp_testServer->port())));
        mp_server->Connect();
        // This call finds an attempt under way and is ignored, so one Connecting is counted.
        mp_server->Connect();
        QCOMPARE(connecting.size(), 1);
        QVERIFY(mp_testServer->waitForCode(SM_LOGIN));
        QSignalSpy disconnected(mp_server, &Server::Disconnected);
        mp_server->Disconnect();
        // Disconnect() does not cancel an attempt: the state stays 1, and the login answer below
        // still completes it.
        QCOMPARE(mp_server->state(), 1);
        QCOMPARE(disconnected.size(), 0);
        QSignalSpy connected(mp_server, &Server::Connected);
        mp_testServer->send(SM_LOGIN, TestServer::LoginAccepted(true));
        QVERIFY(connected.wait(5000));
        QCOMPARE(GetGlobal("is_supporter").asString(), QString("yes"));
        mp_server->Connect();
        QCOMPARE(connecting.size(), 1);
    }

    // The replays after a login, in order; the auto-join rooms only at the first login of a run.
    void afterLoginInOrder() {
        // A value from before the login, which has to be gone afterwards.
        SetGlobal("is_supporter", "yes");
        d["room"]->item("autoroom").newItem("room_autojoin");
        d["user"]->item("tracked").newItem("is_tracked");
        // An open address request is an item linked to the user. Nothing answers it in this test,
        // so both logins send it.
        d["user_address_request"]->newItem() += d["user"]->item("wanted");
        QStringList seenAtConnected;
        connect(mp_server, &Server::Connected, this,
                [&seenAtConnected] { seenAtConnected.append(GetGlobal("accept_room_list").asString()); });
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QVERIFY(Marker(*mp_server, *mp_testServer));
        // The codes are written as plain numbers, so a changed SM_ constant would show up here: 1
        // is the login, 14 the room join, 5 the tracked user and 3 the address request.
        QCOMPARE(BytesBeforeMarker(*mp_testServer), Frame(WireBytes()
                                                              .u32(1)
                                                              .str("alice")
                                                              .str("s3cret")
                                                              .u32(157)
                                                              .str("0b41ba553c85c4c2ff5b1719a8f07125")
                                                              .u32(100)) +
                                                        Frame(WireBytes().u32(14).str("autoroom").u32(0)) +
                                                        Frame(WireBytes().u32(5).str("tracked")) +
                                                        Frame(WireBytes().u32(3).str("wanted")));
        QCOMPARE(seenAtConnected, QStringList({"yes"}));
        QVERIFY(GetGlobal("is_supporter").isNull());

        QSignalSpy disconnected(mp_server, &Server::Disconnected);
        mp_testServer->dropConnection();
        QVERIFY(disconnected.wait(5000));
        mp_testServer->clearFrames();
        QSignalSpy connected(mp_server, &Server::Connected);
        Tick(TimerManager::Obj()->m_halfMinuteTimer);
        QVERIFY(connected.wait(5000));
        QVERIFY(Marker(*mp_server, *mp_testServer));
        // No SM_JOIN_ROOM this time, while the tracked user and the unanswered address request are
        // sent again. The frames were cleared after the loss, so this list holds the second login
        // alone.
        QCOMPARE(mp_testServer->codes(),
                 QList<quint32>({SM_LOGIN, SM_ADD_USER, SM_GET_PEER_ADDRESS, SM_GET_USER_STATUS}));
    }
};

QTEST_GUILESS_MAIN(TestServerConnection)
#include "tst_ServerConnection.moc"
