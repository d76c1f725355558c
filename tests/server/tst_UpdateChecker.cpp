/*
 * Runs UpdateChecker against a small HTTP server on the loopback address and checks which version
 * files lead to an announcement. A test sets the site's status and body, builds a fresh checker,
 * calls init() and emits Connected on gp_server, which starts the request. The outcome is read
 * from the NewVersion signal, the requests the site recorded and the captured log. The site and
 * the Server live for the whole run, so init() clears what a test leaves behind. The site must
 * listen before its address is put into BRINDLEX_WEB_HOST, as the port is unknown until then.
 */
#include "support/LogCapture.h"

#include "server/Server.h"
#include "server/UpdateChecker.h"
#include "store/ApplicationData.h"
#include "store/GlobalSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

// The web site on 127.0.0.1: answers every request with one canned response and keeps what was asked.
class VersionSite : public QObject {
    Q_OBJECT
public:
    // Goes into the response right after "HTTP/1.1 ", so it holds both the code and the reason.
    QByteArray status = "200 OK";
    QByteArray body;
    QList<QByteArray> requests;

    // No port is given, so the system picks a free one. host() is useful only after this has
    // succeeded.
    bool start() {
        connect(&m_server, &QTcpServer::newConnection, this, &VersionSite::onConnection);
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString host() const { return QString("127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    void onConnection() {
        // One newConnection signal may stand for several waiting sockets, so the loop takes them
        // until none is left.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Each connection has its own buffer, because a request may arrive in pieces. The
            // lambda shares ownership of it, so it lives as long as the connection.
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
                *request += socket->readAll();
                // The blank line ends the headers, and a GET has no body, so the request is
                // complete here. Until then nothing is recorded or answered.
                if (!request->contains("\r\n\r\n"))
                    return;
                requests << *request;
                socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                // Closes only after the pending bytes are written, so the response is not cut off.
                // With one answer per connection, the size of requests is the number of requests
                // made.
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
};

class TestUpdateChecker : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Server> mp_server;
    VersionSite m_site;

    // Finds the manager among the checker's children and gives null if there is none, hence the
    // QVERIFY after each call. The tests call it after init().
    static QNetworkAccessManager* manager(UpdateChecker& i_checker) {
        return i_checker.findChild<QNetworkAccessManager*>();
    }

private slots:
    void initTestCase() {
        // QSignalSpy can record the argument of QNetworkAccessManager::finished only if its type
        // is registered.
        qRegisterMetaType<QNetworkReply*>();
        ApplicationData::CreateApplicationData();
        // The rows are written around this build version: 20150625 must count as not newer and
        // 20150626 as newer. Changing it means changing the rows.
        g_currentVersion = ApplicationData::kBuildVersion;
        mp_server = std::make_unique<Server>();
        QVERIFY(m_site.start());
        qputenv("BRINDLEX_WEB_HOST", m_site.host().toUtf8());
    }

    // The body is not reset, since both tests set their own. A skip_version left from an earlier
    // row would suppress later announcements.
    void init() {
        m_site.status = "200 OK";
        m_site.requests.clear();
        ClearGlobal("skip_version");
    }

    void versionFile_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("file"); // {web} stands for the web host
        QTest::addColumn<QString>("skip");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("description");
        QTest::addColumn<QStringList>("logged");

        const QByteArray ok = "200 OK";
        const QStringList none;
        const QByteArray newer = "20150626\nhttp://{web}/download\nBrindlexQT-20150626\n";
        const QString newerLink = "http://{web}/download/Linux/BrindlexQT-20150626.tgz";
        const QString offHost = "New version 20150626 ignored: its download link is not on 127.0.0.1";

        // The empty line between the two notes is kept as an entry, but the final line feed does
        // not add one.
        QTest::newRow("newer, with description") << ok << newer + "Faster searches\n\nFixes\n"
                                                 << "" << true << qint64(20150626) << newerLink
                                                 << QStringList{"Faster searches", "", "Fixes"} << none;
        QTest::newRow("equal") << ok << QByteArray("20150625\nhttp://{web}/download\nBrindlexQT-20150625\n")
                               << "" << false << qint64(0) << "" << none << none;
        QTest::newRow("older") << ok << QByteArray("20140101\nhttp://{web}/download\nBrindlexQT\n") << ""
                               << false << qint64(0) << "" << none << none;
        QTest::newRow("skipped") << ok << newer << "20150626" << false << qint64(0) << "" << none << none;
        // The skipped version works as a threshold, not as an exact match: 20150700 also silences
        // 20150626, while 20150625 in the next row does not.
        QTest::newRow("a later version skipped")
            << ok << newer << "20150700" << false << qint64(0) << "" << none << none;
        QTest::newRow("an older version skipped")
            << ok << newer << "20150625" << true << qint64(20150626) << newerLink << none << none;
        // Spaces, tabs and carriage returns around a line are removed, in the description as well.
        QTest::newRow("spaces and carriage returns")
            << ok
            << QByteArray(" 20150626 \r\n http://{web}/download\r\nBrindlexQT-20150626\t\r\n Notes \r\n")
            << "" << true << qint64(20150626) << newerLink << QStringList{"Notes"} << none;
        QTest::newRow("ends after line 3 without a line feed")
            << ok << QByteArray("20150626\nhttp://{web}/download\nBrindlexQT-20150626") << "" << true
            << qint64(20150626) << newerLink << none << none;
        QTest::newRow("an incomplete last line is not read")
            << ok << newer + "one\ntwo"
            << "" << true << qint64(20150626) << newerLink << QStringList{"one"} << none;
        QTest::newRow("line 2 joined as given")
            << ok << QByteArray("20150626\nhttp://{web}/dl/\nBrindlexQT\n") << "" << true << qint64(20150626)
            << "http://{web}/dl//Linux/BrindlexQT.tgz" << none << none;
        // This link has no port although the site's own address has one, so only the host name
        // must match, and https is accepted like http.
        QTest::newRow("https on the web host")
            << ok << QByteArray("20150626\nhttps://127.0.0.1/download\nBrindlexQT\n") << "" << true
            << qint64(20150626) << "https://127.0.0.1/download/Linux/BrindlexQT.tgz" << none << none;
        // The leading digits must not be taken as a number. Nothing is announced or logged for a
        // malformed file.
        QTest::newRow("version not a number")
            << ok << QByteArray("2015062x\nhttp://{web}/download\nBrindlexQT\n") << "" << false << qint64(0)
            << "" << none << none;
        QTest::newRow("empty file") << ok << QByteArray() << "" << false << qint64(0) << "" << none << none;
        QTest::newRow("line 2 empty") << ok << QByteArray("20150626\n  \nBrindlexQT\n") << "" << false
                                      << qint64(0) << "" << none << none;
        QTest::newRow("line 3 missing") << ok << QByteArray("20150626\nhttp://{web}/download\n") << ""
                                        << false << qint64(0) << "" << none << none;
        // The body is the one that is announced elsewhere, so only the status can cause the
        // refusal.
        QTest::newRow("HTTP error") << QByteArray("404 Not Found") << newer << "" << false << qint64(0) << ""
                                    << none << none;
        QTest::newRow("link to another host")
            << ok << QByteArray("20150626\nhttp://downloads.example.org/x\nBrindlexQT\n") << "" << false
            << qint64(0) << "" << none << QStringList{offHost};
        // In a URL the part before @ is the user name, so the host here is downloads.example.org.
        // Comparing only the start of the link would wrongly accept it.
        QTest::newRow("web host as user name of another host")
            << ok << QByteArray("20150626\nhttp://127.0.0.1@downloads.example.org\nBrindlexQT\n") << ""
            << false << qint64(0) << "" << none << QStringList{offHost};
        QTest::newRow("not a web link") << ok << QByteArray("20150626\nfile:///tmp\nBrindlexQT\n") << ""
                                        << false << qint64(0) << "" << none << QStringList{offHost};
        // The filler alone is as long as the limit, so the whole file exceeds it. Nothing is
        // announced, even though its first three lines are valid and newer.
        QTest::newRow("oversized file")
            << ok << newer + QByteArray(int(UpdateChecker::kMaxVersionFileBytes), 'x') + "\n"
            << "" << false << qint64(0) << "" << none << none;
    }

    void versionFile() {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, file);
        QFETCH(QString, skip);
        QFETCH(bool, announced);
        QFETCH(qint64, version);
        QFETCH(QString, link);
        QFETCH(QStringList, description);
        QFETCH(QStringList, logged);

        m_site.status = status;
        // The port differs from run to run, so the placeholder is filled in here, and in the
        // expected link further down.
        m_site.body = file.replace("{web}", m_site.host().toUtf8());
        if (!skip.isEmpty())
            SetGlobal("skip_version", Value(skip));

        // Capturing starts before the checker exists, so messages from its construction and init()
        // would be noticed too.
        LogCapture capture;
        UpdateChecker checker;
        checker.init();
        QNetworkAccessManager* network = manager(checker);
        QVERIFY(network);
        QSignalSpy newVersion(&checker, &UpdateChecker::NewVersion);
        QSignalSpy finished(network, &QNetworkAccessManager::finished);
        // Emitting the signal by hand replaces a real login. Both spies must be attached by now.
        emit gp_server->Connected();
        QVERIFY(finished.wait(10000));

        QCOMPARE(m_site.requests.size(), 1);
        QVERIFY2(m_site.requests[0].startsWith("GET /qtversion.txt HTTP/1.1\r\n"),
                 m_site.requests[0].constData());
        QVERIFY(m_site.requests[0].contains("\r\nHost: " + m_site.host().toUtf8() + "\r\n"));
        QCOMPARE(newVersion.size(), announced ? 1 : 0);
        if (announced) {
            QCOMPARE(newVersion[0][0].value<qint64>(), version);
            QCOMPARE(newVersion[0][1].toString(), link.replace("{web}", m_site.host()));
            QCOMPARE(newVersion[0][2].toStringList(), description);
        }
        // The whole list is compared, so rows that expect no message fail on an unexpected one.
        QCOMPARE(capture.texts("server"), logged);
        // The reply is released whatever the outcome.
        QTRY_VERIFY(network->findChildren<QNetworkReply*>().isEmpty());
    }

