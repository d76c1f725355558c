/*
 * Runs the connection to the central server: it opens the socket, sends the login, frames outgoing
 * requests and feeds incoming frames to the message dispatcher. m_state gates nearly every step,
 * and a loss reported twice is handled once because the first report sets it to kOffline. Incoming
 * data is read in slices, with a zero-interval timer carrying a long burst over several event loop
 * turns. A generation counter tells a running slice that its connection was ended or replaced by a
 * handler. CreateData() also sets up the store types the rest of the class relies on.
 */
#include "server/Server.h"

#include "server/MessageCodes.h"
#include "server/PortForwarder.h"
#include "server/ServerHosts.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/TimerManager.h"

#include <QCryptographicHash>
#include <QMetaType>

Server* gp_server = nullptr;

namespace {

// The account the client logs in with when none is stored.
const char kDefaultUsername[] = "BrindlexQT";
// The login request carries these two numbers unchanged.
const quint32 kLoginVersion = 157;
const quint32 kLoginMinorVersion = 100;

} // namespace

Server::Server() {
    gp_server = this;
    qRegisterMetaType<UserStats>("UserStats");
    qRegisterMetaType<time_t>("time_t");

    connect(&m_socket, &QTcpSocket::connected, this, &Server::OnConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &Server::OnSocketReadyToRead);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &Server::OnSocketError);
    connect(&m_socket, &QTcpSocket::disconnected, this, &Server::OnSocketClosed);
    // With a full buffer the socket stops taking in data, and TCP flow control holds the server
    // back while slices are worked off.
    m_socket.setReadBufferSize(kReadAheadBytes);
    m_reader.setSlice(kSliceFrames, kSliceMs);
    m_continueTimer.setSingleShot(true);
    // An interval of 0 fires in the next turn of the event loop, after other pending events had
    // their chance.
    m_continueTimer.setInterval(0);
    connect(&m_continueTimer, &QTimer::timeout, this, &Server::ContinueReading);
    TimerManager* timers = TimerManager::Obj();
    connect(&timers->m_halfMinuteTimer, &QTimer::timeout, this, &Server::AttemptReconnect);
    connect(&timers->m_fiveMinuteTimer, &QTimer::timeout, this, &Server::EveryFiveMinutes);
    if (dataSaver)
        connect(dataSaver, &DataSaver::dataLoaded, this, &Server::OnDataLoaded);

    // The forwarder lives until the process ends; there is only ever one.
    if (!portForwarder)
        new PortForwarder();
}

Server::~Server() {
    // Closing the socket here must not reach the slots of a half-destroyed object.
    m_socket.disconnect(this);
    m_continueTimer.stop();
    m_socket.abort();
    if (gp_server == this)
        gp_server = nullptr;
}

QString Server::MessageCodeToString(int i_code) {
    // The leading :: selects the free function; without it this method would call itself without
    // end.
    return ::MessageCodeToString(i_code);
}

