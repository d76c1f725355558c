// A peer that claims the name of a user a share is restricted to, from an address other than the one
// the server reports for that name, gets what a user we know nothing of gets: for the share list,
// folder contents, search answers and queueing an upload. Real sockets over 127.0.0.0/8, the real
// messenger, share index and transfer manager, and the test server answering the address request.
#include "SharesFixture.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/MemStream.h"
#include "support/LoggedInMessenger.h"
#include "support/TestPeer.h"
#include "support/WireBytes.h"
#include "transfers/TransferQueueManager.h"

#include <QHostAddress>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

const quint32 kReportedAddress = 0x7F000002; // 127.0.0.2
const char* const kUser = "usera";

QByteArray Body(quint32 i_code, const WireBytes& i_payload = WireBytes()) {
    return WireBytes().u32(i_code).append(i_payload);
}

quint32 CodeOf(const QByteArray& i_body) {
    return i_body.size() < 4 ? 0
                             : qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(i_body.constData()));
}

QByteArray Bytes(const MemStream& i_stream) {
    return QByteArray(i_stream.GetBuffer(), i_stream.GetWriteIndex());
}

// The codes received before the first share list, and that share list.
void SplitAtShareList(const QList<QByteArray>& i_bodies, QList<quint32>& o_before, QByteArray& o_list) {
    for (const QByteArray& body : i_bodies) {
        if (CodeOf(body) == PM_SHARED_FILE_LIST) {
            o_list = body;
            return;
        }
        o_before << CodeOf(body);
    }
}

} // namespace

class tst_ShareImpostor : public QObject {
    Q_OBJECT

    struct Client {
        LoggedInMessenger env;
        QTemporaryDir disk;
        std::unique_ptr<SharedFoldersManager> shares;
        std::unique_ptr<TransferQueueManager> transfers;
        TestPeer realUser;
        QString friendsRoot;

        bool setUp(bool i_serverAnswersAddress = true) {
            if (!env.setUp() || !disk.isValid())
                return false;
            shares = std::make_unique<SharedFoldersManager>();
            transfers = std::make_unique<TransferQueueManager>();
            const QString pub = disk.path() + "/pub";
            friendsRoot = disk.path() + "/friends";
            if (!SharesFixture::WriteFile(pub + "/open song.txt", "public") ||
                !SharesFixture::WriteFile(friendsRoot + "/Inner/secret song.txt", "for friends"))
                return false;
            shares->addSharedFolder(pub) += d["shared_public"]->globalItem();
            Item group = d["user_list_group"]->item(Value("friends"));
            shares->addSharedFolder(friendsRoot) += group;
            d["user"]->item(Value(kUser)).newItem("in_user_list") += group;
            // The real usera listens at the reported address; the server says so when asked.
            if (!realUser.listenOn(QHostAddress(kReportedAddress)))
                return false;
            if (i_serverAnswersAddress)
                env.testServer.setReply(SM_GET_PEER_ADDRESS, SM_GET_PEER_ADDRESS, addressReply());
            return true;
        }
        WireBytes addressReply() const {
            return WireBytes().text(kUser).u32(kReportedAddress).i32(realUser.port()).u32(0).u16(0);
        }

        ~Client() {
            transfers.reset();
            shares.reset();
        }

        // A peer introduced as usera from the address given.
        bool introduce(TestPeer& i_peer, quint32 i_from) {
            if (!i_peer.connectFrom(QHostAddress(i_from), env.port()))
                return false;
            i_peer.sendFrame(TestPeer::PeerInit(kUser, "P"));
            return QTest::qWaitFor(
                [] { return d["user"]->hasItem(Value(kUser)).itemCount("peer_socket") > 0; },
                kResultTimeoutMs);
        }

