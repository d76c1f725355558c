// Whatever the server or another client sends, the client lives on. One logged-in client whose
// store holds only the subsystems built so far (the server connection, the peer messenger and the
// distributed network: no shared files, no transfers) gets every server code, then every peer
// code, each with a well-formed and with a truncated body; after each, a barrier message must
// still be handled. A handler that reached for a type of a later subsystem would end the process.
#include "DNetManagerFixture.h"

#include "support/TestPeer.h"
#include "support/WireBytes.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace DNetFixture;

namespace {

// The block of four numbers that the payloads of codes 5, 14, 16 and 36 share.
WireBytes Stats() {
    return WireBytes().u32(1024).u64(5).u32(10).u32(0);
}

// Well-formed payloads of the codes the server dispatcher acts on; every other code gets a
// string and a number, which it must ignore.
QByteArray ServerPayload(quint32 i_code, quint16 i_closedPort) {
    // Mostly used as the count in front of a list with a single entry.
    const WireBytes one = WireBytes().u32(1);
    switch (i_code) {
    case 1:
        return WireBytes().u8(1).text("welcome").u32(0).text("x").u8(0);
    case 3:
        // The address is this machine and the port is one found free, so a connection the client
        // tries in response stays local and finds no listener.
        return WireBytes().text("mallory").u32(kLoopbackAddress).i32(i_closedPort).u32(1).u16(i_closedPort);
    case 5:
        return WireBytes().text("mallory").u8(1).u32(2).append(Stats()).text("NL");
    case 7:
        return WireBytes().text("mallory").i32(1).u8(1);
    case 13:
        return WireBytes().text("lobby").text("mallory").text("hello");
    case 14:
        // One user is described by parallel lists, each with its own count: name, status number,
        // statistics, another number and country. The owner and a list of one more name follow.
        // All the counts have to agree for the body to be well formed.
        return WireBytes()
            .text("lobby")
            .append(one)
            .text("mallory")
            .append(one)
            .u32(2)
            .append(one)
            .append(Stats())
            .append(one)
            .u32(0)
            .append(one)
            .text("NL")
            .text("mallory")
            .append(one)
            .text("mallory");
    case 15:
    case 139:
    case 140:
    case 145:
    case 146:
    case 1003:
        return WireBytes().text("lobby");
    case 16:
        return WireBytes().text("lobby").text("trent").u32(2).append(Stats()).u32(0).text("DE");
    case 17:
    case 134:
    case 135:
    case 143:
    case 144:
        return WireBytes().text("lobby").text("trent");
    case 18:
        return WireBytes()
            .text("mallory")
            .text("P")
            .u32(kLoopbackAddress)
            .i32(i_closedPort)
            .u32(77)
            .u8(1)
            .u32(1)
            .u32(i_closedPort);
    case 22:
        return WireBytes().u32(9).u32(1700000000).text("mallory").text("hi there").u8(1);
    case 26:
        return WireBytes().text("mallory").u32(12).text("some song");
    case 36:
        return WireBytes().text("mallory").append(Stats());
    case 41:
    case 130:
        // With no body there is nothing to cut, so the truncated row of these two codes repeats
        // the empty frame.
        return QByteArray();
    case 64:
        // Names and their numbers come as separate lists, each with its own count: "lobby" with 3,
        // "own" with 1 and "other" with 2, then a last list of names without numbers.
        return WireBytes()
            .append(one)
            .text("lobby")
            .append(one)
            .u32(3)
            .append(one)
            .text("own")
            .append(one)
            .u32(1)
            .append(one)
            .text("other")
            .append(one)
            .u32(2)
            .append(one)
            .text("other");
    case 66:
        return WireBytes().text("maintenance tonight");
    case 69:
        return WireBytes().append(one).text("mallory");
    case 83:
    case 84:
    case 128:
        return WireBytes().i32(5);
    case 92:
        return WireBytes().u32(3600);
    case 93:
        // The first byte is the kind of the distributed message carried inside; serverCode_data
        // adds rows for other kinds.
        return WireBytes().u8(3).u32(49).text("mallory").u32(3).text("needle");
    case 102:
        return WireBytes().append(one).text("mallory").u32(kLoopbackAddress).i32(i_closedPort);
    case 104:
        return WireBytes().u32(600);
    case 113:
        return WireBytes().text("lobby").append(one).text("trent").text("ticker text");
    case 114:
        return WireBytes().text("lobby").text("trent").text("ticker text");
    case 133:
    case 148:
        return WireBytes().text("lobby").append(one).text("trent");
    case 141:
        return WireBytes().u8(1);
    case 142:
        return WireBytes().text("pw-alice");
    case 153:
        return WireBytes().text("some song").append(one).text("other song").i32(3);
    case 1001:
        return WireBytes().u32(77);
    default:
        return WireBytes().text("x").u32(1);
    }
}

QByteArray Compressed(const QByteArray& i_plain) {
    // qCompress puts the plain size in front of the zlib stream.
    return qCompress(i_plain).mid(4);
}

// Well-formed payloads of the codes the peer dispatcher acts on; the rest get a string.
QByteArray PeerPayload(quint32 i_code) {
    const WireBytes none = WireBytes().u32(0);
    switch (i_code) {
    case 4:
    case 15:
        return QByteArray();
    case 5:
        // Three zero counts make an empty list. The truncated row cuts the compressed bytes, not
        // the plain ones, so the client meets a zlib stream that ends early.
        return Compressed(WireBytes().append(none).append(none).append(none));
    case 9:
        return Compressed(WireBytes().text("mallory").u32(4).append(none).u8(1).i32(100).i32(0).append(none));
    case 16:
        // The 3 is the length of the picture bytes that follow, and those bytes are no real image.
        return WireBytes().text("about me").u8(1).u32(3).raw("png").i32(2).i32(0).u8(1);
    case 36:
        return WireBytes().u32(5).text("music");
    case 37:
        return Compressed(WireBytes().u32(5).text("music").append(none));
    case 40:
        return WireBytes().u32(1).u32(8).text("music\\song.flac").i64(1234);
    case 41:
        return WireBytes().u32(8).u8(1).i64(1234);
    case 43:
    case 46:
    case 51:
        return WireBytes().text("music\\song.flac");
    case 44:
        return WireBytes().text("music\\song.flac").i32(3);
    case 50:
        return WireBytes().text("music\\song.flac").text("Queued");
    case 60:
        return WireBytes().text("music\\song.flac").i64(1234);
    default:
        return WireBytes().text("x");
    }
}

// The range has no gaps, so codes without a payload of their own are sent too. The last value is
// the largest a quint32 holds and would be -1 if taken as signed. The 165 codes give 330 rows,
// before the relayed ones are added.
QList<quint32> ServerCodes() {
    QList<quint32> codes;
    for (quint32 code = 0; code <= 160; ++code)
        codes << code;
    codes << 1001 << 1002 << 1003 << 0xFFFFFFFFu;
    return codes;
}

// These 67 codes are each sent whole and cut on both listening ports, which makes 268 rows.
QList<quint32> PeerCodes() {
    QList<quint32> codes;
    for (quint32 code = 0; code <= 64; ++code)
        codes << code;
    codes << 1001 << 0xFFFFFFFFu;
    return codes;
}

} // namespace

