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

// Receives one file over a file connection: tells the uploader where to resume, appends what
// arrives to the partial file, keeps within the per-task download limit and reports progress.
// It deletes itself (and its socket) once it has finished, whichever way.
class DownloadTask : public QObject {
    Q_OBJECT

public:
    DownloadTask(QTcpSocket* socket, QString localPath, qint64 fileSize);
    ~DownloadTask() override;

    void start();
    // Stops without a signal.
    void exit();
    // Stops and reports the reason, even when already stopped.
    void abort(QString reason);
    void finalize();

    bool isFinalized() const { return finalized; }
    // The live task a "download_task" item names; null for any other value.
    static DownloadTask* fromItem(const Item& i_task);
    qint64 currentPosition() const { return position; }

    // Under a limit one read never takes more than this, and the socket holds no more.
    static constexpr qint64 kReadChunk = 65536;
    // Without a limit one read takes up to this, and each piece goes to the file in one write.
    static constexpr qint64 kUnlimitedReadChunk = 262144;
    // Without a limit the socket's own buffer takes no more than this per notice; the rest is read
    // from the connection straight into the task's buffer, a copy less per byte.
    static constexpr qint64 kUnlimitedSocketBuffer = 16384;
    static constexpr int kOffsetWriteWaitMs = 30000;

signals:
    void downloadError(QString i_reason);
    void downloadProgress(qint64 i_offset, int l_bytesPerSecond);
    void downloadComplete();

private slots:
    void onSocketReadyToRead();
    void onSocketError(QAbstractSocket::SocketError);
    void onSocketDisconnected();
    void resumeReadSocket();

private:
    void readSocket();
    // The manager's values, or no limit and a carry of the task's own when it runs alone.
    static int currentLimit();
    qint64& carry();
    void applyReadBufferLimit();
    // Up to i_max bytes: what the socket holds first, then, without a limit, straight from the
    // connection. 0 when nothing is there now; below 0 on a read error of the socket.
    qint64 readSome(char* o_data, qint64 i_max);

    QTcpSocket* socket;
    QString localPath;
    qint64 fileSize;
    QFile file;
    qint64 position = 0;
    // When the last progress signal went, in milliseconds since the epoch.
    qint64 progressTimer = 0;
    qint64 windowStart = 0;
    qint64 windowBytes = 0;
    bool readingAllowed = false;
    bool finalized = false;
    TransferSpeedMeter speedMeter;
    int speedLimit;
    qint64 m_ownCarryMs = 0;
    // Ends a throttle pause; a child, so it dies with the task.
    QTimer* mp_resumeTimer;
    // Every pass reads into this one buffer.
    std::unique_ptr<char[]> mp_buffer;
};
