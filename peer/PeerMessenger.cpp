/*
 * Sets up the messenger's store types and handlers, opens the two listening ports, and follows
 * sockets from accept to disposal or hand-over. An accepted socket first passes the limit per
 * address, then gets its signal connections and an "uninitialized_socket" item. What is known
 * about a socket is spread over store items keyed by its pointer, its record in m_socketBuffers
 * and two ordering tables, so ending one means clearing several places. Ports are opened after the
 * data load, since their numbers are settings. A global flag keeps late socket events away from a
 * messenger that is being destroyed.
 */
#include "peer/PeerMessenger.h"

#include "server/Server.h"
#include "server/TCPAddress.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/PathNode.h"
#include "store/TimerManager.h"
#include "store/TypeDeclarations.h"

#include <QDateTime>
#include <QHostAddress>

#include <QRandomGenerator>

#include <vector>

PeerMessenger* peerMessenger = nullptr;
// Read by DisposeOfSocket and by the PeerSocket destructor, which can both run while the messenger
// is going down.
bool g_peerMessengerDeleted = false;
PeerMessenger::PortDraw PeerMessenger::s_portDraw = &PeerMessenger::DrawPort;

namespace {

const char* const kCategory = "Peer Messenger";

int SettingAsInt(const char* i_key) {
    return GetGlobal(i_key).asInt();
}

} // namespace

