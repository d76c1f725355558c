// What the window tells at a start that cannot go on as usual, one start per child process: no
// listening port could be opened, no keyring keeps the password entered, and a stored user name
// without a stored password, which asks for it instead of logging in without it. No keyring
// answers in these processes (AppTest::IsolateFromDesktop).
#include "AppTestMain.h"
#include "StartedWindow.h"

#include "app/MainWindow.h"
#include "peer/PeerMessenger.h"
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/GlobalSettings.h"
#include "support/FreePorts.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "support/WireBytes.h"

#include <QLabel>
#include <QStatusBar>
#include <QTcpServer>

namespace {

const QString kPasswordNotice =
    "Your password could not be kept: no keyring answered. You will be asked for it at the next start.";
const QString kNoPortNotice =
    "No listening port could be opened: other users cannot connect to you, and "
    "downloads from them may stay queued. Choose another listening port and restart.";
const QString kNoObfuscatedPortNotice =
    "The obfuscated listening port could not be opened: other users cannot reach you through it.";

// Kind and title of each transcript line.
QStringList Asked(const QStringList& i_transcript) {
    QStringList asked;
    for (const QString& line : i_transcript)
        asked << line.section('\t', 0, 1);
    return asked;
}

// The window's notice line, empty while it has none; it stands in the shown status area.
QString NoticeOf(const AppTest::StartedWindow& i_started) {
    QLabel* notice = i_started.child<QLabel>("noticeLabel");
    if (!notice)
        return QString();
    if (notice->textFormat() != Qt::PlainText || !i_started.window()->statusBar()->isAncestorOf(notice) ||
        !notice->isVisible())
        return "not shown as plain text in the status area";
    return notice->text();
}

// The port every draw gives.
int g_drawnPort = 0;
int DrawHeldPort() {
    return g_drawnPort;
}

} // namespace

// The cases, run one row per process.
class StartCases : public QObject {
    Q_OBJECT
private slots:
    // A stored user name and no password: the login dialog asks for it, and no login goes out
    // before a password is there.
    void missingPasswordAsks_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("password");
        QTest::newRow("given") << "exec\tpasswordEdit=given-pw\tloginButton"
                               << "given-pw";
        QTest::newRow("cancelled") << "exec"
                                   << "";
    }
    void missingPasswordAsks() {
        QFETCH(QString, answer);
        QFETCH(QString, password);
        TestServer server;
        QVERIFY(server.listen());
        server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
        AppTest::StoreInDataFile({{"username", "usera"}, {"server_port", QString::number(server.port())}});
        AppTest::StartedWindow started({answer}, false);
        QCOMPARE(Asked(started.dialogs().transcript()), QStringList({"exec\tLogin As..."}));
        if (password.isEmpty()) {
            // A login now is the first one: none went out at the start.
            password = "later-pw";
            SetGlobal("password", password);
            gp_server->Connect();
        }
        QVERIFY(server.waitForCode(SM_LOGIN));
        QTRY_VERIFY(gp_server->isConnected());
        const QList<TestServer::Frame> logins = server.framesOf(SM_LOGIN);
        QCOMPARE(logins.size(), 1);
        QVERIFY(logins.first().payload.startsWith(WireBytes().str("usera").str(password.toUtf8()).bytes()));
        // No keyring answered: the window says so once.
        QTRY_COMPARE(NoticeOf(started), kPasswordNotice);
    }

    // A password entered at the first start that no keyring keeps: said once, not again when
    // another one is entered.
    void passwordNotKeptSaidOnce() {
        TestServer server;
        QVERIFY(server.listen());
        server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
        AppTest::StoreInDataFile({{"server_port", QString::number(server.port())}});
        AppTest::StartedWindow started(
            {"exec\tusernameEdit=usera\tpasswordEdit=first-pw\tloginButton", "question\tNo", "information"},
            false);
        QCOMPARE(Asked(started.dialogs().transcript()),
                 QStringList({"exec\tSet Username/Password", "question\tShare a folder?",
                              "information\tIn the future"}));
        QTRY_COMPARE(NoticeOf(started), kPasswordNotice);
        SetGlobal("password", "second-pw");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(NoticeOf(started), kPasswordNotice);
        QVERIFY(server.waitForCode(SM_LOGIN));
    }

    // Every port tried is held: the window says so in its status area, once, and the login
    // announces only a port that listens.
    void noListeningPort_data() {
        QTest::addColumn<bool>("plainFails");
        QTest::addColumn<QString>("notice");
        QTest::newRow("plain") << true << kNoPortNotice;
        QTest::newRow("obfuscated") << false << kNoObfuscatedPortNotice;
    }
    void noListeningPort() {
        QFETCH(bool, plainFails);
        QFETCH(QString, notice);
        const quint16 port = FreePortPair();
        QVERIFY(port != 0);
        QTcpServer holder;
        const quint16 held = plainFails ? port : port + 1;
        QVERIFY(holder.listen(QHostAddress::Any, held));
        g_drawnPort = held;
        PeerMessenger::SetPortDraw(&DrawHeldPort);
        AppTest::StoreInDataFile({{"listening_port", QString::number(port)},
                                  {"obfuscated_listening_port", QString::number(port + 1)}});
        AppTest::StartedWindow started;
        QCOMPARE(NoticeOf(started), notice);
        QCOMPARE(plainFails ? peerMessenger->ListeningPort() : peerMessenger->ObfuscatedListeningPort(),
                 quint16(0));
        PeerMessenger::SetPortDraw(nullptr);
    }
};

class TestStartNotices : public QObject {
    Q_OBJECT
private slots:
    void startCase_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("passed");
        for (const char* row : {"missingPasswordAsks:given", "missingPasswordAsks:cancelled"})
            QTest::newRow(row) << row << 3;
        QTest::newRow("passwordNotKeptSaidOnce") << "passwordNotKeptSaidOnce" << 3;
        for (const char* row : {"noListeningPort:plain", "noListeningPort:obfuscated"})
            QTest::newRow(row) << row << 3;
    }
    void startCase() {
        QFETCH(QString, row);
        QFETCH(int, passed);
        QByteArray output;
        QVERIFY2(AppTest::RunCaseProcess({"--case", row}, output), output.constData());
        QVERIFY2(output.contains(QString("Totals: %1 passed, 0 failed").arg(passed).toUtf8()),
                 output.constData());
    }
};

int main(int argc, char** argv) {
    return AppTest::RunWithStartCases<TestStartNotices, StartCases>(argc, argv);
}

#include "tst_StartNotices.moc"
