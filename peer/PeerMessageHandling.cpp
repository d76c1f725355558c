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
bool ComesFromReportedAddress(QTcpSocket* ip_socket, Item i_user)
{
    const Item reported = i_user.hasItem("user_address");
    if (reported.isNull())
        return false;
    bool isIPv4 = false;
    const quint32 remote = ip_socket->peerAddress().toIPv4Address(&isIPv4);
    return isIPv4 && remote == reported.asUInt();
}

} // namespace

bool PeerMessenger::HandleMessage(QTcpSocket* ip_socket, MemStream i_message)
{
    if (d["uninitialized_socket"]->hasItem(Value(ip_socket)).isNotNull())
        return HandleFirstMessage(ip_socket, i_message);
    return HandlePeerMessage(ip_socket, i_message);
}

bool PeerMessenger::HandlePeerMessage(QTcpSocket* ip_socket, MemStream& i_message)
{
    const Item peerSocket = d["peer_socket"]->hasItem(Value(ip_socket));
    const Item user = peerSocket.hasItem("user");
    const QString userName = user.asString();

    quint32 code = 0;
    if (!i_message.Read(code)) {
        Log(kCategory, 1,
            QString("Could not read message code on connection to user %1, disposing of socket").arg(userName), user);
        return false;
    }
    TouchSocketActivity(ip_socket);
    Log(kCategory, 1,
        QString("Received %1 message from user %2").arg(MessageCodeToString(static_cast<int>(code)), userName), user);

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
            emit ReceivedSearchResults(userName, message.ticket, message.publicResults, message.privateResults,
                                       message.freeSlot, message.uploadSpeed, message.uploadsInQueue);
        return result != DecodeResult::Malformed;
    }

    case PM_USER_INFO_REQUEST:
        emit UserInfoRequested(userName);
        return true;

    case PM_USER_INFO_REPLY: {
        UserInfoReply message;
        if (DecodeUserInfoReply(i_message, message) != DecodeResult::Decoded)
            return false;
        emit UserInfoReceived(userName, message.description, message.hasPicture,
                              message.hasPicture ? message.picture.data() : nullptr,
                              message.hasPicture ? message.picture.size() : 0, message.uploadSlots,
                              message.queuedUploads, message.freeUploadSlot);
        return true;
    }

    case PM_GET_SHARED_FILES_IN_FOLDER: {
        FolderRequest message;
        if (DecodeFolderRequest(i_message, message) != DecodeResult::Decoded)
            return false;
        emit SharedFilesInFolderRequested(userName, message.req, message.folder);
        return true;
    }

    case PM_SHARED_FILES_IN_FOLDER: {
        FolderContents message;
        if (DecodeFolderContents(i_message, message) != DecodeResult::Decoded)
            return true;
        // Only the answer to a request we made to this user under this number is taken.
        const auto request = message.haveReq ? m_folderRequests.find(std::make_pair(userName, message.req))
                                             : m_folderRequests.end();
        if (request == m_folderRequests.end()) {
            Log(kCategory, 1, QString("Dropped folder contents from user %1 that answer no request").arg(userName),
                user);
            return true;
        }
        m_folderRequests.erase(request);
        if (!message.folders.empty()) {
            auto first = message.folders.begin();
            emit FilesInFolder(userName, first->first, first->second);
        }
        return true;
    }

    case PM_TRANSFER_REQUEST: {
        TransferRequest message;
        if (DecodeTransferRequest(i_message, message) != DecodeResult::Decoded)
            return false;
        emit FileTransferRequested(userName, static_cast<int>(message.direction), message.req, message.file,
                                   message.size);
        return true;
    }

    case PM_TRANSFER_RESPONSE: {
        TransferResponse message;
        if (DecodeTransferResponse(i_message, message) != DecodeResult::Decoded)
            return false;
        if (message.allowed)
            emit FileTransferResponse(userName, message.req, true, message.haveSize, message.size, QString());
        else
            emit FileTransferResponse(userName, message.req, false, false, 0, message.reason);
        return true;
    }

    case PM_QUEUE_UPLOAD:
    case PM_UPLOAD_PLACE_IN_LINE_REQUEST: {
        QString file;
        if (DecodeFileName(i_message, file) != DecodeResult::Decoded)
            return false;
        if (code == PM_QUEUE_UPLOAD)
            emit QueueUploadRequested(userName, file);
        else
            emit UploadPlaceInLineRequested(userName, file);
        return true;
    }

    case PM_UPLOAD_PLACE_IN_LINE: {
        PlaceInLine message;
        if (DecodePlaceInLine(i_message, message) != DecodeResult::Decoded)
            return false;
        emit DownloadPlaceInLine(userName, message.file, message.place);
        return true;
    }

    case PM_UPLOAD_FAILED: {
        std::string file;
        if (DecodeFileBytes(i_message, file) != DecodeResult::Decoded)
            return false;
        emit UploadFailed(userName, file);
        return true;
    }

    case PM_UPLOAD_DENIED: {
        UploadDenial message;
        if (DecodeUploadDenial(i_message, message) != DecodeResult::Decoded)
            return false;
        emit UploadDenied(userName, message.file, message.reason);
        return true;
    }

    case PM_UPLOAD_OFFER: {
        UploadOffer message;
        if (DecodeUploadOffer(i_message, message) != DecodeResult::Decoded)
            return false;
        emit QueueDownloadRequested(userName, message.file, message.size);
        return true;
    }

    default:
        return true;
    }
}

void PeerMessenger::AnswerSharedFileListRequest(QTcpSocket* ip_socket, Item i_peerSocket, const QString& i_user)
{
    if (!gp_sharedFilesProvider)
        return;
    const Item user = i_peerSocket.hasItem("user");
    // The name in a peer init is only a claim: the private folders wait until the server has
    // said where that user is.
    if (user.hasItem("user_address").isNull() && gp_server && gp_server->isConnected()) {
        Log(kCategory, 2, QString("Asking the server for the address of user %1 before answering").arg(i_user), user);
        m_shareListsAwaitingAddress[ip_socket] = i_user;
        if (!m_watchingShareListAddresses) {
            m_watchingShareListAddresses = true;
            PathNode* root = new PathNode(&d, "user");
            new PathNode(root, "user_address", ConnectEvent);
            d.addPathEventHandler(
                root, new EventHandler<PeerMessenger, Item>(this, &PeerMessenger::OnShareListRequesterAddress));
        }
        gp_server->GetUserAddress(i_user);
        return;
    }
    SendSharedFileList(ip_socket, i_peerSocket, i_user);
}

void PeerMessenger::SendSharedFileList(QTcpSocket* ip_socket, Item i_peerSocket, const QString& i_user)
{
    if (!gp_sharedFilesProvider)
        return;
    MemStream body = gp_sharedFilesProvider->getSharedFilesMessage(i_user);
    const Item user = i_peerSocket.hasItem("user");
    if (ComesFromReportedAddress(ip_socket, user)) {
        // Written on the connection that was checked, not on whichever is newest for the name.
        Log(kCategory, 1, QString("Send %1 message to user %2").arg(MessageCodeToString(PM_SHARED_FILE_LIST), i_user),
            user);
        SendMessage(ip_socket, body, i_peerSocket.isConnected("is_obfuscated"));
        return;
    }
    Log(kCategory, 2,
        QString("Connection of user %1 does not come from the reported address, sending public folders only").arg(i_user),
        user);
    MemStream publicBody;
    if (SharedFileListWithoutPrivatePart(body, publicBody))
        SendMessage(i_user, publicBody);
}

void PeerMessenger::OnShareListRequesterAddress(Item i_user)
{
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
