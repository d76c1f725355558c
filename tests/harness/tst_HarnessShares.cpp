// End to end: a harness process shares a generated tree, its index matches the tree, a rescan
// reports what changed on disk, and a restart on the same HOME brings back index and codes.
#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

bool WriteFile(const QString& i_path, const QByteArray& i_bytes) {
    QDir().mkpath(QFileInfo(i_path).path());
    QFile file(i_path);
    return file.open(QIODevice::WriteOnly) && file.write(i_bytes) == i_bytes.size();
}

// Folders and visible files below the root (the root included), walked without the client.
void CountTree(const QString& i_root, int& o_folders, int& o_files) {
    o_folders = 1;
    o_files = 0;
    QDirIterator it(i_root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isDir())
            ++o_folders;
        else
            ++o_files;
    }
}

} // namespace

class TestHarnessShares : public QObject {
    Q_OBJECT
private slots:
    void shareRescanRestart() {
        TemporaryHome home;
        QTemporaryDir tree;
        QVERIFY(home.isValid() && tree.isValid());
        const QString root = tree.path() + "/Library";
        for (int folder = 0; folder < 6; ++folder)
            for (int file = 0; file < 7; ++file)
                QVERIFY(WriteFile(QString("%1/Genre%2/Album%3/track%4 Quartet.txt")
                                      .arg(root)
                                      .arg(QChar('A' + folder))
                                      .arg(QChar('a' + folder % 2))
                                      .arg(file),
                                  QByteArray(file + 1, 'x')));
        QVERIFY(WriteFile(root + "/.hidden/secret.txt", "s"));
        QVERIFY(WriteFile(root + "/Blue Garden.flac", "not really audio"));
        int folders = 0;
        int files = 0;
        CountTree(root, folders, files);
        QCOMPARE(files, 43);

        QString state;
        QString coded;
        {
            HarnessProcess harness(BRINDLEX_HARNESS_PATH);
            QVERIFY(harness.start(home.path()));
            harness.command("load");
            harness.command("share-folder " + root);
            QVERIFY(harness.waitForLine("result share-folder " + root) >= 0);
            QCOMPARE(harness.linesStartingWith("signal SharedFoldersManager.folderScanningStarted").size(),
                     1);
            QCOMPARE(harness.linesStartingWith("signal SharedFoldersManager.indexedFileCountUpdated").size(),
                     folders);
            QVERIFY(harness.waitForLine(QString("signal SharedFoldersManager.indexedFileCountUpdated %1 %2")
                                            .arg(root)
                                            .arg(files)) >= 0);
            QCOMPARE(harness.linesStartingWith("signal SharedFoldersManager.folderScanningFinished").size(),
                     1);

            state = awaitSettled(harness);
            QVERIFY2(state.startsWith(
                         QString("result index-state roots=1 folders=%1 files=%2 ").arg(folders).arg(files)),
                     qPrintable(state));
            // The one audio file's answer has been stored.
            QVERIFY2(state.contains(" read=1 "), qPrintable(state));

            // Every generated track has "quartet"; "blue garden" only the one file.
            harness.command("index-query quartet");
            QVERIFY(harness.waitForLine("result index-query 42") >= 0);
            QCOMPARE(harness.linesStartingWith("content index-query").size(), 20);
            harness.command("index-query garden blue");
            QVERIFY(harness.waitForLine("result index-query 1") >= 0);

            harness.command("index-lookup " + root.toUpper().replace('/', '\\') + "\\blue garden.FLAC");
            QVERIFY(harness.sync("lookup"));
            const QStringList lookups = harness.linesStartingWith("result index-lookup");
            QCOMPARE(lookups.size(), 1);
            coded = lookups.first().section(' ', 2, 2);
            QVERIFY2(coded.startsWith("@@") && coded.endsWith("/Library/Blue%20Garden.flac"),
                     qPrintable(coded));

            QVERIFY(WriteFile(root + "/GenreA/Albuma/added.txt", "new"));
            harness.command("rescan");
            QVERIFY(harness.waitForLine("signal SharedFoldersManager.sharedFilesRescanned 1 0") >= 0);
            ++files;
            state = awaitSettled(harness);
            QVERIFY2(state.startsWith(
                         QString("result index-state roots=1 folders=%1 files=%2 ").arg(folders).arg(files)),
                     qPrintable(state));
            harness.command("save");
            QVERIFY(harness.waitForLine("signal DataSaver.dataSaved") >= 0);
            QVERIFY2(harness.finish(), qPrintable(harness.standardError()));
        }

        // The next start: the saved index comes back, the background scan merges the same disk, and
        // the folder code is the one peers were given before.
        HarnessProcess harness(BRINDLEX_HARNESS_PATH);
        QVERIFY(harness.start(home.path()));
        harness.command("load");
        QCOMPARE(awaitSettled(harness), state);
        harness.command("index-lookup " + coded.replace("%20", " ").replace('/', '\\'));
        QVERIFY(harness.waitForLine("result index-lookup " + coded.replace(' ', "%20").replace('\\', '/') +
                                    " 16") >= 0);
        QVERIFY2(harness.finish(), qPrintable(harness.standardError()));
    }

private:
    // Asks for the index state until the background merge of this run has finished and every
    // audio answer asked for has arrived; the last answer.
    static QString awaitSettled(HarnessProcess& io_harness) {
        QString last;
        for (int attempt = 0; attempt < 200; ++attempt) {
            const QString tag = QString("state%1").arg(attempt);
            io_harness.command("index-state");
            if (!io_harness.sync(tag))
                return QString();
            const QStringList states = io_harness.linesStartingWith("result index-state");
            last = states.isEmpty() ? QString() : states.last();
            if (last.endsWith("merge=done") && last.contains(" read=1 "))
                return last;
        }
        return last;
    }
};

QTEST_GUILESS_MAIN(TestHarnessShares)
#include "tst_HarnessShares.moc"