    // One request per run, at the first login; a failed one is not repeated.
    void oneRequestPerRun_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("first answered") << QByteArray("200 OK");
        QTest::newRow("first failed") << QByteArray("503 Service Unavailable");
    }

    void oneRequestPerRun() {
        QFETCH(QByteArray, status);
        const bool answer = status == "200 OK";
        m_site.status = status;
        // Both rows serve the same newer version; only the status decides whether it is announced.
        m_site.body = "20150626\nhttp://" + m_site.host().toUtf8() + "/download\nBrindlexQT\n";

        UpdateChecker checker;
        checker.init();
        QNetworkAccessManager* network = manager(checker);
        QVERIFY(network);
        QSignalSpy newVersion(&checker, &UpdateChecker::NewVersion);
        QSignalSpy finished(network, &QNetworkAccessManager::finished);
        // init() alone must not send anything; the request waits for the login.
        QVERIFY(network->findChildren<QNetworkReply*>().isEmpty());
        emit gp_server->Connected();
        // The reply exists as soon as the signal returns, without the event loop. The checks for
        // no second request below rely on this.
        QCOMPARE(network->findChildren<QNetworkReply*>().size(), 1);
        QVERIFY(finished.wait(10000));
        QCOMPARE(newVersion.size(), answer ? 1 : 0);
        // The first reply must be gone before the next step, or it would be mistaken for a second
        // request.
        QTRY_VERIFY(network->findChildren<QNetworkReply*>().isEmpty());

        // A request would exist as a reply of the manager right after the call.
        emit gp_server->Connected();
        // Calling the method directly must not start a request either, so the limit does not
        // depend on the signal alone.
        checker.CheckForNewVersion();
        QVERIFY(network->findChildren<QNetworkReply*>().isEmpty());
        QCOMPARE(m_site.requests.size(), 1);
    }
};

// Network replies need a running event loop, for which this main creates a QCoreApplication. The
// moc include below is needed because the Q_OBJECT classes are defined in a source file.
QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_UpdateChecker.moc"
