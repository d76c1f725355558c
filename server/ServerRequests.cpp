// The requests the client makes of the central server: one method each, building the message in
// a fresh stream (code first) and handing it to SendMessage.
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"

// Turns client actions into server requests and keeps the little state they need: the next search
// ticket, the next connection token, and marks in the store that stop a request from being
// repeated. Search texts are first normalised by PrepareSearch, and the ticket returned to the
// caller is the one that was sent and recorded. For most room and account changes nothing is
// stored here; the store follows when the server's own message reaches its handler.
QString Server::PrepareSearch(QString i_text) {
    QString text = i_text.trimmed();
    // Short texts skip the word filter below, which would turn a one-letter search into an empty
    // one.
    if (text.length() <= 2)
        return text;
    // Only the outer pair of quotes goes, and the words inside are filtered like any others: "a
    // big cat" in quotes becomes big cat.
    if (text.startsWith('"') && text.endsWith('"'))
        text = text.mid(1, text.length() - 2);
    QStringList kept;
    // Drops one-character words and collapses runs of spaces, so "red  x car" becomes "red car".
    for (const QString& part : text.split(' ', Qt::SkipEmptyParts))
        if (part.length() != 1)
            kept.append(part);
    return kept.join(' ');
}

void Server::SetWaitPort(int i_port, int i_obfuscatedPort) {
    SendRequest(SM_SET_WAIT_PORT, static_cast<qint32>(i_port), static_cast<quint32>(1),
                static_cast<qint32>(i_obfuscatedPort));
}

void Server::GetUserAddress(QString i_user) {
    Item user = d["user"]->item(i_user);
    // One request at a time per user; the pending one is replayed at the next login.
    if (user.isConnected("user_address_request"))
        return;
    // Recorded before sending, so a second call finds it and stops. HandlePeerAddress removes it
    // when the address arrives.
    Item request = d["user_address_request"]->newItem();
    request += user;
    SendRequest(SM_GET_PEER_ADDRESS, i_user);
}

void Server::AddUser(QString i_user) {
    SendRequest(SM_ADD_USER, i_user);
}

void Server::TrackUser(QString i_user) {
    Item user = d["user"]->item(i_user);
    // The mark makes repeated calls harmless: only the first one reaches the server. AddUser has
    // no such check and sends every time.
    if (user.isConnected("is_tracked"))
        return;
    user.newItem("is_tracked");
    AddUser(i_user);
}

void Server::UntrackUser(QString i_user) {
    // Looks the user up without creating an item for a name the store does not know.
    Item user = d["user"]->hasItem(i_user);
    if (!user.isConnected("is_tracked"))
        return;
    user.disconnect("is_tracked");
    SendRequest(SM_REMOVE_USER, i_user);
}

void Server::GetUserStatus(QString i_user) {
    SendRequest(SM_GET_USER_STATUS, i_user);
}

bool Server::SendRoomChat(QString i_room, QString i_text) {
    return SendRequest(SM_SAY_CHATROOM, i_room, i_text);
}

void Server::EnterRoom(QString i_room, bool i_isPrivate) {
    SendRequest(SM_JOIN_ROOM, i_room, static_cast<quint32>(i_isPrivate ? 1 : 0));
}

void Server::LeaveRoom(QString i_room) {
    // The mark is not removed here but in HandleLeaveRoom, when the server confirms, so a second
    // call before that sends the request again.
    if (!d["room"]->hasItem(i_room).isConnected("in_room"))
        return;
    SendRequest(SM_LEAVE_ROOM, i_room);
}

unsigned int Server::SendIndirectConnectionRequest(QString i_user, QString i_type) {
    // The caller keeps this token to recognise its attempt, since IndirectPeerConnectionFailure
    // reports a token and no name.
    const quint32 token = m_nextConnectToken++;
    SendRequest(SM_CONNECT_TO_PEER, token, i_user, i_type);
    return token;
}

