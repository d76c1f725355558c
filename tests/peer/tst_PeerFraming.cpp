/*
 * Checks how the messenger cuts a peer's byte stream into length-prefixed frames, plain or masked
 * with a key, and how it builds such frames on the way out. Apart from two tests that call the
 * masking and key functions directly, a test starts an Env, connects a TestPeer over a socket,
 * sends bytes, and then looks at signals, the bytes the peer received, or the counts of tracked
 * sockets and buffers. Those checks follow a wait, because the bytes reach the messenger some time
 * after the send call.
 */
#include "PeerFixture.h"

#include "peer/Obfuscation.h"
#include "support/SocketDelivery.h"
#include "support/TestPeer.h"

#include <QPointer>

#include <cstdlib>
#include <malloc.h>

using PeerFixture::Env;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// A message the dispatcher answers with a signal and no reply: the user-info request.
QByteArray UserInfoRequest() {
    return TestPeer::Message(15);
}

// Returns true once the messenger has linked the user to a peer_socket, not merely once the init
// frame is sent. Tests can then send by user name or count sockets straight away. A failed connect
// or five seconds without the link gives false.
bool OpenMessaging(Env& i_env, TestPeer& i_peer, const QString& i_user = "bob") {
    if (!i_peer.connectTo(i_peer.obfuscated() ? i_env.obfuscatedPort() : i_env.port()))
        return false;
    i_peer.sendFrame(TestPeer::PeerInit(i_user, "P"));
    return QTest::qWaitFor([&] { return d["user"]->hasItem(i_user).isConnected("peer_socket"); }, 5000);
}

qint64 HeapInUse() {
    // Large blocks may be mapped separately instead of coming from the arena, and glibc counts
    // those in hblkhd. Without that term a buffer of several megabytes could go unnoticed.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

// GCC announces the sanitizer with a macro, Clang through __has_feature. The second test is nested
// because a preprocessor without __has_feature could not parse the call on the same line.
bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

} // namespace

