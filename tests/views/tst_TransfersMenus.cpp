// The context menus of the transfers view over the real engine in this process: what each
// selection offers, in which order and with which icons, and what the entries do, also when
// downloads go away while the menu runs. The menus run modally; each case drives the open menu
// from a zero-delay timer.
#include "store/ItemSet.h"
#include "store/TextHelpers.h"
#include "store/TypeDeclarations.h"
#include "support/MenuText.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "views/search/SearchResultsForm.h"
#include "views/users/UserMenuOptions.h"

#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// Renders an icon to a 16 by 16 image, because QIcon has no equality operator while QImage
// compares by pixels. Both sides of an icon comparison must go through here to get the same size.
QImage IconImage(const QIcon& i_icon) {
    return i_icon.pixmap(16, 16).toImage();
}

// A QIcon of a missing resource is not null, so the files themselves are checked first.
bool IconsAvailable() {
    // These names cover the icons the tests compare against. If a resource were absent, both sides
    // of a comparison would render to a null image and match, so callers check this first.
    for (const char* name : {"play_icon", "folder_icon", "transfer_icon", "pause_icon", "alert_icon"})
        if (!QFile::exists(QString(":/icons/") + name) ||
            QIcon(QString(":/icons/") + name).pixmap(16, 16).isNull())
            return false;
    return true;
}

// The per-user entries for a user the store knows nothing more about.
const QString kPerUser =
    "Message user, Add user to list, Browse user's files, Upload to user, Get User Info, "
    "Add user note, Alert when user goes online, -, Unshare files from user, Ignore user";

// What the shell hands the form: the real per-user menu, living as long as the menu.
void AppendUserActions(QMenu* ip_menu, const QString& i_user) {
    new UserMenuOptions(ip_menu, i_user, ip_menu);
}

} // namespace

