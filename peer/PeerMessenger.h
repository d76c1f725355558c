#pragma once

#include "peer/SlicedReads.h"
#include "server/FrameReader.h"
#include "store/AttributeMap.h"
#include "store/DataHandler.h"
#include "store/FileInfo.h"
#include "store/Item.h"
#include "store/MemStream.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtGlobal>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class ShareListDecoder;
struct SharedFileList;
enum class DecodeResult;

// The one object through which the client talks to other clients: the plain and the obfuscated
// listening sockets, every peer socket it holds (recorded in the store by address), the attempts
// to reach a user directly and through the server, the first message of every connection, the
// frame layer and the queue of messages waiting for a messaging connection. File ("F") and
// distributed ("D") sockets leave it through signals; the receiver owns them from then on.
class PeerMessenger : public QObject, public DataHandler {
    Q_OBJECT
public:
    // A frame announcing a longer body closes the connection.
    static constexpr quint32 kMaxMessageLength = 10485760;
    // A connection whose output waiting to be sent would pass this is closed: a peer that never
    // reads must not make us hold its answers without end. Well above one share list.
    static constexpr qint64 kMaxUnsentBytes = 16LL * 1024 * 1024;
    // A socket that has not introduced itself (or, for a file connection, sent its transfer
    // number) this long after it opened is closed at the next half-minute tick.
    static constexpr qint64 kIntroductionLifetimeMs = 60000;
    // How many such sockets one remote address may hold at once; more are refused at accept.
    static constexpr int kMaxUnintroducedPerAddress = 20;

    // What the reader keeps per socket between ready-read signals.
    struct SocketBufferInfo {
        bool m_awaitingTransferNumber = false;
        bool m_passedOff = false;
        QString m_user;
        bool m_obfuscated = false;
        // Still to introduce itself (or to send its transfer number), since m_openedAt.
        bool m_introducing = false;
        QDateTime m_openedAt;
        quint32 m_peerAddress = 0;
        // Bytes handed to the socket so far, and where the last share list written on it ends:
        // while the socket has not passed that on, a new request for the list is not answered.
        qint64 m_bytesQueued = 0;
        qint64 m_shareListEnd = 0;
        // Shared, so that a reader stays alive while a handler inside it drops the record.
        std::shared_ptr<FrameReader> mp_reader =
            std::make_shared<FrameReader>(0, kMaxMessageLength, FrameReader::Collect::AsArrives);
    };

    PeerMessenger();
    ~PeerMessenger() override;

    // ---- Connection establishment ----
    // Starts an attempt of the type ("P", "F" or "D"): directly and through the server at once.
    void ConnectToUser(QString i_user, const char* i_type);
    void RequestFileConnectionToUser(QString i_user);
    void RequestDNetConnection(QString i_user);

    // Records a user's address for later direct connections; ignored for the own user. The
    // three-argument form sets no obfuscated port, so the user is reached on the plain port.
    void SetUserAddress(QString i_user, unsigned int i_address, int i_port);
    void SetUserAddress(QString i_user, unsigned int i_address, int i_port, int i_obfuscatedPort);
    // The port to connect to: the obfuscated one when the user has one (and then i_obfuscated).
    int GetUserPort(Item i_user, bool& o_obfuscated);

    // The server relays that a user wants us to connect to them (server message 18). Records the
    // address that came with it first, then makes the request, so it is served at that address.
    // The server dispatcher calls this in place of building the request items itself, then sets
    // "is_privileged" on the user when the message says so.
    void AddPeerConnectionRequest(QString i_user, QString i_type, unsigned int i_address, int i_port,
                                  unsigned int i_token, int i_obfuscatedPort);

    // The first message of a socket accepted on a listening port (peer init or indirect answer).
    // False makes the reader dispose of the socket.
    bool HandleFirstMessage(QTcpSocket* ip_socket, MemStream i_message);

    // ---- Sending to a user ----
    // Writes on the user's newest messaging connection, or keeps the message for up to 300 s
    // and opens one. The caller may drop its message object right after the call.
    void SendMessage(QString i_user, MemStream& i_message);
    // Sends the user's queued messages in order on a messaging connection to them.
    void SendUnsentMessages(QString i_user);

