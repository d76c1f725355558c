// The transfers form over the real transfer engine, in process: rows grouped by user and folder,
// their removal, statuses and colours, expansion, the same-tab layout, the saved downloads after a
// restart, the old-style flat lists, the limit controls and the tab title.
#include "views/transfers/TransfersForm.h"

#include "shares/SharesFixture.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/PathNode.h"
#include "store/TextHelpers.h"
#include "store/TimerManager.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "support/ScriptedClock.h"
#include "transfers/TransferQueueManager.h"
#include "views/transfers/TransferProgressDelegate.h"
#include "views/transfers/TransferRow.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/SizeManager.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace SharesFixture;

namespace {

// Column numbers of the trees, which run 0 user, 1 folder, 2 file name, 3 status, 4 progress, 5
// ETA, 6 speed, 7 size, 8 place in line. The uploads tree has only the first eight, so kPlace is
// valid for downloads rows alone.
constexpr int kStatus = 3;
constexpr int kProgress = 4;
constexpr int kEta = 5;
constexpr int kKbs = 6;
constexpr int kPlace = 8;

// The position in this list is part of the expected colour, because ColorOf() makes the red
// channel from it. ColorOf() loops over exactly six entries, so a setting added here also needs
// that bound raised.
const char* const kColorSettings[] = {"transfer_complete", "transfer_in_progress", "transfer_queued",
                                      "transfer_failed",   "transfer_paused",      "transfer_other"};

// A distinct colour per setting, so that a row drawn in the wrong one shows.
QString ColorOf(const QString& i_setting, int i_round = 0) {
    // Red comes from the position, green from the round. "transfer_queued" is entry 2, so round 0
    // gives red 0x30 and green 0x20, "#302030", and round 1 gives "#302130".
    for (int i = 0; i < 6; ++i)
        if (i_setting == kColorSettings[i])
            return QColor::fromRgb(0x10 * (i + 1), 0x20 + i_round, 0x30).name();
    // A null string equals no colour name, so a misspelt setting fails the comparison instead of
    // passing by chance.
    return QString();
}

void WriteColors(int i_round) {
    // Only the green channel moves with the round, so after a second call a test can tell a row
    // coloured with the old values from one coloured with the new ones.
    for (const char* setting : kColorSettings)
        KeyedValues::Set("color_setting", "color_setting_value", Value(setting),
                         Value(ColorOf(setting, i_round)));
}

// The setter calls the engine receives, as the settings it writes them to.
class LimitCalls : public DataHandler {
public:
    // One handler method follows both settings, so the log keeps the order between them as well as
    // the order within each.
    LimitCalls() {
        for (const char* key : {"upload_speed_limit_enabled", "upload_speed_limit"})
            d.addPathEventHandler(FollowGlobal(key),
                                  new EventHandler<LimitCalls, Item>(this, &LimitCalls::on));
    }
    // An event becomes one "name=value" text, for example "upload_speed_limit=5".
    void on(Item i_setting) {
        calls << i_setting.asString() + "=" + i_setting.hasItem("global_value").asString();
    }
    QStringList calls;
};

// A bar in the row's Progress column, as a report leaves it.
void ShowBar(QTreeWidgetItem* ip_row) {
    // Text and value are separate roles of the same cell; with both set,
    // TransfersForm::progressOf() reports the bar as shown.
    ip_row->setData(kProgress, TransferProgressDelegate::TextRole, "1,000 (50.0%)");
    ip_row->setData(kProgress, TransferProgressDelegate::ValueRole, 50);
}

// The colour setting of a status, as rows are coloured.
QString ColorSettingOf(const QString& i_status) {
    // The comparisons are case-sensitive. "Complete" with a capital, an empty status and
    // "requesting" fall through to "transfer_other", as the downloadStatus rows expect too.
    if (i_status == "complete")
        return "transfer_complete";
    if (i_status == "downloading" || i_status == "uploading" || i_status == "connecting")
        return "transfer_in_progress";
    if (i_status == "queued")
        return "transfer_queued";
    if (i_status == "denied" || i_status == "aborted" || i_status == "local error")
        return "transfer_failed";
    if (i_status == "paused")
        return "transfer_paused";
    return "transfer_other";
}

QString FolderText(const QTreeWidgetItem* ip_row) {
    return ip_row->text(1);
}

} // namespace

// Every test function gets a fresh store, clock, folders and form: init() builds them through
// start() and cleanup() takes them down through stop(). The form and its services are raw pointers
// so that restart() can destroy and rebuild them in a fixed order inside one test, while the two
// temporary folders outlive the restart and carry the saved data across it.
class TestTransfersForm : public QObject {
    Q_OBJECT

    // One start of the client, as the main window puts it together.
    void start() {
        // The services come first, because the form is handed pointers to them in init(). stop()
        // deletes in the reverse of this order.
        mp_shares = new SharedFoldersManager;
        mp_manager = new TransferQueueManager;
        mp_bar = new ActionSetToolBar;
        mp_sizes = new SizeManager;
        // The colour types must be declared and filled before rows exist, since a row takes its
        // colour from these settings when it is drawn.
        DeclareType("color_setting", 0, true);
        DeclareType("color_setting_value", 2, true);
        DeclareRelation("color_setting", "color_setting_value", Many, One);
        WriteColors(0);
        mp_tabs = new QTabWidget;
        // This page takes index 0 so that the form sits at index 1, the index tabTitle() reads. It
        // also gives the title test a neighbour whose text must stay unchanged.
        mp_tabs->addTab(new QWidget, "Other");
        mp_form = new TransfersForm;
        // addTab() makes the tab widget the owner of the form, which is why stop() deletes mp_tabs
        // and has no delete for mp_form.
        mp_tabs->addTab(mp_form, "Transfers");
        TransfersServices services;
        services.manager = mp_manager;
        services.actionBar = mp_bar;
        services.sizeManager = mp_sizes;
        services.dataSaver = dataSaver;
        services.halfMinuteTimer = &TimerManager::Obj()->m_halfMinuteTimer;
        mp_form->init(services);
        // Set again on each start, because restart() empties the store before it gets here.
        SetGlobal("download_folder", Value(mp_downloads->path()));
        // Loading comes last, when the engine and the form are both in place to take up the saved
        // entries. On the first start of a test the folder is new and empty, so nothing is
        // restored.
        dataSaver->load(mp_data->path());
    }
    void stop() {
        // The form goes first, along with its tab widget, while the manager, the bar and the size
        // manager it points to still exist.
        delete mp_tabs;
        delete mp_sizes;
        delete mp_bar;
        delete mp_manager;
        delete mp_shares;
        mp_tabs = nullptr;
        mp_form = nullptr;
        mp_sizes = nullptr;
        mp_bar = nullptr;
        mp_manager = nullptr;
        mp_shares = nullptr;
    }
    void restart() {
        // Saving has to come before stop(), and the store is emptied before start(), so whatever
        // is seen afterwards was read from disk. Items, rows and widgets fetched before a restart
        // are dead after it; callers must look them up again through tree() and the form.
        dataSaver->save(mp_data->path());
        stop();
        d.removeAllItems();
        start();
    }

    Item download(const QString& i_user, const char* i_folder, const char* i_file, qint64 i_size = 1000,
                  bool i_paused = false) {
        // The engine takes the file name before the folder, the reverse of this helper's own
        // order. An entry made here starts "Queued", or "Paused" on request, but one of size 0 is
        // "Complete" at once, which restartInDownloadOrder() uses.
        return mp_manager->addDownload(i_user, i_file, i_folder, i_size, false, 0, "", i_paused);
    }
    // An upload entry as the engine keeps one, of a shared file of that folder, name and size.
    Item upload(const QString& i_user, const char* i_folder, const char* i_file, qint64 i_size,
                const QString& i_status) {
        // The entry is put together directly in the store, so no file has to exist on disk or in
        // the share index; uploads() covers the route through the share index.
        Item file = d["shared_file"]->newItem();
        // Folder "F1" with file "f0.dat" gives the folder "@@share\F1" and the name
        // "@@share\F1\f0.dat": shared_file_name holds the whole path, not only the last part.
        const QString folder = QString("@@share\\%1").arg(i_folder);
        file += d["shared_file_name"]->newItem(Value(folder + "\\" + i_file));
        file += d["shared_file_folder"]->newItem(Value(folder));
        file += d["shared_file_size"]->newItem(Value(QString::number(i_size)));
        Item entry = d["upload_entry"]->newItem();
        // The status goes on before the user and the file, so the entry already has one when those
        // two links are made.
        mp_manager->SetUploadEntryStatus(entry, i_status);
        entry += d["user"]->item(Value(i_user));
        entry += file;
        return entry;
    }
    QTreeWidget* tree() const { return mp_form->downloadsTree(); }
    // Null for an entry that has no row yet; savedDownloadsFillInSlices() depends on that.
    QTreeWidgetItem* row(const Item& i_entry) const { return mp_form->downloadRowOf(i_entry); }
    QTreeWidgetItem* rowOf(const Item& i_entry, bool i_upload) const {
        return i_upload ? mp_form->uploadRowOf(i_entry) : mp_form->downloadRowOf(i_entry);
    }
    QString tabTitle() const { return mp_tabs->tabText(1); }
    // Switches the one shared bar to the asked set and leaves it there. Toggle actions carry their
    // state in the text, as in "Expand Users [off]", so the texts alone are enough to check a
    // flag.
    QStringList actionTexts(QWidget* ip_widget, const QString& i_set, bool i_visibleOnly) {
        mp_bar->changeSet(ip_widget, i_set);
        QStringList texts;
        // Actions with no text, such as separators, are left out so that the lists in the tests
        // hold only named commands.
        for (QAction* action : mp_bar->actions())
            if (!action->text().isEmpty() && (action->isVisible() || !i_visibleOnly))
                texts << action->text();
        return texts;
    }

private slots:
    // QSignalSpy can record an argument only when its type is known to the meta-object system;
    // downloadStatus() reads the Item of downloadComplete back from such a spy.
    void initTestCase() { qRegisterMetaType<Item>("Item"); }
    void init() {
        // The store is prepared and the scripted clock installed before start(), so the objects
        // built there find both in place from their first call.
        PrepareStore();
        Clock::Install(&m_clock);
        mp_data.reset(new QTemporaryDir);
        mp_downloads.reset(new QTemporaryDir);
        QVERIFY(mp_data->isValid() && mp_downloads->isValid());
        start();
    }
    void cleanup() {
        // The objects are destroyed while the scripted clock is still installed; only then is the
        // pointer to m_clock taken back.
        stop();
        Clock::Install(nullptr);
    }

