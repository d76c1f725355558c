#pragma once

#include "server/FrameReader.h"
#include "server/MessageCodes.h"
#include "server/TCPAddress.h"
#include "server/UserStats.h"
#include "store/MemStream.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

#include <ctime>
#include <list>
#include <utility>

// The one connection to the central server: login, reconnection, keep-alive, every request the
// client makes of the server, and the dispatcher that turns server messages into store changes
// and signals. Lives on the GUI thread for the whole run.
class Server : public QObject {
    Q_OBJECT
public:
    // A frame announcing more than this is not collected: the connection is dropped instead.
    static constexpr qint32 kMaxFrameLength = 64 * 1024 * 1024;
    // Frames handled in one turn of the event loop, at most, and the time one turn may take;
    // a burst goes on in the next turn, so the window repaints and other sockets are served.
    static constexpr int kSliceFrames = 500;
    static constexpr int kSliceMs = 10;
    // Bytes the socket takes in ahead of the reader; past them the server waits (flow control).
    static constexpr qint64 kReadAheadBytes = 1024 * 1024;

    // The connection's states: 1 lasts from opening the socket until the login reply.
    enum State : qint32 { kOffline = 0, kConnecting = 1, kLoggedIn = 2 };

    Server();
    ~Server() override;

    // The people-and-rooms schema; called once, right after construction, before the load.
    void CreateData();

    void Connect();
    void Disconnect();
    bool IsAbruptlyDisconnected() const { return m_abruptlyDisconnected; }
    bool isConnected() const { return m_state == kLoggedIn; }
    // The room the server connection's receive buffer holds now.
    int ReceiveBufferCapacity() const { return m_reader.capacity(); }
    int state() const { return m_state; }

    // Frames and writes the message (code first). Returns whether the whole frame went to the
    // socket; a message dropped while not logged in, or after shutdown began, returns false.
    bool SendMessage(MemStream& i_message, bool i_login);

    static QString MessageCodeToString(int i_code);
    static QString PrepareSearch(QString i_text);

    // Requests.
    void SetWaitPort(int i_port, int i_obfuscatedPort);
    void GetUserAddress(QString i_user);
    void AddUser(QString i_user);
    void TrackUser(QString i_user);
    void UntrackUser(QString i_user);
    void GetUserStatus(QString i_user);
    // True only when the message went out; false when it was dropped (not logged in).
    bool SendRoomChat(QString i_room, QString i_text);
    void EnterRoom(QString i_room, bool i_isPrivate);
    void LeaveRoom(QString i_room);
    unsigned int SendIndirectConnectionRequest(QString i_user, QString i_type);
    // True only when the message went out; false when it was dropped (not logged in).
    bool SendPrivateChat(QString i_user, QString i_text);
    unsigned int FileSearch(QString i_text, QString i_wishListItem);
    void SetAvailabilityStatus(bool i_available);
    void SendFilesFolders(int i_folders, int i_files);
    void GetUserStats(QString i_user);
    unsigned int SearchUserList(QString i_text);
    void GetRoomList();
    void SendDNetHasParent(bool i_connectedToParent);
    void GetOwnPrivilegesStatus();
    void SendDNetCanParent(bool i_canParent);
    void SetRoomTicker(QString i_room, QString i_text);
    unsigned int SearchRoom(QString i_room, QString i_text);
    void SendUploadSpeed(int i_speed);
    void GiftPrivileges(QString i_user, int i_days);
    void SendDNetLevel(int i_level);
    void SendDNetGroupLeader(QString i_leader);
    void SendChildDepth(bool i_depth);
    void BannedUser(QString i_user);
    void AddPrivateRoomMember(QString i_room, QString i_user);
    void RemovePrivateRoomMember(QString i_room, QString i_user);
    void GiveUpPrivateRoomMembership(QString i_room);
    void GiveUpPrivateRoom(QString i_room);
    void EnablePrivateRoomAdd(bool i_enabled);
    void ChangePassword(QString i_password);
    void AddPrivateRoomOperator(QString i_room, QString i_user);
    void RemovePrivateRoomOperator(QString i_room, QString i_user);
    void MessageUsers(QStringList& i_users, QString i_text);
    void GetSearchCorrelations(QString i_term);
    void SendCantConnectToPeer(unsigned int i_token, QString i_user);

public slots:
    void OnDataLoaded();

signals:
    void Connecting();
    void ConnectionFailed(QString i_reason);
    void Connected();
    void Disconnected();
    void SearchRequested(uint i_req, QString i_search, bool i_wishListSearch);
    void RoomChat(QString i_room, QString i_user, QString i_chat);
    void PrivateChat(QString i_user, QString i_chat, time_t i_time, bool i_spontaneous);
    // A private message whose text could not be read (past the stream's bound); it is
    // acknowledged all the same. i_size is the byte count its text announced.
    void PrivateChatUnreadable(QString i_user, quint32 i_size, time_t i_time);
    void PrivateChatSent(QString i_user, QString i_chat);
    void IndirectPeerConnectionFailure(uint i_req);
    void DNetParentMinSpeed(int i_speed);
    void DNetParentSpeedConnectionRatio(int i_ratio);
    void DNetPossibleParents(std::list<std::pair<QString, TCPAddress>>& i_parentList);
    void DNetMessage(MemStream& i_message);
    void DNetDeliveryReport(int i_req);
    void DNetReset();
    void ReceivedUserStats(QString i_user, UserStats i_stats);
    void WishListWait(uint i_waitPeriod);
    void AddUserResponse(QString i_user, bool i_added);
    void ReceivedOwnPrivilegesStatus(int i_seconds);
    void SearchCorrelations(QString i_search);
    void PrivateRoomAddEnabled(bool i_enabled);
    void DirectFileSearch(QString i_user, uint i_req, QString i_search);
    void AdminMessage(QString i_message);
    void LoggedInElsewhere();
    void PasswordChanged(QString i_newPassword);
    // The brokering messages meet the peer messenger here, since this library cannot call it:
    // the messenger connects to both. Each runs inside the dispatcher, so what the messenger
    // records is in the store before the handler goes on.
    // A user's address and ports (server message 3); an obfuscated port of 0 means none.
    void UserAddressReceived(QString i_user, uint i_address, int i_port, int i_obfuscatedPort);
    // The server asks us to connect to a user who wants a connection of the type (message 18),
    // at the address that came with the request.
    void PeerConnectionRequested(QString i_user, QString i_type, uint i_address, int i_port, uint i_token,
                                 int i_obfuscatedPort);

private slots:
    void OnConnected();
    void OnSocketReadyToRead();
    void OnSocketError(QAbstractSocket::SocketError i_error);
    void OnSocketClosed();
    void AttemptReconnect();
    void EveryFiveMinutes();
    void ContinueReading();

private:
    void OnConnectedToServer();
    void OnDisconnected();
    void OnConnectionLost();
    void ResetReader();
    // Reads one slice of what the socket holds.
    void ReadSlice();
    // Stops reading what the old connection left buffered.
    void StopReading();
    // A frame that cannot be collected: the connection is dropped and handled as lost.
    void AbortOnProtocolError();
    void HandleMessage(int i_code, MemStream& i_message);

