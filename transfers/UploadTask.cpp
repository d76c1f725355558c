#include "transfers/UploadTask.h"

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

#include <cerrno>
#include <limits>

#include <sys/socket.h>

namespace {

int CurrentLimit() {
    return transferQueueManager ? transferQueueManager->perTaskUploadLimit : 0;
}

constexpr qint64 kOffsetBytes = 8;

} // namespace

UploadTask::UploadTask(QTcpSocket* ip_socket, QString i_localPath, quint32 i_transferNumber)
    : mp_socket(ip_socket), m_localPath(std::move(i_localPath)), m_transferNumber(i_transferNumber),
      m_speedLimit(CurrentLimit()), mp_resumeTimer(new QTimer(this)), mp_continueTimer(new QTimer(this)),
      m_buffer(new char[kChunkBytes]) {
    mp_resumeTimer->setObjectName("resumeTimer");
    mp_resumeTimer->setSingleShot(true);
    connect(mp_resumeTimer, &QTimer::timeout, this, &UploadTask::resumeWriteToSocket);
    mp_continueTimer->setSingleShot(true);
    mp_continueTimer->setInterval(0);
    connect(mp_continueTimer, &QTimer::timeout, this, &UploadTask::writeToSocket);
    LiveObjects<UploadTask>::Add(this);
}

UploadTask::~UploadTask() {
    LiveObjects<UploadTask>::Remove(this);
    if (d.hasType("upload_task")) {
        Item task = d["upload_task"]->hasItem(Value(this));
        if (task.isNotNull())
            task.remove();
    }
}

UploadTask* UploadTask::fromItem(const Item& i_task) {
    return LiveObjects<UploadTask>::Find(i_task);
}

void UploadTask::start() {
    // A shared file replaced by a FIFO or a device must not block the client.
    QString error;
    if (!OpenRegularFileForReading(m_file, m_localPath, &error)) {
        abort("Reading from file failed. Error string: " + error);
        return;
    }
    m_fileSize = m_file.size();

    uchar number[4];
    qToLittleEndian<quint32>(m_transferNumber, number);
    mp_socket->write(reinterpret_cast<const char*>(number), sizeof number);
    mp_socket->waitForBytesWritten(kNumberWriteWaitMs);

    // What the downloader sends is read as it comes, so little of it is ever held here.
    mp_socket->setReadBufferSize(kChunkBytes);
    connect(mp_socket, &QTcpSocket::readyRead, this, &UploadTask::onSocketReadyToRead);
    connect(mp_socket, &QAbstractSocket::errorOccurred, this, &UploadTask::onSocketError);
    connect(mp_socket, &QAbstractSocket::disconnected, this, &UploadTask::onSocketDisconnected);
    if (mp_socket->bytesAvailable() >= kOffsetBytes)
        onSocketReadyToRead();
    // The wait may have seen the downloader close already.
    else if (mp_socket->state() != QAbstractSocket::ConnectedState)
        connectionEnded();
}

void UploadTask::exit() {
    finalize();
}

void UploadTask::abort(QString i_reason) {
    finalize();
    emit uploadError(i_reason);
}

void UploadTask::finalize() {
    if (m_finalized)
        return;
    m_finalized = true;
    mp_resumeTimer->stop();
    mp_continueTimer->stop();
    mp_socket->disconnect();
    mp_socket->deleteLater();
    m_file.close();
    deleteLater();
}

void UploadTask::dropUnread() {
    // Nothing after the offset means anything; none of it is kept.
    while (mp_socket->bytesAvailable() > 0)
        if (mp_socket->read(m_buffer.get(), kChunkBytes) <= 0)
            break;
}

void UploadTask::onSocketReadyToRead() {
    if (m_finalized)
        return;
    if (m_offsetReceived) {
        dropUnread();
        return;
    }
    if (mp_socket->bytesAvailable() < kOffsetBytes)
        return;
    uchar offset[kOffsetBytes];
    if (mp_socket->read(reinterpret_cast<char*>(offset), kOffsetBytes) != kOffsetBytes) {
        abort("Socket read failed. Error string: " + mp_socket->errorString());
        return;
    }
    m_position = qFromLittleEndian<qint64>(offset);
    m_offsetReceived = true;
    dropUnread();
    if (m_position < 0 || m_position >= m_fileSize || !m_file.seek(m_position)) {
        abort(QString("Seeking to starting offset %1 failed. Error string: ").arg(m_position) +
              m_file.errorString());
        return;
    }
    m_progressStartMs = Clock::NowMs();
    m_windowStart = m_progressStartMs;
    connect(mp_socket, &QIODevice::bytesWritten, this, &UploadTask::onBytesWritten);
    writeToSocket();
}

