/*
 * Runs a small message server on a local TCP port: onNewConnection() gives each accepted socket a
 * Client record, and onReadyRead() cuts that client's bytes into frames, lets broker() act on them
 * when brokering is on, records them and then sends scripted replies. Records live in m_clients
 * from accept to disconnect, while mp_client follows the newest connection for the calls that take
 * no name. Everything runs from the event loop, so the wait functions make progress by spinning it
 * and polling the recorded state. Rooms, presence and private messages all find their recipients
 * by login name through clientNamed(), which sees connected clients only.
 */
#include "support/TestServer.h"

#include "support/WireBytes.h"

#include "store/MemStream.h"

#include <QDateTime>
#include <QHostAddress>
#include <QTest>
#include <QtEndian>

namespace {

// The client never sends frames this large; anything above is a broken stream.
const quint32 kLargestFrame = 16 * 1024 * 1024;

// The codes the brokering looks at.
const quint32 kLogin = 1;
const quint32 kSetWaitPort = 2;
const quint32 kGetPeerAddress = 3;
const quint32 kAddUser = 5;
const quint32 kRemoveUser = 6;
const quint32 kGetUserStatus = 7;
const quint32 kSayChatroom = 13;
const quint32 kJoinRoom = 14;
const quint32 kLeaveRoom = 15;
const quint32 kUserJoinedRoom = 16;
const quint32 kUserLeftRoom = 17;
const quint32 kConnectToPeer = 18;
const quint32 kMessageUser = 22;
const quint32 kFileSearch = 26;
const quint32 kWishListSearch = 103;
const quint32 kGetUserStats = 36;
const quint32 kRoomList = 64;
const quint32 kRoomTickerAdded = 114;
const quint32 kSetTicker = 116;
const quint32 kCantConnectToPeer = 1001;

} // namespace

// The length counts the code's 4 bytes and the payload but not itself, so an empty payload gives
// length 4 and a frame of 8 bytes.
QByteArray TestServer::Frame::bytes() const {
    return WireBytes().u32(static_cast<quint32>(payload.size() + 4)).u32(code).raw(payload);
}

TestServer::TestServer(QObject* ip_parent) : QObject(ip_parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &TestServer::onNewConnection);
}

TestServer::~TestServer() {
    // The signals are cut before the abort: abort() can emit disconnected at once, and its handler
    // would erase from m_clients while this loop walks it.
    for (const auto& client : m_clients)
        if (client->socket) {
            client->socket->disconnect(this);
            client->socket->abort();
        }
}

bool TestServer::listen(quint16 i_port) {
    return m_server.listen(QHostAddress::LocalHost, i_port);
}

QList<quint32> TestServer::codes() const {
    QList<quint32> result;
    for (const Frame& frame : m_frames)
        result.append(frame.code);
    return result;
}

QList<TestServer::Frame> TestServer::framesOf(quint32 i_code) const {
    QList<Frame> result;
    for (const Frame& frame : m_frames)
        if (frame.code == i_code)
            result.append(frame);
    return result;
}

// The QPointer turns null only when the socket is deleted, which deleteLater() delays, so the
// state is checked as well.
bool TestServer::hasClient() const {
    return mp_client && mp_client->state() == QAbstractSocket::ConnectedState;
}

// The count is a running total that includes connections since replaced or dropped, but the newest
// one must also still be up for the wait to succeed.
bool TestServer::waitForConnection(int i_count, int i_timeoutMs) {
    return QTest::qWaitFor([&] { return m_connections >= i_count && hasClient(); }, i_timeoutMs);
}

// Counts what m_frames holds now, so clearFrames() starts the count again from zero.
bool TestServer::waitForFrames(int i_count, int i_timeoutMs) {
    return QTest::qWaitFor([&] { return m_frames.size() >= i_count; }, i_timeoutMs);
}

// A frame of the code recorded before the call satisfies this at once; call clearFrames() first to
// wait for a fresh one.
bool TestServer::waitForCode(quint32 i_code, int i_timeoutMs) {
    return QTest::qWaitFor([&] { return !framesOf(i_code).isEmpty(); }, i_timeoutMs);
}

