// The account password across a load and a save, with the scriptable secret store and with the
// desktop's own (a keyring on a private D-Bus session): a keyring that answers only after the load
// keeps its secret, a password the user cleared goes from it, one that was read stays.
#include "platform/KeychainSecretStore.h"
#include "store/DataFileSchema.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "support/FakeSecretStore.h"
#include "support/KeyringSession.h"
#include "support/LogCapture.h"
#include "support/TemporaryHome.h"

#include <QtTest>

#include <memory>

using namespace datafile;

namespace {

// Stands for a locked wallet or a Secret Service not yet up: the reads made while it is asleep
// get no answer; everything else goes to the store behind it.
class SleepyStore : public SecretStore {
public:
    explicit SleepyStore(SecretStore* ip_store) : mp_store(ip_store) {}
    void setAsleep(bool i_asleep) { m_asleep = i_asleep; }

    Result readSecret(const QString& i_account, QString& o_secret) override {
        return m_asleep ? NoAnswer : mp_store->readSecret(i_account, o_secret);
    }
    Result writeSecret(const QString& i_account, const QString& i_secret) override {
        return m_asleep ? NoAnswer : mp_store->writeSecret(i_account, i_secret);
    }
    Result deleteSecret(const QString& i_account) override {
        return m_asleep ? NoAnswer : mp_store->deleteSecret(i_account);
    }

private:
    SecretStore* mp_store;
    bool m_asleep = false;
};

} // namespace

class TestKeyringSave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        createSchema();
        if (!m_session.start()) {
            m_keyringSkip = m_session.failure();
            return;
        }
        m_session.useInThisProcess();
    }

    void passwordAcrossLoadAndSave_data() {
        QTest::addColumn<bool>("keychain");
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("keptSecret");
        QTest::addColumn<QString>("password");
        for (const bool keychain : {false, true}) {
            const QString store = keychain ? "keyring: " : "fake: ";
            QTest::newRow(qPrintable(store + "answers late at the load")) << keychain << "late"
                                                                          << "pw-kept"
                                                                          << "";
            QTest::newRow(qPrintable(store + "the user clears the password")) << keychain << "cleared"
                                                                              << ""
                                                                              << "";
            QTest::newRow(qPrintable(store + "answers in time")) << keychain << "in time"
                                                                 << "pw-kept"
                                                                 << "pw-kept";
        }
    }
    void passwordAcrossLoadAndSave() {
        QFETCH(bool, keychain);
        QFETCH(QString, run);
        QFETCH(QString, keptSecret);
        QFETCH(QString, password);
        if (keychain && !m_keyringSkip.isEmpty())
            QSKIP(qPrintable(m_keyringSkip));
        TemporaryHome home;
        QVERIFY(home.isValid());
        FakeSecretStore fake;
        std::unique_ptr<KeychainSecretStore> real;
        if (keychain)
            real.reset(new KeychainSecretStore("BrindlexKeyringSaveTest"));
        SecretStore* store = keychain ? static_cast<SecretStore*>(real.get()) : &fake;
        // One account per row, so the rows never share a secret in the one keyring.
        const QString account = QString("user-%1").arg(QTest::currentDataTag()).replace(' ', '-');

        // An earlier run left the account in the data file and its password in the keyring.
        d.removeAllItems();
        {
            DataSaver earlier(1);
            registerSaved(earlier);
            earlier.setSecretStore(store);
            SetGlobal("username", account);
            SetGlobal("password", "pw-kept");
            earlier.save(home.dataFolder());
        }
        QString secret;
        QCOMPARE(store->readSecret(account, secret), SecretStore::Done);
        QCOMPARE(secret, QString("pw-kept"));

        d.removeAllItems();
        LogCapture log;
        SleepyStore sleepy(store);
        DataSaver saver(1);
        registerSaved(saver);
        saver.setSecretStore(&sleepy);
        sleepy.setAsleep(run == "late");
        saver.load(home.dataFolder());
        sleepy.setAsleep(false);
        QCOMPARE(GetGlobal("username").asString(), account);
        if (run == "cleared")
            ClearGlobal("password");
        QCOMPARE(GetGlobal("password").asString(), password);
        saver.save(home.dataFolder());

        secret.clear();
        QCOMPARE(store->readSecret(account, secret),
                 keptSecret.isEmpty() ? SecretStore::NotFound : SecretStore::Done);
        QCOMPARE(secret, keptSecret);
        if (run == "late")
            QVERIFY2(!log.texts("Configuration Data").filter("keyring is left as it is").isEmpty(),
                     qPrintable(log.texts("Configuration Data").join(QLatin1Char(10))));
        if (keychain)
            store->deleteSecret(account);
    }

private:
    KeyringSession m_session;
    QString m_keyringSkip;
};

QTEST_GUILESS_MAIN(TestKeyringSave)
#include "tst_KeyringSave.moc"
