#pragma once

#include "support/TestTimeouts.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtGlobal>

#include <memory>
#include <vector>

// A stand-in for the central server on 127.0.0.1: it records every frame a client sends (a u32
// length, a u32 code, the payload), sends frames or raw bytes on request, answers chosen codes by
// script, and drops the connection when asked.
//
// By default it serves one client at a time: a new connection replaces the old one. With
// brokering on it keeps every client, knows each by the name it logged in with, and brokers
// between them as the real server does: it learns a client's address from its connection and
// its ports from its listening-port message, answers address requests, relays connection
// requests to their target and relays a target's refusal back to the asker, and passes each
// client's file search on to every other logged-in client. It also keeps presence: a tracking
// request (5) is answered (online for a logged-in user, offline for one it knows, not existing
// for any other name), and each tracker is told (7) when that user logs in or drops. It keeps
// rooms: a join (14) is answered with every member and their statistics and country and told to
// the others (16); a room line (13) goes to every member, the sender
// included; a leave (15) is answered and told to the others (17), as is a member's drop; a room
// list request (64) is answered with every room it has seen, public, with its member count (a
// reply scripted for 64 takes its place); a member's ticker (116) goes to every member, the sender
// included, as a ticker added (114). A private message (22) reaches the client of that name as an
// incoming one.
class TestServer : public QObject {
    Q_OBJECT
public:
    struct Frame {
        quint32 code = 0;
        QByteArray payload;
        // The name the sending client logged in with; empty before its login.
        QString user;
        // The whole frame as it came: length, code and payload.
        QByteArray bytes() const;
    };

    explicit TestServer(QObject* ip_parent = nullptr);
    ~TestServer() override;

    // Listens on 127.0.0.1, on i_port or (0) a free port.
    bool listen(quint16 i_port = 0);
    quint16 port() const { return m_server.serverPort(); }

    QList<Frame> frames() const { return m_frames; }
    QList<quint32> codes() const;
    // The frames of one code, in arrival order.
    QList<Frame> framesOf(quint32 i_code) const;
    void clearFrames() { m_frames.clear(); }
    int connectionCount() const { return m_connections; }
    // The newest client is connected.
    bool hasClient() const;
    // The newest client's connection, on the server's side; null when none.
    QTcpSocket* clientSocket() const { return mp_client; }

    // Each runs the event loop until the condition holds or the time is up.
    bool waitForConnection(int i_count = 1, int i_timeoutMs = kResultTimeoutMs);
    bool waitForFrames(int i_count, int i_timeoutMs = kResultTimeoutMs);
    bool waitForCode(quint32 i_code, int i_timeoutMs = kResultTimeoutMs);
    bool waitForClientGone(int i_timeoutMs = kResultTimeoutMs);
    // A connected client has logged in with the name and told its listening ports.
    bool waitForListening(const QString& i_user, int i_timeoutMs = kResultTimeoutMs);

    // Sends one frame to the newest client: length, code, payload.
    void send(quint32 i_code, const QByteArray& i_payload = QByteArray());
    // Sends one frame to the client logged in with that name.
    void sendTo(const QString& i_user, quint32 i_code, const QByteArray& i_payload = QByteArray());
    // Sends the bytes as they are, to feed the client odd framing.
    void sendRaw(const QByteArray& i_bytes);
    // Every frame of the code that arrives from now on is answered with this frame, to its sender.
    void setReply(quint32 i_onCode, quint32 i_replyCode, const QByteArray& i_replyPayload);
    void clearReplies() { m_replies.clear(); }
    // Closes the newest client's connection from the server's side.
    void dropConnection();
    // Closes the connection of the client logged in with that name.
    void dropClient(const QString& i_user);

