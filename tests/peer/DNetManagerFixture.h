#pragma once

// What the distributed-network tests share: one logged-in client per test (server connection,
// peer messenger listening on its port, distributed-network manager) against the TestServer,
// the far ends of "D" connections played by test peers on 127.0.0.1, and the scripted clock.

#include "peer/DNetManager.h"
#include "peer/PeerMessenger.h"
#include "server/ServerFixture.h"
#include "store/Clock.h"
#include "support/FreePorts.h"
#include "support/LogCapture.h"
#include "support/ScriptedClock.h"
#include "support/TestPeer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <memory>
#include <vector>

namespace DNetFixture {

using namespace ServerFixture;

// Distributed messages: the code byte and the body.
inline WireBytes Search(const QString& i_user, quint32 i_ticket, const QString& i_text) {
    return WireBytes().u8(3).u32(49).text(i_user).u32(i_ticket).text(i_text);
}
inline WireBytes Level(qint32 i_level) {
    return WireBytes().u8(4).i32(i_level);
}
inline WireBytes Leader(const QString& i_leader) {
    return WireBytes().u8(5).text(i_leader);
}
inline WireBytes Depth(qint32 i_depth) {
    return WireBytes().u8(7).i32(i_depth);
}
// A distributed frame: the u32 length, then the message.
inline QByteArray DFrame(const WireBytes& i_message) {
    return Frame(i_message);
}

// The peer init a client sends first on a connection it opens, framed.
inline QByteArray PeerInit(const QString& i_user, const char* i_type) {
    return TestPeer::PlainFrame(TestPeer::PeerInit(i_user, i_type));
}

// The codes of the server messages that report the distributed network's state.
inline bool IsDNetReport(quint32 i_code) {
    return i_code == SM_SEND_DISTRIBUTIONS || i_code == SM_CAN_PARENT || i_code == SM_DNET_LEVEL ||
           i_code == SM_DNET_GROUP_LEADER || i_code == SM_DNET_CHILD_DEPTH;
}

inline Item Key(const char* i_key) {
    return d["dnet_global"]->hasItem(Value(i_key)).hasItem("dnet_value");
}

// One test's client, logged in to the TestServer.
class Session {
public:
    ~Session() {
        Clock::Install(nullptr);
        mp_manager.reset();
        // The manager's sockets go before the messenger whose port accepted some of them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mp_messenger.reset();
        mp_server.reset();
        m_farEnds.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool start() {
        ResetStore();
        SetAccount("me", "s3cret");
        if (!m_testServer.listen())
            return false;
        mp_server = std::make_unique<Server>();
        const quint16 port = FreePortPair();
        if (port == 0)
            return false;
        SetGlobal("listening_port", Value(static_cast<int>(port)));
        SetGlobal("obfuscated_listening_port", Value(static_cast<int>(port) + 1));
        mp_messenger = std::make_unique<PeerMessenger>();
        mp_manager = std::make_unique<DNetManager>();
        mp_messenger->OnDataLoaded();
        if (mp_messenger->ListeningPort() != port)
            return false;
        if (!LogIn(*mp_server, m_testServer) || !Marker(*mp_server, m_testServer))
            return false;
        m_testServer.clearFrames();
        return true;
    }

    DNetManager& manager() { return *mp_manager; }
    Server& server() { return *mp_server; }
    TestServer& testServer() { return m_testServer; }
    LogCapture& log() { return m_log; }

    // A test peer and, connected to it on 127.0.0.1, o_ours for the manager (which then owns it).
    TestPeer* pair(QTcpSocket*& o_ours) {
        TestPeer* far = keep();
        if (!far->listen())
            return nullptr;
        o_ours = new QTcpSocket;
        o_ours->connectToHost(QHostAddress::LocalHost, far->port());
        if (!o_ours->waitForConnected(kResultTimeoutMs) || !far->waitForAccepted())
            return nullptr;
        return far;
    }

    // A candidate or child handed over as the peer messenger hands "D" sockets over.
    TestPeer* candidate(const QString& i_user, QTcpSocket** op_ours = nullptr) {
        QTcpSocket* ours = nullptr;
        TestPeer* far = pair(ours);
        if (op_ours)
            *op_ours = ours;
        if (far)
            emit peerMessenger->DNetConnectionAccepted(i_user, ours);
        return far;
    }
    TestPeer* child(const QString& i_user, QTcpSocket** op_ours = nullptr) {
        QTcpSocket* ours = nullptr;
        TestPeer* far = pair(ours);
        if (op_ours)
            *op_ours = ours;
        if (far)
            emit peerMessenger->DNetConnectionRequested(i_user, ours);
        return far;
    }

    // A child that dials the messenger's listening port and introduces itself, as a client does;
    // i_after goes out in the same write as the peer init.
    TestPeer* dialInChild(const QString& i_user, const QByteArray& i_after = QByteArray()) {
        TestPeer* far = keep();
        if (!far->connectTo(mp_messenger->ListeningPort()))
            return nullptr;
        far->sendRaw(PeerInit(i_user, "D") + i_after);
        const bool accepted = QTest::qWaitFor(
            [&] { return d["user"]->hasItem(Value(i_user)).hasItem("dnet_child").isNotNull(); },
            kResultTimeoutMs);
        return accepted ? far : nullptr;
    }

    // A candidate that sends i_first, then a search, and so becomes the parent.
    TestPeer* adoptedParent(const QString& i_user, const QList<WireBytes>& i_first = {}) {
        TestPeer* far = candidate(i_user);
        if (!far)
            return nullptr;
        for (const WireBytes& message : i_first)
            far->sendFrame(message);
        far->sendFrame(Search("someone", 1, "first"));
        if (!QTest::qWaitFor([] { return Key("dnet_parent_user").isNotNull(); }, kResultTimeoutMs))
            return nullptr;
        return far;
    }

    // The server drops the connection and the next half-minute tick logs in again.
    bool relogin() {
        QSignalSpy disconnected(mp_server.get(), &Server::Disconnected);
        m_testServer.dropConnection();
        if (!disconnected.wait(kResultTimeoutMs))
            return false;
        QSignalSpy connected(mp_server.get(), &Server::Connected);
        Tick(TimerManager::Obj()->m_halfMinuteTimer);
        return connected.wait(kResultTimeoutMs);
    }

    // The state reports the server received since the last clear, in order, whole frames.
    QList<QByteArray> reports() {
        if (!Marker(*mp_server, m_testServer))
            return {QByteArray("marker missing")};
        QList<QByteArray> result;
        for (const TestServer::Frame& frame : m_testServer.frames())
            if (IsDNetReport(frame.code))
                result << frame.bytes();
        m_testServer.clearFrames();
        return result;
    }

    // The log lines of the distributed network from entry i_from on.
    QStringList logFrom(int i_from) const {
        QStringList result;
        const QList<LogCapture::Entry> entries = m_log.entries();
        for (int i = i_from; i < entries.size(); ++i)
            if (entries.at(i).category == "Distributed Network")
                result << entries.at(i).text;
        return result;
    }
    int logSize() const { return m_log.entries().size(); }

private:
    TestPeer* keep() {
        m_farEnds.push_back(std::make_unique<TestPeer>());
        return m_farEnds.back().get();
    }

    LogCapture m_log;
    TestServer m_testServer;
    std::unique_ptr<Server> mp_server;
    std::unique_ptr<PeerMessenger> mp_messenger;
    std::unique_ptr<DNetManager> mp_manager;
    std::vector<std::unique_ptr<TestPeer>> m_farEnds;
};

// One report as the client writes it: length, code, payload.
inline QByteArray Report(quint32 i_code, const WireBytes& i_payload) {
    return Frame(WireBytes().u32(i_code).append(i_payload));
}

inline Item ChildOf(const QString& i_user) {
    return d["user"]->hasItem(Value(i_user)).hasItem("dnet_child");
}

inline QByteArray CanParentReport(bool i_can) {
    return Report(SM_CAN_PARENT, WireBytes().u8(i_can ? 1 : 0));
}

// What a login without a parent reports.
inline const QList<QByteArray> kLoginWithoutParent = {Report(SM_SEND_DISTRIBUTIONS, WireBytes().u8(1)),
                                                      Report(SM_DNET_GROUP_LEADER, WireBytes().text("me")),
                                                      Report(SM_DNET_LEVEL, WireBytes().i32(0))};

} // namespace DNetFixture
