// End to end: two clients and a brokering test server. One shares, the other finds the file and
// downloads it; the uploader is killed mid-file and comes back; a file past 4 GiB resumes from a
// partial one; a hostile uploader's names stay inside the download folder; finish-and-quit.
#include "support/FileBytes.h"
#include "support/HarnessPair.h"
#include "support/TestPeer.h"
#include "support/WireBytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace FileBytes;

namespace {

QSet<QString> FilesBelow(const QString& i_folder) {
    QSet<QString> files;
    QDirIterator it(i_folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

QString Status(const QString& i_user, const QString& i_path, const QString& i_status) {
    return QString("status download %1 %2 %3").arg(i_user, i_path, i_status);
}

// The coded remote path of the one search result for the words, as the searcher got it.
QString FindRemotePath(HarnessProcess& io_searcher, const QString& i_words, const QString& i_user) {
    const int from = io_searcher.lines().size();
    io_searcher.command("search " + i_words);
    if (!io_searcher.sync("searched " + QString::number(from)))
        return QString();
    const QRegularExpression result("^content SharedFoldersManager.searchResults " + i_user +
                                    " (\\S+):\\d+$");
    QString path;
    (void)QTest::qWaitFor(
        [&] {
            for (const QString& line : io_searcher.lines().mid(from)) {
                const QRegularExpressionMatch match = result.match(line);
                if (match.hasMatch())
                    path = match.captured(1);
            }
            return !path.isEmpty();
        },
        kResultTimeoutMs);
    return path;
}

} // namespace

class TestHarnessTransfers : public QObject {
    Q_OBJECT
private slots:
    void init() {
        mp_pair.reset(new HarnessPair(BRINDLEX_HARNESS_PATH, "usera", "userb"));
        QVERIFY(m_tree.isValid());
    }
    void cleanup() { mp_pair.reset(); }

    // Found by a search, downloaded whole, moved into the complete folder.
    void searchThenDownload() {
        const QString source = root() + "/Blue/song.dat";
        const qint64 size = 300000;
        QVERIFY(WriteAt(source, 0, PatternBytes(0, size), size));
        startAndShare();
        HarnessProcess& b = mp_pair->bob();
        const QString remote = FindRemotePath(b, "song", "usera");
        QVERIFY2(!remote.isEmpty(), qPrintable(b.lines().join('\n')));

        b.command(QString("download usera %1 %2").arg(size).arg(remote));
        QVERIFY2(b.waitForLine(Status("usera", remote, "complete")) >= 0, qPrintable(tail(b)));
        const QString downloads = mp_pair->bobHome() + "/Brindlex Downloads";
        QCOMPARE(ReadRange(downloads + "/complete/Blue/song.dat", 0, size + 1), PatternBytes(0, size));
        // Moved, not copied: the downloading side holds nothing (a single-file download keeps its
        // emptied folder; only folder downloads remove theirs).
        QVERIFY(FilesBelow(downloads + "/downloading").isEmpty());
        finish();
    }

    // The uploader dies mid-file under an upload limit: the entry is aborted with the partial file
    // kept; back on its HOME and logged in, it is asked again and the download resumes.
    void uploaderKilledThenResumed() {
        const QString source = root() + "/Blue/big.dat";
        const qint64 size = 2 * kMiB;
        QVERIFY(WriteAt(source, 0, PatternBytes(0, size), size));
        startAndShare();
        HarnessProcess& b = mp_pair->bob();
        const QString remote = FindRemotePath(b, "big", "usera");
        QVERIFY2(!remote.isEmpty(), qPrintable(b.lines().join('\n')));
        // The folder code the answer made must survive the kill.
        mp_pair->alice().command("save");
        QVERIFY(mp_pair->alice().waitForLine("signal DataSaver.dataSaved") >= 0);
        mp_pair->alice().command("upload-limit 64 on");
        QVERIFY(mp_pair->alice().sync("limited"));

        b.command(QString("download usera %1 %2").arg(size).arg(remote));
        QVERIFY2(b.waitForLine(Status("usera", remote, "downloading")) >= 0, qPrintable(tail(b)));
        const QString partial = mp_pair->bobHome() + "/Brindlex Downloads/downloading/Blue/big.dat";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(partial).size() > 0, kResultTimeoutMs);
        mp_pair->alice().kill();
        QVERIFY2(b.waitForLine(Status("usera", remote, "aborted")) >= 0, qPrintable(tail(b)));
        const qint64 kept = QFileInfo(partial).size();
        QVERIFY2(kept > 0 && kept < size, qPrintable(QString::number(kept)));
        QCOMPARE(ReadRange(partial, 0, kept), PatternBytes(0, kept));
        // A mark in the kept part tells a resume from a fresh download.
        QByteArray mark = PatternBytes(0, 1);
        mark[0] = char(~mark.at(0));
        {
            QFile file(partial);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(mark), qint64(1));
        }

        const int from = b.lines().size();
        const QString failure = mp_pair->restartAlice();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Back on its HOME and logged in, it is asked again at once and the download resumes.
        QVERIFY2(b.waitForLine("log Transfer Queue 1 User usera went online", from) >= 0,
                 qPrintable(tail(b)));
        QVERIFY2(b.waitForLine(Status("usera", remote, "queued"), from) >= 0, qPrintable(tail(b)));
        // The limit was not saved: the rest arrives at full speed, resumed from the partial file.
        QVERIFY2(b.waitForLine(Status("usera", remote, "complete"), from) >= 0, qPrintable(tail(b)));
        QCOMPARE(ReadRange(mp_pair->bobHome() + "/Brindlex Downloads/complete/Blue/big.dat", 0, size + 1),
                 mark + PatternBytes(1, size));
        finish();
    }

