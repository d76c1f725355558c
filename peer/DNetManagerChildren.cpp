// Downward: the children.
#include "peer/DNetFrames.h"
#include "peer/DNetManager.h"
#include "peer/DNetSockets.h"
#include "peer/DNetState.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Log.h"

#include <QList>
#include <QTcpSocket>

#include <algorithm>

using namespace DNetFrames;
using namespace DNetSockets;
using namespace DNetState;

// Sends the stream from its beginning, whatever has been read of it. HandleMessage calls
// WriteToChildren directly instead, because its message may begin further into the buffer.
void DNetManager::SendMessageToChildren(MemStream& i_message) {
    WriteToChildren(i_message.GetBuffer(), i_message.GetWriteIndex());
}

// Builds the frame once and writes the same bytes to every child whose socket is writable. With no
// children it returns before copying anything.
void DNetManager::WriteToChildren(const char* ip_bytes, int i_length) {
    const ItemSet children = g("dnet_child");
    if (children.empty())
        return;
    const QByteArray frame = FrameOf(ip_bytes, i_length);
    // A child that stops reading would make its write buffer grow without end: it is let go.
    QList<QTcpSocket*> stalled;
    for (const Item& child : children) {
        QTcpSocket* socket = SocketOf(child);
        if (!socket || !socket->isWritable())
            continue;
        // The limit is 41943040 bytes. With 41943000 waiting, a frame of 104 bytes would make
        // 41943104, so the child is closed without getting it.
        if (socket->bytesToWrite() + frame.size() > kMaxPendingChildBytes) {
            LogLine(1, QString("Child %1 is not reading, closing connection")
                           .arg(LogPart(child.hasItem("user").asString())));
            // Closed after the loop, because closing a socket can run OnChildSocketClosed, which
            // removes child items from the store while the loop is still going over them.
            stalled.append(socket);
            continue;
        }
        socket->write(frame);
    }
    for (QTcpSocket* socket : stalled)
        CloseNow(socket);
}

void DNetManager::SendLevelToChildren(qint32 i_level) {
    MemStream message = LevelMessage(i_level);
    SendMessageToChildren(message);
}

void DNetManager::SendGroupLeaderToChildren(const QString& i_leader) {
    MemStream message = GroupLeaderMessage(i_leader);
    SendMessageToChildren(message);
}

// Takes over a child's socket. The order matters: the capacity check comes before anything is
// stored, an older connection of the same user goes before the new one is entered, and the slots
// are connected before waiting bytes are read.
void DNetManager::OnDNetConnectionRequested(QString i_user, QTcpSocket* ip_socket) {
    if (!ip_socket)
        return;
    // A child beyond the capacity we worked out (and told the server) would only cost us its
    // buffers; one that takes the place of its own older connection adds nothing.
    const Item known = d["user"]->hasItem(Value(i_user));
    const bool replaces = known.isNotNull() && known.hasItem("dnet_child").isNotNull();
    // A capacity of -1 means not yet known and lets the child in. With a capacity of 2 and two
    // children, a third user is closed, but either of the two may connect again.
    if (!replaces && m_childCapacity >= 0 &&
        static_cast<qint64>(d["dnet_child"]->itemCount()) >= m_childCapacity) {
        LogLine(1, QString("Child connection from %1 is beyond our capacity of %2, closing")
                       .arg(LogPart(i_user))
                       .arg(m_childCapacity));
        DropSocket(ip_socket);
        return;
    }
    LogLine(1, QString("Child connection accepted from %1").arg(LogPart(i_user)));
    Item user = d["user"]->item(Value(i_user));
    Item old = user.hasItem("dnet_child");
    if (old.isNotNull()) {
        LogLine(2, "Child connection already found, closing old connection.", user);
        // The socket is found through the item, so it is fetched before the item is removed.
        // DropSocket silences the old socket, so OnChildSocketClosed will not remove the item and
        // it is done here. A socket handed over twice must not be closed as its own predecessor.
        QTcpSocket* oldSocket = SocketOf(old);
        old.remove();
        if (oldSocket && oldSocket != ip_socket)
            DropSocket(oldSocket);
    }
    // The handle of the socket is the value of the item; HandleChildMessage and
    // OnChildSocketClosed find the child again by it.
    Item child = d["dnet_child"]->item(Handle(ip_socket));
    child += user;
    ConnectChildSide(ip_socket);

    // Level and leader otherwise go to children only when they change or a parent is adopted, so a
    // newcomer would not know the present ones. Without a stored value nothing is sent.
    const Item level = KeyValue("dnet_level");
    if (level.isNotNull())
        ip_socket->write(FrameOf(LevelMessage(level.asInt())));
    const Item leader = KeyValue("dnet_group_leader");
    if (leader.isNotNull())
        ip_socket->write(FrameOf(GroupLeaderMessage(leader.asString())));

    // Bytes that came in before the hand-over raise no further readyRead() of their own.
    if (ip_socket->bytesAvailable() > 0)
        ReadFrames(ip_socket, true);
}

