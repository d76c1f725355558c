// Server messages about rooms: chat, members, lists, tickers and private rooms.
#include "server/Server.h"
#include "server/ServerFieldReads.h"
#include "server/ServerStoreWrites.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/Type.h"

#include <list>
#include <set>
#include <utility>
#include <vector>

using namespace ServerFieldReads;
using namespace ServerStoreWrites;

// Applies room messages to the store, where a room item carries marks for the client's own
// relation to it (in it, member, operator, owner) and is joined to its users, tickers and role
// lists. Handlers read their fields first and change the store afterwards, and most stop at an
// empty room name. Messages with a full list replace what was there, while the others add or
// remove a single link. Chat lines are the exception: they are not stored but passed on by signal,
// unless the sender is ignored.
void Server::HandleRoomChat(MemStream& i_message) {
    QString room;
    QString name;
    QString text;
    if (!ReadRoomText(i_message, room, name, text, "Room line"))
        return;
    if (room.isEmpty())
        return;
    if (!IsIgnored(name))
        emit RoomChat(room, name, text);
}

// The users come as parallel lists, matched by position: the third name goes with the third
// statistics entry and the third country. The owner and the operators follow at the end, and their
// absence leaves the stored ones untouched.
void Server::HandleJoinRoom(MemStream& i_message) {
    QString roomName;
    std::vector<Value> names;
    std::vector<qint32> statuses;
    std::vector<UserStats> stats;
    std::vector<qint32> unused;
    std::vector<Value> countries;
    i_message.Read(roomName);
    ReadValues(i_message, names);
    // Statuses are read only to move the stream on, like the unused list below. The number passed
    // is the least size of an element and limits just the memory reserved.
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
        // Unlinks the earlier operators, so the list replaces them and is not merged with them.
        operatorsLink.disconnect("user");
        for (const QString& name : operators)
            operatorsLink += UserItem(name);
    }
    // Handles kept below stay readable until the end, whatever the handlers remove.
    Data::Busy busy(d);
    room.newItem("in_room");
    // Clears users left from an earlier stay; those present now are joined again below.
    room.disconnect("user");
    Type* userType = d["user"];
    std::vector<Item> users;
    users.reserve(names.size());
    for (Value& name : names) {
        // The name is moved out, so the entries of names must not be read after this loop.
        Item user = userType->item(std::move(name));
        if (user.isNotNull() && !user.body()->removed)
            room += user;
        // Kept even when the user is null or removed, because positions must hold: if the second
        // of three is unusable, the third still takes the third statistics entry.
        users.push_back(user);
    }
    // The statistics and countries go with the names by position; a shorter list has nothing
    // for the names beyond its end.
    const StatTypes statTypes;
    Type* countryType = d["country_code"];
    auto stat = stats.cbegin();
    auto country = countries.begin();
    for (Item user : users) {
        // Checked again, since giving values to one user can run handlers that remove another.
        const bool live = user.isNotNull() && !user.body()->removed;
        if (stat != stats.cend()) {
            if (live)
                GiveStats(user, *stat, statTypes);
            ++stat;
        }
        if (country != countries.end()) {
            if (live)
                GiveValue(user, countryType, std::move(*country));
            // Moves on for skipped users too, otherwise every later user would get a neighbour's
            // country.
            ++country;
        }
    }
}

void Server::HandleLeaveRoom(MemStream& i_message) {
    QString roomName;
    i_message.Read(roomName);
    Item room = RoomItem(roomName);
    // A leave message for a room the client is not in changes nothing.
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
    // The status and the unused field are read for their place in the stream and not applied.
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
    // Cuts only the link between the two; the user item keeps its other links.
    RoomItem(roomName).disconnect(UserItem(name));
}

