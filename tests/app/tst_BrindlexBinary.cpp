// The real brindlex executable through a user's first days: under an X server of the test's own,
// with a temporary HOME and TMPDIR, a private D-Bus session with an unlocked keyring, scripted
// dialogs and a TestServer on the central server's port, all inside a network namespace of the
// test's own. The functions run in order; one that needs an earlier start's state (a stored account,
// a running client) makes it itself when it runs alone.
#include "server/MessageCodes.h"
#include "support/FreePorts.h"
#include "support/HarnessPair.h"
#include "support/HarnessProcess.h"
#include "support/KeyringSession.h"
#include "support/PrivateNetwork.h"
#include "support/SanitizerReport.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "support/WireBytes.h"
#include "support/XDisplay.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <functional>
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

QStringList FilesUnder(const QString& i_folder) {
    QStringList files;
    QDirIterator it(i_folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Ports with a listener in this namespace, from the kernel's table.
QList<quint16> ListeningPorts() {
    QList<quint16> ports;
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

// Owner, group and others; Qt's "user" bits only repeat the owner's.
QFileDevice::Permissions Mode(const QString& i_path) {
    return QFileInfo(i_path).permissions() & ~QFileDevice::Permissions(0x0700);
}

// Brokering and relayed connection requests on the server while it lives, as peers need them.
class Brokering {
public:
    explicit Brokering(TestServer& io_server) : m_server(io_server) {
        m_server.setBrokering(true);
        m_server.setRelayConnectionRequests(true);
    }
    ~Brokering() {
        m_server.setBrokering(false);
        m_server.setRelayConnectionRequests(false);
    }
    Brokering(const Brokering&) = delete;
    Brokering& operator=(const Brokering&) = delete;

private:
    TestServer& m_server;
};

// A folder of two generated files, first.txt of 5 bytes and second.txt of 6.
bool WriteTwoFiles(const QString& i_folder) {
    if (!QDir().mkpath(i_folder))
        return false;
    for (const QPair<QString, QByteArray>& file : {qMakePair(QString("first.txt"), QByteArray("12345")),
                                                   qMakePair(QString("second.txt"), QByteArray("123456"))}) {
        QFile out(i_folder + '/' + file.first);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size())
            return false;
    }
    return true;
}

// Whether any line ends with the text.
bool AnyEndsWith(const QStringList& i_lines, const QString& i_end) {
    for (const QString& line : i_lines)
        if (line.endsWith(i_end))
            return true;
    return false;
}

// The window driver's "x y width height", or an empty box.
QRect Box(const QStringList& i_lines) {
    const QStringList words = i_lines.value(0).split(' ');
    if (i_lines.size() != 1 || words.size() != 4)
        return QRect();
    return QRect(words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt());
}

// Pixels no grey text, frame or panel has: every icon the client ships is coloured.
int ColouredPixels(const QImage& i_image, const QRect& i_box) {
    const QRect box = i_box & i_image.rect();
    int coloured = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = i_image.pixel(x, y);
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 40)
                ++coloured;
        }
    return coloured;
}

// Pixels of the box in i_after of a colour found nowhere in the same box of i_before.
int NewColourPixels(const QImage& i_before, const QImage& i_after, const QRect& i_box) {
    const QRect box = i_box & i_before.rect() & i_after.rect();
    QSet<QRgb> seen;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            seen.insert(i_before.pixel(x, y));
    int fresh = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!seen.contains(i_after.pixel(x, y)))
                ++fresh;
    return fresh;
}

} // namespace

class TestBrindlexBinary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void firstStartShareYesOpensTheDialog();
    void firstStartWithoutLogin();
    void firstStart();
    void secondStartEndsAtOnce();
    void terminationSaves();
    void nextStartLogsInFromKeyring();
    void unreadableDataIsKeptAndReported();
    void refusedLoginWrongPasswordBox();
    void refusedLoginOtherReasonNoBox();
    void lostDisplaySaves();
    void diagnosticsLogFiles();
    void optionsPagesShowTheirActions();
    void shareFolderThroughTheDialog();
    void shareFolderFromTheToolbar();
    void searchReachesServerAndPeer();
    void transfersPageShowsItsIcons();
    void frenchShowsItsTabsAndToolbar();

private:
    // The first start with a login, as a new user makes it; the client keeps running. The dialogs
    // asked later are answered by i_later.
    void logInFirstTime(const QStringList& i_later = {});
    // A client logged in as usera runs: the one running, else a new start (after a first start
    // when none has stored the account yet) whose later dialogs are answered by i_later.
    void ensureRunning(const QStringList& i_later = {});
    // The account's data file exists and no client runs.
    void ensureStored();
    // No client runs and the next start is a first start: a HOME of its own.
    void freshHome();
    // Starts the client with a script for its dialogs; false when it did not start. Unscripted,
    // the toolkit's own dialogs appear on the X server.
    bool start(const QStringList& i_script, bool i_scripted = true);
    // Stores the user name through the harness in this HOME, so that the next start logs in.
    void storeUsername(const QString& i_name);
    // Stores one setting through the harness in this HOME.
    void storeSetting(const QString& i_key, const QString& i_value);
    // SIGTERM, and the exit; the client's standard error is checked for sanitizer reports.
    void terminate();
    QStringList transcript() const;
    QString dataFile() const;
    QByteArray loginFrame(int i_index) const;
    // The main window takes the input focus, as a desktop's window manager gives it at start.
    void focusMainWindow();
    // A harness user, logged in as userb to the test's brokering server from a HOME of its own.
    void logInPeer(HarnessProcess& io_peer, const TemporaryHome& i_home);
    // The peer browses usera, again after each answer, until the public folder lines of the latest
    // answer satisfy i_done; they go to *op_folders.
    void browseUntil(HarnessProcess& io_peer, const std::function<bool(const QStringList&)>& i_done,
                     QStringList* op_folders);
    // Presses the widget once it is on screen; never twice, since a press may open a window.
    bool pressOnce(const QString& i_window, const QString& i_role, const QString& i_name) const;
    // The X server's screen as test-output/<name>.png, for a look by eye.
    void screenshot(const QString& i_name) const;
    // That screenshot taken and read back, for a test that checks what is drawn; a null image when
    // it could not be taken.
    QImage screen(const QString& i_name) const;

    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<KeyringSession> m_keyring;
    XDisplay m_x;
    // The window driver on the client's accessibility bus (tests/app/window_driver.py).
    std::unique_ptr<WindowDriver> m_driver;
    TestServer m_server;
    std::unique_ptr<QProcess> m_client;
    QString m_script;
    QString m_skip;
    // Starts expose the window to the accessibility bus.
    bool m_accessible = false;
    QString m_binary;
};