// Succeeds immediately when nobody has connected yet.
bool TestServer::waitForClientGone(int i_timeoutMs) {
    return QTest::qWaitFor([&] { return !hasClient(); }, i_timeoutMs);
}

// The name is looked up again at each poll, so the client may connect and log in after the call.
// Both the name and toldPorts are set in broker(), so without brokering this can't succeed for a
// named user.
bool TestServer::waitForListening(const QString& i_user, int i_timeoutMs) {
    return QTest::qWaitFor(
        [&] {
            const Client* client = clientNamed(i_user);
            return client && client->toldPorts;
        },
        i_timeoutMs);
}

void TestServer::send(quint32 i_code, const QByteArray& i_payload) {
    sendFrame(mp_client, i_code, i_payload);
}

// With nobody connected under the name the frame is silently dropped; the room and refusal relays
// rely on this for members or askers who have gone.
void TestServer::sendTo(const QString& i_user, quint32 i_code, const QByteArray& i_payload) {
    if (const Client* client = clientNamed(i_user))
        sendFrame(client->socket, i_code, i_payload);
}

void TestServer::sendRaw(const QByteArray& i_bytes) {
    if (!mp_client)
        return;
    mp_client->write(i_bytes);
    mp_client->flush();
}

void TestServer::sendFrame(QTcpSocket* ip_socket, quint32 i_code, const QByteArray& i_payload) {
    if (!ip_socket)
        return;
    Frame frame;
    frame.code = i_code;
    frame.payload = i_payload;
    ip_socket->write(frame.bytes());
    ip_socket->flush();
}

// One reply is kept per code, and setting another replaces it. The reply goes out after whatever
// broker() sent for the same frame.
void TestServer::setReply(quint32 i_onCode, quint32 i_replyCode, const QByteArray& i_replyPayload) {
    m_replies.insert(i_onCode, qMakePair(i_replyCode, i_replyPayload));
}

// Unlike abort(), this lets data already written go out before the connection closes; the cleanup
// then follows from the disconnected handler.
void TestServer::dropConnection() {
    if (mp_client)
        mp_client->disconnectFromHost();
}

void TestServer::dropClient(const QString& i_user) {
    if (const Client* client = clientNamed(i_user))
        client->socket->disconnectFromHost();
}

void TestServer::setAdvertisedPorts(const QString& i_user, qint32 i_port, qint32 i_obfuscatedPort) {
    Ports ports;
    ports.port = i_port;
    ports.obfuscatedPort = i_obfuscatedPort;
    m_advertised.insert(i_user, ports);
}

// Kept already encoded, so the same 20 bytes can be copied unchanged into statistics replies, join
// answers and join notices.
void TestServer::setUserStats(const QString& i_user, qint32 i_averageSpeed, qint64 i_uploads, qint32 i_files,
                              qint32 i_folders) {
    m_userStats.insert(i_user, WireBytes().i32(i_averageSpeed).i64(i_uploads).i32(i_files).i32(i_folders));
}

void TestServer::setRoomOwner(const QString& i_room, const QString& i_owner, const QStringList& i_operators) {
    m_roomOwners.insert(i_room, qMakePair(i_owner, i_operators));
}

