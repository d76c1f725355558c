// Upward: the possible parents, the candidates and the parent.
#include "peer/DNetFrames.h"
#include "peer/DNetManager.h"
#include "peer/DNetSockets.h"
#include "peer/DNetState.h"
#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Log.h"

#include <QTcpSocket>

#include <limits>

using namespace DNetFrames;
using namespace DNetSockets;
using namespace DNetState;

// Requests a connection from every listed user not tried before, without waiting for one to fail.
// Those that accept become candidates, and the first to send a search becomes the parent. With a
// parent already in place the list is ignored.
void DNetManager::OnDNetPossibleParents(std::list<std::pair<QString, TCPAddress>>& i_parentList) {
    if (HasParent()) {
        LogLine(1, "Received possible parents list, but already have a parent. Not processing.");
        return;
    }
    LogLine(1, QString("Received possible parents list, %1 entries").arg(i_parentList.size()));
    for (const auto& entry : i_parentList) {
        const QString& name = entry.first;
        Item user = d["user"]->item(Value(name));
        if (user.isConnected("attempted_dnet_connection")) {
            LogLine(2, QString("Already attempted parent connection to %1, skipping").arg(LogPart(name)),
                    user);
            continue;
        }
        LogLine(2, QString("Attempting parent connection to %1").arg(LogPart(name)), user);
        // The address from the server goes to the messenger before the request that depends on it.
        peerMessenger->SetUserAddress(name, entry.second.m_address, entry.second.m_port);
        // Marked before the request, so a name that appears twice in the list is asked once.
        user.newItem("attempted_dnet_connection");
        peerMessenger->RequestDNetConnection(name);
    }
}

// An acceptance can arrive after another candidate has become the parent; that socket is given up
// before any slot is connected to it. Otherwise the socket is entered as a candidate before its
// bytes are read, because HandleMessage drops a socket it cannot find.
void DNetManager::OnDNetConnectionAccepted(QString i_user, QTcpSocket* ip_socket) {
    if (!ip_socket)
        return;
    LogLine(1, QString("Parent connection to user %1 accepted").arg(LogPart(i_user)));
    if (HasParent()) {
        LogLine(2, "Rejecting, already have parent");
        ip_socket->deleteLater();
        return;
    }
    LogLine(2, "Adding as possible parent candidate");
    Item candidate = d["dnet_parent_candidate"]->item(Handle(ip_socket));
    candidate += d["user"]->item(Value(i_user));
    ConnectParentSide(ip_socket);
    // Bytes that came in before the hand-over raise no further readyRead() of their own.
    if (ip_socket->bytesAvailable() > 0)
        ReadFrames(ip_socket, false);
}

void DNetManager::ConnectParentSide(QTcpSocket* ip_socket) {
    connect(ip_socket, &QIODevice::readyRead, this, &DNetManager::OnSocketReadyToRead);
    connect(ip_socket, &QAbstractSocket::errorOccurred, this, &DNetManager::OnSocketError);
    connect(ip_socket, &QAbstractSocket::disconnected, this, &DNetManager::OnSocketClosed);
}

void DNetManager::OnSocketReadyToRead() {
    if (QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender()))
        ReadFrames(socket, false);
}

// Reads for both sides; i_child picks the handler and the queue for what is left over. The socket
// may be closed while a frame is handled, but it is not destroyed before control returns to the
// event loop, so the checks after a handler can still use it.
void DNetManager::ReadFrames(QTcpSocket* ip_socket, bool i_child) {
    // A closed socket holds nothing more to read.
    if (!ip_socket->isOpen())
        return;
    FrameReader::Handlers handlers;
    handlers.body = [this, ip_socket, i_child](MemStream& i_body) {
        if (i_child)
            HandleChildMessage(ip_socket, i_body);
        else
            HandleMessage(ip_socket, i_body);
        // A handler may have closed the socket.
        return ip_socket->isOpen();
    };
    handlers.badLength = [ip_socket](quint32 i_length) {
        LogLine(1, QString("Invalid frame length %1, closing connection").arg(static_cast<qint32>(i_length)));
        CloseNow(ip_socket);
    };
    m_reader.setSlice(SlicedReads::kSliceFrames, SlicedReads::kSliceMs);
    m_reader.read(*ip_socket, handlers);
    // Frames left when the slice ends may already be in the socket and raise no new readyRead(),
    // so the next turn has to be scheduled here.
    if (m_reader.sliceEnded())
        (i_child ? m_childReads : m_parentReads).schedule(ip_socket);
}

