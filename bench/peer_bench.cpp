// Peer framing and connection set-up, each figure beside a bare baseline.
#include "bench/BenchMemory.h"
#include "peer/Obfuscation.h"
#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessageDecoders.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "tests/support/FreePorts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFrameBytes = 10 * 1024 * 1024;
constexpr int kFrames = 20;
constexpr int kSetupSizes[] = {2000, 8000};
// Connections the client may have open beyond those the server has taken in. Without a bound the
// client outruns the server, the listen backlog (50) overflows and a dropped handshake stalls the
// client for a second-long retransmission: the figure then counts those stalls, not the work. The
// bound also stays below the messenger's limit of sockets per address that have not introduced
// themselves, beyond which it refuses connections.
constexpr int kSetupWindow = 16;
// A round that has not finished by then has lost connections; it is reported, not waited for.
constexpr qint64 kSetupDeadlineMs = 300000;

void Line(const char* i_name, double i_value, const char* i_unit, const char* i_baseName, double i_base) {
    std::printf("%s: %.1f %s (%s %.1f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_baseName, i_base,
                i_unit, i_base > 0 ? i_value / i_base : 0.0);
}

double MegabytesPerSecond(qint64 i_bytes, qint64 i_nanoseconds) {
    return i_nanoseconds > 0 ? (double(i_bytes) / (1024.0 * 1024.0)) / (double(i_nanoseconds) / 1e9) : 0.0;
}

qint64 Time(const std::function<void()>& i_work, int i_repeat) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < i_repeat; ++i)
        i_work();
    return timer.nsecsElapsed();
}

QByteArray U32(quint32 i_value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(i_value, reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

QByteArray Frame(const QByteArray& i_body, bool i_obfuscated) {
    QByteArray frame = U32(static_cast<quint32>(i_body.size())) + i_body;
    if (!i_obfuscated)
        return frame;
    const quint32 key = NewObfuscationKey();
    MaskBytes(frame.data(), frame.size(), key);
    return U32(key) + frame;
}

// Writes the bytes from a thread of its own with the blocking calls, so the event loop of the
// main thread only reads.
std::thread Writer(quint16 i_port, QByteArray i_bytes) {
    return std::thread([i_port, i_bytes] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, i_port);
        if (!socket.waitForConnected(5000))
            return;
        qint64 offset = 0;
        while (offset < i_bytes.size()) {
            const qint64 n = socket.write(i_bytes.constData() + offset,
                                          std::min<qint64>(1 << 20, i_bytes.size() - offset));
            if (n < 0)
                return;
            offset += n;
            socket.waitForBytesWritten(5000);
        }
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
        }
        socket.waitForDisconnected(30000);
    });
}

