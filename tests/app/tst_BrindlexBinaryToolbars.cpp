// The real brindlex executable's context toolbar as a user meets it: under an X server of the
// test's own without a window manager, a private D-Bus session with an unlocked keyring, scripted
// dialogs and a TestServer on the central server's port, inside a network namespace of the test's
// own. The toolbar is read through the accessibility bus (window_driver.py), as a screen reader
// reads it: what it lists is on screen.
#include "server/MessageCodes.h"
#include "support/KeyringSession.h"
#include "support/PrivateNetwork.h"
#include "support/SanitizerReport.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "support/XDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// The port the client uses until the options panel changes it.
constexpr quint16 kServerPort = 2416;
// Starts are slow under a sanitizer; nothing here measures time.
constexpr int kProcessMs = 60000;
const char kWindow[] = "BrindlexQt build 2015.6.25 [usera]";

QString g_networkFailure;

QByteArray ReadFile(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window driver's "x y width height", or an empty box.
QRect Box(const QStringList& i_lines) {
    const QStringList words = i_lines.value(0).split(' ');
    if (i_lines.size() != 1 || words.size() != 4)
        return QRect();
    return QRect(words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt());
}

} // namespace

class TestBrindlexBinaryToolbars : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void searchPageShowsEveryAction_data();
    void searchPageShowsEveryAction();
    void roomsPageShowsItsActions();
    void fileSharingActionsAfterTheDialog();

private:
    // A client logged in as usera, its window exposed to the accessibility bus: the one running,
    // else a first start that logs in.
    void ensureRunning();
    bool start(const QStringList& i_script);
    void terminate();
    QStringList transcript() const;
    // The X window of the one shown top-level whose name matches, or empty.
    QString xWindow(const QString& i_namePattern) const;
    // The window takes the input focus, as a desktop's window manager gives it.
    void focusWindow(const QString& i_namePattern);
    // The main window's box on the screen.
    QRect windowBox() const;
    // Every named button is listed and lies inside the window; no unnamed button (the toolkit's
    // extension button for what does not fit) is on screen.
    QString toolbarMisses(const QStringList& i_buttons) const;

    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<KeyringSession> m_keyring;
    XDisplay m_x;
    // The window driver on the client's accessibility bus (tests/app/window_driver.py).
    std::unique_ptr<WindowDriver> m_driver;
    TestServer m_server;
    std::unique_ptr<QProcess> m_client;
    QString m_script;
    QString m_skip;
    QString m_binary;
};

void TestBrindlexBinaryToolbars::initTestCase() {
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
    // The session bus first: its socket is made under TMPDIR.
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
    const QString missing = m_driver->missing();
    if (!missing.isEmpty())
        m_skip = missing;
}

void TestBrindlexBinaryToolbars::cleanupTestCase() {
    if (m_client && m_client->state() != QProcess::NotRunning) {
        m_client->kill();
        m_client->waitForFinished(kResultTimeoutMs);
    }
    m_driver.reset();
    m_x.stop();
}

void TestBrindlexBinaryToolbars::ensureRunning() {
    if (m_client && m_client->state() == QProcess::Running)
        return;
    const int logins = m_server.framesOf(SM_LOGIN).size();
    // The first start asks for the account, declines to share and is told where to find it.
    QVERIFY(
        start({"exec\tusernameEdit=usera\tpasswordEdit=secret\tloginButton", "question\tNo", "information"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_LOGIN).size(), logins + 1, kProcessMs);
    QTRY_COMPARE_WITH_TIMEOUT(transcript().size(), 3, kProcessMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.windowNames(), QStringList({kWindow}), kProcessMs);
    focusWindow("^BrindlexQt build");
}

bool TestBrindlexBinaryToolbars::start(const QStringList& i_script) {
    QFile script(m_script);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    script.write(i_script.join('\n').toUtf8() + '\n');
    script.close();
    QFile::remove(m_script + ".transcript");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_x.name());
    env.insert("HOME", m_home->path());
    env.insert("TMPDIR", m_home->tempPath());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_keyring->busAddress());
    env.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    env.insert("BRINDLEX_DIALOG_SCRIPT", m_script);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(variable);
    m_client.reset(new QProcess);
    m_client->setProcessEnvironment(env);
    m_client->start(m_binary, QStringList());
    return m_client->waitForStarted(kProcessMs);
}