void TestBrindlexBinary::initTestCase() {
    m_binary = QString::fromUtf8(BRINDLEX_BINARY_PATH);
    QVERIFY(QFileInfo(m_binary).isExecutable());
    if (!g_networkFailure.isEmpty()) {
        m_skip = "needs a network namespace of its own: " + g_networkFailure;
        return;
    }
    for (const char* program : {"Xvfb", "xwininfo"})
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            m_skip = QString("%1 is not installed (scripts/deps.sh)").arg(program);
            return;
        }
    // The session bus first: its socket is made under TMPDIR, and a TMPDIR that goes with a replaced
    // HOME would take the bus with it, so that later clients reach neither keyring nor accessibility.
    m_keyring.reset(new KeyringSession);
    m_driver.reset(new WindowDriver(m_x, *m_keyring, QString::fromUtf8(BRINDLEX_WINDOW_DRIVER)));
    if (!m_keyring->start()) {
        m_skip = m_keyring->failure();
        return;
    }
    m_home.reset(new TemporaryHome);
    QVERIFY(m_home->isValid());
    QVERIFY(m_x.start());
    QVERIFY(m_server.listen(kServerPort));
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    m_script = m_home->tempPath() + "/dialogs.script";
}

void TestBrindlexBinary::cleanupTestCase() {
    if (m_client && m_client->state() != QProcess::NotRunning) {
        m_client->kill();
        m_client->waitForFinished(kResultTimeoutMs);
    }
    m_driver.reset();
    m_x.stop();
}

void TestBrindlexBinary::logInFirstTime(const QStringList& i_later) {
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    const int logins = m_server.framesOf(SM_LOGIN).size();
    QVERIFY(start(QStringList{"exec\tusernameEdit=usera\tpasswordEdit=secret\tloginButton", "question\tNo",
                              "information"} +
                  i_later));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
    QTRY_COMPARE_WITH_TIMEOUT(transcript().size(), 3, kProcessMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.windowNames(), QStringList({"BrindlexQt build 2015.6.25 [usera]"}),
                              kProcessMs);
}

void TestBrindlexBinary::ensureRunning(const QStringList& i_later) {
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    if (m_client && m_client->state() == QProcess::Running)
        return;
    if (!ReadFile(dataFile()).contains("usera")) {
        logInFirstTime(i_later);
        return;
    }
    const int logins = m_server.framesOf(SM_LOGIN).size();
    QVERIFY(start(i_later));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.windowNames(), QStringList({"BrindlexQt build 2015.6.25 [usera]"}),
                              kProcessMs);
}

void TestBrindlexBinary::freshHome() {
    if (m_client && m_client->state() == QProcess::Running)
        terminate();
    // The old HOME goes first, so that HOME is restored in order.
    m_home.reset();
    m_home.reset(new TemporaryHome);
    QVERIFY(m_home->isValid());
    m_script = m_home->tempPath() + "/dialogs.script";
}

void TestBrindlexBinary::ensureStored() {
    if (m_client && m_client->state() == QProcess::Running) {
        terminate();
        return;
    }
    if (ReadFile(dataFile()).contains("usera"))
        return;
    ensureRunning();
    terminate();
}

bool TestBrindlexBinary::start(const QStringList& i_script, bool i_scripted) {
    QFile script(m_script);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    script.write(i_script.join('\n').toUtf8() + '\n');
    script.close();
    QFile::remove(m_script + ".transcript");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_x.name());
    // This HOME's, whatever a peer's HOME in this process says meanwhile.
    env.insert("HOME", m_home->path());
    env.insert("TMPDIR", m_home->tempPath());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_keyring->busAddress());
    env.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
    if (m_accessible)
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    else
        env.remove("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    if (i_scripted)
        env.insert("BRINDLEX_DIALOG_SCRIPT", m_script);
    else
        env.remove("BRINDLEX_DIALOG_SCRIPT");
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(variable);
    m_client.reset(new QProcess);
    m_client->setProcessEnvironment(env);
    m_client->start(m_binary, QStringList());
    return m_client->waitForStarted(kProcessMs);
}

void TestBrindlexBinary::storeUsername(const QString& i_name) {
    storeSetting("username", i_name);
}

void TestBrindlexBinary::storeSetting(const QString& i_key, const QString& i_value) {
    HarnessProcess harness(QString::fromUtf8(BRINDLEX_HARNESS_PATH));
    QVERIFY2(harness.start(m_home->path()), qPrintable(harness.standardError()));
    harness.command("set " + i_key + ' ' + i_value);
    harness.command("save");
    QVERIFY(harness.waitForLine("signal DataSaver.dataSaved") >= 0);
    QVERIFY(harness.finish());
}

void TestBrindlexBinary::terminate() {
    QVERIFY(m_client);
    // A pid of 0 would signal this whole process group.
    const qint64 pid = m_client->processId();
    QVERIFY2(pid > 0 && m_client->state() == QProcess::Running, m_client->readAllStandardError().constData());
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    QVERIFY(m_client->waitForFinished(kProcessMs));
    const QByteArray errors = m_client->readAllStandardError();
    QCOMPARE(m_client->exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_client->exitCode() == 0, errors.constData());
    const QString report = SanitizerReport(errors);
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

QStringList TestBrindlexBinary::transcript() const {
    QStringList asked;
    for (const QString& line :
         QString::fromUtf8(ReadFile(m_script + ".transcript")).split('\n', Qt::SkipEmptyParts))
        asked << line.section('\t', 0, 1);
    return asked;
}

QString TestBrindlexBinary::dataFile() const {
    QStringList files = QDir(m_home->dataFolder() + "/1").entryList({"brindlex-client.dat*"}, QDir::Files);
    return files.isEmpty() ? QString() : m_home->dataFolder() + "/1/" + files.last();
}

QByteArray TestBrindlexBinary::loginFrame(int i_index) const {
    const QList<TestServer::Frame> logins = m_server.framesOf(SM_LOGIN);
    return i_index < logins.size() ? logins[i_index].payload : QByteArray();
}

void TestBrindlexBinary::focusMainWindow() {
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
        m_x.xdotool({"search", "--onlyvisible", "--name", "^BrindlexQt build"}, &window) &&
            !window.isEmpty() && !window.contains('\n'),
        kProcessMs);
    QVERIFY(m_x.xdotool({"windowfocus", "--sync", window}));
}

