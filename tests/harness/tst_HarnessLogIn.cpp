// The shared log-in of a harness process: a listening port taken by another program between its
// choice and the harness's listen costs a fresh pair and a fresh start, never the test.
#include "support/FreePorts.h"
#include "support/HarnessPair.h"
#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

class TestHarnessLogIn : public QObject {
    Q_OBJECT
private slots:
    void takenPortsAreChosenAgain_data() {
        QTest::addColumn<bool>("plainTaken");
        QTest::newRow("plain port taken") << true;
        QTest::newRow("obfuscated port taken") << false;
    }

    void takenPortsAreChosenAgain() {
        QFETCH(bool, plainTaken);
        TestServer server;
        QVERIFY(server.listen());
        server.setBrokering(true);
        server.setReply(1, 1, TestServer::LoginAccepted());
        TemporaryHome home;
        QVERIFY(home.isValid());

        const quint16 chosen = FreePortPair();
        QVERIFY(chosen != 0);
        const HarnessPair::Ports taken{chosen, static_cast<quint16>(chosen + 1)};
        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::Any, plainTaken ? taken.plain : taken.obfuscated));

        HarnessProcess harness(BRINDLEX_HARNESS_PATH);
        HarnessPair::Ports used;
        const QString failure = HarnessPair::LogIn(harness, home.path(), "alice", taken, server, &used);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(used.plain != taken.plain);
        QCOMPARE(used.obfuscated, static_cast<quint16>(used.plain + 1));

        // The harness listens on the pair it reports.
        harness.command("peer-ports");
        QVERIFY(harness.waitForLine(
                    QString("result peer-ports %1 %2").arg(used.plain).arg(used.obfuscated)) >= 0);
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, used.plain);
        QVERIFY(probe.waitForConnected(5000));
        QVERIFY(harness.finish());
    }
};

QTEST_GUILESS_MAIN(TestHarnessLogIn)
#include "tst_HarnessLogIn.moc"