void Server::CreateData() {
    const struct {
        const char* name;
        Primacy primacy;
    } types[] = {
        {"user", 0},
        {"is_online", 2},
        {"last_online_status_change", 2},
        {"is_tracked", 2},
        {"is_privileged", 2},
        {"is_away", 2},
        {"room", 0},
        {"room_autojoin", 2},
        {"user_count", 2},
        {"is_private", 2},
        {"is_member", 2},
        {"in_room", 2},
        {"room_owner", 1},
        {"room_operators", 1},
        {"room_members", 1},
        {"is_owner", 2},
        {"is_operator", 2},
        {"average_download_speed", 2},
        {"shared_file_count", 2},
        {"country_code", 2},
        {"in_user_list", 2},
        {"user_list_group", 0},
        {"group_download_priority", 2},
        {"is_ignored", 2},
        {"accept_uploads", 2},
    };
    // Types come before relations, because relating looks both ends up by name.
    for (const auto& type : types)
        d.newType(type.name, type.primacy, true);

    // Each row reads from its first type: {"user", "is_online", Many, One} lets many users share
    // one is_online value, while one user has a single value. "room_owner" is One to One with its
    // room but Many to One with "user", so one user can own several rooms.
    const struct {
        const char* from;
        const char* to;
        OneOrMany thisEnd;
        OneOrMany otherEnd;
    } relations[] = {
        {"user", "is_online", Many, One},
        {"user", "last_online_status_change", Many, One},
        {"user", "is_tracked", Many, One},
        {"user", "is_privileged", Many, One},
        {"user", "average_download_speed", Many, One},
        {"user", "shared_file_count", Many, One},
        {"user", "country_code", Many, One},
        {"user", "in_user_list", One, One},
        {"user", "is_ignored", Many, One},
        {"user", "is_away", Many, One},
        {"in_user_list", "user_list_group", Many, Many},
        {"user_list_group", "group_download_priority", Many, One},
        {"user_list_group", "accept_uploads", Many, One},
        {"room", "user", Many, Many},
        {"room", "user_count", Many, One},
        {"room", "in_room", Many, One},
        {"room", "room_autojoin", Many, One},
        {"room", "room_owner", One, One},
        {"room", "room_operators", One, One},
        {"room", "room_members", One, One},
        {"room_owner", "user", Many, One},
        {"room_operators", "user", Many, Many},
        {"room_members", "user", Many, Many},
        {"room", "is_private", Many, One},
        {"room", "is_owner", Many, One},
        {"room", "is_operator", Many, One},
        {"room", "is_member", Many, One},
    };
    for (const auto& relation : relations)
        d[relation.from]->relateToType(relation.to, relation.thisEnd, relation.otherEnd);

    d.newType("user_address_request", 2, true);
    d["user_address_request"]->relateToType("user", One, Many);

    d.newType("room_ticker", 1, true);
    d.newType("room_ticker_text", 2, true);
    d.newType("room_ticker_order", 2, true);
    d["room"]->relateToType("room_ticker", One, Many);
    d["room_ticker"]->relateToType("room_ticker_text", Many, One);
    d["room_ticker"]->relateToType("room_ticker_order", Many, One);
    d["room_ticker"]->relateToType("user", Many, One);

    // What is registered here is the part of the schema that is saved; online flags, tickers and
    // user counts, for instance, are not registered here.
    if (dataSaver) {
        dataSaver->addSavedType("room_autojoin");
        dataSaver->addSavedByConnectionType("room", "room_autojoin");
        dataSaver->addSavedType("in_user_list");
        dataSaver->addSavedByConnectionType("user", "in_user_list");
        dataSaver->addSavedType("user_list_group");
        dataSaver->addSavedType("is_ignored");
        dataSaver->addSavedByConnectionType("user", "is_ignored");
        dataSaver->addSavedType("group_download_priority");
        dataSaver->addSavedType("accept_uploads");
    }

    // A default: a stored port loaded afterwards replaces it.
    SetGlobal("server_port", "2416");
}

void Server::OnDataLoaded() {
    if (GlobalSettingItem("use_natpmp").isNull())
        SetGlobal("use_upnp", "yes");
    // Runs after the load, so a stored 80 is replaced by 2416 while other stored ports stay as
    // they are.
    if (GetGlobal("server_port").asInt() == 80)
        SetGlobal("server_port", "2416");
}

bool Server::SendMessage(MemStream& i_message, bool i_login) {
    if (g_showIsOver)
        return false;
    // The login is sent while still connecting, so it needs just a state other than kOffline;
    // other messages need a completed login.
    if (i_login ? m_state == kOffline : m_state != kLoggedIn)
        return false;
    MemStream frame;
    const int length = i_message.GetWriteIndex();
    // The length excludes its own four bytes: a heartbeat is a 4-byte code, so the length says 4
    // and 8 bytes are written.
    frame.Write(static_cast<quint32>(length));
    frame.WriteBuffer(i_message.GetBuffer(), static_cast<unsigned long>(length));
    // The socket buffers the data, so a full count means it was accepted for sending, not that the
    // server has received it.
    const qint64 written = m_socket.write(frame.GetBuffer(), frame.GetWriteIndex());
    return written == frame.GetWriteIndex();
}