    // Handlers, one per code.
    void HandleLoginReply(MemStream& i_message);
    void HandleAddUser(MemStream& i_message);
    void HandleUserStatus(MemStream& i_message);
    void HandlePrivateMessage(MemStream& i_message);
    void HandleUserStats(MemStream& i_message);
    void HandleRelogged();
    void HandleAdminMessage(MemStream& i_message);
    void HandlePrivilegedList(MemStream& i_message);
    void HandleOwnPrivilegesStatus(MemStream& i_message);
    void HandleChangePassword(MemStream& i_message);
    void HandleRoomChat(MemStream& i_message);
    void HandleJoinRoom(MemStream& i_message);
    void HandleLeaveRoom(MemStream& i_message);
    void HandleUserJoinedRoom(MemStream& i_message);
    void HandleUserLeftRoom(MemStream& i_message);
    void HandleRoomList(MemStream& i_message);
    void HandleRoomTickers(MemStream& i_message);
    void HandleRoomTickerAdded(MemStream& i_message);
    void HandleRoomMembers(MemStream& i_message, const char* i_linkType);
    void HandleRoomLinkMember(MemStream& i_message, const char* i_linkType, bool i_join);
    void HandleAddRoomMembership(MemStream& i_message);
    void HandleRemoveRoomMembership(MemStream& i_message);
    void HandleEnablePrivateRoomAdd(MemStream& i_message);
    void HandleRoomOperatorship(MemStream& i_message, bool i_granted);
    void HandleRoomAutojoinRemoved(MemStream& i_message);
    void HandlePeerAddress(MemStream& i_message);
    void HandleConnectToPeer(MemStream& i_message);
    void HandleCantConnectToPeer(MemStream& i_message);
    void HandleFileSearch(MemStream& i_message);
    void HandleSearchCorrelations(MemStream& i_message);
    void HandleWishListWait(MemStream& i_message);
    void HandleParentMinSpeed(MemStream& i_message);
    void HandleParentSpeedConnectionRatio(MemStream& i_message);
    void HandleDNetMessage(MemStream& i_message);
    void HandlePossibleParents(MemStream& i_message);
    void HandleDNetDeliveryReport(MemStream& i_message);

    unsigned int RecordSearch(const QString& i_preparedText);

    // [code][fields...], each field written at its own width, through SendMessage.
    template <typename... Fields> bool SendRequest(ServerMessageCode i_code, const Fields&... i_fields) {
        MemStream message;
        message.Write(static_cast<quint32>(i_code));
        (message.Write(i_fields), ...);
        return SendMessage(message, false);
    }

    State m_state = kOffline;
    QTcpSocket m_socket;
    quint32 m_nextSearchTicket = 1;
    // The length counts the code, so a frame holds 4 bytes at least.
    FrameReader m_reader{4, kMaxFrameLength};
    quint32 m_nextConnectToken = 1;
    bool m_firstLogin = true;
    bool m_abruptlyDisconnected = false;
    qint64 m_nextTickerOrder = 1;
    // Counts connection attempts, so that a reader whose handler ended or replaced the
    // connection stops instead of reading on into the next one.
    quint64 m_connectionGeneration = 0;
    // Goes on with a burst in the next turn.
    QTimer m_continueTimer;
    // The socket closed while frames it brought were still waiting: the loss is handled once
    // they are read, as they would have been before the close.
    bool m_lossPending = false;
};

extern Server* gp_server;
