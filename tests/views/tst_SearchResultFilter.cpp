// The filter bar of the results tabs over the real engines in this process: TestPeers connect to the
// client's listening port and answer its searches with code-9 replies; the rows they leave after a
// text change and after a later batch, saved filters across tabs, the default filter, the help
// window, and both kinds of filter in the data file read by a second process.
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "support/RecordBytes.h"
#include "support/RowsInView.h"
#include "support/TestPeer.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "views/search/FilterHelpDialog.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The message code searchFor waits for on the test server: once a frame with it has arrived, the
// search has gone out under the ticket that the replies must carry.
constexpr quint32 kFileSearch = 26;

// One file record of a reply. The path goes on the wire as it stands; the tree shows the same
// folder with its last part first, so "Music\Other" reads "Other/Music" in the expected rows.
struct Result {
    QString path;     // folder, backslash, name
    int bitrate = -1; // -1: no audio attributes
};

// One user's reply to a ticket: the results, a free slot, no queue.
QByteArray SearchReply(const QString& i_user, quint32 i_ticket, const QList<Result>& i_results) {
    WireBytes plain;
    // The record count goes out ahead of the records, so it has to equal the number the loop
    // appends.
    plain.str(i_user.toUtf8()).u32(i_ticket).u32(static_cast<quint32>(i_results.size()));
    for (const Result& result : i_results) {
        QList<QPair<qint32, qint32>> attributes;
        // A negative bitrate leaves the attribute list empty, so "two.mp3" has no bitrate at all,
        // which is not the same as a bitrate of 0. That row must stay out under mbr:320.
        if (result.bitrate >= 0)
            attributes << qMakePair(0, result.bitrate) << qMakePair(2, 0);
        plain.append(RecordBytes::File(result.path.toUtf8(), 1000, attributes));
    }
    // The last zero is the count of an empty private list.
    plain.u8(1).i32(1024).i32(0).u32(0).u32(0);
    return TestPeer::Message(9, RecordBytes::Zlib(plain));
}

// Two folders of two files each, so mfif:3 hides alice at first. kAliceLater brings "Other" to
// four files and adds "Ra" with one, which leaves "Rain Songs" at two.
const QList<Result> kAliceFirst{{"Music\\Rain Songs\\a.mp3", 320},
                                {"Music\\Rain Songs\\b live.mp3", 128},
                                {"Music\\Other\\rain one.mp3", 320},
                                {"Music\\Other\\two.mp3"}};
// "rain x.mp3" has the wanted word in its name and "live" only in its folder, so "rain -live" must
// drop it because of the folder.
const QList<Result> kBob{{"Share\\Live\\rain x.mp3", 256}, {"Share\\Misc\\c.mp3", 320}};
// Three files in one folder meet mfif:3 from the first batch on, and the folder name gives the
// word "jazz" that no other user's results have.
const QList<Result> kCarol{{"Jazz\\blue.mp3", 192}, {"Jazz\\green.mp3", 192}, {"Jazz\\red.mp3", 192}};
// "Ra" then "in.mp3": the word "rain" only across the joint of folder text and name.
const QList<Result> kAliceLater{
    {"Music\\Other\\rain three.mp3", 320}, {"Music\\Other\\four.mp3", 320}, {"Ra\\in.mp3", 320}};

// Counts hidden rows as well as shown ones, so a test can wait for a batch to arrive whatever the
// filter does with it.
int FileRows(QTreeWidget* ip_tree) {
    int rows = 0;
    for (int u = 0; u < ip_tree->topLevelItemCount(); ++u) {
        QTreeWidgetItem* user = ip_tree->topLevelItem(u);
        if (user->childCount() == 0)
            ++rows; // a flat-list row
        for (int f = 0; f < user->childCount(); ++f)
            rows += user->child(f)->childCount();
    }
    return rows;
}