QByteArray TestServer::joinAnswer(const QString& i_room, const QStringList& i_members) const {
    // An unknown user has zero statistics: 20 bytes of a speed, two counts and a file count.
    const QByteArray noStats = WireBytes().i32(0).i64(0).i32(0).i32(0);
    // The answer is a set of parallel lists, each with its own count, where the n-th entry of each
    // belongs to the n-th member. A room of two thus writes the count 2 five times: before the
    // names, statuses, statistics, a zero for each member, and countries.
    WireBytes answer = WireBytes().text(i_room).u32(static_cast<quint32>(i_members.size()));
    for (const QString& member : i_members)
        answer.text(member);
    answer.u32(static_cast<quint32>(i_members.size()));
    for (int i = 0; i < i_members.size(); ++i)
        answer.i32(kOnline);
    answer.u32(static_cast<quint32>(i_members.size()));
    for (const QString& member : i_members)
        answer.raw(m_userStats.value(member, noStats));
    answer.u32(static_cast<quint32>(i_members.size()));
    for (int i = 0; i < i_members.size(); ++i)
        answer.i32(0);
    answer.u32(static_cast<quint32>(i_members.size()));
    for (const QString& member : i_members)
        answer.text(m_countries.value(member));
    // With no owner set nothing at all is appended, not even an empty name, so the answer ends
    // after the countries.
    const auto owner = m_roomOwners.constFind(i_room);
    if (owner != m_roomOwners.constEnd()) {
        answer.text(owner->first).u32(static_cast<quint32>(owner->second.size()));
        for (const QString& name : owner->second)
            answer.text(name);
    }
    return answer;
}

// Carries the same values as one member's entries in joinAnswer(), but side by side and without
// counts, since it is about a single user.
QByteArray TestServer::userJoinedRoom(const QString& i_room, const QString& i_user) const {
    const QByteArray noStats = WireBytes().i32(0).i64(0).i32(0).i32(0);
    return WireBytes()
        .text(i_room)
        .text(i_user)
        .u32(kOnline)
        .raw(m_userStats.value(i_user, noStats))
        .u32(0)
        .text(m_countries.value(i_user));
}

void TestServer::sendToRoom(const QString& i_room, quint32 i_code, const QByteArray& i_payload,
                            const QString& i_except) {
    // value() returns a copy of the member list, so the loop does not walk the list stored in
    // m_rooms.
    for (const QString& member : m_rooms.value(i_room))
        if (member != i_except)
            sendTo(member, i_code, i_payload);
}

void TestServer::leaveRooms(const QString& i_user) {
    // The user is taken out before the notice is sent, so it reaches the remaining members only. A
    // room left empty stays in m_rooms and is still listed, with a count of 0.
    for (auto room = m_rooms.begin(); room != m_rooms.end(); ++room)
        if (room->removeAll(i_user) > 0)
            sendToRoom(room.key(), kUserLeftRoom, WireBytes().text(room.key()).text(i_user));
}

QByteArray TestServer::LoginAccepted(bool i_supporter) {
    return WireBytes()
        .u8(1)
        .str("Welcome")
        .u32(0x0100007f)
        .str("0123456789abcdef0123456789abcdef")
        .u8(i_supporter ? 1 : 0);
}

QByteArray TestServer::LoginRefused(const QByteArray& i_reason) {
    return WireBytes().u8(0).str(i_reason);
}

// The pointer is borrowed from m_clients and stays good until forget() erases that record; other
// clients coming or going do not move it, as each record is allocated separately.
TestServer::Client* TestServer::clientOf(QTcpSocket* ip_socket) const {
    for (const auto& client : m_clients)
        if (client->socket == ip_socket)
            return client.get();
    return nullptr;
}

TestServer::Client* TestServer::clientNamed(const QString& i_user) const {
    // The newest login of a name is the one that counts, as on the real server.
    for (auto it = m_clients.rbegin(); it != m_clients.rend(); ++it)
        if ((*it)->user == i_user && (*it)->socket &&
            (*it)->socket->state() == QAbstractSocket::ConnectedState)
            return it->get();
    return nullptr;
}

// Erasing destroys the Client, so pointers and references to it must not be used afterwards. The
// loop returns at once because the erase also invalidates its iterator.
void TestServer::forget(QTcpSocket* ip_socket) {
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it)
        if ((*it)->socket == ip_socket) {
            m_clients.erase(it);
            return;
        }
}

