// The dispatcher of server messages: the login reply, users, private chat, the own account,
// rooms, and what the server brokers between clients (addresses, connection requests, searches,
// the distributed network). Every field starts zero or empty, so a payload that ends early
// leaves defined values; handlers that change a setting or a credential apply only what they
// read in full.
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/TextHelpers.h"
#include "store/Type.h"

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

Item UserItem(const QString& i_name) {
    return d["user"]->item(i_name);
}

Item RoomItem(const QString& i_name) {
    return d["room"]->item(i_name);
}

QString Now() {
    return QDateTime::currentDateTime().toString(Qt::TextDate);
}

// Joins the item to the value item of that type, replacing its previous one. A partner that
// holds the value already is that very item, so the lookup and the join are skipped: lists
// mostly repeat what the store knows.
void GiveValue(Item i_item, Type* ip_type, Value i_value) {
    const Item current = i_item.isNull() ? Item() : i_item.body()->hasItem(ip_type);
    if (current.isNotNull() && current.body()->value == i_value)
        return;
    i_item += ip_type->item(std::move(i_value));
}

void GiveValue(Item i_item, const char* i_type, const Value& i_value) {
    GiveValue(i_item, d[i_type], i_value);
}

// The value types of a user's statistics, looked up once per message.
struct StatTypes {
    Type* speed = d["average_download_speed"];
    Type* files = d["shared_file_count"];
};

void GiveStats(Item i_user, const UserStats& i_stats, const StatTypes& i_types = StatTypes()) {
    GiveValue(i_user, i_types.speed, Value(static_cast<int>(i_stats.m_averageSpeed)));
    GiveValue(i_user, i_types.files, Value(static_cast<int>(i_stats.m_fileCount)));
}

// A text read as the store keeps it, consuming and failing exactly as reading a QString does.
// Plain ASCII is its own UTF-8 and becomes the value as it stands; anything else goes through
// the common decoding first.
bool ReadValue(MemStream& i_message, Value& o_value) {
    quint32 length = 0;
    if (!i_message.Read(length) || length > kMaxStreamCount ||
        static_cast<quint32>(i_message.GetPendingReadLength()) < length)
        return false;
    std::string bytes(length, '\0');
    if (length > 0 && !i_message.ReadBuffer(&bytes[0], length))
        return false;
    bytes.resize(strnlen(bytes.data(), bytes.size()));
    const bool ascii =
        std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (static_cast<uchar>(c) & 0x80) == 0; });
    o_value = ascii ? Value(std::move(bytes)) : Value(ToQString(bytes));
    return true;
}

// A counted list, as the stream reads one: a refused count reads nothing more, a short element
// ends the list with the elements before it. Room is made only for what the frame can hold.
template <class T, class ReadOne>
bool ReadCounted(MemStream& i_message, std::vector<T>& o_list, int i_minBytes, ReadOne i_readOne) {
    o_list.clear();
    quint32 count = 0;
    if (!i_message.Read(count) || count > kMaxStreamCount)
        return false;
    o_list.reserve(qMin<quint32>(count, static_cast<quint32>(i_message.GetPendingReadLength() / i_minBytes)));
    for (quint32 i = 0; i < count; ++i) {
        T element{};
        if (!i_readOne(element))
            return false;
        o_list.push_back(std::move(element));
    }
    return true;
}

bool ReadValues(MemStream& i_message, std::vector<Value>& o_values) {
    return ReadCounted(i_message, o_values, 4, [&](Value& o_value) { return ReadValue(i_message, o_value); });
}

template <class T> bool ReadPlain(MemStream& i_message, std::vector<T>& o_list, int i_minBytes) {
    return ReadCounted(i_message, o_list, i_minBytes,
                       [&](T& o_element) { return i_message.Read(o_element); });
}

bool IsIgnored(const QString& i_user) {
    return d["user"]->hasItem(i_user).isConnected("is_ignored");
}

// The item of the value, made when missing whether or not the type creates on lookup.
Item FindOrMake(const char* i_type, const Value& i_value) {
    Type* type = d[i_type];
    Item item = type->hasItem(i_value);
    return item.isNotNull() ? item : type->newItem(i_value);
}

bool ReadU16(MemStream& i_message, quint16& o_value) {
    uchar bytes[2];
    if (!i_message.ReadBuffer(bytes, 2))
        return false;
    o_value = qFromLittleEndian<quint16>(bytes);
    return true;
}

