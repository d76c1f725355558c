// The manager's defaults, what the load resets and clamps, pointer items, the per-task limits and
// the questions the shared-files side asks of the upload queue.
#include "transfers/TransferQueueManager.h"

#include "shares/SharesFixture.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/ScriptedClock.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace SharesFixture;

namespace {

// The new entry lives in the store, so callers that only need it counted may drop the returned
// item. Those that change it or compare it later keep the return value.
Item UploadEntry(const char* i_user, const char* i_status, const char* i_requested = "a\\b.mp3") {
    Item entry = d["upload_entry"]->newItem();
    entry += d["user"]->item(Value(i_user));
    entry += d["upload_entry_status"]->item(Value(i_status));
    entry += d["filename_as_requested"]->item(Value(i_requested));
    return entry;
}

} // namespace

// Stands in for a transfer task: the manager finds it by its address.
class FakeTask : public QObject {
    Q_OBJECT
signals:
    // Has the same arguments as OnUploadProgress, so the two can be connected directly.
    void progress(qint64 i_offset, int i_bytesPerSecond);
};

// Every case gets a prepared store, a scripted clock and a new manager. Most cases put items into
// the store first, then call the manager and compare what it answers or writes back. The store is
// the shared state: statuses decide what counts as active or queued, and pointer items carry as
// text the address of a live value that the manager owns. No case runs the event loop, so timers
// and time move only when a case moves them.
class TestTransferQueueManager : public QObject {
    Q_OBJECT
private slots:
    // The store must be ready and the clock installed before the managers are built. The shares
    // manager comes before the queue manager, and cleanup takes them down in reverse.
    void init() {
        PrepareStore();
        Clock::Install(&m_clock);
        mp_shares = new SharedFoldersManager;
        mp_manager = new TransferQueueManager;
    }
    // The clock is uninstalled last, so both destructors still run on scripted time.
    void cleanup() {
        delete mp_manager;
        delete mp_shares;
        mp_manager = nullptr;
        mp_shares = nullptr;
        Clock::Install(nullptr);
    }

    // The first two checks show that constructing the manager is enough to publish it, both as the
    // global and as the provider of the upload queue. The settings are checked only after both
    // load calls.
    void freshDefaults() {
        QCOMPARE(transferQueueManager, mp_manager);
        QCOMPARE(gp_uploadQueueProvider, static_cast<UploadQueueProvider*>(mp_manager));
        mp_manager->OnDataLoaded();
        mp_manager->OnNoData();
        QCOMPARE(GetGlobal("download_folder").asString(), QDir::homePath() + "/Brindlex Downloads");
        QCOMPARE(GetGlobal("upload_slots").asString(), QString("1"));
        QCOMPARE(GetGlobal("upload_speed_limit").asString(), QString("0"));
        QCOMPARE(GetGlobal("upload_speed_limit_enabled").asString(), QString("no"));
        QCOMPARE(GetGlobal("max_queued_uploads_per_user").asString(), QString("200"));
        QCOMPARE(GetGlobal("max_queued_mb_per_user_enabled").asString(), QString("no"));
        QCOMPARE(GetGlobal("immediately_upload_small_files_kb").asString(), QString("100"));
        QCOMPARE(GetGlobal("transfer_order_counter").asString(), QString("1"));
        QCOMPARE(d["excluded_download_extension"]->itemCount(), quint64(1));
        QVERIFY(d["excluded_download_extension"]->hasItem(Value(".ini")).isNotNull());
        // 0 means that no limit is in force, in line with the stored limit of 0 and the "no"
        // beside it.
        QCOMPARE(mp_manager->perTaskUploadLimit, 0);
        QVERIFY(mp_manager->lastOrderedUpload.isNull());
    }

