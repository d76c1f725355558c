// The shares page end to end: the client in this process browses a harness process through
// TestServer's brokering and shows its share.

#include "peer/PeerMessageDecoders.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/FakeSharedFiles.h"
#include "support/FreePorts.h"
#include "support/HarnessPair.h"
#include "support/HarnessProcess.h"
#include "support/LogCapture.h"
#include "support/RecordBytes.h"
#include "support/TemporaryHome.h"
#include "support/TestPeer.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "transfers/TransferQueueManager.h"
#include "views/shares/ShareForm.h"
#include "views/shares/SharesForm.h"
#include "views/shares/UploadForm.h"
#include "widgets/TabWidget.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// The harness writes such a line for each message that reaches it. Its output grows through the
// whole run, so tests count the matching lines first and compare with that count later.
const char kRequestLine[] = "Received PM_GET_SHARED_FILE_LIST message from user me";
const char kQueueLine[] = "Received PM_QUEUE_UPLOAD message from user me";

// The first row of that name, breadth first, without recursion.
QTreeWidgetItem* RowNamed(QTreeWidget* ip_tree, const QString& i_name) {
    // The list is both queue and record: children are appended while the loop runs, and
    // rows.size() is read again each time. With B under A and Live under Pop the visit goes A,
    // Pop, B, Live. Indexes are used because appending may move the list's storage. Without a
    // match the result is null.
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < ip_tree->topLevelItemCount(); ++i)
        rows << ip_tree->topLevelItem(i);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i)->text(0) == i_name)
            return rows.at(i);
        for (int c = 0; c < rows.at(i)->childCount(); ++c)
            rows << rows.at(i)->child(c);
    }
    return nullptr;
}

// A compressed share-list message of one folder holding one file.
QByteArray ShareListMessage(const std::string& i_folder) {
    // i_folder is taken as raw bytes and becomes the one key of the map. The encoded list is
    // compressed before Message puts code 5 on it, the answer to the code 4 request that the tests
    // wait for.
    FileInfoMap share;
    FileInfo file;
    file.name = "f.mp3";
    file.size = 10;
    share[i_folder].insert(file);
    return TestPeer::Message(5, RecordBytes::Zlib(FakeSharedFiles::EncodeShare(share, {})));
}

// A body starts with its code as four little-endian bytes, and a shorter body is skipped because
// reading the code would run past its end. The count covers every body the peer holds, so a test
// that browses twice waits for 2 and not for 1 more.
int CodeCount(const TestPeer& i_peer, quint32 i_code) {
    int count = 0;
    for (const QByteArray& body : i_peer.bodies()) {
        if (body.size() >= 4 && qFromLittleEndian<quint32>(body.constData()) == i_code)
            ++count;
    }
    return count;
}

} // namespace