// Qt Test runs a private slot once for each row that the slot of the same name ending in _data
// adds. Each test that needs a messenger builds its own Env, so no connection carries over between
// rows.
class TestPeerFraming : public QObject {
    Q_OBJECT
private slots:
    void masking_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<quint32>("key");
        QTest::newRow("empty body") << QByteArray() << 0xDEADBEEFu;
        QTest::newRow("one byte, short group") << QByteArray("\x05", 1) << 0x80000001u;
        QTest::newRow("code only") << WireBytes().u32(15).bytes() << 0x01020304u;
        // Rotating a key of all ones leaves it unchanged, so this row checks the masking apart
        // from the rotation.
        QTest::newRow("five bytes") << QByteArray("\x01\x02\x03\x04\x05", 5) << 0xFFFFFFFFu;
        // 0x80000000 rotated left by one is 0x00000001; a plain shift would give 0. The 37 bytes
        // also end in a short group: nine groups of four and one byte.
        QTest::newRow("top bit wraps") << QByteArray(37, 'x') << 0x80000000u;
        // 200 bytes make 50 groups of four, so the key turns through its full 32 bits and goes on.
        QTest::newRow("past 32 rotations") << QByteArray(200, '\0') << 0x00000001u;
    }
    void masking() {
        QFETCH(QByteArray, body);
        QFETCH(quint32, key);
        MemStream frame;
        frame.Write(static_cast<unsigned int>(body.size()));
        frame.WriteBuffer(body.constData(), static_cast<unsigned long>(body.size()));

        const MemStream masked = Obfuscate(frame, key);
        const QByteArray wire = StreamBytes(masked);
        QCOMPARE(wire, TestPeer::ObfuscatedFrame(body, key));
        // The eight extra bytes are the key and the masked length, four each: a five-byte body
        // takes 13 bytes on the wire.
        QCOMPARE(wire.size(), body.size() + 8);
        // Masking must leave its input as it was.
        QCOMPARE(StreamBytes(frame), TestPeer::PlainFrame(body));

        // The body continues the length's key sequence.
        const QByteArray maskedBody = wire.mid(8);
        QCOMPARE(StreamBytes(Deobfuscate(maskedBody.constData(), maskedBody.size(), BitRotateLeft(key, 1))),
                 body);
    }

    void keyTakesLowByteOfEachDraw() {
        std::srand(4242);
        // The draws are separate statements because the order in which operands of one expression
        // are evaluated is not fixed, and the order decides which byte a draw fills.
        const quint32 r1 = static_cast<quint32>(std::rand());
        const quint32 r2 = static_cast<quint32>(std::rand());
        const quint32 r3 = static_cast<quint32>(std::rand());
        const quint32 r4 = static_cast<quint32>(std::rand());
        std::srand(4242);
        // The second srand replays the same four draws. The first needs no mask, since shifting a
        // 32-bit value left by 24 keeps just its low byte.
        QCOMPARE(NewObfuscationKey(), (r1 << 24) | ((r2 & 0xFF) << 16) | ((r3 & 0xFF) << 8) | (r4 & 0xFF));
    }

    void outgoingFrames_data() {
        QTest::addColumn<bool>("obfuscated");
        QTest::newRow("plain") << false;
        QTest::newRow("obfuscated") << true;
    }
    void outgoingFrames() {
        QFETCH(bool, obfuscated);
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer(obfuscated);
        QVERIFY(OpenMessaging(env, peer));

        const QByteArray body = TestPeer::Message(52, WireBytes().text("hello").u32(7));
        for (int i = 0; i < 2; ++i) {
            MemStream message = StreamOf(body);
            env.messenger->SendMessage("bob", message);
        }
        QVERIFY(peer.waitForBodies(2));
        QCOMPARE(peer.bodies(), (QList<QByteArray>{body, body}));
        if (obfuscated) {
            QCOMPARE(peer.received().size(), 2 * (body.size() + 8));
            QCOMPARE(peer.received().left(body.size() + 8),
                     TestPeer::ObfuscatedFrame(body, peer.keys().at(0)));
            // A new key is drawn per frame, so equal messages differ on the wire. That is why the
            // comparison above takes the key from what the peer received.
            QVERIFY(peer.keys().at(0) != peer.keys().at(1));
        } else {
            QCOMPARE(peer.received(), TestPeer::PlainFrame(body) + TestPeer::PlainFrame(body));
        }
    }

    // How the bytes of two frames are cut into writes, and what the reader makes of them.
    void incomingFrames_data() {
        QTest::addColumn<bool>("obfuscated");
        QTest::addColumn<QList<int>>("writes");
        // A write size of -1 stands for whatever is left of the two frames.
        QTest::newRow("two frames in one read") << false << QList<int>{-1};
        QTest::newRow("two frames in one read, obfuscated") << true << QList<int>{-1};
        // A plain frame here is eight bytes, four of length and four of code. Seven single bytes
        // leave the first one short, and the last write completes both.
        QTest::newRow("byte by byte") << false << QList<int>{1, 1, 1, 1, 1, 1, 1, -1};
        QTest::newRow("seven header bytes, obfuscated") << true << QList<int>{7, 1, -1};
        QTest::newRow("split inside the body") << true << QList<int>{10, 3, -1};
    }
    void incomingFrames() {
        QFETCH(bool, obfuscated);
        QFETCH(QList<int>, writes);
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer(obfuscated);
        QVERIFY(OpenMessaging(env, peer));
        QSignalSpy requested(env.messenger.get(), &PeerMessenger::UserInfoRequested);

        const QByteArray one = obfuscated ? TestPeer::ObfuscatedFrame(UserInfoRequest(), 0x12345678)
                                          : TestPeer::PlainFrame(UserInfoRequest());
        // The different key shows that the reader takes the key from each frame and does not keep
        // the first one.
        const QByteArray two = obfuscated ? TestPeer::ObfuscatedFrame(UserInfoRequest(), 0x9ABCDEF0) : one;
        const QByteArray bytes = one + two;
        int sent = 0;
        for (int size : writes) {
            const int take = size < 0 ? bytes.size() - sent : size;
            peer.sendRaw(bytes.mid(sent, take));
            sent += take;
            // Nothing is delivered before its last byte is there, each frame once it is.
            QVERIFY(WaitUntilTakenIn(*peer.socket()));
            // For the split inside the body, 10, 13 and 24 bytes sent give 0, 1 and 2 signals.
            QCOMPARE(requested.count(), sent >= bytes.size() ? 2 : (sent >= one.size() ? 1 : 0));
        }
        QTRY_COMPARE(requested.count(), 2);
        QCOMPARE(requested.at(0).at(0).toString(), QString("bob"));
        QVERIFY(peer.isConnected());
    }

    void emptyBodyDisposes() {
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer;
        QVERIFY(OpenMessaging(env, peer));
        peer.sendFrame(QByteArray());
        QVERIFY(peer.waitForDisconnected());
        QTRY_COMPARE(Env::count("peer_socket"), 0);
        // Checked without waiting, so the buffer has to be gone by the time the peer_socket item
        // is.
        QCOMPARE(env.messenger->SocketBufferCount(), 0);
    }

    void lengthCap_data() {
        QTest::addColumn<bool>("obfuscated");
        QTest::addColumn<quint32>("length");
        QTest::addColumn<bool>("accepted");
        // 10485760 is 10 * 1024 * 1024, and the cap itself is still allowed.
        QTest::newRow("at the cap") << false << 10485760u << true;
        QTest::newRow("one above") << false << 10485761u << false;
        QTest::newRow("at the cap, obfuscated") << true << 10485760u << true;
        QTest::newRow("one above, obfuscated") << true << 10485761u << false;
        // Read as a signed 32-bit number this is -1, which would slip under an upper bound.
        QTest::newRow("largest u32") << false << 0xFFFFFFFFu << false;
    }
    void lengthCap() {
        QFETCH(bool, obfuscated);
        QFETCH(quint32, length);
        QFETCH(bool, accepted);
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer(obfuscated);
        QVERIFY(OpenMessaging(env, peer));
        QSignalSpy requested(env.messenger.get(), &PeerMessenger::UserInfoRequested);

        if (accepted) {
            QByteArray body = UserInfoRequest();
            // The filler brings the body to exactly the announced length. The code stays in front,
            // so the request is still recognised and the extra bytes are ignored.
            body.append(QByteArray(static_cast<int>(length) - body.size(), '\x5A'));
            peer.sendFrame(body);
            // wait() sees only signals that arrive while it runs, so the count covers one
            // delivered earlier.
            QVERIFY(requested.wait(20000) || requested.count() == 1);
            QCOMPARE(requested.count(), 1);
            QVERIFY(peer.isConnected());
        } else {
            const quint32 key = 0x0BADF00D;
            // The key travels in clear and only the length after it is masked.
            const QByteArray header =
                obfuscated ? WireBytes().u32(key).raw(TestPeer::Mask(WireBytes().u32(length), key)).bytes()
                           : WireBytes().u32(length).bytes();
            peer.sendRaw(header);
            // Refused at the length, before any body byte.
            QVERIFY(peer.waitForDisconnected());
            QCOMPARE(requested.count(), 0);
            QTRY_COMPARE(Env::count("peer_socket"), 0);
        }
    }

    // A stranger announcing the largest frame gets no storage for bytes it has not sent; a
    // messaging connection gets its body's storage at once.
    void unauthenticatedBufferGrowsWithBytes_data() {
        QTest::addColumn<bool>("identified");
        QTest::newRow("first message of a stranger") << false;
        QTest::newRow("messaging connection") << true;
    }
    void unauthenticatedBufferGrowsWithBytes() {
        if (UnderAddressSanitizer())
            QSKIP("the sanitizer's allocator does not show in the heap statistics");
        QFETCH(bool, identified);
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer;
        if (identified)
            QVERIFY(OpenMessaging(env, peer));
        else
            QVERIFY(peer.connectTo(env.port()));
        QTRY_COMPARE(Env::count(identified ? "peer_socket" : "uninitialized_socket"), 1);

        // Taken after the connection is registered, so that its own setup does not count as
        // growth.
        const qint64 before = HeapInUse();
        // Announces the largest allowed body but sends just 1000 bytes of it, so any larger growth
        // comes from the announcement.
        peer.sendRaw(WireBytes().u32(PeerMessenger::kMaxMessageLength).raw(QByteArray(1000, '\x01')));
        QTRY_VERIFY(env.messenger->SocketBufferCount() == 1);
        QVERIFY(WaitUntilTakenIn(*peer.socket()));
        const qint64 grown = HeapInUse() - before;
        if (identified)
            QVERIFY2(grown >= qint64(PeerMessenger::kMaxMessageLength), qPrintable(QString::number(grown)));
        else
            QVERIFY2(grown < 1024 * 1024, qPrintable(QString::number(grown)));
        // The frame stays incomplete, so it is the closed connection that must release the buffer.
        peer.abort();
        QTRY_COMPARE(env.messenger->SocketBufferCount(), 0);
    }

    void fileConnectionTakesTransferNumber() {
        Env env;
        QVERIFY(env.setUp());
        QSignalSpy requested(env.messenger.get(), &PeerMessenger::FileConnectionRequested);
        TestPeer peer;
        QVERIFY(peer.connectTo(env.port()));
        // The number arrives in the same read as the first message; what follows is the new owner's.
        peer.sendRaw(TestPeer::PlainFrame(TestPeer::PeerInit("bob", "F")) +
                     WireBytes().u32(77).raw("XYZ").bytes());
        QVERIFY(requested.wait());
        QCOMPARE(requested.at(0).at(0).toString(), QString("bob"));
        // The messenger consumes the four bytes of the number, which have no length prefix, and
        // passes it on with the socket. Of the seven bytes after the init frame, three remain
        // unread.
        QCOMPARE(requested.at(0).at(2).toUInt(), 77u);
        QTcpSocket* socket = requested.at(0).at(1).value<QTcpSocket*>();
        QCOMPARE(socket->property("passed_off").toString(), QString("yes"));
        // With its buffer gone the messenger holds no part of the stream that the new owner would
        // miss.
        QVERIFY(!env.messenger->HasSocketBuffer(socket));
        QCOMPARE(Env::count("uninitialized_socket"), 0);
        QCOMPARE(Env::count("peer_socket"), 0);
        QTRY_COMPARE(socket->bytesAvailable(), qint64(3));
        QCOMPARE(socket->readAll(), QByteArray("XYZ"));
    }

    void dnetConnectionHandedOver_data() {
        QTest::addColumn<bool>("obfuscated");
        QTest::newRow("plain") << false;
        QTest::newRow("obfuscated") << true;
    }
    void dnetConnectionHandedOver() {
        QFETCH(bool, obfuscated);
        Env env;
        QVERIFY(env.setUp());
        QSignalSpy requested(env.messenger.get(), &PeerMessenger::DNetConnectionRequested);
        TestPeer peer(obfuscated);
        QVERIFY(peer.connectTo(obfuscated ? env.obfuscatedPort() : env.port()));
        peer.sendFrame(TestPeer::PeerInit("carol", "D"));
        QVERIFY(requested.wait());
        // A QPointer turns null when its object is deleted, so the check at the end can detect a
        // deletion; a raw pointer would dangle.
        QPointer<QTcpSocket> socket = requested.at(0).at(1).value<QTcpSocket*>();
        QCOMPARE(socket->property("passed_off").toString(), QString("yes"));
        QVERIFY(!env.messenger->HasSocketBuffer(socket));
        QCOMPARE(Env::count("uninitialized_socket"), 0);
        // The messenger no longer reads, closes or deletes it.
        peer.sendRaw("abc");
        peer.close();
        QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        // Whatever the close led to has run, deferred deletions included.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(socket);
        // Bytes received before the close stay readable, which shows that nobody else has read
        // them.
        QVERIFY(socket->bytesAvailable() >= 3);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestPeerFraming)
#include "tst_PeerFraming.moc"
