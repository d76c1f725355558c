/*
 * Runs the window program in a profile folder of its own against a server on a local port, with a
 * private D-Bus session and keyring beside it. start() makes the profile, tries the bus and the
 * keyring, then builds the window's environment from what came up and launches it. The helper
 * daemons are kept in start order and stop() ends them in reverse. The window is held apart from
 * them: quit() asks it to end, and only the destructor kills it.
 */
#include "LocalWindow.h"

#include "support/HarnessProcess.h"
#include "support/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The local keyring holds only the passwords typed into the local window; it opens with this
// unless BRINDLEX_LOCAL_KEYRING_PASSWORD names another.
const char kDefaultKeyringPassword[] = "brindlex-local";

// Each wait gets this limit anew, so a whole start can take several times as long.
constexpr int kStartMs = 10000;
constexpr int kStopMs = 5000;

// Succeeds on a folder that already exists, so later runs pass too. The private mode is set on the
// last folder of the path only; parents made on the way keep the default permissions.
bool MakeFolder(const QString& i_path, bool i_private = false) {
    if (!QDir().mkpath(i_path))
        return false;
    return !i_private || QFile::setPermissions(i_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner);
}

} // namespace

// Runs in the child between fork and exec, so only plain system calls belong here. The death
// signal survives an ordinary exec: the kernel sends SIGTERM when the starter dies, even if no
// destructor ran.
void ChildProcess::setupChildProcess() {
    // Ctrl-C in the terminal reaches the starter alone, which then quits the window first.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

LocalWindow::LocalWindow(const QString& i_profile, const QString& i_windowProgram,
                         const QString& i_harnessProgram, QObject* ip_parent)
    : QObject(ip_parent), m_profile(i_profile), m_windowProgram(i_windowProgram),
      m_harnessProgram(i_harnessProgram) {}

LocalWindow::~LocalWindow() {
    // The window goes before the daemons, since its session bus may be one of them.
    if (mp_window && mp_window->state() != QProcess::NotRunning) {
        mp_window->kill();
        mp_window->waitForFinished(kStopMs);
    }
    stop();
}

qint64 LocalWindow::windowPid() const {
    return mp_window ? mp_window->processId() : 0;
}

void LocalWindow::quit() {
    const qint64 pid = windowPid();
    // A pid of 0 would signal this whole process group.
    if (pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
}

// Leaves the window alone. A second call finds an empty list and does nothing. In reverse order
// the keyring ends before the bus it is connected to.
void LocalWindow::stop() {
    for (auto it = m_daemons.rbegin(); it != m_daemons.rend(); ++it) {
        (*it)->terminate();
        // Also false for a daemon that had already ended; the kill and the second wait then return
        // at once.
        if (!(*it)->waitForFinished(kStopMs)) {
            (*it)->kill();
            (*it)->waitForFinished(kStopMs);
        }
    }
    m_daemons.clear();
    // Removes the folder with the bus and keyring directories, so it comes after the daemons that
    // use them have ended.
    mp_runtime.reset();
}

// The pointer returned belongs to m_daemons and is valid until stop(); null means the program did
// not start.
ChildProcess* LocalWindow::startChild(const QString& i_program, const QStringList& i_arguments,
                                      const QProcessEnvironment& i_environment, bool i_readOutput) {
    auto child = std::make_unique<ChildProcess>();
    child->setProcessEnvironment(i_environment);
    // Nobody reads what the daemons say past their start; a full pipe would stop them.
    child->setStandardErrorFile(QProcess::nullDevice());
    if (!i_readOutput)
        child->setStandardOutputFile(QProcess::nullDevice());
    child->start(i_program, i_arguments);
    // Tells only that the program was launched, not that it is ready to serve: callers wait for
    // that themselves.
    if (!child->waitForStarted(kStartMs))
        return nullptr;
    m_daemons.push_back(std::move(child));
    return m_daemons.back().get();
}

QString LocalWindow::prepareProfile() {
    for (const QString& folder : {home() + "/.config", home() + "/.local/share", home() + "/.cache"})
        if (!MakeFolder(folder))
            return "cannot make " + folder;
    if (!MakeFolder(m_profile + "/window-tmp", true))
        return "cannot make " + m_profile + "/window-tmp";
    // This entry marks a profile already made; settings changed in the window since then are left
    // as they are.
    if (QFileInfo::exists(home() + "/.BrindlexQt"))
        return QString();
    // The first run: port mapping off, stored as the client stores its settings; the user name
    // stays unset, so that the window asks for one as at any first start.
    HarnessProcess seed(m_harnessProgram);
    if (!seed.start(home()))
        return "the profile cannot be made: " + seed.standardError();
    seed.command("set use_upnp no");
    seed.command("set use_natpmp no");
    seed.command("save");
    // The process is ended only after it has reported the save, or the settings might not be on
    // disk yet.
    if (seed.waitForLine("signal DataSaver.dataSaved") < 0 || !seed.finish())
        return "the profile cannot be saved: " + seed.standardError();
    return QString();
}

// The result says whether the window can use the private bus, not whether passwords are kept: true
// with a note means a bus without a working keyring.
bool LocalWindow::startKeyring(QString& o_note) {
    for (const char* program : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"})
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            o_note =
                QString("%1 is not installed (scripts/deps.sh): the password is not kept for the next run")
                    .arg(program);
            return false;
        }
    mp_runtime = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/brindlex-local-XXXXXX");
    const QString bus = mp_runtime->filePath("bus");
    const QString keyringRuntime = mp_runtime->filePath("keyring");
    QFile config(mp_runtime->filePath("bus.conf"));
    if (!mp_runtime->isValid() || !MakeFolder(bus, true) || !MakeFolder(keyringRuntime, true) ||
        !config.open(QIODevice::WriteOnly) || config.write(PrivateBusConfig(bus).toUtf8()) < 0) {
        o_note = "no folder for the private D-Bus session: the password is not kept for the next run";
        return false;
    }
    // Flushes the buffered text to disk before the bus daemon reads the file.
    config.close();
    QProcessEnvironment env = environment();
    // The address is printed on standard output, so this child alone keeps its pipe.
    ChildProcess* daemon = startChild(
        "dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"}, env, true);
    if (!daemon || !QTest::qWaitFor([daemon] { return daemon->canReadLine(); }, kStartMs)) {
        o_note = "the private D-Bus session did not start: the password is not kept for the next run";
        return false;
    }
    m_busAddress = QString::fromUtf8(daemon->readLine()).trimmed();

    // The keyring's files live in the profile, so that the next run finds the password.
    const QString keyringHome = m_profile + "/keyring";
    if (!MakeFolder(keyringHome + "/share", true) || !MakeFolder(keyringHome + "/config", true)) {
        o_note = "no folder for the keyring: the password is not kept for the next run";
        return false;
    }
    // Changed only now, after the bus has started: these values reach the keyring alone.
    env.insert("HOME", keyringHome);
    env.insert("XDG_DATA_HOME", keyringHome + "/share");
    env.insert("XDG_CONFIG_HOME", keyringHome + "/config");
    env.insert("XDG_RUNTIME_DIR", keyringRuntime);
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    ChildProcess* keyring =
        startChild("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"}, env, false);
    if (!keyring) {
        o_note = "gnome-keyring-daemon did not start: the password is not kept for the next run";
        return true;
    }
    const QByteArray password = qgetenv("BRINDLEX_LOCAL_KEYRING_PASSWORD");
    // No newline is added, as it would count as part of the password. Closing the channel then
    // marks the password's end.
    keyring->write(password.isEmpty() ? QByteArray(kDefaultKeyringPassword) : password);
    keyring->closeWriteChannel();
    if (!QTest::qWaitFor([this] { return NameOnBus(m_busAddress, "org.freedesktop.secrets", kStartMs); },
                         kStartMs))
        o_note = "the keyring did not come up: the password is not kept for the next run";
    return true;
}

