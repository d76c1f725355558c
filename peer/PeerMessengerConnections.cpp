/*
 * Opens, accepts and times out connections between peers. ConnectToUser starts two routes for each
 * attempt: a direct socket to the user, and a token sent through the server that lets the user
 * connect back to us. The first route to complete disposes of the attempt, and failure is
 * signalled only once neither route is left. Requests from others take the reverse path:
 * AddPeerConnectionRequest records them, a response socket returns their token, and
 * HandleFirstMessage reads what a newly accepted socket says first. The state lives in linked
 * items found by socket pointer or token, so a record must be linked before its socket connects
 * and removed before the socket is given away. EveryHalfMinute clears whatever has waited too
 * long.
 */
#include "peer/PeerMessenger.h"
#include "store/Clock.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/Type.h"

#include <QHostAddress>

#include <functional>
#include <iterator>
#include <set>
#include <vector>

namespace {

const char* const kCategory = "Peer Messenger";

// Qt::TextDate has no milliseconds, so a stored time is cut to the whole second and an age later
// worked out from it can be up to a second too large. That is small beside the lifetimes below,
// but this form does not suit short intervals.
Value NowValue() {
    return Value(Clock::Now().toString(Qt::TextDate));
}

// "obfuscated " before the word it qualifies, for an obfuscated connection.
QString Obf(bool i_obfuscated) {
    return i_obfuscated ? QStringLiteral("obfuscated ") : QString();
}

// A time that is missing or cannot be read as a date gives age 0, so such an item stays below
// every lifetime used here and is not expired.
qint64 AgeMs(Item i_time, const QDateTime& i_now) {
    const QDateTime then = i_time.asDateTime();
    return then.isValid() ? then.msecsTo(i_now) : 0;
}

// How long a queued message, an attempt to connect and an idle messaging connection live.
constexpr qint64 kUnsentMessageLifetimeMs = 300000;
// Used for the token, for our direct socket and for a socket opened to answer a relayed request.
// Ages are compared with it only during a sweep, so an item can outlive the 60 seconds until the
// next one.
constexpr qint64 kConnectAttemptLifetimeMs = 60000;
constexpr qint64 kIdleConnectionLifetimeMs = 120000;

// The age of an item by its time partner of the type.
std::function<qint64(Item)> AgeOf(const char* i_timeType, const QDateTime& i_now) {
    // The lambda keeps the pointer, not a copy of the text, so callers must pass a string that
    // outlives the returned function; the callers here pass literals. The time is copied, which
    // gives each item in a sweep the same reference time.
    return [i_timeType, i_now](Item i_item) { return AgeMs(i_item.hasItem(i_timeType), i_now); };
}

// Hands each item of the type that has reached the age to the handler. A handler may remove
// other items of the snapshot, so the values are taken first and each item is looked up again.
template <typename Age, typename Expire>
void ExpireItems(const char* i_type, Age i_age, qint64 i_lifetimeMs, Expire i_expire) {
    // An age equal to the lifetime is already due: with 60000, an item aged 60000 ms is taken and
    // one aged 59999 ms waits for the next sweep. A negative age is never due, which the idle test
    // in EveryHalfMinute uses.
    std::vector<Value> due;
    for (Item item : g(i_type))
        if (i_age(item) >= i_lifetimeMs)
            due.push_back(item.value());
    for (const Value& value : due) {
        Item item = d[i_type]->hasItem(value);
        if (item.isNotNull())
            i_expire(item);
    }
}

QString OwnUserName() {
    return GetGlobal("username").asString();
}

// Without a username setting nobody counts as the own user, not even an empty name; comparing the
// text alone could not tell a missing name from an empty one.
bool IsOwnUser(const QString& i_user) {
    const Item name = GetGlobal("username");
    return name.isNotNull() && name.asString() == i_user;
}

// The stored number is an IPv4 address in host byte order, as the QHostAddress constructor for
// integers expects.
QHostAddress AddressOf(Item i_user) {
    return QHostAddress(i_user.hasItem("user_address").asUInt());
}

} // namespace

// ---- Attempts ----

