// The transfers view's actions over the real engine in this process: toolbar keys, the clearing
// boxes, the Delete key, the double click, the clearing of uploads by the scripted clock, and the
// completion alerts with the clear-complete removal after them.
#include "store/Clock.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "support/ScriptedClock.h"
#include "support/TransfersClient.h"
#include "views/transfers/DownloadPathOpening.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

namespace {

// Reads the status through the item linked to the entry, so it shows what the store holds at the
// time of the call, not a copy taken when the entry was added.
QString Status(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

// Puts a user into a given online state directly in the store. Being online is expressed by an
// "is_online" item being there at all, not by its value.
void SetOnline(Item i_user, bool i_online, const QDateTime& i_since) {
    if (i_online)
        i_user.newItem("is_online");
    else
        i_user.disconnect("is_online");
    // The old time goes in either case, so an invalid i_since leaves the user with no time of the
    // last change. That is a case of its own for the clearing of uploads. A valid time is stored
    // as text in Qt's text date format, which keeps whole seconds.
    i_user.disconnect("last_online_status_change");
    if (i_since.isValid())
        i_user += d["last_online_status_change"]->newItem(Value(i_since.toString(Qt::TextDate)));
}

} // namespace

// One client and one clock serve all the cases, so form, settings and store carry over from one to
// the next. What cleanup() does not reset, a case has to put back itself, as some do with the
// speed limit or the check boxes.
class TestTransfersActions : public QObject {
    Q_OBJECT
private slots:
    // An empty string from start() means success, and any other is the reason for the failure,
    // shown by the check. The scripted clock is installed only after a successful start, and Qt
    // Test runs no case if this slot fails.
    void initTestCase() {
        const QString failure = m_client.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        Clock::Install(&m_clock);
    }

    // The installed pointer refers to a member of this object, so it has to be withdrawn before
    // the object and its clock are destroyed.
    void cleanupTestCase() { Clock::Install(nullptr); }

    void cleanup() {
        // Nothing of one case reaches the next: entries, alerts, switches, recorded calls.
        QCoreApplication::processEvents();
        // The events are processed before this, so notices still queued by the case run while its
        // entries exist, and not during the next case.
        for (const Item& entry : g("download_entry"))
            manager()->removeDownload(entry);
        for (const Item& entry : g("upload_entry"))
            manager()->removeUpload(entry);
        ItemSet alerts = g("complete_download_alert");
        alerts.remove();
        ClearGlobal("clear_complete_downloads");
        ClearGlobal("clear_complete_aborted_uploads");
        // Two cases point this setting elsewhere, one of them at an empty path, so the client's
        // own folder is put back each time.
        SetGlobal("download_folder", Value(m_client.downloadFolder()));
        m_client.shell().clearCalls();
        m_client.opener().clear();
        // Some cases move the clock, everyHalfMinute by 100000 s; each case may count on starting
        // from the same time.
        m_clock.set(ScriptedClock::DefaultStart());
    }

    // The key names both the action and the setting behind it. The text column holds the label
    // without the " [on]" or " [off]" that the action appends.
    void expandToggles_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("uploads");
        QTest::addColumn<QString>("text");
        QTest::newRow("download folders") << "expand_download_folders" << false << "Expand Folders";
        QTest::newRow("download users") << "expand_download_users" << false << "Expand Users";
        QTest::newRow("upload folders") << "expand_upload_folders" << true << "Expand Folders";
        QTest::newRow("upload users") << "expand_upload_users" << true << "Expand Users";
    }
    void expandToggles() {
        QFETCH(QString, key);
        QFETCH(bool, uploads);
        QFETCH(QString, text);
        QWidget* tree = uploads ? form()->uploadsTree() : form()->downloadsTree();
        // The first trigger is expected to turn the setting off, so each row relies on it being on
        // beforehand. The second one turns it on again, which leaves the form as the next row
        // needs it.
        for (const bool on : {false, true}) {
            trigger(key);
            QCOMPARE(GetGlobal(key).asString(), QString(on ? "yes" : "no"));
            QCOMPARE(TransfersClient::widgetActionText(tree, key), text + (on ? " [on]" : " [off]"));
        }
        // All four are on again: the toggled one came back, and the other three were not switched
        // off along with it.
        QVERIFY(form()->expandDownloadFolders() && form()->expandDownloadUsers() &&
                form()->expandUploadFolders() && form()->expandUploadUsers());
    }

    // An action of another form's set, or a key in other letter case, changes nothing.
    void unknownKeysDoNothing() {
        // A download of size 0 that is not paused is complete at once, which makes it just what
        // the real clearing action would remove. That it survives shows that none of the near-miss
        // keys was taken for that action.
        const Item done = addDownload("alice", "@@a\\Music\\done.dat", 0, false);
        QCOMPARE(Status(done), QString("complete"));
        for (const char* key : {"Clear_Complete_Downloads", "clear_complete", "", "expand_room_users"})
            trigger(key);
        QVERIFY(g("download_entry").contains(done));
        QVERIFY(form()->expandDownloadFolders());
    }