QProcessEnvironment LocalWindow::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The display's cookie is found through HOME unless named.
    if (!env.contains("XAUTHORITY") && QFileInfo::exists(QDir::homePath() + "/.Xauthority"))
        env.insert("XAUTHORITY", QDir::homePath() + "/.Xauthority");
    // The cookie is looked up in the starter's own home, before callers put another HOME into
    // their copy.
    return env;
}

// Returns a failure only for the profile or the window; trouble with the keyring goes to o_note,
// which may be null, and the start goes on.
QString LocalWindow::start(quint16 i_port, QString* o_note) {
    QString failure = prepareProfile();
    if (!failure.isEmpty())
        return failure;
    QString note;
    const bool privateBus = startKeyring(note);
    if (o_note)
        *o_note = note;

    QProcessEnvironment env = environment();
    env.insert("HOME", home());
    env.insert("TMPDIR", m_profile + "/window-tmp");
    env.insert("XDG_CONFIG_HOME", home() + "/.config");
    env.insert("XDG_DATA_HOME", home() + "/.local/share");
    env.insert("XDG_CACHE_HOME", home() + "/.cache");
    // Never the user's own session bus: its keyring holds the passwords of the real network.
    if (privateBus)
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    else
        env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.insert("BRINDLEX_SERVER_HOST", QString("127.0.0.1:%1").arg(i_port));
    // Nothing answers there: the update check fails at once.
    env.insert("BRINDLEX_WEB_HOST", "127.0.0.1:9");

    mp_window = std::make_unique<ChildProcess>();
    mp_window->setProcessEnvironment(env);
    mp_window->setProcessChannelMode(QProcess::ForwardedChannels);
    // Connected before the launch, so that a window that ends at once is still reported.
    connect(mp_window.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int i_exitCode, QProcess::ExitStatus i_status) {
                // An exit code means nothing after a crash or a fatal signal, so 1 stands for
                // those: a normal exit with 3 gives 3, a killed window gives 1.
                emit windowFinished(i_status == QProcess::NormalExit ? i_exitCode : 1);
            });
    mp_window->start(m_windowProgram, QStringList());
    if (!mp_window->waitForStarted(kStartMs))
        return "the window did not start: " + mp_window->errorString();
    return QString();
}