void TestBrindlexBinary::logInPeer(HarnessProcess& io_peer, const TemporaryHome& i_home) {
    QVERIFY(i_home.isValid());
    const quint16 ports = FreePortPair();
    QVERIFY(ports != 0);
    const QString failure = HarnessPair::LogIn(io_peer, i_home.path(), "userb",
                                               {ports, static_cast<quint16>(ports + 1)}, m_server);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestBrindlexBinary::browseUntil(HarnessProcess& io_peer,
                                     const std::function<bool(const QStringList&)>& i_done,
                                     QStringList* op_folders) {
    const QString folderLine = "content PeerMessenger.UserShare usera public ";
    const QString answerLine = "signal PeerMessenger.UserShare usera ";
    // Answers seen before this call are not this call's.
    const int from = io_peer.linesStartingWith(answerLine).size();
    int asked = 0;
    const auto done = [&] {
        // The content lines of an answer come before its signal line.
        QStringList folders, latest;
        int answers = 0;
        for (const QString& line : io_peer.lines()) {
            if (line.startsWith(folderLine)) {
                folders << line.mid(folderLine.size());
            } else if (line.startsWith(answerLine)) {
                latest = folders;
                folders.clear();
                ++answers;
            }
        }
        if (answers > from && i_done(latest)) {
            *op_folders = latest;
            return true;
        }
        if (answers - from == asked) {
            io_peer.command("browse usera");
            ++asked;
        }
        return false;
    };
    // Not QTRY_*, which would ask once more after the answer.
    QVERIFY2(QTest::qWaitFor(done, kProcessMs), qPrintable(io_peer.lines().join('\n')));
}

bool TestBrindlexBinary::pressOnce(const QString& i_window, const QString& i_role,
                                   const QString& i_name) const {
    // Not QTRY_*, which evaluates its condition again after it held, and whose deadline counts only
    // its own waits: each read of the bus takes a while, so the deadline here is real time.
    return QTest::qWaitFor([&] { return m_driver->drive({"press", i_window, i_role, i_name}); }, kProcessMs);
}

void TestBrindlexBinary::screenshot(const QString& i_name) const {
    if (QStandardPaths::findExecutable("xwd").isEmpty() ||
        QStandardPaths::findExecutable("xwdtopnm").isEmpty())
        return;
    QDir().mkpath("test-output");
    QProcess shot;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_x.name());
    shot.setProcessEnvironment(env);
    shot.start(
        "sh", {"-c", "xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > test-output/" + i_name + ".png"});
    QVERIFY(shot.waitForFinished(kResultTimeoutMs));
}

QImage TestBrindlexBinary::screen(const QString& i_name) const {
    // Never an earlier run's picture.
    QFile::remove("test-output/" + i_name + ".png");
    screenshot(i_name);
    return QImage("test-output/" + i_name + ".png");
}

// "Yes" to sharing a folder opens the shared-folder dialog beside the notice that follows.
void TestBrindlexBinary::firstStartShareYesOpensTheDialog() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(start({"exec", "question\tYes", "information"}));
    QTRY_COMPARE_WITH_TIMEOUT(transcript().size(), 3, kProcessMs);
    QCOMPARE(transcript(), QStringList({"exec\tSet Username/Password", "question\tShare a folder?",
                                        "information\tIn the future"}));
    QTRY_VERIFY_WITH_TIMEOUT(m_x.allWindowNames().contains("Add Shared Folder"), kProcessMs);
    terminate();
    QVERIFY(dataFile().isEmpty() || !ReadFile(dataFile()).contains("usera"));
}

