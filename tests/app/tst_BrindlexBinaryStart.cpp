// The real brindlex executable at the start of a new user's day, where the desktop does not go
// along: two clients that start together, a listening port that another program holds, and a
// desktop without a keyring. Each client has a HOME and TMPDIR of its own, under an X server of the
// test's own, with scripted dialogs and a TestServer on the central server's port, all inside a
// network namespace of the test's own. No keyring answers: the session bus address leads nowhere.
#include "server/MessageCodes.h"
#include "support/FreePorts.h"
#include "support/HarnessProcess.h"
#include "support/PrivateNetwork.h"
#include "support/SanitizerReport.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "support/WireBytes.h"
#include "support/XDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// The port the client uses until the options panel changes it.
constexpr quint16 kServerPort = 2416;
// Starts are slow under a sanitizer; nothing here measures time.
constexpr int kProcessMs = 60000;

QString g_networkFailure;

QByteArray ReadFile(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ports with a listener in this namespace, from the kernel's table.
QSet<quint16> ListeningPorts() {
    QSet<quint16> ports;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        const QList<QByteArray> lines = ReadFile(table).split('\n');
        for (const QByteArray& line : lines.mid(1)) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // "0A" is TCP_LISTEN.
            if (fields.size() > 3 && fields[3] == "0A")
                ports << static_cast<quint16>(fields[1].split(':').last().toUInt(nullptr, 16));
        }
    }
    return ports;
}

// The ports a user announced at its latest login: (plain, obfuscated), or (0, 0).
QPair<int, int> AnnouncedPorts(const TestServer& i_server, const QString& i_user) {
    QPair<int, int> ports(0, 0);
    for (const TestServer::Frame& frame : i_server.framesOf(SM_SET_WAIT_PORT)) {
        if (frame.user != i_user || frame.payload.size() != 12)
            continue;
        const uchar* bytes = reinterpret_cast<const uchar*>(frame.payload.constData());
        ports = qMakePair(qFromLittleEndian<qint32>(bytes), qFromLittleEndian<qint32>(bytes + 8));
    }
    return ports;
}

// What a new user answers at the first start: logs in as i_user, shares nothing.
QStringList FirstStart(const QString& i_user, const QString& i_password) {
    return {"exec\tusernameEdit=" + i_user + "\tpasswordEdit=" + i_password + "\tloginButton", "question\tNo",
            "information"};
}

// One client process in a HOME of its own.
class Client {
public:
    explicit Client(const QString& i_binary) : m_binary(i_binary) {}
    ~Client() {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(kResultTimeoutMs);
        }
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool isValid() const { return m_home.isValid(); }

    // Stores settings through the harness in this HOME; empty when it worked.
    QString store(const QStringList& i_settings) {
        HarnessProcess harness(QString::fromUtf8(BRINDLEX_HARNESS_PATH));
        if (!harness.start(m_home.path()))
            return harness.standardError();
        for (const QString& setting : i_settings)
            harness.command("set " + setting);
        harness.command("save");
        if (harness.waitForLine("signal DataSaver.dataSaved") < 0 || !harness.finish())
            return "the harness did not save";
        return QString();
    }

    bool start(const QString& i_display, const QStringList& i_script) {
        const QString script = m_home.tempPath() + "/dialogs.script";
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(i_script.join('\n').toUtf8() + '\n');
        file.close();
        QFile::remove(script + ".transcript");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", i_display);
        env.insert("HOME", m_home.path());
        env.insert("TMPDIR", m_home.tempPath());
        env.insert("QT_QPA_PLATFORM", "xcb");
        // A session bus that nothing answers on: no keyring.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlex-test-bus");
        env.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
        env.insert("BRINDLEX_DIALOG_SCRIPT", script);
        env.remove("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            env.remove(variable);
        m_process.reset(new QProcess);
        m_process->setProcessEnvironment(env);
        m_process->start(m_binary, QStringList());
        return m_process->waitForStarted(kProcessMs);
    }

    // Kind and title of each dialog asked so far.
    QStringList transcript() const {
        QStringList asked;
        const QString path = m_home.tempPath() + "/dialogs.script.transcript";
        for (const QString& line : QString::fromUtf8(ReadFile(path)).split('\n', Qt::SkipEmptyParts))
            asked << line.section('\t', 0, 1);
        return asked;
    }

    // SIGTERM and a clean exit; empty when it went so.
    QString terminate() {
        if (!m_process || m_process->state() != QProcess::Running || m_process->processId() <= 0)
            return "not running";
        ::kill(static_cast<pid_t>(m_process->processId()), SIGTERM);
        if (!m_process->waitForFinished(kProcessMs))
            return "did not end";
        const QByteArray errors = m_process->readAllStandardError();
        if (m_process->exitStatus() != QProcess::NormalExit || m_process->exitCode() != 0)
            return QString::fromUtf8(errors);
        return SanitizerReport(errors);
    }

private:
    QString m_binary;
    TemporaryHome m_home;
    std::unique_ptr<QProcess> m_process;
};

} // namespace

class TestBrindlexBinaryStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void twoClientsListenApart_data();
    void twoClientsListenApart();
    void heldPortReplacedAndReported();
    void noKeyringAsksAtNextStart();

