#include "peer/DNetManager.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "peer/SharedFilesProvider.h"
#include "server/Server.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/PathNode.h"
#include "store/TimerManager.h"
#include "store/TypeDeclarations.h"

#include <QTcpSocket>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

DNetManager* dnetManager = nullptr;

namespace {

const char* const kCategory = "Distributed Network";

void LogLine(int i_level, const QString& i_text, Item i_item = Item()) {
    Log(kCategory, i_level, i_text, i_item);
}

// The manager's named state values: a "dnet_global" key has a value while it is joined to a
// "dnet_value" item.
Item KeyValue(const char* i_key) {
    return KeyedValues::Peek("dnet_global", "dnet_value", Value(i_key));
}

bool HasKey(const char* i_key) {
    return KeyValue(i_key).isNotNull();
}

void SetKey(const char* i_key, const Value& i_value) {
    KeyedValues::Set("dnet_global", "dnet_value", Value(i_key), i_value);
}

void ClearKey(const char* i_key) {
    KeyedValues::Clear("dnet_global", "dnet_value", Value(i_key));
}

bool HasParent() {
    return HasKey("dnet_parent_user");
}

Value Handle(QTcpSocket* ip_socket) {
    return Value(ip_socket);
}

QTcpSocket* SocketOf(Item i_item) {
    return i_item.asPtr<QTcpSocket>();
}

QString OwnUserName() {
    return GetGlobal("username").asString();
}

QByteArray FrameOf(const char* ip_bytes, int i_length) {
    QByteArray frame;
    frame.reserve(4 + i_length);
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(i_length), length);
    frame.append(length, 4);
    frame.append(ip_bytes, i_length);
    return frame;
}

QByteArray FrameOf(const MemStream& i_message) {
    return FrameOf(i_message.GetBuffer(), i_message.GetWriteIndex());
}

MemStream LevelMessage(qint32 i_level) {
    MemStream message;
    message.Write(static_cast<quint8>(DNetManager::kLevel));
    message.Write(i_level);
    return message;
}

MemStream GroupLeaderMessage(const QString& i_leader) {
    MemStream message;
    message.Write(static_cast<quint8>(DNetManager::kGroupLeader));
    message.Write(i_leader);
    return message;
}

// Every socket that still belongs to us: the parent, the candidates and the children.
std::vector<QTcpSocket*> OwnedSockets() {
    std::vector<QTcpSocket*> sockets;
    const Item parent = KeyValue("dnet_parent_socket");
    if (parent.isNotNull())
        sockets.push_back(SocketOf(parent));
    for (const Item& candidate : g("dnet_parent_candidate"))
        sockets.push_back(SocketOf(candidate));
    for (const Item& child : g("dnet_child"))
        sockets.push_back(SocketOf(child));
    std::sort(sockets.begin(), sockets.end());
    sockets.erase(std::unique(sockets.begin(), sockets.end()), sockets.end());
    sockets.erase(std::remove(sockets.begin(), sockets.end(), nullptr), sockets.end());
    return sockets;
}

// Closes at once, dropping what is still queued for writing, so that disconnected() and with it
// the loss of the connection are handled now even when the peer reads nothing.
void CloseNow(QTcpSocket* ip_socket) {
    ip_socket->abort();
}

void DisconnectSocketSignals(QTcpSocket* ip_socket) {
    QObject::disconnect(ip_socket, &QIODevice::readyRead, nullptr, nullptr);
    QObject::disconnect(ip_socket, &QAbstractSocket::errorOccurred, nullptr, nullptr);
    QObject::disconnect(ip_socket, &QAbstractSocket::disconnected, nullptr, nullptr);
}

} // namespace