    void firstStart() {
        QCOMPARE(tabTitle(), QString("Transfers [0/0]"));
        QCOMPARE(tree()->columnCount(), 9);
        QCOMPARE(mp_form->uploadsTree()->columnCount(), 8);
        // Both trees give their last column the width the others leave.
        for (QTreeWidget* list : {tree(), mp_form->uploadsTree()}) {
            // The last column has no fixed width to compare, so the loop stops one short: columns
            // 0 to 7 of the downloads tree and 0 to 6 of the uploads tree.
            QVERIFY(list->header()->stretchLastSection());
            const QList<int> widths{100, 125, 125, 100, 140, 80, 40, 90};
            for (int column = 0; column + 1 < list->columnCount(); ++column)
                QCOMPARE(list->header()->sectionSize(column), widths[column]);
        }
        // Columns are fixed in the grouped layout. The flat layout lets them move, and
        // oldStyleAfterRestart() drags one.
        QVERIFY(!tree()->header()->sectionsMovable());
        QVERIFY(!mp_form->isSameTab());
        QCOMPARE(actionTexts(tree(), "downloads", true),
                 QStringList(
                     {"Expand Folders [on]", "Expand Users [on]", "Clear Complete", "Open Download Folder"}));
        QCOMPARE(actionTexts(mp_form->uploadsTree(), "uploads", true),
                 QStringList({"Expand Folders [on]", "Expand Users [on]", "Clear Complete and Aborted",
                              "Finish Uploads and Quit [off]"}));
        // With nothing saved, the four expansion flags read "yes", which is why rows in the other
        // tests start open.
        for (const char* key : {"expand_download_users", "expand_download_folders", "expand_upload_users",
                                "expand_upload_folders"})
            QVERIFY(IsGlobal(key, Value("yes")));
    }

    void grouping() {
        const Item a1 = download("alice", "@@abcde\\Music\\Album", "a.mp3", 1234);
        const Item a2 = download("alice", "@@abcde\\Music\\Album", "b.mp3");
        // Same folder and file name as a1 but another user: grouping by folder alone would put
        // this row under alice.
        const Item b1 = download("bob", "@@abcde\\Music\\Album", "a.mp3");
        const Item a3 = download("alice", "Other", "c.mp3");
        QCOMPARE(tree()->topLevelItemCount(), 2);
        QTreeWidgetItem* alice = tree()->topLevelItem(0);
        QTreeWidgetItem* bob = tree()->topLevelItem(1);
        QCOMPARE(alice->text(0), QString("alice"));
        QCOMPARE(bob->text(0), QString("bob"));
        QCOMPARE(alice->childCount(), 2);
        QCOMPARE(bob->childCount(), 1);
        // The first part of the path is dropped and the rest turned round, so
        // "@@abcde\Music\Album" reads "Album/Music".
        QCOMPARE(FolderText(alice->child(0)), QString("Album/Music"));
        QCOMPARE(FolderText(bob->child(0)), QString("Album/Music"));
        QCOMPARE(alice->child(0)->childCount(), 2);
        QCOMPARE(row(a1)->parent(), alice->child(0));
        QCOMPARE(row(a2)->parent(), alice->child(0));
        QCOMPARE(row(b1)->parent(), bob->child(0));
        QCOMPARE(row(a3)->parent(), alice->child(1));
        QCOMPARE(row(a1)->text(2), QString("a.mp3"));
        QCOMPARE(row(a1)->text(7), QString("1,234"));
        QCOMPARE(row(a1)->text(kStatus), QString("Queued"));
        // In the grouped layout the online icon belongs to the user row only; file rows stay
        // without one.
        QVERIFY(row(a1)->icon(0).isNull());
        QVERIFY(!alice->icon(0).isNull());
        QCOMPARE(mp_form->getNodeDownloadEntryItems(alice), ItemSet({a1, a2, a3}));
        QCOMPARE(mp_form->getNodeDownloadEntryItems(alice->child(0)), ItemSet({a1, a2}));
        QCOMPARE(mp_form->getNodeDownloadEntryItems(row(b1)), ItemSet({b1}));
        QCOMPARE(mp_form->getDownloadNodeUserNode(row(a2)), alice);
        QCOMPARE(mp_form->getDownloadNodeUserNode(alice->child(1)), alice);
        QCOMPARE(mp_form->getDownloadNodeUserNode(bob), bob);
        // Folder nodes are kept per user and folder: alice has two and bob has his own for the
        // same folder text, which makes three.
        QCOMPARE(d["download_list_folder_node"]->itemCount(), quint64(3));
        // Rows of the other tree name nothing here.
        QVERIFY(mp_form->getNodeUploadEntryItems(alice).empty());
    }

    void removal() {
        const Item a1 = download("alice", "One", "a.mp3");
        const Item a2 = download("alice", "Two", "b.mp3");
        const Item a3 = download("alice", "Two", "c.mp3");
        const Item b1 = download("bob", "One", "a.mp3");
        QTreeWidgetItem* alice = tree()->topLevelItem(0);
        // What the progress display leaves on a user row with more than one folder row.
        ShowBar(alice);
        alice->setText(kEta, "   5s");

        // Folder "Two" still holds c.mp3 after this, so both folder rows remain and the user row
        // must keep its bar and ETA.
        mp_manager->removeDownload(a2);
        QCOMPARE(alice->childCount(), 2);
        QVERIFY(TransfersForm::progressOf(alice).shown);
        QCOMPARE(alice->text(kEta), QString("   5s"));

        // Left with one folder row: the user row shows no bar and no ETA of its own.
        mp_manager->removeDownload(a1);
        QCOMPARE(alice->childCount(), 1);
        // The two that remain are alice's "Two" and bob's "One".
        QCOMPARE(d["download_list_folder_node"]->itemCount(), quint64(2));
        QVERIFY(!TransfersForm::progressOf(alice).shown);
        QCOMPARE(alice->text(kEta), QString());

        // This was alice's last download, so her folder row, her user row and their store nodes
        // all go together, leaving one node of each type for bob.
        mp_manager->removeDownload(a3);
        QCOMPARE(tree()->topLevelItemCount(), 1);
        QCOMPARE(tree()->topLevelItem(0)->text(0), QString("bob"));
        QCOMPARE(d["download_list_user_node"]->itemCount(), quint64(1));
        QCOMPARE(d["download_list_folder_node"]->itemCount(), quint64(1));
        QCOMPARE(d["download_list_node"]->itemCount(), quint64(1));
        // The link from the user to the row node must go too, or it would lead to a row that has
        // been deleted.
        QVERIFY(!d["user"]->hasItem(Value("alice")).isConnected("download_list_user_node"));

        mp_manager->removeDownload(b1);
        QCOMPARE(tree()->topLevelItemCount(), 0);
        // The store nodes must end with the rows; one left over would mean that the tree and the
        // store had drifted apart.
        for (const char* type :
             {"download_list_user_node", "download_list_folder_node", "download_list_node"})
            QCOMPARE(d[type]->itemCount(), quint64(0));
    }

