// The distributed network's two heavy paths.
// Forwarding: a parent sends 50 searches per second and the manager passes each one to its 50
// children; the latency of a search runs from the parent's write until the last child holds the
// whole frame. The baseline relays the same frames with a bare reader that writes the bytes to the
// 50 sockets itself, with no store and no decoding.
// Share list: the decode of a 100,000-file share-list answer (message 5) through the peer decoder,
// beside zlib's inflate of the same body alone.
#include "bench/BenchMemory.h"
#include "peer/DNetManager.h"
#include "peer/PeerMessageDecoders.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/FileInfo.h"
#include "store/MemStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kChildren = 50;
// Gives run() its interval of 1000 / 50 = 20 ms. The division is in whole milliseconds, so 30
// would send every 33 ms.
constexpr int kSearchesPerSecond = 50;
// At 50 per second the sending takes about five seconds.
constexpr int kSearches = 250;
constexpr int kShareFiles = 100000;
constexpr int kFilesPerFolder = 100;

// Runs the event loop until the condition holds, and returns false on timeout. The condition is
// tested first, so one that already holds costs no turn. processEvents does not sleep here when
// nothing is pending; the loop spins, which keeps waiting time out of the latencies.
bool RunUntil(const std::function<bool()>& i_done, int i_timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!i_done()) {
        if (clock.elapsed() > i_timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Puts the length in front as four little-endian bytes that do not count themselves: a 10-byte
// message becomes 14 bytes starting with 0A 00 00 00.
QByteArray Frame(const QByteArray& i_message) {
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(i_message.size()), length);
    return QByteArray(length, 4) + i_message;
}

QByteArray SearchMessage(int i_ticket) {
    MemStream m;
    m.Write(static_cast<quint8>(3));
    m.Write(static_cast<quint32>(49));
    m.Write(QString("searching user"));
    m.Write(static_cast<quint32>(i_ticket));
    // Padded to six digits, 7 becoming "000007", so that all searches have the same size.
    // Scenario::run() counts frames by dividing bytes by that size, so numbers beyond 999999 would
    // break it.
    m.Write(QString("some artist some album %1").arg(i_ticket, 6, 10, QChar('0')));
    return QByteArray(m.GetBuffer(), m.GetWriteIndex());
}

// Two ends of one loopback connection: ours goes to the forwarder, far is the test's side.
struct Pair {
    QTcpSocket* ours = nullptr;
    // Null marks a connection that could not be made; callers test this end.
    QTcpSocket* far = nullptr;
};

// Uses the blocking waits, so it needs no running event loop. Pairs are made one at a time, which
// is what matches the accepted socket to the one just connected.
Pair MakePair(QTcpServer& i_listener) {
    Pair pair;
    pair.ours = new QTcpSocket;
    pair.ours->connectToHost(QHostAddress::LocalHost, i_listener.serverPort());
    if (!pair.ours->waitForConnected(5000) || !i_listener.waitForNewConnection(5000))
        return Pair();
    // The accepted socket is a child of the listener and goes with it. The other end has no parent
    // and belongs to whoever receives it.
    pair.far = i_listener.nextPendingConnection();
    return pair;
}

// A parent and 50 children around one forwarder; sends the searches on a 20 ms timer and
// measures each one's latency.
class Scenario {
public:
    // Keeps a reference, so the listener must outlive the scenario.
    explicit Scenario(QTcpServer& i_listener) : m_listener(i_listener) {}

    Pair& parent() { return m_parent; }
    std::vector<Pair>& children() { return m_children; }

    bool open() {
        m_parent = MakePair(m_listener);
        if (!m_parent.far)
            return false;
        for (int i = 0; i < kChildren; ++i) {
            m_children.push_back(MakePair(m_listener));
            if (!m_children.back().far)
                return false;
        }
        return true;
    }

    // Bytes a child gets before the measured searches start.
    void setStartBytes(int i_bytes) { m_startBytes = i_bytes; }

    // Waits until each child has at least the start bytes, without reading them; run() takes them
    // off.
    bool waitForStart() {
        return RunUntil(
            [this] {
                for (Pair& child : m_children)
                    if (child.far->bytesAvailable() < m_startBytes)
                        return false;
                return true;
            },
            5000);
    }

    // Latencies in microseconds, in the order the searches went out.
    std::vector<double> run() {
        // The count below starts at the first search, so exactly the start bytes must go. One byte
        // more or less would shift each frame boundary.
        for (Pair& child : m_children)
            child.far->read(m_startBytes);
        const int frameSize = Frame(SearchMessage(0)).size();
        std::vector<qint64> sentAt(kSearches, 0);
        std::vector<int> childrenDone(kSearches, 0);
        std::vector<double> latencies(kSearches, 0.0);
        std::vector<qint64> received(m_children.size(), 0);
        int complete = 0;
        QElapsedTimer clock;
        clock.start();

        std::vector<QMetaObject::Connection> connections;
        for (std::size_t c = 0; c < m_children.size(); ++c) {
            QTcpSocket* far = m_children[c].far;
            // The handler refers to locals of run(), so the connections have to be cut before the
            // function returns.
            connections.push_back(QObject::connect(far, &QIODevice::readyRead, [&, far, c] {
                // Whole frames are counted by bytes, without decoding. If a child's total goes
                // from 1.5 to 3.2 frames, before is 1 and after is 3, so searches 1 and 2 are now
                // complete for it. TCP keeps the order, so the n-th frame is the n-th search.
                const qint64 before = received[c] / frameSize;
                received[c] += far->readAll().size();
                // Capped so that surplus bytes cannot index past the vectors.
                const qint64 after = std::min<qint64>(received[c] / frameSize, kSearches);
                for (qint64 s = before; s < after; ++s)
                    if (++childrenDone[s] == kChildren) {
                        // Reached when the fiftieth child has the frame, so the slowest child sets
                        // the latency.
                        latencies[s] = (clock.nsecsElapsed() - sentAt[s]) / 1000.0;
                        ++complete;
                    }
            }));
        }

        int sent = 0;
        QTimer pace;
        // The default coarse timer may be off by five percent, which would make the pace uneven.
        pace.setTimerType(Qt::PreciseTimer);
        pace.setInterval(1000 / kSearchesPerSecond);
        QObject::connect(&pace, &QTimer::timeout, [&] {
            if (sent == kSearches) {
                pace.stop();
                return;
            }
            // Taken before the write, so the parent's own sending counts towards the latency.
            sentAt[sent] = clock.nsecsElapsed();
            m_parent.far->write(Frame(SearchMessage(sent)));
            // Hands the bytes to the system now instead of at the next turn of the event loop.
            m_parent.far->flush();
            ++sent;
        });
        pace.start();
        const bool done = RunUntil([&] { return complete == kSearches; }, 60000);
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
        // An empty result means that not all searches arrived within 60 seconds; ForwardingBench
        // treats it as a failure.
        if (!done)
            return {};
        return latencies;
    }

private:
    QTcpServer& m_listener;
    Pair m_parent;
    std::vector<Pair> m_children;
    int m_startBytes = 0;
};

// The bare forwarder: cuts frames off the parent socket and writes each to every child.
class BareRelay : public QObject {
public:
    BareRelay(QTcpSocket* ip_parent, std::vector<QTcpSocket*> i_children)
        : mp_parent(ip_parent), m_children(std::move(i_children)) {
        connect(ip_parent, &QIODevice::readyRead, this, &BareRelay::onReadyRead);
    }

private:
    void onReadyRead() {
        // One signal can announce several frames, so the loop goes on while a length prefix is
        // there.
        while (mp_parent->bytesAvailable() >= 4) {
            char lengthBytes[4];
            // Peeked and not read, so an incomplete frame stays whole in the socket until the next
            // readyRead, and the later read takes prefix and body together.
            mp_parent->peek(lengthBytes, 4);
            const qint64 length = qFromLittleEndian<quint32>(lengthBytes);
            if (mp_parent->bytesAvailable() < 4 + length)
                return;
            const QByteArray frame = mp_parent->read(4 + length);
            for (QTcpSocket* child : m_children)
                child->write(frame);
        }
    }

    QTcpSocket* mp_parent;
    std::vector<QTcpSocket*> m_children;
};

struct Stats {
    double mean = 0;
    double median = 0;
    double p99 = 0;
};

// Takes a copy because it sorts. With 250 values the median is the one at index 125, the upper of
// the middle two, and p99 the one at index 247. No values give zeros, which avoids dividing by the
// count.
Stats StatsOf(std::vector<double> i_values) {
    Stats stats;
    if (i_values.empty())
        return stats;
    std::sort(i_values.begin(), i_values.end());
    double sum = 0;
    for (double value : i_values)
        sum += value;
    stats.mean = sum / i_values.size();
    stats.median = i_values[i_values.size() / 2];
    stats.p99 = i_values[std::min(i_values.size() - 1, i_values.size() * 99 / 100)];
    return stats;
}

void PrintFigure(const char* i_name, double i_value, double i_baseline, const char* i_unit) {
    std::printf("%s: %.1f %s (baseline %.1f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

bool ForwardingBench() {
    // Port 0 lets the system choose a free port, which MakePair then asks the listener for.
    QTcpServer listener;
    if (!listener.listen(QHostAddress::LocalHost, 0))
        return false;

    // Through the manager: the parent is adopted, then the children join and hear the level
    // and the (empty) group leader.
    Scenario managed(listener);
    if (!managed.open())
        return false;
    // The bench raises the messenger's signals itself, so the manager receives sockets as if peers
    // had connected, without a real handshake.
    emit peerMessenger->DNetConnectionAccepted("parent", managed.parent().ours);
    managed.parent().far->write(Frame(SearchMessage(999999)));
    // An empty candidate list is the sign that the parent was adopted. The children join after
    // that, so this first search does not end up among the bytes they count.
    if (!RunUntil([] { return d["dnet_parent_candidate"]->itemCount() == 0; }, 5000))
        return false;
    int child = 0;
    for (Pair& pair : managed.children())
        emit peerMessenger->DNetConnectionRequested(QString("child%1").arg(child++), pair.ours);
    // Two framed messages of 9 bytes each. If the manager's greeting to a child changes in size,
    // this number has to follow, or run() misplaces the frames.
    managed.setStartBytes(9 + 9);
    if (!managed.waitForStart())
        return false;
    const std::vector<double> managedLatencies = managed.run();

    Scenario bare(listener);
    if (!bare.open())
        return false;
    std::vector<QTcpSocket*> childSockets;
    for (Pair& pair : bare.children())
        childSockets.push_back(pair.ours);
    // Connected before run() sends anything. This scenario has no greeting, so its start bytes
    // stay 0 and there is no start to wait for.
    BareRelay relay(bare.parent().ours, childSockets);
    const std::vector<double> bareLatencies = bare.run();
    if (managedLatencies.empty() || bareLatencies.empty())
        return false;

    const Stats m = StatsOf(managedLatencies);
    const Stats b = StatsOf(bareLatencies);
    PrintFigure("dnet_forward_50_per_s_to_50_children_latency_mean", m.mean, b.mean, "us");
    PrintFigure("dnet_forward_50_per_s_to_50_children_latency_median", m.median, b.median, "us");
    PrintFigure("dnet_forward_50_per_s_to_50_children_latency_p99", m.p99, b.p99, "us");
    // These sockets have no parent, and the relay does not own them. The managed scenario's were
    // handed over with the signals above and are not deleted here.
    for (Pair& pair : bare.children())
        delete pair.ours;
    delete bare.parent().ours;
    return true;
}

// Builds one compressed answer, then takes the best of five rounds for the full decode and for the
// bare inflate of the same bytes. The minimum is the round least disturbed by other load.
bool ShareListBench() {
    FileInfoMap share;
    for (int i = 0; i < kShareFiles; ++i) {
        // File 250 goes to "@@music\Artist 2\Album" as "Track 50", so the 100,000 files fill 1,000
        // folders.
        const std::string folder = "@@music\\Artist " + std::to_string(i / kFilesPerFolder) + "\\Album";
        FileInfo file;
        file.name = "Track " + std::to_string(i % kFilesPerFolder) + " - some title of a song.mp3";
        file.size = 3000000 + i;
        file.attributes.attributes = {{0, 320}, {1, 200 + i % 100}, {2, 0}};
        share[folder].insert(file);
    }
    MemStream plain;
    plain.Write(share);
    plain.Write(AttributeTranslationTable());
    plain.Write(FileInfoMap());
    const MemStream compressedBody = CompressedMessage(5, plain.GetBuffer(), plain.GetWriteIndex());
    const QByteArray body(compressedBody.GetBuffer(), compressedBody.GetWriteIndex());
    // Freed so that the source list and a decoded one are not in memory together.
    share.clear();

    constexpr int kRounds = 5;
    QElapsedTimer clock;
    double decodeSeconds = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        // A new stream for each round, because reading moves its position. The copy and the
        // message code are dealt with before the clock starts, as the decoder begins after the
        // code.
        MemStream message;
        message.WriteBuffer(body.constData(), static_cast<unsigned long>(body.size()));
        quint32 code = 0;
        message.Read(code);
        SharedFileList decoded;
        clock.start();
        const DecodeResult result = DecodeSharedFileList(message, decoded);
        decodeSeconds = std::min(decodeSeconds, clock.nsecsElapsed() / 1e9);
        // Counting the files makes sure that the time belongs to a complete decode.
        std::size_t files = 0;
        for (const auto& folder : decoded.share)
            files += folder.second.size();
        if (result != DecodeResult::Decoded || files != static_cast<std::size_t>(kShareFiles))
            return false;
    }

    double inflateSeconds = 1e9;
    // Allocated once outside the timing, at exactly the plain size, which a correct inflate has to
    // fill.
    std::vector<Bytef> output(static_cast<std::size_t>(plain.GetWriteIndex()));
    for (int round = 0; round < kRounds; ++round) {
        // Set again in each round, because uncompress replaces the capacity with the length it
        // wrote. The four bytes skipped below are the message code, which is not compressed.
        uLongf size = static_cast<uLongf>(output.size());
        clock.start();
        const int result =
            uncompress(output.data(), &size, reinterpret_cast<const Bytef*>(body.constData()) + 4,
                       static_cast<uLong>(body.size() - 4));
        inflateSeconds = std::min(inflateSeconds, clock.nsecsElapsed() / 1e9);
        if (result != Z_OK || size != output.size())
            return false;
    }
    std::printf("share_list_decode_100000_files: %.3f s (baseline %.3f s, ratio %.2f x)\n", decodeSeconds,
                inflateSeconds, decodeSeconds / inflateSeconds);
    std::printf("share_list_decode_body: %d bytes compressed, %d bytes plain\n", body.size(),
                plain.GetWriteIndex());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Set before the store and the services are made, so that a reader of the variable finds the
    // local machine.
    qputenv("BRINDLEX_SERVER_HOST", "127.0.0.1");
    ApplicationData::CreateApplicationData();
    {
        // The client's services as the main window makes them; the server stays offline, so the
        // reports to it are dropped.
        Server server;
        server.CreateData();
        PeerMessenger messenger;
        DNetManager manager;
        if (!ForwardingBench()) {
            std::fprintf(stderr, "forwarding bench failed\n");
            return 1;
        }
    }
    // No event loop runs between the block above and this point, so objects given to deleteLater()
    // are deleted by this call, before the share-list part starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Read here because the peak never falls: after the share-list part it could no longer be told
    // what forwarding needed.
    std::printf("peak_memory_after_forwarding: %ld kB\n", PeakKilobytes());
    if (!ShareListBench()) {
        std::fprintf(stderr, "share-list bench failed\n");
        return 1;
    }
    std::printf("peak_memory: %ld kB\n", PeakKilobytes());
    return 0;
}