// The types come before the relations that name them, and both before the handlers that are hung
// on them. The server and the data saver may be null here; their signals are then not connected.
PeerMessenger::PeerMessenger() {
    peerMessenger = this;
    g_peerMessengerDeleted = false;

    if (gp_server)
        connect(gp_server, &Server::Connected, this, &PeerMessenger::OnConnectedToServer);

    DeclareType("uninitialized_socket", 0, false);
    DeclareType("peer_socket", 0, false);
    DeclareType("connection_open_time", 2, true);
    DeclareType("last_activity_time", 0, true);
    DeclareType("is_obfuscated", 2, true);
    DeclareType("peer_connection_request", 0, false);
    DeclareType("peer_connection_request_id", 2, true);
    DeclareType("peer_connection_type", 2, true);
    DeclareType("peer_connection_request_socket", 0, false);
    DeclareType("user_address", 2, true);
    DeclareType("user_port", 2, true);
    DeclareType("user_obfuscated_port", 2, true);
    DeclareType("socket_creation_time", 2, true);

    DeclareRelation("peer_socket", "user", Many, One);
    DeclareRelation("peer_socket", "connection_open_time", Many, One);
    DeclareRelation("peer_socket", "last_activity_time", Many, One);
    DeclareRelation("peer_socket", "is_obfuscated", Many, One);
    DeclareRelation("uninitialized_socket", "is_obfuscated", Many, One);
    DeclareRelation("peer_connection_request", "peer_connection_request_id", Many, One);
    DeclareRelation("peer_connection_request", "peer_connection_request_socket", One, One);
    DeclareRelation("peer_connection_request", "user", Many, One);
    DeclareRelation("peer_connection_request", "peer_connection_type", Many, One);
    DeclareRelation("peer_connection_request", "is_obfuscated", Many, One);
    DeclareRelation("peer_connection_request_socket", "socket_creation_time", Many, One);
    DeclareRelation("user", "user_address", Many, One);
    DeclareRelation("user", "user_port", Many, One);
    DeclareRelation("user", "user_obfuscated_port", Many, One);

    // These two handlers form a pair: the first allocates the activity time of a messaging
    // connection, the second frees it. Removing a "peer_socket" item is therefore enough to
    // release its time.
    d["peer_socket"]->itemAdded.addHandler(
        new EventHandler<PeerMessenger, Item>(this, &PeerMessenger::OnPeerSocketItemAdded));
    d["peer_socket"]->itemRemoved.addHandler(
        new EventHandler<PeerMessenger, Item>(this, &PeerMessenger::OnPeerSocketItemRemoved));

    {
        // The request is the root, and the address and ports hang below its user, because they are
        // recorded on the user and not on the request.
        PathNode* root = new PathNode(&d, "peer_connection_request");
        new PathNode(root, "peer_connection_request_id", Joined);
        new PathNode(root, "peer_connection_type", Joined);
        PathNode* user = new PathNode(root, "user", Joined);
        new PathNode(user, "user_address", Joined);
        new PathNode(user, "user_port", Joined);
        new PathNode(user, "user_obfuscated_port", Joined);
        d.addPathEventHandler(
            root, new EventHandler<PeerMessenger, Item>(this, &PeerMessenger::OnPeerConnectionRequest));
    }

    DeclareType("unsent_message", 0, true);
    DeclareType("send_order", 2, true);
    DeclareType("send_time", 2, true);
    DeclareType("connect_to_peer_request", 0, true);
    DeclareType("connect_to_peer_request_status", 2, true);
    DeclareType("connect_to_peer_request_socket", 0, true);
    DeclareType("indirect_connect_to_peer_request", 0, true);

    DeclareRelation("unsent_message", "user", Many, One);
    // The order number is related one to one with a message, so two queued messages cannot share a
    // number.
    m_nextSendOrder = 0;
    DeclareRelation("unsent_message", "send_order", One, One);
    DeclareRelation("unsent_message", "send_time", Many, One);
    DeclareRelation("connect_to_peer_request", "connect_to_peer_request_status", Many, One);
    DeclareRelation("connect_to_peer_request", "connect_to_peer_request_socket", One, One);
    DeclareRelation("connect_to_peer_request", "user", Many, One);
    DeclareRelation("connect_to_peer_request", "peer_connection_type", Many, One);
    DeclareRelation("connect_to_peer_request", "indirect_connect_to_peer_request", One, One);
    DeclareRelation("connect_to_peer_request_socket", "socket_creation_time", Many, One);
    DeclareRelation("indirect_connect_to_peer_request", "send_time", Many, One);
    DeclareRelation("connect_to_peer_request_socket", "user", Many, One);
    DeclareRelation("connect_to_peer_request_socket", "peer_connection_type", Many, One);
    DeclareRelation("connect_to_peer_request_socket", "is_obfuscated", Many, One);
    DeclareRelation("indirect_connect_to_peer_request", "user", Many, One);
    DeclareRelation("indirect_connect_to_peer_request", "peer_connection_type", Many, One);

    {
        PathNode* root = new PathNode(&d, "user");
        new PathNode(root, "user_address", Joined);
        new PathNode(root, "user_port", Joined);
        new PathNode(root, "user_obfuscated_port", Joined);
        d.addPathEventHandler(root,
                              new EventHandler<PeerMessenger, Item>(this, &PeerMessenger::OnUserAddress));
    }

    if (gp_server) {
        connect(gp_server, &Server::IndirectPeerConnectionFailure, this,
                &PeerMessenger::OnIndirectPeerConnectionFailure);
        // The brokering messages of the server: addresses and requests to connect to a user.
        connect(gp_server, &Server::UserAddressReceived, this,
                QOverload<QString, unsigned int, int, int>::of(&PeerMessenger::SetUserAddress));
        connect(gp_server, &Server::PeerConnectionRequested, this, &PeerMessenger::AddPeerConnectionRequest);
    }
    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this, &PeerMessenger::EveryHalfMinute);
    // The listeners are not opened in the constructor: the stored ports are not known until the
    // data is loaded.
    if (dataSaver)
        connect(dataSaver, &DataSaver::dataLoaded, this, &PeerMessenger::OnDataLoaded);

    // Request numbers drawn from this start again with a new messenger, unlike the transfer
    // request counter kept in the settings.
    m_nextToken = 0;
}

PeerMessenger::~PeerMessenger() {
    // Set before anything is torn down: the sockets deleted below run the PeerSocket destructor,
    // which would otherwise call back into ClearSocketData on a half-destroyed messenger.
    g_peerMessengerDeleted = true;
    m_socketBuffers.clear();
    // What the messenger allocated for its items goes with it: the activity times of open
    // messaging connections and the copies of queued messages.
    for (Item socket : g("peer_socket")) {
        Item time = socket.hasItem("last_activity_time");
        if (time.isNotNull()) {
            // The pointer is read first, then the item goes, then the object, so the store never
            // holds an item that points to a freed time.
            QDateTime* activity = time.asPtr<QDateTime>();
            time.remove();
            delete activity;
        }
    }
    for (Item message : g("unsent_message"))
        DeleteUnsentMessage(message);
    // The sockets it opened have no parent: those still its own (under way, waiting for a transfer
    // number, or not yet handed over) go with it.
    std::vector<PeerSocket*> own;
    // The sockets are gathered before they are deleted, because the PeerSocket destructor erases
    // from Live(), which must not happen while this loop walks it.
    for (PeerSocket* socket : PeerSocket::Live())
        if (socket->property("passed_off").toString() != "yes")
            own.push_back(socket);
    for (PeerSocket* socket : own) {
        // Deleting an open socket can still emit signals, and none of them may reach the messenger
        // now.
        QObject::disconnect(socket, nullptr, this, nullptr);
        delete socket;
    }
    // Sockets the listeners accepted die with them, after the members their close handlers use.
    for (QTcpServer* server : {&m_server, &m_obfuscatedServer})
        for (QTcpSocket* socket : server->findChildren<QTcpSocket*>())
            QObject::disconnect(socket, nullptr, this, nullptr);
    m_obfuscatedServer.close();
    m_server.close();
    // The constructor of another messenger overwrites this pointer, so it is cleared only if it
    // still points here.
    if (peerMessenger == this)
        peerMessenger = nullptr;
}

