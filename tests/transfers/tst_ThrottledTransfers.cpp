// Slow limits over a real file connection on a scripted clock: a task held back by its own limit
// is never taken for a stalled one, a silent peer still is, and the shared carry stays capped.
#include "transfers/DownloadTask.h"
#include "transfers/SpeedThrottle.h"
#include "transfers/TransferQueueManager.h"

#include "shares/SharesFixture.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/LoopbackPair.h"
#include "support/ScriptedClock.h"
#include "support/TestTimeouts.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace SharesFixture;

namespace {

QString StatusOf(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

} // namespace

class TestThrottledTransfers : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PrepareStore();
        Clock::Install(&m_clock);
        mp_folder.reset(new QTemporaryDir);
        QVERIFY(mp_folder->isValid());
        mp_shares.reset(new SharedFoldersManager);
        mp_manager.reset(new TransferQueueManager);
        SetGlobal("download_folder", Value(mp_folder->path()));
    }
    void cleanup() {
        // Downloads still running at the end of a case are the test's to end.
        if (d.hasType("download_task"))
            for (const Item& task : d["download_task"]->items())
                delete DownloadTask::fromItem(task);
        // A task hands its socket back only when it finishes.
        for (const QPointer<QTcpSocket>& socket : m_handedSockets)
            delete socket.data();
        m_handedSockets.clear();
        mp_manager.reset();
        mp_shares.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mp_folder.reset();
        Clock::Install(nullptr);
    }

    void pieces() {
        QCOMPARE(ThrottleChunkBytes(0), kThrottleMaxChunkBytes);
        QCOMPARE(ThrottleChunkBytes(1), qint64(1024));
        QCOMPARE(ThrottleChunkBytes(3), qint64(3072));
        QCOMPARE(ThrottleChunkBytes(1000), kThrottleMaxChunkBytes);
        QCOMPARE(ThrottleMaxCarryMs(1), qint64(1000));
        QCOMPARE(ThrottleMaxCarryMs(100), qint64(640));
        // 20 s of a slow link in one pass: the carry is capped at a piece's time.
        qint64 carry = 0;
        QCOMPARE(ThrottleDelayMs(1024, 100, 20000, carry), qint64(0));
        QCOMPARE(carry, qint64(640));
        QCOMPARE(ThrottleDelayMs(1024, 100, 20000, carry), qint64(0));
        QCOMPARE(carry, qint64(640));
    }

    // A sender far ahead of the limit for ten minutes, half-minute ticks included: each pass takes
    // what a second allows and the task pauses itself in between.
    void slowLimitRunsTenMinutes_data() {
        QTest::addColumn<int>("kbs");
        QTest::newRow("1 KB/s") << 1;
        QTest::newRow("2 KB/s") << 2;
        QTest::newRow("3 KB/s") << 3;
    }
    void slowLimitRunsTenMinutes() {
        QFETCH(int, kbs);
        const qint64 perSecond = kbs * 1024;
        const qint64 size = perSecond * 700;
        Item entry;
        LoopbackPair pair;
        QVERIFY(startDownload(entry, pair, size, kbs));
        pair.far.write(QByteArray(static_cast<int>(size), 'x'));
        for (int second = 1; second <= 600; ++second) {
            QVERIFY2(QTest::qWaitFor([&] { return pausedByLimit(entry); }, kResultTimeoutMs),
                     qPrintable(QString("second %1: %2 bytes").arg(second).arg(written(entry))));
            // Within 1.05x of the limit, besides the first piece and the one a capped carry allows.
            QVERIFY2(written(entry) <= second * perSecond * 105 / 100 + 2 * perSecond,
                     qPrintable(QString("second %1: %2 bytes").arg(second).arg(written(entry))));
            m_clock.advance(1000);
            endPause(entry);
            QVERIFY(mp_manager->downloadCarryMs <= ThrottleMaxCarryMs(kbs));
            if (second % 30 == 0) {
                mp_manager->EveryHalfMinute();
                QCOMPARE(StatusOf(entry), QString("downloading"));
            }
        }
        QCOMPARE(StatusOf(entry), QString("downloading"));
        // And it kept moving all the time.
        QVERIFY2(written(entry) >= 590 * perSecond, qPrintable(QString::number(written(entry))));
    }

    // A peer that sends nothing more: 30 s is not yet a stall, 31 s is.
    void silentPeerTimesOut() {
        Item entry;
        LoopbackPair pair;
        QVERIFY(startDownload(entry, pair, 100000, 1));
        pair.far.write(QByteArray(1024, 'x'));
        QTRY_COMPARE_WITH_TIMEOUT(written(entry), qint64(1024), kResultTimeoutMs);
        m_clock.advance(1000);
        endPause(entry);
        // Nothing is waiting: the receipt stays where the last data put it.
        m_clock.advance(29000);
        mp_manager->EveryHalfMinute();
        QCOMPARE(StatusOf(entry), QString("downloading"));
        m_clock.advance(1000);
        mp_manager->EveryHalfMinute();
        QCOMPARE(StatusOf(entry), QString("aborted"));
    }

private:
    bool startDownload(Item& o_entry, LoopbackPair& io_pair, qint64 i_size, int i_kbs) {
        mp_manager->setDownloadSpeedLimit(i_kbs);
        mp_manager->enableDownloadSpeedLimit(true);
        o_entry = mp_manager->addDownload("alice", "slow.bin", "Music", i_size, false, 0, "", false);
        o_entry += d["remote_transfer_req"]->item(Value("5"));
        if (!io_pair.open())
            return false;
        m_handedSockets.append(io_pair.near);
        mp_manager->OnFileConnection("alice", io_pair.near, 5);
        if (!QTest::qWaitFor([&] { return io_pair.far.bytesAvailable() >= 8; }, kResultTimeoutMs))
            return false;
        io_pair.far.read(8);
        return StatusOf(o_entry) == "downloading";
    }

    qint64 written(const Item& i_entry) {
        return QFileInfo(mp_manager->getDownloadTargetPath(i_entry, false)).size();
    }

    static QTimer* resumeTimer(const Item& i_entry) {
        DownloadTask* task = TransferQueueManager::runningDownloadTask(i_entry);
        return task ? task->findChild<QTimer*>("resumeTimer") : nullptr;
    }
    // Waiting out the limit (not just yielding to the event loop).
    static bool pausedByLimit(const Item& i_entry) {
        QTimer* timer = resumeTimer(i_entry);
        return timer && timer->isActive() && timer->interval() > 0;
    }
    // The pause's end as its timer would bring it, at the clock's time now.
    static void endPause(const Item& i_entry) {
        if (QTimer* timer = resumeTimer(i_entry)) {
            if (timer->isActive()) {
                timer->stop();
                QMetaObject::invokeMethod(timer, "timeout");
            }
        }
    }

    ScriptedClock m_clock;
    std::unique_ptr<QTemporaryDir> mp_folder;
    std::unique_ptr<SharedFoldersManager> mp_shares;
    std::unique_ptr<TransferQueueManager> mp_manager;
    QList<QPointer<QTcpSocket>> m_handedSockets;
};

QTEST_MAIN(TestThrottledTransfers)
#include "tst_ThrottledTransfers.moc"