        Item friendsFolder() const { return d["shared_file_folder"]->hasItem(Value(friendsRoot + "/Inner")); }
        QString coded(const QString& i_path) const { return QString(i_path).replace('/', '\\'); }
        QString friendsFolderCoded() { return coded(shares->getSharedFileFolderCodedPath(friendsFolder())); }
        QString secretFileCoded() {
            Item file = SharesFixture::FileAt(friendsRoot + "/Inner", "secret song.txt");
            return coded(shares->getSharedFileCodedPath(file));
        }
    };

private slots:
    void impostor_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("fromReported");
        for (const char* request : {"share list", "folder contents", "search", "queue upload"}) {
            QTest::newRow(qPrintable(QString("%1 from the reported address").arg(request)))
                << QString(request) << true;
            QTest::newRow(qPrintable(QString("%1 from another address").arg(request)))
                << QString(request) << false;
        }
    }

    void impostor() {
        QFETCH(QString, request);
        QFETCH(bool, fromReported);
        Client client;
        QVERIFY(client.setUp());
        TestPeer peer;
        QVERIFY(client.introduce(peer, fromReported ? kReportedAddress : LoggedInMessenger::kLoopback));

        int skip = 0;
        if (request == "queue upload") {
            // An upload is decided at once: the address is learnt first, through a share list.
            peer.sendFrame(Body(PM_GET_SHARED_FILE_LIST));
            QTRY_VERIFY_WITH_TIMEOUT(!peer.bodies().isEmpty(), kResultTimeoutMs);
            skip = peer.bodies().size();
        }
        if (request == "folder contents")
            peer.sendFrame(
                Body(PM_GET_SHARED_FILES_IN_FOLDER, WireBytes().u32(5).text(client.friendsFolderCoded())));
        else if (request == "queue upload")
            peer.sendFrame(Body(PM_QUEUE_UPLOAD, WireBytes().text(client.secretFileCoded())));
        else if (request == "search")
            client.env.testServer.send(SM_FILE_SEARCH, WireBytes().text(kUser).u32(77).text("secret song"));
        if (request == "search") {
            // The answer goes to usera where the server says usera is, and nowhere else.
            TestPeer& answered = fromReported ? peer : client.realUser;
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    for (const QByteArray& body : answered.bodies())
                        if (CodeOf(body) == PM_FILE_SEARCH_RESULT)
                            return true;
                    return false;
                }(),
                kResultTimeoutMs);
        }
        // The barrier: the share list comes after every answer given on this connection before it.
        peer.sendFrame(Body(PM_GET_SHARED_FILE_LIST));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QByteArray& body : peer.bodies().mid(skip))
                    if (CodeOf(body) == PM_SHARED_FILE_LIST)
                        return true;
                return false;
            }(),
            kResultTimeoutMs);
        // The server was asked where usera is before anything was answered.
        QVERIFY(!client.env.testServer.framesOf(SM_GET_PEER_ADDRESS).isEmpty());

        QList<quint32> before;
        QByteArray shareList;
        SplitAtShareList(peer.bodies().mid(skip), before, shareList);
        // Compared whole with what the index builds for usera and for a user we know nothing of.
        const QByteArray expectedList =
            fromReported ? Bytes(client.shares->getSharedFilesMessage(kUser))
                         : Bytes(client.shares->getSharedFilesMessageForUnknownUser(kUser));
        QCOMPARE(shareList, expectedList);
        QVERIFY(Bytes(client.shares->getSharedFilesMessage(kUser)) !=
                Bytes(client.shares->getSharedFilesMessageForUnknownUser(kUser)));

        if (request == "folder contents")
            QCOMPARE(before, fromReported ? QList<quint32>{PM_SHARED_FILES_IN_FOLDER} : QList<quint32>{});
        if (request == "search")
            QCOMPARE(before.contains(PM_FILE_SEARCH_RESULT), fromReported);
        if (request == "queue upload") {
            QCOMPARE(before.contains(PM_UPLOAD_DENIED), !fromReported);
            const Item entries = d["user"]->hasItem(Value(kUser));
            QCOMPARE(entries.itemCount("upload_entry") > 0, fromReported);
        }
        if (request == "share list")
            QVERIFY(before.isEmpty());
    }

    // A request that waits for the server to say where its user is lives five minutes; one kept
    // longer is dropped, whether the address comes later or another request comes first.
    void waitingRequestExpires_data() {
        QTest::addColumn<qint64>("waitedMs");
        QTest::addColumn<bool>("laterRequest");
        QTest::addColumn<QList<quint32>>("codes");
        const QList<quint32> answered{PM_SHARED_FILES_IN_FOLDER, PM_SHARED_FILE_LIST};
        const QList<quint32> dropped{PM_SHARED_FILE_LIST};
        QTest::newRow("five minutes, answered") << qint64(300000) << false << answered;
        QTest::newRow("longer, dropped when the address comes") << qint64(300001) << false << dropped;
        QTest::newRow("five minutes, a later request waits too") << qint64(300000) << true << answered;
        QTest::newRow("longer, dropped when a later request comes") << qint64(300001) << true << dropped;
    }
    void waitingRequestExpires() {
        QFETCH(qint64, waitedMs);
        QFETCH(bool, laterRequest);
        QFETCH(QList<quint32>, codes);
        Client client;
        QVERIFY(client.setUp(false));
        TestPeer peer;
        QVERIFY(client.introduce(peer, kReportedAddress));
        peer.sendFrame(
            Body(PM_GET_SHARED_FILES_IN_FOLDER, WireBytes().u32(5).text(client.friendsFolderCoded())));
        QTRY_COMPARE(client.env.testServer.framesOf(SM_GET_PEER_ADDRESS).size(), 1);
        client.env.clock.advance(waitedMs);
        if (laterRequest) {
            // The user-info request is handled at once: its signal shows the list request kept.
            QSignalSpy infoRequested(client.env.messenger.get(), &PeerMessenger::UserInfoRequested);
            peer.sendFrame(Body(PM_GET_SHARED_FILE_LIST));
            peer.sendFrame(Body(PM_USER_INFO_REQUEST));
            QVERIFY(infoRequested.wait(kResultTimeoutMs));
            QVERIFY(peer.bodies().isEmpty());
        }
        client.env.testServer.send(SM_GET_PEER_ADDRESS, client.addressReply());
        QTRY_VERIFY(d["user"]->hasItem(Value(kUser)).isConnected("user_address"));
        // The waiting requests are answered in a call queued by the address's arrival.
        QCoreApplication::sendPostedEvents();
        if (!laterRequest)
            peer.sendFrame(Body(PM_GET_SHARED_FILE_LIST));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QByteArray& body : peer.bodies())
                    if (CodeOf(body) == PM_SHARED_FILE_LIST)
                        return true;
                return false;
            }(),
            kResultTimeoutMs);
        QList<quint32> received;
        for (const QByteArray& body : peer.bodies())
            received << CodeOf(body);
        QCOMPARE(received, codes);
    }
};

QTEST_GUILESS_MAIN(tst_ShareImpostor)
#include "tst_ShareImpostor.moc"
