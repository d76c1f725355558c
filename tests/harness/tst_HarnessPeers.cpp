// End to end: two harness processes log in to the brokering test server on 127.0.0.1, and alice
// sends bob a peer message knowing only his name. The server tells her his address and relays
// her request that he connect back; the message goes over whichever route works, and when
// neither does, both sides give up as they should.
#include "support/FreePorts.h"
#include "support/HarnessPair.h"
#include "support/TestServer.h"
#include "support/WireBytes.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

// A user-information request: a peer message with the code 15 and nothing after it.
const char kUserInfoRequest[] = "0f000000";

// The first line that begins with the text, since the index; -1 when none came in time.
int WaitForPrefix(HarnessProcess& io_harness, const QString& i_prefix, int i_from = 0,
                  int i_timeoutMs = kResultTimeoutMs) {
    int found = -1;
    (void)QTest::qWaitFor(
        [&] {
            const QStringList lines = io_harness.lines();
            for (int i = qMax(0, i_from); i < lines.size(); ++i)
                if (lines.at(i).startsWith(i_prefix)) {
                    found = i;
                    return true;
                }
            return false;
        },
        i_timeoutMs);
    return found;
}

} // namespace

class TestHarnessPeers : public QObject {
    Q_OBJECT
private slots:
    void init() {
        mp_pair = std::make_unique<HarnessPair>(BRINDLEX_HARNESS_PATH);
        m_closedPort = ClosedPort();
        QVERIFY(m_closedPort);
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanup() {
        const QString failure = mp_pair ? mp_pair->finish() : QString();
        mp_pair.reset();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void messageByName_data() {
        QTest::addColumn<QString>("route");
        // What bob logs for the connection that carried the message, and what alice logs.
        QTest::addColumn<QString>("bobLine");
        QTest::addColumn<QString>("aliceLine");

        QTest::newRow("direct, obfuscated")
            << "direct"
            << "log Peer Messenger 1 Accepted obfuscated messaging connection to user alice"
            << "log Peer Messenger 1 Direct obfuscated connection of type P to user bob successful";
        QTest::newRow("direct, plain")
            << "direct plain"
            << "log Peer Messenger 1 Accepted messaging connection to user alice"
            << "log Peer Messenger 1 Direct connection of type P to user bob successful";
        QTest::newRow("indirect") << "indirect"
                                  << "log Peer Messenger 1 Response obfuscated connection to indirect "
                                     "request from alice, type P opened"
                                  << "log Peer Messenger 1 Found req, accepted obfuscated indirect "
                                     "connection to user bob, connection type P";
        // Both routes race; whichever stands first carries the message.
        QTest::newRow("both") << "both"
                              << "signal PeerMessenger.UserInfoRequested alice"
                              << "log Peer Messenger 1 Sending 1 pending peer messages to user bob";
    }
    void messageByName() {
        QFETCH(QString, route);
        QFETCH(QString, bobLine);
        QFETCH(QString, aliceLine);
        if (route.startsWith("direct")) {
            // Only the direct route: bob never hears of the request to connect back.
            mp_pair->server().setRelayConnectionRequests(false);
            if (route == "direct plain")
                mp_pair->server().setAdvertisedPorts("bob", mp_pair->bobPorts().plain, 0);
        } else if (route == "indirect") {
            // Bob cannot be reached at what the server says of him.
            mp_pair->server().setAdvertisedPorts("bob", m_closedPort, 0);
            // Bob knows an old address of alice that no longer works; the relayed request
            // carries the one that does, and that is where he must connect.
            mp_pair->server().setAdvertisedPorts("alice", m_closedPort, 0);
            mp_pair->bob().command("address alice");
            QVERIFY(
                mp_pair->bob().waitForLine(
                    QString("signal Server.UserAddressReceived alice 2130706433 %1 0").arg(m_closedPort)) >=
                0);
            mp_pair->bob().command("peer-address alice");
            QVERIFY(mp_pair->bob().waitForLine(
                        QString("result peer-address alice 2130706433 %1 0").arg(m_closedPort)) >= 0);
            mp_pair->server().clearAdvertisedPorts("alice");
        }

        const int aliceFrom = mp_pair->alice().lines().size();
        const int bobFrom = mp_pair->bob().lines().size();
        mp_pair->alice().command(QString("peer-send bob ") + kUserInfoRequest);
        QVERIFY(mp_pair->bob().waitForLine("signal PeerMessenger.UserInfoRequested alice", bobFrom) >= 0);
        QVERIFY2(mp_pair->bob().lines().mid(bobFrom).contains(bobLine),
                 qPrintable(mp_pair->bob().lines().mid(bobFrom).join('\n')));
        QVERIFY2(WaitForPrefix(mp_pair->alice(), aliceLine, aliceFrom) >= 0,
                 qPrintable(mp_pair->alice().lines().mid(aliceFrom).join('\n')));
        QVERIFY(mp_pair->alice().sync("sent"));
        QVERIFY(!mp_pair->alice().lines().mid(aliceFrom).contains(
            "signal PeerMessenger.ConnectionToUserFailed bob P"));

        // The server saw alice ask for bob's address and for bob to connect back.
        QCOMPARE(mp_pair->server().framesOf(3).last().bytes(), Frame(WireBytes().u32(3).str("bob")));
        QCOMPARE(mp_pair->server().framesOf(18).last().payload.mid(4),
                 WireBytes().str("bob").str("P").bytes());
        if (route == "indirect") {
            QCOMPARE(mp_pair->server().framesOf(1001).size(), 0);
            // The relayed request left bob with alice's working address.
            mp_pair->bob().command("peer-address alice");
            QVERIFY(mp_pair->bob().waitForLine(QString("result peer-address alice 2130706433 %1 %2")
                                                   .arg(mp_pair->alicePorts().plain)
                                                   .arg(mp_pair->alicePorts().obfuscated)) >= 0);
        }
        QVERIFY(mp_pair->bob().sync("received"));
        QCOMPARE(mp_pair->bob().linesStartingWith("signal PeerMessenger.UserInfoRequested").size(), 1);
    }

    // File and distributed connections leave the messenger on both sides, by either route; a
    // distributed socket keeps no item and no receive record behind, and goes to the
    // distributed-network manager.
    void handOver_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("aliceSignal");
        QTest::addColumn<QString>("bobLine");

        QTest::newRow("D direct") << "D"
                                  << "direct"
                                  << "signal PeerMessenger.DNetConnectionAccepted bob"
                                  << "signal PeerMessenger.DNetConnectionRequested alice";
        QTest::newRow("D indirect") << "D"
                                    << "indirect"
                                    << "signal PeerMessenger.DNetConnectionAccepted bob"
                                    << "signal PeerMessenger.DNetConnectionRequested alice";
        // Alice's transfer engine releases a file connection that no upload waits for at once, so
        // bob may see it close before its first message: only alice's hand-over is certain.
        QTest::newRow("F direct") << "F"
                                  << "direct"
                                  << "signal PeerMessenger.FileConnectionAccepted bob" << QString();
        QTest::newRow("F indirect") << "F"
                                    << "indirect"
                                    << "signal PeerMessenger.FileConnectionAccepted bob" << QString();
        // Both routes race: the socket that comes second is closed, so alice hands over one.
        QTest::newRow("F both") << "F"
                                << "both"
                                << "signal PeerMessenger.FileConnectionAccepted bob" << QString();
        QTest::newRow("D both") << "D"
                                << "both"
                                << "signal PeerMessenger.DNetConnectionAccepted bob" << QString();
    }
    void handOver() {
        QFETCH(QString, type);
        QFETCH(QString, route);
        QFETCH(QString, aliceSignal);
        QFETCH(QString, bobLine);
        if (route == "direct")
            mp_pair->server().setRelayConnectionRequests(false);
        else if (route == "indirect")
            mp_pair->server().setAdvertisedPorts("bob", m_closedPort, 0);
        const int bobFrom = mp_pair->bob().lines().size();
        mp_pair->alice().command("peer-connect bob " + type);
        QVERIFY(mp_pair->alice().waitForLine(aliceSignal) >= 0);
        if (!bobLine.isEmpty())
            QVERIFY2(mp_pair->bob().waitForLine(bobLine, bobFrom) >= 0,
                     qPrintable(mp_pair->bob().lines().mid(bobFrom).join('\n')));
        QVERIFY(mp_pair->alice().sync("handed"));
        QCOMPARE(mp_pair->alice().lines().filter(aliceSignal).size(), 1);
        // With both routes the relayed socket may still be on its way: what is left is not settled.
        if (type != "D" || route == "both")
            return;
        for (HarnessProcess* side : {&mp_pair->alice(), &mp_pair->bob()}) {
            const int from = side->lines().size();
            side->command("peer-state");
            QVERIFY(WaitForPrefix(*side, "result peer-state", from) >= 0);
            const QString state = side->lines().at(WaitForPrefix(*side, "result peer-state", from));
            for (const char* held :
                 {"uninitialized_socket=0", "peer_socket=0", "connect_to_peer_request_socket=0",
                  "peer_connection_request=0", "peer_connection_request_socket=0", "buffers=0"})
                QVERIFY2(state.contains(held), qPrintable(state));
        }
        // The distributed-network manager holds them now: alice's as a parent candidate, bob's as a child.
        for (const auto& [side, held] :
             {std::make_pair(&mp_pair->alice(), "dnet_parent_candidate=1 dnet_child=0"),
              std::make_pair(&mp_pair->bob(), "dnet_parent_candidate=0 dnet_child=1")}) {
            const int from = side->lines().size();
            side->command("dnet-state");
            const int at = WaitForPrefix(*side, "result dnet-state", from);
            QVERIFY(at >= 0);
            QVERIFY2(side->lines().at(at).contains(held), qPrintable(side->lines().at(at)));
        }
    }

    // Neither route works: bob cannot be reached, and alice cannot be reached at the address
    // the server gives him. Bob tells the server, the server tells alice, and her attempt ends
    // once; the message stays queued for a later connection.
    void bothRoutesRefused() {
        mp_pair->server().setAdvertisedPorts("bob", m_closedPort, 0);
        mp_pair->server().setAdvertisedPorts("alice", m_closedPort, 0);
        const int aliceFrom = mp_pair->alice().lines().size();
        mp_pair->alice().command(QString("peer-send bob ") + kUserInfoRequest);
        QVERIFY(mp_pair->alice().waitForLine("signal PeerMessenger.ConnectionToUserFailed bob P",
                                             aliceFrom) >= 0);

        QVERIFY(mp_pair->server().waitForCode(1001));
        const QList<TestServer::Frame> requests = mp_pair->server().framesOf(18);
        QCOMPARE(requests.size(), 1);
        const QByteArray token = requests.first().payload.left(4);
        const TestServer::Frame refusal = mp_pair->server().framesOf(1001).first();
        QCOMPARE(refusal.user, QString("bob"));
        QCOMPARE(refusal.bytes(), Frame(WireBytes().u32(1001).raw(token).str("alice")));
        QVERIFY(mp_pair->alice().lines().mid(aliceFrom).contains(
            "signal Server.IndirectPeerConnectionFailure " +
            QString::number(qFromLittleEndian<quint32>(token.constData()))));

        QVERIFY(mp_pair->alice().sync("failed"));
        QCOMPARE(mp_pair->alice()
                     .lines()
                     .mid(aliceFrom)
                     .filter("signal PeerMessenger.ConnectionToUserFailed")
                     .size(),
                 1);
        mp_pair->alice().command("peer-state");
        QVERIFY(WaitForPrefix(mp_pair->alice(), "result peer-state", aliceFrom) >= 0);
        const QString state = mp_pair->alice().linesStartingWith("result peer-state").last();
        QVERIFY2(state.contains("connect_to_peer_request=0") && state.contains("unsent_message=1") &&
                     state.contains("peer_socket=0"),
                 qPrintable(state));
        mp_pair->bob().command("peer-state");
        QVERIFY(WaitForPrefix(mp_pair->bob(), "result peer-state") >= 0);
        const QString bobState = mp_pair->bob().linesStartingWith("result peer-state").last();
        QVERIFY2(bobState.contains("peer_connection_request=0") &&
                     bobState.contains("peer_connection_request_socket=0"),
                 qPrintable(bobState));
        QVERIFY(mp_pair->bob().linesStartingWith("signal PeerMessenger.UserInfoRequested").isEmpty());
    }

private:
    static QByteArray Frame(const WireBytes& i_codeAndPayload) {
        return WireBytes().u32(static_cast<quint32>(i_codeAndPayload.size())).append(i_codeAndPayload);
    }

    std::unique_ptr<HarnessPair> mp_pair;
    quint16 m_closedPort = 0;
};

QTEST_GUILESS_MAIN(TestHarnessPeers)
#include "tst_HarnessPeers.moc"
