// Scripted server messages about rooms, checked against the store and the signals they cause.
#include "ServerFixture.h"

#include "store/TextHelpers.h"

#include <initializer_list>

using namespace ServerFixture;

namespace {

// Builds a list as the server sends it: a u32 count, then each number as a signed 32-bit value.
// Numbers({}) is therefore not empty but a count of 0, which the messages need to keep the fields
// after it in place.
WireBytes Numbers(std::initializer_list<qint32> i_items) {
    WireBytes bytes;
    bytes.u32(static_cast<quint32>(i_items.size()));
    for (qint32 item : i_items)
        bytes.i32(item);
    return bytes;
}

// Sorts the names because the order in which a set yields its items is not what the tests are
// about. Expected lists have to be written in sorted order to match.
QStringList Names(const ItemSet& i_items) {
    QStringList names;
    for (Item item : i_items)
        names.append(item.asString());
    names.sort();
    return names;
}

QStringList RoomUsers(const char* i_room) {
    return Names(Room(i_room).items("user"));
}

} // namespace

// Each test starts from a logged-in session, sends messages as the server would, and reads the
// store directly after send() without waiting itself. Only a reply from the client, such as the
// automatic join in privateRooms(), is waited for separately.
class TestServerRoomMessages : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    void init() { QVERIFY(startSession(true)); }

    void cleanup() { endSession(); }

    // A room list holds seven lists in a row: public names and their counts, owned names and
    // counts, member names and counts, and the names of operated rooms. How much of it is taken
    // depends on accept_room_list, which is yes at the start, goes to no with the first list and
    // opens again with GetRoomList().
    void roomLists() {
        QCOMPARE(GetGlobal("accept_room_list").asString(), QString("yes"));
        // A membership left over from earlier. The list below does not name this room, so the link
        // has to go.
        d["room"]->item("gone").newItem("is_member");
        send(SM_ROOM_LIST, Strings({"lobby", "chill"}) + Numbers({10, 3}) + Strings({"mine"}) + Numbers({2}) +
                               Strings({"club", "ops"}) + Numbers({5, 6}) + Strings({"ops"}));
        QCOMPARE(GetGlobal("accept_room_list").asString(), QString("no"));
        QCOMPARE(ValueOf(Room("lobby"), "user_count"), QString("10"));
        QCOMPARE(ValueOf(Room("chill"), "user_count"), QString("3"));
        for (const char* flag : {"is_owner", "is_private", "is_member"})
            QVERIFY2(Room("mine").isConnected(flag), flag);
        // Club and ops are both in the member list, but only ops is named again in the last list,
        // which is what makes the client an operator there.
        QVERIFY(Room("club").isConnected("is_member") && !Room("club").isConnected("is_operator"));
        QVERIFY(Room("ops").isConnected("is_operator"));
        QVERIFY(!Room("gone").isConnected("is_member"));

        // Unsolicited: counts of known public rooms only, but private rooms still come in.
        send(SM_ROOM_LIST, Strings({"lobby", "newroom"}) + Numbers({12, 1}) + Strings({}) + Numbers({}) +
                               Strings({"mine", "fresh"}) + Numbers({4, 1}) + Strings({}));
        QVERIFY(Room("newroom").isNull());
        QCOMPARE(ValueOf(Room("lobby"), "user_count"), QString("12"));
        // Chill is missing from the second list and keeps its old count; only rooms that are named
        // get a new one.
        QCOMPARE(ValueOf(Room("chill"), "user_count"), QString("3"));
        // Mine has moved from the owned rooms to the member rooms, so it loses is_owner but keeps
        // is_member.
        QVERIFY(!Room("mine").isConnected("is_owner"));
        QVERIFY(Room("mine").isConnected("is_member"));
        QVERIFY(Room("fresh").isConnected("is_member"));
        QVERIFY(!Room("club").isConnected("is_member"));
        // Losing the membership does not make a room public: club is in no list now, yet stays
        // marked as private.
        QVERIFY(Room("club").isConnected("is_private"));
        QVERIFY(Room("ops").isConnected("is_operator"));

        // After a request the next list is taken whole again; a shorter counts list is no fault.
        mp_server->GetRoomList();
        send(SM_ROOM_LIST, Strings({"newroom", "other"}) + Numbers({7}) + Strings({}) + Numbers({}) +
                               Strings({}) + Numbers({}) + Strings({}));
        QCOMPARE(ValueOf(Room("newroom"), "user_count"), QString("7"));
        QVERIFY(Room("other").isNotNull());
        // Two names come with one count. Newroom takes the 7, while other is created without a
        // user_count instead of with 0.
        QVERIFY(Room("other").hasItem("user_count").isNull());
        QVERIFY(!Room("mine").isConnected("is_member") && !Room("fresh").isConnected("is_member"));
    }

    // A join answer holds the room, its users, a number for each, their stats, another number for
    // each and their country codes. Owner and operators may follow or be absent, and the three
    // messages below cover a full answer, one without them and one with an owner but no operators.
    void joinWithAndWithoutOwner() {
        send(SM_JOIN_ROOM, WireBytes().str("lobby") + Strings({"ann", "ben"}) + Numbers({2, 1}) +
                               WireBytes().u32(2).append(Stats(100, 9, 20, 1)).append(Stats(200, 9, 30, 1)) +
                               Numbers({0, 0}) + Strings({"NL", "EE"}) + WireBytes().str("ann") +
                               Strings({"ben"}));
        Item lobby = Room("lobby");
        QVERIFY(lobby.isConnected("in_room"));
        QCOMPARE(RoomUsers("lobby"), QStringList({"ann", "ben"}));
        QCOMPARE(lobby.hasItem("room_owner").hasItem("user"), User("ann"));
        QCOMPARE(Names(lobby.hasItem("room_operators").items("user")), QStringList({"ben"}));
        QCOMPARE(ValueOf(User("ben"), "average_download_speed"), QString("200"));
        QCOMPARE(ValueOf(User("ben"), "shared_file_count"), QString("30"));
        QCOMPARE(ValueOf(User("ann"), "country_code"), QString("NL"));
        // Joining sets no is_online link on ann, although she came with a 2 in the numbers after
        // the names.
        QVERIFY(!User("ann").isConnected("is_online"));

        // No owner field: owner and operators stay; the users are replaced; short lists apply in part.
        send(SM_JOIN_ROOM, WireBytes().str("lobby") + Strings({"ben", "cid"}) + Numbers({2, 2}) +
                               WireBytes().u32(1).append(Stats(300, 0, 40, 0)) + Numbers({}) +
                               Strings({"FR"}));
        // Ann was in the first answer but not in this one, so she is out of the room: the list of
        // users is the whole new state and not an addition.
        QCOMPARE(RoomUsers("lobby"), QStringList({"ben", "cid"}));
        QCOMPARE(lobby.hasItem("room_owner").hasItem("user"), User("ann"));
        QCOMPARE(Names(lobby.hasItem("room_operators").items("user")), QStringList({"ben"}));
        QCOMPARE(ValueOf(User("ben"), "average_download_speed"), QString("300"));
        QCOMPARE(ValueOf(User("ben"), "country_code"), QString("FR"));
        // There is one stats entry for two users. Ben, the first, gets it, and cid is left without
        // a value instead of taking over ben's.
        QVERIFY(User("cid").hasItem("average_download_speed").isNull());

        // An owner with an empty operators set empties the link.
        send(SM_JOIN_ROOM, WireBytes().str("lobby") + Strings({}) + Numbers({}) + Numbers({}) + Numbers({}) +
                               Strings({}) + WireBytes().str("cid") + Strings({}));
        QCOMPARE(lobby.hasItem("room_owner").hasItem("user"), User("cid"));
        // Compare the message before: without an owner field the operators stayed, but here the
        // field is present, so the empty list counts and ben is removed.
        QVERIFY(lobby.hasItem("room_operators").items("user").empty());
        QVERIFY(RoomUsers("lobby").isEmpty());
    }

    // Names in the long lists are kept as any other text is: UTF-8 when it is exact, else the
    // fallback decoding, cut at a NUL; a name cut short by the frame ends the list before it.
    void listNamesDecodeAsText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("ascii") << QByteArray("plain") << QString("plain");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac")
                               << QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac");
        // The last byte opens a longer UTF-8 sequence that never follows, so the text is not exact
        // UTF-8. The expected name comes from the same fallback helper and is not written out.
        QTest::newRow("not utf-8") << QByteArray("caf\xe9") << ToQString(std::string("caf\xe9"));
        // The explicit length of 5 is needed, because the constructor would otherwise stop at the
        // NUL and the row would test plain "ab".
        QTest::newRow("nul inside") << QByteArray("ab\0cd", 5) << QString("ab");
    }

    void listNamesDecodeAsText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const WireBytes names = WireBytes().u32(1).str(bytes);
        // The last list announces a second name longer than what follows it.
        const WireBytes cut = WireBytes().u32(2).str(bytes).u32(64).raw("short");
        // The user may already be in the store, so the number of new users expected is 1 or 0. The
        // cut second name must not add another in either case.
        const quint64 usersBefore = d["user"]->itemCount();
        const bool known = d["user"]->hasItem(Value(name)).isNotNull();
        send(SM_PRIVILEGED_LIST, cut);
        QCOMPARE(d["user"]->itemCount(), usersBefore + (known ? 0 : 1));
        // The same bytes go through as user name and as country code here, and as room name in the
        // next message, so each of these lists has to decode them alike.
        send(SM_JOIN_ROOM, WireBytes().str("lobby") + names + Numbers({2}) +
                               WireBytes().u32(1).append(Stats(7, 0, 8, 0)) + Numbers({0}) + names);
        send(SM_ROOM_LIST,
             names + Numbers({5}) + Strings({}) + Numbers({}) + Strings({}) + Numbers({}) + Strings({}));
        const Item user = d["user"]->hasItem(Value(name));
        // The link comes from the cut list sent first: its complete first entry was applied even
        // though the second one could not be read.
        QVERIFY(user.isConnected("is_privileged"));
        QCOMPARE(RoomUsers("lobby"), QStringList({name}));
        QCOMPARE(ValueOf(user, "country_code"), name);
        QCOMPARE(ValueOf(user, "shared_file_count"), QString("8"));
        QCOMPARE(ValueOf(d["room"]->hasItem(Value(name)), "user_count"), QString("5"));
    }

    // Follows one room from our joining it to our leaving it, with other users coming and going in
    // between. The join answer has to come first, because it sets the in_room link that a leave
    // answer depends on.
    void joinsAndLeaves() {
        send(SM_JOIN_ROOM, WireBytes().str("lobby") + Strings({"ann"}) + Numbers({2}) +
                               WireBytes().u32(1).append(Stats(1, 0, 2, 0)) + Numbers({0}) + Strings({"NL"}));
        send(SM_USER_JOINED_ROOM,
             WireBytes().str("lobby").str("dan").u32(2).append(Stats(55, 0, 66, 0)).u32(0).str("DE"));
        QCOMPARE(RoomUsers("lobby"), QStringList({"ann", "dan"}));
        QCOMPARE(ValueOf(User("dan"), "shared_file_count"), QString("66"));
        QCOMPARE(ValueOf(User("dan"), "country_code"), QString("DE"));
        send(SM_USER_LEFT_ROOM, WireBytes().str("lobby").str("ann"));
        QCOMPARE(RoomUsers("lobby"), QStringList({"dan"}));

        // A leave answer for a room we are not in changes nothing.
        d["room"]->item("side") += d["user"]->item("eve");
        // Side holds a user but has no in_room link. If the answer were applied regardless, eve
        // would be removed.
        send(SM_LEAVE_ROOM, WireBytes().str("side"));
        QCOMPARE(RoomUsers("side"), QStringList({"eve"}));
        send(SM_LEAVE_ROOM, WireBytes().str("lobby"));
        QVERIFY(!Room("lobby").isConnected("in_room"));
        // Leaving clears the users too, so dan does not linger in a room whose comings and goings
        // are no longer reported.
        QVERIFY(RoomUsers("lobby").isEmpty());
    }

    // Tickers are numbered in the order they arrive, by one counter for all rooms. The first list
    // takes 1 to 3, the added ticker 4, and the one in the other room 5.
    void tickers() {
        send(SM_GET_ROOM_TICKER,
             WireBytes().str("lobby").u32(3).str("ann").str("first").str("ben").str("hello").str("ann").str(
                 "second"));
        Item lobby = Room("lobby");
        // Ann is in the list twice and both entries are kept: a list is stored as it comes, not
        // reduced to one ticker per user.
        QCOMPARE(lobby.items("room_ticker").size(), std::size_t(3));
        send(SM_ROOM_TICKER_USER_ADDED, WireBytes().str("lobby").str("ann").str("third"));
        const ItemSet tickers = lobby.items("room_ticker");
        // The count stays at 3 because a new ticker from ann takes the place of one of her old
        // ones. The other old one stays, so she still has two below.
        QCOMPARE(tickers.size(), std::size_t(3));
        QStringList lines;
        for (Item ticker : lobby.items("room_ticker").sortNumericBy("room_ticker_order", true))
            lines.append(ValueOf(ticker, "room_ticker_order") + " " + ValueOf(ticker, "user") + " " +
                         ValueOf(ticker, "room_ticker_text"));
        QCOMPARE(lines.size(), 3);
        // The lines are sorted by number, so the ticker that came last, with the number 4, stands
        // at the end.
        QCOMPARE(lines.last(), QString("4 ann third"));
        QVERIFY(lines.contains("2 ben hello"));
        QCOMPARE(lines.filter(" ann ").size(), 2);

        send(SM_GET_ROOM_TICKER, WireBytes().str("other").u32(1).str("cid").str("yo"));
        QCOMPARE(ValueOf(Room("other").hasItem("room_ticker"), "room_ticker_order"), QString("5"));
        send(SM_GET_ROOM_TICKER, WireBytes().str("lobby").u32(0));
        // A list with no entries is a valid new state and removes the tickers the room had.
        QVERIFY(lobby.items("room_ticker").empty());
        // Removing a ticker is not handled: it stays.
        send(SM_ROOM_TICKER_USER_REMOVED, WireBytes().str("other").str("cid"));
        QVERIFY(Room("other").hasItem("room_ticker").isNotNull());
    }

    void privateRooms() {
        send(SM_ROOM_MEMBERS, WireBytes().str("den") + Strings({"ann", "ben"}));
        send(SM_ROOM_OPERATORS, WireBytes().str("den") + Strings({"ann"}));
        send(SM_ADD_ROOM_MEMBER, WireBytes().str("den").str("cid"));
        send(SM_REMOVE_ROOM_MEMBER, WireBytes().str("den").str("ann"));
        send(SM_ADD_ROOM_OPERATOR, WireBytes().str("den").str("ben"));
        send(SM_REMOVE_ROOM_OPERATOR, WireBytes().str("den").str("ann"));
        Item den = Room("den");
        // Members start as ann and ben, gain cid and lose ann. Operators start as ann, gain ben
        // and lose ann, so the two sets have to be kept apart.
        QCOMPARE(Names(den.hasItem("room_members").items("user")), QStringList({"ben", "cid"}));
        QCOMPARE(Names(den.hasItem("room_operators").items("user")), QStringList({"ben"}));
        send(SM_ROOM_MEMBERS, WireBytes().str("den") + Strings({}));
        QVERIFY(den.hasItem("room_members").items("user").empty());

        // Forgets earlier frames, so that the first join request found below can only be the
        // answer to the membership message.
        mp_testServer->clearFrames();
        send(SM_ADD_ROOM_MEMBERSHIP, WireBytes().str("den"));
        QVERIFY(den.isConnected("is_private") && den.isConnected("is_member"));
        // Being made a member causes the client to enter the room by itself, with the same frame
        // as EnterRoom("den", false).
        QVERIFY(mp_testServer->waitForCode(SM_JOIN_ROOM));
        QCOMPARE(mp_testServer->framesOf(SM_JOIN_ROOM).first().bytes(),
                 Frame(WireBytes().u32(14).str("den").u32(0)));
        send(SM_ADD_ROOM_OPERATORSHIP, WireBytes().str("den"));
        QVERIFY(den.isConnected("is_operator"));
        send(SM_REMOVE_ROOM_OPERATORSHIP, WireBytes().str("den"));
        QVERIFY(!den.isConnected("is_operator"));
        // Both links are set by hand, the operator link anew after its removal above, to show that
        // losing the membership takes all three roles away at once.
        den.newItem("is_owner");
        den.newItem("is_operator");
        send(SM_REMOVE_ROOM_MEMBERSHIP, WireBytes().str("den"));
        QVERIFY(!den.isConnected("is_member") && !den.isConnected("is_operator") &&
                !den.isConnected("is_owner"));
        QVERIFY(den.isConnected("is_private"));

        QSignalSpy enabled(mp_server, &Server::PrivateRoomAddEnabled);
        send(SM_ENABLE_PRIVATE_ROOM_ADD, WireBytes().u8(0));
        QCOMPARE(GetGlobal("accept_private_room_add").asString(), QString("no"));
        // takeFirst() also removes the entry, so the count at the end covers only the two messages
        // that follow.
        QCOMPARE(enabled.takeFirst(), QVariantList({false}));
        send(SM_ENABLE_PRIVATE_ROOM_ADD, WireBytes().u8(1));
        QCOMPARE(GetGlobal("accept_private_room_add").asString(), QString("yes"));
        // A message without its byte changes no setting.
        send(SM_ENABLE_PRIVATE_ROOM_ADD, WireBytes());
        QCOMPARE(GetGlobal("accept_private_room_add").asString(), QString("yes"));
        // The one signal left belongs to the message with byte 1. The message without a byte
        // raised none, just as it changed no setting.
        QCOMPARE(enabled.size(), 1);

        d["room"]->item("auto").newItem("room_autojoin");
        send(1003, WireBytes().str("auto"));
        // Code 1003 for a room ends its automatic joining, so the client does not ask for that
        // room again at the next login.
        QVERIFY(!Room("auto").isConnected("room_autojoin"));
    }

    // A line from an ignored user raises no RoomChat signal. The troll's line is sent first, so by
    // the time ann's has been counted it would have been counted too.
    void roomChat() {
        QSignalSpy chat(mp_server, &Server::RoomChat);
        d["user"]->item("troll").newItem("is_ignored");
        send(SM_SAY_CHATROOM, WireBytes().str("lobby").str("troll").str("spam"));
        send(SM_SAY_CHATROOM, WireBytes().str("lobby").str("ann").str("hello"));
        QCOMPARE(chat.size(), 1);
        QCOMPARE(chat.first(), QVariantList({QString("lobby"), QString("ann"), QString("hello")}));
    }
};

QTEST_GUILESS_MAIN(TestServerRoomMessages)
#include "tst_ServerRoomMessages.moc"