// The signals are cut before the close, which may emit disconnected at once. The close slots
// therefore do not tidy up, and a caller that still has an item for the socket removes it itself.
void DNetManager::DropSocket(QTcpSocket* ip_socket) {
    DisconnectSocketSignals(ip_socket);
    ip_socket->close();
    ip_socket->deleteLater();
}

// A message from the parent changes our level and leader, one from a candidate is only noted on
// its item, and one relayed by the server does neither. Searches are answered and passed on from
// all three.
void DNetManager::HandleMessage(QTcpSocket* ip_socket, MemStream& i_message) {
    // Taken before the code is read, because reading moves the index and forward() has to send the
    // message from its code byte on.
    const int start = i_message.GetReadIndex();
    const int end = i_message.GetWriteIndex();
    // Closes without cutting the signals, unlike DropSocket, so that OnSocketClosed still clears
    // the parent or candidate. A relayed message has no socket to close.
    const auto closeSender = [ip_socket] {
        if (ip_socket)
            ip_socket->close();
    };
    const auto forward = [this, &i_message, start, end] {
        WriteToChildren(i_message.GetBuffer() + start, end - start);
    };

    quint8 code = 0;
    if (!i_message.Read(code)) {
        LogLine(1, "Error reading message code, closing parent/candidate connection");
        closeSender();
        return;
    }

    bool fromParent = false;
    Item candidate;
    if (ip_socket) {
        // Once there is a parent, any other socket that still sends is dropped. Without one, the
        // sender must be a known candidate.
        if (HasParent()) {
            const Item parentSocket = KeyValue("dnet_parent_socket");
            if (parentSocket.isNull() || parentSocket.value() != Handle(ip_socket)) {
                DropSocket(ip_socket);
                return;
            }
            fromParent = true;
        } else {
            candidate = d["dnet_parent_candidate"]->hasItem(Handle(ip_socket));
            if (candidate.isNull()) {
                DropSocket(ip_socket);
                return;
            }
        }
    }

    switch (code) {
    // We stand one below the sender: its level 2 makes ours 3. A level of -1 stays -1, which also
    // stands for a missing key in current, so repeating it changes nothing.
    case kLevel: {
        const Item currentItem = KeyValue("dnet_level");
        const qint64 current = currentItem.isNull() ? -1 : currentItem.asInt64();
        qint32 level = 0;
        if (!i_message.Read(level)) {
            closeSender();
            return;
        }
        // The largest level stays the largest instead of wrapping round.
        const qint32 newLevel =
            level == -1 ? -1 : (level == std::numeric_limits<qint32>::max() ? level : level + 1);
        // Kept on the candidate until Adopt makes use of it; our own level does not move before
        // that.
        if (candidate.isNotNull()) {
            if (newLevel != -1)
                candidate += d["dnet_candidate_level"]->item(Value(newLevel));
        } else if (fromParent && newLevel != current) {
            LogLine(1, QString("Received level from parent, updating to %1").arg(newLevel));
            // The level -1 is stored as no key at all, so OnConnected and new children are sent
            // nothing, while the server and the present children are told -1 here.
            if (newLevel == -1)
                ClearKey("dnet_level");
            else
                SetKey("dnet_level", Value(newLevel));
            gp_server->SendDNetLevel(newLevel);
            // The children get our level, not the parent's, so this is a new message. A group
            // leader is the same for the whole branch and is forwarded as it came.
            SendLevelToChildren(newLevel);
        }
        return;
    }
    case kGroupLeader: {
        QString leader;
        if (!i_message.Read(leader)) {
            closeSender();
            return;
        }
        const QString current = KeyValue("dnet_group_leader").asString();
        if (candidate.isNotNull()) {
            candidate += d["dnet_candidate_leader"]->item(Value(leader));
        } else if (fromParent && leader != current) {
            LogLine(1, QString("Received group leader from parent, updating to %1").arg(LogPart(leader)));
            SetKey("dnet_group_leader", Value(leader));
            gp_server->SendDNetGroupLeader(leader);
            forward();
        }
        return;
    }
    case kSearchRequest: {
        quint32 innerCode = 0;
        if (!i_message.Read(innerCode)) {
            closeSender();
            return;
        }
        // Other inner codes are passed on unread. They do not set the time of the last search and
        // do not make a candidate the parent.
        if (innerCode != PM_INDIRECT_FILE_SEARCH_REQUEST) {
            forward();
            return;
        }
        QString user;
        quint32 ticket = 0;
        QString text;
        // The fields are read in wire order, and the first that fails ends the reading. Nothing
        // has been emitted or passed on by then.
        if (!i_message.Read(user) || !i_message.Read(ticket) || !i_message.Read(text)) {
            closeSender();
            return;
        }
        // A text past the bound is neither answered, listed nor passed on; the request still
        // shows that the sender is alive.
        const bool withinBounds = IsSearchTextWithinBounds(text);
        if (withinBounds)
            emit DNetSearchRequest(user, ticket, text);
        // Set before Adopt, so that a new parent starts with a fresh time. One left over from an
        // earlier parent could be past the limit, and EveryHalfMinute would close the new
        // connection.
        m_lastSearchTime = Clock::Now();
        if (candidate.isNotNull()) {
            // The listener runs inside the emit; take the candidate again in case it went meanwhile.
            candidate = d["dnet_parent_candidate"]->hasItem(Handle(ip_socket));
            if (candidate.isNotNull())
                Adopt(ip_socket, candidate);
        }
        if (!withinBounds) {
            LogLine(2, QString("Search of %1 is too long to pass on to children").arg(LogPart(user)));
            return;
        }
        // Comes after Adopt, so the children receive the new leader, and the level if one was
        // recorded, ahead of the first search from that parent.
        forward();
        return;
    }
    default:
        return;
    }
}