    // Every status of a download: its text, the colour of its setting read at that moment, the
    // Place column emptied, and the completion signal.
    // A transfer row keeps its cells itself, yet answers every write as a toolkit row does: the
    // same steps on both, in trees of the same columns, read back the same in every column.
    void rowAnswersAsToolkitRow_data() {
        using Step = QPair<QPair<int, int>, QVariant>;
        // A step is ((column, role), value), applied to both rows in turn.
        QTest::addColumn<QVector<Step>>("steps");
        const int value = TransferProgressDelegate::ValueRole;
        const int text = TransferProgressDelegate::TextRole;
        const auto step = [](int i_column, int i_role, const QVariant& i_value) {
            return Step({i_column, i_role}, i_value);
        };
        // Emptying with "" and clearing with an invalid QVariant are different writes, and the
        // EditRole step must land in the same cell as DisplayRole, as it does in a toolkit item.
        QTest::newRow("texts set, emptied and cleared") << QVector<Step>{
            step(2, Qt::DisplayRole, "a.mp3"), step(8, Qt::DisplayRole, "7"), step(2, Qt::DisplayRole, ""),
            step(2, Qt::EditRole, "b.mp3"), step(8, Qt::DisplayRole, QVariant())};
        // DisplayRole need not hold a string. The number must come back as a number, both in an
        // untouched cell and after a text.
        QTest::newRow("a number in place of a text")
            << QVector<Step>{step(3, Qt::DisplayRole, 42), step(3, Qt::DisplayRole, "Queued"),
                             step(3, Qt::DisplayRole, 7), step(3, Qt::DisplayRole, QVariant())};
        // The 2.5 is a double where the bar normally holds an int, so it must keep its type, and
        // the int 60 after it must take its place.
        QTest::newRow("bar values, taken away and of another kind")
            << QVector<Step>{step(4, value, 50),         step(4, text, "1,000 (50.0%)"),
                             step(4, value, QVariant()), step(4, value, 2.5),
                             step(4, value, 60),         step(4, text, QVariant())};
        // The same two roles in a second column must not overwrite the values of the first.
        QTest::newRow("bar roles in two columns")
            << QVector<Step>{step(4, value, 10), step(5, value, 20), step(5, text, "x"), step(4, text, "y")};
        // Column 9 lies past Place, the form's last column, and column -1 does not exist; the
        // transfer row must answer both as the toolkit item does.
        QTest::newRow("beyond the kept columns")
            << QVector<Step>{step(9, Qt::DisplayRole, "far"), step(-1, Qt::DisplayRole, "none")};
    }
    void rowAnswersAsToolkitRow() {
        using Step = QPair<QPair<int, int>, QVariant>;
        QFETCH(QVector<Step>, steps);
        QTreeWidget ownTree;
        QTreeWidget plainTree;
        // Ten columns, one more than the form uses, so that the step on column 9 addresses a real
        // column of both trees.
        ownTree.setColumnCount(10);
        plainTree.setColumnCount(10);
        auto* own = new TransferRow(&ownTree);
        auto* plain = new QTreeWidgetItem(&plainTree);
        // All four roles of all ten columns are read after each step, so a write that disturbs
        // another cell is caught at the step that did it.
        const int roles[] = {Qt::DisplayRole, Qt::EditRole, TransferProgressDelegate::ValueRole,
                             TransferProgressDelegate::TextRole};
        for (const Step& step : steps) {
            own->setData(step.first.first, step.first.second, step.second);
            plain->setData(step.first.first, step.first.second, step.second);
            for (int column = 0; column < 10; ++column)
                for (int role : roles) {
                    const QVariant mine = own->data(column, role);
                    const QVariant theirs = plain->data(column, role);
                    // An unset text and an empty one read alike; anything else must match exactly.
                    if (theirs.userType() == QMetaType::QString || !theirs.isValid())
                        QCOMPARE(mine.toString(), theirs.toString());
                    if (theirs.isValid() && theirs.userType() != QMetaType::QString)
                        QCOMPARE(mine, theirs);
                    // Compares the kind of value, which the text check cannot do: the number 42
                    // and the text "42" have equal toString() results, but only one of them counts
                    // as a non-text value here.
                    QCOMPARE(mine.isValid() && mine.userType() != QMetaType::QString,
                             theirs.isValid() && theirs.userType() != QMetaType::QString);
                }
        }
    }

    void downloadStatus_data() {
        // An empty reason makes the test set the status directly; a reason sends it through the
        // uploader's denial notice, where the engine arrives at "denied" by itself.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("setting");
        QTest::newRow("complete") << "complete"
                                  << ""
                                  << "Complete"
                                  << "transfer_complete";
        QTest::newRow("queued") << "queued"
                                << ""
                                << "Queued"
                                << "transfer_queued";
        QTest::newRow("aborted") << "aborted"
                                 << ""
                                 << "Aborted"
                                 << "transfer_failed";
        QTest::newRow("local error") << "local error"
                                     << ""
                                     << "Local Error"
                                     << "transfer_failed";
        QTest::newRow("downloading") << "downloading"
                                     << ""
                                     << "Downloading"
                                     << "transfer_in_progress";
        QTest::newRow("connecting") << "connecting"
                                    << ""
                                    << "Connecting"
                                    << "transfer_in_progress";
        QTest::newRow("requesting") << "requesting"
                                    << ""
                                    << "Requesting"
                                    << "transfer_other";
        QTest::newRow("waiting") << "waiting for offset"
                                 << ""
                                 << "Waiting for Offset"
                                 << "transfer_other";
        QTest::newRow("paused") << "paused"
                                << ""
                                << "Paused"
                                << "transfer_paused";
        // A known reason is recognised whatever its case and shown in the form's own wording,
        // without the full stop.
        QTest::newRow("denied, capitals") << "denied"
                                          << "FILE NOT SHARED."
                                          << "File not shared"
                                          << "transfer_failed";
        // A reason the form does not know is shown exactly as it was received.
        QTest::newRow("denied, unknown") << "denied"
                                         << "Go Away"
                                         << "Go Away"
                                         << "transfer_failed";
        // Shows the same text as "complete" but is not that status: it gets the colour of other
        // statuses and no completion signal.
        QTest::newRow("capital Complete") << "Complete"
                                          << ""
                                          << "Complete"
                                          << "transfer_other";
    }
    void downloadStatus() {
        // The entry starts paused, except in the "paused" row, where it starts queued. That makes
        // the later call a real change of status in every row, and it is that change which must
        // empty Place.
        QFETCH(QString, status);
        QFETCH(QString, reason);
        QFETCH(QString, text);
        QFETCH(QString, setting);
        // Made in another status than the one it is given.
        const Item entry = download("alice", "Music", "a.mp3", 1000, status != "paused");
        QSignalSpy complete(mp_form, &TransfersForm::downloadComplete);
        QSignalSpy placeChanges(tree()->model(), &QAbstractItemModel::dataChanged);
        // The engine finds the entry by user and full remote path, so folder "Music" and file
        // "a.mp3" are given as "Music\a.mp3".
        mp_manager->OnDownloadPlaceInLine("alice", "Music\\a.mp3", 7);
        QCOMPARE(row(entry)->text(kPlace), QString("7"));
        // A new text reaches the view as a change of its cell.
        bool placeCell = false;
        // A notice covers a range of cells, so Place counts as reported when it lies between the
        // first and last column. The internal pointer of a QTreeWidget index is its item, which
        // ties the notice to this row.
        for (const QList<QVariant>& change : placeChanges) {
            const QModelIndex first = change.at(0).toModelIndex();
            const QModelIndex last = change.at(1).toModelIndex();
            placeCell = placeCell || (first.internalPointer() == row(entry) && first.column() <= kPlace &&
                                      last.column() >= kPlace && last.row() == first.row());
        }
        QVERIFY(placeCell);
        // The colour is read when the row is drawn, not remembered from the start.
        WriteColors(1);
        // A new spy, made after the colours were rewritten, so that only notices caused by the
        // status change are examined.
        QSignalSpy changes(tree()->model(), &QAbstractItemModel::dataChanged);
        if (reason.isEmpty())
            mp_manager->SetDownloadEntryStatus(entry, status);
        else
            mp_manager->OnUploadDeniedNotification("alice", "Music\\a.mp3", reason);
        QCOMPARE(row(entry)->text(kStatus), text);
        QCOMPARE(row(entry)->text(kPlace), QString());
        // The colour belongs to the whole row, so all nine columns must have the round 1 value.
        for (int column = 0; column < 9; ++column)
            QCOMPARE(row(entry)->foreground(column).color().name(), ColorOf(setting, 1));
        // The new colour reaches the view: one change notice spans the whole row.
        bool wholeRow = false;
        for (const QList<QVariant>& change : changes) {
            const QModelIndex first = change.at(0).toModelIndex();
            const QModelIndex last = change.at(1).toModelIndex();
            wholeRow = wholeRow || (first.internalPointer() == row(entry) && first.column() == 0 &&
                                    last.row() == first.row() && last.column() == kPlace);
        }
        QVERIFY(wholeRow);
        // The match is exact: "complete" emits the signal once, and "Complete" does not emit it.
        QCOMPARE(complete.count(), status == "complete" ? 1 : 0);
        if (status == "complete")
            QCOMPARE(*static_cast<const Item*>(complete.at(0).at(0).constData()), entry);
    }