    // 4 GiB + 3 MiB, sparse, with markers in its last 2 MiB, against a partial of 4 GiB + 1 MiB:
    // only the last 2 MiB travel, and the tail is the source's.
    void beyondFourGiB() {
        const QString source = root() + "/Huge/huge.dat";
        const qint64 size = 4 * kGiB + 3 * kMiB;
        const qint64 partialSize = 4 * kGiB + kMiB;
        QVERIFY(WriteAt(source, partialSize, PatternBytes(partialSize, size), size));
        startAndShare();
        HarnessProcess& b = mp_pair->bob();
        const QString remote = FindRemotePath(b, "huge", "usera");
        QVERIFY2(!remote.isEmpty(), qPrintable(b.lines().join('\n')));
        const QString downloads = mp_pair->bobHome() + "/Brindlex Downloads";
        QVERIFY(WriteAt(downloads + "/downloading/Huge/huge.dat", 0, QByteArray(), partialSize));

        b.command(QString("download usera %1 %2").arg(size).arg(remote));
        QVERIFY2(b.waitForLine(Status("usera", remote, "complete")) >= 0, qPrintable(tail(b)));
        const QString done = downloads + "/complete/Huge/huge.dat";
        QCOMPARE(QFileInfo(done).size(), size);
        QCOMPARE(ReadRange(done, partialSize, size - partialSize), PatternBytes(partialSize, size));
        finish();
    }

