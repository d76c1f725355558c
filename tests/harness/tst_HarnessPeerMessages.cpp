// End to end: two harness processes log in to the brokering test server on 127.0.0.1; alice
// sends bob each kind of peer request by name, and what comes back (bob's share, one of his
// folders, his user information) or what bob receives is printed as the peer messenger's signals.
#include "support/FreePorts.h"
#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

// Whether the lines hold the expected ones in this order (others may come between).
bool InOrder(const QStringList& i_lines, const QStringList& i_expected)
{
    int next = 0;
    for (const QString& line : i_lines)
        if (next < i_expected.size() && line == i_expected.at(next))
            ++next;
    return next == i_expected.size();
}

} // namespace

class TestHarnessPeerMessages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_server.reset(new TestServer);
        m_server->setBrokering(true);
        // Only the direct route, so that one messaging connection carries everything.
        m_server->setRelayConnectionRequests(false);
        QVERIFY(m_server->listen());
        m_server->setReply(1, 1, TestServer::LoginAccepted());
        m_aliceHome.reset(new TemporaryHome);
        m_bobHome.reset(new TemporaryHome);
        QVERIFY(m_aliceHome->isValid() && m_bobHome->isValid());
        m_alice.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
        m_bob.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
        logIn(*m_alice, *m_aliceHome, "alice");
        logIn(*m_bob, *m_bobHome, "bob");

        // Bob's share: two public folders, one folder shown to alice privately, and what he
        // tells of himself. The second size needs all 64 bits.
        for (const char* line : {"share music\\rock beta.flac 123456789012", "share music\\rock alpha.mp3 4000000",
                                 "share docs readme.txt 12", "share-private alice secret\\plans plan.txt 77",
                                 "share-private carol carol\\only other.txt 5", "set user_description Hello from bob",
                                 "set upload_slots 3"})
            m_bob->command(QString::fromLatin1(line));
        QVERIFY(m_bob->sync("shared"));
        QVERIFY2(m_bob->linesStartingWith("error").isEmpty(), qPrintable(m_bob->linesStartingWith("error").join('\n')));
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

    void requestByName_data()
    {
        QTest::addColumn<QString>("command");
        // What bob prints when the request arrives.
        QTest::addColumn<QString>("bobLine");
        // What alice prints, in this order; the last one ends the exchange.
        QTest::addColumn<QStringList>("aliceLines");

        // Bob learns from the server that the connection comes from alice's address before the
        // private folder goes out; carol's private folder never does.
        QTest::newRow("share list") << "browse bob"
                                    << "log Peer Messenger 1 Received PM_GET_SHARED_FILE_LIST message from user alice"
                                    << QStringList({"content PeerMessenger.UserShare bob public docs 1 readme.txt:12",
                                                    "content PeerMessenger.UserShare bob public music\\rock 2 "
                                                    "alpha.mp3:4000000 beta.flac:123456789012",
                                                    "content PeerMessenger.UserShare bob private secret\\plans 1 plan.txt:77",
                                                    "signal PeerMessenger.UserShare bob 2 3 1 1 0"});
        QTest::newRow("folder contents")
            << "folder bob music\\rock" << "signal PeerMessenger.SharedFilesInFolderRequested alice 0 music\\rock"
            << QStringList({"result folder 0",
                            "content PeerMessenger.FilesInFolder bob music\\rock 2 alpha.mp3:4000000 "
                            "beta.flac:123456789012",
                            "signal PeerMessenger.FilesInFolder bob music\\rock 2"});
        QTest::newRow("user information") << "userinfo bob"
                                          << "signal PeerMessenger.UserInfoRequested alice"
                                          << QStringList({"signal PeerMessenger.UserInfoReceived bob false 0 3 0 true "
                                                          "Hello from bob"});
        QTest::newRow("upload offer") << "upload bob 5000 music\\rock\\alpha one.mp3"
                                      << "signal PeerMessenger.FileTransferRequested alice 1 0 music\\rock\\alpha one.mp3 5000"
                                      << QStringList({"result upload 0"});
        QTest::newRow("transfer accepted with size")
            << "accept-transfer bob 7 123456789012"
            << "signal PeerMessenger.FileTransferResponse alice 7 true true 123456789012 " << QStringList();
        QTest::newRow("transfer accepted without size") << "accept-transfer bob 8"
                                                        << "signal PeerMessenger.FileTransferResponse alice 8 true false 0 "
                                                        << QStringList();
        QTest::newRow("transfer denied") << "deny-transfer bob 9 Too many files"
                                         << "signal PeerMessenger.FileTransferResponse alice 9 false false 0 Too many files"
                                         << QStringList();
        QTest::newRow("queue download") << "queue-download bob music\\rock\\beta.flac"
                                        << "signal PeerMessenger.QueueUploadRequested alice music\\rock\\beta.flac"
                                        << QStringList();
        QTest::newRow("upload denied") << "deny-upload bob docs\\readme.txt File not shared."
                                       << "signal PeerMessenger.UploadDenied alice docs\\readme.txt File not shared."
                                       << QStringList();
        QTest::newRow("place in line") << "place-in-line bob 4 docs\\readme.txt"
                                       << "signal PeerMessenger.DownloadPlaceInLine alice docs\\readme.txt 4"
                                       << QStringList();
        QTest::newRow("queue upload offer") << "queue-upload bob 77 secret\\plans\\plan.txt"
                                            << "signal PeerMessenger.QueueDownloadRequested alice secret\\plans\\plan.txt 77"
                                            << QStringList();
    }
    void requestByName()
    {
        QFETCH(QString, command);
        QFETCH(QString, bobLine);
        QFETCH(QStringList, aliceLines);
        const int aliceFrom = m_alice->lines().size();
        const int bobFrom = m_bob->lines().size();
        m_alice->command(command);
        QVERIFY2(m_bob->waitForLine(bobLine, bobFrom) >= 0, qPrintable(m_bob->lines().mid(bobFrom).join('\n')));
        if (!aliceLines.isEmpty()) {
            QVERIFY2(m_alice->waitForLine(aliceLines.last(), aliceFrom) >= 0,
                     qPrintable(m_alice->lines().mid(aliceFrom).join('\n')));
            QVERIFY2(InOrder(m_alice->lines().mid(aliceFrom), aliceLines),
                     qPrintable(m_alice->lines().mid(aliceFrom).join('\n')));
        }
        QVERIFY(m_alice->sync("asked"));
        QVERIFY(m_bob->sync("answered"));
        // One answer, whole: nothing of carol's, no connection given up on either side.
        QCOMPARE(m_alice->lines().mid(aliceFrom).filter("carol").size(), 0);
        for (HarnessProcess* side : {m_alice.get(), m_bob.get()}) {
            QVERIFY(side->linesStartingWith("error").isEmpty());
            QVERIFY(side->lines().filter("Disposing of socket").isEmpty());
        }
        QCOMPARE(m_bob->lines().mid(bobFrom).filter(bobLine).size(), 1);
        if (!aliceLines.isEmpty())
            QCOMPARE(m_alice->lines().mid(aliceFrom).filter(aliceLines.last()).size(), 1);
    }

