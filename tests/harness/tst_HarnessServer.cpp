// End to end: the harness process logs in to the test server on 127.0.0.1, loses the connection
// and logs in again on the tick, replays what the store holds after a login, keeps its data
// across runs, and stops retrying once the account logged in elsewhere.
#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/WireBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray Frame(const WireBytes& i_codeAndPayload) {
    return WireBytes().u32(static_cast<quint32>(i_codeAndPayload.size())).append(i_codeAndPayload);
}

QByteArray Login(const char* i_user, const char* i_password, const char* i_digest) {
    return Frame(WireBytes().u32(1).str(i_user).str(i_password).u32(157).str(i_digest).u32(100));
}

const char kDigest[] = "0b41ba553c85c4c2ff5b1719a8f07125"; // MD5 of "alice" then "s3cret"

} // namespace

class TestHarnessServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_testServer.listen());
        m_testServer.setReply(1, 1, TestServer::LoginAccepted());
    }

    void init() {
        m_home.reset(new TemporaryHome);
        QVERIFY(m_home->isValid());
        m_testServer.clearFrames();
    }

    void logInLoseAndLogInAgainOnTheTick() {
        HarnessProcess harness(BRINDLEX_HARNESS_PATH);
        QVERIFY2(harness.start(m_home->path()), qPrintable(harness.standardError()));
        account(harness);
        harness.command("connect");
        QVERIFY(harness.waitForLine("signal Server.Connected") >= 0);
        QVERIFY(
            harness.linesStartingWith("log server 1 Attempting connection on port ")
                .contains(QString("log server 1 Attempting connection on port %1").arg(m_testServer.port())));
        QCOMPARE(m_testServer.framesOf(1).first().bytes(), Login("alice", "s3cret", kDigest));

        const int before = harness.lines().size();
        m_testServer.dropConnection();
        QVERIFY(harness.waitForLine("signal Server.Disconnected", before) >= 0);
        harness.command("tick 30");
        QVERIFY(harness.waitForLine("signal Server.Connecting", before) >= 0);
        QVERIFY(harness.waitForLine("signal Server.Connected", before) >= 0);
        QVERIFY(m_testServer.waitForConnection(2));
        QCOMPARE(m_testServer.framesOf(1).size(), 2);
        QCOMPARE(m_testServer.framesOf(1).last().bytes(), Login("alice", "s3cret", kDigest));

        // A private message goes out only while logged in, and says so.
        harness.command("pm bob hello there");
        QVERIFY(harness.waitForLine("result pm true") >= 0);
        QVERIFY(harness.lines().contains("signal Server.PrivateChatSent bob hello there"));
        QVERIFY(m_testServer.waitForCode(22));
        QCOMPARE(m_testServer.framesOf(22).first().bytes(),
                 Frame(WireBytes().u32(22).str("bob").str("hello there")));
        const int connected = harness.lines().size();
        harness.command("disconnect");
        QVERIFY(harness.waitForLine("signal Server.Disconnected", connected) >= 0);
        harness.command("pm bob anyone");
        QVERIFY(harness.waitForLine("result pm false") >= 0);
        QVERIFY(!harness.lines().contains("signal Server.PrivateChatSent bob anyone"));
        QVERIFY(harness.finish());
    }

    // What the store holds goes out after the login in this order; the auto-join room survives
    // a restart through the data file, the password through the secret store.
    void afterLoginOrderAndDataAcrossRuns() {
        QTemporaryDir keyring;
        QProcessEnvironment secrets;
        secrets.insert("BRINDLEX_HARNESS_SECRETS", keyring.path() + "/secrets");
        {
            HarnessProcess harness(BRINDLEX_HARNESS_PATH);
            QVERIFY(harness.start(m_home->path(), secrets));
            account(harness);
            harness.command("autojoin lobby");
            harness.command("track bob");
            harness.command("address carol");
            harness.command("connect");
            QVERIFY(harness.waitForLine("signal Server.Connected") >= 0);
            QVERIFY(harness.sync("replayed"));
            harness.command("privileges");
            QVERIFY(m_testServer.waitForCode(92));
            // The peer messenger tells the listening ports once the login is complete, then the
            // distributed-network manager its parent state, group leader and level, then the
            // shared-folders manager its counts and the request for the own statistics.
            QCOMPARE(m_testServer.codes(), QList<quint32>({1, 14, 5, 3, 2, 71, 127, 126, 35, 36, 92}));
            QCOMPARE(m_testServer.framesOf(14).first().bytes(),
                     Frame(WireBytes().u32(14).str("lobby").u32(0)));
            harness.command("save");
            QVERIFY(harness.waitForLine("signal DataSaver.dataSaved") >= 0);
            const QString dump = m_home->path() + "/dump.dat";
            harness.command("dump " + dump);
            QVERIFY(harness.waitForLine("result dump true") >= 0);
            QFile file(dump);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains("s3cret"));
            QVERIFY(harness.finish());
        }
        for (const QString& path : m_home->files())
            if (path.contains("brindlex-client.dat")) {
                QFile data(path);
                QVERIFY(data.open(QIODevice::ReadOnly));
                QVERIFY2(!data.readAll().contains("s3cret"), qPrintable(path));
            }

        m_testServer.clearFrames();
        HarnessProcess again(BRINDLEX_HARNESS_PATH);
        QVERIFY(again.start(m_home->path(), secrets));
        again.command("load");
        QVERIFY(again.waitForLine("signal DataSaver.dataLoaded") >= 0);
        again.command("set use_upnp no");
        again.command("set server_port " + QString::number(m_testServer.port()));
        again.command("connect");
        QVERIFY(again.waitForLine("signal Server.Connected") >= 0);
        QVERIFY(again.sync("second run"));
        QVERIFY(m_testServer.waitForCode(36));
        QCOMPARE(m_testServer.framesOf(1).first().bytes(), Login("alice", "s3cret", kDigest));
        QCOMPARE(m_testServer.codes(), QList<quint32>({1, 14, 2, 71, 127, 126, 35, 36}));
        QVERIFY(again.finish());
    }

    void noRetryAfterReloggedElsewhere() {
        HarnessProcess harness(BRINDLEX_HARNESS_PATH);
        QVERIFY(harness.start(m_home->path()));
        account(harness);
        harness.command("connect");
        QVERIFY(harness.waitForLine("signal Server.Connected") >= 0);
        m_testServer.send(41);
        QVERIFY(harness.waitForLine("signal Server.LoggedInElsewhere") >= 0);
        m_testServer.dropConnection();
        QVERIFY(harness.waitForLine("signal Server.Disconnected") >= 0);
        const int connections = m_testServer.connectionCount();
        const int before = harness.lines().size();
        harness.command("tick 30");
        harness.command("tick 30");
        QVERIFY(harness.sync("after ticks"));
        QVERIFY(!harness.lines().mid(before).contains("signal Server.Connecting"));
        harness.command("state");
        QVERIFY(harness.waitForLine("result state 0", before) >= 0);
        QCOMPARE(m_testServer.connectionCount(), connections);
        QVERIFY(harness.finish());
    }

    // A frame whose length cannot be right ends the connection; the client lives on.
    void badLengthEndsTheConnectionOnly() {
        HarnessProcess harness(BRINDLEX_HARNESS_PATH);
        QVERIFY(harness.start(m_home->path()));
        account(harness);
        harness.command("connect");
        QVERIFY(harness.waitForLine("signal Server.Connected") >= 0);
        m_testServer.sendRaw(WireBytes().u32(0xfffffff0u).u32(66));
        QVERIFY(harness.waitForLine("signal Server.Disconnected") >= 0);
        QVERIFY(harness.sync("still alive"));
        QVERIFY(harness.finish());
    }

private:
    void account(HarnessProcess& io_harness) {
        io_harness.command("load");
        QVERIFY(io_harness.waitForLine("signal DataSaver.dataLoaded") >= 0);
        // Port mapping would reach beyond loopback: off for every run here.
        io_harness.command("set use_upnp no");
        io_harness.command("set use_natpmp no");
        io_harness.command("set username alice");
        io_harness.command("set password s3cret");
        io_harness.command("set server_port " + QString::number(m_testServer.port()));
    }

    std::unique_ptr<TemporaryHome> m_home;
    TestServer m_testServer;
};

QTEST_GUILESS_MAIN(TestHarnessServer)
#include "tst_HarnessServer.moc"