    // ---- Sockets ----
    void DisposeOfSocket(QTcpSocket* ip_socket);
    // A socket that closed or failed: disposed of once the frames it brought are read.
    void DisposeOfClosedSocket(QTcpSocket* ip_socket);
    // Connects the socket's ready-read, or its error and close, to the messenger. The connections
    // carry the socket: sender() would look through every connection made to the messenger, three
    // per socket, so with many sockets open each signal would cost as much as all of them.
    void ReadFromSocket(QTcpSocket* ip_socket);
    void DisposeOfSocketOnFailure(QTcpSocket* ip_socket);
    // Removes the socket's items and its receive record.
    void ClearSocketData(QTcpSocket* ip_socket);
    void AssertNoSocketOverlap(QTcpSocket* ip_socket);
    // Sets the last-activity time of the socket's messaging connection to now, when it has one.
    void TouchSocketActivity(QTcpSocket* ip_socket);
    // The socket's receive record, made on first use.
    SocketBufferInfo& SocketBuffer(QTcpSocket* ip_socket);
    bool HasSocketBuffer(QTcpSocket* ip_socket) const;
    // Sockets from the address that have not introduced themselves yet.
    int UnintroducedSocketsFrom(quint32 i_address) const;
    // Starts the introduction clock of an accepted socket, or refuses it (false) when its address
    // holds too many sockets that have not introduced themselves.
    bool AdmitAcceptedSocket(QTcpSocket* ip_socket, bool i_obfuscated);
    int SocketBufferCount() const { return static_cast<int>(m_socketBuffers.size()); }
    // Each listener tries its stored port, then ports drawn from 49152..65533, this many in all;
    // a port that opens in place of the stored one is stored.
    static constexpr int kListenAttempts = 8;
    static constexpr int kLowestDrawnPort = 49152;
    static constexpr int kHighestPort = 65535;
    // Where ports are drawn from: the system's random source unless a test installs another (null
    // puts it back).
    using PortDraw = int (*)();
    static void SetPortDraw(PortDraw ip_draw);
    static int DrawPort();
    quint16 ListeningPort() const { return m_server.serverPort(); }
    quint16 ObfuscatedListeningPort() const { return m_obfuscatedServer.serverPort(); }

    // ==== Peer messages: codes, senders and the dispatcher. ====
    // This block is implemented in PeerMessageSenders.cpp and PeerMessageHandling.cpp.
    static QString MessageCodeToString(int i_code);

    unsigned int RequestUpload(QString i_user, QString i_file, qint64 i_size);
    void GetUserSharedFiles(QString i_user);
    void QueueDownload(QString i_user, std::string i_file);
    void DenyTransferRequest(QString i_user, unsigned int i_req, QString i_reason);
    void AcceptTransferRequest(QString i_user, unsigned int i_req, bool i_sizeWanted, qint64 i_size);
    void DenyUpload(QString i_user, QString i_file, QString i_reason);
    void SendUploadPlaceInLine(QString i_user, QString i_file, int i_place);
    void QueueUpload(QString i_user, QString i_file, qint64 i_size);
    void GetUserInfo(QString i_user);
    unsigned int GetSharedFilesInFolder(QString i_user, QString i_folder);

    // ---- Who a share request comes from ----
    // Whether the messaging connection comes from the address the server reported for the user it
    // introduced itself as. A name in a peer init is only a claim; this is what vouches for it.
    bool IsFromReportedAddress(QTcpSocket* ip_socket) const;
    // While a peer's message is being handled (inside the signals it causes): false when the
    // message came from that user's name on a connection that is not from the reported address,
    // so that its answers are those of a user we know nothing of. True otherwise.
    bool IsRequestFromReportedAddress(const QString& i_user) const;
    // Sends a message that holds more than a user we know nothing of may see: only on a messaging
    // connection of the user from the reported address. Until there is one it waits (a few per
    // user, 300 s at most) while the address is asked and a connection opened.
    void SendMessageToReportedAddress(QString i_user, MemStream& i_message);

    // Every complete body the reader collects. A socket that still has its
    // "uninitialized_socket" item goes to HandleFirstMessage (return its result); every other
    // body is a message on an established messaging connection. False disposes of the socket.
    bool HandleMessage(QTcpSocket* ip_socket, MemStream i_message);

private:
    // A message on an established messaging connection; false when a required field is missing.
    bool HandlePeerMessage(QTcpSocket* ip_socket, MemStream& i_message);
    // Message 4. The private folders go only to a connection from the address the server reports
    // for the user; the server is asked first when that address is not known yet.
    void AnswerSharedFileListRequest(QTcpSocket* ip_socket, Item i_peerSocket, const QString& i_user);
    void SendSharedFileList(QTcpSocket* ip_socket, Item i_peerSocket, const QString& i_user);
    void WriteSharedFileList(QTcpSocket* ip_socket, MemStream& i_body, bool i_obfuscated);
    // Store handler: a user's address was recorded.
    void OnShareListRequesterAddress(Item i_user);
    // Store handler: a messaging connection of a user opened.
    void OnUserPeerSocket(Item i_user);
    // The message after its code, for the dispatcher and for a request that waited for an address.
    bool DispatchPeerMessage(QTcpSocket* ip_socket, Item i_peerSocket, quint32 i_code, MemStream& i_message);
    // Keeps a share request whose user has no known address and asks the server; true when kept.
    bool AwaitRequesterAddress(QTcpSocket* ip_socket, Item i_user, quint32 i_code, MemStream& i_message);
    void AnswerRequestsAwaitingAddress(QString i_user);
    void SendWaitingForReportedAddress(QString i_user);
    void WatchUserPaths();

