// Peer framing and connection set-up, each figure beside a bare baseline.
#include "bench/BenchMemory.h"
#include "peer/Obfuscation.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "server/ServerSettings.h"
#include "store/ApplicationData.h"
#include "store/Data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kFrameBytes = 10 * 1024 * 1024;
constexpr int kFrames = 20;
constexpr int kConnections = 2000;

void Line(const char* i_name, double i_value, const char* i_unit, const char* i_baseName, double i_base)
{
    std::printf("%s: %.1f %s (%s %.1f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_baseName, i_base, i_unit,
                i_base > 0 ? i_value / i_base : 0.0);
}

double MegabytesPerSecond(qint64 i_bytes, qint64 i_nanoseconds)
{
    return i_nanoseconds > 0 ? (double(i_bytes) / (1024.0 * 1024.0)) / (double(i_nanoseconds) / 1e9) : 0.0;
}

qint64 Time(const std::function<void()>& i_work, int i_repeat)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < i_repeat; ++i)
        i_work();
    return timer.nsecsElapsed();
}

QByteArray U32(quint32 i_value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(i_value, reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

QByteArray Frame(const QByteArray& i_body, bool i_obfuscated)
{
    QByteArray frame = U32(static_cast<quint32>(i_body.size())) + i_body;
    if (!i_obfuscated)
        return frame;
    const quint32 key = NewObfuscationKey();
    MaskBytes(frame.data(), frame.size(), key);
    return U32(key) + frame;
}

// Writes the bytes from a thread of its own with the blocking calls, so the event loop of the
// main thread only reads.
std::thread Writer(quint16 i_port, QByteArray i_bytes)
{
    return std::thread([i_port, i_bytes] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, i_port);
        if (!socket.waitForConnected(5000))
            return;
        qint64 offset = 0;
        while (offset < i_bytes.size()) {
            const qint64 n = socket.write(i_bytes.constData() + offset, std::min<qint64>(1 << 20, i_bytes.size() - offset));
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

void RunUntil(const std::function<bool()>& i_done)
{
    while (!i_done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ApplicationData::CreateApplicationData();
    Server server;
    server.CreateData();
    ServerSettings::Set("username", "me");
    {
        QTcpServer probe;
        probe.listen(QHostAddress::Any, 0);
        const int port = probe.serverPort();
        probe.close();
        ServerSettings::Set("listening_port", Value(port));
        ServerSettings::Set("obfuscated_listening_port", Value(port + 1));
    }
    PeerMessenger messenger;
    messenger.OnDataLoaded();
    if (messenger.ListeningPort() == 0 || messenger.ObfuscatedListeningPort() == 0) {
        std::fprintf(stderr, "could not listen on both peer ports, run again\n");
        return 1;
    }

    // Framing in memory: what a send does to a 10 MB body, beside copying it.
    {
        QByteArray body(kFrameBytes, '\x42');
        QByteArray target(kFrameBytes + 8, '\0');
        MemStream frame;
        frame.Write(static_cast<unsigned int>(kFrameBytes));
        frame.WriteBuffer(body.constData(), kFrameBytes);
        // The baseline copies into storage that is already there; the framing makes its own.
        const qint64 copy = Time([&] { std::memcpy(target.data(), body.constData(), kFrameBytes); }, kFrames);
        const qint64 plain = Time([&] { Frame(body, false); }, kFrames);
        const qint64 masked = Time([&] { Obfuscate(frame, 0x9E3779B9u); }, kFrames);
        const qint64 unmasked = Time([&] { Deobfuscate(body.constData(), kFrameBytes, 0x12345678); }, kFrames);
        const double base = MegabytesPerSecond(qint64(kFrameBytes) * kFrames, copy);
        Line("frame_plain_10MB", MegabytesPerSecond(qint64(kFrameBytes) * kFrames, plain), "MB/s", "memcpy", base);
        Line("frame_obfuscated_10MB", MegabytesPerSecond(qint64(kFrameBytes) * kFrames, masked), "MB/s", "memcpy", base);
        Line("unmask_10MB", MegabytesPerSecond(qint64(kFrameBytes) * kFrames, unmasked), "MB/s", "memcpy", base);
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
            QObject::connect(accepted, &QTcpSocket::readyRead, [&] { got += accepted->readAll().size(); });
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
        QByteArray stream = Frame(QByteArray("\x01", 1) + U32(3) + "src" + U32(1) + "P" + U32(0), obfuscated);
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

    // Connection set-up: 2000 inbound connections, each with its peer init, until every one is a
    // messaging connection; beside a bare server that accepts and reads the same bytes.
    auto clients = [](quint16 i_port, std::atomic<bool>& i_stop) {
        return std::thread([i_port, &i_stop] {
            std::vector<QTcpSocket*> sockets;
            for (int i = 0; i < kConnections; ++i) {
                QTcpSocket* socket = new QTcpSocket;
                socket->connectToHost(QHostAddress::LocalHost, i_port);
                if (socket->waitForConnected(5000)) {
                    const QByteArray name = "user" + QByteArray::number(i);
                    socket->write(Frame(QByteArray("\x01", 1) + U32(name.size()) + name + U32(1) + "P" + U32(0), false));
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
    };
    double bareRate = 0;
    {
        QTcpServer bare;
        bare.listen(QHostAddress::LocalHost, 0);
        int done = 0;
        QObject::connect(&bare, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* socket = bare.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
                    if (socket->bytesAvailable() > 0 && socket->readAll().size() > 0)
                        ++done;
                });
        });
        std::atomic<bool> stop{false};
        QElapsedTimer timer;
        timer.start();
        std::thread writer = clients(bare.serverPort(), stop);
        RunUntil([&] { return done >= kConnections; });
        bareRate = kConnections / (double(timer.nsecsElapsed()) / 1e9);
        stop = true;
        writer.join();
    }
    {
        std::atomic<bool> stop{false};
        QElapsedTimer timer;
        timer.start();
        std::thread writer = clients(messenger.ListeningPort(), stop);
        RunUntil([&] { return d["peer_socket"]->itemCount() >= quint64(kConnections); });
        const double rate = kConnections / (double(timer.nsecsElapsed()) / 1e9);
        stop = true;
        writer.join();
        RunUntil([] { return d["peer_socket"]->itemCount() == 0; });
        Line("inbound_setup_2000", rate, "connections/s", "bare accept and read", bareRate);
    }

    std::printf("peak memory: %ld KB\n", PeakKilobytes());
    return 0;
}