DNetManager::DNetManager() {
    dnetManager = this;

    connect(gp_server, &Server::DNetParentMinSpeed, this, &DNetManager::OnDNetParentMinSpeed);
    connect(gp_server, &Server::DNetParentSpeedConnectionRatio, this,
            &DNetManager::OnDNetParentSpeedConnectionRatio);
    connect(gp_server, &Server::DNetPossibleParents, this, &DNetManager::OnDNetPossibleParents);
    connect(gp_server, &Server::DNetMessage, this, &DNetManager::OnDNetMessage);
    connect(gp_server, &Server::DNetDeliveryReport, this, &DNetManager::OnDNetDeliveryReport);
    connect(gp_server, &Server::DNetReset, this, &DNetManager::OnDNetReset);

    DeclareType("attempted_dnet_connection", 2, true);
    DeclareRelation("user", "attempted_dnet_connection", Many, One);

    connect(peerMessenger, &PeerMessenger::DNetConnectionAccepted, this,
            &DNetManager::OnDNetConnectionAccepted);
    connect(peerMessenger, &PeerMessenger::DNetConnectionRequested, this,
            &DNetManager::OnDNetConnectionRequested);
    connect(gp_server, &Server::Connected, this, &DNetManager::OnConnected);

    DeclareType("dnet_global", 0, true);
    DeclareType("dnet_value", 2, true);
    DeclareType("dnet_child", 0, true);
    DeclareType("dnet_child_depth", 2, true);
    DeclareType("dnet_parent_candidate", 0, true);
    DeclareType("dnet_candidate_level", 2, true);
    DeclareType("dnet_candidate_leader", 2, true);
    DeclareRelation("dnet_global", "dnet_value", Many, One);
    DeclareRelation("dnet_child", "user", One, One);
    DeclareRelation("dnet_child", "dnet_child_depth", Many, One);
    DeclareRelation("dnet_parent_candidate", "user", Many, One);
    DeclareRelation("dnet_parent_candidate", "dnet_candidate_level", Many, One);
    DeclareRelation("dnet_parent_candidate", "dnet_candidate_leader", Many, One);

    PathNode* uploadSpeed = FollowGlobal("upload_speed");
    d.addPathEventHandler(uploadSpeed,
                          new EventHandler<DNetManager, Item>(this, &DNetManager::OnReceivedOwnUploadSpeed));

    // The shared files answer each search inside the emit, before it is passed on to the children.
    connect(this, &DNetManager::DNetSearchRequest, this,
            [](QString i_user, uint i_req, QString i_searchText) {
                if (gp_sharedFilesProvider)
                    gp_sharedFilesProvider->onDNetSearchRequest(i_user, i_req, i_searchText);
            });

    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this, &DNetManager::EveryHalfMinute);

    SetKey("dnet_level", Value("0"));
}

DNetManager::~DNetManager() {
    // The sockets still held go with the manager; nothing of ours may run for them any more.
    for (QTcpSocket* socket : OwnedSockets()) {
        disconnect(socket, nullptr, this, nullptr);
        socket->deleteLater();
    }
    if (dnetManager == this)
        dnetManager = nullptr;
}

// ---- Upward: possible parents, candidates and the parent ----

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
        peerMessenger->SetUserAddress(name, entry.second.m_address, entry.second.m_port);
        user.newItem("attempted_dnet_connection");
        peerMessenger->RequestDNetConnection(name);
    }
}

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
    if (m_reader.sliceEnded())
        (i_child ? m_childReads : m_parentReads).schedule(ip_socket);
}

void DNetManager::DropSocket(QTcpSocket* ip_socket) {
    DisconnectSocketSignals(ip_socket);
    ip_socket->close();
    ip_socket->deleteLater();
}