bool Server::SendPrivateChat(QString i_user, QString i_text) {
    // Each line break character becomes a space of its own, so a carriage return and line feed
    // pair gives two. The signal below carries this flattened text, as sent.
    const QString text = QString(i_text).replace('\n', ' ').replace('\r', ' ');
    // Only a message that went out counts as sent; the caller learns of a dropped one.
    if (!SendRequest(SM_MESSAGE_USER, i_user, text))
        return false;
    emit PrivateChatSent(i_user, text);
    return true;
}

unsigned int Server::RecordSearch(const QString& i_preparedText) {
    // The ticket is used up even when nothing can be recorded, so the caller still gets a fresh
    // number.
    const quint32 ticket = m_nextSearchTicket++;
    // The search types belong to the shared-files schema; without it there is nothing to record in.
    if (d.hasType("search_request") && d.hasType("search_request_text")) {
        Item request = d["search_request"]->newItem(Value(ticket));
        request += d["search_request_text"]->item(i_preparedText);
    }
    return ticket;
}

unsigned int Server::FileSearch(QString i_text, QString i_wishListItem) {
    const QString text = PrepareSearch(i_text);
    const quint32 ticket = m_nextSearchTicket++;
    // A non-empty wish list item selects the low-priority code and is joined to the recorded
    // request, when its type is declared.
    const bool wishList = !i_wishListItem.isEmpty();
    SendRequest(wishList ? SM_LOW_PRIORITY_FILE_SEARCH : SM_FILE_SEARCH, ticket, text);
    if (d.hasType("search_request") && d.hasType("search_request_text")) {
        Item request = d["search_request"]->newItem(Value(ticket));
        request += d["search_request_text"]->item(text);
        if (wishList && d.hasType("wish_list_item"))
            request += d["wish_list_item"]->item(i_wishListItem);
    }
    // Emitted after the request is recorded, so a listener can already look it up by its ticket.
    emit SearchRequested(ticket, text, wishList);
    return ticket;
}

void Server::SetAvailabilityStatus(bool i_available) {
    SendRequest(SM_SET_STATUS, static_cast<quint32>(i_available ? 2 : 1));
}

void Server::SendFilesFolders(int i_folders, int i_files) {
    SendRequest(SM_SHARED_FOLDERS_FILES, static_cast<qint32>(i_folders), static_cast<qint32>(i_files));
}

void Server::GetUserStats(QString i_user) {
    SendRequest(SM_GET_USER_STATS, i_user);
}

unsigned int Server::SearchUserList(QString i_text) {
    const QString text = PrepareSearch(i_text);
    const quint32 ticket = RecordSearch(text);
    // One message goes to the server for each online user in the list, all under the same ticket,
    // so the answers belong to one search. With nobody online nothing is sent, yet the ticket is
    // still recorded and returned.
    for (Item user : g("in_user_list").items("user").connected("is_online")) {
        SendRequest(SM_SEARCH_USER_FILES, user.asString(), ticket, text);
    }
    return ticket;
}

void Server::GetRoomList() {
    SendRequest(SM_ROOM_LIST);
    // Lets HandleRoomList take the next list whole. Without it the answer would only refresh the
    // counts of public rooms already in the store.
    SetGlobal("accept_room_list", "yes");
}

void Server::SendDNetHasParent(bool i_connectedToParent) {
    // Inverted on the wire: 1 is sent when there is no parent, 0 when there is one. The log line
    // shows this byte, not the argument.
    const quint8 byte = i_connectedToParent ? 0 : 1;
    SendRequest(SM_SEND_DISTRIBUTIONS, byte);
    Log("DNet Server Messages", 1, QString("SM_SEND_DISTRIBUTIONS %1").arg(static_cast<int>(byte)), Item());
}

void Server::GetOwnPrivilegesStatus() {
    SendRequest(SM_GET_OWN_PRIVILEGES_STATUS);
}