void RunUntil(const std::function<bool()>& i_done) {
    while (!i_done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// RunUntil with a deadline: false when it passed first.
bool RunUntilOr(const std::function<bool()>& i_done, qint64 i_deadlineMs) {
    QElapsedTimer timer;
    timer.start();
    while (!i_done()) {
        if (timer.elapsed() > i_deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Deletes the sockets scheduled for deletion, so their descriptors are free for the next round.
void DeleteLater() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens i_count connections from a thread of its own, each sending a peer init of a user of its
// own, never more than kSetupWindow ahead of i_progress; holds them open until i_stop.
std::thread Clients(quint16 i_port, int i_count, const std::atomic<int>& i_progress,
                    const std::atomic<bool>& i_stop) {
    return std::thread([i_port, i_count, &i_progress, &i_stop] {
        std::vector<QTcpSocket*> sockets;
        sockets.reserve(static_cast<std::size_t>(i_count));
        for (int i = 0; i < i_count; ++i) {
            while (i - i_progress.load() > kSetupWindow && !i_stop)
                std::this_thread::yield();
            QTcpSocket* socket = new QTcpSocket;
            socket->connectToHost(QHostAddress::LocalHost, i_port);
            if (socket->waitForConnected(5000)) {
                const QByteArray name = "user" + QByteArray::number(i);
                socket->write(
                    Frame(QByteArray("\x01", 1) + U32(name.size()) + name + U32(1) + "P" + U32(0), false));
                socket->waitForBytesWritten(5000);
            }
            sockets.push_back(socket);
        }
        while (!i_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (QTcpSocket* socket : sockets) {
            socket->abort();
            delete socket;
        }
    });
}

} // namespace

// Decoding a legitimate share list of a million files: its sizes and the memory it takes.
bool ShareListDecode();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ApplicationData::CreateApplicationData();
    Server server;
    server.CreateData();
    SetGlobal("username", "me");
    const int port = FreePortPair();
    SetGlobal("listening_port", Value(port));
    SetGlobal("obfuscated_listening_port", Value(port + 1));
    PeerMessenger messenger;
    messenger.OnDataLoaded();
    if (messenger.ListeningPort() == 0 || messenger.ObfuscatedListeningPort() == 0) {
        std::fprintf(stderr, "could not listen on both peer ports (%d, %d), run again\n", port, port + 1);
        return 1;
    }

    // "--setup-only [sizes...]" leaves out the framing and reader figures, for profiling the
    // set-up at the given numbers of connections.
    const bool setupOnly = argc > 1 && std::strcmp(argv[1], "--setup-only") == 0;
    std::vector<int> setupSizes(std::begin(kSetupSizes), std::end(kSetupSizes));
    if (setupOnly && argc > 2) {
        setupSizes.clear();
        for (int n = 2; n < argc; ++n)
            setupSizes.push_back(std::max(1, std::atoi(argv[n])));
    }
    if (!setupOnly) {
        // Framing in memory: what a send does to a 10 MB body, beside copying it.
        {
            QByteArray body(kFrameBytes, '\x42');
            QByteArray target(kFrameBytes + 8, '\0');
            MemStream frame;
            frame.Write(static_cast<unsigned int>(kFrameBytes));
            frame.WriteBuffer(body.constData(), kFrameBytes);
            // The baseline copies into storage that is already there; the framing makes its own.
            const qint64 copy =
                Time([&] { std::memcpy(target.data(), body.constData(), kFrameBytes); }, kFrames);
            const qint64 plain = Time([&] { Frame(body, false); }, kFrames);
            const qint64 masked = Time([&] { Obfuscate(frame, 0x9E3779B9u); }, kFrames);
            const qint64 unmasked =
                Time([&] { Deobfuscate(body.constData(), kFrameBytes, 0x12345678); }, kFrames);
            const double base = MegabytesPerSecond(qint64(kFrameBytes) * kFrames, copy);
            Line("frame_plain_10MB", MegabytesPerSecond(qint64(kFrameBytes) * kFrames, plain), "MB/s",
                 "memcpy", base);
            Line("frame_obfuscated_10MB", MegabytesPerSecond(qint64(kFrameBytes) * kFrames, masked), "MB/s",
                 "memcpy", base);
            Line("unmask_10MB", MegabytesPerSecond(qint64(kFrameBytes) * kFrames, unmasked), "MB/s", "memcpy",
                 base);
        }

        // The reader: 10 MB frames over loopback into a messaging connection, beside a bare socket
        // that reads the same bytes and throws them away.
        double bareRead = 0;
        {
            QByteArray stream;
            for (int i = 0; i < kFrames; ++i)
                stream += Frame(U32(15) + QByteArray(kFrameBytes - 4, '\x01'), false);
            QTcpServer bare;
            bare.listen(QHostAddress::LocalHost, 0);
            qint64 got = 0;
            QTcpSocket* accepted = nullptr;
            QObject::connect(&bare, &QTcpServer::newConnection, [&] {
                accepted = bare.nextPendingConnection();
                QObject::connect(accepted, &QTcpSocket::readyRead,
                                 [&] { got += accepted->readAll().size(); });
            });
            QElapsedTimer timer;
            timer.start();
            std::thread writer = Writer(bare.serverPort(), stream);
            RunUntil([&] { return got >= stream.size(); });
            bareRead = MegabytesPerSecond(stream.size(), timer.nsecsElapsed());
            accepted->close();
            writer.join();
        }
        for (bool obfuscated : {false, true}) {
            QByteArray stream =
                Frame(QByteArray("\x01", 1) + U32(3) + "src" + U32(1) + "P" + U32(0), obfuscated);
            for (int i = 0; i < kFrames; ++i)
                stream += Frame(U32(15) + QByteArray(kFrameBytes - 4, '\x01'), obfuscated);
            int delivered = 0;
            QMetaObject::Connection counting =
                QObject::connect(&messenger, &PeerMessenger::UserInfoRequested, [&] { ++delivered; });
            QElapsedTimer timer;
            timer.start();
            std::thread writer =
                Writer(obfuscated ? messenger.ObfuscatedListeningPort() : messenger.ListeningPort(), stream);
            RunUntil([&] { return delivered >= kFrames; });
            const double rate = MegabytesPerSecond(stream.size(), timer.nsecsElapsed());
            QObject::disconnect(counting);
            for (Item socket : g("peer_socket"))
                socket.asPtr<QTcpSocket>()->close();
            writer.join();
            Line(obfuscated ? "reader_obfuscated_10MB_frames" : "reader_plain_10MB_frames", rate, "MB/s",
                 "bare loopback read", bareRead);
        }
        RunUntil([] { return d["peer_socket"]->itemCount() == 0; });
    }

    // Connection set-up: inbound connections, each with its peer init, until every one is a
    // messaging connection; beside a bare server that accepts and reads the same bytes. Both
    // sides of each size use the same paced client.
    bool complete = true;
    for (int connections : setupSizes) {
        std::atomic<int> bareDone{0};
        double bareRate = 0;
        {
            QTcpServer bare;
            bare.listen(QHostAddress::LocalHost, 0);
            QObject::connect(&bare, &QTcpServer::newConnection, [&] {
                while (QTcpSocket* socket = bare.nextPendingConnection())
                    QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
                        if (socket->bytesAvailable() > 0 && socket->readAll().size() > 0)
                            ++bareDone;
                    });
            });
            std::atomic<bool> stop{false};
            QElapsedTimer timer;
            timer.start();
            std::thread writer = Clients(bare.serverPort(), connections, bareDone, stop);
            complete = RunUntilOr([&] { return bareDone >= connections; }, kSetupDeadlineMs) && complete;
            bareRate = bareDone / (double(timer.nsecsElapsed()) / 1e9);
            stop = true;
            writer.join();
        }
        DeleteLater();

        std::atomic<int> established{0};
        std::atomic<bool> stop{false};
        QElapsedTimer timer;
        timer.start();
        std::thread writer = Clients(messenger.ListeningPort(), connections, established, stop);
        complete = RunUntilOr(
                       [&] {
                           established = static_cast<int>(d["peer_socket"]->itemCount());
                           return established >= connections;
                       },
                       kSetupDeadlineMs) &&
                   complete;
        const double rate = established / (double(timer.nsecsElapsed()) / 1e9);
        stop = true;
        writer.join();
        RunUntilOr(
            [] { return d["peer_socket"]->itemCount() == 0 && d["uninitialized_socket"]->itemCount() == 0; },
            kSetupDeadlineMs);
        DeleteLater();
        const std::string name = "inbound_setup_" + std::to_string(connections);
        Line(name.c_str(), rate, "connections/s", "bare accept and read", bareRate);
    }
    if (!complete)
        std::fprintf(stderr, "some connections were not set up in time: the figures above are partial\n");

    complete = ShareListDecode() && complete;

    std::printf("peak memory: %ld KB\n", PeakKilobytes());
    return complete ? 0 : 1;
}

// ---- Decoding a share list ----

bool ShareListDecode() {
    // A million files in 10,000 folders, named as a music collection is, three attributes each.
    constexpr int kFolders = 10000;
    constexpr int kFilesPerFolder = 100;
    MemStream plain;
    {
        FileInfoMap share;
        for (int f = 0; f < kFolders; ++f) {
            const std::string folder =
                "@@music\\Artist " + std::to_string(f / 10) + "\\Album " + std::to_string(f);
            FileInfoSet& files = share[folder];
            for (int i = 0; i < kFilesPerFolder; ++i) {
                FileInfo file;
                file.name =
                    folder + "\\" + std::to_string(i) + " - Track title number " + std::to_string(i) + ".mp3";
                file.size = 3000000 + (static_cast<qint64>(f) * kFilesPerFolder + i) * 7919 % 9000000;
                file.attributes.attributes = {{AttributeMap::Bitrate, 192 + i % 128},
                                              {AttributeMap::Duration, 120 + (f + i) % 400},
                                              {AttributeMap::BitrateMode, i % 2}};
                files.insert(file);
            }
        }
        plain.Write(share);
        plain.Write(AttributeTranslationTable());
        plain.Write(FileInfoMap());
    }
    MemStream message = CompressedMessage(PM_SHARED_FILE_LIST, plain.GetBuffer(), plain.GetWriteIndex());
    const double plainMiB = plain.GetWriteIndex() / 1048576.0;
    plain = MemStream();
    quint32 code = 0;
    message.Read(code);
    const double compressedMiB = message.GetPendingReadLength() / 1048576.0;

    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKilobytes("VmHWM");
    QElapsedTimer timer;
    timer.start();
    SharedFileList decoded;
    const DecodeResult result = DecodeSharedFileList(message, decoded);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long peak = StatusKilobytes("VmHWM");
    qint64 budgeted = 0;
    std::size_t files = 0;
    for (const auto& folder : decoded.share)
        for (const FileInfo& file : folder.second) {
            budgeted += FileInfoMemory(file);
            ++files;
        }

    const double budgetMiB = kShareListDecodeBudget / 1048576.0;
    const double frameMiB = PeerMessenger::kMaxMessageLength / 1048576.0;
    Line("share_list_1m_compressed", compressedMiB, "MiB", "frame limit", frameMiB);
    Line("share_list_1m_plain", plainMiB, "MiB", "inflate limit", kMaxInflatedBytes / 1048576.0);
    Line("share_list_1m_decode_peak", (peak - before) / 1024.0, "MiB", "decode budget", budgetMiB);
    Line("share_list_1m_budgeted", budgeted / 1048576.0, "MiB", "decode budget", budgetMiB);
    std::printf("share_list_1m_decode_time: %.2f s\n", seconds);
    if (result != DecodeResult::Decoded || files != static_cast<std::size_t>(kFolders) * kFilesPerFolder) {
        std::fprintf(stderr, "the share list of a million files did not decode (%zu files)\n", files);
        return false;
    }
    return true;
}