// Reads a text field; when it cannot be read (past the stream's bound, or past the frame's end),
// o_size holds the byte count it announced, for the log.
bool ReadText(MemStream& i_message, QString& o_text, quint32& o_size) {
    o_size = 0;
    if (i_message.GetPendingReadLength() >= 4)
        o_size = qFromLittleEndian<quint32>(i_message.GetReadBuffer());
    return i_message.Read(o_text);
}

void LogUnreadable(const QString& i_what, const QString& i_user, quint32 i_size) {
    Log("server", 1,
        QString("%1 from %2 could not be read: its text has %3 bytes").arg(i_what, i_user).arg(i_size),
        Item());
}

// The smallest possible parent on the wire: an empty name, an address and a port.
const int kMinParentEntryBytes = 12;

} // namespace

void Server::HandleMessage(int i_code, MemStream& i_message) {
    if (m_state == kOffline)
        return;
    if (i_code == SM_LOGIN) {
        if (m_state == kConnecting)
            HandleLoginReply(i_message);
        return;
    }
    switch (i_code) {
    case SM_ADD_USER:
        HandleAddUser(i_message);
        break;
    case SM_GET_USER_STATUS:
        HandleUserStatus(i_message);
        break;
    case SM_SAY_CHATROOM:
        HandleRoomChat(i_message);
        break;
    case SM_JOIN_ROOM:
        HandleJoinRoom(i_message);
        break;
    case SM_LEAVE_ROOM:
        HandleLeaveRoom(i_message);
        break;
    case SM_USER_JOINED_ROOM:
        HandleUserJoinedRoom(i_message);
        break;
    case SM_USER_LEFT_ROOM:
        HandleUserLeftRoom(i_message);
        break;
    case SM_MESSAGE_USER:
        HandlePrivateMessage(i_message);
        break;
    case SM_GET_USER_STATS:
        HandleUserStats(i_message);
        break;
    case SM_RELOGGED:
        HandleRelogged();
        break;
    case SM_ROOM_LIST:
        HandleRoomList(i_message);
        break;
    case SM_ADMIN_MESSAGE:
        HandleAdminMessage(i_message);
        break;
    case SM_PRIVILEGED_LIST:
        HandlePrivilegedList(i_message);
        break;
    case SM_GET_OWN_PRIVILEGES_STATUS:
        HandleOwnPrivilegesStatus(i_message);
        break;
    case SM_GET_ROOM_TICKER:
        HandleRoomTickers(i_message);
        break;
    case SM_ROOM_TICKER_USER_ADDED:
        HandleRoomTickerAdded(i_message);
        break;
    case SM_ROOM_MEMBERS:
        HandleRoomMembers(i_message, "room_members");
        break;
    case SM_ADD_ROOM_MEMBER:
        HandleRoomLinkMember(i_message, "room_members", true);
        break;
    case SM_REMOVE_ROOM_MEMBER:
        HandleRoomLinkMember(i_message, "room_members", false);
        break;
    case SM_ADD_ROOM_MEMBERSHIP:
        HandleAddRoomMembership(i_message);
        break;
    case SM_REMOVE_ROOM_MEMBERSHIP:
        HandleRemoveRoomMembership(i_message);
        break;
    case SM_ENABLE_PRIVATE_ROOM_ADD:
        HandleEnablePrivateRoomAdd(i_message);
        break;
    case SM_CHANGE_PASSWORD:
        HandleChangePassword(i_message);
        break;
    case SM_ADD_ROOM_OPERATOR:
        HandleRoomLinkMember(i_message, "room_operators", true);
        break;
    case SM_REMOVE_ROOM_OPERATOR:
        HandleRoomLinkMember(i_message, "room_operators", false);
        break;
    case SM_ADD_ROOM_OPERATORSHIP:
        HandleRoomOperatorship(i_message, true);
        break;
    case SM_REMOVE_ROOM_OPERATORSHIP:
        HandleRoomOperatorship(i_message, false);
        break;
    case SM_ROOM_OPERATORS:
        HandleRoomMembers(i_message, "room_operators");
        break;
    case SM_UNNAMED_ROOM_AUTOJOIN_REMOVED:
        HandleRoomAutojoinRemoved(i_message);
        break;
    case SM_GET_PEER_ADDRESS:
        HandlePeerAddress(i_message);
        break;
    case SM_CONNECT_TO_PEER:
        HandleConnectToPeer(i_message);
        break;
    case SE_CANT_CONNECT_TO_PEER:
        HandleCantConnectToPeer(i_message);
        break;
    case SM_FILE_SEARCH:
        HandleFileSearch(i_message);
        break;
    case SM_SEARCH_CORRELATIONS:
        HandleSearchCorrelations(i_message);
        break;
    case SM_WISHLIST_WAIT:
        HandleWishListWait(i_message);
        break;
    case SM_SET_PARENT_MIN_SPEED:
        HandleParentMinSpeed(i_message);
        break;
    case SM_SET_PARENT_SPEED_CONNECTION_RATIO:
        HandleParentSpeedConnectionRatio(i_message);
        break;
    case SM_DNET_MESSAGE:
        HandleDNetMessage(i_message);
        break;
    case SM_POSSIBLE_PARENTS:
        HandlePossibleParents(i_message);
        break;
    case SM_DNET_DELIVERY_REPORT:
        HandleDNetDeliveryReport(i_message);
        break;
    case SM_DNET_RESET:
        emit DNetReset();
        break;
    default:
        break; // not ours, or not handled: ignored without a trace
    }
}