    // Folder requests not answered yet, by user and request number, with the folder asked for.
    std::map<std::pair<QString, unsigned int>, QString> m_folderRequests;
    // Share requests waiting for the requester's address: the socket (a key only, never followed
    // until it is found again among the live ones), the user, the code and the rest of the body.
    struct AwaitingRequest {
        QTcpSocket* socket;
        QString user;
        quint32 code;
        QByteArray payload;
        // When it was kept: a request the server leaves unanswered for long is dropped.
        QDateTime since;
    };
    std::vector<AwaitingRequest> m_requestsAwaitingAddress;
    // Messages for a user that may only go to the reported address, with the time they were kept.
    std::map<QString, std::vector<std::pair<QDateTime, QByteArray>>> m_waitingForReportedAddress;
    bool m_watchingShareListAddresses = false;
    // The connection whose message is being handled, and its user.
    QTcpSocket* mp_requestSocket = nullptr;
    QString m_requestUser;
    // While a share list decoded off the event loop is handed on: whether its connection came from
    // the user's reported address when it arrived.
    bool m_requestVouchKnown = false;
    bool m_requestVouched = false;
    ShareListDecoder* mp_shareListDecoder = nullptr;
    void TakeDecodedShareList(const QString& i_user, const QPointer<QTcpSocket>& i_socket, bool i_vouched,
                              DecodeResult i_result, SharedFileList& io_list);

public:
    // ==== End of the peer messages block. ====

public slots:
    void OnNewConnection();
    void OnNewObfuscatedConnection();
    void OnConnectedToServer();
    void OnSocketReadyToRead();
    void OnSocketClosed();
    void OnSocketError(QAbstractSocket::SocketError i_error);
    void OnIndirectResponseSocketConnected();
    void OnConnectToPeerSocketConnected();
    void OnConnectToPeerSocketError(QAbstractSocket::SocketError i_error);
    void OnIndirectPeerConnectionFailure(uint i_req);
    void EveryHalfMinute();
    void OnDataLoaded();

signals:
    // The lists are the receivers' to take: the search results manager takes over a reply it
    // stores over several turns, and a receiver connected after it then finds them empty.
    void ReceivedSearchResults(QString i_user, uint i_req, std::list<FileInfo>& i_publicResults,
                               std::list<FileInfo>& i_privateResults, bool i_freeSlots, int i_uploadSpeed,
                               int i_uploadsInQueue);
    void FileConnectionRequested(QString i_user, QTcpSocket* ip_socket, uint i_requestID);
    void UserShare(QString i_userName, FileInfoMap& i_share, FileInfoMap& i_privateShare,
                   AttributeTranslationTable& i_translationTable);
    // A share list that holds more files and folders than one list may; nothing of it is kept.
    void UserShareRefused(QString i_userName);
    void FileTransferRequested(QString i_user, int i_direction, uint i_req, std::string i_file,
                               qlonglong i_fileSize);
    void QueueUploadRequested(QString i_user, QString i_file);
    void FileConnectionAccepted(QString i_user, QTcpSocket* ip_socket);
    void FileTransferResponse(QString i_user, uint i_req, bool i_accepted, bool i_receivedFileSize,
                              qlonglong i_fileSize, QString i_denialReason);
    void DNetConnectionRequested(QString i_user, QTcpSocket* ip_socket);
    void DNetConnectionAccepted(QString i_user, QTcpSocket* ip_socket);
    void UploadFailed(QString i_user, std::string i_file);
    void UploadDenied(QString i_user, std::string i_file, QString i_reason);
    void SharedFilesInFolderRequested(QString i_user, uint i_req, QString i_folder);
    void DownloadPlaceInLine(QString i_user, std::string i_file, int i_place);
    void ConnectionToUserFailed(QString i_user, QString i_type);
    void UploadPlaceInLineRequested(QString i_user, QString i_fileName);
    void QueueDownloadRequested(QString i_user, std::string i_fileName, qlonglong i_fileSize);
    void UserInfoRequested(QString i_user);
    void UserInfoReceived(QString i_user, QString i_description, bool i_hasPicture, char* ip_pictureBuffer,
                          int i_pictureBufferLength, int i_uploadSlots, int i_queuedUPloads,
                          bool i_freeUploadSlots);
    void FilesInFolder(QString i_userName, std::string i_folder, FileInfoSet& i_fileSet);
    // After the data load, once per run: a listener could open none of its ports.
    void ListeningFailed(bool i_plain, bool i_obfuscated);

private:
    // Frames the body (code and payload), masks it when obfuscated, writes it in one write.
    bool SendMessage(QTcpSocket* ip_socket, MemStream& i_message, bool i_obfuscated);
    // One complete body from the socket's reader; false stops the reader.
    bool HandleFrame(QTcpSocket* ip_socket, MemStream& i_body);
    // A file connection's 4-byte transfer number, once it is there: the socket is handed on.
    void TakeTransferNumber(QTcpSocket* ip_socket);
    // The reader of a socket's bytes, behind OnSocketReadyToRead.
    void ReadSocket(QTcpSocket* ip_socket);
    void DisposeOfSocketInner(QTcpSocket* ip_socket);
    // Strips every signal connection, marks the socket "passed_off" and drops its receive record
    // (or flags it for the reader, when the reader is inside the socket's message).
    void HandOverSocket(QTcpSocket* ip_socket);
    // Opens the listener on the port of the setting, or on another one; false when none opened.
    bool OpenListener(QTcpServer& io_server, const char* i_key, const char* i_kind);
    void OpenDirectSocket(Item i_attempt, Item i_user, const QString& i_type);
    // Creates the peer_socket item of a new messaging connection and flushes the queue to it.
    void OpenMessagingConnection(QTcpSocket* ip_socket, Item i_user, bool i_obfuscated);
    // Where the messaging connection stands among the ones opened this run: later is greater.
    quint64 MessagingOpenOrder(Item i_peerSocket) const;
    void InspectPeerConnectionRequest(Item i_attempt);
    void EndFailedRoute(Item i_route, const char* i_kind);
    void DisposeOfPeerConnectionRequest(Item i_attempt);
    void DeleteUnsentMessage(Item i_message);
    // Closes the sockets whose introduction is overdue.
    void ExpireUnintroducedSockets(const QDateTime& i_now);
    // The user a peer names in its introduction; one made for the claim is remembered.
    Item ClaimedUser(const QString& i_name);
    // Removes the users made for claims that nothing refers to any more.
    void ForgetUnreferencedClaimedUsers();