    // "Clear Complete" takes the complete downloads, every other status stays; when every row
    // goes, so do all the row records, and new downloads get rows again.
    void clearCompleteDownloads_data() {
        // The flags say whether a user keeps downloads that are not complete. With both false the
        // tree has to become empty.
        QTest::addColumn<bool>("aliceKeeps");
        QTest::addColumn<bool>("bobKeeps");
        QTest::addRow("some stay") << true << true;
        QTest::addRow("one user goes whole") << true << false;
        QTest::addRow("all go") << false << false;
    }
    void clearCompleteDownloads() {
        QFETCH(bool, aliceKeeps);
        QFETCH(bool, bobKeeps);
        // Each user gets one download that completes on being added because its size is 0; the
        // checks further down make sure of it before the action is triggered.
        const Item first = addDownload("alice", "@@a\\Music\\one.dat", 0, false);
        const Item second = addDownload("bob", "@@b\\Other\\two.dat", 0, false);
        ItemSet others;
        if (aliceKeeps) {
            others.insert(addDownload("alice", "@@a\\Music\\three.dat", 10, true));
            others.insert(addDownload("alice", "@@a\\Music\\four.dat", 10, false));
        }
        if (bobKeeps) {
            // Added paused, so that it does not start before it is set to aborted; the action has
            // to leave this status alone too.
            const Item failed = addDownload("bob", "@@b\\Other\\five.dat", 10, true);
            manager()->SetDownloadEntryStatus(failed, "aborted");
            others.insert(failed);
        }
        QCOMPARE(Status(first), QString("complete"));
        QCOMPARE(Status(second), QString("complete"));
        QTreeWidget* tree = form()->downloadsTree();
        // The columns keep their widths however the rows go.
        tree->header()->resizeSection(2, 171);
        trigger("clear_complete_downloads");
        QCOMPARE(g("download_entry"), others);
        QCOMPARE(tree->header()->sectionSize(2), 171);
        QCOMPARE(tree->columnCount(), 9);
        // Each user who stays has a single folder left, so one number serves for the user rows,
        // the user nodes and the folder nodes. With only alice staying it is 1, while the file
        // nodes number 2.
        const int users = int(aliceKeeps) + int(bobKeeps);
        QCOMPARE(tree->topLevelItemCount(), users);
        QCOMPARE(int(d["download_list_user_node"]->itemCount()), users);
        QCOMPARE(int(d["download_list_folder_node"]->itemCount()), users);
        QCOMPARE(int(d["download_list_node"]->itemCount()), int(others.size()));
        for (const Item& entry : others)
            QVERIFY(form()->downloadRowOf(entry));
        // A new user after the clearing must get a user row and a file row, also when the tree has
        // just been emptied.
        const Item later = addDownload("carol", "@@c\\New\\six.dat", 10, true);
        QVERIFY(form()->downloadRowOf(later));
        QCOMPARE(tree->topLevelItemCount(), users + 1);
    }

    // A batch that takes a running download hands its share of the limit to the others; one of
    // resting downloads leaves the share as it was.
    void batchRemovalGivesLimitBack_data() {
        // Two running downloads share a limit of 100, so each has 50. When one goes, the other
        // gets the full 100; when only the paused one goes, the share stays at 50.
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("share");
        QTest::addRow("a running one goes") << true << 100;
        QTest::addRow("only resting ones go") << false << 50;
    }
    void batchRemovalGivesLimitBack() {
        QFETCH(bool, running);
        QFETCH(int, share);
        const Item first = addDownload("alice", "@@a\\Music\\one.dat", 10, false);
        const Item second = addDownload("alice", "@@a\\Music\\two.dat", 10, false);
        const Item paused = addDownload("alice", "@@a\\Music\\three.dat", 10, true);
        manager()->SetDownloadEntryStatus(first, "downloading");
        manager()->SetDownloadEntryStatus(second, "downloading");
        SetGlobal("download_speed_limit", Value("100"));
        SetGlobal("download_speed_limit_enabled", Value("yes"));
        // The share depends on the limit settings and on how many downloads are running, so it is
        // worked out here after both are in place. The 50 below confirms the starting point.
        manager()->DetermineDownloadSpeedLimit();
        QCOMPARE(manager()->perTaskDownloadLimit, 50);
        ItemSet gone;
        gone.insert(paused);
        if (running)
            gone.insert(first);
        // The test does not ask for a new calculation afterwards, so the batch removal has to
        // bring the share up to date itself.
        form()->removeDownloadsInOneBatch(gone);
        QCOMPARE(manager()->perTaskDownloadLimit, share);
        QCOMPARE(g("download_entry").contains(first), !running);
        // cleanup() does not touch the two limit settings, so they are cleared here for the cases
        // that follow.
        ClearGlobal("download_speed_limit_enabled");
        ClearGlobal("download_speed_limit");
    }

