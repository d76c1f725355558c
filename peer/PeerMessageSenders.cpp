/*
 * Builds the bodies of outgoing peer messages and hands them to SendMessage by user name, so no
 * sender here deals with sockets. A body starts with its message code, put there by Message, and
 * the fields follow in the order of the Write calls, so swapping two calls changes what is sent.
 * Two senders also number their request and return the number: RequestUpload takes it from a
 * stored setting, GetSharedFilesInFolder from a member that starts at 0 with the messenger.
 */
#include "peer/PeerMessenger.h"

#include "peer/PeerMessageCodes.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"

#include <QHash>

namespace {

// Saved with the settings, so transfer request numbers go on from one run to the next.
const char* const kTransferRequestCounter = "transfer_req_counter";

// Taking the code as quint32 fixes its width in the body, whatever type the message constants
// have.
MemStream Message(quint32 i_code) {
    MemStream message;
    message.Write(i_code);
    return message;
}

} // namespace

QString PeerMessenger::MessageCodeToString(int i_code) {
    // Built once, on the first call, and shared by later ones.
    static const QHash<int, QString> names = {
        {PM_SAY, "PM_SAY"},
        {PM_GET_SHARED_FILE_LIST, "PM_GET_SHARED_FILE_LIST"},
        {PM_SHARED_FILE_LIST, "PM_SHARED_FILE_LIST"},
        {PM_FILE_SEARCH_REQUEST, "PM_FILE_SEARCH_REQUEST"},
        {PM_FILE_SEARCH_RESULT, "PM_FILE_SEARCH_RESULT"},
        {PM_INVITE_USER_TO_ROOM, "PM_INVITE_USER_TO_ROOM"},
        {PM_CANCELLED_QUEUED_TRANSFER, "PM_CANCELLED_QUEUED_TRANSFER"},
        {PM_USER_INFO_REQUEST, "PM_USER_INFO_REQUEST"},
        {PM_USER_INFO_REPLY, "PM_USER_INFO_REPLY"},
        {PM_SEND_CONNECT_TOKEN, "PM_SEND_CONNECT_TOKEN"},
        {PM_MOVE_DOWNLOAD_TO_TOP, "PM_MOVE_DOWNLOAD_TO_TOP"},
        {PM_GET_SHARED_FILES_IN_FOLDER, "PM_GET_SHARED_FILES_IN_FOLDER"},
        {PM_SHARED_FILES_IN_FOLDER, "PM_SHARED_FILES_IN_FOLDER"},
        {PM_TRANSFER_REQUEST, "PM_TRANSFER_REQUEST"},
        {PM_TRANSFER_RESPONSE, "PM_TRANSFER_RESPONSE"},
        {PM_PLACEHOLD_UPLOAD, "PM_PLACEHOLD_UPLOAD"},
        {PM_QUEUE_UPLOAD, "PM_QUEUE_UPLOAD"},
        {PM_UPLOAD_PLACE_IN_LINE, "PM_UPLOAD_PLACE_IN_LINE"},
        {PM_UPLOAD_FAILED, "PM_UPLOAD_FAILED"},
        {PM_EXACT_FILE_SEARCH_REQUEST, "PM_EXACT_FILE_SEARCH_REQUEST"},
        {PM_QUEUED_DOWNLOADS, "PM_QUEUED_DOWNLOADS"},
        {PM_INDIRECT_FILE_SEARCH_REQUEST, "PM_INDIRECT_FILE_SEARCH_REQUEST"},
        {PM_UPLOAD_DENIED, "PM_UPLOAD_DENIED"},
        {PM_UPLOAD_PLACE_IN_LINE_REQUEST, "PM_UPLOAD_PLACE_IN_LINE_REQUEST"},
        {PM_NOTHING, "PM_NOTHING"},
    };
    const auto found = names.constFind(i_code);
    if (found != names.constEnd())
        return found.value();
    // A code that is not in the table still gives a readable text: 7777 becomes "7777 (unknown)".
    return QString::number(i_code) + " (unknown)";
}