    // The Status of a collapsed folder or user row sums up only the row's own downloads.
    void aggregate_data() {
        // The statuses are given to alice's downloads in the order listed; the text and colour are
        // what her collapsed rows must show for the mixture.
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("setting");
        QTest::newRow("downloading wins") << QStringList{"downloading", "complete"} << "Downloading"
                                          << "transfer_in_progress";
        QTest::newRow("all complete") << QStringList{"complete", "complete"} << "Complete"
                                      << "transfer_complete";
        QTest::newRow("complete and paused") << QStringList{"complete", "paused"} << "Paused"
                                             << "transfer_paused";
        // No summary text fits this pair, so the Status is empty and the colour is the one for
        // other statuses, although "local error" alone counts as a failure.
        QTest::newRow("complete and local error") << QStringList{"complete", "local error"} << ""
                                                  << "transfer_other";
        // "aborted" is listed first and "denied" still wins, so the result comes from the order of
        // precedence and not from the order of the rows.
        QTest::newRow("denied before aborted") << QStringList{"aborted", "denied"} << "Denied"
                                               << "transfer_failed";
    }
    void aggregate() {
        QFETCH(QStringList, statuses);
        QFETCH(QString, text);
        QFETCH(QString, setting);
        // Another user's queued download would win every row that counted all entries of a status.
        download("bob", "Music", "queued.mp3");
        // The entries become 0.mp3, 1.mp3 and so on. qPrintable() points into a temporary that
        // lives until the end of the full expression, which is long enough for the download() call
        // inside it.
        for (int i = 0; i < statuses.size(); ++i)
            mp_manager->SetDownloadEntryStatus(
                download("alice", "Music", qPrintable(QString("%1.mp3").arg(i))), statuses.at(i));
        // bob's download was added first, so his row is at 0 and alice's at 1.
        QTreeWidgetItem* alice = tree()->topLevelItem(1);
        QCOMPARE(alice->text(0), QString("alice"));
        // Only collapsed rows show a summary in Status, so both levels must be closed before the
        // texts are read.
        mp_form->setExpandDownloadUsers(false);
        mp_form->setExpandDownloadFolders(false);
        // alice has a single folder, so her user row and folder row cover the same entries and
        // must agree.
        for (QTreeWidgetItem* r : {alice, alice->child(0)}) {
            QCOMPARE(r->text(kStatus), text);
            QCOMPARE(r->foreground(0).color().name(), ColorOf(setting));
        }
        QCOMPARE(tree()->topLevelItem(0)->text(kStatus), QString("Queued"));
    }

    void expandAndCollapse() {
        // alice gets two folder rows, so the user row has something to sum up and the folder flag
        // has more than one row to act on.
        const Item a1 = download("alice", "One", "a.mp3");
        download("alice", "Two", "b.mp3");
        QTreeWidgetItem* alice = tree()->topLevelItem(0);
        QVERIFY(alice->isExpanded());
        QCOMPARE(alice->text(kStatus), QString());

        // The call closes the rows that exist, stores the flag and changes the text of the bar's
        // action; the four checks below cover one effect each.
        mp_form->setExpandDownloadUsers(false);
        QVERIFY(!alice->isExpanded());
        QVERIFY(IsGlobal("expand_download_users", Value("no")));
        QVERIFY(actionTexts(tree(), "downloads", true).contains("Expand Users [off]"));
        QCOMPARE(alice->text(kStatus), QString("Queued"));
        // The progress display's cells of a collapsed row.
        ShowBar(alice);
        alice->setText(kEta, "   5s");
        alice->setText(kKbs, "1.0");

        // Opening the row hands the details back to the rows below it, so Status, ETA, speed and
        // bar must all be emptied here.
        alice->setExpanded(true);
        QCOMPARE(alice->text(kStatus), QString());
        QCOMPARE(alice->text(kEta), QString());
        QCOMPARE(alice->text(kKbs), QString());
        QVERIFY(!TransfersForm::progressOf(alice).shown);
        // A status change while expanded leaves the Status of the expanded row empty.
        mp_manager->SetDownloadEntryStatus(a1, "downloading");
        QCOMPARE(alice->text(kStatus), QString());
        // The colour follows the summary even while the text is hidden: one downloading and one
        // queued entry give the in-progress colour.
        QCOMPARE(alice->foreground(0).color().name(), ColorOf("transfer_in_progress"));

        alice->setExpanded(false);
        QCOMPARE(alice->text(kStatus), QString("Downloading"));
        // A file row is left as it is.
        row(a1)->setText(kEta, "   1s");
        tree()->collapseItem(row(a1));
        tree()->expandItem(row(a1));
        QCOMPARE(row(a1)->text(kEta), QString("   1s"));

        // New user rows follow the flag; turning it on again opens them all.
        download("carol", "Three", "c.mp3");
        // carol's row was made while the flag was off, so it starts closed, although alice's row
        // had been reopened by hand.
        QVERIFY(!tree()->topLevelItem(1)->isExpanded());
        mp_form->setExpandDownloadUsers(true);
        QVERIFY(alice->isExpanded() && tree()->topLevelItem(1)->isExpanded());
        QVERIFY(actionTexts(tree(), "downloads", true).contains("Expand Users [on]"));

        // The folder flag acts on folder rows only: both of them close and the user row above
        // stays open.
        mp_form->setExpandDownloadFolders(false);
        QVERIFY(!alice->child(0)->isExpanded() && !alice->child(1)->isExpanded());
        QVERIFY(alice->isExpanded());
        QVERIFY(IsGlobal("expand_download_folders", Value("no")));
    }

    void onlineIcons() {
        const Item entry = download("alice", "One", "a.mp3");
        QTreeWidgetItem* alice = tree()->topLevelItem(0);
        // The cache key identifies an icon's content, so getting the first key back means that the
        // same offline icon has returned, not merely a similar one.
        const qint64 offline = alice->icon(0).cacheKey();
        Item user = entry.hasItem("user");
        // Being online is the mere presence of an "is_online" item on the user. It carries no
        // value, and disconnecting it means offline.
        user.newItem("is_online");
        QVERIFY(alice->icon(0).cacheKey() != offline);
        user.disconnect("is_online");
        QCOMPARE(alice->icon(0).cacheKey(), offline);
        QVERIFY(row(entry)->icon(0).isNull());
    }

    void sameTab() {
        QCOMPARE(mp_form->downloadsTree()->window(), mp_tabs);
        // Writing the setting is enough; the form follows it at once, with no call from the test.
        SetGlobal("show_downloads_and_uploads_in_same_tab", Value("yes"));
        QVERIFY(mp_form->isSameTab());
        QSplitter* splitter = mp_form->splitter();
        QVERIFY(splitter);
        QCOMPARE(splitter->count(), 2);
        QVERIFY(splitter->isAncestorOf(tree()));
        QVERIFY(splitter->isAncestorOf(mp_form->uploadsTree()));
        // Equal halves, whatever room the layout gives.
        QCOMPARE(splitter->sizes().at(0), splitter->sizes().at(1));
        QCOMPARE(splitter->parentWidget(), mp_form);
        QTabWidget* tabs = mp_form->findChild<QTabWidget*>("transfersTabControl");
        // isHidden() is used because the window is not shown in this test. isVisible() would be
        // false for every widget, hidden or not.
        QVERIFY(tabs->isHidden());

        // The user's sizes are stored and come back with the next splitter.
        const int room = splitter->sizes().at(0) + splitter->sizes().at(1);
        // The second size is the remainder and not two thirds, so that the sum stays equal to the
        // room despite integer division: 601 splits into 200 and 401. With another sum the
        // splitter would scale the sizes and the comparison would fail.
        const QList<int> moved = {room / 3, room - room / 3};
        splitter->setSizes(moved);
        QCOMPARE(splitter->sizes(), moved);
        // setSizes() does not emit splitterMoved, so the test emits it as a drag of the handle
        // would, which is what gets the sizes stored.
        emit splitter->splitterMoved(moved.at(0), 1);

        SetGlobal("show_downloads_and_uploads_in_same_tab", Value("no"));
        QVERIFY(!mp_form->isSameTab());
        QVERIFY(!mp_form->splitter());
        QVERIFY(!tabs->isHidden());
        QVERIFY(tabs->widget(0)->isAncestorOf(tree()));
        QVERIFY(tabs->widget(1)->isAncestorOf(mp_form->uploadsTree()));
        // The old splitter must still exist at this point, since the guard is made from its plain
        // pointer. Its deletion comes later, from the event loop, which QTRY_VERIFY keeps turning.
        QPointer<QSplitter> gone = splitter;
        QTRY_VERIFY(gone.isNull());

        SetGlobal("show_downloads_and_uploads_in_same_tab", Value("yes"));
        splitter = mp_form->splitter();
        QVERIFY(splitter);
        // This is a new splitter object, so equal sizes show that they came from the stored value.
        QCOMPARE(splitter->sizes(), moved);
        // The same value again, here set through the handler directly, changes nothing.
        mp_form->onShowDownloadsAndUploadsInSameTabToggled(
            GlobalSettingItem("show_downloads_and_uploads_in_same_tab"));
        QCOMPARE(mp_form->splitter(), splitter);
        QCOMPARE(mp_form->findChildren<QSplitter*>().size(), 1);
    }

