// "scripts/run.sh --local" as a newcomer meets it: the command's whole set under an X server of the
// test's own, with scripted dialogs. The first run asks for a user name and logs the window in to
// the local server; quitting the window ends every process of the set; the next run on the same
// profile logs in without asking. Nothing of the set sees a network beyond loopback.
#include "support/TestTimeouts.h"
#include "support/XDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

// Starts are slow under a sanitizer; nothing here measures time.
constexpr int kProcessMs = 60000;
const QString kSay = "brindlex-local-network: ";

QByteArray ReadFile(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Processes whose environment names the profile, as everything the command starts does.
QStringList ProcessesOf(const QString& i_profile) {
    const QByteArray marker = "BRINDLEX_LOCAL_PROFILE=" + i_profile.toUtf8();
    QStringList found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.toInt() <= 0 || pid.toLongLong() == QCoreApplication::applicationPid())
            continue;
        if (ReadFile("/proc/" + pid + "/environ").split('\0').contains(marker))
            found << pid + ' ' +
                         QString::fromUtf8(ReadFile("/proc/" + pid + "/cmdline").split('\0').value(0));
    }
    return found;
}

// The network interfaces a process sees.
QStringList InterfacesOf(qint64 i_pid) {
    QStringList names;
    for (const QByteArray& line : ReadFile(QString("/proc/%1/net/dev").arg(i_pid)).split('\n').mid(2))
        if (line.contains(':'))
            names << QString::fromLatin1(line.left(line.indexOf(':')).trimmed());
    return names;
}

} // namespace

class TestLocalNetworkWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void firstRunAsksAndLogsIn();
    void secondCommandWhileOneRunsEndsAtOnce();
    void secondRunReusesTheProfile();

private:
    // The command on the profile, its dialogs answered by the script; false when it did not start.
    bool start(const QStringList& i_script);
    // The first line the command printed that begins with the text (after its prefix), or empty.
    QString said(const QString& i_start) const;
    // Waits until the command says the text, or says it cannot keep to loopback (a skip then).
    bool waitToSay(const QString& i_start);
    // The window logged in as the newcomer, from the server's side and on the screen.
    void seeLoggedIn();
    // The window quits; the command ends with it, and every process it started is gone.
    void quitAndSeeAllGone();
    QStringList transcript() const;

    XDisplay m_x;
    QTemporaryDir m_profile;
    QTemporaryDir m_scripts;
    std::unique_ptr<QProcess> m_command;
    QStringList m_said;
    QString m_skip;
    bool m_firstRunDone = false;
};

void TestLocalNetworkWindow::initTestCase() {
    QVERIFY(m_profile.isValid() && m_scripts.isValid());
    for (const char* program : {"Xvfb", "xwininfo", "dbus-daemon", "gnome-keyring-daemon"})
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            m_skip = QString("%1 is not installed (scripts/deps.sh)").arg(program);
            return;
        }
    QVERIFY(m_x.start());
}

void TestLocalNetworkWindow::cleanupTestCase() {
    m_x.stop();
}

void TestLocalNetworkWindow::cleanup() {
    if (m_command && m_command->state() != QProcess::NotRunning) {
        m_command->terminate();
        if (!m_command->waitForFinished(kProcessMs))
            m_command->kill();
        m_command->waitForFinished(kResultTimeoutMs);
    }
}

bool TestLocalNetworkWindow::start(const QStringList& i_script) {
    const QString script = m_scripts.filePath("dialogs.script");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(i_script.join('\n').toUtf8() + '\n');
    file.close();
    QFile::remove(script + ".transcript");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_x.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("BRINDLEX_DIALOG_SCRIPT", script);
    env.remove("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    m_said.clear();
    m_command.reset(new QProcess);
    m_command->setProcessEnvironment(env);
    m_command->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_command.get(), &QProcess::readyReadStandardOutput, this, [this] {
        while (m_command->canReadLine()) {
            const QString line = QString::fromUtf8(m_command->readLine()).trimmed();
            if (line.startsWith(kSay))
                m_said << line.mid(kSay.size());
        }
    });
    m_command->start(BRINDLEX_LOCAL_NETWORK_PATH, {"--profile", m_profile.path(), "--window",
                                                   BRINDLEX_BINARY_PATH, "--harness", BRINDLEX_HARNESS_PATH});
    return m_command->waitForStarted(kProcessMs);
}

QString TestLocalNetworkWindow::said(const QString& i_start) const {
    for (const QString& line : m_said)
        if (line.startsWith(i_start))
            return line;
    return QString();
}

bool TestLocalNetworkWindow::waitToSay(const QString& i_start) {
    const bool found = QTest::qWaitFor(
        [&] {
            return !said(i_start).isEmpty() || !said("cannot keep the network").isEmpty() ||
                   m_command->state() == QProcess::NotRunning;
        },
        kProcessMs);
    if (!said("cannot keep the network").isEmpty())
        m_skip = said("cannot keep the network");
    return found && !said(i_start).isEmpty();
}

