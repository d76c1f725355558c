/*
 * Checks the bytes PeerMessenger sends for its outgoing messages and how it numbers transfer and
 * folder requests. A data row pairs one call, held as a function object, with the exact body
 * expected, and messageBytes runs the call against a connected TestPeer. The counter cases compare
 * returned numbers with the global transfer_req_counter, which can be saved and loaded with the
 * store, while the folder number starts at 0 in each new Env. Cases that send set up an Env first
 * and introduce the peer before they wait for its bodies.
 */
#include "peer/PeerMessageFixture.h"
#include "store/DataSaver.h"
#include "support/TemporaryHome.h"

#include <functional>

using namespace PeerMessageFixture;

// The alias lets a test column hold a call. Q_DECLARE_METATYPE has to stand outside any namespace,
// so both come before the anonymous one.
typedef std::function<void(PeerMessenger&)> Send;
Q_DECLARE_METATYPE(Send)

namespace {

// Joins the parts around an embedded NUL, so WithNul("a", "b") has length 3. One literal with the
// NUL inside would end there when converted from const char*.
QString WithNul(const char* i_before, const char* i_after) {
    return QString(i_before) + QChar(0) + QString(i_after);
}

// The stored value is the next number to hand out, not the last one used: after a request that
// returned 0 it reads "1".
QString Counter() {
    return GetGlobal("transfer_req_counter").asString();
}

} // namespace

class TestPeerMessageSenders : public QObject {
    Q_OBJECT
private slots:
    void messageBytes_data() {
        QTest::addColumn<Send>("send");
        QTest::addColumn<QByteArray>("body");

        // A failing QCOMPARE returns from the lambda only, so messageBytes still goes on to its
        // own checks. The size needs more than 32 bits, so a narrowed field would change the body.
        QTest::newRow("40 request upload, first number 0") << Send([](PeerMessenger& m) {
            QCOMPARE(m.RequestUpload("alice", "Music/a.mp3", 5000000000LL), 0u);
        }) << QByteArray(WireBytes().u32(40).u32(1).u32(0).text("Music/a.mp3").i64(5000000000LL));
        QTest::newRow("40 name cut at NUL")
            << Send([](PeerMessenger& m) { m.RequestUpload("alice", WithNul("a", "b"), 7); })
            << QByteArray(WireBytes().u32(40).u32(1).u32(0).str("a").i64(7));
        QTest::newRow("41 deny") << Send([](PeerMessenger& m) {
            m.DenyTransferRequest("alice", 12, "Queued");
        }) << QByteArray(WireBytes().u32(41).u32(12).u8(0).text("Queued"));
        // 4 + 4 + 1 bytes: with false as the third argument, the size 99 must not reach the body.
        QTest::newRow("41 accept without size (9 bytes)")
            << Send([](PeerMessenger& m) { m.AcceptTransferRequest("alice", 12, false, 99); })
            << QByteArray(WireBytes().u32(41).u32(12).u8(1));
        // The 9 bytes above plus an 8-byte size. The negative value shows that the size is sent
        // signed and unchanged.
        QTest::newRow("41 accept with size (17 bytes)")
            << Send([](PeerMessenger& m) { m.AcceptTransferRequest("alice", 12, true, -2); })
            << QByteArray(WireBytes().u32(41).u32(12).u8(1).i64(-2));
        // The explicit length 3 is needed because a std::string made from the bare literal would
        // stop at the NUL. Here the part after the NUL is sent, unlike in the rows whose name is
        // cut.
        QTest::newRow("43 queue download keeps NUL")
            << Send([](PeerMessenger& m) { m.QueueDownload("alice", std::string("a\0b", 3)); })
            << QByteArray(WireBytes().u32(43).str(QByteArray("a\0b", 3)));
        QTest::newRow("44 place in line, name cut at NUL")
            << Send([](PeerMessenger& m) { m.SendUploadPlaceInLine("alice", WithNul("x.ogg", "tail"), -3); })
            << QByteArray(WireBytes().u32(44).str("x.ogg").i32(-3));
        QTest::newRow("50 deny upload") << Send([](PeerMessenger& m) {
            m.DenyUpload("alice", WithNul("f", "g"), QString::fromUtf8("Zu groß"));
        }) << QByteArray(WireBytes().u32(50).str("f").text(QString::fromUtf8("Zu groß")));
        QTest::newRow("60 upload offer") << Send([](PeerMessenger& m) {
            m.QueueUpload("alice", WithNul("offer.flac", "x"), 123456789012LL);
        }) << QByteArray(WireBytes().u32(60).str("offer.flac").i64(123456789012LL));
        QTest::newRow("4 share list request") << Send([](PeerMessenger& m) { m.GetUserSharedFiles("alice"); })
                                              << QByteArray(WireBytes().u32(4));
        QTest::newRow("15 user info request")
            << Send([](PeerMessenger& m) { m.GetUserInfo("alice"); }) << QByteArray(WireBytes().u32(15));
        QTest::newRow("36 folder request, first number 0")
            << Send([](PeerMessenger& m) { QCOMPARE(m.GetSharedFilesInFolder("alice", "Music\\Live"), 0u); })
            << QByteArray(WireBytes().u32(36).u32(0).text("Music\\Live"));
    }

