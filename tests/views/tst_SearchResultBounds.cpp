// What a hostile peer's search replies can make of a results tab, with the real engines and the
// search page in this process, logged in to TestServer, the replies sent by TestPeers over
// loopback: a reply over the cap is cut before it is stored, repeats inside a reply go, a wish
// tab keeps the cap over many ticks, and with the limit off a tab still stops at its ceiling.
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "support/LogCapture.h"
#include "support/RecordBytes.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"
#include "views/search/WishListSearcher.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <vector>

using RecordBytes::File;
using RecordBytes::Zlib;

namespace {

// A list of search-result records: a count, then each record.
WireBytes Records(const QList<QByteArray>& i_names) {
    WireBytes list;
    list.u32(static_cast<quint32>(i_names.size()));
    for (const QByteArray& name : i_names)
        list.append(File(name, 1000));
    return list;
}

// A search-result message from the user for the ticket, with its public and private lists.
QByteArray Reply(const QString& i_user, quint32 i_ticket, const WireBytes& i_public,
                 const WireBytes& i_private = Records({})) {
    WireBytes plain;
    plain.text(i_user).u32(i_ticket).append(i_public).u8(1).i32(100).i32(0).u32(0).append(i_private);
    return TestPeer::Message(9, Zlib(plain.bytes()));
}

QList<QByteArray> Names(const QByteArray& i_prefix, int i_count) {
    QList<QByteArray> names;
    names.reserve(i_count);
    for (int n = 0; n < i_count; ++n)
        names << "music\\" + i_prefix + "\\tune " + QByteArray::number(n) + ".mp3";
    return names;
}

// The file rows of a grouped results tree: user, folder, file.
int FileRows(const QTreeWidget* ip_tree) {
    int rows = 0;
    for (int u = 0; u < ip_tree->topLevelItemCount(); ++u) {
        const QTreeWidgetItem* user = ip_tree->topLevelItem(u);
        for (int f = 0; f < user->childCount(); ++f)
            rows += user->child(f)->childCount();
    }
    return rows;
}

qint64 StoredResults(const Item& i_request) {
    qint64 total = 0;
    for (const Item& batch : i_request.items("search_results"))
        total += static_cast<qint64>(batch.itemCount("search_result"));
    return total;
}

// Counts the replies the messenger decoded: its signal passes the lists by reference, which a
// QSignalSpy cannot keep.
class ReplyCounter : public QObject {
public:
    ReplyCounter() {
        connect(peerMessenger, &PeerMessenger::ReceivedSearchResults, this, [this] { ++count; });
    }
    int count = 0;
};

} // namespace

class TestSearchResultBounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString failure = m_client.startLoggedIn(m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        mp_page = m_client.search();
        mp_tabs = mp_page->findChild<QTabWidget*>("searchTabControl");
        QVERIFY(mp_tabs);
    }

    void cleanup() {
        m_peers.clear();
        SetGlobal("max_results_per_search_enabled", "yes");
        SetGlobal("max_results_per_search", "10000");
        SetGlobal("show_private_search_results", "no");
    }

    // 3,000 results against a limit of 1,000: 1,000 stored and shown, the search stopped; a later
    // reply to it is dropped whole.
    void overCapReply() {
        SetGlobal("max_results_per_search_enabled", "yes");
        SetGlobal("max_results_per_search", "1000");
        LogCapture log;
        const quint32 ticket = search("tune");
        SearchResultsForm* tab = currentTab();
        QVERIFY(tab);
        TestPeer* flood = peer("flood");
        QVERIFY(flood);
        flood->sendFrame(Reply("flood", ticket, Records(Names("a", 3000))));
        const Item request = d["search_request"]->hasItem(Value(ticket));
        QTRY_VERIFY_WITH_TIMEOUT(request.isConnected("search_stopped"), kResultTimeoutMs);
        QCOMPARE(StoredResults(request), qint64(1000));
        QCOMPARE(FileRows(tab->searchResults()), 1000);
        QVERIFY(log.texts("Shared").contains("Stopping search for tune at 1000 results."));

        // Another sender's reply to the stopped search, then one to a new search on the same
        // connection: once the second shows, the first has been handled.
        TestPeer* late = peer("late");
        QVERIFY(late);
        const quint32 other = search("tune other");
        SearchResultsForm* otherTab = currentTab();
        late->sendFrame(Reply("late", ticket, Records(Names("b", 10))));
        late->sendFrame(Reply("late", other, Records(Names("other", 3))));
        QTRY_COMPARE_WITH_TIMEOUT(FileRows(otherTab->searchResults()), 3, kResultTimeoutMs);
        QCOMPARE(FileRows(tab->searchResults()), 1000);
        QCOMPARE(tab->searchResults()->topLevelItemCount(), 1);
        QCOMPARE(StoredResults(request), qint64(1000));
    }

    // Records that repeat one of the same reply, byte for byte (written out or as the decoder's
    // empty records) or in folder and name, and in the private list too: one row.
    void identicalRecords() {
        SetGlobal("show_private_search_results", "yes");
        const quint32 ticket = search("tune");
        SearchResultsForm* tab = currentTab();
        TestPeer* same = peer("same");
        QVERIFY(same);
        const QByteArray name = "music\\same\\tune.mp3";
        WireBytes list;
        list.u32(5003).append(File(name, 1000)).raw(QByteArray(4999, '\0'));
        list.append(File(name, 1000))
            .append(File(name + "\\", 1000))
            .append(File("music/same/tune.mp3", 1000));
        same->sendFrame(Reply("same", ticket, list, Records({name, name})));
        const Item request = d["search_request"]->hasItem(Value(ticket));
        QTRY_COMPARE_WITH_TIMEOUT(StoredResults(request), qint64(2), kResultTimeoutMs);
        // The slashed name is another folder text; everything else is the first record again.
        QTRY_COMPARE(FileRows(tab->searchResults()), 2);
        QCOMPARE(tab->searchResults()->topLevelItemCount(), 1);
        QVERIFY(!request.isConnected("search_stopped"));
    }

    // Each tick of the wish list is a new search with a count of its own, all shown in the term's
    // one tab: the tab stops at the limit however many ticks bring results.
    void wishTabOverTicks() {
        SetGlobal("max_results_per_search_enabled", "yes");
        SetGlobal("max_results_per_search", "1000");
        QComboBox* box = mp_page->findChild<QComboBox*>("searchEdit");
        box->lineEdit()->setText("tune wish");
        QVERIFY(QMetaObject::invokeMethod(mp_page, "onAddToWishListClicked"));
        WishListSearcher searcher(gp_server, nullptr);
        auto* wishTabs = mp_page->findChild<QTabWidget*>("wishListTabControl");
        QSignalSpy requested(gp_server, &Server::SearchRequested);
        ReplyCounter replies;
        for (int tick = 0; tick < 6; ++tick) {
            QVERIFY(QMetaObject::invokeMethod(searcher.timer(), "timeout"));
            QCOMPARE(requested.count(), tick + 1);
            const quint32 ticket = requested.last().at(0).toUInt();
            const QString user = QString("wisher%1").arg(tick);
            TestPeer* wisher = peer(user);
            QVERIFY(wisher);
            wisher->sendFrame(Reply(user, ticket, Records(Names("wish" + QByteArray::number(tick), 400))));
            QTRY_COMPARE_WITH_TIMEOUT(replies.count, tick + 1, kResultTimeoutMs);
        }
        QCOMPARE(wishTabs->count(), 1);
        auto* tab = qobject_cast<SearchResultsForm*>(wishTabs->widget(0));
        QVERIFY(tab);
        QCOMPARE(FileRows(tab->searchResults()), 1000);
        // Two full ticks and half of the third.
        QCOMPARE(tab->searchResults()->topLevelItemCount(), 3);
        qint64 stored = 0;
        for (const Item& request : d["wish_list_item"]->hasItem(Value("tune wish")).items("search_request"))
            stored += StoredResults(request);
        QCOMPARE(stored, qint64(1000));
    }

    // With the limit off, 24 peers of 4,999 results each: the tab stops at its ceiling of 100,000
    // rows, 20 senders whole and the 21st in part, whatever order they arrive in.
    void limitOffManyPeers() {
        SetGlobal("max_results_per_search_enabled", "no");
        const quint32 ticket = search("tune");
        SearchResultsForm* tab = currentTab();
        ReplyCounter replies;
        const WireBytes records = Records(Names("many", 4999));
        for (int n = 0; n < 24; ++n) {
            const QString user = QString("many%1").arg(n);
            TestPeer* many = peer(user);
            QVERIFY(many);
            many->sendFrame(Reply(user, ticket, records));
        }
        QTRY_COMPARE_WITH_TIMEOUT(replies.count, 24, kResultTimeoutMs);
        const Item request = d["search_request"]->hasItem(Value(ticket));
        QCOMPARE(StoredResults(request), SharedFoldersManager::kMaxResultsPerTab);
        QCOMPARE(FileRows(tab->searchResults()), 100000);
        QCOMPARE(tab->searchResults()->topLevelItemCount(), 21);
        QVERIFY(request.isConnected("search_stopped"));
    }

private:
    // Searches through the page as the user does; the ticket of the search.
    quint32 search(const QString& i_text) {
        QSignalSpy requested(gp_server, &Server::SearchRequested);
        QComboBox* box = mp_page->findChild<QComboBox*>("searchEdit");
        box->lineEdit()->setText(i_text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        return requested.isEmpty() ? 0 : requested.first().at(0).toUInt();
    }

    SearchResultsForm* currentTab() const {
        return qobject_cast<SearchResultsForm*>(mp_tabs->currentWidget());
    }

    // A peer connected to the client and introduced as the user.
    TestPeer* peer(const QString& i_user) {
        m_peers.emplace_back(new TestPeer);
        return TransfersClient::introducePeer(*m_peers.back(), i_user) ? m_peers.back().get() : nullptr;
    }

    TestServer m_server;
    TransfersClient m_client;
    SearchForm* mp_page = nullptr;
    QTabWidget* mp_tabs = nullptr;
    std::vector<std::unique_ptr<TestPeer>> m_peers;
};

QTEST_MAIN(TestSearchResultBounds)
#include "tst_SearchResultBounds.moc"