    void restartInDownloadOrder() {
        const Item first = download("alice", "One", "first.mp3");
        const Item second = download("bob", "Two", "second.mp3", 1000, true);
        const Item third = download("alice", "Two", "third.mp3");
        const Item done = download("carol", "Three", "empty.mp3", 0);
        QCOMPARE(row(done)->text(kStatus), QString("Complete"));
        // Saved in another order than made: the rows follow the saved order.
        const auto order = [](const Item& i_entry, int i_order) {
            Item entry = i_entry;
            entry.disconnect("download_order");
            entry += d["download_order"]->item(Value(i_order));
        };
        // The saved order becomes third, second, done, first, different from the order in which
        // the entries were made.
        order(third, 101);
        order(second, 102);
        order(done, 103);
        order(first, 104);
        mp_form->setExpandDownloadFolders(false);
        restart();

        QStringList names;
        // The iterator walks depth first, and only file rows have text in the name column, so user
        // and folder rows drop out.
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if (!(*it)->text(2).isEmpty())
                names << (*it)->text(2);
        // Grouping shapes this result. The third entry creates alice's row first, so the first
        // entry, though saved last, joins her ahead of bob and carol.
        QCOMPARE(names, QStringList({"third.mp3", "first.mp3", "second.mp3", "empty.mp3"}));
        QStringList users;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            users << tree()->topLevelItem(i)->text(0) + ":" + tree()->topLevelItem(i)->text(kStatus);
        // The stored "no" keeps folders closed; the user rows are open, so they show no Status.
        QCOMPARE(users, QStringList({"alice:", "bob:", "carol:"}));
        QTreeWidgetItem* alice = tree()->topLevelItem(0);
        QVERIFY(!alice->child(0)->isExpanded());
        // Her first folder row is "Two", because third.mp3 was loaded before first.mp3. It is
        // closed, so it shows a summary.
        QCOMPARE(alice->child(0)->text(kStatus), QString("Queued"));
        QCOMPARE(alice->foreground(0).color().name(), ColorOf("transfer_queued"));
        QCOMPARE(tree()->topLevelItem(1)->child(0)->text(kStatus), QString("Paused"));
        QCOMPARE(tree()->topLevelItem(2)->child(0)->text(kStatus), QString("Complete"));
        const Item record = d["sizer_tree"]->hasItem(Value("download_list"));
        QVERIFY(record.isNotNull());
        // Eight of the nine columns of the downloads tree have a stored record.
        QCOMPARE(record.itemCount("sizer_tree_column"), quint64(8));
        QVERIFY(d["sizer_tree"]->hasItem(Value("upload_list")).isNotNull());
        QCOMPARE(tabTitle(), QString("Transfers [0/0]"));
    }

    // A long saved list goes in a slice per turn: the first rows at the load, the rest in later
    // turns, in the saved order; an entry that goes meanwhile gets no row, one added meanwhile
    // comes after the saved ones, and the user rows take their aggregate once all are in.
    void savedDownloadsFillInSlices() {
        const int kSaved = 1200;
        // Even numbers go to bob and odd ones to alice; 0 to 599 go to folder "One" and 600 to
        // 1199 to "Two". Number 0 is bob's, which puts his row first after the load.
        for (int n = 0; n < kSaved; ++n)
            download(n % 2 ? "alice" : "bob", n < 600 ? "One" : "Two", qPrintable(QString("%1.mp3").arg(n)),
                     1000, true);
        restart();
        auto fileRows = [this] {
            QStringList names;
            for (QTreeWidgetItemIterator it(tree()); *it; ++it)
                if (!(*it)->text(2).isEmpty())
                    names << (*it)->text(2);
            return names;
        };
        // Counted with no turn of the event loop since the load, so only the first slice can be
        // in. The size of a slice is left open; the count only has to lie strictly between none
        // and all.
        const int atLoad = fileRows().size();
        QVERIFY2(atLoad > 0 && atLoad < kSaved, qPrintable(QString::number(atLoad)));

        // Sorted as the form fills them, so the last entry of this list is the one sure to be
        // still waiting for its row.
        QList<Item> saved = g("download_entry").sortNumericBy("download_order", true);
        Item late = saved.takeLast();
        // Read before the removal, while the entry still has its name.
        const QString lateName = late.hasItem("file_name").asString();
        QVERIFY(!row(late));
        late.remove();
        const Item added = download("carol", "Three", "added.mp3");
        // A new download has to wait while the saved ones are going in; a row now would put it
        // ahead of them.
        QVERIFY(!row(added));

        // 1200 saved, less the one removed, plus the one added, is 1200 again. The macro turns the
        // event loop, and that is what lets the remaining slices run.
        QTRY_COMPARE(fileRows().size(), kSaved);
        QVERIFY(!fileRows().contains(lateName));
        QCOMPARE(tree()->topLevelItem(2)->text(0), QString("carol"));
        for (const Item& entry : saved)
            QVERIFY(row(entry));
        // In each user's folder the rows keep the saved order.
        QTreeWidgetItem* bob = tree()->topLevelItem(0);
        QCOMPARE(bob->text(0), QString("bob"));
        // bob holds the even numbers, so his first two rows are 0 and 2.
        QCOMPARE(bob->child(0)->child(0)->text(2), QString("0.mp3"));
        QCOMPARE(bob->child(0)->child(1)->text(2), QString("2.mp3"));
        // The user row must be closed to show its summary; all of bob's entries are paused.
        mp_form->setExpandDownloadUsers(false);
        QCOMPARE(bob->text(kStatus), QString("Paused"));
    }

    void oldStyleAfterRestart() {
        download("alice", "One", "a.mp3");
        download("alice", "One", "b.mp3");
        download("bob", "@@abcde\\Music", "c.mp3", 2048);
        SetGlobal("use_old_style_transfers", Value("yes"));
        // Read once, at the load: the running form keeps its tree.
        QVERIFY(!mp_form->isOldStyle());
        // Still one row for each user; after the restart the same three downloads are three
        // top-level rows.
        QCOMPARE(tree()->topLevelItemCount(), 2);
        restart();

        QVERIFY(mp_form->isOldStyle());
        QCOMPARE(tree()->topLevelItemCount(), 3);
        // With no user row above it, a flat row carries the online icon itself and has no
        // children.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tree()->topLevelItem(i)->childCount(), 0);
            QVERIFY(!tree()->topLevelItem(i)->icon(0).isNull());
        }
        QTreeWidgetItem* c = tree()->topLevelItem(2);
        QCOMPARE(QStringList({c->text(0), c->text(1), c->text(2), c->text(7)}),
                 QStringList({"bob", "Music", "c.mp3", "2,048"}));
        QCOMPARE(c->text(kStatus), QString("Queued"));
        // The flat layout makes neither user nor folder nodes, only the node of the entry.
        QCOMPARE(d["download_list_user_node"]->itemCount(), quint64(0));
        QCOMPARE(d["download_list_folder_node"]->itemCount(), quint64(0));
        QVERIFY(!tree()->rootIsDecorated());
        QVERIFY(!mp_form->uploadsTree()->rootIsDecorated());
        // There are no groups to open in this layout, so the expansion actions are not visible.
        QCOMPARE(actionTexts(tree(), "downloads", true),
                 QStringList({"Clear Complete", "Open Download Folder"}));
        QCOMPARE(actionTexts(mp_form->uploadsTree(), "uploads", true),
                 QStringList({"Clear Complete and Aborted", "Finish Uploads and Quit [off]"}));