class TestSurvival : public QObject {
    Q_OBJECT
private slots:
    // All rows share one session, so harm done by one message can also show in a later row. The
    // port is picked here because QtTest runs this before the data functions, which put it into
    // the payloads. The last two checks make sure that the types of later subsystems really are
    // absent; with them present the test would prove nothing.
    void initTestCase() {
        PrepareStore();
        m_closedPort = FreePort();
        QVERIFY(m_closedPort);
        m_session.reset(new Session);
        QVERIFY(m_session->start());
        // Only what has been built so far.
        QVERIFY(!d.hasType("search_request_text"));
        QVERIFY(!d.hasType("unshared"));
    }

    void cleanupTestCase() { m_session.reset(); }

    void serverCode_data() {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QByteArray>("payload");
        for (quint32 code : ServerCodes()) {
            const QByteArray payload = ServerPayload(code, m_closedPort);
            QTest::newRow(qPrintable(QString("%1 well-formed").arg(code))) << code << payload;
            // Half the size usually ends within a field: the four bytes of code 92 become two, too
            // few for its number.
            QTest::newRow(qPrintable(QString("%1 truncated").arg(code)))
                << code << payload.left(payload.size() / 2);
        }
        // A relayed distributed message of each kind, whole and cut.
        const QList<QByteArray> relayed = {WireBytes().u8(4).i32(2), WireBytes().u8(5).text("trent"),
                                           WireBytes().u8(7).i32(1), WireBytes().u8(3).u32(50).u8(9)};
        for (const QByteArray& message : relayed) {
            // Without the cast the byte would be inserted as a character; with it the row name
            // shows the number.
            const QString name = QString("93 relaying code %1").arg(quint8(message.at(0)));
            QTest::newRow(qPrintable(name + " well-formed")) << quint32(93) << message;
            // Only the last byte goes, so the kind stays readable and the field behind it falls
            // short: for kind 4, three of the number's four bytes remain.
            QTest::newRow(qPrintable(name + " truncated")) << quint32(93) << message.left(message.size() - 1);
        }
    }