void Server::SendDNetCanParent(bool i_canParent) {
    SendRequest(SM_CAN_PARENT, static_cast<quint8>(i_canParent ? 1 : 0));
}

void Server::SetRoomTicker(QString i_room, QString i_text) {
    SendRequest(SM_SET_TICKER, i_room, i_text);
}

unsigned int Server::SearchRoom(QString i_room, QString i_text) {
    const QString text = PrepareSearch(i_text);
    const quint32 ticket = RecordSearch(text);
    SendRequest(SM_SEARCH_ROOM, i_room, ticket, text);
    return ticket;
}

void Server::SendUploadSpeed(int i_speed) {
    SendRequest(SM_UPLOAD_SPEED, static_cast<qint32>(i_speed));
}

void Server::GiftPrivileges(QString i_user, int i_days) {
    SendRequest(SM_GIVE_PRIVILEGE, i_user, static_cast<qint32>(i_days));
}

void Server::SendDNetLevel(int i_level) {
    SendRequest(SM_DNET_LEVEL, static_cast<qint32>(i_level));
    Log("DNet Server Messages", 1, QString("SM_DNET_LEVEL %1").arg(i_level), Item());
}

void Server::SendDNetGroupLeader(QString i_leader) {
    SendRequest(SM_DNET_GROUP_LEADER, i_leader);
    Log("DNet Server Messages", 1, QString("SM_DNET_GROUP_LEADER %1").arg(i_leader), Item());
}

void Server::SendChildDepth(bool i_depth) {
    SendRequest(SM_DNET_CHILD_DEPTH, static_cast<quint8>(i_depth ? 1 : 0));
}

void Server::BannedUser(QString i_user) {
    SendRequest(SM_BAN_USER, i_user);
}

void Server::AddPrivateRoomMember(QString i_room, QString i_user) {
    // The member list in the store changes only when the server sends this code back and
    // HandleRoomLinkMember runs.
    SendRequest(SM_ADD_ROOM_MEMBER, i_room, i_user);
}

void Server::RemovePrivateRoomMember(QString i_room, QString i_user) {
    SendRequest(SM_REMOVE_ROOM_MEMBER, i_room, i_user);
}

void Server::GiveUpPrivateRoomMembership(QString i_room) {
    SendRequest(SM_REMOVE_OWN_ROOM_MEMBERSHIP, i_room);
}

void Server::GiveUpPrivateRoom(QString i_room) {
    SendRequest(SM_GIVE_UP_ROOM, i_room);
}

void Server::EnablePrivateRoomAdd(bool i_enabled) {
    // Does not touch the "accept_private_room_add" setting, which HandleEnablePrivateRoomAdd
    // writes from the server's message.
    SendRequest(SM_ENABLE_PRIVATE_ROOM_ADD, static_cast<quint8>(i_enabled ? 1 : 0));
}

void Server::ChangePassword(QString i_password) {
    SendRequest(SM_CHANGE_PASSWORD, i_password);
}

void Server::AddPrivateRoomOperator(QString i_room, QString i_user) {
    SendRequest(SM_ADD_ROOM_OPERATOR, i_room, i_user);
}

void Server::RemovePrivateRoomOperator(QString i_room, QString i_user) {
    SendRequest(SM_REMOVE_ROOM_OPERATOR, i_room, i_user);
}

void Server::MessageUsers(QStringList& i_users, QString i_text) {
    // The cast passes the list as a plain QList<QString> without copying it.
    SendRequest(SM_MESSAGE_USERS, static_cast<const QList<QString>&>(i_users), i_text);
}

void Server::GetSearchCorrelations(QString i_term) {
    SendRequest(SM_SEARCH_CORRELATIONS, i_term);
}

void Server::SendCantConnectToPeer(unsigned int i_token, QString i_user) {
    SendRequest(SE_CANT_CONNECT_TO_PEER, static_cast<quint32>(i_token), i_user);
}
