/*
 * Exercises how PeerMessenger opens connections to other users over two routes at once: a direct
 * one to the address the server gives, and an indirect one in which the user connects to us and
 * returns a token. Env supplies the messenger with a test server and a clock the tests move by
 * hand, and TestPeer plays the other client. The tests follow an attempt through the items counted
 * by name, the signals that hand sockets over, and the bytes each side receives. Requests relayed
 * from other users, timeouts and failure reports are covered too. Several cases depend on the
 * event loop not running between two steps, so the order of the calls matters.
 */
#include "PeerFixture.h"

#include "support/TestPeer.h"

#include <QPointer>

using PeerFixture::Env;
using PeerFixture::kLoopback;
using ServerFixture::Marker;
using ServerFixture::Sync;

namespace {

const QString kBob = "bob";

// Looks the user up afresh at each call, so items hung on the user since the last call are seen.
Item Bob() {
    return d["user"]->hasItem(kBob);
}

// The socket of the newest messenger signal that carries one, at the given argument.
QTcpSocket* SocketOf(const QSignalSpy& i_spy, int i_argument = 1) {
    // In the spied signals the user name is argument 0 and the socket argument 1. An empty spy
    // gives null, so check the count before using the result.
    return i_spy.isEmpty() ? nullptr : i_spy.last().at(i_argument).value<QTcpSocket*>();
}

} // namespace