    // Brokering between clients; set before they connect.
    void setBrokering(bool i_on) { m_brokering = i_on; }
    // What the server says about the user from now on, in address answers and relayed
    // requests, in place of the ports the user told; an obfuscated port of 0 means none.
    void setAdvertisedPorts(const QString& i_user, qint32 i_port, qint32 i_obfuscatedPort);
    void clearAdvertisedPorts(const QString& i_user) { m_advertised.remove(i_user); }
    // Whether connection requests go on to their target (on by default).
    void setRelayConnectionRequests(bool i_on) { m_relayConnectionRequests = i_on; }
    // Every request for the user's statistics is answered with these from now on, to its sender;
    // without them such a request gets no answer.
    void setUserStats(const QString& i_user, qint32 i_averageSpeed, qint64 i_uploads, qint32 i_files,
                      qint32 i_folders);
    // A name the server knows without its having logged in: its tracking is answered as offline.
    // Names that never logged in and were not made known are answered as not existing.
    void addKnownUser(const QString& i_user) { m_knownUsers.insert(i_user); }
    // The country code the rooms report for the user (empty by default).
    void setUserCountry(const QString& i_user, const QString& i_code) { m_countries.insert(i_user, i_code); }
    // The owner and operators that the room's join answers carry from now on (none by default).
    void setRoomOwner(const QString& i_room, const QString& i_owner, const QStringList& i_operators);
    // The members of a room, in joining order.
    QStringList roomMembers(const QString& i_room) const { return m_rooms.value(i_room); }
    // The message time that relayed private messages carry (seconds since 1970); 0: the current time.
    void setPrivateMessageTime(quint32 i_seconds) { m_privateMessageTime = i_seconds; }
    // The id the newest relayed private message carried; 0 before the first.
    quint32 relayedMessageId() const { return m_nextMessageId - 1; }
    // A join answer of the room with these members, statistics and countries, built as the rooms
    // relay builds its own.
    QByteArray joinAnswer(const QString& i_room, const QStringList& i_members) const;
    // What a member's joining (16) says of the user.
    QByteArray userJoinedRoom(const QString& i_room, const QString& i_user) const;

    // The frame a successful login reply consists of, with the supporter byte.
    static QByteArray LoginAccepted(bool i_supporter = false);
    static QByteArray LoginRefused(const QByteArray& i_reason);

signals:
    void frameReceived(quint32 i_code, QByteArray i_payload);
    void clientConnected();
    void clientDisconnected();

private slots:
    void onNewConnection();
    void onReadyRead();

private:
    struct Client {
        QPointer<QTcpSocket> socket;
        QByteArray pending;
        QString user;
        quint32 address = 0;
        qint32 port = 0;
        qint32 obfuscatedPort = 0;
        bool toldPorts = false;
        // Names this client asked the server to track.
        QSet<QString> tracked;
    };
    struct Ports {
        qint32 port = 0;
        qint32 obfuscatedPort = 0;
    };

    Client* clientOf(QTcpSocket* ip_socket) const;
    Client* clientNamed(const QString& i_user) const;
    void sendFrame(QTcpSocket* ip_socket, quint32 i_code, const QByteArray& i_payload);
    void forget(QTcpSocket* ip_socket);
    void broker(Client& io_client, const Frame& i_frame);
    Ports advertisedPorts(const Client& i_client) const;
    // Tells every client that tracks the name its new status (0 offline, 2 online).
    void pushStatus(const QString& i_user, qint32 i_status);
    // Sends the frame to every logged-in member of the room but the one named.
    void sendToRoom(const QString& i_room, quint32 i_code, const QByteArray& i_payload,
                    const QString& i_except = QString());
    // The user leaves every room, each other member told.
    void leaveRooms(const QString& i_user);
    static constexpr qint32 kOffline = 0;
    static constexpr qint32 kOnline = 2;

    QTcpServer m_server;
    std::vector<std::unique_ptr<Client>> m_clients;
    QPointer<QTcpSocket> mp_client;
    QList<Frame> m_frames;
    QMap<quint32, QPair<quint32, QByteArray>> m_replies;
    QMap<QString, Ports> m_advertised;
    QMap<QString, QByteArray> m_userStats;
    QMap<QString, QString> m_countries;
    QSet<QString> m_knownUsers;
    QMap<QString, QStringList> m_rooms;
    QMap<QString, QPair<QString, QStringList>> m_roomOwners;
    quint32 m_privateMessageTime = 0;
    quint32 m_nextMessageId = 1;
    int m_connections = 0;
    bool m_brokering = false;
    bool m_relayConnectionRequests = true;
};