void TestServer::onNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Without brokering there is one client at a time: a new one replaces the old.
        if (!m_brokering && mp_client) {
            // Cutting the signals first keeps the disconnected handler from running for the old
            // client, so clientDisconnected is not emitted for a replaced one. Its work, deleting
            // the socket and forgetting the record, is therefore done here by hand.
            QTcpSocket* old = mp_client;
            old->disconnect(this);
            old->abort();
            old->deleteLater();
            forget(old);
        }
        std::unique_ptr<Client> client(new Client);
        client->socket = socket;
        client->address = socket->peerAddress().toIPv4Address();
        m_clients.push_back(std::move(client));
        mp_client = socket;
        ++m_connections;
        connect(socket, &QTcpSocket::readyRead, this, &TestServer::onReadyRead);
        // The order matters: the name is copied out before forget() destroys the record, and only
        // then is clientNamed() asked whether another login of that name remains. If one does, the
        // user stays in the rooms and no offline status goes out.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (mp_client == socket)
                emit clientDisconnected();
            const Client* gone = clientOf(socket);
            const QString user = gone ? gone->user : QString();
            forget(socket);
            if (m_brokering && !user.isEmpty() && !clientNamed(user)) {
                leaveRooms(user);
                pushStatus(user, kOffline);
            }
            // Deletion is deferred because the socket is still in the middle of emitting its own
            // signal.
            socket->deleteLater();
        });
        emit clientConnected();
    }
}

void TestServer::onReadyRead() {
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    Client* client = clientOf(socket);
    if (!client)
        return;
    // TCP may split a frame or join several, so bytes gather per client and the loop takes out as
    // many whole frames as there are.
    client->pending.append(socket->readAll());
    while (client->pending.size() >= 4) {
        const quint32 length = qFromLittleEndian<quint32>(client->pending.constData());
        // A length below 4 could not even hold the code. The buffer is cleared before the abort,
        // since abort() can run the disconnected handler, which destroys the client.
        if (length < 4 || length > kLargestFrame) {
            client->pending.clear();
            socket->abort();
            return;
        }
        // An incomplete frame stays in the buffer until more bytes arrive. The limit checked above
        // keeps 4 + length from overflowing.
        if (static_cast<quint32>(client->pending.size()) < 4 + length)
            return;
        Frame frame;
        frame.code = qFromLittleEndian<quint32>(client->pending.constData() + 4);
        // With a length of 10 the code sits at offset 4, the payload is the 6 bytes from offset 8,
        // and 14 bytes are removed in all.
        frame.payload = client->pending.mid(8, static_cast<int>(length) - 4);
        client->pending.remove(0, static_cast<int>(length) + 4);
        // Brokering comes before recording, so a login frame is already stored with its own user
        // name, and a test that sees a frame recorded can count on the brokering for it having
        // been done.
        if (m_brokering)
            broker(*client, frame);
        frame.user = client->user;
        m_frames.append(frame);
        emit frameReceived(frame.code, frame.payload);
        const auto reply = m_replies.constFind(frame.code);
        if (reply != m_replies.constEnd())
            sendFrame(socket, reply->first, reply->second);
        // This works with or without brokering. An unreadable request or a user without set
        // statistics ends at constEnd() and gets no answer.
        if (frame.code == kGetUserStats) {
            QString user;
            MemStream request = StreamOf(frame.payload);
            const auto stats = request.Read(user) ? m_userStats.constFind(user) : m_userStats.constEnd();
            if (stats != m_userStats.constEnd())
                sendFrame(socket, kGetUserStats, WireBytes().text(user).raw(*stats));
        }
        // A listener may have dropped the client.
        if (clientOf(socket) != client)
            return;
    }
}

// An override set for the name replaces both ports together, even if the client never told its
// own.
TestServer::Ports TestServer::advertisedPorts(const Client& i_client) const {
    const auto advertised = m_advertised.constFind(i_client.user);
    if (advertised != m_advertised.constEnd())
        return *advertised;
    Ports ports;
    ports.port = i_client.port;
    ports.obfuscatedPort = i_client.obfuscatedPort;
    return ports;
}

void TestServer::pushStatus(const QString& i_user, qint32 i_status) {
    for (const auto& client : m_clients)
        if (client->tracked.contains(i_user) && client->socket &&
            client->socket->state() == QAbstractSocket::ConnectedState)
            sendFrame(client->socket, kGetUserStatus, WireBytes().text(i_user).i32(i_status).u8(0));
}

