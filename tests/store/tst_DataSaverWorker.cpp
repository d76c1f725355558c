// The data saver's writing: the bytes of every kind of save against the reference writer, and
// the saves that run while the store goes on changing.
#include "DataFileSchema.h"
#include "ReferenceDataFile.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/Type.h"
#include "support/FakeSecretStore.h"
#include "support/LogCapture.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <random>

using namespace datafile;

namespace {

QByteArray readAll(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

reference::Rules savedRules() {
    reference::Rules rules;
    for (const char* type : {"global", "in_user_list", "user_list_group", "is_ignored"})
        rules.saved.insert(d[type]);
    rules.byConnection[d["global_value"]].insert(d["global"]);
    rules.byConnection[d["user"]].insert(d["in_user_list"]);
    rules.byConnection[d["user"]].insert(d["is_ignored"]);
    return rules;
}

// Users in lists, ignored, online only or with object addresses, settings with the password and a
// setting that shares its value, a value too long for a file, and some thousands of each, made in
// an order that scatters them in memory.
void buildStore(int i_users, bool i_password, bool i_tooLong) {
    std::mt19937 random(57);
    setSetting("username", "alice");
    setSetting("language", "nl");
    setSetting("vglobal", "vonly", "tmp");
    if (i_password) {
        setSetting("password", "s3cret");
        setSetting("nickname", "s3cret");
    }
    if (i_tooLong)
        setSetting("signature", std::string(0x100001, 'x'));
    std::vector<Item> groups;
    for (int n = 0; n < 7; ++n)
        groups.push_back(d["user_list_group"]->newItem(Value("group " + std::to_string(n))));
    for (int n = 0; n < i_users; ++n) {
        Item user =
            d["user"]->newItem(Value("user " + std::to_string(random() % 1000000) + " " + std::to_string(n)));
        switch (random() % 5) {
        case 0: {
            Item entry = d["in_user_list"]->newItem();
            user += entry;
            entry += groups[random() % groups.size()];
            if (random() % 2)
                entry += groups[random() % groups.size()];
            break;
        }
        case 1:
            user += d["is_ignored"]->globalItem();
            break;
        case 2:
            user += d["is_online"]->globalItem();
            break;
        case 3:
            user += d["peer_socket"]->newItem(Value(static_cast<unsigned long long>(random())));
            user += d["is_ignored"]->globalItem();
            break;
        default:
            break; // joined to nothing
        }
    }
}

} // namespace

class TestDataSaverWorker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { createSchema(); }
    void init();
    void cleanup();

    void sameBytesAsReference_data();
    void sameBytesAsReference();

private:
    QString versionFolder() const { return m_home->dataFolder() + "/1"; }
    QStringList dataFileNames() const {
        return QDir(versionFolder())
            .entryList(QDir::Files | QDir::Hidden, QDir::Name)
            .filter(QRegularExpression("^brindlex-client\\.dat"));
    }

    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<FakeSecretStore> m_secrets;
    std::unique_ptr<DataSaver> m_saver;
    std::unique_ptr<LogCapture> m_log;
};

void TestDataSaverWorker::init() {
    d.removeAllItems();
    m_home.reset(new TemporaryHome);
    QVERIFY(m_home->isValid());
    m_secrets.reset(new FakeSecretStore);
    m_saver.reset(new DataSaver(1));
    registerSaved(*m_saver);
    m_saver->setSecretStore(m_secrets.get());
    m_log.reset(new LogCapture);
}

void TestDataSaverWorker::cleanup() {
    m_saver.reset();
    m_log.reset();
    m_secrets.reset();
    m_home.reset();
}

void TestDataSaverWorker::sameBytesAsReference_data() {
    QTest::addColumn<int>("users");
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("tooLong");
    QTest::newRow("empty store") << 0 << false << false;
    QTest::newRow("settings only") << 0 << true << false;
    QTest::newRow("a hundred users") << 100 << true << false;
    QTest::newRow("twenty thousand users, a value too long") << 20000 << true << true;
}

// The regular save, the export and the dump write what the reference writes for the same store.
void TestDataSaverWorker::sameBytesAsReference() {
    QFETCH(int, users);
    QFETCH(bool, password);
    QFETCH(bool, tooLong);
    buildStore(users, password, tooLong);
    // The regular save sweeps first; the reference sees the store as swept.
    d.removeDisconnectedItems();
    const QByteArray expected = reference::dataFileBytes(savedRules());
    const QByteArray everything = reference::dataFileBytes(savedRules(), true);
    QVERIFY(expected.size() >= 8);

    const QString exported = m_home->path() + "/export.bxd1";
    QVERIFY(m_saver->saveToFile(exported));
    QCOMPARE(readAll(exported), expected);
    const QString dump = m_home->path() + "/dump.dat";
    QVERIFY(m_saver->saveAll(dump));
    QCOMPARE(readAll(dump), everything);
    m_saver->save(m_home->dataFolder());
    QCOMPARE(dataFileNames().size(), 1);
    QCOMPARE(readAll(versionFolder() + "/" + dataFileNames().first()), expected);
}

QTEST_GUILESS_MAIN(TestDataSaverWorker)
#include "tst_DataSaverWorker.moc"
