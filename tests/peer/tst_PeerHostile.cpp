// What a hostile peer must not be able to make the client hold: memory for what a small message
// inflates to, unanswered output, sockets that never introduce themselves, children beyond what
// we announced, large receive buffers and the names it makes up.
#include "peer/DNetManagerFixture.h"
#include "peer/PeerMessageDecoders.h"
#include "peer/PeerMessageFixture.h"
#include "store/ItemSet.h"
#include "support/FakeSharedFiles.h"
#include "support/LogCapture.h"
#include "support/PeakMemory.h"

#include <QRandomGenerator>
#include <QTimer>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace PeerMessageFixture;

namespace {

// A zlib stream built piece by piece, so a test never holds what it inflates to.
class Deflater {
public:
    Deflater() { deflateInit(&m_stream, Z_BEST_COMPRESSION); }
    ~Deflater() { deflateEnd(&m_stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void add(const QByteArray& i_bytes) { run(i_bytes, Z_NO_FLUSH); }
    QByteArray finish() {
        run(QByteArray(), Z_FINISH);
        return m_out;
    }

private:
    void run(const QByteArray& i_bytes, int i_flush) {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(i_bytes.constData()));
        m_stream.avail_in = static_cast<uInt>(i_bytes.size());
        Bytef chunk[65536];
        do {
            m_stream.next_out = chunk;
            m_stream.avail_out = sizeof(chunk);
            deflate(&m_stream, i_flush);
            m_out.append(reinterpret_cast<const char*>(chunk),
                         static_cast<int>(sizeof(chunk) - m_stream.avail_out));
        } while (m_stream.avail_out == 0);
    }

    z_stream m_stream{};
    QByteArray m_out;
};

// One folder of 250 files, each of its own size and with 131,072 attributes of value 0: about
// 251 KiB on the wire, 250 MiB inflated.
QByteArray ShareListAttack() {
    Deflater zlib;
    zlib.add(WireBytes().u32(1).str("attack").u32(250));
    const QByteArray attributes(131072 * 8, '\0');
    for (int i = 0; i < 250; ++i) {
        zlib.add(
            WireBytes().u8(1).str(QByteArray("f") + QByteArray::number(i)).i64(i + 1).u32(0).u32(131072));
        zlib.add(attributes);
    }
    zlib.add(WireBytes().u32(0).u32(0));
    return zlib.finish();
}

// A list of one record with a 131,072-byte name, then 2,044 records that repeat it.
WireBytes RepeatedRecords() {
    WireBytes list;
    list.u32(2045).append(File(QByteArray(131072, 'n'), 1));
    for (int i = 0; i < 2044; ++i)
        list.u8(0);
    return list;
}

// A search result of about 325 bytes whose two lists would decode to 512 MiB of copies.
QByteArray SearchResultAttack(const QString& i_user) {
    WireBytes plain;
    plain.text(i_user).u32(7).append(RepeatedRecords()).u8(1).i32(0).i32(0).u32(0).append(RepeatedRecords());
    return Zlib(plain);
}

qint64 MiB(qint64 i_kilobytes) {
    return i_kilobytes / 1024;
}

// A share big enough that one answer stays partly unsent on a connection that does not read:
// names that do not compress.
FileInfoMap LargeShare(int i_files) {
    FileInfoMap share;
    FileInfoSet& files = share["big"];
    for (int i = 0; i < i_files; ++i) {
        FileInfo file;
        QByteArray name(96, '\0');
        for (char& c : name)
            c = static_cast<char>('a' + QRandomGenerator::global()->bounded(26));
        file.name = name.toStdString();
        file.size = i;
        files.insert(file);
    }
    return share;
}

int ShareListBodies(const TestPeer& i_peer) {
    int count = 0;
    for (const QByteArray& body : i_peer.bodies())
        if (body.size() >= 4 &&
            qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(body.constData())) == 5)
            ++count;
    return count;
}

int Count(const QStringList& i_lines, const QString& i_text) {
    return static_cast<int>(i_lines.count(i_text));
}

} // namespace

