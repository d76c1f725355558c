// Scripted server messages about users, private chat and the own account, checked against the
// store and the signals they cause.
#include "ServerFixture.h"

using namespace ServerFixture;

// QObject has to stay the first base class, because moc requires it. Each test function and each
// data row gets a session of its own from init() and cleanup(), so users stored by one do not show
// up in another.
class TestServerUserMessages : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    void init() { QVERIFY(startSession(true)); }

    void cleanup() { endSession(); }

    void userStatusAndStatistics() {
        QSignalSpy added(mp_server, &Server::AddUserResponse);
        // The byte 0 after the name says that there is no such user. The signal still reports the
        // answer, but nothing is stored.
        send(SM_ADD_USER, WireBytes().str("nobody").u8(0));
        QCOMPARE(added.takeFirst(), QVariantList({QString("nobody"), false}));
        QVERIFY(User("nobody").isNull());
        send(SM_ADD_USER, WireBytes().str("bob").u8(1).u32(2).append(Stats(1, 2, 3, 4)).str("EE"));
        QVERIFY(User("bob").isConnected("is_online"));
        QCOMPARE(ValueOf(User("bob"), "country_code"), QString("EE"));
        QVERIFY(User("bob").hasItem("last_online_status_change").asDateTime().isValid());
        // Status 0 takes bob offline again, and the message may end without a country code.
        send(SM_ADD_USER, WireBytes().str("bob").u8(1).u32(0).append(Stats(1, 2, 3, 4)));
        QVERIFY(!User("bob").isConnected("is_online"));

        Item eve = d["user"]->item("eve");
        eve.newItem("is_privileged");
        // Status 1 means away, which counts as online too. The last byte is 0, yet the privilege
        // that eve already had must stay.
        send(SM_GET_USER_STATUS, WireBytes().str("eve").i32(1).u8(0));
        QVERIFY(eve.isConnected("is_online") && eve.isConnected("is_away") &&
                eve.isConnected("is_privileged"));
        const QString since = ValueOf(eve, "last_online_status_change");
        QVERIFY(!since.isEmpty());
        // A recognisable value replaces the time, so a rewrite shows even if both changes fall
        // within the same second.
        eve += d["last_online_status_change"]->item("marked");
        // Going from away (1) to online (2) is no change of being online, so the marked value must
        // survive. Status 0 below is one, and must overwrite it.
        send(SM_GET_USER_STATUS, WireBytes().str("eve").i32(2).u8(0));
        QVERIFY(eve.isConnected("is_online") && !eve.isConnected("is_away"));
        QCOMPARE(ValueOf(eve, "last_online_status_change"), QString("marked"));
        send(SM_GET_USER_STATUS, WireBytes().str("eve").i32(0).u8(1));
        QVERIFY(!eve.isConnected("is_online") && !eve.isConnected("is_away"));
        QVERIFY(ValueOf(eve, "last_online_status_change") != "marked");

        QSignalSpy stats(mp_server, &Server::ReceivedUserStats);
        // The first number, 4096, ends up as the average speed and the third, 123, as the shared
        // file count.
        send(SM_GET_USER_STATS, WireBytes().str("bob").append(Stats(4096, 7, 123, 8)));
        QCOMPARE(ValueOf(User("bob"), "average_download_speed"), QString("4096"));
        QCOMPARE(ValueOf(User("bob"), "shared_file_count"), QString("123"));
        QCOMPARE(stats.size(), 1);
        QCOMPARE(stats.first().at(1).value<UserStats>(), UserStats(4096, 7, 123, 8));
        // Cut short: what is missing reads as zero.
        send(SM_GET_USER_STATS, WireBytes().str("cut"));
        QCOMPARE(stats.last().at(1).value<UserStats>(), UserStats());
        QCOMPARE(ValueOf(User("cut"), "average_download_speed"), QString("0"));

        // The repeated name must do no harm: both users end up privileged.
        send(SM_PRIVILEGED_LIST, Strings({"vip", "bob", "vip"}));
        QVERIFY(User("vip").isConnected("is_privileged") && User("bob").isConnected("is_privileged"));

        QSignalSpy own(mp_server, &Server::ReceivedOwnPrivilegesStatus);
        // Zero seconds left is stored as "0" and leaves is_supporter unset, while 3600 sets it to
        // yes. The signal is sent in both cases.
        send(SM_GET_OWN_PRIVILEGES_STATUS, WireBytes().i32(0));
        QCOMPARE(GetGlobal("privileges_time_left").asString(), QString("0"));
        QVERIFY(GetGlobal("is_supporter").isNull());
        send(SM_GET_OWN_PRIVILEGES_STATUS, WireBytes().i32(3600));
        QCOMPARE(GetGlobal("is_supporter").asString(), QString("yes"));
        QCOMPARE(own.size(), 2);
        QCOMPARE(own.last(), QVariantList({3600}));
    }

    void privateMessages() {
        QSignalSpy chat(mp_server, &Server::PrivateChat);
        // Frames from the start of the session are dropped, so the comparison at the end sees only
        // what these messages cause.
        mp_testServer->clearFrames();
        send(SM_MESSAGE_USER, WireBytes().u32(41).u32(1700000000).str("stranger").str("hi there").u8(1));
        QCOMPARE(chat.size(), 1);
        QCOMPARE(chat.first().at(0).toString(), QString("stranger"));
        QCOMPARE(chat.first().at(1).toString(), QString("hi there"));
        QCOMPARE(chat.first().at(2).value<time_t>(), time_t(1700000000));
        QCOMPARE(chat.first().at(3).toBool(), true);
        // A message from an unknown sender is delivered without adding that sender to the store.
        QVERIFY(User("stranger").isNull());

        d["user"]->item("troll").newItem("is_ignored");
        // An ignored sender causes no PrivateChat signal, so the count stays at 1, but the message
        // is still answered.
        send(SM_MESSAGE_USER, WireBytes().u32(42).u32(0).str("troll").str("your privileges").u8(0));
        QCOMPARE(chat.size(), 1);
        QVERIFY(Marker(*mp_server, *mp_testServer));
        // Code 23 goes back with the id of each message, 41 and then 42, followed by a bare frame
        // with code 92. Comparing all the bytes also fixes their order and rules out extra frames.
        QCOMPARE(BytesBeforeMarker(*mp_testServer), Frame(WireBytes().u32(23).u32(41)) +
                                                        Frame(WireBytes().u32(23).u32(42)) +
                                                        Frame(WireBytes().u32(92)));
    }

    // Only a complete, non-empty string may replace the password. The cut short row announces 10
    // bytes and delivers 2, so the stored password must stay.
    void passwordChange_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("password");
        QTest::newRow("confirmed") << WireBytes().str("n3w").bytes() << "n3w";
        QTest::newRow("empty") << WireBytes().str("").bytes() << "s3cret";
        QTest::newRow("cut short") << WireBytes().u32(10).raw("n3").bytes() << "s3cret";
        QTest::newRow("no field") << QByteArray() << "s3cret";
    }
    void passwordChange() {
        QFETCH(QByteArray, payload);
        QFETCH(QString, password);
        QSignalSpy changed(mp_server, &Server::PasswordChanged);
        send(SM_CHANGE_PASSWORD, payload);
        QCOMPARE(GetGlobal("password").asString(), password);
        // The signal must come exactly when the password changed; rows that expect the session's
        // old password expect no signal.
        QCOMPARE(changed.size(), password == "s3cret" ? 0 : 1);
    }

    void reloggedClearsTheRetry() {
        QSignalSpy elsewhere(mp_server, &Server::LoggedInElsewhere);
        // The flag is already true while the session is up. Checking it first proves that the
        // message below clears it.
        QVERIFY(mp_server->IsAbruptlyDisconnected());
        send(SM_RELOGGED, QByteArray());
        QCOMPARE(elsewhere.size(), 1);
        QVERIFY(!mp_server->IsAbruptlyDisconnected());
        // The message alone does not end the connection on this side.
        QVERIFY(mp_server->isConnected());
    }
};

QTEST_GUILESS_MAIN(TestServerUserMessages)
#include "tst_ServerUserMessages.moc"
