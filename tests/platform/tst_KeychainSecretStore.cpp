#include "platform/KeychainSecretStore.h"

#include "support/TemporaryHome.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A bus of our own that offers no service unless someone on it claims the name, so nothing of the
// machine's session is started or reached.
const char* const kBusConfig =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:dir=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

QByteArray readAll(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestKeychainSecretStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void writeReadDelete();
    void passwordCrossesProcessesThroughKeyring();
    void noSecretServiceAnswers_data();
    void noSecretServiceAnswers();

private:
    // Starts a private bus; its address, or empty.
    QString startBus(const QString& i_name);
    bool nameOnBus(const QString& i_address, const QString& i_name);
    QStringList runHelper(const QString& i_mode, const QString& i_busAddress, const QString& i_home,
                          const QString& i_password);

    QTemporaryDir m_root;
    std::vector<std::unique_ptr<QProcess>> m_daemons;
    QString m_keyringBus; // with an unlocked keyring on it
    QString m_emptyBus;   // with no secret service
    QString m_skip;
};

QString TestKeychainSecretStore::startBus(const QString& i_name) {
    const QString folder = m_root.filePath(i_name);
    QDir().mkpath(folder);
    QFile config(folder + "/bus.conf");
    if (!config.open(QIODevice::WriteOnly))
        return QString();
    config.write(QString(kBusConfig).arg(folder).toUtf8());
    config.close();
    auto bus = std::make_unique<QProcess>();
    bus->start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
    if (!bus->waitForStarted(5000))
        return QString();
    QString address;
    for (int n = 0; n < 50 && address.isEmpty(); ++n) {
        bus->waitForReadyRead(100);
        address = QString::fromUtf8(bus->readLine()).trimmed();
    }
    m_daemons.push_back(std::move(bus));
    return address;
}

