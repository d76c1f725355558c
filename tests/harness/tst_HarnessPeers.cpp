// End to end: two harness processes log in to the brokering test server on 127.0.0.1, and alice
// sends bob a peer message knowing only his name. The server tells her his address and relays
// her request that he connect back; the message goes over whichever route works, and when
// neither does, both sides give up as they should.
#include "support/FreePorts.h"
#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"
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

struct Ports {
    quint16 plain = 0;
    quint16 obfuscated = 0;
};

// The first line that begins with the text, since the index; -1 when none came in time.
int WaitForPrefix(HarnessProcess& io_harness, const QString& i_prefix, int i_from = 0, int i_timeoutMs = 10000)
{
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
    void init()
    {
        m_server.reset(new TestServer);
        m_server->setBrokering(true);
        QVERIFY(m_server->listen());
        m_server->setReply(1, 1, TestServer::LoginAccepted());
        m_aliceHome.reset(new TemporaryHome);
        m_bobHome.reset(new TemporaryHome);
        QVERIFY(m_aliceHome->isValid() && m_bobHome->isValid());
        m_alice.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
        m_bob.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
        m_alicePorts = {FreePort(), FreePort()};
        m_bobPorts = {FreePort(), FreePort()};
        m_closedPort = FreePort();
        QVERIFY(m_alicePorts.plain && m_alicePorts.obfuscated && m_bobPorts.plain && m_bobPorts.obfuscated &&
                m_closedPort);
        logIn(*m_alice, *m_aliceHome, "alice", m_alicePorts);
        logIn(*m_bob, *m_bobHome, "bob", m_bobPorts);
    }

    void cleanup()
    {
        if (m_alice)
            QVERIFY2(m_alice->finish(), qPrintable(m_alice->standardError()));
        if (m_bob)
            QVERIFY2(m_bob->finish(), qPrintable(m_bob->standardError()));
        m_alice.reset();
        m_bob.reset();
        m_server.reset();
    }

    void messageByName_data()
    {
        QTest::addColumn<QString>("route");
        // What bob logs for the connection that carried the message, and what alice logs.
        QTest::addColumn<QString>("bobLine");
        QTest::addColumn<QString>("aliceLine");

        QTest::newRow("direct, obfuscated") << "direct" << "log Peer Messenger 1 Accepted obfuscated messaging connection to user alice"
                                            << "log Peer Messenger 1 Direct obfuscated connection of type P to user bob successful";
        QTest::newRow("direct, plain") << "direct plain" << "log Peer Messenger 1 Accepted messaging connection to user alice"
                                       << "log Peer Messenger 1 Direct connection of type P to user bob successful";
        QTest::newRow("indirect") << "indirect"
                                  << "log Peer Messenger 1 Response obfuscated connection to indirect request from alice, type P opened"
                                  << "log Peer Messenger 1 Found req, accepted obfuscated indirect connection to user bob, connection type P";
    }
    void messageByName()
    {
        QFETCH(QString, route);
        QFETCH(QString, bobLine);
        QFETCH(QString, aliceLine);
        if (route.startsWith("direct")) {
            // Only the direct route: bob never hears of the request to connect back.
            m_server->setRelayConnectionRequests(false);
            if (route == "direct plain")
                m_server->setAdvertisedPorts("bob", m_bobPorts.plain, 0);
        } else {
            // Bob cannot be reached at what the server says of him.
            m_server->setAdvertisedPorts("bob", m_closedPort, 0);
            // Bob knows an old address of alice that no longer works; the relayed request
            // carries the one that does, and that is where he must connect.
            m_server->setAdvertisedPorts("alice", m_closedPort, 0);
            m_bob->command("address alice");
            QVERIFY(m_bob->waitForLine(
                        QString("signal Server.UserAddressReceived alice 2130706433 %1 0").arg(m_closedPort)) >= 0);
            m_bob->command("peer-address alice");
            QVERIFY(m_bob->waitForLine(QString("result peer-address alice 2130706433 %1 0").arg(m_closedPort)) >= 0);
            m_server->clearAdvertisedPorts("alice");
        }

        const int aliceFrom = m_alice->lines().size();
        const int bobFrom = m_bob->lines().size();
        m_alice->command(QString("peer-send bob ") + kUserInfoRequest);
        QVERIFY(m_bob->waitForLine("signal PeerMessenger.UserInfoRequested alice", bobFrom) >= 0);
        QVERIFY2(m_bob->lines().mid(bobFrom).contains(bobLine), qPrintable(m_bob->lines().mid(bobFrom).join('\n')));
        QVERIFY2(WaitForPrefix(*m_alice, aliceLine, aliceFrom) >= 0,
                 qPrintable(m_alice->lines().mid(aliceFrom).join('\n')));
        QVERIFY(m_alice->sync("sent"));
        QVERIFY(!m_alice->lines().mid(aliceFrom).contains("signal PeerMessenger.ConnectionToUserFailed bob P"));

        // The server saw alice ask for bob's address and for bob to connect back.
        QCOMPARE(m_server->framesOf(3).last().bytes(), Frame(WireBytes().u32(3).str("bob")));
        QCOMPARE(m_server->framesOf(18).last().payload.mid(4), WireBytes().str("bob").str("P").bytes());
        if (route == "indirect") {
            QCOMPARE(m_server->framesOf(1001).size(), 0);
            // The relayed request left bob with alice's working address.
            m_bob->command("peer-address alice");
            QVERIFY(m_bob->waitForLine(QString("result peer-address alice 2130706433 %1 %2")
                                           .arg(m_alicePorts.plain)
                                           .arg(m_alicePorts.obfuscated)) >= 0);
        }
        QVERIFY(m_bob->sync("received"));
        QCOMPARE(m_bob->linesStartingWith("signal PeerMessenger.UserInfoRequested").size(), 1);
    }

    // File and distributed connections leave the messenger on both sides, by either route; a
    // distributed socket keeps no item and no receive record behind, and goes to the
    // distributed-network manager.
    void handOver_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("aliceSignal");
        QTest::addColumn<QString>("bobLine");

        QTest::newRow("D direct") << "D" << true << "signal PeerMessenger.DNetConnectionAccepted bob"
                                  << "signal PeerMessenger.DNetConnectionRequested alice";
        QTest::newRow("D indirect") << "D" << false << "signal PeerMessenger.DNetConnectionAccepted bob"
                                    << "signal PeerMessenger.DNetConnectionRequested alice";
        // Bob then waits for the transfer number that alice's transfer engine would send.
        QTest::newRow("F direct") << "F" << true << "signal PeerMessenger.FileConnectionAccepted bob"
                                  << "log Peer Messenger 1 Accepted obfuscated file connection to user alice";
        QTest::newRow("F indirect") << "F" << false << "signal PeerMessenger.FileConnectionAccepted bob"
                                    << "log Peer Messenger 1 Response obfuscated connection to indirect request from alice, type F opened";
    }
    void handOver()
    {
        QFETCH(QString, type);
        QFETCH(bool, direct);
        QFETCH(QString, aliceSignal);
        QFETCH(QString, bobLine);
        if (direct)
            m_server->setRelayConnectionRequests(false);
        else
            m_server->setAdvertisedPorts("bob", m_closedPort, 0);
        const int bobFrom = m_bob->lines().size();
        m_alice->command("peer-connect bob " + type);
        QVERIFY(m_alice->waitForLine(aliceSignal) >= 0);
        QVERIFY2(m_bob->waitForLine(bobLine, bobFrom) >= 0, qPrintable(m_bob->lines().mid(bobFrom).join('\n')));
        QVERIFY(m_alice->sync("handed"));
        QCOMPARE(m_alice->lines().filter(aliceSignal).size(), 1);
        if (type != "D")
            return;
        for (HarnessProcess* side : {m_alice.get(), m_bob.get()}) {
            const int from = side->lines().size();
            side->command("peer-state");
            QVERIFY(WaitForPrefix(*side, "result peer-state", from) >= 0);
            const QString state = side->lines().at(WaitForPrefix(*side, "result peer-state", from));
            for (const char* held : {"uninitialized_socket=0", "peer_socket=0", "connect_to_peer_request_socket=0",
                                     "peer_connection_request=0", "peer_connection_request_socket=0", "buffers=0"})
                QVERIFY2(state.contains(held), qPrintable(state));
        }
        // The distributed-network manager holds them now: alice's as a parent candidate, bob's as a child.
        for (const auto& [side, held] : {std::make_pair(m_alice.get(), "dnet_parent_candidate=1 dnet_child=0"),
                                         std::make_pair(m_bob.get(), "dnet_parent_candidate=0 dnet_child=1")}) {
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
    void bothRoutesRefused()
    {
        m_server->setAdvertisedPorts("bob", m_closedPort, 0);
        m_server->setAdvertisedPorts("alice", m_closedPort, 0);
        const int aliceFrom = m_alice->lines().size();
        m_alice->command(QString("peer-send bob ") + kUserInfoRequest);
        QVERIFY(m_alice->waitForLine("signal PeerMessenger.ConnectionToUserFailed bob P", aliceFrom) >= 0);

        QVERIFY(m_server->waitForCode(1001));
        const QList<TestServer::Frame> requests = m_server->framesOf(18);
        QCOMPARE(requests.size(), 1);
        const QByteArray token = requests.first().payload.left(4);
        const TestServer::Frame refusal = m_server->framesOf(1001).first();
        QCOMPARE(refusal.user, QString("bob"));
        QCOMPARE(refusal.bytes(), Frame(WireBytes().u32(1001).raw(token).str("alice")));
        QVERIFY(m_alice->lines().mid(aliceFrom).contains(
            "signal Server.IndirectPeerConnectionFailure " + QString::number(qFromLittleEndian<quint32>(token.constData()))));

        QVERIFY(m_alice->sync("failed"));
        QCOMPARE(m_alice->lines().mid(aliceFrom).filter("signal PeerMessenger.ConnectionToUserFailed").size(), 1);
        m_alice->command("peer-state");
        QVERIFY(WaitForPrefix(*m_alice, "result peer-state", aliceFrom) >= 0);
        const QString state = m_alice->linesStartingWith("result peer-state").last();
        QVERIFY2(state.contains("connect_to_peer_request=0") && state.contains("unsent_message=1") &&
                     state.contains("peer_socket=0"),
                 qPrintable(state));
        m_bob->command("peer-state");
        QVERIFY(WaitForPrefix(*m_bob, "result peer-state") >= 0);
        const QString bobState = m_bob->linesStartingWith("result peer-state").last();
        QVERIFY2(bobState.contains("peer_connection_request=0") && bobState.contains("peer_connection_request_socket=0"),
                 qPrintable(bobState));
        QVERIFY(m_bob->linesStartingWith("signal PeerMessenger.UserInfoRequested").isEmpty());
    }

private:
    static QByteArray Frame(const WireBytes& i_codeAndPayload)
    {
        return WireBytes().u32(static_cast<quint32>(i_codeAndPayload.size())).append(i_codeAndPayload);
    }

    void logIn(HarnessProcess& io_harness, TemporaryHome& i_home, const QString& i_user, const Ports& i_ports)
    {
        QVERIFY2(io_harness.start(i_home.path()), qPrintable(io_harness.standardError()));
        // Port mapping would reach beyond loopback.
        io_harness.command("set use_upnp no");
        io_harness.command("set use_natpmp no");
        io_harness.command("set username " + i_user);
        io_harness.command("set password pw-" + i_user);
        io_harness.command("set server_port " + QString::number(m_server->port()));
        io_harness.command("set listening_port " + QString::number(i_ports.plain));
        io_harness.command("set obfuscated_listening_port " + QString::number(i_ports.obfuscated));
        // The messenger opens its ports when the load ends.
        io_harness.command("load");
        QVERIFY(io_harness.waitForLine("signal DataSaver.dataLoaded") >= 0);
        io_harness.command("peer-ports");
        QVERIFY(io_harness.waitForLine(QString("result peer-ports %1 %2").arg(i_ports.plain).arg(i_ports.obfuscated)) >=
                0);
        io_harness.command("connect");
        QVERIFY(io_harness.waitForLine("signal Server.Connected") >= 0);
        QVERIFY(m_server->waitForListening(i_user));
    }

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TemporaryHome> m_aliceHome;
    std::unique_ptr<TemporaryHome> m_bobHome;
    std::unique_ptr<HarnessProcess> m_alice;
    std::unique_ptr<HarnessProcess> m_bob;
    Ports m_alicePorts;
    Ports m_bobPorts;
    quint16 m_closedPort = 0;
};

QTEST_GUILESS_MAIN(TestHarnessPeers)
#include "tst_HarnessPeers.moc"