    void messageBytes() {
        QFETCH(Send, send);
        QFETCH(QByteArray, body);
        // Each row gets its own Env, so numbers used by an earlier row do not carry over and the
        // numbered rows can expect 0.
        Env env;
        QVERIFY(env.setUp(false));
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));

        send(*env.messenger);
        QVERIFY(alice.waitForBodies(1));
        QCOMPARE(alice.bodies().first(), body);
        // Compares the whole received stream, so extra bytes before or after the one frame fail
        // the row too.
        QCOMPARE(alice.received(), TestPeer::PlainFrame(body));
    }

    void countersAdvance() {
        Env env;
        QVERIFY(env.setUp(false));
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));
        PeerMessenger& m = *env.messenger;

        QCOMPARE(m.RequestUpload("alice", "a", 1), 0u);
        QCOMPARE(Counter(), QString("1"));
        QCOMPARE(m.RequestUpload("alice", "b", 2), 1u);
        QCOMPARE(Counter(), QString("2"));
        QCOMPARE(m.GetSharedFilesInFolder("alice", "x"), 0u);
        QCOMPARE(m.GetSharedFilesInFolder("alice", "y"), 1u);
        // The counters are separate.
        QCOMPARE(m.RequestUpload("alice", "c", 3), 2u);

        // Bodies arrive in call order: a, b, x, y, c. Index 1 is therefore the second upload and
        // index 3 the second folder request.
        QVERIFY(alice.waitForBodies(5));
        const QList<QByteArray> bodies = alice.bodies();
        QCOMPARE(bodies.at(1), QByteArray(WireBytes().u32(40).u32(1).u32(1).text("b").i64(2)));
        QCOMPARE(bodies.at(3), QByteArray(WireBytes().u32(36).u32(1).text("y")));
    }

    void counterWrapsAt32Bits() {
        Env env;
        QVERIFY(env.setUp(false));
        // Starts at the highest 32-bit number: that one is still handed out, and the next is 0
        // rather than 4294967296.
        SetGlobal("transfer_req_counter", Value(4294967295u));
        QCOMPARE(env.messenger->RequestUpload("nobody", "a", 1), 4294967295u);
        QCOMPARE(Counter(), QString("0"));
    }

    // The transfer number goes on through the client data file; the folder number starts again.
    void transferCounterSurvivesRestart() {
        TemporaryHome home;
        QVERIFY(home.isValid());
        {
            Env env;
            QVERIFY(env.setUp(false));
            env.messenger->RequestUpload("nobody", "a", 1);
            env.messenger->RequestUpload("nobody", "b", 1);
            // Moves the folder number on to 1, so the 0 expected after the restart shows that it
            // was not saved.
            env.messenger->GetSharedFilesInFolder("nobody", "x");
            dataSaver->save(home.dataFolder());
        }
        // The first Env is gone and the global with it, so the 2 read further down can only come
        // from the saved file.
        QVERIFY(GetGlobal("transfer_req_counter").isNull());

        Env env;
        QVERIFY(env.setUp(false));
        dataSaver->load(home.dataFolder());
        QCOMPARE(Counter(), QString("2"));
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));
        QCOMPARE(env.messenger->RequestUpload("alice", "again", 9), 2u);
        QCOMPARE(env.messenger->GetSharedFilesInFolder("alice", "x"), 0u);
        QVERIFY(alice.waitForBodies(2));
        QCOMPARE(alice.bodies().at(0), QByteArray(WireBytes().u32(40).u32(1).u32(2).text("again").i64(9)));
        QCOMPARE(alice.bodies().at(1), QByteArray(WireBytes().u32(36).u32(0).text("x")));
    }

    // Sent to a user without a connection: queued, and the numbers are handed out all the same.
    void queuedWithoutConnection() {
        Env env;
        QVERIFY(env.setUp(false));
        QCOMPARE(env.messenger->RequestUpload("bob", "a", 1), 0u);
        QCOMPARE(env.messenger->GetSharedFilesInFolder("bob", "x"), 0u);
        // One queued item for each of the two requests.
        QCOMPARE(Env::count("unsent_message"), 2);
    }

    void codeNames_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "PM_SAY";
        QTest::newRow("4") << 4 << "PM_GET_SHARED_FILE_LIST";
        QTest::newRow("37") << 37 << "PM_SHARED_FILES_IN_FOLDER";
        QTest::newRow("52") << 52 << "PM_NOTHING";
        QTest::newRow("60 has no name") << 60 << "60 (unknown)";
        QTest::newRow("0") << 0 << "0 (unknown)";
        // The cast turns the highest unsigned code into -1, and the name shows it in that signed
        // form.
        QTest::newRow("wire 4294967295") << static_cast<int>(4294967295u) << "-1 (unknown)";
    }

    void codeNames() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(PeerMessenger::MessageCodeToString(code), name);
    }
};

QTEST_GUILESS_MAIN(TestPeerMessageSenders)
#include "tst_PeerMessageSenders.moc"
