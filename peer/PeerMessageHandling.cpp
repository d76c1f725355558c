#include "peer/PeerMessenger.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessageDecoders.h"
#include "peer/SharedFilesProvider.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/Log.h"
#include "store/PathNode.h"

#include <QHostAddress>

#include <vector>

namespace {

const char* const kCategory = "Peer Messenger";

// Whether the connection comes from the address the server reported for its user.
bool ComesFromReportedAddress(QTcpSocket* ip_socket, Item i_user) {
    const Item reported = i_user.hasItem("user_address");
    if (reported.isNull())
        return false;
    bool isIPv4 = false;
    const quint32 remote = ip_socket->peerAddress().toIPv4Address(&isIPv4);
    return isIPv4 && remote == reported.asUInt();
}

// A message whose required fields all decode is handed on; otherwise the connection goes.
template <typename Message, typename Emit>
bool DecodeThenEmit(MemStream& i_message, DecodeResult (*ip_decode)(MemStream&, Message&), Emit i_emit) {
    Message message;
    if (ip_decode(i_message, message) != DecodeResult::Decoded)
        return false;
    i_emit(message);
    return true;
}

} // namespace

bool PeerMessenger::HandleMessage(QTcpSocket* ip_socket, MemStream i_message) {
    if (d["uninitialized_socket"]->hasItem(Value(ip_socket)).isNotNull())
        return HandleFirstMessage(ip_socket, i_message);
    return HandlePeerMessage(ip_socket, i_message);
}

