// Completion alerts and the clear-complete removal as real downloads finish: the transfers view
// over the real engine in this process, logged in to a brokering TestServer on 127.0.0.1, with a
// harness process as the uploading peer. Also the finish-and-quit switch as that peer sees it.
#include "store/ItemSet.h"
#include "store/TextHelpers.h"
#include "support/FileBytes.h"
#include "support/HarnessPair.h"
#include "support/TransfersClient.h"

#include <QCheckBox>
#include <QEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace FileBytes;

namespace {

QString Status(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

// Runs a call on a posted event of high priority: ahead of every queued call already posted.
class AheadOfQueue : public QObject {
public:
    explicit AheadOfQueue(std::function<void()> i_call) : m_call(std::move(i_call)) {}
    bool event(QEvent* ip_event) override {
        if (ip_event->type() != QEvent::User)
            return QObject::event(ip_event);
        m_call();
        return true;
    }

private:
    std::function<void()> m_call;
};

} // namespace

class TestTransfersCompletion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        mp_pair.reset(new HarnessPair(BRINDLEX_HARNESS_PATH, "alice", "bob"));
        const QString started = mp_pair->start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString share = mp_pair->aliceHome() + "/gen";
        for (const char* name :
             {"Album/one.dat", "Album/two.dat", "Album/three.dat", "Solo/solo.dat", "Gone/gone.dat"})
            QVERIFY(WriteAt(share + "/" + name, 0, PatternBytes(0, 3000), 3000));
        HarnessProcess& alice = mp_pair->alice();
        alice.command("share-folder " + share);
        QVERIFY(alice.waitForLine("signal SharedFoldersManager.folderScanningFinished") >= 0);
        // Her uploads run side by side, never waiting for her half-minute tick.
        alice.command("slots 10");
        QVERIFY(alice.sync("slots"));