// One server, one client and two harness processes serve all the tests, which run in the order
// they are declared. Tests that need full control of the bytes play the other user with TestPeer,
// through meetPeer and browsePeer; the others talk to the harnesses. As the store and the tabs
// live on between tests, each test closes its tab, and peers use a user name of their own.
class TestSharesEndToEnd : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order: the client first, then the harnesses, then the homes
    // they use, and the server last. Moving a declaration changes that order.
    TestServer m_server;
    // Outlives the client, so that the client's connections to it are ended by the client itself.
    TemporaryHome m_home;
    TemporaryHome m_homeB;
    std::unique_ptr<HarnessProcess> mp_usera;
    std::unique_ptr<HarnessProcess> mp_userb;
    TransfersClient m_client;

    // i_user logs in to the server from 127.0.0.1 through io_login, so the server reports it there;
    // io_peer introduces itself as i_user from i_from and asks for this client's share list, which
    // makes the client ask the server where the user is. Empty once the address is known.
    QString meetPeer(const QString& i_user, const QString& i_from, TestPeer& io_login, TestPeer& io_peer) {
        // The steps build on each other. The server can report an address only for a user it has
        // taken as logged in, so the login is awaited before the peer introduces itself and sets
        // off the client's question. The returned text names the step that failed.
        if (!io_login.connectTo(m_server.port()))
            return "no server connection";
        io_login.sendFrame(TestPeer::Message(1, WireBytes().text(i_user)));
        io_login.sendFrame(TestPeer::Message(2, WireBytes().i32(1).u32(0).i32(0)));
        if (!m_server.waitForListening(i_user))
            return "not logged in";
        if (!TransfersClient::introducePeer(io_peer, i_user, QHostAddress(i_from)))
            return "not introduced";
        io_peer.sendFrame(TestPeer::Message(4));
        // Looks the user up afresh on each try, since the item and its address appear in the store
        // while the wait runs the event loop.
        const bool known = QTest::qWaitFor(
            [&] { return d["user"]->hasItem(Value(i_user)).hasItem("user_address").isNotNull(); },
            kResultTimeoutMs);
        return known ? QString() : "no address";
    }

    // Opens the user's browse tab, waits for its request at the peer, and answers it with the map.
    ShareForm* browsePeer(const QString& i_user, TestPeer& io_peer, const FileInfoMap& i_share) {
        // Null means that a wait ran out, and the tab then stays open. The peer must not have been
        // asked before: the count is a total, so a second request would make it 2 and this wait
        // would fail.
        ShareForm* tab = m_client.shares()->OpenShareBrowse(i_user);
        if (!QTest::qWaitFor([&] { return CodeCount(io_peer, 4) == 1; }, kResultTimeoutMs))
            return nullptr;
        io_peer.sendFrame(TestPeer::Message(5, RecordBytes::Zlib(FakeSharedFiles::EncodeShare(i_share, {}))));
        // The tree stays hidden until a list is shown, so this is the sign that the answer has
        // been taken in. isHidden() tells the widget's own state, whether or not the window around
        // it is on screen.
        if (!QTest::qWaitFor([&] { return !tab->folderTree()->isHidden(); }, kResultTimeoutMs))
            return nullptr;
        return tab;
    }

    // Every place the engine would write the user's downloads to lies inside the download folder.
    QString downloadsOutside(const QString& i_user) {
        // cleanPath resolves ".." in the text alone, so the files need not exist: "/dl/../x"
        // becomes "/x". The closing slash keeps a neighbour such as "/dl2" from passing as inside
        // "/dl".
        const QString base = QDir::cleanPath(m_client.downloadFolder()) + "/";
        const ItemSet entries = d["user"]->hasItem(Value(i_user)).items("download_entry");
        // Having nothing to check is reported as a failure, or a click that queued no download
        // would look like a pass.
        if (entries.size() == 0)
            return "no downloads";
        for (const Item& entry : entries) {
            for (const bool complete : {false, true}) {
                const QString path =
                    QDir::cleanPath(m_client.manager()->getDownloadTargetPath(entry, complete));
                // System calls take a path as ending at its first NUL, so one that contains a NUL
                // could name another file than the text suggests.
                if (!path.startsWith(base) || path.contains(QChar(0)))
                    return path;
            }
        }
        return QString();
    }