bool PeerMessenger::HandlePeerMessage(QTcpSocket* ip_socket, MemStream& i_message) {
    const Item peerSocket = d["peer_socket"]->hasItem(Value(ip_socket));
    const Item user = peerSocket.hasItem("user");
    const QString userName = user.asString();

    quint32 code = 0;
    if (!i_message.Read(code)) {
        Log(kCategory, 1,
            QString("Could not read message code on connection to user %1, disposing of socket")
                .arg(userName),
            user);
        return false;
    }
    TouchSocketActivity(ip_socket);
    Log(kCategory, 1,
        QString("Received %1 message from user %2")
            .arg(MessageCodeToString(static_cast<int>(code)), userName),
        user);

    switch (code) {
    case PM_GET_SHARED_FILE_LIST:
        AnswerSharedFileListRequest(ip_socket, peerSocket, userName);
        return true;

    case PM_SHARED_FILE_LIST: {
        SharedFileList message;
        const DecodeResult result = DecodeSharedFileList(i_message, message);
        if (result == DecodeResult::Decoded)
            emit UserShare(userName, message.share, message.privateShare, message.translationTable);
        return result != DecodeResult::Malformed;
    }

    case PM_FILE_SEARCH_RESULT: {
        // Results from a user we do not share with are not even read.
        Type* unshared = d.hasType("unshared");
        if (unshared && user.isConnected(unshared))
            return true;
        SearchResult message;
        const DecodeResult result = DecodeSearchResult(i_message, userName, message);
        if (result == DecodeResult::Decoded)
            emit ReceivedSearchResults(userName, message.ticket, message.publicResults,
                                       message.privateResults, message.freeSlot, message.uploadSpeed,
                                       message.uploadsInQueue);
        return result != DecodeResult::Malformed;
    }

    case PM_USER_INFO_REQUEST:
        emit UserInfoRequested(userName);
        return true;

    case PM_USER_INFO_REPLY:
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
        const auto request =
            haveReq ? m_folderRequests.find(std::make_pair(userName, req)) : m_folderRequests.end();
        if (request == m_folderRequests.end()) {
            Log(kCategory, 1,
                QString("Dropped folder contents from user %1 that answer no request").arg(userName), user);
            return true;
        }
        FolderContents message;
        if (DecodeFolderContents(i_message, message) != DecodeResult::Decoded)
            return true;
        m_folderRequests.erase(request);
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
    if (record != m_socketBuffers.end() &&
        record->second.m_shareListEnd > record->second.m_bytesQueued - ip_socket->bytesToWrite()) {
        Log(kCategory, 2,
            QString("Share list for user %1 still waiting to be sent, not sending another").arg(i_user),
            i_peerSocket.hasItem("user"));
        return;
    }
    const Item user = i_peerSocket.hasItem("user");
    // The name in a peer init is only a claim: the private folders wait until the server has
    // said where that user is.
    if (user.hasItem("user_address").isNull() && gp_server && gp_server->isConnected()) {
        Log(kCategory, 2,
            QString("Asking the server for the address of user %1 before answering").arg(i_user), user);
        m_shareListsAwaitingAddress[ip_socket] = i_user;
        if (!m_watchingShareListAddresses) {
            m_watchingShareListAddresses = true;
            PathNode* root = new PathNode(&d, "user");
            new PathNode(root, "user_address", ConnectEvent);
            d.addPathEventHandler(root, new EventHandler<PeerMessenger, Item>(
                                            this, &PeerMessenger::OnShareListRequesterAddress));
        }
        gp_server->GetUserAddress(i_user);
        return;
    }
    SendSharedFileList(ip_socket, i_peerSocket, i_user);
}

void PeerMessenger::SendSharedFileList(QTcpSocket* ip_socket, Item i_peerSocket, const QString& i_user) {
    if (!gp_sharedFilesProvider)
        return;
    MemStream body = gp_sharedFilesProvider->getSharedFilesMessage(i_user);
    // An empty message is the provider's refusal (it could not build the list): nothing is sent.
    if (body.GetWriteIndex() == 0)
        return;
    const Item user = i_peerSocket.hasItem("user");
    if (ComesFromReportedAddress(ip_socket, user)) {
        // Written on the connection that was checked, not on whichever is newest for the name.
        Log(kCategory, 1,
            QString("Send %1 message to user %2").arg(MessageCodeToString(PM_SHARED_FILE_LIST), i_user),
            user);
        WriteSharedFileList(ip_socket, body, i_peerSocket.isConnected("is_obfuscated"));
        return;
    }
    Log(kCategory, 2,
        QString("Connection of user %1 does not come from the reported address, sending public folders only")
            .arg(i_user),
        user);
    MemStream publicBody;
    if (SharedFileListWithoutPrivatePart(body, publicBody)) {
        Log(kCategory, 1,
            QString("Send %1 message to user %2").arg(MessageCodeToString(PM_SHARED_FILE_LIST), i_user),
            user);
        // On the connection that asked, like the whole list, so that it answers that request.
        WriteSharedFileList(ip_socket, publicBody, i_peerSocket.isConnected("is_obfuscated"));
    }
}

void PeerMessenger::WriteSharedFileList(QTcpSocket* ip_socket, MemStream& i_body, bool i_obfuscated) {
    if (!SendMessage(ip_socket, i_body, i_obfuscated))
        return;
    const auto record = m_socketBuffers.find(ip_socket);
    if (record != m_socketBuffers.end())
        record->second.m_shareListEnd = record->second.m_bytesQueued;
}

void PeerMessenger::OnShareListRequesterAddress(Item i_user) {
    const QString userName = i_user.asString();
    std::vector<QTcpSocket*> sockets;
    for (auto it = m_shareListsAwaitingAddress.begin(); it != m_shareListsAwaitingAddress.end();) {
        if (it->second == userName) {
            sockets.push_back(it->first);
            it = m_shareListsAwaitingAddress.erase(it);
        } else {
            ++it;
        }
    }
    for (QTcpSocket* socket : sockets) {
        // The socket may have gone meanwhile; only a live messaging connection of that user is
        // answered (the pointer is used as a key until then, never followed).
        const Item peerSocket = d["peer_socket"]->hasItem(Value(socket));
        if (peerSocket.isNull() || peerSocket.hasItem("user") != i_user)
            continue;
        SendSharedFileList(socket, peerSocket, userName);
    }
}
