/*
 * Downloads one file from a connected socket into a partial file. start() opens the file, sends
 * its current length as the resume offset and begins reading. After that readSocket does the work,
 * called from the socket's readyRead or from the resume timer when a speed limit has paused it.
 * readingAllowed keeps readyRead from cutting such a pause short. The normal ends, failures and
 * stops go through finalize(), which runs once and comes before the final signal, so a listener
 * finds the file closed.
 */
#include "transfers/DownloadTask.h"

#include "store/AddressText.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/LiveObjects.h"
#include "store/Type.h"
#include "transfers/LocalFileOpen.h"
#include "transfers/SpeedThrottle.h"
#include "transfers/TransferQueueManager.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <limits>

#include <unistd.h>

namespace {

constexpr qint64 kProgressIntervalMs = 500;

} // namespace

// The buffer has the size of the largest read requested in either mode, so a change of limit needs
// no new one.
DownloadTask::DownloadTask(QTcpSocket* i_socket, QString i_localPath, qint64 i_fileSize)
    : socket(i_socket), localPath(std::move(i_localPath)), fileSize(i_fileSize), speedLimit(currentLimit()),
      mp_resumeTimer(new QTimer(this)), mp_buffer(new char[kUnlimitedReadChunk]) {
    mp_resumeTimer->setObjectName("resumeTimer");
    mp_resumeTimer->setSingleShot(true);
    connect(mp_resumeTimer, &QTimer::timeout, this, &DownloadTask::resumeReadSocket);
    LiveObjects<DownloadTask>::Add(this);
}

DownloadTask* DownloadTask::fromItem(const Item& i_task) {
    return LiveObjects<DownloadTask>::Find(i_task);
}

// Takes the task out of the live objects and removes its "download_task" entry, which is keyed by
// its address, so that neither still names a deleted object.
DownloadTask::~DownloadTask() {
    LiveObjects<DownloadTask>::Remove(this);
    if (d.hasType("download_task")) {
        const QString address = AddressText(this);
        Item task = d["download_task"]->hasItem(Value(address));
        if (task.isNotNull())
            task.remove();
    }
}

// 0 stands for no limit.
int DownloadTask::currentLimit() {
    return transferQueueManager ? transferQueueManager->perTaskDownloadLimit : 0;
}

// Under a manager the tasks share one carry. It is returned by reference so that an update made
// through it is kept for the next pace check.
qint64& DownloadTask::carry() {
    return transferQueueManager ? transferQueueManager->downloadCarryMs : m_ownCarryMs;
}

void DownloadTask::applyReadBufferLimit() {
    // While limited, what a pause holds back stays with the sender, not in memory here.
    socket->setReadBufferSize(speedLimit > 0 ? kReadChunk : kUnlimitedSocketBuffer);
}

qint64 DownloadTask::readSome(char* o_data, qint64 i_max) {
    // Bytes already in the socket's buffer came first and must be written first, so the descriptor
    // is read directly only when that buffer is empty. Under a limit the direct read is not used,
    // as it would bypass the buffer's cap.
    if (speedLimit > 0 || socket->bytesAvailable() > 0)
        return socket->read(o_data, i_max);
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor < 0 || socket->state() != QAbstractSocket::ConnectedState)
        return 0;
    // The descriptor is non-blocking. The end of the stream, "nothing now" and errors all read as
    // 0 here: the socket's own notice sees them next and reports them as it always does.
    const ssize_t n = ::read(static_cast<int>(descriptor), o_data, static_cast<size_t>(i_max));
    return n > 0 ? static_cast<qint64>(n) : 0;
}

void DownloadTask::start() {
    applyReadBufferLimit();
    connect(socket, &QTcpSocket::readyRead, this, &DownloadTask::onSocketReadyToRead);
    connect(socket, &QAbstractSocket::errorOccurred, this, &DownloadTask::onSocketError);
    connect(socket, &QAbstractSocket::disconnected, this, &DownloadTask::onSocketDisconnected);

    // Never blocks on a FIFO, and writes nothing that is not a regular file.
    QString error;
    if (!OpenRegularFileForAppending(file, localPath, false, &error)) {
        finalize();
        emit downloadError(QString("Writing to file at %1 failed. Error string: %2").arg(localPath, error));
        return;
    }
    position = file.pos();
    if (position < fileSize) {
        char offset[8];
        // The offset goes out as 8 bytes, lowest first: 65536 is sent as 00 00 01 00 00 00 00 00.
        qToLittleEndian<qint64>(position, offset);
        socket->write(offset, sizeof(offset));
        (void)socket->waitForBytesWritten(kOffsetWriteWaitMs);
        progressTimer = Clock::NowMs();
        windowBytes = 0;
        // waitForBytesWritten can emit readyRead, which readSocket ignored while this was false.
        // The direct call below picks up what arrived meanwhile. If the wait ended in a socket
        // error, the task is already finalized and that call returns at once.
        readingAllowed = true;
        windowStart = Clock::NowMs();
        readSocket();
    } else if (position == fileSize) {
        // Nothing is missing, so no offset is sent. An expected size of 0 with an empty file ends
        // here too.
        finalize();
        emit downloadComplete();
    } else {
        // Longer than the file can be: not this file, so it is neither taken nor touched.
        finalize();
        emit downloadError(QString("Partial file at %1 holds %2 bytes, more than the expected %3.")
                               .arg(localPath)
                               .arg(position)
                               .arg(fileSize));
    }
}

