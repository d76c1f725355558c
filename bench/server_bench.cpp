// Dispatch rate of the server connection for its three largest messages: a room join of 10,000
// users, a room list of 5,000 rooms and a privileged list of 50,000 names. Each message travels
// through a real loopback socket into the reader and the dispatcher, which update the store;
// the baseline parses the same bytes into plain vectors without the store. Last, a burst of
// 100,000 private lines: its time and the longest turn of the event loop while it is read.
#include "bench/BenchMemory.h"
#include "bench/TurnMeter.h"
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "server/UserStats.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/MemStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <list>
#include <set>
#include <vector>

namespace {

// Puts the payload length in front of the payload; the length doesn't count its own field. The
// returned array is a deep copy, so it outlives the local stream.
QByteArray Framed(MemStream& i_message) {
    MemStream frame;
    frame.Write(static_cast<quint32>(i_message.GetWriteIndex()));
    frame.WriteBuffer(i_message.GetBuffer(), static_cast<unsigned long>(i_message.GetWriteIndex()));
    return QByteArray(frame.GetBuffer(), frame.GetWriteIndex());
}

// Numbers aren't padded, so Name("user", 7) gives "user7" and Name("user", 9999) gives "user9999".
// Every index in a message therefore yields a distinct name.
QString Name(const char* i_prefix, int i_n) {
    return QString("%1%2").arg(i_prefix).arg(i_n);
}

// The payload after the code, built once per scenario.
MemStream JoinMessage(int i_users) {
    MemStream m;
    m.Write(static_cast<quint32>(SM_JOIN_ROOM));
    m.Write(QString("bench room"));
    // Each of the five per-user lists below repeats the user count in front of its entries,
    // because ReadVector expects a count before every list. The order of the lists must stay in
    // step with BaselineJoin.
    m.Write(static_cast<quint32>(i_users));
    for (int i = 0; i < i_users; ++i)
        m.Write(Name("user", i));
    m.Write(static_cast<quint32>(i_users));
    for (int i = 0; i < i_users; ++i)
        m.Write(static_cast<qint32>(2));
    m.Write(static_cast<quint32>(i_users));
    // The first value runs from 1000 to 1976 and starts over at user 977; the third runs from 0 to
    // 4999 and starts over at user 5000.
    for (int i = 0; i < i_users; ++i)
        UserStats(1000 + i % 977, 0, i % 5000, 0).Write(m);
    m.Write(static_cast<quint32>(i_users));
    for (int i = 0; i < i_users; ++i)
        m.Write(static_cast<qint32>(0));
    m.Write(static_cast<quint32>(i_users));
    for (int i = 0; i < i_users; ++i)
        m.Write(QString(i % 2 ? "NL" : "EE"));
    // These closing fields belong to the message, but BaselineJoin stops after the countries and
    // leaves them unread.
    m.Write(QString("user0"));
    m.Write(static_cast<quint32>(0));
    return m;
}

MemStream RoomListMessage(int i_rooms) {
    MemStream m;
    m.Write(static_cast<quint32>(SM_ROOM_LIST));
    m.Write(static_cast<quint32>(i_rooms));
    for (int i = 0; i < i_rooms; ++i)
        m.Write(Name("room", i));
    m.Write(static_cast<quint32>(i_rooms));
    for (int i = 0; i < i_rooms; ++i)
        m.Write(static_cast<qint32>(i % 300));
    // Two passes write four zeros and the line after the loop a fifth. BaselineRoomList reads only
    // the two filled lists before them.
    for (int list = 0; list < 2; ++list) {
        m.Write(static_cast<quint32>(0));
        m.Write(static_cast<quint32>(0));
    }
    m.Write(static_cast<quint32>(0));
    return m;
}

MemStream PrivilegedMessage(int i_names) {
    MemStream m;
    m.Write(static_cast<quint32>(SM_PRIVILEGED_LIST));
    m.Write(static_cast<quint32>(i_names));
    for (int i = 0; i < i_names; ++i)
        m.Write(Name("vip", i));
    return m;
}

// The same bytes parsed into plain containers: what reading costs without the store.
struct PlainJoin {
    QString room;
    std::vector<QString> users;
    std::vector<qint32> statuses;
    std::vector<UserStats> stats;
    // Takes the fourth list, which JoinMessage fills with zeros. It has to be read even so,
    // because the countries come after it in the stream.
    std::vector<qint32> unused;
    std::vector<QString> countries;
};

// Reads a count and then that many elements, replacing what the vector held. Memory is reserved
// once, so the baseline doesn't pay for repeated growth. A failed element read ends the loop and
// keeps the elements read before it.
template <class T> void ReadVector(MemStream& i_stream, std::vector<T>& o_vector) {
    quint32 count = 0;
    i_stream.Read(count);
    o_vector.clear();
    o_vector.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        T element{};
        if (!i_stream.Read(element))
            return;
        o_vector.push_back(element);
    }
}