unsigned int PeerMessenger::RequestUpload(QString i_user, QString i_file, qint64 i_size) {
    MemStream message = Message(PM_TRANSFER_REQUEST);
    message.Write(kTransferDirectionUpload);

    // The counter is moved on before the message goes out, so the next request takes another
    // number. With 41 stored, this message carries 41 and the setting becomes 42; after 4294967295
    // the unsigned sum starts again at 0.
    const unsigned int req = GetGlobal(kTransferRequestCounter).asUInt();
    SetGlobal(kTransferRequestCounter, Value(static_cast<unsigned int>(req + 1u)));

    message.Write(req);
    message.Write(i_file);
    message.Write(static_cast<long long>(i_size));
    SendMessage(i_user, message);
    return req;
}

void PeerMessenger::GetUserSharedFiles(QString i_user) {
    MemStream message = Message(PM_GET_SHARED_FILE_LIST);
    SendMessage(i_user, message);
}

// The code is PM_QUEUE_UPLOAD because the names take the two sides: what is a download here is an
// upload for the peer that gets the message.
void PeerMessenger::QueueDownload(QString i_user, std::string i_file) {
    MemStream message = Message(PM_QUEUE_UPLOAD);
    message.Write(i_file);
    SendMessage(i_user, message);
}

void PeerMessenger::DenyTransferRequest(QString i_user, unsigned int i_req, QString i_reason) {
    MemStream message = Message(PM_TRANSFER_RESPONSE);
    message.Write(i_req);
    // Acceptance and refusal share one message code, so this byte tells them apart: 0 here, with a
    // reason after it, and 1 in AcceptTransferRequest.
    message.Write(static_cast<unsigned char>(0));
    message.Write(i_reason);
    SendMessage(i_user, message);
}

void PeerMessenger::AcceptTransferRequest(QString i_user, unsigned int i_req, bool i_sizeWanted,
                                          qint64 i_size) {
    MemStream message = Message(PM_TRANSFER_RESPONSE);
    message.Write(i_req);
    message.Write(static_cast<unsigned char>(1));
    // Without i_sizeWanted the body ends after the byte 1 and i_size is ignored.
    if (i_sizeWanted)
        message.Write(static_cast<long long>(i_size));
    SendMessage(i_user, message);
}

void PeerMessenger::DenyUpload(QString i_user, QString i_file, QString i_reason) {
    MemStream message = Message(PM_UPLOAD_DENIED);
    message.Write(i_file);
    message.Write(i_reason);
    SendMessage(i_user, message);
}

void PeerMessenger::SendUploadPlaceInLine(QString i_user, QString i_file, int i_place) {
    MemStream message = Message(PM_UPLOAD_PLACE_IN_LINE);
    message.Write(i_file);
    message.Write(i_place);
    SendMessage(i_user, message);
}

// Nothing is queued here: the peer is sent an offer with the file's name and size.
void PeerMessenger::QueueUpload(QString i_user, QString i_file, qint64 i_size) {
    MemStream message = Message(PM_UPLOAD_OFFER);
    message.Write(i_file);
    message.Write(static_cast<long long>(i_size));
    SendMessage(i_user, message);
}

void PeerMessenger::GetUserInfo(QString i_user) {
    MemStream message = Message(PM_USER_INFO_REQUEST);
    SendMessage(i_user, message);
}

unsigned int PeerMessenger::GetSharedFilesInFolder(QString i_user, QString i_folder) {
    MemStream message = Message(PM_GET_SHARED_FILES_IN_FOLDER);
    // The number taken is the one before the increment, so a token of 0 gives request 0 and leaves
    // 1. It is part of the key below, so two open requests to one user for the same folder stay
    // apart.
    const unsigned int req = m_nextToken++;
    // Only an answer to this very request is taken (see the handling of message 37).
    m_folderRequests[std::make_pair(i_user, req)] = i_folder;
    message.Write(req);
    message.Write(i_folder);
    SendMessage(i_user, message);
    return req;
}