void PeerMessenger::ConnectToUser(QString i_user, const char* i_type) {
    // Starts both routes for one user and type. The types handled here are "P" for messaging, "F"
    // for files and "D" for DNet; the type decides who gets the socket once a route completes.
    Item user = d["user"]->item(i_user);
    Log(kCategory, 1,
        QString("Attempting peer connection of type %1 to user %2").arg(i_type, LogPart(i_user)), user);
    Item type = d["peer_connection_type"]->item(i_type);
    // One attempt per user and type: a second call while the first is pending does nothing, and
    // its caller learns the result from the first attempt's signals. Attempts of different types
    // to the same user can run side by side.
    if (!user.items("connect_to_peer_request").connected(type).empty()) {
        Log(kCategory, 2,
            "Connection attempt to same user of same type already in progress, not re-attempting.", user);
        return;
    }
    Item attempt = d["connect_to_peer_request"]->newItem();
    attempt += user;
    attempt += type;

    Log(kCategory, 2, "Also sending indirect connection request.", user);
    // The token is linked to the attempt before the direct socket is opened. A direct connection
    // that fails at once leads to InspectPeerConnectionRequest, which would find no other route
    // and give up the attempt if the token were not there yet.
    const unsigned int token = gp_server ? gp_server->SendIndirectConnectionRequest(i_user, i_type) : 0;
    Item indirect = d["indirect_connect_to_peer_request"]->item(Value(token));
    attempt += indirect;
    indirect += d["send_time"]->item(NowValue());
    indirect += user;
    indirect += type;

    // With no address on record the direct route waits: the status "getting_address" is what
    // OnUserAddress looks for to resume it. Meanwhile the token alone keeps the attempt alive, so
    // if it fails or expires first, the attempt ends as failed.
    if (user.isConnected("user_address")) {
        OpenDirectSocket(attempt, user, i_type);
    } else {
        Log(kCategory, 2, "User address not found, requesting address", user);
        if (gp_server)
            gp_server->GetUserAddress(i_user);
        attempt += d["connect_to_peer_request_status"]->item("getting_address");
    }
}

void PeerMessenger::RequestFileConnectionToUser(QString i_user) {
    ConnectToUser(i_user, "F");
}

void PeerMessenger::RequestDNetConnection(QString i_user) {
    ConnectToUser(i_user, "D");
}

void PeerMessenger::OpenDirectSocket(Item i_attempt, Item i_user, const QString& i_type) {
    bool obfuscated = false;
    const int port = GetUserPort(i_user, obfuscated);
    PeerSocket* socket = new PeerSocket;
    connect(socket, &QTcpSocket::connected, this, &PeerMessenger::OnConnectToPeerSocketConnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &PeerMessenger::OnConnectToPeerSocketError);
    i_attempt += d["connect_to_peer_request_status"]->item("connecting");
    Item item = d["connect_to_peer_request_socket"]->item(Value(socket));
    item += d["socket_creation_time"]->item(NowValue());
    item += i_user;
    item += d["peer_connection_type"]->item(i_type);
    if (obfuscated)
        item.newItem("is_obfuscated");
    i_attempt += item;
    // Last: an address that cannot be reached may report its error at once.
    socket->connectToHost(AddressOf(i_user), static_cast<quint16>(port), QIODevice::ReadWrite);
}

// ---- Addresses ----

void PeerMessenger::SetUserAddress(QString i_user, unsigned int i_address, int i_port) {
    // A port without an obfuscated one: whatever obfuscated port was recorded before is stale.
    SetUserAddress(i_user, i_address, i_port, 0);
}

void PeerMessenger::SetUserAddress(QString i_user, unsigned int i_address, int i_port, int i_obfuscatedPort) {
    // The own user's address is not recorded, so the name never gets a peer address through this
    // method.
    if (IsOwnUser(i_user))
        return;
    Item user = d["user"]->item(i_user);
    user += d["user_address"]->item(Value(i_address));
    user += d["user_port"]->item(Value(i_port));
    user += d["user_obfuscated_port"]->item(Value(i_obfuscatedPort));
}

int PeerMessenger::GetUserPort(Item i_user, bool& o_obfuscated) {
    const int obfuscatedPort = i_user.hasItem("user_obfuscated_port").asInt();
    const int port = i_user.hasItem("user_port").asInt();
    o_obfuscated = obfuscatedPort != 0;
    return o_obfuscated ? obfuscatedPort : port;
}