void Server::Connect() {
    if (m_state != kOffline)
        return;
    if (GetGlobal("username").isNull())
        return;
    // A socket still closing from the last connection would refuse the new attempt; state 0
    // makes its last signals do nothing.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    // Set before the signal, so a listener that calls Connect() again returns at once.
    m_state = kConnecting;
    emit Connecting();
    // A nonzero override wins over the stored port.
    const quint16 overridePort = CentralServerPortOverride();
    const quint16 port = overridePort ? overridePort : static_cast<quint16>(GetGlobal("server_port").asInt());
    ResetReader();
    StopReading();
    // A slice still running for the old connection sees the new number and stops before it reads
    // from this one.
    ++m_connectionGeneration;
    m_socket.connectToHost(CentralServerHost(), port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    Log("server", 1, QString("Attempting connection on port %1").arg(port), Item());
    // Queued now, so the UPnP setup runs on the worker ahead of the mappings requested after
    // login.
    if (IsGlobal("use_upnp", "yes") && portForwarder)
        portForwarder->initUPnP();
}

// Does nothing while a connection attempt is still waiting for its login reply.
void Server::Disconnect() {
    if (m_state != kLoggedIn)
        return;
    StopReading();
    // Sets the state to kOffline before the socket closes, so the socket's own disconnected signal
    // finds nothing left to handle.
    OnDisconnected();
    // Keeps the half-minute timer from reconnecting after a deliberate disconnect.
    m_abruptlyDisconnected = false;
    ++m_connectionGeneration;
    m_socket.close();
}

void Server::OnConnected() {
    if (m_state != kConnecting)
        return;
    Type* global = d["global"];
    // If either half is missing both are replaced, so a stored name is never paired with the
    // default password.
    if (global->hasItem("username").isNull() || global->hasItem("password").isNull()) {
        SetGlobal("username", kDefaultUsername);
        // The default account's password is part of the client's configuration, not of the code.
        SetGlobal("password", GetVGlobal("default_password").asString());
    }
    const QString username = GetGlobal("username").asString();
    const QString password = GetGlobal("password").asString();
    // The digest covers name and password joined without a separator, as 32 lowercase hex digits:
    // "ab" and "cd" hash as "abcd".
    const QByteArray digest =
        QCryptographicHash::hash(username.toUtf8() + password.toUtf8(), QCryptographicHash::Md5).toHex();

    MemStream message;
    message.Write(static_cast<quint32>(SM_LOGIN));
    message.Write(username);
    message.Write(password);
    message.Write(kLoginVersion);
    message.Write(QString::fromLatin1(digest));
    message.Write(kLoginMinorVersion);
    SendMessage(message, true);
    // From here a lost connection is retried by AttemptReconnect(), until Disconnect() clears the
    // flag.
    m_abruptlyDisconnected = true;
}

// Must run with the state already at kLoggedIn, since SendRequest() drops its message otherwise.
void Server::OnConnectedToServer() {
    // Stored rooms are entered on the first login of the run only, not after a reconnect.
    if (m_firstLogin) {
        m_firstLogin = false;
        for (Item room : g("room_autojoin").items("room"))
            EnterRoom(room.asString(), false);
    }
    const int listeningPort = GetGlobal("listening_port").asInt();
    const int obfuscatedPort = GetGlobal("obfuscated_listening_port").asInt();
    if (portForwarder && IsGlobal("use_upnp", "yes")) {
        // The socket's local address is the one this machine uses towards the server, and it
        // becomes the target of the mapping.
        portForwarder->addUPnPPortMapping(&m_socket, listeningPort);
        if (obfuscatedPort != 0)
            portForwarder->addUPnPPortMapping(&m_socket, obfuscatedPort);
    }
    if (portForwarder && IsGlobal("use_natpmp", "yes")) {
        portForwarder->addNatPMPPortMapping(listeningPort);
        if (obfuscatedPort != 0)
            portForwarder->addNatPMPPortMapping(obfuscatedPort);
    }
    // Repeated on each login, so tracking and pending address requests carry over to a new
    // connection.
    for (Item user : g("is_tracked").items("user")) {
        SendRequest(SM_ADD_USER, user.asString());
    }
    for (Item user : g("user_address_request").items("user")) {
        SendRequest(SM_GET_PEER_ADDRESS, user.asString());
    }
    SetGlobal("accept_room_list", "yes");
    emit Connected();
}

// A refused attempt reports an error without a disconnect, while a dropped connection usually
// reports both; the second report finds kOffline and changes nothing.
void Server::OnSocketError(QAbstractSocket::SocketError) {
    OnSocketClosed();
}

void Server::OnSocketClosed() {
    // An active timer means buffered frames are still waiting. The state stays as it is so they
    // are handled normally, and ReadSlice() reports the loss after the last one.
    if (m_continueTimer.isActive() && m_state != kOffline) {
        m_lossPending = true;
        return;
    }
    OnConnectionLost();
}

void Server::OnConnectionLost() {
    // Makes a slice that is running during the loss stop after its current frame.
    if (m_state != kOffline)
        ++m_connectionGeneration;
    if (m_state == kConnecting) {
        // Listeners run while the state is still kConnecting, so a Connect() called directly from
        // one has no effect.
        emit ConnectionFailed("socket error");
        m_state = kOffline;
    } else if (m_state == kLoggedIn) {
        OnDisconnected();
    }
}

void Server::OnDisconnected() {
    // Changed before the signal, so listeners already see the client as offline.
    m_state = kOffline;
    emit Disconnected();
    // All users show offline once the server no longer tells us otherwise.
    for (Item flag : g("is_online"))
        flag.disconnect("user");
}

void Server::AttemptReconnect() {
    // Connect() itself returns if a connection exists or is being made, so the timer can call this
    // at any state.
    if (m_abruptlyDisconnected)
        Connect();
}

void Server::EveryFiveMinutes() {
    // Outside a login SendMessage() drops this, so the timer can keep running.
    SendRequest(SM_HEARTBEAT);
}

void Server::ResetReader() {
    m_reader.reset();
}

void Server::StopReading() {
    m_continueTimer.stop();
    // A postponed loss belongs to the old connection and must not be reported against the next
    // one.
    m_lossPending = false;
}

void Server::AbortOnProtocolError() {
    // Stopping the timer first matters: with it active, OnSocketClosed() would postpone the loss
    // that abort() reports.
    StopReading();
    ResetReader();
    ++m_connectionGeneration;
    m_socket.abort();
    // abort() reports the loss itself when the socket was connected; this covers the rest and
    // does nothing the second time.
    OnConnectionLost();
}

void Server::OnSocketReadyToRead() {
    // A burst under way goes on in its own next turn, one slice per turn.
    if (!m_continueTimer.isActive())
        ReadSlice();
}

void Server::ContinueReading() {
    ReadSlice();
}

void Server::ReadSlice() {
    // Remembered by value, so the comparisons below still refer to the connection this slice began
    // with.
    const quint64 generation = m_connectionGeneration;
    FrameReader::Handlers handlers;
    handlers.body = [this, generation](MemStream& i_body) {
        quint32 code = 0;
        i_body.Read(code);
        // The code has been consumed, so handlers start reading at the first field.
        HandleMessage(static_cast<int>(code), i_body);
        // A handler (or a listener inside it) may have ended or replaced the connection; the
        // reader then belongs to the new one.
        return generation == m_connectionGeneration;
    };
    handlers.badLength = [this](quint32) { AbortOnProtocolError(); };
    m_reader.read(m_socket, handlers);
    // Leaves before looking at m_reader or m_lossPending, which may already describe another
    // connection.
    if (generation != m_connectionGeneration) {
        m_continueTimer.stop();
        return;
    }
    // With at most 500 frames a turn, 1200 waiting frames need at least three turns, and more if
    // the 10 ms limit ends a slice early.
    if (m_reader.sliceEnded()) {
        m_continueTimer.start();
    } else if (m_lossPending) {
        // Cleared before the call, because listeners of the loss may start a new connection.
        m_lossPending = false;
        OnConnectionLost();
    }
}
