#pragma once

// A client logged in to the TestServer with the real peer messenger listening on free loopback
// ports, and a clock the test moves: what the peer, share and transfer tests drive over 127.0.0.1.
// Header only, so the support library stays below the server and peer libraries; the tests that
// include it link those themselves.

#include "peer/PeerMessenger.h"
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "server/ServerFixture.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "support/FreePorts.h"
#include "support/ScriptedClock.h"
#include "support/TestPeer.h"
#include "support/TestServer.h"
#include "support/WireBytes.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <vector>

class LoggedInMessenger {
public:
    static constexpr quint32 kLoopback = 0x7F000001;

    bool setUp(bool i_logIn = true) {
        ServerFixture::PrepareStore();
        ServerFixture::ResetStore();
        ServerFixture::SetAccount("me", "secret");
        Clock::Install(&clock);
        if (!testServer.listen())
            return false;
        server.reset(new Server);
        const quint16 port = FreePortPair();
        if (port == 0)
            return false;
        SetGlobal("listening_port", Value(static_cast<int>(port)));
        SetGlobal("obfuscated_listening_port", Value(static_cast<int>(port) + 1));
        messenger.reset(new PeerMessenger);
        messenger->OnDataLoaded();
        if (messenger->ListeningPort() != port || messenger->ObfuscatedListeningPort() != port + 1)
            return false;
        return !i_logIn || logIn();
    }

    bool logIn() { return ServerFixture::LogIn(*server, testServer); }

    // Everything the server received up to now has arrived once this returns true.
    bool marker() { return ServerFixture::Marker(*server, testServer); }

    ~LoggedInMessenger() {
        // The messenger frees the sockets it opened.
        messenger.reset();
        server.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Clock::Install(nullptr);
        d.removeAllItems();
    }

    quint16 port() const { return messenger->ListeningPort(); }
    quint16 obfuscatedPort() const { return messenger->ObfuscatedListeningPort(); }

    // A test peer that connected to the plain port and introduced itself as i_user with "P".
    bool introduce(TestPeer& i_peer, const QString& i_user) {
        if (!i_peer.connectTo(port()))
            return false;
        i_peer.sendFrame(TestPeer::PeerInit(i_user, "P"));
        return QTest::qWaitFor(
            [&] {
                const Item user = d["user"]->hasItem(Value(i_user));
                return user.isNotNull() && user.itemCount("peer_socket") > 0;
            },
            kResultTimeoutMs);
    }

    // The token of the newest indirect connection request the client sent to the server.
    quint32 lastIndirectToken() const {
        const QList<TestServer::Frame> frames = testServer.framesOf(SM_CONNECT_TO_PEER);
        if (frames.isEmpty())
            return 0;
        return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(frames.last().payload.constData()));
    }

    // Server message 3: the user's address, with obfuscation type 1 when an obfuscated port is given.
    void sendAddress(const QString& i_user, quint16 i_port, quint16 i_obfuscatedPort = 0) {
        testServer.send(SM_GET_PEER_ADDRESS, WireBytes()
                                                 .text(i_user)
                                                 .u32(kLoopback)
                                                 .i32(i_port)
                                                 .u32(i_obfuscatedPort ? 1 : 0)
                                                 .u16(i_obfuscatedPort));
    }

    // Server message 3 with the address given (host order), no obfuscated port.
    void sendAddressAt(const QString& i_user, quint32 i_address, quint16 i_port) {
        testServer.send(SM_GET_PEER_ADDRESS,
                        WireBytes().text(i_user).u32(i_address).i32(i_port).u32(0).u16(0));
    }

    // Server message 18: the user wants us to connect to them.
    void sendRelayedRequest(const QString& i_user, const QByteArray& i_type, quint32 i_token, quint16 i_port,
                            quint16 i_obfuscatedPort = 0) {
        WireBytes payload;
        payload.text(i_user).str(i_type).u32(kLoopback).i32(i_port).u32(i_token).u8(0);
        if (i_obfuscatedPort)
            payload.u32(1).u32(i_obfuscatedPort);
        else
            payload.u32(0);
        testServer.send(SM_CONNECT_TO_PEER, payload);
    }

    static int count(const char* i_type) { return static_cast<int>(d[i_type]->itemCount()); }

    // The messenger's end of a test peer's connection: one of its peer sockets or sockets that have
    // not introduced themselves yet; null when none.
    static QTcpSocket* MessengerEnd(const TestPeer& i_peer) {
        const QTcpSocket* far = i_peer.socket();
        if (!far)
            return nullptr;
        for (const char* type : {"peer_socket", "uninitialized_socket"})
            for (Item item : g(type))
                if (QTcpSocket* socket = qobject_cast<QTcpSocket*>(item.asPtr<QObject>()))
                    if (socket->localPort() == far->peerPort() && socket->peerPort() == far->localPort())
                        return socket;
        return nullptr;
    }

    ScriptedClock clock;
    TestServer testServer;
    std::unique_ptr<Server> server;
    std::unique_ptr<PeerMessenger> messenger;
};