// The file rows one can see, as "user|folder|file"; the flat list gives its rows the same way.
QStringList Visible(QTreeWidget* ip_tree) {
    QStringList shown;
    // Goes by each row's hidden flag and not by what is expanded or scrolled into view. A file
    // below a hidden folder or user is left out even if its own flag says shown.
    for (int u = 0; u < ip_tree->topLevelItemCount(); ++u) {
        QTreeWidgetItem* user = ip_tree->topLevelItem(u);
        if (user->isHidden())
            continue;
        if (user->childCount() == 0)
            shown << user->text(0) + "|" + user->text(3) + "|" + user->text(4);
        for (int f = 0; f < user->childCount(); ++f) {
            QTreeWidgetItem* folder = user->child(f);
            if (folder->isHidden())
                continue;
            for (int n = 0; n < folder->childCount(); ++n)
                if (!folder->child(n)->isHidden())
                    shown << user->text(0) + "|" + folder->text(3) + "|" + folder->child(n)->text(4);
        }
    }
    // Users answer over separate connections and may arrive in any order, so the rows are sorted
    // here and the expected lists go through Sorted.
    shown.sort();
    return shown;
}

QStringList Sorted(QStringList i_list) {
    i_list.sort();
    return i_list;
}

// A shown user has a shown folder and a shown folder a shown file; empty when that holds.
QString Inconsistency(QTreeWidget* ip_tree) {
    for (int u = 0; u < ip_tree->topLevelItemCount(); ++u) {
        QTreeWidgetItem* user = ip_tree->topLevelItem(u);
        bool anyFolder = false;
        // Checks one direction only: a hidden folder that still has a shown file passes here. The
        // comparison of Visible with the expected rows catches that case, because Visible skips
        // the folder.
        for (int f = 0; f < user->childCount(); ++f) {
            QTreeWidgetItem* folder = user->child(f);
            bool anyFile = false;
            for (int n = 0; n < folder->childCount(); ++n)
                anyFile = anyFile || !folder->child(n)->isHidden();
            if (!folder->isHidden() && !anyFile)
                return "folder " + folder->text(3) + " shown without files";
            anyFolder = anyFolder || !folder->isHidden();
        }
        // The child count keeps flat-list rows, which have no folders, from being reported.
        if (user->childCount() > 0 && !user->isHidden() && !anyFolder)
            return "user " + user->text(0) + " shown without folders";
    }
    return QString();
}

// The rows the view lays out, top to bottom, as the walk of its own layout gives them from the
// first top-level row in view.
QStringList LaidOutRows(QTreeWidget* ip_tree) {
    QStringList rows;
    QTreeWidgetItem* first = nullptr;
    for (int n = 0; n < ip_tree->topLevelItemCount() && !first; ++n)
        if (!ip_tree->topLevelItem(n)->isHidden())
            first = ip_tree->topLevelItem(n);
    // itemBelow follows the view's own layout, so rows that are hidden or inside a closed parent
    // do not turn up. With every user hidden there is no first row and the list is empty.
    for (QTreeWidgetItem* row = first; row; row = ip_tree->itemBelow(row))
        rows << ResultRowText(row);
    return rows;
}

// Closes and reopens each open folder of the users after the first, then its user: the rows below
// a batch must keep their parents and counts for that to lay out right.
bool LaysOutAfterClosingLaterRows(QTreeWidget* ip_tree) {
    // Starts at 1 because the batch under test belongs to the user in row 0. What can go wrong is
    // the bookkeeping of the rows below it.
    for (int u = 1; u < ip_tree->topLevelItemCount(); ++u) {
        QTreeWidgetItem* user = ip_tree->topLevelItem(u);
        for (int f = 0; f < user->childCount(); ++f) {
            QTreeWidgetItem* folder = user->child(f);
            if (folder->isHidden() || !folder->isExpanded() || !user->isExpanded())
                continue;
            // Closing the folder and then its user makes the view take out rows at both levels;
            // reopening in the opposite order puts them back.
            ip_tree->collapseItem(folder);
            ip_tree->collapseItem(user);
            // The result is kept until both rows are open again, so the tree returns to its former
            // state even when the check fails. The scroll position may still have moved.
            const bool closed = LaidOutRows(ip_tree) == RowsInView(ip_tree);
            ip_tree->expandItem(user);
            ip_tree->expandItem(folder);
            if (!closed || LaidOutRows(ip_tree) != RowsInView(ip_tree))
                return false;
        }
    }
    return true;
}

// Finds a descendant by type and object name. The names are those of the form's widgets, so
// renaming one there means changing it here too.
template <class T> T* Child(QWidget* ip_tab, const char* i_name) {
    return ip_tab->findChild<T*>(i_name);
}