void Server::HandleRoomList(MemStream& i_message) {
    // Only the first list after a login or a request is taken whole.
    const bool accept = IsGlobal("accept_room_list", "yes");
    // Used up at once, so later lists are not taken whole until GetRoomList sets it again.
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
        // The count is taken before an empty name is skipped. With names "a", "", "c" and counts
        // 5, 0, 7, room "c" still gets 7.
        const qint32 users = hasCount ? *count++ : 0;
        if (name.bytes().empty())
            continue;
        // A list taken whole creates missing rooms; any other only finds those already known.
        Item room = accept ? roomType->item(std::move(name)) : roomType->hasItem(name);
        // A room without a count keeps its old one instead of dropping to 0.
        if (room.isNull() || !hasCount)
            continue;
        GiveValue(room, countType, Value(static_cast<int>(users)));
    }

    // The private rooms the user owns or is a member of, each with its count when one came.
    auto markPrivateRooms = [&](const std::list<QString>& i_names, const std::list<qint32>& i_counts,
                                const auto& i_markRole) {
        std::set<QString> names;
        auto roomCount = i_counts.cbegin();
        for (const QString& name : i_names) {
            const bool hasCount = roomCount != i_counts.cend();
            const qint32 users = hasCount ? *roomCount++ : 0;
            if (name.isEmpty())
                continue;
            // Private rooms are created even when the public list is not taken whole.
            Item room = roomType->item(name);
            if (hasCount)
                GiveValue(room, countType, Value(static_cast<int>(users)));
            i_markRole(room, name);
            room.newItem("is_private");
            // Owned rooms are marked as member rooms too, which is why the last loop checks both
            // name sets before removing the mark.
            room.newItem("is_member");
            names.insert(name);
        }
        return names;
    };
    const std::set<QString> ownedNames = markPrivateRooms(
        owned, ownedCounts, [](Item& io_room, const QString&) { io_room.newItem("is_owner"); });
    // Walks the rooms marked in the store, not those in the message, to find ownership that has
    // ended.
    for (Item room : g("is_owner").items("room"))
        if (!ownedNames.count(room.asString()))
            room.disconnect("is_owner");

    const std::set<QString> memberNames =
        markPrivateRooms(member, memberCounts, [&operated](Item& io_room, const QString& i_name) {
            if (operated.count(i_name))
                io_room.newItem("is_operator");
        });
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
    // A failed read is logged but does not stop the handler: the tickers read before it are still
    // applied.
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
        // The counter is shared with HandleRoomTickerAdded, so a ticker added later gets a higher
        // order than those in this list.
        GiveValue(ticker, "room_ticker_order", Value(static_cast<long long>(m_nextTickerOrder++)));
        ticker += room;
    }
}

void Server::HandleRoomTickerAdded(MemStream& i_message) {
    QString roomName;
    QString name;
    QString text;
    // Returns before the store is touched, so a ticker that cannot be read leaves the user's
    // previous one in place.
    if (!ReadRoomText(i_message, roomName, name, text, "Ticker"))
        return;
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

// Sets the whole list of users on one of the room's links; the caller's link type decides whether
// they are members or operators.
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

// Changes one user on the same link that HandleRoomMembers fills, and leaves the others alone.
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
    // Only asks to enter; the "in_room" mark and the users come with the answer, in
    // HandleJoinRoom.
    EnterRoom(roomName, false);
}

void Server::HandleRemoveRoomMembership(MemStream& i_message) {
    QString roomName;
    i_message.Read(roomName);
    if (roomName.isEmpty())
        return;
    Item room = RoomItem(roomName);
    // The operator and owner roles end with the membership. The "is_private" and "in_room" marks
    // are not touched.
    room.disconnect("is_member");
    room.disconnect("is_operator");
    room.disconnect("is_owner");
}

void Server::HandleEnablePrivateRoomAdd(MemStream& i_message) {
    bool enabled = false;
    // Stops on a failed read, since the default false would otherwise switch the setting off.
    if (!i_message.Read(enabled))
        return;
    SetGlobal("accept_private_room_add", enabled ? "yes" : "no");
    emit PrivateRoomAddEnabled(enabled);
}

// Tracks the client's own operator role as a mark on the room, separate from the "room_operators"
// list, which has its own messages.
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
    // Removes just the autojoin mark; the client stays in the room if it is there now.
    RoomItem(roomName).disconnect("room_autojoin");
}
