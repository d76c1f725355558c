/*
 * Reads each message that arrives on a messaging connection, decodes it and turns it into a signal
 * or into an answer on that same connection; a false result means the connection has to be
 * disposed of. Requests whose answer depends on the asker are parked until the server reports that
 * user's address, then replayed through the same dispatch as fresh ones. Outgoing messages meant
 * only for the reported address wait in a second queue, which is flushed when an address or a new
 * connection appears. While a message is handled, its socket and user are kept in members, so that
 * handlers can ask whether the request comes from the reported address.
 */
#include "peer/PeerMessenger.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessageDecoders.h"
#include "peer/ShareListDecoder.h"
#include "peer/SharedFilesProvider.h"
#include "server/Server.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/Log.h"
#include "store/PathNode.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

const char* const kCategory = "Peer Messenger";

// Whether the connection comes from the address the server reported for its user.
bool ComesFromReportedAddress(QTcpSocket* ip_socket, Item i_user) {
    // No reported address counts as a mismatch, so a user the server has not placed yet is handled
    // like a stranger.
    const Item reported = i_user.hasItem("user_address");
    if (reported.isNull())
        return false;
    bool isIPv4 = false;
    const quint32 remote = ip_socket->peerAddress().toIPv4Address(&isIPv4);
    return isIPv4 && remote == reported.asUInt();
}

// Share requests kept while the server is asked where their user is: per connection, and in all.
constexpr std::size_t kMaxAwaitingPerSocket = 16;
// Together with the payload limit below, the parked payloads stay within 1024 * 4096 bytes, which
// is 4 MiB.
constexpr std::size_t kMaxAwaitingRequests = 1024;
// Counts the bytes after the message code; a payload of exactly 4096 bytes is still kept.
constexpr int kMaxAwaitingPayload = 4096;
// Messages kept for a user's reported address: per user, users, and how long.
constexpr std::size_t kMaxWaitingPerUser = 16;
// With 16 messages for each user this allows 4096 waiting messages. Their sizes are not limited
// here.
constexpr std::size_t kMaxWaitingUsers = 256;
// Five minutes. Parked requests and waiting outgoing messages both expire by it.
constexpr qint64 kWaitingLifetimeMs = 300000;

// Looks at the start of the buffer without moving the read position, so the message can still be
// sent afterwards. The bytes 05 00 00 00 give 5; a message shorter than four bytes gives -1.
int CodeOfMessage(const MemStream& i_message) {
    if (i_message.GetWriteIndex() < 4)
        return -1;
    return static_cast<int>(qFromLittleEndian<quint32>(i_message.GetBuffer()));
}

// The requests whose answer depends on who asks: share list, folder contents, queueing an upload,
// and the place in line, which must wait behind the queueing requests it follows.
bool DependsOnRequester(quint32 i_code) {
    return i_code == PM_GET_SHARED_FILE_LIST || i_code == PM_GET_SHARED_FILES_IN_FOLDER ||
           i_code == PM_QUEUE_UPLOAD || i_code == PM_UPLOAD_PLACE_IN_LINE_REQUEST;
}

// Marks the connection and user of the message being handled, for as long as it is handled.
class RequestScope {
public:
    // The initialiser list copies the outer socket and user before the body overwrites them
    // through the references. Scopes can therefore nest: an inner one puts back what the outer one
    // had set.
    RequestScope(QTcpSocket*& io_socket, QString& io_user, QTcpSocket* ip_socket, const QString& i_user)
        : m_socket(io_socket), m_user(io_user), mp_outerSocket(io_socket), m_outerUser(io_user) {
        io_socket = ip_socket;
        io_user = i_user;
    }
    // Runs on every way out of the handler, including the early returns inside the dispatch
    // switch.
    ~RequestScope() {
        m_socket = mp_outerSocket;
        m_user = m_outerUser;
    }
    // A copy would restore the outer values as soon as it was destroyed, while the original scope
    // was still in use.
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

private:
    QTcpSocket*& m_socket;
    QString& m_user;
    QTcpSocket* mp_outerSocket;
    QString m_outerUser;
};