    // A peer that offers files under hostile names, over real file connections: whatever it
    // sends lands inside the download folder.
    void hostileUploaderStaysInside() {
        QVERIFY(m_tree.isValid());
        const QString outside = m_tree.path() + "/outside";
        QVERIFY(QDir().mkpath(outside));
        const QList<QByteArray> names = {
            "..\\..\\..\\..\\escape1.dat",
            "../../../../escape2.dat",
            (outside + "/absolute3.dat").toUtf8(),
            "C:\\Windows\\escape4.dat",
            "a\\..\\..\\escape5.dat",
            "music\\..",
            "music\\.",
            QByteArray("nul\0/../../escape8.dat", 22),
            "dir\\\\\\empty parts.dat",
            "mixed/..\\../escape11.dat",
            QByteArray(300, 'n') + ".dat",
            "long\\" + QByteArray(5000, 'l') + ".dat",
        };
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        HarnessProcess& b = mp_pair->bob();
        const QString home = mp_pair->bobHome();
        const QSet<QString> before = FilesBelow(home);
        const QSet<QString> outsideBefore = FilesBelow(m_tree.path());

        TestPeer messages;
        QVERIFY(messages.connectTo(mp_pair->bobPorts().plain));
        messages.sendFrame(TestPeer::PeerInit("evil", "P"));
        quint32 req = 100;
        for (const QByteArray& name : names) {
            ++req;
            const QByteArray content = PatternBytes(req, req + 1000);
            // The name as the messenger hands it on: peer text ends at a NUL.
            const QByteArray asReceived =
                name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
            b.command(QString("download evil %1 %2")
                          .arg(content.size())
                          .arg(QString::fromLatin1(asReceived.toPercentEncoding("\\/.:"))));
            QVERIFY(b.sync(QString("added %1").arg(req)));
            const int bodies = messages.bodies().size();
            messages.sendFrame(
                TestPeer::Message(40, WireBytes().u32(1).u32(req).str(name).i64(content.size())));
            // Accepted: [u32 41][u32 req][u8 1].
            QVERIFY2(messages.waitForBodies(bodies + 1), qPrintable(tail(b)));
            QVERIFY2(messages.bodies().at(bodies) == WireBytes().u32(41).u32(req).u8(1).bytes(),
                     qPrintable(tail(b)));

            TestPeer file;
            QVERIFY(file.connectTo(mp_pair->bobPorts().plain));
            file.sendFrame(TestPeer::PeerInit("evil", "F"));
            file.sendRaw(WireBytes().u32(req));
            QTRY_VERIFY_WITH_TIMEOUT(file.received().size() >= 8, kResultTimeoutMs);
            QCOMPARE(file.received().left(8), WireBytes().i64(0).bytes());
            file.sendRaw(content);
            QVERIFY2(file.waitForDisconnected(), qPrintable(tail(b)));
        }
        b.command("downloads");
        QVERIFY(b.waitForLine(QString("result downloads %1").arg(names.size())) >= 0);
        const QStringList listed = b.linesStartingWith("download evil ");
        QCOMPARE(listed.size(), names.size());
        for (const QString& line : listed)
            QVERIFY2(line.split(' ').at(3) == "complete", qPrintable(line));

        const QString downloads = QDir::cleanPath(home + "/Brindlex Downloads") + '/';
        const QString data = QDir::cleanPath(home + "/.BrindlexQt") + '/';
        int made = 0;
        for (const QString& file : FilesBelow(home) - before) {
            if (file.startsWith(data))
                continue;
            ++made;
            QVERIFY2(QDir::cleanPath(file).startsWith(downloads + "complete/"), qPrintable(file));
        }
        QCOMPARE(made, names.size());
        QCOMPARE(FilesBelow(m_tree.path()) - FilesBelow(home), outsideBefore - FilesBelow(home));
        finish();
    }