// Entry 0 is the heading "-- saved filters", so the first real filter is entry 1.
QStringList SavedEntries(QWidget* ip_tab) {
    QComboBox* box = Child<QComboBox>(ip_tab, "savedFiltersBox");
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

QString ButtonText(QWidget* ip_tab) {
    return Child<QPushButton>(ip_tab, "saveFilterButton")->text();
}

bool DefaultTicked(QWidget* ip_tab) {
    return Child<QCheckBox>(ip_tab, "defaultFilterBox")->isChecked();
}

// Counts the filters in the store and not the entries of a box, so a test can tell a failed save
// from a tab that did not refresh.
int SavedCount() {
    return static_cast<int>(d["saved_filter"]->itemCount());
}

// The second process: the data file loaded into a fresh client, then what a new tab shows.
int ReadFilters(const QString& i_path) {
    // Exit code 1 means that the client did not start or the file did not load, 2 that no results
    // tab came up. afterRestart accepts only 0.
    TransfersClient client;
    const QString started = client.start();
    if (!started.isEmpty() || !dataSaver->loadFromFile(i_path, dataSaver->version()))
        return 1;
    // The data has to be loaded before this call, because a new tab takes its filter text from the
    // default at the time it is made.
    client.search()->createSearchForm(7, "after", SearchType::All);
    auto* tabs = client.search()->findChild<QTabWidget*>("searchTabControl");
    auto* tab = tabs ? qobject_cast<SearchResultsForm*>(tabs->widget(tabs->count() - 1)) : nullptr;
    if (!tab)
        return 2;
    // afterRestart compares standard output line by line with these three lines, so any further
    // print to it in this mode breaks that test.
    std::printf("saved=%s\nedit=%s\ndefault=%s\n", qPrintable(SavedEntries(tab).join(",")),
                qPrintable(tab->filterEdit()->text()), DefaultTicked(tab) ? "ticked" : "clear");
    return 0;
}

} // namespace