// The login dialog cancelled: the window keeps the title without a user name.
void TestBrindlexBinary::firstStartWithoutLogin() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(start({"exec", "question\tNo", "information"}));
    QTRY_COMPARE_WITH_TIMEOUT(transcript().size(), 3, kProcessMs);
    QCOMPARE(transcript(), QStringList({"exec\tSet Username/Password", "question\tShare a folder?",
                                        "information\tIn the future"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_x.windowNames(), QStringList({"BrindlexQt 2015.6.25"}), kProcessMs);
    const int connections = m_server.connectionCount();
    terminate();
    QCOMPARE(m_server.connectionCount(), connections);
    QCOMPARE(connections, 0);
}

void TestBrindlexBinary::firstStart() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    // Whatever ran before, this is a new user's first start.
    freshHome();
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    const int logins = m_server.framesOf(SM_LOGIN).size();
    QVERIFY(
        start({"exec\tusernameEdit=usera\tpasswordEdit=secret\tloginButton", "question\tNo", "information"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
    const QByteArray md5 = QCryptographicHash::hash("usera"
                                                    "secret",
                                                    QCryptographicHash::Md5)
                               .toHex();
    QVERIFY(loginFrame(logins).startsWith(WireBytes().str("usera").str("secret").bytes()));
    QVERIFY(loginFrame(logins).contains(WireBytes().str(md5).bytes()));
    QTRY_COMPARE_WITH_TIMEOUT(transcript().size(), 3, kProcessMs);
    QCOMPARE(transcript(), QStringList({"exec\tSet Username/Password", "question\tShare a folder?",
                                        "information\tIn the future"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_x.windowNames(), QStringList({"BrindlexQt build 2015.6.25 [usera]"}),
                              kProcessMs);

    screenshot("first-start");
}

// While the first runs: no window, no connection, status 0.
void TestBrindlexBinary::secondStartEndsAtOnce() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    ensureRunning();
    const int connections = m_server.connectionCount();
    QProcess second;
    QProcessEnvironment env = m_client->processEnvironment();
    env.remove("BRINDLEX_DIALOG_SCRIPT");
    second.setProcessEnvironment(env);
    second.start(m_binary, QStringList());
    QVERIFY(second.waitForFinished(kProcessMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(m_x.windowNames(), QStringList({"BrindlexQt build 2015.6.25 [usera]"}));
    QCOMPARE(m_server.connectionCount(), connections);
}

void TestBrindlexBinary::terminationSaves() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    ensureRunning();
    terminate();
    const QString file = dataFile();
    QVERIFY(!file.isEmpty());
    QCOMPARE(Mode(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QFileDevice::Permissions folder =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QCOMPARE(Mode(m_home->dataFolder()), folder);
    QCOMPARE(Mode(m_home->dataFolder() + "/1"), folder);
    for (const QString& path : FilesUnder(m_home->path()))
        QVERIFY2(!ReadFile(path).contains("secret"), qPrintable(path));

    if (qEnvironmentVariableIsEmpty("BRINDLEX_SOURCE_DIR"))
        QSKIP("BRINDLEX_SOURCE_DIR is not set (ctest sets it): the data file reader cannot be found");
    QProcess reader;
    reader.start("python3",
                 {qEnvironmentVariable("BRINDLEX_SOURCE_DIR") + "/tests/store/datafile_reader.py", file});
    QVERIFY(reader.waitForFinished(kResultTimeoutMs));
    QCOMPARE(reader.exitCode(), 0);
    const QString items = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(items.contains("link global:username global_value:usera"), qPrintable(items));
}

void TestBrindlexBinary::nextStartLogsInFromKeyring() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    ensureStored();
    const int logins = m_server.framesOf(SM_LOGIN).size();
    QVERIFY(start({}));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
    QCOMPARE(loginFrame(logins), loginFrame(0));
    QTRY_COMPARE_WITH_TIMEOUT(m_x.windowNames(), QStringList({"BrindlexQt build 2015.6.25 [usera]"}),
                              kProcessMs);
    terminate();
    QVERIFY(transcript().isEmpty());
}

void TestBrindlexBinary::unreadableDataIsKeptAndReported() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    ensureStored();
    // Every data file the saver keeps ends early.
    const QStringList files = FilesUnder(m_home->dataFolder() + "/1");
    QVERIFY(!files.isEmpty());
    const QByteArray broken = ReadFile(files.first()).left(7);
    for (const QString& file : files) {
        QFile truncated(file);
        QVERIFY(truncated.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(truncated.write(broken), qint64(broken.size()));
    }

    const QList<quint16> before = ListeningPorts();
    QVERIFY(start({"information", "exec", "question\tNo", "information"}));
    QTRY_COMPARE_WITH_TIMEOUT(transcript().size(), 4, kProcessMs);
    QCOMPARE(transcript(),
             QStringList({"information\tError loading configuration data", "exec\tSet Username/Password",
                          "question\tShare a folder?", "information\tIn the future"}));
    // The peer network started all the same.
    QTRY_VERIFY_WITH_TIMEOUT(ListeningPorts().size() > before.size(), kProcessMs);
    terminate();

    // The box names the folder that holds the unreadable file, which is still there.
    const QString box = QString::fromUtf8(ReadFile(m_script + ".transcript")).section('\n', 0, 0);
    bool kept = false;
    for (const QString& path : FilesUnder(m_home->dataFolder()))
        if (ReadFile(path) == broken && box.contains(QFileInfo(path).absolutePath()))
            kept = true;
    QVERIFY2(kept, qPrintable(box));
}

// A stored user name, the server refusing the password: the toolkit's box with its title appears.
void TestBrindlexBinary::refusedLoginWrongPasswordBox() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    storeUsername("usera");
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginRefused("INVALIDPASS"));
    const int logins = m_server.framesOf(SM_LOGIN).size();
    QVERIFY(start({}, false));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_x.allWindowNames().contains("Login Failure: Wrong Password"), kProcessMs);
    // The box is modal: the refused connection is closed only once it is answered.
    QVERIFY(m_server.hasClient());
    terminate();
}

// Any other refusal comes after a sent login, while the client reconnects by itself: no box.
void TestBrindlexBinary::refusedLoginOtherReasonNoBox() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    // Without a stored password the client logs in with the default account, whatever the name.
    ensureStored();
    storeUsername("usera");
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginRefused("<b>x</b>"));
    const int logins = m_server.framesOf(SM_LOGIN).size();
    QVERIFY(start({}, false));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
    // The client closes the refused connection after handling the refusal, which a box would hold up.
    QVERIFY(m_server.waitForClientGone(kProcessMs));
    const QStringList names = m_x.allWindowNames();
    QVERIFY2(names.contains("BrindlexQt build 2015.6.25 [usera]"), qPrintable(names.join('|')));
    for (const QString& name : names)
        QVERIFY2(!name.startsWith("Login Failure"), qPrintable(name));
    terminate();
}

// The display going away ends the client without its shutdown; what changed since the start is in
// the data file all the same.
void TestBrindlexBinary::lostDisplaySaves() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (qEnvironmentVariableIsEmpty("BRINDLEX_SOURCE_DIR"))
        QSKIP("BRINDLEX_SOURCE_DIR is not set (ctest sets it): the data file reader cannot be found");
    ensureStored();
    storeUsername("usera");
    // Told after the login; the client keeps it in a saved setting.
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    m_server.setReply(SM_GET_OWN_PRIVILEGES_STATUS, SM_GET_OWN_PRIVILEGES_STATUS,
                      WireBytes().u32(4321).bytes());
    const int acks = m_server.framesOf(SM_MESSAGE_ACKED).size();
    const int asked = m_server.framesOf(SM_GET_OWN_PRIVILEGES_STATUS).size();
    QVERIFY(start({}));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_GET_OWN_PRIVILEGES_STATUS).size(), asked + 1, kProcessMs);
    // A barrier: the acknowledgement of a later message comes once the answer above is handled.
    m_server.send(SM_MESSAGE_USER,
                  WireBytes().u32(77).u32(1700000000).str("someone").str("hello").u8(0).bytes());
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_MESSAGE_ACKED).size(), acks + 1, kProcessMs);
    const QString before = dataFile();

    QVERIFY(m_x.kill());
    QVERIFY(m_client->waitForFinished(kProcessMs));
    const QString report = SanitizerReport(m_client->readAllStandardError());
    QVERIFY2(report.isEmpty(), qPrintable(report));
    const QString after = dataFile();
    QVERIFY(!after.isEmpty());
    QVERIFY(after != before);
    QProcess reader;
    reader.start("python3",
                 {qEnvironmentVariable("BRINDLEX_SOURCE_DIR") + "/tests/store/datafile_reader.py", after});
    QVERIFY(reader.waitForFinished(kResultTimeoutMs));
    QCOMPARE(reader.exitCode(), 0);
    const QString items = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(items.contains("link global:privileges_time_left global_value:4321"), qPrintable(items));
    QVERIFY(m_x.start());
}

