// The upload task over a real loopback connection: the transfer number out, the resume offset in,
// the file's bytes from there in chunks that wait for the previous one, the pace under a limit,
// and how each kind of end is reported.
#include "transfers/UploadTask.h"

#include "UploadFixture.h"
#include "server/MessageCodes.h"
#include "server/ServerFixture.h"
#include "shares/SharesFixture.h"
#include "support/ScriptedClock.h"
#include "support/SocketDelivery.h"
#include "support/TestTimeouts.h"
#include "support/WireBytes.h"
#include "transfers/TransferQueueManager.h"

#include <QHostAddress>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>

using SharesFixture::WriteFile;
using UploadFixture::Client;

namespace {

QByteArray U32(quint32 i_value) {
    return WireBytes().u32(i_value);
}

QByteArray I64(qint64 i_value) {
    return WireBytes().i64(i_value);
}

// Bytes that differ from position to position, so a shifted or repeated chunk shows.
QByteArray Pattern(int i_size) {
    QByteArray bytes(i_size, Qt::Uninitialized);
    for (int i = 0; i < i_size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

} // namespace

// What the uploader's end of the connection was asked to write, kept apart from the socket, which
// goes with the task.
struct WriteRecord {
    QList<qint64> sizes;
    // What the socket still held unwritten at each write.
    QList<qint64> unwrittenBefore;
};

class RecordingSocket : public QTcpSocket {
public:
    explicit RecordingSocket(WriteRecord& o_record) : m_record(o_record) {}

protected:
    qint64 writeData(const char* ip_data, qint64 i_size) override {
        m_record.sizes << i_size;
        m_record.unwrittenBefore << bytesToWrite();
        return QTcpSocket::writeData(ip_data, i_size);
    }

private:
    WriteRecord& m_record;
};

class TestUploadTask : public QObject {
    Q_OBJECT

    ScriptedClock m_clock;
    SharedFoldersManager* mp_shares = nullptr;
    TransferQueueManager* mp_manager = nullptr;
    QTemporaryDir* mp_dir = nullptr;
    QTcpServer* mp_listener = nullptr;
    QPointer<RecordingSocket> mp_upSocket;
    QPointer<QTcpSocket> mp_downSocket;
    QPointer<UploadTask> mp_task;
    WriteRecord m_writes;
    QByteArray m_received;
    // The downloader closes once it holds this many bytes (number included); 0: never.
    qint64 m_closeAt = 0;

    QString makeFile(const QByteArray& i_bytes) {
        const QString path = mp_dir->filePath("file.bin");
        return WriteFile(path, i_bytes) ? path : QString();
    }

    void standalone() {
        if (mp_manager)
            return;
        ServerFixture::PrepareStore();
        d.removeAllItems();
        Clock::Install(&m_clock);
        mp_shares = new SharedFoldersManager;
        mp_manager = new TransferQueueManager;
    }

    // A connected pair on 127.0.0.1 and a task on the uploader's end, not yet started, with the
    // manager the task takes its limit from.
    bool makeTask(const QString& i_path, quint32 i_number) {
        standalone();
        mp_listener = new QTcpServer(this);
        if (!mp_listener->listen(QHostAddress::LocalHost))
            return false;
        mp_upSocket = new RecordingSocket(m_writes);
        mp_upSocket->connectToHost(QHostAddress::LocalHost, mp_listener->serverPort());
        if (!mp_upSocket->waitForConnected(kResultTimeoutMs) ||
            !mp_listener->waitForNewConnection(kResultTimeoutMs))
            return false;
        mp_downSocket = mp_listener->nextPendingConnection();
        connect(mp_downSocket, &QTcpSocket::readyRead, this, [this] {
            m_received += mp_downSocket->readAll();
            if (m_closeAt > 0 && m_received.size() >= m_closeAt)
                mp_downSocket->close();
        });
        mp_task = new UploadTask(mp_upSocket, i_path, i_number);
        return true;
    }

    // Room for a few KB between the task and the downloader, far less than a piece.
    void shrinkBuffers() {
        mp_upSocket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
        mp_downSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        mp_downSocket->setReadBufferSize(4096);
    }

    void sendOffset(qint64 i_offset) {
        mp_downSocket->write(I64(i_offset));
        mp_downSocket->flush();
    }

    QTimer* resumeTimer() const { return mp_task ? mp_task->findChild<QTimer*>("resumeTimer") : nullptr; }

    // The pause's end as its timer would bring it, with the clock moved on by i_ms.
    void endPause(qint64 i_ms) {
        QTimer* timer = resumeTimer();
        QVERIFY(timer);
        timer->stop();
        m_clock.advance(i_ms);
        QMetaObject::invokeMethod(timer, "timeout");
    }

    // The road over the real messenger: alice queues the file (PM 43) and is asked to take it
    // (PM 40); she accepts (PM 41); the client opens a file connection to the listening
    // downloader, introduces itself with "F" and sends the number. Leaves the entry "uploading"
    // with the scripted clock a second on, so the task's average rate is its bytes.
    void openRoad(Client& c, TestPeer& i_downloader, const QByteArray& i_bytes, Item& o_entry) {
        QVERIFY(c.setUp());
        // The server reported alice at the downloader's listening port.
        QVERIFY(i_downloader.listen());
        c.env.messenger->SetUserAddress("alice", LoggedInMessenger::kLoopback, i_downloader.port());
        SetGlobal("transfer_req_counter", Value("77"));
        c.setOnline("alice");
        const Item file = c.shareOnDisk("song.bin", i_bytes);
        QVERIFY(c.request("song.bin"));
        QCOMPARE(c.sent(), QList<QByteArray>{WireBytes()
                                                 .u32(40)
                                                 .u32(1)
                                                 .u32(77)
                                                 .text(c.named("song.bin"))
                                                 .u64(static_cast<quint64>(i_bytes.size()))});
        o_entry = c.entryOf("alice", file);

        QSignalSpy answered(c.env.messenger.get(), &PeerMessenger::FileTransferResponse);
        c.alice.sendFrame(TestPeer::Message(41, WireBytes().u32(77).u8(1)));
        QVERIFY(answered.wait(kResultTimeoutMs));
        QCOMPARE(Client::status(o_entry), QString("connecting"));
        c.env.sendAddress("alice", i_downloader.port());
        QVERIFY(i_downloader.waitForAccepted());
        const QByteArray init = TestPeer::PlainFrame(TestPeer::PeerInit("me", "F"));
        const int header = init.size();
        QTRY_VERIFY_WITH_TIMEOUT(i_downloader.received().size() >= header + 4, kResultTimeoutMs);
        // The introduction up to its token, then exactly the four bytes of the number.
        QCOMPARE(i_downloader.received().left(header - 4), init.left(header - 4));
        QCOMPARE(i_downloader.received().mid(header), U32(77));
        QCOMPARE(Client::status(o_entry), QString("uploading"));
        c.env.clock.advance(1000);
    }

    static QByteArray FileBytes(const TestPeer& i_downloader) {
        const int header = TestPeer::PlainFrame(TestPeer::PeerInit("me", "F")).size();
        return i_downloader.received().mid(header + 4);
    }

private slots:
    void init() {
        mp_dir = new QTemporaryDir;
        m_received.clear();
        m_writes = WriteRecord();
        m_closeAt = 0;
    }
    void cleanup() {
        delete mp_task;
        delete mp_upSocket;
        delete mp_listener;
        mp_listener = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete mp_dir;
        if (mp_manager) {
            delete mp_manager;
            delete mp_shares;
            mp_manager = nullptr;
            mp_shares = nullptr;
            Clock::Install(nullptr);
        }
    }

    // The number first, then exactly the file from the offset; complete at the close. A piece goes
    // to the kernel directly when the socket holds nothing unsent, and only what the kernel does
    // not take is written to the socket, never more than one piece and only once the one before
    // it has left. A file of several passes goes on after each pass.
    void sendsFromOffset_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("split");
        QTest::addColumn<bool>("slowReader");
        QTest::newRow("5000 from 1000") << 5000 << qint64(1000) << 0 << false;
        QTest::newRow("200000 from 0") << 200000 << qint64(0) << 0 << false;
        QTest::newRow("offset in two parts") << 5000 << qint64(1000) << 3 << false;
        QTest::newRow("last byte") << 70000 << qint64(69999) << 7 << false;
        QTest::newRow("exact chunk") << 65536 << qint64(0) << 0 << false;
        QTest::newRow("several passes")
            << static_cast<int>(3 * UploadTask::kStraightPassBytes + 12345) << qint64(0) << 0 << false;
        // Small buffers on both ends: the kernel takes a piece in parts, the socket holds the rest,
        // and the next piece still waits.
        QTest::newRow("slow reader") << 262144 << qint64(0) << 0 << true;
        QTest::newRow("slow reader, from an offset") << 200001 << qint64(5) << 0 << true;
    }
    void sendsFromOffset() {
        QFETCH(int, size);
        QFETCH(qint64, offset);
        QFETCH(int, split);
        QFETCH(bool, slowReader);
        const QByteArray file = Pattern(size);
        QVERIFY(makeTask(makeFile(file), 0xA1B2C3D4));
        if (slowReader)
            shrinkBuffers();
        QSignalSpy complete(mp_task, &UploadTask::uploadComplete);
        QSignalSpy errors(mp_task, &UploadTask::uploadError);
        QSignalSpy progress(mp_task, &UploadTask::uploadProgress);
        m_closeAt = 4 + size - offset;
        mp_task->start();
        QTRY_COMPARE_WITH_TIMEOUT(m_received, U32(0xA1B2C3D4), kResultTimeoutMs);

        const QByteArray offsetBytes = I64(offset);
        if (split > 0) {
            mp_downSocket->write(offsetBytes.left(split));
            QVERIFY(WaitUntilTakenIn(*mp_downSocket));
            QCOMPARE(m_writes.sizes, QList<qint64>{4});
            QCOMPARE(mp_task->position(), qint64(0));
            mp_downSocket->write(offsetBytes.mid(split));
        } else {
            mp_downSocket->write(offsetBytes);
        }
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kResultTimeoutMs);
        QCOMPARE(complete.count(), 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(m_received.size(), 4 + size - static_cast<int>(offset));
        QCOMPARE(m_received.mid(4), file.mid(static_cast<int>(offset)));
        QVERIFY(!m_writes.sizes.isEmpty());
        QCOMPARE(m_writes.sizes.first(), qint64(4));
        qint64 buffered = 0;
        for (qint64 written : m_writes.sizes.mid(1)) {
            QVERIFY2(written > 0 && written <= UploadTask::kChunkBytes, qPrintable(QString::number(written)));
            buffered += written;
        }
        for (qint64 unwritten : m_writes.unwrittenBefore)
            QCOMPARE(unwritten, qint64(0));
        // With room for only a small part of a piece, the socket's own write carries the rest.
        if (slowReader)
            QVERIFY2(buffered > size / 2, qPrintable(QString::number(buffered)));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(size));
        QTRY_VERIFY(mp_task.isNull() && mp_upSocket.isNull());
    }