    // A batch that takes part of a folder's rows leaves the others under it, in their order, each
    // still found from its entry; the rows of the batch and their node items are gone.
    void batchLeavesTheOtherRowsOfAFolder_data() {
        // Every step-th entry after the first goes. With 30 rows and a step of 7 these are 7, 14,
        // 21 and 28, so 26 stay; 40 and 2 leave 21; 40 and 1 leave the first alone.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("step");
        QTest::addRow("a few of many go") << 30 << 7;
        QTest::addRow("every other one goes") << 40 << 2;
        QTest::addRow("all but the first go") << 40 << 1;
    }
    void batchLeavesTheOtherRowsOfAFolder() {
        QFETCH(int, rows);
        QFETCH(int, step);
        QList<Item> entries;
        // The number is padded to two digits, as in "take 07.dat", so the names differ and sort as
        // text in the same order as by number.
        for (int n = 0; n < rows; ++n)
            entries << addDownload("ivy", QString("@@i\\Live\\take %1.dat").arg(n, 2, 10, QChar('0')), 10,
                                   true);
        // Another folder of the same user, left alone.
        const Item elsewhere = addDownload("ivy", "@@i\\Studio\\other.dat", 10, true);
        ItemSet gone;
        QStringList kept;
        // The first entry is never in the batch, so its folder row outlives the removal and the
        // pointer taken from it below stays usable. The names to be kept are gathered now, while
        // all the entries can still be read.
        for (int n = 0; n < rows; ++n) {
            if (n > 0 && n % step == 0)
                gone.insert(entries.at(n));
            else
                kept << entries.at(n).hasItem("file_name").asString();
        }
        QTreeWidgetItem* folderRow = form()->downloadRowOf(entries.first())->parent();
        // The order shown before the removal is recorded instead of being assumed, so the check
        // does not depend on how the tree sorts.
        QStringList before;
        for (int n = 0; n < folderRow->childCount(); ++n)
            before << folderRow->child(n)->text(2);
        form()->removeDownloadsInOneBatch(gone);
        QStringList after;
        for (int n = 0; n < folderRow->childCount(); ++n)
            after << folderRow->child(n)->text(2);
        // The old order with the removed names struck out is what must be left. Comparing lists,
        // not sets, is what catches a row that moved.
        QStringList expected;
        for (const QString& name : before)
            if (kept.contains(name))
                expected << name;
        QCOMPARE(after, expected);
        QCOMPARE(after.size(), kept.size());
        for (const Item& entry : entries) {
            if (gone.contains(entry))
                continue; // its handle is gone with it
            QTreeWidgetItem* row = form()->downloadRowOf(entry);
            QVERIFY(row);
            // The same row object must still be the parent, so a folder row that was thrown away
            // and built anew would fail here.
            QCOMPARE(row->parent(), folderRow);
            QCOMPARE(row->text(2), entry.hasItem("file_name").asString());
        }
        QVERIFY(form()->downloadRowOf(elsewhere));
        // The extra one is the file in the other folder: with 26 kept there must be 27 nodes. Both
        // folders belong to one user, hence the single top row below.
        QCOMPARE(int(d["download_list_node"]->itemCount()), kept.size() + 1);
        QCOMPARE(form()->downloadsTree()->topLevelItemCount(), 1);
    }