// A message whose required fields all decode is handed on; otherwise the connection goes.
template <typename Message, typename Emit>
bool DecodeThenEmit(MemStream& i_message, DecodeResult (*ip_decode)(MemStream&, Message&), Emit i_emit) {
    // A fresh message for each call. When decoding fails it may be partly filled, but it is
    // discarded here and i_emit never sees it. Dropped gives false just as Malformed does, so
    // messages that may be dropped without closing the connection do not go through this helper.
    Message message;
    if (ip_decode(i_message, message) != DecodeResult::Decoded)
        return false;
    i_emit(message);
    return true;
}

} // namespace

bool PeerMessenger::HandleMessage(QTcpSocket* ip_socket, MemStream i_message) {
    // A connection still listed as uninitialized has not been tied to a user through its first
    // message, so that message takes its own path and is not read as a peer message code.
    if (d["uninitialized_socket"]->hasItem(Value(ip_socket)).isNotNull())
        return HandleFirstMessage(ip_socket, i_message);
    return HandlePeerMessage(ip_socket, i_message);
}

bool PeerMessenger::HandlePeerMessage(QTcpSocket* ip_socket, MemStream& i_message) {
    const Item peerSocket = d["peer_socket"]->hasItem(Value(ip_socket));
    const Item user = peerSocket.hasItem("user");
    const QString userName = user.asString();

    // Reading the code moves the stream to the payload, which is the position that both the
    // decoders and the parking of requests expect.
    quint32 code = 0;
    if (!i_message.Read(code)) {
        Log(kCategory, 1,
            QString("Could not read message code on connection to user %1, disposing of socket")
                .arg(LogPart(userName)),
            user);
        return false;
    }
    // Comes after the code has been read but before it is looked at, so a message with an unknown
    // code also counts as activity.
    TouchSocketActivity(ip_socket);
    Log(kCategory, 1,
        QString("Received %1 message from user %2")
            .arg(MessageCodeToString(static_cast<int>(code)), LogPart(userName)),
        user);

    // True means the request was either parked or dropped for exceeding a limit. In both cases it
    // must not be dispatched now, and the connection stays.
    if (DependsOnRequester(code) && AwaitRequesterAddress(ip_socket, user, code, i_message))
        return true;
    return DispatchPeerMessage(ip_socket, peerSocket, code, i_message);
}