// The slots share one logged-in client and its store, and Qt Test runs them in the order declared.
// Each closes its tabs and puts back the default filter and list style it changed. afterRestart
// leaves its saved filter in the store, so savedFilters, which begins with an empty list, has to
// run before it.
class TestSearchResultFilter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString failure = m_client.startLoggedIn(m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Each peer is connected once and answers every search of the run. The first three fill
        // the tabs; dave and erin only speak in layoutAfterBatch, as users new to a tab that
        // already has rows.
        for (const char* user : {"alice", "bob", "carol", "dave", "erin"}) {
            auto peer = std::make_unique<TestPeer>();
            QVERIFY(TransfersClient::introducePeer(*peer, user));
            m_peers[user] = std::move(peer);
        }
    }

    void cleanupTestCase() {
        m_peers.clear();
        // Does nothing when helpWindow ran to its end; after a failure halfway the window may
        // still be open.
        delete filterHelpDialog;
    }

    // One table of filter text to the rows shown after typing it, and again after a later batch
    // of one user; that batch leaves the other users' rows as they were.
    void groupedRows_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("afterChange");
        QTest::addColumn<QStringList>("afterBatch");
        const QString songs = "alice|Rain Songs/Music|";
        const QString other = "alice|Other/Music|";
        // The folder "Rain Songs" brings in both its files whatever their names, while in "Other"
        // only the files with the word in their own name are shown.
        QTest::newRow("folder or file has the word")
            << "rain"
            << QStringList{other + "rain one.mp3", songs + "a.mp3", songs + "b live.mp3",
                           "bob|Live/Share|rain x.mp3"}
            << QStringList{other + "rain one.mp3", other + "rain three.mp3", songs + "a.mp3",
                           songs + "b live.mp3", "bob|Live/Share|rain x.mp3"};
        // "b live.mp3" is dropped by its name and bob's "rain x.mp3" by its folder "Live".
        QTest::newRow("excluded folder and files")
            << "rain -live" << QStringList{other + "rain one.mp3", songs + "a.mp3"}
            << QStringList{other + "rain one.mp3", other + "rain three.mp3", songs + "a.mp3"};
        // The count runs over batches: "Other" has two files at first and is hidden, then four, so
        // its two old rows must appear together with the two new ones. "Rain Songs" stays at two
        // and "Ra" has one.
        QTest::newRow("files in folder")
            << "mfif:3" << QStringList{"carol|Jazz|blue.mp3", "carol|Jazz|green.mp3", "carol|Jazz|red.mp3"}
            << QStringList{other + "four.mp3",  other + "rain one.mp3", other + "rain three.mp3",
                           other + "two.mp3",   "carol|Jazz|blue.mp3",  "carol|Jazz|green.mp3",
                           "carol|Jazz|red.mp3"};
        QTest::newRow("bitrate") << "mbr:320"
                                 << QStringList{other + "rain one.mp3", songs + "a.mp3",
                                                "bob|Misc/Share|c.mp3"}
                                 << QStringList{"alice|Ra|in.mp3",      other + "four.mp3",
                                                other + "rain one.mp3", other + "rain three.mp3",
                                                songs + "a.mp3",        "bob|Misc/Share|c.mp3"};
        // Folder text and file name are tested apart here. Joined without a separator, "Ra" and
        // "in.mp3" would match and the second list would not be empty.
        QTest::newRow("word across the joint") << "rain.mp3" << QStringList() << QStringList();
    }
    void groupedRows() {
        QFETCH(QString, filter);
        QFETCH(QStringList, afterChange);
        QFETCH(QStringList, afterBatch);
        SearchResultsForm* tab = searchFor("mp3");
        QVERIFY(tab);
        QTreeWidget* tree = tab->searchResults();
        reply("alice", tab, kAliceFirst);
        reply("bob", tab, kBob);
        reply("carol", tab, kCarol);
        // 4 + 2 + 3 files. The replies come in through the event loop, hence the wait; the effect
        // of a filter change is compared without one, as it is there when setText returns.
        QTRY_COMPARE(FileRows(tree), 9);
        QCOMPARE(Visible(tree).size(), 9);

        tab->filterEdit()->setText(filter);
        QCOMPARE(Visible(tree), Sorted(afterChange));
        QCOMPARE(Inconsistency(tree), QString());

        // Bob's row is put in the other state by hand: alice's batch must not touch it.
        QTreeWidgetItem* bob = nullptr;
        // Looked up by name, since bob and carol may arrive in either order.
        for (int u = 0; u < tree->topLevelItemCount(); ++u)
            if (tree->topLevelItem(u)->text(0) == "bob")
                bob = tree->topLevelItem(u);
        QVERIFY(bob);
        const bool bobHidden = bob->isHidden();
        // With "rain" bob is shown and gets hidden here; with mfif:3 he is hidden and gets shown.
        // A batch that filtered the whole tree again would undo this, which the check after the
        // arrival would notice.
        bob->setHidden(!bobHidden);
        reply("alice", tab, kAliceLater);
        QTRY_COMPARE(FileRows(tree), 12);
        QCOMPARE(bob->isHidden(), !bobHidden);
        // Put back first, or bob's flipped row would spoil the comparison of the whole tree.
        bob->setHidden(bobHidden);
        QCOMPARE(Visible(tree), Sorted(afterBatch));
        QCOMPARE(Inconsistency(tree), QString());

        // A change agrees with what the arrival left.
        tab->filterEdit()->setText(filter + " ");
        // The trailing space adds no word, but it makes the text differ, and QLineEdit signals a
        // change only then. The full pass over the tree must give what the pass over alice's batch
        // gave.
        QCOMPARE(Visible(tree), Sorted(afterBatch));

        // This button clears the filter, and all 9 + 3 rows come back.
        QTest::mouseClick(Child<QPushButton>(tab, "pushButton_2"), Qt::LeftButton);
        QVERIFY(tab->filterEdit()->text().isEmpty());
        QCOMPARE(Visible(tree).size(), 12);
        closeTab(tab);
    }

    // A later batch of a user whose rows are laid out: the view shows what the rows say, in order,
    // and keeps its scroll position, whether the user stays in view, comes into view or stays out.
    void layoutAfterBatch_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("aliceShownBefore");
        QTest::addColumn<bool>("aliceShownAfter");
        QTest::newRow("no filter") << "" << true << true;
        // Of the three later files only "rain three.mp3" passes; "four.mp3" and the whole folder
        // "Ra" come in hidden.
        QTest::newRow("some new rows hidden") << "rain" << true << true;
        // Alice starts with two folders of two files and is hidden; the batch takes "Other" to
        // four, so her user row has to appear along with rows that arrived earlier.
        QTest::newRow("user comes into view") << "mfif:3" << false << true;
        QTest::newRow("user stays out of view") << "jazz" << false << false;
    }
    void layoutAfterBatch() {
        QFETCH(QString, filter);
        QFETCH(bool, aliceShownBefore);
        QFETCH(bool, aliceShownAfter);
        SearchResultsForm* tab = searchFor("mp3");
        QVERIFY(tab);
        QTreeWidget* tree = tab->searchResults();
        // Short enough to scroll with a dozen rows.
        tree->setFixedHeight(tree->header()->sizeHint().height() + 4 * tree->sizeHintForRow(0));
        // Alice is sent alone and waited for, which makes her top-level row 0. The lookup below
        // and LaysOutAfterClosingLaterRows both count on that.
        reply("alice", tab, kAliceFirst);
        QTRY_COMPARE(FileRows(tree), 4);
        reply("bob", tab, kBob);
        reply("carol", tab, kCarol);
        QTRY_COMPARE(FileRows(tree), 9);
        tab->filterEdit()->setText(filter);
        QTreeWidgetItem* alice = tree->topLevelItem(0);
        QCOMPARE(alice->text(0), QString("alice"));
        QCOMPARE(!alice->isHidden(), aliceShownBefore);
        // Lets the view finish the work it has queued before its layout is read.
        QCoreApplication::processEvents();
        QCOMPARE(LaidOutRows(tree), RowsInView(tree));
        QScrollBar* bar = tree->verticalScrollBar();
        // Without room to scroll, the position checks below would pass whatever the view did.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        int position = bar->value();

        reply("alice", tab, kAliceLater);
        QTRY_COMPARE(FileRows(tree), 12);
        QCOMPARE(!alice->isHidden(), aliceShownAfter);
        QCOMPARE(LaidOutRows(tree), RowsInView(tree));
        QCOMPARE(bar->value(), position);
        QVERIFY(LaysOutAfterClosingLaterRows(tree));
        // Closing rows moved the view; the new users must leave it where it is now.
        bar->setValue(bar->maximum());
        position = bar->value();

        // Users new to the tab go below the others, each laid out alone.
        reply("dave", tab, kBob);
        // Hidden rows count too, so 12 + 2 holds under each filter. Waiting for dave before erin
        // is sent fixes the order: alice, bob and carol, dave, then erin at index 4.
        QTRY_COMPARE(FileRows(tree), 14);
        QCOMPARE(LaidOutRows(tree), RowsInView(tree));
        reply("erin", tab, kCarol);
        QTRY_COMPARE(FileRows(tree), 17);
        QCOMPARE(tree->topLevelItem(4)->text(0), QString("erin"));
        QCOMPARE(LaidOutRows(tree), RowsInView(tree));
        QCOMPARE(bar->value(), position);
        QVERIFY(LaysOutAfterClosingLaterRows(tree));
        closeTab(tab);
    }

    // The flat list tests the stored folder, a backslash and the name as one text.
    void flatRows_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("afterChange");
        QTest::addColumn<QStringList>("afterBatch");
        // The match is on the stored text "Music\Other\rain one.mp3", not on the folder as
        // displayed, "Other/Music".
        QTest::newRow("folder backslash name")
            << "other\\rain" << QStringList{"alice|Other/Music|rain one.mp3"}
            << QStringList{"alice|Other/Music|rain one.mp3", "alice|Other/Music|rain three.mp3"};
        QTest::newRow("across the backslash")
            << "songs\\b" << QStringList{"alice|Rain Songs/Music|b live.mp3"}
            << QStringList{"alice|Rain Songs/Music|b live.mp3"};
        // "Ra\in.mp3" has a bitrate of 320 but no "music" in its text, "b live.mp3" has the word
        // but only 128, and "two.mp3" has no bitrate, so none of them shows.
        QTest::newRow("word and bitrate")
            << "music mbr:300"
            << QStringList{"alice|Other/Music|rain one.mp3", "alice|Rain Songs/Music|a.mp3"}
            << QStringList{"alice|Other/Music|four.mp3", "alice|Other/Music|rain one.mp3",
                           "alice|Other/Music|rain three.mp3", "alice|Rain Songs/Music|a.mp3"};
    }
    void flatRows() {
        QFETCH(QString, filter);
        QFETCH(QStringList, afterChange);
        QFETCH(QStringList, afterBatch);
        // The tab takes its style when it is made, so the setting is needed only around the
        // search. It is put back before the QVERIFY, which returns on failure and would leave the
        // later tests with flat lists.
        SetGlobal("use_old_style_search_results", "yes");
        SearchResultsForm* tab = searchFor("mp3");
        SetGlobal("use_old_style_search_results", "no");
        QVERIFY(tab && tab->isOldStyle());
        QTreeWidget* tree = tab->searchResults();
        reply("alice", tab, kAliceFirst);
        QTRY_COMPARE(FileRows(tree), 4);
        tab->filterEdit()->setText(filter);
        QCOMPARE(Visible(tree), Sorted(afterChange));
        reply("alice", tab, kAliceLater);
        QTRY_COMPARE(FileRows(tree), 7);
        QCOMPARE(Visible(tree), Sorted(afterBatch));
        closeTab(tab);
    }

    // Saved in canonical form, listed in every tab, chosen, removed from every tab.
    void savedFilters() {
        SearchResultsForm* first = searchFor("mp3");
        SearchResultsForm* second = searchFor("mp3");
        QVERIFY(first && second && first != second);
        const QStringList heading{"-- saved filters"};
        QCOMPARE(SavedEntries(first), heading);

        // The canonical form is lower case, without outer blanks and with one space between words:
        // "rain iscbr".
        first->filterEdit()->setText("  Rain  ISCBR");
        QCOMPARE(ButtonText(first), QString("Save Filter"));
        QTest::mouseClick(Child<QPushButton>(first, "saveFilterButton"), Qt::LeftButton);
        QVERIFY(d["saved_filter"]->hasItem(Value("rain iscbr")).isNotNull());
        QCOMPARE(SavedCount(), 1);
        QCOMPARE(SavedEntries(first), heading + QStringList{"rain iscbr"});
        // Nothing was done in the second tab; a save in one tab must refresh the boxes of the
        // others.
        QCOMPARE(SavedEntries(second), heading + QStringList{"rain iscbr"});
        // The edit still holds the text as typed, so the button has to compare canonical forms to
        // know that this filter is saved.
        QCOMPARE(ButtonText(first), QString("Remove Filter"));

        // Entry 0 changes nothing; entry 1 is copied and the box returns to its heading.
        second->filterEdit()->setText("other");
        // Called directly because the box already stands at 0, and setting a combo box to its
        // current index sends no signal.
        second->OnSavedFiltersBoxIndexChanged(0);
        QCOMPARE(second->filterEdit()->text(), QString("other"));
        Child<QComboBox>(second, "savedFiltersBox")->setCurrentIndex(1);
        QCOMPARE(second->filterEdit()->text(), QString("rain iscbr"));
        // Back at the heading, the same entry can be chosen again and still count as a change of
        // index.
        QCOMPARE(Child<QComboBox>(second, "savedFiltersBox")->currentIndex(), 0);
        QCOMPARE(ButtonText(second), QString("Remove Filter"));

        // Another spelling of the same filter: the button must offer removal and take out the
        // entry "rain iscbr".
        first->filterEdit()->setText("Rain iscbr");
        QCOMPARE(ButtonText(first), QString("Remove Filter"));
        QTest::mouseClick(Child<QPushButton>(first, "saveFilterButton"), Qt::LeftButton);
        QCOMPARE(SavedCount(), 0);
        QCOMPARE(SavedEntries(first), heading);
        QCOMPARE(SavedEntries(second), heading);
        QCOMPARE(ButtonText(first), QString("Save Filter"));
        QCOMPARE(ButtonText(second), QString("Save Filter"));

        // Blank text has an empty canonical form, and the click must store nothing and leave the
        // boxes alone.
        for (const QString& blank : {QString(), QString("   ")}) {
            first->filterEdit()->setText(blank);
            QTest::mouseClick(Child<QPushButton>(first, "saveFilterButton"), Qt::LeftButton);
            QCOMPARE(SavedCount(), 0);
            QCOMPARE(SavedEntries(first), heading);
        }
        closeTab(first);
        closeTab(second);
    }

    // Only a typed filter becomes the default; new tabs start with it, open tabs follow at
    // their next change, and unticking clears it.
    void defaultFilter() {
        SearchResultsForm* first = searchFor("mp3");
        SearchResultsForm* other = searchFor("mp3");
        QVERIFY(first && other);
        auto* box = Child<QCheckBox>(first, "defaultFilterBox");
        // The filter is still empty here, so the tick does not hold and no default is stored.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QVERIFY(GetGlobal("default_search_filter").isNull());

        // Both tabs hold the same text before a default exists. The other tab's box is then out of
        // date after the tick, until its own text changes.
        other->filterEdit()->setText("rain");
        first->filterEdit()->setText("rain");
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        QCOMPARE(GetGlobal("default_search_filter").asString(), QString("rain"));
        QVERIFY(!DefaultTicked(other));
        // Setting "rain" over "rain" would signal nothing, so the text goes through "rain " to
        // make the tab look at the default again.
        other->filterEdit()->setText("rain ");
        other->filterEdit()->setText("rain");
        QVERIFY(DefaultTicked(other));

        SearchResultsForm* fresh = searchFor("mp3");
        QVERIFY(fresh);
        QCOMPARE(fresh->filterEdit()->text(), QString("rain"));
        QVERIFY(DefaultTicked(fresh));
        // The default is kept exactly as typed.
        fresh->filterEdit()->setText("Rain");
        // "Rain" and "rain" would be one saved filter, but the default is compared letter for
        // letter.
        QVERIFY(!DefaultTicked(fresh));

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QVERIFY(GetGlobal("default_search_filter").isNull());
        SearchResultsForm* plain = searchFor("mp3");
        QVERIFY(plain);
        QVERIFY(plain->filterEdit()->text().isEmpty());
        for (SearchResultsForm* tab : {first, other, fresh, plain})
            closeTab(tab);
    }

    // One window for every tab; "Ok" ends it, and so does closing the tab it belongs to.
    void helpWindow() {
        SearchResultsForm* first = searchFor("mp3");
        SearchResultsForm* second = searchFor("mp3");
        QVERIFY(first && second);
        QVERIFY(!filterHelpDialog);
        QTest::mouseClick(Child<QPushButton>(first, "pushButton"), Qt::LeftButton);
        // A QPointer turns null when the window is deleted, which is how the checks below see it
        // end.
        QPointer<FilterHelpDialog> dialog = filterHelpDialog;
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(first));
        QCOMPARE(dialog->objectName(), QString("FilterHelpDialog"));
        QCOMPARE(dialog->windowTitle(), QString("Filter Help"));
        QCOMPARE(dialog->size(), QSize(502, 416));
        auto* text = dialog->findChild<QTextEdit*>("textEdit");
        QVERIFY(text && text->isReadOnly());
        QCOMPARE(text->focusPolicy(), Qt::NoFocus);
        QCOMPARE(text->font().pointSize(), 13);
        QStringList paragraphs;
        // Empty blocks are skipped, so the count of 18 covers paragraphs with text and not the
        // blank lines between them.
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
            if (!block.text().isEmpty())
                paragraphs << block.text();
        QCOMPARE(paragraphs.size(), 18);
        QVERIFY(paragraphs.first().startsWith("Words typed into the filter box"));
        QCOMPARE(paragraphs.last(), QString("lackluster container iscbr mbr:320 mfs:10 mfif:8"));

        // Help asked for from another tab keeps the same window; the count over all top-level
        // widgets shows that no second one was made beside it.
        QTest::mouseClick(Child<QPushButton>(second, "pushButton"), Qt::LeftButton);
        QCOMPARE(filterHelpDialog, dialog.data());
        int dialogs = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            dialogs += qobject_cast<FilterHelpDialog*>(widget) ? 1 : 0;
        QCOMPARE(dialogs, 1);

        // The search starts at the dialog because its "Ok" button has the same object name as the
        // help button of a tab.
        QTest::mouseClick(dialog->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QVERIFY(!filterHelpDialog);

        QTest::mouseClick(Child<QPushButton>(second, "pushButton"), Qt::LeftButton);
        dialog = filterHelpDialog;
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(second));
        closeTab(second);
        // The dialog is a child of the second tab and is deleted with it. closeTab has already
        // waited for the tab to go, so no further wait is needed.
        QVERIFY(!dialog);
        QVERIFY(!filterHelpDialog);
        closeTab(first);
    }

    // Saved filters and the default filter in the data file, read by a fresh client.
    void afterRestart() {
        SearchResultsForm* tab = searchFor("mp3");
        QVERIFY(tab);
        tab->filterEdit()->setText("  Rain  ISCBR");
        QTest::mouseClick(Child<QPushButton>(tab, "saveFilterButton"), Qt::LeftButton);
        // The two values differ on purpose in the file: the saved filter is "rain iscbr" in
        // canonical form, the default "Rain" as typed.
        tab->filterEdit()->setText("Rain");
        QTest::mouseClick(Child<QCheckBox>(tab, "defaultFilterBox"), Qt::LeftButton);
        QCOMPARE(GetGlobal("default_search_filter").asString(), QString("Rain"));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("data.dat");
        QVERIFY(dataSaver->saveToFile(path));

        QProcess second;
        // Starts this same executable, and main sends it to ReadFilters. Being a process of its
        // own, it shares none of the store held in memory here.
        second.start(QCoreApplication::applicationFilePath(), {"--read-filters", path});
        QVERIFY(second.waitForFinished(kResultTimeoutMs));
        QVERIFY2(second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
                 second.readAllStandardError().constData());
        // The output ends with a newline; skipping empty parts keeps that from adding a fourth
        // line.
        const QStringList lines =
            QString::fromUtf8(second.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{"saved=-- saved filters,rain iscbr", "edit=Rain", "default=ticked"}));
        ClearGlobal("default_search_filter");
        closeTab(tab);
    }

