// The main window after init(), one child process per start-up case, since init() runs once per
// process. The parent lists the cases; each child runs one row of StartCases against a TestServer
// of its own, with scripted dialogs and a tray that is only recorded.
#include "AppTestMain.h"

#include "app/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "support/FakeTray.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "views/transfers/TransfersForm.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>

#include <cstring>
#include <memory>

namespace {

// What the first start asks when no user name is stored: the login dialog is cancelled, no folder
// is shared.
const QStringList kFirstStartAnswers = {"exec", "question\tNo", "information"};

// Kind and title of each transcript line.
QStringList Asked(const QStringList& i_transcript) {
    QStringList asked;
    for (const QString& line : i_transcript)
        asked << line.section('\t', 0, 1);
    return asked;
}

} // namespace

// The cases, run one row per process.
class StartCases : public QObject {
    Q_OBJECT
private slots:
    void loginAs_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("asked");
        QTest::newRow("connected") << true << "information\tCannot change username while online";
        QTest::newRow("offline") << false << "exec\tLogin As...";
    }
    void loginAs() {
        QFETCH(bool, connected);
        QFETCH(QString, asked);
        start({connected ? "information" : "exec"});
        if (connected)
            QVERIFY(logIn());
        mp_window->onToolBarActionTriggered(nullptr, "login_as");
        QCOMPARE(Asked(mp_dialogs->transcript()).mid(kFirstStartAnswers.size()), QStringList({asked}));
        QCOMPARE(gp_server->isConnected(), connected);
    }

    void loggedInElsewhere_data() {
        QTest::addColumn<bool>("relogged");
        QTest::newRow("relogged") << true;
        QTest::newRow("connection lost") << false;
    }
    void loggedInElsewhere() {
        QFETCH(bool, relogged);
        start({"exec\tOk"});
        QVERIFY(logIn());
        QSignalSpy disconnected(gp_server, &Server::Disconnected);
        if (relogged)
            m_testServer.send(SM_RELOGGED);
        m_testServer.dropConnection();
        QVERIFY(disconnected.wait(kResultTimeoutMs));
        const QStringList box = {"exec\tLogged In Elsewhere"};
        QCOMPARE(Asked(mp_dialogs->transcript()).mid(kFirstStartAnswers.size()),
                 relogged ? box : QStringList());
        // Connect() announces every attempt inside the tick.
        QSignalSpy connecting(gp_server, &Server::Connecting);
        AppTest::Tick();
        AppTest::Tick();
        QCOMPARE(connecting.count(), relogged ? 0 : 1);
    }

    void resetSizeSettings_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("reset");
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("Yes") << "Yes" << false;
    }
    void resetSizeSettings() {
        QFETCH(QString, value);
        QFETCH(bool, reset);
        start({});
        QVERIFY(d["sizer_window"]->itemCount() > 0);
        SetGlobal("reset_size_settings", value);
        mp_window.reset();
        QCOMPARE(d["sizer_window"]->itemCount() == 0, reset);
        QCOMPARE(GlobalSettingItem("reset_size_settings").isNull(), reset);
    }

    void cleanup() {
        mp_window.reset();
        Dialogs::Install(nullptr);
    }

private:
    // The window as main() makes it, through a first start; i_script answers what comes after.
    void start(const QStringList& i_script) {
        mp_dialogs.reset(new ScriptedDialogs(kFirstStartAnswers + i_script));
        Dialogs::Install(mp_dialogs.get());
        QVERIFY(m_testServer.listen());
        mp_window.reset(new MainWindow(nullptr, &m_tray));
        mp_window->show();
        mp_window->init();
        QVERIFY(mp_window->isInitialized());
        // The transfers form on the window's own page went through its init.
        QCOMPARE(transfersForm, mp_window->findChild<TransfersForm*>("transfersForm"));
        QTabWidget* tabs = mp_window->findChild<QTabWidget*>("tabControl");
        QCOMPARE(tabs->tabText(tabs->indexOf(mp_window->findChild<QWidget*>("transfersTab"))),
                 QString("Transfers [0/0]"));
    }

    bool logIn() {
        SetGlobal("server_port", Value(static_cast<int>(m_testServer.port())));
        SetGlobal("username", "alice");
        SetGlobal("password", "s3cret");
        m_testServer.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
        QSignalSpy connected(gp_server, &Server::Connected);
        gp_server->Connect();
        return connected.wait(kResultTimeoutMs);
    }

    FakeTray m_tray;
    TestServer m_testServer;
    std::unique_ptr<ScriptedDialogs> mp_dialogs;
    std::unique_ptr<MainWindow> mp_window;
};

class TestMainWindowStart : public QObject {
    Q_OBJECT
private slots:
    void startCase_data() {
        QTest::addColumn<QString>("row");
        for (const char* row :
             {"loginAs:connected", "loginAs:offline", "loggedInElsewhere:relogged",
              "loggedInElsewhere:connection lost", "resetSizeSettings:yes", "resetSizeSettings:Yes"})
            QTest::newRow(row) << row;
    }
    void startCase() {
        QFETCH(QString, row);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No secret service answers: the keyring is not what these cases look at.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlex-test-bus");
        env.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
        env.remove("BRINDLEX_DIALOG_SCRIPT");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--case", row});
        QVERIFY(child.waitForFinished(kResultTimeoutMs * 4));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("Totals: 3 passed, 0 failed"), output.constData());
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        char* caseArgs[] = {argv[0], argv[2], nullptr};
        int caseCount = 2;
        return AppTest::Run<StartCases>(caseCount, caseArgs);
    }
    return AppTest::Run<TestMainWindowStart>(argc, argv);
}

#include "tst_MainWindowStart.moc"
