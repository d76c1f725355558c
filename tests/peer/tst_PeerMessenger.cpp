#include "PeerFixture.h"

#include "support/TestPeer.h"

#include <QPointer>

using PeerFixture::Env;
using PeerFixture::kLoopback;

class TestPeerMessenger : public QObject {
    Q_OBJECT
private slots:
    // The listening ports chosen at the data load.
    void listeningPorts_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("storedObfuscated");
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("obfuscatedPort");
        QTest::newRow("first start") << 0 << 0 << 0 << -1 << -1;
        QTest::newRow("stored port only") << 50010 << 0 << 0 << 50010 << 50011;
        QTest::newRow("both stored") << 50010 << 50100 << 0 << 50010 << 50100;
        QTest::newRow("pending change") << 50010 << 60000 << 50000 << 50000 << 50001;
    }
    void listeningPorts() {
        QFETCH(int, stored);
        QFETCH(int, storedObfuscated);
        QFETCH(int, pending);
        QFETCH(int, port);
        QFETCH(int, obfuscatedPort);
        PeerFixture::PrepareStore();
        d.removeAllItems();
        if (stored)
            SetGlobal("listening_port", Value(stored));
        if (storedObfuscated)
            SetGlobal("obfuscated_listening_port", Value(storedObfuscated));
        if (pending)
            SetGlobal("new_listening_port", Value(pending));
        {
            PeerMessenger messenger;
            messenger.OnDataLoaded();
            const int chosen = GetGlobal("listening_port").asInt();
            const int chosenObfuscated = GetGlobal("obfuscated_listening_port").asInt();
            if (port < 0) {
                QVERIFY(chosen >= 49152 && chosen <= 65533);
                QCOMPARE(chosenObfuscated, chosen + 1);
            } else {
                QCOMPARE(chosen, port);
                QCOMPARE(chosenObfuscated, obfuscatedPort);
            }
            QVERIFY(GlobalSettingItem("new_listening_port").isNull());
        }
        d.removeAllItems();
    }

    void acceptedSocketsAndLogin() {
        Env env;
        QVERIFY(env.setUp());
        Item self = d["user"]->hasItem("me");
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
        bool isObfuscated = true;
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
        QTcpSocket socket;
        d["peer_socket"]->newItem(Value(&socket)) += d["user"]->item("bob");
        env.messenger->SocketBuffer(&socket);
        socket.setProperty("passed_off", "yes");
        QPointer<QTcpSocket> alive(&socket);
        env.messenger->DisposeOfSocket(&socket);
        QCOMPARE(Env::count("peer_socket"), 0);
        QCOMPARE(Env::count("last_activity_time"), 0);
        QVERIFY(!env.messenger->HasSocketBuffer(&socket));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);
    }
};

QTEST_GUILESS_MAIN(TestPeerMessenger)
#include "tst_PeerMessenger.moc"