private slots:
    void initTestCase() {
        // Brokering and the login reply are in place before the server listens, so the first login
        // already meets them. The client logs in before both harnesses. A failed check in this
        // function makes Qt Test skip all the tests.
        m_server.setBrokering(true);
        m_server.setReply(1, 1, TestServer::LoginAccepted());
        QVERIFY(m_server.listen());
        QCOMPARE(m_client.start(&m_server), QString());
        QCOMPARE(m_client.logIn(m_server), QString());
        QVERIFY(m_home.isValid());
        mp_usera.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
        // A harness uses two neighbouring ports, the one returned and the next. Zero means that no
        // pair was found.
        const quint16 port = FreePortPair();
        QVERIFY(port != 0);
        const QString failure = HarnessPair::LogIn(*mp_usera, m_home.path(), "usera",
                                                   {port, static_cast<quint16>(port + 1)}, m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Each path is split for the command: "A/B/one.mp3" becomes "share A/B one.mp3 1000". The
        // download test later expects that size and this layout, and "x.INI" is there to be left
        // out of it.
        for (const char* file :
             {"A/B/one.mp3", "A/two.mp3", "Pop/a.mp3", "Pop/x.INI", "Pop/Live/b.mp3", "Pop/Live/Best/c.mp3"})
            mp_usera->command(
                QString("share %1 %2 1000").arg(QFileInfo(file).path(), QFileInfo(file).fileName()));
        QVERIFY(mp_usera->sync("shared"));

        // userb lists this client and takes the uploads of users in the list.
        QVERIFY(m_homeB.isValid());
        mp_userb.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
        const quint16 portB = FreePortPair();
        QVERIFY(portB != 0);
        const QString failureB = HarnessPair::LogIn(*mp_userb, m_homeB.path(), "userb",
                                                    {portB, static_cast<quint16>(portB + 1)}, m_server);
        QVERIFY2(failureB.isEmpty(), qPrintable(failureB));
        mp_userb->command("userlist me");
        mp_userb->command("set accept_userlist_uploads yes");
        QVERIFY(mp_userb->sync("listed"));
    }

    // "Upload to userb": a visible-only file is refused and stays unmarked; a folder upload reaches
    // userb, whose downloads of it run to the end.
    void uploadToAHarness() {
        // The three files are 100 bytes each, the size the test looks for once they have arrived.
        // They sit in the client's home, outside any folder shared so far.
        const QString root = m_client.home() + "/up";
        for (const char* path : {"/Pub/a.mp3", "/Pub/Sub/b.mp3", "/Secret/c.mp3"}) {
            QVERIFY(QDir().mkpath(QFileInfo(root + path).path()));
            QFile file(root + path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(100, 'x'));
        }
        // Both folders are linked to their group before the upload tab opens. Pub is public;
        // Secret is merely visible to others, so its row is shown as private and its file may not
        // be uploaded.
        Item pub = sharedFoldersManager->addSharedFolder(root + "/Pub");
        pub += d["shared_public"]->globalItem();
        Item secret = sharedFoldersManager->addSharedFolder(root + "/Secret");
        secret += d["visible_to_non_shared"]->globalItem();

        SharesForm* page = m_client.shares();
        UploadForm* tab = page->OpenUploadBrowse("userb");
        QCOMPARE(page->tabControl()->tabText(page->tabControl()->indexOf(tab)), QString("Upload to userb"));
        QTreeWidget* tree = tab->folderTree();
        QTreeWidgetItem* secretRow = RowNamed(tree, "Secret");
        QVERIFY(secretRow);
        QVERIFY(tab->folderOfRow(secretRow).isConnected("is_private"));
        tree->setCurrentItem(secretRow);
        // Making a folder the current row fills the file list with that folder's own files, here
        // c.mp3 alone.
        QCOMPARE(tab->fileList()->topLevelItemCount(), 1);
        tab->fileList()->topLevelItem(0)->setSelected(true);
        tab->OnUploadFile();
        // The icon is the mark of a file queued for upload. A refusal must leave no icon on the
        // row and no upload entry for the user.
        QVERIFY(tab->fileList()->topLevelItem(0)->icon(0).isNull());
        const Item userb = d["user"]->hasItem(Value("userb"));
        QCOMPARE(int(userb.itemCount("upload_entry")), 0);

        QTreeWidgetItem* pubRow = RowNamed(tree, "Pub");
        QVERIFY(pubRow);
        tree->setCurrentItem(pubRow);
        // The current row decides which files are listed, the selection which folders are
        // uploaded. Clearing first leaves Pub as the one selected folder.
        tree->clearSelection();
        pubRow->setSelected(true);
        tab->OnUploadFolder();
        // One entry for a.mp3 and one for b.mp3 in Pub/Sub, so subfolders are taken along.
        QCOMPARE(int(userb.itemCount("upload_entry")), 2);
        QVERIFY(!tab->fileList()->topLevelItem(0)->icon(0).isNull());
        // Both files arrive whole in userb's completed downloads; the refused one never does.
        const auto arrived = [this](const QString& i_name) {
            // Files outside "/complete/" do not count, so a transfer still under way is not taken
            // for an arrival. The result is -1 when there is no such file, which differs from the
            // 0 of an empty one.
            for (const QString& path : m_homeB.files()) {
                if (path.contains("/complete/") && QFileInfo(path).fileName() == i_name)
                    return QFileInfo(path).size();
            }
            return qint64(-1);
        };
        QTRY_COMPARE_WITH_TIMEOUT(arrived("a.mp3"), qint64(100), kResultTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(arrived("b.mp3"), qint64(100), kResultTimeoutMs);
        // Checked after both allowed files have come through, by which time a wrongly queued c.mp3
        // would have had its chance to follow.
        QCOMPARE(arrived("c.mp3"), qint64(-1));

        page->OnTabCloseRequested(page->tabControl()->indexOf(tab));
        // An ordinary pass through the event loop may leave deferred deletions waiting, so they
        // are sent by type. A closed tab is then gone before the folders it shows are removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The store outlives this test, so the folders are taken out again for the tests that
        // follow.
        pub.remove();
        secret.remove();
    }

    // A peer the server knows at 127.0.0.1 answers the tab's request over a real connection. A list
    // on a connection from elsewhere is not the user's and is dropped; from the user's address it is
    // shown, and a second one that answers no request is dropped. Each drop is logged.
    void shareListFromAPeer_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("tied");
        QTest::newRow("tied") << "peertied"
                              << "127.0.0.1" << true;
        QTest::newRow("untied") << "peeruntied"
                                << "127.0.0.2" << false;
    }
    void shareListFromAPeer() {
        QFETCH(QString, user);
        QFETCH(QString, from);
        QFETCH(bool, tied);
        TestPeer login;
        TestPeer peer;
        const QString failure = meetPeer(user, from, login, peer);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const Item userItem = d["user"]->hasItem(Value(user));

        // Captures from here on, so the lines found below belong to this exchange and not to the
        // introduction before it.
        LogCapture log;
        SharesForm* page = m_client.shares();
        ShareForm* tab = page->OpenShareBrowse(user);
        // The answer has to wait for the request. A list that arrives with no request open is
        // dropped, as the second one in the tied case shows.
        QTRY_COMPARE_WITH_TIMEOUT(CodeCount(peer, 4), 1, kResultTimeoutMs);
        // The user's name is part of the folder's, so the store lookups of one case cannot find a
        // folder left by the other.
        const std::string folder = "Shown" + user.toStdString();
        peer.sendFrame(ShareListMessage(folder));
        if (tied) {
            QTRY_VERIFY_WITH_TIMEOUT(!tab->folderTree()->isHidden(), kResultTimeoutMs);
            QCOMPARE(tab->folderTree()->topLevelItem(0)->text(0), QString::fromStdString(folder));
            const std::string extra = "Extra" + user.toStdString();
            peer.sendFrame(ShareListMessage(extra));
            QTRY_VERIFY_WITH_TIMEOUT(
                log.texts("Shares").contains(
                    QString("Dropping a share list from %1 that answers no request").arg(user)),
                kResultTimeoutMs);
            // A missing item proves something only once the message has been handled. The log line
            // awaited above tells that moment, and the same holds for the checks in the other
            // branch.
            QVERIFY(d["user_share_folder_name"]->hasItem(Value(extra)).isNull());
            QCOMPARE(tab->folderTree()->topLevelItemCount(), 1);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(
                log.texts("Shares").contains(
                    QString("Dropping a share list from %1 on a connection not from the user's address")
                        .arg(user)),
                kResultTimeoutMs);
            QVERIFY(userItem.hasItem("user_share").isNull());
            QVERIFY(d["user_share_folder_name"]->hasItem(Value(folder)).isNull());
            QVERIFY(tab->folderTree()->isHidden());
        }
        page->OnTabCloseRequested(page->tabControl()->indexOf(tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peer.abort();
        login.abort();
    }

    // A list of more files and folders than one list may hold is refused whole, with a notice in
    // the tab; one at the bound is shown. Repeated records keep the bytes small.
    void overBoundListFromAPeer_data() {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("refused");
        QTest::newRow("at the bound") << 0 << false;
        QTest::newRow("one entry over") << 1 << true;
    }
    void overBoundListFromAPeer() {
        QFETCH(int, extra);
        QFETCH(bool, refused);
        const QString user = QString("bound%1").arg(extra);
        TestPeer login;
        TestPeer peer;
        const QString failure = meetPeer(user, "127.0.0.1", login, peer);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // 16 folders of 124,999 records each: 2,000,000 entries with the folders.
        constexpr int kFolders = 16;
        constexpr int kRecords = 124999;
        // Ties the sizes to the bound: 16 * (124999 + 1) is 2,000,000. If the bound changes, this
        // fails first and the two cases below do not mislead.
        QCOMPARE(kFolders * (kRecords + 1), int(kMaxShareListEntries));
        WireBytes body;
        body.u32(kFolders);
        for (int f = 0; f < kFolders; ++f) {
            // The surplus goes into the last folder, so the bound is passed near the very end of
            // the list: 125,000 records there and 2,000,001 entries in all.
            const int records = kRecords + (f == kFolders - 1 ? extra : 0);
            body.str(user.toUtf8() + "Big" + QByteArray::number(f)).u32(static_cast<quint32>(records));
            body.append(RecordBytes::File("same.mp3", 10));
            // One full record is followed by a zero byte for each repeat of it, so 124,999 files
            // take one record and 124,998 bytes, which then compress to very little.
            body.raw(QByteArray(records - 1, '\0'));
        }
        body.u32(0).u32(0);
        LogCapture log;
        SharesForm* page = m_client.shares();
        ShareForm* tab = page->OpenShareBrowse(user);
        QTRY_COMPARE_WITH_TIMEOUT(CodeCount(peer, 4), 1, kResultTimeoutMs);
        peer.sendFrame(TestPeer::Message(5, RecordBytes::Zlib(body)));
        const QString notice = "The user's file list was not shown: it holds more than 2,000,000 files and "
                               "folders, more than one list may hold.";
        if (refused) {
            QTRY_VERIFY_WITH_TIMEOUT(tab->messageBrowser()->toPlainText().contains(notice), kResultTimeoutMs);
            QVERIFY(tab->folderTree()->isHidden());
            QVERIFY(d["user"]->hasItem(Value(user)).hasItem("user_share").isNull());
            // Big0 is the first folder and lies well within the bound, so its absence shows that
            // nothing from before the surplus was kept.
            QVERIFY(d["user_share_folder_name"]->hasItem(Value(user + "Big0")).isNull());
            // A refusal counts as an answer. With no request left outstanding, browsing again
            // below can send a new one.
            QVERIFY(tab->isAnswered());
            QCOMPARE(page->requestsOutstanding(user), 0);
            QVERIFY(log.texts("Shares").contains(
                QString("Refused the share list of %1: more than 2000000 files and folders").arg(user)));
            // Browsing again asks again.
            QCOMPARE(page->OpenShareBrowse(user)->messageBrowser()->toPlainText(),
                     QString("Requesting file list..."));
            QTRY_COMPARE_WITH_TIMEOUT(CodeCount(peer, 4), 2, kResultTimeoutMs);
            // Looked up again, so the closing below does not depend on the second browse having
            // kept the same tab.
            tab = page->browseTabOf(user);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!tab->folderTree()->isHidden(), kResultTimeoutMs);
            // The folder names hold no separator, so each of the 16 is a row at the top.
            QCOMPARE(tab->folderTree()->topLevelItemCount(), kFolders);
            QVERIFY(!tab->messageBrowser()->toPlainText().contains(notice));
        }
        page->OnTabCloseRequested(page->tabControl()->indexOf(tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peer.abort();
        login.abort();
    }

    // Names from a hostile peer's list, folder and file downloads alike, lead nowhere outside the
    // download folder.
    void hostileListFromAPeer_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("file");
        // The last component of a subfolder of the folder.
        QTest::addColumn<QByteArray>("sub");
        QTest::newRow("dot dot") << QByteArray("..") << QByteArray("..") << QByteArray("..");
        QTest::newRow("climbing") << QByteArray("a\\..\\..\\x") << QByteArray("..\\..\\y")
                                  << QByteArray("..");
        QTest::newRow("absolute") << QByteArray("/etc") << QByteArray("/etc/passwd") << QByteArray("/etc");
        // The lengths are given because a literal would otherwise end at its first NUL and the
        // case would test plain names.
        QTest::newRow("nul") << QByteArray("n\0ul", 4) << QByteArray("f\0x", 3) << QByteArray("\0", 1);
        // Common file systems take at most 255 bytes in one name, so none of these could be
        // created as it stands.
        QTest::newRow("long") << QByteArray(300, 'l') << QByteArray(300, 'm') << QByteArray(300, 'n');
    }
    void hostileListFromAPeer() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, sub);
        // The tag makes a user for each case, "hostiledotdot" for the first, so one case does not
        // see the store items of another. Spaces are removed from the name.
        const QString user = QString("hostile%1").arg(QTest::currentDataTag()).remove(' ');
        TestPeer login;
        TestPeer peer;
        const QString failure = meetPeer(user, "127.0.0.1", login, peer);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        FileInfoMap share;
        FileInfo info;
        info.name = file.toStdString();
        info.size = 10;
        // The same file lies in the folder and in its subfolder, so a folder download builds a
        // path from each of the three names.
        share[folder.toStdString()].insert(info);
        share[folder.toStdString() + "\\" + sub.toStdString()].insert(info);
        ShareForm* tab = browsePeer(user, peer, share);
        QVERIFY(tab);
        QTreeWidgetItem* top = tab->folderTree()->topLevelItem(0);
        tab->folderTree()->setCurrentItem(top);
        tab->folderTree()->clearSelection();
        top->setSelected(true);
        // Queuing paused makes the download entries without starting a transfer, so the target
        // paths can be asked for before a file is written.
        tab->OnQueueFolderPaused();
        // The folder and its subfolder (one entry when the names meet at a NUL).
        QVERIFY(d["user"]->hasItem(Value(user)).itemCount("download_entry") >= 1);
        QCOMPARE(downloadsOutside(user), QString());
        // Removed so that the next check sees just what the double click queued. If that queued
        // nothing, downloadsOutside reports "no downloads".
        transferQueueManager->removeDownloads(d["user"]->hasItem(Value(user)).items("download_entry"));
        QCOMPARE(tab->fileList()->topLevelItemCount(), 1);
        tab->OnFileDoubleClicked(tab->fileList()->topLevelItem(0), 0);
        QCOMPARE(downloadsOutside(user), QString());
        transferQueueManager->removeDownloads(d["user"]->hasItem(Value(user)).items("download_entry"));
        m_client.shares()->OnTabCloseRequested(m_client.shares()->tabControl()->indexOf(tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peer.abort();
        login.abort();
    }

    // A share of 5,000 nested folders from a peer: expand, filter, export and a folder download
    // go through it without recursion.
    void deepListFromAPeer() {
        TestPeer login;
        TestPeer peer;
        const QString failure = meetPeer("deeppeer", "127.0.0.1", login, peer);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        FileInfoMap share;
        std::string path = "d";
        for (int level = 0; level < 5000; ++level) {
            // Naming the key is enough: operator[] adds the folder with no files in it. The keys
            // run "d", "d\d" and so on to 5,000 components.
            share[path];
            // The last round adds nothing to the path, so it still names the deepest folder and
            // the file below goes there and not into a folder 5,001.
            if (level < 4999)
                path += "\\d";
        }
        FileInfo info;
        info.name = "deep.mp3";
        info.size = 10;
        share[path].insert(info);
        ShareForm* tab = browsePeer("deeppeer", peer, share);
        QVERIFY(tab);
        // Depth counts from 0 at the top row, so 5,000 nested folders give 4999.
        QCOMPARE(tab->maxDepth(), 4999);
        tab->OnActionBarTriggered(tab, "expand_level");
        tab->OnActionBarTriggered(tab, "collapse_all");
        tab->OnActionBarTriggered(tab, "expand_all");
        tab->filterEdit()->setText("deep");
        // The folders are all named "d", so the one match is the file at the very bottom. The top
        // row stays visible only if that match is carried up through every level.
        QVERIFY(!tab->folderTree()->topLevelItem(0)->isHidden());
        tab->filterEdit()->setText("nowhere");
        QVERIFY(tab->folderTree()->topLevelItem(0)->isHidden());
        // Lets the export and the folder download work on the whole tree again.
        tab->filterEdit()->clear();
        QTemporaryDir dir;
        tab->ExportToFile(dir.filePath("deep.xml"));
        QFile exported(dir.filePath("deep.xml"));
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&exported);
        int folders = 0;
        // The reader goes through the file token by token, so the depth of the XML costs no
        // recursion here either. atEnd() is also true after an error, which is why hasError() is
        // checked next: a broken file would otherwise just give a low count.
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement &&
                reader.name() == QLatin1String("folder"))
                ++folders;
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(folders, 5000);
        QTreeWidgetItem* top = tab->folderTree()->topLevelItem(0);
        tab->folderTree()->clearSelection();
        top->setSelected(true);
        tab->OnQueueFolderPaused();
        // The share's one file sits in the deepest folder, so the entry's remote folder must be
        // the whole path: 5,000 letters and 4,999 separators, uncut.
        const Item entry = d["user"]->hasItem(Value("deeppeer")).items("download_entry").item();
        QVERIFY(entry.isNotNull());
        QCOMPARE(entry.hasItem("remote_folder").asStdString(), path);
        QCOMPARE(downloadsOutside("deeppeer"), QString());
        transferQueueManager->removeDownloads(d["user"]->hasItem(Value("deeppeer")).items("download_entry"));
        m_client.shares()->OnTabCloseRequested(m_client.shares()->tabControl()->indexOf(tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peer.abort();
        login.abort();
    }

    // Connection attempts still open at the end are the test's to end, before the client goes.
    // One request per tab; the tree arrives; reopening asks nothing; re-browsing asks again.
    void browseAHarness() {
        HarnessProcess& usera = *mp_usera;
        // usera may have answered other tests already, so requests are counted from this number.
        const int requests = usera.lines().filter(kRequestLine).size();
        SharesForm* page = m_client.shares();
        ShareForm* tab = page->OpenShareBrowse("usera");
        QCOMPARE(tab->messageBrowser()->toPlainText(), QString("Requesting file list..."));
        QTRY_VERIFY_WITH_TIMEOUT(!tab->folderTree()->isHidden(), kResultTimeoutMs);
        QVERIFY(tab->folderTree()->topLevelItemCount() > 0);
        QCOMPARE(usera.lines().filter(kRequestLine).size(), requests + 1);

        // A second opening gives back the same tab and sends no message, which the total of two
        // requests further down confirms.
        QCOMPARE(page->OpenShareBrowse("usera"), tab);
        ShareForm* fresh = page->ReopenShareBrowse("usera");
        // From here on the test works with the new tab alone, and that is the one it closes.
        QVERIFY(fresh != tab);
        QTRY_VERIFY_WITH_TIMEOUT(!fresh->folderTree()->isHidden(), kResultTimeoutMs);
        // The reopening asked nothing: the two requests are the first tab's and the fresh one's.
        QCOMPARE(usera.lines().filter(kRequestLine).size(), requests + 2);
        QCOMPARE(page->tabControl()->widget(page->tabControl()->count() - 1), fresh);
        page->OnTabCloseRequested(page->tabControl()->indexOf(fresh));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // "Download Folder" on Pop reaches the harness by name, leaves out ".ini" in any case, and the
    // files land in Pop, Pop/Live and Live/Best below the download folder.
    void downloadAFolderFromAHarness() {
        HarnessProcess& usera = *mp_usera;
        const int requests = usera.lines().filter(kRequestLine).size();

        ShareForm* tab = m_client.shares()->OpenShareBrowse("usera");
        QTRY_VERIFY_WITH_TIMEOUT(!tab->folderTree()->isHidden(), kResultTimeoutMs);
        // One more request than before shows that this tab asked for itself and was not filled
        // from an earlier test's list.
        QCOMPARE(usera.lines().filter(kRequestLine).size(), requests + 1);
        QTreeWidgetItem* pop = nullptr;
        QList<QTreeWidgetItem*> rows;
        for (int i = 0; i < tab->folderTree()->topLevelItemCount(); ++i)
            rows << tab->folderTree()->topLevelItem(i);
        for (int i = 0; i < rows.size() && !pop; ++i) {
            if (rows.at(i)->text(0) == "Pop")
                pop = rows.at(i);
            for (int c = 0; c < rows.at(i)->childCount(); ++c)
                rows << rows.at(i)->child(c);
        }
        QVERIFY(pop);
        tab->folderTree()->clearSelection();
        pop->setSelected(true);
        tab->OnDownloadFolder();
        const QString complete = m_client.downloadFolder() + "/complete";
        // At most the last two folder names are kept below the download folder, so
        // Pop/Live/Best/c.mp3 lands in Live/Best. The file's details are read anew on each try,
        // and a missing file has size 0, so the wait ends when all 1000 bytes are there.
        for (const char* path : {"/Pop/a.mp3", "/Pop/Live/b.mp3", "/Live/Best/c.mp3"})
            QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo(complete + path).size() == 1000, path, kResultTimeoutMs);
        // Asked after the other three files have landed, so x.INI is not missed merely for being
        // late.
        QVERIFY(!QFileInfo::exists(complete + "/Pop/x.INI"));
        m_client.shares()->OnTabCloseRequested(m_client.shares()->tabControl()->indexOf(tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // "Queue Folder Paused" on B asks the harness for nothing; "Download Folder" on A then queues
    // A's own file there.
    void queueFolderPausedSendsNoRequest() {
        HarnessProcess& usera = *mp_usera;
        const int queued = usera.lines().filter(kQueueLine).size();
        SharesForm* page = m_client.shares();
        ShareForm* tab = page->OpenShareBrowse("usera");
        QTRY_VERIFY_WITH_TIMEOUT(!tab->folderTree()->isHidden(), kResultTimeoutMs);
        QTreeWidgetItem* folder = RowNamed(tab->folderTree(), "B");
        QVERIFY(folder);
        tab->folderTree()->clearSelection();
        folder->setSelected(true);
        tab->OnQueueFolderPaused();
        // A list request on the same connection arrives after anything the pause could have sent.
        const int requests = usera.lines().filter(kRequestLine).size();
        // The new request serves as a marker. Messages on one connection arrive in the order they
        // were sent, so once it is logged, a queue message sent by the pause would have been
        // logged before it.
        ShareForm* fresh = page->ReopenShareBrowse("usera");
        QTRY_COMPARE_WITH_TIMEOUT(usera.lines().filter(kRequestLine).size(), requests + 1, kResultTimeoutMs);
        QCOMPARE(usera.lines().filter(kQueueLine).size(), queued);

        QTRY_VERIFY_WITH_TIMEOUT(!fresh->folderTree()->isHidden(), kResultTimeoutMs);
        folder = RowNamed(fresh->folderTree(), "A");
        QVERIFY(folder);
        fresh->folderTree()->clearSelection();
        folder->setSelected(true);
        fresh->OnDownloadFolder();
        // Any increase will do, as the number is not fixed: A holds two.mp3 itself and one.mp3
        // below it in B.
        QTRY_VERIFY_WITH_TIMEOUT(usera.lines().filter(kQueueLine).size() > queued, kResultTimeoutMs);
        page->OnTabCloseRequested(page->tabControl()->indexOf(fresh));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The macro creates the QApplication before the test object, whose members include the client with
// its widgets.
QTEST_MAIN(TestSharesEndToEnd)
#include "tst_SharesEndToEnd.moc"
