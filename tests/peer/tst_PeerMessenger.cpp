#include "PeerFixture.h"

#include "support/TestPeer.h"

#include "support/FreePorts.h"
#include "support/LogCapture.h"

#include <QPointer>

#include <ctime>
#include <set>

using PeerFixture::Env;
using PeerFixture::kLoopback;

namespace {

// The port every draw gives, for a case in which no port can be opened.
int g_drawnPort = 0;
// A plain function without arguments, as SetPortDraw takes a function pointer; the port therefore
// has to come from a global.
int DrawHeldPort() {
    return g_drawnPort;
}

// The store of a fresh start, logged-out, with a server to log in to.
struct FreshStart {
    TestServer testServer;
    std::unique_ptr<Server> server;
    // The test server has to listen before anything logs in, and the account has to be in the
    // store by then. False means the listen failed, and no Server is created.
    bool setUp() {
        ServerFixture::PrepareStore();
        ServerFixture::ResetStore();
        ServerFixture::SetAccount("me", "secret");
        if (!testServer.listen())
            return false;
        server.reset(new Server);
        return true;
    }
    // The server goes first while the store still has its items. Deferred deletes are then run by
    // hand, as no event loop may get to them, and only after that is the store emptied. A
    // messenger declared after this object is destroyed before all of this.
    ~FreshStart() {
        server.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d.removeAllItems();
    }
    // What the login announced: the SM_SET_WAIT_PORT payloads up to a marker.
    QList<QByteArray> announced() {
        // A failed login gives a made-up payload instead of an empty list, because an empty list
        // is the expected result when no port is announced.
        if (!ServerFixture::LogIn(*server, testServer) || !ServerFixture::Marker(*server, testServer))
            return {QByteArray("no login")};
        QList<QByteArray> payloads;
        for (const TestServer::Frame& frame : testServer.framesOf(SM_SET_WAIT_PORT))
            payloads << frame.payload;
        return payloads;
    }
};

} // namespace