        // The "User" column is dragged by the mouse to the third place.
        mp_tabs->resize(900, 400);
        // The header needs real geometry and a viewport that takes mouse events, so the page is
        // brought to the front and the window is shown and waited for.
        mp_tabs->setCurrentIndex(1);
        mp_tabs->show();
        QVERIFY(QTest::qWaitForWindowExposed(mp_tabs));
        QHeaderView* header = tree()->header();
        const int y = header->height() / 2;
        // The press is well inside the section, because one near its edge would start a resize.
        // The release is 10 pixels short of the right end of the third column, past its middle.
        // With widths 100, 125 and 125 and no scrolling, that is a drag from 20 to 340.
        const QPoint from(header->sectionViewportPosition(0) + 20, y);
        const QPoint to(header->sectionViewportPosition(2) + header->sectionSize(2) - 10, y);
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // Built by hand so that the event reports the left button as held, without which the
        // header would not treat the movement as a drag.
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, to);
        // Logical column 0 is now at visual position 2, the third place.
        QCOMPARE(header->visualIndex(0), 2);

        // Flat rows go alone.
        mp_manager->removeDownload(mp_manager->GetDownloadEntry("alice", "a.mp3", "One"));
        QCOMPARE(tree()->topLevelItemCount(), 2);
        QCOMPARE(d["download_list_node"]->itemCount(), quint64(2));
        // The rows left are alice's b.mp3 and bob's c.mp3, both offline and so with the same icon
        // key. Bringing alice online must change hers alone.
        const qint64 offline = tree()->topLevelItem(0)->icon(0).cacheKey();
        d["user"]->hasItem(Value("alice")).newItem("is_online");
        QVERIFY(tree()->topLevelItem(0)->icon(0).cacheKey() != offline);
        QCOMPARE(tree()->topLevelItem(1)->icon(0).cacheKey(), offline);
    }

    // Each move of the limit spin box reaches the engine in this order.
    void limitCalls_data() {
        // Zero in the spin box means no limit. Moves to or from zero switch the limit first and
        // then write the number, while a move between two non-zero values writes only the number.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("0 to 5") << 0 << 5
                                << QStringList({"upload_speed_limit_enabled=yes", "upload_speed_limit=5"});
        QTest::newRow("5 to 0") << 5 << 0
                                << QStringList({"upload_speed_limit_enabled=no", "upload_speed_limit=0"});
        QTest::newRow("5 to 6") << 5 << 6 << QStringList({"upload_speed_limit=6"});
    }
    void limitCalls() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, calls);
        QSpinBox* spin = mp_form->findChild<QSpinBox*>("uploadLimitSpinBox");
        QCheckBox* box = mp_form->findChild<QCheckBox*>("uploadLimitCheckBox");
        // The starting value is set before the log exists, so its own calls are not counted.
        spin->setValue(from);
        QCOMPARE(box->isChecked(), from != 0);
        // Changed behind the form, so that an extra enabling call would show.
        SetGlobal("upload_speed_limit_enabled", Value("unset"));
        // Made after the preparation so that it begins empty. The stored "unset" differs from both
        // "yes" and "no", so in the "5 to 6" row a needless "yes" would be a real change and would
        // appear in the list.
        LimitCalls log;
        spin->setValue(to);
        QCOMPARE(log.calls, calls);
        QCOMPARE(box->isChecked(), to != 0);
    }

    void storedControls() {
        SetGlobal("upload_speed_limit", Value("250"));
        SetGlobal("upload_speed_limit_enabled", Value("yes"));
        SetGlobal("download_speed_limit", Value("123456"));
        SetGlobal("upload_slots", Value("7"));
        SetGlobal("clear_complete_downloads", Value("yes"));
        restart();
        QCOMPARE(mp_form->findChild<QSpinBox*>("uploadLimitSpinBox")->value(), 250);
        QVERIFY(mp_form->findChild<QCheckBox*>("uploadLimitCheckBox")->isChecked());
        // The stored 123456 is above the control's maximum, so the box shows 99999.
        QCOMPARE(mp_form->findChild<QSpinBox*>("downloadLimitSpinBox")->value(), 99999);
        // A stored number does not switch the limit on by itself: no enabled flag was saved for
        // downloads, so the box stays clear.
        QVERIFY(!mp_form->findChild<QCheckBox*>("downloadLimitCheckBox")->isChecked());
        QCOMPARE(mp_form->findChild<QSpinBox*>("uploadSlotsSpinBox")->value(), 7);
        QVERIFY(mp_form->findChild<QCheckBox*>("clearDownloadsCheckBox")->isChecked());
        QVERIFY(!mp_form->findChild<QCheckBox*>("clearUploadsCheckBox")->isChecked());
        // Showing a clamped value wrote nothing back.
        QVERIFY(IsGlobal("download_speed_limit", Value("123456")));
    }

    void title() {
        const Item a = download("alice", "One", "a.mp3");
        download("alice", "One", "b.mp3");
        // Made active and removed in the same turn, so a count kept from the status change would
        // leave the title at one download.
        mp_manager->SetDownloadEntryStatus(a, "downloading");
        mp_manager->removeDownload(a);
        // Counted once the entry has gone.
        QTRY_COMPARE(tabTitle(), QString("Transfers [0/0]"));

        // A form in no tab widget leaves every title alone.
        QWidget plain;
        // removeTab() takes the page out without deleting it, so the form lives on and can be
        // given another parent.
        mp_tabs->removeTab(1);
        mp_form->setParent(&plain);
        // a.mp3 has been removed, so the only entry in the store is b.mp3.
        const Item b = d["download_entry"]->items().item();
        mp_manager->SetDownloadEntryStatus(b, "downloading");
        QCOMPARE(row(b)->text(kStatus), QString("Downloading"));
        QCOMPARE(mp_tabs->count(), 1);
        QCOMPARE(mp_tabs->tabText(0), QString("Other"));
        // The form must leave the local widget before that is destroyed, or it would be deleted
        // with it. Back in mp_tabs, it is deleted by stop() as usual.
        mp_form->setParent(nullptr);
        mp_tabs->addTab(mp_form, "again");
        QCOMPARE(mp_tabs->tabText(1), QString("again"));
        // Adding the tab did not change its title; the recount does, and finds b.mp3 still
        // downloading.
        mp_form->updateActiveTransferCounts();
        QCOMPARE(mp_tabs->tabText(1), QString("Transfers [1/0]"));
    }

    // Upload rows come from the engine's admission of files of the real share index.
    void uploads() {
        QTemporaryDir share;
        const QString root = share.path();
        // Three real files in two folders, 2048 bytes each, which is the "2,048" expected in the
        // size column.
        for (const char* path : {"/Music/Album/a.mp3", "/Music/Album/b.mp3", "/Music/c.mp3"})
            QVERIFY(WriteFile(root + path, QByteArray(2048, 'x')));
        Item folder = mp_shares->addSharedFolder(root);
        // The folder is marked public before uploads from it are requested.
        folder += d["shared_public"]->globalItem();
        mp_manager->addUpload("alice", root + "/Music/Album/a.mp3");
        mp_manager->addUpload("alice", root + "/Music/Album/b.mp3");
        mp_manager->addUpload("alice", root + "/Music/c.mp3");
        mp_manager->addUpload("bob", root + "/Music/c.mp3");
        QTreeWidget* uploads = mp_form->uploadsTree();
        QCOMPARE(uploads->topLevelItemCount(), 2);
        QTreeWidgetItem* alice = uploads->topLevelItem(0);
        QCOMPARE(alice->text(0), QString("alice"));
        QCOMPARE(alice->childCount(), 2);
        // The folder text is the full local path turned round, with the temporary folder's own
        // parts included.
        QCOMPARE(alice->child(0)->text(1), ReversePathname(root + "/Music/Album"));
        QTreeWidgetItem* a = alice->child(0)->child(0);
        QCOMPARE(QStringList({a->text(2), a->text(3), a->text(7)}),
                 QStringList({"a.mp3", "Queued", "2,048"}));
        QCOMPARE(a->foreground(0).color().name(), ColorOf("transfer_queued"));
        QCOMPARE(mp_form->getNodeUploadEntryItems(alice).size(), std::size_t(3));
        QCOMPARE(mp_form->getUploadNodeUserNode(a), alice);
        QVERIFY(mp_form->getNodeDownloadEntryItems(alice).empty());

        // The entries are found through their rows. The set of a file row holds just its own
        // entry, so begin() gives it.
        const Item entryA = *mp_form->getNodeUploadEntryItems(a).begin();
        const Item entryB = *mp_form->getNodeUploadEntryItems(alice->child(0)->child(1)).begin();
        mp_manager->SetUploadEntryStatus(entryA, "uploading");
        QCOMPARE(a->text(3), QString("Uploading"));
        // The first number of the title counts active downloads and the second active uploads.
        QCOMPARE(tabTitle(), QString("Transfers [0/1]"));
        mp_form->setExpandUploadFolders(false);
        QCOMPARE(alice->child(0)->text(3), QString("Uploading"));
        // Uploads have no "Paused" rule: complete and paused sum up to nothing.
        mp_manager->SetUploadEntryStatus(entryA, "complete");
        mp_manager->SetUploadEntryStatus(entryB, "paused");
        QCOMPARE(alice->child(0)->text(3), QString());
        QCOMPARE(alice->child(0)->foreground(0).color().name(), ColorOf("transfer_other"));
        QCOMPARE(tabTitle(), QString("Transfers [0/0]"));

        mp_manager->SetUploadEntryStatus(entryB, "denied");
        mp_manager->removeUpload(entryA);
        mp_manager->removeUpload(entryB);
        // Both files of "Album" are gone, and their folder row with them. alice and bob each keep
        // a "Music" folder with one file, hence two folder nodes and two entry nodes.
        QCOMPARE(alice->childCount(), 1);
        QCOMPARE(d["upload_list_folder_node"]->itemCount(), quint64(2));
        QCOMPARE(d["upload_list_node"]->itemCount(), quint64(2));
    }

    void recolor() {
        const Item a = download("alice", "One", "a.mp3");
        // One queued and one complete entry make the folder's summary "Queued", the value expected
        // after recolouring.
        mp_manager->SetDownloadEntryStatus(download("alice", "One", "b.mp3"), "complete");
        mp_form->setExpandDownloadFolders(false);
        QTreeWidgetItem* folder = row(a)->parent();
        WriteColors(2);
        // Rows keep their colour until asked to recolour.
        QCOMPARE(row(a)->foreground(0).color().name(), ColorOf("transfer_queued"));
        // A false text, put in to show that recolouring also writes the Status of a closed row
        // anew.
        folder->setText(kStatus, "stale");
        mp_form->recolorEntries();
        // A burst of colour changes recolours once, when control is back in the event loop.
        QCOMPARE(row(a)->foreground(0).color().name(), ColorOf("transfer_queued"));
        // Delivers the form's queued call now, without running the whole event loop.
        QCoreApplication::sendPostedEvents(mp_form, QEvent::MetaCall);
        QCOMPARE(row(a)->foreground(0).color().name(), ColorOf("transfer_queued", 2));
        QCOMPARE(folder->foreground(0).color().name(), ColorOf("transfer_queued", 2));
        QCOMPARE(folder->text(kStatus), QString("Queued"));
        // The expanded user row keeps an empty Status.
        QCOMPARE(folder->parent()->text(kStatus), QString());
        QCOMPARE(folder->parent()->foreground(0).color().name(), ColorOf("transfer_queued", 2));
    }

    // The Progress column is painted from the cell's values: no widget in the row, one row height.
    void progressIsPainted() {
        for (QTreeWidget* list : {tree(), mp_form->uploadsTree()}) {
            QVERIFY(qobject_cast<TransferProgressDelegate*>(list->itemDelegateForColumn(kProgress)));
            QVERIFY(list->uniformRowHeights());
        }
        QTreeWidget bare;
        // Five columns are just enough to make kProgress, column 4, exist.
        bare.setColumnCount(5);
        auto* cell = new QTreeWidgetItem(&bare);
        const QModelIndex index = bare.model()->index(0, kProgress);
        TransferProgressDelegate delegate;
        QStyleOptionViewItem option;
        option.initFrom(&bare);
        option.rect = QRect(0, 0, 140, 20);
        option.widget = &bare;
        // Each call paints on a new white image with the same option, so two results can differ
        // only through the data of the cell. The index stays usable because the row is not moved
        // or replaced.
        const auto paint = [&]() {
            QImage image(140, 20, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate.paint(&painter, option, index);
            return image;
        };
        const QImage empty = paint();
        ShowBar(cell);
        const QImage half = paint();
        // Only the value changes; the text still says 50 %. The difference between the two images
        // must therefore come from the bar itself.
        cell->setData(kProgress, TransferProgressDelegate::ValueRole, 100);
        const QImage full = paint();
        QVERIFY(half != empty);
        QVERIFY(full != half);
        QVERIFY(bare.itemWidget(cell, kProgress) == nullptr);
        QCOMPARE(TransferProgressDelegate::barRect(option.rect).height(), 14);
    }

    // Rows at rest show the same progress, ETA and speed texts, and hold one copy of each between
    // them.
    void restingRowsShareTexts_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("progress");
        // The text before the bracket is the number of bytes done, which is written as nothing
        // when it is zero. A file of size 0 counts as fully done, so the second row reads 100.0 %.
        QTest::newRow("paused") << qint64(1000) << true << " (0.0%)";
        QTest::newRow("complete, empty") << qint64(0) << false << " (100.0%)";
    }
    void restingRowsShareTexts() {
        QFETCH(qint64, size);
        QFETCH(bool, paused);
        QFETCH(QString, progress);
        QList<QTreeWidgetItem*> rows;
        for (const char* file : {"a.dat", "b.dat", "c.dat"}) {
            const Item entry = download("alice", "@@a\\Music", file, size, paused);
            // Emitted by the test in the engine's place: these downloads are at rest and would
            // send no report of their own.
            emit mp_manager->DownloadProgressed(entry);
            rows << row(entry);
        }
        // Reports only mark rows as waiting to be written; this writes them now instead of in a
        // later turn of the event loop.
        mp_form->writePendingRows();
        const auto text = [](QTreeWidgetItem* ip_row, int i_column, int i_role) {
            return ip_row->data(i_column, i_role).toString();
        };
        QCOMPARE(text(rows[0], kProgress, TransferProgressDelegate::TextRole), progress);
        QCOMPARE(rows[0]->text(kEta), QString("   0s"));
        QCOMPARE(rows[0]->text(kKbs), QString("0.0"));
        for (QTreeWidgetItem* other : {rows[1], rows[2]}) {
            for (const auto& cell :
                 {qMakePair(kProgress, int(TransferProgressDelegate::TextRole)),
                  qMakePair(kEta, int(Qt::DisplayRole)), qMakePair(kKbs, int(Qt::DisplayRole))}) {
                const QString first = text(rows[0], cell.first, cell.second);
                QCOMPARE(text(other, cell.first, cell.second), first);
                // QString copies share one buffer until one is changed, so equal data addresses
                // mean that the rows hold the same copy, where equal texts alone would not show
                // it.
                QVERIFY2(text(other, cell.first, cell.second).constData() == first.constData(),
                         qPrintable(QString("column %1").arg(cell.first)));
            }
        }
    }

    // Checking mode: a random sequence of additions, reports, status changes, expansions and
    // removals (one by one and in batches), on the downloads or the uploads tree, and after every
    // step each user and folder row is recounted from the entries under it by summing, as the rows
    // were once computed; the kept totals, the Status texts, the colours and the progress just
    // written must all agree.
    void keptTotalsFollowRandomSequence_data() {
        // The seeds are fixed, so a failing step number leads to the same step on the next run.
        QTest::addColumn<bool>("uploads");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        QTest::newRow("downloads seed 1") << false << quint32(1) << 1200;
        QTest::newRow("downloads seed 2") << false << quint32(2) << 1200;
        QTest::newRow("downloads seed 3") << false << quint32(3) << 1200;
        QTest::newRow("uploads seed 1") << true << quint32(1) << 1200;
        QTest::newRow("uploads seed 2") << true << quint32(2) << 1200;
    }
    void keptTotalsFollowRandomSequence() {
        QFETCH(bool, uploads);
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        QRandomGenerator random(seed);
        // "Complete" with a capital and the empty status match no rule; they are included so that
        // the kept totals must also cope with statuses they do not know.
        const QStringList statuses =
            uploads ? QStringList{"queued",  "uploading",   "complete",   "paused",   "denied",
                                  "aborted", "local error", "connecting", "Complete", ""}
                    : QStringList{"queued",  "downloading", "complete",   "paused",   "denied",
                                  "aborted", "local error", "connecting", "Complete", ""};
        QVector<Item> entries;
        // Where the engine keeps the position of an entry, found by the entry's body. A record
        // must be dropped when its entry is removed, because neither the body nor the position may
        // be used after that.
        QHash<const ItemBody*, qint64*> positions;
        int made = 0;
        // Needs at least one entry. That holds because a step with fewer than 20 entries is turned
        // into an addition.
        const auto pick = [&random, &entries]() { return entries[random.bounded(entries.size())]; };
        // A download has its size on the entry itself, an upload on the shared file linked to it.
        const auto sizeOf = [uploads](const Item& i_entry) {
            return (uploads ? i_entry.hasItem("shared_file") : i_entry)
                .hasItem(uploads ? "shared_file_size" : "file_size");
        };
        for (int step = 0; step < steps; ++step) {
            // Out of 100: 25 additions, 30 reports, 25 status changes, 8 expansions, 7 single
            // removals and 5 batches.
            const int what = entries.size() < 20 ? 0 : random.bounded(100);
            QString done;
            Item reported;
            // At 300 entries additions stop, and their share of the steps falls through to the
            // next branch and becomes reports.
            if (what < 25 && entries.size() < 300) {
                // Four users with five folders each make at most 20 groups, so rows soon share
                // folders and groups are often emptied and made again. The running number keeps
                // file names unique.
                const QString user = QString("user%1").arg(random.bounded(4));
                const QByteArray folder = QString("F%1").arg(random.bounded(5)).toUtf8();
                const QByteArray file = QString("f%1.dat").arg(made++).toUtf8();
                // At least 1, because an empty download would be complete from the start.
                const qint64 size = 1 + random.bounded(100000);
                const bool paused = random.bounded(4) == 0;
                const Item entry = uploads
                                       ? upload(user, folder.constData(), file.constData(), size,
                                                paused ? "paused" : "queued")
                                       : download(user, folder.constData(), file.constData(), size, paused);
                if (entry.isNotNull())
                    entries.append(entry);
                done = "add";
            } else if (what < 55) {
                Item entry = pick();
                // A reference to the slot in the hash: a missing record appears as null, and
                // newPositionItem() then stores the address through it. Later reports on the same
                // entry reuse that address.
                qint64*& position = positions[entry.body()];
                if (!position)
                    entry +=
                        mp_manager->newPositionItem(uploads ? "read_position" : "write_position", &position);
                *position = random.bounded(int(sizeOf(entry).asString().toInt()) + 1);
                // The position was written directly, to a value from 0 to the full size that may
                // be lower than before. The totals cannot follow it until this signal is sent.
                if (uploads)
                    emit mp_manager->UploadProgressed(entry);
                else
                    emit mp_manager->DownloadProgressed(entry);
                // Tells recountRows() which rows were just written, so that it also checks their
                // progress texts.
                reported = entry;
                done = "report";
            } else if (what < 80) {
                const QString status = statuses[random.bounded(statuses.size())];
                if (uploads)
                    mp_manager->SetUploadEntryStatus(pick(), status);
                else
                    mp_manager->SetDownloadEntryStatus(pick(), status);
                done = "status " + status;
            } else if (what < 88) {
                QTreeWidgetItem* entryRow = rowOf(pick(), uploads);
                // The parent of a file row is its folder row, and the parent of that is the user
                // row.
                QTreeWidgetItem* group =
                    random.bounded(2) ? entryRow->parent() : entryRow->parent()->parent();
                group->setExpanded(!group->isExpanded());
                done = "expand";
            } else if (what < 95) {
                // A copy and not a reference into the list, because removeOne() shifts the
                // elements while the entry is still needed below.
                const Item entry = pick();
                positions.remove(entry.body());
                entries.removeOne(entry);
                if (uploads)
                    mp_manager->removeUpload(entry);
                else
                    mp_manager->removeDownload(entry);
                done = "remove";
            } else {
                // A batch: every complete entry of one user, or a random handful.
                ItemSet batch;
                const Item user = pick().hasItem("user");
                const char* statusType = uploads ? "upload_entry_status" : "download_entry_status";
                // The coin is tossed for each entry. On one side the entry joins if it is complete
                // and belongs to the picked user, on the other with a chance of one in eight. The
                // batch can turn out empty, and the form must accept that too.
                for (const Item& entry : entries)
                    if (random.bounded(2) ? (entry.hasItem("user") == user &&
                                             entry.hasItem(statusType).asString() == "complete")
                                          : random.bounded(8) == 0)
                        batch.insert(entry);
                // The test forgets the entries before the form removes them, so later steps cannot
                // pick one that has gone.
                for (const Item& entry : batch) {
                    positions.remove(entry.body());
                    entries.removeOne(entry);
                }
                if (uploads)
                    mp_form->removeUploadsInOneBatch(batch);
                else
                    mp_form->removeDownloadsInOneBatch(batch);
                done = QString("batch of %1").arg(batch.size());
            }
            // Row writes are queued on the form, so they are delivered before the recount;
            // otherwise it would compare new sums with old cells.
            QCoreApplication::sendPostedEvents(mp_form, QEvent::MetaCall);
            const QString failure = recountRows(reported, uploads);
            QVERIFY2(failure.isEmpty(), qPrintable(QString("step %1 (%2): %3").arg(step).arg(done, failure)));
        }
        // Guards against a run that tests very little: 1200 steps with a quarter of them additions
        // should make about 300 entries.
        QVERIFY(made > 100);
    }