// Checks the size in UTF-8 bytes and then counts words. A text of 4096 letters of two bytes each
// passes the first size test but has 8192 bytes and fails the second. An empty text has no words
// and is within bounds.
bool DNetManager::IsSearchTextWithinBounds(const QString& i_text) {
    // Every UTF-16 unit is at least one UTF-8 byte: a longer text is out before it is converted.
    if (i_text.size() > kMaxSearchTextBytes || i_text.toUtf8().size() > kMaxSearchTextBytes)
        return false;
    int words = 0;
    bool inWord = false;
    for (QChar c : i_text) {
        const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
        // The count goes up only where a word begins: "a", two spaces, "b", a tab and "c" make 3.
        // The 257th word ends the loop.
        if (!blank && !inWord && ++words > kMaxSearchTextWords)
            return false;
        inWord = !blank;
    }
    return true;
}

// Makes a candidate the parent. Everything needed from its item is read before the loop below
// removes it, and the server is told that we have a parent last, after the level and leader that
// go with it.
void DNetManager::Adopt(QTcpSocket* ip_socket, Item i_candidate) {
    const Item user = i_candidate.hasItem("user");
    const QString name = user.asString();
    SetKey("dnet_parent_user", Value(name));
    SetKey("dnet_parent_socket", Handle(ip_socket));
    LogLine(1,
            QString("Received first search request from parent candidate %1, adopting as parent.")
                .arg(LogPart(name)),
            user);

    // A candidate that never sent a usable level leaves our present one as it is, and nobody is
    // notified.
    const Item level = i_candidate.hasItem("dnet_candidate_level");
    if (level.isNotNull()) {
        LogLine(2, QString("Level recorded as %1.").arg(level.asString()));
        // HandleMessage already added the one when it recorded this level, so it is used
        // unchanged.
        SetKey("dnet_level", level.value());
        gp_server->SendDNetLevel(level.asInt());
        SendLevelToChildren(level.asInt());
    }

    const QString leader = i_candidate.hasItem("dnet_candidate_leader").asString();
    LogLine(2, QString("Group leader recorded as %1.").arg(LogPart(leader)));
    SetKey("dnet_group_leader", Value(leader));
    gp_server->SendDNetGroupLeader(leader);
    SendGroupLeaderToChildren(leader);

    // All candidates go, the adopted one included, since from here on the parent is known by
    // dnet_parent_socket. Its socket stays open, and the others are closed.
    const ItemSet candidates = g("dnet_parent_candidate");
    for (const Item& other : candidates) {
        QTcpSocket* socket = SocketOf(other);
        Item(other).remove();
        if (socket && socket != ip_socket)
            DropSocket(socket);
    }

    gp_server->SendDNetHasParent(true);
}

