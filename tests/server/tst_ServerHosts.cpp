/*
 * Checks how two environment variables point the client at other hosts, and which links count as
 * lying on the web host. Each data row sets one variable or leaves it unset, then calls the
 * function under test, which has to read the environment at that moment to give the row its own
 * answer. cleanup() removes both variables after each row, so no row depends on the one before it.
 */
#include "server/ServerHosts.h"

#include <QtTest>

class TestServerHosts : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        qunsetenv("BRINDLEX_SERVER_HOST");
        qunsetenv("BRINDLEX_WEB_HOST");
    }

    void serverOverride_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("unset") << QByteArray() << "server.brindlex.net" << 0;
        QTest::newRow("host alone") << QByteArray("127.0.0.1") << "127.0.0.1" << 0;
        QTest::newRow("host and port") << QByteArray("127.0.0.1:40123") << "127.0.0.1" << 40123;
        QTest::newRow("blanks around") << QByteArray("  127.0.0.1:2416 ") << "127.0.0.1" << 2416;
        // Only a port from 1 to 65535 is split off. With 0, 65536 or x after the colon the whole
        // text stays the host and the override is 0.
        QTest::newRow("port 0 is no port") << QByteArray("127.0.0.1:0") << "127.0.0.1:0" << 0;
        QTest::newRow("port too large") << QByteArray("127.0.0.1:65536") << "127.0.0.1:65536" << 0;
        QTest::newRow("not a number") << QByteArray("127.0.0.1:x") << "127.0.0.1:x" << 0;
        QTest::newRow("no host") << QByteArray(":2416") << ":2416" << 0;
        // Splitting at the last colon would wrongly give the host ":" and port 1.
        QTest::newRow("IPv6 text kept whole") << QByteArray("::1") << "::1" << 0;
    }
    void serverOverride() {
        QFETCH(QByteArray, variable);
        QFETCH(QString, host);
        QFETCH(int, port);
        // A default-constructed QByteArray is null, which marks a row that runs with the variable
        // unset.
        if (!variable.isNull())
            qputenv("BRINDLEX_SERVER_HOST", variable);
        QCOMPARE(CentralServerHost(), host);
        QCOMPARE(int(CentralServerPortOverride()), port);
    }

    // The one rule for a new version's link, shared by the update checker and the main window.
    void linkOnWebHost_data() {
        QTest::addColumn<QByteArray>("webHost");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("onHost");
        QTest::newRow("http") << QByteArray() << "http://www.brindlex.net/Linux/b.tgz" << true;
        QTest::newRow("https, upper case") << QByteArray() << "HTTPS://WWW.Brindlex.NET/b.tgz" << true;
        QTest::newRow("ftp") << QByteArray() << "ftp://www.brindlex.net/b.tgz" << false;
        QTest::newRow("other host") << QByteArray() << "http://brindlex.net/b.tgz" << false;
        QTest::newRow("suffix host") << QByteArray() << "http://www.brindlex.net.example.invalid/b.tgz"
                                     << false;
        // In a URL the part before the @ is user information, so the host of this link is
        // example.invalid.
        QTest::newRow("user part") << QByteArray() << "http://www.brindlex.net@example.invalid/b.tgz"
                                   << false;
        QTest::newRow("no host") << QByteArray() << "http:///b.tgz" << false;
        QTest::newRow("empty") << QByteArray() << "" << false;
        // Ports take no part in the comparison: 8080 in the override and 9 in the link still match
        // on 127.0.0.1.
        QTest::newRow("override with port")
            << QByteArray("127.0.0.1:8080") << "http://127.0.0.1:9/b.tgz" << true;
    }
    void linkOnWebHost() {
        QFETCH(QByteArray, webHost);
        QFETCH(QString, link);
        QFETCH(bool, onHost);
        if (!webHost.isNull())
            qputenv("BRINDLEX_WEB_HOST", webHost);
        QCOMPARE(IsLinkOnWebHost(link), onHost);
    }
};

QTEST_GUILESS_MAIN(TestServerHosts)
#include "tst_ServerHosts.moc"