PeerSocket::PeerSocket() {
    Live().insert(this);
}

// The pointer serves ClearSocketData as a key and is not followed there, so the call works during
// destruction. Once the messenger is gone or going, its data is left alone.
PeerSocket::~PeerSocket() {
    Live().erase(this);
    if (peerMessenger && !g_peerMessengerDeleted)
        peerMessenger->ClearSocketData(this);
}

// A static inside the function exists from the first call on, so a socket can register itself
// whatever the order in which globals are set up.
std::unordered_set<PeerSocket*>& PeerSocket::Live() {
    static std::unordered_set<PeerSocket*> s_live;
    return s_live;
}

// ---- Listening ----

void PeerMessenger::OnDataLoaded() {
    if (SettingAsInt("listening_port") == 0) {
        const int port = s_portDraw();
        SetGlobal("listening_port", Value(port));
        SetGlobal("obfuscated_listening_port", Value(port + 1));
    }
    if (SettingAsInt("obfuscated_listening_port") == 0)
        SetGlobal("obfuscated_listening_port", Value(SettingAsInt("listening_port") + 1));
    // A port waiting in "new_listening_port" replaces both stored ports. The item is removed
    // afterwards, so it is applied once and does not override the settings at the next load.
    Item pending = GlobalSettingItem("new_listening_port");
    if (pending.isNotNull() && pending.hasItem("global_value").isNotNull()) {
        const int port = pending.hasItem("global_value").asInt();
        SetGlobal("listening_port", Value(port));
        SetGlobal("obfuscated_listening_port", Value(port + 1));
        pending.remove();
    }

    const bool plain = OpenListener(m_server, "listening_port", "listening");
    const bool obfuscated = OpenListener(m_obfuscatedServer, "obfuscated_listening_port", "obfuscated");
    // This slot can run again after a later load. Without the unique connection, one incoming
    // connection would then call the handler twice.
    connect(&m_server, &QTcpServer::newConnection, this, &PeerMessenger::OnNewConnection,
            Qt::UniqueConnection);
    connect(&m_obfuscatedServer, &QTcpServer::newConnection, this, &PeerMessenger::OnNewObfuscatedConnection,
            Qt::UniqueConnection);
    if ((!plain || !obfuscated) && !m_listeningFailureTold) {
        m_listeningFailureTold = true;
        emit ListeningFailed(!plain, !obfuscated);
    }
}

// Tries the stored port first and then up to seven drawn ones. The setting is rewritten only when
// a different port opened; if none opens, it keeps its value.
bool PeerMessenger::OpenListener(QTcpServer& io_server, const char* i_key, const char* i_kind) {
    // A later data load (an imported data file) keeps the ports that are open.
    if (io_server.isListening())
        return true;
    const int stored = SettingAsInt(i_key);
    int port = stored;
    for (int attempt = 0; attempt < kListenAttempts; ++attempt) {
        // A stored 70000 fails the range test without a call to listen, which would have been
        // given 4464 after the cut to 16 bits; the second round then draws a port.
        if (attempt > 0)
            port = s_portDraw();
        // Out of range, a port would be cut to 16 bits and another one opened than the one stored.
        if (port >= 1 && port <= kHighestPort &&
            io_server.listen(QHostAddress::Any, static_cast<quint16>(port))) {
            if (port != stored) {
                Log(kCategory, 1,
                    QString("Listening on %1 port %2 in place of port %3").arg(i_kind).arg(port).arg(stored),
                    Item());
                SetGlobal(i_key, Value(port));
            }
            return true;
        }
        // The listener's error text is used only if listen was called in this round; for a number
        // out of range it would describe something else.
        Log(kCategory, 1,
            QString("Cannot open the %1 port %2: %3")
                .arg(i_kind)
                .arg(port)
                .arg(port >= 1 && port <= kHighestPort ? io_server.errorString() : QString("not a port")),
            Item());
    }
    Log(kCategory, 1,
        QString("No %1 port could be opened in %2 attempts: other users cannot connect to this client there")
            .arg(i_kind)
            .arg(kListenAttempts),
        Item());
    return false;
}

