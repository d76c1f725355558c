/*
 * Starts a D-Bus daemon from a generated configuration, then a gnome-keyring-daemon directed to it
 * through the environment, and waits until the secrets name appears on that bus. Processes that
 * started are kept in m_daemons for the destructor to end. useInThisProcess() exports the address
 * found by start(), so it has to come after it.
 */
#include "support/KeyringSession.h"

#include "support/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int kStartMs = 5000;
constexpr int kServiceMs = 10000;

} // namespace

KeyringSession::KeyringSession() = default;

KeyringSession::~KeyringSession() {
    // Newest first, so the keyring goes before the bus it is connected to. m_root is destroyed
    // only after this body, so the daemons' folders exist while they shut down.
    for (auto it = m_daemons.rbegin(); it != m_daemons.rend(); ++it) {
        (*it)->terminate();
        if (!(*it)->waitForFinished(3000)) {
            (*it)->kill();
            (*it)->waitForFinished(3000);
        }
    }
}

QString KeyringSession::startBus(const QString& i_name) {
    if (!m_root.isValid())
        return QString();
    // Names must differ between buses, or the second would overwrite the first one's
    // configuration.
    const QString folder = m_root.filePath(i_name);
    QDir().mkpath(folder);
    QFile config(folder + "/bus.conf");
    if (!config.open(QIODevice::WriteOnly))
        return QString();
    config.write(PrivateBusConfig(folder).toUtf8());
    // Closing flushes the configuration to disk before the daemon reads it.
    config.close();
    auto bus = std::make_unique<QProcess>();
    bus->start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
    if (!bus->waitForStarted(kStartMs))
        return QString();
    QString address;
    // The daemon prints its address on standard output. At most 50 waits of 100 ms give it about
    // five seconds; after that the result is empty, but the process is still kept for the
    // destructor.
    for (int n = 0; n < 50 && address.isEmpty(); ++n) {
        bus->waitForReadyRead(100);
        address = QString::fromUtf8(bus->readLine()).trimmed();
    }
    m_daemons.push_back(std::move(bus));
    return address;
}

bool KeyringSession::start() {
    for (const char* program : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"})
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            m_failure =
                QString("%1 is not installed; the desktop's secret store cannot be provided").arg(program);
            return false;
        }
    m_keyringBus = startBus("keyring-bus");
    if (m_keyringBus.isEmpty()) {
        m_failure = "a private D-Bus session could not be started";
        return false;
    }
    // An unlocked keyring of its own, in a home of its own.
    const QString home = m_root.filePath("keyring-home");
    const QString runtime = m_root.filePath("keyring-run");
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    // The XDG base directory rules ask for a runtime folder that only its owner can access.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_keyringBus);
    env.remove("DISPLAY");
    auto keyring = std::make_unique<QProcess>();
    keyring->setProcessEnvironment(env);
    keyring->start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    if (!keyring->waitForStarted(kStartMs)) {
        m_failure = "gnome-keyring-daemon could not be started";
        return false;
    }
    keyring->write("keyring-test-pw");
    // With --unlock the daemon reads the password up to the end of input, so it would keep waiting
    // if the channel stayed open.
    keyring->closeWriteChannel();
    m_daemons.push_back(std::move(keyring));
    // A started process has not necessarily claimed its bus name yet, so the name is polled for.
    if (!QTest::qWaitFor([&] { return NameOnBus(m_keyringBus, "org.freedesktop.secrets", kStartMs); },
                         kServiceMs)) {
        m_failure = "gnome-keyring-daemon did not offer the Secret Service on the private bus";
        return false;
    }
    return true;
}

void KeyringSession::useInThisProcess() const {
    // Call this before the process first connects to the session bus, as the address is read on
    // connecting.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_keyringBus.toUtf8());
    qunsetenv("DISPLAY");
}
