// The requests the client makes of the central server: one method each, building the message in
// a fresh stream (code first) and handing it to SendMessage.
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "server/ServerSettings.h"
#include "store/Data.h"
#include "store/Log.h"

namespace {

MemStream Message(ServerMessageCode i_code)
{
    MemStream message;
    message.Write(static_cast<quint32>(i_code));
    return message;
}

} // namespace

QString Server::PrepareSearch(QString i_text)
{
    QString text = i_text.trimmed();
    if (text.length() <= 2)
        return text;
    if (text.startsWith('"') && text.endsWith('"'))
        text = text.mid(1, text.length() - 2);
    QStringList kept;
    for (const QString& part : text.split(' ', Qt::SkipEmptyParts))
        if (part.length() != 1)
            kept.append(part);
    return kept.join(' ');
}

void Server::SetWaitPort(int i_port, int i_obfuscatedPort)
{
    MemStream message = Message(SM_SET_WAIT_PORT);
    message.Write(static_cast<qint32>(i_port));
    message.Write(static_cast<quint32>(1));
    message.Write(static_cast<qint32>(i_obfuscatedPort));
    SendMessage(message, false);
}

void Server::GetUserAddress(QString i_user)
{
    Item user = d["user"]->item(i_user);
    // One request at a time per user; the pending one is replayed at the next login.
    if (user.isConnected("user_address_request"))
        return;
    Item request = d["user_address_request"]->newItem();
    request += user;
    MemStream message = Message(SM_GET_PEER_ADDRESS);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::AddUser(QString i_user)
{
    MemStream message = Message(SM_ADD_USER);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::TrackUser(QString i_user)
{
    Item user = d["user"]->item(i_user);
    if (user.isConnected("is_tracked"))
        return;
    user.newItem("is_tracked");
    AddUser(i_user);
}

void Server::UntrackUser(QString i_user)
{
    Item user = d["user"]->hasItem(i_user);
    if (!user.isConnected("is_tracked"))
        return;
    user.disconnect("is_tracked");
    MemStream message = Message(SM_REMOVE_USER);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::GetUserStatus(QString i_user)
{
    MemStream message = Message(SM_GET_USER_STATUS);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::SendRoomChat(QString i_room, QString i_text)
{
    MemStream message = Message(SM_SAY_CHATROOM);
    message.Write(i_room);
    message.Write(i_text);
    SendMessage(message, false);
}

void Server::EnterRoom(QString i_room, bool i_isPrivate)
{
    MemStream message = Message(SM_JOIN_ROOM);
    message.Write(i_room);
    message.Write(static_cast<quint32>(i_isPrivate ? 1 : 0));
    SendMessage(message, false);
}

void Server::LeaveRoom(QString i_room)
{
    if (!d["room"]->hasItem(i_room).isConnected("in_room"))
        return;
    MemStream message = Message(SM_LEAVE_ROOM);
    message.Write(i_room);
    SendMessage(message, false);
}

unsigned int Server::SendIndirectConnectionRequest(QString i_user, QString i_type)
{
    const quint32 token = m_nextConnectToken++;
    MemStream message = Message(SM_CONNECT_TO_PEER);
    message.Write(token);
    message.Write(i_user);
    message.Write(i_type);
    SendMessage(message, false);
    return token;
}

bool Server::SendPrivateChat(QString i_user, QString i_text)
{
    const QString text = QString(i_text).replace('\n', ' ').replace('\r', ' ');
    MemStream message = Message(SM_MESSAGE_USER);
    message.Write(i_user);
    message.Write(text);
    // Only a message that went out counts as sent; the caller learns of a dropped one.
    if (!SendMessage(message, false))
        return false;
    emit PrivateChatSent(i_user, text);
    return true;
}

unsigned int Server::RecordSearch(const QString& i_preparedText)
{
    const quint32 ticket = m_nextSearchTicket++;
    // The search types belong to the shared-files schema; without it there is nothing to record in.
    if (d.hasType("search_request") && d.hasType("search_request_text")) {
        Item request = d["search_request"]->newItem(Value(ticket));
        request += d["search_request_text"]->item(i_preparedText);
    }
    return ticket;
}

unsigned int Server::FileSearch(QString i_text, QString i_wishListItem)
{
    const QString text = PrepareSearch(i_text);
    const quint32 ticket = m_nextSearchTicket++;
    const bool wishList = !i_wishListItem.isEmpty();
    MemStream message = Message(wishList ? SM_LOW_PRIORITY_FILE_SEARCH : SM_FILE_SEARCH);
    message.Write(ticket);
    message.Write(text);
    SendMessage(message, false);
    if (d.hasType("search_request") && d.hasType("search_request_text")) {
        Item request = d["search_request"]->newItem(Value(ticket));
        request += d["search_request_text"]->item(text);
        if (wishList && d.hasType("wish_list_item"))
            request += d["wish_list_item"]->item(i_wishListItem);
    }
    emit SearchRequested(ticket, text, wishList);
    return ticket;
}

void Server::SetAvailabilityStatus(bool i_available)
{
    MemStream message = Message(SM_SET_STATUS);
    message.Write(static_cast<quint32>(i_available ? 2 : 1));
    SendMessage(message, false);
}

void Server::SendFilesFolders(int i_folders, int i_files)
{
    MemStream message = Message(SM_SHARED_FOLDERS_FILES);
    message.Write(static_cast<qint32>(i_folders));
    message.Write(static_cast<qint32>(i_files));
    SendMessage(message, false);
}

void Server::GetUserStats(QString i_user)
{
    MemStream message = Message(SM_GET_USER_STATS);
    message.Write(i_user);
    SendMessage(message, false);
}

unsigned int Server::SearchUserList(QString i_text)
{
    const QString text = PrepareSearch(i_text);
    const quint32 ticket = RecordSearch(text);
    for (Item user : g("in_user_list").items("user").connected("is_online")) {
        MemStream message = Message(SM_SEARCH_USER_FILES);
        message.Write(user.asString());
        message.Write(ticket);
        message.Write(text);
        SendMessage(message, false);
    }
    return ticket;
}

void Server::GetRoomList()
{
    MemStream message = Message(SM_ROOM_LIST);
    SendMessage(message, false);
    ServerSettings::Set("accept_room_list", "yes");
}

void Server::SendDNetHasParent(bool i_connectedToParent)
{
    const quint8 byte = i_connectedToParent ? 0 : 1;
    MemStream message = Message(SM_SEND_DISTRIBUTIONS);
    message.Write(byte);
    SendMessage(message, false);
    Log("DNet Server Messages", 1, QString("SM_SEND_DISTRIBUTIONS %1").arg(static_cast<int>(byte)), Item());
}

void Server::GetOwnPrivilegesStatus()
{
    MemStream message = Message(SM_GET_OWN_PRIVILEGES_STATUS);
    SendMessage(message, false);
}

void Server::SendDNetCanParent(bool i_canParent)
{
    MemStream message = Message(SM_CAN_PARENT);
    message.Write(static_cast<quint8>(i_canParent ? 1 : 0));
    SendMessage(message, false);
}

void Server::SetRoomTicker(QString i_room, QString i_text)
{
    MemStream message = Message(SM_SET_TICKER);
    message.Write(i_room);
    message.Write(i_text);
    SendMessage(message, false);
}

unsigned int Server::SearchRoom(QString i_room, QString i_text)
{
    const QString text = PrepareSearch(i_text);
    const quint32 ticket = RecordSearch(text);
    MemStream message = Message(SM_SEARCH_ROOM);
    message.Write(i_room);
    message.Write(ticket);
    message.Write(text);
    SendMessage(message, false);
    return ticket;
}

void Server::SendUploadSpeed(int i_speed)
{
    MemStream message = Message(SM_UPLOAD_SPEED);
    message.Write(static_cast<qint32>(i_speed));
    SendMessage(message, false);
}

void Server::GiftPrivileges(QString i_user, int i_days)
{
    MemStream message = Message(SM_GIVE_PRIVILEGE);
    message.Write(i_user);
    message.Write(static_cast<qint32>(i_days));
    SendMessage(message, false);
}

void Server::SendDNetLevel(int i_level)
{
    MemStream message = Message(SM_DNET_LEVEL);
    message.Write(static_cast<qint32>(i_level));
    SendMessage(message, false);
    Log("DNet Server Messages", 1, QString("SM_DNET_LEVEL %1").arg(i_level), Item());
}

void Server::SendDNetGroupLeader(QString i_leader)
{
    MemStream message = Message(SM_DNET_GROUP_LEADER);
    message.Write(i_leader);
    SendMessage(message, false);
    Log("DNet Server Messages", 1, QString("SM_DNET_GROUP_LEADER %1").arg(i_leader), Item());
}

void Server::SendChildDepth(bool i_depth)
{
    MemStream message = Message(SM_DNET_CHILD_DEPTH);
    message.Write(static_cast<quint8>(i_depth ? 1 : 0));
    SendMessage(message, false);
}

void Server::BannedUser(QString i_user)
{
    MemStream message = Message(SM_BAN_USER);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::AddPrivateRoomMember(QString i_room, QString i_user)
{
    MemStream message = Message(SM_ADD_ROOM_MEMBER);
    message.Write(i_room);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::RemovePrivateRoomMember(QString i_room, QString i_user)
{
    MemStream message = Message(SM_REMOVE_ROOM_MEMBER);
    message.Write(i_room);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::GiveUpPrivateRoomMembership(QString i_room)
{
    MemStream message = Message(SM_REMOVE_OWN_ROOM_MEMBERSHIP);
    message.Write(i_room);
    SendMessage(message, false);
}

void Server::GiveUpPrivateRoom(QString i_room)
{
    MemStream message = Message(SM_GIVE_UP_ROOM);
    message.Write(i_room);
    SendMessage(message, false);
}

void Server::EnablePrivateRoomAdd(bool i_enabled)
{
    MemStream message = Message(SM_ENABLE_PRIVATE_ROOM_ADD);
    message.Write(static_cast<quint8>(i_enabled ? 1 : 0));
    SendMessage(message, false);
}

void Server::ChangePassword(QString i_password)
{
    MemStream message = Message(SM_CHANGE_PASSWORD);
    message.Write(i_password);
    SendMessage(message, false);
}

void Server::AddPrivateRoomOperator(QString i_room, QString i_user)
{
    MemStream message = Message(SM_ADD_ROOM_OPERATOR);
    message.Write(i_room);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::RemovePrivateRoomOperator(QString i_room, QString i_user)
{
    MemStream message = Message(SM_REMOVE_ROOM_OPERATOR);
    message.Write(i_room);
    message.Write(i_user);
    SendMessage(message, false);
}

void Server::MessageUsers(QStringList& i_users, QString i_text)
{
    MemStream message = Message(SM_MESSAGE_USERS);
    message.Write(static_cast<quint32>(i_users.size()));
    for (const QString& user : i_users)
        message.Write(user);
    message.Write(i_text);
    SendMessage(message, false);
}

void Server::GetSearchCorrelations(QString i_term)
{
    MemStream message = Message(SM_SEARCH_CORRELATIONS);
    message.Write(i_term);
    SendMessage(message, false);
}

void Server::SendCantConnectToPeer(unsigned int i_token, QString i_user)
{
    MemStream message = Message(SE_CANT_CONNECT_TO_PEER);
    message.Write(static_cast<quint32>(i_token));
    message.Write(i_user);
    SendMessage(message, false);
}