    // Checked writes "yes", unchecked takes the value away, partly checked leaves it as it was.
    void clearingBoxes_data() {
        // The first column is the object name by which the check box is looked up in the form, the
        // second the setting that it writes.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("setting");
        QTest::addRow("downloads") << "clearDownloadsCheckBox"
                                   << "clear_complete_downloads";
        QTest::addRow("uploads") << "clearUploadsCheckBox"
                                 << "clear_complete_aborted_uploads";
    }
    void clearingBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, setting);
        // The lookup gives a null pointer when no check box has that name, so it is checked before
        // use.
        auto* check = form()->findChild<QCheckBox*>(box);
        QVERIFY(check);
        check->setCheckState(Qt::Checked);
        QCOMPARE(GetGlobal(setting).asString(), QString("yes"));
        // Partly checked is tried from both sides: here the value must stay "yes", and further
        // down, after unchecking, it must stay unset.
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(GetGlobal(setting).asString(), QString("yes"));
        check->setCheckState(Qt::Unchecked);
        QVERIFY(GetGlobal(setting).isNull());
        // Unchecking takes away the value, not the setting: its item is still in the store, with
        // nothing in it.
        QVERIFY(GlobalSettingItem(setting).isNotNull());
        check->setCheckState(Qt::PartiallyChecked);
        QVERIFY(GetGlobal(setting).isNull());
        // The form is shared, so the box goes back to two states and unchecked; clearOnCompletion
        // uses one of these boxes again.
        check->setTristate(false);
        check->setCheckState(Qt::Unchecked);
    }

    void finishUploadsAndQuit() {
        QWidget* tree = form()->uploadsTree();
        // Until the first trigger the action has no text and the setting no value. cleanup() does
        // not reset this setting, so these two checks rely on no earlier case having triggered the
        // action.
        QCOMPARE(TransfersClient::widgetActionText(tree, "finish_uploads_and_quit"), QString());
        QVERIFY(GetVGlobal("finish_uploads_and_quit").isNull());
        // Going round twice shows that the action also toggles from a stored "no", not just from
        // the unset state. It ends on "no".
        for (const char* value : {"yes", "no", "yes", "no"}) {
            trigger("finish_uploads_and_quit");
            QCOMPARE(GetVGlobal("finish_uploads_and_quit").asString(), QString(value));
            QCOMPARE(TransfersClient::widgetActionText(tree, "finish_uploads_and_quit"),
                     QString("Finish Uploads and Quit [%1]").arg(value == QString("yes") ? "on" : "off"));
        }
        // Only the unsaved setting carries it.
        QVERIFY(GlobalSettingItem("finish_uploads_and_quit").isNull() ||
                GetGlobal("finish_uploads_and_quit").isNull());
    }

    // With no folder set, the action must not hand anything to the opener, not even an empty
    // address.
    void openDownloadFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("opened");
        QTest::newRow("set") << "downloads" << true;
        QTest::newRow("empty") << "" << false;
    }
    void openDownloadFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, opened);
        const QString path = folder.isEmpty() ? QString() : m_client.home() + "/" + folder;
        SetGlobal("download_folder", Value(path));
        trigger("open_download_folder");
        // The opener records what it is given, so the whole list is compared: one local file
        // address, or none.
        QCOMPARE(m_client.opener().opened(), opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
    }

    // A file row hands over where the finished file is or will be; user and folder rows nothing.
    void doubleClick_data() {
        // The depth counts levels in the tree: 0 is the user, 1 the folder, 2 the file.
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("opened");
        QTest::newRow("file row") << 2 << true;
        QTest::newRow("folder row") << 1 << false;
        QTest::newRow("user row") << 0 << false;
    }
    void doubleClick() {
        QFETCH(int, depth);
        QFETCH(bool, opened);
        // Paused with 100 bytes to go, so the file is not finished and the path expected below is
        // the one it will have.
        const Item entry = addDownload("alice", "@@a\\Music\\Album\\song.mp3", 100, true);
        QTreeWidgetItem* row = form()->downloadRowOf(entry);
        QVERIFY(row);
        // Climbs from the file row to the wanted depth: no step for 2, one for the folder, two for
        // the user.
        for (int up = 2; up > depth; --up)
            row = row->parent();
        // The signal is emitted by hand, so the case needs no mouse position and no visible row.
        emit form()->downloadsTree()->itemDoubleClicked(row, 3);
        // Of the remote path only the last folder, "Album", appears in the local one; "@@a" and
        // "Music" are left out.
        const QString path = m_client.downloadFolder() + "/complete/Album/song.mp3";
        QCOMPARE(m_client.opener().opened(), opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
        // A null row must be harmless: the number of opened addresses stays what the double click
        // made it.
        form()->onDownloadListItemDoubleClicked(nullptr, 0);
        QCOMPARE(m_client.opener().opened().size(), opened ? 1 : 0);
    }

    // Only what lies inside the download folder, by its cleaned absolute form.
    void insideDownloadFolder_data() {
        // The paths are judged by their text, with "." and ".." resolved first, so none of these
        // files or folders has to exist.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("inside");
        QTest::newRow("below") << "/d/complete/a.mp3"
                               << "/d" << true;
        // The folder counts as being inside itself, and a slash at its end makes no difference.
        QTest::newRow("the folder") << "/d/"
                                    << "/d" << true;
        QTest::newRow("not yet there") << "/d/complete/none/x"
                                       << "/d/" << true;
        QTest::newRow("dot parts") << "/d/./complete/../x"
                                   << "/d" << true;
        // Resolved, this is "/etc/passwd". A comparison of the raw text would accept it, since it
        // begins with "/d/".
        QTest::newRow("climbs out") << "/d/complete/../../etc/passwd"
                                    << "/d" << false;
        // "/dd/x" begins with the characters "/d", but the match has to end at a separator.
        QTest::newRow("name prefix") << "/dd/x"
                                     << "/d" << false;
        QTest::newRow("elsewhere") << "/etc/passwd"
                                   << "/d" << false;
        // An unset folder contains nothing; it must not be taken as a prefix of every path.
        QTest::newRow("no folder") << "/d/x"
                                   << "" << false;
        QTest::newRow("no path") << ""
                                 << "/d" << false;
        // The root keeps its slash when cleaned, so adding another one before comparing would look
        // for "//" and miss everything.
        QTest::newRow("root folder") << "/x/y"
                                     << "/" << true;
    }
    void insideDownloadFolder() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, inside);
        QCOMPARE(IsInsideFolder(path, folder), inside);
        // OpenDownloadPath takes no folder and goes by this setting, so it is set before the call.
        // Its result and the opener's record must agree: a refused path returns false and opens
        // nothing.
        SetGlobal("download_folder", Value(folder));
        QCOMPARE(OpenDownloadPath(path), inside);
        QCOMPARE(m_client.opener().opened().size(), inside ? 1 : 0);
    }

    // Delete takes every entry under every selected row, whatever else the removals take away.
    void deleteKey_data() {
        // Each row starts with five entries, four of them covered by the selection. Delete
        // therefore leaves 1, and any other key leaves all 5.
        QTest::addColumn<bool>("uploads");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("left");
        QTest::newRow("downloads, delete") << false << int(Qt::Key_Delete) << 1;
        QTest::newRow("downloads, other key") << false << int(Qt::Key_Backspace) << 5;
        QTest::newRow("uploads, delete") << true << int(Qt::Key_Delete) << 1;
        QTest::newRow("uploads, other key") << true << int(Qt::Key_D) << 5;
    }
    void deleteKey() {
        QFETCH(bool, uploads);
        QFETCH(int, key);
        QFETCH(int, left);
        // alice: two files in one folder, one in another; bob: one file; carol: one, unselected.
        std::vector<Item> entries;
        const char* const files[][2] = {{"alice", "@@a\\F1\\a.dat"},
                                        {"alice", "@@a\\F1\\b.dat"},
                                        {"alice", "@@a\\F2\\c.dat"},
                                        {"bob", "@@b\\F1\\d.dat"},
                                        {"carol", "@@c\\F9\\e.dat"}};
        for (const auto& file : files)
            entries.push_back(uploads ? addUpload(file[0], file[1], "queued")
                                      : addDownload(file[0], file[1], 5, true));
        QTreeWidget* tree = uploads ? form()->uploadsTree() : form()->downloadsTree();
        // The row is looked up from its entry in the tree that the case is about, so the same
        // selection steps serve both directions.
        const auto rowOf = [&](int i) {
            return uploads ? form()->uploadRowOf(entries[i]) : form()->downloadRowOf(entries[i]);
        };
        // A folder row, a file row inside it, the user row of another folder's file, bob's file.
        for (QTreeWidgetItem* row : {rowOf(0)->parent(), rowOf(1), rowOf(2)->parent()->parent(), rowOf(3)}) {
            QVERIFY(row);
            row->setSelected(true);
        }
        tree->setFocus();
        // The selection overlaps on purpose: alice's user row already covers her folder F1 and the
        // file b.dat, which are selected as well. The entries a, b, c and d must each go once,
        // although removing one can take away rows that are still selected. Shift is held down,
        // and Delete must work all the same.
        QTest::keyClick(tree, Qt::Key(key), Qt::ShiftModifier);
        QCOMPARE(int(g(uploads ? "upload_entry" : "download_entry").size()), left);
        if (left == 1)
            QVERIFY(g(uploads ? "upload_entry" : "download_entry").contains(entries[4]));
        // After another key the selected rows are still there, and the tree is shared with the
        // next row.
        tree->clearSelection();
    }

    // The periodic clearing, by the scripted clock: ages are seconds back from the tick.
    void everyHalfMinute_data() {
        // The limit is 300 s and includes the 300th second: the rows at 299 stay, those at 300 go.
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("offlineFor"); // -1: no time of the last online change
        QTest::addColumn<int>("statusAge");  // -1: no status change time
        QTest::addColumn<int>("receiptAge"); // -1: no receipt time
        QTest::addColumn<bool>("clearing");
        QTest::addColumn<bool>("removed");
        // A queued upload goes only when its user has been offline long enough and its own status
        // is old enough as well. Here the user is online, so an age of 5000 s does not matter.
        QTest::newRow("queued, online, old") << "queued" << true << 5000 << 5000 << -1 << true << false;
        QTest::newRow("queued, offline 299 s") << "queued" << false << 299 << 5000 << -1 << true << false;
        QTest::newRow("queued, offline 300 s") << "queued" << false << 300 << 5000 << -1 << true << true;
        // Without a time of the last change it cannot be told how long the user has been away, so
        // the entry stays.
        QTest::newRow("queued, offline, no time") << "queued" << false << -1 << 5000 << -1 << true << false;
        QTest::newRow("queued, offline 300 s, fresh")
            << "queued" << false << 300 << 299 << -1 << true << false;
        // For a running upload the last receipt counts. Without one, the status age stands in for
        // it, as here; in the next row data from 10 s ago keeps an upload whose status is 300 s
        // old.
        QTest::newRow("uploading, 300 s still") << "uploading" << true << -1 << 300 << -1 << true << true;
        QTest::newRow("uploading, data 10 s ago") << "uploading" << true << -1 << 300 << 10 << true << false;
        QTest::newRow("uploading, data 300 s ago") << "uploading" << true << -1 << -1 << 300 << true << true;
        QTest::newRow("uploading, 299 s") << "uploading" << true << -1 << 299 << -1 << true << false;
        QTest::newRow("complete, 300 s") << "complete" << true << -1 << 300 << -1 << true << true;
        QTest::newRow("aborted, 299 s") << "aborted" << false << 5000 << 299 << -1 << true << false;
        // An entry with no status and no times gives nothing to measure an age from, so it is
        // kept.
        QTest::newRow("no times at all") << "" << false << 5000 << -1 << -1 << true << false;
        QTest::newRow("clearing off") << "complete" << false << 5000 << 5000 << -1 << false << false;
    }
    void everyHalfMinute() {
        QFETCH(QString, status);
        QFETCH(bool, online);
        QFETCH(int, offlineFor);
        QFETCH(int, statusAge);
        QFETCH(int, receiptAge);
        QFETCH(bool, clearing);
        QFETCH(bool, removed);
        // Far enough after the default start that the largest age in the table, 5000 s, still lies
        // after that start.
        const QDateTime now = ScriptedClock::DefaultStart().addSecs(100000);
        // The user's state comes first: a user going online starts their queued uploads.
        SetOnline(d["user"]->newItem(Value("dave")), online,
                  offlineFor < 0 ? QDateTime() : now.addSecs(-offlineFor));
        Item entry = addUpload("dave", "@@d\\Share\\x.dat", QString(), now);
        // The status is set with the clock turned back, so that its change time comes out
        // statusAge seconds old.
        if (!status.isEmpty() && statusAge >= 0) {
            m_clock.set(now.addSecs(-statusAge));
            manager()->SetUploadEntryStatus(entry, status);
        } else if (!status.isEmpty()) {
            // Attaching the status directly goes round the manager, which leaves the entry with a
            // status but no change time, as the -1 rows need.
            entry += d["upload_entry_status"]->newItem(Value(status));
        }
        if (receiptAge >= 0) {
            QDateTime* time = nullptr;
            // The call hands back a pointer to the time inside the new item, and the wanted moment
            // is then written through it.
            entry += manager()->newReceiptTimeItem(&time);
            *time = now.addSecs(-receiptAge);
        }
        // The clock returns to the present only after the backdated steps, because the tick
        // measures the ages from it.
        m_clock.set(now);
        if (clearing)
            SetGlobal("clear_complete_aborted_uploads", Value("yes"));
        // Emits the timer's signal instead of waiting half a minute. The empty braces stand for
        // the private argument that QTimer's signal takes.
        emit TimerManager::Obj()->m_halfMinuteTimer.timeout({});
        QCOMPARE(g("upload_entry").contains(entry), !removed);
    }

    // The action: finished ones go at once, active ones stay, queued ones of long-offline users go.
    void clearCompleteAndAbortedUploads() {
        const QDateTime now = ScriptedClock::DefaultStart();
        // A negative offlineFor means that no time of the last online change is stored.
        struct Row {
            const char* user;
            const char* status;
            bool online;
            int offlineFor;
            bool stays;
        };
        // Finished uploads go although they are brand new, and the running one stays although its
        // user is long gone. For queued ones only the user's absence counts: u8 goes at 300 s with
        // a status set just now, whereas the periodic clearing would keep such a fresh one.
        const Row rows[] = {{"u1", "complete", true, 0, false},     {"u2", "aborted", true, 0, false},
                            {"u3", "denied", true, 0, false},       {"u4", "local error", true, 0, false},
                            {"u5", "uploading", false, 5000, true}, {"u6", "queued", true, 5000, true},
                            {"u7", "queued", false, 299, true},     {"u8", "queued", false, 300, false},
                            {"u9", "queued", false, -1, true}};
        std::vector<Item> entries;
        for (const Row& row : rows) {
            // The user's state is set before the entry exists, for the same reason as in
            // everyHalfMinute.
            SetOnline(d["user"]->newItem(Value(row.user)), row.online,
                      row.offlineFor < 0 ? QDateTime() : now.addSecs(-row.offlineFor));
            entries.push_back(
                addUpload(row.user, QString("@@s\\Share\\%1.dat").arg(row.user), row.status, now));
        }
        trigger("clear_complete_and_aborted_uploads");
        // The user's name is the failure message, so a failing run says which row of the table it
        // was.
        for (std::size_t i = 0; i < entries.size(); ++i)
            QVERIFY2(g("upload_entry").contains(entries[i]) == rows[i].stays, rows[i].user);
    }

    // One completion that satisfies a file, a folder and a user alert raises all three, in order,
    // and clears the marks; other alerts wait for what is not complete yet.
    void completionAlerts() {
        // Two files in Album and one in Other, so that file, folder and user can become complete
        // at different moments. All are paused and change status only when the case says so.
        const Item a = addDownload("erin", "@@e\\Music\\Album\\a.dat", 10, true);
        const Item b = addDownload("erin", "@@e\\Music\\Album\\b.dat", 10, true);
        const Item c = addDownload("erin", "@@e\\Music\\Other\\c.dat", 10, true);
        const Item user = a.hasItem("user");
        const Item album = a.hasItem("remote_folder");
        // The joined items make the kind of alert: an entry for a file, user and folder for a
        // folder, the user alone for everything from that user.
        setAlert({b});
        setAlert({user, album});
        setAlert({user});
        QTreeWidgetItem* userRow = form()->downloadRowOf(a)->parent()->parent();
        QTreeWidgetItem* folderRow = form()->downloadRowOf(a)->parent();
        // The marks are set by hand, each in its own column: 0 for the user, 1 for the folder, 2
        // for the file.
        userRow->setIcon(0, QIcon(":/icons/alert_icon"));
        folderRow->setIcon(1, QIcon(":/icons/alert_icon"));
        form()->downloadRowOf(b)->setIcon(2, QIcon(":/icons/alert_icon"));

        // b.dat is still open, and each of the three alerts depends on it, so none may be raised
        // yet and all three stay stored.
        complete(a);
        QCOMPARE(m_client.shell().alerts(), QStringList());
        QCOMPARE(g("complete_download_alert").size(), std::size_t(3));
        // This completes the folder Other, which has no alert, and the user still lacks b.dat.
        complete(c);
        QCOMPARE(m_client.shell().alerts(), QStringList());
        complete(b);
        QCOMPARE(m_client.shell().alerts(),
                 QStringList({"Download of file b.dat complete", "Download of folder Album complete",
                              "All download from user erin complete"}));
        QVERIFY(g("complete_download_alert").empty());
        // The marks are gone (with the image files present, they were visible before).
        QVERIFY(userRow->icon(0).isNull());
        QVERIFY(folderRow->icon(1).isNull());
        QVERIFY(form()->downloadRowOf(b)->icon(2).isNull());
        // Raised once: a later completion there finds nothing.
        const Item d2 = addDownload("erin", "@@e\\Music\\Album\\d.dat", 10, true);
        complete(d2);
        // The count stays at three because the raised alerts were removed from the store, although
        // the folder and the user are complete once more.
        QCOMPARE(m_client.shell().alerts().size(), 3);
    }

    // A paused, failed or queued download keeps the folder alert waiting; removing it raises
    // nothing, the next completion there does.
    void folderAlertWaits_data() {
        QTest::addColumn<QString>("other");
        QTest::newRow("paused") << "paused";
        QTest::newRow("aborted") << "aborted";
        QTest::newRow("queued") << "queued";
    }
    void folderAlertWaits() {
        QFETCH(QString, other);
        const Item a = addDownload("fred", "@@f\\Live\\a.dat", 10, true);
        const Item waiting = addDownload("fred", "@@f\\Live\\w.dat", 10, true);
        const Item b = addDownload("fred", "@@f\\Live\\b.dat", 10, true);
        // The entry was added paused, so that row needs no status change.
        if (other != "paused")
            manager()->SetDownloadEntryStatus(waiting, other);
        setAlert({a.hasItem("user"), a.hasItem("remote_folder")});
        complete(a);
        QCOMPARE(m_client.shell().alerts(), QStringList());
        manager()->removeDownload(waiting);
        // Lets anything that the removal may have queued run first; without it the check below
        // could pass too early.
        barrier();
        QCOMPARE(m_client.shell().alerts(), QStringList());
        // Now a.dat and b.dat are the only entries left in the folder and both are complete, so
        // its alert is due.
        complete(b);
        QCOMPARE(m_client.shell().alerts(), QStringList({"Download of folder Live complete"}));
    }

    // With "Clear Complete Downloads", the entry goes right after its alerts; without, it stays.
    void clearOnCompletion_data() {
        QTest::addColumn<bool>("clearing");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void clearOnCompletion() {
        QFETCH(bool, clearing);
        // Complete at once because of its size of 0. The barrier lets its notice run while
        // clearing is still off, so the entry counts as complete from before.
        const Item before = addDownload("gina", "@@g\\Old\\old.dat", 0, false);
        barrier();
        if (clearing)
            form()->findChild<QCheckBox*>("clearDownloadsCheckBox")->setChecked(true);
        const Item entry = addDownload("gina", "@@g\\New\\new.dat", 10, true);
        setAlert({entry});
        complete(entry);
        QCOMPARE(m_client.shell().alerts(), QStringList({"Download of file new.dat complete"}));
        QCOMPARE(g("download_entry").contains(entry), !clearing);
        // Checking the box removed nothing that was complete before.
        QVERIFY(g("download_entry").contains(before));
        // The check box keeps its state across cases, so it is unchecked by hand.
        form()->findChild<QCheckBox*>("clearDownloadsCheckBox")->setChecked(false);
    }

    // A removal between the completion and its queued notice: nothing is raised, nothing read.
    void removedBeforeTheNotice() {
        SetGlobal("clear_complete_downloads", Value("yes"));
        const Item entry = addDownload("hank", "@@h\\Gone\\gone.dat", 10, true);
        setAlert({entry});
        setAlert({entry.hasItem("user")});
        // The status is set directly and not through complete(), which would let the queued notice
        // run at once. Here the notice has to be still waiting when the entry is removed on the
        // next line.
        manager()->SetDownloadEntryStatus(entry, "complete");
        manager()->removeDownload(entry);
        // A new entry in its place, completed too: only its own notice counts.
        const Item next = addDownload("hank", "@@h\\Gone\\next.dat", 10, true);
        // The notice of the removed entry runs now. It must neither raise the user's alert, as
        // next.dat is still open, nor clear next.dat in its stead.
        barrier();
        QCOMPARE(m_client.shell().alerts(), QStringList());
        QVERIFY(g("download_entry").contains(next));
        complete(next);
        // Only the user's alert is left to raise; the one for the removed file never is. With
        // clearing on, the entry then goes as well.
        QCOMPARE(m_client.shell().alerts(), QStringList({"All download from user hank complete"}));
        QVERIFY(!g("download_entry").contains(next));
    }

private:
    TransfersForm* form() const { return m_client.form(); }
    TransferQueueManager* manager() const { return m_client.manager(); }

    // Emits the tool bar's signal directly, with no button behind it, so the key alone decides
    // what happens and even keys without a button can be tried.
    void trigger(const QString& i_key) { emit m_client.actionBar()->actionTriggered(nullptr, i_key); }

    // Adds a download by the manager's own call, with the remote path split into file name and
    // folder. A size of 0 without pausing gives an entry that is complete at once; a positive size
    // with pausing gives one that waits until the case changes its status.
    Item addDownload(const QString& i_user, const QString& i_path, qint64 i_size, bool i_paused) {
        const std::string path = i_path.toStdString();
        return manager()->addDownload(i_user, GetFileName(path), GetFolder(path), i_size, false, 0, "",
                                      i_paused);
    }

    // An upload entry as the engine keeps one, for a shared file of that path.
    Item addUpload(const QString& i_user, const QString& i_path, const QString& i_status,
                   const QDateTime& i_at = QDateTime()) {
        // The entry is put together from store items, so no peer has to ask for the file.
        Item entry = d["upload_entry"]->newItem();
        // Cases that depend on the user's online state set it beforehand under the same name and
        // rely on this line reaching that same user.
        entry += d["user"]->newItem(Value(i_user));
        Item file = d["shared_file"]->newItem();
        file += d["shared_file_name"]->newItem(Value(i_path));
        file += d["shared_file_folder"]->newItem(Value(ToQString(GetFolder(i_path.toStdString()))));
        entry += file;
        // An empty status leaves the entry without a status and without a change time, and i_at is
        // then not used. A valid i_at moves the shared clock before the status is set, and the
        // clock stays there afterwards.
        if (!i_status.isEmpty()) {
            if (i_at.isValid())
                m_clock.set(i_at);
            manager()->SetUploadEntryStatus(entry, i_status);
        }
        return entry;
    }

    // Stores an alert joined to the given items; which items these are decides whether it waits
    // for a file, a folder or a user. It has no return value, so cases look for it among the
    // stored alerts.
    static void setAlert(std::initializer_list<Item> i_joins) {
        Item alert = d["complete_download_alert"]->newItem();
        for (const Item& item : i_joins)
            alert += item;
    }

    // Completes the entry and lets its queued notice run.
    void complete(const Item& i_entry) {
        manager()->SetDownloadEntryStatus(i_entry, "complete");
        barrier();
    }

    // Every queued call posted before this has run.
    void barrier() {
        // The lambda writes to this local through a reference, which is why the function waits for
        // it. Qt delivers queued calls in one thread in the order they were posted, so once the
        // flag is set, the earlier ones are done.
        bool reached = false;
        QMetaObject::invokeMethod(
            this, [&reached] { reached = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(reached);
    }

    TransfersClient m_client;
    ScriptedClock m_clock;
};

// The form is made of widgets, so this program needs a full application object, unlike one that
// only compares strings.
QTEST_MAIN(TestTransfersActions)
#include "tst_TransfersActions.moc"
