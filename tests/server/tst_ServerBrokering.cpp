// What the server brokers between clients, as server bytes: addresses and relayed connection
// requests handed to the peer messenger's side, searches and the distributed network's messages
// passed on as signals, related search terms stored.
#include "ServerFixture.h"
#include "support/StoreEventRecorder.h"

#include <list>
#include <utility>

using namespace ServerFixture;

namespace {

// Feeds the client's server connection raw messages and checks what comes out: signals with their
// exact arguments, and the links and items left in the store. Tests with several cases pair a data
// function, whose rows hold payload bytes and the expected outcome, with a body that runs once per
// row. Payloads are built field by field, so a row can stop early and pin down what a cut message
// yields: single fields fall back to zero or empty, while an incomplete list entry is dropped.
// Bodies that use send() check straight after it, so it must not return before the message is
// handled.
const quint32 kLoopback = 0x7f000001;

QVariantList AddressArgs(const char* i_user, quint32 i_address, int i_port, int i_obfuscated) {
    return {QString(i_user), i_address, i_port, i_obfuscated};
}

// The related terms of a search text as "term:rank", ordered by term.
QStringList Correlations(const char* i_text) {
    QStringList terms;
    for (Item correlation : d["search_request_text"]->hasItem(i_text).items("search_correlation"))
        terms.append(correlation.hasItem("correlation_text").asString() + ":" +
                     correlation.hasItem("correlation_rank").asString());
    // Sorted so that the comparison does not depend on the order in which the terms were sent or
    // stored.
    terms.sort();
    return terms;
}

} // namespace