// Serves fresh messages and replayed ones alike, so i_message must stand just after the code. The
// scope opened here lasts until the function returns and so covers every signal emitted from the
// switch; a directly connected slot can call IsRequestFromReportedAddress and be told about this
// very connection.
bool PeerMessenger::DispatchPeerMessage(QTcpSocket* ip_socket, Item i_peerSocket, quint32 i_code,
                                        MemStream& i_message) {
    const Item peerSocket = i_peerSocket;
    const Item user = peerSocket.hasItem("user");
    const QString userName = user.asString();
    const quint32 code = i_code;
    // Whatever the handlers answer, they answer the user as this connection vouches for it.
    RequestScope scope(mp_requestSocket, m_requestUser, ip_socket, userName);

    switch (code) {
    case PM_GET_SHARED_FILE_LIST:
        AnswerSharedFileListRequest(ip_socket, peerSocket, userName);
        return true;

    case PM_SHARED_FILE_LIST: {
        // Decoded on a worker: a big list takes seconds. Whether the connection vouches for the
        // user is settled now, as the list arrives.
        if (!mp_shareListDecoder)
            mp_shareListDecoder = new ShareListDecoder(this);
        // The socket may be destroyed before the worker is done; the guarded pointer then reads as
        // null instead of dangling.
        const QPointer<QTcpSocket> socket(ip_socket);
        const bool vouched = IsFromReportedAddress(ip_socket);
        // A deep copy of the unread bytes, because the message does not outlive this call while
        // the decoding does.
        const QByteArray body(i_message.GetReadBuffer(), i_message.GetPendingReadLength());
        const bool taken = mp_shareListDecoder->decode(
            userName, body,
            [this, userName, socket, vouched](DecodeResult i_result, SharedFileList& io_list) {
                TakeDecodedShareList(userName, socket, vouched, i_result, io_list);
            });
        if (!taken)
            Log(kCategory, 1,
                QString("Dropped a share list from user %1: too many lists wait to be read")
                    .arg(LogPart(userName)),
                user);
        return true;
    }

    case PM_FILE_SEARCH_RESULT: {
        // Results from a user we do not share with are not even read.
        Type* unshared = d.hasType("unshared");
        // The type is looked up without being created, so it can be null, and then nobody counts
        // as unshared.
        if (unshared && user.isConnected(unshared))
            return true;
        SearchResult message;
        const DecodeResult result = DecodeSearchResult(i_message, userName, message);
        if (result == DecodeResult::Decoded)
            emit ReceivedSearchResults(userName, message.ticket, message.publicResults,
                                       message.privateResults, message.freeSlot, message.uploadSpeed,
                                       message.uploadsInQueue);
        // Only a malformed result closes the connection; one that was merely dropped leaves it
        // open.
        return result != DecodeResult::Malformed;
    }

    case PM_USER_INFO_REQUEST:
        emit UserInfoRequested(userName);
        return true;

    case PM_USER_INFO_REPLY:
        // The picture pointer refers to bytes owned by the decoded message, so it is valid only
        // while the signal is being delivered. Without a picture, null and length 0 are passed.
        return DecodeThenEmit(i_message, &DecodeUserInfoReply, [&](UserInfoReply& m) {
            emit UserInfoReceived(
                userName, m.description, m.hasPicture, m.hasPicture ? m.picture.data() : nullptr,
                m.hasPicture ? m.picture.size() : 0, m.uploadSlots, m.queuedUploads, m.freeUploadSlot);
        });

    case PM_GET_SHARED_FILES_IN_FOLDER:
        return DecodeThenEmit(i_message, &DecodeFolderRequest, [&](FolderRequest& m) {
            emit SharedFilesInFolderRequested(userName, m.req, m.folder);
        });

    case PM_SHARED_FILES_IN_FOLDER: {
        // Only the answer to a request we made to this user under this number is taken, and that
        // is known before the rest is inflated.
        quint32 req = 0;
        const bool haveReq = PeekFolderContentsRequest(i_message, req);
        // The key joins user and number, so an answer carrying the right number but sent by
        // another user finds nothing.
        const auto request =
            haveReq ? m_folderRequests.find(std::make_pair(userName, req)) : m_folderRequests.end();
        if (request == m_folderRequests.end()) {
            Log(kCategory, 1,
                QString("Dropped folder contents from user %1 that answer no request").arg(LogPart(userName)),
                user);
            return true;
        }
        FolderContents message;
        if (DecodeFolderContents(i_message, message) != DecodeResult::Decoded)
            return true;
        // Erased only once the body has decoded, so an unreadable answer leaves the request open.
        // It is erased before the signal, so a second answer under this number is dropped.
        m_folderRequests.erase(request);
        // Only the first folder of the map is passed on. An answer without folders still closes
        // the request, but emits nothing.
        if (!message.folders.empty()) {
            auto first = message.folders.begin();
            emit FilesInFolder(userName, first->first, first->second);
        }
        return true;
    }

    case PM_TRANSFER_REQUEST:
        return DecodeThenEmit(i_message, &DecodeTransferRequest, [&](TransferRequest& m) {
            emit FileTransferRequested(userName, static_cast<int>(m.direction), m.req, m.file, m.size);
        });

    case PM_TRANSFER_RESPONSE:
        return DecodeThenEmit(i_message, &DecodeTransferResponse, [&](TransferResponse& m) {
            // A refusal carries no size and an acceptance no reason, so the unused arguments get
            // fixed neutral values instead of decoded ones.
            if (m.allowed)
                emit FileTransferResponse(userName, m.req, true, m.haveSize, m.size, QString());
            else
                emit FileTransferResponse(userName, m.req, false, false, 0, m.reason);
        });

    case PM_QUEUE_UPLOAD:
        return DecodeThenEmit(i_message, &DecodeFileName,
                              [&](QString& file) { emit QueueUploadRequested(userName, file); });

    case PM_UPLOAD_PLACE_IN_LINE_REQUEST:
        return DecodeThenEmit(i_message, &DecodeFileName,
                              [&](QString& file) { emit UploadPlaceInLineRequested(userName, file); });

    case PM_UPLOAD_PLACE_IN_LINE:
        return DecodeThenEmit(i_message, &DecodePlaceInLine,
                              [&](PlaceInLine& m) { emit DownloadPlaceInLine(userName, m.file, m.place); });

    case PM_UPLOAD_FAILED:
        return DecodeThenEmit(i_message, &DecodeFileBytes,
                              [&](std::string& file) { emit UploadFailed(userName, file); });

    case PM_UPLOAD_DENIED:
        return DecodeThenEmit(i_message, &DecodeUploadDenial,
                              [&](UploadDenial& m) { emit UploadDenied(userName, m.file, m.reason); });

    case PM_UPLOAD_OFFER:
        return DecodeThenEmit(i_message, &DecodeUploadOffer,
                              [&](UploadOffer& m) { emit QueueDownloadRequested(userName, m.file, m.size); });

    // An unknown code is ignored and the connection kept, so a peer that uses further messages is
    // not cut off.
    default:
        return true;
    }
}