    void serverCode() {
        QFETCH(quint32, code);
        QFETCH(QByteArray, payload);
        m_session->testServer().send(code, payload);
        // The next frame on the same connection is handled only after this one.
        QVERIFY(Sync(m_session->server(), m_session->testServer()));
        // No code may make the client leave the server, and the rows that follow need this same
        // connection.
        QVERIFY(m_session->server().isConnected());
    }

    void peerCode_data() {
        QTest::addColumn<bool>("obfuscated");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QByteArray>("payload");
        for (bool obfuscated : {false, true}) {
            // Row names carry the port because the same codes appear for both.
            const QString port = obfuscated ? "obfuscated " : "";
            for (quint32 code : PeerCodes()) {
                const QByteArray payload = PeerPayload(code);
                QTest::newRow(qPrintable(port + QString("%1 well-formed").arg(code)))
                    << obfuscated << code << payload;
                QTest::newRow(qPrintable(port + QString("%1 truncated").arg(code)))
                    << obfuscated << code << payload.left(payload.size() / 2);
            }
        }
    }

    // Each row opens its own connection, since the message under test may make the client drop it.
    void peerCode() {
        QFETCH(bool, obfuscated);
        QFETCH(quint32, code);
        QFETCH(QByteArray, payload);
        // The spy exists before the peer connects, so no signal of this row can be missed.
        QSignalSpy barrier(peerMessenger, &PeerMessenger::UserInfoRequested);
        TestPeer peer(obfuscated);
        QVERIFY(peer.connectTo(obfuscated ? peerMessenger->ObfuscatedListeningPort()
                                          : peerMessenger->ListeningPort()));
        // The client must know this as a messaging connection from "mallory" before the code under
        // test arrives.
        peer.sendFrame(TestPeer::PeerInit("mallory", "P"));
        peer.sendFrame(TestPeer::Message(code, payload));
        // A request always answered with a signal: it is handled unless the message before it
        // made the client drop the connection.
        const int before = barrier.count();
        peer.sendFrame(TestPeer::Message(15));
        // Both outcomes are accepted: the barrier was handled, or the client closed the connection
        // because of the message before it.
        QTRY_VERIFY_WITH_TIMEOUT(barrier.count() > before || !peer.isConnected(), 10000);
        peer.abort();
        // If the client dropped the peer, the barrier message tells nothing, so a round trip with
        // the server shows that the client still works.
        QVERIFY(Sync(m_session->server(), m_session->testServer()));
    }

    // The message that says what a new connection is for, in known, unknown, cut and empty forms.
    void firstMessage_data() {
        QTest::addColumn<QByteArray>("body");
        const QList<QPair<QString, QByteArray>> bodies = {
            {"peer init P", TestPeer::PeerInit("mallory", "P", 4)},
            {"peer init F", TestPeer::PeerInit("mallory", "F", 4)},
            {"peer init D", TestPeer::PeerInit("mallory", "D", 4)},
            {"peer init of an unknown type", TestPeer::PeerInit("mallory", "Q", 4)},
            {"indirect answer", TestPeer::IndirectAnswer(424242)},
            {"unknown first code", WireBytes().u8(9).text("x")}};
        for (const auto& body : bodies) {
            QTest::newRow(qPrintable(body.first + " well-formed")) << body.second;
            QTest::newRow(qPrintable(body.first + " truncated")) << body.second.left(body.second.size() / 2);
        }
        // An empty body needs its own row because halving the bodies above always leaves at least
        // one byte.
        QTest::newRow("empty") << QByteArray();
    }

    void firstMessage() {
        QFETCH(QByteArray, body);
        TestPeer peer;
        QVERIFY(peer.connectTo(peerMessenger->ListeningPort()));
        peer.sendFrame(body);
        // The first message is handled once the socket is no longer uninitialized.
        QTRY_VERIFY_WITH_TIMEOUT(d["uninitialized_socket"]->itemCount() == 0 || !peer.isConnected(), 10000);
        // A messaging connection opened after it still works.
        QSignalSpy barrier(peerMessenger, &PeerMessenger::UserInfoRequested);
        // Another user name keeps this connection apart from whatever the first peer left behind
        // under "mallory".
        TestPeer next;
        QVERIFY(next.connectTo(peerMessenger->ListeningPort()));
        next.sendFrame(TestPeer::PeerInit("trent", "P"));
        next.sendFrame(TestPeer::Message(15));
        QVERIFY(barrier.wait(10000));
        peer.abort();
        next.abort();
        QVERIFY(Sync(m_session->server(), m_session->testServer()));
    }

private:
    // Held by pointer so that it can be created after PrepareStore, not together with the test
    // object.
    std::unique_ptr<Session> m_session;
    // Zero means that no port was found, and initTestCase fails on it.
    quint16 m_closedPort = 0;
};

QTEST_GUILESS_MAIN(TestSurvival)
#include "tst_Survival.moc"