private:
    // Every user and folder row against the sums of its entries; empty when all agree.
    QString recountRows(const Item& i_reported, bool i_uploads) {
        // Returns at the first disagreement, with the row's name and both values, so the test can
        // report it together with the step that caused it.
        QTreeWidget* list = i_uploads ? mp_form->uploadsTree() : tree();
        // The entries come from the rows under the group and not from its kept totals, which makes
        // the recount an independent check.
        const auto entriesUnder = [this, i_uploads](QTreeWidgetItem* ip_group) {
            return i_uploads ? mp_form->getNodeUploadEntryItems(ip_group)
                             : mp_form->getNodeDownloadEntryItems(ip_group);
        };
        const auto sum = [this, i_uploads](const ItemSet& i_under, qint64& o_done, qint64& o_remaining,
                                           qint64& o_total) {
            if (i_uploads)
                mp_form->getUploadsProgressStats(i_under, o_done, o_remaining, o_total);
            else
                mp_form->getDownloadsProgressStats(i_under, o_done, o_remaining, o_total);
        };
        for (int u = 0; u < list->topLevelItemCount(); ++u) {
            QTreeWidgetItem* user = list->topLevelItem(u);
            // The user row is checked first and then its folder rows, all by the same rules.
            QList<QTreeWidgetItem*> groups = {user};
            for (int f = 0; f < user->childCount(); ++f)
                groups << user->child(f);
            for (QTreeWidgetItem* group : groups) {
                const ItemSet under = entriesUnder(group);
                qint64 done = 0, remaining = 0, total = 0;
                sum(under, done, remaining, total);
                const QString aggregate = i_uploads ? mp_form->getUploadEntriesAggregateStatus(under)
                                                    : mp_form->getDownloadEntriesAggregateStatus(under);
                const TransferRowTotals* kept = mp_form->keptTotalsOf(group);
                const QString name = group->text(0) + group->text(1);
                // Every user and folder row must have totals, so a missing record is a failure and
                // not something to skip.
                if (!kept)
                    return name + ": no kept totals";
                if (kept->done != done || kept->remaining != remaining || kept->total != total ||
                    kept->entries != int(under.size()))
                    return QString("%1: kept %2/%3/%4 of %5, summed %6/%7/%8 of %9")
                        .arg(name)
                        .arg(kept->done)
                        .arg(kept->remaining)
                        .arg(kept->total)
                        .arg(kept->entries)
                        .arg(done)
                        .arg(remaining)
                        .arg(total)
                        .arg(under.size());
                // Uploads and downloads are summed up by different rules, for example for complete
                // with paused, so the matching method must be asked.
                const QString keptAggregate = i_uploads ? kept->uploadAggregate() : kept->downloadAggregate();
                if (keptAggregate != aggregate)
                    return name + ": kept " + keptAggregate + ", summed " + aggregate;
                // An open row shows no Status, whatever its summary is.
                const QString shown =
                    TransfersForm::isRowExpanded(group) ? QString() : TransfersForm::statusText(aggregate);
                if (group->text(kStatus) != shown)
                    return name + ": shows " + group->text(kStatus) + " for " + shown;
                // The colour is checked on open rows too. ColorOf() uses round 0 here, which
                // start() wrote, so this test must not rewrite the colours.
                if (group->foreground(0).color().name() != ColorOf(ColorSettingOf(aggregate)))
                    return name + ": coloured for another status than " + aggregate;
            }
        }
        // Progress cells are compared only after a report; other steps may leave the text of an
        // earlier one in place.
        if (i_reported.isNull())
            return QString();
        // The rows the report just wrote show the sums as they are now.
        QTreeWidgetItem* folder = rowOf(i_reported, i_uploads)->parent();
        QTreeWidgetItem* user = folder->parent();
        for (QTreeWidgetItem* group : {user, folder}) {
            qint64 done = 0, remaining = 0, total = 0;
            sum(entriesUnder(group), done, remaining, total);
            const TransfersForm::ProgressCell cell = TransfersForm::progressOf(group);
            // A report leaves an open user row with a single folder row alone, so it has no
            // progress text to compare.
            const bool skipped =
                group == user && TransfersForm::isRowExpanded(user) && user->childCount() <= 1;
            if (skipped || total == 0 || !cell.shown)
                continue;
            // Multiplying by 100.0 keeps the division out of integers. With 1234 of 5000 done the
            // percentage is 24.68 and the expected text "1,234 (24.7%)".
            const double percent = done * 100.0 / total;
            if (cell.text != QString("%1 (%2%)").arg(CommafyNumber(done)).arg(percent, 0, 'f', 1))
                return group->text(0) + group->text(1) + ": progress " + cell.text;
        }
        return QString();
    }

    // init() installs its address as the clock and cleanup() takes it back, so it has to outlive
    // everything start() builds.
    ScriptedClock m_clock;
    // Where restart() saves the store and start() loads it from; replaced for each test, so
    // nothing saved by one reaches the next.
    std::unique_ptr<QTemporaryDir> mp_data;
    std::unique_ptr<QTemporaryDir> mp_downloads;
    SharedFoldersManager* mp_shares = nullptr;
    TransferQueueManager* mp_manager = nullptr;
    ActionSetToolBar* mp_bar = nullptr;
    SizeManager* mp_sizes = nullptr;
    QTabWidget* mp_tabs = nullptr;
    // Owned by mp_tabs once added to it; stop() only clears this pointer.
    TransfersForm* mp_form = nullptr;
};

// Supplies a main() with a QApplication, which widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestTransfersForm)
#include "tst_TransfersForm.moc"