int PeerMessenger::DrawPort() {
    // The system's source: two clients started in the same second must not draw alike.
    return kLowestDrawnPort + static_cast<int>(QRandomGenerator::system()->bounded(16382u));
}

void PeerMessenger::SetPortDraw(PortDraw ip_draw) {
    s_portDraw = ip_draw ? ip_draw : &PeerMessenger::DrawPort;
}

namespace {

void Accept(PeerMessenger* ip_messenger, QTcpServer& i_server, bool i_obfuscated) {
    QTcpSocket* socket = i_server.nextPendingConnection();
    if (!socket || !ip_messenger->AdmitAcceptedSocket(socket, i_obfuscated))
        return;
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    ip_messenger->ReadFromSocket(socket);
    ip_messenger->DisposeOfSocketOnFailure(socket);
    // This item marks a socket whose first message is still to come; the reading side tells by it
    // whether a body is an introduction or an ordinary peer message.
    Item item = d["uninitialized_socket"]->newItem(Value(socket));
    if (i_obfuscated)
        item.newItem("is_obfuscated");
}

} // namespace

void PeerMessenger::OnNewConnection() {
    Accept(this, m_server, false);
}

void PeerMessenger::OnNewObfuscatedConnection() {
    Accept(this, m_obfuscatedServer, true);
}

void PeerMessenger::OnConnectedToServer() {
    // Only ports that listen are announced; without a plain one the server is told none.
    const int port = m_server.isListening() ? m_server.serverPort() : 0;
    const int obfuscatedPort = m_obfuscatedServer.isListening() ? m_obfuscatedServer.serverPort() : 0;
    if (gp_server && port != 0)
        gp_server->SetWaitPort(port, obfuscatedPort);
    // The own user is recorded with the loopback address, so a connection to oneself stays on this
    // machine. A listener that is not open leaves port 0 here.
    Item self = d["user"]->item(GetGlobal("username").asString());
    self += d["user_address"]->item(Value(kLoopbackAddress));
    self += d["user_port"]->item(Value(port));
    self += d["user_obfuscated_port"]->item(Value(obfuscatedPort));
}

// ---- Sockets ----

void PeerMessenger::OnSocketError(QAbstractSocket::SocketError) {
    // sender() is set only while a signal is being delivered; in a direct call it is null and
    // nothing happens.
    if (QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender()))
        DisposeOfClosedSocket(socket);
}

void PeerMessenger::OnSocketClosed() {
    if (QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender()))
        DisposeOfClosedSocket(socket);
}

// When deferClose returns true it has taken the callback and disposal comes later; when it returns
// false nothing is pending and the socket is disposed of at once.
void PeerMessenger::DisposeOfClosedSocket(QTcpSocket* ip_socket) {
    // Frames the socket brought before it closed are handled first.
    if (!m_slicedReads.deferClose(ip_socket, [this, ip_socket] { DisposeOfSocket(ip_socket); }))
        DisposeOfSocket(ip_socket);
}

void PeerMessenger::ReadFromSocket(QTcpSocket* ip_socket) {
    // The messenger is the context object of the lambda, so the disconnect in
    // DisposeOfSocketInner, which names the messenger as receiver, removes this connection too.
    connect(ip_socket, &QTcpSocket::readyRead, this, [this, ip_socket] { ReadSocket(ip_socket); });
}

// One failure can raise both signals. Disposal cuts the socket's connections to the messenger, so
// the second does not start it again afterwards.
void PeerMessenger::DisposeOfSocketOnFailure(QTcpSocket* ip_socket) {
    connect(ip_socket, &QAbstractSocket::errorOccurred, this,
            [this, ip_socket](QAbstractSocket::SocketError) { DisposeOfClosedSocket(ip_socket); });
    connect(ip_socket, &QTcpSocket::disconnected, this,
            [this, ip_socket] { DisposeOfClosedSocket(ip_socket); });
}

