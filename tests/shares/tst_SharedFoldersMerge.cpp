// The background merge turn by turn, the audio answers, and the walks of the GUI thread, all on
// real folder trees.
#include "shares/SharesFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedClock.h"
#include "support/StoreEventRecorder.h"
#include "support/TemporaryHome.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace SharesFixture;

namespace {

// Folders "a", "b", … under i_root with the given numbers of files.
bool MakeLetteredFolders(const QString& i_root, const QList<int>& i_sizes) {
    QList<QPair<QString, int>> folders;
    for (int n = 0; n < i_sizes.size(); ++n)
        folders << qMakePair(QString(QChar('a' + n)), i_sizes.at(n));
    return MakeFolders(i_root, folders);
}

} // namespace

class TestSharedFoldersMerge : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PrepareStore();
        SetGlobal("audio_attributes_version", "5");
    }

    void turns_data() {
        QTest::addColumn<QList<int>>("folderSizes");
        QTest::addColumn<QList<quint64>>("counts");
        QTest::newRow("six of 400, one of 100")
            << QList<int>({400, 400, 400, 400, 400, 400, 100}) << QList<quint64>({1200, 2400, 2500});
        QTest::newRow("one of 5000") << QList<int>({5000}) << QList<quint64>({2000, 4000, 5000});
        QTest::newRow("a large one after a small one")
            << QList<int>({600, 3000}) << QList<quint64>({2000, 3600});
        QTest::newRow("exactly 1000 go on") << QList<int>({1000, 1, 1}) << QList<quint64>({1001, 1002});
        QTest::newRow("empty share") << QList<int>() << QList<quint64>({0});
    }
    void turns() {
        QFETCH(QList<int>, folderSizes);
        QFETCH(QList<quint64>, counts);
        QTemporaryDir tree;
        QVERIFY(MakeLetteredFolders(tree.path(), folderSizes));
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(tree.path()));
        QCOMPARE(MergeByTurns(manager), counts);
        QCOMPARE(IndexLines(), DiskLines(tree.path()));
        // The folders' marks are gone at the end; every file has its tokens.
        QCOMPARE(d["is_scanned"]->globalItem().itemCount("shared_file_folder"), quint64(0));
        for (Item file : g("shared_file"))
            QVERIFY(file.isConnected("search_token"));
    }

    // The clock moves by a millisecond for every file made: a turn ends once it has run the
    // merge's time bound, at a folder's end or inside one.
    void turnsBoundByTime_data() {
        QTest::addColumn<QList<int>>("folderSizes");
        QTest::addColumn<QList<quint64>>("counts");
        QTest::newRow("two small, then one cut twice")
            << QList<int>({5, 5, 30}) << QList<quint64>({10, 20, 30, 40});
        QTest::newRow("one cut inside") << QList<int>({25}) << QList<quint64>({10, 20, 25});
        QTest::newRow("under the bound") << QList<int>({3, 6}) << QList<quint64>({9});
    }
    void turnsBoundByTime() {
        QFETCH(QList<int>, folderSizes);
        QFETCH(QList<quint64>, counts);
        QTemporaryDir tree;
        QVERIFY(MakeLetteredFolders(tree.path(), folderSizes));
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(tree.path()));
        ScriptedClock clock;
        StoreEventRecorder made(&d, false);
        made.watchType("shared_file");
        made.onLine = [&clock](const QString& i_line) {
            if (i_line.startsWith("Type.itemAdded"))
                clock.advance(1);
        };
        manager.init();
        WorkerBarrier(manager);
        Clock::Install(&clock);
        QList<quint64> seen;
        for (int turn = 0; turn < 100 && manager.isMergePending(); ++turn) {
            RunMergeTurn(manager);
            seen << d["shared_file"]->itemCount();
        }
        Clock::Install(nullptr);
        QCOMPARE(seen, counts);
        QCOMPARE(IndexLines(), DiskLines(tree.path()));
    }

    // A folder left part-way by a turn while the index changes under it: the merge ends with the
    // disk's files, never uses the handle of a file removed meanwhile nor makes a file twice.
    void pausedFolder_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("a file not yet met removed") << "remove";
        // As a walk of the GUI thread through a share nested in this one would make it.
        QTest::newRow("a file not yet met made") << "make";
        QTest::newRow("the root walked again") << "rescan";
        QTest::newRow("the root unshared") << "unshare";
    }
    void pausedFolder() {
        QFETCH(QString, change);
        QTemporaryDir tree;
        QVERIFY(MakeFolders(tree.path(), {{"a", 3000}, {"b", 10}}));
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(tree.path()));
        MergeByTurns(manager);
        QVERIFY(QFile::remove(tree.path() + "/a/f0005.txt"));
        QVERIFY(WriteFile(tree.path() + "/a/new.txt", "n"));
        // The next scan meets the folder with its files indexed: the turn pauses after 2,000.
        const Item last = FileAt(tree.path() + "/a", "f2999.txt");
        QVERIFY(last.isNotNull());
        const QList<quint64> counts = MergeByTurns(manager, [&](int i_turn) {
            if (i_turn != 0)
                return;
            if (change == "remove") {
                Item(last).remove();
            } else if (change == "make") {
                Item made = d["shared_file"]->newItem();
                d["shared_file_folder"]->hasItem(Value(tree.path() + "/a")) += made;
                made += d["shared_file_name"]->item(Value("new.txt"));
                made += d["shared_file_size"]->item(Value(1LL));
            } else if (change == "rescan")
                manager.rescanShares();
            else
                d["shared_folder"]->hasItem(Value(tree.path())).remove();
        });
        QVERIFY(counts.size() >= 2);
        if (change == "unshare") {
            QCoreApplication::sendPostedEvents(&manager, QEvent::MetaCall);
            QCOMPARE(d["shared_file"]->itemCount(), quint64(0));
            QCOMPARE(d["shared_file_folder"]->itemCount(), quint64(0));
        } else {
            QCOMPARE(IndexLines(), DiskLines(tree.path()));
        }
    }

    // A second background scan: a renamed file is a new item (queued for reading), a resized one
    // keeps its item, tokens and audio values.
    void renameAndResize() {
        QTemporaryDir tree;
        const QString folder = tree.path() + "/Album";
        QVERIFY(WriteFile(folder + "/old.flac", "1"));
        QVERIFY(WriteFile(folder + "/grows.ogg", "1"));
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(tree.path()));
        MergeByTurns(manager);
        Item old = FileAt(folder, "old.flac");
        Item grows = FileAt(folder, "grows.ogg");
        QVERIFY(old.isNotNull() && grows.isNotNull());
        // Both were queued for reading; let the answers (nothing readable: four zeros) arrive.
        QTRY_VERIFY(old.isConnected("is_scanned") && grows.isConnected("is_scanned"));
        grows += d["bitrate"]->item("192");

        QVERIFY(QFile::rename(folder + "/old.flac", folder + "/new.flac"));
        QVERIFY(WriteFile(folder + "/grows.ogg", "12345"));
        MergeByTurns(manager);
        QVERIFY(FileAt(folder, "old.flac").isNull());
        Item renamed = FileAt(folder, "new.flac");
        QVERIFY(renamed.isNotNull());
        QVERIFY(!renamed.isConnected("is_scanned"));
        QCOMPARE(FileAt(folder, "grows.ogg"), grows);
        QCOMPARE(grows.hasItem("shared_file_size").asString(), QString("5"));
        QCOMPARE(grows.hasItem("bitrate").asString(), QString("192"));
        QVERIFY(grows.isConnected("is_scanned"));
        QVERIFY(grows.isConnected("search_token"));
        QTRY_VERIFY(renamed.isConnected("is_scanned"));
    }

    // Marks from an older audio-attribute version are cleared, so a real WAV file is read again
    // through the worker.
    void oldVersionReadsAgain() {
        QTemporaryDir tree;
        QVERIFY(WriteFile(tree.path() + "/tone.wav", Wav(22050, 16, 1, 2)));
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(tree.path()));
        MergeByTurns(manager);
        Item tone = FileAt(tree.path(), "tone.wav");
        QTRY_VERIFY(tone.isConnected("is_scanned"));
        QCOMPARE(tone.hasItem("sample_rate").asString(), QString("22050"));
        QCOMPARE(tone.hasItem("bits_per_sample").asString(), QString("16"));
        QCOMPARE(tone.hasItem("length_seconds").asString(), QString("2"));
        QVERIFY(tone.hasItem("bitrate").isNull());

        // A mark of version 5 is trusted: nothing is read again.
        tone.disconnect("sample_rate");
        MergeByTurns(manager);
        WorkerBarrier(manager);
        QCoreApplication::sendPostedEvents(&manager, QEvent::MetaCall);
        QVERIFY(tone.hasItem("sample_rate").isNull());

        SetGlobal("audio_attributes_version", "4");
        MergeByTurns(manager);
        QVERIFY(!tone.isConnected("is_scanned"));
        QTRY_VERIFY(tone.isConnected("is_scanned"));
        QCOMPARE(tone.hasItem("sample_rate").asString(), QString("22050"));
        QCOMPARE(GetGlobal("audio_attributes_version").asString(), QString("5"));
    }

    void audioAnswer_data() {
        QTest::addColumn<QList<int>>("values"); // bitrate, length, sample rate, bit depth
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("all four") << QList<int>({320, 245, 44100, 24})
                                  << QStringList({"320", "245", "44100", "24"});
        QTest::newRow("zeros keep what was there")
            << QList<int>({0, 0, 0, 0}) << QStringList({"128", "60", "48000", "16"});
        QTest::newRow("some") << QList<int>({0, 61, 0, 8}) << QStringList({"128", "61", "48000", "8"});
    }
    void audioAnswer() {
        QFETCH(QList<int>, values);
        QFETCH(QStringList, stored);
        SharedFoldersManager manager;
        Item folder = d["shared_file_folder"]->item("/srv/a");
        Item file = folder.newItem("shared_file");
        file += d["shared_file_name"]->item("x.mp3");
        const char* types[] = {"bitrate", "length_seconds", "sample_rate", "bits_per_sample"};
        const char* before[] = {"128", "60", "48000", "16"};
        for (int n = 0; n < 4; ++n)
            file += d[types[n]]->item(before[n]);
        LogCapture log;
        manager.onFileScanned("/srv/a/x.mp3", values[0], values[1], values[2], values[3]);
        for (int n = 0; n < 4; ++n)
            QCOMPARE(file.hasItem(types[n]).asString(), stored.at(n));
        QVERIFY(file.isConnected("is_scanned"));
        QCOMPARE(log.texts("File Scanning"), QStringList({"Scanned /srv/a/x.mp3"}));
    }

    void audioAnswerForVanishedFile() {
        SharedFoldersManager manager;
        LogCapture log;
        manager.onFileScanned("/srv/gone.mp3", 1, 2, 3, 4);
        QCOMPARE(log.texts("Shared File Not Found"), QStringList({"For path /srv/gone.mp3"}));
        QCOMPARE(d["bitrate"]->itemCount(), quint64(0));
    }

    // Names and folders that differ only in case stay two entries through rescans, and the
    // rescan reports exactly what changed on disk.
    void rescanWithCaseOnlyNames() {
        QTemporaryDir tree;
        const QString root = tree.path();
        for (const char* path : {"/Music/Intro.mp3", "/Music/intro.mp3", "/music/Intro.mp3", "/.hidden/x.txt",
                                 "/Music/.dot.txt"})
            QVERIFY(WriteFile(root + path, "abc"));
        SharedFoldersManager manager;
        QSignalSpy started(&manager, &SharedFoldersManager::folderScanningStarted);
        QSignalSpy progress(&manager, &SharedFoldersManager::indexedFileCountUpdated);
        QSignalSpy finished(&manager, &SharedFoldersManager::folderScanningFinished);
        QSignalSpy rescanned(&manager, &SharedFoldersManager::sharedFilesRescanned);
        Item share = manager.addSharedFolder(root);
        QVERIFY(share.isNotNull());
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(rescanned.count(), 0);
        QCOMPARE(progress.count(), 3);
        QCOMPARE(progress.last().at(0).toString(), root);
        QCOMPARE(progress.last().at(1).toLongLong(), 3LL);
        QCOMPARE(IndexLines(), DiskLines(root));
        QCOMPARE(IndexLines().size(), 3);
        // Audio answers find the file spelt as asked.
        QTRY_VERIFY(FileAt(root + "/Music", "Intro.mp3").isConnected("is_scanned") &&
                    FileAt(root + "/Music", "intro.mp3").isConnected("is_scanned") &&
                    FileAt(root + "/music", "Intro.mp3").isConnected("is_scanned"));

        manager.rescanShares();
        QCOMPARE(rescanned.count(), 1);
        QCOMPARE(rescanned.last(), QList<QVariant>({0, 0}));
        QCOMPARE(IndexLines(), DiskLines(root));

        QVERIFY(QFile::remove(root + "/Music/intro.mp3"));
        QVERIFY(WriteFile(root + "/music/intro.MP3", "abcd"));
        QVERIFY(WriteFile(root + "/Music/Intro.mp3", "longer"));
        manager.rescanShares();
        QCOMPARE(rescanned.last(), QList<QVariant>({1, 1}));
        QCOMPARE(IndexLines(), DiskLines(root));
        QCOMPARE(started.count(), 3);
        QCOMPARE(finished.count(), 3);
    }

    void addExistingShare() {
        SharedFoldersManager manager;
        Item share = d["shared_folder"]->item("/already");
        QSignalSpy started(&manager, &SharedFoldersManager::folderScanningStarted);
        QCOMPARE(manager.addSharedFolder("/already"), share);
        QCOMPARE(started.count(), 0);
        QCOMPARE(d["shared_file_folder"]->itemCount(), quint64(0));
    }

    void rescanWithoutShares() {
        SharedFoldersManager manager;
        Item orphan = d["shared_file_folder"]->item("/orphan");
        orphan.newItem("shared_file");
        orphan.newItem("shared_file");
        QSignalSpy started(&manager, &SharedFoldersManager::folderScanningStarted);
        QSignalSpy finished(&manager, &SharedFoldersManager::folderScanningFinished);
        QSignalSpy rescanned(&manager, &SharedFoldersManager::sharedFilesRescanned);
        manager.rescanShares();
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(rescanned.last(), QList<QVariant>({0, 2}));
        QCOMPARE(d["shared_file"]->itemCount(), quint64(0));
        QCOMPARE(d["shared_file_folder"]->itemCount(), quint64(0));
    }

    // A share added while the background merge is between turns is not dropped by its end.
    void shareAddedBetweenTurns() {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(MakeFolders(first.path(), {{"a", 600}, {"b", 600}, {"c", 10}}));
        QVERIFY(MakeFolders(second.path(), {{"x", 3}, {"y", 2}}));
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(first.path()));
        int added = 0;
        const QList<quint64> counts = MergeByTurns(manager, [&](int) {
            if (added++ == 0)
                QVERIFY(manager.addSharedFolder(second.path()).isNotNull());
        });
        QCOMPARE(counts.size(), 2);
        QStringList disk = DiskLines(first.path()) + DiskLines(second.path());
        disk.sort();
        QCOMPARE(IndexLines(), disk);
        QCOMPARE(d["shared_file_folder"]->itemCount(), quint64(4 + 3));
    }

    // After a save, a load and a rescan the index is the disk's, walked independently.
    void saveLoadRescanMatchesDisk() {
        TemporaryHome home;
        QTemporaryDir tree;
        const QString root = tree.path() + "/Share";
        for (const char* path : {"/Rock/a.mp3", "/Rock/B.flac", "/Rock/Live/c.txt", "/jazz/Intro.ogg",
                                 "/jazz/intro.ogg", "/Jazz/d.wav", "/empty/.keep", "/top.txt"})
            QVERIFY(WriteFile(root + path, path));
        {
            SharedFoldersManager manager;
            manager.addSharedFolder(root);
            QCOMPARE(IndexLines(), DiskLines(root));
            dataSaver->save(home.dataFolder());
            WorkerBarrier(manager);
        }
        d.removeAllItems();
        // Changes while the client was not running.
        QVERIFY(QFile::remove(root + "/Rock/a.mp3"));
        QVERIFY(WriteFile(root + "/Rock/Live/new.txt", "n"));
        QVERIFY(WriteFile(root + "/top.txt", "a longer top"));

        SharedFoldersManager manager;
        dataSaver->load(home.dataFolder());
        QSignalSpy rescanned(&manager, &SharedFoldersManager::sharedFilesRescanned);
        manager.rescanShares();
        QCOMPARE(rescanned.last(), QList<QVariant>({1, 1}));
        QCOMPARE(IndexLines(), DiskLines(root));

        // And so is what the background scan of the next start makes of it.
        MergeByTurns(manager);
        QCOMPARE(IndexLines(), DiskLines(root));
    }

    // A symbolic link to an ancestor is walked once by the GUI thread too.
    void linkLoopWalkedOnce() {
        QTemporaryDir tree;
        QVERIFY(WriteFile(tree.path() + "/a/f.txt", "f"));
        QVERIFY(QFile::link(tree.path(), tree.path() + "/a/loop"));
        SharedFoldersManager manager;
        manager.addSharedFolder(tree.path());
        QCOMPARE(IndexLines(), QStringList({tree.path() + "/a/f.txt 1"}));
    }
};

QTEST_GUILESS_MAIN(TestSharedFoldersMerge)
#include "tst_SharedFoldersMerge.moc"