// Acts on one frame from io_client and sends what follows from it. Codes without a case are
// ignored here but still recorded and answered by script in onReadyRead().
void TestServer::broker(Client& io_client, const Frame& i_frame) {
    MemStream message = StreamOf(i_frame.payload);
    switch (i_frame.code) {
    case kLogin: {
        QString user;
        message.Read(user);
        // The name is set before the status goes out, so a client tracking its own name is found
        // and told too. No login answer is sent here; it has to be scripted with setReply().
        io_client.user = user;
        m_knownUsers.insert(user);
        pushStatus(user, kOnline);
        break;
    }
    case kAddUser: {
        // Presence: a logged-in user is answered at once; the tracker hears of every later
        // login and drop of the name.
        QString user;
        if (!message.Read(user))
            break;
        // Tracked whatever the answer turns out to be, so a name reported as not existing still
        // brings a status message when it logs in later.
        io_client.tracked.insert(user);
        // The three answers differ in length: online ends with an empty country text, offline
        // stops after the statistics, and an unknown name gets just a 0 byte.
        if (clientNamed(user))
            sendFrame(io_client.socket, kAddUser,
                      WireBytes().text(user).u8(1).i32(kOnline).i32(0).i64(0).i32(0).i32(0).text(QString()));
        else if (m_knownUsers.contains(user))
            sendFrame(io_client.socket, kAddUser,
                      WireBytes().text(user).u8(1).i32(kOffline).i32(0).i64(0).i32(0).i32(0));
        else
            sendFrame(io_client.socket, kAddUser, WireBytes().text(user).u8(0));
        break;
    }
    case kRemoveUser: {
        QString user;
        if (message.Read(user))
            io_client.tracked.remove(user);
        break;
    }
    case kSetWaitPort: {
        qint32 port = 0;
        quint32 obfuscationType = 0;
        qint32 obfuscatedPort = 0;
        message.Read(port);
        message.Read(obfuscationType);
        message.Read(obfuscatedPort);
        io_client.port = port;
        io_client.obfuscatedPort = obfuscationType == 1 ? obfuscatedPort : 0;
        io_client.toldPorts = true;
        break;
    }
    case kGetPeerAddress: {
        QString user;
        message.Read(user);
        // A user who is not logged in has the address 0 and no ports.
        WireBytes answer = WireBytes().text(user);
        if (const Client* target = clientNamed(user)) {
            const Ports ports = advertisedPorts(*target);
            answer.u32(target->address).i32(ports.port);
            answer.u32(ports.obfuscatedPort != 0 ? 1 : 0).u16(static_cast<quint16>(ports.obfuscatedPort));
        } else {
            answer.u32(0).i32(0).u32(0).u16(0);
        }
        sendFrame(io_client.socket, kGetPeerAddress, answer);
        break;
    }
    case kConnectToPeer: {
        quint32 token = 0;
        QString user;
        QString type;
        message.Read(token);
        message.Read(user);
        message.Read(type);
        if (!m_relayConnectionRequests)
            break;
        const Client* target = clientNamed(user);
        // The asker gets its own token back, so it can tell which request failed.
        if (!target) {
            sendFrame(io_client.socket, kCantConnectToPeer, WireBytes().u32(token));
            break;
        }
        // These are the asker's ports, not the target's: the target is the one who will connect
        // back.
        const Ports ports = advertisedPorts(io_client);
        WireBytes request =
            WireBytes().text(io_client.user).text(type).u32(io_client.address).i32(ports.port);
        request.u32(token).u8(0);
        // The port follows only when there is one; without it the message ends at the 0, whereas
        // an address answer writes the port field in both cases.
        if (ports.obfuscatedPort != 0)
            request.u32(1).u32(static_cast<quint32>(ports.obfuscatedPort));
        else
            request.u32(0);
        sendFrame(target->socket, kConnectToPeer, request);
        break;
    }
    case kFileSearch:
    case kWishListSearch: {
        // A wish-list search reaches the others as an ordinary one.
        quint32 ticket = 0;
        QString text;
        if (io_client.user.isEmpty() || !message.Read(ticket) || !message.Read(text))
            break;
        const QByteArray search = WireBytes().text(io_client.user).u32(ticket).text(text);
        for (const auto& client : m_clients)
            if (client.get() != &io_client && !client->user.isEmpty() && client->socket &&
                client->socket->state() == QAbstractSocket::ConnectedState)
                sendFrame(client->socket, kFileSearch, search);
        break;
    }
    case kJoinRoom: {
        QString room;
        if (io_client.user.isEmpty() || !message.Read(room))
            break;
        // Indexing creates the room on its first join.
        QStringList& members = m_rooms[room];
        if (!members.contains(io_client.user)) {
            // The others are told before the user is appended, so the newcomer gets no notice of
            // itself, while the answer below, built afterwards, does list it. Joining again
            // changes nothing and is just answered again.
            sendToRoom(room, kUserJoinedRoom, userJoinedRoom(room, io_client.user));
            members.append(io_client.user);
        }
        sendFrame(io_client.socket, kJoinRoom, joinAnswer(room, members));
        break;
    }
    case kSayChatroom: {
        QString room;
        QString text;
        // value() gives an empty list for an unknown room, so a line to it is dropped without
        // creating the room.
        if (!message.Read(room) || !message.Read(text) || !m_rooms.value(room).contains(io_client.user))
            break;
        sendToRoom(room, kSayChatroom, WireBytes().text(room).text(io_client.user).text(text));
        break;
    }
    case kLeaveRoom: {
        QString room;
        // contains() is asked before indexing, so leaving an unknown room does not create it. A
        // user who was not a member gets no answer.
        if (!message.Read(room) || !m_rooms.contains(room) || m_rooms[room].removeAll(io_client.user) == 0)
            break;
        sendFrame(io_client.socket, kLeaveRoom, WireBytes().text(room));
        sendToRoom(room, kUserLeftRoom, WireBytes().text(room).text(io_client.user));
        break;
    }
    case kRoomList: {
        // Every room the relay has seen, public, with its member count; no private rooms. A
        // scripted answer takes its place.
        if (io_client.user.isEmpty() || m_replies.contains(kRoomList))
            break;
        // Names and counts are two separate lists; both walk the map in key order, so the n-th
        // count belongs to the n-th name.
        WireBytes list = WireBytes().u32(static_cast<quint32>(m_rooms.size()));
        for (auto room = m_rooms.cbegin(); room != m_rooms.cend(); ++room)
            list.text(room.key());
        list.u32(static_cast<quint32>(m_rooms.size()));
        for (const QStringList& members : qAsConst(m_rooms))
            list.u32(static_cast<quint32>(members.size()));
        list.u32(0).u32(0).u32(0).u32(0).u32(0);
        sendFrame(io_client.socket, kRoomList, list);
        break;
    }
    case kSetTicker: {
        QString room;
        QString text;
        if (!message.Read(room) || !message.Read(text) || !m_rooms.value(room).contains(io_client.user))
            break;
        sendToRoom(room, kRoomTickerAdded, WireBytes().text(room).text(io_client.user).text(text));
        break;
    }
    case kMessageUser: {
        QString user;
        QString text;
        if (io_client.user.isEmpty() || !message.Read(user) || !message.Read(text))
            break;
        const quint32 time = m_privateMessageTime != 0
                                 ? m_privateMessageTime
                                 : static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
        // The id is used up even when nobody is connected under the name, so relayedMessageId()
        // moves on for an undelivered message too. The first id is 1.
        sendTo(user, kMessageUser,
               WireBytes().u32(m_nextMessageId++).u32(time).text(io_client.user).text(text).u8(1));
        break;
    }
    case kCantConnectToPeer: {
        quint32 token = 0;
        QString user;
        message.Read(token);
        message.Read(user);
        // The user named in the refusal is the original asker, who receives only the token, the
        // same form as when the server finds no target itself.
        sendTo(user, kCantConnectToPeer, WireBytes().u32(token));
        break;
    }
    default:
        break;
    }
}
