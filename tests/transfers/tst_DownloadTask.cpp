// The downloading side of a file connection over a real loopback pair: the resume offset, the
// appended bytes, the move into the complete folder, and the connections that must not write.
#include "transfers/DownloadTask.h"
#include "transfers/TransferQueueManager.h"

#include "shares/SharesFixture.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/FileBytes.h"
#include "support/LogCapture.h"
#include "support/TestTimeouts.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

using namespace SharesFixture;

using namespace FileBytes;

namespace {

QByteArray Offset(qint64 i_offset) {
    char bytes[8];
    qToLittleEndian<qint64>(i_offset, bytes);
    return QByteArray(bytes, 8);
}

// The uploading peer's end of one file connection; the downloader's end goes to the manager.
struct Connection {
    QTcpSocket uploader;
    QTcpSocket* downloaderEnd = nullptr;
};

} // namespace

class TestDownloadTask : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PrepareStore();
        mp_log.reset(new LogCapture);
        mp_folder.reset(new QTemporaryDir);
        mp_shares.reset(new SharedFoldersManager);
        mp_manager.reset(new TransferQueueManager);
        SetGlobal("download_folder", Value(root()));
        QVERIFY(m_listener.isListening() || m_listener.listen(QHostAddress::LocalHost));
    }
    void cleanup() {
        mp_manager.reset();
        mp_shares.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mp_folder.reset();
        mp_log.reset();
    }

    // Partial file, expected size: the offset sent (or none), what the entry and the disk hold after.
    void resumesFromThePartialFile_data() {
        QTest::addColumn<qint64>("partial");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("offset");
        QTest::addColumn<QString>("status");
        QTest::newRow("1000 of 5000")
            << qint64(1000) << qint64(5000) << QByteArray::fromHex("e803000000000000") << "complete";
        QTest::newRow("no partial") << qint64(-1) << qint64(5000) << QByteArray::fromHex("0000000000000000")
                                    << "complete";
        QTest::newRow("empty partial")
            << qint64(0) << qint64(70000) << QByteArray::fromHex("0000000000000000") << "complete";
        QTest::newRow("whole") << qint64(5000) << qint64(5000) << QByteArray() << "complete";
        QTest::newRow("one byte longer") << qint64(5001) << qint64(5000) << QByteArray() << "aborted";
        // Sparse: 64-bit offset and count, more than 4 GiB.
        QTest::newRow("4 GiB + 1 MiB of 4 GiB + 3 MiB")
            << qint64(4 * kGiB + kMiB) << qint64(4 * kGiB + 3 * kMiB)
            << QByteArray::fromHex("0000100001000000") << "complete";
    }
    void resumesFromThePartialFile() {
        QFETCH(qint64, partial);
        QFETCH(qint64, size);
        QFETCH(QByteArray, offset);
        QFETCH(QString, status);
        Item entry = newEntry("alice", "Music\\Album", "song.mp3", size, 7);
        const QString partialPath = root() + "/downloading/Album/song.mp3";
        if (partial >= 0)
            QVERIFY(writePartial(partialPath, partial));

        Connection c;
        QVERIFY(connectFile(c));
        mp_manager->OnFileConnection("alice", c.downloaderEnd, 7);
        if (!offset.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(c.uploader.bytesAvailable() >= 8, kResultTimeoutMs);
            QCOMPARE(c.uploader.read(8), offset);
            QVERIFY(sendRange(c, partial < 0 ? 0 : partial, size));
        }
        // The downloader closes; whatever it sent is in by then.
        QTRY_COMPARE_WITH_TIMEOUT(c.uploader.state(), QAbstractSocket::UnconnectedState, kResultTimeoutMs);
        QVERIFY(c.uploader.bytesAvailable() == 0);
        QTRY_COMPARE(statusOf(entry), status);
        QTRY_VERIFY(entry.hasItem("download_task").isNull());

        const QString completePath = root() + "/complete/Album/song.mp3";
        if (status == "aborted") {
            // Not this file: it stays where it was, as it was.
            QVERIFY(!QFile::exists(completePath));
            QCOMPARE(QFileInfo(partialPath).size(), partial);
            QCOMPARE(ReadRange(partialPath, 0, partial), PatternBytes(0, partial));
            QVERIFY(logged("more than the expected 5000"));
            return;
        }
        QCOMPARE(QFileInfo(completePath).size(), size);
        const qint64 kept = qMax<qint64>(0, partial);
        const qint64 head = qMin<qint64>(kept, 4096);
        QCOMPARE(ReadRange(completePath, 0, head), PatternBytes(0, head));
        QCOMPARE(ReadRange(completePath, kept, size - kept), PatternBytes(kept, size));
        // The emptied subfolder goes; the downloading part itself stays.
        QVERIFY(!QFileInfo::exists(root() + "/downloading/Album"));
        QVERIFY(QFileInfo(root() + "/downloading").isDir());
    }

    // Bytes that reached the socket before the task began come first, the rest as the task reads it
    // from the connection, in order; bytes past the file's end never reach the file.
    void earlyBytesComeFirst_data() {
        QTest::addColumn<qint64>("early");
        QTest::addColumn<qint64>("extra");
        QTest::newRow("one byte early") << qint64(1) << qint64(0);
        QTest::newRow("70000 early") << qint64(70000) << qint64(0);
        QTest::newRow("70000 early, 5000 past the end") << qint64(70000) << qint64(5000);
    }
    void earlyBytesComeFirst() {
        QFETCH(qint64, early);
        QFETCH(qint64, extra);
        constexpr qint64 kSize = 600000;
        Item entry = newEntry("alice", "Music\\Album", "song.mp3", kSize, 7);
        Connection c;
        QVERIFY(connectFile(c));
        c.uploader.write(PatternBytes(0, early));
        QTRY_COMPARE_WITH_TIMEOUT(c.downloaderEnd->bytesAvailable(), early, kResultTimeoutMs);
        mp_manager->OnFileConnection("alice", c.downloaderEnd, 7);
        QTRY_VERIFY_WITH_TIMEOUT(c.uploader.bytesAvailable() >= 8, kResultTimeoutMs);
        QCOMPARE(c.uploader.read(8), Offset(0));
        QVERIFY(sendRange(c, early, kSize + extra));
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(entry), QString("complete"), kResultTimeoutMs);
        const QString completePath = root() + "/complete/Album/song.mp3";
        QCOMPARE(QFileInfo(completePath).size(), kSize);
        QVERIFY(ReadRange(completePath, 0, kSize) == PatternBytes(0, kSize));
    }

    void unwritableFolderAborts() {
        Item entry = newEntry("alice", "Music\\Album", "song.mp3", 5000, 7);
        // A plain file where the downloading folder should be: nothing can be made below it.
        QVERIFY(WriteFile(root() + "/downloading", "x"));
        Connection c;
        QVERIFY(connectFile(c));
        mp_manager->OnFileConnection("alice", c.downloaderEnd, 7);
        QTRY_COMPARE(statusOf(entry), QString("aborted"));
        const QString prefix =
            QString("Error downloading song.mp3 from alice. Writing to file at %1 failed. Error "
                    "string: ")
                .arg(root() + "/downloading/Album/song.mp3");
        QString line;
        for (const QString& text : mp_log->texts("Transfer Queue"))
            if (text.startsWith(prefix))
                line = text;
        QVERIFY2(line.size() > prefix.size(), qPrintable(mp_log->texts("Transfer Queue").join('\n')));
        QTRY_COMPARE_WITH_TIMEOUT(c.uploader.state(), QAbstractSocket::UnconnectedState, kResultTimeoutMs);
        QCOMPARE(c.uploader.bytesAvailable(), qint64(0));
    }

    void closeHalfWayThenResume() {
        Item entry = newEntry("alice", "Music\\Album", "song.mp3", 5000, 7);
        {
            Connection c;
            QCOMPARE(startTransfer(c, "alice", 7), Offset(0));
            QVERIFY(sendRange(c, 0, 2000));
            c.uploader.disconnectFromHost();
            QTRY_COMPARE(statusOf(entry), QString("aborted"));
        }
        QVERIFY(logged("from alice. socket disconnected") || logged("from alice. socket error"));
        const QString partialPath = root() + "/downloading/Album/song.mp3";
        QTRY_VERIFY(entry.hasItem("download_task").isNull());
        QCOMPARE(QFileInfo(partialPath).size(), qint64(2000));

        // The next accepted transfer goes on from the bytes already here.
        entry += d["remote_transfer_req"]->item(Value("8"));
        Connection c;
        QCOMPARE(startTransfer(c, "alice", 8), Offset(2000));
        QVERIFY(sendRange(c, 2000, 5000));
        QTRY_COMPARE(statusOf(entry), QString("complete"));
        QCOMPARE(ReadRange(root() + "/complete/Album/song.mp3", 0, 6000), PatternBytes(0, 5000));
    }

    // A running download removed among complete ones: its task ends, its share of the speed limit
    // goes to the one still running, and the partial file stays.
    void removedInASetEndsItsTask() {
        SetGlobal("download_speed_limit", Value("100"));
        SetGlobal("download_speed_limit_enabled", Value("yes"));
        std::vector<Item> removed;
        for (int n = 0; n < 5; ++n) {
            removed.push_back(newEntry("bob", "Old", qPrintable(QString("done %1.mp3").arg(n)), 10, 20 + n));
            mp_manager->SetDownloadEntryStatus(removed.back(), "complete");
        }
        Item entry = newEntry("alice", "Music\\Album", "song.mp3", 5000, 7);
        removed.insert(removed.begin() + 2, entry);
        const Item other = newEntry("carol", "Music", "other.mp3", 10, 9);
        mp_manager->SetDownloadEntryStatus(other, "downloading");
        Connection c;
        QCOMPARE(startTransfer(c, "alice", 7), Offset(0));
        QVERIFY(sendRange(c, 0, 2000));
        QTRY_COMPARE(QFileInfo(root() + "/downloading/Album/song.mp3").size(), qint64(2000));
        QCOMPARE(statusOf(entry), QString("downloading"));
        QCOMPARE(mp_manager->perTaskDownloadLimit, 50);

        mp_manager->removeDownloads(removed);
        QVERIFY(d["download_entry"]->items() == ItemSet({other}));
        QCOMPARE(mp_manager->activeDownloadCount(), 1);
        QCOMPARE(mp_manager->perTaskDownloadLimit, 100);
        QTRY_COMPARE_WITH_TIMEOUT(c.uploader.state(), QAbstractSocket::UnconnectedState, kResultTimeoutMs);
        QCOMPARE(QFileInfo(root() + "/downloading/Album/song.mp3").size(), qint64(2000));
        QCOMPARE(statusOf(other), QString("downloading"));
    }

    // Connections that must not start a task: closed, nothing written, the entry as it was.
    void refusedConnections_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("logText");
        QTest::newRow("another user's number") << "bob"
                                               << "queued"
                                               << "Download not found, aborting";
        QTest::newRow("paused") << "alice"
                                << "paused"
                                << "Download is paused, closing the file connection";
        QTest::newRow("complete") << "alice"
                                  << "complete"
                                  << "Download is complete, closing the file connection";
    }
    void refusedConnections() {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(QString, logText);
        Item entry = newEntry("alice", "Music\\Album", "song.mp3", 5000, 7);
        if (status != "queued")
            entry += d["download_entry_status"]->item(Value(status));
        const quint64 users = d["user"]->itemCount();
        Connection c;
        QVERIFY(connectFile(c));
        mp_manager->OnFileConnection(user, c.downloaderEnd, 7);
        QTRY_COMPARE_WITH_TIMEOUT(c.uploader.state(), QAbstractSocket::UnconnectedState, kResultTimeoutMs);
        QCOMPARE(c.uploader.bytesAvailable(), qint64(0));
        QCOMPARE(statusOf(entry), status);
        QVERIFY(entry.hasItem("download_task").isNull());
        QVERIFY(logged(logText));
        QVERIFY(!QFileInfo::exists(root() + "/downloading/Album/song.mp3"));
        // A made-up name finds nothing and makes nothing.
        QCOMPARE(d["user"]->itemCount(), users);
    }

    // At most one task writes a partial file: the same number again is closed while the first goes
    // on; another user's entry of the same folder tail and name writes a file of its own.
    void oneWriterPerFile_data() {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("same number twice") << false;
        QTest::newRow("another user, same folder tail and name") << true;
    }
    void oneWriterPerFile() {
        QFETCH(bool, otherUser);
        Item first = newEntry("alice", "Music\\Album", "song.mp3", 5000, 7);
        Item second = otherUser ? newEntry("bob", "Other\\Album", "song.mp3", 5000, 9) : first;
        Connection a;
        QVERIFY(connectFile(a));
        mp_manager->OnFileConnection("alice", a.downloaderEnd, 7);
        QTRY_VERIFY_WITH_TIMEOUT(a.uploader.bytesAvailable() >= 8, kResultTimeoutMs);
        QCOMPARE(a.uploader.read(8), Offset(0));
        QVERIFY(sendRange(a, 0, 1000));
        QTRY_COMPARE(QFileInfo(root() + "/downloading/Album/song.mp3").exists(), true);

        Connection b;
        QVERIFY(connectFile(b));
        mp_manager->OnFileConnection(otherUser ? "bob" : "alice", b.downloaderEnd, otherUser ? 9 : 7);
        if (otherUser) {
            QTRY_VERIFY_WITH_TIMEOUT(b.uploader.bytesAvailable() >= 8, kResultTimeoutMs);
            QCOMPARE(b.uploader.read(8), Offset(0));
            QVERIFY(sendRange(b, 0, 5000));
            QTRY_COMPARE(statusOf(second), QString("complete"));
            QCOMPARE(mp_manager->getDownloadTargetPath(second, true),
                     root() + "/complete/Album/song (1).mp3");
            QCOMPARE(ReadRange(root() + "/complete/Album/song (1).mp3", 0, 6000), PatternBytes(0, 5000));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(b.uploader.state(), QAbstractSocket::UnconnectedState,
                                      kResultTimeoutMs);
            QCOMPARE(b.uploader.bytesAvailable(), qint64(0));
            QCOMPARE(statusOf(second), QString("downloading"));
        }

        QVERIFY(sendRange(a, 1000, 5000));
        QTRY_COMPARE(statusOf(first), QString("complete"));
        QCOMPARE(ReadRange(root() + "/complete/Album/song.mp3", 0, 6000), PatternBytes(0, 5000));
    }

    // A file of that name already complete: the new one stays in the downloading folder, the entry
    // is complete, and the failed move is told.
    void moveNeverReplaces() {
        Item entry = newEntry("alice", "Music\\Album", "song.mp3", 5000, 7);
        const QString completePath = root() + "/complete/Album/song.mp3";
        QVERIFY(WriteFile(completePath, "older"));
        Connection c;
        QCOMPARE(startTransfer(c, "alice", 7), Offset(0));
        QVERIFY(sendRange(c, 0, 5000));
        QTRY_COMPARE(statusOf(entry), QString("complete"));
        QCOMPARE(ReadRange(completePath, 0, 100), QByteArray("older"));
        QCOMPARE(ReadRange(root() + "/downloading/Album/song.mp3", 0, 6000), PatternBytes(0, 5000));
        const QString reason = entry.hasItem("denial_reason").asString();
        QVERIFY2(reason.startsWith("Moving " + root() + "/downloading/Album/song.mp3 to " + completePath +
                                   " failed."),
                 qPrintable(reason));
        QVERIFY(logged(reason));
    }

    // A zero-size download: its complete folder is made, an existing file is never truncated, and a
    // file that cannot be made leaves the entry aborted.
    void emptyDownload_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("status");
        QTest::newRow("nothing there") << ""
                                       << "complete";
        QTest::newRow("a file there") << "file"
                                      << "complete";
        QTest::newRow("no folder can be made") << "blocked"
                                               << "aborted";
    }
    void emptyDownload() {
        QFETCH(QString, before);
        QFETCH(QString, status);
        const QString path = root() + "/complete/Album/empty.txt";
        if (before == "file")
            QVERIFY(WriteFile(path, "other download"));
        if (before == "blocked")
            QVERIFY(WriteFile(root() + "/complete", "x"));
        Item entry = mp_manager->addDownload("alice", "empty.txt", "Music\\Album", 0, false, 0, "", false);
        QCOMPARE(statusOf(entry), status);
        if (before == "file")
            QCOMPARE(ReadRange(path, 0, 100), QByteArray("other download"));
        else if (before.isEmpty())
            QVERIFY(QFileInfo(path).isFile() && QFileInfo(path).size() == 0);
        else
            QVERIFY(logged("Creating the empty file " + path + " failed."));
    }

