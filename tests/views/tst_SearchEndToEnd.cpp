// The search page over the real engines in this process, logged in to a brokering TestServer on
// 127.0.0.1, with two harness processes sharing generated folders as the answering peers: the
// search goes out through the server, the answers come back over real peer connections and show
// as user, folder and file rows; a second search and double-click downloads follow the same road.
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "support/FileBytes.h"
#include "support/HarnessPair.h"
#include "support/TransfersClient.h"
#include "transfers/TransferQueueManager.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace FileBytes;

namespace {

// Looks for an exact match in column 0 among the top-level rows and returns null when there is
// none. That null lets the test poll with it while answers are still on their way.
QTreeWidgetItem* UserRow(QTreeWidget* ip_tree, const QString& i_user) {
    for (int n = 0; n < ip_tree->topLevelItemCount(); ++n)
        if (ip_tree->topLevelItem(n)->text(0) == i_user)
            return ip_tree->topLevelItem(n);
    return nullptr;
}

// Collects one column of the direct children, sorted, so that comparisons do not depend on the
// order in which results came in or how the tab sorted them. The row must not be null.
QStringList Children(const QTreeWidgetItem* ip_row, int i_column) {
    QStringList texts;
    for (int n = 0; n < ip_row->childCount(); ++n)
        texts << ip_row->child(n)->text(i_column);
    texts.sort();
    return texts;
}

} // namespace

class TestSearchEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The two names become the peers' user names, which the test later looks up as user rows.
        mp_pair.reset(new HarnessPair(BRINDLEX_HARNESS_PATH, "alice", "bob"));
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The files are written before the folders are shared, so the scan finds them. Each name
        // holds "tune", so one search word reaches all four, three from alice and one from bob.
        QVERIFY(WriteAt(mp_pair->aliceHome() + "/gen/Album/tune one.dat", 0, PatternBytes(0, 500), 500));
        QVERIFY(WriteAt(mp_pair->aliceHome() + "/gen/Album/tune two.dat", 0, PatternBytes(0, 700), 700));
        QVERIFY(WriteAt(mp_pair->aliceHome() + "/gen/Album/tune cover.ini", 0, PatternBytes(0, 9), 9));
        QVERIFY(WriteAt(mp_pair->bobHome() + "/gen/Album/tune three.dat", 0, PatternBytes(0, 300), 300));
        for (HarnessProcess* peer : {&mp_pair->alice(), &mp_pair->bob()}) {
            const QString home = peer == &mp_pair->alice() ? mp_pair->aliceHome() : mp_pair->bobHome();
            peer->command("share-folder " + home + "/gen");
            // The scan has to be over before the client searches, or a peer could answer without
            // its files.
            QVERIFY(peer->waitForLine("signal SharedFoldersManager.folderScanningFinished") >= 0);
        }
        mp_client.reset(new TransfersClient);
        const QString started = mp_client->start(&mp_pair->server());
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString loggedIn = mp_client->logIn(mp_pair->server());
        QVERIFY2(loggedIn.isEmpty(), qPrintable(loggedIn));
        // A plain pointer obtained from the client and not deleted here; it must not be used after
        // cleanupTestCase() resets the client.
        mp_page = mp_client->search();
    }

    void cleanupTestCase() {
        // The client goes first, while the server and both peers it is connected to are still
        // running.
        mp_client.reset();
        if (mp_pair) {
            for (HarnessProcess* peer : {&mp_pair->alice(), &mp_pair->bob()})
                QVERIFY2(peer->linesStartingWith("error").isEmpty(),
                         qPrintable(peer->linesStartingWith("error").join('\n')));
            const QString finished = mp_pair->finish();
            QVERIFY2(finished.isEmpty(), qPrintable(finished));
        }
    }

    // Both peers answer: a user row each, one folder row each for the same folder, the file rows;
    // a double-click on alice's folder queues her files by name, without the excluded ending.
    void answersShowAndDownload() {
        QComboBox* box = mp_page->findChild<QComboBox*>("searchEdit");
        box->lineEdit()->setText("tune");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        auto* tab = qobject_cast<SearchResultsForm*>(
            mp_page->findChild<QTabWidget*>("searchTabControl")->currentWidget());
        QVERIFY(tab);
        QTreeWidget* tree = tab->searchResults();
        // Answers cross process borders and arrive through the event loop, which this macro keeps
        // running between its checks.
        QTRY_VERIFY_WITH_TIMEOUT(UserRow(tree, "alice") && UserRow(tree, "bob"), kResultTimeoutMs);
        QVERIFY(mp_pair->alice().waitForLine("signal SharedFoldersManager.searchProcessed true tune") >= 0);
        QTreeWidgetItem* alice = UserRow(tree, "alice");
        QTreeWidgetItem* bob = UserRow(tree, "bob");
        QCOMPARE(alice->childCount(), 1);
        QCOMPARE(bob->childCount(), 1);
        // The folder column shows the path innermost first: Album inside the shared folder gen
        // reads "Album/gen".
        QCOMPARE(alice->child(0)->text(3), QString("Album/gen"));
        // The .ini file is a normal result here; its ending matters only for the folder download
        // further down.
        QCOMPARE(Children(alice->child(0), 4),
                 (QStringList{"tune cover.ini", "tune one.dat", "tune two.dat"}));
        QCOMPARE(Children(bob->child(0), 4), (QStringList{"tune three.dat"}));
        QCOMPARE(alice->text(1), QString("Y"));

        SetGlobal("download_folders_on_double_click", "yes");
        d["excluded_download_extension"]->item(Value(".ini"));
        QList<Item> added;
        // Ends the connection when the test function returns. It is declared after the list, so it
        // is destroyed before the list the lambda writes to.
        QObject context;
        connect(mp_client->manager(), &TransferQueueManager::DownloadAdded, &context,
                [&added](Item i_download) { added << i_download; });
        // The names are compared right after this emit without any waiting, so the downloads have
        // to be queued while it runs.
        emit tree->itemDoubleClicked(alice->child(0), 3);
        QStringList names;
        for (const Item& download : added) {
            names << download.hasItem("file_name").asString();
            QCOMPARE(download.hasItem("search_request_text").asString(), QString("tune"));
        }
        QCOMPARE(names, (QStringList{"tune one.dat", "tune two.dat"}));
    }

private:
    // Members are destroyed in reverse order, so even without the cleanup the client would go
    // before the server it talks to.
    std::unique_ptr<HarnessPair> mp_pair;
    std::unique_ptr<TransfersClient> mp_client;
    SearchForm* mp_page = nullptr;
};

QTEST_MAIN(TestSearchEndToEnd)
#include "tst_SearchEndToEnd.moc"
