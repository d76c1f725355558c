// The people-and-rooms schema, its fix-ups after a load, what a save keeps, UserStats and the
// code names.
#include "ServerFixture.h"

#include "store/InputStream.h"
#include "support/TemporaryHome.h"

using namespace ServerFixture;

// Test functions come in pairs: the one ending in _data fills a table and its partner runs once
// per row. init() also runs before each row, so what one row stores does not reach the next.
class TestServerSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }
    void init() { ResetStore(); }

    // thisEnd belongs to the class in from and otherEnd to the class in to. For example, room to
    // room_ticker is One and Many: one room holds many tickers, and each ticker has one room. The
    // ends are stored as int so that they fit a plain test column.
    void relations_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("thisEnd");
        QTest::addColumn<int>("otherEnd");
        QTest::newRow("online flag") << "user"
                                     << "is_online" << int(Many) << int(One);
        QTest::newRow("own list item") << "user"
                                       << "in_user_list" << int(One) << int(One);
        QTest::newRow("groups") << "in_user_list"
                                << "user_list_group" << int(Many) << int(Many);
        QTest::newRow("room users") << "room"
                                    << "user" << int(Many) << int(Many);
        QTest::newRow("owner link") << "room_owner"
                                    << "user" << int(Many) << int(One);
        QTest::newRow("address request") << "user_address_request"
                                         << "user" << int(One) << int(Many);
        QTest::newRow("tickers") << "room"
                                 << "room_ticker" << int(One) << int(Many);
        QTest::newRow("ticker author") << "room_ticker"
                                       << "user" << int(Many) << int(One);
    }
    void relations() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, thisEnd);
        QFETCH(int, otherEnd);
        const RelationInfo relation = d[from.toStdString()]->relation(d[to.toStdString()]);
        QCOMPARE(int(relation.thisEnd), thisEnd);
        QCOMPARE(int(relation.otherEnd), otherEnd);
        // This does not depend on the row; it is simply repeated with each one.
        QVERIFY(d["user"]->autoCreate() && d["room_ticker"]->primacy() == 1);
    }

    void defaultPortIsWritten() { QCOMPARE(GetGlobal("server_port").asString(), QString("2416")); }

    // An empty storedPort means that no port is set before the load. An empty upnp means that
    // use_upnp must still have no value afterwards.
    void dataLoadedFixUps_data() {
        QTest::addColumn<QString>("storedPort");
        QTest::addColumn<bool>("hasNatpmpSetting");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("upnp");
        QTest::newRow("first run") << "" << false << "2416"
                                   << "yes";
        QTest::newRow("port 80 replaced") << "80" << true << "2416"
                                          << "";
        QTest::newRow("other port kept") << "2242" << true << "2242"
                                         << "";
    }
    // A port of 80 becomes 2416, while 2242 stays. use_upnp turns to yes only in the row where no
    // use_natpmp item exists.
    void dataLoadedFixUps() {
        QFETCH(QString, storedPort);
        QFETCH(bool, hasNatpmpSetting);
        QFETCH(QString, port);
        QFETCH(QString, upnp);
        Server server;
        if (!storedPort.isEmpty())
            SetGlobal("server_port", storedPort);
        if (hasNatpmpSetting)
            d["global"]->item("use_natpmp"); // exists without a value
        // No file is read here. This call alone announces the load, so the row's settings must be
        // in place before it.
        dataSaver->noteDataLoaded();
        QCOMPARE(GetGlobal("server_port").asString(), port);
        QCOMPARE(GetGlobal("use_upnp").asString(), upnp);
    }

    // Listed and ignored users survive a save, with the list item's groups; others do not.
    void savedPeopleAndRooms() {
        TemporaryHome home;
        QVERIFY(home.isValid());
        // Each user gets a single kind of link, so each check below shows which link keeps a user
        // in the file.
        Item listed = d["user"]->item("listed");
        Item listItem = listed.newItem("in_user_list");
        listItem += d["user_list_group"]->item("friends");
        d["user"]->item("ignored").newItem("is_ignored");
        d["user"]->item("passerby").newItem("is_online");
        d["room"]->item("auto").newItem("room_autojoin");
        d["room"]->item("visited").newItem("in_room");
        const QString path = home.path() + "/data.dat";
        QVERIFY(dataSaver->saveToFile(path));
        // The store is emptied so that whatever the checks find must have come from the file.
        d.removeAllItems();
        QVERIFY(dataSaver->loadFromFile(path, 1));
        // Walking from the user through the list item to the group shows that both links were
        // restored, not just the items.
        QCOMPARE(User("listed").hasItem("in_user_list").hasItem("user_list_group").asString(),
                 QString("friends"));
        QVERIFY(User("ignored").isConnected("is_ignored"));
        // User() looks an item up without creating it, unlike item() above, so a null result means
        // the user was not saved.
        QVERIFY(User("passerby").isNull());
        QVERIFY(Room("auto").isConnected("room_autojoin"));
        QVERIFY(Room("visited").isNull());
    }

    void userStatsRecord() {
        UserStats stats;
        // A record is 20 bytes: 4, 8, 4 and 4. The values test the sign (-5) and a second field
        // that does not fit 32 bits (1 << 40).
        MemStream full = StreamOf(WireBytes().i32(-5).i64(1LL << 40).i32(77).i32(9));
        QVERIFY(stats.Read(full));
        QCOMPARE(stats, UserStats(-5, 1LL << 40, 77, 9));
        MemStream written;
        QVERIFY(stats.Write(written));
        QCOMPARE(StreamBytes(written), WireBytes().i32(-5).i64(1LL << 40).i32(77).i32(9).bytes());

        UserStats partial;
        // These are 4 + 8 + 4 + 3 = 19 bytes, one short of a record. Read() reports failure, yet
        // the three complete fields stay set and the fourth is 0.
        MemStream short19 = StreamOf(WireBytes().i32(1).i64(2).i32(3).raw("xyz"));
        QVERIFY(!partial.Read(short19));
        QCOMPARE(partial, UserStats(1, 2, 3, 0));

        // Lists keep only whole records.
        std::list<UserStats> list;
        // The count promises 3 records, but after two full ones only the first 4 bytes of the
        // third follow. Reading fails and the list keeps 2.
        MemStream twoAndAHalf =
            StreamOf(WireBytes().u32(3).i32(1).i64(0).i32(1).i32(0).i32(2).i64(0).i32(2).i32(0).i32(3));
        QVERIFY(!twoAndAHalf.Read(list));
        QCOMPARE(list.size(), std::size_t(2));
    }

    // Codes without a name must give an empty string, whether they lie in a gap, past the last
    // name or below zero.
    void codeNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("login") << 1 << "SM_LOGIN";
        QTest::newRow("gap") << 4 << "";
        QTest::newRow("last SM") << 153 << "SM_SEARCH_CORRELATIONS";
        QTest::newRow("peer error") << 1001 << "SE_CANT_CONNECT_TO_PEER";
        QTest::newRow("room error") << 1002 << "SE_CANT_CREATE_ROOM";
        QTest::newRow("unnamed") << 1003 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void codeNames() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(Server::MessageCodeToString(code), name);
    }

    // The range spans both the SM_ and the SE_ codes. The total notices a name added or lost in
    // codes that the rows above do not sample, so it must change along with the table.
    void codeTableHas107Names() {
        int named = 0;
        for (int code = 0; code <= 1100; ++code)
            named += MessageCodeToString(code).isEmpty() ? 0 : 1;
        QCOMPARE(named, 107);
    }
};

QTEST_GUILESS_MAIN(TestServerSchema)
#include "tst_ServerSchema.moc"