void DownloadTask::exit() {
    finalize();
}

void DownloadTask::abort(QString reason) {
    finalize();
    emit downloadError(reason);
}

// Later calls do nothing. Deletion is deferred to the event loop, so callers can still emit a
// signal after this returns.
void DownloadTask::finalize() {
    if (finalized)
        return;
    finalized = true;
    mp_resumeTimer->stop();
    // This is QObject's disconnect: it drops the socket's signal connections and does not close
    // the network connection. No socket notice reaches the task afterwards.
    socket->disconnect();
    socket->deleteLater();
    file.close();
    deleteLater();
}

void DownloadTask::onSocketReadyToRead() {
    readSocket();
}

void DownloadTask::resumeReadSocket() {
    if (finalized)
        return;
    readingAllowed = true;
    readSocket();
}

// When the peer closes, Qt emits errorOccurred and then disconnected. The first one finalizes the
// task, so the loss is reported once.
void DownloadTask::onSocketError(QAbstractSocket::SocketError) {
    if (finalized)
        return;
    finalize();
    emit downloadError("socket error");
}

void DownloadTask::onSocketDisconnected() {
    if (finalized)
        return;
    finalize();
    emit downloadError("socket disconnected");
}

void DownloadTask::readSocket() {
    if (finalized || !readingAllowed)
        return;
    const qint64 now = Clock::NowMs();
    const int limit = currentLimit();
    // A changed limit starts a new window, so bytes read under the old limit are not measured
    // against the new one.
    if (limit != speedLimit) {
        speedLimit = limit;
        windowBytes = 0;
        windowStart = now;
        applyReadBufferLimit();
    }
    if (speedLimit > 0) {
        // The last pass is what gets paced: its bytes against the time since it began. The window
        // stays as it is during a wait, so the timer's call checks the same pass again.
        const qint64 wait = ThrottleDelayMs(windowBytes, speedLimit, now - windowStart, carry());
        if (wait > 0) {
            readingAllowed = false;
            // QTimer takes an int, so a longer wait is capped and checked again when it ends.
            mp_resumeTimer->start(static_cast<int>(qMin<qint64>(wait, std::numeric_limits<int>::max())));
            return;
        }
    }
    windowBytes = 0;
    windowStart = now;

    // Under a limit a pass takes what the limit allows in a pass, so data moves every second.
    const qint64 passBytes = speedLimit > 0 ? ThrottleChunkBytes(speedLimit) : 0;
    for (;;) {
        if (passBytes > 0 && windowBytes >= passBytes) {
            // What is left waits for the next pass, which the pace check times.
            if (socket->bytesAvailable() > 0) {
                readingAllowed = false;
                mp_resumeTimer->start(0);
            }
            return;
        }
        // Never more than the file still lacks: bytes past its end are left unread.
        const qint64 want = passBytes > 0 ? qMin(kReadChunk, passBytes - windowBytes) : kUnlimitedReadChunk;
        // position is below fileSize here, since start() reads only in that case and the loop ends
        // when they meet. The size asked for is therefore at least 1, and a result of 0 means no
        // data for now.
        const qint64 n = readSome(mp_buffer.get(), qMin(want, fileSize - position));
        if (n < 0) {
            const QString error = socket->errorString();
            finalize();
            emit downloadError("Socket read failed. Error string: " + error);
            return;
        }
        if (n == 0)
            return;
        position += n;
        if (file.write(mp_buffer.get(), n) < n) {
            // Read before finalize(), because closing the file resets its error text.
            const QString error = file.errorString();
            finalize();
            emit downloadError("Writing to file failed. Error string: " + error);
            return;
        }
        windowBytes += n;
        speedMeter.addBytes(n);
        if (position == fileSize) {
            // The last progress signal ignores the interval, so listeners see the full size, and
            // it carries the overall speed instead of the current one.
            emit downloadProgress(position, static_cast<int>(speedMeter.getTotalBytesPerSecond()));
            finalize();
            emit downloadComplete();
            return;
        }
        if (Clock::NowMs() - progressTimer > kProgressIntervalMs) {
            emit downloadProgress(position, static_cast<int>(speedMeter.getBytesPerSecond()));
            progressTimer = Clock::NowMs();
        }
    }
}