void PeerMessenger::AnswerSharedFileListRequest(QTcpSocket* ip_socket, Item i_peerSocket,
                                                const QString& i_user) {
    if (!gp_sharedFilesProvider)
        return;
    // One list waiting on the connection answers every request made meanwhile.
    const auto record = m_socketBuffers.find(ip_socket);
    // The queued total minus what the socket still holds is what has already left it. With
    // 1,000,000 bytes queued, a list ending at 900,000 and 300,000 unsent, 700,000 have left, so
    // the list is still waiting. With 50,000 unsent, 950,000 have left and a new list may go out.
    if (record != m_socketBuffers.end() &&
        record->second.m_shareListEnd > record->second.m_bytesQueued - ip_socket->bytesToWrite()) {
        Log(kCategory, 2,
            QString("Share list for user %1 still waiting to be sent, not sending another")
                .arg(LogPart(i_user)),
            i_peerSocket.hasItem("user"));
        return;
    }
    SendSharedFileList(ip_socket, i_peerSocket, i_user);
}

// The address is checked at the moment of answering, so a parked request is judged by the address
// that arrived meanwhile. A mismatch does not refuse the request; it only selects the list meant
// for an unknown user.
void PeerMessenger::SendSharedFileList(QTcpSocket* ip_socket, Item i_peerSocket, const QString& i_user) {
    if (!gp_sharedFilesProvider)
        return;
    const Item user = i_peerSocket.hasItem("user");
    const bool vouched = IsFromReportedAddress(ip_socket);
    if (!vouched)
        Log(kCategory, 2,
            QString("Connection of user %1 does not come from the reported address, answering as for an "
                    "unknown user")
                .arg(LogPart(i_user)),
            user);
    MemStream body = vouched ? gp_sharedFilesProvider->getSharedFilesMessage(i_user)
                             : gp_sharedFilesProvider->getSharedFilesMessageForUnknownUser(i_user);
    // An empty message is the provider's refusal (it could not build the list): nothing is sent.
    if (body.GetWriteIndex() == 0)
        return;
    // Written on the connection that was checked, not on whichever is newest for the name.
    Log(kCategory, 1,
        QString("Send %1 message to user %2").arg(MessageCodeToString(PM_SHARED_FILE_LIST), LogPart(i_user)),
        user);
    WriteSharedFileList(ip_socket, body, i_peerSocket.isConnected("is_obfuscated"));
}

void PeerMessenger::WriteSharedFileList(QTcpSocket* ip_socket, MemStream& i_body, bool i_obfuscated) {
    // After a failed send the mark stays where it was, so a list that was never queued does not
    // block the next request.
    if (!SendMessage(ip_socket, i_body, i_obfuscated))
        return;
    // The mark is taken after sending, so that it lies at the end of the list and not at its
    // start.
    const auto record = m_socketBuffers.find(ip_socket);
    if (record != m_socketBuffers.end())
        record->second.m_shareListEnd = record->second.m_bytesQueued;
}

// ---- Who a share request comes from ----

bool PeerMessenger::IsFromReportedAddress(QTcpSocket* ip_socket) const {
    if (!ip_socket)
        return false;
    // The store is consulted before the socket is used: one without a messaging entry gives false
    // and its address is never read.
    const Item peerSocket = d["peer_socket"]->hasItem(Value(ip_socket));
    return peerSocket.isNotNull() && ComesFromReportedAddress(ip_socket, peerSocket.hasItem("user"));
}