// Reading moves the stream forward, so every call needs a stream at its start. The code is read
// first only to reach the fields behind it.
void BaselineJoin(MemStream& io_message) {
    quint32 code = 0;
    io_message.Read(code);
    PlainJoin join;
    io_message.Read(join.room);
    ReadVector(io_message, join.users);
    ReadVector(io_message, join.statuses);
    ReadVector(io_message, join.stats);
    ReadVector(io_message, join.unused);
    ReadVector(io_message, join.countries);
}

void BaselineRoomList(MemStream& io_message) {
    quint32 code = 0;
    io_message.Read(code);
    std::vector<QString> rooms;
    std::vector<qint32> counts;
    ReadVector(io_message, rooms);
    ReadVector(io_message, counts);
}

void BaselinePrivileged(MemStream& io_message) {
    quint32 code = 0;
    io_message.Read(code);
    std::vector<QString> names;
    ReadVector(io_message, names);
}

// Holds both ends of the connection on one thread, so bytes move only while waitFor runs the event
// loop. connect() must succeed before secondsFor or privateBurst, since both write to the peer
// socket it obtains.
class Bench {
public:
    bool connect() {
        // Port 0 lets the system choose a free port, which is then stored as server_port before
        // the client connects.
        if (!m_listener.listen(QHostAddress::LocalHost, 0))
            return false;
        QObject::connect(&m_listener, &QTcpServer::newConnection,
                         [this] { mp_peer = m_listener.nextPendingConnection(); });
        SetGlobal("username", "bench");
        SetGlobal("password", "bench");
        SetGlobal("server_port", Value(static_cast<int>(m_listener.serverPort())));
        m_server.Connect();
        // The peer is set by the newConnection handler, which can run only inside this wait. The
        // reply is held back until the client has sent something; what it sent isn't examined.
        if (!waitFor([this] { return mp_peer && mp_peer->bytesAvailable() > 0; }))
            return false;
        MemStream reply;
        reply.Write(static_cast<quint32>(SM_LOGIN));
        reply.Write(static_cast<quint8>(1));
        reply.Write(QString("hi"));
        reply.Write(static_cast<quint32>(0));
        reply.Write(QString("x"));
        mp_peer->write(Framed(reply));
        return waitFor([this] { return m_server.isConnected(); });
    }

