#pragma once

#include "store/Item.h"
#include "transfers/TransferSpeedMeter.h"

#include <QAbstractSocket>
#include <QFile>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

class QTcpSocket;
class QTimer;

// Sends one file over one file connection: the transfer number out, the downloader's resume
// offset in, then the file from that offset in chunks, paced against the manager's per-task
// upload limit. Owns the socket from construction and deletes itself once finished.
class UploadTask : public QObject {
    Q_OBJECT

public:
    UploadTask(QTcpSocket* ip_socket, QString i_localPath, quint32 i_transferNumber);
    ~UploadTask() override;

    void start();
    // Stops without a signal.
    void exit();
    // Stops and reports the reason.
    void abort(QString i_reason);
    void finalize();

    static constexpr qint64 kChunkBytes = 65536;
    static constexpr int kNumberWriteWaitMs = 30000;
    static constexpr qint64 kProgressIntervalMs = 500;
    static constexpr qint64 kWindowMs = 10000;
    // The most one pass hands to the kernel before the event loop turns again.
    static constexpr qint64 kStraightPassBytes = 16 * kChunkBytes;

    // The live task an "upload_task" item names; null for any other value.
    static UploadTask* fromItem(const Item& i_task);

    qint64 position() const { return m_position; }
    qint64 fileSize() const { return m_fileSize; }
    bool isFinalized() const { return m_finalized; }

signals:
    void uploadError(QString i_reason);
    void uploadProgress(qint64 i_offset, int i_bytesPerSecond);
    void uploadComplete();

private slots:
    void onSocketReadyToRead();
    void onSocketError(QAbstractSocket::SocketError);
    void onSocketDisconnected();
    void onBytesWritten(qint64 bytes);
    void resumeWriteToSocket();

private:
    void writeToSocket();
    // One piece, after the pace check: its size once handed over, 0 when paused or finished.
    qint64 writePiece();
    // What the kernel takes of the piece now, without blocking; 0 on any failure.
    qint64 sendStraight(const char* ip_data, qint64 i_size);
    void connectionEnded();
    void dropUnread();

    QTcpSocket* mp_socket;
    QString m_localPath;
    quint32 m_transferNumber;
    QFile m_file;
    qint64 m_fileSize = 0;
    qint64 m_position = 0;
    bool m_offsetReceived = false;
    qint64 m_progressStartMs = 0;
    qint64 m_windowStart = 0;
    qint64 m_windowBytes = 0;
    bool m_writingAllowed = true;
    bool m_finalized = false;
    TransferSpeedMeter m_speedMeter;
    int m_speedLimit;
    // One pause at a time; a child so that it dies with the task.
    QTimer* mp_resumeTimer;
    // Brings the next pass after a pass the kernel took whole.
    QTimer* mp_continueTimer;
    std::unique_ptr<char[]> m_buffer;
};
