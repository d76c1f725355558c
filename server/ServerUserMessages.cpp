// Server messages about users, private chat and the own account.
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "server/ServerFieldReads.h"
#include "server/ServerStoreWrites.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"

#include <utility>
#include <vector>

using namespace ServerFieldReads;
using namespace ServerStoreWrites;

// Reads the fields of a message in wire order into locals, then writes the outcome to the store,
// emits a signal, or does both. Marks such as is_online and is_away are items joined to the user
// item, so a state is their presence or absence, while values such as the country go through
// GiveValue. HandleAddUser emits its signal before it tests the flag, so a name that does not
// exist is still answered but gets no user item; the country is read only for a status above 0.
void Server::HandleAddUser(MemStream& i_message) {
    QString name;
    bool exists = false;
    i_message.Read(name);
    i_message.Read(exists);
    emit AddUserResponse(name, exists);
    if (!exists)
        return;
    qint32 status = 0;
    UserStats stats;
    i_message.Read(status);
    i_message.Read(stats);
    Item user = UserItem(name);
    if (status > 0) {
        QString country;
        i_message.Read(country);
        user.newItem("is_online");
        GiveValue(user, "country_code", country);
    } else {
        user.disconnect("is_online");
    }
    GiveValue(user, "last_online_status_change", Now());
}

void Server::HandleUserStatus(MemStream& i_message) {
    QString name;
    qint32 status = 0;
    bool privileged = false;
    i_message.Read(name);
    i_message.Read(status);
    i_message.Read(privileged);
    Item user = UserItem(name);
    // The mark left by earlier messages decides whether the time is stamped: going from status 2
    // to status 1 changes only is_away and keeps the old time.
    const bool online = user.isConnected("is_online");
    if (status > 0 && !online) {
        user.newItem("is_online");
        GiveValue(user, "last_online_status_change", Now());
    } else if (status <= 0 && online) {
        user.disconnect("is_online");
        GiveValue(user, "last_online_status_change", Now());
    }
    // Status 1 gives online and away, 2 gives online alone, and 0 or below ends with neither mark.
    if (status == 1)
        user.newItem("is_away");
    else
        user.disconnect("is_away");
    if (privileged)
        user.newItem("is_privileged");
}

void Server::HandlePrivateMessage(MemStream& i_message) {
    quint32 messageId = 0;
    quint32 time = 0;
    QString name;
    QString text;
    bool spontaneous = false;
    quint32 size = 0;
    i_message.Read(messageId);
    i_message.Read(time);
    i_message.Read(name);
    // The flag follows the text on the wire, so it is read only when the text came through. The
    // size is kept for the log line and the signal about an unreadable text.
    const bool readable = ReadText(i_message, text, size);
    if (readable)
        i_message.Read(spontaneous);

    MemStream ack;
    ack.Write(static_cast<quint32>(SM_MESSAGE_ACKED));
    ack.Write(messageId);
    if (!readable)
        LogUnreadable("Private message", name, size);
    if (!IsIgnored(name)) {
        // A text that cannot be read is not shown as an empty one.
        if (readable)
            emit PrivateChat(name, text, static_cast<time_t>(time), spontaneous);
        else
            emit PrivateChatUnreadable(name, size, static_cast<time_t>(time));
    }
    // Acknowledged whether the sender is ignored or not, and whether it could be read or not, so
    // the server stops resending it.
    SendMessage(ack, false);
    // The match is a case-sensitive substring test, so "Privileges" with a capital does not
    // trigger the query.
    if (readable && text.contains("privileges"))
        GetOwnPrivilegesStatus();
}

void Server::HandleUserStats(MemStream& i_message) {
    QString name;
    UserStats stats;
    i_message.Read(name);
    i_message.Read(stats);
    // The store takes the speed and the file count, while the signal carries all four fields.
    GiveStats(UserItem(name), stats);
    emit ReceivedUserStats(name, stats);
}

void Server::HandleRelogged() {
    // Another login took the account: the 30-second tick must not take it back.
    m_abruptlyDisconnected = false;
    emit LoggedInElsewhere();
}

void Server::HandleAdminMessage(MemStream& i_message) {
    QString text;
    i_message.Read(text);
    emit AdminMessage(text);
}

void Server::HandlePrivilegedList(MemStream& i_message) {
    std::vector<Value> names;
    ReadValues(i_message, names);
    // Both types are looked up once, before the loop, since the list can be long. The names are
    // moved into the lookup and must not be used after it.
    Type* userType = d["user"];
    Type* privileged = d["is_privileged"];
    for (Value& name : names) {
        Item user = userType->item(std::move(name));
        // A user who has the mark already is skipped, so a repeated list adds no second one.
        if (user.isNotNull() && !user.isConnected(privileged))
            user.newItem("is_privileged");
    }
}

void Server::HandleOwnPrivilegesStatus(MemStream& i_message) {
    qint32 seconds = 0;
    // A failed read leaves the stored time as it was instead of overwriting it with 0.
    if (!i_message.Read(seconds))
        return;
    SetGlobal("privileges_time_left", Value(static_cast<int>(seconds)));
    // With 0 seconds the time left is still stored and signalled, but is_supporter keeps its
    // earlier value.
    if (seconds > 0)
        SetGlobal("is_supporter", "yes");
    emit ReceivedOwnPrivilegesStatus(seconds);
}

void Server::HandleChangePassword(MemStream& i_message) {
    QString password;
    // A cut message or an empty text must not become the credential of the next login.
    if (!i_message.Read(password) || password.isEmpty())
        return;
    SetGlobal("password", password);
    emit PasswordChanged(password);
}
