// End to end: bob's harness runs the real upload queue; alice, another harness, asks it for a
// file of bob's share. Bob's commands decide who may have the share, list and remove entries,
// push a file, unshare alice and set his slots, and alice sees what each of them sends her.
#include "support/HarnessPair.h"
#include "support/TestServer.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

class TestHarnessUploads : public QObject {
    Q_OBJECT

    std::unique_ptr<HarnessPair> mp_pair;
    QString m_path;
    QString m_root;

    HarnessProcess& alice() { return mp_pair->alice(); }
    HarnessProcess& bob() { return mp_pair->bob(); }

    // Runs the command on bob and waits for its answer line.
    void onBob(const QString& i_command, const QString& i_answer) {
        const int from = bob().lines().size();
        bob().command(i_command);
        QVERIFY2(bob().waitForLine(i_answer, from) >= 0, qPrintable(bob().lines().mid(from).join('\n')));
    }

    // Alice asks bob to queue the file; the line bob or alice prints in answer.
    void queue(HarnessProcess& i_witness, const QString& i_line) {
        const int from = i_witness.lines().size();
        alice().command("queue-download bob " + m_path);
        QVERIFY2(i_witness.waitForLine(i_line, from) >= 0,
                 qPrintable(i_witness.lines().mid(from).join('\n')));
    }

    QString queuedLine() const { return "status upload alice " + m_path + " queued"; }
    QString deniedLine() const {
        return "signal PeerMessenger.UploadDenied bob " + m_path + " File not shared.";
    }

private slots:
    // Every case with the direct route alone and with the server relaying beside it.
    void initTestCase_data() {
        QTest::addColumn<bool>("relaying");
        QTest::newRow("direct only") << false;
        QTest::newRow("relaying") << true;
    }

    void init() {
        QFETCH_GLOBAL(bool, relaying);
        mp_pair = std::make_unique<HarnessPair>(BRINDLEX_HARNESS_PATH);
        mp_pair->server().setRelayConnectionRequests(relaying);
        const QString failure = mp_pair->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        bob().command("share music beta.bin 200000");
        QVERIFY(bob().sync("shared"));
        const QStringList shared = bob().linesStartingWith("result share ");
        QCOMPARE(shared.size(), 1);
        m_path = shared.first().mid(QString("result share ").size()) + "\\beta.bin";
        m_root = mp_pair->bobHome() + "/share";
    }

    void cleanup() {
        const QString failure = mp_pair ? mp_pair->finish() : QString();
        mp_pair.reset();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Who may queue the file, by the folder's access and alice's place in bob's user list.
    void access_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("queued");
        QTest::newRow("public") << QStringList{"public"} << true;
        QTest::newRow("nobody") << QStringList{"none"} << false;
        QTest::newRow("visible only") << QStringList{"visible"} << false;
        QTest::newRow("user list, alice not in it") << QStringList{"userlist"} << false;
        QTest::newRow("user list, alice in it") << QStringList{"userlist", "userlist alice"} << true;
        QTest::newRow("her group") << QStringList{"group friends", "userlist alice friends"} << true;
        QTest::newRow("another group") << QStringList{"group friends", "userlist alice others"} << false;
    }
    void access() {
        QFETCH(QStringList, commands);
        QFETCH(bool, queued);
        onBob("share-access " + m_root + ' ' + commands.first(),
              "result share-access " + m_root + ' ' + commands.first());
        for (const QString& command : commands.mid(1))
            onBob(command, "result " + command);
        if (queued)
            queue(bob(), queuedLine());
        else
            queue(alice(), deniedLine());
    }

    // An entry is listed in one line, removed without a word to alice, pushed to her with the
    // offer first, and every entry goes with "File not shared." when she is unshared.
    void commandsOnTheQueue() {
        queue(bob(), queuedLine());
        onBob("uploads", "result uploads 1");
        const QStringList listed = bob().linesStartingWith("upload ");
        QCOMPARE(listed.size(), 1);
        const QRegularExpression line("^upload alice " + QRegularExpression::escape(m_path) +
                                      " [a-z]+( error)? \\d+ 200000 \\d+ 1 slot$");
        QVERIFY2(line.match(listed.first()).hasMatch(), qPrintable(listed.first()));

        onBob("remove-upload alice " + m_path, "result remove-upload alice " + m_path);
        onBob("uploads", "result uploads 0");
        onBob("remove-upload alice " + m_path, "error remove-upload alice " + m_path);

        const int aliceFrom = alice().lines().size();
        onBob("push-upload alice " + m_path, queuedLine());
        QVERIFY(alice().waitForLine("signal PeerMessenger.QueueDownloadRequested bob " + m_path + " 200000",
                                    aliceFrom) >= 0);

        const int deniedFrom = alice().lines().size();
        onBob("unshare-user alice", "result unshare-user alice");
        QVERIFY(alice().waitForLine(deniedLine(), deniedFrom) >= 0);
        onBob("uploads", "result uploads 0");
        queue(alice(), deniedLine());
        onBob("reshare-user alice", "result reshare-user alice");
        queue(bob(), queuedLine());
    }

    // Bob's answer to a user-information request carries his slots, his queue and the free slot.
    void slotsAndLimits() {
        onBob("slots 3", "result slots 3");
        onBob("slots 0", "result slots 0");
        onBob("slots 100", "result slots 100");
        const int from = alice().lines().size();
        alice().command("userinfo bob");
        QVERIFY2(alice().waitForLine("signal PeerMessenger.UserInfoReceived bob false 0 3 0 true ", from) >=
                     0,
                 qPrintable(alice().lines().mid(from).join('\n')));
        onBob("upload-limit 100 on", "result upload-limit 100 on");
        onBob("download-limit 50 off", "result download-limit 50 off");
        onBob("upload-limit fast on", "error upload-limit fast on");
        onBob("download-limit 50 maybe", "error download-limit 50 maybe");
        onBob("share-access /no/such/share public", "error share-access /no/such/share public");
        onBob("unshare-user", "error unshare-user ");
    }
};

QTEST_GUILESS_MAIN(TestHarnessUploads)
#include "tst_HarnessUploads.moc"
