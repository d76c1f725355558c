// The upload side:
//  - admitting 1,000, 3,000 and 10,000 queue requests from 100 users of one priority, with the one
//    slot busy, so every admission's StartNewUploads finds nothing to start; per request, the larger
//    runs beside the 1,000 one (near 1 x means flat cost) and beside a bare sorted insert;
//  - one StartNewUploads with the slot busy at each size, the larger beside the smaller;
//  - one user asking for 1,000 and 10,000 files with the megabyte limit on;
//  - the same admissions with the users in ten groups of rising priority, so most new entries go
//    ahead of others and the line is numbered again, at 1,000, 3,000 and 10,000, each beside the
//    1,000 figure (the numbers are written out inside the timed burst, and checked after it), and
//    at 1,000 and 3,000 with the event loop turning after every request;
//  - place-in-line requests (message 51) over loopback to the real messenger, one per queued file:
//    2,000 from 20 users and 10,000 from 100 users, each user on a connection of its own, timed
//    from the first request written to the last answer (message 44) read; per request, the
//    larger beside the smaller (near 1 x means linear in the requests);
//  - one upload of a 1 GiB file over loopback to a bare reader in this process, beside a raw copy of
//    the same file to the same kind of reader with 64 KiB writes, each written once the previous
//    one has left.
//   upload_bench [queue (the queue figures only) | file folder, default /tmp]

#include "bench/BenchMemory.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "transfers/UploadTask.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kUsers = 100;
constexpr qint64 kFileSize = 1LL << 30;
constexpr qint64 kChunk = 65536;

double Ms(const QElapsedTimer& i_timer) {
    return static_cast<double>(i_timer.nsecsElapsed()) / 1e6;
}

void Line(const char* i_name, double i_value, const char* i_unit, const char* i_baseName, double i_base) {
    std::printf("%s: %.3f %s (baseline %s %.3f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_baseName,
                i_base, i_unit, i_base > 0 ? i_value / i_base : 0.0);
}

QString UserName(int i_user) {
    return QString("user%1").arg(i_user, 3, 10, QChar('0'));
}

// A fresh store with the schema of the client, a public share of i_files indexed files (sizes only)
// and the manager; one upload already takes the one slot.
struct Queue {
    std::unique_ptr<SharedFoldersManager> shares;
    std::unique_ptr<TransferQueueManager> manager;
    QStringList files;

    void build(int i_files, bool i_mixedPriority) {
        manager.reset();
        shares.reset();
        d.removeAllItems();
        shares = std::make_unique<SharedFoldersManager>();
        manager = std::make_unique<TransferQueueManager>();
        manager->OnDataLoaded();
        SetGlobal("immediately_upload_small_files_enabled", Value("no"));
        Item root = d["shared_folder"]->item(Value("/bench/share"));
        root += d["shared_public"]->globalItem();
        Item folder = d["shared_file_folder"]->item(Value("/bench/share/music"));
        folder += root;
        files.clear();
        for (int n = 0; n < i_files; ++n) {
            Item file = d["shared_file"]->newItem();
            const QString name = QString("track %1.mp3").arg(n, 5, 10, QChar('0'));
            file += d["shared_file_name"]->item(Value(name));
            file += d["shared_file_size"]->item(Value(static_cast<long long>(4000000 + n)));
            folder += file;
            files << "/bench/share/music/" + name;
        }
        for (int user = 0; user < kUsers; ++user) {
            Item item = d["user"]->item(Value(UserName(user)));
            item += d["is_online"]->globalItem();
            if (i_mixedPriority) {
                Item listed = d["in_user_list"]->item(Value(UserName(user)));
                item += listed;
                Item group = d["user_list_group"]->item(Value(QString("group%1").arg(user % 10)));
                group.disconnect("group_download_priority");
                group += d["group_download_priority"]->item(Value(QString::number(user % 10)));
                listed += group;
            }
        }
        // The busy slot: an active upload of someone else.
        Item busy = d["upload_entry"]->newItem();
        busy += d["user"]->item(Value("busy"));
        busy += d["upload_entry_status"]->item(Value("uploading"));
    }