class TestPeerHostile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    // ---- Decoding ----

    void shareListAttack() {
        const QByteArray payload = ShareListAttack();
        QVERIFY2(payload.size() < 300 * 1024, qPrintable(QString::number(payload.size())));
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer;
        QVERIFY(Introduce(peer, env, "hoarder"));
        int shares = 0;
        connect(env.messenger.get(), &PeerMessenger::UserShare, this, [&] { ++shares; });

        QVERIFY(PeakMemory::ResetPeak());
        const qint64 before = PeakMemory::PeakKilobytes();
        peer.sendFrame(TestPeer::Message(5, payload));
        // A record with more attributes than one may carry: the connection goes.
        QVERIFY(peer.waitForDisconnected(60000));
        const qint64 grown = MiB(PeakMemory::PeakKilobytes() - before);
        const qint64 kept = MiB(PeakMemory::StatusKilobytes("VmRSS") - before);
        QCOMPARE(shares, 0);
        qInfo("share-list attack: peak grew by %lld MiB, %lld MiB kept", grown, kept);
        // The inflated list (250 MiB) counts against the one budget with the records; the first
        // record is refused before its pairs are kept. Without the cap this was 762 MiB, with
        // 512 MiB kept after the refusal.
        if (PeakMemory::kMeasurable) {
            const qint64 bound = kShareListDecodeBudget / (1024 * 1024);
            QVERIFY2(grown < bound, qPrintable(QString("%1 MiB, bound %2 MiB").arg(grown).arg(bound)));
            QVERIFY2(kept < 32, qPrintable(QString("%1 MiB kept").arg(kept)));
        }
    }

    // A record may carry a handful of attributes; one over the cap refuses the list before its
    // pairs are kept. The inflated bytes count against the budget beside the records.
    void shareListBounds_data() {
        QTest::addColumn<int>("attributes");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("64 attributes") << 64 << 0 << 0 << true;
        QTest::newRow("65 attributes") << 65 << 0 << 0 << false;
        // A 2 KiB name repeated 250 times: the records alone take about 0.55 of the budget, and
        // so do the bytes after them.
        QTest::newRow("records within the budget") << 0 << 250 << 0 << true;
        QTest::newRow("with the inflated bytes over it") << 0 << 250 << 600 * 1024 << false;
    }
    void shareListBounds() {
        QFETCH(int, attributes);
        QFETCH(int, repeats);
        QFETCH(int, padding);
        QFETCH(bool, decoded);
        constexpr qint64 kBudget = 1024 * 1024;
        QList<QPair<qint32, qint32>> pairs;
        for (int i = 0; i < attributes; ++i)
            pairs << qMakePair(qint32(i), qint32(i));
        WireBytes list;
        list.u32(1)
            .str("folder")
            .u32(static_cast<quint32>(repeats + 1))
            .append(File(QByteArray(2048, 'n'), 1, pairs));
        for (int i = 0; i < repeats; ++i)
            list.u8(0);
        list.u32(0).u32(0);
        MemStream message = StreamOf(Zlib(list.bytes() + QByteArray(padding, '\0')));
        SharedFileList decodedList;
        QCOMPARE(DecodeSharedFileList(message, decodedList, kBudget),
                 decoded ? DecodeResult::Decoded : DecodeResult::Malformed);
        QCOMPARE(decodedList.share.size(), decoded ? std::size_t(1) : std::size_t(0));
        if (decoded)
            QCOMPARE(
                static_cast<int>(decodedList.share.begin()->second.begin()->attributes.attributes.size()),
                attributes);
    }

    void searchResultAttack() {
        const QByteArray payload = SearchResultAttack("finder");
        QVERIFY2(payload.size() < 400, qPrintable(QString::number(payload.size())));
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer;
        QVERIFY(Introduce(peer, env, "finder"));
        int results = 0;
        connect(env.messenger.get(), &PeerMessenger::ReceivedSearchResults, this, [&] { ++results; });

        QVERIFY(PeakMemory::ResetPeak());
        const qint64 before = PeakMemory::PeakKilobytes();
        peer.sendFrame(TestPeer::Message(9, payload));
        QVERIFY(peer.waitForDisconnected());
        const qint64 grown = MiB(PeakMemory::PeakKilobytes() - before);
        QCOMPARE(results, 0);
        qInfo("search-result attack: peak grew by %lld MiB", grown);
        // Both lists share one budget of 32 MiB; without it this was 527 MiB.
        if (PeakMemory::kMeasurable)
            QVERIFY2(grown < 52, qPrintable(QString("%1 MiB").arg(grown)));
    }

    // Folder contents nobody asked for are dropped before they are inflated, and the
    // connection stays.
    void unaskedFolderContents() {
        Env env;
        QVERIFY(env.setUp());
        LogCapture log;
        TestPeer peer;
        QVERIFY(Introduce(peer, env, "pusher"));
        QStringList folders;
        connect(env.messenger.get(), &PeerMessenger::FilesInFolder, this,
                [&](QString, std::string i_folder, FileInfoSet& i_files) {
                    folders << QString::fromStdString(i_folder) + ":" + QString::number(i_files.size());
                });
        QSignalSpy marker(env.messenger.get(), &PeerMessenger::UserInfoRequested);

        // The share-list attack again, behind a request number we never used.
        Deflater zlib;
        zlib.add(WireBytes().u32(4242).str("folder").u32(1).str("attack").u32(250));
        const QByteArray attributes(131072 * 8, '\0');
        for (int i = 0; i < 250; ++i) {
            zlib.add(
                WireBytes().u8(1).str(QByteArray("f") + QByteArray::number(i)).i64(i + 1).u32(0).u32(131072));
            zlib.add(attributes);
        }
        const QByteArray payload = zlib.finish();

        QVERIFY(PeakMemory::ResetPeak());
        const qint64 before = PeakMemory::PeakKilobytes();
        peer.sendFrame(TestPeer::Message(37, payload));
        peer.sendFrame(TestPeer::Message(15));
        QVERIFY(marker.wait());
        const qint64 grown = MiB(PeakMemory::PeakKilobytes() - before);
        QVERIFY(folders.isEmpty());
        QVERIFY(log.texts("Peer Messenger")
                    .contains("Dropped folder contents from user pusher that answer no request"));
        QVERIFY(peer.isConnected());
        if (PeakMemory::kMeasurable)
            QVERIFY2(grown < 16, qPrintable(QString("%1 MiB").arg(grown)));

        // The answer to a request made under that number is taken.
        const quint32 req = env.messenger->GetSharedFilesInFolder("pusher", "folder");
        const QByteArray answer =
            Zlib(WireBytes().u32(req).str("folder").u32(1).str("folder").append(File("a.mp3", 3)));
        peer.sendFrame(TestPeer::Message(37, answer));
        QTRY_COMPARE(folders, QStringList({"folder:1"}));
    }

    // ---- Output ----

    // Requests for the share list while one is still waiting on the connection are answered by
    // that one; the connection stays and the memory held does not grow with the requests.
    void shareListRequestsWhileOneWaits() {
        Env env;
        QVERIFY(env.setUp());
        LogCapture log;
        FakeSharedFiles shares;
        shares.publicShare = LargeShare(12000);
        TestPeer peer;
        QVERIFY(Introduce(peer, env, "greedy"));
        env.sendAddress("greedy", 2234);
        QTRY_VERIFY(d["user"]->hasItem(Value("greedy")).hasItem("user_address").isNotNull());
        peer.stopReading();
        QSignalSpy marker(env.messenger.get(), &PeerMessenger::UserInfoRequested);

        QByteArray requests;
        for (int i = 0; i < 6000; ++i)
            requests += TestPeer::PlainFrame(TestPeer::Message(4));
        QVERIFY(PeakMemory::ResetPeak());
        const qint64 before = PeakMemory::PeakKilobytes();
        peer.sendRaw(requests);
        peer.sendFrame(TestPeer::Message(15));
        QVERIFY(marker.wait(30000));
        const qint64 grown = MiB(PeakMemory::PeakKilobytes() - before);

        const QStringList lines = log.texts("Peer Messenger");
        const int skipped =
            Count(lines, "Share list for user greedy still waiting to be sent, not sending another");
        const int answered = shares.shareListRequests.size();
        QCOMPARE(answered + skipped, 6000);
        // The kernel takes a few lists; then one waits and answers the rest.
        QVERIFY2(answered >= 1 && answered <= 20, qPrintable(QString::number(answered)));
        QVERIFY(MessengerEnd(peer));
        if (PeakMemory::kMeasurable)
            QVERIFY2(grown < 48, qPrintable(QString("%1 MiB").arg(grown)));

        peer.resumeReading();
        // The requests are read over several turns, in which the lists answered so far pass to the
        // kernel; through a window that was 4 KiB they come out slowly.
        QTRY_COMPARE_WITH_TIMEOUT(ShareListBodies(peer), answered, 180000);
        // Once it has gone out, the next request is answered again.
        peer.sendFrame(TestPeer::Message(4));
        QTRY_COMPARE(shares.shareListRequests.size(), answered + 1);
        // The small receive window makes a list take a while.
        QTRY_COMPARE_WITH_TIMEOUT(ShareListBodies(peer), answered + 1, 30000);
    }

    // Output that waits past the cap closes the connection, with a log line.
    void unsentOutputIsCapped() {
        Env env;
        QVERIFY(env.setUp());
        LogCapture log;
        TestPeer peer;
        QVERIFY(Introduce(peer, env, "sleeper"));
        peer.stopReading();
        QTcpSocket* ours = MessengerEnd(peer);
        QVERIFY(ours);

        // 1 MiB messages, written without the event loop running: nothing leaves meanwhile.
        MemStream message;
        message.Write(quint32(16));
        message.WriteBuf(QByteArray(1024 * 1024, 'x').constData(), 1024 * 1024);
        for (int i = 0; i < 15; ++i)
            env.messenger->SendMessage("sleeper", message);
        QCOMPARE(Env::count("peer_socket"), 1);
        QVERIFY(ours->bytesToWrite() > 15 * 1024 * 1024);
        env.messenger->SendMessage("sleeper", message);
        QCOMPARE(Env::count("peer_socket"), 0);
        const QString line =
            QString("Output waiting for peer 127.0.0.1 would pass %1 bytes, closing connection")
                .arg(PeerMessenger::kMaxUnsentBytes);
        QVERIFY(log.texts("Peer Messenger").contains(line));
        QVERIFY(peer.waitForDisconnected());
    }

    // ---- Sockets that do not introduce themselves ----

    void unintroducedSocketsExpire_data() {
        QTest::addColumn<bool>("obfuscated");
        QTest::addColumn<bool>("file");
        QTest::newRow("plain, silent") << false << false;
        QTest::newRow("obfuscated, silent") << true << false;
        QTest::newRow("file connection without its transfer number") << false << true;
        QTest::newRow("obfuscated file connection without its transfer number") << true << true;
    }

    void unintroducedSocketsExpire() {
        QFETCH(bool, obfuscated);
        QFETCH(bool, file);
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer(obfuscated);
        QVERIFY(peer.connectTo(obfuscated ? env.obfuscatedPort() : env.port()));
        QTRY_COMPARE(Env::count("uninitialized_socket"), 1);
        if (file) {
            peer.sendFrame(TestPeer::PeerInit("filer", "F"));
            QTRY_COMPARE(Env::count("uninitialized_socket"), 0);
        }
        QCOMPARE(env.messenger->SocketBufferCount(), 1);
        QSignalSpy handed(env.messenger.get(), &PeerMessenger::FileConnectionRequested);

        env.clock.advance(59000);
        env.messenger->EveryHalfMinute();
        QCOMPARE(env.messenger->SocketBufferCount(), 1);
        QVERIFY(peer.isConnected());

        env.clock.advance(1000);
        env.messenger->EveryHalfMinute();
        QCOMPARE(env.messenger->SocketBufferCount(), 0);
        QCOMPARE(Env::count("uninitialized_socket"), 0);
        QVERIFY(peer.waitForDisconnected());
        QCOMPARE(handed.count(), 0);
    }

    // An introduced connection is not touched by that rule.
    void introducedSocketsStay() {
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer;
        QVERIFY(Introduce(peer, env, "talker"));
        env.clock.advance(61000);
        env.messenger->EveryHalfMinute();
        QCOMPARE(Env::count("peer_socket"), 1);
        QVERIFY(peer.isConnected());
    }

    // One address holds at most 20 sockets that have not introduced themselves; more are refused
    // at once. After 1,024 such sockets came and went, a real peer still gets in.
    void unintroducedSocketsPerAddress() {
        Env env;
        QVERIFY(env.setUp());
        const int perRound = 64;
        const int limit = PeerMessenger::kMaxUnintroducedPerAddress;
        for (int round = 0; round < 1024 / perRound; ++round) {
            std::vector<std::unique_ptr<TestPeer>> strangers;
            for (int i = 0; i < perRound; ++i) {
                const bool obfuscated = i % 2 == 1;
                strangers.emplace_back(new TestPeer(obfuscated));
                QVERIFY(strangers.back()->connectTo(obfuscated ? env.obfuscatedPort() : env.port()));
                // Some introduce themselves as file connections and stop there.
                if (i % 8 == 0)
                    strangers.back()->sendFrame(TestPeer::PeerInit(QString("f%1-%2").arg(round).arg(i), "F"));
            }
            const auto closed = [&] {
                int count = 0;
                for (const auto& stranger : strangers)
                    count += stranger->isConnected() ? 0 : 1;
                return count;
            };
            QTRY_COMPARE_WITH_TIMEOUT(closed(), perRound - limit, 20000);
            QCOMPARE(env.messenger->UnintroducedSocketsFrom(kLoopback), limit);
            QCOMPARE(env.messenger->SocketBufferCount(), limit);

            env.clock.advance(PeerMessenger::kIntroductionLifetimeMs);
            env.messenger->EveryHalfMinute();
            QCOMPARE(env.messenger->SocketBufferCount(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(closed(), perRound, 20000);
        }
        QCOMPARE(Env::count("uninitialized_socket"), 0);

        TestPeer real;
        QVERIFY(Introduce(real, env, "real"));
        QSignalSpy requested(env.messenger.get(), &PeerMessenger::UserInfoRequested);
        real.sendFrame(TestPeer::Message(15));
        QVERIFY(requested.wait());
    }

    // ---- Buffers ----

    // The receive buffer of a messaging connection lets go of what a large frame made it grow to.
    void largeFrameDoesNotPinItsBuffer() {
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer;
        QVERIFY(Introduce(peer, env, "big"));
        QTcpSocket* ours = MessengerEnd(peer);
        QVERIFY(ours);
        QSignalSpy marker(env.messenger.get(), &PeerMessenger::UserInfoRequested);
        peer.sendFrame(TestPeer::Message(99, QByteArray(3 * 1024 * 1024, 'b')));
        peer.sendFrame(TestPeer::Message(15));
        QVERIFY(marker.wait());
        QVERIFY(env.messenger->SocketBuffer(ours).mp_reader->capacity() <= FrameReader::kKeptCapacity);
    }

    // ---- Bursts ----

    // A burst on a messaging connection is handled in bounded turns of the event loop, in
    // order and whole, also when the peer closes right after it.
    void burstInBoundedTurns_data() {
        QTest::addColumn<bool>("closeAfter");
        QTest::newRow("connection stays") << false;
        QTest::newRow("closed after the burst") << true;
    }

    void burstInBoundedTurns() {
        QFETCH(bool, closeAfter);
        Env env;
        QVERIFY(env.setUp());
        TestPeer peer;
        QVERIFY(Introduce(peer, env, "flood"));
        const int sockets = env.messenger->SocketBufferCount();
        const int count = 20 * SlicedReads::kSliceFrames;
        int handled = 0;
        connect(env.messenger.get(), &PeerMessenger::UserInfoRequested, this, [&](QString) { ++handled; });
        std::vector<int> seen;
        QTimer turns;
        turns.setInterval(0);
        connect(&turns, &QTimer::timeout, this, [&] { seen.push_back(handled); });
        turns.start();
        QByteArray burst;
        for (int i = 0; i < count; ++i)
            burst += TestPeer::PlainFrame(TestPeer::Message(15));
        peer.sendRaw(burst);
        if (closeAfter)
            peer.close();
        QTRY_COMPARE_WITH_TIMEOUT(handled, count, kResultTimeoutMs);
        QTRY_VERIFY(seen.size() >= 2 && seen.back() == count);
        int longest = 0;
        for (std::size_t i = 1; i < seen.size(); ++i)
            longest = std::max(longest, seen[i] - seen[i - 1]);
        QVERIFY2(longest <= 2 * SlicedReads::kSliceFrames, qPrintable(QString::number(longest)));
        QVERIFY(std::any_of(seen.cbegin(), seen.cend(),
                            [&](int i_seen) { return i_seen > 0 && i_seen < count; }));
        if (closeAfter)
            QTRY_COMPARE(env.messenger->SocketBufferCount(), sockets - 1);
    }

    // ---- Names claimed by peers ----

    void claimedNamesDoNotPileUp() {
        Env env;
        QVERIFY(env.setUp());
        d["user"]->item(Value("known"));
        std::vector<std::unique_ptr<TestPeer>> peers;
        QStringList names;
        for (int i = 0; i < 40; ++i)
            names << QString("made-up-%1").arg(i);
        names << "known"
              << "queued"
              << "alive";
        for (const QString& name : names) {
            peers.emplace_back(new TestPeer);
            QVERIFY(Introduce(*peers.back(), env, name));
        }
        const quint64 usersWhileConnected = d["user"]->itemCount();
        for (auto& peer : peers)
            if (MessengerEnd(*peer) && peer.get() != peers.back().get())
                peer->abort();
        QTRY_COMPARE(Env::count("peer_socket"), 1);
        // A message waiting for one of them keeps that name.
        MemStream message;
        message.Write(quint32(15));
        env.messenger->SendMessage("queued", message);

        env.messenger->EveryHalfMinute();
        for (int i = 0; i < 40; ++i)
            QVERIFY2(d["user"]->hasItem(Value(names.at(i))).isNull(), qPrintable(names.at(i)));
        for (const char* kept : {"known", "queued", "alive"})
            QVERIFY2(d["user"]->hasItem(Value(kept)).isNotNull(), kept);
        QCOMPARE(d["user"]->itemCount(), usersWhileConnected - 40);

        // Once nothing refers to it, the queued one goes too: the message and the attempt expire,
        // and the server has answered the question for its address.
        env.sendAddress("queued", 0);
        QVERIFY(ServerFixture::Sync(*env.server, env.testServer));
        env.clock.advance(300000);
        env.messenger->EveryHalfMinute();
        QVERIFY(d["user"]->hasItem(Value("queued")).isNull());
        QVERIFY(d["user"]->hasItem(Value("known")).isNotNull());
    }

    // ---- The distributed network ----

    // With a capacity of one child, the second "D" connection is closed at once.
    void childrenBeyondCapacity() {
        using DNetFixture::Session;
        Session s;
        QVERIFY(s.start());
        SetGlobal("upload_speed", Value("10240"));
        s.testServer().send(SM_SET_PARENT_MIN_SPEED, WireBytes().i32(0));
        s.testServer().send(SM_SET_PARENT_SPEED_CONNECTION_RATIO, WireBytes().i32(100));
        QVERIFY(ServerFixture::Sync(s.server(), s.testServer()));
        QCOMPARE(DNetManager::ChildCapacity(10240, 100), qint64(1));

        QVERIFY(s.dialInChild("first"));
        std::vector<std::unique_ptr<TestPeer>> more;
        for (int i = 0; i < 7; ++i) {
            more.emplace_back(new TestPeer);
            QVERIFY(more.back()->connectTo(peerMessenger->ListeningPort()));
            more.back()->sendRaw(DNetFixture::PeerInit(QString("extra%1").arg(i), "D"));
        }
        for (auto& peer : more)
            QVERIFY(peer->waitForDisconnected());
        QCOMPARE(d["dnet_child"]->itemCount(), quint64(1));
        QVERIFY(s.logFrom(0).contains("Child connection from extra0 is beyond our capacity of 1, closing"));

        // The same child connecting again takes its own place.
        TestPeer again;
        QVERIFY(again.connectTo(peerMessenger->ListeningPort()));
        QSignalSpy written(&again, &TestPeer::bodyReceived);
        again.sendRaw(DNetFixture::PeerInit("first", "D"));
        QVERIFY(written.wait());
        QCOMPARE(d["dnet_child"]->itemCount(), quint64(1));
        QVERIFY(again.isConnected());
    }
};

QTEST_GUILESS_MAIN(TestPeerHostile)
#include "tst_PeerHostile.moc"