void DNetManager::HandleMessage(QTcpSocket* ip_socket, MemStream& i_message) {
    const int start = i_message.GetReadIndex();
    const int end = i_message.GetWriteIndex();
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
        if (candidate.isNotNull()) {
            if (newLevel != -1)
                candidate += d["dnet_candidate_level"]->item(Value(newLevel));
        } else if (fromParent && newLevel != current) {
            LogLine(1, QString("Received level from parent, updating to %1").arg(newLevel));
            if (newLevel == -1)
                ClearKey("dnet_level");
            else
                SetKey("dnet_level", Value(newLevel));
            gp_server->SendDNetLevel(newLevel);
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
        if (innerCode != PM_INDIRECT_FILE_SEARCH_REQUEST) {
            forward();
            return;
        }
        QString user;
        quint32 ticket = 0;
        QString text;
        if (!i_message.Read(user) || !i_message.Read(ticket) || !i_message.Read(text)) {
            closeSender();
            return;
        }
        // A text past the bound is neither answered, listed nor passed on; the request still
        // shows that the sender is alive.
        const bool withinBounds = IsSearchTextWithinBounds(text);
        if (withinBounds)
            emit DNetSearchRequest(user, ticket, text);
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
        forward();
        return;
    }
    default:
        return;
    }
}

bool DNetManager::IsSearchTextWithinBounds(const QString& i_text) {
    // Every UTF-16 unit is at least one UTF-8 byte: a longer text is out before it is converted.
    if (i_text.size() > kMaxSearchTextBytes || i_text.toUtf8().size() > kMaxSearchTextBytes)
        return false;
    int words = 0;
    bool inWord = false;
    for (QChar c : i_text) {
        const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
        if (!blank && !inWord && ++words > kMaxSearchTextWords)
            return false;
        inWord = !blank;
    }
    return true;
}

