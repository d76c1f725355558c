#pragma once

// What the server tests share: the schema set up once per process as the application does it,
// a fresh Server per test, and a login against the TestServer on 127.0.0.1.

#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/TimerManager.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "support/WireBytes.h"

#include <QSignalSpy>
#include <QTest>

#include <initializer_list>

namespace ServerFixture {

// The application's types, then the server's, once per process; later calls only clear items.
inline void PrepareStore() {
    static bool prepared = false;
    qputenv("BRINDLEX_SERVER_HOST", "127.0.0.1");
    if (!prepared) {
        prepared = true;
        ApplicationData::CreateApplicationData();
        Server schemaOwner;
        schemaOwner.CreateData();
    }
}

// The shared-files subsystem owns the search types; the tests that look at recorded searches
// need them as that subsystem declares them.
inline void DeclareSearchTypes() {
    if (d.hasType("search_request"))
        return;
    d.newType("search_request", 1, true);
    d.newType("search_request_text", 1, true);
    d.newType("wish_list_item", 0, true);
    d["search_request"]->relateToType("search_request_text", Many, One);
    d["search_request"]->relateToType("wish_list_item", Many, One);
}

// A clean store for one test: no items, only the configuration defaults.
inline void ResetStore() {
    d.removeAllItems();
    Item setting = d["vglobal"]->item("default_password");
    setting += d["global_value"]->item("BrindlexQT");
    SetGlobal("server_port", "2416");
}

inline void SetAccount(const QString& i_user, const QString& i_password) {
    SetGlobal("username", i_user);
    SetGlobal("password", i_password);
}

// Connects to the test server and logs in; true once Connected() was emitted.
inline bool LogIn(Server& i_server, TestServer& i_testServer, bool i_supporter = false) {
    SetGlobal("server_port", Value(static_cast<int>(i_testServer.port())));
    i_testServer.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted(i_supporter));
    QSignalSpy connected(&i_server, &Server::Connected);
    i_server.Connect();
    return connected.count() > 0 || connected.wait(kResultTimeoutMs);
}

// The set-up of one server test: a clean store with alice's account, a TestServer on 127.0.0.1
// and a fresh Server, gone again in the reverse order. A test class derives from it beside QObject
// and calls startSession from init() and endSession from cleanup().
class ServerCase {
protected:
    ~ServerCase() { endSession(); }

    // Logs in to the test server when asked; false when a step failed.
    bool startSession(bool i_logIn) {
        endSession();
        ResetStore();
        SetAccount("alice", "s3cret");
        mp_testServer = new TestServer;
        if (!mp_testServer->listen())
            return false;
        mp_server = new Server;
        return !i_logIn || LogIn(*mp_server, *mp_testServer);
    }

    // Sends the frame and waits until the client has handled it.
    void send(quint32 i_code, const QByteArray& i_payload);

    void endSession() {
        delete mp_server;
        mp_server = nullptr;
        delete mp_testServer;
        mp_testServer = nullptr;
    }

    TestServer* mp_testServer = nullptr;
    Server* mp_server = nullptr;
};

// Everything the server sent before this returns has been handled: the admin message is
// answered by a signal, and frames are handled in order.
inline bool Sync(Server& i_server, TestServer& i_testServer) {
    QSignalSpy admin(&i_server, &Server::AdminMessage);
    i_testServer.send(SM_ADMIN_MESSAGE, WireBytes().str("sync"));
    return admin.wait(kResultTimeoutMs);
}

inline void ServerCase::send(quint32 i_code, const QByteArray& i_payload) {
    mp_testServer->send(i_code, i_payload);
    QVERIFY(Sync(*mp_server, *mp_testServer));
}

// The same the other way: a request only the test makes, so everything written before it has
// arrived once it is there.
inline bool Marker(Server& i_server, TestServer& i_testServer) {
    const int before = i_testServer.framesOf(SM_GET_USER_STATUS).size();
    i_server.GetUserStatus("~marker");
    return QTest::qWaitFor([&] { return i_testServer.framesOf(SM_GET_USER_STATUS).size() > before; },
                           kResultTimeoutMs);
}

// The frames before the marker, as one byte string.
inline QByteArray BytesBeforeMarker(const TestServer& i_testServer) {
    QByteArray bytes;
    const QByteArray marker = WireBytes().u32(SM_GET_USER_STATUS).text("~marker");
    for (const TestServer::Frame& frame : i_testServer.frames()) {
        if (frame.code == SM_GET_USER_STATUS && frame.payload == marker.mid(4))
            break;
        bytes += frame.bytes();
    }
    return bytes;
}

// One frame as the client writes it.
inline QByteArray Frame(const WireBytes& i_codeAndPayload) {
    return WireBytes().u32(static_cast<quint32>(i_codeAndPayload.size())).append(i_codeAndPayload);
}

inline void Tick(QTimer& i_timer) {
    // Emits the timer's own timeout(), so every listener runs as at a real tick.
    QMetaObject::invokeMethod(&i_timer, "timeout");
}

inline Item User(const char* i_name) {
    return d["user"]->hasItem(i_name);
}

inline Item Room(const char* i_name) {
    return d["room"]->hasItem(i_name);
}

// A counted list of strings, as the server writes one.
inline WireBytes Strings(std::initializer_list<const char*> i_items) {
    WireBytes bytes;
    bytes.u32(static_cast<quint32>(i_items.size()));
    for (const char* item : i_items)
        bytes.str(item);
    return bytes;
}

// A user's statistics, as the server writes them.
inline WireBytes Stats(qint32 i_speed, qint64 i_count1, qint32 i_files, qint32 i_count2) {
    return WireBytes().i32(i_speed).i64(i_count1).i32(i_files).i32(i_count2);
}

// The value of the item's partner of the type ("" when none).
inline QString ValueOf(Item i_item, const char* i_type) {
    return i_item.hasItem(i_type).asString();
}

} // namespace ServerFixture