void TestBrindlexBinaryToolbars::terminate() {
    QVERIFY(m_client);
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

QStringList TestBrindlexBinaryToolbars::transcript() const {
    QStringList asked;
    for (const QString& line :
         QString::fromUtf8(ReadFile(m_script + ".transcript")).split('\n', Qt::SkipEmptyParts))
        asked << line.section('\t', 0, 1);
    return asked;
}

QString TestBrindlexBinaryToolbars::xWindow(const QString& i_namePattern) const {
    QString window;
    if (!m_x.xdotool({"search", "--onlyvisible", "--name", i_namePattern}, &window) || window.contains('\n'))
        return QString();
    return window;
}

void TestBrindlexBinaryToolbars::focusWindow(const QString& i_namePattern) {
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = xWindow(i_namePattern)).isEmpty(), kProcessMs);
    QVERIFY(m_x.xdotool({"windowfocus", "--sync", window}));
}

QRect TestBrindlexBinaryToolbars::windowBox() const {
    QString geometry;
    if (!m_x.xdotool({"getwindowgeometry", "--shell", xWindow("^BrindlexQt build")}, &geometry))
        return QRect();
    QMap<QString, int> values;
    for (const QString& line : geometry.split('\n'))
        values[line.section('=', 0, 0)] = line.section('=', 1).toInt();
    return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

QString TestBrindlexBinaryToolbars::toolbarMisses(const QStringList& i_buttons) const {
    QStringList shown;
    if (!m_driver->drive({"toolbar", "--unnamed"}, &shown))
        return "no toolbar";
    if (shown.contains("<unnamed>"))
        return "an unnamed button is shown: " + shown.join('|');
    const QRect window = windowBox();
    for (const QString& button : i_buttons) {
        if (!shown.contains(button))
            return button + " is not shown: " + shown.join('|');
        QStringList lines;
        const QRect box =
            m_driver->drive({"box", kWindow, "push button", button}, &lines) ? Box(lines) : QRect();
        if (box.isEmpty() || !window.contains(box))
            return QString("%1 at %2,%3 %4x%5 is outside the window at %6,%7 %8x%9")
                .arg(button)
                .arg(box.x())
                .arg(box.y())
                .arg(box.width())
                .arg(box.height())
                .arg(window.x())
                .arg(window.y())
                .arg(window.width())
                .arg(window.height());
    }
    return QString();
}

void TestBrindlexBinaryToolbars::searchPageShowsEveryAction_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("the window's own") << QSize(1000, 690);
    QTest::newRow("1024 x 700") << QSize(1024, 700);
}

