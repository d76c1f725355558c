// The search page over the real engines in this process, logged in to TestServer on 127.0.0.1:
// what each target sends, the tabs it opens, rows and cells of stored batches (handed in through
// the shared-files subsystem's receive slot), the delayed sort, the toolbar keys, double-click
// downloads and their marks, related searches, closing and the history.
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/DelayedInvoker.h"
#include "store/FileInfo.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/DelayedInvokerReader.h"
#include "support/ScriptedClock.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "transfers/TransferQueueManager.h"
#include "views/search/ReceivedSearchesForm.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultsForm.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>
#include <list>
#include <map>

namespace {

// Codes by which the tests pick frames out of the server's record. As the comparisons below show,
// 26 carries ticket and text, 42 user, ticket and text, 120 room, ticket and text, and 153 the
// text alone. Code 153 is also sent back by the server with the related searches.
constexpr quint32 kFileSearch = 26;
constexpr quint32 kUserSearch = 42;
constexpr quint32 kRoomSearch = 120;
constexpr quint32 kCorrelations = 153;

// One result as a test writes it down; answer() turns it into a FileInfo and puts it into the open
// or the locked list by isPrivate.
struct File {
    QString path; // folder, backslash, name
    qint64 size = 0;
    bool isPrivate = false;
    // Pairs of attribute type and value, passed on in the given order. For example {0, 320}, {5,
    // 16}, {4, 44100}, {1, 205} shows as "320kbps, 16/44.1kHz, 3m25s", since 205 seconds are 3 *
    // 60 + 25.
    QList<QPair<qint32, qint32>> attributes;
};

// QIcon has no comparison of its own, so both sides are rendered at the same size and compared by
// their pixels.
QImage IconImage(const QIcon& i_icon) {
    return i_icon.pixmap(16, 16).toImage();
}

// All seven cells of a row, in order: user, free or queue, speed, folder, file name, size,
// attributes. A grouped row fills only the cells of its own level, a flat row can fill them all.
QStringList Texts(const QTreeWidgetItem* ip_row) {
    QStringList texts;
    for (int column = 0; column < 7; ++column)
        texts << ip_row->text(column);
    return texts;
}

// Finds the first top-level row of that user, or null. In the flat list a user can have several
// such rows, one for each file.
QTreeWidgetItem* UserRow(QTreeWidget* ip_tree, const QString& i_user) {
    for (int n = 0; n < ip_tree->topLevelItemCount(); ++n)
        if (ip_tree->topLevelItem(n)->text(0) == i_user)
            return ip_tree->topLevelItem(n);
    return nullptr;
}

// Keeps the rows in their present order, unsorted, because the tests use it to check the order
// itself.
QStringList TopTexts(QTreeWidget* ip_tree, int i_column) {
    QStringList texts;
    for (int n = 0; n < ip_tree->topLevelItemCount(); ++n)
        texts << ip_tree->topLevelItem(n)->text(i_column);
    return texts;
}

// Takes the number of items of every type in the store as plain numbers, so that a snapshot stays
// as it was while the store changes. closeTab() compares two of them.
std::map<std::string, quint64> ItemCounts() {
    std::map<std::string, Type*> types;
    d.types(types);
    std::map<std::string, quint64> counts;
    for (const auto& type : types)
        counts[type.first] = type.second->itemCount();
    return counts;
}

// The second process: a fresh page given the data folder of the first, then its history and its
// box, one line each.
int ReadHistory(const QString& i_dataFolder) {
    TransfersClient client;
    // Started without a server, as the history needs only the store. The return values become the
    // exit code: 1 for a client that did not start, 2 for a missing search box.
    if (!client.start().isEmpty())
        return 1;
    // Loaded after the page exists, so the page has to pick up entries that appear in the store
    // later.
    dataSaver->load(i_dataFolder);
    auto* edit = client.search()->findChild<QComboBox*>("searchEdit");
    if (!edit)
        return 2;
    QStringList entries;
    for (int n = 0; n < edit->count(); ++n)
        entries << edit->itemText(n);
    // The parent process compares these two lines word for word in history(). The entries are
    // joined by commas, so they should hold none themselves.
    std::printf("history=%s\nbox=%s\n", qPrintable(entries.join(",")), qPrintable(edit->lineEdit()->text()));
    return 0;
}

} // namespace

