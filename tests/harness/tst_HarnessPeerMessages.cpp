// End to end: two harness processes log in to the brokering test server on 127.0.0.1; alice
// sends bob each kind of peer request by name, and what comes back (bob's share, one of his
// folders, his user information) or what bob receives is printed as the peer messenger's signals.
#include "support/HarnessPair.h"
#include "support/TestServer.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

// Whether the lines hold the expected ones in this order (others may come between).
bool InOrder(const QStringList& i_lines, const QStringList& i_expected) {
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
    // Every case runs with the direct route alone, where one messaging connection carries
    // everything, and with the server relaying, where both routes race on each first contact.
    void initTestCase_data() {
        QTest::addColumn<bool>("relaying");
        QTest::newRow("direct only") << false;
        QTest::newRow("relaying") << true;
    }

    void init() {
        QFETCH_GLOBAL(bool, relaying);
        mp_pair = std::make_unique<HarnessPair>(BRINDLEX_HARNESS_PATH);
        mp_pair->server().setRelayConnectionRequests(relaying);
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        // Bob's share: two folders open to everyone, one open to alice alone, one to carol
        // alone, and what he tells of himself. The second size needs all 64 bits.
        for (const char* line :
             {"share music\\rock beta.iso 123456789012", "share music\\rock alpha.mp3 4000000",
              "share docs readme.txt 12", "share-private alice secret\\plans plan.txt 77",
              "share-private carol carol\\only other.txt 5", "set user_description Hello from bob",
              "set upload_slots 3"})
            mp_pair->bob().command(QString::fromLatin1(line));
        QVERIFY(mp_pair->bob().sync("shared"));
        QVERIFY2(mp_pair->bob().linesStartingWith("error").isEmpty(),
                 qPrintable(mp_pair->bob().linesStartingWith("error").join('\n')));
        // Every share lies in bob's HOME, so one code stands for it in every coded name.
        const QStringList shared = mp_pair->bob().linesStartingWith("result share ");
        QCOMPARE(shared.size(), 5);
        m_code = shared.first().mid(QString("result share ").size(), 7);
        QVERIFY2(QRegularExpression("^@@[a-z]{5}$").match(m_code).hasMatch(), qPrintable(m_code));
        QCOMPARE(shared.first(), "result share " + m_code + "\\share\\music\\rock");
    }

    void cleanup() {
        const QString failure = mp_pair ? mp_pair->finish() : QString();
        mp_pair.reset();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void requestByName_data() {
        QTest::addColumn<QString>("command");
        // What bob prints when the request arrives.
        QTest::addColumn<QString>("bobLine");
        // What alice prints, in this order; the last one ends the exchange.
        QTest::addColumn<QStringList>("aliceLines");

        // "@C" stands for the code of bob's HOME. Folders are listed in byte order, the folders
        // without files too (seven in all); alice's own share is among them and carol's never is.
        QTest::newRow("share list")
            << "browse bob"
            << "log Peer Messenger 1 Received PM_GET_SHARED_FILE_LIST message from user alice"
            << QStringList({"content PeerMessenger.UserShare bob public @C\\share 0",
                            "content PeerMessenger.UserShare bob public @C\\share-alice\\secret\\plans 1 "
                            "plan.txt:77",
                            "content PeerMessenger.UserShare bob public @C\\share\\docs 1 readme.txt:12",
                            "content PeerMessenger.UserShare bob public @C\\share\\music\\rock 2 "
                            "alpha.mp3:4000000 beta.iso:123456789012",
                            "signal PeerMessenger.UserShare bob 7 4 0 0 0"});
        QTest::newRow("folder contents")
            << "folder bob @C\\share\\music\\rock"
            << "signal PeerMessenger.SharedFilesInFolderRequested alice 0 @C\\share\\music\\rock"
            << QStringList({"result folder 0",
                            "content PeerMessenger.FilesInFolder bob @C\\share\\music\\rock 2 "
                            "alpha.mp3:4000000 beta.iso:123456789012",
                            "signal PeerMessenger.FilesInFolder bob @C\\share\\music\\rock 2"});
        QTest::newRow("folder open to carol alone")
            << "folder bob @C\\share-carol\\carol\\only"
            << "signal PeerMessenger.SharedFilesInFolderRequested alice 0 @C\\share-carol\\carol\\only"
            << QStringList({"result folder 0"});
        QTest::newRow("user information")
            << "userinfo bob"
            << "signal PeerMessenger.UserInfoRequested alice"
            << QStringList({"signal PeerMessenger.UserInfoReceived bob false 0 3 0 true "
                            "Hello from bob"});
        // The transfer engine starts the numbers of its requests at 1.
        QTest::newRow("upload offer")
            << "upload bob 5000 music\\rock\\alpha one.mp3"
            << "signal PeerMessenger.FileTransferRequested alice 1 1 music\\rock\\alpha one.mp3 5000"
            << QStringList({"result upload 1"});
        QTest::newRow("transfer accepted with size")
            << "accept-transfer bob 7 123456789012"
            << "signal PeerMessenger.FileTransferResponse alice 7 true true 123456789012 " << QStringList();
        QTest::newRow("transfer accepted without size")
            << "accept-transfer bob 8"
            << "signal PeerMessenger.FileTransferResponse alice 8 true false 0 " << QStringList();
        QTest::newRow("transfer denied")
            << "deny-transfer bob 9 Too many files"
            << "signal PeerMessenger.FileTransferResponse alice 9 false false 0 Too many files"
            << QStringList();
        QTest::newRow("queue download")
            << "queue-download bob music\\rock\\beta.flac"
            << "signal PeerMessenger.QueueUploadRequested alice music\\rock\\beta.flac" << QStringList();
        QTest::newRow("upload denied")
            << "deny-upload bob docs\\readme.txt File not shared."
            << "signal PeerMessenger.UploadDenied alice docs\\readme.txt File not shared." << QStringList();
        QTest::newRow("place in line")
            << "place-in-line bob 4 docs\\readme.txt"
            << "signal PeerMessenger.DownloadPlaceInLine alice docs\\readme.txt 4" << QStringList();
        QTest::newRow("queue upload offer")
            << "queue-upload bob 77 secret\\plans\\plan.txt"
            << "signal PeerMessenger.QueueDownloadRequested alice secret\\plans\\plan.txt 77"
            << QStringList();
    }
    void requestByName() {
        QFETCH(QString, command);
        QFETCH(QString, bobLine);
        QFETCH(QStringList, aliceLines);
        command.replace("@C", m_code);
        bobLine.replace("@C", m_code);
        aliceLines.replaceInStrings("@C", m_code);
        const int aliceFrom = mp_pair->alice().lines().size();
        const int bobFrom = mp_pair->bob().lines().size();
        mp_pair->alice().command(command);
        QVERIFY2(mp_pair->bob().waitForLine(bobLine, bobFrom) >= 0,
                 qPrintable(mp_pair->bob().lines().mid(bobFrom).join('\n')));
        if (!aliceLines.isEmpty()) {
            QVERIFY2(mp_pair->alice().waitForLine(aliceLines.last(), aliceFrom) >= 0,
                     qPrintable(mp_pair->alice().lines().mid(aliceFrom).join('\n')));
            QVERIFY2(InOrder(mp_pair->alice().lines().mid(aliceFrom), aliceLines),
                     qPrintable(mp_pair->alice().lines().mid(aliceFrom).join('\n')));
        }
        QVERIFY(mp_pair->alice().sync("asked"));
        QVERIFY(mp_pair->bob().sync("answered"));
        // The refused folder request is the last thing bob handled; one more exchange behind it
        // is the barrier that shows no answer to it is under way.
        if (command.contains("share-carol")) {
            mp_pair->alice().command("userinfo bob");
            QVERIFY(mp_pair->alice().waitForLine("signal PeerMessenger.UserInfoReceived bob false 0 3 0 true "
                                                 "Hello from bob",
                                                 aliceFrom) >= 0);
            QVERIFY(mp_pair->alice().lines().mid(aliceFrom).filter("FilesInFolder").isEmpty());
        }
        // One answer, whole: nothing of carol's, no connection given up on either side.
        QCOMPARE(mp_pair->alice().lines().mid(aliceFrom).filter("carol").size(), 0);
        QFETCH_GLOBAL(bool, relaying);
        for (HarnessProcess* side : {&mp_pair->alice(), &mp_pair->bob()}) {
            QVERIFY(side->linesStartingWith("error").isEmpty());
            // With both routes, the direct socket that lost the race goes without having carried
            // anything; no connection that did is refused.
            if (!relaying)
                QVERIFY(side->lines().filter("Disposing of socket").isEmpty());
            QVERIFY2(side->lines().filter("Failure initializing").isEmpty(),
                     qPrintable(side->lines().filter("Failure initializing").join('\n')));
        }
        QCOMPARE(mp_pair->bob().lines().mid(bobFrom).filter(bobLine).size(), 1);
        if (!aliceLines.isEmpty())
            QCOMPARE(mp_pair->alice().lines().mid(aliceFrom).filter(aliceLines.last()).size(), 1);
    }

    // Fifty first contacts in a row, each after both sides have let go of every connection:
    // every user-information reply and every folder answer arrives, whichever route wins.
    void firstContacts() {
        const QString folder = m_code + "\\share\\music\\rock";
        const QString info = "signal PeerMessenger.UserInfoReceived bob false 0 3 0 true Hello from bob";
        const QString files = "signal PeerMessenger.FilesInFolder bob " + folder + " 2";
        for (int contact = 0; contact < 50; ++contact) {
            const int from = mp_pair->alice().lines().size();
            mp_pair->alice().command("userinfo bob");
            mp_pair->alice().command("folder bob " + folder);
            QVERIFY2(mp_pair->alice().waitForLine(info, from) >= 0 &&
                         mp_pair->alice().waitForLine(files, from) >= 0,
                     qPrintable(QString("contact %1:\n").arg(contact) +
                                mp_pair->alice().lines().mid(from).join('\n')));
            QVERIFY(settle());
        }
        for (HarnessProcess* side : {&mp_pair->alice(), &mp_pair->bob()})
            QVERIFY(side->lines().filter("Failure initializing").isEmpty());
    }

private:
    // The messenger's counts, from its "peer-state" answer.
    QString peerState(HarnessProcess& i_side) {
        const int from = i_side.lines().size();
        i_side.command("peer-state");
        if (!i_side.sync("state"))
            return QString();
        for (const QString& line : i_side.lines().mid(from))
            if (line.startsWith("result peer-state"))
                return line;
        return QString();
    }

    // Both sides close their messaging connections to each other until none is left and nothing
    // is on its way, so that the next message starts from nothing.
    bool settle() {
        for (int round = 0; round < 500; ++round) {
            mp_pair->alice().command("peer-drop bob");
            mp_pair->bob().command("peer-drop alice");
            const QString alice = peerState(mp_pair->alice());
            const QString bob = peerState(mp_pair->bob());
            bool idle = true;
            for (const char* held : {"uninitialized_socket=0", "peer_socket=0", "connect_to_peer_request=0",
                                     "connect_to_peer_request_socket=0", "peer_connection_request=0",
                                     "peer_connection_request_socket=0", "unsent_message=0"})
                idle = idle && alice.contains(held) && bob.contains(held);
            if (idle)
                return true;
        }
        return false;
    }

    std::unique_ptr<HarnessPair> mp_pair;
    QString m_code;
};

QTEST_GUILESS_MAIN(TestHarnessPeerMessages)
#include "tst_HarnessPeerMessages.moc"