    // A burst of additions schedules one save of the download list; a later change, another.
    void aBurstOfAddsSavesOnce() {
        mp_manager->OnDataLoaded();
        auto* timer = mp_manager->findChild<QTimer*>("downloadSaveTimer");
        QVERIFY(timer);
        // Loading alone must not schedule a save; only a change to the list does.
        QVERIFY(!timer->isActive());
        // The deadline as the timer meets it: a single-shot timer stops before it signals.
        const auto deadline = [timer] {
            timer->stop();
            // timeout is a private signal of QTimer and can't be emitted from here, so it is
            // invoked by name.
            QMetaObject::invokeMethod(timer, "timeout");
        };
        QSignalSpy saves(mp_manager, &TransferQueueManager::DownloadsSaveDue);
        // The loop may take longer than the save delay on a slow machine. The timer still can't
        // fire in between, because nothing here returns to the event loop.
        for (int n = 0; n < 10000; ++n)
            QVERIFY(mp_manager
                        ->addDownload("alice", "f" + std::to_string(n) + ".bin", "Shared\\Folder", 1000,
                                      false, 0, "", true)
                        .isNotNull());
        // The save follows a few seconds after the first change of the burst.
        QVERIFY(timer->isActive() && timer->isSingleShot());
        // Milliseconds. No save may have been announced yet, however many additions came before.
        QCOMPARE(timer->interval(), 3000);
        QCOMPARE(saves.count(), 0);
        deadline();
        QCOMPARE(saves.count(), 1);
        QVERIFY(!timer->isActive());
        // The next change starts the wait again.
        mp_manager->addDownload("alice", "late.bin", "Shared\\Folder", 1000, false, 0, "", true);
        QVERIFY(timer->isActive());
        deadline();
        QCOMPARE(saves.count(), 2);
    }

    // The manager treats a status as active when it is joined to this one global item, so a status
    // added to or dropped from the join changes the slot count and the division of the speed
    // limits. No load is needed for the joins to exist.
    void activeStatuses() {
        const Item active = d["is_active"]->globalItem();
        QCOMPARE(Names(active.items("upload_entry_status")),
                 QStringList({"connecting", "requesting", "uploading"}));
        QCOMPARE(Names(active.items("download_entry_status")), QStringList{"downloading"});
    }