// The inner step finds out what the socket was and tells the server if a request failed;
// ClearSocketData then sweeps up whatever is left under its key, including the kinds the inner
// step does not look for.
void PeerMessenger::DisposeOfSocket(QTcpSocket* ip_socket) {
    if (g_peerMessengerDeleted)
        return;
    AssertNoSocketOverlap(ip_socket);
    DisposeOfSocketInner(ip_socket);
    ClearSocketData(ip_socket);
}

void PeerMessenger::DisposeOfSocketInner(QTcpSocket* ip_socket) {
    // A socket that was handed over belongs to its receiver, so it is neither closed nor deleted
    // here, though its entries in the store are still looked up. For the others, the disconnect
    // precedes close(), which can emit disconnected and would enter disposal again. deleteLater is
    // needed because this may run inside a signal of the same socket.
    if (ip_socket->property("passed_off").toString() != "yes") {
        QObject::disconnect(ip_socket, nullptr, this, nullptr);
        ip_socket->close();
        ip_socket->deleteLater();
    }
    Log(kCategory, 1, "Disposing of socket", Item());

    const Value key(ip_socket);
    Item requestSocket = d["peer_connection_request_socket"]->hasItem(key);
    if (requestSocket.isNotNull()) {
        Log(kCategory, 2, "Identified as peer connection request socket", Item());
        Item request = requestSocket.hasItem("peer_connection_request");
        if (request.isNotNull()) {
            Log(kCategory, 2, "Request found, removing", Item());
            // The server is told before the request is removed, since the request number and the
            // user's name are read from it.
            if (gp_server)
                gp_server->SendCantConnectToPeer(request.hasItem("peer_connection_request_id").asUInt(),
                                                 request.hasItem("user").asString());
            request.remove();
            requestSocket.remove();
        } else {
            Log(kCategory, 2, "Request not found", Item());
        }
        return;
    }
    Item uninitialized = d["uninitialized_socket"]->hasItem(key);
    if (uninitialized.isNotNull()) {
        Log(kCategory, 2, "Identified as uninitialized socket", Item());
        uninitialized.remove();
        m_socketBuffers.erase(ip_socket);
        return;
    }
    Item peer = d["peer_socket"]->hasItem(key);
    if (peer.isNotNull()) {
        Log(kCategory, 2, "Identified as peer socket", Item());
        // Removing the item runs OnPeerSocketItemRemoved, which frees the activity time and drops
        // the socket's place in the opening order.
        peer.remove();
        m_socketBuffers.erase(ip_socket);
        return;
    }
    // A socket known only as a "connect_to_peer_request_socket" also ends here; ClearSocketData
    // removes its item.
    Log(kCategory, 2, "Socket not identified", Item());
}

// Also called from the PeerSocket destructor, so the socket may only be used as a key here. Its
// entry in m_introducingByAddress is left behind; UnintroducedSocketsFrom drops it once it finds
// no matching record.
void PeerMessenger::ClearSocketData(QTcpSocket* ip_socket) {
    const Value key(ip_socket);
    d["peer_connection_request_socket"]->hasItem(key).remove();
    d["uninitialized_socket"]->hasItem(key).remove();
    d["peer_socket"]->hasItem(key).remove();
    d["connect_to_peer_request_socket"]->hasItem(key).remove();
    m_socketBuffers.erase(ip_socket);
}

void PeerMessenger::AssertNoSocketOverlap(QTcpSocket*) {}

void PeerMessenger::HandOverSocket(QTcpSocket* ip_socket) {
    // This is QObject's disconnect: it removes the signal connections to any receiver and leaves
    // the network connection open. The new owner has to connect its own handlers after this.
    ip_socket->disconnect();
    ip_socket->setProperty("passed_off", "yes");
    auto record = m_socketBuffers.find(ip_socket);
    if (record == m_socketBuffers.end())
        return;
    // The reader that is inside this socket's message drops the record itself when it returns.
    if (ip_socket == mp_readingSocket)
        record->second.m_passedOff = true;
    else
        m_socketBuffers.erase(record);
}

PeerMessenger::SocketBufferInfo& PeerMessenger::SocketBuffer(QTcpSocket* ip_socket) {
    // A std::map keeps references valid while other sockets come and go, so the result may be held
    // until this socket's own record is erased.
    return m_socketBuffers[ip_socket];
}