void Server::HandleLoginReply(MemStream& i_message) {
    quint8 success = 0;
    i_message.Read(success);
    if (success != 0) {
        QString greeting;
        quint32 number = 0;
        QString text;
        quint8 supporter = 0; // optional: a reply that ends before it counts as 0
        i_message.Read(greeting);
        i_message.Read(number);
        i_message.Read(text);
        i_message.Read(supporter);
        if (supporter != 0)
            SetGlobal("is_supporter", "yes");
        else
            ClearGlobal("is_supporter");
        m_state = kLoggedIn;
        OnConnectedToServer();
        return;
    }
    QString reason;
    i_message.Read(reason);
    emit ConnectionFailed(reason);
    m_state = kOffline;
    ++m_connectionGeneration;
    m_socket.close();
}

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
    const bool online = user.isConnected("is_online");
    if (status > 0 && !online) {
        user.newItem("is_online");
        GiveValue(user, "last_online_status_change", Now());
    } else if (status <= 0 && online) {
        user.disconnect("is_online");
        GiveValue(user, "last_online_status_change", Now());
    }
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
    if (readable && text.contains("privileges"))
        GetOwnPrivilegesStatus();
}

void Server::HandleUserStats(MemStream& i_message) {
    QString name;
    UserStats stats;
    i_message.Read(name);
    i_message.Read(stats);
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
    Type* userType = d["user"];
    Type* privileged = d["is_privileged"];
    for (Value& name : names) {
        Item user = userType->item(std::move(name));
        if (user.isNotNull() && !user.isConnected(privileged))
            user.newItem("is_privileged");
    }
}