private:
    void logIn(HarnessProcess& io_harness, TemporaryHome& i_home, const QString& i_user)
    {
        QVERIFY2(io_harness.start(i_home.path()), qPrintable(io_harness.standardError()));
        const quint16 plain = FreePort();
        const quint16 obfuscated = FreePort();
        QVERIFY(plain && obfuscated);
        // Port mapping would reach beyond loopback.
        io_harness.command("set use_upnp no");
        io_harness.command("set use_natpmp no");
        io_harness.command("set username " + i_user);
        io_harness.command("set password pw-" + i_user);
        io_harness.command("set server_port " + QString::number(m_server->port()));
        io_harness.command("set listening_port " + QString::number(plain));
        io_harness.command("set obfuscated_listening_port " + QString::number(obfuscated));
        // The messenger opens its ports when the load ends.
        io_harness.command("load");
        QVERIFY(io_harness.waitForLine("signal DataSaver.dataLoaded") >= 0);
        io_harness.command("peer-ports");
        QVERIFY(io_harness.waitForLine(QString("result peer-ports %1 %2").arg(plain).arg(obfuscated)) >= 0);
        io_harness.command("connect");
        QVERIFY(io_harness.waitForLine("signal Server.Connected") >= 0);
        QVERIFY(m_server->waitForListening(i_user));
    }

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TemporaryHome> m_aliceHome;
    std::unique_ptr<TemporaryHome> m_bobHome;
    std::unique_ptr<HarnessProcess> m_alice;
    std::unique_ptr<HarnessProcess> m_bob;
};

QTEST_GUILESS_MAIN(TestHarnessPeerMessages)
#include "tst_HarnessPeerMessages.moc"