bool PeerMessenger::HasSocketBuffer(QTcpSocket* ip_socket) const {
    return m_socketBuffers.count(ip_socket) != 0;
}

int PeerMessenger::UnintroducedSocketsFrom(quint32 i_address) const {
    int count = 0;
    // Entries are sorted by address and then by socket, and the null pointer sorts first, so this
    // lands on the first entry of the address and the loop ends at the next one.
    auto it = m_introducingByAddress.lower_bound({i_address, nullptr});
    while (it != m_introducingByAddress.end() && it->first == i_address) {
        const auto record = m_socketBuffers.find(it->second);
        // An entry counts only if its record exists, is still introducing and has the same
        // address; the last test catches a pointer value reused for a new socket. With three
        // entries, one of them already introduced, the result is 2 and the stale entry is erased.
        if (record != m_socketBuffers.end() && record->second.m_introducing &&
            record->second.m_peerAddress == i_address) {
            ++count;
            ++it;
        } else {
            it = m_introducingByAddress.erase(it);
        }
    }
    return count;
}

bool PeerMessenger::AdmitAcceptedSocket(QTcpSocket* ip_socket, bool i_obfuscated) {
    // An address without an IPv4 form becomes 0 here, so such peers are counted together.
    const quint32 address = ip_socket->peerAddress().toIPv4Address();
    // The count does not include the new socket yet: with 19 waiting it is admitted as the
    // twentieth, with 20 it is refused.
    if (UnintroducedSocketsFrom(address) >= kMaxUnintroducedPerAddress) {
        Log(kCategory, 1,
            QString("Refused connection from %1: %2 of its connections have not introduced themselves")
                .arg(QHostAddress(ip_socket->peerAddress().toIPv4Address()).toString())
                .arg(kMaxUnintroducedPerAddress),
            Item());
        // abort() drops the connection without waiting for output. No record, item or handler
        // exists for this socket yet, so nothing else has to be undone.
        ip_socket->abort();
        ip_socket->deleteLater();
        return false;
    }
    // The record and the entry by address are made together, because the count above accepts an
    // entry only when the record agrees with it. m_openedAt starts the time allowed for the
    // introduction.
    SocketBufferInfo& record = m_socketBuffers[ip_socket];
    record.m_obfuscated = i_obfuscated;
    record.m_introducing = true;
    record.m_openedAt = Clock::Now();
    record.m_peerAddress = address;
    m_introducingByAddress.emplace(address, ip_socket);
    return true;
}

void PeerMessenger::TouchSocketActivity(QTcpSocket* ip_socket) {
    Item time = d["peer_socket"]->hasItem(Value(ip_socket)).hasItem("last_activity_time");
    // The time is changed in place through the stored pointer, so the item and its relation to the
    // socket stay as they are.
    if (time.isNotNull())
        *time.asPtr<QDateTime>() = Clock::Now();
}

void PeerMessenger::OnPeerSocketItemAdded(Item i_item) {
    // The item holds a bare pointer, so this object must be freed by hand: in
    // OnPeerSocketItemRemoved, or in the messenger's destructor for connections still open then.
    QDateTime* activity = new QDateTime(Clock::Now());
    i_item += d["last_activity_time"]->item(Value(activity));
    // The counter is raised before use, so the first connection gets 1 and 0 stays free for
    // MessagingOpenOrder to return.
    m_messagingOpenOrder[i_item.asPtr<QTcpSocket>()] = ++m_nextMessagingOpenOrder;
}

quint64 PeerMessenger::MessagingOpenOrder(Item i_peerSocket) const {
    const auto found = m_messagingOpenOrder.find(i_peerSocket.asPtr<QTcpSocket>());
    // A socket without an entry gets 0 and so ranks as older than any recorded connection.
    return found == m_messagingOpenOrder.end() ? 0 : found->second;
}

void PeerMessenger::OnPeerSocketItemRemoved(Item i_item) {
    // Done before the early return below, so the entry goes even when no activity time is found; a
    // later socket at the same address in memory must not inherit this place.
    m_messagingOpenOrder.erase(i_item.asPtr<QTcpSocket>());
    Item time = i_item.hasItem("last_activity_time");
    if (time.isNull())
        return;
    QDateTime* activity = time.asPtr<QDateTime>();
    time.remove();
    delete activity;
}
