// The shares page over the real engines in this process: received lists as store items, the
// browse tab's tree, filter, expand actions, downloads and export, and the upload tab.

#include "server/LoginPageAddress.h"
#include "store/AttributeMap.h"
#include "store/Data.h"
#include "store/FileInfo.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/DialogScript.h"
#include "support/TransfersClient.h"
#include "transfers/DownloadPaths.h"
#include "views/search/FilterParser.h"
#include "views/search/ResultFilter.h"
#include "views/shares/ShareForm.h"
#include "views/shares/SharesForm.h"
#include "views/shares/UploadForm.h"
#include "widgets/TabWidget.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A size of one byte stands in when a test cares about names alone. Each attribute pair is (code,
// value) in raw numeric form, {0, 320} for instance; attributes() below shows which codes the page
// turns into named store items.
FileInfo File(const std::string& i_name, qint64 i_size = 1,
              std::list<std::pair<qint32, qint32>> i_attributes = {}) {
    FileInfo file;
    file.name = i_name;
    file.size = i_size;
    file.attributes.attributes = std::move(i_attributes);
    return file;
}

// Folders with one file each, named after the folder's last component.
FileInfoMap Folders(const QStringList& i_paths) {
    // Each path becomes one key holding a single file, f.mp3. Parents that are not in the list are
    // not added, so Folders({"D\\E"}) yields an orphan E, which several tests use to get a
    // top-level row with a nested path.
    FileInfoMap map;
    for (const QString& path : i_paths)
        map[path.toStdString()].insert(File("f.mp3"));
    return map;
}

// Covers the top level alone and keeps the order the tree shows, so the same helper serves for
// checks on sorting.
QStringList RowTexts(QTreeWidget* ip_tree) {
    QStringList texts;
    for (int i = 0; i < ip_tree->topLevelItemCount(); ++i)
        texts << ip_tree->topLevelItem(i)->text(0);
    return texts;
}

// The names are sorted here, which frees the callers from the list's own order. Expected lists
// must therefore be written in sorted order, as in {"live one.mp3", "x.mp3"}.
QStringList ListedFiles(QTreeWidget* ip_list) {
    QStringList names;
    for (int i = 0; i < ip_list->topLevelItemCount(); ++i)
        names << ip_list->topLevelItem(i)->text(0);
    names.sort();
    return names;
}

// Every folder row of the tree, depth first, without recursion.
QList<QTreeWidgetItem*> AllRows(QTreeWidget* ip_tree) {
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < ip_tree->topLevelItemCount(); ++i)
        rows << ip_tree->topLevelItem(i);
    // The list is its own work queue: children go to its end while the index moves on, and size()
    // is read again each round. A parent therefore comes before its children; for A with child B
    // next to D the result is A, D, B.
    for (int i = 0; i < rows.size(); ++i) {
        for (int c = 0; c < rows.at(i)->childCount(); ++c)
            rows << rows.at(i)->child(c);
    }
    return rows;
}

// With equal names at several depths the shallowest row wins, because AllRows() lists upper levels
// first. The result is null when no row has the name, so tests that go on to use the row check it
// or rely on a name they put into the share.
QTreeWidgetItem* RowNamed(QTreeWidget* ip_tree, const QString& i_name) {
    for (QTreeWidgetItem* row : AllRows(ip_tree)) {
        if (row->text(0) == i_name)
            return row;
    }
    return nullptr;
}

// The tree depth first, a line per row: indented by depth, "*" for a lock, "+" for an expanded
// row with subfolders.
QStringList TreeDump(QTreeWidget* ip_tree) {
    QStringList lines;
    // An explicit stack of rows with their depths replaces recursion. Siblings are pushed last to
    // first, both here and for the children below, so that popping from the back gives them in
    // display order, with a row's subtree before its next sibling.
    std::vector<std::pair<QTreeWidgetItem*, int>> pending;
    for (int i = ip_tree->topLevelItemCount() - 1; i >= 0; --i)
        pending.emplace_back(ip_tree->topLevelItem(i), 0);
    while (!pending.empty()) {
        QTreeWidgetItem* row = pending.back().first;
        const int depth = pending.back().second;
        pending.pop_back();
        // A row at depth 1 that is expanded and has a child comes out as " y+", a private one at
        // the same depth as " m*". The plus needs a child as well as the expanded flag, so leaves
        // stay unmarked whatever their flag says.
        lines << QString(depth, ' ') + row->text(0) + (row->icon(0).isNull() ? "" : "*") +
                     (row->childCount() > 0 && row->isExpanded() ? "+" : "");
        for (int c = row->childCount() - 1; c >= 0; --c)
            pending.emplace_back(row->child(c), depth + 1);
    }
    return lines;
}

// A share whose rows take several slices: public and private folders, names in both cases.
ShareForm* BrowseMixedShare(SharesForm* ip_page) {
    // The tab has to be opened first, since a list is accepted only as the answer to a request.
    // With six public and two private folders the tree has 8 rows; with a slice below that, the
    // tab returned here is still building them.
    ShareForm* tab = ip_page->OpenShareBrowse("usera");
    AttributeTranslationTable table;
    FileInfoMap shared = Folders({"a", "a\\Z", "a\\y", "a\\y\\k", "b", "C"});
    FileInfoMap hidden = Folders({"a\\m", "p"});
    ip_page->OnUserShare("usera", shared, hidden, table);
    return tab;
}

// Upper case sorts before lower case, so C precedes a and Z precedes y. The private m comes after
// the public y, and p after b, although plain name order would place m first within a. The plus
// signs rely on expand_new_shares being "yes".
const QStringList kMixedTree{"C", "a+", " Z", " y+", "  k", " m*", "b", "p*"};

// A name item can lead to folders of several shares, as when two users both share "Music", so the
// connection to the given share decides which one is meant. The result is a null Item when that
// share has no such folder.
Item FolderOf(const Item& i_share, const QString& i_path) {
    const Item name = d["user_share_folder_name"]->hasItem(Value(i_path));
    for (const Item& folder : name.items("user_share_folder")) {
        if (folder.isConnected(i_share))
            return folder;
    }
    return Item();
}

// Parent and child folders are joined through two link items rather than directly, and this walks
// across both to the parent's name. A top-level folder has no such link, the chain ends in an
// empty string, and folderLinks() reads that as having no parent.
QString ParentPathOf(const Item& i_folder) {
    return i_folder.hasItem("user_share_folder_parent")
        .hasItem("user_share_folder_child")
        .hasItem("user_share_folder")
        .hasItem("user_share_folder_name")
        .asString();
}

// The match is on the file name alone, without the folder, so tests that look up several downloads
// of one user give the files distinct names. A null Item means nothing was queued under that name.
Item DownloadOf(const QString& i_user, const QString& i_file) {
    const Item user = d["user"]->hasItem(Value(i_user));
    for (const Item& entry : user.items("download_entry")) {
        if (entry.hasItem("file_name").asString() == i_file)
            return entry;
    }
    return Item();
}

// A share folder's files as the search results' filter sees a folder of results.
class FolderAsResults : public ResultFilterFolder {
public:
    // Wraps store items of a share so that ResultFilter::ApplyToFolder() can run on the very files
    // the share tree shows. filterKeywordsAsInSearch() then compares both outcomes for one filter
    // text.
    FolderAsResults(const QString& i_text, QList<Item> i_files)
        : m_text(i_text), m_files(std::move(i_files)) {}
    QString folderText() const override { return m_text; }
    int fileCount() const override { return m_files.size(); }
    QString fileText(int i_file) const override {
        return m_files.at(i_file).hasItem("user_share_file_name").asString();
    }
    Item fileItem(int i_file) const override { return m_files.at(i_file); }
    // Only shown files are recorded, and they are appended. An object therefore serves for one
    // pass of the filter; a second pass would list the same names twice.
    void setFileShown(int i_file, bool i_shown) override {
        if (i_shown)
            shownFiles << fileText(i_file);
    }
    void setFolderShown(bool i_shown) override { folderShown = i_shown; }

    QStringList shownFiles;
    // Starts as false, so a folder the filter does not report at all counts as hidden.
    bool folderShown = false;

private:
    QString m_text;
    QList<Item> m_files;
};