// Both diagnostics settings on: the running client, logged in, files each area's lines under
// ~/.BrindlexQt/logs, one header per area per run, the password in none.
void TestBrindlexBinary::diagnosticsLogFiles() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    ensureStored();
    {
        HarnessProcess settings(QString::fromUtf8(BRINDLEX_HARNESS_PATH));
        QVERIFY2(settings.start(m_home->path()), qPrintable(settings.standardError()));
        for (const char* command :
             {"set username usera", "set show_diagnostics yes", "set user_level_logging yes", "save"})
            settings.command(command);
        QVERIFY(settings.waitForLine("signal DataSaver.dataSaved") >= 0);
        QVERIFY(settings.finish());
    }
    const QString logs = m_home->path() + "/.BrindlexQt/logs";
    // The harness files its own entries there once the settings are on; the client makes it anew.
    QVERIFY(QDir(logs).removeRecursively());
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    const QString marker = "Attempting connection on port 2416";
    const QString serverLog = logs + "/server.log";
    // Per file: its headers and size before the run.
    QMap<QString, QPair<int, qint64>> before;
    for (int run = 1; run <= 2; ++run) {
        const int logins = m_server.framesOf(SM_LOGIN).size();
        QVERIFY(start({}));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
        // Filed before the connection was made.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(ReadFile(serverLog)).count(marker), run, kProcessMs);
        terminate();

        QCOMPARE(Mode(logs), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QStringList files = FilesUnder(logs);
        QVERIFY2(files.contains(serverLog), qPrintable(files.join('|')));
        for (const QString& file : files) {
            QVERIFY2(file.endsWith(".log"), qPrintable(file));
            QCOMPARE(Mode(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            const QString text = QString::fromUtf8(ReadFile(file));
            QVERIFY2(text.startsWith("* Logging started at "), qPrintable(file));
            // A file written in this run got one header more, any other none.
            const QPair<int, qint64> was = before.value(file, qMakePair(0, qint64(0)));
            const int headers = text.count("* Logging started at ");
            const bool written = QFileInfo(file).size() > was.second;
            QVERIFY2(headers == was.first + (written ? 1 : 0), qPrintable(file + ":\n" + text));
            before[file] = qMakePair(headers, QFileInfo(file).size());
        }
        for (const QString& path : FilesUnder(m_home->path()))
            QVERIFY2(!ReadFile(path).contains("secret"), qPrintable(path));
    }
}

// A new user's "Yes" to sharing: the folder is chosen in the window by keyboard, through the dialogs
// seam, scanned, and a peer's share-list request returns its files, open to everyone.
void TestBrindlexBinary::shareFolderThroughTheDialog() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("xdotool is not installed (scripts/deps.sh)");
    freshHome();
    const QString folder = m_home->tempPath() + "/tunes";
    QVERIFY(WriteTwoFiles(folder));
    Brokering brokering(m_server);
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    QVERIFY(start({"exec\tusernameEdit=usera\tpasswordEdit=secret\tloginButton", "question\tYes",
                   "information", "directory\t" + folder}));
    QTRY_VERIFY2_WITH_TIMEOUT(transcript().size() == 3 || m_client->state() == QProcess::NotRunning,
                              qPrintable(transcript().join('|')), kProcessMs);
    QVERIFY2(transcript().size() == 3, m_client->readAllStandardError().constData());
    QTRY_VERIFY_WITH_TIMEOUT(m_x.allWindowNames().contains("Add Shared Folder"), kProcessMs);
    QVERIFY(m_server.waitForListening("usera", kProcessMs));
    // Shown, not only made.
    QString dialog;
    QTRY_VERIFY_WITH_TIMEOUT(
        m_x.xdotool({"search", "--onlyvisible", "--name", "^Add Shared Folder$"}, &dialog), kProcessMs);
    QVERIFY2(!dialog.contains('\n'), qPrintable(dialog));
    // The folder button leads the window's top row: a click there presses it and activates the window,
    // which has no window manager to do that.
    QVERIFY(m_x.xdotool({"mousemove", "--window", dialog, "30", "25", "click", "1"}));
    QTRY_COMPARE_WITH_TIMEOUT(transcript().size(), 4, kProcessMs);
    QCOMPARE(transcript().last(), QString("directory\tSelect Folder to Share"));
    // The keys go where the X server has its focus.
    QString focus;
    QTRY_VERIFY_WITH_TIMEOUT(m_x.xdotool({"getwindowfocus"}, &focus) && focus == dialog, kProcessMs);
    // Away from the folder button, Return presses the window's default button, OK.
    QVERIFY(m_x.xdotool({"key", "Tab", "Tab", "Return"}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_x.allWindowNames().contains("Add Shared Folder"), kProcessMs);

    TemporaryHome peerHome;
    HarnessProcess peer(QString::fromUtf8(BRINDLEX_HARNESS_PATH));
    logInPeer(peer, peerHome);
    if (QTest::currentTestFailed())
        return;
    // The scan runs on after the window closes.
    QStringList files;
    browseUntil(
        peer,
        [](const QStringList& i_folders) {
            return AnyEndsWith(i_folders, "tunes 2 first.txt:5 second.txt:6");
        },
        &files);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(files.size(), 1);
    QVERIFY(peer.finish());
    terminate();
}

// Options as a user finds it, the window given the focus by the desktop: each page's actions are
// on the toolbar as soon as the page shows, before any click into it, and the stored download
// folder is in its field.
void TestBrindlexBinary::optionsPagesShowTheirActions() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (!m_driver->missing().isEmpty())
        QSKIP(qPrintable(m_driver->missing()));
    ensureStored();
    const QString downloads = m_home->tempPath() + "/my downloads";
    QVERIFY(QDir().mkpath(downloads));
    storeSetting("download_folder", downloads);
    if (QTest::currentTestFailed())
        return;
    m_accessible = true;
    ensureRunning();
    focusMainWindow();
    const QString window = "BrindlexQt build 2015.6.25 [usera]";
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->drive({"press", window, "page tab", "Options"}), kProcessMs);
    // Logged in, the connect action reads "Disconnect".
    QTRY_VERIFY2_WITH_TIMEOUT(m_driver->driven({"toolbar"}).contains("Disconnect") &&
                                  m_driver->driven({"toolbar"}).contains("Login As"),
                              qPrintable(m_driver->driven({"toolbar"}).join('|')), kProcessMs);
    QVERIFY(!m_driver->driven({"toolbar"}).contains("Share Folder"));
    QVERIFY(m_driver->drive({"press", window, "page tab", "File Sharing"}));
    QTRY_VERIFY2_WITH_TIMEOUT(m_driver->driven({"toolbar"}).contains("Share Folder"),
                              qPrintable(m_driver->driven({"toolbar"}).join('|')), kProcessMs);
    QVERIFY(!m_driver->driven({"toolbar"}).contains("Disconnect"));
    QCOMPARE(m_driver->driven({"field", window, "Download Folder"}), QStringList{downloads});
    terminate();
    m_accessible = false;
}