void DNetManager::OnSocketError(QAbstractSocket::SocketError) {
    OnSocketClosed();
}

// Serves the parent and the candidates; the stored handle tells which it was. If an error is
// followed by disconnected, the second run finds neither and just repeats deleteLater, which Qt
// allows.
void DNetManager::OnSocketClosed() {
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    const Item parentSocket = KeyValue("dnet_parent_socket");
    if (parentSocket.isNotNull() && parentSocket.value() == Handle(socket)) {
        LogLine(1, "Parent socket closed");
        // Back to the state without a parent: level 0 and ourselves as group leader. The leader
        // key is cleared rather than set to our name, and OnConnected fills in the name when the
        // key is missing.
        ClearKey("dnet_parent_user");
        ClearKey("dnet_parent_socket");
        ClearKey("dnet_group_leader");
        SetKey("dnet_level", Value("0"));
        gp_server->SendDNetHasParent(false);
        gp_server->SendDNetGroupLeader(OwnUserName());
        gp_server->SendDNetLevel(0);
    } else {
        Item candidate = d["dnet_parent_candidate"]->hasItem(Handle(socket));
        if (candidate.isNotNull()) {
            LogLine(1, "Parent candidate socket closed");
            candidate.remove();
        }
    }
    socket->deleteLater();
}

void DNetManager::EveryHalfMinute() {
    const Item parentSocket = KeyValue("dnet_parent_socket");
    if (parentSocket.isNull())
        return;
    // Exactly 60 seconds still pass. As the check runs every half minute, a silent parent is given
    // up after somewhere between 61 and about 91 seconds.
    if (m_lastSearchTime.secsTo(Clock::Now()) > kSilentParentSeconds) {
        LogLine(1, "More than a minute elapsed without hearing from parent, closing connection.");
        // Closed with its signals still connected, because OnSocketClosed is what clears the
        // parent keys and informs the server.
        if (QTcpSocket* socket = SocketOf(parentSocket))
            socket->close();
    }
}

// A new server session knows nothing of our place in the tree, so parent, leader and level are
// reported again from the store.
void DNetManager::OnConnected() {
    gp_server->SendDNetHasParent(HasParent());
    // Makes a yes from DetermineCanParent count as a change, so it is sent to this session too; a
    // no is not sent.
    m_canParent = false;
    const Item leader = KeyValue("dnet_group_leader");
    gp_server->SendDNetGroupLeader(leader.isNull() ? OwnUserName() : leader.asString());
    const Item level = KeyValue("dnet_level");
    if (level.isNotNull())
        gp_server->SendDNetLevel(level.asInt());
    DetermineCanParent();
}

// The null socket marks the server as the sender, so the checks for parent and candidate are
// skipped.
void DNetManager::OnDNetMessage(MemStream& i_message) {
    HandleMessage(nullptr, i_message);
}

void DNetManager::OnDNetDeliveryReport(int i_req) {
    LogLine(1, QString("Received DNet delivery report request, req %1").arg(i_req));
}

void DNetManager::OnDNetReset() {
    LogLine(1, "Received DNet reset request");
}
