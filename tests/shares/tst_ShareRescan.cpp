// Rescans that let the event loop run, as the progress dialog does, while a timer runs the sweep
// and asks for every shared file on each turn: nothing is refused or lost, and the report counts
// only what changed on disk. Also roots written with a trailing "/" or "/" itself, unsharing, a
// rescan before the start-up merge ends, and audio requests made once per file.
#include "shares/SharesFixture.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace SharesFixture;

namespace {

// What the progress dialog does after each folder of a GUI-thread walk.
void LetEventsRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

class tst_ShareRescan : public QObject {
    Q_OBJECT

    // Six folders of three files, two of them audio files whose values the merge has stored.
    bool makeIndexedTree(SharedFoldersManager& io_manager, const QString& i_root) {
        for (int folder = 0; folder < 6; ++folder)
            for (const char* name : {"tone.wav", "other tune.wav", "plain notes.txt"})
                if (!WriteFile(QString("%1/Folder %2/%3").arg(i_root).arg(folder).arg(name),
                               QByteArray(name).endsWith(".wav") ? Wav(22050, 16, 1, 1) : "text"))
                    return false;
        d["shared_folder"]->item(Value(i_root)) += d["shared_public"]->globalItem();
        MergeByTurns(io_manager);
        WorkerBarrier(io_manager);
        QCoreApplication::sendPostedEvents(&io_manager, QEvent::MetaCall);
        return d["sample_rate"]->itemCount() > 0;
    }

private slots:
    void init() {
        PrepareStore();
        SetGlobal("audio_attributes_version", "5");
        SetGlobal("username", "me");
    }

    void rescanUnderLoad_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("removed");
        QTest::newRow("unchanged disk") << "none" << 0 << 0;
        QTest::newRow("one file added, one removed") << "file" << 1 << 1;
        QTest::newRow("a folder removed") << "folder" << 0 << 3;
    }
    void rescanUnderLoad() {
        QFETCH(QString, change);
        QFETCH(int, added);
        QFETCH(int, removed);
        QTemporaryDir tree;
        const QString root = tree.path();
        SharedFoldersManager manager;
        QVERIFY(makeIndexedTree(manager, root));
        const QStringList before = IndexLines();
        QMap<QString, QString> sampleRates;
        for (Item file : g("shared_file"))
            sampleRates[file.hasItem("shared_file_folder").asString() + '/' +
                        file.hasItem("shared_file_name").asString()] = file.hasItem("sample_rate").asString();

        if (change == "file") {
            QVERIFY(WriteFile(root + "/Folder 5/new song.txt", "new"));
            QVERIFY(QFile::remove(root + "/Folder 0/plain notes.txt"));
        } else if (change == "folder") {
            QVERIFY(QDir(root + "/Folder 3").removeRecursively());
        }

        // The folders the disk still holds are asked for on every turn, while the sweep runs.
        QStringList unchanged;
        for (const QString& line : before)
            if (!line.contains("/Folder 3/") && !line.contains("Folder 0/plain notes.txt"))
                unchanged << line.section(' ', 0, -2);
        int turns = 0;
        QStringList refused;
        QTimer load;
        load.setInterval(0);
        connect(&load, &QTimer::timeout, [&] {
            ++turns;
            d.removeDisconnectedItems();
            for (const QString& path : unchanged) {
                const Item file = manager.getSharedFileItem(path);
                if (file.isNull() || !manager.isFileSharedWithUser(file, "bob"))
                    refused << path;
            }
            if (!manager.processSearch("bob", 1, "plain notes"))
                refused << "search";
        });
        connect(&manager, &SharedFoldersManager::indexedFileCountUpdated, &LetEventsRun);
        QSignalSpy report(&manager, &SharedFoldersManager::sharedFilesRescanned);
        load.start();
        manager.rescanShares();
        load.stop();

        QVERIFY(turns >= 6);
        refused.removeDuplicates();
        QCOMPARE(refused, QStringList());
        QCOMPARE(report.count(), 1);
        QCOMPARE(report.at(0), QList<QVariant>({added, removed}));
        QCOMPARE(IndexLines(), DiskLines(root));
        // The audio values of every file still on disk survived.
        for (Item file : g("shared_file")) {
            const QString path = file.hasItem("shared_file_folder").asString() + '/' +
                                 file.hasItem("shared_file_name").asString();
            if (sampleRates.contains(path))
                QCOMPARE(file.hasItem("sample_rate").asString(), sampleRates.value(path));
        }
        if (change == "folder")
            QVERIFY(d["shared_file_folder"]->hasItem(Value(root + "/Folder 3")).isNull());
    }

    // A root given with a trailing "/" is kept without it, when added and when loaded; the files
    // directly in it are found, coded and answered.
    void trailingSlashRoot_data() {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("added") << false;
        QTest::newRow("loaded") << true;
    }
    void trailingSlashRoot() {
        QFETCH(bool, loaded);
        QTemporaryDir tree;
        const QString root = tree.path();
        QVERIFY(WriteFile(root + "/top song.mp3", "x"));
        QVERIFY(WriteFile(root + "/Sub/deep song.mp3", "x"));
        SharedFoldersManager manager;
        if (loaded) {
            Item stored = d["shared_folder"]->item(Value(root + "//"));
            stored += d["shared_public"]->globalItem();
            MergeByTurns(manager);
        } else {
            manager.addSharedFolder(root + "/") += d["shared_public"]->globalItem();
        }
        QCOMPARE(d["shared_folder"]->itemCount(), quint64(1));
        QVERIFY(d["shared_folder"]->hasItem(Value(root)).isConnected("shared_public"));
        const Item top = manager.getSharedFileItem(root + "/top song.mp3");
        QVERIFY(top.isNotNull());
        QVERIFY(manager.getSharedFileItem(root + "/Sub/deep song.mp3").isNotNull());
        const QString coded = manager.getSharedFileCodedPath(top);
        QVERIFY(!coded.contains("//"));
        QCOMPARE(manager.getSharedFileItem(QString(coded).replace('/', '\\')), top);
        QVERIFY(manager.processSearch("bob", 1, "top song"));
        // Audio answers find the file, so it is not queued again by the next scan.
        WorkerBarrier(manager);
        QCoreApplication::sendPostedEvents(&manager, QEvent::MetaCall);
        QVERIFY(top.isConnected("is_scanned"));
        QSignalSpy report(&manager, &SharedFoldersManager::sharedFilesRescanned);
        manager.rescanShares();
        QCOMPARE(report.at(0), QList<QVariant>({0, 0}));
    }