// A running client shares a folder as a user does it: "Share Folder" on the File Sharing page, the
// folder chosen through the dialogs seam, listed with its access and offered to a peer once
// scanned. "Set Folder Permissions" from the row's menu then takes it from everyone to the user
// list: the row and its files stay, and a peer off the list no longer sees it.
void TestBrindlexBinary::shareFolderFromTheToolbar() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (!m_driver->missing().isEmpty())
        QSKIP(qPrintable(m_driver->missing()));
    if (qEnvironmentVariableIsEmpty("BRINDLEX_SOURCE_DIR"))
        QSKIP("BRINDLEX_SOURCE_DIR is not set (ctest sets it): the data file reader cannot be found");
    Brokering brokering(m_server);
    ensureStored();
    // A folder no earlier run of this HOME has shared.
    QTemporaryDir picked(m_home->tempPath() + "/picked-XXXXXX");
    QVERIFY(picked.isValid());
    const QString folder = picked.path();
    QVERIFY(WriteTwoFiles(folder));
    m_accessible = true;
    ensureRunning({"directory\t" + folder});
    focusMainWindow();
    QVERIFY(m_server.waitForListening("usera", kProcessMs));
    const QString window = "BrindlexQt build 2015.6.25 [usera]";
    QVERIFY(pressOnce(window, "page tab", "Options"));
    QVERIFY(m_driver->drive({"press", window, "page tab", "File Sharing"}));
    QVERIFY2(QTest::qWaitFor([this] { return m_driver->driven({"toolbar"}).contains("Share Folder"); },
                             kProcessMs),
             qPrintable(m_driver->driven({"toolbar"}).join('|')));
    // Each press opens a window, so none is pressed twice.
    QVERIFY(m_driver->drive({"press", window, "push button", "Share Folder"}));
    QVERIFY(pressOnce("Add Shared Folder", "push button", "Select Folder"));
    QTRY_VERIFY2_WITH_TIMEOUT(transcript().contains("directory\tSelect Folder to Share"),
                              qPrintable(transcript().join('|')), kProcessMs);
    QVERIFY(m_driver->drive({"press", "Add Shared Folder", "push button", "OK"}));
    const QString shared = folder + "\tEveryone";
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return m_driver->driven({"rows", window, "Shared folder"}).contains(shared);
                 },
                 kProcessMs),
             qPrintable(m_driver->driven({"rows", window, "Shared folder"}).join('|')));
    // One window was opened, and it is gone.
    QVERIFY(!m_x.allWindowNames().contains("Add Shared Folder"));

    TemporaryHome peerHome;
    HarnessProcess peer(QString::fromUtf8(BRINDLEX_HARNESS_PATH));
    logInPeer(peer, peerHome);
    if (QTest::currentTestFailed())
        return;
    // Peers see the folder under a virtual root, in the wire's separators.
    const QString files = '\\' + QFileInfo(folder).fileName() + " 2 first.txt:5 second.txt:6";
    QStringList folders;
    browseUntil(
        peer, [&files](const QStringList& i_folders) { return AnyEndsWith(i_folders, files); }, &folders);
    if (QTest::currentTestFailed())
        return;

    // A right click on the row opens its menu, a window of the client's own; the first entry is
    // "Set Folder Permissions".
    QStringList where;
    QVERIFY(m_driver->drive({"where", window, "Shared folder", folder}, &where) && where.size() == 1);
    QString before;
    QVERIFY(m_x.xdotool({"search", "--onlyvisible", "--classname", "^brindlex$"}, &before));
    QVERIFY(m_x.xdotool(QStringList{"mousemove"} + where[0].split(' ') + QStringList{"click", "3"}));
    QString after;
    QTRY_VERIFY_WITH_TIMEOUT(m_x.xdotool({"search", "--onlyvisible", "--classname", "^brindlex$"}, &after) &&
                                 after.split('\n').size() > before.split('\n').size(),
                             kProcessMs);
    QVERIFY(m_x.xdotool({"key", "Down", "Return"}));
    QVERIFY(pressOnce("Add Shared Folder", "check box", "Folder accessible to everyone"));
    QVERIFY(m_driver->drive({"press", "Add Shared Folder", "push button", "OK"}));
    const QString changed = folder + "\tUser List";
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return m_driver->driven({"rows", window, "Shared folder"}).contains(changed);
                 },
                 kProcessMs),
             qPrintable(m_driver->driven({"rows", window, "Shared folder"}).join('|')));
    QVERIFY(!m_driver->driven({"rows", window, "Shared folder"}).contains(shared));
    browseUntil(
        peer, [&files](const QStringList& i_folders) { return !AnyEndsWith(i_folders, files); }, &folders);
    QVERIFY(peer.finish());
    terminate();
    m_accessible = false;

    // Stored: the folder with its two files, for the user list only.
    QProcess reader;
    reader.start("python3", {qEnvironmentVariable("BRINDLEX_SOURCE_DIR") + "/tests/store/datafile_reader.py",
                             dataFile()});
    QVERIFY(reader.waitForFinished(kResultTimeoutMs));
    QCOMPARE(reader.exitCode(), 0);
    const QStringList links =
        QString::fromUtf8(reader.readAllStandardOutput())
            .split('\n')
            .filter(QRegularExpression("^link .*:" + QRegularExpression::escape(folder) + "( |$)"));
    const QRegularExpression file(
        "^link shared_file:\\S+ shared_file_folder:" + QRegularExpression::escape(folder) + '$');
    QVERIFY2(links.filter(file).size() == 2, qPrintable(links.join('\n')));
    const QString stored = "link shared_folder:" + folder + ' ';
    QVERIFY2(links.filter(QRegularExpression('^' + QRegularExpression::escape(stored) + "shared_userlist:"))
                     .size() == 1,
             qPrintable(links.join('\n')));
    QVERIFY2(links.filter("shared_public").isEmpty(), qPrintable(links.join('\n')));
}