    // Sends the frame i_repeat times and waits until the dispatcher has handled them all.
    double secondsFor(const QByteArray& i_frame, int i_repeat) {
        int handled = 0;
        QMetaObject::Connection c =
            QObject::connect(&m_server, &Server::AdminMessage, [&handled] { ++handled; });
        // A small marker sent behind every measured frame. TCP keeps the order, so once its
        // AdminMessage signal arrives, the frame ahead of it has been through the dispatcher. The
        // marker's own cost is part of the measured time.
        MemStream sync;
        sync.Write(static_cast<quint32>(SM_ADMIN_MESSAGE));
        sync.Write(QString("sync"));
        const QByteArray syncFrame = Framed(sync);
        QElapsedTimer timer;
        timer.start();
        // One frame is in flight at a time: round 0 waits for handled to reach 1, round 1 for 2,
        // and so on.
        for (int i = 0; i < i_repeat; ++i) {
            mp_peer->write(i_frame);
            mp_peer->write(syncFrame);
            waitFor([&] { return handled > i; }, 60000);
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        // The handler refers to the local counter, so it must be gone before this function
        // returns.
        QObject::disconnect(c);
        return seconds;
    }

    // 100,000 private lines in one write: the whole burst's time and the longest turn of the loop.
    void privateBurst(int i_count) {
        int handled = 0;
        QMetaObject::Connection c =
            QObject::connect(&m_server, &Server::PrivateChat, [&handled] { ++handled; });
        // The whole burst is assembled before the meter starts, which keeps the cost of building
        // it out of the figures.
        QByteArray burst;
        for (int i = 0; i < i_count; ++i) {
            MemStream message;
            message.Write(static_cast<quint32>(SM_MESSAGE_USER));
            message.Write(static_cast<quint32>(i + 1));
            message.Write(static_cast<quint32>(1700000000));
            message.Write(QString("flooder"));
            message.Write(QString("line %1").arg(i));
            message.Write(static_cast<quint8>(0));
            burst += Framed(message);
        }
        TurnMeter turns;
        turns.Start();
        mp_peer->write(burst);
        waitFor([&] { return handled >= i_count; }, 120000);
        turns.Stop();
        QObject::disconnect(c);
        std::printf("server_private_burst_%d: %.0f ms for the burst\n", i_count, turns.Elapsed());
        turns.Print(QString("server_private_burst_%1").arg(i_count).toUtf8().constData(), 250);
    }

private:
    // Tests the condition before the time limit, so one that already holds returns true without
    // running any events. The 5 ms bounds a pass over pending events but can't interrupt a
    // handler, so a wait may overrun its limit.
    bool waitFor(const std::function<bool()>& i_done, int i_ms = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!i_done()) {
            if (timer.elapsed() > i_ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    QTcpServer m_listener;
    // Null until the client connects. The socket is a child of m_listener, which deletes it, so it
    // must not be deleted here.
    QTcpSocket* mp_peer = nullptr;
    Server m_server;
};

// Parsing uses up a stream, so each round gets a fresh one; that copy is inside the measured time.
double BaselineSeconds(const MemStream& i_message, void (*i_parse)(MemStream&), int i_repeat) {
    const QByteArray bytes(i_message.GetBuffer(), i_message.GetWriteIndex());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < i_repeat; ++i) {
        MemStream copy;
        copy.WriteBuffer(bytes.constData(), static_cast<unsigned long>(bytes.size()));
        i_parse(copy);
    }
    return timer.nsecsElapsed() / 1e9;
}

// Both ratios express server time over baseline time, so above 1 the server path is slower. With
// 20 repeats of 10,000 entries in 0.5 s against 0.1 s, it prints 40 and 200 messages/s, 2.5 and
// 0.5 us per entry, and 5.00 twice.
void Report(const char* i_name, int i_entries, int i_repeat, double i_seconds, double i_baseline) {
    const double rate = i_repeat / i_seconds;
    const double baseRate = i_repeat / i_baseline;
    std::printf("%s: %.1f messages/s (baseline %.1f messages/s, ratio %.2f x)\n", i_name, rate, baseRate,
                baseRate / rate);
    const double perEntry = i_seconds * 1e6 / (static_cast<double>(i_repeat) * i_entries);
    const double basePerEntry = i_baseline * 1e6 / (static_cast<double>(i_repeat) * i_entries);
    std::printf("%s_per_entry: %.3f us (baseline %.3f us, ratio %.2f x)\n", i_name, perEntry, basePerEntry,
                perEntry / basePerEntry);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    qputenv("BRINDLEX_SERVER_HOST", "127.0.0.1");
    ApplicationData::CreateApplicationData();
    Bench bench;
    // The schema of the server connection, declared by the one Server as the client does.
    gp_server->CreateData();
    if (!bench.connect()) {
        std::fprintf(stderr, "could not log in to the local listener\n");
        return 1;
    }

    // Pairs each builder with the baseline that reads its layout, so a change to one message
    // format needs both functions changed.
    const struct {
        const char* name;
        int entries;
        int repeat;
        MemStream (*build)(int);
        void (*baseline)(MemStream&);
    } scenarios[] = {
        {"room_join_10000_users", 10000, 20, JoinMessage, BaselineJoin},
        {"room_list_5000_rooms", 5000, 40, RoomListMessage, BaselineRoomList},
        {"privileged_list_50000_names", 50000, 10, PrivilegedMessage, BaselinePrivileged},
    };
    for (const auto& scenario : scenarios) {
        MemStream message = scenario.build(scenario.entries);
        const QByteArray frame = Framed(message);
        // The room list is taken whole only after a request; every round asks again.
        if (scenario.build == RoomListMessage)
            SetGlobal("accept_room_list", "yes");
        bench.secondsFor(frame, 1); // first round creates the items
        double seconds = 0;
        if (scenario.build == RoomListMessage) {
            for (int i = 0; i < scenario.repeat; ++i) {
                // Set outside the measured time, because secondsFor starts its timer only after it
                // is called. This is why the rounds are run singly and their times added up.
                SetGlobal("accept_room_list", "yes");
                seconds += bench.secondsFor(frame, 1);
            }
        } else {
            seconds = bench.secondsFor(frame, scenario.repeat);
        }
        // Uses the unframed message, since the baselines begin at the code and not at a length.
        // The repeat count matches the server run because Report divides both times by it.
        const double baseline = BaselineSeconds(message, scenario.baseline, scenario.repeat);
        Report(scenario.name, scenario.entries, scenario.repeat, seconds, baseline);
    }
    bench.privateBurst(100000);
    std::printf("peak_memory: %ld kB\n", PeakKilobytes());
    return 0;
}