    // Store handlers.
    void OnPeerSocketItemAdded(Item i_item);
    void OnPeerSocketItemRemoved(Item i_item);
    void OnPeerConnectionRequest(Item i_request);
    void OnUserAddress(Item i_user);

    QTcpServer m_server;
    QTcpServer m_obfuscatedServer;
    qint32 m_nextSendOrder = 0;
    quint32 m_nextToken = 0;
    // The user is told once per run that a listener could not open.
    bool m_listeningFailureTold = false;
    static PortDraw s_portDraw;
    std::map<QTcpSocket*, SocketBufferInfo> m_socketBuffers;
    // Sockets whose burst goes on in the next turn; only those still recorded are read.
    SlicedReads m_slicedReads{[this](QTcpSocket* ip_socket) {
        if (m_socketBuffers.count(ip_socket))
            ReadSocket(ip_socket);
    }};
    // The sockets marked as introducing themselves, by address, so that the limit per address is
    // checked without walking every socket at each accept. An entry may outlive its mark: the
    // record in m_socketBuffers decides, and stale entries are dropped when met.
    mutable std::set<std::pair<quint32, QTcpSocket*>> m_introducingByAddress;
    // Names that had no user item until a peer claimed them. The user item is kept only while
    // something refers to it, so names a peer makes up do not pile up in the store.
    std::set<QString> m_claimedUsers;
    // The socket whose message the reader is handing to the dispatcher right now.
    QTcpSocket* mp_readingSocket = nullptr;
    // The order in which the live messaging connections opened, by socket. Open times have a
    // resolution of one second, too coarse to tell which of two first-contact connections is newer.
    std::map<QTcpSocket*, quint64> m_messagingOpenOrder;
    quint64 m_nextMessagingOpenOrder = 0;
};

// Every outgoing peer connection. Removes its items and receive record when it goes.
class PeerSocket : public QTcpSocket {
    Q_OBJECT
public:
    PeerSocket();
    ~PeerSocket() override;

    // Those alive now; what the messenger has not handed over goes with it.
    static std::unordered_set<PeerSocket*>& Live();
};

extern PeerMessenger* peerMessenger;
extern bool g_peerMessengerDeleted;
