// The away manager end to end: the real application object (offscreen) reports idle and
// resumption from real window activations and the scripted clock, the real server connection
// carries the status to the TestServer, and a status stored by another process is read back
// through the data file.
#include "AppTestMain.h"

#include "app/Application.h"
#include "app/AwayManager.h"
#include "server/ServerFixture.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "support/HarnessProcess.h"
#include "support/TestServer.h"
#include "support/WireBytes.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

using namespace ServerFixture;

namespace {

// Frames are compared as whole byte strings, so a test that expects status 1 also checks the
// message code and the layout around it, not just the number.
QByteArray StatusFrame(quint32 i_status) {
    return Frame(WireBytes().u32(SM_SET_STATUS).u32(i_status));
}

// "1,2" as the whole frames of those statuses; "" as none.
QList<QByteArray> StatusFrames(const QString& i_statuses) {
    // Skipping empty parts is what makes "" mean no frames: a plain split would give one empty
    // part, which toUInt() turns into 0, and so a frame of status 0. "1,2" gives two frames in
    // that order, and the list comparison keeps the order.
    QList<QByteArray> frames;
    for (const QString& status : i_statuses.split(',', Qt::SkipEmptyParts))
        frames << StatusFrame(status.toUInt());
    return frames;
}

// Joins the first argument of every recorded emission, in order: true then false gives
// "true,false". No emission gives an empty string, which compares equal to both "" and QString().
QString Bools(const QSignalSpy& i_spy) {
    QStringList values;
    for (const QList<QVariant>& arguments : i_spy)
        values << (arguments.at(0).toBool() ? "true" : "false");
    return values.join(',');
}

} // namespace