// Each test method builds its own Env and must see setUp succeed before it uses the messenger.
// Checks with QTRY run the event loop until the condition holds; plain QCOMPARE reads the state as
// it is at that moment.
class TestPeerConnections : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test and row. The spies can record a socket pointer argument
    // only if its type is registered, and registering it again changes nothing.
    void init() { qRegisterMetaType<QTcpSocket*>(); }

    // The server's address answer opens the direct route; the first frame is our peer init.
    void addressAnswerOpensDirectRoute_data() {
        // P connections stay with the messenger, while F and D sockets are handed out through a
        // signal, so the rows cover both outcomes as well as both kinds of port.
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("obfuscated");
        QTest::newRow("P") << QByteArray("P") << false;
        QTest::newRow("P obfuscated") << QByteArray("P") << true;
        QTest::newRow("F") << QByteArray("F") << false;
        QTest::newRow("D obfuscated") << QByteArray("D") << true;
    }
    void addressAnswerOpensDirectRoute() {
        QFETCH(QByteArray, type);
        QFETCH(bool, obfuscated);
        Env env;
        QVERIFY(env.setUp());
        TestPeer target(obfuscated);
        QVERIFY(target.listen());
        // The spies have to exist before the attempt starts, since they record just what is
        // emitted after their construction.
        QSignalSpy file(env.messenger.get(), &PeerMessenger::FileConnectionAccepted);
        QSignalSpy dnet(env.messenger.get(), &PeerMessenger::DNetConnectionAccepted);

        env.messenger->ConnectToUser(kBob, type.constData());
        // Both messages go out for one attempt: the address request serves the direct route, and
        // the connect request asks the user to come to us.
        QVERIFY(env.testServer.waitForCode(SM_GET_PEER_ADDRESS));
        QVERIFY(env.testServer.waitForCode(SM_CONNECT_TO_PEER));
        QCOMPARE(env.testServer.framesOf(SM_CONNECT_TO_PEER).last().payload,
                 WireBytes().u32(env.lastIndirectToken()).text(kBob).str(type).bytes());
        Item attempt = Bob().hasItem("connect_to_peer_request");
        QCOMPARE(attempt.hasItem("connect_to_peer_request_status").asString(), QString("getting_address"));
        // Kept for the late answer further down, by which time the attempt's own item is gone.
        const quint32 token = env.lastIndirectToken();

        // An obfuscated port, when the user has one, is the one used, with the obfuscated frames.
        const quint16 plainPort = obfuscated ? ClosedPort() : target.port();
        env.sendAddress(kBob, plainPort, obfuscated ? target.port() : 0);
        QVERIFY(target.waitForBodies(1));
        QCOMPARE(target.bodies().at(0), TestPeer::PeerInit("me", type, 0));
        // Just one frame may have been sent: the body plus a header of 4 bytes, or 8 with the key
        // in front of the masked length.
        QCOMPARE(target.received().size(), target.bodies().at(0).size() + (obfuscated ? 8 : 4));
        QTRY_COMPARE(Env::count("connect_to_peer_request"), 0);
        // The token outlives the attempt: the user may have taken its relayed socket already.
        QCOMPARE(Env::count("indirect_connect_to_peer_request"), 1);

        if (type == "P") {
            QTRY_COMPARE(Env::count("peer_socket"), 1);
            QCOMPARE(Bob().hasItem("peer_socket").isConnected("is_obfuscated"), obfuscated);
        } else {
            // A file or distributed socket leaves the messenger, so no peer_socket remains. It is
            // marked passed_off, and from then on its receiver has to delete it, as the test does
            // below.
            QSignalSpy& spy = type == "F" ? file : dnet;
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toString(), kBob);
            QCOMPARE(SocketOf(spy)->property("passed_off").toString(), QString("yes"));
            QCOMPARE(Env::count("peer_socket"), 0);
            delete SocketOf(spy);
        }

        // A late indirect answer is a second messaging connection; a late file or distributed
        // socket is closed.
        TestPeer late;
        // The user now answers over the indirect route although the direct one has already won.
        QVERIFY(late.connectTo(env.port()));
        late.sendFrame(TestPeer::IndirectAnswer(token));
        if (type == "P") {
            QTRY_COMPARE(Env::count("peer_socket"), 2);
            // With two messaging connections to the same user, the message is expected on the
            // later one.
            MemStream message = StreamOf(TestPeer::Message(52, "x"));
            env.messenger->SendMessage(kBob, message);
            QVERIFY(late.waitForBodies(1));
            QCOMPARE(late.bodies().at(0), TestPeer::Message(52, "x"));
        } else {
            QVERIFY(late.waitForDisconnected());
            QCOMPARE(Env::count("peer_socket"), 0);
        }
        // The late socket must not be announced: file and distributed attempts stay at the one
        // signal from the direct route.
        QCOMPARE(file.count() + dnet.count(), type == "P" ? 0 : 1);
        // Honoured once.
        QCOMPARE(Env::count("indirect_connect_to_peer_request"), 0);
    }

    // The token the direct route superseded lives out the attempt's 60 seconds.
    void supersededTokenExpires_data() {
        // The limit is inclusive: at 59 seconds the token is still honoured, at exactly 60 it is
        // removed.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("59 s") << 59 << true;
        QTest::newRow("60 s") << 60 << false;
    }
    void supersededTokenExpires() {
        QFETCH(int, seconds);
        QFETCH(bool, accepted);
        Env env;
        QVERIFY(env.setUp());
        TestPeer target;
        QVERIFY(target.listen());
        env.messenger->ConnectToUser(kBob, "P");
        QVERIFY(env.testServer.waitForCode(SM_GET_PEER_ADDRESS));
        // Read before the address is sent, while the attempt it belongs to is still open.
        const quint32 token = env.lastIndirectToken();
        env.sendAddress(kBob, target.port());
        QTRY_COMPARE(Env::count("peer_socket"), 1);
        QCOMPARE(Env::count("connect_to_peer_request"), 0);

        // The clock takes milliseconds, so 59 becomes 59000. Moving it removes nothing by itself;
        // the sweep called next compares the ages and drops the token.
        env.clock.advance(seconds * 1000);
        env.messenger->EveryHalfMinute();
        QCOMPARE(Env::count("indirect_connect_to_peer_request"), accepted ? 1 : 0);
        // Nothing is left to fail: the attempt succeeded.
        QSignalSpy failed(env.messenger.get(), &PeerMessenger::ConnectionToUserFailed);
        TestPeer late;
        QVERIFY(late.connectTo(env.port()));
        late.sendFrame(TestPeer::IndirectAnswer(token));
        if (accepted)
            QTRY_COMPARE(Env::count("peer_socket"), 2);
        else
            QVERIFY(late.waitForDisconnected());
        // The direct connection survives in both rows. An accepted late answer adds a second one,
        // and a refused one leaves the count at 1.
        QCOMPARE(Env::count("peer_socket"), accepted ? 2 : 1);
        QCOMPARE(failed.count(), 0);
    }

    // The user's indirect answer on our listening port completes the attempt.
    void indirectAnswerCompletesAttempt_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("obfuscated");
        QTest::newRow("P") << QByteArray("P") << false;
        QTest::newRow("P on the obfuscated port") << QByteArray("P") << true;
        QTest::newRow("F") << QByteArray("F") << false;
        QTest::newRow("D") << QByteArray("D") << true;
    }
    void indirectAnswerCompletesAttempt() {
        QFETCH(QByteArray, type);
        QFETCH(bool, obfuscated);
        Env env;
        QVERIFY(env.setUp());
        QSignalSpy file(env.messenger.get(), &PeerMessenger::FileConnectionAccepted);
        QSignalSpy dnet(env.messenger.get(), &PeerMessenger::DNetConnectionAccepted);
        env.messenger->ConnectToUser(kBob, type.constData());
        QVERIFY(env.testServer.waitForCode(SM_CONNECT_TO_PEER));

        TestPeer user(obfuscated);
        QVERIFY(user.connectTo(obfuscated ? env.obfuscatedPort() : env.port()));
        // The answer carries the token and no user or type, so the messenger has to find both
        // through the attempt stored under that token.
        user.sendFrame(TestPeer::IndirectAnswer(env.lastIndirectToken()));
        QTRY_COMPARE(Env::count("connect_to_peer_request"), 0);
        QCOMPARE(Env::count("indirect_connect_to_peer_request"), 0);
        // Once its first message is understood, the socket is no longer counted among those that
        // have not introduced themselves.
        QCOMPARE(Env::count("uninitialized_socket"), 0);
        if (type == "P") {
            QCOMPARE(Env::count("peer_socket"), 1);
            QCOMPARE(Bob().hasItem("peer_socket").isConnected("is_obfuscated"), obfuscated);
            MemStream message = StreamOf(TestPeer::Message(52, "x"));
            env.messenger->SendMessage(kBob, message);
            QVERIFY(user.waitForBodies(1));
            QCOMPARE(user.bodies().at(0), TestPeer::Message(52, "x"));
        } else {
            QSignalSpy& spy = type == "F" ? file : dnet;
            QCOMPARE(spy.count(), 1);
            QTcpSocket* socket = SocketOf(spy);
            QCOMPARE(socket->property("passed_off").toString(), QString("yes"));
            // The messenger must have dropped its read buffer for the socket, or it could go on
            // taking bytes that belong to the new owner.
            QVERIFY(!env.messenger->HasSocketBuffer(socket));
        }

        // The address that arrives now opens nothing: the attempt is over.
        TestPeer direct;
        // A listening target makes the check meaningful: if the messenger did connect, the
        // connection would succeed and be counted.
        QVERIFY(direct.listen());
        env.sendAddress(kBob, direct.port());
        // Handled once the port is stored: a connection would have been started by then.
        QTRY_COMPARE(Bob().hasItem("user_port").asInt(), int(direct.port()));
        QCOMPARE(Env::count("connect_to_peer_request_socket"), 0);
        QCOMPARE(direct.acceptedCount(), 0);
    }

    // Once the indirect route succeeds, a direct socket still connecting is aborted at once.
    void successAbortsOtherDirectSocket() {
        Env env;
        QVERIFY(env.setUp());
        TestPeer target;
        QVERIFY(target.listen());
        // The address is known beforehand, so ConnectToUser starts the direct socket within the
        // call and the count is 1 without any waiting.
        env.messenger->SetUserAddress(kBob, kLoopback, target.port(), 0);
        env.messenger->ConnectToUser(kBob, "P");
        QCOMPARE(Env::count("connect_to_peer_request_socket"), 1);
        // The pointer turns null if the messenger deletes the socket, so the later check covers
        // both a deleted socket and one merely aborted.
        const QPointer<QTcpSocket> direct = g("connect_to_peer_request_socket").begin()->asPtr<QTcpSocket>();
        // The token is read from the stored attempt and not awaited at the server, because waiting
        // would run the event loop and let the direct connection complete.
        const quint32 token =
            Bob().hasItem("connect_to_peer_request").hasItem("indirect_connect_to_peer_request").asUInt();

        // The answer is handled before the direct socket has had a turn of the event loop.
        QTcpSocket accepted;
        // A local socket stands in for an accepted one. It is entered among the uninitialized
        // sockets because the first message is passed to the messenger directly, without a real
        // incoming connection.
        d["uninitialized_socket"]->newItem(Value(&accepted));
        QVERIFY(env.messenger->HandleFirstMessage(&accepted, StreamOf(TestPeer::IndirectAnswer(token))));
        QCOMPARE(Env::count("connect_to_peer_request"), 0);
        QCOMPARE(Env::count("connect_to_peer_request_socket"), 0);
        QCOMPARE(Env::count("peer_socket"), 1);
        // A socket that is no longer connecting can send nothing later.
        QVERIFY(!direct || direct->state() == QAbstractSocket::UnconnectedState);
        QVERIFY(target.bodies().isEmpty());
        QCOMPARE(Env::count("peer_socket"), 1);
        // The socket lives on the stack and is destroyed before env, so the messenger has to
        // forget it first or it would be left with a dangling pointer.
        env.messenger->ClearSocketData(&accepted);
    }

    // A token may be wrong because it was never handed out or because it has been used; both must
    // end in a closed socket.
    void unknownTokenRefused_data() {
        QTest::addColumn<bool>("obfuscated");
        QTest::addColumn<bool>("answerTwice");
        QTest::newRow("never sent") << false << false;
        QTest::newRow("never sent, obfuscated") << true << false;
        QTest::newRow("answered already") << false << true;
    }
    void unknownTokenRefused() {
        QFETCH(bool, obfuscated);
        QFETCH(bool, answerTwice);
        Env env;
        QVERIFY(env.setUp());
        quint32 token = 999;
        TestPeer first(obfuscated);
        // The first peer uses the token up and gets its connection. The stranger then presents the
        // same number, which must no longer be accepted.
        if (answerTwice) {
            env.messenger->ConnectToUser(kBob, "P");
            QVERIFY(env.testServer.waitForCode(SM_CONNECT_TO_PEER));
            token = env.lastIndirectToken();
            QVERIFY(first.connectTo(obfuscated ? env.obfuscatedPort() : env.port()));
            first.sendFrame(TestPeer::IndirectAnswer(token));
            QTRY_COMPARE(Env::count("peer_socket"), 1);
        }
        TestPeer stranger(obfuscated);
        QVERIFY(stranger.connectTo(obfuscated ? env.obfuscatedPort() : env.port()));
        // Waits until the stranger has been registered, so that the later count of 0 means its
        // socket was removed and not that it had yet to arrive.
        QTRY_COMPARE(Env::count("uninitialized_socket"), 1);
        stranger.sendFrame(TestPeer::IndirectAnswer(token));
        QVERIFY(stranger.waitForDisconnected());
        QTRY_COMPARE(Env::count("uninitialized_socket"), 0);
        // Refusing the stranger must not touch the first peer: its socket and its read buffer are
        // the 1 expected here and below.
        QCOMPARE(Env::count("peer_socket"), answerTwice ? 1 : 0);
        QCOMPARE(env.messenger->SocketBufferCount(), answerTwice ? 1 : 0);
    }

    // Both routes failing, in any order, reports the attempt once.
    void bothRoutesFail_data() {
        // Each row is a small script run step by step, and the failure is expected after its last
        // step and not before. "1001" is the server's report that the user could not connect to
        // us.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("refused, then 1001")
            << QStringList{"address refused", "connect", "direct fails", "1001"};
        // The server's answer is handled while the direct socket is still connecting.
        QTest::newRow("1001, then refused")
            << QStringList{"address refused", "connect", "1001 now", "direct fails"};
        QTest::newRow("refused, then expiry")
            << QStringList{"address refused", "connect", "direct fails", "expire"};
        // With no address there is no direct socket to wait for, so the end of the indirect route
        // ends the attempt.
        QTest::newRow("no address, 1001") << QStringList{"connect", "1001"};
        QTest::newRow("no address, expiry") << QStringList{"connect", "expire"};
        // The direct socket and the token are both too old in the same sweep, which must still
        // lead to one report and not two.
        QTest::newRow("both time out in one sweep") << QStringList{"address open", "connect", "expire"};
        // Here the two routes end at different times: the sweep takes the direct socket alone, and
        // the attempt lives on until the 1001.
        QTest::newRow("direct times out, then 1001")
            << QStringList{"address open", "connect", "expire direct", "1001"};
    }
    void bothRoutesFail() {
        QFETCH(QStringList, steps);
        Env env;
        QVERIFY(env.setUp());
        TestPeer target;
        QVERIFY(target.listen());
        QSignalSpy failed(env.messenger.get(), &PeerMessenger::ConnectionToUserFailed);
        quint32 token = 0;
        for (const QString& step : steps) {
            // Runs before every step, so a report that comes while one route is still open fails
            // the test at the step that follows it.
            QCOMPARE(failed.count(), 0);
            if (step == "address refused") {
                env.messenger->SetUserAddress(kBob, kLoopback, ClosedPort(), 0);
            } else if (step == "address open") {
                env.messenger->SetUserAddress(kBob, kLoopback, target.port(), 0);
            } else if (step == "connect") {
                env.messenger->ConnectToUser(kBob, "F");
                // Taken straight from the attempt, without waiting for the server, so that the
                // direct socket is still connecting when the next step begins.
                token = Bob()
                            .hasItem("connect_to_peer_request")
                            .hasItem("indirect_connect_to_peer_request")
                            .asUInt();
                QVERIFY(token != 0);
            } else if (step == "direct fails") {
                // Runs the event loop until the refused connection has been noticed and its socket
                // removed.
                QTRY_COMPARE(Env::count("connect_to_peer_request_socket"), 0);
            } else if (step == "1001 now") {
                // The direct socket must still be there, or the row would test the other order.
                // Calling the handler directly keeps the event loop from running in between.
                QCOMPARE(Env::count("connect_to_peer_request_socket"), 1);
                env.messenger->OnIndirectPeerConnectionFailure(token);
                QCOMPARE(Env::count("indirect_connect_to_peer_request"), 0);
            } else if (step == "1001") {
                env.testServer.send(SE_CANT_CONNECT_TO_PEER, WireBytes().u32(token));
                QTRY_COMPARE(Env::count("indirect_connect_to_peer_request"), 0);
            } else if (step == "expire" || step == "expire direct") {
                // Straight away: a direct socket is still connecting when its time is up.
                env.clock.advance(61 * 1000);
                // Gives the token a send time equal to the advanced clock. The sweep then finds
                // the direct socket 61 seconds old and the token new, so only the direct route
                // times out.
                if (step == "expire direct")
                    d["indirect_connect_to_peer_request"]->hasItem(Value(token)) +=
                        d["send_time"]->item(Value(env.clock.now().toString(Qt::TextDate)));
                env.messenger->EveryHalfMinute();
            }
        }
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), kBob);
        QCOMPARE(failed.at(0).at(1).toString(), QString("F"));
        QCOMPARE(Env::count("connect_to_peer_request"), 0);
        QCOMPARE(Env::count("connect_to_peer_request_socket"), 0);
        // Nothing left to fail a second time.
        env.testServer.send(SE_CANT_CONNECT_TO_PEER, WireBytes().u32(token));
        // Two more minutes, a sweep and a repeated 1001 give a leftover of the attempt every
        // chance to report again. Sync comes before the count, which could otherwise be read
        // before the server's message is handled.
        env.clock.advance(120 * 1000);
        env.messenger->EveryHalfMinute();
        QVERIFY(Sync(*env.server, env.testServer));
        QCOMPARE(failed.count(), 1);
        // Holds in the rows with an open address too: a direct socket that timed out while
        // connecting must not have sent a peer init.
        QVERIFY(target.bodies().isEmpty());
    }

    // An attempt is identified by user and type together: the second P joins the first, while F
    // gets one of its own. That makes two attempts and two requests to the server.
    void secondAttemptOfSameTypeNotStarted() {
        Env env;
        QVERIFY(env.setUp());
        env.messenger->ConnectToUser(kBob, "P");
        env.messenger->ConnectToUser(kBob, "P");
        env.messenger->ConnectToUser(kBob, "F");
        QCOMPARE(Env::count("connect_to_peer_request"), 2);
        // A surplus request could still be on its way, so the frames are counted once the marker
        // has come through.
        QVERIFY(Marker(*env.server, env.testServer));
        QCOMPARE(env.testServer.framesOf(SM_CONNECT_TO_PEER).size(), 2);
    }

    // A request relayed by the server: we connect out and answer with the user's token.
    void relayedRequest_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("obfuscated");
        // What the client knew of the user before the request: nothing, an older plain port, or
        // an older address with an obfuscated port. The request's own ports are the ones used.
        QTest::addColumn<QString>("known");
        QTest::newRow("P") << QByteArray("P") << false << "";
        QTest::newRow("P obfuscated") << QByteArray("P") << true << "";
        QTest::newRow("P over an older address") << QByteArray("P") << false << "plain";
        QTest::newRow("P plain over an older obfuscated port") << QByteArray("P") << false << "obfuscated";
        QTest::newRow("F") << QByteArray("F") << false << "";
        QTest::newRow("D") << QByteArray("D") << false << "";
        QTest::newRow("D obfuscated over an older address") << QByteArray("D") << true << "plain";
    }
    void relayedRequest() {
        QFETCH(QByteArray, type);
        QFETCH(bool, obfuscated);
        QFETCH(QString, known);
        Env env;
        QVERIFY(env.setUp());
        QSignalSpy file(env.messenger.get(), &PeerMessenger::FileConnectionRequested);
        QSignalSpy dnet(env.messenger.get(), &PeerMessenger::DNetConnectionRequested);
        TestPeer user(obfuscated);
        QVERIFY(user.listen());
        // The older ports are closed ones. If the messenger used what it had stored instead of the
        // ports in the request, the connection would be refused and no answer would reach the
        // user.
        if (known == "plain")
            env.messenger->SetUserAddress("carol", kLoopback, ClosedPort(), 0);
        else if (known == "obfuscated")
            env.messenger->SetUserAddress("carol", kLoopback, ClosedPort(), ClosedPort());
        QCOMPARE(d["user"]->hasItem("carol").hasItem("user_obfuscated_port").asInt() != 0,
                 known == "obfuscated");

        const quint32 token = 4711;
        env.sendRelayedRequest("carol", type, token, obfuscated ? ClosedPort() : user.port(),
                               obfuscated ? user.port() : 0);
        QVERIFY(user.waitForBodies(1));
        QCOMPARE(user.bodies().at(0), TestPeer::IndirectAnswer(token));
        QCOMPARE(user.received().size(), 5 + (obfuscated ? 8 : 4));
        QTRY_COMPARE(Env::count("peer_connection_request"), 0);
        QCOMPARE(Env::count("peer_connection_request_socket"), 0);

        if (type == "P") {
            QTRY_COMPARE(Env::count("peer_socket"), 1);
            MemStream message = StreamOf(TestPeer::Message(52, "hi"));
            env.messenger->SendMessage("carol", message);
            // Body 0 was the indirect answer, so the message must arrive as body 1 on the same
            // connection.
            QVERIFY(user.waitForBodies(2));
            QCOMPARE(user.bodies().at(1), TestPeer::Message(52, "hi"));
        } else if (type == "F") {
            // A file connection continues with a bare four-byte number that has no length in
            // front. The signal comes once that number is read and carries it as argument 2, after
            // the user and the socket.
            user.sendRaw(WireBytes().u32(31337));
            QVERIFY(file.wait());
            QCOMPARE(file.at(0).at(0).toString(), QString("carol"));
            QCOMPARE(file.at(0).at(2).toUInt(), 31337u);
            QCOMPARE(SocketOf(file)->property("passed_off").toString(), QString("yes"));
            delete SocketOf(file);
        } else {
            // A distributed connection needs no further bytes from the user, so its signal is
            // already there when the answer has been sent.
            QCOMPARE(dnet.count(), 1);
            // The guarded pointer turns null if anyone deletes the socket, which is what the check
            // after the disconnect looks for.
            QPointer<QTcpSocket> socket = SocketOf(dnet);
            QCOMPARE(socket->property("passed_off").toString(), QString("yes"));
            QVERIFY(!env.messenger->HasSocketBuffer(socket));
            // Handed over like every other: closing it is no business of the messenger's.
            user.close();
            QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
            // A deleteLater from the messenger would still be pending here. Delivering such events
            // now makes the deletion happen before the pointer is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(socket);
            // Waits until anything sent earlier has reached the server, since the next line
            // expects that no failure was reported when the user closed a connection already
            // served.
            QVERIFY(Marker(*env.server, env.testServer));
            QVERIFY(env.testServer.framesOf(SE_CANT_CONNECT_TO_PEER).isEmpty());
            delete socket;
        }
        QCOMPARE(env.testServer.framesOf(SE_CANT_CONNECT_TO_PEER).size(), 0);
    }

    // A relayed request we cannot serve tells the server, with the request's token and user.
    void relayedRequestFailureSends1001_data() {
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("target refuses") << false;
        QTest::newRow("timed out while connecting") << true;
    }
    void relayedRequestFailureSends1001() {
        QFETCH(bool, timedOut);
        Env env;
        QVERIFY(env.setUp());
        TestPeer user;
        QVERIFY(user.listen());
        if (timedOut) {
            // Adding the request directly, and not through the server, keeps the event loop from
            // running, so the socket is still connecting when the clock moves on. Sixty seconds
            // exactly is already too old.
            env.messenger->AddPeerConnectionRequest("carol", "P", kLoopback, user.port(), 77, 0);
            QCOMPARE(Env::count("peer_connection_request_socket"), 1);
            env.clock.advance(60 * 1000);
            env.messenger->EveryHalfMinute();
            // Gone at once, not at a close signal that a connecting socket never sends.
            QCOMPARE(Env::count("peer_connection_request"), 0);
            QCOMPARE(Env::count("peer_connection_request_socket"), 0);
        } else {
            // Nothing listens on this port, so the failure comes from the refused connection and
            // not from the clock.
            env.sendRelayedRequest("carol", "P", 77, ClosedPort());
        }
        QVERIFY(env.testServer.waitForCode(SE_CANT_CONNECT_TO_PEER));
        // The payload is the token followed by the user name, as the request gave them, so that
        // the server can tell which request failed.
        QCOMPARE(env.testServer.framesOf(SE_CANT_CONNECT_TO_PEER).at(0).payload,
                 WireBytes().u32(77).text("carol").bytes());
        QTRY_COMPARE(Env::count("peer_connection_request"), 0);
        QCOMPARE(Env::count("peer_connection_request_socket"), 0);
        QVERIFY(Marker(*env.server, env.testServer));
        // The user listens in both rows, yet must receive nothing, because the timed-out socket
        // was dropped before it could send its answer.
        QVERIFY(user.bodies().isEmpty());
        // Counted after the marker, so a second report of the same failure, such as one from the
        // socket's own error, would be seen.
        QCOMPARE(env.testServer.framesOf(SE_CANT_CONNECT_TO_PEER).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPeerConnections)
#include "tst_PeerConnections.moc"