void PeerMessenger::TakeDecodedShareList(const QString& i_user, const QPointer<QTcpSocket>& i_socket,
                                         bool i_vouched, DecodeResult i_result, SharedFileList& io_list) {
    if (i_result == DecodeResult::Malformed) {
        // As any message with a broken required part: its connection goes, if it is still open.
        QTcpSocket* socket = i_socket.data();
        // Both tests are needed: the socket object may be gone, or may still exist while its
        // messaging entry has already been removed.
        if (socket && d["peer_socket"]->hasItem(Value(socket)).isNotNull()) {
            // Called without arguments, this detaches every receiver from the socket's signals; it
            // does not close the connection. Signals raised during the disposal that follows then
            // reach nobody.
            socket->disconnect();
            DisposeOfSocket(socket);
        }
        return;
    }
    // The socket is given as null because it may have closed while the list was decoded. Slots
    // asking about the sender get the verdict recorded on arrival instead.
    RequestScope scope(mp_requestSocket, m_requestUser, nullptr, i_user);
    // The previous verdict is saved and put back at the end, so a delivery nested in another one
    // leaves the outer state intact.
    const bool outerKnown = m_requestVouchKnown;
    const bool outerVouched = m_requestVouched;
    m_requestVouchKnown = true;
    m_requestVouched = i_vouched;
    // A list dropped for a reason other than the entry bound produces no signal at all.
    if (i_result == DecodeResult::Decoded)
        emit UserShare(i_user, io_list.share, io_list.privateShare, io_list.translationTable);
    else if (io_list.overBound)
        emit UserShareRefused(i_user);
    m_requestVouchKnown = outerKnown;
    m_requestVouched = outerVouched;
}

bool PeerMessenger::IsRequestFromReportedAddress(const QString& i_user) const {
    // The recorded verdict counts only while no request socket is set, as during delivery of a
    // decoded list. If a slot leads to another message being dispatched, that one sets a socket
    // and is judged by its live connection.
    if (m_requestVouchKnown && !mp_requestSocket && m_requestUser == i_user)
        return m_requestVouched;
    // Only the sender of the message being handled can be measured against a connection. Outside
    // any message, or for another name, there is nothing to compare and the answer is true.
    if (!mp_requestSocket || m_requestUser != i_user)
        return true;
    return IsFromReportedAddress(mp_requestSocket);
}

void PeerMessenger::WatchUserPaths() {
    if (m_watchingShareListAddresses)
        return;
    // The handlers are registered once, on first need; a second registration would run them twice
    // for each event.
    m_watchingShareListAddresses = true;
    PathNode* addresses = new PathNode(&d, "user");
    new PathNode(addresses, "user_address", ConnectEvent);
    d.addPathEventHandler(
        addresses, new EventHandler<PeerMessenger, Item>(this, &PeerMessenger::OnShareListRequesterAddress));
    // The second watch covers users whose address is already known but who had no suitable
    // connection: a new connection is then what releases their messages.
    PathNode* sockets = new PathNode(&d, "user");
    new PathNode(sockets, "peer_socket", ConnectEvent);
    d.addPathEventHandler(sockets,
                          new EventHandler<PeerMessenger, Item>(this, &PeerMessenger::OnUserPeerSocket));
}