    // The share root "/": a file directly in it is found by its local and its coded path, and
    // its coded path has one separator after the code.
    void rootSlash() {
        SharedFoldersManager manager;
        Item root = d["shared_folder"]->item(Value("/"));
        Item folder = d["shared_file_folder"]->item(Value("/"));
        folder += root;
        Item file = folder.newItem("shared_file");
        file += d["shared_file_name"]->item(Value("boot notes.txt"));
        QCOMPARE(manager.getSharedFileItem("/boot notes.txt"), file);
        const QString coded = manager.getSharedFileCodedPath(file);
        QCOMPARE(coded, manager.getFolderCode(QString()) + "/boot notes.txt");
        QCOMPARE(manager.getSharedFileItem(QString(coded).replace('/', '\\')), file);
        std::list<FileInfo> infos;
        ItemSet files;
        files.insert(file);
        manager.fileItemsToFileInfoList(files, infos);
        QCOMPARE(QString::fromStdString(infos.front().name), QString(coded).replace('/', '\\'));
    }

    // Unsharing one root takes its folders and files, even when another share has a file of the
    // same name; the other share keeps everything.
    void unshareRemovesTheRoot() {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(MakeFolders(first.path(), {{"a", 3}, {"b", 2}}));
        QVERIFY(MakeFolders(second.path(), {{"a", 3}}));
        SharedFoldersManager manager;
        manager.addSharedFolder(first.path());
        manager.addSharedFolder(second.path());
        d["shared_folder"]->hasItem(Value(first.path())).remove();
        d.removeDisconnectedItems();
        QCoreApplication::sendPostedEvents(&manager, QEvent::MetaCall);
        QCOMPARE(IndexLines(), DiskLines(second.path()));
        for (Item folder : g("shared_file_folder"))
            QVERIFY(!folder.asString().startsWith(first.path()));
    }

    // A rescan made after the start-up walk but before its merge has run: the rescan wins.
    void rescanBeforeMergeEnds() {
        QTemporaryDir tree;
        QVERIFY(MakeFolders(tree.path(), {{"a", 600}, {"b", 600}, {"c", 5}}));
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(tree.path()));
        manager.init();
        WorkerBarrier(manager);
        QVERIFY(WriteFile(tree.path() + "/c/new.txt", "new"));
        QVERIFY(QFile::remove(tree.path() + "/a/f0000.txt"));
        // The walk lets the merge's turns run inside it, as the progress dialog does.
        connect(&manager, &SharedFoldersManager::indexedFileCountUpdated, &LetEventsRun);
        manager.rescanShares();
        for (int turn = 0; turn < 100 && manager.isMergePending(); ++turn)
            RunMergeTurn(manager);
        QVERIFY(!manager.isMergePending());
        QCOMPARE(IndexLines(), DiskLines(tree.path()));
    }

    // A name the toolkit cannot hold as text is not shared, and that is logged once for the
    // background walk and the rescans together.
    void unlistableNameLoggedOnce() {
        QTemporaryDir tree;
        QVERIFY(WriteFile(tree.path() + "/fine.txt", "x"));
        const QByteArray latin1 = QFile::encodeName(tree.path()) + "/caf\xe9.txt";
        QVERIFY(WriteFile(tree.path() + "/placeholder", "x"));
        QVERIFY(::rename(QFile::encodeName(tree.path() + "/placeholder").constData(), latin1.constData()) ==
                0);
        LogCapture log;
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(tree.path()));
        MergeByTurns(manager);
        manager.rescanShares();
        manager.rescanShares();
        const QStringList lines = log.texts("Shared").filter("not valid in the file-name encoding");
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(tree.path() + "/caf"));
        QCOMPARE(IndexLines(), QStringList(tree.path() + "/fine.txt 1"));
    }

    // Rescans while the worker has not read the audio files yet ask for each file once.
    void oneAudioRequestPerFile() {
        QTemporaryDir tree;
        for (int n = 0; n < 5; ++n)
            QVERIFY(WriteFile(QString("%1/song %2.mp3").arg(tree.path()).arg(n), "not audio"));
        SharedFoldersManager manager;
        manager.addSharedFolder(tree.path());
        // The worker is held, so every request of the walks below waits in its queue.
        QSemaphore hold;
        QMetaObject::invokeMethod(
            &manager.fileScanner(), [&hold] { hold.acquire(); }, Qt::QueuedConnection);
        manager.rescanShares();
        manager.rescanShares();
        LogCapture log;
        hold.release();
        WorkerBarrier(manager);
        QCoreApplication::sendPostedEvents(&manager, QEvent::MetaCall);
        QCOMPARE(log.texts("File Scanning").size(), 5);
        for (Item file : g("shared_file"))
            QVERIFY(file.isConnected("is_scanned"));
    }
};

QTEST_GUILESS_MAIN(tst_ShareRescan)
#include "tst_ShareRescan.moc"
