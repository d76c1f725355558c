// The result entries of a results tab's menu over the real engines in this process: which rows get
// which entries, file and folder downloads both ways, and browsing a result's folder.

#include "server/Server.h"
#include "store/Data.h"
#include "store/FileInfo.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/LogCapture.h"
#include "support/TransfersClient.h"
#include "views/search/SearchResultMenuOptions.h"
#include "views/search/SearchResultsForm.h"
#include "views/shares/ShareForm.h"
#include "views/shares/SharesForm.h"
#include "views/transfers/DownloadFilesInFolderDialog.h"
#include "widgets/TabWidget.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Once the escapes are read this is "@@abcde\Music". Answers append one more backslash and a file
// name, and longNames puts a deeper folder in between.
const QString kFolder = "@@abcde\\Music";

// Keeps the order of the menu's actions, so comparing the result checks both which entries exist
// and how they are ordered.
QStringList EntryTexts(const QMenu& i_menu) {
    QStringList texts;
    for (QAction* action : i_menu.actions())
        texts << action->text();
    return texts;
}

// Reads the queue from the store: looks up the user's item by name and collects the file name of
// each connected download entry. The sort makes comparisons independent of the order in which the
// store yields entries, so expected lists must be written in sorted order.
QStringList DownloadNames(const QString& i_user) {
    QStringList names;
    const Item user = d["user"]->hasItem(Value(i_user));
    for (const Item& entry : user.items("download_entry"))
        names << entry.hasItem("file_name").asString();
    names.sort();
    return names;
}

// Counts the user's entries that are connected to "single_download". The tests expect 1 when one
// file was chosen, and 0 for several files or a whole folder.
int SingleDownloads(const QString& i_user) {
    int count = 0;
    for (const Item& entry : d["user"]->hasItem(Value(i_user)).items("download_entry"))
        count += entry.isConnected("single_download") ? 1 : 0;
    return count;
}

} // namespace

// The tests share one search and its results tab, made in initTestCase, which also feeds in the
// rows of alice and bob. A test then selects rows, builds the options object on a menu of its own,
// calls a handler directly and checks the store, the dialogs or the shares page. Since the tab
// outlives each test, cleanup has to reset what a test changed.
class TestSearchResultMenuOptions : public QObject {
    Q_OBJECT

private:
    TransfersClient m_client;
    SearchResultsForm* mp_tab = nullptr;
    // Kept from initTestCase so that longNames can send further answers to the same search.
    unsigned int m_ticket = 0;

    // Hands a user's results straight to the manager, as if they had been received. The ticket
    // must be that of the open search for the rows to reach its tab. The files all go in the open
    // list with size 5, and the locked list stays empty.
    static void answer(const QString& i_user, unsigned int i_ticket, const QStringList& i_paths) {
        std::list<FileInfo> open;
        std::list<FileInfo> locked;
        for (const QString& path : i_paths) {
            FileInfo info;
            info.name = path.toStdString();
            info.size = 5;
            open.push_back(info);
        }
        sharedFoldersManager->onReceivedSearchResults(i_user, i_ticket, open, locked, true, 10, 0);
    }

    QTreeWidget* tree() const { return mp_tab->searchResults(); }
    // The tree has three levels: users at the top, then their folders, then files. Column 0 of a
    // top-level row holds the user name. Gives nullptr for a user without a row, which folderRow
    // does not check, so the user must have been answered for first.
    QTreeWidgetItem* userRow(const QString& i_user) const {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            if (tree()->topLevelItem(i)->text(0) == i_user)
                return tree()->topLevelItem(i);
        }
        return nullptr;
    }
    // Takes the first folder only, which is enough because each user here is given files from a
    // single folder.
    QTreeWidgetItem* folderRow(const QString& i_user) const { return userRow(i_user)->child(0); }
    // Matches the text shown in column 4, so a name that was cut for display would not be found.
    // This is why longNames takes its file row by position instead.
    QTreeWidgetItem* fileRow(const QString& i_user, const QString& i_name) const {
        QTreeWidgetItem* folder = folderRow(i_user);
        for (int i = 0; i < folder->childCount(); ++i) {
            if (folder->child(i)->text(4) == i_name)
                return folder->child(i);
        }
        return nullptr;
    }
    // Replaces the selection. The download handlers work on the selected rows, not only on the row
    // handed to the options object, so this has to come before the handler is called.
    void select(const QList<QTreeWidgetItem*>& i_rows) {
        tree()->clearSelection();
        for (QTreeWidgetItem* row : i_rows)
            row->setSelected(true);
    }
    // Covers only alice and bob; a test that queues downloads for another user must remove them
    // itself.
    void clearDownloads() {
        for (const char* user : {"alice", "bob"})
            transferQueueManager->removeDownloads(d["user"]->hasItem(Value(user)).items("download_entry"));
    }

