/*
 * Checks that passwords are kept in a keyring reached over D-Bus, within this process and between
 * two processes, and that they do not end up in files even when no keyring answers. initTestCase
 * starts one private bus with a keyring and one without; if that fails, it leaves a reason in
 * m_skip, which the tests turn into a skip. The tests across processes run a helper that saves and
 * later loads in a temporary home, and they judge it by the lines it prints.
 */
#include "platform/KeychainSecretStore.h"

#include "support/KeyringSession.h"
#include "support/TemporaryHome.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readAll(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestKeychainSecretStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void writeReadDelete();
    void passwordCrossesProcessesThroughKeyring();
    void noSecretServiceAnswers_data();
    void noSecretServiceAnswers();

private:
    QStringList runHelper(const QString& i_mode, const QString& i_busAddress, const QString& i_home,
                          const QString& i_password);

    QTemporaryDir m_root;
    KeyringSession m_session;
    QString m_keyringBus; // with an unlocked keyring on it
    QString m_emptyBus;   // with no secret service
    // Empty as long as the private buses are usable, otherwise the reason for skipping.
    QString m_skip;
};

void TestKeychainSecretStore::initTestCase() {
    QVERIFY(m_root.isValid());
    if (!m_session.start()) {
        m_skip = m_session.failure();
        return;
    }
    m_keyringBus = m_session.busAddress();
    m_emptyBus = m_session.startBus("empty-bus");
    if (m_emptyBus.isEmpty()) {
        m_skip = "a private D-Bus session could not be started";
        return;
    }
    // From here on a store created in this process talks to the private keyring, not to the user's
    // own, so this has to come before the first test.
    m_session.useInThisProcess();
}

// Returns the helper's output lines without blank ones. On failure it returns a single line with
// the reason; the caller then misses the line it looks for and prints this one.
QStringList TestKeychainSecretStore::runHelper(const QString& i_mode, const QString& i_busAddress,
                                               const QString& i_home, const QString& i_password) {
    const QString helper = QCoreApplication::applicationDirPath() + "/store_datafile_helper";
    if (!QFileInfo(helper).isExecutable())
        return {"helper missing: " + helper};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", i_home);
    // These variables would take precedence over HOME and lead the helper to the user's real
    // folders.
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
    // A secret that is not found must leave the output argument as it was.
    QCOMPARE(store.readSecret("nobody", secret), SecretStore::NotFound);
    QCOMPARE(secret, QString("unchanged"));

    QCOMPARE(store.writeSecret("alice", "first-Ünï"), SecretStore::Done);
    // A second write for the same user replaces the first, and the letters outside ASCII show that
    // the text survives encoding both ways.
    QCOMPARE(store.writeSecret("alice", "second-Ünï"), SecretStore::Done);
    QCOMPARE(store.writeSecret("bob", "bobs"), SecretStore::Done);
    QCOMPARE(store.readSecret("alice", secret), SecretStore::Done);
    QCOMPARE(secret, QString("second-Ünï"));

    // Another service does not see them.
    QString other;
    QCOMPARE(KeychainSecretStore("SomethingElse").readSecret("alice", other), SecretStore::NotFound);

    QCOMPARE(store.deleteSecret("alice"), SecretStore::Done);
    QCOMPARE(store.readSecret("alice", secret), SecretStore::NotFound);
    // Deleting one user's secret must leave the other's in place.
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
    // The helper prints this text when a password could not be stored, so its absence means that
    // the keyring took it.
    QVERIFY2(saved.filter("kept in memory").isEmpty(), qPrintable(saved.join('\n')));
    // Without any file the loop below would check nothing.
    QVERIFY(!home.files().isEmpty());
    for (const QString& path : home.files())
        QVERIFY2(!readAll(path).contains(password.toUtf8()), qPrintable(path));

    QString secret;
    // The helper's entry is read here directly, so both processes have to use the same service and
    // user name.
    QCOMPARE(KeychainSecretStore("BrindlexTest").readSecret("alice", secret), SecretStore::Done);
    QCOMPARE(secret, password);

    // The password passed in is empty this time, so the one printed can only have come from the
    // keyring.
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
    // The two rows fail at different points: one bus accepts the connection but offers no secret
    // service, while the other path has no bus to connect to.
    const QString bus = busRuns ? m_emptyBus : "unix:path=" + m_root.filePath("no-such-bus");
    const QStringList saved = runHelper("save", bus, home.path(), password);
    QVERIFY2(saved.contains("signal dataSaved"), qPrintable(saved.join('\n')));
    // Saving still counts as done, but the output must say that the password lasts for this run
    // only.
    QVERIFY2(!saved.filter("kept in memory for this run only").isEmpty(), qPrintable(saved.join('\n')));
    for (const QString& path : home.files())
        QVERIFY2(!readAll(path).contains(password.toUtf8()), qPrintable(path));

    // A new process shares no memory with the first, so the user name comes back from the files
    // and the password does not come back at all.
    const QStringList loaded = runHelper("load", bus, home.path(), QString());
    QVERIFY2(loaded.contains("global username=alice"), qPrintable(loaded.join('\n')));
    QVERIFY(loaded.filter("global password=").isEmpty());
}

QTEST_GUILESS_MAIN(TestKeychainSecretStore)
#include "tst_KeychainSecretStore.moc"