    // Finish uploads and quit: not while an upload is queued; once none is left and the last
    // change is 301 s back, the next half-minute tick ends the client with status 0.
    void finishUploadsAndQuit() {
        for (const char* name : {"one.dat", "two.dat"})
            QVERIFY(WriteAt(root() + "/Blue/" + name, 0, PatternBytes(0, kMiB), kMiB));
        startAndShare();
        HarnessProcess& a = mp_pair->alice();
        HarnessProcess& b = mp_pair->bob();
        const QString one = FindRemotePath(b, "one", "usera");
        const QString two = FindRemotePath(b, "two", "usera");
        QVERIFY(!one.isEmpty() && !two.isEmpty());
        a.command("upload-limit 16 on");
        QVERIFY(a.sync("limited"));
        b.command(QString("download usera %1 %2").arg(kMiB).arg(one));
        QVERIFY2(b.waitForLine(Status("usera", one, "downloading")) >= 0, qPrintable(tail(b)));
        b.command(QString("download usera %1 %2").arg(kMiB).arg(two));
        // The second waits in the uploader's queue behind the one slot.
        QTRY_VERIFY_WITH_TIMEOUT(queuedUploadShown(a), kResultTimeoutMs);

        a.command("finish-uploads-and-quit");
        a.command("clock +301");
        a.command("tick 30");
        QVERIFY(a.sync("still running"));
        QVERIFY(a.isRunning());

        // Nothing left: the queued one goes first, so the slot does not take it.
        a.command("remove-upload userb " + two);
        a.command("remove-upload userb " + one);
        a.command("clock +602");
        a.command("tick 30");
        QTRY_VERIFY_WITH_TIMEOUT(!a.isRunning(), kResultTimeoutMs);
        QVERIFY2(a.exitedCleanly(), qPrintable(a.standardError()));
    }

    // Downloads queued and then lost to a kill -9 before any regular save: the change was saved a
    // few seconds after the burst, once, and all of them are back at the next start.
    void queuedDownloadsSurviveAKill() {
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        HarnessProcess& a = mp_pair->alice();
        const int from = a.lines().size();
        for (int n = 0; n < 100; ++n)
            a.command(QString("download userb 1000 Shared%5CFolder%5Cf%1.bin").arg(n));
        QVERIFY(a.sync("added"));
        QVERIFY2(a.waitForLine("signal DataSaver.dataSaved", from) >= 0, qPrintable(tail(a)));
        QVERIFY(a.sync("saved"));
        QCOMPARE(a.lines().mid(from).filter(QRegularExpression("^signal DataSaver\\.dataSaved$")).size(), 1);

        const QString restarted = mp_pair->restartAlice();
        QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
        HarnessProcess& again = mp_pair->alice();
        again.command("downloads");
        QVERIFY2(again.waitForLine("result downloads 100") >= 0, qPrintable(tail(again)));
        finish();
    }

private:
    QString root() const { return m_tree.path() + "/gen"; }

    void startAndShare() {
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        HarnessProcess& a = mp_pair->alice();
        a.command("share-folder " + root());
        QVERIFY(a.waitForLine("result share-folder " + root()) >= 0);
        QVERIFY(a.waitForLine("signal SharedFoldersManager.folderScanningFinished") >= 0);
        // Kept for a restart on the same HOME.
        a.command("save");
        QVERIFY(a.waitForLine("signal DataSaver.dataSaved") >= 0);
    }

    static bool queuedUploadShown(HarnessProcess& io_uploader) {
        const int from = io_uploader.lines().size();
        io_uploader.command("uploads");
        if (!io_uploader.sync("listed " + QString::number(from)))
            return false;
        for (const QString& line : io_uploader.lines().mid(from))
            if (line.startsWith("upload ") && line.contains(" queued "))
                return true;
        return false;
    }

    static QString tail(const HarnessProcess& i_harness) {
        return i_harness.lines().mid(qMax(0, i_harness.lines().size() - 60)).join('\n');
    }

    void finish() {
        for (HarnessProcess* side : {&mp_pair->alice(), &mp_pair->bob()})
            QVERIFY2(side->linesStartingWith("error").isEmpty(),
                     qPrintable(side->linesStartingWith("error").join('\n')));
        const QString finished = mp_pair->finish();
        QVERIFY2(finished.isEmpty(), qPrintable(finished));
    }

    QTemporaryDir m_tree;
    std::unique_ptr<HarnessPair> mp_pair;
};

QTEST_GUILESS_MAIN(TestHarnessTransfers)
#include "tst_HarnessTransfers.moc"
