#include "ServerFixture.h"

#include "store/ItemSet.h"
#include "store/Type.h"

#include <QtTest>

using namespace ServerFixture;

// What a server, hostile or only repetitive, must not be able to pile up in the client.
class TestServerHostile : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }
    void init() { QVERIFY(startSession(true)); }
    void cleanup() { endSession(); }

    void repeatedTickerListsDoNotPileUp() {
        WireBytes list;
        list.str("lobby").u32(1000);
        for (int i = 0; i < 1000; ++i)
            list.str(QString("user%1").arg(i).toUtf8()).str(QString("ticker text %1").arg(i).toUtf8());
        for (int round = 1; round <= 5; ++round) {
            mp_testServer->send(SM_GET_ROOM_TICKER, list);
            QVERIFY(Sync(*mp_server, *mp_testServer));
            d.removeDisconnectedItems(); // what every save and the five-minute tick run
            QCOMPARE(d["room_ticker"]->itemCount(), quint64(1000));
            QCOMPARE(Room("lobby").items("room_ticker").size(), std::size_t(1000));
        }
        // The newest list is what the room shows.
        const Item first = User("user0").hasItem("room_ticker");
        QVERIFY(first.isConnected(Room("lobby")));
    }

    // A frame larger than a mebibyte does not leave the receive buffer at its size.
    void largeFrameDoesNotPinTheReceiveBuffer_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("just over a mebibyte") << (1024 * 1024 + 1);
        QTest::newRow("60 MiB") << (60 * 1024 * 1024);
    }

    void largeFrameDoesNotPinTheReceiveBuffer() {
        QFETCH(int, size);
        // An unknown code: the frame is read whole and ignored.
        mp_testServer->send(9999, QByteArray(size, 'x'));
        QVERIFY(Sync(*mp_server, *mp_testServer));
        const int largest = mp_server->ReceiveBufferCapacity();
        QVERIFY2(largest <= FrameReader::kKeptCapacity, qPrintable(QString::number(largest)));
        // The connection goes on as before.
        QVERIFY(mp_server->isConnected());
    }
};

QTEST_GUILESS_MAIN(TestServerHostile)
#include "tst_ServerHostile.moc"