void DNetManager::Adopt(QTcpSocket* ip_socket, Item i_candidate) {
    const Item user = i_candidate.hasItem("user");
    const QString name = user.asString();
    SetKey("dnet_parent_user", Value(name));
    SetKey("dnet_parent_socket", Handle(ip_socket));
    LogLine(1,
            QString("Received first search request from parent candidate %1, adopting as parent.")
                .arg(LogPart(name)),
            user);

    const Item level = i_candidate.hasItem("dnet_candidate_level");
    if (level.isNotNull()) {
        LogLine(2, QString("Level recorded as %1.").arg(level.asString()));
        SetKey("dnet_level", level.value());
        gp_server->SendDNetLevel(level.asInt());
        SendLevelToChildren(level.asInt());
    }

    const QString leader = i_candidate.hasItem("dnet_candidate_leader").asString();
    LogLine(2, QString("Group leader recorded as %1.").arg(LogPart(leader)));
    SetKey("dnet_group_leader", Value(leader));
    gp_server->SendDNetGroupLeader(leader);
    SendGroupLeaderToChildren(leader);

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

void DNetManager::OnSocketClosed() {
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    const Item parentSocket = KeyValue("dnet_parent_socket");
    if (parentSocket.isNotNull() && parentSocket.value() == Handle(socket)) {
        LogLine(1, "Parent socket closed");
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
    if (m_lastSearchTime.secsTo(Clock::Now()) > kSilentParentSeconds) {
        LogLine(1, "More than a minute elapsed without hearing from parent, closing connection.");
        if (QTcpSocket* socket = SocketOf(parentSocket))
            socket->close();
    }
}

void DNetManager::OnConnected() {
    gp_server->SendDNetHasParent(HasParent());
    m_canParent = false;
    const Item leader = KeyValue("dnet_group_leader");
    gp_server->SendDNetGroupLeader(leader.isNull() ? OwnUserName() : leader.asString());
    const Item level = KeyValue("dnet_level");
    if (level.isNotNull())
        gp_server->SendDNetLevel(level.asInt());
    DetermineCanParent();
}

void DNetManager::OnDNetMessage(MemStream& i_message) {
    HandleMessage(nullptr, i_message);
}

void DNetManager::OnDNetDeliveryReport(int i_req) {
    LogLine(1, QString("Received DNet delivery report request, req %1").arg(i_req));
}

void DNetManager::OnDNetReset() {
    LogLine(1, "Received DNet reset request");
}

// ---- Downward: the children ----

void DNetManager::SendMessageToChildren(MemStream& i_message) {
    WriteToChildren(i_message.GetBuffer(), i_message.GetWriteIndex());
}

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
        if (socket->bytesToWrite() + frame.size() > kMaxPendingChildBytes) {
            LogLine(1, QString("Child %1 is not reading, closing connection")
                           .arg(LogPart(child.hasItem("user").asString())));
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

void DNetManager::OnDNetConnectionRequested(QString i_user, QTcpSocket* ip_socket) {
    if (!ip_socket)
        return;
    // A child beyond the capacity we worked out (and told the server) would only cost us its
    // buffers; one that takes the place of its own older connection adds nothing.
    const Item known = d["user"]->hasItem(Value(i_user));
    const bool replaces = known.isNotNull() && known.hasItem("dnet_child").isNotNull();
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
        QTcpSocket* oldSocket = SocketOf(old);
        old.remove();
        if (oldSocket && oldSocket != ip_socket)
            DropSocket(oldSocket);
    }
    Item child = d["dnet_child"]->item(Handle(ip_socket));
    child += user;
    ConnectChildSide(ip_socket);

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

void DNetManager::HandleChildMessage(QTcpSocket* ip_socket, MemStream& i_message) {
    quint8 code = 0;
    if (!i_message.Read(code)) {
        LogLine(1, "Error reading message code, closing child connection");
        CloseNow(ip_socket);
        return;
    }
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
    DisconnectSocketSignals(socket);
    socket->deleteLater();
    Item child = d["dnet_child"]->hasItem(Handle(socket));
    if (child.isNotNull())
        child.remove();
    else
        LogLine(2, "Child socket item not found, aborting");
}

// ---- Whether we can take children ----

qint64 DNetManager::ChildCapacity(qint64 i_uploadSpeed, qint32 i_ratio) {
    if (i_ratio <= 0)
        return 0;
    // S * 10 / 1024 without forming S * 10: S = q * 1024 + r, q and r of the same sign.
    const qint64 scaled = (i_uploadSpeed / 1024) * 10 + (i_uploadSpeed % 1024) * 10 / 1024;
    return scaled / i_ratio;
}

void DNetManager::DetermineCanParent() {
    if (m_parentMinSpeed == -1 || m_parentSpeedConnectionRatio == -1)
        return;
    const Item speed = GetGlobal("upload_speed");
    if (speed.isNull())
        return;
    const qint64 uploadSpeed = speed.asInt64();
    LogLine(1, "Determining whether we can accept child connections.");
    bool answer = false;
    m_childCapacity = 0;
    if (uploadSpeed < static_cast<qint64>(m_parentMinSpeed) * 1024) {
        LogLine(2, "Below minimum parent speed, so no.");
    } else if (m_parentSpeedConnectionRatio <= 0) {
        LogLine(2, QString("Parent speed connection ratio %1 is not usable, so no.")
                       .arg(m_parentSpeedConnectionRatio));
    } else {
        const qint64 children = static_cast<qint64>(d["dnet_child"]->itemCount());
        const qint64 capacity = ChildCapacity(uploadSpeed, m_parentSpeedConnectionRatio);
        m_childCapacity = capacity;
        LogLine(2,
                QString("Currently have %1 child connections, max capacity %2").arg(children).arg(capacity));
        answer = children < capacity;
    }
    if (answer == m_canParent) {
        LogLine(2, "No status change, not notifying.");
        return;
    }
    m_canParent = answer;
    LogLine(2, "Status changed, sending notification.");
    gp_server->SendDNetCanParent(answer);
}

void DNetManager::OnDNetParentMinSpeed(int i_speed) {
    LogLine(1, QString("Received parent min speed %1, currently not processing").arg(i_speed));
    m_parentMinSpeed = i_speed;
    DetermineCanParent();
}

void DNetManager::OnDNetParentSpeedConnectionRatio(int i_ratio) {
    LogLine(1, QString("Received parent speed connection ratio %1, currently not processing").arg(i_ratio));
    m_parentSpeedConnectionRatio = i_ratio;
    DetermineCanParent();
}

void DNetManager::OnReceivedOwnUploadSpeed(Item) {
    DetermineCanParent();
}