// One server, one client and one store serve all tests, which Qt Test runs in the order they are
// declared. Tabs, history entries and tickets therefore carry over from test to test. searchAll()
// has to stay the first that searches, since it expects ticket 1, and a test that changes the view
// setting puts it back at once.
class TestSearchForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString failure = m_client.startLoggedIn(m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        mp_page = m_client.search();
        QVERIFY(mp_page);
        // groupedRows() and flatListSize() hand in private results and expect rows for them.
        SetGlobal("show_private_search_results", "yes");
    }

    // "All": the network search, then the related-searches request, for the trimmed text; a
    // current tab with the search icon; the text tops the history and the box empties.
    void searchAll() {
        // Drops what the login left in the record, so the counts below are about this search
        // alone.
        m_server.clearFrames();
        search("  foo bar  ", label("All"));
        // The related-searches request is the later of the two, so once it is here the file search
        // has arrived as well.
        QVERIFY(m_server.waitForCode(kCorrelations));
        const QList<quint32> codes = m_server.codes();
        QCOMPARE(m_server.framesOf(kFileSearch).size(), 1);
        QVERIFY(codes.indexOf(kFileSearch) < codes.indexOf(kCorrelations));
        // The ticket comes first, then the text without its outer blanks: "  foo bar  " goes out
        // as "foo bar".
        QCOMPARE(m_server.framesOf(kFileSearch).first().payload,
                 QByteArray(WireBytes().u32(1).text("foo bar")));
        QCOMPARE(m_server.framesOf(kCorrelations).first().payload, QByteArray(WireBytes().text("foo bar")));
        QTabWidget* tabs = ui()->searchTabControl;
        auto* tab = qobject_cast<SearchResultsForm*>(tabs->currentWidget());
        QVERIFY(tab);
        // Holds only because no search was made before this one on the connection.
        QCOMPARE(tab->ticket(), 1u);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("foo bar"));
        QCOMPARE(IconImage(tabs->tabIcon(tabs->currentIndex())), IconImage(QIcon(":/icons/search_icon")));
        QCOMPARE(ui()->searchEdit->itemText(0), QString("foo bar"));
        QVERIFY(ui()->searchEdit->lineEdit()->text().isEmpty());
        // A new tab's texts and order.
        QCOMPARE(text(tab, "order_by_available"), QString("Order by Available [on]"));
        QCOMPARE(text(tab, "order_by_fastest"), QString("Order by Fastest"));
        QCOMPARE(text(tab, "expand_folders"), QString("Expand Folders [on]"));
        QCOMPARE(text(tab, "expand_users"), QString("Expand Users [on]"));
        // Column 1 is the one that shows "Y" or the queue length, so a new tab starts out ordered
        // by availability, in line with the "[on]" text above.
        QCOMPARE(tab->sortColumn(), 1);
        QCOMPARE(tab->sortOrder(), Qt::DescendingOrder);
    }

    // Blanks send and record nothing and leave the box as it is; a marker search shows the
    // connection carried nothing before it.
    void blankSearch() {
        m_server.clearFrames();
        const int history = ui()->searchEdit->count();
        const int tabs = ui()->searchTabControl->count();
        search("    ", label("All"));
        // The box keeps the blanks as typed, whereas a real search empties it.
        QCOMPARE(ui()->searchEdit->lineEdit()->text(), QString("    "));
        QCOMPARE(ui()->searchEdit->count(), history);
        QCOMPARE(ui()->searchTabControl->count(), tabs);
        // That nothing was sent cannot be waited for. Frames arrive in the order they were sent,
        // so a request from the blank search would be in the record before this marker's and the
        // count below would be 2.
        search("marker one", label("All"));
        QVERIFY(m_server.waitForCode(kCorrelations));
        QCOMPARE(m_server.framesOf(kFileSearch).size(), 1);
        QVERIFY(m_server.framesOf(kFileSearch).first().payload.endsWith(WireBytes().text("marker one")));
    }

    // "User List": one request per online user of the user list, one ticket, no related searches.
    void searchUserList() {
        for (const char* name : {"ula", "ulb"}) {
            Item user = d["user"]->item(Value(name));
            user.newItem("in_user_list");
            // Links the user to the shared is_online item. The third user below gets no such link
            // and so must not be asked.
            user += d["is_online"]->globalItem();
        }
        Item offline = d["user"]->item(Value("ulc"));
        offline.newItem("in_user_list");
        m_server.clearFrames();
        search("blue", label("User List"));
        // One frame for each of the two online users; a frame for "ulc" would show up in the full
        // comparison after the marker.
        QVERIFY(m_server.waitForFrames(2));
        auto* tab = qobject_cast<SearchResultsForm*>(ui()->searchTabControl->currentWidget());
        QVERIFY(tab);
        QTabWidget* tabs = ui()->searchTabControl;
        QCOMPARE(IconImage(tabs->tabIcon(tabs->currentIndex())), IconImage(QIcon(":/icons/users_icon")));
        // Once the marker's related-searches request is here, everything the user-list search sent
        // has arrived too, including any request it should not have made.
        search("marker two", label("All"));
        QVERIFY(m_server.waitForCode(kCorrelations));
        QList<QByteArray> sent;
        for (const TestServer::Frame& frame : m_server.framesOf(kUserSearch))
            sent << frame.payload;
        // The order in which the users are asked is not part of the check, so the payloads are
        // sorted. Both must carry the ticket of the one tab.
        std::sort(sent.begin(), sent.end());
        QCOMPARE(sent, (QList<QByteArray>{WireBytes().text("ula").u32(tab->ticket()).text("blue"),
                                          WireBytes().text("ulb").u32(tab->ticket()).text("blue")}));
        QCOMPARE(m_server.framesOf(kCorrelations).size(), 1);
        // The only related-searches request belongs to the marker, so "blue" caused none.
        QCOMPARE(m_server.framesOf(kCorrelations).first().payload,
                 QByteArray(WireBytes().text("marker two")));
    }

    // A room entered is a target until it is left.
    void searchRoom() {
        const QString target = label("Room: ") + "R";
        // After message 14 for the room the page offers it as a target, and after message 15 below
        // it is gone. Both arrive through the event loop, hence the polling.
        m_server.send(14, WireBytes().text("R").u32(0).u32(0).u32(0).u32(0).u32(0));
        QTRY_VERIFY(ui()->searchTargetBox->findText(target) >= 0);
        m_server.clearFrames();
        search("red", target);
        QVERIFY(m_server.waitForCode(kRoomSearch));
        auto* tab = qobject_cast<SearchResultsForm*>(ui()->searchTabControl->currentWidget());
        QVERIFY(tab);
        QCOMPARE(m_server.framesOf(kRoomSearch).first().payload,
                 QByteArray(WireBytes().text("R").u32(tab->ticket()).text("red")));
        QTabWidget* tabs = ui()->searchTabControl;
        QCOMPARE(IconImage(tabs->tabIcon(tabs->currentIndex())), IconImage(QIcon(":/icons/room_icon")));
        m_server.send(15, WireBytes().text("R"));
        QTRY_VERIFY(ui()->searchTargetBox->findText(target) < 0);
        // What stays are the targets "All" and "User List".
        QCOMPARE(ui()->searchTargetBox->count(), 2);
    }

    // Cells of both kinds of batch; a second batch keeps the user's cells; one folder row per
    // path and user; a private result's lock, its user last once sorted; one sort per burst,
    // checked at the invoker and then run.
    void groupedRows() {
        SearchResultsForm* tab = searchFor("song");
        QTreeWidget* tree = tab->searchResults();
        // The first part of the path is not shown and the rest is turned round:
        // "@@abcde\Music\Artist\Album" becomes "Album/Artist/Music" in the folder column.
        const QString album = "@@abcde\\Music\\Artist\\Album";
        // The size is above 2,147,483,647, so it would turn negative if it passed through a signed
        // 32-bit number. The speed of 1536 shows as 1536 / 1024 = "1.5".
        answer("alice", tab->ticket(),
               {{album + "\\song one.mp3", 3000000000LL, false, {{0, 320}, {5, 16}, {4, 44100}, {1, 205}}}},
               true, 1536, 0);
        // Qt's SLOT() macro writes a slot's name with a leading "1", and the invoker's timers are
        // looked up by the object and that string.
        QTimer* sort = DelayedInvokerReader::timerOf(*delayedInvoker, tab, "1Sort()");
        QVERIFY(sort);
        QCOMPARE(sort->interval(), 1000);
        QTreeWidgetItem* alice = UserRow(tree, "alice");
        QVERIFY(alice);
        QCOMPARE(Texts(alice), (QStringList{"alice", "Y", "1.5", "", "", "", ""}));
        QCOMPARE(alice->textAlignment(1), int(Qt::AlignHCenter));
        QCOMPARE(alice->childCount(), 1);
        QTreeWidgetItem* folder = alice->child(0);
        QCOMPARE(Texts(folder), (QStringList{"", "", "", "Album/Artist/Music", "", "", ""}));
        QCOMPARE(Texts(folder->child(0)), (QStringList{"", "", "", "", "song one.mp3", "3,000,000,000",
                                                       "320kbps, 16/44.1kHz, 3m25s"}));
        // A new tab has both expand switches on, so rows open as they are made; toolbarKeys()
        // covers the switched-off case.
        QVERIFY(alice->isExpanded() && folder->isExpanded());

        // The same user again: the first batch's "Free" and "K/s" stay; the same folder row.
        answer("alice", tab->ticket(), {{album + "\\song two.mp3", 0}}, false, 0, 4);
        // The very same timer is still pending: a further batch joins the sort already planned and
        // does not start a second one.
        QCOMPARE(DelayedInvokerReader::timerOf(*delayedInvoker, tab, "1Sort()"), sort);
        // The second batch said not free, speed 0 and queue 4, yet the cells still show what the
        // first one brought.
        QCOMPARE(Texts(alice).mid(0, 3), (QStringList{"alice", "Y", "1.5"}));
        QCOMPARE(alice->childCount(), 1);
        QCOMPARE(folder->childCount(), 2);
        // A size of 0 leaves the cell empty and does not show "0".
        QCOMPARE(folder->child(1)->text(5), QString());

        // The same path from another user: a folder row under each; speed 0 leaves "K/s" empty.
        answer("bob", tab->ticket(), {{album + "\\song three.mp3", 10}}, false, 0, 0);
        QTreeWidgetItem* bob = UserRow(tree, "bob");
        QVERIFY(bob);
        // A user without a free slot shows the queue length in place of "Y", here "0".
        QCOMPARE(Texts(bob).mid(0, 3), (QStringList{"bob", "0", ""}));
        QCOMPARE(bob->child(0)->text(3), QString("Album/Artist/Music"));

        // A private result: the lock on its file row, the mark on its user's row.
        answer("carol", tab->ticket(), {{"@@fghij\\Songs\\song four.mp3", 10, true}}, true, 999999, 0);
        QTreeWidgetItem* carol = UserRow(tree, "carol");
        QVERIFY(carol);
        QCOMPARE(IconImage(carol->child(0)->child(0)->icon(4)), IconImage(QIcon(":/icons/lock_icon")));
        // The mark sits on the user's row because that is the row being sorted. Carol is free and
        // has the highest speed, so only this mark can put her last.
        QCOMPARE(carol->data(1, Qt::UserRole).toBool(), true);
        answer("dan", tab->ticket(), {{"@@klmno\\Songs\\song five.mp3", 10}}, false, 2048, 3);

        // Rows stay where they were put until the one pending sort runs.
        QCOMPARE(TopTexts(tree, 0), (QStringList{"alice", "bob", "carol", "dan"}));
        // Five batches came in, and together they left one pending call.
        QCOMPARE(DelayedInvokerReader::pendingOf(*delayedInvoker), size_t(1));
        // Runs the sort now, so the test need not wait out the interval of 1000 ms.
        DelayedInvokerReader::expire(sort);
        QCOMPARE(DelayedInvokerReader::timerOf(*delayedInvoker, tab, "1Sort()"), nullptr);
        // Alice is free and comes first, bob's queue of 0 goes before dan's 3, and carol with her
        // private result comes after them all.
        QCOMPARE(TopTexts(tree, 0), (QStringList{"alice", "bob", "dan", "carol"}));
    }

    // The four per-tab texts and what each key does.
    void toolbarKeys() {
        SearchResultsForm* tab = searchFor("tune");
        QTreeWidget* tree = tab->searchResults();
        // Each user wins one of the two orders: fay has the shorter queue, 2 against 9, and gus
        // the higher speed, 4096 against 1024. The row order therefore tells which sort is in
        // force.
        answer("fay", tab->ticket(), {{"@@abcde\\A\\tune a.mp3", 1}}, false, 1024, 2);
        answer("gus", tab->ticket(), {{"@@abcde\\A\\tune b.mp3", 1}}, false, 4096, 9);
        ActionSetToolBar* bar = m_client.actionBar();
        // The toolbar's signal is sent by hand with the tab and the key, which reaches the page
        // without a click on a button.
        emit bar->actionTriggered(tab, "order_by_fastest");
        QCOMPARE(text(tab, "order_by_available"), QString("Order by Available"));
        QCOMPARE(text(tab, "order_by_fastest"), QString("Order by Fastest [on]"));
        // The rows are in the new order as soon as the signal returns, unlike the delayed sort
        // after a batch.
        QCOMPARE(TopTexts(tree, 0), (QStringList{"gus", "fay"}));
        emit bar->actionTriggered(tab, "order_by_available");
        QCOMPARE(text(tab, "order_by_available"), QString("Order by Available [on]"));
        QCOMPARE(TopTexts(tree, 0), (QStringList{"fay", "gus"}));

        QTreeWidgetItem* fay = UserRow(tree, "fay");
        emit bar->actionTriggered(tab, "expand_folders");
        QCOMPARE(text(tab, "expand_folders"), QString("Expand Folders [off]"));
        // Only the folder rows close; the user rows have a switch of their own.
        QVERIFY(!fay->child(0)->isExpanded());
        emit bar->actionTriggered(tab, "expand_folders");
        QCOMPARE(text(tab, "expand_folders"), QString("Expand Folders [on]"));
        QVERIFY(fay->child(0)->isExpanded());
        emit bar->actionTriggered(tab, "expand_users");
        QCOMPARE(text(tab, "expand_users"), QString("Expand Users [off]"));
        QVERIFY(!fay->isExpanded());
        // New rows follow the tab's states.
        answer("hal", tab->ticket(), {{"@@abcde\\A\\tune c.mp3", 1}}, false, 1, 1);
        // At this point users are off and folders on, so the new user row is closed while the
        // folder row under it is open. The two switches do not touch each other.
        QVERIFY(!UserRow(tree, "hal")->isExpanded());
        QVERIFY(UserRow(tree, "hal")->child(0)->isExpanded());
        emit bar->actionTriggered(tab, "expand_users");
        QCOMPARE(text(tab, "expand_users"), QString("Expand Users [on]"));
        QVERIFY(fay->isExpanded());

        emit bar->actionTriggered(tab, "reenter_search");
        // The text comes back into the box for editing; no search is started by it.
        QCOMPARE(ui()->searchEdit->lineEdit()->text(), QString("tune"));
        ui()->searchEdit->lineEdit()->clear();

        emit bar->actionTriggered(tab, "stop_search");
        QCOMPARE(text(tab, "stop_search"), QString("Search Stopped"));
        // Ivy's answer carries the right ticket but comes after the stop, so the number of users
        // must not change.
        const int users = tree->topLevelItemCount();
        answer("ivy", tab->ticket(), {{"@@abcde\\A\\tune d.mp3", 1}}, true, 1, 0);
        QCOMPARE(tree->topLevelItemCount(), users);
        // Stopping is final: the second use of the key does not switch the search on again.
        emit bar->actionTriggered(tab, "stop_search");
        QCOMPARE(text(tab, "stop_search"), QString("Search Stopped"));
        // A key of another widget, or an unknown key, changes nothing.
        emit bar->actionTriggered(nullptr, "order_by_fastest");
        // Keys are compared with their letter case, so the capital "O" makes this one unknown.
        emit bar->actionTriggered(tab, "Order_by_fastest");
        QCOMPARE(text(tab, "order_by_available"), QString("Order by Available [on]"));
    }

    // The flat list: a header click sorts at once, the next click reverses, later sorts keep it.
    void flatListSize() {
        // The setting counts at the moment a tab is made. It can go back to "no" directly after
        // the search, and the tab stays flat, as isOldStyle() confirms.
        SetGlobal("use_old_style_search_results", "yes");
        SearchResultsForm* tab = searchFor("film");
        SetGlobal("use_old_style_search_results", "no");
        QVERIFY(tab->isOldStyle());
        QTreeWidget* tree = tab->searchResults();
        // 1 << 30 is 1,073,741,824, so 4 * gib + 1 is 4,294,967,297. Cut to 32 bits that would be
        // 1 and 5 * gib would be 1,073,741,824, and the order checked below would come out
        // differently.
        const qint64 gib = qint64(1) << 30;
        answer("jon", tab->ticket(),
               {{"@@abcde\\V\\film a.mkv", 4 * gib + 1}, {"@@abcde\\V\\film b.mkv", 5 * gib}}, false, 2048,
               1);
        answer("kim", tab->ticket(), {{"@@abcde\\V\\film c.mkv", 10, true}}, true, 0, 0);
        // Three files from two users make three rows, as there are no user or folder rows above
        // them.
        QCOMPARE(tree->topLevelItemCount(), 3);
        const QTreeWidgetItem* kim = tree->topLevelItem(2);
        // One row carries the cells that the grouped view spreads over three levels. The speed of
        // 0 leaves its cell empty here too.
        QCOMPARE(Texts(kim), (QStringList{"kim", "Y", "", "V", "film c.mkv", "10", ""}));
        QVERIFY(kim->data(1, Qt::UserRole).toBool());
        QCOMPARE(IconImage(kim->icon(4)), IconImage(QIcon(":/icons/lock_icon")));

        // The arrow shows the order, from the start and after each click.
        QVERIFY(tree->header()->isSortIndicatorShown());
        clickHeader(tree, 5);
        QCOMPARE(tab->sortColumn(), 5);
        QCOMPARE(tree->header()->sortIndicatorSection(), 5);
        QCOMPARE(tree->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        // No timer is run before this check, so the click itself has sorted. With the arrow at
        // ascending, the size column lists the largest file first.
        QCOMPARE(TopTexts(tree, 5), (QStringList{"5,368,709,120", "4,294,967,297", "10"}));
        clickHeader(tree, 5);
        QCOMPARE(tab->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(tree->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(tree->header()->isSortIndicatorShown());
        QCOMPARE(TopTexts(tree, 5), (QStringList{"10", "4,294,967,297", "5,368,709,120"}));
        // 3 * gib is 3,221,225,472, which belongs between 10 and 4,294,967,297. The delayed sort
        // has to keep the clicked column and direction to put it there.
        answer("lee", tab->ticket(), {{"@@abcde\\V\\film d.mkv", 3 * gib}}, false, 1, 1);
        QTimer* sort = DelayedInvokerReader::timerOf(*delayedInvoker, tab, "1Sort()");
        QVERIFY(sort);
        DelayedInvokerReader::expire(sort);
        QCOMPARE(TopTexts(tree, 5), (QStringList{"10", "3,221,225,472", "4,294,967,297", "5,368,709,120"}));
    }

    // The columns as given; the last takes the rest of the width, so no part of the tree stays
    // empty while the other columns cut their texts.
    void resultColumns_data() {
        // Both views must share the same column widths, so the test body runs once for each.
        QTest::addColumn<bool>("flat");
        QTest::newRow("grouped") << false;
        QTest::newRow("flat") << true;
    }
    void resultColumns() {
        QFETCH(bool, flat);
        SetGlobal("use_old_style_search_results", flat ? "yes" : "no");
        // Each view searches its own words, so neither run can be taken for the other's tab.
        SearchResultsForm* tab = searchFor(flat ? "wide flat" : "wide grouped");
        SetGlobal("use_old_style_search_results", "no");
        QVERIFY(tab);
        QTreeWidget* tree = tab->searchResults();
        QHeaderView* header = tree->header();
        QVERIFY(header->stretchLastSection());
        // Widths of columns 0 to 5, together 570; column 6 has none of its own and takes what is
        // left.
        const QList<int> widths{100, 40, 40, 150, 170, 70};
        for (int column = 0; column < widths.size(); ++column)
            QCOMPARE(header->sectionSize(column), widths[column]);
        tree->window()->resize(1200, 600);
        // The new size reaches the tree only when the layout has run. Beyond 900 the last column
        // gets at least 900 - 570 = 330, well over the 100 asked for below.
        QTRY_VERIFY(tree->viewport()->width() > 900);
        // The right edge of the last column has to meet the edge of the visible area exactly, with
        // neither a gap nor an overlap.
        QTRY_COMPARE(header->sectionPosition(6) + header->sectionSize(6), tree->viewport()->width());
        QVERIFY(header->sectionSize(6) > 100);
        forget(tab);
    }

    // A title's "&" stays a letter of the search text: no shortcut comes of it.
    void ampersandInTitle() {
        SearchResultsForm* tab = searchFor("R&B");
        QVERIFY(tab);
        QTabWidget* tabs = ui()->searchTabControl;
        const QString title = tabs->tabText(tabs->indexOf(tab));
        // A tab title takes a single "&" as the mark of a shortcut, which would make Alt+B of
        // "R&B". Doubled, it is shown as a plain character.
        QCOMPARE(title, QString("R&&B"));
        QVERIFY(QKeySequence::mnemonic(title).isEmpty());
        QCOMPARE(tab->searchText(), QString("R&B"));
        forget(tab);
    }

    // Showing the wish list's tab gives the list the focus, as its toolbar actions need.
    void wishListTakesTheFocus() {
        // Qt reports a focus widget only while the application has an active window, so the window
        // is activated and waited for first.
        QApplication::setActiveWindow(mp_page->window());
        QVERIFY(QTest::qWaitForWindowActive(mp_page->window()));
        // A widget on a hidden page cannot take the focus, so the search page has to be in front.
        ShowPage();
        auto* inner = mp_page->findChild<QTabWidget*>("tabWidget");
        QVERIFY(inner);
        // Starts from another tab with the focus in the search box, so that the switch below is a
        // real change and the focus has to move.
        inner->setCurrentIndex(0);
        ui()->searchEdit->setFocus();
        inner->setCurrentWidget(mp_page->findChild<QWidget*>("wishListSearchesTab"));
        QTRY_COMPARE(QApplication::focusWidget(), mp_page->findChild<QWidget*>("wishList"));
        inner->setCurrentIndex(0);
    }

    // Double-click downloads: a folder row queues its files, hidden rows too, by folder then name,
    // without excluded endings; a file row queues its file whatever its ending, as a single
    // download; each download is joined to the search text; the mark goes on that user's row only.
    void doubleClickDownloads() {
        SetGlobal("download_folders_on_double_click", "yes");
        // Given in lower case, while one of the files ends in ".INI"; the folder download must
        // leave out both.
        d["excluded_download_extension"]->item(Value(".ini"));
        SearchResultsForm* tab = searchFor("pic");
        QTreeWidget* tree = tab->searchResults();
        // While a double-click means download, the tree must not open or close the row as well.
        QVERIFY(!tree->expandsOnDoubleClick());
        // "pic b.jpg" is listed before "pic A.jpg", so the expected name order differs from the
        // order of arrival.
        answer("max", tab->ticket(),
               {{"@@abcde\\Pics\\pic b.jpg", 5},
                {"@@abcde\\Pics\\pic desktop.ini", 5},
                {"@@abcde\\Pics\\pic A.jpg", 6},
                {"@@abcde\\Pics\\pic x.INI", 7}},
               true, 1, 0);
        // Ned shares the same folder and file name as max, which shows whether the mark tells the
        // users apart, and has a second folder for the check further down.
        answer("ned", tab->ticket(), {{"@@abcde\\Pics\\pic A.jpg", 6}, {"@@abcde\\Elsewhere\\pic c.jpg", 6}},
               true, 1, 0);
        QTreeWidgetItem* max = UserRow(tree, "max");
        QTreeWidgetItem* folder = max->child(0);
        QTreeWidgetItem* hidden = nullptr;
        for (int n = 0; n < folder->childCount(); ++n)
            if (folder->child(n)->text(4) == "pic b.jpg")
                hidden = folder->child(n);
        QVERIFY(hidden);
        // Hides the row directly, without the filter bar; the folder download is expected to take
        // it all the same.
        hidden->setHidden(true);

        QList<Item> added;
        // Declared after the list, so on leaving the function the connection ends before the list
        // is destroyed.
        QObject context;
        connect(m_client.manager(), &TransferQueueManager::DownloadAdded, &context,
                [&added](Item i_download) { added << i_download; });
        emit tree->itemDoubleClicked(folder, 3);
        QStringList names;
        for (const Item& download : added) {
            names << download.hasItem("file_name").asString();
            QCOMPARE(download.hasItem("search_request_text").asString(), QString("pic"));
            QCOMPARE(download.hasItem("user").asString(), QString("max"));
        }
        // The capital "A" comes before "b", the hidden file is included and the two files with the
        // excluded ending are not.
        QCOMPARE(names, (QStringList{"pic A.jpg", "pic b.jpg"}));
        // The double-click on the folder row queued its files and did not close it.
        QVERIFY(folder->isExpanded());

        // The mark: max's row of that file, not ned's.
        QTreeWidgetItem* maxFile = nullptr;
        for (int n = 0; n < folder->childCount(); ++n)
            if (folder->child(n)->text(4) == "pic A.jpg")
                maxFile = folder->child(n);
        QCOMPARE(IconImage(maxFile->icon(4)), IconImage(QIcon(":/icons/download_icon")));
        QTreeWidgetItem* nedFile = nullptr;
        QTreeWidgetItem* ned = UserRow(tree, "ned");
        // Ned has two folder rows whose order is not relied on, so both are searched for the file.
        for (int f = 0; f < ned->childCount(); ++f)
            for (int n = 0; n < ned->child(f)->childCount(); ++n)
                if (ned->child(f)->child(n)->text(4) == "pic A.jpg")
                    nedFile = ned->child(f)->child(n);
        QVERIFY(nedFile);
        QVERIFY(nedFile->icon(4).isNull());
        // The same user and name from another folder is another file.
        Item elsewhere = d["download_entry"]->newItem();
        elsewhere += d["user"]->item(Value("ned"));
        // Ned has this name only in Pics, and Elsewhere holds only "pic c.jpg". User and name
        // match one row and the folder another, so no row may be marked.
        elsewhere += d["file_name"]->item(Value("pic A.jpg"));
        elsewhere += d["remote_folder"]->item(Value("@@abcde\\Elsewhere"));
        emit m_client.manager()->DownloadAdded(elsewhere);
        for (int f = 0; f < ned->childCount(); ++f)
            for (int n = 0; n < ned->child(f)->childCount(); ++n)
                QVERIFY(ned->child(f)->child(n)->icon(4).isNull());
        // The hand-made entry leaves the store again, so later tests do not find it.
        elsewhere.remove();

        added.clear();
        QTreeWidgetItem* ini = nullptr;
        for (int n = 0; n < folder->childCount(); ++n)
            if (folder->child(n)->text(4) == "pic x.INI")
                ini = folder->child(n);
        // The same ending was left out of the folder download above; choosing the file itself
        // overrides the exclusion.
        emit tree->itemDoubleClicked(ini, 4);
        QCOMPARE(added.size(), 1);
        const Item single = added.first();
        QCOMPARE(single.hasItem("file_name").asString(), QString("pic x.INI"));
        QCOMPARE(single.hasItem("remote_folder").asString(), QString("@@abcde\\Pics"));

        // Without the setting a user row only opens and closes.
        SetGlobal("download_folders_on_double_click", "no");
        // The open tab follows the changed setting, with no new search needed.
        QVERIFY(tree->expandsOnDoubleClick());
        added.clear();
        emit tree->itemDoubleClicked(max, 0);
        QCOMPARE(added.size(), 0);
    }

    // A new download marks the rows of its user's result of that folder and name, in either view,
    // and nothing for another user, folder or name, or a download without its folder or user.
    void downloadMarks_data() {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        // The marked rows are written as user, blank and file name, in the form the test body
        // builds for every row that has an icon.
        QTest::addColumn<QStringList>("marked");
        const QString folder = "@@abcde\\Marks";
        for (bool flat : {false, true}) {
            const QByteArray view = flat ? "flat: " : "grouped: ";
            QTest::newRow(view + "that user's row")
                << flat << "una" << folder << "mark a.mp3" << QStringList{"una mark a.mp3"};
            QTest::newRow(view + "the other user's row")
                << flat << "vic" << folder << "mark a.mp3" << QStringList{"vic mark a.mp3"};
            QTest::newRow(view + "a user without that file")
                << flat << "una" << folder << "mark b.mp3" << QStringList{};
            // Una has "mark a.mp3" in Marks only, and the file in Other is "mark b.mp3", so user
            // and name alone must not be enough.
            QTest::newRow(view + "another folder") << flat << "una"
                                                   << "@@abcde\\Other"
                                                   << "mark a.mp3" << QStringList{};
            QTest::newRow(view + "that user's other folder") << flat << "una"
                                                             << "@@abcde\\Other"
                                                             << "mark b.mp3" << QStringList{"una mark b.mp3"};
            QTest::newRow(view + "no such name") << flat << "una" << folder << "mark z.mp3" << QStringList{};
            // An empty string makes the test body leave that link out of the entry altogether; it
            // does not store an empty value.
            QTest::newRow(view + "no folder") << flat << "una" << QString() << "mark a.mp3" << QStringList{};
            QTest::newRow(view + "no user") << flat << QString() << folder << "mark a.mp3" << QStringList{};
        }
    }
    // A name that many results share: the user's row of that folder only, whether the folder is
    // shared by as many results or is each user's own.
    void downloadMarksAmongManyOfAName_data() {
        QTest::addColumn<bool>("ownFolders");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("marked");
        // All twelve users share the folder "@@abcde\Many", so the user alone decides which row is
        // marked.
        QTest::newRow("one folder") << false << "@@abcde\\Many" << QStringList{"u3"};
        QTest::newRow("one folder, not this one") << false << "@@abcde\\Other" << QStringList{};
        QTest::newRow("own folders") << true << "@@abcde\\Many3" << QStringList{"u3"};
        // "@@abcde\Many4" exists, but it belongs to u4, so u3's download from it must mark neither
        // of the two rows.
        QTest::newRow("own folders, another's") << true << "@@abcde\\Many4" << QStringList{};
    }
    void downloadMarksAmongManyOfAName() {
        QFETCH(bool, ownFolders);
        QFETCH(QString, folder);
        QFETCH(QStringList, marked);
        SearchResultsForm* tab = searchFor("many");
        QVERIFY(tab);
        // Users u0 to u11 offer the same file name. With own folders, n = 3 gives "@@abcde\Many3";
        // without them the number is empty and the folder is "@@abcde\Many" for all.
        for (int n = 0; n < 12; ++n)
            answer(QString("u%1").arg(n), tab->ticket(),
                   {{QString("@@abcde\\Many%1\\many a.mp3").arg(ownFolders ? QString::number(n) : QString()),
                     1}},
                   true, 1, 0);
        Item entry = d["download_entry"]->newItem();
        entry += d["user"]->item(Value("u3"));
        entry += d["remote_folder"]->item(Value(folder));
        entry += d["file_name"]->item(Value("many a.mp3"));
        emit m_client.manager()->DownloadAdded(entry);
        entry.remove();
        QTreeWidget* tree = tab->searchResults();
        QStringList found;
        for (int n = 0; n < tree->topLevelItemCount(); ++n) {
            QTreeWidgetItem* user = tree->topLevelItem(n);
            // Each user must have exactly one folder with one file, otherwise the fixed child(0)
            // steps below could miss a row or meet null.
            QCOMPARE(user->childCount(), 1);
            QCOMPARE(user->child(0)->childCount(), 1);
            if (!user->child(0)->child(0)->icon(4).isNull())
                found << user->text(0);
        }
        QCOMPARE(tree->topLevelItemCount(), 12);
        QCOMPARE(found, marked);
    }

    // Runs once for each row of the table, with a tab of its own that is closed at the end. The
    // entry is made in the store by hand and announced through the manager's signal, so no real
    // download starts.
    void downloadMarks() {
        QFETCH(bool, flat);
        QFETCH(QString, user);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QStringList, marked);
        SetGlobal("use_old_style_search_results", flat ? "yes" : "no");
        SearchResultsForm* tab = searchFor("mark");
        SetGlobal("use_old_style_search_results", "no");
        QVERIFY(tab);
        answer("una", tab->ticket(), {{"@@abcde\\Marks\\mark a.mp3", 1}, {"@@abcde\\Other\\mark b.mp3", 3}},
               true, 1, 0);
        answer("vic", tab->ticket(), {{"@@abcde\\Marks\\mark a.mp3", 1}, {"@@abcde\\Marks\\mark b.mp3", 2}},
               true, 1, 0);
        Item entry = d["download_entry"]->newItem();
        if (!user.isEmpty())
            entry += d["user"]->item(Value(user));
        if (!folder.isEmpty())
            entry += d["remote_folder"]->item(Value(folder));
        entry += d["file_name"]->item(Value(name));
        // Marks are set while the signal runs; the entry is removed directly afterwards and the
        // icons are expected to stay.
        emit m_client.manager()->DownloadAdded(entry);
        entry.remove();

        // Every file row of the tab, with its user.
        QTreeWidget* tree = tab->searchResults();
        QList<QPair<QString, QTreeWidgetItem*>> files;
        for (int n = 0; n < tree->topLevelItemCount(); ++n) {
            QTreeWidgetItem* top = tree->topLevelItem(n);
            // In the flat view the top rows are the files and have no children, so the loops below
            // add nothing. In the grouped view the files lie two levels down, under user and
            // folder.
            if (flat)
                files.append({top->text(0), top});
            for (int f = 0; f < top->childCount(); ++f)
                for (int r = 0; r < top->child(f)->childCount(); ++r)
                    files.append({top->text(0), top->child(f)->child(r)});
        }
        // Two users with two files each. A row missed here could hide a wrong mark.
        QCOMPARE(files.size(), 4);
        const QImage icon = IconImage(QIcon(":/icons/download_icon"));
        QStringList found;
        for (const auto& file : files)
            if (!file.second->icon(4).isNull()) {
                QCOMPARE(IconImage(file.second->icon(4)), icon);
                found << file.first + " " + file.second->text(4);
            }
        // The lists are compared with their order, but each case expects one row at most, so the
        // sorting of the tab does not matter.
        QCOMPARE(found, marked);
        QTabWidget* tabs = ui()->searchTabControl;
        emit tabs->tabCloseRequested(tabs->indexOf(tab));
    }

    // Every open tab with that result gets its mark; the rows of a tab closed a moment before,
    // still waiting to be deleted, are not followed.
    void downloadMarksEveryOpenTab() {
        const QList<File> files{{"@@abcde\\Tabs\\tabs alpha.mp3", 1}};
        // The same file goes to all three tabs through their tickets. The search texts differ, so
        // each tab has a request of its own.
        SearchResultsForm* closing = searchFor("tabs");
        SearchResultsForm* grouped = searchFor("alpha");
        SetGlobal("use_old_style_search_results", "yes");
        SearchResultsForm* flat = searchFor("tabs alpha");
        SetGlobal("use_old_style_search_results", "no");
        QVERIFY(closing);
        QVERIFY(grouped);
        QVERIFY(flat);
        for (SearchResultsForm* tab : {closing, grouped, flat})
            answer("una", tab->ticket(), files, true, 1, 0);
        QTabWidget* tabs = ui()->searchTabControl;
        // A QPointer turns null when its object is deleted. It shows that the closed tab still
        // exists during the signal and is gone after the deferred delete.
        QPointer<SearchResultsForm> gone(closing);
        emit tabs->tabCloseRequested(tabs->indexOf(closing));
        // If the tab were already deleted here, the test would not reach the case it is about: a
        // download that arrives between close and deletion.
        QVERIFY(gone);

        Item entry = d["download_entry"]->newItem();
        entry += d["user"]->item(Value("una"));
        entry += d["remote_folder"]->item(Value("@@abcde\\Tabs"));
        entry += d["file_name"]->item(Value("tabs alpha.mp3"));
        emit m_client.manager()->DownloadAdded(entry);
        entry.remove();
        QTreeWidgetItem* groupedRow = grouped->searchResults()->topLevelItem(0)->child(0)->child(0);
        QTreeWidgetItem* flatRow = flat->searchResults()->topLevelItem(0);
        QCOMPARE(groupedRow->text(4), QString("tabs alpha.mp3"));
        QCOMPARE(flatRow->text(4), QString("tabs alpha.mp3"));
        QVERIFY(!groupedRow->icon(4).isNull());
        QVERIFY(!flatRow->icon(4).isNull());
        // Delivers the pending deletions at once, without going back to the main event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
        for (SearchResultsForm* tab : {grouped, flat})
            emit tabs->tabCloseRequested(tabs->indexOf(tab));
    }

    // Related searches by rank; a click fills the box, a double click searches network-wide.
    void relatedSearches() {
        m_server.clearFrames();
        SearchResultsForm* tab = searchFor("jazz");
        QVERIFY(m_server.waitForCode(kCorrelations));
        QTreeWidget* panel = tab->CorrelationsWidget();
        QVERIFY(panel->isHidden());
        // A reply for a text that is not this tab's. It travels ahead of the real one on the same
        // connection, so it has been handled by the time the three rows appear, and "x" must not
        // be among them.
        m_server.send(kCorrelations, WireBytes().text("other").u32(1).text("x").i32(1));
        m_server.send(kCorrelations, WireBytes()
                                         .text("jazz")
                                         .u32(3)
                                         .text("jazz blue")
                                         .i32(5)
                                         .text("jazz hot")
                                         .i32(9)
                                         .text("jazz low")
                                         .i32(1));
        QTRY_COMPARE(panel->topLevelItemCount(), 3);
        QVERIFY(!panel->isHidden());
        // Sent with ranks 5, 9 and 1; the panel lists the highest first.
        QCOMPARE(TopTexts(panel, 0), (QStringList{"jazz hot", "jazz blue", "jazz low"}));

        emit panel->itemClicked(panel->topLevelItem(1), 0);
        QCOMPARE(ui()->searchEdit->lineEdit()->text(), QString("jazz blue"));
        // Taken before the double-click, whose search must leave the number of history entries as
        // it is.
        const int history = ui()->searchEdit->count();
        m_server.clearFrames();
        emit panel->itemDoubleClicked(panel->topLevelItem(0), 0);
        QVERIFY(m_server.waitForCode(kCorrelations));
        // The double-click searches for the clicked row's text, not for "jazz blue", which the
        // single click had put into the box.
        QVERIFY(m_server.framesOf(kFileSearch).first().payload.endsWith(WireBytes().text("jazz hot")));
        QCOMPARE(m_server.framesOf(kCorrelations).first().payload, QByteArray(WireBytes().text("jazz hot")));
        QTabWidget* tabs = ui()->searchTabControl;
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("jazz hot"));
        QVERIFY(ui()->searchEdit->lineEdit()->text().isEmpty());
        // The search has emptied the box, yet the text did not become a new entry as a typed one
        // would.
        QCOMPARE(ui()->searchEdit->count(), history);

        // The tab's own text without related searches hides the panel.
        m_server.send(kCorrelations, WireBytes().text("jazz").u32(0));
        QTRY_VERIFY(panel->isHidden());
    }

    // A close removes the requests, batches, results and node items at once and sends nothing;
    // after a sweep the store holds what it held before the search.
    void closeTab_data() {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("marker");
        QTest::newRow("grouped") << false << "wave"
                                 << "marker three";
        QTest::newRow("flat") << true << "tide"
                              << "marker four";
    }
    void closeTab() {
        QFETCH(bool, flat);
        QFETCH(QString, word);
        QFETCH(QString, marker);
        // Sweeps what earlier tests left unconnected, so the later sweep cannot push the counts
        // below this starting point.
        d.removeDisconnectedItems();
        std::map<std::string, quint64> before = ItemCounts();
        // Counts the row objects themselves, which shows whether closing also frees the rows and
        // not just their store items.
        const int rows = SearchResultListItem::liveCount();
        m_server.clearFrames();
        SetGlobal("use_old_style_search_results", flat ? "yes" : "no");
        SearchResultsForm* tab = searchFor(word);
        SetGlobal("use_old_style_search_results", "no");
        QVERIFY(tab && tab->isOldStyle() == flat);
        QVERIFY(m_server.waitForCode(kCorrelations));
        // Copied now because the late answer below needs it after the tab has been closed.
        const unsigned int ticket = tab->ticket();
        const QString w = "@@abcde\\W\\" + word;
        // Oli's files lie in two folders and pam's in one. That makes two user rows in the grouped
        // view and three file rows in the flat one.
        answer("oli", ticket, {{w + " a.mp3", 1}, {"@@abcde\\W\\Sub\\" + word + " b.mp3", 2}}, true, 1, 0);
        answer("pam", ticket, {{w + " a.mp3", 1}}, true, 1, 0);
        QCOMPARE(tab->searchResults()->topLevelItemCount(), flat ? 3 : 2);
        // Shows that there is something to clean up; without it the comparisons after the close
        // could hold for a search that never made any items.
        QVERIFY(d["search_result_node"]->itemCount() > 0);
        QTabWidget* tabs = ui()->searchTabControl;
        m_server.clearFrames();
        emit tabs->tabCloseRequested(tabs->indexOf(tab));
        QCOMPARE(tabs->indexOf(tab), -1);
        QVERIFY(d["search_request"]->hasItem(Value(ticket)).isNull());
        // The tab's pointer may still be used for its key, since the widget itself is deleted only
        // later.
        QCOMPARE(d["search_results_widget"]->hasItem(Value(SearchResultsForm::widgetKey(tab))), Item());
        // These counts must be right immediately after the close, before any sweep or deferred
        // deletion has run.
        QCOMPARE(d["search_result_node"]->itemCount(), before.at("search_result_node"));
        QCOMPARE(d["search_results_user_node"]->itemCount(), before.at("search_results_user_node"));
        QCOMPARE(d["search_results_folder_node"]->itemCount(), before.at("search_results_folder_node"));
        QCOMPARE(d["search_result"]->itemCount(), before.at("search_result"));
        QCOMPARE(d["search_results"]->itemCount(), before.at("search_results"));
        QCOMPARE(SearchResultListItem::liveCount(), rows);
        // Late answers create nothing.
        answer("oli", ticket, {{w + " c.mp3", 1}}, true, 1, 0);
        QCOMPARE(d["search_result"]->itemCount(), before.at("search_result"));
        // Frames arrive in order, so had the close sent a search request, it would be counted
        // along with the marker's.
        search(marker, label("All"));
        QVERIFY(m_server.waitForCode(kCorrelations));
        QCOMPARE(m_server.framesOf(kFileSearch).size(), 1);
        // The marker's tab has to go as well, or its items would remain in the final count.
        emit tabs->tabCloseRequested(tabs->currentIndex());
        // The tabs themselves go once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Items without connections stay in the store until a sweep, so the full comparison is
        // possible only after it.
        d.removeDisconnectedItems();
        std::map<std::string, quint64> after = ItemCounts();
        // The history keeps the two texts; all else is as before.
        QCOMPARE(after["search_record"], before.at("search_record") + 2);
        QVERIFY(d["search_record"]->hasItem(Value(word)).isConnected("search_time"));
        // Search texts and users are kept for good by the engines' schemas.
        QCOMPARE(after["search_request_text"], before.at("search_request_text") + 2);
        // These four types are expected to grow and are taken out of both snapshots; every other
        // type from the first one must match exactly.
        for (const char* history : {"search_record", "search_time", "search_request_text", "user"}) {
            after.erase(history);
            before.erase(history);
        }
        for (const auto& count : before)
            QVERIFY2(after[count.first] == count.second, count.first.c_str());
    }

    // Twenty newest, newest first; a repeat moves up; letter case makes its own entry.
    void history() {
        // The entries so far go, each with its list entry.
        d["search_record"]->removeAllItems();
        // The box follows the store: removing the records has emptied its list as well.
        QCOMPARE(ui()->searchEdit->count(), 0);
        ScriptedClock clock;
        // Time now moves only when the test says so. Each search gets its own second, so "newest
        // first" never depends on how fast the test runs.
        Clock::Install(&clock);
        // One more than the list holds: with h21 the oldest entry, h1, has to drop out, leaving
        // h21 down to h2.
        for (int n = 1; n <= 21; ++n) {
            clock.advance(1000);
            recordOnly(QString("h%1").arg(n));
        }
        Type* records = d["search_record"];
        QCOMPARE(records->itemCount(), quint64(20));
        QCOMPARE(ui()->searchEdit->count(), 20);
        QCOMPARE(ui()->searchEdit->itemText(0), QString("h21"));
        QCOMPARE(ui()->searchEdit->itemText(19), QString("h2"));
        QVERIFY(records->hasItem(Value("h1")).isNull());
        clock.advance(1000);
        // A repeated text takes the new time and moves to the top; the count stays at 20 and
        // nothing drops out.
        recordOnly("h5");
        QCOMPARE(ui()->searchEdit->count(), 20);
        QCOMPARE(ui()->searchEdit->itemText(0), QString("h5"));
        QCOMPARE(ui()->searchEdit->findText("h5"), 0);
        QCOMPARE(records->hasItem(Value("h5")).hasItem("search_time").asInt64(), clock.msecs());
        clock.advance(1000);
        // Differs from "h5" by case only and counts as new. It would be the 21st entry, so the
        // oldest one left, h2, goes.
        recordOnly("H5");
        QCOMPARE(ui()->searchEdit->itemText(0), QString("H5"));
        QCOMPARE(ui()->searchEdit->itemText(1), QString("h5"));
        QVERIFY(records->hasItem(Value("h2")).isNull());
        // The clock is a local object, so it must be taken out before this function returns and
        // destroys it.
        Clock::Install(nullptr);

        // Saved into this HOME's data folder, the list reads the same in a second process,
        // whose box starts empty.
        QStringList entries;
        for (int n = 0; n < ui()->searchEdit->count(); ++n)
            entries << ui()->searchEdit->itemText(n);
        dataSaver->save(m_client.dataFolder());
        QProcess second;
        // Starts this same program again; main() sees the option and calls ReadHistory() instead
        // of running the tests.
        second.start(QCoreApplication::applicationFilePath(), {"--read-history", m_client.dataFolder()});
        QVERIFY(second.waitForFinished(kResultTimeoutMs));
        QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
                 second.readAllStandardError().constData());
        const QStringList lines =
            QString::fromUtf8(second.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The entries must come back in the same order, with an empty box, although the second
        // process never made a search itself.
        QCOMPARE(lines, (QStringList{"history=" + entries.join(","), "box="}));
        QCOMPARE(entries.size(), 20);
        QCOMPARE(entries.mid(0, 3), (QStringList{"H5", "h5", "h21"}));
    }

private:
    // The page's own widgets, by name.
    struct Widgets {
        QComboBox* searchEdit;
        QComboBox* searchTargetBox;
        QTabWidget* searchTabControl;
    };
    // Looks the widgets up again on every call and returns the one shared struct, so the next call
    // overwrites it. A widget that is not found is null.
    Widgets* ui() {
        m_widgets = {mp_page->findChild<QComboBox*>("searchEdit"),
                     mp_page->findChild<QComboBox*>("searchTargetBox"),
                     mp_page->findChild<QTabWidget*>("searchTabControl")};
        return &m_widgets;
    }
    Widgets m_widgets{};
    static QString text(QWidget* ip_tab, const char* i_key) {
        return TransfersClient::widgetActionText(ip_tab, i_key);
    }
    // Translates in the page's own context, so the text equals the entry in the target box in
    // whatever language is loaded.
    static QString label(const char* i_text) { return SearchForm::tr(i_text); }

    // Types the text and presses Return as a user would. An unknown target gives index -1 and an
    // empty current text, so the comparison fails. It then leaves only this helper, and the
    // calling test goes on.
    void search(const QString& i_text, const QString& i_target) {
        ui()->searchTargetBox->setCurrentIndex(ui()->searchTargetBox->findText(i_target));
        QCOMPARE(ui()->searchTargetBox->currentText(), i_target);
        ui()->searchEdit->lineEdit()->setText(i_text);
        QTest::keyClick(ui()->searchEdit->lineEdit(), Qt::Key_Return);
    }

    // A search over the network; its tab, current.
    SearchResultsForm* searchFor(const QString& i_text) {
        search(i_text, label("All"));
        auto* tab = qobject_cast<SearchResultsForm*>(ui()->searchTabControl->currentWidget());
        // A null result means that the current tab is not the one for this text. The text must
        // come without outer blanks, since the page trims it before searching.
        return tab && tab->searchText() == i_text ? tab : nullptr;
    }

    // A search closed at once: only its history entry stays.
    void recordOnly(const QString& i_text) {
        search(i_text, label("All"));
        // Relies on the new tab being the current one, as searchAll() checks.
        emit ui()->searchTabControl->tabCloseRequested(ui()->searchTabControl->currentIndex());
    }

    // One user's reply, as the peer messenger hands it to the shared-files subsystem.
    static void answer(const QString& i_user, unsigned int i_ticket, const QList<File>& i_files, bool i_free,
                       int i_speed, int i_queue) {
        // Peers report open and locked files apart, so the files are split here and keep their
        // order within each list.
        std::list<FileInfo> open;
        std::list<FileInfo> locked;
        for (const File& file : i_files) {
            FileInfo info;
            info.name = file.path.toStdString();
            info.size = file.size;
            for (const auto& attribute : file.attributes)
                info.attributes.attributes.push_back({attribute.first, attribute.second});
            (file.isPrivate ? locked : open).push_back(info);
        }
        // A direct call in this process, with no connection involved. The rows exist when it
        // returns, which is why the tests read them without waiting.
        sharedFoldersManager->onReceivedSearchResults(i_user, i_ticket, open, locked, i_free, i_speed,
                                                      i_queue);
    }

    // The tab closed and its search out of the history, as if it had never been made.
    void forget(SearchResultsForm* ip_tab) {
        // Copied before the close, so the removal below does not have to ask a tab that is on its
        // way out.
        const QString text = ip_tab->searchText();
        emit ui()->searchTabControl->tabCloseRequested(ui()->searchTabControl->indexOf(ip_tab));
        d["search_record"]->hasItem(Value(text)).remove();
    }

    // The search page in front of the client's pages.
    void ShowPage() {
        // A page of a QTabWidget sits in an inner stack, so the tab widget is the page's
        // grandparent. The loop goes up to the window and brings the right page to the front at
        // each level that has tabs; a missing grandparent simply fails the cast.
        for (QWidget* widget = mp_page; widget && widget->parentWidget(); widget = widget->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget()))
                tabs->setCurrentWidget(widget);
    }

    void clickHeader(QTreeWidget* ip_tree, int i_section) {
        QHeaderView* header = ip_tree->header();
        // The middle of the section, in the coordinates of the header's viewport. With the
        // starting widths, section 5 begins at 500 and is 70 wide, so the click lands at 535 if
        // nothing is scrolled.
        const QPoint at(header->sectionViewportPosition(i_section) + header->sectionSize(i_section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Declared before the client and so destroyed after it, which keeps the server there until the
    // client has gone.
    TestServer m_server;
    TransfersClient m_client;
    SearchForm* mp_page = nullptr;
};

// Written out in place of QTEST_MAIN because the program has two uses: it runs the tests, or with
// "--read-history" and a folder it acts as the second process of history().
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Checked before anything of the test object is made, so the second process starts no
    // TestServer of its own.
    if (argc == 3 && std::strcmp(argv[1], "--read-history") == 0)
        return ReadHistory(QString::fromLocal8Bit(argv[2]));
    // Fixes the font resolution at 96 dpi, so sizes do not vary with the screen the tests run on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSearchForm test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_SearchForm.moc"