// False means the request can be answered at once; true means it was parked or dropped and the
// caller is done with it. A known address gives false even when the connection does not match it,
// since that comparison is left to the answering code.
bool PeerMessenger::AwaitRequesterAddress(QTcpSocket* ip_socket, Item i_user, quint32 i_code,
                                          MemStream& i_message) {
    // The name in a peer init is only a claim: the answer waits until the server has said where
    // that user is, unless there is no server to ask.
    if (i_user.isNull() || i_user.isConnected("user_address") || !gp_server || !gp_server->isConnected())
        return false;
    const QString userName = i_user.asString();
    // Requests of connections that went meanwhile, or kept too long, are dropped before they count.
    const QDateTime now = Clock::Now();
    // The stored socket pointer serves only as a lookup key here, so an entry whose socket has
    // been destroyed can be tested without touching the object.
    m_requestsAwaitingAddress.erase(
        std::remove_if(m_requestsAwaitingAddress.begin(), m_requestsAwaitingAddress.end(),
                       [&now](const AwaitingRequest& i_request) {
                           return d["peer_socket"]->hasItem(Value(i_request.socket)).isNull() ||
                                  i_request.since.msecsTo(now) > kWaitingLifetimeMs;
                       }),
        m_requestsAwaitingAddress.end());
    const std::size_t fromSocket = static_cast<std::size_t>(std::count_if(
        m_requestsAwaitingAddress.begin(), m_requestsAwaitingAddress.end(),
        [ip_socket](const AwaitingRequest& i_request) { return i_request.socket == ip_socket; }));
    const int length = i_message.GetPendingReadLength();
    // The limits are tested before adding, so the 16th request of a connection is kept and the
    // 17th dropped.
    if (fromSocket >= kMaxAwaitingPerSocket || m_requestsAwaitingAddress.size() >= kMaxAwaitingRequests ||
        length > kMaxAwaitingPayload) {
        Log(kCategory, 2,
            QString("Too many requests of user %1 waiting for its address, dropping one")
                .arg(LogPart(userName)),
            i_user);
        return true;
    }
    Log(kCategory, 2,
        QString("Asking the server for the address of user %1 before answering").arg(LogPart(userName)),
        i_user);
    // The length is clamped because QByteArray treats a negative size as a request to measure a
    // null-terminated string, which this buffer need not be. The code is stored separately, as it
    // has already been read from the stream.
    m_requestsAwaitingAddress.push_back(
        {ip_socket, userName, i_code, QByteArray(i_message.GetReadBuffer(), std::max(length, 0)), now});
    // The watch is set up before the question goes out, so the answer cannot arrive unobserved.
    WatchUserPaths();
    gp_server->GetUserAddress(userName);
    return true;
}

void PeerMessenger::OnShareListRequesterAddress(Item i_user) {
    // The name is copied for the later call, so that call does not depend on the item still being
    // there. Using this object as context also cancels the call if the messenger is destroyed
    // first.
    const QString userName = i_user.asString();
    // After the store event: the answers write to sockets and may change the store.
    QMetaObject::invokeMethod(
        this,
        [this, userName] {
            AnswerRequestsAwaitingAddress(userName);
            SendWaitingForReportedAddress(userName);
        },
        Qt::QueuedConnection);
}

void PeerMessenger::OnUserPeerSocket(Item i_user) {
    const QString userName = i_user.asString();
    // The event fires for every new messaging connection of any user, so those with nothing
    // waiting are left out before a call is queued.
    if (m_waitingForReportedAddress.count(userName) == 0)
        return;
    // Once the connection's items are complete (its obfuscation flag is joined after the user).
    QMetaObject::invokeMethod(
        this, [this, userName] { SendWaitingForReportedAddress(userName); }, Qt::QueuedConnection);
}

void PeerMessenger::AnswerRequestsAwaitingAddress(QString i_user) {
    // The user's requests are moved out in arrival order before any is answered. Dispatching runs
    // slots that may park or prune requests, which would invalidate an iterator into the shared
    // list.
    std::vector<AwaitingRequest> requests;
    for (auto it = m_requestsAwaitingAddress.begin(); it != m_requestsAwaitingAddress.end();) {
        if (it->user == i_user) {
            requests.push_back(std::move(*it));
            it = m_requestsAwaitingAddress.erase(it);
        } else {
            ++it;
        }
    }
    const QDateTime now = Clock::Now();
    for (const AwaitingRequest& request : requests) {
        // Age is tested again here because the shared list is pruned only when another request
        // comes to be parked.
        if (request.since.msecsTo(now) > kWaitingLifetimeMs)
            continue;
        // The socket may have gone meanwhile; only a live messaging connection of that user is
        // answered (the pointer is used as a key until then, never followed).
        const Item peerSocket = d["peer_socket"]->hasItem(Value(request.socket));
        // A new socket can be allocated at the address of a destroyed one, so finding an entry is
        // not enough; its user must also be the one who asked.
        if (peerSocket.isNull() || peerSocket.hasItem("user").asString() != i_user)
            continue;
        // Holds only the payload and is read from its start, matching the position
        // HandlePeerMessage leaves after reading the code.
        MemStream payload;
        payload.WriteBuf(request.payload.constData(), request.payload.size());
        // No caller is left to act on a false result for a replayed request, so the connection is
        // disposed of here.
        if (!DispatchPeerMessage(request.socket, peerSocket, request.code, payload))
            DisposeOfSocket(request.socket);
    }
}