private:
    QString m_binary;
    QString m_skip;
    XDisplay m_x;
    TestServer m_server;
};

void TestBrindlexBinaryStart::initTestCase() {
    m_binary = QString::fromUtf8(BRINDLEX_BINARY_PATH);
    QVERIFY(QFileInfo(m_binary).isExecutable());
    if (!g_networkFailure.isEmpty()) {
        m_skip = "needs a network namespace of its own: " + g_networkFailure;
        return;
    }
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
        m_skip = "Xvfb is not installed (scripts/deps.sh)";
        return;
    }
    QVERIFY(m_x.start());
    // Every client stays logged in beside the others.
    m_server.setBrokering(true);
    QVERIFY(m_server.listen(kServerPort));
}

void TestBrindlexBinaryStart::cleanupTestCase() {
    m_x.stop();
}

void TestBrindlexBinaryStart::init() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
}

void TestBrindlexBinaryStart::twoClientsListenApart_data() {
    QTest::addColumn<bool>("samePortStored");
    // Both draw their ports in the same second from the same range.
    QTest::newRow("drawn at the same start") << false;
    // Both would open the same port: one of them has to take another.
    QTest::newRow("same port stored") << true;
}

// Two new users start at once: each listens on ports of its own and announces those.
void TestBrindlexBinaryStart::twoClientsListenApart() {
    QFETCH(bool, samePortStored);
    Client first(m_binary);
    Client second(m_binary);
    QVERIFY(first.isValid() && second.isValid());
    const quint16 stored = samePortStored ? FreePortPair() : 0;
    if (samePortStored) {
        QVERIFY(stored != 0);
        const QStringList settings{QString("listening_port %1").arg(stored),
                                   QString("obfuscated_listening_port %1").arg(stored + 1)};
        QString failure = first.store(settings);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = second.store(settings);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    QVERIFY(first.start(m_x.name(), FirstStart("usera", "secret")));
    QVERIFY(second.start(m_x.name(), FirstStart("userb", "secret")));
    QVERIFY(m_server.waitForListening("usera", kProcessMs));
    QVERIFY(m_server.waitForListening("userb", kProcessMs));
    const QPair<int, int> a = AnnouncedPorts(m_server, "usera");
    const QPair<int, int> b = AnnouncedPorts(m_server, "userb");
    const QSet<int> announced{a.first, a.second, b.first, b.second};
    QVERIFY2(announced.size() == 4 && !announced.contains(0),
             qPrintable(QString("%1 %2 %3 %4").arg(a.first).arg(a.second).arg(b.first).arg(b.second)));
    const QSet<quint16> listening = ListeningPorts();
    for (int port : announced)
        QVERIFY2(listening.contains(static_cast<quint16>(port)), qPrintable(QString::number(port)));
    if (samePortStored)
        QCOMPARE(int(a.first == stored) + int(b.first == stored), 1);
    QString failure = first.terminate();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = second.terminate();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Another program holds the stored port: the client listens on another one, which peers reach and
// which it announces.
void TestBrindlexBinaryStart::heldPortReplacedAndReported() {
    Client client(m_binary);
    QVERIFY(client.isValid());
    const quint16 stored = FreePortPair();
    QVERIFY(stored != 0);
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::Any, stored));
    const QString failure = client.store(
        {QString("listening_port %1").arg(stored), QString("obfuscated_listening_port %1").arg(stored + 1)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(client.start(m_x.name(), FirstStart("userc", "secret")));
    QVERIFY(m_server.waitForListening("userc", kProcessMs));
    const QPair<int, int> ports = AnnouncedPorts(m_server, "userc");
    QVERIFY(ports.first != 0 && ports.first != stored);
    QCOMPARE(ports.second, stored + 1);
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(ports.first));
    QVERIFY(peer.waitForConnected(kResultTimeoutMs));
    peer.abort();
    const QString ended = client.terminate();
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

// No keyring kept the password: the next start asks for it in the login dialog before it logs in,
// rather than log in without it.
void TestBrindlexBinaryStart::noKeyringAsksAtNextStart() {
    Client client(m_binary);
    QVERIFY(client.isValid());
    const int logins = m_server.framesOf(SM_LOGIN).size();
    QVERIFY(client.start(m_x.name(), FirstStart("userd", "first-pw")));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
    QTRY_COMPARE_WITH_TIMEOUT(client.transcript().size(), 3, kProcessMs);
    QString failure = client.terminate();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QVERIFY(client.start(m_x.name(), {"exec\tpasswordEdit=again-pw\tloginButton"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 2, kProcessMs);
    QCOMPARE(client.transcript(), QStringList({"exec\tLogin As..."}));
    // The one login of this start carries the password the dialog was given.
    QVERIFY(m_server.framesOf(SM_LOGIN).last().payload.startsWith(
        WireBytes().str("userd").str("again-pw").bytes()));
    failure = client.terminate();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

int main(int argc, char** argv) {
    // Before any thread exists.
    EnterPrivateNetwork(g_networkFailure);
    QCoreApplication application(argc, argv);
    TestBrindlexBinaryStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_BrindlexBinaryStart.moc"