// One server and one client serve all the cases, so state carries over from one to the next unless
// cleanup() clears it. A case adds entries through the manager or straight into the store, looks
// up the form's rows for them, and passes those rows to runMenu with a callback that reads or
// triggers the open menu. Helpers that use QVERIFY return from themselves on failure, not from the
// calling test.
class TestTransfersMenus : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the cases and skips them if it fails. The login reply is in
    // place before the server listens and the client starts. start() reports a problem as text, so
    // an empty string means success.
    void initTestCase() {
        m_server.setBrokering(true);
        m_server.setReply(1, 1, TestServer::LoginAccepted());
        QVERIFY(m_server.listen());
        const QString failure = m_client.start(&m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_client.form()->setUserActionsFiller(&AppendUserActions);
        // The searched cases need this type and its relation to download entries. Declaring the
        // type is skipped if the store already has it.
        if (!d.hasType("search_request_text"))
            DeclareType("search_request_text", 0, true);
        DeclareRelation("download_entry", "search_request_text", One, Many);
    }

    void cleanupTestCase() { m_client.form()->setUserActionsFiller({}); }

    // Runs after each test function and each data row, also after one that failed halfway. Entries
    // leave through the manager, while alerts are removed from the store directly. The opener's
    // record must be empty again because openFileAndFolder and uploadMenuActions compare the whole
    // list of opened addresses.
    void cleanup() {
        for (const Item& entry : g("download_entry"))
            manager()->removeDownload(entry);
        for (const Item& entry : g("upload_entry"))
            manager()->removeUpload(entry);
        ItemSet alerts = g("complete_download_alert");
        alerts.remove();
        m_client.opener().clear();
        tree()->clearSelection();
    }

    // The setup text picks a branch in downloadMenu and must match it exactly, since an unmatched
    // text leaves the selection empty. The menu text is what DescribeMenu gives: labels in order,
    // "-" for a separator, and a submenu's entries in brackets split by "|".
    void downloadMenu_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("menu");
        const QString notify = "Notify me when...";
        QTest::newRow("single complete, alone")
            << "complete"
            << "Open File, Open Folder, -, Remove download, -, " + kPerUser;
        // The finished file has no file alert left to offer, but next.dat in the same folder is
        // still queued, so the folder and user alerts remain. In the row above nothing is pending
        // and the whole submenu is absent.
        QTest::newRow("single complete, folder not done")
            << "complete beside queued"
            << "Open File, Open Folder, -, Remove download, " + notify +
                   "[Folder download completes|All downloads from user complete], -, " + kPerUser;
        QTest::newRow("single queued")
            << "queued"
            << "Open Folder, Retry download, Pause download, -, Remove download, " + notify +
                   "[File download completes|Folder download completes|All downloads from user complete], "
                   "-, " +
                   kPerUser;
        QTest::newRow("single paused")
            << "paused"
            << "Open Folder, Retry download, Resume download, -, Remove download, " + notify +
                   "[File download completes|Folder download completes|All downloads from user complete], "
                   "-, " +
                   kPerUser;
        // An active download can be paused but gets no Retry entry, unlike the queued and paused
        // ones.
        QTest::newRow("single active") << "downloading"
                                       << "Open Folder, Pause download, -, Remove download, " + notify +
                                              "[File download completes|Folder download completes|All "
                                              "downloads from user complete], -, " +
                                              kPerUser;
        // Singular or plural follows the number of entries an action applies to, not the size of
        // the selection. Here two can be retried or removed, but one can be paused and one
        // resumed. The file alert is gone because more than one file is selected.
        QTest::newRow("paused plus queued")
            << "paused and queued"
            << "Open Folder, Retry downloads, Pause download, Resume download, -, Remove downloads, " +
                   notify + "[Folder download completes|All downloads from user complete], -, " + kPerUser;
        // A folder row selected by itself stands for its files: three paused downloads give the
        // plural Retry, Resume and Remove.
        QTest::newRow("folder row alone")
            << "folder row"
            << "Open Folder, Retry downloads, Resume downloads, -, Remove downloads, " + notify +
                   "[Folder download completes|All downloads from user complete], -, " + kPerUser;
        // Next to a file row, the folder row adds nothing. The expected text is that of a single
        // queued file, because just 4.dat counts; the three paused files would otherwise bring in
        // Resume and plural labels.
        QTest::newRow("folder row among several rows")
            << "folder row and a file row"
            << "Open Folder, Retry download, Pause download, -, Remove download, " + notify +
                   "[File download completes|Folder download completes|All downloads from user complete], "
                   "-, " +
                   kPerUser;
        // With two users selected there is no single user for the alerts or the per-user entries,
        // so both groups disappear. The shared remote folder still allows Open Folder.
        QTest::newRow("two users, one folder")
            << "two users"
            << "Open Folder, Retry downloads, Resume downloads, -, Remove downloads";
        // Once the file, folder and user alerts all exist, the submenu has nothing to offer and is
        // left out.
        QTest::newRow("with alerts set")
            << "queued with alerts"
            << "Open Folder, Retry download, Pause download, -, Remove download, -, " + kPerUser;
        QTest::newRow("found by a search")
            << "searched"
            << "Open Folder, Retry download, Pause download, -, Remove download, " + notify +
                   "[File download completes|Folder download completes|All downloads from user complete], "
                   "Re-run Search: blue song, -, " +
                   kPerUser;
    }
    // Builds the entries for the named setup, collects the rows to select, and compares the
    // description of the resulting menu. Some entries are added without being selected, to show
    // their effect on the alerts.
    void downloadMenu() {
        QFETCH(QString, setup);
        QFETCH(QString, menu);
        QList<QTreeWidgetItem*> rows;
        const auto add = [this](const char* i_user, const char* i_path, qint64 i_size, bool i_paused) {
            return addDownload(i_user, i_path, i_size, i_paused);
        };
        if (setup == "complete") {
            // A size of 0 makes the entry complete without any transfer, which is what brings up
            // Open File.
            rows << row(add("alice", "@@a\\Music\\Album\\done.dat", 0, false));
        } else if (setup == "complete beside queued") {
            rows << row(add("alice", "@@a\\Music\\Album\\done.dat", 0, false));
            add("alice", "@@a\\Music\\Album\\next.dat", 10, false);
        } else if (setup == "queued" || setup == "queued with alerts" || setup == "searched") {
            const Item entry = add("alice", "@@a\\Music\\Album\\q.dat", 10, false);
            rows << row(entry);
            if (setup == "queued with alerts") {
                newAlert({entry});
                // Alerts differ by what they are joined to: the entry alone for a file, user plus
                // remote folder for a folder, the user alone for all downloads.
                newAlert({entry.hasItem("user"), entry.hasItem("remote_folder")});
                newAlert({entry.hasItem("user")});
            }
            if (setup == "searched") {
                // The entry is const, so the join is made through a copy. The copy refers to the
                // same stored entry, which is why the menu opened on the original row finds the
                // text.
                Item entryCopy = entry;
                entryCopy += d["search_request_text"]->item(Value("blue song"));
            }
        } else if (setup == "paused") {
            rows << row(add("alice", "@@a\\Music\\Album\\p.dat", 10, true));
        } else if (setup == "downloading") {
            const Item entry = add("alice", "@@a\\Music\\Album\\r.dat", 10, true);
            // Setting the status through the manager gives an active entry without a running
            // transfer.
            manager()->SetDownloadEntryStatus(entry, "downloading");
            rows << row(entry);
        } else if (setup == "paused and queued") {
            rows << row(add("alice", "@@a\\Music\\Album\\p.dat", 10, true))
                 << row(add("alice", "@@a\\Music\\Album\\q.dat", 10, false));
        } else if (setup == "folder row" || setup == "folder row and a file row") {
            const Item first = add("alice", "@@a\\Music\\Album\\1.dat", 10, true);
            add("alice", "@@a\\Music\\Album\\2.dat", 10, true);
            add("alice", "@@a\\Music\\Album\\3.dat", 10, true);
            // The tree nests user, folder and file rows, so the parent of a file row is its folder
            // row.
            rows << row(first)->parent();
            if (setup != "folder row")
                rows << row(add("alice", "@@a\\Music\\Other\\4.dat", 10, false));
        } else if (setup == "two users") {
            rows << row(add("alice", "@@x\\Shared\\Album\\a.dat", 10, true))
                 << row(add("bob", "@@x\\Shared\\Album\\b.dat", 10, true));
        }
        QString shown;
        runDownloadMenu(rows, [&shown](QMenu* ip_menu) { shown = DescribeMenu(ip_menu); });
        QCOMPARE(shown, menu);
    }

    void downloadMenuIcons() {
        QVERIFY(IconsAvailable());
        const Item entry = addDownload("alice", "@@a\\Music\\Album\\done.dat", 0, false);
        addDownload("alice", "@@a\\Music\\Album\\p.dat", 10, true);
        addDownload("alice", "@@a\\Music\\Album\\q.dat", 10, false);
        QMap<QString, QImage> icons;
        // The folder row brings in one complete, one paused and one queued entry. That yields
        // Pause and Resume in the singular, and Retry and Remove in the plural, matching the keys
        // expected below.
        runDownloadMenu({row(entry)->parent()}, [&icons](QMenu* ip_menu) {
            for (QAction* action : ip_menu->actions())
                if (!action->isSeparator())
                    icons[action->text()] = IconImage(action->icon());
            if (QAction* submenu = MenuActionNamed(ip_menu, "Notify me when..."))
                icons[submenu->text()] = IconImage(submenu->icon());
        });
        const QMap<QString, QString> expected = {
            {"Open Folder", "folder_icon"},        {"Retry downloads", "transfer_icon"},
            {"Pause download", "pause_icon"},      {"Resume download", "pause_icon"},
            {"Remove downloads", "transfer_icon"}, {"Notify me when...", "alert_icon"}};
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // Checked before the lookup because operator[] on a missing key would insert a null
            // image and hide the real cause.
            QVERIFY2(icons.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(icons[it.key()], IconImage(QIcon(":/icons/" + it.value())));
        }
        // Open File is offered for a single complete file, so its icon needs a second menu on the
        // file row itself.
        runDownloadMenu({row(entry)}, [&icons](QMenu* ip_menu) {
            icons["Open File"] = IconImage(MenuActionNamed(ip_menu, "Open File")->icon());
        });
        QCOMPARE(icons["Open File"], IconImage(QIcon(":/icons/play_icon")));
    }

    // Every entry of the set goes, though each removal shrinks it.
    void removeDownloads() {
        // Four entries in three folders, so the removal has to cross folder rows as well as empty
        // one that holds two files.
        QList<QTreeWidgetItem*> rows;
        for (const char* path : {"@@a\\F\\1.dat", "@@a\\F\\2.dat", "@@a\\G\\3.dat", "@@a\\H\\4.dat"})
            rows << row(addDownload("alice", path, 10, true));
        runDownloadMenu(rows,
                        [](QMenu* ip_menu) { MenuActionNamed(ip_menu, "Remove downloads")->trigger(); });
        QVERIFY(g("download_entry").empty());
        // The folder and user rows must go too once their last file is removed.
        QCOMPARE(tree()->topLevelItemCount(), 0);
    }

    // Runs three menus in turn over one paused, one queued and one complete entry. Each step
    // starts from the statuses the previous one left, so the order matters and so do the singular
    // and plural labels used to find the actions.
    void pauseResumeRetry() {
        const Item paused = addDownload("alice", "@@a\\F\\p.dat", 10, true);
        const Item queued = addDownload("alice", "@@a\\F\\q.dat", 10, false);
        const Item done = addDownload("alice", "@@a\\F\\d.dat", 0, false);
        const QList<QTreeWidgetItem*> rows = {row(paused), row(queued), row(done)};
        runDownloadMenu(rows, [](QMenu* ip_menu) { MenuActionNamed(ip_menu, "Resume download")->trigger(); });
        QCOMPARE(status(paused), QString("queued"));
        // After the resume both unfinished entries are queued, hence the plural label. The
        // complete entry is selected too and must keep its status.
        runDownloadMenu(rows, [](QMenu* ip_menu) { MenuActionNamed(ip_menu, "Pause downloads")->trigger(); });
        QCOMPARE(status(paused), QString("paused"));
        QCOMPARE(status(queued), QString("paused"));
        QCOMPARE(status(done), QString("complete"));
        runDownloadMenu(rows, [](QMenu* ip_menu) { MenuActionNamed(ip_menu, "Retry downloads")->trigger(); });
        // Retrying does not resume: a paused entry is still paused afterwards.
        QCOMPARE(status(paused), QString("paused"));
        QCOMPARE(status(done), QString("complete"));
    }

    // A download removed elsewhere while the menu runs drops out; the actions reach the others.
    void removedWhileOpen() {
        const Item first = addDownload("alice", "@@a\\F\\1.dat", 10, true);
        const Item second = addDownload("alice", "@@a\\F\\2.dat", 10, true);
        const Item third = addDownload("alice", "@@a\\F\\3.dat", 10, true);
        // The menu was built for three entries before the callback runs. Removing the second and
        // then triggering the plural action shows that the action works on what is left of the
        // selection.
        runDownloadMenu({row(first), row(second), row(third)}, [this, second](QMenu* ip_menu) {
            manager()->removeDownload(second);
            MenuActionNamed(ip_menu, "Resume downloads")->trigger();
        });
        QCOMPARE(g("download_entry"), ItemSet({first, third}));
        QCOMPARE(status(first), QString("queued"));
        QCOMPARE(status(third), QString("queued"));
    }

    // With every entry gone meanwhile, the entries that take the first one do nothing.
    void allRemovedWhileOpen_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("size");
        // Open File appears for a complete entry, so this row uses size 0; the others need an
        // unfinished entry to have their action offered.
        QTest::newRow("open file") << "Open File" << qint64(0);
        QTest::newRow("open folder") << "Open Folder" << qint64(10);
        QTest::newRow("file alert") << "File download completes" << qint64(10);
        QTest::newRow("folder alert") << "Folder download completes" << qint64(10);
        QTest::newRow("user alert") << "All downloads from user complete" << qint64(10);
    }
    void allRemovedWhileOpen() {
        QFETCH(QString, action);
        QFETCH(qint64, size);
        const Item entry = addDownload("alice", "@@a\\F\\only.dat", size, true);
        // The result is carried out of the callback and checked afterwards. Without it, a menu
        // lacking the entry would pass, since nothing would be opened and no alert made.
        bool found = false;
        runDownloadMenu({row(entry)}, [&](QMenu* ip_menu) {
            manager()->removeDownload(entry);
            QAction* chosen = MenuActionNamed(ip_menu, action);
            found = chosen != nullptr;
            if (chosen)
                chosen->trigger();
        });
        QVERIFY(found);
        QVERIFY(m_client.opener().opened().isEmpty());
        QVERIFY(g("complete_download_alert").empty());
    }

    // Each alert entry makes its alert, marks its row, and is not offered again.
    void alertEntries_data() {
        // Depth is the tree level of the row to be marked, 0 for user, 1 for folder and 2 for
        // file. Column is where the alert icon is expected on that row.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("column");
        QTest::newRow("file") << "File download completes" << 2 << 2;
        QTest::newRow("folder") << "Folder download completes" << 1 << 1;
        QTest::newRow("user") << "All downloads from user complete" << 0 << 0;
    }
    void alertEntries() {
        QFETCH(QString, action);
        QFETCH(int, depth);
        QFETCH(int, column);
        const Item entry = addDownload("alice", "@@a\\Music\\Live\\x.dat", 10, true);
        runDownloadMenu({row(entry)},
                        [&action](QMenu* ip_menu) { MenuActionNamed(ip_menu, action)->trigger(); });
        const ItemSet alerts = g("complete_download_alert");
        QCOMPARE(alerts.size(), std::size_t(1));
        const Item alert = alerts.item();
        // A file alert joins the entry and not the user, a user alert joins just the user, and a
        // folder alert joins both user and remote folder.
        QCOMPARE(alert.isConnected(entry), depth == 2);
        QCOMPARE(alert.isConnected(entry.hasItem("user")), depth < 2);
        QCOMPARE(alert.isConnected(entry.hasItem("remote_folder")), depth == 1);
        QTreeWidgetItem* marked = row(entry);
        // Climbs from the file row at level 2 to the marked one: no step for a file alert, one for
        // a folder alert, two for a user alert.
        for (int up = 2; up > depth; --up)
            marked = marked->parent();
        QVERIFY(!marked->icon(column).isNull());
        if (IconsAvailable())
            QCOMPARE(IconImage(marked->icon(column)), IconImage(QIcon(":/icons/alert_icon")));
        QString shown;
        runDownloadMenu({row(entry)}, [&shown](QMenu* ip_menu) { shown = DescribeMenu(ip_menu); });
        QVERIFY2(!shown.contains(action), qPrintable(shown));
    }

    // The local folder keeps the last part of the remote one: "@@a\Music\Album" becomes "Album"
    // below "complete" in the download folder.
    void openFileAndFolder_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::newRow("file") << "Open File"
                              << "/complete/Album/done.dat";
        QTest::newRow("folder") << "Open Folder"
                                << "/complete/Album";
    }
    void openFileAndFolder() {
        QFETCH(QString, action);
        QFETCH(QString, path);
        const Item entry = addDownload("alice", "@@a\\Music\\Album\\done.dat", 0, false);
        runDownloadMenu({row(entry)},
                        [&action](QMenu* ip_menu) { MenuActionNamed(ip_menu, action)->trigger(); });
        QCOMPARE(m_client.opener().opened(),
                 QList<QUrl>{QUrl::fromLocalFile(m_client.downloadFolder() + path)});
    }

    // "Re-run Search" starts a new network-wide search with the text and opens its results tab.
    void rerunSearch() {
        // The search is sent to the server, so this case needs a logged-in session, which it ends
        // again with Disconnect.
        TestServer& server = m_server;
        const QString failure = m_client.logIn(server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const Item entry = addDownload("alice", "@@a\\Music\\Album\\found.dat", 10, true);
        Item joined = entry;
        joined += d["search_request_text"]->item(Value("blue song"));
        // Dropping the frames received so far makes the first frame with code 26 the one this
        // search sends.
        server.clearFrames();
        runDownloadMenu({row(entry)}, [](QMenu* ip_menu) {
            MenuActionNamed(ip_menu, "Re-run Search: blue song")->trigger();
        });
        // A real results tab of the search page, titled with the text and showing its search.
        QTabWidget* tabs = m_client.search()->findChild<QTabWidget*>("searchTabControl");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QString("blue song"));
        auto* tab = qobject_cast<SearchResultsForm*>(tabs->widget(0));
        QVERIFY(tab);
        QCOMPARE(tab->searchText(), QString("blue song"));
        // The frame arrives asynchronously. Waiting for it first keeps first() from being called
        // on an empty list.
        QVERIFY(server.waitForCode(26));
        // The payload is the ticket of the opened tab followed by the text, which ties the request
        // on the wire to the tab that will show its results.
        QCOMPARE(server.framesOf(26).first().payload,
                 QByteArray(WireBytes().u32(tab->ticket()).text("blue song")));
        // Emits the signal a click on the tab's close button would send, so the form's own closing
        // code runs and no tab is left for later cases.
        emit tabs->tabCloseRequested(0);
        QCOMPARE(tabs->count(), 0);
        gp_server->Disconnect();
    }

    void uploadMenu_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("menu");
        // Open File needs a single upload, while Open Folder is offered for both counts.
        QTest::newRow("one") << 1 << "Open File, Open Folder, -, Remove upload, -, " + kPerUser;
        QTest::newRow("two") << 2 << "Open Folder, -, Remove uploads, -, " + kPerUser;
    }
    void uploadMenu() {
        QFETCH(int, count);
        QFETCH(QString, menu);
        QList<QTreeWidgetItem*> rows;
        for (int i = 0; i < count; ++i)
            rows << m_client.form()->uploadRowOf(addUpload("carol", QString("/share/Clips/%1.dat").arg(i)));
        QString shown;
        runMenu(m_client.form()->uploadsTree(), rows,
                [&shown](QMenu* ip_menu) { shown = DescribeMenu(ip_menu); });
        QCOMPARE(shown, menu);
    }

    // Opens the file and then its folder, so the opener's list must hold both in that order.
    // Uploads open the shared local file itself, not a path under the download folder.
    void uploadMenuActions() {
        const Item first = addUpload("carol", "/share/Clips/0.dat");
        const Item second = addUpload("carol", "/share/Clips/1.dat");
        QTreeWidget* uploads = m_client.form()->uploadsTree();
        runMenu(uploads, {m_client.form()->uploadRowOf(first)},
                [](QMenu* ip_menu) { MenuActionNamed(ip_menu, "Open File")->trigger(); });
        runMenu(uploads, {m_client.form()->uploadRowOf(first)},
                [](QMenu* ip_menu) { MenuActionNamed(ip_menu, "Open Folder")->trigger(); });
        QCOMPARE(m_client.opener().opened(), QList<QUrl>({QUrl::fromLocalFile("/share/Clips/0.dat"),
                                                          QUrl::fromLocalFile("/share/Clips")}));
        runMenu(uploads, {m_client.form()->uploadRowOf(first), m_client.form()->uploadRowOf(second)},
                [](QMenu* ip_menu) { MenuActionNamed(ip_menu, "Remove uploads")->trigger(); });
        QVERIFY(g("upload_entry").empty());
    }