    // Each user asks for its share of the files in turn: request n comes from user n % 100, or
    // every request from user000 when i_oneUser. The event loop turns once at the end, inside the
    // time, so whatever the burst left to write is written and counted.
    double admit(bool i_oneUser = false, bool i_turnEach = false) {
        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < files.size(); ++n) {
            manager->OnQueueUploadRequested(UserName(i_oneUser ? 0 : n % kUsers), files.at(n));
            if (i_turnEach)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        return Ms(timer);
    }

    // Every queued entry holds a number of its own, 1 to the count, as stored.
    bool numbersWritten() const {
        std::set<qint64> numbers;
        for (const Item& entry : d["upload_entry"]->items()) {
            const Item number = entry.hasItem("effective_upload_order");
            if (entry.hasItem("upload_entry_status").asString() == "queued" && number.isNotNull())
                numbers.insert(number.asString().toLongLong());
        }
        return static_cast<int>(numbers.size()) == files.size() && *numbers.begin() == 1 &&
               *numbers.rbegin() == files.size();
    }

    // Slots free, but every queued user has an upload running: nothing can start.
    double startAllUsersBusy() {
        SetGlobal("upload_slots", Value("1000"));
        for (int user = 0; user < kUsers; ++user) {
            Item running = d["upload_entry"]->newItem();
            running += d["user"]->item(Value(UserName(user)));
            running += d["upload_entry_status"]->item(Value("uploading"));
        }
        return startNothing();
    }

    double startNothing() {
        QElapsedTimer timer;
        timer.start();
        constexpr int kCalls = 100;
        for (int n = 0; n < kCalls; ++n)
            manager->StartNewUploads();
        return Ms(timer) / kCalls;
    }
};