private:
    // Types the search into the page as a user would and returns the tab it opened, or null when
    // the server did not get the search in time.
    SearchResultsForm* searchFor(const QString& i_text) {
        auto* targets = m_client.search()->findChild<QComboBox*>("searchTargetBox");
        auto* edit = m_client.search()->findChild<QComboBox*>("searchEdit");
        auto* tabs = m_client.search()->findChild<QTabWidget*>("searchTabControl");
        targets->setCurrentIndex(targets->findText(SearchForm::tr("All")));
        // Drops the frames of earlier searches, or the wait below would be met at once by an old
        // one.
        m_server.clearFrames();
        edit->lineEdit()->setText(i_text);
        QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
        // The reply needs the ticket the server was told.
        if (!m_server.waitForCode(kFileSearch))
            return nullptr;
        return qobject_cast<SearchResultsForm*>(tabs->currentWidget());
    }

    // Only sends: the rows arrive later through the event loop, so callers wait on FileRows. The
    // user must be one introduced in initTestCase, since at() throws for an unknown name.
    void reply(const QString& i_user, SearchResultsForm* ip_tab, const QList<Result>& i_results) {
        m_peers.at(i_user)->sendFrame(SearchReply(i_user, ip_tab->ticket(), i_results));
    }

    void closeTab(SearchResultsForm* ip_tab) {
        auto* tabs = m_client.search()->findChild<QTabWidget*>("searchTabControl");
        QPointer<SearchResultsForm> tab = ip_tab;
        // The signal a click on the tab's close button would send. The wait runs until the form is
        // really deleted, so the next test does not start with a tab that is still going away.
        emit tabs->tabCloseRequested(tabs->indexOf(ip_tab));
        QTRY_VERIFY(!tab);
    }

    // Members are destroyed in reverse order, so the peers go first, then the client, and the
    // server outlives both.
    TestServer m_server;
    TransfersClient m_client;
    std::map<QString, std::unique_ptr<TestPeer>> m_peers;
};

// Written out in place of QTEST_MAIN because the executable has two roles. Exactly three arguments
// with "--read-filters" second make it the reader process; anything else goes on to Qt Test.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--read-filters") == 0)
        return ReadFilters(QString::fromLocal8Bit(argv[2]));
    // Made only after the branch above, so the reader process does not set up the test server and
    // client that this object holds.
    TestSearchResultFilter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SearchResultFilter.moc"