private:
    TransfersForm* form() const { return m_client.form(); }
    TransferQueueManager* manager() const { return m_client.manager(); }
    QTreeWidget* tree() const { return m_client.form()->downloadsTree(); }
    QTreeWidgetItem* row(const Item& i_entry) const { return m_client.form()->downloadRowOf(i_entry); }
    static QString status(const Item& i_entry) { return i_entry.hasItem("download_entry_status").asString(); }

    // Splits one remote path into the name and folder that the manager takes separately. Size and
    // the paused flag decide the starting state: size 0 gives a complete entry, otherwise the flag
    // picks paused or queued.
    Item addDownload(const QString& i_user, const QString& i_path, qint64 i_size, bool i_paused) {
        const std::string path = i_path.toStdString();
        return manager()->addDownload(i_user, GetFileName(path), GetFolder(path), i_size, false, 0, "",
                                      i_paused);
    }

    // A queued upload entry as the engine keeps one, for a local file of the share.
    Item addUpload(const QString& i_user, const QString& i_localPath) {
        Item entry = d["upload_entry"]->newItem();
        entry += d["user"]->newItem(Value(i_user));
        Item file = d["shared_file"]->newItem();
        // For "/share/Clips/0.dat" the sections from 0 to -2 give "/share/Clips", and section -1
        // gives "0.dat". The path must use forward slashes.
        const QString folder = i_localPath.section('/', 0, -2);
        file += d["shared_file_name"]->newItem(Value(i_localPath.section('/', -1)));
        file += d["shared_file_folder"]->newItem(Value(folder));
        entry += file;
        // The status is set last, when the entry is already joined to its user and file.
        manager()->SetUploadEntryStatus(entry, "queued");
        return entry;
    }

    // Puts an alert straight into the store, bypassing the menu. The items passed decide its kind,
    // so a folder alert needs both the user and the remote folder.
    static void newAlert(std::initializer_list<Item> i_joins) {
        Item alert = d["complete_download_alert"]->newItem();
        for (const Item& item : i_joins)
            alert += item;
    }

    void runDownloadMenu(const QList<QTreeWidgetItem*>& i_rows, const std::function<void(QMenu*)>& i_during) {
        runMenu(tree(), i_rows, i_during);
    }

    // Selects the rows, asks for the menu and runs i_during on it once it is open, then closes it.
    void runMenu(QTreeWidget* ip_tree, const QList<QTreeWidgetItem*>& i_rows,
                 const std::function<void(QMenu*)>& i_during) {
        // Starts from an empty selection so that the given rows are the whole of it. The row
        // pointers are used just here, before the menu opens, so a callback may remove their
        // entries.
        ip_tree->clearSelection();
        for (QTreeWidgetItem* selected : i_rows)
            selected->setSelected(true);
        bool ran = false;
        // Must be armed before the signal below, because the menu runs its own event loop and the
        // emit returns after it closes. The timer fires inside that loop, and the locals captured
        // by reference are still alive then.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // On failure this leaves just the callback. The flag then stays false and the check
            // after the emit fails as well, so a menu that did not open is noticed.
            QVERIFY(menu);
            ran = true;
            i_during(menu);
            // Triggering an action from code does not close the menu. Without this call its event
            // loop would keep running and the emit would not return.
            menu->close();
        });
        // The point is the same on each call, so the differences between the expected menus come
        // from the selection.
        emit ip_tree->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(ran);
        ip_tree->clearSelection();
    }

    // Declared before the client, which is given a pointer to it. Members are destroyed in reverse
    // order, so the server outlives the client.
    TestServer m_server;
    TransfersClient m_client;
};

// Supplies main() with a QApplication, which the widgets and menus need. The moc output is
// included below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestTransfersMenus)
#include "tst_TransfersMenus.moc"
