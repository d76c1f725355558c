// A wish-list term over the real engines in this process, logged in to a brokering TestServer on
// 127.0.0.1, with two harness processes sharing generated folders as the answering peers: one tick
// of the searcher sends the term as a wish-list search, the server passes it on, and the answers
// that come back over real peer connections open the term's wish tab in the background.
#include "store/Data.h"
#include "store/Type.h"
#include "support/FileBytes.h"
#include "support/HarnessPair.h"
#include "support/TransfersClient.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"
#include "views/search/WishListSearcher.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace FileBytes;

class TestWishListEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        mp_pair.reset(new HarnessPair(BRINDLEX_HARNESS_PATH, "alice", "bob"));
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(WriteAt(mp_pair->aliceHome() + "/gen/Album/tune one.dat", 0, PatternBytes(0, 500), 500));
        QVERIFY(WriteAt(mp_pair->bobHome() + "/gen/Album/tune three.dat", 0, PatternBytes(0, 300), 300));
        for (HarnessProcess* peer : {&mp_pair->alice(), &mp_pair->bob()}) {
            const QString home = peer == &mp_pair->alice() ? mp_pair->aliceHome() : mp_pair->bobHome();
            peer->command("share-folder " + home + "/gen");
            QVERIFY(peer->waitForLine("signal SharedFoldersManager.folderScanningFinished") >= 0);
        }
        mp_client.reset(new TransfersClient);
        const QString started = mp_client->start(&mp_pair->server());
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString loggedIn = mp_client->logIn(mp_pair->server());
        QVERIFY2(loggedIn.isEmpty(), qPrintable(loggedIn));
        mp_searcher.reset(new WishListSearcher(gp_server, nullptr));
    }

    void cleanupTestCase() {
        mp_searcher.reset();
        mp_client.reset();
        if (mp_pair) {
            const QString finished = mp_pair->finish();
            QVERIFY2(finished.isEmpty(), qPrintable(finished));
        }
    }

    // Both peers answer the relayed wish-list search; their rows land in one background tab.
    void tickAnswered() {
        SearchForm* page = mp_client->search();
        QComboBox* box = page->findChild<QComboBox*>("searchEdit");
        box->lineEdit()->setText("tune");
        QVERIFY(QMetaObject::invokeMethod(page, "onAddToWishListClicked"));
        QVERIFY(QMetaObject::invokeMethod(mp_searcher->timer(), "timeout"));
        auto* wishTabs = page->findChild<QTabWidget*>("wishListTabControl");
        QTRY_COMPARE_WITH_TIMEOUT(wishTabs->count(), 1, kResultTimeoutMs);
        auto* tab = qobject_cast<SearchResultsForm*>(wishTabs->widget(0));
        QVERIFY(tab);
        QVERIFY(tab->isWishListSearch());
        QCOMPARE(wishTabs->tabText(0), QString("tune"));
        QTreeWidget* tree = tab->searchResults();
        QTRY_COMPARE_WITH_TIMEOUT(tree->topLevelItemCount(), 2, kResultTimeoutMs);
        QStringList users{tree->topLevelItem(0)->text(0), tree->topLevelItem(1)->text(0)};
        users.sort();
        QCOMPARE(users, (QStringList{"alice", "bob"}));
        QCOMPARE(wishTabs->count(), 1);
    }

private:
    std::unique_ptr<HarnessPair> mp_pair;
    std::unique_ptr<TransfersClient> mp_client;
    std::unique_ptr<WishListSearcher> mp_searcher;
};

QTEST_MAIN(TestWishListEndToEnd)
#include "tst_WishListEndToEnd.moc"