private:
    QString root() const { return mp_folder->path() + "/dl"; }

    Item newEntry(const QString& i_user, const char* i_folder, const char* i_file, qint64 i_size,
                  uint i_req) {
        Item entry = mp_manager->addDownload(i_user, i_file, i_folder, i_size, false, 0, "", false);
        entry += d["remote_transfer_req"]->item(Value(QString::number(i_req)));
        return entry;
    }

    static QString statusOf(const Item& i_entry) {
        return i_entry.hasItem("download_entry_status").asString();
    }

    bool logged(const QString& i_part) const {
        for (const QString& text : mp_log->texts("Transfer Queue"))
            if (text.contains(i_part))
                return true;
        return false;
    }

    // Small partial files hold the pattern; large ones are sparse (zeros) but for their first bytes.
    static bool writePartial(const QString& i_path, qint64 i_size) {
        if (i_size <= 4 * kMiB)
            return WriteFile(i_path, PatternBytes(0, i_size));
        QFile file(i_path);
        return WriteFile(i_path, PatternBytes(0, 4096)) && file.resize(i_size);
    }

    bool connectFile(Connection& o_connection) {
        o_connection.uploader.connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
        if (!m_listener.waitForNewConnection(kResultTimeoutMs))
            return false;
        o_connection.downloaderEnd = m_listener.nextPendingConnection();
        o_connection.downloaderEnd->setParent(nullptr);
        return o_connection.uploader.waitForConnected(kResultTimeoutMs);
    }

    // A file connection for the request handed to the manager: the offset the download asks from,
    // or nothing when no connection was made or no offset came.
    QByteArray startTransfer(Connection& o_connection, const QString& i_user, uint i_req) {
        if (!connectFile(o_connection))
            return QByteArray();
        mp_manager->OnFileConnection(i_user, o_connection.downloaderEnd, i_req);
        if (!QTest::qWaitFor([&] { return o_connection.uploader.bytesAvailable() >= 8; }, kResultTimeoutMs))
            return QByteArray();
        return o_connection.uploader.read(8);
    }

    // The uploader's bytes from i_from to i_to, in pieces, each handed to the kernel before the next.
    static bool sendRange(Connection& io_connection, qint64 i_from, qint64 i_to) {
        constexpr qint64 kPiece = 256 * 1024;
        for (qint64 at = i_from; at < i_to; at += kPiece) {
            io_connection.uploader.write(PatternBytes(at, qMin(i_to, at + kPiece)));
            if (!QTest::qWaitFor([&] { return io_connection.uploader.bytesToWrite() == 0; },
                                 kResultTimeoutMs))
                return false;
        }
        return true;
    }

    std::unique_ptr<LogCapture> mp_log;
    QTcpServer m_listener;
    std::unique_ptr<QTemporaryDir> mp_folder;
    std::unique_ptr<SharedFoldersManager> mp_shares;
    std::unique_ptr<TransferQueueManager> mp_manager;
};

QTEST_MAIN(TestDownloadTask)
#include "tst_DownloadTask.moc"