QStringList TestLocalNetworkWindow::transcript() const {
    QStringList asked;
    for (const QString& line : QString::fromUtf8(ReadFile(m_scripts.filePath("dialogs.script.transcript")))
                                   .split('\n', Qt::SkipEmptyParts))
        asked << line.section('\t', 0, 1);
    return asked;
}

void TestLocalNetworkWindow::seeLoggedIn() {
    const bool loggedIn = waitToSay("login newcomer");
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY2(loggedIn, qPrintable(m_said.join('\n')));
    QVERIFY(!said("server on 127.0.0.1:").isEmpty());
    QVERIFY(!said("brindlex-demo shares 4 files").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_x.windowNames(), QStringList({"BrindlexQt build 2015.6.25 [newcomer]"}),
                              kProcessMs);
    // The window sees loopback alone, in a namespace other than the test's.
    const qint64 window = said("window ").section(' ', 1, 1).toLongLong();
    QVERIFY(window > 0);
    QCOMPARE(InterfacesOf(window), QStringList({"lo"}));
    QVERIFY(QFile::symLinkTarget(QString("/proc/%1/ns/net").arg(window)) !=
            QFile::symLinkTarget("/proc/self/ns/net"));
    // What the quit must end: the window, the demo user, the bus and the keyring.
    const QStringList processes = ProcessesOf(m_profile.path());
    for (const char* program : {"/brindlex", "/brindlex-harness", "/dbus-daemon", "/gnome-keyring-daemon"})
        QVERIFY2(std::any_of(processes.begin(), processes.end(),
                             [&program](const QString& i_process) { return i_process.endsWith(program); }),
                 qPrintable(QString(program) + " is not among\n" + processes.join('\n')));
    // Its data is the profile's, not the user's.
    QTRY_VERIFY_WITH_TIMEOUT(QDir(m_profile.path() + "/window/.BrindlexQt").exists(), kProcessMs);
}

void TestLocalNetworkWindow::quitAndSeeAllGone() {
    const qint64 window = said("window ").section(' ', 1, 1).toLongLong();
    QVERIFY(window > 0);
    // As the desktop's session end quits it.
    ::kill(static_cast<pid_t>(window), SIGTERM);
    QVERIFY(m_command->waitForFinished(kProcessMs));
    QCOMPARE(m_command->exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_command->exitCode() == 0, qPrintable(m_said.join('\n')));
    QVERIFY2(!said("stopped").isEmpty(), qPrintable(m_said.join('\n')));
    QTRY_COMPARE_WITH_TIMEOUT(ProcessesOf(m_profile.path()), QStringList(), kProcessMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.windowNames(), QStringList(), kProcessMs);
    // The demo user's data went with it; the samples and the window's profile stay.
    QCOMPARE(QDir(m_profile.path()).entryList({"demo-*"}, QDir::Dirs), QStringList());
    QVERIFY(QDir(m_profile.path() + "/samples").exists());
}

void TestLocalNetworkWindow::firstRunAsksAndLogsIn() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(start(
        {"exec\tusernameEdit=newcomer\tpasswordEdit=anything\tloginButton", "question\tNo", "information"}));
    seeLoggedIn();
    if (!m_skip.isEmpty())
        return;
    QCOMPARE(transcript(), QStringList({"exec\tSet Username/Password", "question\tShare a folder?",
                                        "information\tIn the future"}));
    quitAndSeeAllGone();
    m_firstRunDone = true;
}

void TestLocalNetworkWindow::secondCommandWhileOneRunsEndsAtOnce() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (!m_firstRunDone)
        firstRunAsksAndLogsIn();
    if (!m_firstRunDone)
        return;
    QVERIFY(start({}));
    seeLoggedIn();
    if (!m_skip.isEmpty())
        return;
    QProcess second;
    second.start(BRINDLEX_LOCAL_NETWORK_PATH, {"--profile", m_profile.path(), "--window",
                                               BRINDLEX_BINARY_PATH, "--harness", BRINDLEX_HARNESS_PATH});
    QVERIFY(second.waitForFinished(kProcessMs));
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(second.readAllStandardOutput().contains("a local network runs already from " +
                                                    m_profile.path().toUtf8()));
    QCOMPARE(m_x.windowNames(), QStringList({"BrindlexQt build 2015.6.25 [newcomer]"}));
    quitAndSeeAllGone();
}

void TestLocalNetworkWindow::secondRunReusesTheProfile() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (!m_firstRunDone)
        firstRunAsksAndLogsIn();
    if (!m_firstRunDone)
        return;
    // No dialog is asked: the user name is the profile's, the password the profile's keyring's.
    QVERIFY(start({}));
    seeLoggedIn();
    if (!m_skip.isEmpty())
        return;
    QCOMPARE(transcript(), QStringList());
    quitAndSeeAllGone();
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    TestLocalNetworkWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LocalNetworkWindow.moc"