// "foo bar" typed into the search page and Return: the server gets the search and then the request
// for related searches, a peer sharing a match is asked and answers, and its row shows.
void TestBrindlexBinary::searchReachesServerAndPeer() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (!m_driver->missing().isEmpty())
        QSKIP(qPrintable(m_driver->missing()));
    Brokering brokering(m_server);
    ensureStored();
    m_accessible = true;
    ensureRunning();
    focusMainWindow();

    TemporaryHome peerHome;
    HarnessProcess peer(QString::fromUtf8(BRINDLEX_HARNESS_PATH));
    logInPeer(peer, peerHome);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(WriteTwoFiles(peerHome.path() + "/gen/foo bar"));
    peer.command("share-folder " + peerHome.path() + "/gen");
    QVERIFY(peer.waitForLine("signal SharedFoldersManager.folderScanningFinished", 0, kProcessMs) >= 0);

    const QString window = "BrindlexQt build 2015.6.25 [usera]";
    QVERIFY(pressOnce(window, "page tab", "Search"));
    // The search box has no label: it is the box before the Search button.
    QStringList box;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_driver->drive({"point", window, "push button", "Search", "combo box"}, &box);
        },
        kProcessMs));
    QCOMPARE(box.size(), 1);
    const int before = m_server.frames().size();
    QVERIFY(m_x.xdotool(QStringList{"mousemove"} + box[0].split(' ') + QStringList{"click", "1"}));
    QVERIFY(m_x.xdotool({"type", "--delay", "0", "foo bar"}));
    QVERIFY(m_x.xdotool({"key", "Return"}));
    // The search, then the request for related searches, each once.
    const auto sent = [this, before](quint32 i_code) {
        QList<int> at;
        const QList<TestServer::Frame> frames = m_server.frames();
        for (int n = before; n < frames.size(); ++n)
            if (frames[n].code == i_code)
                at << n;
        return at;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!sent(SM_SEARCH_CORRELATIONS).isEmpty(), kProcessMs);
    const QList<int> searches = sent(SM_FILE_SEARCH);
    const QList<int> related = sent(SM_SEARCH_CORRELATIONS);
    QCOMPARE(searches.size(), 1);
    QCOMPARE(related.size(), 1);
    QVERIFY(searches[0] < related[0]);
    const QByteArray search = m_server.frames()[searches[0]].payload;
    QCOMPARE(search.mid(4), WireBytes().str("foo bar").bytes());
    QCOMPARE(m_server.frames()[related[0]].payload, WireBytes().str("foo bar").bytes());

    QVERIFY(peer.waitForLine("signal SharedFoldersManager.searchProcessed true foo bar", 0, kProcessMs) >= 0);
    // The answer came over a peer connection: the user, the folder and its files in the tab.
    const QStringList rows{"userb\tY\t\t\t\t\t", "\t\t\tfoo bar/gen\t\t\t", "\t\t\t\tfirst.txt\t5\t",
                           "\t\t\t\tsecond.txt\t6\t"};
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return m_driver->driven({"rows", window, "User"}) == rows;
                 },
                 kProcessMs),
             qPrintable(m_driver->driven({"rows", window, "User"}).join('|')));
    screenshot("search");
    QVERIFY(peer.finish());
    terminate();
    m_accessible = false;
}