void UploadTask::onBytesWritten(qint64) {
    writeToSocket();
}

void UploadTask::resumeWriteToSocket() {
    if (m_finalized)
        return;
    m_writingAllowed = true;
    writeToSocket();
}

qint64 UploadTask::sendStraight(const char* ip_data, qint64 i_size) {
    const qintptr descriptor = mp_socket->socketDescriptor();
    if (descriptor < 0 || mp_socket->state() != QAbstractSocket::ConnectedState)
        return 0;
    // Never blocks, never raises SIGPIPE. Any failure leaves the piece to the socket's own write,
    // which meets the same failure and reports it as it always does.
    ssize_t sent;
    do
        sent = ::send(static_cast<int>(descriptor), ip_data, static_cast<size_t>(i_size),
                      MSG_NOSIGNAL | MSG_DONTWAIT);
    while (sent < 0 && errno == EINTR);
    return sent > 0 ? static_cast<qint64>(sent) : 0;
}

void UploadTask::writeToSocket() {
    // Without a limit, pieces the kernel takes whole go out one after another, up to
    // kStraightPassBytes in one pass. The event loop turns before the next pass, and under a limit
    // before every piece, so that its pace check runs a turn later as it would after the socket's
    // own write.
    for (qint64 passBytes = 0;;) {
        if (m_finalized || !m_writingAllowed || m_position == m_fileSize || mp_socket->bytesToWrite() > 0)
            return;
        if (passBytes > 0 && (m_speedLimit > 0 || passBytes >= kStraightPassBytes)) {
            mp_continueTimer->start();
            return;
        }
        const qint64 chunk = writePiece();
        if (chunk <= 0)
            return;
        passBytes += chunk;
    }
}

qint64 UploadTask::writePiece() {
    const qint64 now = Clock::NowMs();
    const int limit = CurrentLimit();
    qint64 elapsed = 0;
    if (limit != m_speedLimit) {
        m_speedLimit = limit;
        m_windowBytes = 0;
        m_windowStart = now;
    } else {
        elapsed = now - m_windowStart;
    }
    if (limit > 0) {
        const qint64 wait =
            ThrottleDelayMs(m_windowBytes, limit, elapsed, transferQueueManager->uploadCarryMs);
        if (wait > 0) {
            m_writingAllowed = false;
            mp_resumeTimer->start(static_cast<int>(qMin<qint64>(wait, std::numeric_limits<int>::max())));
            return 0;
        }
    }
    if (elapsed > kWindowMs) {
        m_windowBytes = 0;
        m_windowStart = now;
    }

    // Under a limit a piece is what the limit allows in a pass, so data moves every second.
    const qint64 chunk = qMin(qMin(kChunkBytes, ThrottleChunkBytes(limit)), m_fileSize - m_position);
    if (m_file.read(m_buffer.get(), chunk) != chunk) {
        abort("Reading from file failed. Error string: " + m_file.errorString());
        return 0;
    }
    // The socket holds nothing unsent here, so the piece may go to the kernel directly, saving a
    // copy into the socket's buffer; only what the kernel does not take now is buffered.
    const qint64 straight = sendStraight(m_buffer.get(), chunk);
    if (straight < chunk &&
        mp_socket->write(m_buffer.get() + straight, chunk - straight) != chunk - straight) {
        abort("Writing to socket failed. Error string: " + mp_socket->errorString());
        return 0;
    }
    m_position += chunk;
    m_windowBytes += chunk;
    m_speedMeter.addBytes(chunk);

    if (now - m_progressStartMs > kProgressIntervalMs) {
        emit uploadProgress(m_position, static_cast<int>(m_speedMeter.getBytesPerSecond()));
        m_progressStartMs = now;
    }
    if (m_position == m_fileSize)
        emit uploadProgress(m_position, static_cast<int>(m_speedMeter.getTotalBytesPerSecond()));
    return chunk;
}

void UploadTask::onSocketError(QAbstractSocket::SocketError) {
    connectionEnded();
}

void UploadTask::onSocketDisconnected() {
    connectionEnded();
}

void UploadTask::connectionEnded() {
    if (m_finalized)
        return;
    // Complete only when the last chunk left this side before the connection ended.
    if (m_position == m_fileSize && mp_socket->bytesToWrite() == 0)
        emit uploadComplete();
    else
        emit uploadError("socket disconnected");
    finalize();
}