QByteArray U32(quint32 i_value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(i_value, reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

QByteArray Text(const QString& i_text) {
    const QByteArray bytes = i_text.toUtf8();
    return U32(static_cast<quint32>(bytes.size())) + bytes;
}

QByteArray Frame(const QByteArray& i_body) {
    return U32(static_cast<quint32>(i_body.size())) + i_body;
}

// i_users peers, each on a messaging connection of its own to the real messenger, queue
// i_requests files between them (untimed), then ask each file's place in line; the time from the
// first place request written to the last answer read, or -1 when not all were answered.
double PlaceInLineFlood(int i_requests, int i_users, int& o_answered) {
    o_answered = 0;
    d.removeAllItems();
    auto messenger = std::make_unique<PeerMessenger>();
    messenger->OnDataLoaded();
    auto shares = std::make_unique<SharedFoldersManager>();
    auto manager = std::make_unique<TransferQueueManager>();
    manager->OnDataLoaded();
    SetGlobal("immediately_upload_small_files_enabled", Value("no"));
    SetGlobal("max_queued_uploads_per_user_enabled", Value("no"));
    SetGlobal("max_queued_mb_per_user_enabled", Value("no"));
    Item root = d["shared_folder"]->item(Value("/bench/share"));
    root += d["shared_public"]->globalItem();
    Item folder = d["shared_file_folder"]->item(Value("/bench/share/music"));
    folder += root;
    QStringList files;
    for (int n = 0; n < i_requests; ++n) {
        Item file = d["shared_file"]->newItem();
        const QString name = QString("track %1.mp3").arg(n, 5, 10, QChar('0'));
        file += d["shared_file_name"]->item(Value(name));
        file += d["shared_file_size"]->item(Value(static_cast<long long>(4000000 + n)));
        folder += file;
        files << "/bench/share/music/" + name;
    }

    struct Peer {
        std::unique_ptr<QTcpSocket> socket;
        QByteArray pending;
    };
    std::vector<Peer> peers(static_cast<std::size_t>(i_users));
    int answers = 0;
    const auto waitFor = [](const std::function<bool()>& i_done) {
        QElapsedTimer limit;
        limit.start();
        while (!i_done() && limit.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return i_done();
    };
    for (int user = 0; user < i_users; ++user) {
        // One address may hold only a few connections that have not introduced themselves.
        if (user % 10 == 0 &&
            !waitFor([&] { return static_cast<int>(d["peer_socket"]->itemCount()) == user; }))
            return -1;
        Peer& peer = peers[static_cast<std::size_t>(user)];
        peer.socket = std::make_unique<QTcpSocket>();
        QTcpSocket* socket = peer.socket.get();
        QObject::connect(socket, &QTcpSocket::readyRead, [&peer, &answers] {
            peer.pending += peer.socket->readAll();
            while (peer.pending.size() >= 8) {
                const quint32 length = qFromLittleEndian<quint32>(peer.pending.constData());
                if (static_cast<quint32>(peer.pending.size()) < 4 + length)
                    break;
                if (qFromLittleEndian<quint32>(peer.pending.constData() + 4) == 44)
                    ++answers;
                peer.pending.remove(0, static_cast<int>(length) + 4);
            }
        });
        socket->connectToHost(QHostAddress::LocalHost, messenger->ListeningPort());
        if (!socket->waitForConnected(10000))
            return -1;
        socket->write(Frame(QByteArray("\x01", 1) + Text(UserName(user)) + Text("P") + U32(0)));
    }
    if (!waitFor([&] { return static_cast<int>(d["peer_socket"]->itemCount()) == i_users; }))
        return -1;
    for (int n = 0; n < i_requests; ++n)
        peers[static_cast<std::size_t>(n % i_users)].socket->write(Frame(U32(43) + Text(files.at(n))));
    if (!waitFor([&] { return manager->queuedUploadCount() == i_requests; }))
        return -1;

    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < i_requests; ++n)
        peers[static_cast<std::size_t>(n % i_users)].socket->write(Frame(U32(51) + Text(files.at(n))));
    const bool all = waitFor([&] { return answers >= i_requests; });
    const double ms = Ms(timer);
    o_answered = answers;
    peers.clear();
    manager.reset();
    shares.reset();
    messenger.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return all ? ms : -1;
}

// Reads and drops whatever arrives until the sender closes, as a downloader that only counts.
struct BareReader {
    QTcpServer listener;
    QPointer<QTcpSocket> socket;
    qint64 received = 0;
    std::vector<char> buffer = std::vector<char>(1 << 20);

    bool connectPair(QTcpSocket& io_sender) {
        if (!listener.listen(QHostAddress::LocalHost))
            return false;
        io_sender.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        if (!io_sender.waitForConnected(10000) || !listener.waitForNewConnection(10000))
            return false;
        socket = listener.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [this] {
            qint64 n = 0;
            while ((n = socket->read(buffer.data(), static_cast<qint64>(buffer.size()))) > 0)
                received += n;
        });
        return true;
    }
};

// One run of the task over a fresh pair; the downloader asks from offset 0 and closes at the end.
double UploadOnce(const QString& i_path, bool& o_complete) {
    BareReader reader;
    auto* sender = new QTcpSocket;
    if (!reader.connectPair(*sender))
        return -1;
    QEventLoop loop;
    auto* task = new UploadTask(sender, i_path, 1);
    o_complete = false;
    QObject::connect(task, &UploadTask::uploadComplete, &loop, [&] {
        o_complete = true;
        loop.quit();
    });
    QObject::connect(task, &UploadTask::uploadError, &loop, [&](QString i_reason) {
        std::printf("upload error: %s\n", qPrintable(i_reason));
        loop.quit();
    });
    QObject::connect(reader.socket, &QTcpSocket::readyRead, &loop, [&] {
        if (reader.received == 4 + kFileSize)
            reader.socket->disconnectFromHost();
    });
    QElapsedTimer timer;
    timer.start();
    task->start();
    char offset[8] = {};
    reader.socket->write(offset, sizeof offset);
    loop.exec();
    const double ms = Ms(timer);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return reader.received == 4 + kFileSize ? ms : -1;
}

// The same bytes with nothing of the task: 64 KiB reads written whenever the socket is empty.
double RawCopyOnce(const QString& i_path) {
    BareReader reader;
    QTcpSocket sender;
    QFile file(i_path);
    if (!reader.connectPair(sender) || !file.open(QIODevice::ReadOnly))
        return -1;
    std::vector<char> chunk(kChunk);
    qint64 sent = 0;
    QEventLoop loop;
    auto pass = [&] {
        if (sender.bytesToWrite() > 0 || sent == kFileSize)
            return;
        const qint64 n = file.read(chunk.data(), qMin(kChunk, kFileSize - sent));
        sender.write(chunk.data(), n);
        sent += n;
    };
    QObject::connect(&sender, &QTcpSocket::bytesWritten, &loop, pass);
    QObject::connect(reader.socket, &QTcpSocket::readyRead, &loop, [&] {
        if (reader.received == kFileSize)
            loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    pass();
    loop.exec();
    return reader.received == kFileSize ? Ms(timer) : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ApplicationData::CreateApplicationData();
    {
        Server schemaOwner;
        schemaOwner.CreateData();
    }

    // The bare cost of keeping a line: one insert into a sorted container per request.
    const auto bareInsertUs = [](int i_count) {
        std::set<std::pair<qint64, int>> line;
        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < i_count; ++n)
            line.insert({(static_cast<qint64>(n) * 7919) % i_count, n});
        return Ms(timer) * 1000 / i_count;
    };

    Queue queue;
    const int sizes[3] = {1000, 3000, 10000};
    double admitUs[3] = {};
    double startUs[3] = {};
    double startFreeUs[3] = {};
    for (int i = 0; i < 3; ++i) {
        queue.build(sizes[i], false);
        admitUs[i] = queue.admit() * 1000 / sizes[i];
        startUs[i] = queue.startNothing() * 1000;
        startFreeUs[i] = queue.startAllUsersBusy() * 1000;
        std::printf("admit_%d: %.3f us per request, %d queued\n", sizes[i], admitUs[i],
                    queue.manager->queuedUploadCount());
    }
    for (int i = 1; i < 3; ++i) {
        const QByteArray name = "admit_" + QByteArray::number(sizes[i]) + "_per_request";
        Line(name.constData(), admitUs[i], "us", "admit_1000_per_request", admitUs[0]);
        Line(name.constData(), admitUs[i], "us", "bare_sorted_insert", bareInsertUs(sizes[i]));
    }
    for (int i = 1; i < 3; ++i) {
        const QByteArray name = "start_new_uploads_" + QByteArray::number(sizes[i]) + "_busy";
        Line(name.constData(), startUs[i], "us", "start_new_uploads_1000_busy", startUs[0]);
        const QByteArray free = "start_new_uploads_" + QByteArray::number(sizes[i]) + "_free_users_busy";
        Line(free.constData(), startFreeUs[i], "us", "start_new_uploads_1000_free_users_busy",
             startFreeUs[0]);
    }

    // One user asks for 10,000 files with the megabyte limit on (high enough to admit them all).
    {
        const auto limits = [] {
            SetGlobal("max_queued_uploads_per_user_enabled", Value("no"));
            SetGlobal("max_queued_mb_per_user_enabled", Value("yes"));
            SetGlobal("max_queued_mb_per_user", Value("100000000"));
        };
        queue.build(1000, false);
        limits();
        const double oneThousand = queue.admit(true) * 1000 / 1000;
        queue.build(10000, false);
        limits();
        const double tenThousand = queue.admit(true) * 1000 / 10000;
        std::printf("one_user_mb_limit_10000: %d queued\n", queue.manager->queuedUploadCount());
        Line("admit_one_user_mb_limit_10000_per_request", tenThousand, "us",
             "admit_one_user_mb_limit_1000_per_request", oneThousand);
        Line("admit_one_user_mb_limit_10000_per_request", tenThousand, "us", "bare_sorted_insert",
             bareInsertUs(10000));
    }

    double mixedUs[3] = {};
    for (int i = 0; i < 3; ++i) {
        queue.build(sizes[i], true);
        mixedUs[i] = queue.admit() * 1000 / sizes[i];
        std::printf("admit_mixed_priority_%d: %.3f us per request, %d queued, numbers %s\n", sizes[i],
                    mixedUs[i], queue.manager->queuedUploadCount(),
                    queue.numbersWritten() ? "written" : "NOT WRITTEN");
    }
    for (int i = 1; i < 3; ++i) {
        const QByteArray name = "admit_mixed_priority_" + QByteArray::number(sizes[i]) + "_per_request";
        Line(name.constData(), mixedUs[i], "us", "admit_mixed_priority_1000_per_request", mixedUs[0]);
        Line(name.constData(), mixedUs[i], "us", "bare_sorted_insert", bareInsertUs(sizes[i]));
    }
    // The same with the event loop turning after every request, so that each front insert's
    // renumbering is written before the next request (kept small: that writing grows with the line).
    {
        double turnUs[2] = {};
        for (int i = 0; i < 2; ++i) {
            queue.build(sizes[i], true);
            turnUs[i] = queue.admit(false, true) * 1000 / sizes[i];
        }
        Line("admit_mixed_priority_3000_turn_each_per_request", turnUs[1], "us",
             "admit_mixed_priority_1000_turn_each_per_request", turnUs[0]);
    }
    // The flood of place-in-line requests over loopback, each answered.
    {
        queue.manager.reset();
        queue.shares.reset();
        int smallAnswered = 0;
        int largeAnswered = 0;
        const double small = PlaceInLineFlood(2000, 20, smallAnswered);
        const double large = PlaceInLineFlood(10000, 100, largeAnswered);
        std::printf("place_in_line_2000_from_20: %.1f ms, %d of 2000 answered\n", small, smallAnswered);
        std::printf("place_in_line_10000_from_100: %.1f ms, %d of 10000 answered\n", large, largeAnswered);
        if (small > 0 && large > 0)
            Line("place_in_line_10000_from_100_per_request", large * 1000 / 10000, "us",
                 "place_in_line_2000_from_20_per_request", small * 1000 / 2000);
    }
    // The task reads the limits from the manager; none is set.
    queue.build(0, false);

    if (argc > 1 && QByteArray(argv[1]) == "queue")
        return 0;
    const QString parent = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("/tmp");
    QTemporaryDir dir(parent + "/upload_bench-XXXXXX");
    const QString path = dir.path() + "/one.bin";
    {
        QFile file(path);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || !file.resize(kFileSize)) {
            std::printf("cannot make the 1 GiB file under %s\n", qPrintable(parent));
            return 1;
        }
    }
    // Alternating runs, the best of each: the first run of either pays for warming up.
    bool complete = true;
    double rawMs = 0;
    double taskMs = 0;
    for (int run = 0; run < 3; ++run) {
        const double raw = RawCopyOnce(path);
        bool done = false;
        const double task = UploadOnce(path, done);
        std::printf("run %d: raw copy %.1f ms, upload task %.1f ms\n", run, raw, task);
        complete = complete && done;
        rawMs = run == 0 || (raw > 0 && raw < rawMs) ? raw : rawMs;
        taskMs = run == 0 || (task > 0 && task < taskMs) ? task : taskMs;
    }
    const double mib = static_cast<double>(kFileSize) / (1 << 20);
    if (rawMs <= 0 || taskMs <= 0 || !complete) {
        std::printf("upload_1gib: failed (raw %.1f ms, task %.1f ms, complete %d)\n", rawMs, taskMs,
                    complete);
        return 1;
    }
    Line("upload_1gib_throughput", mib / (taskMs / 1000), "MiB/s", "raw_copy_64k", mib / (rawMs / 1000));
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return 0;
}