// Resumes the attempts that ConnectToUser left without an address. An attempt already connecting
// lacks the waiting status and is passed over, so it gets no second socket from here.
void PeerMessenger::OnUserAddress(Item i_user) {
    if (!i_user.isConnected("connect_to_peer_request"))
        return;
    Log(kCategory, 1, QString("User %1 address arrived").arg(LogPart(i_user.asString())), i_user);
    Item waiting = d["connect_to_peer_request_status"]->hasItem("getting_address");
    if (waiting.isNull())
        return;
    for (Item attempt : i_user.items("connect_to_peer_request").connected(waiting)) {
        const QString type = attempt.hasItem("peer_connection_type").asString();
        Log(kCategory, 2, QString("Attempting direct connection of type %1").arg(type), i_user);
        OpenDirectSocket(attempt, i_user, type);
    }
}

// ---- The direct route ----

void PeerMessenger::OnConnectToPeerSocketConnected() {
    // The direct route has succeeded: introduce ourselves, take the socket out of the attempt,
    // dispose of the attempt, then pass the socket on by type. Values needed later are read from
    // the item first, because the item is removed halfway.
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    Item item = d["connect_to_peer_request_socket"]->hasItem(Value(socket));
    // No record means that the attempt no longer knows this socket. Our slots are cut off before
    // it is closed, so that closing does not call back into them.
    if (item.isNull()) {
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
        return;
    }
    const bool obfuscated = item.isConnected("is_obfuscated");
    const QString type = item.hasItem("peer_connection_type").asString();
    Item user = item.hasItem("user");
    const QString userName = user.asString();
    // The multi-argument arg() fills in all the places in one pass, so a user name that itself
    // contains "%1" is logged as it is and not taken for a place to fill.
    Log(kCategory, 1,
        QString("Direct %1connection of type %2 to user %3 successful")
            .arg(Obf(obfuscated), type, LogPart(userName)),
        user);

    // The fields must keep the order in which HandleFirstMessage reads them in its nonzero branch:
    // direction 1, our name, the type, then a token. The token is 0 because this route has none,
    // but it must still be written, since the reader rejects a message without it.
    MemStream init;
    init.Write(static_cast<unsigned char>(1));
    init.Write(OwnUserName());
    init.Write(type);
    init.Write(0u);
    SendMessage(socket, init, obfuscated);

    // The connection attempt is over, so a later error must not reach OnConnectToPeerSocketError,
    // which would close and delete a socket that now belongs to someone else.
    QObject::disconnect(socket, &QAbstractSocket::errorOccurred, nullptr, nullptr);
    Item attempt = item.hasItem("connect_to_peer_request");
    // The item goes before the attempt is disposed of. DisposeOfPeerConnectionRequest aborts
    // whatever direct socket is still linked to the attempt, and that would be the one that has
    // just connected.
    item.remove();
    if (attempt.isNotNull())
        DisposeOfPeerConnectionRequest(attempt);

    // Only a messaging socket stays with this class. File and DNet sockets are handed over before
    // the signal, so that the listener receives a socket we have already let go of. An unknown
    // type has no taker and is aborted.
    if (type == "P") {
        ReadFromSocket(socket);
        DisposeOfSocketOnFailure(socket);
        OpenMessagingConnection(socket, user, obfuscated);
    } else if (type == "F") {
        HandOverSocket(socket);
        emit FileConnectionAccepted(userName, socket);
    } else if (type == "D") {
        HandOverSocket(socket);
        emit DNetConnectionAccepted(userName, socket);
    } else {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void PeerMessenger::OnConnectToPeerSocketError(QAbstractSocket::SocketError) {
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    // All signals are cut before closing, so the socket cannot report a second time. Deletion is
    // deferred because we are inside a signal of this very socket; below, its pointer serves only
    // as a key.
    socket->disconnect();
    socket->close();
    socket->deleteLater();
    Item item = d["connect_to_peer_request_socket"]->hasItem(Value(socket));
    if (item.isNotNull())
        EndFailedRoute(item, "Direct");
}

// ---- The indirect route ----

void PeerMessenger::OnIndirectPeerConnectionFailure(uint i_req) {
    // A token that has been answered or has expired has no item any more, so a late failure notice
    // for it is ignored.
    Item indirect = d["indirect_connect_to_peer_request"]->hasItem(Value(i_req));
    if (indirect.isNotNull())
        EndFailedRoute(indirect, "Indirect");
}

// One route of an attempt has failed: it goes, and the attempt is looked at again.
void PeerMessenger::EndFailedRoute(Item i_route, const char* i_kind) {
    Item user = i_route.hasItem("user");
    Log(kCategory, 1,
        QString("%1 connection of type %2 to user %3 failed")
            .arg(QLatin1String(i_kind), i_route.hasItem("peer_connection_type").asString(),
                 LogPart(user.asString())),
        user);
    // The attempt is fetched before the route is removed, as the route is the way to it. It is
    // null when the direct route has already won and only the token was left over; then there is
    // nothing to inspect and no failure to signal.
    Item attempt = i_route.hasItem("connect_to_peer_request");
    i_route.remove();
    if (attempt.isNotNull())
        InspectPeerConnectionRequest(attempt);
}

// Keeps the attempt while either route remains. If the direct socket fails after 2 seconds, the
// token still holds the attempt; when the token expires later, neither is left, and the attempt is
// removed with a single ConnectionToUserFailed. The name and type are copied first because the
// signal needs them after the removal.
void PeerMessenger::InspectPeerConnectionRequest(Item i_attempt) {
    Item user = i_attempt.hasItem("user");
    const QString type = i_attempt.hasItem("peer_connection_type").asString();
    Log(kCategory, 1,
        QString("Inspecting peer connection request of type %1 to user %2 for possible removal.")
            .arg(type, LogPart(user.asString())),
        user);
    if (i_attempt.isConnected("connect_to_peer_request_socket")) {
        Log(kCategory, 2, "Socket found. Not removing request.", user);
    } else if (i_attempt.isConnected("indirect_connect_to_peer_request")) {
        Log(kCategory, 2, "Indirect request found. Not removing request.", user);
    } else {
        Log(kCategory, 2, "Neither socket nor indirect request found. Removing.", user);
        const QString userName = user.asString();
        // Gone before the signal, so a listener that tries again starts a fresh attempt.
        i_attempt.remove();
        emit ConnectionToUserFailed(userName, type);
    }
}

// Ends an attempt that has succeeded, so no failure is signalled. The caller must first remove the
// item of the route that won; here a linked direct socket is taken to be the loser.
void PeerMessenger::DisposeOfPeerConnectionRequest(Item i_attempt) {
    Item user = i_attempt.hasItem("user");
    Log(kCategory, 1,
        QString("Disposing of peer connection request of type %1 to user %2")
            .arg(i_attempt.hasItem("peer_connection_type").asString(), LogPart(user.asString())),
        user);
    // A direct socket still connecting has sent nothing, so nobody has taken it as a connection:
    // it can go. The token stays until it expires: the user may already have made its relayed
    // socket a messaging connection, and an answer sent there must not be lost.
    Item direct = i_attempt.hasItem("connect_to_peer_request_socket");
    if (direct.isNotNull()) {
        // The pointer is read before its item is removed, and the signals are cut before the
        // abort, so the abort is not handled as a failed route of the attempt.
        QTcpSocket* socket = direct.asPtr<QTcpSocket>();
        direct.remove();
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
    i_attempt.remove();
}

// ---- Requests relayed by the server ----

void PeerMessenger::AddPeerConnectionRequest(QString i_user, QString i_type, unsigned int i_address,
                                             int i_port, unsigned int i_token, int i_obfuscatedPort) {
    // The address first: the request is served as soon as it is complete, and it must be served
    // at the address that came with it, not at one recorded earlier.
    SetUserAddress(i_user, i_address, i_port, i_obfuscatedPort);
    // The token and type are linked before the user. Both are read back from the request once the
    // response socket connects: the token is the answer, the type decides what becomes of the
    // socket.
    Item request = d["peer_connection_request"]->newItem();
    request += d["peer_connection_request_id"]->item(Value(i_token));
    request += d["peer_connection_type"]->item(i_type);
    request += d["user"]->item(i_user);
}

void PeerMessenger::OnPeerConnectionRequest(Item i_request) {
    // A request that already has a socket is being served; a repeated call must not open another
    // one for the same token.
    if (i_request.isConnected("peer_connection_request_socket"))
        return;
    Item user = i_request.hasItem("user");
    bool obfuscated = false;
    const int port = GetUserPort(user, obfuscated);
    PeerSocket* socket = new PeerSocket;
    if (obfuscated)
        i_request.newItem("is_obfuscated");
    connect(socket, &QTcpSocket::connected, this, &PeerMessenger::OnIndirectResponseSocketConnected);
    DisposeOfSocketOnFailure(socket);
    // The item and the failure handling are in place before connectToHost, since an unreachable
    // address may report its error at once. The creation time lets the sweep end a connection
    // attempt that never gets an answer.
    Item item = d["peer_connection_request_socket"]->newItem(Value(socket));
    i_request += item;
    item += d["socket_creation_time"]->item(NowValue());
    Log(kCategory, 1,
        QString("Indirect %1peer connection requested from user %2")
            .arg(Obf(obfuscated), LogPart(user.asString())),
        user);
    socket->connectToHost(AddressOf(user), static_cast<quint16>(port), QIODevice::ReadWrite);
}

void PeerMessenger::OnIndirectResponseSocketConnected() {
    // Answers a relayed request over the socket we opened for it. The other side takes this as the
    // indirect route of its own attempt.
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    Item item = d["peer_connection_request_socket"]->hasItem(Value(socket));
    Item request = item.hasItem("peer_connection_request");
    if (request.isNull()) {
        DisposeOfSocket(socket);
        return;
    }
    const bool obfuscated = request.isConnected("is_obfuscated");
    Item user = request.hasItem("user");
    const QString userName = user.asString();
    const QString type = request.hasItem("peer_connection_type").asString();

    // Direction 0 and the token are the whole answer, in the order HandleFirstMessage reads them.
    // For token 77 we send 0 and 77, and the other side finds user and type under its own record
    // of 77.
    MemStream answer;
    answer.Write(static_cast<unsigned char>(0));
    answer.Write(request.hasItem("peer_connection_request_id").asUInt());
    SendMessage(socket, answer, obfuscated);
    // Without this item the sweep no longer sees the socket as one still connecting; left in
    // place, it would be aborted after a minute despite being connected.
    item.remove();
    Log(kCategory, 1,
        QString("Response %1connection to indirect request from %2, type %3 opened")
            .arg(Obf(obfuscated), LogPart(userName), type),
        user);
    request.remove();

    // DisposeOfSocketOnFailure was already called when this socket was created, so unlike the
    // direct route this branch does not call it again.
    if (type == "P") {
        ReadFromSocket(socket);
        OpenMessagingConnection(socket, user, obfuscated);
    } else if (type == "F") {
        ReadFromSocket(socket);
        // A file socket still owes us its transfer number, so it stays in the introduction phase.
        // It needs a valid opening time, or ExpireUnintroducedSockets would pass it over, and the
        // peer address is stored before indexing, because the sweep drops index entries whose
        // address differs from the record's.
        SocketBufferInfo& record = SocketBuffer(socket);
        record.m_obfuscated = obfuscated;
        record.m_awaitingTransferNumber = true;
        record.m_user = userName;
        record.m_introducing = true;
        record.m_openedAt = Clock::Now();
        record.m_peerAddress = socket->peerAddress().toIPv4Address();
        m_introducingByAddress.emplace(record.m_peerAddress, socket);
    } else if (type == "D") {
        // Like every other "D" socket: one owner from here on.
        HandOverSocket(socket);
        emit DNetConnectionRequested(userName, socket);
    } else {
        // Nobody would read it: close it rather than let it fill up.
        DisposeOfSocket(socket);
    }
}

// ---- The first message of an accepted socket ----

bool PeerMessenger::HandleFirstMessage(QTcpSocket* ip_socket, MemStream i_message) {
    Log(kCategory, 1,
        QString("HandleMessage on uninitialized socket: 0x%1")
            .arg(static_cast<qulonglong>(reinterpret_cast<quintptr>(ip_socket)), 0, 16),
        Item());
    Item uninitialized = d["uninitialized_socket"]->hasItem(Value(ip_socket));
    const bool obfuscated = uninitialized.isConnected("is_obfuscated");
    uninitialized.remove();

    bool ok = false;
    unsigned char direction = 0;
    if (!i_message.Read(direction)) {
        Log(kCategory, 1,
            QString("Failed to read direction from new %1peer connection. message parameters: read index=%2, "
                    "write index=%3")
                .arg(Obf(obfuscated))
                .arg(i_message.GetReadIndex())
                .arg(i_message.GetWriteIndex()),
            Item());
    } else if (direction != 0) {
        QString userName;
        QString type;
        quint32 token = 0;
        // All three fields must be readable, or the socket is refused. The token has no use in
        // this branch but is part of the message.
        if (i_message.Read(userName) && i_message.Read(type) && i_message.Read(token)) {
            Item user = ClaimedUser(userName);
            ok = true;
            if (type == "P") {
                Log(kCategory, 1,
                    QString("Accepted %1messaging connection to user %2")
                        .arg(Obf(obfuscated), LogPart(userName)),
                    user);
                OpenMessagingConnection(ip_socket, user, obfuscated);
            } else if (type == "F") {
                Log(kCategory, 1,
                    QString("Accepted %1file connection to user %2").arg(Obf(obfuscated), LogPart(userName)),
                    user);
                // The transfer number comes in a later message, so the socket is kept with a mark
                // instead of being handed over. The name stored here also keeps
                // ForgetUnreferencedClaimedUsers from dropping the user in the meantime.
                SocketBufferInfo& record = SocketBuffer(ip_socket);
                record.m_awaitingTransferNumber = true;
                record.m_user = userName;
            } else if (type == "D") {
                Log(kCategory, 1,
                    QString("Accepted %1DNet connection to user %2").arg(Obf(obfuscated), LogPart(userName)),
                    user);
                HandOverSocket(ip_socket);
                emit DNetConnectionRequested(userName, ip_socket);
            } else {
                // The user may have been created for this name just above; with nothing else
                // referring to it, a later sweep forgets it again.
                ok = false;
            }
            if (ok)
                Log(kCategory, 1,
                    QString("Peer %1connection of type %2 opened from user %3")
                        .arg(Obf(obfuscated), type, LogPart(userName)),
                    user);
        }
    } else {
        quint32 token = 0;
        if (!i_message.Read(token)) {
            Log(kCategory, 1,
                QString("Failed to read req from %1indirect peer connection").arg(Obf(obfuscated)), Item());
        } else {
            // The message carries just the token; user and type come from the record made when we
            // sent the request.
            Item indirect = d["indirect_connect_to_peer_request"]->hasItem(Value(token));
            if (indirect.isNull()) {
                Log(kCategory, 1,
                    QString("Req sent on %1indirect peer connection not found").arg(Obf(obfuscated)), Item());
            } else {
                Item user = indirect.hasItem("user");
                const QString userName = user.asString();
                const QString type = indirect.hasItem("peer_connection_type").asString();
                Item attempt = indirect.hasItem("connect_to_peer_request");
                // A token works once: a second socket bringing the same one finds nothing.
                // Removing it first also means that the attempt is then disposed of with only its
                // direct socket left to abort.
                indirect.remove();
                if (attempt.isNotNull())
                    DisposeOfPeerConnectionRequest(attempt);
                Log(kCategory, 1,
                    QString("Found req, accepted %1indirect connection to user %2, connection type %3")
                        .arg(Obf(obfuscated), LogPart(userName), type),
                    user);
                ok = true;
                // A null attempt means the direct route finished first and the token merely had
                // not expired. A messaging socket is still accepted then, as a further connection
                // to the same user.
                if (attempt.isNull() && type != "P") {
                    // The attempt was won by the direct route: a second file or distributed
                    // socket would have no one to take it.
                    Log(kCategory, 1,
                        QString("Indirect %1connection of type %2 to user %3 came after the direct one")
                            .arg(Obf(obfuscated), type, LogPart(userName)),
                        user);
                    ok = false;
                } else if (type == "P") {
                    OpenMessagingConnection(ip_socket, user, obfuscated);
                } else if (type == "F") {
                    HandOverSocket(ip_socket);
                    emit FileConnectionAccepted(userName, ip_socket);
                } else if (type == "D") {
                    HandOverSocket(ip_socket);
                    emit DNetConnectionAccepted(userName, ip_socket);
                } else {
                    ok = false;
                }
            }
        }
    }
    if (!ok) {
        Log(kCategory, 1,
            QString("Failure initializing %1peer connection, disposing of socket").arg(Obf(obfuscated)),
            Item());
        return false;
    }
    // Introduced; a file connection still owes its transfer number.
    auto record = m_socketBuffers.find(ip_socket);
    // The record may be missing, for instance for a socket handed over above, so it is looked up
    // and not created. While the transfer number is awaited the introduction mark stays, and with
    // it the time limit.
    if (record != m_socketBuffers.end() && !record->second.m_awaitingTransferNumber)
        record->second.m_introducing = false;
    return true;
}

void PeerMessenger::OpenMessagingConnection(QTcpSocket* ip_socket, Item i_user, bool i_obfuscated) {
    Item item = d["peer_socket"]->newItem(Value(ip_socket));
    item += i_user;
    item += d["connection_open_time"]->item(NowValue());
    if (i_obfuscated)
        item.newItem("is_obfuscated");
    SendUnsentMessages(i_user.asString());
}

// ---- The half-minute sweep ----

void PeerMessenger::EveryHalfMinute() {
    const QDateTime now = Clock::Now();

    // One reference time serves the whole sweep, so items stamped together are judged alike.
    ExpireItems("unsent_message", AgeOf("send_time", now), kUnsentMessageLifetimeMs,
                [this](Item i_message) { DeleteUnsentMessage(i_message); });

    // Tokens are swept before direct sockets. When both routes of an attempt are due in one sweep,
    // the first inspection still finds the socket and keeps the attempt; the second finds nothing,
    // so failure is signalled exactly once.
    ExpireItems(
        "indirect_connect_to_peer_request", AgeOf("send_time", now), kConnectAttemptLifetimeMs,
        [this](Item i_indirect) {
            Item user = i_indirect.hasItem("user");
            Log(kCategory, 1,
                QString("Indirect connection request of type %1 to %2 expired, removing.")
                    .arg(i_indirect.hasItem("peer_connection_type").asString(), LogPart(user.asString())),
                user);
            Item attempt = i_indirect.hasItem("connect_to_peer_request");
            i_indirect.remove();
            if (attempt.isNotNull())
                InspectPeerConnectionRequest(attempt);
        });

    ExpireItems("connect_to_peer_request_socket", AgeOf("socket_creation_time", now),
                kConnectAttemptLifetimeMs, [this](Item i_item) {
                    QTcpSocket* socket = i_item.asPtr<QTcpSocket>();
                    Item user = i_item.hasItem("user");
                    Log(kCategory, 1,
                        QString("Direct connection attempt of type %1 to %2 timed out, closing.")
                            .arg(i_item.hasItem("peer_connection_type").asString(), LogPart(user.asString())),
                        user);
                    Item attempt = i_item.hasItem("connect_to_peer_request");
                    // The item must be gone before the attempt is inspected, or the inspection
                    // would find a socket and keep an attempt that has no route left.
                    i_item.remove();
                    // Still looking up or connecting: close() alone would leave it pending.
                    socket->disconnect();
                    socket->abort();
                    socket->deleteLater();
                    if (attempt.isNotNull())
                        InspectPeerConnectionRequest(attempt);
                });

    ExpireItems(
        "peer_connection_request_socket", AgeOf("socket_creation_time", now), kConnectAttemptLifetimeMs,
        [this](Item i_item) {
            QTcpSocket* socket = i_item.asPtr<QTcpSocket>();
            Item request = i_item.hasItem("peer_connection_request");
            Item user = request.hasItem("user");
            Log(kCategory, 1,
                QString("Indirect connection attempt of type %1 to %2 timed out, closing.")
                    .arg(request.hasItem("peer_connection_type").asString(), LogPart(user.asString())),
                user);
            // A socket that never connected signals neither close nor error when closed, so
            // it is disposed of here: the server hears that we cannot connect, and the
            // request goes.
            QObject::disconnect(socket, nullptr, this, nullptr);
            socket->abort();
            DisposeOfSocket(socket);
        });

    // A connection with no recorded activity gives -1 and is never due. Otherwise it is due from
    // 120000 ms after the last activity, however long it has been open.
    const auto idle = [now](Item i_item) {
        const Item time = i_item.hasItem("last_activity_time");
        return time.isNull() ? qint64(-1) : time.asPtr<QDateTime>()->msecsTo(now);
    };
    // Sockets go before names: disposing of one that never introduced itself drops its record, and
    // a name held only by that record can then be forgotten in the same sweep.
    ExpireUnintroducedSockets(now);
    ForgetUnreferencedClaimedUsers();

    ExpireItems("peer_socket", idle, kIdleConnectionLifetimeMs, [](Item i_item) {
        Log(kCategory, 1,
            QString("Peer connection to user %1 expired, closing.")
                .arg(LogPart(i_item.hasItem("user").asString())),
            i_item.hasItem("user"));
        // close() still lets data already written go out before disconnecting, which abort() would
        // throw away.
        i_item.asPtr<QTcpSocket>()->close();
    });
}

void PeerMessenger::ExpireUnintroducedSockets(const QDateTime& i_now) {
    // The sockets are collected first because DisposeOfSocket changes m_socketBuffers, which must
    // not happen while iterating over it. Records without a valid opening time are left alone.
    std::vector<QTcpSocket*> due;
    for (const auto& entry : m_socketBuffers)
        if (entry.second.m_introducing && entry.second.m_openedAt.isValid() &&
            entry.second.m_openedAt.msecsTo(i_now) >= kIntroductionLifetimeMs)
            due.push_back(entry.first);
    for (QTcpSocket* socket : due) {
        // A socket closed by an earlier one's disposal is gone from the records by now.
        if (m_socketBuffers.count(socket) == 0)
            continue;
        Log(kCategory, 1,
            QString("Connection from %1 did not introduce itself within %2 seconds, closing.")
                .arg(QHostAddress(socket->peerAddress().toIPv4Address()).toString())
                .arg(kIntroductionLifetimeMs / 1000),
            Item());
        DisposeOfSocket(socket);
    }
    // The index keeps what the records no longer mark, for addresses not looked up since.
    for (auto it = m_introducingByAddress.begin(); it != m_introducingByAddress.end();) {
        const auto record = m_socketBuffers.find(it->second);
        // An entry stays only if its socket has a record that is still introducing itself under
        // the same address. Comparing the address as well drops an entry whose pointer now belongs
        // to a record for another peer.
        const bool marked = record != m_socketBuffers.end() && record->second.m_introducing &&
                            record->second.m_peerAddress == it->first;
        it = marked ? std::next(it) : m_introducingByAddress.erase(it);
    }
}

// Returns the user a peer names, noting the name in m_claimedUsers only if the user had to be
// created. Users known before are therefore never candidates for removal by the sweep.
Item PeerMessenger::ClaimedUser(const QString& i_name) {
    Item user = d["user"]->hasItem(Value(i_name));
    if (user.isNotNull())
        return user;
    m_claimedUsers.insert(i_name);
    return d["user"]->item(Value(i_name));
}

// Removes users that exist only because a peer named them, so that connections which come and go
// do not leave names behind for good.
void PeerMessenger::ForgetUnreferencedClaimedUsers() {
    // A file connection still waiting for its transfer number holds its user by name only.
    std::set<QString> waiting;
    for (const auto& entry : m_socketBuffers)
        if (!entry.second.m_user.isEmpty())
            waiting.insert(entry.second.m_user);
    for (auto it = m_claimedUsers.begin(); it != m_claimedUsers.end();) {
        Item user = d["user"]->hasItem(Value(*it));
        // The user was removed elsewhere, so the name no longer needs watching.
        if (user.isNull()) {
            it = m_claimedUsers.erase(it);
            continue;
        }
        // The address and ports we record for the name do not keep it; anything else does.
        bool referenced = waiting.count(*it) != 0;
        // A user with just an address and ports is forgotten, while one that also has, say, an
        // open messaging connection is kept.
        for (const auto& partners : user.body()->connections) {
            const std::string& type = partners.first->name();
            if (type != "user_address" && type != "user_port" && type != "user_obfuscated_port")
                referenced = true;
        }
        if (referenced) {
            // The name stays on the list, so the user is examined again in later sweeps and can go
            // once the last reference has disappeared.
            ++it;
            continue;
        }
        Log(kCategory, 2,
            QString("Forgetting user %1, whom a peer named and nothing refers to").arg(LogPart(*it)), Item());
        user.remove();
        it = m_claimedUsers.erase(it);
    }
}