        QString failure = m_client.start(&mp_pair->server());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = m_client.logIn(mp_pair->server());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The transfers page out of view.
        m_client.tabs()->setCurrentIndex(1);
    }

    void cleanup() {
        for (const Item& entry : g("download_entry"))
            manager()->removeDownload(entry);
        ItemSet alerts = g("complete_download_alert");
        alerts.remove();
        ClearGlobal("clear_complete_downloads");
        m_client.shell().clearCalls();
    }

    void cleanupTestCase() {
        if (!mp_pair)
            return;
        HarnessProcess& alice = mp_pair->alice();
        QVERIFY2(alice.linesStartingWith("error").isEmpty(),
                 qPrintable(alice.linesStartingWith("error").join('\n')));
    }

    // File, folder and user alerts set from the menu; a paused download keeps the folder and user
    // alerts waiting; each balloon comes once, in that order, and the marks and alerts go.
    void alertsAsDownloadsFinish() {
        const Item one = addDownload("Album/one.dat");
        const Item two = addDownload("Album/two.dat");
        const Item three = addDownload("Album/three.dat");
        const Item solo = addDownload("Solo/solo.dat");
        QVERIFY(one.isNotNull() && two.isNotNull() && three.isNotNull() && solo.isNotNull());
        for (const char* action :
             {"File download completes", "Folder download completes", "All downloads from user complete"})
            chooseFromMenu(one, action);
        QCOMPARE(g("complete_download_alert").size(), std::size_t(3));
        QTreeWidgetItem* fileRow = m_client.form()->downloadRowOf(one);
        QTreeWidgetItem* folderRow = fileRow->parent();
        QTreeWidgetItem* userRow = folderRow->parent();
        QVERIFY(!fileRow->icon(2).isNull() && !folderRow->icon(1).isNull() && !userRow->icon(0).isNull());

        for (const Item& entry : {one, two, solo})
            manager()->resumeDownload(entry);
        QTRY_VERIFY_WITH_TIMEOUT(Status(one) == "complete" && Status(two) == "complete" &&
                                     Status(solo) == "complete",
                                 kResultTimeoutMs);
        // Their queued notices have all run once a marker posted now has.
        bool reached = false;
        QMetaObject::invokeMethod(
            this, [&reached] { reached = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(reached);
        QCOMPARE(m_client.shell().alerts(), QStringList({"Download of file one.dat complete"}));
        QVERIFY(fileRow->icon(2).isNull());
        QVERIFY(!folderRow->icon(1).isNull() && !userRow->icon(0).isNull());
        QCOMPARE(g("complete_download_alert").size(), std::size_t(2));

        // The last one, with "Clear Complete Downloads": it goes right after its alerts.
        m_client.form()->findChild<QCheckBox*>("clearDownloadsCheckBox")->setChecked(true);
        manager()->resumeDownload(three);
        QTRY_VERIFY_WITH_TIMEOUT(!g("download_entry").contains(three), kResultTimeoutMs);
        QCOMPARE(m_client.shell().alerts(),
                 QStringList({"Download of file one.dat complete", "Download of folder Album complete",
                              "All download from user alice complete"}));
        QVERIFY(g("complete_download_alert").empty());
        // The rows of one and two are still there, their folder and user marks cleared.
        QCOMPARE(m_client.form()->downloadRowOf(one)->parent(), folderRow);
        QVERIFY(folderRow->icon(1).isNull());
        QVERIFY(userRow->icon(0).isNull());
        // The finished file is in place; the ones completed before the box was checked stay.
        QCOMPARE(ReadRange(m_client.downloadFolder() + "/complete/Album/three.dat", 0, 3001),
                 PatternBytes(0, 3000));
        QCOMPARE(g("download_entry"), ItemSet({one, two, solo}));
        m_client.form()->findChild<QCheckBox*>("clearDownloadsCheckBox")->setChecked(false);
        for (const Item& entry : {one, two, solo})
            manager()->removeDownload(entry);
        m_client.shell().clearCalls();
    }

    // Removed after its completion, before the queued notice: nothing is raised or read.
    void removedBeforeTheNotice() {
        SetGlobal("clear_complete_downloads", Value("yes"));
        const Item entry = addDownload("Gone/gone.dat");
        chooseFromMenu(entry, "File download completes");
        chooseFromMenu(entry, "All downloads from user complete");
        AheadOfQueue remover([this, entry] {
            if (g("download_entry").contains(entry))
                manager()->removeDownload(entry);
        });
        bool completed = false;
        QMetaObject::Connection watch =
            connect(m_client.form(), &TransfersForm::downloadComplete, this, [&](Item i_entry) {
                if (i_entry != entry)
                    return;
                completed = true;
                QCoreApplication::postEvent(&remover, new QEvent(QEvent::User), Qt::HighEventPriority);
            });
        manager()->resumeDownload(entry);
        QTRY_VERIFY_WITH_TIMEOUT(completed, kResultTimeoutMs);
        disconnect(watch);
        QTRY_VERIFY(!g("download_entry").contains(entry));
        // Everything queued so far has run.
        bool reached = false;
        QMetaObject::invokeMethod(
            this, [&reached] { reached = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(reached);
        QCOMPARE(m_client.shell().alerts(), QStringList());
        ClearGlobal("clear_complete_downloads");
        ItemSet alerts = g("complete_download_alert");
        alerts.remove();
    }

    // While on, the peer's next queue request is denied "Pending shutdown."; the texts follow.
    void finishUploadsAndQuit() {
        QVERIFY(WriteAt(m_client.home() + "/mine/Clips/clip.dat", 0, PatternBytes(0, 300), 300));
        sharedFoldersManager->init();
        Item share = sharedFoldersManager->addSharedFolder(m_client.home() + "/mine");
        QVERIFY(share.isNotNull());
        share += d["shared_public"]->globalItem();
        QTRY_VERIFY_WITH_TIMEOUT(
            sharedFoldersManager->getSharedFileItem(m_client.home() + "/mine/Clips/clip.dat").isNotNull(),
            kResultTimeoutMs);
        const Item file = sharedFoldersManager->getSharedFileItem(m_client.home() + "/mine/Clips/clip.dat");
        const QString coded = sharedFoldersManager->getSharedFileCodedPath(file).replace('/', '\\');

        QWidget* uploads = m_client.form()->uploadsTree();
        emit m_client.actionBar()->actionTriggered(uploads, "finish_uploads_and_quit");
        QCOMPARE(TransfersClient::widgetActionText(uploads, "finish_uploads_and_quit"),
                 QString("Finish Uploads and Quit [on]"));
        HarnessProcess& alice = mp_pair->alice();
        alice.command("queue-download me " + coded);
        QTRY_VERIFY_WITH_TIMEOUT(!alice.linesStartingWith("signal PeerMessenger.UploadDenied me ").isEmpty(),
                                 kResultTimeoutMs);
        QVERIFY2(alice.linesStartingWith("signal PeerMessenger.UploadDenied me ")
                     .first()
                     .endsWith(" Pending shutdown."),
                 qPrintable(alice.linesStartingWith("signal PeerMessenger.UploadDenied me ").first()));
        QVERIFY(g("upload_entry").empty());
        emit m_client.actionBar()->actionTriggered(uploads, "finish_uploads_and_quit");
        QCOMPARE(TransfersClient::widgetActionText(uploads, "finish_uploads_and_quit"),
                 QString("Finish Uploads and Quit [off]"));
        QCOMPARE(GetVGlobal("finish_uploads_and_quit").asString(), QString("no"));
    }

private:
    TransferQueueManager* manager() const { return m_client.manager(); }

    // A paused download of one of alice's files, by the path her share gives it.
    Item addDownload(const QString& i_relative) {
        HarnessProcess& alice = mp_pair->alice();
        const int from = alice.lines().size();
        alice.command("index-lookup " + mp_pair->aliceHome() + "/gen/" + i_relative);
        if (!alice.sync("looked up " + QString::number(from)))
            return Item();
        QString remote;
        for (const QString& line : alice.lines().mid(from))
            if (line.startsWith("result index-lookup ") && line.section(' ', 2, 2) != "none")
                remote = line.section(' ', 2, 2).replace('/', '\\');
        if (remote.isEmpty())
            return Item();
        const std::string path = remote.toStdString();
        return manager()->addDownload("alice", GetFileName(path), GetFolder(path), 3000, false, 0, "", true);
    }

    // Opens the downloads menu on the entry's file row and chooses the action.
    void chooseFromMenu(const Item& i_entry, const QString& i_action) {
        QTreeWidget* tree = m_client.form()->downloadsTree();
        tree->clearSelection();
        m_client.form()->downloadRowOf(i_entry)->setSelected(true);
        bool chosen = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                if (action->menu())
                    for (QAction* inner : action->menu()->actions())
                        if (inner->text() == i_action) {
                            inner->trigger();
                            chosen = true;
                        }
            menu->close();
        });
        emit tree->customContextMenuRequested(QPoint(5, 5));
        tree->clearSelection();
        QVERIFY2(chosen, qPrintable(i_action));
    }

    std::unique_ptr<HarnessPair> mp_pair;
    TransfersClient m_client;
};

QTEST_MAIN(TestTransfersCompletion)
#include "tst_TransfersCompletion.moc"