void DNetManager::ConnectChildSide(QTcpSocket* ip_socket) {
    connect(ip_socket, &QIODevice::readyRead, this, &DNetManager::OnChildSocketReadyToRead);
    connect(ip_socket, &QAbstractSocket::errorOccurred, this, &DNetManager::OnChildSocketError);
    connect(ip_socket, &QAbstractSocket::disconnected, this, &DNetManager::OnChildSocketClosed);
}

void DNetManager::OnChildSocketReadyToRead() {
    if (QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender()))
        ReadFrames(socket, true);
}

// Only a depth report has an effect. Other codes are ignored and the connection stays open, while
// a message too short to read closes it.
void DNetManager::HandleChildMessage(QTcpSocket* ip_socket, MemStream& i_message) {
    quint8 code = 0;
    if (!i_message.Read(code)) {
        LogLine(1, "Error reading message code, closing child connection");
        CloseNow(ip_socket);
        return;
    }
    // A socket without a child item is no longer one of ours, and its reports must not count
    // towards the depth.
    const Item child = d["dnet_child"]->hasItem(Handle(ip_socket));
    if (child.isNull()) {
        DropSocket(ip_socket);
        return;
    }
    LogLine(1, QString("Received message from child, code %1").arg(code));
    if (code != kChildDepth)
        return;
    qint32 depth = 0;
    if (!i_message.Read(depth)) {
        CloseNow(ip_socket);
        return;
    }
    const Item user = child.hasItem("user");
    LogLine(1, QString("Received child depth %1 from %2").arg(depth).arg(LogPart(user.asString())), user);
    Item(child) += d["dnet_child_depth"]->item(Value(depth));
    DetermineChildDepth();
}

// Our depth is one more than the largest a child has reported: reports of 0 and 2 give 3. Children
// that have reported nothing do not count, and with no reports the depth is 0, which is stored as
// a missing key.
void DNetManager::DetermineChildDepth() {
    const Item currentItem = KeyValue("dnet_child_depth");
    const qint64 current = currentItem.isNull() ? 0 : currentItem.asInt64();
    // 64 bits: the largest report plus one does not wrap round.
    qint64 depth = 0;
    for (const Item& reported : g("dnet_child").items("dnet_child_depth"))
        depth = std::max(depth, static_cast<qint64>(reported.asInt()) + 1);
    if (depth == current)
        return;
    LogLine(1, QString("New child depth is %1").arg(depth));
    if (depth != 0)
        SetKey("dnet_child_depth", Value(static_cast<long long>(depth)));
    else
        ClearKey("dnet_child_depth");
    // The server learns just whether there is any depth, so a step from 2 to 3 sends true once
    // more.
    gp_server->SendChildDepth(depth != 0);
}

void DNetManager::OnChildSocketError(QAbstractSocket::SocketError) {
    OnChildSocketClosed();
}

void DNetManager::OnChildSocketClosed() {
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    LogLine(1, "Child socket closed");
    // An error can be followed by disconnected for the same socket. Cutting the signals first
    // keeps this from running twice.
    DisconnectSocketSignals(socket);
    socket->deleteLater();
    // The socket can still be used for the lookup, since deleteLater destroys it only after
    // control is back in the event loop.
    Item child = d["dnet_child"]->hasItem(Handle(socket));
    if (child.isNotNull())
        child.remove();
    else
        LogLine(2, "Child socket item not found, aborting");
}