void PeerMessenger::SendMessageToReportedAddress(QString i_user, MemStream& i_message) {
    // Takes the whole message from the start of the buffer, code included, whatever its read
    // position.
    const QByteArray bytes(i_message.GetBuffer(), i_message.GetWriteIndex());
    auto waiting = m_waitingForReportedAddress.find(i_user);
    if (waiting == m_waitingForReportedAddress.end()) {
        // When 256 users are already waiting, one entry and all its messages make room for the new
        // user.
        if (m_waitingForReportedAddress.size() >= kMaxWaitingUsers)
            m_waitingForReportedAddress.erase(m_waitingForReportedAddress.begin());
        waiting = m_waitingForReportedAddress.emplace(i_user, std::vector<std::pair<QDateTime, QByteArray>>())
                      .first;
    }
    // A 17th message pushes out the oldest of the user's 16, so the latest ones survive.
    if (waiting->second.size() >= kMaxWaitingPerUser)
        waiting->second.erase(waiting->second.begin());
    // The message is queued even if a suitable connection is already open. It then leaves behind
    // any older ones, and sending has a single path.
    waiting->second.emplace_back(Clock::Now(), bytes);
    WatchUserPaths();
    SendWaitingForReportedAddress(i_user);
    // Sending removes the user's entry, so its absence means the message has been handed over and
    // no new connection is needed.
    if (m_waitingForReportedAddress.count(i_user) == 0)
        return;
    Item user = d["user"]->item(Value(i_user));
    Log(kCategory, 2,
        QString("No connection of user %1 from its reported address, keeping the message and connecting")
            .arg(LogPart(i_user)),
        user);
    // Asks the server for the address when it is not known, and connects to it when it is.
    ConnectToUser(i_user, "P");
}

void PeerMessenger::SendWaitingForReportedAddress(QString i_user) {
    const auto waiting = m_waitingForReportedAddress.find(i_user);
    if (waiting == m_waitingForReportedAddress.end())
        return;
    const QDateTime now = Clock::Now();
    auto& messages = waiting->second;
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                                  [&now](const std::pair<QDateTime, QByteArray>& i_message) {
                                      return i_message.first.msecsTo(now) > kWaitingLifetimeMs;
                                  }),
                   messages.end());
    // An entry is removed once its list is empty, which keeps its mere presence a reliable sign
    // that something is waiting.
    if (messages.empty()) {
        m_waitingForReportedAddress.erase(waiting);
        return;
    }
    // The newest connection of the user that comes from the reported address.
    const Item user = d["user"]->hasItem(Value(i_user));
    Item chosen;
    quint64 chosenOrder = 0;
    for (Item peerSocket : user.items("peer_socket")) {
        QTcpSocket* socket = peerSocket.asPtr<QTcpSocket>();
        if (!ComesFromReportedAddress(socket, user))
            continue;
        const quint64 order = MessagingOpenOrder(peerSocket);
        // The null test lets the first match win even if its order is 0. With orders 3, 8 and 5,
        // where 8 comes from another address, the connection with order 5 is chosen.
        if (chosen.isNull() || order > chosenOrder) {
            chosen = peerSocket;
            chosenOrder = order;
        }
    }
    // The messages stay queued; the next address or connection event for this user tries again.
    if (chosen.isNull())
        return;
    // The list is moved out and its entry erased before anything is written, so the loop holds no
    // reference into the map if sending changes it. The messages reference must not be used after
    // this.
    const std::vector<std::pair<QDateTime, QByteArray>> sending = std::move(messages);
    m_waitingForReportedAddress.erase(waiting);
    QTcpSocket* socket = chosen.asPtr<QTcpSocket>();
    const bool obfuscated = chosen.isConnected("is_obfuscated");
    for (const auto& message : sending) {
        MemStream body;
        body.WriteBuf(message.second.constData(), message.second.size());
        Log(kCategory, 1,
            QString("Send %1 message to user %2 at its reported address")
                .arg(MessageCodeToString(CodeOfMessage(body)), LogPart(i_user)),
            user);
        // A failed send ends the batch, since the remaining messages would go to the same socket.
        if (!SendMessage(socket, body, obfuscated))
            return;
    }
}