void Server::HandleOwnPrivilegesStatus(MemStream& i_message) {
    qint32 seconds = 0;
    if (!i_message.Read(seconds))
        return;
    SetGlobal("privileges_time_left", Value(static_cast<int>(seconds)));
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

void Server::HandleRoomChat(MemStream& i_message) {
    QString room;
    QString name;
    QString text;
    quint32 size = 0;
    i_message.Read(room);
    i_message.Read(name);
    if (!ReadText(i_message, text, size)) {
        LogUnreadable(QString("Room line in %1").arg(room), name, size);
        return;
    }
    if (room.isEmpty())
        return;
    if (!IsIgnored(name))
        emit RoomChat(room, name, text);
}

void Server::HandleJoinRoom(MemStream& i_message) {
    QString roomName;
    std::vector<Value> names;
    std::vector<qint32> statuses;
    std::vector<UserStats> stats;
    std::vector<qint32> unused;
    std::vector<Value> countries;
    i_message.Read(roomName);
    ReadValues(i_message, names);
    ReadPlain(i_message, statuses, 4);
    ReadPlain(i_message, stats, 20);
    ReadPlain(i_message, unused, 4);
    ReadValues(i_message, countries);
    QString owner;
    std::set<QString> operators;
    const bool hasOwner = i_message.Read(owner);
    if (hasOwner)
        i_message.Read(operators);
    // A room without a name would open a tab without one.
    if (roomName.isEmpty())
        return;

    Item room = RoomItem(roomName);
    if (hasOwner) {
        room.newItem("room_owner") += UserItem(owner);
        Item operatorsLink = room.newItem("room_operators");
        operatorsLink.disconnect("user");
        for (const QString& name : operators)
            operatorsLink += UserItem(name);
    }
    // Handles kept below stay readable until the end, whatever the handlers remove.
    Data::Busy busy(d);
    room.newItem("in_room");
    room.disconnect("user");
    Type* userType = d["user"];
    std::vector<Item> users;
    users.reserve(names.size());
    for (Value& name : names) {
        Item user = userType->item(std::move(name));
        if (user.isNotNull() && !user.body()->removed)
            room += user;
        users.push_back(user);
    }
    // The statistics and countries go with the names by position; a shorter list has nothing
    // for the names beyond its end.
    const StatTypes statTypes;
    Type* countryType = d["country_code"];
    auto stat = stats.cbegin();
    auto country = countries.begin();
    for (Item user : users) {
        const bool live = user.isNotNull() && !user.body()->removed;
        if (stat != stats.cend()) {
            if (live)
                GiveStats(user, *stat, statTypes);
            ++stat;
        }
        if (country != countries.end()) {
            if (live)
                GiveValue(user, countryType, std::move(*country));
            ++country;
        }
    }
}

void Server::HandleLeaveRoom(MemStream& i_message) {
    QString roomName;
    i_message.Read(roomName);
    Item room = RoomItem(roomName);
    if (!room.isConnected("in_room"))
        return;
    room.disconnect("in_room");
    room.disconnect("user");
}

void Server::HandleUserJoinedRoom(MemStream& i_message) {
    QString roomName;
    QString name;
    quint32 status = 0;
    UserStats stats;
    quint32 unused = 0;
    QString country;
    i_message.Read(roomName);
    i_message.Read(name);
    i_message.Read(status);
    i_message.Read(stats);
    i_message.Read(unused);
    i_message.Read(country);
    if (roomName.isEmpty())
        return;
    Item room = RoomItem(roomName);
    Item user = UserItem(name);
    room += user;
    GiveStats(user, stats);
    GiveValue(user, "country_code", country);
}

void Server::HandleUserLeftRoom(MemStream& i_message) {
    QString roomName;
    QString name;
    i_message.Read(roomName);
    i_message.Read(name);
    if (roomName.isEmpty())
        return;
    RoomItem(roomName).disconnect(UserItem(name));
}

void Server::HandleRoomList(MemStream& i_message) {
    // Only the first list after a login or a request is taken whole.
    const bool accept = IsGlobal("accept_room_list", "yes");
    SetGlobal("accept_room_list", "no");

    std::vector<Value> rooms;
    std::vector<qint32> counts;
    std::list<QString> owned;
    std::list<qint32> ownedCounts;
    std::list<QString> member;
    std::list<qint32> memberCounts;
    std::set<QString> operated;
    ReadValues(i_message, rooms);
    ReadPlain(i_message, counts, 4);
    i_message.Read(owned);
    i_message.Read(ownedCounts);
    i_message.Read(member);
    i_message.Read(memberCounts);
    i_message.Read(operated);

    Type* roomType = d["room"];
    Type* countType = d["user_count"];
    auto count = counts.cbegin();
    for (Value& name : rooms) {
        const bool hasCount = count != counts.cend();
        const qint32 users = hasCount ? *count++ : 0;
        if (name.bytes().empty())
            continue;
        Item room = accept ? roomType->item(std::move(name)) : roomType->hasItem(name);
        if (room.isNull() || !hasCount)
            continue;
        GiveValue(room, countType, Value(static_cast<int>(users)));
    }

    std::set<QString> ownedNames;
    auto ownedCount = ownedCounts.cbegin();
    for (const QString& name : owned) {
        const bool hasCount = ownedCount != ownedCounts.cend();
        const qint32 users = hasCount ? *ownedCount++ : 0;
        if (name.isEmpty())
            continue;
        Item room = roomType->item(name);
        if (hasCount)
            GiveValue(room, countType, Value(static_cast<int>(users)));
        room.newItem("is_owner");
        room.newItem("is_private");
        room.newItem("is_member");
        ownedNames.insert(name);
    }
    for (Item room : g("is_owner").items("room"))
        if (!ownedNames.count(room.asString()))
            room.disconnect("is_owner");

    std::set<QString> memberNames;
    auto memberCount = memberCounts.cbegin();
    for (const QString& name : member) {
        const bool hasCount = memberCount != memberCounts.cend();
        const qint32 users = hasCount ? *memberCount++ : 0;
        if (name.isEmpty())
            continue;
        Item room = roomType->item(name);
        if (hasCount)
            GiveValue(room, countType, Value(static_cast<int>(users)));
        if (operated.count(name))
            room.newItem("is_operator");
        room.newItem("is_private");
        room.newItem("is_member");
        memberNames.insert(name);
    }
    for (Item room : g("is_member").items("room")) {
        const QString name = room.asString();
        if (!memberNames.count(name) && !ownedNames.count(name))
            room.disconnect("is_member");
    }
}

void Server::HandleRoomTickers(MemStream& i_message) {
    QString roomName;
    std::list<std::pair<QString, QString>> tickers;
    i_message.Read(roomName);
    if (!i_message.Read(tickers))
        Log("server", 1,
            QString("Tickers of %1 could not all be read: %2 were").arg(roomName).arg(tickers.size()),
            Item());
    if (roomName.isEmpty())
        return;
    Item room = RoomItem(roomName);
    // The old tickers go, not only their join to the room: they stay joined to their users, so
    // the sweep would keep every list the server ever sent.
    ItemSet previous = room.items("room_ticker");
    previous.remove();
    Type* tickerType = d["room_ticker"];
    for (const auto& entry : tickers) {
        Item ticker = tickerType->newItem();
        ticker += UserItem(entry.first);
        GiveValue(ticker, "room_ticker_text", entry.second);
        GiveValue(ticker, "room_ticker_order", Value(static_cast<long long>(m_nextTickerOrder++)));
        ticker += room;
    }
}

void Server::HandleRoomTickerAdded(MemStream& i_message) {
    QString roomName;
    QString name;
    QString text;
    quint32 size = 0;
    i_message.Read(roomName);
    i_message.Read(name);
    if (!ReadText(i_message, text, size)) {
        LogUnreadable(QString("Ticker in %1").arg(roomName), name, size);
        return;
    }
    if (roomName.isEmpty())
        return;
    Item room = RoomItem(roomName);
    Item user = UserItem(name);
    // A user has at most one ticker entry per room.
    Item previous = d.item(room, user, "room_ticker");
    if (previous.isNotNull())
        previous.remove();
    Item ticker = d["room_ticker"]->newItem();
    ticker += user;
    ticker += room;
    GiveValue(ticker, "room_ticker_text", text);
    GiveValue(ticker, "room_ticker_order", Value(static_cast<long long>(m_nextTickerOrder++)));
}

void Server::HandleRoomMembers(MemStream& i_message, const char* i_linkType) {
    QString roomName;
    std::set<QString> names;
    i_message.Read(roomName);
    i_message.Read(names);
    if (roomName.isEmpty())
        return;
    Item link = RoomItem(roomName).newItem(i_linkType);
    link.disconnect("user");
    for (const QString& name : names)
        link += UserItem(name);
}

void Server::HandleRoomLinkMember(MemStream& i_message, const char* i_linkType, bool i_join) {
    QString roomName;
    QString name;
    i_message.Read(roomName);
    i_message.Read(name);
    if (roomName.isEmpty())
        return;
    Item link = RoomItem(roomName).newItem(i_linkType);
    Item user = UserItem(name);
    if (i_join)
        link += user;
    else
        link.disconnect(user);
}

void Server::HandleAddRoomMembership(MemStream& i_message) {
    QString roomName;
    i_message.Read(roomName);
    if (roomName.isEmpty())
        return;
    Item room = RoomItem(roomName);
    room.newItem("is_private");
    room.newItem("is_member");
    EnterRoom(roomName, false);
}

void Server::HandleRemoveRoomMembership(MemStream& i_message) {
    QString roomName;
    i_message.Read(roomName);
    if (roomName.isEmpty())
        return;
    Item room = RoomItem(roomName);
    room.disconnect("is_member");
    room.disconnect("is_operator");
    room.disconnect("is_owner");
}

void Server::HandleEnablePrivateRoomAdd(MemStream& i_message) {
    bool enabled = false;
    if (!i_message.Read(enabled))
        return;
    SetGlobal("accept_private_room_add", enabled ? "yes" : "no");
    emit PrivateRoomAddEnabled(enabled);
}

void Server::HandleRoomOperatorship(MemStream& i_message, bool i_granted) {
    QString roomName;
    i_message.Read(roomName);
    if (roomName.isEmpty())
        return;
    Item room = RoomItem(roomName);
    if (i_granted)
        room.newItem("is_operator");
    else
        room.disconnect("is_operator");
}

void Server::HandleRoomAutojoinRemoved(MemStream& i_message) {
    QString roomName;
    i_message.Read(roomName);
    if (roomName.isEmpty())
        return;
    RoomItem(roomName).disconnect("room_autojoin");
}

void Server::HandlePeerAddress(MemStream& i_message) {
    QString name;
    quint32 address = 0;
    qint32 port = 0;
    quint32 obfuscationType = 0;
    quint16 obfuscatedPort = 0;
    i_message.Read(name);
    i_message.Read(address);
    i_message.Read(port);
    i_message.Read(obfuscationType);
    ReadU16(i_message, obfuscatedPort);
    // Our own address is the loopback one the peer messenger set at login; the request stays.
    if (name == GetGlobal("username").asString())
        return;
    emit UserAddressReceived(name, address, port, obfuscationType == 1 ? obfuscatedPort : 0);
    UserItem(name).disconnect("user_address_request");
}

void Server::HandleConnectToPeer(MemStream& i_message) {
    QString name;
    QString type;
    quint32 address = 0;
    qint32 port = 0;
    quint32 token = 0;
    bool privileged = false;
    quint32 obfuscationType = 0;
    quint32 obfuscatedPort = 0;
    i_message.Read(name);
    i_message.Read(type);
    i_message.Read(address);
    i_message.Read(port);
    i_message.Read(token);
    i_message.Read(privileged);
    i_message.Read(obfuscationType);
    if (obfuscationType == 1)
        i_message.Read(obfuscatedPort);
    // The messenger records this address before it makes the request, so the request is served
    // here and not at an address recorded earlier, which may be stale.
    emit PeerConnectionRequested(name, type, address, port, token,
                                 static_cast<int>(obfuscationType == 1 ? obfuscatedPort : 0));
    if (privileged)
        UserItem(name).newItem("is_privileged");
}

void Server::HandleCantConnectToPeer(MemStream& i_message) {
    quint32 token = 0;
    i_message.Read(token);
    emit IndirectPeerConnectionFailure(token);
}

void Server::HandleFileSearch(MemStream& i_message) {
    QString name;
    quint32 ticket = 0;
    QString text;
    i_message.Read(name);
    i_message.Read(ticket);
    i_message.Read(text);
    emit DirectFileSearch(name, ticket, text);
}

void Server::HandleSearchCorrelations(MemStream& i_message) {
    QString searchText;
    std::list<std::pair<QString, qint32>> terms;
    i_message.Read(searchText);
    i_message.Read(terms);
    // The search types belong to the shared files; until they are declared there is nowhere to
    // keep the terms, and looking them up would end the process.
    if (d.hasType("search_request_text") && d.hasType("search_correlation") &&
        d.hasType("correlation_text") && d.hasType("correlation_rank")) {
        Item text = FindOrMake("search_request_text", searchText);
        text.items("search_correlation").remove();
        for (const auto& term : terms) {
            Item correlation = text.newItem("search_correlation");
            correlation += FindOrMake("correlation_text", term.first);
            correlation += FindOrMake("correlation_rank", Value(static_cast<int>(term.second)));
        }
    }
    emit SearchCorrelations(searchText);
}

void Server::HandleWishListWait(MemStream& i_message) {
    quint32 seconds = 0;
    i_message.Read(seconds);
    emit WishListWait(seconds);
}

void Server::HandleParentMinSpeed(MemStream& i_message) {
    qint32 speed = 0;
    i_message.Read(speed);
    emit DNetParentMinSpeed(speed);
}

void Server::HandleParentSpeedConnectionRatio(MemStream& i_message) {
    qint32 ratio = 0;
    i_message.Read(ratio);
    emit DNetParentSpeedConnectionRatio(ratio);
}

void Server::HandleDNetMessage(MemStream& i_message) {
    // The listener reads the embedded message from its code byte on; what it leaves unread is
    // dropped with the frame.
    emit DNetMessage(i_message);
}

void Server::HandlePossibleParents(MemStream& i_message) {
    std::list<std::pair<QString, TCPAddress>> parents;
    quint32 count = 0;
    i_message.Read(count);
    // Bounded by what the frame can hold, so an absurd count costs nothing.
    if (count > kMaxStreamCount)
        count = 0;
    count =
        qMin<quint32>(count, static_cast<quint32>(i_message.GetPendingReadLength() / kMinParentEntryBytes));
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        quint32 address = 0;
        qint32 port = 0;
        // A cut entry is not passed on; the ones before it are.
        if (!i_message.Read(name) || !i_message.Read(address) || !i_message.Read(port))
            break;
        parents.emplace_back(name, TCPAddress(address, port));
    }
    emit DNetPossibleParents(parents);
}

void Server::HandleDNetDeliveryReport(MemStream& i_message) {
    qint32 value = 0;
    i_message.Read(value);
    emit DNetDeliveryReport(value);
}