// One sum over the share, folder, file, link, row and tab items. Tests take it before and after a
// tab's life, and an equal number means the tab brought no net growth in these types. It covers
// the whole store, so only the difference says anything.
quint64 StoreItemCount() {
    quint64 count = 0;
    for (const char* type : {"user_share", "user_share_folder", "user_share_file", "user_share_folder_parent",
                             "user_share_folder_child", "user_share_folder_node", "user_share_file_node",
                             "upload_share_tab", "user_share_tab"})
        count += d[type]->itemCount();
    return count;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, once for each row of the matching
// _data() slot, with cleanup() after each run. All tests share one client and one store, so
// whatever a test leaves behind is there for the next.
class TestSharesForm : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase() and kept for the whole run; page() reaches the shares page
    // through it.
    TransfersClient m_client;

    SharesForm* page() const { return m_client.shares(); }

    // Opens the user's tab and hands it a list as the answer to the request the tab sent.
    ShareForm* browse(const QString& i_user, FileInfoMap i_share, FileInfoMap i_private = {}) {
        // Opening the tab first is what makes the request that lets the list in. The maps are
        // taken by value so that callers can pass temporaries. A small share fits one slice of
        // 2000 rows, so its tree is complete on return; deepShareFromAPeer() has more rows and
        // must wait.
        ShareForm* tab = page()->OpenShareBrowse(i_user);
        AttributeTranslationTable table;
        page()->OnUserShare(i_user, i_share, i_private, table);
        return tab;
    }

    // Looks the user's share up afresh on each call, so a test can ask again after a change. The
    // Item is null once the share is gone or when none was stored.
    Item shareOf(const QString& i_user) const {
        return d["user"]->hasItem(Value(i_user)).hasItem("user_share");
    }

private slots:
    // start() returns an error text, empty on success, and comparing it with an empty string puts
    // that text into the test report. When this slot fails, Qt Test runs none of the tests.
    void initTestCase() { QCOMPARE(m_client.start(), QString()); }

    void cleanup() {
        // Closing index 0 until no tab is left avoids having to follow indexes that shift with
        // each removal.
        while (page()->tabControl()->count() > 0)
            page()->OnTabCloseRequested(0);
        // Deletions posted with deleteLater() wait for an event loop, and none runs between two
        // tests. Sending them here destroys the closed tabs before the next test opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The settings live in the shared store, so they go back to the values the other tests
        // take for granted. Tests that depend on a different value set it themselves at their
        // start.
        SetGlobal("show_privately_shared_files_in_shares", Value("yes"));
        SetGlobal("expand_new_shares", Value("yes"));
        SetGlobal("download_folders_on_double_click", Value("no"));
        // The load slice is not reset here; the tests that change it put it back to 50000
        // themselves.
        ShareTreeForm::setBuildSliceRows(2000);
    }

    void folderLinks_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("parents"); // "child>parent"
        QTest::addColumn<QStringList>("topLevel");
        // D\\E arrives without D. No parent is made up for it, so E counts as top level under its
        // full path, while C links to A\\B and not straight to A.
        QTest::newRow("backslashes") << QStringList{"A", "A\\B", "A\\B\\C", "D\\E"}
                                     << QStringList{"A\\B>A", "A\\B\\C>A\\B"} << QStringList{"A", "D\\E"};
        // A forward slash separates folders as well, and the path is stored as it came: the folder
        // is still found as "A/B".
        QTest::newRow("slashes") << QStringList{"A", "A/B"} << QStringList{"A/B>A"} << QStringList{"A"};
        QTest::newRow("no separator") << QStringList{"X"} << QStringList{} << QStringList{"X"};
    }
    void folderLinks() {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, parents);
        QFETCH(QStringList, topLevel);
        FileInfoMap map = Folders(paths);
        AttributeTranslationTable table;
        Item share = d["user_share"]->newItem();
        // The share is filled directly, without a tab or a request, so no closing tab removes it
        // afterwards and the test has to clean up itself.
        page()->CreateUserShareData(share, false, map, table);
        QStringList foundParents;
        QStringList foundTop;
        for (const QString& path : paths) {
            const Item folder = FolderOf(share, path);
            QVERIFY2(folder.isNotNull(), qPrintable(path));
            const QString parent = ParentPathOf(folder);
            if (parent.isEmpty())
                foundTop << path;
            else
                foundParents << path + ">" + parent;
        }
        // Sorted to match the expected pairs, which the data rows list in order. The top-level
        // names need no sorting because they follow the order of the paths.
        foundParents.sort();
        QCOMPARE(foundParents, parents);
        QCOMPARE(foundTop, topLevel);
        // The folders are gathered into a set first, since the files are reached through them:
        // files go first, then the folders, and the share last. In another order the way to the
        // remaining items would be lost.
        ItemSet folders = share.items("user_share_folder");
        folders.items("user_share_file").remove();
        folders.remove();
        share.remove();
    }

    void attributes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stored");
        QTest::newRow("bitrate") << 0 << 320 << "bitrate"
                                 << "320";
        QTest::newRow("length") << 1 << 61 << "length_seconds"
                                << "61";
        QTest::newRow("mode 0") << 2 << 0 << "bitrate_mode"
                                << "cbr";
        QTest::newRow("mode 1") << 2 << 1 << "bitrate_mode"
                                << "vbr";
        // A mode of 0 gives cbr, while 1 and 7 both give vbr, so the conversion tests for zero
        // rather than for one particular value.
        QTest::newRow("mode 7") << 2 << 7 << "bitrate_mode"
                                << "vbr";
        QTest::newRow("sample rate") << 4 << 44100 << "sample_rate"
                                     << "44100";
        QTest::newRow("bits") << 5 << 16 << "bits_per_sample"
                              << "16";
        // The empty type matches none of the five attribute names checked below, so for this row
        // each of them is expected to be missing.
        QTest::newRow("code 3 ignored") << 3 << 5 << ""
                                        << "";
        QTest::newRow("code 9 ignored") << 9 << 5 << ""
                                        << "";
    }
    void attributes() {
        QFETCH(int, code);
        QFETCH(int, value);
        QFETCH(QString, type);
        QFETCH(QString, stored);
        FileInfoMap map;
        map["Music"].insert(File("a.mp3", 10, {{code, value}}));
        AttributeTranslationTable table;
        Item share = d["user_share"]->newItem();
        page()->CreateUserShareData(share, false, map, table);
        // The folder holds a single file, so hasItem() cannot pick another one.
        const Item file = FolderOf(share, "Music").hasItem("user_share_file");
        QVERIFY(file.isNotNull());
        QCOMPARE(file.hasItem("file_size").asString(), QString("10"));
        // Besides the expected attribute this checks that the other four stayed away: a missing
        // item reads as an empty string. For code 0 with value 320, bitrate must be "320" and
        // sample_rate, for one, must be empty.
        for (const char* attribute :
             {"bitrate", "length_seconds", "bitrate_mode", "sample_rate", "bits_per_sample"})
            QCOMPARE(file.hasItem(attribute).asString(), type == attribute ? stored : QString());
        ItemSet folders = share.items("user_share_folder");
        folders.items("user_share_file").remove();
        folders.remove();
        share.remove();
    }

    void privateFolders_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("stored");
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("no") << "no" << false;
        // The setting is compared exactly; "YES" in capitals does not turn the private folders on.
        QTest::newRow("other") << "YES" << false;
    }
    void privateFolders() {
        QFETCH(QString, setting);
        QFETCH(bool, stored);
        SetGlobal("show_privately_shared_files_in_shares", Value(setting));
        // The private folder lies below a public one, although the two arrive in separate maps.
        // When it is stored, its parent link has to lead from the private list into the public
        // one.
        browse("usera", Folders({"Pub"}), Folders({"Pub\\Secret"}));
        const Item share = shareOf("usera");
        QVERIFY(FolderOf(share, "Pub").isNotNull());
        QVERIFY(!FolderOf(share, "Pub").isConnected("is_private"));
        const Item secret = FolderOf(share, "Pub\\Secret");
        // With the setting off the folder is left out of the store altogether, not merely hidden
        // in the tree.
        QCOMPARE(secret.isNotNull(), stored);
        if (stored) {
            QVERIFY(secret.isConnected("is_private"));
            QCOMPARE(ParentPathOf(secret), QString("Pub"));
        }
    }

    void openingTwiceReusesTheTab() {
        ShareForm* first = page()->OpenShareBrowse("usera");
        // The counter of open requests decides whether an arriving list is let in. It must stay at
        // 1 when the tab is opened a second time, so that a single answer settles it.
        QCOMPARE(page()->requestsOutstanding("usera"), 1);
        QCOMPARE(first->messageBrowser()->toPlainText(), QString("Requesting file list..."));
        QCOMPARE(page()->OpenShareBrowse("usera"), first);
        QCOMPARE(page()->tabControl()->count(), 1);
        QCOMPARE(page()->requestsOutstanding("usera"), 1);
        // A browse tab and an upload tab of one user stand side by side.
        UploadForm* upload = page()->OpenUploadBrowse("usera");
        QVERIFY(upload);
        QCOMPARE(page()->tabControl()->count(), 2);
        QCOMPARE(page()->tabControl()->tabText(1), QString("Upload to usera"));
    }

    void rebrowseReplacesTheTab() {
        ShareForm* old = browse("usera", Folders({"A"}));
        const Item oldShare = shareOf("usera");
        QVERIFY(oldShare.isNotNull());
        // This second tab makes the position visible: the old tab is at index 0 and userb at 1.
        // After the replacement userb has moved to 0 and the new tab stands at 1, so it was added
        // at the end.
        page()->OpenShareBrowse("userb");
        // The guard turns null when the tab is destroyed, which is how the test can tell after the
        // old pointer is of no use.
        QPointer<ShareForm> gone(old);
        old->OnActionBarTriggered(old, "rebrowse_user");
        // The old share goes at once, before any answer to the new request has come.
        QVERIFY(shareOf("usera").isNull());
        QCOMPARE(page()->tabControl()->count(), 2);
        QCOMPARE(page()->tabControl()->tabText(1), QString("usera"));
        ShareForm* fresh = page()->browseTabOf("usera");
        QVERIFY(fresh && fresh != old);
        QCOMPARE(page()->tabControl()->widget(1), fresh);
        QCOMPARE(page()->requestsOutstanding("usera"), 1);
        // The old tab started its own replacement from inside its handler. Its posted deletion is
        // sent by hand here, because no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
    }

    // A list is stored a slice per turn: the window goes on meanwhile, and at the end every folder
    // and file is there.
    void bigListFilledAcrossTurns() {
        SetGlobal("expand_new_shares", Value("no"));
        FileInfoMap map;
        QStringList tops;
        for (int f = 0; f < 200; ++f) {
            // Ten values of f share one top folder. Those divisible by ten are the top itself and
            // the rest lie below it, so f = 35 gives Top3\\Sub35 and f = 30 gives Top3. That makes
            // 20 tops and 180 subfolders, with 1,000 files in all.
            const std::string top = "Top" + std::to_string(f / 10);
            const std::string path = f % 10 == 0 ? top : top + "\\Sub" + std::to_string(f);
            for (int i = 0; i < 5; ++i)
                map[path].insert(File("file" + std::to_string(i) + ".mp3"));
        }
        SharesForm::setLoadSliceEntries(60);
        ShareForm* tab = page()->OpenShareBrowse("usera");
        AttributeTranslationTable table;
        FileInfoMap none;
        page()->OnUserShare("usera", map, none, table);
        // The list has been handed over but is not yet stored in full, and until it is the tree
        // stays hidden.
        QVERIFY(page()->isLoading("usera"));
        QVERIFY(tab->folderTree()->isHidden());
        int turns = 0;
        // The limit of 1000 turns ends the loop if the loading ever stops advancing, so the test
        // fails instead of hanging.
        while (page()->isLoading("usera") && turns < 1000) {
            QCoreApplication::processEvents();
            ++turns;
        }
        // Put back before the checks that follow, since a failing check leaves the function at
        // once. At 60 entries a slice the 1,200 entries need about 20 turns, so the bound of 10
        // below leaves room for several slices in one turn.
        SharesForm::setLoadSliceEntries(50000);
        // 1,200 entries at 60 a slice.
        QVERIFY2(turns >= 10, qPrintable(QString::number(turns)));
        QVERIFY(!page()->isLoading("usera"));
        // The 200 folders fit one slice of rows, so the tree is already complete when the loading
        // ends.
        QVERIFY(!tab->folderTree()->isHidden());
        QCOMPARE(AllRows(tab->folderTree()).size(), 200);
        QCOMPARE(tab->folderTree()->topLevelItemCount(), 20);
        const Item share = shareOf("usera");
        QCOMPARE(share.itemCount("user_share_folder"), quint64(200));
        quint64 files = 0;
        for (const Item& folder : share.items("user_share_folder"))
            files += folder.itemCount("user_share_file");
        QCOMPARE(files, quint64(1000));
        QCOMPARE(ParentPathOf(FolderOf(share, "Top3\\Sub35")), QString("Top3"));
    }

    // Closing the tab while its list is stored stops the storing and leaves nothing of it.
    void closingWhileLoadingLeavesNothing() {
        const quint64 before = StoreItemCount();
        FileInfoMap map;
        for (int f = 0; f < 50; ++f)
            map["Folder" + std::to_string(f)].insert(File("a.mp3"));
        // 50 folders with one file each are 100 entries, far more than one slice of 10, so the
        // list is certain to be unfinished when the tab is closed.
        SharesForm::setLoadSliceEntries(10);
        ShareForm* tab = page()->OpenShareBrowse("usera");
        AttributeTranslationTable table;
        FileInfoMap none;
        page()->OnUserShare("usera", map, none, table);
        QVERIFY(page()->isLoading("usera"));
        page()->OnTabCloseRequested(page()->tabControl()->indexOf(tab));
        SharesForm::setLoadSliceEntries(50000);
        QVERIFY(!page()->isLoading("usera"));
        // Gives a slice that might still be scheduled its chance to run. It must neither touch the
        // closed tab nor add items, which the count at the end would show.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shareOf("usera").isNull());
        QCOMPARE(StoreItemCount(), before);
    }

    // Before any share came, the toolbar's actions answer; browsing again asks again.
    void actionsBeforeAShare_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("waiting") << "";
        QTest::newRow("failed connection") << "failed";
        QTest::newRow("empty share") << "empty";
    }
    void actionsBeforeAShare() {
        QFETCH(QString, answer);
        ShareForm* tab = page()->OpenShareBrowse("usera");
        if (answer == "failed") {
            // The signal is raised by hand in place of a real failed connection. "P" is the
            // connection type that concerns a browse tab; connectionFailure() covers the others.
            emit peerMessenger->ConnectionToUserFailed("usera", "P");
        } else if (answer == "empty") {
            AttributeTranslationTable table;
            FileInfoMap none;
            FileInfoMap nothing;
            page()->OnUserShare("usera", none, nothing, table);
        }
        // A failure leaves the request counted: a late answer is still let in.
        QCOMPARE(page()->requestsOutstanding("usera"), answer == "empty" ? 0 : 1);
        {
            // An empty share can be saved; without one there is nothing to save.
            DialogScript cancel({"save"});
            emit m_client.actionBar()->actionTriggered(tab, "save_to_file");
            // The script names the save dialog without a path, which acts as a cancel. One entry
            // in the transcript means the dialog was opened, none that the action was ignored.
            QCOMPARE(cancel.transcript().size(), answer == "empty" ? 1 : 0);
        }
        // A new browse of an answered tab without a share asks again in a fresh tab.
        ShareForm* again = page()->OpenShareBrowse("usera");
        // Still one tab, whether the call reused the old one or put a new one in its place.
        QCOMPARE(page()->tabControl()->count(), 1);
        // One in all three cases: the waiting tab keeps its request, the empty share starts again
        // from 0, and the failed one still had 1 counted, which the new tab does not raise to 2.
        QCOMPARE(page()->requestsOutstanding("usera"), 1);
        // A tab still waiting for its answer is reused. Once a failure or an empty list has
        // answered it, a fresh tab takes its place.
        QCOMPARE(again == tab, answer.isEmpty());
        // The toolbar reaches the tab before any share: Re-Browse asks again.
        QPointer<ShareForm> old(again);
        emit m_client.actionBar()->actionTriggered(again, "rebrowse_user");
        ShareForm* fresh = page()->browseTabOf("usera");
        QVERIFY(fresh && fresh != again);
        QCOMPARE(page()->requestsOutstanding("usera"), 1);
        QCOMPARE(page()->tabControl()->count(), 1);
        // Without a share the export asks for no file, and the expand actions change nothing.
        DialogScript script({});
        emit m_client.actionBar()->actionTriggered(fresh, "save_to_file");
        emit m_client.actionBar()->actionTriggered(fresh, "expand_all");
        // The script expects no dialog, so an empty transcript shows that neither action opened
        // one.
        QVERIFY(script.transcript().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
    }

    // The empty page says how to browse; the line goes with the first tab and comes back after the
    // last.
    void emptyPageHint() {
        // isHidden() tells whether the widget itself was hidden, whatever its window does.
        // isVisible() would be false for a widget in a window that is not on screen and could not
        // be used here.
        QVERIFY(!page()->emptyHint()->isHidden());
        QCOMPARE(
            page()->emptyHint()->text(),
            QString("To browse a user's files, right-click the user and choose \"Browse user's files\"."));
        QCOMPARE(page()->emptyHint()->textFormat(), Qt::PlainText);
        page()->OpenShareBrowse("usera");
        QVERIFY(page()->emptyHint()->isHidden());
        QVERIFY(!page()->tabControl()->isHidden());
        page()->OnTabCloseRequested(0);
        QVERIFY(!page()->emptyHint()->isHidden());
    }

    // The folder tree keeps 400 pixels and the file list takes the rest of the tab as shown.
    void splitFollowsTheShownWidth() {
        // A splitter gets its real sizes only from the layout of a shown window, so this test has
        // to show one and wait for it.
        QWidget* window = page()->window();
        window->resize(1000, 690);
        window->show();
        ShareForm* tab = browse("usera", Folders({"A"}));
        QTRY_VERIFY(tab->isVisible());
        QSplitter* splitter = tab->findChild<QSplitter*>("splitter");
        QVERIFY(splitter);
        // Waits until the layout has given the splitter most of the 1000 pixels. Before that its
        // sizes say nothing about how the width is divided.
        QTRY_VERIFY(splitter->width() > 800);
        QTRY_COMPARE(splitter->sizes().value(0), 400);
        // The file list has the rest of the width (the handle takes at most its own width).
        QVERIFY(splitter->sizes().value(1) >= splitter->width() - 400 - splitter->handleWidth());
        window->hide();
    }

    void treeAndExpandLevels() {
        ShareForm* tab = browse("usera", Folders({"A", "A\\B", "A\\B\\C", "D\\E"}));
        QTreeWidget* tree = tab->folderTree();
        QVERIFY(!tree->isHidden());
        QVERIFY(tab->messageBrowser()->isHidden());
        // A row shows the last part of its path, so the orphan D\\E appears at the top as E.
        QCOMPARE(RowTexts(tree), (QStringList{"A", "E"}));
        // Depth counts from 0 at the top: A is 0, B is 1 and C is 2.
        QCOMPARE(tab->maxDepth(), 2);
        // The level starts at 0 even though the new share was expanded on arrival. The presses
        // lead to 1 and 2, and the third stays at 2 because that is the deepest level of this
        // share.
        tab->OnActionBarTriggered(tab, "expand_level");
        QCOMPARE(TransfersClient::widgetActionText(tab, "expand_level"), QString("Expand Level [1]"));
        tab->OnActionBarTriggered(tab, "expand_level");
        QCOMPARE(TransfersClient::widgetActionText(tab, "expand_level"), QString("Expand Level [2]"));
        tab->OnActionBarTriggered(tab, "expand_level");
        QCOMPARE(tab->expandLevel(), 2);
        QCOMPARE(TransfersClient::widgetActionText(tab, "expand_level"), QString("Expand Level [2]"));
        tab->OnActionBarTriggered(tab, "collapse_all");
        QCOMPARE(tab->expandLevel(), 0);
        // At level 0 the text carries no number in brackets.
        QCOMPARE(TransfersClient::widgetActionText(tab, "expand_level"), QString("Expand Level"));
        QVERIFY(!tree->topLevelItem(0)->isExpanded());
        // A report for another widget is not this tab's.
        tab->OnActionBarTriggered(nullptr, "expand_all");
        QVERIFY(!tree->topLevelItem(0)->isExpanded());
    }

    void folderOrder_data() {
        QTest::addColumn<QStringList>("shared");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("order");
        // The private a comes after the public b, so being private outweighs the name.
        QTest::newRow("public first") << QStringList{"b"} << QStringList{"a"} << QStringList{"b", "a"};
        // In a case-sensitive comparison "B" is smaller than "a"; ignoring case would turn the two
        // around.
        QTest::newRow("case-sensitive") << QStringList{"a", "B"} << QStringList{} << QStringList{"B", "a"};
    }
    void folderOrder() {
        QFETCH(QStringList, shared);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, order);
        ShareForm* tab = browse("usera", Folders(shared), Folders(hidden));
        QCOMPARE(RowTexts(tab->folderTree()), order);
        for (int i = 0; i < tab->folderTree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tab->folderTree()->topLevelItem(i);
            // The icon is the lock of a private folder. These paths have a single part, so the row
            // text can be looked up directly among the hidden paths.
            QCOMPARE(!row->icon(0).isNull(), hidden.contains(row->text(0)));
        }
    }

    void filter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("rock") << "rock"
                              << "Rock" << QStringList{"Pop"} << QStringList{"live one.mp3", "x.mp3"};
        // Nothing is hidden: Rock has live one.mp3, Live matches by its name and Pop has p3
        // live.mp3. In Rock itself only the matching file stays in the list.
        QTest::newRow("live") << "live"
                              << "Rock" << QStringList{} << QStringList{"live one.mp3"};
        // Live goes because its name holds the excluded word, and its list empties although it is
        // still the current row. Rock keeps x.mp3, and Pop keeps p1.mp3 and p2.mp3, so both stay.
        QTest::newRow("-live") << "-live"
                               << "Live" << QStringList{"Live"} << QStringList{};
        // A folder counts its own files only. Pop has three, while Rock has two and would reach
        // three just by adding the one in Live, so Rock is hidden.
        QTest::newRow("mfif:3") << "mfif:3"
                                << "Pop" << QStringList{"Live", "Rock"}
                                << QStringList{"p1.mp3", "p2.mp3", "p3 live.mp3"};
        QTest::newRow("empty") << ""
                               << "Live" << QStringList{} << QStringList{"a.mp3"};
    }
    void filter() {
        QFETCH(QString, filter);
        QFETCH(QString, current);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, files);
        FileInfoMap map;
        map["Rock"] = {File("x.mp3"), File("live one.mp3")};
        map["Rock\\Live"] = {File("a.mp3")};
        map["Pop"] = {File("p1.mp3"), File("p2.mp3"), File("p3 live.mp3")};
        ShareForm* tab = browse("usera", map);
        QTreeWidget* tree = tab->folderTree();
        // The folder is chosen before the filter is typed, so the test covers the refresh of a
        // list already on display.
        tree->setCurrentItem(RowNamed(tree, current));
        tab->filterEdit()->setText(filter);
        QStringList hiddenRows;
        for (QTreeWidgetItem* row : AllRows(tree)) {
            if (row->isHidden())
                hiddenRows << row->text(0);
        }
        hiddenRows.sort();
        QCOMPARE(hiddenRows, hidden);
        QCOMPARE(ListedFiles(tab->fileList()), files);
        // Each listed row has its node item; no other file has one.
        QCOMPARE(int(d["user_share_file_node"]->itemCount()), files.size());
    }

    // Every word and keyword of the filter language keeps the same folders and files in the share
    // tree as in the search results.
    void filterKeywordsAsInSearch_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("files"); // empty: the folder is hidden
        // Loud song has 5,000,000 bytes at 320 cbr, quiet song 1,000,000 at 128 vbr, and intro.ogg
        // 3,000,000 bytes and no attributes. The expected files below follow from these values.
        const QStringList all{"intro.ogg", "loud song.mp3", "quiet song.mp3"};
        QTest::newRow("word") << "SONG" << QStringList{"loud song.mp3", "quiet song.mp3"};
        QTest::newRow("excluded word") << "song -QUIET" << QStringList{"loud song.mp3"};
        // The words may be met in different places: rock by the folder name and ogg by the file
        // name. The songs have no "ogg" and drop out.
        QTest::newRow("word in the folder name") << "rock ogg" << QStringList{"intro.ogg"};
        QTest::newRow("excluded folder name") << "-rock" << QStringList{};
        // intro.ogg has no bitrate mode, so neither this row nor the next one lists it; a missing
        // attribute does not count as a match.
        QTest::newRow("isvbr") << "isvbr" << QStringList{"quiet song.mp3"};
        QTest::newRow("iscbr") << "iscbr" << QStringList{"loud song.mp3"};
        // 320 reaches the minimum and 128 does not. Without a bitrate intro.ogg fails as well.
        QTest::newRow("mbr") << "mbr:200" << QStringList{"loud song.mp3"};
        QTest::newRow("minbitrate") << "minbitrate:100" << QStringList{"loud song.mp3", "quiet song.mp3"};
        // The number is in units of about a million bytes: the files with 3,000,000 and 5,000,000
        // bytes pass 2, the one with 1,000,000 does not. With 4 in the next row only the largest
        // is left.
        QTest::newRow("mfs") << "mfs:2" << QStringList{"intro.ogg", "loud song.mp3"};
        QTest::newRow("minfilesize") << "minfilesize:4" << QStringList{"loud song.mp3"};
        QTest::newRow("mfif met") << "mfif:3" << all;
        QTest::newRow("mfif missed") << "mfif:4" << QStringList{};
        QTest::newRow("minfilesinfolder with a word")
            << "minfilesinfolder:2 song" << QStringList{"loud song.mp3", "quiet song.mp3"};
        // The minimum applies to the files that pass the rest of the filter. The folder has three
        // files but only intro.ogg matches the word, and one is below 2, so the folder is hidden.
        QTest::newRow("mfif missed with a word") << "mfif:2 intro" << QStringList{};
        // Both conditions must hold for the same file. The vbr file is the quiet one and the loud
        // one is cbr, so nothing is left.
        QTest::newRow("keyword and word") << "isvbr loud" << QStringList{};
    }
    void filterKeywordsAsInSearch() {
        QFETCH(QString, filter);
        QFETCH(QStringList, files);
        FileInfoMap map;
        map["Rock"] = {File("loud song.mp3", 5000000, {{0, 320}, {2, 0}}),
                       File("quiet song.mp3", 1000000, {{0, 128}, {2, 1}}), File("intro.ogg", 3000000)};
        ShareForm* tab = browse("usera", map);
        QTreeWidget* tree = tab->folderTree();
        QTreeWidgetItem* row = RowNamed(tree, "Rock");
        QVERIFY(row);
        tree->setCurrentItem(row);
        tab->filterEdit()->setText(filter);
        // An empty expected list also means that the row is hidden, so the one column serves both
        // checks.
        QCOMPARE(!row->isHidden(), !files.isEmpty());
        QCOMPARE(ListedFiles(tab->fileList()), files);

        // The second half runs the same text through the parser and filter of the search results,
        // on the same store items, and expects the same outcome.
        FilterParser parser;
        parser.Parse(filter);
        QList<Item> folderFiles;
        for (const Item& file : tab->folderOfRow(row).items("user_share_file"))
            folderFiles << file;
        // Without this check a folder with no files could satisfy the rows that expect nothing,
        // and the comparison would prove little.
        QCOMPARE(folderFiles.size(), 3);
        FolderAsResults results("Rock", folderFiles);
        QCOMPARE(ResultFilter::ApplyToFolder(parser, results), !files.isEmpty());
        QCOMPARE(results.folderShown, !files.isEmpty());
        // The file marks are compared only for a shown folder; for a hidden one the hidden state
        // is the whole result.
        if (results.folderShown) {
            results.shownFiles.sort();
            QCOMPARE(results.shownFiles, files);
        }
    }

    // Names outside plain ASCII match as the filter's text comparison matches them: folded case
    // beyond ASCII, and a name cut at a NUL byte.
    void filterFoldsCaseBeyondAscii_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("word with umlaut")
            << QString::fromUtf8("ÄRGER") << QStringList{"Jazz", "Pop", "Ärzte"};
        // The second file in Rock starts with the Kelvin sign, U+212A, which folds to a plain k. A
        // comparison of ASCII letters alone would miss it.
        QTest::newRow("kelvin sign") << "kelvin" << QStringList{"Jazz", "Pop", "Ärzte"};
        // Pop has a file named "a", a NUL and then "live.mp3". Text after the NUL does not take
        // part in the match, so the word is found nowhere and each of the four folders is hidden.
        QTest::newRow("after a NUL") << "live" << QStringList{"Jazz", "Pop", "Rock", "Ärzte"};
        QTest::newRow("ascii case") << "strasse" << QStringList{"Jazz", "Rock", "Ärzte"};
        QTest::newRow("folder name") << QString::fromUtf8("ärz") << QStringList{"Jazz", "Pop", "Rock"};
        QTest::newRow("excluded folder") << QString::fromUtf8("-ärzte") << QStringList{"Ärzte"};
        // Only the file with the Kelvin sign contains "elvin", and the excluded word matches that
        // same file through folding. No file is left in any folder.
        QTest::newRow("excluded file word") << "-kelvin elvin" << QStringList{"Jazz", "Pop", "Rock", "Ärzte"};
    }
    void filterFoldsCaseBeyondAscii() {
        QFETCH(QString, filter);
        QFETCH(QStringList, hidden);
        FileInfoMap map;
        // The literal is split because a hex escape takes in as many hex digits as follow it: in
        // one piece, the e of "elvin" would become part of \xaa.
        map["Rock"] = {File("\xc3\x84rger.mp3"), File("\xe2\x84\xaa"
                                                      "elvin.mp3")};
        // The length of 10 is given because building a string from the bare literal would stop at
        // the NUL and keep just "a".
        map["Pop"] = {File(std::string("a\0live.mp3", 10)), File("STRASSE.mp3")};
        map["Jazz"] = {File("plain.mp3")};
        map["\xc3\x84rzte"] = {File("x.mp3")};
        ShareForm* tab = browse("usera", map);
        tab->filterEdit()->setText(filter);
        QStringList hiddenRows;
        for (QTreeWidgetItem* row : AllRows(tab->folderTree())) {
            if (row->isHidden())
                hiddenRows << row->text(0);
        }
        hiddenRows.sort();
        // Both lists are sorted by the same rule, so it does not matter where the names with an
        // umlaut fall.
        hidden.sort();
        QCOMPARE(hiddenRows, hidden);
    }

    // Plain ASCII file names match in any case, on a first keystroke and a later one alike.
    void filterMatchesFileNamesInAnyCase_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("shown");
        QTest::newRow("lower word") << "song" << true;
        QTest::newRow("upper word") << "SONG" << true;
        QTest::newRow("two words") << "loud sOng" << true;
        // The first file has both words and is excluded by the second; Quiet.mp3 lacks "song".
        // With no file left the folder is hidden.
        QTest::newRow("word excluded") << "song -loud" << false;
        QTest::newRow("word in no name") << "silent" << false;
        // Whichever order the names are kept in, one of these spans two of them.
        QTest::newRow("across names one way") << "mp3quiet" << false;
        QTest::newRow("across names the other way") << "mp3loud" << false;
    }
    void filterMatchesFileNamesInAnyCase() {
        QFETCH(QString, filter);
        QFETCH(bool, shown);
        FileInfoMap map;
        map["Blues"] = {File("LOUD Song.mp3"), File("Quiet.mp3")};
        ShareForm* tab = browse("usera", map);
        QTreeWidgetItem* row = tab->folderTree()->topLevelItem(0);
        // The second round repeats the text after a clear. Anything the tab keeps from the first
        // round for speed must then lead to the same answer, and clearing must bring the row back
        // both times.
        for (int keystroke = 0; keystroke < 2; ++keystroke) {
            tab->filterEdit()->setText(filter);
            QCOMPARE(!row->isHidden(), shown);
            tab->filterEdit()->clear();
            QVERIFY(!row->isHidden());
        }
    }

    void fileListShowsSizesAndAttributes() {
        FileInfoMap map;
        map["Music"] = {File("a.mp3", 1234567, {{0, 320}, {1, 61}}), File("empty.txt", 0)};
        ShareForm* tab = browse("usera", map);
        tab->folderTree()->setCurrentItem(tab->folderTree()->topLevelItem(0));
        QTreeWidget* list = tab->fileList();
        QCOMPARE(list->topLevelItemCount(), 2);
        // The size is shown with thousands separators, and 61 seconds become 1m1s in the next
        // column.
        QCOMPARE(list->topLevelItem(0)->text(1), QString("1,234,567"));
        QCOMPARE(list->topLevelItem(0)->text(2), QString("320kbps, 1m1s"));
        // A size of 0 leaves the column blank instead of showing a zero.
        QCOMPARE(list->topLevelItem(1)->text(1), QString());
        // A folder change takes the rows' node items with them.
        tab->folderTree()->setCurrentItem(nullptr);
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(int(d["user_share_file_node"]->itemCount()), 0);
    }

    void listsOnlyAnswerRequests() {
        ShareForm* tab = browse("usera", Folders({"A", "A\\B"}));
        const Item share = shareOf("usera");
        QCOMPARE(page()->requestsOutstanding("usera"), 0);
        // Choosing B puts a file row on display, so the test can see that the refused lists leave
        // it usable.
        tab->folderTree()->setCurrentItem(RowNamed(tab->folderTree(), "B"));
        // A second, unrequested list changes nothing: the rows and their downloads stay.
        AttributeTranslationTable table;
        FileInfoMap other = Folders({"Z"});
        FileInfoMap none;
        page()->OnUserShare("usera", other, none, table);
        QCOMPARE(shareOf("usera"), share);
        QVERIFY(FolderOf(share, "Z").isNull());
        // Handing another share straight to the tab is refused too: it stays with the one it
        // already shows.
        tab->SetShare(d["user_share"]->newItem());
        QCOMPARE(RowTexts(tab->folderTree()), QStringList{"A"});
        QCOMPARE(tab->share(), share);
        tab->fileList()->topLevelItem(0)->setSelected(true);
        tab->OnDownloadFile();
        const Item download = DownloadOf("usera", "f.mp3");
        QVERIFY(download.isNotNull());
        // The entry keeps the peer's full path with its own separator, since that is the name the
        // peer knows the folder by.
        QCOMPARE(download.hasItem("remote_folder").asString(), QString("A\\B"));
        // Marks a file that was chosen by itself. Files that come with a folder lack this link, as
        // folderDownload() checks.
        QVERIFY(download.isConnected("single_download"));
        QVERIFY(!tab->fileList()->topLevelItem(0)->icon(0).isNull());
        // A list for a user without a tab is not kept either.
        page()->OnUserShare("nobody", other, none, table);
        QVERIFY(shareOf("nobody").isNull());
    }

    void connectionFailure_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("shown");
        QTest::newRow("messaging") << "usera"
                                   << "P" << true;
        QTest::newRow("file") << "usera"
                              << "F" << false;
        QTest::newRow("distributed") << "usera"
                                     << "D" << false;
        QTest::newRow("other user") << "userb"
                                    << "P" << false;
    }
    void connectionFailure() {
        QFETCH(QString, user);
        QFETCH(QString, type);
        QFETCH(bool, shown);
        SetGlobal("listening_port", Value(2234));
        ShareForm* tab = page()->OpenShareBrowse("usera");
        // Raised twice on purpose: the message must appear once, which the count below shows. For
        // another user or connection type it must not appear at all, and the tab still counts as
        // waiting.
        emit peerMessenger->ConnectionToUserFailed(user, type);
        emit peerMessenger->ConnectionToUserFailed(user, type);
        const QString text = tab->messageBrowser()->toPlainText();
        QCOMPARE(text.count("could not be successfully formed"), shown ? 1 : 0);
        QCOMPARE(tab->isAnswered(), shown);
        if (!shown)
            return;
        const QString address = PortTestPageAddress(2234).toString();
        QVERIFY(address.endsWith("/porttest.php?port=2234"));
        // The address is compared in its escaped form because toHtml() returns markup, where
        // characters such as an ampersand are written as entities.
        QVERIFY(tab->messageBrowser()->toHtml().contains(address.toHtmlEscaped()));
        // Forgets addresses opened earlier, so the comparison below sees nothing but this click.
        m_client.opener().clear();
        emit tab->messageBrowser()->anchorClicked(QUrl(address));
        QCOMPARE(m_client.opener().opened(), QList<QUrl>{QUrl(address)});
        // A share that arrives later is still shown.
        AttributeTranslationTable table;
        FileInfoMap map = Folders({"A"});
        FileInfoMap none;
        // The failure did not take back the request, so this late list still finds one open and is
        // accepted.
        page()->OnUserShare("usera", map, none, table);
        QCOMPARE(RowTexts(tab->folderTree()), QStringList{"A"});
    }

    void emptyShare() {
        ShareForm* tab = browse("usera", {});
        QVERIFY(tab->messageBrowser()->toPlainText().contains(
            "No files returned. The user is either not sharing any files, or is sharing all of their files "
            "privately."));
        QVERIFY(tab->folderTree()->isHidden());
        // The tab already has its answer. A connection that fails afterwards must not replace the
        // text about the empty share.
        emit peerMessenger->ConnectionToUserFailed("usera", "P");
        QVERIFY(!tab->messageBrowser()->toPlainText().contains("could not be successfully formed"));
    }

    void browseToFolder_data() {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("selected");
        QTest::newRow("pending") << QStringList{"A\\B"} << "B";
        // Calls made before the share arrives are remembered, one at a time: a later one replaces
        // the earlier. In the second row E ends up selected and B is not visited.
        QTest::newRow("later call wins") << QStringList{"A\\B", "D\\E"} << "E";
        QTest::newRow("not in share") << QStringList{"Q"} << "";
    }
    void browseToFolder() {
        QFETCH(QStringList, calls);
        QFETCH(QString, selected);
        // New shares stay collapsed here, so choosing B shows that a folder is found even when its
        // parent is not open.
        SetGlobal("expand_new_shares", Value("no"));
        ShareForm* tab = page()->OpenShareBrowse("usera");
        for (const QString& call : calls)
            tab->BrowseToFolder(call);
        AttributeTranslationTable table;
        FileInfoMap map = Folders({"A", "A\\B", "D\\E"});
        FileInfoMap none;
        page()->OnUserShare("usera", map, none, table);
        QTreeWidgetItem* current = tab->folderTree()->currentItem();
        QCOMPARE(current ? current->text(0) : QString(), selected);
        if (current)
            QCOMPARE(ListedFiles(tab->fileList()), QStringList{"f.mp3"});
        // Once shown, a call selects at once.
        tab->BrowseToFolder("A");
        QCOMPARE(tab->folderTree()->currentItem()->text(0), QString("A"));
    }

    // A folder whose name is not UTF-8 is found by its bytes, beside one whose UTF-8 text looks alike.
    void browseToFolderByBytes() {
        SetGlobal("expand_new_shares", Value("no"));
        // The byte E9 is é in Latin-1 but not valid UTF-8 by itself, so turning this name into a
        // QString would lose it. The second name spells the same letter in UTF-8 as C3 A9. Only
        // the raw bytes tell the two apart.
        const std::string latin = "Caf\xe9";
        const std::string utf8 = "Caf\xc3\xa9";
        ShareForm* tab = page()->OpenShareBrowse("usera");
        tab->BrowseToFolderBytes(latin + "\\Live");
        FileInfoMap map;
        for (const std::string& top : {latin, utf8}) {
            // Indexing alone creates the key, so the top folder exists without files.
            map[top];
            map[top + "\\Live"].insert(File("f.mp3"));
        }
        AttributeTranslationTable table;
        FileInfoMap none;
        page()->OnUserShare("usera", map, none, table);
        QTreeWidgetItem* current = tab->folderTree()->currentItem();
        QVERIFY(current);
        QCOMPARE(ShareTreeForm::folderPath(tab->folderOfRow(current)), latin + "\\Live");
        tab->BrowseToFolderBytes(utf8);
        QCOMPARE(ShareTreeForm::folderPath(tab->folderOfRow(tab->folderTree()->currentItem())), utf8);
    }

    // A folder far down the tree is scrolled to the top of the view as it is selected.
    void browseToFolderScrollsTheRowToTheTop() {
        QStringList paths;
        for (int i = 0; i < 400; ++i)
            paths << QString("F%1").arg(i, 3, 10, QChar('0'));
        // Positions of rows exist only in a tree that is laid out on screen, so the page and then
        // the tab are brought to the front before anything is measured.
        m_client.tabs()->setCurrentWidget(page());
        ShareForm* tab = browse("usera", Folders(paths));
        page()->tabControl()->setCurrentWidget(tab);
        QTreeWidget* tree = tab->folderTree();
        QVERIFY(QTest::qWaitForWindowExposed(tree->window()));
        tab->BrowseToFolder("F100");
        QTreeWidgetItem* row = tree->currentItem();
        QVERIFY(row);
        QCOMPARE(row->text(0), QString("F100"));
        // F100 is the row at index 100, so it reaches the upper edge only by scrolling. The first
        // row must then lie above the visible area.
        QCOMPARE(tree->visualItemRect(row).top(), 0);
        QVERIFY(tree->visualItemRect(tree->topLevelItem(0)).bottom() < 0);
    }

    void folderDownload_data() {
        QTest::addColumn<bool>("paused");
        QTest::newRow("download") << false;
        QTest::newRow("queue paused") << true;
    }
    void folderDownload() {
        QFETCH(bool, paused);
        FileInfoMap map;
        // The capital letters in b.INI show that the excluded extension is recognised in any case.
        map["Pop"] = {File("a.mp3"), File("b.INI")};
        map["Pop\\Live"] = {File("c.mp3")};
        map["Pop\\Live\\Best"] = {File("d.mp3")};
        ShareForm* tab = browse("usera", map);
        QTreeWidget* tree = tab->folderTree();
        tree->setCurrentItem(RowNamed(tree, "Pop"));
        tree->topLevelItem(0)->setSelected(true);
        if (paused)
            tab->OnQueueFolderPaused();
        else
            tab->OnDownloadFolder();
        // The second value is the local subfolder. Up to one level below Pop it is the path from
        // Pop on; for Pop\\Live\\Best only the last two parts remain, which gives /Live/Best.
        const QList<QPair<QString, QString>> expected{
            {"a.mp3", "/Pop"}, {"c.mp3", "/Pop/Live"}, {"d.mp3", "/Live/Best"}};
        for (const auto& file : expected) {
            const Item entry = DownloadOf("usera", file.first);
            QVERIFY2(entry.isNotNull(), qPrintable(file.first));
            // The subfolder is worked out from the stored remote folder and save level, so this
            // checks that the entry holds what is needed to place the file later.
            QCOMPARE(DownloadSubfolders(entry.hasItem("remote_folder").asStdString(),
                                        entry.hasItem("subfolder_save_level").asInt(), std::string()),
                     file.second);
            QVERIFY(!entry.isConnected("single_download"));
            QCOMPARE(entry.hasItem("download_entry_status").asString(),
                     paused ? QString("paused") : QString("queued"));
        }
        QVERIFY(DownloadOf("usera", "b.INI").isNull());
        // The listed rows of the chosen folder carry the icon; the excluded file's does not.
        QTreeWidget* list = tab->fileList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            QCOMPARE(!list->topLevelItem(i)->icon(0).isNull(), list->topLevelItem(i)->text(0) == "a.mp3");
        // A single file download keeps the excluded extension.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == "b.INI");
        tab->OnDownloadFile();
        QVERIFY(DownloadOf("usera", "b.INI").isNotNull());
        // The queue is shared by the whole run. Entries left in it would be found by DownloadOf()
        // in the next data row.
        transferQueueManager->removeDownloads(d["user"]->hasItem(Value("usera")).items("download_entry"));
    }

    void hostileNamesStayInTheDownloadFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("dot dot") << ".."
                                 << "..";
        QTest::newRow("climbing") << "a\\..\\..\\x"
                                  << "..\\..\\y";
        QTest::newRow("absolute") << "/etc"
                                  << "/etc/passwd";
        // The NUL is added as a character because inside a literal it would end the text at that
        // point.
        QTest::newRow("nul") << QString("n") + QChar(0) + "ul" << QString("f") + QChar(0) + "x";
        QTest::newRow("long") << QString(300, 'l') << QString(300, 'm');
    }
    void hostileNamesStayInTheDownloadFolder() {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        FileInfoMap map;
        map[folder.toStdString()] = {File(file.toStdString())};
        ShareForm* tab = browse("usera", map);
        tab->folderTree()->topLevelItem(0)->setSelected(true);
        tab->OnDownloadFolder();
        // The share has one file, so the set holds exactly one entry and item() is unambiguous.
        const Item entry = d["user"]->hasItem(Value("usera")).items("download_entry").item();
        QVERIFY(entry.isNotNull());
        const QString local =
            DownloadSubfolders(entry.hasItem("remote_folder").asStdString(),
                               entry.hasItem("subfolder_save_level").asInt(), std::string());
        const QString base = QDir::cleanPath(m_client.downloadFolder());
        // The full path is put together from the same parts as a download and then cleaned, which
        // resolves each ".." in it. A name that climbs out would leave a path that no longer
        // starts with the base.
        const QString path = QDir::cleanPath(base + "/" + local + "/" + SafeLocalName(file.toStdString()));
        // The slash after the base matters: without it a sibling such as "downloads2" would pass
        // for something inside "downloads".
        QVERIFY2(path.startsWith(base + "/"), qPrintable(path));
        QVERIFY(!local.contains(QChar(0)));
        transferQueueManager->removeDownloads(d["user"]->hasItem(Value("usera")).items("download_entry"));
    }

    void exportMatchesTheGoldenFile() {
        FileInfoMap map;
        map["Pop"] = {File("a.mp3", 1234, {{0, 320}, {2, 0}}), File("b.txt", 0)};
        // A folder without files still has its element in the export, closed in itself. Subfolders
        // come before files, and a size of 0 is written as an empty attribute.
        map["Pop\\Live"] = {};
        ShareForm* tab = browse("usera", map);
        QTemporaryDir dir;
        const QString path = dir.filePath("usera.xml");
        // The script answers the save dialog with this path, so the test covers the way from the
        // toolbar action to the written file.
        DialogScript script({"save\t" + path});
        tab->OnActionBarTriggered(tab, "save_to_file");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                            "<user name=\"usera\">\n"
                                                            "    <folder name=\"Pop\">\n"
                                                            "        <folder name=\"Live\"/>\n"
                                                            "        <file name=\"a.mp3\" size=\"1,234\" "
                                                            "bitrate_mode=\"cbr\" bitrate=\"320\"/>\n"
                                                            "        <file name=\"b.txt\" size=\"\"/>\n"
                                                            "    </folder>\n"
                                                            "</user>\n"));
    }

    void exportReplacesForbiddenCharacters() {
        // XML 1.0 allows no control characters but tab, line feed and carriage return, not even as
        // entities. The names here use U+0001, U+001F and U+0002.
        const QString user = QString("us") + QChar(1) + "er";
        FileInfoMap map;
        map[(QString("P") + QChar(0x1F) + "op").toStdString()] = {File(std::string("a\x02.mp3"))};
        // These three bytes encode a lone surrogate, which is neither valid UTF-8 nor allowed in
        // XML. For this name the test asks only that the file can be read as XML.
        map["Lone"] = {File(std::string("\xED\xA0\x80x"))};
        ShareForm* tab = browse(user, map);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.xml");
        tab->ExportToFile(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&file);
        QStringList names;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                names << reader.attributes().value("name").toString();
        }
        // The reader stops at the first character XML forbids, so the absence of an error is the
        // actual proof that the file is well formed.
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        const QChar r(0xFFFD);
        QCOMPARE(names.at(0), QString("us") + r + "er");
        QVERIFY(names.contains(QString("P") + r + "op"));
        QVERIFY(names.contains(QString("a") + r + ".mp3"));
    }

    void exportFailureShowsABox() {
        ShareForm* tab = browse("usera", Folders({"A"}));
        DialogScript script({"warning"});
        // The folder does not exist, so the file cannot be opened, and the failure must surface as
        // one warning.
        tab->ExportToFile("/nonexistent-folder-of-brindlex/x.xml");
        QCOMPARE(script.transcript().size(), 1);
        QVERIFY(script.transcript().at(0).startsWith("warning\t"));
        // Cancelling the chooser writes nothing and asks nothing more.
        DialogScript cancel({"save"});
        tab->OnActionBarTriggered(tab, "save_to_file");
        QCOMPARE(cancel.transcript().size(), 1);
    }

    void deepShareFromAPeer() {
        // One folder per level, 5,000 levels; the file sits at the bottom.
        FileInfoMap map;
        std::string path = "d";
        for (int level = 0; level < 5000; ++level) {
            // Creates the folder of this level without files. The separator is not added on the
            // last round, so after the loop the path names the deepest folder, which then gets the
            // file.
            map[path];
            if (level < 4999)
                path += "\\d";
        }
        map[path].insert(File("deep.mp3"));
        ShareForm* tab = browse("usera", map);
        // More folders than a slice makes: the rows come over a few turns.
        QTRY_VERIFY(!tab->isBuildingRows());
        QCOMPARE(tab->maxDepth(), 4999);
        // The actions from here on each have to cope with a chain of 5,000 levels; code that
        // called itself once a level could run out of stack.
        tab->OnActionBarTriggered(tab, "expand_level");
        tab->OnActionBarTriggered(tab, "collapse_all");
        tab->OnActionBarTriggered(tab, "expand_all");
        tab->filterEdit()->setText("deep");
        // Only the file at the very bottom matches, and the top row has to stay visible so that it
        // can be reached.
        QVERIFY(!tab->folderTree()->topLevelItem(0)->isHidden());
        tab->filterEdit()->setText("-zzz");
        QTemporaryDir dir;
        tab->ExportToFile(dir.filePath("deep.xml"));
        QFile file(dir.filePath("deep.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("deep.mp3"));
        tab->DownloadFolder(FolderOf(shareOf("usera"), "d"), false, true);
        const Item entry = DownloadOf("usera", "deep.mp3");
        QVERIFY(entry.isNotNull());
        // The remote folder comes back whole, with all its 9,999 characters.
        QCOMPARE(entry.hasItem("remote_folder").asStdString(), path);
        transferQueueManager->removeDownloads(d["user"]->hasItem(Value("usera")).items("download_entry"));
    }

    // However many slices the rows take, the tree ends the same: public before private, then by
    // name, case-sensitively, at every level.
    void foldersBuiltAcrossTurns_data() {
        QTest::addColumn<int>("sliceRows");
        QTest::newRow("a row a turn") << 1;
        QTest::newRow("three a turn") << 3;
        QTest::newRow("one slice") << 2000;
    }
    void foldersBuiltAcrossTurns() {
        QFETCH(int, sliceRows);
        ShareTreeForm::setBuildSliceRows(sliceRows);
        ShareForm* tab = BrowseMixedShare(page());
        // The share has 8 rows: slices of 1 or 3 leave some for later turns, while one of 2000
        // makes them all during the call.
        QCOMPARE(tab->isBuildingRows(), sliceRows < 8);
        if (tab->isBuildingRows()) {
            // Nothing half made is shown.
            QVERIFY(tab->folderTree()->isHidden());
            QCOMPARE(tab->folderTree()->topLevelItemCount(), 0);
            QVERIFY(!tab->messageBrowser()->isHidden());
        }
        QTRY_VERIFY(!tab->isBuildingRows());
        QVERIFY(!tab->folderTree()->isHidden());
        QVERIFY(tab->messageBrowser()->isHidden());
        QCOMPARE(TreeDump(tab->folderTree()), kMixedTree);
        QCOMPARE(tab->maxDepth(), 2);
        // One node item for each row, so no slice made a row twice or lost its item.
        QCOMPARE(int(d["user_share_folder_node"]->itemCount()), 8);
    }

    // A filter, a folder to show and the toolbar arriving while the rows are made act on the
    // finished tree, or not at all.
    void inputWhileBuilding() {
        ShareTreeForm::setBuildSliceRows(1);
        ShareForm* tab = BrowseMixedShare(page());
        QVERIFY(tab->isBuildingRows());
        tab->filterEdit()->setText("k");
        tab->BrowseToFolder("a\\y\\k");
        // The wish is held back until the rows exist instead of being dropped or applied to half a
        // tree.
        QCOMPARE(tab->pendingFolder(), QString("a\\y\\k"));
        {
            DialogScript script({});
            emit m_client.actionBar()->actionTriggered(tab, "save_to_file");
            emit m_client.actionBar()->actionTriggered(tab, "expand_level");
            QVERIFY(script.transcript().isEmpty());
        }
        // The toolbar actions were ignored, not saved up: the level is still 0 here, and the press
        // at the end of the test leads to 1.
        QCOMPARE(tab->expandLevel(), 0);
        QTRY_VERIFY(!tab->isBuildingRows());
        QStringList shown;
        for (QTreeWidgetItem* row : AllRows(tab->folderTree())) {
            if (!row->isHidden())
                shown << row->text(0);
        }
        shown.sort();
        // Only k matches the filter that was typed early. Its parents a and y stay visible so that
        // it can be reached.
        QCOMPARE(shown, (QStringList{"a", "k", "y"}));
        QTreeWidgetItem* current = tab->folderTree()->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(0), QString("k"));
        QCOMPARE(ListedFiles(tab->fileList()), QStringList{"f.mp3"});
        // Once built, the toolbar acts again.
        tab->OnActionBarTriggered(tab, "expand_level");
        QCOMPARE(tab->expandLevel(), 1);
    }

    // Closing the tab or losing its share while the rows are made stops the build and leaves no
    // row, node item or share behind.
    void endedWhileBuilding_data() {
        QTest::addColumn<bool>("closeTab");
        QTest::newRow("tab closed") << true;
        QTest::newRow("share removed") << false;
    }
    void endedWhileBuilding() {
        QFETCH(bool, closeTab);
        // Taken before the tab opens, so that its own items count as something that has to
        // disappear.
        const quint64 before = StoreItemCount();
        ShareTreeForm::setBuildSliceRows(1);
        ShareForm* tab = BrowseMixedShare(page());
        // Until some rows are made, a turn at a time.
        for (int turn = 0; turn < 100 && d["user_share_folder_node"]->itemCount() == 0; ++turn)
            QCoreApplication::processEvents();
        // Together with the next check this makes sure that the build is interrupted midway, after
        // some rows and before the last.
        QVERIFY(tab->isBuildingRows());
        QVERIFY(d["user_share_folder_node"]->itemCount() > 0);
        QPointer<ShareForm> guard(tab);
        if (closeTab)
            page()->OnTabCloseRequested(page()->tabControl()->indexOf(tab));
        else
            sharedFoldersManager->removeUserShare("usera");
        // The tab may already be gone at this point; if it still exists, it must have stopped
        // building.
        QVERIFY(!guard || !guard->isBuildingRows());
        // The node items go at once, without waiting for another turn. The turn run afterwards
        // shows that no scheduled slice brings them back.
        QCOMPARE(d["user_share_folder_node"]->itemCount(), quint64(0));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing destroys the tab. Losing the share leaves it open but empty, with the tree
        // hidden.
        QCOMPARE(guard.isNull(), closeTab);
        if (guard) {
            QVERIFY(guard->folderTree()->isHidden());
            QCOMPARE(guard->folderTree()->topLevelItemCount(), 0);
            QVERIFY(!guard->showsShare());
        }
        QVERIFY(shareOf("usera").isNull());
        // When only the share is removed the tab stays, and its own store item with it, so the
        // count is compared for the closed tab alone.
        if (closeTab)
            QCOMPARE(StoreItemCount(), before);
    }

    void uploadTab() {
        QTemporaryDir root;
        for (const char* path : {"/Pub/a.mp3", "/Pub/Sub/b.mp3", "/Secret/c.mp3"}) {
            // Opening a file for writing does not create missing directories, so these are made
            // first.
            QVERIFY(QDir().mkpath(QFileInfo(root.path() + path).path()));
            QFile file(root.path() + path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(100, 'x'));
        }
        Item pub = sharedFoldersManager->addSharedFolder(root.path() + "/Pub");
        // Pub is open to everyone, while files in Secret can be seen but not fetched. The upload
        // tree marks the second kind as private.
        pub += d["shared_public"]->globalItem();
        Item secret = sharedFoldersManager->addSharedFolder(root.path() + "/Secret");
        secret += d["visible_to_non_shared"]->globalItem();
        // The private part is built whatever the browse setting says.
        SetGlobal("show_privately_shared_files_in_shares", Value("no"));
        UploadForm* tab = page()->OpenUploadBrowse("userb");
        QCOMPARE(page()->tabControl()->tabText(page()->tabControl()->indexOf(tab)),
                 QString("Upload to userb"));
        QTreeWidget* tree = tab->folderTree();
        QStringList privateRows;
        for (QTreeWidgetItem* row : AllRows(tree)) {
            if (tab->folderOfRow(row).isConnected("is_private"))
                privateRows << row->text(0);
            // Unlike the browse tab, the upload tree shows no lock on private folders.
            QVERIFY(row->icon(0).isNull());
        }
        QCOMPARE(privateRows, QStringList{"Secret"});
        QVERIFY(RowNamed(tree, "Sub"));
        QCOMPARE(RowNamed(tree, "Sub")->parent(), RowNamed(tree, "Pub"));
        // A visible-only file is refused and stays unmarked.
        tree->setCurrentItem(RowNamed(tree, "Secret"));
        QCOMPARE(tab->fileList()->topLevelItemCount(), 1);
        tab->fileList()->topLevelItem(0)->setSelected(true);
        tab->OnUploadFile();
        QVERIFY(tab->fileList()->topLevelItem(0)->icon(0).isNull());
        QCOMPARE(int(d["user"]->hasItem(Value("userb")).itemCount("upload_entry")), 0);
        // A folder goes with the folders below it; its listed rows are marked.
        tree->setCurrentItem(RowNamed(tree, "Pub"));
        tab->OnFolderDoubleClicked(RowNamed(tree, "Pub"), 0);
        // Two files, a.mp3 from Pub and b.mp3 from Sub. The folder setting for double clicks is
        // "no" at this point and concerns downloads, so it does not hold the upload back.
        QCOMPARE(int(d["user"]->hasItem(Value("userb")).itemCount("upload_entry")), 2);
        QVERIFY(!tab->fileList()->topLevelItem(0)->icon(0).isNull());
        transferQueueManager->removeUploads(d["user"]->hasItem(Value("userb")).items("upload_entry"));
        page()->OnTabCloseRequested(page()->tabControl()->indexOf(tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The shared folders belong to the whole process. Left in place, they would turn up in the
        // upload tab of the next test.
        pub.remove();
        secret.remove();
    }

    void uploadTabClosesCleanly() {
        d["user"]->item(Value("userb"));
        // Clears items without connections that earlier tests left, and the same is done before
        // the second count. Both numbers then cover the same kind of items, and a difference can
        // only come from the tab.
        d.removeDisconnectedItems();
        const quint64 before = StoreItemCount();
        UploadForm* tab = page()->OpenUploadBrowse("userb");
        QCOMPARE(page()->uploadTabOf("userb"), tab);
        // An upload tab shows the local shared folders, so it is filled at once, without a request
        // or a waiting text.
        QVERIFY(!tab->folderTree()->isHidden());
        QVERIFY(tab->share().isNotNull());
        page()->OnTabCloseRequested(page()->tabControl()->indexOf(tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!page()->uploadTabOf("userb"));
        d.removeDisconnectedItems();
        QCOMPARE(StoreItemCount(), before);
    }
};

// Supplies main() with the application object that the widgets need. The include after it brings
// in the generated meta-object code, which a Q_OBJECT class declared in a source file requires.
QTEST_MAIN(TestSharesForm)
#include "tst_SharesForm.moc"
