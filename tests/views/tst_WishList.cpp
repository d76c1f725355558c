// The wish list over the real engines in this process, logged in to TestServer on 127.0.0.1: the
// rows and their boxes, in-place edits, the list's menu (run from a zero-delay timer), the
// toolbar's wish-list actions, and wish tabs fed through the shared-files subsystem's receive
// slot: opened in the background, repeated answers discarded, their own filter kept.
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/LogCapture.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>

namespace {

constexpr quint32 kFileSearch = 26;
constexpr quint32 kWishListSearch = 103;
constexpr quint32 kCorrelations = 153;

Item Wish(const QString& i_term) {
    return d["wish_list_item"]->hasItem(Value(i_term));
}

QImage IconImage(const QIcon& i_icon) {
    return i_icon.pixmap(16, 16).toImage();
}

// The second process: the data file loaded into a fresh client, then one line per row of the list:
// term, column 0, repeated results discarded, filter text.
int ReadWishes(const QString& i_path) {
    TransfersClient client;
    const QString started = client.start();
    if (!started.isEmpty() || !dataSaver->loadFromFile(i_path, dataSaver->version()))
        return 1;
    auto* list = client.search()->findChild<QTreeWidget*>("wishList");
    if (!list)
        return 2;
    for (int n = 0; n < list->topLevelItemCount(); ++n) {
        QTreeWidgetItem* row = list->topLevelItem(n);
        const Item wish = Wish(row->text(1));
        std::printf("%s|%s|%s|%s\n", qPrintable(row->text(1)), qPrintable(row->text(0)),
                    wish.isConnected("discard_repeated_results") ? "discard" : "show",
                    qPrintable(wish.hasItem("wish_list_item_filter_text").asString()));
    }
    return 0;
}

} // namespace

