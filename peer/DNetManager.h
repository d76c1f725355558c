#pragma once

#include "peer/SlicedReads.h"
#include "server/FrameReader.h"
#include "server/TCPAddress.h"
#include "store/DataHandler.h"
#include "store/Item.h"
#include "store/MemStream.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <list>
#include <utility>

class QTcpSocket;

// The client's place in the distributed search tree: the parent it takes from the server's
// possible parents, the candidates it tries on the way, the children that connect to it, its
// level, group leader and depth, and whether it can take children. Searches from the parent or
// relayed by the server go to the shared files (through DNetSearchRequest) and, byte for byte,
// to every child. Owns every "D" socket handed to it; they are only ever deleted later, so a
// handler still running on one is safe.
class DNetManager : public QObject, public DataHandler {
    Q_OBJECT
public:
    // A distributed frame announcing a body outside 1..this closes its connection.
    static constexpr qint32 kMaxFrameLength = 10485760;
    // What may wait unsent for one child before it counts as not reading.
    static constexpr qint64 kMaxPendingChildBytes = 4 * static_cast<qint64>(kMaxFrameLength);
    // A parent that has sent no search for longer than this is given up.
    static constexpr qint64 kSilentParentSeconds = 60;

    // A search text longer than this, or of more words (runs of what is neither space nor tab),
    // matches nothing and is not passed on: the work a search causes below must not grow with
    // what one parent chooses to send.
    static constexpr int kMaxSearchTextBytes = 4096;
    static constexpr int kMaxSearchTextWords = 256;
    static bool IsSearchTextWithinBounds(const QString& i_text);

    // The code byte of a distributed message.
    enum MessageCode : quint8 { kSearchRequest = 3, kLevel = 4, kGroupLeader = 5, kChildDepth = 7 };

    DNetManager();
    ~DNetManager() override;

    // One message from the parent, from a candidate, or (null socket) relayed by the server; the
    // stream's read position is at the message's code byte.
    void HandleMessage(QTcpSocket* ip_socket, MemStream& i_message);
    // Writes the message (code byte and body, from the start of the stream) to every child.
    void SendMessageToChildren(MemStream& i_message);
    void HandleChildMessage(QTcpSocket* ip_socket, MemStream& i_message);
    void DetermineChildDepth();
    void DetermineCanParent();
    // Store handler: the setting "upload_speed" was joined to a value.
    void OnReceivedOwnUploadSpeed(Item i_item);

    // Children this client can serve at upload speed S: (S * 10 / 1024) / ratio, in 64 bits and
    // without overflow; 0 for a ratio of 0 or less.
    static qint64 ChildCapacity(qint64 i_uploadSpeed, qint32 i_ratio);

public slots:
    void OnDNetParentMinSpeed(int i_speed);
    void OnDNetParentSpeedConnectionRatio(int i_ratio);
    void OnDNetPossibleParents(std::list<std::pair<QString, TCPAddress>>& i_parentList);
    void OnDNetMessage(MemStream& i_message);
    void OnDNetDeliveryReport(int i_req);
    void OnDNetReset();
    void OnDNetConnectionAccepted(QString i_user, QTcpSocket* ip_socket);
    void OnDNetConnectionRequested(QString i_user, QTcpSocket* ip_socket);
    void OnConnected();
    void EveryHalfMinute();

    void OnSocketReadyToRead();
    void OnSocketError(QAbstractSocket::SocketError i_error);
    void OnSocketClosed();
    void OnChildSocketReadyToRead();
    void OnChildSocketError(QAbstractSocket::SocketError i_error);
    void OnChildSocketClosed();

signals:
    void DNetSearchRequest(QString i_user, uint i_req, QString i_searchText);

private:
    // Cuts the complete frames out of the socket and hands each to the parent-side or the
    // child-side handler.
    void ReadFrames(QTcpSocket* ip_socket, bool i_child);
    void ConnectParentSide(QTcpSocket* ip_socket);
    void ConnectChildSide(QTcpSocket* ip_socket);
    // Gives a socket up on our own decision: no slot of ours runs for it afterwards.
    void DropSocket(QTcpSocket* ip_socket);
    void Adopt(QTcpSocket* ip_socket, Item i_candidate);
    void WriteToChildren(const char* ip_bytes, int i_length);
    void SendLevelToChildren(qint32 i_level);
    void SendGroupLeaderToChildren(const QString& i_leader);

    // One reader, and with it one receive buffer, serves every connection: it takes a frame only
    // once the whole frame is in the socket, so it keeps nothing of one socket between reads.
    FrameReader m_reader{1, kMaxFrameLength, FrameReader::Collect::InDevice};
    // A burst from a parent or a child goes on in the next turn, while the socket stays connected.
    SlicedReads m_parentReads{[this](QTcpSocket* ip_socket) {
        if (ip_socket->state() == QAbstractSocket::ConnectedState)
            ReadFrames(ip_socket, false);
    }};
    SlicedReads m_childReads{[this](QTcpSocket* ip_socket) {
        if (ip_socket->state() == QAbstractSocket::ConnectedState)
            ReadFrames(ip_socket, true);
    }};
    QDateTime m_lastSearchTime;
    qint32 m_parentMinSpeed = -1;
    qint32 m_parentSpeedConnectionRatio = -1;
    bool m_canParent = false;
    // The most children we can serve, as last worked out; -1 until the figures for it are known.
    // A new child beyond it is closed at once.
    qint64 m_childCapacity = -1;
};

extern DNetManager* dnetManager;