    // Offsets the file cannot resume from end the upload, and no file byte leaves.
    void refusesOffset_data() {
        QTest::addColumn<qint64>("offset");
        QTest::newRow("the size") << qint64(5000);
        QTest::newRow("past the size") << qint64(5001);
        QTest::newRow("negative") << qint64(-1);
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min();
    }
    void refusesOffset() {
        QFETCH(qint64, offset);
        QVERIFY(makeTask(makeFile(Pattern(5000)), 7));
        QSignalSpy errors(mp_task, &UploadTask::uploadError);
        QSignalSpy complete(mp_task, &UploadTask::uploadComplete);
        mp_task->start();
        sendOffset(offset);
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kResultTimeoutMs);
        QVERIFY2(errors.first().first().toString().startsWith(
                     QString("Seeking to starting offset %1 failed. Error string: ").arg(offset)),
                 qPrintable(errors.first().first().toString()));
        QTRY_COMPARE_WITH_TIMEOUT(mp_downSocket->state(), QAbstractSocket::UnconnectedState,
                                  kResultTimeoutMs);
        m_received += mp_downSocket->readAll();
        QCOMPARE(m_received, U32(7));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(complete.count(), 0);
    }

    // The downloader already holds the file: it closes without an offset.
    void closeWithoutOffset() {
        QVERIFY(makeTask(makeFile(Pattern(5000)), 7));
        QSignalSpy errors(mp_task, &UploadTask::uploadError);
        QSignalSpy complete(mp_task, &UploadTask::uploadComplete);
        m_closeAt = 4;
        mp_task->start();
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kResultTimeoutMs);
        QCOMPARE(errors.first().first().toString(), QString("socket disconnected"));
        QCOMPARE(complete.count(), 0);
    }

    // Every byte handed to the socket is not yet every byte sent: a connection that drops while
    // the last piece still waits on this side is not a complete upload.
    void dropWithLastChunkUnsent() {
        QVERIFY(makeTask(makeFile(Pattern(262144)), 7));
        shrinkBuffers();
        QSignalSpy errors(mp_task, &UploadTask::uploadError);
        QSignalSpy complete(mp_task, &UploadTask::uploadComplete);
        qint64 unwrittenAtEnd = -1;
        connect(mp_task, &UploadTask::uploadProgress, this, [&](qint64 i_offset, int) {
            if (i_offset == 262144 && unwrittenAtEnd < 0) {
                unwrittenAtEnd = mp_upSocket->bytesToWrite();
                mp_downSocket->abort();
            }
        });
        mp_task->start();
        sendOffset(0);
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kResultTimeoutMs);
        QVERIFY(unwrittenAtEnd > 0);
        QCOMPARE(errors.first().first().toString(), QString("socket disconnected"));
        QCOMPARE(complete.count(), 0);
    }

    // What the downloader sends after its offset is read and dropped: the upload goes on from
    // the first offset and nothing of it stays in memory on this side.
    void bytesAfterOffsetDropped() {
        const QByteArray file = Pattern(300000);
        QVERIFY(makeTask(makeFile(file), 7));
        QSignalSpy complete(mp_task, &UploadTask::uploadComplete);
        mp_task->start();
        const QByteArray junk(1 << 20, '\x01');
        mp_downSocket->write(I64(1000) + I64(0) + junk);
        QTRY_VERIFY_WITH_TIMEOUT(m_received.size() > 4, kResultTimeoutMs);
        mp_downSocket->write(junk);
        QVERIFY(WaitUntilTakenIn(*mp_downSocket));
        QCOMPARE(mp_upSocket->bytesAvailable(), qint64(0));
        QTRY_COMPARE_WITH_TIMEOUT(m_received.size(), 4 + 300000 - 1000, kResultTimeoutMs);
        QCOMPARE(m_received.mid(4), file.mid(1000));
        mp_downSocket->close();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kResultTimeoutMs);
    }

    void unreadableFile() {
        QVERIFY(makeTask(mp_dir->filePath("missing.bin"), 7));
        QSignalSpy errors(mp_task, &UploadTask::uploadError);
        mp_task->start();
        QCOMPARE(errors.count(), 1);
        QVERIFY(errors.first().first().toString().startsWith("Reading from file failed. Error string: "));
        QCOMPARE(m_writes.sizes, QList<qint64>{});
        QTRY_VERIFY(mp_task.isNull() && mp_upSocket.isNull());
    }

    // Past 4 GiB every size, offset and count is 64-bit.
    void largeSparseFile() {
        const qint64 size = 5LL << 30;
        const QString path = mp_dir->filePath("large.bin");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            QSKIP("No sparse 5 GiB file here");
        file.seek(size - 1000);
        const QByteArray tail = Pattern(1000);
        QCOMPARE(file.write(tail), qint64(1000));
        file.close();
        QVERIFY(makeTask(path, 7));
        QSignalSpy complete(mp_task, &UploadTask::uploadComplete);
        m_closeAt = 4 + 1000;
        mp_task->start();
        sendOffset(size - 1000);
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kResultTimeoutMs);
        QCOMPARE(m_received, U32(7) + tail);
    }

    // exit() ends the task without a signal and closes the connection.
    void exitIsSilent() {
        QVERIFY(makeTask(makeFile(Pattern(200000)), 7));
        QSignalSpy errors(mp_task, &UploadTask::uploadError);
        QSignalSpy complete(mp_task, &UploadTask::uploadComplete);
        mp_task->start();
        sendOffset(0);
        QTRY_VERIFY_WITH_TIMEOUT(mp_task->position() > 0, kResultTimeoutMs);
        mp_task->exit();
        QTRY_COMPARE_WITH_TIMEOUT(mp_downSocket->state(), QAbstractSocket::UnconnectedState,
                                  kResultTimeoutMs);
        QTRY_VERIFY(mp_task.isNull());
        QCOMPARE(errors.count() + complete.count(), 0);
    }

    // 100 KB/s: 65536 bytes of a window need 640 ms; the shared carry shortens the next pause and
    // is spent, time in hand becomes the carry, and the window starts afresh after ten seconds.
    void pacing_data() {
        QTest::addColumn<qint64>("carry");
        QTest::addColumn<qint64>("advance");
        QTest::addColumn<qint64>("nextPause");
        // After the second chunk the window holds 131072 bytes: 1280 ms needed.
        QTest::newRow("on time") << qint64(0) << qint64(640) << qint64(640);
        QTest::newRow("carry spent") << qint64(140) << qint64(640) << qint64(500);
        QTest::newRow("late") << qint64(0) << qint64(1000) << qint64(280);
        // Past ten seconds the window restarts at the second chunk: only it counts.
        QTest::newRow("window restarts") << qint64(0) << qint64(10001) << qint64(640);
    }
    void pacing() {
        QFETCH(qint64, carry);
        QFETCH(qint64, advance);
        QFETCH(qint64, nextPause);
        standalone();
        mp_manager->setUploadSpeedLimit(100);
        mp_manager->enableUploadSpeedLimit(true);
        QCOMPARE(mp_manager->perTaskUploadLimit, 100);
        QVERIFY(makeTask(makeFile(Pattern(300000)), 7));
        mp_task->start();
        sendOffset(0);
        QTRY_VERIFY_WITH_TIMEOUT(resumeTimer()->isActive(), kResultTimeoutMs);
        QCOMPARE(mp_task->position(), qint64(65536));
        QCOMPARE(resumeTimer()->interval(), 640);

        endPause(advance);
        QCOMPARE(mp_task->position(), qint64(131072));
        // The surplus of a late pass is the carry the next pass spends.
        // Never more than one piece's time (640 ms at 100 KB/s), however late the pass.
        QCOMPARE(mp_manager->uploadCarryMs, qMin<qint64>(advance - 640, 640));
        mp_manager->uploadCarryMs = carry;
        QTRY_VERIFY_WITH_TIMEOUT(resumeTimer()->isActive(), kResultTimeoutMs);
        QCOMPARE(qint64(resumeTimer()->interval()), nextPause);
        QCOMPARE(mp_manager->uploadCarryMs, qint64(0));
        QCOMPARE(mp_task->position(), qint64(131072));
    }

    // End to end: what the downloader receives after its offset k is exactly size - k raw bytes;
    // at the close the entry is complete, and only files above 1 MiB report their speed.
    void roadToComplete_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QList<QByteArray>>("speedReports");
        QTest::newRow("2000000") << 2000000 << qint64(0) << QList<QByteArray>{WireBytes().i32(2000000)};
        QTest::newRow("1048576") << 1048576 << qint64(0) << QList<QByteArray>{};
        QTest::newRow("1048577") << 1048577 << qint64(0) << QList<QByteArray>{WireBytes().i32(1048577)};
        QTest::newRow("resumed") << 200000 << qint64(123457) << QList<QByteArray>{};
    }
    void roadToComplete() {
        QFETCH(int, size);
        QFETCH(qint64, offset);
        QFETCH(QList<QByteArray>, speedReports);
        Client c;
        TestPeer downloader;
        Item entry;
        const QByteArray bytes = Pattern(size);
        openRoad(c, downloader, bytes, entry);
        if (QTest::currentTestFailed())
            return;
        c.env.testServer.clearFrames();
        downloader.sendRaw(I64(offset));
        QTRY_COMPARE_WITH_TIMEOUT(FileBytes(downloader).size(), size - static_cast<int>(offset),
                                  kResultTimeoutMs);
        QCOMPARE(FileBytes(downloader), bytes.mid(static_cast<int>(offset)));
        QCOMPARE(*c.manager->positionOf(entry.hasItem("read_position")), qint64(size));
        downloader.close();
        QTRY_COMPARE_WITH_TIMEOUT(Client::status(entry), QString("complete"), kResultTimeoutMs);
        QCOMPARE(c.serverPayloads(SM_UPLOAD_SPEED), speedReports);
        QCOMPARE(c.sent(), QList<QByteArray>{});
        QTRY_COMPARE(d["upload_task"]->itemCount(), quint64(0));
    }

    // An offset the file cannot resume from, or a close before any offset: "aborted", and the
    // peer is told with PM 46.
    void roadToAborted_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("offset = size") << I64(5000);
        QTest::newRow("negative") << I64(-5);
        QTest::newRow("close without offset") << QByteArray();
    }
    void roadToAborted() {
        QFETCH(QByteArray, answer);
        Client c;
        TestPeer downloader;
        Item entry;
        openRoad(c, downloader, Pattern(5000), entry);
        if (QTest::currentTestFailed())
            return;
        if (answer.isEmpty())
            downloader.close();
        else
            downloader.sendRaw(answer);
        QTRY_COMPARE_WITH_TIMEOUT(Client::status(entry), QString("aborted"), kResultTimeoutMs);
        QCOMPARE(c.sent(), QList<QByteArray>{WireBytes().u32(46).text(c.named("song.bin"))});
        QCOMPARE(FileBytes(downloader), QByteArray());
        QTRY_COMPARE(d["upload_task"]->itemCount(), quint64(0));
    }

    // Removing an uploading entry ends its connection and tells the peer nothing.
    void removeUploadIsSilent() {
        Client c;
        TestPeer downloader;
        Item entry;
        openRoad(c, downloader, Pattern(5000), entry);
        if (QTest::currentTestFailed())
            return;
        QPointer<UploadTask> task = UploadTask::fromItem(entry.hasItem("upload_task"));
        QVERIFY(task);
        c.manager->removeUpload(entry);
        QCOMPARE(d["upload_entry"]->itemCount(), quint64(0));
        QVERIFY(downloader.waitForDisconnected());
        QTRY_VERIFY(task.isNull());
        QCOMPARE(d["upload_task"]->itemCount(), quint64(0));
        QCOMPARE(c.sent(), QList<QByteArray>{});
    }
};

QTEST_GUILESS_MAIN(TestUploadTask)
#include "tst_UploadTask.moc"
