// The data saver's writing: the bytes of every kind of save against the reference writer, and
// the saves that run on the worker thread while the store goes on changing.
#include "DataFileSchema.h"
#include "ReferenceDataFile.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/SaveWorker.h"
#include "store/SnapshotCache.h"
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

#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <thread>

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

// Changes every kind of thing a file holds: a setting's value, users that leave and come, list
// entries that change groups, and the sweep frees what they left.
void changeStore() {
    setSetting("language", "de");
    std::vector<Item> users;
    for (const Item& user : d["user"]->items())
        users.push_back(user);
    for (std::size_t n = 0; n < users.size(); n += 2)
        users[n].remove();
    for (int n = 0; n < 3000; ++n)
        addToUserList(QString("newcomer %1").arg(n), n % 2 ? "group 1" : "new group");
    d.removeDisconnectedItems();
}

// Reads a named pipe to its end on a thread of its own, so that the GUI thread may wait for the
// writer meanwhile.
class PipeReader {
public:
    explicit PipeReader(const QString& i_path) : m_path(QFile::encodeName(i_path)) {
        m_thread = std::thread([this] {
            const int fd = ::open(m_path.constData(), O_RDONLY);
            if (fd < 0)
                return;
            char buffer[65536];
            ssize_t got = 0;
            while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
                m_bytes.append(buffer, static_cast<int>(got));
            ::close(fd);
        });
    }
    ~PipeReader() {
        if (m_thread.joinable())
            m_thread.join();
    }
    QByteArray bytes() {
        if (m_thread.joinable())
            m_thread.join();
        return m_bytes;
    }

private:
    QByteArray m_path;
    QByteArray m_bytes;
    std::thread m_thread;
};

// One random change of a kind a file holds, so that saves in a row meet every way an item's
// record can change between two of them.
void randomChange(std::mt19937& io_random) {
    std::vector<Item> users;
    for (const Item& user : d["user"]->items())
        users.push_back(user);
    Item some = users.empty() ? Item() : users[io_random() % users.size()];
    const std::string tag = std::to_string(io_random() % 100000);
    switch (io_random() % 12) {
    case 0:
        addToUserList(QString::fromStdString("user " + tag), "group " + QString::number(io_random() % 9));
        break;
    case 1:
        if (!some.isNull())
            some.remove();
        break;
    case 2:
        if (!some.isNull())
            some += d["is_ignored"]->globalItem();
        break;
    case 3:
        if (!some.isNull())
            some.disconnect("is_ignored");
        break;
    case 4:
        if (!some.isNull())
            some.disconnect("in_user_list"); // the entry stays until the sweep
        break;
    case 5:
        if (!some.isNull() && some.isConnected("in_user_list"))
            some.hasItem("in_user_list") += d["user_list_group"]->newItem(Value("group " + tag));
        break;
    case 6:
        setSetting("language", tag);
        break;
    case 7:
        // The password, and a setting that shares its value or stops sharing it.
        setSetting("password", io_random() % 3 ? "s3cret" : tag);
        setSetting("nickname", io_random() % 2 ? "s3cret" : tag);
        break;
    case 8:
        d["global"]->hasItem("password").remove();
        break;
    case 9:
        if (!some.isNull())
            some += d["peer_socket"]->newItem(Value(tag));
        break;
    case 10:
        setSetting("vglobal", "vonly", tag);
        break;
    default:
        // Frees what the changes left, so that new items may take the freed places.
        d.removeDisconnectedItems();
        break;
    }
}