class TestPeerMessenger : public QObject {
    Q_OBJECT
private slots:
    // The listening ports chosen at the data load. The rows name ports as 1, 2 and 3, each
    // replaced by a free port (with the one above it free too) when the row runs: test programs run
    // side by side, and a fixed port may be held by another.
    void listeningPorts_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("storedObfuscated");
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("obfuscatedPort");
        // -1: a port drawn from the dynamic range; 10 + n: the port above port n.
        QTest::newRow("first start") << 0 << 0 << 0 << -1 << -1;
        QTest::newRow("stored port only") << 1 << 0 << 0 << 1 << 11;
        QTest::newRow("both stored") << 1 << 2 << 0 << 1 << 2;
        QTest::newRow("pending change") << 1 << 2 << 3 << 3 << 13;
    }
    void listeningPorts() {
        QFETCH(int, stored);
        QFETCH(int, storedObfuscated);
        QFETCH(int, pending);
        QFETCH(int, port);
        QFETCH(int, obfuscatedPort);
        QList<int> free;
        // Each symbol may use its port and the one above, so candidates must differ by more than
        // 1. With 50000 taken, 50001 is turned down and 50002 is accepted.
        while (free.size() < 3) {
            const int candidate = FreePortPair();
            QVERIFY(candidate != 0);
            bool apart = true;
            for (int taken : free)
                apart = apart && qAbs(candidate - taken) > 1;
            if (apart)
                free << candidate;
        }
        // Maps a row's symbol to a real port: 3 gives free[2], 13 gives free[2] + 1. Zero and
        // negative symbols pass through unchanged.
        const auto real = [&free](int i_symbol) {
            if (i_symbol <= 0)
                return i_symbol;
            return i_symbol > 10 ? free[i_symbol - 11] + 1 : free[i_symbol - 1];
        };
        PeerFixture::PrepareStore();
        d.removeAllItems();
        // A 0 in the row leaves the setting absent instead of storing a zero.
        if (stored)
            SetGlobal("listening_port", Value(real(stored)));
        if (storedObfuscated)
            SetGlobal("obfuscated_listening_port", Value(real(storedObfuscated)));
        if (pending)
            SetGlobal("new_listening_port", Value(real(pending)));
        {
            // The inner block ends the messenger's life before the store is emptied below.
            PeerMessenger messenger;
            messenger.OnDataLoaded();
            const int chosen = GetGlobal("listening_port").asInt();
            const int chosenObfuscated = GetGlobal("obfuscated_listening_port").asInt();
            if (port < 0) {
                // With a drawn port of at most 65533, the port above it still fits the 16-bit
                // range.
                QVERIFY(chosen >= 49152 && chosen <= 65533);
                QCOMPARE(chosenObfuscated, chosen + 1);
            } else {
                QCOMPARE(chosen, real(port));
                QCOMPARE(chosenObfuscated, real(obfuscatedPort));
            }
            // The pending change is used up by the load, so a later start does not apply it again.
            QVERIFY(GlobalSettingItem("new_listening_port").isNull());
        }
        d.removeAllItems();
    }

    // A stored port that another socket holds is replaced by one that opens, which is stored,
    // accepts peers and is the one announced at login.
    void heldPortReplacedAndReported_data() {
        QTest::addColumn<bool>("holdPlain");
        QTest::addColumn<bool>("holdObfuscated");
        QTest::newRow("plain held") << true << false;
        QTest::newRow("obfuscated held") << false << true;
        QTest::newRow("both held") << true << true;
    }
    void heldPortReplacedAndReported() {
        QFETCH(bool, holdPlain);
        QFETCH(bool, holdObfuscated);
        FreshStart start;
        QVERIFY(start.setUp());
        const quint16 port = FreePortPair();
        QVERIFY(port != 0);
        // The holders stay open until the case returns, so the messenger cannot get these ports at
        // any point.
        QTcpServer plainHolder;
        QTcpServer obfuscatedHolder;
        if (holdPlain)
            QVERIFY(plainHolder.listen(QHostAddress::Any, port));
        if (holdObfuscated)
            QVERIFY(obfuscatedHolder.listen(QHostAddress::Any, port + 1));
        SetGlobal("listening_port", Value(static_cast<int>(port)));
        SetGlobal("obfuscated_listening_port", Value(static_cast<int>(port) + 1));
        PeerMessenger messenger;
        // The spy has to exist before the load, or a signal sent during it would be missed.
        QSignalSpy failed(&messenger, &PeerMessenger::ListeningFailed);
        messenger.OnDataLoaded();
        QCOMPARE(failed.size(), 0);
        const quint16 plain = messenger.ListeningPort();
        const quint16 obfuscated = messenger.ObfuscatedListeningPort();
        QVERIFY(plain != 0 && obfuscated != 0 && plain != obfuscated);
        // Each port is judged on its own: a held one must change, and a free one must stay even
        // when the other is replaced.
        QCOMPARE(plain == port, !holdPlain);
        QCOMPARE(obfuscated == port + 1, !holdObfuscated);
        QCOMPARE(GetGlobal("listening_port").asInt(), int(plain));
        QCOMPARE(GetGlobal("obfuscated_listening_port").asInt(), int(obfuscated));
        TestPeer peer;
        TestPeer obfuscatedPeer(true);
        QVERIFY(peer.connectTo(plain));
        QVERIFY(obfuscatedPeer.connectTo(obfuscated));
        // Both connections were accepted on the reported ports, which gives one store item each.
        QTRY_COMPARE(Env::count("uninitialized_socket"), 2);
        // The login comes after the load, so the frame has to carry the replaced ports and not the
        // ones first stored.
        QCOMPARE(start.announced(), QList<QByteArray>{WireBytes().i32(plain).u32(1).i32(obfuscated).bytes()});
        Item self = d["user"]->hasItem("me");
        QCOMPARE(self.hasItem("user_port").asInt(), int(plain));
        QCOMPARE(self.hasItem("user_obfuscated_port").asInt(), int(obfuscated));
    }

    // A stored port out of range (an obfuscated port after 65535) is not cut to 16 bits: another
    // one is opened and stored.
    void outOfRangePortReplaced() {
        FreshStart start;
        QVERIFY(start.setUp());
        // The port above 65535 would be 65536, which is 0 in 16 bits, and listening on 0 lets the
        // system pick any port. The checks below would then find a stored number that does not
        // match the range or the open port.
        SetGlobal("new_listening_port", Value(65535));
        PeerMessenger messenger;
        messenger.OnDataLoaded();
        QCOMPARE(GetGlobal("listening_port").asInt(), 65535);
        const int obfuscated = GetGlobal("obfuscated_listening_port").asInt();
        QVERIFY(obfuscated >= PeerMessenger::kLowestDrawnPort && obfuscated <= 65533);
        QCOMPARE(int(messenger.ObfuscatedListeningPort()), obfuscated);
    }

    // When every try fails, the user is told once, the log says why, and the login announces only
    // the port that listens; without a plain one it announces none.
    void noPortOpens_data() {
        QTest::addColumn<bool>("plainFails");
        QTest::newRow("obfuscated fails") << false;
        QTest::newRow("plain fails") << true;
    }
    void noPortOpens() {
        QFETCH(bool, plainFails);
        FreshStart start;
        QVERIFY(start.setUp());
        LogCapture log;
        const quint16 port = FreePortPair();
        QVERIFY(port != 0);
        QTcpServer holder;
        // Only one of the two ports is held; the other must still open normally.
        const quint16 held = plainFails ? port : port + 1;
        QVERIFY(holder.listen(QHostAddress::Any, held));
        // The draw returns the held port too, so every retry runs into the same holder and the
        // attempts run out.
        g_drawnPort = held;
        PeerMessenger::SetPortDraw(&DrawHeldPort);
        // The draw is set on the class and outlives this messenger. The guard resets it even when
        // a failing check returns early, so later cases do not draw the held port.
        const auto restore = qScopeGuard([] { PeerMessenger::SetPortDraw(nullptr); });
        SetGlobal("listening_port", Value(static_cast<int>(port)));
        SetGlobal("obfuscated_listening_port", Value(static_cast<int>(port) + 1));
        PeerMessenger messenger;
        QSignalSpy failed(&messenger, &PeerMessenger::ListeningFailed);
        messenger.OnDataLoaded();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first(), QVariantList({plainFails, !plainFails}));
        const char* kind = plainFails ? "listening" : "obfuscated";
        const QStringList lines = log.texts("Peer Messenger");
        // One line is logged per attempt, all naming the same port as the draw never offers
        // another.
        QCOMPARE(lines.filter(QString("Cannot open the %1 port %2: ").arg(kind).arg(held)).size(),
                 PeerMessenger::kListenAttempts);
        QCOMPARE(lines.filter(QString("No %1 port could be opened in 8 attempts").arg(kind)).size(), 1);
        // The stored port stays for the next start.
        QCOMPARE(GetGlobal(plainFails ? "listening_port" : "obfuscated_listening_port").asInt(), int(held));
        // A port that did not open is reported as 0, although its setting keeps the old number.
        QCOMPARE(plainFails ? messenger.ListeningPort() : messenger.ObfuscatedListeningPort(), quint16(0));
        // A second data load neither tries again nor tells again.
        messenger.OnDataLoaded();
        QCOMPARE(failed.size(), 1);
        const QList<QByteArray> announced = start.announced();
        if (plainFails)
            QCOMPARE(announced, QList<QByteArray>());
        else
            QCOMPARE(announced, QList<QByteArray>{WireBytes().i32(port).u32(1).i32(0).bytes()});
    }

    // Two clients that start in the same second, each with its own store and the same range,
    // draw their ports apart: both listen on both ports.
    void sameSecondStartsListenApart() {
        bool sameSecond = false;
        // The clock may tick over during a try, which then says nothing about starts in the same
        // second, so up to five tries are made.
        for (int tries = 0; tries < 5 && !sameSecond; ++tries) {
            FreshStart start;
            QVERIFY(start.setUp());
            const std::time_t began = std::time(nullptr);
            PeerMessenger first;
            first.OnDataLoaded();
            // Both messengers share this process's store. Clearing the first one's ports makes the
            // second draw its own as a first start would, instead of reading them.
            ClearGlobal("listening_port");
            ClearGlobal("obfuscated_listening_port");
            PeerMessenger second;
            second.OnDataLoaded();
            sameSecond = std::time(nullptr) == began;
            // A set drops duplicates, so four entries mean four different ports, and the missing 0
            // means that all of them opened.
            const std::set<quint16> ports{first.ListeningPort(), first.ObfuscatedListeningPort(),
                                          second.ListeningPort(), second.ObfuscatedListeningPort()};
            QCOMPARE(ports.size(), size_t(4));
            QVERIFY(!ports.count(0));
            QCOMPARE(GetGlobal("listening_port").asInt(), int(second.ListeningPort()));
        }
        // Fails when no try stayed within one second, as the case would otherwise pass without
        // testing what it is for.
        QVERIFY(sameSecond);
    }

    void acceptedSocketsAndLogin() {
        Env env;
        QVERIFY(env.setUp());
        Item self = d["user"]->hasItem("me");
        // The loopback address as a number with the first part highest: 127 * 16777216 + 1.
        QCOMPARE(self.hasItem("user_address").asUInt(), 2130706433u);
        QCOMPARE(self.hasItem("user_port").asInt(), int(env.port()));
        QCOMPARE(self.hasItem("user_obfuscated_port").asInt(), int(env.obfuscatedPort()));
        QVERIFY(env.testServer.waitForCode(SM_SET_WAIT_PORT));

        TestPeer plain;
        TestPeer obfuscated(true);
        QVERIFY(plain.connectTo(env.port()));
        QVERIFY(obfuscated.connectTo(env.obfuscatedPort()));
        QTRY_COMPARE(Env::count("uninitialized_socket"), 2);
        QCOMPARE(d["uninitialized_socket"]->items().connected("is_obfuscated").size(), size_t(1));

        // A first message of an unknown type ends the connection.
        plain.sendFrame(TestPeer::PeerInit("bob", "X"));
        QVERIFY(plain.waitForDisconnected());
        QTRY_COMPARE(Env::count("uninitialized_socket"), 1);
        // The other way a connection ends, closed by the peer. Both ways must remove the store
        // item and leave no buffer behind.
        obfuscated.abort();
        QTRY_COMPARE(Env::count("uninitialized_socket"), 0);
        QCOMPARE(env.messenger->SocketBufferCount(), 0);
    }

    void userAddress_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("threeArguments");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("obfuscated");
        QTest::newRow("with obfuscated port") << "bob" << false << 6001 << true;
        QTest::newRow("three arguments forget the obfuscated port") << "bob" << true << 5000 << false;
        QTest::newRow("own user untouched") << "me" << false << 0 << false;
    }
    void userAddress() {
        QFETCH(QString, user);
        QFETCH(bool, threeArguments);
        QFETCH(int, port);
        QFETCH(bool, obfuscated);
        Env env;
        QVERIFY(env.setUp(false));
        env.messenger->SetUserAddress(user, 0x0A000001, 4000, 6000);
        if (threeArguments)
            env.messenger->SetUserAddress(user, 0x0A000002, 5000);
        else
            env.messenger->SetUserAddress(user, 0x0A000002, 5001, 6001);
        Item item = d["user"]->item(user);
        // Starts as true so that the row expecting false passes only if GetUserPort writes to it.
        bool isObfuscated = true;
        // Neither call may store an address for the own user. The port columns of that row are not
        // used, as the case ends here.
        if (user == "me") {
            QVERIFY(item.hasItem("user_address").isNull());
            return;
        }
        QCOMPARE(item.hasItem("user_address").asUInt(), 0x0A000002u);
        QCOMPARE(env.messenger->GetUserPort(item, isObfuscated), port);
        QCOMPARE(isObfuscated, obfuscated);
    }

    void passedOffSocketOnlyForgotten() {
        Env env;
        QVERIFY(env.setUp(false));
        // The socket lives on the stack, so the messenger must not delete it.
        QTcpSocket socket;
        d["peer_socket"]->newItem(Value(&socket)) += d["user"]->item("bob");
        // The result is dropped; the call is there to give the socket a buffer that
        // DisposeOfSocket has to remove.
        env.messenger->SocketBuffer(&socket);
        socket.setProperty("passed_off", "yes");
        QPointer<QTcpSocket> alive(&socket);
        env.messenger->DisposeOfSocket(&socket);
        QCOMPARE(Env::count("peer_socket"), 0);
        QCOMPARE(Env::count("last_activity_time"), 0);
        QVERIFY(!env.messenger->HasSocketBuffer(&socket));
        // A deleteLater would only take effect once posted events are handled. Running the
        // deferred deletes here makes a wrongly scheduled one show up as a null pointer in the
        // next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);
    }
};

QTEST_GUILESS_MAIN(TestPeerMessenger)
#include "tst_PeerMessenger.moc"