bool TestKeychainSecretStore::nameOnBus(const QString& i_address, const QString& i_name) {
    QProcess query;
    query.start("dbus-send",
                {"--bus=" + i_address, "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + i_name});
    return query.waitForFinished(5000) && query.readAllStandardOutput().contains("boolean true");
}

void TestKeychainSecretStore::initTestCase() {
    for (const char* program : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"})
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            m_skip =
                QString("%1 is not installed; the desktop's secret store cannot be provided").arg(program);
            return;
        }
    QVERIFY(m_root.isValid());
    m_keyringBus = startBus("keyring-bus");
    m_emptyBus = startBus("empty-bus");
    if (m_keyringBus.isEmpty() || m_emptyBus.isEmpty()) {
        m_skip = "a private D-Bus session could not be started";
        return;
    }

    // An unlocked keyring of its own, in a home of its own.
    const QString home = m_root.filePath("keyring-home");
    const QString runtime = m_root.filePath("keyring-run");
    QDir().mkpath(home);
    QDir().mkpath(runtime);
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
    if (!keyring->waitForStarted(5000)) {
        m_skip = "gnome-keyring-daemon could not be started";
        return;
    }
    keyring->write("keyring-test-pw");
    keyring->closeWriteChannel();
    m_daemons.push_back(std::move(keyring));
    const bool ready =
        QTest::qWaitFor([&] { return nameOnBus(m_keyringBus, "org.freedesktop.secrets"); }, 10000);
    if (!ready) {
        m_skip = "gnome-keyring-daemon did not offer the Secret Service on the private bus";
        return;
    }
    // This process talks to the private bus only.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_keyringBus.toUtf8());
    qunsetenv("DISPLAY");
}

void TestKeychainSecretStore::cleanupTestCase() {
    for (auto it = m_daemons.rbegin(); it != m_daemons.rend(); ++it) {
        (*it)->terminate();
        if (!(*it)->waitForFinished(3000)) {
            (*it)->kill();
            (*it)->waitForFinished(3000);
        }
    }
    m_daemons.clear();
}

QStringList TestKeychainSecretStore::runHelper(const QString& i_mode, const QString& i_busAddress,
                                               const QString& i_home, const QString& i_password) {
    const QString helper = QCoreApplication::applicationDirPath() + "/store_datafile_helper";
    if (!QFileInfo(helper).isExecutable())
        return {"helper missing: " + helper};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", i_home);
    env.remove("XDG_CONFIG_HOME");
    env.remove("XDG_DATA_HOME");
    env.remove("DISPLAY");
    env.insert("DBUS_SESSION_BUS_ADDRESS", i_busAddress);
    env.insert("BRINDLEX_TEST_PASSWORD", i_password);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(helper, {i_mode, "--keychain"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {"helper failed: " + QString::fromUtf8(process.readAllStandardError())};
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void TestKeychainSecretStore::writeReadDelete() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    KeychainSecretStore store("BrindlexTest");
    QString secret = "unchanged";
    QCOMPARE(store.readSecret("nobody", secret), SecretStore::NotFound);
    QCOMPARE(secret, QString("unchanged"));

    QCOMPARE(store.writeSecret("alice", "first-Ünï"), SecretStore::Done);
    QCOMPARE(store.writeSecret("alice", "second-Ünï"), SecretStore::Done);
    QCOMPARE(store.writeSecret("bob", "bobs"), SecretStore::Done);
    QCOMPARE(store.readSecret("alice", secret), SecretStore::Done);
    QCOMPARE(secret, QString("second-Ünï"));

    // Another service does not see them.
    QString other;
    QCOMPARE(KeychainSecretStore("SomethingElse").readSecret("alice", other), SecretStore::NotFound);

    QCOMPARE(store.deleteSecret("alice"), SecretStore::Done);
    QCOMPARE(store.readSecret("alice", secret), SecretStore::NotFound);
    QCOMPARE(store.readSecret("bob", secret), SecretStore::Done);
    QCOMPARE(secret, QString("bobs"));
}

void TestKeychainSecretStore::passwordCrossesProcessesThroughKeyring() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    TemporaryHome home;
    const QString password = "pw-through-the-keyring";
    const QStringList saved = runHelper("save", m_keyringBus, home.path(), password);
    QVERIFY2(saved.contains("signal dataSaved"), qPrintable(saved.join('\n')));
    QVERIFY2(saved.filter("kept in memory").isEmpty(), qPrintable(saved.join('\n')));
    QVERIFY(!home.files().isEmpty());
    for (const QString& path : home.files())
        QVERIFY2(!readAll(path).contains(password.toUtf8()), qPrintable(path));

    QString secret;
    QCOMPARE(KeychainSecretStore("BrindlexTest").readSecret("alice", secret), SecretStore::Done);
    QCOMPARE(secret, password);

    const QStringList loaded = runHelper("load", m_keyringBus, home.path(), QString());
    QVERIFY2(loaded.contains("global password=" + password), qPrintable(loaded.join('\n')));
    QVERIFY(loaded.contains("global username=alice"));
}

void TestKeychainSecretStore::noSecretServiceAnswers_data() {
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("bus without a secret service") << true;
    QTest::newRow("no bus at all") << false;
}

void TestKeychainSecretStore::noSecretServiceAnswers() {
    QFETCH(bool, busRuns);
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    TemporaryHome home;
    const QString password = "pw-nowhere-to-go";
    const QString bus = busRuns ? m_emptyBus : "unix:path=" + m_root.filePath("no-such-bus");
    const QStringList saved = runHelper("save", bus, home.path(), password);
    QVERIFY2(saved.contains("signal dataSaved"), qPrintable(saved.join('\n')));
    QVERIFY2(!saved.filter("kept in memory for this run only").isEmpty(), qPrintable(saved.join('\n')));
    for (const QString& path : home.files())
        QVERIFY2(!readAll(path).contains(password.toUtf8()), qPrintable(path));

    const QStringList loaded = runHelper("load", bus, home.path(), QString());
    QVERIFY2(loaded.contains("global username=alice"), qPrintable(loaded.join('\n')));
    QVERIFY(loaded.filter("global password=").isEmpty());
}

QTEST_GUILESS_MAIN(TestKeychainSecretStore)
#include "tst_KeychainSecretStore.moc"