class TestWishList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString failure = m_client.startLoggedIn(m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        mp_page = m_client.search();
        mp_list = mp_page->findChild<QTreeWidget*>("wishList");
        mp_wishTabs = mp_page->findChild<QTabWidget*>("wishListTabControl");
        mp_tabs = mp_page->findChild<QTabWidget*>("searchTabControl");
        QVERIFY(mp_list && mp_wishTabs && mp_tabs);
        m_client.tabs()->setCurrentWidget(mp_page);
        // The toolbar follows the shown widget, as in the window.
        m_client.actionBar()->init(nullptr);
        SetGlobal("show_event_buttons", "yes");
        QCOMPARE(mp_list->columnCount(), 2);
        QCOMPARE(mp_list->headerItem()->text(1), QString("Wish List Search"));
    }

    void cleanup() {
        for (Item wish : d["wish_list_item"]->items())
            wish.remove();
        while (mp_wishTabs->count() > 0)
            emit mp_wishTabs->tabCloseRequested(0);
        QCOMPARE(mp_list->topLevelItemCount(), 0);
    }

    // The box enables the term: unchecked, column 0 is empty; checked, it shows "Y".
    void checkBox() {
        QTreeWidgetItem* row = add("uc1");
        QVERIFY(row);
        QCOMPARE(row->text(0), QString("Y"));
        QCOMPARE(row->textAlignment(0) & Qt::AlignHCenter, int(Qt::AlignHCenter));
        box(row)->setChecked(false);
        QCOMPARE(row->text(0), QString());
        QVERIFY(!Wish("uc1").isConnected("wish_list_item_enabled"));
        box(row)->setChecked(true);
        QCOMPARE(row->text(0), QString("Y"));
        QVERIFY(Wish("uc1").isConnected("wish_list_item_enabled"));
        // The same term again adds nothing.
        add("uc1");
        QCOMPARE(mp_list->topLevelItemCount(), 1);
    }

    // An edit replaces the term; a text another row has removes the edited row; a blank removes
    // row and term; blanks around a term are trimmed into the row, which keeps its term after.
    void edits() {
        QTreeWidgetItem* abc = add("abc");
        Item old = Wish("abc");
        old += d["wish_list_item_filter_text"]->item(Value("old filter"));
        old += d["discard_repeated_results"]->globalItem();
        abc->setText(1, "abd");
        QCOMPARE(rowTexts(), QStringList{"abd"});
        QVERIFY(Wish("abc").isNull());
        const Item abd = Wish("abd");
        QVERIFY(abd.isConnected("wish_list_item_enabled"));
        QVERIFY(!abd.isConnected("wish_list_item_filter_text"));
        QVERIFY(!abd.isConnected("discard_repeated_results"));
        QCOMPARE(abd.hasItem("wish_list_node").asPtr<QTreeWidgetItem>(), abc);

        QTreeWidgetItem* other = add("zed");
        other->setText(1, "abd");
        QTRY_COMPARE(rowTexts(), QStringList{"abd"});
        QVERIFY(Wish("zed").isNull());
        QCOMPARE(d["wish_list_node"]->itemCount(), 1u);

        QTreeWidgetItem* padded = add("pad");
        padded->setText(1, "  pad two ");
        QCOMPARE(padded->text(1), QString("pad two"));
        Wish("pad two") += d["wish_list_item_filter_text"]->item(Value("kept"));
        rowOf("abd")->setText(1, "abe");
        QVERIFY(Wish("pad two").isConnected("wish_list_item_filter_text"));

        rowOf("abe")->setText(1, "   ");
        QTRY_COMPARE(rowTexts(), QStringList{"pad two"});
        QVERIFY(Wish("abe").isNull());
        QCOMPARE(d["wish_list_node_checkbox"]->itemCount(), 1u);
    }

    // A queued removal finds its row gone and touches nothing, not even a newer row that may
    // have been given the same address.
    void queuedRemovalOfAGoneRow() {
        QTreeWidgetItem* row = add("going");
        QVERIFY(row);
        QVERIFY(QMetaObject::invokeMethod(mp_page, "deleteNode", Qt::QueuedConnection,
                                          Q_ARG(QTreeWidgetItem*, row)));
        Wish("going").remove();
        QCOMPARE(mp_list->topLevelItemCount(), 0);
        add("fresh");
        // Barrier: queued after the removal, so it runs after it.
        bool reached = false;
        QMetaObject::invokeMethod(
            this, [&reached] { reached = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(reached);
        QCOMPARE(rowTexts(), QStringList{"fresh"});
        QTreeWidgetItem* fresh = rowOf("fresh");
        QVERIFY(box(fresh));
        QCOMPARE(Wish("fresh").hasItem("wish_list_node").asPtr<QTreeWidgetItem>(), fresh);
        QCOMPARE(d["wish_list_node"]->itemCount(), 1u);
        QCOMPARE(d["wish_list_node_checkbox"]->itemCount(), 1u);
    }

    // "Enable All"/"Disable All" set every box, passing over a term that has no row.
    void enableAll() {
        add("e1");
        add("e2");
        d["wish_list_item"]->item(Value("no row"));
        emit m_client.actionBar()->actionTriggered(mp_list, "disable_all_wish_list_items");
        QCOMPARE(enabledTerms(), QStringList());
        QCOMPARE(rowOf("e1")->text(0), QString());
        emit m_client.actionBar()->actionTriggered(mp_list, "enable_all_wish_list_items");
        QCOMPARE(enabledTerms(), (QStringList{"e1", "e2"}));
    }

    // "Add to Wishlist" on an ordinary tab adds its text once, enabled; on the wish tab that the
    // term's answers open it removes the term, and the tab stays.
    void addAndRemoveFromTab() {
        SearchResultsForm* tab = searchFor("wanted");
        QVERIFY(tab);
        trigger("add_remove_wishlist");
        trigger("add_remove_wishlist");
        QCOMPARE(rowTexts(), QStringList{"wanted"});
        QCOMPARE(enabledTerms(), QStringList{"wanted"});

        const QString term = "ab c de";
        add(term);
        SearchResultsForm* wishTab = wishAnswer(term, "alice");
        QVERIFY(wishTab);
        QCOMPARE(mp_wishTabs->tabText(mp_wishTabs->indexOf(wishTab)), term);
        mp_page->findChild<QTabWidget*>("tabWidget")
            ->setCurrentWidget(mp_page->findChild<QWidget*>("wishListSearchesTab"));
        QTRY_VERIFY(mp_wishTabs->isVisible());
        mp_wishTabs->setCurrentWidget(wishTab);
        trigger("add_remove_wishlist");
        QVERIFY(Wish(term).isNull());
        QCOMPARE(mp_wishTabs->count(), 1);
        // A new term of that text is not followed by the old tab.
        add(term);
        Wish(term) += d["discard_repeated_results"]->globalItem();
        QVERIFY(!discardBox(wishTab)->isChecked());
        mp_page->findChild<QTabWidget*>("tabWidget")->setCurrentIndex(0);
    }

    // The first answer opens a background tab with the wish icon, "Remove from Wish List" and one
    // alert; a repetition adds to it; a disabled term opens nothing.
    void wishTabs() {
        add("song");
        const int current = mp_tabs->currentIndex();
        SearchResultsForm* tab = wishAnswer("song", "alice");
        QVERIFY(tab);
        QCOMPARE(mp_tabs->currentIndex(), current);
        QVERIFY(!tab->isVisible());
        QCOMPARE(IconImage(mp_wishTabs->tabIcon(mp_wishTabs->indexOf(tab))),
                 IconImage(QIcon(":/icons/wishlist_icon")));
        QCOMPARE(TransfersClient::widgetActionText(tab, "add_remove_wishlist"),
                 QString("Remove from Wish List"));
        // Shown on the toolbar: a wish search has no end, so no "Stop Search"; an ordinary tab has it.
        QStringList shown = shownActions(tab);
        QVERIFY2(shown.contains("Remove from Wish List") && !shown.contains("Stop Search"),
                 qPrintable(shown.join(',')));
        SearchResultsForm* ordinary = searchFor("plain song");
        QVERIFY(ordinary);
        shown = shownActions(ordinary);
        QVERIFY2(shown.contains("Stop Search"), qPrintable(shown.join(',')));
        QVERIFY(discardBox(tab)->isVisibleTo(tab));
        QCOMPARE(wishAnswer("song", "bob"), tab);
        QCOMPARE(tab->searchResults()->topLevelItemCount(), 2);
        QCOMPARE(mp_wishTabs->count(), 1);
        QCOMPARE(alerts("song"), 1);

        add("quiet");
        box(rowOf("quiet"))->setChecked(false);
        QVERIFY(!wishAnswer("quiet", "alice"));
        QCOMPARE(mp_wishTabs->count(), 1);
    }

    // With the switch on, a user's second answer is dropped and logged; off forgets the users;
    // on after three users records exactly those; the flag set from the list checks the box.
    void discardRepeated() {
        add("rep");
        SearchResultsForm* tab = wishAnswer("rep", "u1");
        QVERIFY(tab);
        wishAnswer("rep", "u2");
        wishAnswer("rep", "u3");
        discardBox(tab)->setChecked(true);
        const Item received = Wish("rep").hasItem("received_results_from_users");
        QVERIFY(received.isNotNull());
        QStringList users;
        for (const Item& user : received.items("user"))
            users << user.asString();
        users.sort();
        QCOMPARE(users, (QStringList{"u1", "u2", "u3"}));
        {
            LogCapture log;
            wishAnswer("rep", "u1");
            QCOMPARE(log.texts("Wish List"),
                     QStringList{"Throwing away repeated search results from user u1"});
        }
        discardBox(tab)->setChecked(false);
        QVERIFY(!Wish("rep").isConnected("discard_repeated_results"));
        QVERIFY(!Wish("rep").isConnected("received_results_from_users"));

        // From the list's menu entry: the tab's box follows.
        mp_list->clearSelection();
        rowOf("rep")->setSelected(true);
        QVERIFY(QMetaObject::invokeMethod(mp_page, "onDiscardRepeatedResultsClicked"));
        QVERIFY(discardBox(tab)->isChecked());
        QVERIFY(Wish("rep").isConnected("received_results_from_users"));
        QVERIFY(QMetaObject::invokeMethod(mp_page, "onDiscardRepeatedResultsClicked"));
        QVERIFY(!discardBox(tab)->isChecked());
    }

    // The tab writes its filter to the term; closing the tab removes its searches and answers,
    // the term stays, and its next answer opens a new tab with the term's filter over the default.
    void filterAndClose() {
        add("kept");
        SearchResultsForm* tab = wishAnswer("kept", "alice");
        QVERIFY(tab);
        tab->filterEdit()->setText("tune");
        QCOMPARE(Wish("kept").hasItem("wish_list_item_filter_text").asString(), QString("tune"));
        const unsigned int ticket = tab->ticket();
        emit mp_wishTabs->tabCloseRequested(mp_wishTabs->indexOf(tab));
        QCOMPARE(mp_wishTabs->count(), 0);
        QVERIFY(d["search_request"]->hasItem(Value(ticket)).isNull());
        QVERIFY(Wish("kept").isNotNull());
        SetGlobal("default_search_filter", "other");
        SearchResultsForm* again = wishAnswer("kept", "alice");
        SetGlobal("default_search_filter", "");
        QVERIFY(again);
        QCOMPARE(again->filterEdit()->text(), QString("tune"));
    }

    // The menu of a row, from a zero-delay timer: its three entries; "Manual Search" sends an
    // ordinary search without related searches and opens an ordinary tab; "Remove Wish List
    // Search" removes row and term. Beside the rows no menu opens.
    void menu() {
        add("menu term");
        QTreeWidgetItem* row = rowOf("menu term");
        mp_list->clearSelection();
        row->setSelected(true);
        QStringList texts;
        runMenu(mp_list->visualItemRect(row).center(), "Manual Search", &texts);
        QCOMPARE(texts,
                 (QStringList{"Manual Search", "Discard Repeated Results", "Remove Wish List Search"}));
        const auto* tab = qobject_cast<SearchResultsForm*>(mp_tabs->currentWidget());
        QVERIFY(tab);
        QCOMPARE(mp_tabs->tabText(mp_tabs->currentIndex()), QString("menu term"));
        const QByteArray sent(WireBytes().u32(tab->ticket()).text("menu term"));
        QTRY_VERIFY(payloads(kFileSearch).contains(sent));
        QVERIFY(!payloads(kWishListSearch).contains(sent));
        QVERIFY(!tab->isWishListSearch());
        // Barrier: an ordinary search after it asks for related searches; the manual one did not.
        QVERIFY(searchFor("marker"));
        QTRY_VERIFY(payloads(kCorrelations).contains(WireBytes().text("marker")));
        QVERIFY(!payloads(kCorrelations).contains(WireBytes().text("menu term")));

        runMenu(mp_list->visualItemRect(row).center(), "Remove Wish List Search", nullptr);
        QCOMPARE(mp_list->topLevelItemCount(), 0);
        QVERIFY(Wish("menu term").isNull());

        QVERIFY(!QApplication::activePopupWidget());
        QMetaObject::invokeMethod(mp_page, "onWishListContextMenuRequested", Q_ARG(QPoint, QPoint(5, 300)));
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Terms, their flags and filter texts come back in a second process from the data file.
    void savedAcrossStarts() {
        add("kept one");
        Wish("kept one") += d["wish_list_item_filter_text"]->item(Value("tune"));
        mp_list->clearSelection();
        rowOf("kept one")->setSelected(true);
        QVERIFY(QMetaObject::invokeMethod(mp_page, "onDiscardRepeatedResultsClicked"));
        add("kept two");
        box(rowOf("kept two"))->setChecked(false);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("data");
        QVERIFY(dataSaver->saveToFile(path));
        QProcess second;
        second.start(QCoreApplication::applicationFilePath(), {"--read-wishes", path});
        QVERIFY(second.waitForFinished(kResultTimeoutMs));
        QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
                 second.readAllStandardError().constData());
        const QStringList lines =
            QString::fromUtf8(second.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{"kept one|Y|discard|tune", "kept two||show|"}));
    }

private:
    QTreeWidgetItem* add(const QString& i_term) {
        QComboBox* edit = mp_page->findChild<QComboBox*>("searchEdit");
        edit->lineEdit()->setText(i_term);
        QMetaObject::invokeMethod(mp_page, "onAddToWishListClicked");
        edit->lineEdit()->clear();
        return rowOf(i_term);
    }
    QTreeWidgetItem* rowOf(const QString& i_term) const {
        const QList<QTreeWidgetItem*> rows = mp_list->findItems(i_term, Qt::MatchExactly, 1);
        return rows.size() == 1 ? rows.first() : nullptr;
    }
    QCheckBox* box(QTreeWidgetItem* ip_row) const {
        return qobject_cast<QCheckBox*>(mp_list->itemWidget(ip_row, 0));
    }
    static QCheckBox* discardBox(SearchResultsForm* ip_tab) {
        return ip_tab->findChild<QCheckBox*>("discardRepeatedResultsBox");
    }
    QStringList rowTexts() const {
        QStringList texts;
        for (int n = 0; n < mp_list->topLevelItemCount(); ++n)
            texts << mp_list->topLevelItem(n)->text(1);
        return texts;
    }
    static QStringList enabledTerms() {
        QStringList terms;
        for (const Item& wish : d["wish_list_item_enabled"]->globalItem().items("wish_list_item"))
            terms << wish.asString();
        terms.sort();
        return terms;
    }
    QList<QByteArray> payloads(quint32 i_code) const {
        QList<QByteArray> all;
        for (const TestServer::Frame& frame : m_server.framesOf(i_code))
            all << frame.payload;
        return all;
    }
    int alerts(const QString& i_text) const {
        int count = 0;
        for (QAction* action : m_client.eventBar()->actions())
            count += action->text() == i_text ? 1 : 0;
        return count;
    }
    // The texts of the toolbar's visible actions while the widget is the one shown.
    QStringList shownActions(QWidget* ip_widget) const {
        m_client.actionBar()->onApplicationFocusChanged(nullptr, ip_widget);
        QStringList texts;
        for (QAction* action : m_client.actionBar()->actions())
            if (action->isVisible())
                texts << action->text();
        return texts;
    }
    void trigger(const char* i_action) {
        emit m_client.actionBar()->actionTriggered(mp_page->getCurrentSearchResultsForm(), i_action);
    }
    SearchResultsForm* searchFor(const QString& i_text) {
        QComboBox* edit = mp_page->findChild<QComboBox*>("searchEdit");
        edit->lineEdit()->setText(i_text);
        QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
        auto* tab = qobject_cast<SearchResultsForm*>(mp_tabs->currentWidget());
        return tab && tab->searchText() == i_text ? tab : nullptr;
    }
    // A wish-list search of the term, as the searcher sends it, and one answer by i_user; the tab
    // that shows the answer, or null.
    SearchResultsForm* wishAnswer(const QString& i_term, const QString& i_user) {
        const unsigned int ticket = gp_server->FileSearch(i_term, i_term);
        TransfersClient::answerSearch(i_user, ticket, {"@@share\\Album\\" + i_term + " " + i_user + ".mp3"});
        const Item widget = d["search_request"]->hasItem(Value(ticket)).hasItem("search_results_widget");
        return SearchResultsForm::tabOfWidgetItem(widget);
    }
    // Opens the row's menu at the point and triggers the entry of that text from a zero-delay
    // timer, reading the entries first.
    void runMenu(const QPoint& i_point, const QString& i_entry, QStringList* op_texts) {
        m_server.clearFrames();
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            ran = true;
            for (QAction* action : menu->actions()) {
                if (op_texts)
                    *op_texts << action->text();
                if (action->text() == i_entry)
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QMetaObject::invokeMethod(mp_page, "onWishListContextMenuRequested", Q_ARG(QPoint, i_point));
        QVERIFY(ran);
    }

    TestServer m_server;
    TransfersClient m_client;
    SearchForm* mp_page = nullptr;
    QTreeWidget* mp_list = nullptr;
    QTabWidget* mp_wishTabs = nullptr;
    QTabWidget* mp_tabs = nullptr;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--read-wishes") == 0)
        return ReadWishes(QString::fromLocal8Bit(argv[2]));
    TestWishList test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_WishList.moc"