// One server connection, one TestServer and one window serve the whole run, while init() makes a
// new manager for each test and each data row. The settings are global and outlive a manager, so
// tests that turn automatic switching off turn it on again at their end.
class TestAwayManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Set before the server object is made, so the address is in place whenever the connection
        // reads it.
        qputenv("BRINDLEX_SERVER_HOST", "127.0.0.1");
        // The composition root's order: the server connection and its schema, then the away
        // manager (each test makes its own, as after a start).
        m_server.reset(new Server);
        m_server->CreateData();
        SetAccount("alice", "s3cret");
        QVERIFY(m_testServer.listen());
        m_window.reset(new QWidget);
        m_window->show();
        // The window must really be active before the tests start: goIdle() works by taking the
        // activation away, and with no active window there would be no change to report.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void init() {
        // Active, as after a start; a fresh manager has a clear manual flag.
        QApplication::setActiveWindow(m_window.get());
        // cleanup() has already destroyed the previous manager, so a resumption caused by the
        // activation above reaches no manager, and this one starts without it.
        m_away.reset(new AwayManager);
        QCOMPARE(AwayManager::Obj(), m_away.get());
        // The connection carries over between tests; only the first test, or one that follows a
        // test that ended disconnected, logs in here.
        if (!m_server->isConnected())
            QVERIFY(LogIn(*m_server, m_testServer));
        // A barrier: once the marker has arrived, so has everything sent before it. Clearing
        // without it could leave a late frame to be counted in the test that follows.
        QVERIFY(Marker(*m_server, m_testServer));
        m_testServer.clearFrames();
    }

    void cleanup() { m_away.reset(); }

    // Checks the stored words beside the getters, since the words are what the data file carries:
    // "yes" must read as true.
    void defaults() {
        QCOMPARE(GetGlobal("availability_status").asString(), QString("available"));
        QCOMPARE(GetGlobal("auto_away_on_idle").asString(), QString("yes"));
        QVERIFY(!m_away->IsAway());
        QVERIFY(m_away->IsAutoAwayOnIdle());
    }

    // Idle sends away (1), the next window activation available (2), each announced once.
    void autoAwayFollowsIdleAndResumption() {
        QSignalSpy awaySet(m_away.get(), &AwayManager::AwaySet);
        goIdle();
        QCOMPARE(Bools(awaySet), QString("true"));
        QVERIFY(m_away->IsAway());
        // Reading the frames does not clear them, so the later check in this test expects both
        // statuses, "1,2", and not just the new one.
        QCOMPARE(statusFrames(), StatusFrames("1"));

        QApplication::setActiveWindow(m_window.get());
        QCOMPARE(Bools(awaySet), QString("true,false"));
        QVERIFY(!m_away->IsAway());
        QCOMPARE(statusFrames(), StatusFrames("1,2"));
    }

    // SetAway() marks the status as chosen by hand, and that mark makes the manager ignore both
    // signals. The frame of the choice itself is awaited and cleared first, and the spy is made
    // after it, so anything seen later would come from idling or resuming.
    void awayByHandIgnoresIdleAndResumption() {
        m_away->SetAway(true);
        QCOMPARE(statusFrames(), StatusFrames("1"));
        m_testServer.clearFrames();
        QSignalSpy awaySet(m_away.get(), &AwayManager::AwaySet);
        goIdle();
        QApplication::setActiveWindow(m_window.get());
        QCOMPARE(statusFrames(), StatusFrames(""));
        QCOMPARE(Bools(awaySet), QString());
        QVERIFY(m_away->IsAway());
    }

    // Chosen while logged out: the setting and the signal change, nothing is sent; the login
    // sends away right after it, and nothing when available.
    void chosenWhileLoggedOut_data() {
        QTest::addColumn<bool>("away");
        QTest::addColumn<QList<quint32>>("codes");
        QTest::newRow("away") << true << QList<quint32>({SM_LOGIN, SM_SET_STATUS});
        QTest::newRow("available") << false << QList<quint32>({SM_LOGIN});
    }

    void chosenWhileLoggedOut() {
        QFETCH(bool, away);
        QFETCH(QList<quint32>, codes);
        QSignalSpy awaySet(m_away.get(), &AwayManager::AwaySet);
        m_server->Disconnect();
        // Waiting for the old connection to end before clearing keeps its last frames out of the
        // codes compared below.
        QVERIFY(m_testServer.waitForClientGone());
        m_testServer.clearFrames();
        m_away->SetAway(away);
        // The "available" row chooses the status that already holds, and the signal still comes: a
        // choice by hand is announced even when it changes nothing.
        QCOMPARE(Bools(awaySet), QString(away ? "true" : "false"));
        QCOMPARE(m_away->IsAway(), away);

        QVERIFY(LogIn(*m_server, m_testServer));
        QVERIFY(Marker(*m_server, m_testServer));
        // Copied before statusFrames() is called, because that sends a marker of its own. Here the
        // list ends with exactly one marker, which is dropped: login, status, marker becomes
        // login, status.
        QList<quint32> sent = m_testServer.codes();
        sent.removeLast(); // the marker
        QCOMPARE(sent, codes);
        QCOMPARE(statusFrames(), StatusFrames(away ? "1" : ""));
    }

    // The state table: a starting state, whether switching is automatic, then events; what is
    // announced, what is sent and the status at the end.
    void stateTable_data() {
        // Events are separated by spaces and run in order; "announced" has the form Bools()
        // returns and "sent" the form StatusFrames() takes. Both cover only what happens after the
        // starting state is reached.
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("autoAway");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("awayAtEnd");

        QTest::newRow("available: idle") << "available" << true << "idle"
                                         << "true"
                                         << "1" << true;
        QTest::newRow("available: idle, resumed") << "available" << true << "idle resumed"
                                                  << "true,false"
                                                  << "1,2" << false;
        QTest::newRow("available, not automatic: idle, resumed") << "available" << false << "idle resumed"
                                                                 << ""
                                                                 << "" << false;
        QTest::newRow("available: resumed") << "available" << true << "resumed"
                                            << ""
                                            << "" << false;
        QTest::newRow("available: choose away") << "available" << true << "away"
                                                << "true"
                                                << "1" << true;
        // Choosing the status that already holds is announced and sent again, unlike a repeated
        // idle signal, which does nothing when the user is already away.
        QTest::newRow("available: choose available again") << "available" << true << "available"
                                                           << "false"
                                                           << "2" << false;
        QTest::newRow("available: login") << "available" << true << "login"
                                          << ""
                                          << "" << false;

        QTest::newRow("away by hand: idle, resumed") << "by hand" << true << "idle resumed"
                                                     << ""
                                                     << "" << true;
        QTest::newRow("away by hand: choose available") << "by hand" << true << "available"
                                                        << "false"
                                                        << "2" << false;
        QTest::newRow("away by hand: choose away again") << "by hand" << true << "away"
                                                         << "true"
                                                         << "1" << true;
        // A login repeats a stored away to the server without announcing it, since the status
        // itself has not changed.
        QTest::newRow("away by hand: login") << "by hand" << true << "login"
                                             << ""
                                             << "1" << true;
        // Choosing available also clears the manual mark, so the idle signal after it works again:
        // 2 for the choice, then 1 for the idling.
        QTest::newRow("away by hand: available, then idle") << "by hand" << true << "available idle"
                                                            << "false,true"
                                                            << "2,1" << true;

        QTest::newRow("away automatically: resumed") << "automatic" << true << "resumed"
                                                     << "false"
                                                     << "2" << false;
        QTest::newRow("away automatically: idle again") << "automatic" << true << "idle"
                                                        << ""
                                                        << "" << true;
        // With switching turned off after the program went away by itself, the resumption no
        // longer ends it, and the status stays away until the user chooses.
        QTest::newRow("away automatically, switching turned off: resumed")
            << "automatic" << false << "resumed idle"
            << ""
            << "" << true;
        QTest::newRow("away automatically: choose available") << "automatic" << true << "available resumed"
                                                              << "false"
                                                              << "2" << false;
        // Choosing away on top of an automatic away sets the manual mark, so it is announced and
        // sent once more, and the resumption after it is ignored.
        QTest::newRow("away automatically: choose away, then resumed")
            << "automatic" << true << "away resumed"
            << "true"
            << "1" << true;
        QTest::newRow("away automatically: login") << "automatic" << true << "login"
                                                   << ""
                                                   << "1" << true;
    }

    void stateTable() {
        QFETCH(QString, start);
        QFETCH(bool, autoAway);
        QFETCH(QString, events);
        QFETCH(QString, announced);
        QFETCH(QString, sent);
        QFETCH(bool, awayAtEnd);

        // The rows emit the application's signals directly instead of moving the clock and the
        // window, which allows orders such as a resumption with no idling before it, or idling
        // twice.
        Application* application = Application::Obj();
        if (start == "available")
            m_away->SetAway(false);
        else if (start == "by hand")
            m_away->SetAway(true);
        else
            emit application->UserActivityIdle();
        QCOMPARE(m_away->IsAway(), start != "available");
        // Set only after the starting state, because the automatic start needs switching to be on
        // when its idle signal comes. A row with false here is thus away first and has switching
        // turned off afterwards.
        m_away->SetAutoAwayOnIdle(autoAway);
        QCOMPARE(m_away->IsAutoAwayOnIdle(), autoAway);
        // The starting state may have sent a status of its own; it is awaited and cleared so that
        // only the events' frames are compared.
        QVERIFY(Marker(*m_server, m_testServer));
        m_testServer.clearFrames();

        QSignalSpy awaySet(m_away.get(), &AwayManager::AwaySet);
        for (const QString& event : events.split(' ')) {
            if (event == "idle") {
                emit application->UserActivityIdle();
            } else if (event == "resumed") {
                emit application->UserActivityResumed();
            } else if (event == "away" || event == "available") {
                m_away->SetAway(event == "away");
            } else if (event == "login") {
                // The login event drops the connection and makes a new one. Its login frame stays
                // in the server's list, but statusFrames() picks out status frames only.
                m_server->Disconnect();
                QVERIFY(m_testServer.waitForClientGone());
                QVERIFY(LogIn(*m_server, m_testServer));
            } else {
                QFAIL(qPrintable("unknown event " + event));
            }
        }
        QCOMPARE(Bools(awaySet), announced);
        QCOMPARE(statusFrames(), StatusFrames(sent));
        QCOMPARE(m_away->IsAway(), awayAtEnd);
        QCOMPARE(GetGlobal("availability_status").asString(), QString(awayAtEnd ? "away" : "available"));
        // The next row's automatic start relies on switching being on.
        m_away->SetAutoAwayOnIdle(true);
    }

    // A harness process stores the status and the switch; this process loads them after its
    // defaults, as a new start does: a stored away goes out at the first login and, when
    // switching is automatic, ends at the first resumption.
    void storedAwayFromAnotherProcess_data() {
        QTest::addColumn<QString>("autoAway");
        QTest::newRow("automatic") << "yes";
        QTest::newRow("not automatic") << "no";
    }

    void storedAwayFromAnotherProcess() {
        QFETCH(QString, autoAway);
        QTemporaryDir otherHome;
        QVERIFY(otherHome.isValid());
        {
            HarnessProcess harness(BRINDLEX_HARNESS_PATH);
            QVERIFY2(harness.start(otherHome.path()), qPrintable(harness.standardError()));
            // The switch prints no AwaySet line, so the one line expected below comes from "away
            // yes" alone.
            harness.command("auto-away " + autoAway);
            harness.command("away yes");
            QVERIFY(harness.waitForLine("signal AwayManager.AwaySet true") >= 0);
            harness.command("save");
            // The file is read only after the save is reported and the process has finished, so
            // the load sees a complete file.
            QVERIFY(harness.waitForLine("signal DataSaver.dataSaved") >= 0);
            QVERIFY(harness.finish());
            QCOMPARE(harness.linesStartingWith("signal AwayManager."),
                     QStringList("signal AwayManager.AwaySet true"));
        }

        // Logged out before the load, so the stored away can reach the server only through the
        // login further down.
        m_server->Disconnect();
        QVERIFY(m_testServer.waitForClientGone());
        // Stands for a new start: the manager reads available until the load brings in the stored
        // away.
        m_away.reset(new AwayManager);
        QVERIFY(!m_away->IsAway());
        dataSaver->load(otherHome.path() + "/.BrindlexQt");
        QVERIFY(m_away->IsAway());
        QCOMPARE(m_away->IsAutoAwayOnIdle(), autoAway == "yes");

        // Set again after the load, so that the login does not depend on what the loaded data says
        // about the account.
        SetAccount("alice", "s3cret");
        m_testServer.clearFrames();
        QVERIFY(LogIn(*m_server, m_testServer));
        QCOMPARE(statusFrames(), StatusFrames("1"));
        m_testServer.clearFrames();

        // The other process chose away by hand, but the manual mark does not come with the stored
        // status. The loaded away therefore acts like an automatic one: idling adds nothing, and
        // the resumption announces false and sends 2 if switching is on, or does nothing if it is
        // off.
        QSignalSpy awaySet(m_away.get(), &AwayManager::AwaySet);
        goIdle();
        QCOMPARE(Bools(awaySet), QString());
        QApplication::setActiveWindow(m_window.get());
        QCOMPARE(Bools(awaySet), QString(autoAway == "yes" ? "false" : ""));
        QCOMPARE(statusFrames(), StatusFrames(autoAway == "yes" ? "2" : ""));
        QCOMPARE(m_away->IsAway(), autoAway != "yes");
        m_away->SetAutoAwayOnIdle(true);
    }

    // The harness's commands print every change; a bad argument is refused.
    void harnessCommands() {
        QTemporaryDir home;
        HarnessProcess harness(BRINDLEX_HARNESS_PATH);
        QVERIFY(harness.start(home.path()));
        // A fresh harness is already available, yet "away no" prints a line, as a choice by hand
        // is always announced. "auto-away no" prints none, and "away maybe" gives only the error,
        // so two signal lines remain.
        harness.command("away no");
        harness.command("away yes");
        harness.command("auto-away no");
        harness.command("away maybe");
        QVERIFY(harness.sync("done"));
        QCOMPARE(harness.linesStartingWith("signal AwayManager."),
                 QStringList({"signal AwayManager.AwaySet false", "signal AwayManager.AwaySet true"}));
        QVERIFY(harness.lines().contains("error unknown command away"));
        QVERIFY(harness.finish());
    }

    // Reverses the order of creation for the manager and the connection. Resetting here also ends
    // the connection before the TestServer, which as a plain member lives until the test object
    // goes.
    void cleanupTestCase() {
        m_away.reset();
        m_server.reset();
        m_window.reset();
    }

private:
    // The user leaves the program's windows for 300 seconds; the tick finds the program idle.
    void goIdle() {
        // The activation goes first, so that the 300 seconds pass with no window active. The clock
        // is scripted and nothing waits; the tick then makes the application look at it.
        QApplication::setActiveWindow(nullptr);
        AppTest::AdvanceSeconds(300);
        AppTest::Tick();
    }

    // The status frames the server has received, once everything sent before has arrived.
    QList<QByteArray> statusFrames() {
        // A failed marker returns a list that matches no expectation. An empty list would pass for
        // "nothing was sent" in the tests that expect exactly that.
        if (!Marker(*m_server, m_testServer))
            return {"no marker"};
        QList<QByteArray> frames;
        for (const TestServer::Frame& frame : m_testServer.framesOf(SM_SET_STATUS))
            frames << frame.bytes();
        return frames;
    }

    std::unique_ptr<Server> m_server;
    TestServer m_testServer;
    std::unique_ptr<QWidget> m_window;
    // Null between cleanup() and the next init(), so no manager listens while the window is
    // activated again.
    std::unique_ptr<AwayManager> m_away;
};

BRINDLEX_APP_TEST_MAIN(TestAwayManager)
#include "tst_AwayManager.moc"