    void loadResetsStatuses_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("downloading") << "downloading"
                                     << "queued";
        QTest::newRow("denied") << "denied"
                                << "queued";
        QTest::newRow("aborted") << "aborted"
                                 << "queued";
        QTest::newRow("complete") << "complete"
                                  << "complete";
        QTest::newRow("paused") << "paused"
                                << "paused";
        QTest::newRow("other case") << "Paused"
                                    << "queued";
        QTest::newRow("no status") << ""
                                   << "queued";
    }
    // Of the stored values here only the exact texts "complete" and "paused" survive a load. The
    // comparison is case-sensitive, so "Paused" ends as "queued". An empty stored column stands
    // for an entry with no status item at all, which also gets "queued".
    void loadResetsStatuses() {
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        Item entry = d["download_entry"]->newItem();
        if (!stored.isEmpty())
            entry += d["download_entry_status"]->item(Value(stored));
        // Records the status at the moment TransfersLoaded is emitted. Listeners may read entries
        // right then, so the reset has to be finished before the signal and not merely before
        // OnDataLoaded returns.
        QString seenAtSignal;
        connect(mp_manager, &TransferQueueManager::TransfersLoaded, this,
                [&] { seenAtSignal = entry.hasItem("download_entry_status").asString(); });
        mp_manager->OnDataLoaded();
        QCOMPARE(entry.hasItem("download_entry_status").asString(), loaded);
        QCOMPARE(seenAtSignal, loaded);
    }

    // The minimums are 1 slot, 10 files and 50 MB. Each is tested at or above the bound as well as
    // below it, and text that is not a number ends at the minimum just as a low number does.
    void loadClampsMinimums_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("slots 0") << "upload_slots"
                                 << "0"
                                 << "1";
        QTest::newRow("slots x") << "upload_slots"
                                 << "x"
                                 << "1";
        QTest::newRow("slots 3") << "upload_slots"
                                 << "3"
                                 << "3";
        QTest::newRow("files 9") << "max_queued_uploads_per_user"
                                 << "9"
                                 << "10";
        QTest::newRow("files 10") << "max_queued_uploads_per_user"
                                  << "10"
                                  << "10";
        QTest::newRow("files x") << "max_queued_uploads_per_user"
                                 << "x"
                                 << "10";
        QTest::newRow("mb 49") << "max_queued_mb_per_user"
                               << "49"
                               << "50";
        QTest::newRow("mb 50") << "max_queued_mb_per_user"
                               << "50"
                               << "50";
    }
    // The value goes in before the load because the load does the clamping, and it writes the
    // corrected value back to the store.
    void loadClampsMinimums() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        SetGlobal(key, Value(stored));
        mp_manager->OnDataLoaded();
        QCOMPARE(GetGlobal(key).asString(), loaded);
    }

    // Follows the count of live values: three after setup, four once the position is replaced,
    // three after the first sweep, and none after the entry is removed and swept.
    void sweptPointerObjectsAreFreed() {
        Item entry = UploadEntry("u", "uploading");
        qint64* first = nullptr;
        // The manager owns the value and the item holds only its address. The raw pointer is good
        // for as long as the item stays in the store.
        entry += mp_manager->newPositionItem("read_position", &first);
        *first = 42;
        QCOMPARE(*mp_manager->positionOf(entry.hasItem("read_position")), qint64(42));
        int* rate = nullptr;
        QDateTime* time = nullptr;
        entry += mp_manager->newBytesPerSecondItem(&rate);
        entry += mp_manager->newReceiptTimeItem(&time);
        // A new receipt time starts at the clock's present time, not as an invalid date.
        QCOMPARE(*time, m_clock.now());
        QCOMPARE(mp_manager->pointerObjectCount(), std::size_t(3));
        // A replaced position leaves its old item unjoined; the sweep frees the value.
        qint64* second = nullptr;
        entry += mp_manager->newPositionItem("read_position", &second);
        QCOMPARE(mp_manager->pointerObjectCount(), std::size_t(4));
        d.removeDisconnectedItems();
        // From here on the first pointer dangles; only the second may be used.
        QCOMPARE(mp_manager->pointerObjectCount(), std::size_t(3));
        // Removing the entry leaves its three value items unjoined, and the next sweep frees their
        // values.
        entry.remove();
        d.removeDisconnectedItems();
        QCOMPARE(mp_manager->pointerObjectCount(), std::size_t(0));
    }

    // An item's text may hold any number, for instance one from an earlier run. The manager must
    // look an address up among those it handed out before it reads or frees anything; deleting
    // this one would free a stack variable.
    void foreignPointerValueIsNeverDeleted() {
        qint64 onTheStack = 7;
        const QString address =
            QString::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(&onTheStack)));
        Item entry = UploadEntry("u", "queued");
        Item foreign = d["read_position"]->item(Value(address));
        entry += foreign;
        QVERIFY(!mp_manager->positionOf(foreign));
        foreign.remove();
        // Text that does not parse as an address goes through the same removal and must be ignored
        // too.
        d["write_position"]->item(Value("not a number")).remove();
        QCOMPARE(onTheStack, qint64(7));
        QCOMPARE(mp_manager->pointerObjectCount(), std::size_t(0));
    }

    // The limit is shared among active tasks by whole division: 100 over three gives 33. With 1
    // over three the division gives 0, which would mean unlimited, so the result is raised to 1.
    // With none active the full 100 stands, ready for the first task. A disabled, zero or negative
    // limit gives 0.
    void perTaskLimits_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("perTask");
        QTest::newRow("none active") << 100 << true << 0 << 100;
        QTest::newRow("three active") << 100 << true << 3 << 33;
        QTest::newRow("1 KB/s, three active") << 1 << true << 3 << 1;
        QTest::newRow("disabled") << 50 << false << 1 << 0;
        QTest::newRow("zero") << 0 << true << 1 << 0;
        QTest::newRow("negative") << -5 << true << 1 << 0;
    }
    void perTaskLimits() {
        QFETCH(int, limit);
        QFETCH(bool, enabled);
        QFETCH(int, active);
        QFETCH(int, perTask);
        // Cycling through the three active upload statuses gives the three-task rows one of each,
        // so a status missing from the count would show as a larger share.
        const char* statuses[] = {"requesting", "connecting", "uploading"};
        for (int i = 0; i < active; ++i)
            UploadEntry("u", statuses[i % 3]);
        // A queued entry must not take a share: if it did, 100 over three active uploads would
        // come out as 25.
        UploadEntry("u", "queued");
        for (int i = 0; i < active; ++i)
            d["download_entry"]->newItem() += d["download_entry_status"]->item(Value("downloading"));
        // 99 is a marker that shows whether a recompute touched the carry.
        mp_manager->uploadCarryMs = 99;
        mp_manager->downloadCarryMs = 99;
        mp_manager->enableUploadSpeedLimit(enabled);
        mp_manager->setUploadSpeedLimit(limit);
        mp_manager->enableDownloadSpeedLimit(enabled);
        mp_manager->setDownloadSpeedLimit(limit);
        QCOMPARE(mp_manager->perTaskUploadLimit, perTask);
        QCOMPARE(mp_manager->perTaskDownloadLimit, perTask);
        // A recompute with a limit in force clears the carry; without one it is kept.
        QCOMPARE(mp_manager->uploadCarryMs, perTask > 0 ? qint64(0) : qint64(99));
        QCOMPARE(mp_manager->downloadCarryMs, perTask > 0 ? qint64(0) : qint64(99));
    }

    // Queued and active are separate counts, and a complete entry is in neither. A slot is free
    // while the active count is below upload_slots.
    void queueQuestions() {
        QCOMPARE(mp_manager->queuedUploadCount(), 0);
        QVERIFY(mp_manager->isFreeToUpload());
        UploadEntry("a", "queued");
        UploadEntry("b", "queued");
        UploadEntry("b", "complete");
        Item running = UploadEntry("c", "connecting");
        QCOMPARE(mp_manager->queuedUploadCount(), 2);
        QCOMPARE(mp_manager->activeUploadCount(), 1);
        // One connecting upload already fills the single slot, before any data has moved.
        QVERIFY(!mp_manager->isFreeToUpload());
        SetGlobal("upload_slots", Value("2"));
        QVERIFY(mp_manager->isFreeToUpload());
        // Joining a new status replaces the old one, so the entry stops counting as active at
        // once.
        running += d["upload_entry_status"]->item(Value("aborted"));
        QCOMPARE(mp_manager->activeUploadCount(), 0);
    }

    // Unsharing marks the user and removes that user's entries, the running one as well as the
    // queued one; the other user's entry stays. Resharing takes off the mark but does not bring
    // the entries back.
    void unshareAndReshare() {
        UploadEntry("bad", "queued");
        Item ordered = UploadEntry("bad", "uploading");
        UploadEntry("good", "queued");
        // Points at an entry that is about to go. The manager has to clear it, or later ordering
        // would start from a removed item.
        mp_manager->lastOrderedUpload = ordered;
        mp_manager->unshareUser("bad");
        QVERIFY(d["user"]->hasItem(Value("bad")).isConnected("unshared"));
        QCOMPARE(d["user"]->hasItem(Value("bad")).itemCount("upload_entry"), quint64(0));
        QCOMPARE(d["upload_entry"]->itemCount(), quint64(1));
        QVERIFY(mp_manager->lastOrderedUpload.isNull());
        mp_manager->reshareUser("bad");
        QVERIFY(!d["user"]->hasItem(Value("bad")).isConnected("unshared"));
        // A user who is not in the store must not be created just to be reshared.
        mp_manager->reshareUser("never seen");
        QVERIFY(d["user"]->hasItem(Value("never seen")).isNull());
    }

    // What a view reads of a row's transfer: only values handed out here and still live.
    void liveValues_data() {
        QTest::addColumn<QString>("entryType");
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("readable");
        QTest::newRow("download, handed out") << "download_entry"
                                              << "handed out" << true;
        QTest::newRow("upload, handed out") << "upload_entry"
                                            << "handed out" << true;
        QTest::newRow("download, none") << "download_entry"
                                        << "none" << false;
        QTest::newRow("upload, foreign addresses") << "upload_entry"
                                                   << "foreign" << false;
        QTest::newRow("download, left behind and swept") << "download_entry"
                                                         << "swept" << false;
    }
    void liveValues() {
        QFETCH(QString, entryType);
        QFETCH(QString, values);
        QFETCH(bool, readable);
        Item entry = d[entryType.toStdString()]->newItem();
        // Uploads keep a read position and downloads a write position, and liveValuesOf must pick
        // the one that fits the entry's type.
        const char* positionType = entryType == "upload_entry" ? "read_position" : "write_position";
        qint64 onTheStack = 99;
        if (values == "handed out" || values == "swept") {
            qint64* position = nullptr;
            int* rate = nullptr;
            QDateTime* time = nullptr;
            Item positionItem = mp_manager->newPositionItem(positionType, &position);
            Item rateItem = mp_manager->newBytesPerSecondItem(&rate);
            Item timeItem = mp_manager->newReceiptTimeItem(&time);
            *position = 4000;
            *rate = 1500;
            if (values == "swept") {
                // The items outlive nothing: once they leave the store their values are gone,
                // and a forged item of the same text names nothing.
                const QString address = positionItem.asString();
                positionItem.remove();
                rateItem.remove();
                timeItem.remove();
                // Only the position is forged. The rate and time items are simply absent, so they
                // read as 0 and an invalid time.
                entry += d[positionType]->item(Value(address));
            } else {
                entry += positionItem;
                entry += rateItem;
                entry += timeItem;
            }
        } else if (values == "foreign") {
            const QString address =
                QString::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(&onTheStack)));
            // One stack address stands under all three types, so each lookup has to reject it for
            // itself. Reading it as a QDateTime would be undefined behaviour.
            entry += d[positionType]->item(Value(address));
            entry += d["bytes_per_second"]->item(Value(address));
            entry += d["last_receipt_time"]->item(Value(address));
        }
        const LiveTransferValues live = mp_manager->liveValuesOf(entry);
        QCOMPARE(live.position, readable ? qint64(4000) : qint64(0));
        QCOMPARE(live.bytesPerSecond, readable ? 1500 : 0);
        QCOMPARE(live.lastReceiptTime, readable ? m_clock.now() : QDateTime());
        QCOMPARE(onTheStack, qint64(99));
        // A null item must give the empty values too, so a caller need not check first.
        QCOMPARE(mp_manager->liveValuesOf(Item()).position, qint64(0));
    }

    // The manager learns which upload a report belongs to from the sender's address, matched
    // against the upload_task item joined to an entry. The same signal is sent before and after
    // that join, and only the second report may have an effect.
    void progressReports() {
        FakeTask task;
        connect(&task, &FakeTask::progress, mp_manager, &TransferQueueManager::OnUploadProgress);
        const QString address = QString::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(&task)));
        QList<Item> progressed;
        connect(mp_manager, &TransferQueueManager::UploadProgressed, this,
                [&progressed](Item i_entry) { progressed << i_entry; });
        // Not a known task yet: nothing changes.
        emit task.progress(10, 5);
        QCOMPARE(progressed.count(), 0);

        Item entry = UploadEntry("u", "uploading");
        qint64* position = nullptr;
        int* rate = nullptr;
        QDateTime* time = nullptr;
        entry += mp_manager->newPositionItem("read_position", &position);
        entry += mp_manager->newBytesPerSecondItem(&rate);
        entry += mp_manager->newReceiptTimeItem(&time);
        // This join makes the task known; its text must be the decimal address, as built above.
        entry += d["upload_task"]->item(Value(address));
        // The receipt time was set to the clock's time when its item was made. Without this step
        // the last check would pass even if the report never updated it.
        m_clock.advance(1500);
        emit task.progress(1000, 250);
        QCOMPARE(progressed.count(), 1);
        QVERIFY(progressed.at(0) == entry);
        QCOMPARE(*position, qint64(1000));
        QCOMPARE(*rate, 250);
        QCOMPARE(*time, m_clock.now());
    }

private:
    // Sorted so that callers can compare with a fixed list whatever order the set returns.
    // Expected lists must therefore be in alphabetical order.
    static QStringList Names(const ItemSet& i_items) {
        QStringList names;
        for (const Item& item : i_items)
            names << item.asString();
        names.sort();
        return names;
    }

    // Shared by all cases and not set back in init, so an advance carries over into later cases.
    // Compare with m_clock.now(), not with a fixed time.
    ScriptedClock m_clock;
    // Both managers are owned here, made in init and deleted in cleanup for each case and each
    // data row.
    SharedFoldersManager* mp_shares = nullptr;
    TransferQueueManager* mp_manager = nullptr;
};

// A core application is enough: the manager's timer needs an event dispatcher, but no case shows a
// window.
QTEST_GUILESS_MAIN(TestTransferQueueManager)
#include "tst_TransferQueueManager.moc"