bool makePipe(const QString& i_path) {
    QDir().mkpath(QFileInfo(i_path).absolutePath());
    return ::mkfifo(QFile::encodeName(i_path).constData(), 0600) == 0;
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
    void snapshotWhileTheStoreChanges();
    void coalescedAndWrittenAtQuit();
    void killedMidWrite();
    void savesInARowMatchReference_data();
    void savesInARowMatchReference();
    void digestsBetweenChangesMatchReference_data();
    void digestsBetweenChangesMatchReference();

private:
    QString unfinished() const { return versionFolder() + "/unfinished-brindlex-client.dat"; }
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

// The export's file is a pipe, so the worker holds its snapshot until the test reads; meanwhile the
// store changes everywhere.
void TestDataSaverWorker::snapshotWhileTheStoreChanges() {
    buildStore(5000, true, false);
    const QString path = m_home->path() + "/export.bxd1";
    QVERIFY(makePipe(path));
    bool told = false;
    bool written = false;
    m_saver->exportToFile(path, [&](bool i_written) {
        told = true;
        written = i_written;
    });
    const QByteArray expected = reference::dataFileBytes(savedRules());
    changeStore();
    QVERIFY(reference::dataFileBytes(savedRules()) != expected);
    QVERIFY(!told);

    PipeReader reader(path);
    QTRY_VERIFY(told);
    QVERIFY(written);
    QCOMPARE(reader.bytes(), expected);
}

// Two more saves asked while one writes make one save after it, of the store as it is when that
// one starts; the shutdown's wait writes it before it returns.
void TestDataSaverWorker::coalescedAndWrittenAtQuit() {
    buildStore(5000, true, false);
    QVERIFY(makePipe(unfinished()));
    QSignalSpy starting(m_saver.get(), &DataSaver::dataAboutToBeSaved);
    QSignalSpy saved(m_saver.get(), &DataSaver::dataSaved);
    m_saver->requestSave(m_home->dataFolder());
    // It sweeps first, then takes its snapshot and writes into the pipe, where it waits.
    QVERIFY(m_saver->isSaving());
    QTRY_COMPARE(starting.count(), 1);
    const QByteArray first = reference::dataFileBytes(savedRules());
    changeStore();
    m_saver->requestSave(m_home->dataFolder());
    setSetting("language", "fr");
    m_saver->requestSave(m_home->dataFolder());
    QCOMPARE(starting.count(), 1);
    QVERIFY(m_saver->isSaving());

    PipeReader reader(unfinished());
    m_saver->finishSaves();
    QVERIFY(!m_saver->isSaving());
    QCOMPARE(reader.bytes(), first);
    QCOMPARE(starting.count(), 2);
    QCOMPARE(saved.count(), 2);
    // The pipe, renamed, is no data file; the coalesced save's file is the only one.
    const QByteArray last = reference::dataFileBytes(savedRules());
    QCOMPARE(dataFileNames().size(), 1);
    QCOMPARE(readAll(versionFolder() + "/" + dataFileNames().first()), last);

    d.removeAllItems();
    m_saver->load(m_home->dataFolder());
    QCOMPARE(setting("language"), std::string("fr"));
    QVERIFY(d["user"]->hasItem("newcomer 2999").isConnected("in_user_list"));
}

// A process killed while its worker writes leaves the previous data file as the newest one.
void TestDataSaverWorker::killedMidWrite() {
    const QString helper = QCoreApplication::applicationDirPath() + "/store_datafile_helper";
    if (!QFileInfo(helper).isExecutable())
        QSKIP("the helper process store_datafile_helper is not built");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home->path());
    env.insert("BRINDLEX_TEST_SECRETS", m_home->tempPath() + "/secrets");
    process.setProcessEnvironment(env);
    process.start(helper, {"killed"});
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += process.readAllStandardOutput()).contains("writing"), 60000);

    const int fd = ::open(QFile::encodeName(unfinished()).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QByteArray part(8192, '\0');
    qint64 got = 0;
    while (got < part.size()) {
        const ssize_t step = ::read(fd, part.data() + got, static_cast<std::size_t>(part.size() - got));
        if (step <= 0)
            break;
        got += step;
    }
    process.kill();
    QVERIFY(process.waitForFinished(60000));
    ::close(fd);
    QCOMPARE(got, qint64(part.size())); // it was writing when it died

    QCOMPARE(dataFileNames().size(), 1);
    m_saver->load(m_home->dataFolder());
    QCOMPARE(setting("language"), std::string("nl"));
    QCOMPARE(d["user"]->itemCount(), quint64(0));
}

void TestDataSaverWorker::savesInARowMatchReference_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("changesBetween");
    QTest::newRow("one change between saves") << 1 << 1;
    QTest::newRow("a few changes between saves") << 2 << 5;
    QTest::newRow("many changes between saves") << 3 << 60;
}

// A snapshot reuses what the one before it took of unchanged items: saves and exports in a row,
// with random changes between them, each write what the reference writes for the store of that
// moment.
void TestDataSaverWorker::savesInARowMatchReference() {
    QFETCH(int, seed);
    QFETCH(int, changesBetween);
    buildStore(2000, true, true);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const QString exported = m_home->path() + "/export.bxd1";
    for (int round = 0; round < 40; ++round) {
        for (int n = 0; n < changesBetween; ++n)
            randomChange(random);
        if (round % 2) {
            QVERIFY(m_saver->saveToFile(exported));
            QCOMPARE(readAll(exported), reference::dataFileBytes(savedRules()));
        } else {
            m_saver->save(m_home->dataFolder());
            const QStringList names = dataFileNames();
            QVERIFY(!names.isEmpty());
            // Named by the time of the save: the last by name is the newest.
            const QString newest = names.last();
            QCOMPARE(readAll(versionFolder() + "/" + newest), reference::dataFileBytes(savedRules()));
        }
    }
}

void TestDataSaverWorker::digestsBetweenChangesMatchReference_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("digestsBetween");
    QTest::newRow("no digest") << 4 << 0;
    QTest::newRow("a slice now and then") << 5 << 1;
    QTest::newRow("slices after every change") << 6 << 20;
}

// Changes taken a slice at a time between snapshots, while the store goes on changing, the first
// slices before the items of the rules are all taken: each snapshot writes what the reference
// writes for the store of its moment.
void TestDataSaverWorker::digestsBetweenChangesMatchReference() {
    QFETCH(int, seed);
    QFETCH(int, digestsBetween);
    buildStore(3000, true, true);
    const reference::Rules rules = savedRules();
    SnapshotCache cache(rules.saved, rules.byConnection);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    SaveJob job;
    job.path = m_home->path() + "/snapshot.bxd1";
    for (int round = 0; round < 30; ++round) {
        for (int n = 0; n < 20; ++n) {
            randomChange(random);
            // A budget of none still takes a slice of some hundred items.
            if (digestsBetween > 0 && n % (20 / std::min(digestsBetween, 20)) == 0)
                cache.digest(0);
        }
        if (round % 3 == 2) {
            job.snapshot = cache.take();
            RunSaveJob(job);
            QVERIFY(job.ok);
            QCOMPARE(readAll(job.path), reference::dataFileBytes(rules));
        }
    }
}

QTEST_GUILESS_MAIN(TestDataSaverWorker)
#include "tst_DataSaverWorker.moc"
