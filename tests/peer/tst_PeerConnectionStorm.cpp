// A storm of strangers on both listening ports, kept apart under a label of its own ("storm")
// so it can be run or left out by itself: each connects, drops in one of the states the reader
// knows, and nothing of it stays.
#include "PeerFixture.h"

#include "support/TestPeer.h"

#include <memory>
#include <vector>

using PeerFixture::Env;

class TestPeerConnectionStorm : public QObject {
    Q_OBJECT
private slots:
    void connectionStorm() {
        Env env;
        QVERIFY(env.setUp());
        const int total = 1000;
        // One address may hold only so many sockets that have not introduced themselves; four
        // in five of a batch stay in such a state until they drop.
        const int batch = PeerMessenger::kMaxUnintroducedPerAddress;
        for (int start = 0; start < total; start += batch) {
            std::vector<std::unique_ptr<TestPeer>> peers;
            for (int i = start; i < start + batch; ++i) {
                const bool obfuscated = i % 2 == 1;
                peers.emplace_back(new TestPeer(obfuscated));
                QVERIFY(peers.back()->connectTo(obfuscated ? env.obfuscatedPort() : env.port()));
                TestPeer& peer = *peers.back();
                switch (i % 5) {
                case 0:
                    break; // says nothing
                case 1:
                    peer.sendRaw("\x10\x00");
                    break; // half a header
                case 2: {
                    // The largest frame announced, a few bytes of it sent.
                    const QByteArray start = WireBytes().u32(0xA00000).u32(15).raw(QByteArray(300, 'q'));
                    peer.sendRaw(obfuscated
                                     ? WireBytes().u32(0x5EED).raw(TestPeer::Mask(start, 0x5EED)).bytes()
                                     : start);
                    break;
                }
                case 3:
                    peer.sendFrame(TestPeer::PeerInit(QString("u%1").arg(i), "P"));
                    break;
                case 4:
                    peer.sendFrame(TestPeer::PeerInit(QString("u%1").arg(i), "F"));
                    break;
                }
            }
            QTRY_COMPARE(Env::count("uninitialized_socket") + Env::count("peer_socket"), batch - batch / 5);
            for (auto& peer : peers)
                peer->abort();
            peers.clear();
            QTRY_COMPARE_WITH_TIMEOUT(Env::count("uninitialized_socket") + Env::count("peer_socket"), 0,
                                      10000);
        }
        QTRY_COMPARE(env.messenger->SocketBufferCount(), 0);
        QCOMPARE(Env::count("peer_socket"), 0);
        QCOMPARE(Env::count("uninitialized_socket"), 0);
        QCOMPARE(Env::count("last_activity_time"), 0);
    }
};

QTEST_GUILESS_MAIN(TestPeerConnectionStorm)
#include "tst_PeerConnectionStorm.moc"