// A search from the Search page: with its results tab open, every action of the tab and both
// fixed buttons are on screen at the window's size, Stop Search among them; nothing is left to
// an extension button.
void TestBrindlexBinaryToolbars::searchPageShowsEveryAction() {
    QFETCH(QSize, size);
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    ensureRunning();
    if (QTest::currentTestFailed())
        return;
    const QString window = xWindow("^BrindlexQt build");
    QVERIFY(!window.isEmpty());
    QVERIFY(m_x.xdotool(
        {"windowsize", "--sync", window, QString::number(size.width()), QString::number(size.height())}));
    QTRY_COMPARE_WITH_TIMEOUT(windowBox().size(), size, kProcessMs);
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_driver->drive({"press", kWindow, "page tab", "Search"});
        },
        kProcessMs));
    // The search box is the box before the Search button.
    QStringList box;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_driver->drive({"point", kWindow, "push button", "Search", "combo box"}, &box);
        },
        kProcessMs));
    QCOMPARE(box.size(), 1);
    const int searches = m_server.framesOf(SM_FILE_SEARCH).size();
    QVERIFY(m_x.xdotool(QStringList{"mousemove"} + box[0].split(' ') + QStringList{"click", "1"}));
    QVERIFY(m_x.xdotool({"type", "--delay", "0", "rare tune"}));
    QVERIFY(m_x.xdotool({"key", "Return"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.framesOf(SM_FILE_SEARCH).size(), searches + 1, kProcessMs);
    const QStringList buttons{
        "Available",         "Order by Available [on]", "Order by Fastest", "Expand Folders [on]",
        "Expand Users [on]", "Add to Wishlist",         "Re-enter Search",  "Stop Search",
        "Support Brindlex!"};
    QString misses;
    QVERIFY2(QTest::qWaitFor([&] { return (misses = toolbarMisses(buttons)).isEmpty(); }, kProcessMs),
             qPrintable(misses));
}

// Shown by a click on its tab, the Rooms page offers its actions before the room list is clicked.
void TestBrindlexBinaryToolbars::roomsPageShowsItsActions() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    ensureRunning();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_driver->drive({"press", kWindow, "page tab", "Users"});
        },
        kProcessMs));
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver->driven({"toolbar"}).contains("Create Room"), kProcessMs);
    QStringList tab;
    QVERIFY(m_driver->drive({"point", kWindow, "page tab", "Rooms"}, &tab) && tab.size() == 1);
    QVERIFY(m_x.xdotool(QStringList{"mousemove"} + tab[0].split(' ') + QStringList{"click", "1"}));
    QString misses;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return (misses = toolbarMisses({"Create Room", "Refresh Room List"})).isEmpty();
                 },
                 kProcessMs),
             qPrintable(misses));
}

// "Share Folder" on the File Sharing page opens its dialog; given the focus, the dialog takes the
// toolbar's actions with it; once it is cancelled the page's actions are back on their own: no
// click into the page, and no window manager to hand the window the focus again.
void TestBrindlexBinaryToolbars::fileSharingActionsAfterTheDialog() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    ensureRunning();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_driver->drive({"press", kWindow, "page tab", "Options"});
        },
        kProcessMs));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_driver->drive({"press", kWindow, "page tab", "File Sharing"});
        },
        kProcessMs));
    const QStringList actions{"Set Download Folder", "Share Folder", "Rescan Shares"};
    QString misses;
    QVERIFY2(QTest::qWaitFor([&] { return (misses = toolbarMisses(actions)).isEmpty(); }, kProcessMs),
             qPrintable(misses));
    QVERIFY(m_driver->drive({"press", kWindow, "push button", "Share Folder"}));
    QTRY_VERIFY_WITH_TIMEOUT(!xWindow("^Add Shared Folder$").isEmpty(), kProcessMs);
    focusWindow("^Add Shared Folder$");
    QTRY_VERIFY2_WITH_TIMEOUT(!m_driver->driven({"toolbar"}).contains("Share Folder"),
                              qPrintable(m_driver->driven({"toolbar"}).join('|')), kProcessMs);
    QVERIFY(m_driver->drive({"press", "Add Shared Folder", "push button", "Cancel"}));
    QTRY_VERIFY_WITH_TIMEOUT(xWindow("^Add Shared Folder$").isEmpty(), kProcessMs);
    QVERIFY2(QTest::qWaitFor([&] { return (misses = toolbarMisses(actions)).isEmpty(); }, kProcessMs),
             qPrintable(misses));
    terminate();
}

int main(int argc, char** argv) {
    // Before any thread exists.
    EnterPrivateNetwork(g_networkFailure);
    QCoreApplication application(argc, argv);
    TestBrindlexBinaryToolbars test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_BrindlexBinaryToolbars.moc"
