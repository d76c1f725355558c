// Scripted server messages the dispatcher passes by.
#include "ServerFixture.h"

using namespace ServerFixture;

class TestServerDispatcher : public QObject, public ServerCase {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    void init() { QVERIFY(startSession(true)); }

    void cleanup() { endSession(); }

    // A login refusal that reaches a session already logged in, and a message with code 4, must
    // both be ignored: neither may raise ConnectionFailed or drop the connection. The spy is set
    // up after init(), so it counts only what these two messages cause.
    void ignoredCodes() {
        QSignalSpy failed(mp_server, &Server::ConnectionFailed);
        send(SM_LOGIN, TestServer::LoginRefused("INVALIDPASS"));
        send(4, WireBytes().str("unknown"));
        QCOMPARE(failed.size(), 0);
        QVERIFY(mp_server->isConnected());
    }
};

QTEST_GUILESS_MAIN(TestServerDispatcher)
#include "tst_ServerDispatcher.moc"