// A queued download on the Transfers page as a user sees it: the downloads' toolbar buttons show
// their icons, and "Notify me when..." > "File download completes" from the row's menu puts the
// alert mark into the row's file cell. The screen is read back, so an icon that does not load
// fails here.
void TestBrindlexBinary::transfersPageShowsItsIcons() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (!m_driver->missing().isEmpty())
        QSKIP(qPrintable(m_driver->missing()));
    for (const char* program : {"xwd", "xwdtopnm", "pnmtopng"})
        if (QStandardPaths::findExecutable(program).isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed (scripts/deps.sh)").arg(program)));
    ensureStored();
    // Stored beside the account; userb never comes online, and the row shows all the same.
    {
        HarnessProcess harness(QString::fromUtf8(BRINDLEX_HARNESS_PATH));
        QVERIFY2(harness.start(m_home->path()), qPrintable(harness.standardError()));
        harness.command("load");
        QVERIFY(harness.waitForLine("signal DataSaver.dataLoaded") >= 0);
        harness.command("download userb 2048 Songs\\tune.mp3");
        QVERIFY(harness.sync("queued"));
        QVERIFY2(harness.linesStartingWith("result download userb ").size() == 1,
                 qPrintable(harness.lines().join('\n')));
        const int from = harness.lines().size();
        harness.command("save");
        QVERIFY(harness.waitForLine("signal DataSaver.dataSaved", from) >= 0);
        QVERIFY(harness.finish());
    }
    m_accessible = true;
    ensureRunning();
    focusMainWindow();
    const QString window = "BrindlexQt build 2015.6.25 [usera]";
    // The tab counts the active downloads and uploads; none is.
    QVERIFY(pressOnce(window, "page tab", "Transfers [0/0]"));
    QStringList found;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_driver->drive({"cell", window, "User", "tune.mp3"}, &found);
        },
        kProcessMs));
    const QRect file = Box(found);
    QVERIFY2(file.width() > file.height() && file.height() > 0, qPrintable(found.join('|')));
    const QStringList point{QString::number(file.center().x()), QString::number(file.center().y())};

    // A click selects the row and gives the tree the focus, which brings the downloads' actions.
    const QStringList buttons{"Expand Folders [on]", "Expand Users [on]", "Clear Complete",
                              "Open Download Folder", "Available"};
    const auto allShown = [&] {
        const QStringList shown = m_driver->driven({"toolbar"});
        return std::all_of(buttons.begin(), buttons.end(),
                           [&shown](const QString& i_button) { return shown.contains(i_button); });
    };
    QVERIFY(m_x.xdotool(QStringList{"mousemove"} + point + QStringList{"click", "1"}));
    QVERIFY2(QTest::qWaitFor(allShown, kProcessMs), qPrintable(m_driver->driven({"toolbar"}).join('|')));
    const QImage unmarked = screen("transfers-unmarked");
    QVERIFY(!unmarked.isNull());

    // The row's menu, a window of the client's own: "Open Folder", "Retry download", "Pause
    // download", "Remove download", then "Notify me when...", whose first entry is "File download
    // completes".
    QString before;
    QVERIFY(m_x.xdotool({"search", "--onlyvisible", "--classname", "^brindlex$"}, &before));
    QVERIFY(m_x.xdotool(QStringList{"mousemove"} + point + QStringList{"click", "3"}));
    QString after;
    QTRY_VERIFY_WITH_TIMEOUT(m_x.xdotool({"search", "--onlyvisible", "--classname", "^brindlex$"}, &after) &&
                                 after.split('\n').size() > before.split('\n').size(),
                             kProcessMs);
    QVERIFY(m_x.xdotool({"key", "Down", "Down", "Down", "Down", "Down", "Right", "Return"}));
    QTRY_VERIFY_WITH_TIMEOUT(m_x.xdotool({"search", "--onlyvisible", "--classname", "^brindlex$"}, &after) &&
                                 after.split('\n').size() == before.split('\n').size(),
                             kProcessMs);
    // The buttons' places once the menu is gone and the tree has the focus again.
    QVERIFY2(QTest::qWaitFor(allShown, kProcessMs), qPrintable(m_driver->driven({"toolbar"}).join('|')));
    QList<QRect> boxes;
    for (const QString& button : buttons) {
        QStringList lines;
        QVERIFY2(m_driver->drive({"box", window, "push button", button}, &lines), qPrintable(button));
        boxes << Box(lines);
        QVERIFY2(boxes.last().height() > 0, qPrintable(button + ": " + lines.join('|')));
    }

    // The mark goes left of the file name, inside the cell; the name moves right to make room.
    const QRect mark(file.left(), file.top(), std::min(file.width(), file.height() + 8), file.height());
    QImage marked;
    int fresh = 0;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     marked = screen("transfers");
                     fresh = marked.isNull() ? 0 : NewColourPixels(unmarked, marked, mark);
                     return fresh >= 30;
                 },
                 kProcessMs),
             qPrintable(QString("%1 new colours in the mark's place").arg(fresh)));
    // Both pictures show the row selected alike: the cell's background past its text is the same.
    const QPoint background(file.right() - 2, file.center().y());
    QCOMPARE(marked.pixel(background), unmarked.pixel(background));
    // Each button's icon is at its left, beside its text.
    for (int n = 0; n < buttons.size(); ++n) {
        const QRect icon(boxes[n].left(), boxes[n].top(), std::min(boxes[n].width(), boxes[n].height()),
                         boxes[n].height());
        const int coloured = ColouredPixels(marked, icon);
        QVERIFY2(coloured >= 30, qPrintable(QString("%1: %2 coloured pixels").arg(buttons[n]).arg(coloured)));
    }
    terminate();
    m_accessible = false;
}

// With "Language" set to French in the platform settings, the real window's main tabs and its
// toolbar read in French from the start.
void TestBrindlexBinary::frenchShowsItsTabsAndToolbar() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    if (!m_driver->missing().isEmpty())
        QSKIP(qPrintable(m_driver->missing()));
    ensureStored();
    const QString settingsFile = m_home->path() + "/.config/BrindlexQt/BrindlexQt.conf";
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue("Language", "French");
    }
    m_accessible = true;
    ensureRunning();
    focusMainWindow();
    const QString window = "BrindlexQt build 2015.6.25 [usera]";
    for (const char* tab :
         {"Transferts [0/0]", "Salons", "Recherche", "Utilisateurs", "Parcourir", "Options"})
        QTRY_VERIFY2_WITH_TIMEOUT(m_driver->drive({"press", window, "page tab", tab}), tab, kProcessMs);
    QTRY_VERIFY2_WITH_TIMEOUT(m_driver->driven({"toolbar"}).contains("Se déconnecter") &&
                                  m_driver->driven({"toolbar"}).contains("Se connecter en tant que"),
                              qPrintable(m_driver->driven({"toolbar"}).join('|')), kProcessMs);
    QVERIFY(!m_driver->driven({"toolbar"}).contains("Disconnect"));
    terminate();
    m_accessible = false;
    QSettings(settingsFile, QSettings::IniFormat).remove("Language");
}

int main(int argc, char** argv) {
    // Before any thread exists.
    EnterPrivateNetwork(g_networkFailure);
    QCoreApplication application(argc, argv);
    TestBrindlexBinary test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_BrindlexBinary.moc"
