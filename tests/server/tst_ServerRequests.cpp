// Every request the client makes of the server, as the exact bytes that reach the server.
#include "ServerFixture.h"

#include "support/LogCapture.h"

#include <algorithm>
#include <functional>

using namespace ServerFixture;

// Lets a data row carry the call itself, so that one test body serves the whole table of requests.
typedef std::function<void(Server&)> Request;
// QtTest keeps the columns of a data table by meta type, so addColumn and QFETCH need this
// declaration for a type of our own.
Q_DECLARE_METATYPE(Request)

class TestServerRequests : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() {
        PrepareStore();
        DeclareSearchTypes();
    }

    // Starts without a login, unlike the message tests: some tests here examine the login frame
    // itself or the time before it, and the others call LogIn() first.
    void init() { QVERIFY(startSession(false)); }

    // dropsWhileNotLoggedIn() sets g_showIsOver, and a failing check leaves a test function at
    // once. Resetting the flag here instead of at the end of that test keeps it from silencing the
    // requests of later tests.
    void cleanup() {
        endSession();
        g_showIsOver = false;
    }

    void login_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("ascii") << "alice"
                               << "s3cret" << QByteArray("0b41ba553c85c4c2ff5b1719a8f07125");
        QTest::newRow("utf-8") << QString::fromUtf8("zoë") << QString::fromUtf8("pässwörd")
                               << QByteArray("cb117d8cbaee8d36dfb515e2eadd31ca");
    }
    // Compares the whole login frame: code 1, name and password as text, then 157, the digest and
    // 100. The second row has letters outside ASCII in both name and password, so it also fixes
    // the encoding that the text and the digest are built on.
    void login() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, digest);
        SetAccount(user, password);
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        const QList<TestServer::Frame> logins = mp_testServer->framesOf(SM_LOGIN);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().bytes(),
                 Frame(WireBytes().u32(1).text(user).text(password).u32(157).str(digest).u32(100)));
        // The flag already reads true after a plain login, with no disconnection in between.
        QVERIFY(mp_server->IsAbruptlyDisconnected());
    }

    // Without a stored password the default account logs in, with the configured default.
    void loginWithoutPasswordSettingUsesDefaults() {
        // Emptying the store also removes the password setting, which ClearGlobal() in the next
        // test does not do. ResetStore() then has to run before the store can be used for a login
        // again.
        d.removeAllItems();
        ResetStore();
        SetGlobal("username", "carol");
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QCOMPARE(mp_testServer->framesOf(SM_LOGIN).first().bytes(),
                 Frame(WireBytes()
                           .u32(1)
                           .str("BrindlexQT")
                           .str("BrindlexQT")
                           .u32(157)
                           .str("86c5a5609ea7e927cc400704a5fa95f0")
                           .u32(100)));
        // The fallback replaces the account as a whole: carol is not sent with a default password,
        // and the stored username is overwritten with the default one.
        QCOMPARE(GetGlobal("username").asString(), QString("BrindlexQT"));
    }

    // A password setting that exists without a value goes out as an empty text.
    void loginWithUnsetPasswordSendsEmpty() {
        // The setting still exists here, so the fallback to the default account does not apply:
        // alice stays the user and only the password is empty.
        ClearGlobal("password");
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QCOMPARE(mp_testServer->framesOf(SM_LOGIN).first().payload,
                 WireBytes()
                     .text("alice")
                     .str("")
                     .u32(157)
                     .str("6384e2b2184bcbf58eccf10ca7a6563c")
                     .u32(100)
                     .bytes());
    }

    // Each row holds a name, the calls to make and the exact frames they must cause, in order. The
    // first u32 of a frame is its message code. Rows that make a call twice show whether the
    // client holds back a repeated request. A QCOMPARE inside a row's lambda leaves only the
    // lambda when it fails, but the test is still recorded as failed.
    void requests_data() {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QByteArray>("expected");
        auto row = [](const char* name, Request request, const QByteArray& expected) {
            QTest::newRow(name) << request << expected;
        };
        row(
            "SetWaitPort", [](Server& s) { s.SetWaitPort(2234, 2235); },
            Frame(WireBytes().u32(2).i32(2234).u32(1).i32(2235)));
        // The second call sends nothing, because the first one left a mark on the user that a
        // request is pending.
        row(
            "GetUserAddress once per pending request",
            [](Server& s) {
                s.GetUserAddress("bob");
                s.GetUserAddress("bob");
            },
            Frame(WireBytes().u32(3).str("bob")));
        row(
            "GetUserAddress again once answered",
            [](Server& s) {
                // Removing the user_address_request link plays the part of the answer. Without it
                // the next call would count as a repeat and be dropped, as in the row above.
                s.GetUserAddress("bob");
                User("bob").disconnect("user_address_request");
                s.GetUserAddress("bob");
            },
            Frame(WireBytes().u32(3).str("bob")) + Frame(WireBytes().u32(3).str("bob")));
        // AddUser and TrackUser share code 5 and differ in the repeat: AddUser sends a frame for
        // each call, while TrackUser remembers the user and sends one.
        row(
            "AddUser always sends",
            [](Server& s) {
                s.AddUser("bob");
                s.AddUser("bob");
            },
            Frame(WireBytes().u32(5).str("bob")) + Frame(WireBytes().u32(5).str("bob")));
        row(
            "TrackUser once",
            [](Server& s) {
                s.TrackUser("bob");
                s.TrackUser("bob");
            },
            Frame(WireBytes().u32(5).str("bob")));
        row(
            "UntrackUser only a tracked user",
            [](Server& s) {
                // Bob is not tracked yet, so this call must stay silent. Of the three calls only
                // the last two reach the wire, as codes 5 and 6.
                s.UntrackUser("bob");
                s.TrackUser("bob");
                s.UntrackUser("bob");
            },
            Frame(WireBytes().u32(5).str("bob")) + Frame(WireBytes().u32(6).str("bob")));
        row(
            "GetUserStatus", [](Server& s) { s.GetUserStatus("bob"); }, Frame(WireBytes().u32(7).str("bob")));
        row(
            "SendRoomChat", [](Server& s) { s.SendRoomChat("lobby", "hi all"); },
            Frame(WireBytes().u32(13).str("lobby").str("hi all")));
        row(
            "EnterRoom",
            [](Server& s) {
                s.EnterRoom("lobby", false);
                s.EnterRoom("den", true);
            },
            Frame(WireBytes().u32(14).str("lobby").u32(0)) + Frame(WireBytes().u32(14).str("den").u32(1)));
        row(
            "LeaveRoom only a joined room",
            [](Server& s) {
                // The lobby has no in_room link, so nothing goes out for it. The den gets the link
                // by hand on the next line, which is all LeaveRoom looks for here.
                s.LeaveRoom("lobby");
                d["room"]->item("den").newItem("in_room");
                s.LeaveRoom("den");
            },
            Frame(WireBytes().u32(15).str("den")));
        // The returned token is the one in the frame. Counting starts at 1 in a fresh session and
        // goes up by one with each request, whoever the user is.
        row(
            "SendIndirectConnectionRequest numbers its tokens",
            [](Server& s) {
                QCOMPARE(s.SendIndirectConnectionRequest("bob", "P"), 1u);
                QCOMPARE(s.SendIndirectConnectionRequest("eve", "F"), 2u);
            },
            Frame(WireBytes().u32(18).u32(1).str("bob").str("P")) +
                Frame(WireBytes().u32(18).u32(2).str("eve").str("F")));
        // Each carriage return and each line feed becomes one blank of its own, so the pair after
        // "one" leaves two blanks and the single line feed after "two" leaves one.
        row(
            "SendPrivateChat flattens line breaks",
            [](Server& s) { s.SendPrivateChat("bob", "one\r\ntwo\nthree"); },
            Frame(WireBytes().u32(22).str("bob").str("one  two three")));
        // The text goes through the same preparation as in prepareSearch(): the outer blanks go, a
        // and x are dropped as single letters, and the double blank shrinks, which leaves "big
        // red". The ticket returned, 1, is also in the frame.
        row(
            "FileSearch", [](Server& s) { QCOMPARE(s.FileSearch("  a big  red x ", QString()), 1u); },
            Frame(WireBytes().u32(26).u32(1).str("big red")));
        // A second argument that is not empty marks the search as one for a wishlist item and
        // switches the code from 26 to 103. The layout after the code stays the same.
        row(
            "FileSearch for a wishlist item", [](Server& s) { s.FileSearch("blue", "blue"); },
            Frame(WireBytes().u32(103).u32(1).str("blue")));
        // The flag does not go out as 0 or 1: false is sent as 1 and true as 2, each as a u32.
        row(
            "SetAvailabilityStatus",
            [](Server& s) {
                s.SetAvailabilityStatus(false);
                s.SetAvailabilityStatus(true);
            },
            Frame(WireBytes().u32(28).u32(1)) + Frame(WireBytes().u32(28).u32(2)));
        row(
            "SendFilesFolders", [](Server& s) { s.SendFilesFolders(3, 40); },
            Frame(WireBytes().u32(35).i32(3).i32(40)));
        row(
            "GetUserStats", [](Server& s) { s.GetUserStats("bob"); }, Frame(WireBytes().u32(36).str("bob")));
        row(
            "GetRoomList", [](Server& s) { s.GetRoomList(); }, Frame(WireBytes().u32(64)));
        // The byte is the opposite of the argument: having a parent sends 0, having none sends 1.
        // SendDNetCanParent below sends its flag unchanged, so the two must not be merged.
        row(
            "SendDNetHasParent",
            [](Server& s) {
                s.SendDNetHasParent(true);
                s.SendDNetHasParent(false);
            },
            Frame(WireBytes().u32(71).u8(0)) + Frame(WireBytes().u32(71).u8(1)));
        row(
            "GetOwnPrivilegesStatus", [](Server& s) { s.GetOwnPrivilegesStatus(); },
            Frame(WireBytes().u32(92)));
        row(
            "SendDNetCanParent", [](Server& s) { s.SendDNetCanParent(true); },
            Frame(WireBytes().u32(100).u8(1)));
        row(
            "SetRoomTicker", [](Server& s) { s.SetRoomTicker("lobby", "brb"); },
            Frame(WireBytes().u32(116).str("lobby").str("brb")));
        // Room searches are prepared like file searches, so the surrounding quotes are gone from
        // the frame. They also draw their ticket from the same counter, as
        // searchOfflineConsumesTicketAndRecords() shows.
        row(
            "SearchRoom", [](Server& s) { QCOMPARE(s.SearchRoom("lobby", "\"live set\""), 1u); },
            Frame(WireBytes().u32(120).str("lobby").u32(1).str("live set")));
        row(
            "SendUploadSpeed", [](Server& s) { s.SendUploadSpeed(-7); }, Frame(WireBytes().u32(121).i32(-7)));
        row(
            "GiftPrivileges", [](Server& s) { s.GiftPrivileges("bob", 31); },
            Frame(WireBytes().u32(123).str("bob").i32(31)));
        row(
            "SendDNetLevel", [](Server& s) { s.SendDNetLevel(4); }, Frame(WireBytes().u32(126).i32(4)));
        row(
            "SendDNetGroupLeader", [](Server& s) { s.SendDNetGroupLeader("lead"); },
            Frame(WireBytes().u32(127).str("lead")));
        row(
            "SendChildDepth", [](Server& s) { s.SendChildDepth(true); }, Frame(WireBytes().u32(129).u8(1)));
        row(
            "BannedUser", [](Server& s) { s.BannedUser("bob"); }, Frame(WireBytes().u32(132).str("bob")));
        row(
            "AddPrivateRoomMember", [](Server& s) { s.AddPrivateRoomMember("den", "bob"); },
            Frame(WireBytes().u32(134).str("den").str("bob")));
        row(
            "RemovePrivateRoomMember", [](Server& s) { s.RemovePrivateRoomMember("den", "bob"); },
            Frame(WireBytes().u32(135).str("den").str("bob")));
        row(
            "GiveUpPrivateRoomMembership", [](Server& s) { s.GiveUpPrivateRoomMembership("den"); },
            Frame(WireBytes().u32(136).str("den")));
        row(
            "GiveUpPrivateRoom", [](Server& s) { s.GiveUpPrivateRoom("den"); },
            Frame(WireBytes().u32(137).str("den")));
        row(
            "EnablePrivateRoomAdd", [](Server& s) { s.EnablePrivateRoomAdd(false); },
            Frame(WireBytes().u32(141).u8(0)));
        // Sending the request must not touch the stored password, so a login made before the
        // server has answered still uses the old one.
        row(
            "ChangePassword changes nothing yet",
            [](Server& s) {
                s.ChangePassword("n3w");
                QCOMPARE(GetGlobal("password").asString(), QString("s3cret"));
            },
            Frame(WireBytes().u32(142).str("n3w")));
        row(
            "AddPrivateRoomOperator", [](Server& s) { s.AddPrivateRoomOperator("den", "bob"); },
            Frame(WireBytes().u32(143).str("den").str("bob")));
        row(
            "RemovePrivateRoomOperator", [](Server& s) { s.RemovePrivateRoomOperator("den", "bob"); },
            Frame(WireBytes().u32(144).str("den").str("bob")));
        // An empty list of users is not held back: it goes out with a count of 0 followed by the
        // text.
        row(
            "MessageUsers",
            [](Server& s) {
                QStringList users{"bob", "eve"};
                s.MessageUsers(users, "news");
                QStringList none;
                s.MessageUsers(none, "quiet");
            },
            Frame(WireBytes().u32(149).u32(2).str("bob").str("eve").str("news")) +
                Frame(WireBytes().u32(149).u32(0).str("quiet")));
        row(
            "GetSearchCorrelations", [](Server& s) { s.GetSearchCorrelations("dub"); },
            Frame(WireBytes().u32(153).str("dub")));
        row(
            "SendCantConnectToPeer", [](Server& s) { s.SendCantConnectToPeer(77, "bob"); },
            Frame(WireBytes().u32(1001).u32(77).str("bob")));
        // Fires the timer directly instead of waiting five minutes. Exactly one frame may result,
        // so nothing else that hangs on this tick may send to the server here.
        row(
            "heartbeat on the five-minute tick",
            [](Server&) { Tick(TimerManager::Obj()->m_fiveMinuteTimer); }, Frame(WireBytes().u32(32)));
    }
    // The first marker flushes whatever the login itself causes, and clearFrames() then forgets
    // it. After the request a second marker closes the span, and all bytes before it are compared.
    // A frame that is missing, extra or out of order therefore fails the row, without any fixed
    // waiting time.
    void requests() {
        QFETCH(Request, request);
        QFETCH(QByteArray, expected);
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QVERIFY(Marker(*mp_server, *mp_testServer));
        mp_testServer->clearFrames();
        request(*mp_server);
        QVERIFY(Marker(*mp_server, *mp_testServer));
        QCOMPARE(BytesBeforeMarker(*mp_testServer), expected);
    }

    // One search per listed user who is online, under one ticket; the store's order of the
    // users is not the order of their names, so the frames are compared as a set.
    void searchUserListAsksEachListedOnlineUser() {
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        QVERIFY(Marker(*mp_server, *mp_testServer));
        mp_testServer->clearFrames();
        // Ann and cid are listed and online, while ben is listed but offline. Together with dan,
        // who is online but not listed, this shows that both links are needed before a user is
        // asked.
        for (const char* name : {"ann", "ben", "cid"}) {
            Item user = d["user"]->item(name);
            user.newItem("in_user_list");
            if (QByteArray(name) != "ben")
                user.newItem("is_online");
        }
        d["user"]->item("dan").newItem("is_online"); // online, not listed
        // One call takes one ticket, however many users are asked: both frames below carry ticket
        // 1.
        QCOMPARE(mp_server->SearchUserList("jazz"), 1u);
        QVERIFY(Marker(*mp_server, *mp_testServer));
        QList<QByteArray> received;
        for (const TestServer::Frame& frame : mp_testServer->framesOf(SM_SEARCH_USER_FILES))
            received.append(frame.bytes());
        // Both sides are sorted by their bytes, so the order in which the store yields the users
        // does not matter, while a doubled frame would still be noticed.
        std::sort(received.begin(), received.end());
        QList<QByteArray> wanted{Frame(WireBytes().u32(42).str("ann").u32(1).str("jazz")),
                                 Frame(WireBytes().u32(42).str("cid").u32(1).str("jazz"))};
        std::sort(wanted.begin(), wanted.end());
        QCOMPARE(received, wanted);
        // Nothing else went out before the marker.
        QCOMPARE(mp_testServer->frames().size(), received.size() + 1);
    }

    // The log shows the value that goes on the wire, not the argument: SendDNetHasParent(true) is
    // logged as 0. The list is compared whole, so the login, which is captured too, may not write
    // to this category.
    void dnetRequestsLog() {
        LogCapture log;
        QVERIFY(LogIn(*mp_server, *mp_testServer));
        mp_server->SendDNetHasParent(true);
        mp_server->SendDNetLevel(3);
        mp_server->SendDNetGroupLeader("lead");
        QCOMPARE(log.texts("DNet Server Messages"),
                 QStringList({"SM_SEND_DISTRIBUTIONS 0", "SM_DNET_LEVEL 3", "SM_DNET_GROUP_LEADER lead"}));
    }

    void prepareSearch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prepared");
        QTest::newRow("trimmed") << "  ab  "
                                 << "ab";
        QTest::newRow("quoted") << "\"blue sky\""
                                << "blue sky";
        // Dropping the letters and closing the gaps belong together: the double blank before x
        // disappears along with it, and no blank is left at the end.
        QTest::newRow("single letters dropped") << "a big red  x"
                                                << "big red";
        QTest::newRow("no leading space") << "x yz"
                                          << "yz";
        // The quotes come off first and the letter inside is then dropped as a single letter, so
        // the result is empty.
        QTest::newRow("quoted letter") << "\"a\""
                                       << "";
        // The quotes are not taken off a text that consists of nothing else, so it does not turn
        // into an empty search.
        QTest::newRow("two quotes stay") << "\"\""
                                         << "\"\"";
        // A lone letter survives when it is the whole text after trimming. In "a b" below both
        // letters are dropped and nothing remains.
        QTest::newRow("two characters stay") << " x "
                                             << "x";
        QTest::newRow("only single letters") << "a b"
                                             << "";
    }
    void prepareSearch() {
        QFETCH(QString, text);
        QFETCH(QString, prepared);
        QCOMPARE(Server::PrepareSearch(text), prepared);
    }

    // Searches made offline are lost on the wire but consume their ticket and stay recorded.
    void searchOfflineConsumesTicketAndRecords() {
        // Only FileSearch raises this signal. Four searches follow, but the two for the room and
        // the user list must not be counted.
        QSignalSpy requested(mp_server, &Server::SearchRequested);
        QCOMPARE(mp_server->FileSearch("deep house", QString()), 1u);
        QCOMPARE(mp_server->FileSearch("old jazz", "old jazz"), 2u);
        QCOMPARE(mp_server->SearchRoom("lobby", "dub"), 3u);
        QCOMPARE(mp_server->SearchUserList("techno"), 4u);
        Item first = d["search_request"]->hasItem("1");
        QCOMPARE(first.hasItem("search_request_text").asString(), QString("deep house"));
        // The wish_list_item link exists only for a search made with a wishlist text; an empty
        // second argument leaves it out instead of storing an empty value.
        QVERIFY(first.hasItem("wish_list_item").isNull());
        QCOMPARE(d["search_request"]->hasItem("2").hasItem("wish_list_item").asString(), QString("old jazz"));
        QVERIFY(d["search_request"]->hasItem("4").isNotNull());
        QCOMPARE(requested.size(), 2);
        // The arguments are the ticket, the search text and whether the search is for a wishlist
        // item.
        QCOMPARE(requested.at(1), QVariantList({2u, QString("old jazz"), true}));
    }

    // While connecting only the login goes out; after shutdown began nothing does.
    void dropsWhileNotLoggedIn() {
        // This test calls Connect() itself to stop halfway through the login, so the port setting
        // has to name the listening test server first.
        SetGlobal("server_port", Value(static_cast<int>(mp_testServer->port())));
        QSignalSpy sent(mp_server, &Server::PrivateChatSent);
        QVERIFY(!mp_server->SendPrivateChat("bob", "offline"));
        mp_server->Connect();
        QVERIFY(mp_testServer->waitForCode(SM_LOGIN));
        // The login frame has arrived but is not answered yet, which holds the client in state 1
        // for the next calls.
        QCOMPARE(mp_server->state(), 1);
        QVERIFY(!mp_server->SendPrivateChat("bob", "connecting"));
        mp_server->FileSearch("while connecting", QString());
        Tick(TimerManager::Obj()->m_fiveMinuteTimer);
        // A message that is dropped returns false and raises no PrivateChatSent, so a caller does
        // not show it as sent.
        QCOMPARE(sent.size(), 0);
        QSignalSpy connected(mp_server, &Server::Connected);
        mp_testServer->send(SM_LOGIN, TestServer::LoginAccepted());
        QVERIFY(connected.wait(5000));
        QVERIFY(mp_server->SendPrivateChat("bob", "online"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first(), QVariantList({QString("bob"), QString("online")}));
        QVERIFY(Marker(*mp_server, *mp_testServer));
        // Dropped requests are lost and not queued: the search and the heartbeat tried while
        // connecting do not turn up after the login. The last code is the marker's own.
        QCOMPARE(mp_testServer->codes(), QList<quint32>({SM_LOGIN, SM_MESSAGE_USER, SM_GET_USER_STATUS}));

        // From here the client is shutting down while still logged in, so it is this flag alone
        // that stops the next two requests.
        g_showIsOver = true;
        QVERIFY(!mp_server->SendPrivateChat("bob", "after the end"));
        mp_server->GetUserStatus("~late");
        QSignalSpy disconnected(mp_server, &Server::Disconnected);
        mp_server->Disconnect();
        // Read without waiting, so Disconnect() has to raise the signal before it returns.
        QCOMPARE(disconnected.size(), 1);
        // Waiting until the server sees the connection end makes the next count final, since
        // nothing can arrive after it. The three codes are still those from before the shutdown.
        QVERIFY(mp_testServer->waitForClientGone());
        QCOMPARE(mp_testServer->codes().size(), 3);
        QCOMPARE(sent.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestServerRequests)
#include "tst_ServerRequests.moc"