private slots:
    void initTestCase() {
        // An empty string means that the client started.
        QCOMPARE(m_client.start(), QString());
        const QString text = "song";
        const unsigned int ticket = gp_server->FileSearch(text, QString());
        m_ticket = ticket;
        m_client.search()->createSearchForm(ticket, text, SearchType::All);
        // The store links the request, found by its ticket, to the item of its results widget, and
        // that item leads to the tab.
        const Item widget = d["search_request"]->hasItem(Value(ticket)).hasItem("search_results_widget");
        mp_tab = SearchResultsForm::tabOfWidgetItem(widget);
        QVERIFY(mp_tab);
        // The names are out of order on purpose. One has an upper-case ".INI" ending for the
        // folder download to leave out, and one has the word "hidden" for the filter to match.
        answer("alice", ticket,
               {kFolder + "\\song c.mp3", kFolder + "\\song a.mp3", kFolder + "\\song b.INI",
                kFolder + "\\song hidden.mp3"});
        // Bob shares the same folder path as alice, so a folder download that matched by path
        // alone would also take his file.
        answer("bob", ticket, {kFolder + "\\song z.mp3"});
        // Must come before the next line, which follows the row pointer without a check.
        QVERIFY(userRow("alice") && userRow("bob"));
        QCOMPARE(folderRow("alice")->childCount(), 4);
    }

    // Qt Test calls this after each data row as well as after each plain test, so downloads queued
    // by one row cannot show up in the next one's list.
    void cleanup() {
        clearDownloads();
        // Two tests set this to "no", while the dialog test needs "yes".
        SetGlobal("use_download_folder_dialog", Value("yes"));
        mp_tab->filterEdit()->clear();
    }

    void entries_data() {
        QTest::addColumn<int>("kind"); // 0 user, 1 folder, 2 file
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("user row") << 0 << QStringList{};
        QTest::newRow("folder row") << 1 << QStringList{"Download Folder(s)", "Browse Folder"};
        QTest::newRow("file row") << 2
                                  << QStringList{"Download File(s)", "Download Folder(s)", "Browse Folder"};
    }
    void entries() {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        // The rows stand in the order of the kind numbers, since kind is used as the index.
        QTreeWidgetItem* rows[] = {userRow("alice"), folderRow("alice"), fileRow("alice", "song a.mp3")};
        QMenu menu;
        // Constructing the object is what fills the menu; no handler has to run first.
        SearchResultMenuOptions options(&menu, rows[kind], mp_tab->services(), nullptr);
        QCOMPARE(EntryTexts(menu), texts);
        // The user row gets no entries, so the values that the handlers would use are checked for
        // folder and file rows only.
        if (kind != 0) {
            QCOMPARE(options.userName(), QString("alice"));
            QCOMPARE(QString::fromStdString(options.folder()), kFolder);
            QCOMPARE(options.searchText(), QString("song"));
        }
    }

    void downloadFiles_data() {
        QTest::addColumn<QStringList>("selected"); // file names; "folder" is alice's folder row
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<int>("single");
        QTest::newRow("one") << QStringList{"song a.mp3"} << QStringList{"song a.mp3"} << 1;
        // Three files chosen together are queued without the single download mark, hence 0.
        QTest::newRow("three") << QStringList{"song a.mp3", "song b.INI", "song c.mp3"}
                               << QStringList{"song a.mp3", "song b.INI", "song c.mp3"} << 0;
        // A file download skips the selected folder row instead of queueing its content: "song
        // b.INI" and "song hidden.mp3" stay out. Two files remain, so the single count is 0.
        QTest::newRow("folder passed over") << QStringList{"song a.mp3", "folder", "song c.mp3"}
                                            << QStringList{"song a.mp3", "song c.mp3"} << 0;
    }
    void downloadFiles() {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, queued);
        QFETCH(int, single);
        QList<QTreeWidgetItem*> rows;
        for (const QString& name : selected)
            rows << (name == "folder" ? folderRow("alice") : fileRow("alice", name));
        select(rows);
        QMenu menu;
        SearchResultMenuOptions options(&menu, rows.first(), mp_tab->services(), nullptr);
        options.OnDownloadFile();
        QCOMPARE(DownloadNames("alice"), queued);
        QCOMPARE(SingleDownloads("alice"), single);
        // Takes one entry of the set, which will do because the files all come from the same
        // search.
        const Item entry = d["user"]->hasItem(Value("alice")).items("download_entry").item();
        QCOMPARE(entry.hasItem("search_request_text").asString(), QString("song"));
        // Queueing must also mark the row in the tab, with an icon in the file name column.
        QVERIFY(!fileRow("alice", "song a.mp3")->icon(4).isNull());
    }

    void downloadFolderDirectly_data() {
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("folder row") << QStringList{"folder"};
        QTest::newRow("file row") << QStringList{"song c.mp3"};
        // The folder already includes "song a.mp3", so selecting both must still queue that file
        // once.
        QTest::newRow("folder and its file") << QStringList{"folder", "song a.mp3"};
    }
    void downloadFolderDirectly() {
        QFETCH(QStringList, selected);
        // With "no" the handler queues the files at once instead of opening the dialog.
        SetGlobal("use_download_folder_dialog", Value("no"));
        // A leading minus hides the rows that contain the word. The check below makes sure that
        // the row really is hidden before the download is tried.
        mp_tab->filterEdit()->setText("-hidden");
        QVERIFY(fileRow("alice", "song hidden.mp3")->isHidden());
        QList<QTreeWidgetItem*> rows;
        for (const QString& name : selected)
            rows << (name == "folder" ? folderRow("alice") : fileRow("alice", name));
        select(rows);
        QMenu menu;
        SearchResultMenuOptions options(&menu, rows.first(), mp_tab->services(), nullptr);
        options.OnDownloadFolder();
        // Every file of the folder, the hidden one too, each once; not the ".ini"; not bob's.
        QCOMPARE(DownloadNames("alice"), (QStringList{"song a.mp3", "song c.mp3", "song hidden.mp3"}));
        QCOMPARE(SingleDownloads("alice"), 0);
        QVERIFY(DownloadNames("bob").isEmpty());
    }

    // A very long folder or file name shows cut in its cell, while the filter and the download
    // read it whole.
    void longNames_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("cut");
        // Each length has its own user, so folderRow finds the folder of that answer and not one
        // left by an earlier row.
        QTest::newRow("short") << "long1" << 40 << false;
        // Exactly 4096 characters are still shown whole; the cut starts with the next one.
        QTest::newRow("at the bound") << "long2" << 4096 << false;
        QTest::newRow("over it") << "long3" << 131000 << true;
    }
    void longNames() {
        QFETCH(QString, user);
        QFETCH(int, length);
        QFETCH(bool, cut);
        // The fixed parts take 5 and 8 characters, so the name has exactly the wanted length: for
        // 40 it is 5 + 27 + 8. The word "tail" sits near the end, where the cut removes it from
        // the long name's cell.
        const QString name = "song " + QString(length - 13, QLatin1Char('n')) + "tail.mp3";
        // Shown last component first: the deep component, then "Music".
        const QString deep = QString(length - 6, QLatin1Char('d'));
        answer(user, m_ticket, {kFolder + "\\" + deep + "\\" + name});
        QVERIFY(userRow(user));
        QTreeWidgetItem* folder = folderRow(user);
        QTreeWidgetItem* file = folder->child(0);
        const QString folderText = deep + "/Music";
        const QChar ellipsis(0x2026);
        // A cut cell has 4097 characters: the first 4096 and the ellipsis.
        QCOMPARE(file->text(4), cut ? name.left(4096) + ellipsis : name);
        QCOMPARE(folder->text(3), cut ? folderText.left(4096) + ellipsis : folderText);

        // In the long case "tail" is no longer in the cell, so the row can be hidden only if the
        // filter reads the full name.
        mp_tab->filterEdit()->setText("-tail");
        QVERIFY(file->isHidden());
        mp_tab->filterEdit()->setText("tail");
        QVERIFY(!file->isHidden());
        // The same check for the folder: "Music" comes last in the shown text and is cut off in
        // the long case. The lower-case word also shows that the filter ignores case.
        mp_tab->filterEdit()->setText("-music");
        QVERIFY(folder->isHidden());
        mp_tab->filterEdit()->clear();
        QVERIFY(!folder->isHidden());

        select({file});
        QMenu menu;
        SearchResultMenuOptions options(&menu, file, mp_tab->services(), nullptr);
        options.OnDownloadFile();
        QCOMPARE(DownloadNames(user), QStringList{name});
        const Item entry = d["user"]->hasItem(Value(user)).items("download_entry").item();
        // The entry keeps the remote path in its own order with backslashes and the share code,
        // not the reversed text of the cell.
        QCOMPARE(entry.hasItem("remote_folder").asString(), kFolder + "\\" + deep);
        // Needed here because clearDownloads does not know this user.
        transferQueueManager->removeDownloads(d["user"]->hasItem(Value(user)).items("download_entry"));
    }

    void downloadFolderThroughTheDialog() {
        // Has to exist before the handler runs to catch its lines.
        LogCapture log;
        // Two files of the same folder are selected, and they must lead to one dialog, not two.
        select({fileRow("alice", "song a.mp3"), fileRow("alice", "song c.mp3")});
        QMenu menu;
        SearchResultMenuOptions options(&menu, fileRow("alice", "song a.mp3"), mp_tab->services(), nullptr);
        options.OnDownloadFolder();
        QList<DownloadFilesInFolderDialog*> dialogs;
        // The handler does not return its dialog, so it is looked for among the application's
        // top-level windows.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<DownloadFilesInFolderDialog*>(widget))
                dialogs << dialog;
        }
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(DownloadNames("alice").isEmpty());
        const QStringList lines = log.texts("OnDownloadFolder");
        // The first line ends in a part that varies, so it is left out here and checked by its
        // beginning below. The inner parentheses keep the commas of the list from splitting the
        // macro's arguments.
        QCOMPARE(lines.mid(1), (QStringList{"Recognized as file node.", "User item is not null.",
                                            "Folder item is not null.", "Opening dialog."}));
        QVERIFY(lines.first().startsWith("Initiating folder download for tree node "));
        // The dialog is still open at this point; deleting it keeps it out of later tests.
        delete dialogs.first();
    }

    // The entries reach only what the page handed in: without the engine nothing is queued, and
    // a browse goes to the handed-in opener of shares.
    void usesTheHandedInServices() {
        select({fileRow("alice", "song a.mp3")});
        QMenu menu;
        // Default-constructed services hold no engine and no opener, so each handler has to return
        // without doing anything.
        SearchResultMenuOptions none(&menu, fileRow("alice", "song a.mp3"), SearchServices(), nullptr);
        none.OnDownloadFile();
        // Without this the folder download would take the dialog path, and an empty queue would
        // prove nothing.
        SetGlobal("use_download_folder_dialog", Value("no"));
        none.OnDownloadFolder();
        QVERIFY(DownloadNames("alice").isEmpty());
        none.OnBrowseFolder();
        QVERIFY(!m_client.shares()->browseTabOf("alice"));

        QStringList browsed;
        SearchServices browsing;
        // The function captures the list by reference, so the list is declared before the services
        // and the options that may call it.
        browsing.browseFolder = [&](const QString& i_user, const std::string& i_folder) {
            browsed << i_user << QString::fromStdString(i_folder);
        };
        SearchResultMenuOptions options(&menu, folderRow("alice"), browsing, nullptr);
        options.OnBrowseFolder();
        QCOMPARE(browsed, (QStringList{"alice", kFolder}));
        // The handed-in opener replaces the shares page, which must not get a tab as well. This
        // relies on browseFolder running later, as Qt Test runs the slots in the order of their
        // declaration.
        QVERIFY(!m_client.shares()->browseTabOf("alice"));
    }

    void browseFolder() {
        QMenu menu;
        SearchResultMenuOptions options(&menu, folderRow("alice"), mp_tab->services(), nullptr);
        options.OnBrowseFolder();
        ShareForm* tab = m_client.shares()->browseTabOf("alice");
        QVERIFY(tab);
        // Until the share arrives, the tab waits with one request outstanding and remembers which
        // folder to show.
        QCOMPARE(m_client.shares()->requestsOutstanding("alice"), 1);
        QCOMPARE(tab->pendingFolder(), kFolder);
        FileInfoMap share;
        // Indexing the map creates the folder with an empty file list, which is all that the
        // folder tree needs here.
        share["@@abcde"];
        share[kFolder.toStdString()];
        FileInfoMap none;
        AttributeTranslationTable table;
        m_client.shares()->OnUserShare("alice", share, none, table);
        // The arrival of the share makes the pending folder current. Its tree item shows just the
        // last component of the path.
        QCOMPARE(tab->folderTree()->currentItem()->text(0), QString("Music"));
        // An open tab is reused: no second request.
        tab->folderTree()->setCurrentItem(tab->folderTree()->topLevelItem(0));
        // The current item was moved to the top folder first, so finding "Music" current again
        // proves that this call selected it.
        options.OnBrowseFolder();
        QCOMPARE(m_client.shares()->browseTabOf("alice"), tab);
        // The first request was answered by OnUserShare, so 0 means that the second browse sent
        // none.
        QCOMPARE(m_client.shares()->requestsOutstanding("alice"), 0);
        QCOMPARE(tab->folderTree()->currentItem()->text(0), QString("Music"));
        m_client.shares()->OnTabCloseRequested(m_client.shares()->tabControl()->indexOf(tab));
        // No event loop runs between the steps of a test, so deletions put off with deleteLater
        // are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Creates a full QApplication, which the widgets of these tests need.
QTEST_MAIN(TestSearchResultMenuOptions)
#include "tst_SearchResultMenuOptions.moc"
