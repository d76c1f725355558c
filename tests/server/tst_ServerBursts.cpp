#include "ServerFixture.h"

#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/LogCapture.h"

#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace ServerFixture;

namespace {

// One private message frame as the server sends it.
QByteArray PrivateMessage(quint32 i_id, const QByteArray& i_text) {
    const WireBytes body =
        WireBytes().u32(SM_MESSAGE_USER).u32(i_id).u32(1700000000).str("bob").str(i_text).u8(0);
    return WireBytes().u32(static_cast<quint32>(body.size())).append(body);
}

// Counts the turns of the event loop through a zero-interval timer and, at each, how many
// messages have been handled so far.
struct TurnCounter {
    explicit TurnCounter(const int& i_handled) {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] { seen.push_back(i_handled); });
        timer.start();
    }
    // The most messages handled between two turns.
    int longestTurn() const {
        int longest = 0;
        for (std::size_t i = 1; i < seen.size(); ++i)
            longest = std::max(longest, seen[i] - seen[i - 1]);
        return longest;
    }
    QTimer timer;
    std::vector<int> seen;
};

} // namespace

// A burst from the server is handled in bounded turns of the event loop, in order, whole.
class TestServerBursts : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }
    void init() { QVERIFY(startSession(true)); }
    void cleanup() { endSession(); }

    void burstIsHandledInSeveralTurnsInOrder() {
        const int count = 20 * Server::kSliceFrames;
        QByteArray burst;
        for (int i = 0; i < count; ++i)
            burst += PrivateMessage(static_cast<quint32>(i + 1), QByteArray::number(i));
        QStringList texts;
        connect(mp_server, &Server::PrivateChat, this,
                [&](QString, QString i_text, time_t, bool) { texts << i_text; });
        int handledCount = 0;
        connect(mp_server, &Server::PrivateChat, this,
                [&](QString, QString, time_t, bool) { ++handledCount; });
        TurnCounter turns(handledCount);
        mp_testServer->sendRaw(burst);
        QTRY_COMPARE_WITH_TIMEOUT(handledCount, count, kResultTimeoutMs);
        QTRY_VERIFY(turns.seen.size() >= 2 && turns.seen.back() == count);

        for (int i = 0; i < count; ++i)
            QCOMPARE(texts.at(i), QString::number(i));
        // The loop turned while the burst was being handled, and no turn took more than a slice.
        const bool between = std::any_of(turns.seen.cbegin(), turns.seen.cend(),
                                         [&](int i_seen) { return i_seen > 0 && i_seen < count; });
        QVERIFY(between);
        QVERIFY2(turns.longestTurn() <= Server::kSliceFrames,
                 qPrintable(QString::number(turns.longestTurn())));
        // Every message was acknowledged, in order.
        QTRY_COMPARE_WITH_TIMEOUT(mp_testServer->framesOf(SM_MESSAGE_ACKED).size(), count, kResultTimeoutMs);
        const QList<TestServer::Frame> acks = mp_testServer->framesOf(SM_MESSAGE_ACKED);
        for (int i = 0; i < count; ++i)
            QCOMPARE(acks.at(i).payload, QByteArray(WireBytes().u32(static_cast<quint32>(i + 1))));
    }

    // A burst followed at once by the close: every frame it brought is handled before the loss.
    void burstBeforeCloseIsHandledWhole() {
        const int count = 10 * Server::kSliceFrames;
        QByteArray burst;
        for (int i = 0; i < count; ++i)
            burst += PrivateMessage(static_cast<quint32>(i + 1), QByteArray::number(i));
        int handled = 0;
        int handledAtLoss = -1;
        connect(mp_server, &Server::PrivateChat, this, [&](QString, QString, time_t, bool) { ++handled; });
        connect(mp_server, &Server::Disconnected, this, [&] { handledAtLoss = handled; });
        mp_testServer->sendRaw(burst);
        mp_testServer->dropConnection();
        QTRY_VERIFY_WITH_TIMEOUT(handledAtLoss >= 0, kResultTimeoutMs);
        QCOMPARE(handledAtLoss, count);
        QVERIFY(!mp_server->isConnected());
    }

    // The server deleted in the middle of a burst: the rest is not read into a dead object.
    void deletionDuringBurstIsSafe() {
        const int count = 10 * Server::kSliceFrames;
        QByteArray burst;
        for (int i = 0; i < count; ++i)
            burst += PrivateMessage(static_cast<quint32>(i + 1), QByteArray::number(i));
        int handled = 0;
        connect(mp_server, &Server::PrivateChat, this, [&](QString, QString, time_t, bool) {
            if (++handled == Server::kSliceFrames + 1) {
                // From inside a slice, as a listener might.
                mp_server->deleteLater();
                mp_server = nullptr;
            }
        });
        mp_testServer->sendRaw(burst);
        QTRY_VERIFY_WITH_TIMEOUT(!mp_server && handled > Server::kSliceFrames, kResultTimeoutMs);
        const int atDeletion = handled;
        // A barrier of the loop's own: turns go by and nothing more is handled.
        int turns = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&] { ++turns; });
        ticker.start();
        QTRY_VERIFY(turns >= 20);
        QVERIFY(handled < count);
        QVERIFY(handled <= atDeletion + Server::kSliceFrames);
    }

    // A text past the stream's bound: no empty message, a log line with the sender and size, a
    // signal for the notice, and the acknowledgement all the same.
    void unreadablePrivateMessage() {
        LogCapture log;
        QSignalSpy chat(mp_server, &Server::PrivateChat);
        QSignalSpy unreadable(mp_server, &Server::PrivateChatUnreadable);
        const QByteArray text(kMaxStreamCount + 1, 'x');
        mp_testServer->clearFrames();
        mp_testServer->sendRaw(PrivateMessage(77, text));
        QVERIFY(Sync(*mp_server, *mp_testServer));
        QCOMPARE(chat.size(), 0);
        QCOMPARE(unreadable.size(), 1);
        QCOMPARE(unreadable.first().at(0).toString(), QString("bob"));
        QCOMPARE(unreadable.first().at(1).toUInt(), kMaxStreamCount + 1);
        QCOMPARE(unreadable.first().at(2).value<time_t>(), time_t(1700000000));
        const QStringList lines = log.texts("server");
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [](const QString& i_line) {
                                 return i_line.contains("bob") &&
                                        i_line.contains(QString::number(kMaxStreamCount + 1));
                             }),
                 qPrintable(lines.join('\n')));
        QVERIFY(Marker(*mp_server, *mp_testServer));
        QCOMPARE(BytesBeforeMarker(*mp_testServer), Frame(WireBytes().u32(SM_MESSAGE_ACKED).u32(77)));

        // One at the bound still reads.
        mp_testServer->clearFrames();
        mp_testServer->sendRaw(PrivateMessage(78, QByteArray(kMaxStreamCount, 'y')));
        QVERIFY(Sync(*mp_server, *mp_testServer));
        QCOMPARE(chat.size(), 1);
        QCOMPARE(chat.first().at(1).toString().size(), int(kMaxStreamCount));
        QCOMPARE(unreadable.size(), 1);
    }

    // Room lines and tickers past the bound are logged and dropped, not shown empty.
    void unreadableRoomLineAndTicker() {
        LogCapture log;
        QSignalSpy chat(mp_server, &Server::RoomChat);
        const QByteArray text(kMaxStreamCount + 1, 'x');
        mp_testServer->send(SM_SAY_CHATROOM, WireBytes().str("lobby").str("carol").str(text));
        mp_testServer->send(SM_ROOM_TICKER_USER_ADDED, WireBytes().str("lobby").str("carol").str(text));
        QVERIFY(Sync(*mp_server, *mp_testServer));
        QCOMPARE(chat.size(), 0);
        QCOMPARE(Room("lobby").items("room_ticker").size(), std::size_t(0));
        const QStringList lines = log.texts("server");
        const int logged =
            static_cast<int>(std::count_if(lines.cbegin(), lines.cend(), [](const QString& i_line) {
                return i_line.contains("carol") && i_line.contains(QString::number(kMaxStreamCount + 1));
            }));
        QCOMPARE(logged, 2);
    }

    // A room without a name is refused wherever the server names one: no room item, so no tab.
    void roomWithoutNameIsRefused_data() {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QByteArray>("payload");
        const WireBytes noLists = WireBytes().u32(0).u32(0).u32(0).u32(0).u32(0);
        QTest::newRow("join answer") << quint32(SM_JOIN_ROOM)
                                     << QByteArray(WireBytes().str("").append(noLists).str("dave").u32(0));
        QTest::newRow("user joined")
            << quint32(SM_USER_JOINED_ROOM)
            << QByteArray(WireBytes().str("").str("dave").u32(2).raw(QByteArray(20, 0)).u32(0).str(""));
        QTest::newRow("room line") << quint32(SM_SAY_CHATROOM)
                                   << QByteArray(WireBytes().str("").str("dave").str("hi"));
        QTest::newRow("tickers") << quint32(SM_GET_ROOM_TICKER)
                                 << QByteArray(WireBytes().str("").u32(1).str("dave").str("hi"));
        QTest::newRow("ticker added")
            << quint32(SM_ROOM_TICKER_USER_ADDED) << QByteArray(WireBytes().str("").str("dave").str("hi"));
        QTest::newRow("room list") << quint32(SM_ROOM_LIST)
                                   << QByteArray(WireBytes()
                                                     .u32(1)
                                                     .str("")
                                                     .u32(1)
                                                     .u32(3)
                                                     .u32(1)
                                                     .str("")
                                                     .u32(1)
                                                     .u32(3)
                                                     .u32(1)
                                                     .str("")
                                                     .u32(1)
                                                     .u32(3)
                                                     .u32(0));
        QTest::newRow("membership") << quint32(SM_ADD_ROOM_MEMBERSHIP) << QByteArray(WireBytes().str(""));
        QTest::newRow("members") << quint32(SM_ROOM_MEMBERS)
                                 << QByteArray(WireBytes().str("").u32(1).str("dave"));
        QTest::newRow("operatorship") << quint32(SM_ADD_ROOM_OPERATORSHIP) << QByteArray(WireBytes().str(""));
    }

    void roomWithoutNameIsRefused() {
        QFETCH(quint32, code);
        QFETCH(QByteArray, payload);
        QSignalSpy chat(mp_server, &Server::RoomChat);
        mp_testServer->clearFrames();
        mp_testServer->send(code, payload);
        QVERIFY(Sync(*mp_server, *mp_testServer));
        QVERIFY(Room("").isNull());
        QCOMPARE(d["room"]->itemCount(), quint64(0));
        QCOMPARE(chat.size(), 0);
        // Nothing was asked of the server for it (a membership would send a join request).
        QVERIFY(Marker(*mp_server, *mp_testServer));
        QCOMPARE(mp_testServer->framesOf(SM_JOIN_ROOM).size(), 0);
    }

    // The same messages with a name still work: the refusal is of the empty name only.
    void namedRoomIsTaken() {
        const WireBytes noLists = WireBytes().u32(0).u32(0).u32(0).u32(0).u32(0);
        mp_testServer->send(SM_JOIN_ROOM, WireBytes().str("lobby").append(noLists));
        QVERIFY(Sync(*mp_server, *mp_testServer));
        QVERIFY(Room("lobby").isConnected("in_room"));
    }
};

QTEST_GUILESS_MAIN(TestServerBursts)
#include "tst_ServerBursts.moc"