class TestServerBrokering : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() {
        PrepareStore();
        DeclareSearchTypes();
        // The shared-files subsystem declares these; lookups there do not create.
        d.newType("search_correlation", 1, false);
        d.newType("correlation_text", 2, false);
        d.newType("correlation_rank", 2, false);
        // A search text has many correlations, while each correlation has one term and one rank,
        // which others may share. The types have to exist before they are related.
        d["search_request_text"]->relateToType("search_correlation", One, Many);
        d["search_correlation"]->relateToType("correlation_text", Many, One);
        d["search_correlation"]->relateToType("correlation_rank", Many, One);
    }

    void init() { QVERIFY(startSession(true)); }

    void cleanup() { endSession(); }

    void peerAddress_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QVariantList>("recorded"); // empty: nothing handed on
        QTest::addColumn<bool>("stillAsked");

        const WireBytes bob = WireBytes().str("bob").u32(kLoopback).i32(2234);
        QTest::newRow("obfuscated port") << (bob + WireBytes().u32(1).u16(50000)).bytes()
                                         << AddressArgs("bob", kLoopback, 2234, 50000) << false;
        QTest::newRow("no obfuscation: port ignored") << (bob + WireBytes().u32(0).u16(50000)).bytes()
                                                      << AddressArgs("bob", kLoopback, 2234, 0) << false;
        QTest::newRow("other obfuscation type") << (bob + WireBytes().u32(2).u16(50000)).bytes()
                                                << AddressArgs("bob", kLoopback, 2234, 0) << false;
        QTest::newRow("cut after the port") << bob.bytes() << AddressArgs("bob", kLoopback, 2234, 0) << false;
        // Only two bytes of the four-byte address are there, so address and port both come out as
        // zero, yet the answer is still handed on and closes the request.
        QTest::newRow("cut inside the address")
            << WireBytes().str("bob").u16(1).bytes() << AddressArgs("bob", 0, 0, 0) << false;
        // An answer about the user's own name is ignored altogether: no signal, and the request
        // stays open.
        QTest::newRow("own name") << WireBytes().str("alice").u32(kLoopback).i32(1).u32(1).u16(2).bytes()
                                  << QVariantList() << true;
    }
    void peerAddress() {
        QFETCH(QByteArray, payload);
        QFETCH(QVariantList, recorded);
        QFETCH(bool, stillAsked);
        const QString name = recorded.isEmpty() ? "alice" : recorded.first().toString();
        // Asking first creates the open request, and the next line makes sure it is there. Without
        // that, the final check for a closed request would pass even if the answer had closed
        // nothing.
        mp_server->GetUserAddress(name);
        QVERIFY(User(name.toUtf8()).isConnected("user_address_request"));

        QSignalSpy addresses(mp_server, &Server::UserAddressReceived);
        send(SM_GET_PEER_ADDRESS, payload);
        QCOMPARE(addresses.size(), recorded.isEmpty() ? 0 : 1);
        if (!recorded.isEmpty())
            QCOMPARE(addresses.first(), recorded);
        QCOMPARE(User(name.toUtf8()).isConnected("user_address_request"), stillAsked);
    }

    void connectToPeer_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QVariantList>("request");
        QTest::addColumn<bool>("privileged");

        const WireBytes head = WireBytes().str("carol").str("P").u32(kLoopback).i32(2234).u32(77);
        QTest::newRow("obfuscated, privileged")
            << (head + WireBytes().u8(1).u32(1).u32(50001)).bytes()
            << QVariantList({"carol", "P", kLoopback, 2234, 77u, 50001}) << true;
        // Without obfuscation the message ends after its type; a stray port stays unread.
        QTest::newRow("plain") << (head + WireBytes().u8(0).u32(0).u32(50001)).bytes()
                               << QVariantList({"carol", "P", kLoopback, 2234, 77u, 0}) << false;
        // Type 1 announces a port that never comes; the request is still passed on, with port 0.
        QTest::newRow("obfuscated, port missing")
            << (head + WireBytes().u8(0).u32(1)).bytes()
            << QVariantList({"carol", "P", kLoopback, 2234, 77u, 0}) << false;
        QTest::newRow("cut after the type") << WireBytes().str("carol").str("F").bytes()
                                            << QVariantList({"carol", "F", 0u, 0, 0u, 0}) << false;
    }
    void connectToPeer() {
        QFETCH(QByteArray, payload);
        QFETCH(QVariantList, request);
        QFETCH(bool, privileged);
        QSignalSpy requests(mp_server, &Server::PeerConnectionRequested);
        // The messenger is called while the user is not flagged yet.
        bool flaggedDuringCall = false;
        connect(mp_server, &Server::PeerConnectionRequested, this, [&](QString i_user) {
            flaggedDuringCall = User(i_user.toUtf8()).isConnected("is_privileged");
        });
        send(SM_CONNECT_TO_PEER, payload);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first(), request);
        // The privileged row gives this check its weight: there the link is absent during the
        // signal and present right after it, which fixes the order of the two steps.
        QVERIFY(!flaggedDuringCall);
        QCOMPARE(User("carol").isConnected("is_privileged"), privileged);
    }

    // Each of these only passes its fields on; a field that is missing passes as zero or empty.
    void passThrough_data() {
        // The signals have different signatures, so each row carries its own as the string
        // SIGNAL() makes, and one body can spy on all of them.
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariantList>("arguments");

        QTest::newRow("cant connect")
            << int(SE_CANT_CONNECT_TO_PEER) << WireBytes().u32(9).bytes()
            << QByteArray(SIGNAL(IndirectPeerConnectionFailure(uint))) << QVariantList({9u});
        QTest::newRow("file search") << int(SM_FILE_SEARCH)
                                     << WireBytes().str("bob").u32(5).str("blue song").bytes()
                                     << QByteArray(SIGNAL(DirectFileSearch(QString, uint, QString)))
                                     << QVariantList({"bob", 5u, "blue song"});
        QTest::newRow("file search cut")
            << int(SM_FILE_SEARCH) << WireBytes().str("bob").bytes()
            << QByteArray(SIGNAL(DirectFileSearch(QString, uint, QString))) << QVariantList({"bob", 0u, ""});
        QTest::newRow("wishlist wait") << int(SM_WISHLIST_WAIT) << WireBytes().u32(720).bytes()
                                       << QByteArray(SIGNAL(WishListWait(uint))) << QVariantList({720u});
        // A negative number is handed on as it came; nothing clamps it to zero.
        QTest::newRow("parent min speed")
            << int(SM_SET_PARENT_MIN_SPEED) << WireBytes().i32(-3).bytes()
            << QByteArray(SIGNAL(DNetParentMinSpeed(int))) << QVariantList({-3});
        QTest::newRow("speed ratio") << int(SM_SET_PARENT_SPEED_CONNECTION_RATIO)
                                     << WireBytes().i32(50).bytes()
                                     << QByteArray(SIGNAL(DNetParentSpeedConnectionRatio(int)))
                                     << QVariantList({50});
        QTest::newRow("delivery report") << int(SM_DNET_DELIVERY_REPORT) << WireBytes().i32(4).bytes()
                                         << QByteArray(SIGNAL(DNetDeliveryReport(int))) << QVariantList({4});
        QTest::newRow("delivery report empty")
            << int(SM_DNET_DELIVERY_REPORT) << QByteArray() << QByteArray(SIGNAL(DNetDeliveryReport(int)))
            << QVariantList({0});
        QTest::newRow("reset") << int(SM_DNET_RESET) << QByteArray() << QByteArray(SIGNAL(DNetReset()))
                               << QVariantList();
    }
    void passThrough() {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, signal);
        QFETCH(QVariantList, arguments);
        QSignalSpy spy(mp_server, signal.constData());
        // A string signature is resolved at run time. A misspelt one would leave a spy that
        // records nothing, which this line tells apart from a signal that was not emitted.
        QVERIFY(spy.isValid());
        // Made just before the send, so it records what this message alone does to the store,
        // which must be nothing.
        StoreEventRecorder store(&d);
        send(static_cast<quint32>(code), payload);
        QCOMPARE(store.lines, QStringList());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first(), arguments);
    }

    void searchCorrelations() {
        QSignalSpy correlations(mp_server, &Server::SearchCorrelations);
        send(SM_SEARCH_CORRELATIONS, WireBytes().str("jazz").u32(2).str("bebop").i32(9).str("swing").i32(4));
        QCOMPARE(Correlations("jazz"), QStringList({"bebop:9", "swing:4"}));
        // A second answer replaces the first; a cut pair is dropped, the ones before it stay.
        send(SM_SEARCH_CORRELATIONS,
             WireBytes().str("jazz").u32(3).str("swing").i32(7).str("cool").i32(2).str("x"));
        // Three pairs were announced but "x" has no rank, so two remain. bebop is gone, and swing
        // has its new rank 7 instead of 4.
        QCOMPARE(Correlations("jazz"), QStringList({"cool:2", "swing:7"}));
        // Counts the whole type: the two items of the first answer must be deleted, not just
        // unlinked from the text, or this would be 4.
        QCOMPARE(d["search_correlation"]->itemCount(), quint64(2));
        send(SM_SEARCH_CORRELATIONS, WireBytes().str("jazz").u32(0));
        QVERIFY(Correlations("jazz").isEmpty());
        QCOMPARE(d["search_correlation"]->itemCount(), quint64(0));
        // One signal per answer, the one without terms included. It carries just the search text;
        // the terms themselves are in the store.
        QCOMPARE(correlations.size(), 3);
        QCOMPARE(correlations.last(), QVariantList({"jazz"}));
    }

    // The listener reads the relayed message from its code byte; what it leaves is dropped and
    // the next frame is read from its own start.
    void dnetMessagePartlyRead() {
        const QByteArray embedded = WireBytes().u8(3).u32(49).str("bob").u32(12).str("needle");
        QByteArray seen;
        quint8 code = 0;
        connect(mp_server, &Server::DNetMessage, this, [&](MemStream& i_message) {
            // Must leave the read position alone, since the next line still expects the code byte.
            seen = PendingBytes(i_message);
            i_message.Read(code);
        });
        // The second frame follows the first without a wait. If the bytes the listener left were
        // taken for the start of the next frame, the 60 would not be read correctly. The spy
        // exists before the sends, so wait() cannot miss the signal.
        QSignalSpy wait(mp_server, &Server::WishListWait);
        mp_testServer->send(SM_DNET_MESSAGE, embedded);
        mp_testServer->send(SM_WISHLIST_WAIT, WireBytes().u32(60));
        QVERIFY(wait.wait(5000));
        QCOMPARE(seen, embedded);
        QCOMPARE(code, quint8(3));
        QCOMPARE(wait.first(), QVariantList({60u}));
    }

    void possibleParents_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QStringList>("parents");

        const WireBytes two =
            WireBytes().str("ann").u32(kLoopback).i32(2000).str("ben").u32(0x0a000001).i32(3000);
        QTest::newRow("two") << (WireBytes().u32(2) + two).bytes()
                             << QStringList({"ann 2130706433 2000", "ben 167772161 3000"});
        // ben has an address but no port, so that entry is dropped whole, while ann, complete
        // before it, is kept.
        QTest::newRow("cut in the second")
            << (WireBytes().u32(2).str("ann").u32(kLoopback).i32(2000).str("ben").u32(1)).bytes()
            << QStringList({"ann 2130706433 2000"});
        // With a count of 0xffffffff the list stays empty although two complete entries follow,
        // whereas the 100000 of the next row just reads until the bytes run out.
        QTest::newRow("count beyond the bytes")
            << (WireBytes().u32(0xffffffffu) + two).bytes() << QStringList();
        QTest::newRow("count larger than sent") << (WireBytes().u32(100000) + two).bytes()
                                                << QStringList({"ann 2130706433 2000", "ben 167772161 3000"});
        QTest::newRow("empty") << QByteArray() << QStringList();
    }
    void possibleParents() {
        QFETCH(QByteArray, payload);
        QFETCH(QStringList, parents);
        QStringList seen;
        // Counted apart from the entries because an empty list must still be signalled once; the
        // entries alone could not tell that from no signal.
        int calls = 0;
        connect(mp_server, &Server::DNetPossibleParents, this,
                [&](std::list<std::pair<QString, TCPAddress>>& i_parents) {
                    ++calls;
                    for (const auto& parent : i_parents)
                        seen.append(QString("%1 %2 %3")
                                        .arg(parent.first)
                                        .arg(parent.second.m_address)
                                        .arg(parent.second.m_port));
                });
        send(SM_POSSIBLE_PARENTS, payload);
        QCOMPARE(calls, 1);
        QCOMPARE(seen, parents);
    }
};

QTEST_GUILESS_MAIN(TestServerBrokering)
#include "tst_ServerBrokering.moc"
