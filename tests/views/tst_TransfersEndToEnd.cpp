// The transfers form over the real engine in this process, logged in to a brokering TestServer
// on 127.0.0.1, with two harness processes as the other peers sharing generated files: rows,
// statuses, texts and colours, progress, place in line, denials and online icons as transfers
// really run.
#include "app/ShellDefaults.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "support/FileBytes.h"
#include "support/HarnessPair.h"
#include "support/TransfersClient.h"
#include "transfers/TransferQueueManager.h"
#include "views/transfers/TransferProgressDelegate.h"
#include "views/transfers/TransfersForm.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace FileBytes;

namespace {

constexpr int kStatus = 3;
constexpr int kEta = 5;
constexpr int kKbs = 6;
constexpr int kPlace = 8;

QColor SettingColor(const char* i_setting) {
    return QColor(d["color_setting"]->item(Value(i_setting)).hasItem("color_setting_value").asString());
}

QColor RowColor(const QTreeWidgetItem* ip_row) {
    return ip_row->foreground(kStatus).color();
}

QTreeWidgetItem* UserRow(QTreeWidget* ip_tree, const QString& i_user) {
    for (int i = 0; i < ip_tree->topLevelItemCount(); ++i)
        if (ip_tree->topLevelItem(i)->text(0) == i_user)
            return ip_tree->topLevelItem(i);
    return nullptr;
}

QImage IconImage(const QIcon& i_icon) {
    return i_icon.pixmap(16, 16).toImage();
}

// What a status change showed on the entry's row, read right after the form's own handler.
struct Shown {
    QString status;
    QString text;
    QColor color;
    QString title;
};

class StatusWatch : public DataHandler {
public:
    StatusWatch(TransfersForm* ip_form, QTabWidget* ip_tabs) : mp_form(ip_form), mp_tabs(ip_tabs) {
        PathNode* root = new PathNode(&d, "download_entry");
        new PathNode(root, "download_entry_status", ConnectEvent);
        d.addPathEventHandler(root, new EventHandler<StatusWatch, Item>(this, &StatusWatch::onStatus));
    }
    ~StatusWatch() override { removeDataHandlers(); }

    void onStatus(Item i_entry) {
        if (i_entry != watched)
            return;
        const QTreeWidgetItem* row = mp_form->downloadRowOf(i_entry);
        if (!row)
            return;
        shown.push_back({i_entry.hasItem("download_entry_status").asString(), row->text(kStatus),
                         RowColor(row), mp_tabs->tabText(0)});
    }

    Item watched;
    std::vector<Shown> shown;

private:
    TransfersForm* mp_form;
    QTabWidget* mp_tabs;
};

} // namespace

class TestTransfersEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The peers: each shares a folder of generated files.
        mp_pair.reset(new HarnessPair(BRINDLEX_HARNESS_PATH, "alice", "bob"));
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(WriteAt(mp_pair->aliceHome() + "/gen/Album/song.dat", 0, PatternBytes(0, 5000), 5000));
        QVERIFY(WriteAt(mp_pair->aliceHome() + "/gen/Album/wait.dat", 0, PatternBytes(0, 1000), 1000));
        QVERIFY(WriteAt(mp_pair->aliceHome() + "/gen/Album/refused.dat", 0, PatternBytes(0, 1000), 1000));
        QVERIFY(
            WriteAt(mp_pair->aliceHome() + "/gen/Slow/slow.dat", 0, PatternBytes(0, kSlowSize), kSlowSize));
        for (HarnessProcess* peer : {&mp_pair->alice(), &mp_pair->bob()}) {
            const QString home = peer == &mp_pair->alice() ? mp_pair->aliceHome() : mp_pair->bobHome();
            QVERIFY(QDir().mkpath(home + "/gen"));
            peer->command("share-folder " + home + "/gen");
            QVERIFY(peer->waitForLine("signal SharedFoldersManager.folderScanningFinished") >= 0);
        }

        // The client, with the transfers page in a tab.
        mp_client.reset(new TransfersClient);
        const QString started = mp_client->start(&mp_pair->server());
        QVERIFY2(started.isEmpty(), qPrintable(started));
        mp_manager = mp_client->manager();
        mp_form = mp_client->form();
        mp_watch.reset(new StatusWatch(mp_form, mp_client->tabs()));

        // A share of its own, for the upload side.
        QVERIFY(WriteAt(mp_client->home() + "/mine/Clips/clip.dat", 0, PatternBytes(0, 3000), 3000));
        sharedFoldersManager->init();
        Item share = sharedFoldersManager->addSharedFolder(mp_client->home() + "/mine");
        QVERIFY(share.isNotNull());
        share += d["shared_public"]->globalItem();
        QTRY_VERIFY_WITH_TIMEOUT(
            sharedFoldersManager->getSharedFileItem(mp_client->home() + "/mine/Clips/clip.dat").isNotNull(),
            kResultTimeoutMs);

        const QString loggedIn = mp_client->logIn(mp_pair->server());
        QVERIFY2(loggedIn.isEmpty(), qPrintable(loggedIn));
    }

    void cleanupTestCase() {
        mp_watch.reset();
        mp_client.reset();
        if (mp_pair) {
            for (HarnessProcess* peer : {&mp_pair->alice(), &mp_pair->bob()})
                QVERIFY2(peer->linesStartingWith("error").isEmpty(),
                         qPrintable(peer->linesStartingWith("error").join('\n')));
            const QString finished = mp_pair->finish();
            QVERIFY2(finished.isEmpty(), qPrintable(finished));
        }
    }

    // The same folder text from two users: a user row each, each with one folder row.
    void oneFolderFromTwoUsers() {
        const Item first = addDownload("alice", "@@abcde\\Music\\Album\\one.dat", 10, true);
        const Item second = addDownload("bob", "@@abcde\\Music\\Album\\two.dat", 10, true);
        QTreeWidget* tree = mp_form->downloadsTree();
        for (const char* user : {"alice", "bob"}) {
            QTreeWidgetItem* userRow = UserRow(tree, user);
            QVERIFY2(userRow, user);
            QCOMPARE(userRow->childCount(), 1);
            QCOMPARE(userRow->child(0)->text(1), QString("Album/Music"));
            QCOMPARE(userRow->child(0)->childCount(), 1);
        }
        QCOMPARE(tree->topLevelItemCount(), 2);
        mp_manager->removeDownload(first);
        mp_manager->removeDownload(second);
        QCOMPARE(tree->topLevelItemCount(), 0);
    }

    // A whole file through its statuses: each shown with its text and colour, the title counting
    // the active download while it runs, the bar at 100 % at the end.
    void fileThroughItsStatuses() {
        QSignalSpy complete(mp_form, &TransfersForm::downloadComplete);
        const QString remote = codedPath(mp_pair->alice(), mp_pair->aliceHome() + "/gen/Album/song.dat");
        QVERIFY(!remote.isEmpty());
        mp_watch->shown.clear();
        mp_watch->watched = Item();
        // Watched from the start: the entry is made paused, then resumed.
        const Item entry = addDownload("alice", remote, 5000, true);
        mp_watch->watched = entry;
        mp_manager->resumeDownload(entry);
        QTRY_VERIFY_WITH_TIMEOUT(!mp_watch->shown.empty() && mp_watch->shown.back().status == "complete",
                                 kResultTimeoutMs);
        QCOMPARE(complete.count(), 1);

        QStringList statuses;
        for (const Shown& shown : mp_watch->shown) {
            statuses << shown.status;
            QCOMPARE(shown.text, TransfersForm::statusText(shown.status));
            QCOMPARE(shown.color, statusColor(shown.status));
            if (shown.status == "downloading")
                QCOMPARE(shown.title, QString("Transfers [1/0]"));
        }
        QVERIFY2(statuses.first() == "queued" && statuses.contains("downloading"),
                 qPrintable(statuses.join(',')));
        QCOMPARE(mp_watch->shown.back().text, QString("Complete"));
        QCOMPARE(mp_watch->shown.back().color, SettingColor("transfer_complete"));
        QCOMPARE(mp_client->tabs()->tabText(0), QString("Transfers [0/0]"));

        QTreeWidgetItem* row = mp_form->downloadRowOf(entry);
        QVERIFY(row);
        // The bar's cells are written by one queued call per burst of reports.
        QTRY_VERIFY_WITH_TIMEOUT(TransfersForm::progressOf(row).shown, kResultTimeoutMs);
        const TransfersForm::ProgressCell bar = TransfersForm::progressOf(row);
        QCOMPARE(bar.text, QString("5,000 (100.0%)"));
        QCOMPARE(bar.value, 100);
        QCOMPARE(TransferProgressDelegate::barRect(QRect(0, 0, 140, 30)).height(), 14);
        QCOMPARE(ReadRange(mp_client->home() + "/downloads/complete/Album/song.dat", 0, 5001),
                 PatternBytes(0, 5000));
        mp_manager->removeDownload(entry);
    }

    // A place the uploader reports shows in Place and goes at the next status change.
    void placeInLineUntilNextStatus() {
        HarnessProcess& alice = mp_pair->alice();
        alice.command("queue-requests ignore");
        const QString remote = codedPath(alice, mp_pair->aliceHome() + "/gen/Album/wait.dat");
        const int from = alice.lines().size();
        const Item entry = addDownload("alice", remote, 1000, false);
        QVERIFY(alice.waitForLine("signal PeerMessenger.QueueUploadRequested me " + remote, from) >= 0);
        alice.command("place-in-line me 7 " + remote);
        QTreeWidgetItem* row = mp_form->downloadRowOf(entry);
        QVERIFY(row);
        QTRY_COMPARE_WITH_TIMEOUT(row->text(kPlace), QString("7"), kResultTimeoutMs);
        QCOMPARE(row->text(kStatus), QString("Queued"));
        mp_manager->pauseDownload(entry);
        QCOMPARE(row->text(kStatus), QString("Paused"));
        QCOMPARE(row->text(kPlace), QString());
        QCOMPARE(RowColor(row), SettingColor("transfer_paused"));
        mp_manager->removeDownload(entry);
        alice.command("queue-requests admit");
        QVERIFY(alice.sync("admitting"));
    }

    // The uploader's refusal of a queue request: a reason of the per-user queue limits puts the
    // download back in line; any other is shown as the form words it, in the colour of failures.
    void refusalShown_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("color");
        QTest::newRow("queue limit in capitals") << "TOO MANY FILES"
                                                 << "queued"
                                                 << "Queued"
                                                 << "transfer_queued";
        QTest::newRow("not shared") << "File not shared."
                                    << "denied"
                                    << "File not shared"
                                    << "transfer_failed";
        QTest::newRow("banned") << "Banned"
                                << "denied"
                                << "Banned"
                                << "transfer_failed";
        QTest::newRow("unknown, verbatim") << "No, not today"
                                           << "denied"
                                           << "No, not today"
                                           << "transfer_failed";
    }
    void refusalShown() {
        QFETCH(QString, reason);
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(QString, color);
        HarnessProcess& alice = mp_pair->alice();
        alice.command("queue-requests deny " + reason);
        QVERIFY(alice.waitForLine("result queue-requests deny " + reason) >= 0);
        const QString folder = ToQString(
            GetFolder(codedPath(alice, mp_pair->aliceHome() + "/gen/Album/refused.dat").toStdString()));
        const QString remote = folder + "\\refused-" + QString::number(++m_refusals) + ".dat";
        const int from = alice.lines().size();
        const Item entry = addDownload("alice", remote, 1000, false);
        QVERIFY(alice.waitForLine("signal PeerMessenger.QueueUploadRequested me " + remote, from) >= 0);
        // Sent after the refusal on the same connection: once it shows, the refusal has been handled.
        alice.command("place-in-line me 3 " + remote);
        QTreeWidgetItem* row = mp_form->downloadRowOf(entry);
        QVERIFY(row);
        QTRY_COMPARE_WITH_TIMEOUT(row->text(kPlace), QString("3"), kResultTimeoutMs);
        QCOMPARE(entry.hasItem("download_entry_status").asString(), status);
        QCOMPARE(row->text(kStatus), text);
        QCOMPARE(RowColor(row), SettingColor(color.toLatin1().constData()));
        mp_manager->removeDownload(entry);
        alice.command("queue-requests admit");
        QVERIFY(alice.sync("admitting again"));
    }

    // A slow transfer beside paused ones in two folders: collapsing the user row, then the next
    // report fills it again; expanding empties it; removals between reports leave clean rows.
    void reportsAfterCollapseAndRemovals() {
        HarnessProcess& alice = mp_pair->alice();
        alice.command("upload-limit 128 on");
        QVERIFY(alice.sync("limited"));
        const QString remote = codedPath(alice, mp_pair->aliceHome() + "/gen/Slow/slow.dat");
        const QString folder = ToQString(GetFolder(remote.toStdString()));
        const Item sibling = addDownload("alice", folder + "\\sibling.dat", 4000, true);
        const Item other = addDownload("alice", "@@other\\Elsewhere\\other.dat", 6000, true);
        QSignalSpy reports(mp_manager, &TransferQueueManager::DownloadProgressed);
        const Item entry = addDownload("alice", remote, kSlowSize, false);
        QTreeWidgetItem* row = mp_form->downloadRowOf(entry);
        QTreeWidgetItem* folderRow = row->parent();
        QTreeWidgetItem* userRow = folderRow->parent();
        QCOMPARE(userRow->childCount(), 2);
        QVERIFY(TransfersForm::isRowExpanded(userRow));
        QVERIFY(reports.wait(kResultTimeoutMs));

        // Expanded over two folder rows: bar and ETA, no speed.
        waitForReport(reports);
        QVERIFY(TransfersForm::progressOf(userRow).shown);
        QVERIFY(!userRow->text(kEta).isEmpty());
        QCOMPARE(userRow->text(kKbs), QString());
        QVERIFY(TransfersForm::progressOf(folderRow).shown);

        mp_form->downloadsTree()->collapseItem(userRow);
        QCOMPARE(userRow->text(kStatus), QString("Downloading"));
        waitForReport(reports);
        QCOMPARE(userRow->text(kKbs), row->text(kKbs));
        QVERIFY(!userRow->text(kKbs).isEmpty());
        const TransfersForm::ProgressCell userBar = TransfersForm::progressOf(userRow);
        QVERIFY(userBar.shown);
        // The user's total: the paused rows are not counted.
        QVERIFY2(userBar.text == TransfersForm::progressOf(row).text, qPrintable(userBar.text));

        mp_form->downloadsTree()->expandItem(userRow);
        QCOMPARE(userRow->text(kStatus), QString());
        QCOMPARE(userRow->text(kEta), QString());
        QCOMPARE(userRow->text(kKbs), QString());
        QVERIFY(!TransfersForm::progressOf(userRow).shown);

        // Gone between reports: a row of the other folder (the user row then holds one folder
        // row and drops its bar), then one beside the running transfer.
        mp_manager->removeDownload(other);
        QCOMPARE(userRow->childCount(), 1);
        QVERIFY(!TransfersForm::progressOf(userRow).shown);
        waitForReport(reports);
        // Expanded over a single folder row: the report leaves it alone.
        QVERIFY(!TransfersForm::progressOf(userRow).shown);
        QCOMPARE(userRow->text(kEta), QString());
        QVERIFY(TransfersForm::progressOf(folderRow).shown);
        mp_manager->removeDownload(sibling);
        waitForReport(reports);
        QCOMPARE(folderRow->childCount(), 1);

        // The running one itself, from inside a report of it.
        QMetaObject::Connection removal = connect(
            mp_manager, &TransferQueueManager::DownloadProgressed, this,
            [this, entry](Item i_entry) {
                if (i_entry == entry)
                    QMetaObject::invokeMethod(
                        this, [this, entry] { mp_manager->removeDownload(entry); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        QTRY_VERIFY_WITH_TIMEOUT(!UserRow(mp_form->downloadsTree(), "alice"), kResultTimeoutMs);
        disconnect(removal);
        alice.command("upload-limit 0 off");
        QVERIFY(alice.sync("unlimited"));
    }

    // The peer logging out and back in turns its icon in both trees.
    void offlineAndOnlineFlipIcons() {
        HarnessProcess& alice = mp_pair->alice();
        // An upload to alice: she asks for a file of this client's share.
        const Item file = sharedFoldersManager->getSharedFileItem(mp_client->home() + "/mine/Clips/clip.dat");
        QVERIFY(file.isNotNull());
        alice.command("queue-download me " +
                      sharedFoldersManager->getSharedFileCodedPath(file).replace('/', '\\'));
        QTRY_VERIFY_WITH_TIMEOUT(UserRow(mp_form->uploadsTree(), "alice"), kResultTimeoutMs);
        // And a download from her.
        const Item entry = addDownload("alice", "@@abcde\\Some\\paused.dat", 100, true);
        QTreeWidgetItem* downloadUser = UserRow(mp_form->downloadsTree(), "alice");
        QTreeWidgetItem* uploadUser = UserRow(mp_form->uploadsTree(), "alice");
        QVERIFY(downloadUser && uploadUser);
        const QImage online = IconImage(QIcon(":/icons/online_icon"));
        const QImage offline = IconImage(QIcon(":/icons/offline_icon"));
        QVERIFY(!online.isNull() && online != offline);
        QTRY_VERIFY_WITH_TIMEOUT(IconImage(downloadUser->icon(0)) == online, kResultTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(IconImage(uploadUser->icon(0)) == online, kResultTimeoutMs);

        alice.command("disconnect");
        QTRY_VERIFY_WITH_TIMEOUT(IconImage(downloadUser->icon(0)) == offline, kResultTimeoutMs);
        QCOMPARE(IconImage(uploadUser->icon(0)), offline);
        alice.command("connect");
        QTRY_VERIFY_WITH_TIMEOUT(IconImage(downloadUser->icon(0)) == online, kResultTimeoutMs);
        QCOMPARE(IconImage(uploadUser->icon(0)), online);
        mp_manager->removeDownload(entry);
    }

private:
    static constexpr qint64 kSlowSize = 4 * kMiB;
    int m_refusals = 0;

    Item addDownload(const QString& i_user, const QString& i_remotePath, qint64 i_size, bool i_paused) {
        const std::string path = i_remotePath.toStdString();
        return mp_manager->addDownload(i_user, GetFileName(path), GetFolder(path), i_size, true, 0, "",
                                       i_paused);
    }

    // The path by which the peer's share names one of its files.
    static QString codedPath(HarnessProcess& io_peer, const QString& i_localPath) {
        const int from = io_peer.lines().size();
        io_peer.command("index-lookup " + i_localPath);
        if (!io_peer.sync("looked up " + QString::number(from)))
            return QString();
        for (const QString& line : io_peer.lines().mid(from))
            if (line.startsWith("result index-lookup ") && line.section(' ', 2, 2) != "none")
                return line.section(' ', 2, 2).replace('/', '\\');
        return QString();
    }

    static QColor statusColor(const QString& i_status) {
        if (i_status == "complete")
            return SettingColor("transfer_complete");
        if (i_status == "downloading" || i_status == "connecting")
            return SettingColor("transfer_in_progress");
        if (i_status == "queued")
            return SettingColor("transfer_queued");
        return SettingColor("transfer_other");
    }

    // The next report has been shown once this returns.
    // A report, and the queued write of the rows it changed.
    void waitForReport(QSignalSpy& io_reports) {
        const int seen = io_reports.count();
        QTRY_VERIFY_WITH_TIMEOUT(io_reports.count() > seen, kResultTimeoutMs);
        QCoreApplication::sendPostedEvents(mp_form, QEvent::MetaCall);
    }

    std::unique_ptr<HarnessPair> mp_pair;
    std::unique_ptr<TransfersClient> mp_client;
    std::unique_ptr<StatusWatch> mp_watch;
    TransfersForm* mp_form = nullptr;
    TransferQueueManager* mp_manager = nullptr;
};

QTEST_MAIN(TestTransfersEndToEnd)
#include "tst_TransfersEndToEnd.moc"
