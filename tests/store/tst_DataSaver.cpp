/*
 * Tests how DataSaver writes the global store d to a file, finds a file again and applies it. Each
 * test starts from init(): an empty store, a temporary home folder, a fake secret store and a log
 * capture. Tests then fill the store or write a file byte by byte with dataFile() and WireBytes,
 * run the saver, and compare raw bytes, the lines of describeStore(), signals or recorded store
 * events. The password takes a way of its own: it goes to the secret store under the user name,
 * and newly saved files must not hold it.
 */
#include "DataFileSchema.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/Type.h"
#include "support/FakeSecretStore.h"
#include "support/LogCapture.h"
#include "support/StoreEventRecorder.h"
#include "support/TemporaryHome.h"
#include "support/WireBytes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>

using namespace datafile;

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so a check that some
// text is absent proves little without one for text that must be present.
QByteArray readAll(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first, so tests can name a version folder that does not exist yet.
// Existing content is truncated, and a short write counts as a failure.
bool writeBytes(const QString& i_path, const QByteArray& i_bytes) {
    QDir().mkpath(QFileInfo(i_path).absolutePath());
    QFile file(i_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(i_bytes) == i_bytes.size();
}

// ReadWrite keeps the content, where WriteOnly alone would truncate it. A failed QVERIFY marks the
// test as failed but returns only from this helper; the caller runs on.
void setModified(const QString& i_path, const QDateTime& i_time) {
    QFile file(i_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(i_time, QFileDevice::FileModificationTime));
}

// QDir::System is needed to list a link to a device such as /dev/full, which
// failedSaveKeepsPreviousFiles() must see if a save leaves it behind.
QStringList names(const QString& i_folder) {
    return QDir(i_folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Adds up the items and connection counts of every type. The number is useful only for comparing
// before and after: a partial load would change it.
quint64 storeSize() {
    std::map<std::string, Type*> types;
    d.types(types);
    quint64 count = 0;
    for (const auto& entry : types)
        count += entry.second->itemCount() + static_cast<quint64>(entry.second->itemConnectionCount());
    return count;
}

// The store of the layout test: one item in each written type, and items that must stay out.
void buildSmallStore() {
    setSetting("language", "nl");
    setSetting("vglobal", "vonly", "tmp"); // only an unsaved setting holds "tmp"
    Item alice = d["user"]->newItem("alice");
    Item entry = d["in_user_list"]->newItem("1");
    alice += entry;
    entry += d["user_list_group"]->newItem("friends");
    // bob is joined to the unsaved is_online and to nothing else, so a save leaves him out.
    d["user"]->newItem("bob") += d["is_online"]->globalItem();
}

// A file in the current layout: {type, [(id, value)]}, then the connections.
WireBytes dataFile(const QList<QPair<QByteArray, QList<QPair<qint32, QByteArray>>>>& i_types,
                   const QList<QPair<qint32, qint32>>& i_connections) {
    // Ids and counts take four bytes, and str() puts a length of four bytes before the text. One
    // type "global" with the item (1, "x") and no connections gives the type count 1, the name,
    // the item count 1, the id 1, the value and the connection count 0: 4 + 10 + 4 + 4 + 5 + 4 =
    // 31 bytes. Ids and order are not checked, so tests can build bad files too.
    WireBytes bytes;
    bytes.i32(i_types.size());
    for (const auto& type : i_types) {
        bytes.str(type.first).i32(type.second.size());
        for (const auto& item : type.second)
            bytes.i32(item.first).str(item.second);
    }
    bytes.i32(i_connections.size());
    for (const auto& connection : i_connections)
        bytes.i32(connection.first).i32(connection.second);
    return bytes;
}

QString python() {
    return QStandardPaths::findExecutable("python3");
}

// The file of the event tests: one setting that differs from its default and one that does not;
// list entries whose One ends replace their partners on either side (entry 10 takes alice, then
// bob; bob then moves to entry 11); an ignored user.
typedef QList<QPair<QByteArray, QList<QPair<qint32, QByteArray>>>> FileTypes;
// The ids run upwards through the types and must not be confused with the values: the list entries
// "10" and "11" have the ids 5 and 6, while id 10 is the is_ignored item with the value "1".
const FileTypes kEventFileTypes{
    {"global", {{1, "language"}, {2, "codepage"}}}, {"global_value", {{3, "nl"}, {4, "[None]"}}},
    {"in_user_list", {{5, "10"}, {6, "11"}}},       {"user_list_group", {{7, "friends"}}},
    {"user", {{8, "alice"}, {9, "bob"}}},           {"is_ignored", {{10, "1"}}},
};
const QList<QPair<qint32, qint32>> kEventFilePairs{{1, 3}, {2, 4}, {5, 7}, {5, 8}, {5, 9}, {6, 9}, {9, 10}};

// language differs from the "nl" in the event file, while codepage equals what the file holds, so
// joining it again raises nothing.
void setDefaults() {
    setSetting("language", "en");
    setSetting("codepage", "[None]");
}

// What loading the event file must amount to: the items made in id order, then the pairs joined
// one by one in ascending order. Items that handlers remove meanwhile stay allocated until the end.
void replayEventFile() {
    Data::Busy busy(d);
    std::map<qint32, Item> items;
    for (const auto& type : kEventFileTypes)
        for (const auto& item : type.second)
            items[item.first] = d[type.first.toStdString()]->newItem(Value(item.second.toStdString()));
    for (const auto& pair : kEventFilePairs) {
        Item a = items[pair.first];
        Item b = items[pair.second];
        // A handler may have removed one of the items since it was made. In the row "removed
        // during the load" the join of {1, 3} removes alice, so the later pair {5, 8} is skipped.
        if (a.isNotNull() && b.isNotNull())
            a += b;
    }
}

} // namespace

class TestDataSaver : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { createSchema(); }
    void init();
    void cleanup();

    void layout();
    void independentReaderAgrees();
    void emptySelection();
    void savedByConnection_data();
    void savedByConnection();
    void values_data();
    void values();
    void passwordStaysOutOfFiles_data();
    void passwordStaysOutOfFiles();
    void passwordFromOlderFile_data();
    void passwordFromOlderFile();
    void keepPasswordAtOnce_data();
    void keepPasswordAtOnce();
    void rotation();
    void failedSaveKeepsPreviousFiles();
    void privateModes_data();
    void privateModes();
    void truncatedNewestGivesWay_data();
    void truncatedNewestGivesWay();
    void allUnreadable_data();
    void allUnreadable();
    void nothingFound();
    void fallbackPlaces_data();
    void fallbackPlaces();
    void olderLayoutWithoutValues();
    void craftedFile();
    void boundedReads_data();
    void boundedReads();
    void eventsOnLoad_data();
    void eventsOnLoad();
    void fileHelpers_data();
    void fileHelpers();
    void twoProcessRoundTrip();

private:
    QString versionFolder() const { return m_home->dataFolder() + "/1"; }
    // The pattern is anchored, so notes.txt and the file of an unfinished save are not counted.
    // The list is sorted by name, which compares the digits at the end as text.
    QStringList dataFileNames() const {
        return names(versionFolder()).filter(QRegularExpression("^brindlex-client\\.dat"));
    }
    // Saves, empties the store and loads the file again.
    void reload() {
        // The store is emptied between saving and loading, so whatever a test sees afterwards came
        // out of the file.
        const QString path = m_home->path() + "/reload.dat";
        QVERIFY(m_saver->saveToFile(path));
        d.removeAllItems();
        QVERIFY(m_saver->loadFromFile(path, 1));
    }
    // Both signals go into one list, so their order can be checked too. The connections end with
    // m_saver, which is replaced for each test.
    void recordSignals() {
        connect(m_saver.get(), &DataSaver::dataLoaded, this, [this] { m_signals << "dataLoaded"; });
        connect(m_saver.get(), &DataSaver::noData, this, [this] { m_signals << "noData"; });
    }

    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<FakeSecretStore> m_secrets;
    std::unique_ptr<DataSaver> m_saver;
    std::unique_ptr<LogCapture> m_log;
    QStringList m_signals;
};

// registerSaved() tells the saver which types to write; emptySelection() shows that without it
// nothing is written. The saver gets a plain pointer to the object in m_secrets, which must
// therefore outlive it.
void TestDataSaver::init() {
    d.removeAllItems();
    m_home.reset(new TemporaryHome);
    QVERIFY(m_home->isValid());
    m_secrets.reset(new FakeSecretStore);
    m_saver.reset(new DataSaver(1));
    registerSaved(*m_saver);
    m_saver->setSecretStore(m_secrets.get());
    m_log.reset(new LogCapture);
    m_signals.clear();
}

// Goes backwards through init(): the saver goes before the secret store it points to, and the home
// folder goes last.
void TestDataSaver::cleanup() {
    m_log.reset();
    m_saver.reset();
    m_secrets.reset();
    m_home.reset();
}

void TestDataSaver::layout() {
    buildSmallStore();
    const QString path = m_home->path() + "/small.dat";
    QVERIFY(m_saver->saveToFile(path));

    // Types in the store's order (by name here), ids from 1 in writing order, connections sorted.
    const WireBytes expected = dataFile({{"global", {{1, "language"}}},
                                         {"global_value", {{2, "nl"}}},
                                         {"in_user_list", {{3, "1"}}},
                                         {"is_ignored", {}},
                                         {"user", {{4, "alice"}}},
                                         {"user_list_group", {{5, "friends"}}}},
                                        {{1, 2}, {3, 4}, {3, 5}});
    // is_ignored is written with no items because the type is selected, while vglobal, its value
    // "tmp", is_online and bob are missing. {3, 4} and {3, 5} join the list entry to alice and to
    // "friends", smaller id first.
    QCOMPARE(readAll(path), expected.bytes());
}

// A Python script reads the file here, so a mistake made the same way in the saver's writing and
// reading cannot cancel itself out.
void TestDataSaver::independentReaderAgrees() {
    if (python().isEmpty())
        QSKIP("python3 is not installed; the independent reader cannot run");
    const QString script = QFINDTESTDATA("datafile_reader.py");
    QVERIFY(!script.isEmpty());

    // Twelve users: in the list, ignored, or only online; settings with the password among them,
    // and one setting that shares the password's value.
    for (int n = 0; n < 12; ++n) {
        // Pads n to two digits, giving user00 to user11. 0, 3, 6 and 9 are on the list (3 and 9 in
        // the group "odd"), 1, 4, 7 and 10 are ignored, and 2, 5, 8 and 11 are only online. That
        // makes eight saved users and four list entries.
        const QString name = QString("user%1").arg(n, 2, 10, QChar('0'));
        if (n % 3 == 0)
            addToUserList(name, n % 2 ? "odd" : "even");
        else if (n % 3 == 1)
            d["user"]->newItem(Value(name)) += d["is_ignored"]->globalItem();
        else
            d["user"]->newItem(Value(name)) += d["is_online"]->globalItem();
    }
    setSetting("username", "user00");
    setSetting("password", "s3cret");
    setSetting("nickname", "s3cret");
    setSetting("server_port", "2416");
    setSetting("vglobal", "finish_uploads_and_quit", "yes");
    // user02 also gets a partner that holds an object address. peer_socket is not among the saved
    // types either, so user02 still stays out.
    d["user"]->newItem("user02") += d["peer_socket"]->newItem(Value(this));

    // The password setting is listed as an item but has no link to a value. Its text "s3cret" is
    // in the file because nickname has the same value, which is also why four settings come with
    // three values.
    QStringList expected = {"type global 4",
                            "type global_value 3",
                            "type in_user_list 4",
                            "type is_ignored 1",
                            "type user 8",
                            "type user_list_group 2",
                            "item global username",
                            "item global password",
                            "item global nickname",
                            "item global server_port",
                            "item global_value user00",
                            "item global_value s3cret",
                            "item global_value 2416",
                            "item is_ignored 1",
                            "item user_list_group even",
                            "item user_list_group odd",
                            "link global:username global_value:user00",
                            "link global:nickname global_value:s3cret",
                            "link global:server_port global_value:2416"};
    for (int n = 0; n < 12; ++n) {
        const QString name = QString("user%1").arg(n, 2, 10, QChar('0'));
        if (n % 3 == 2)
            continue;
        expected << "item user " + name;
        if (n % 3 == 0) {
            const QString entry = d["user"]->hasItem(Value(name)).hasItem("in_user_list").asString();
            expected << "item in_user_list " + entry << "link in_user_list:" + entry + " user:" + name
                     << "link in_user_list:" + entry + " user_list_group:" + (n % 2 ? "odd" : "even");
        } else {
            expected << "link is_ignored:1 user:" + name;
        }
    }
    expected.sort();

    const QString path = m_home->path() + "/big.dat";
    QVERIFY(m_saver->saveToFile(path));
    QProcess reader;
    reader.start(python(), {script, path});
    QVERIFY(reader.waitForFinished(30000));
    // The error output is compared before the exit code, so that a failing script shows its
    // message in the test log.
    QCOMPARE(QString::fromUtf8(reader.readAllStandardError()), QString());
    QCOMPARE(reader.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, expected);
}

// This saver has no registered types. The eight zero bytes are the two counts, of types and of
// connections, at four bytes each. Loading them succeeds, signals dataLoaded and leaves the store
// as it was.
void TestDataSaver::emptySelection() {
    DataSaver bare(1);
    buildSmallStore();
    const QString path = m_home->path() + "/empty.dat";
    QVERIFY(bare.saveToFile(path));
    QCOMPARE(readAll(path), QByteArray(8, '\0'));

    const quint64 before = storeSize();
    QSignalSpy loaded(&bare, &DataSaver::dataLoaded);
    QVERIFY(bare.loadFromFile(path, 1));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(storeSize(), before);
}

// A user is written when joined to an item of at least one saved type. is_online does not count,
// and it is not restored either: the last row loses it. In the expected text "list()" is an entry
// without a group.
void TestDataSaver::savedByConnection_data() {
    QTest::addColumn<bool>("inList");
    QTest::addColumn<bool>("ignored");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("expected");
    QTest::newRow("joined to nothing") << false << false << false << "";
    QTest::newRow("only an unsaved flag") << false << false << true << "";
    QTest::newRow("in the list") << true << false << false << "user carol list()";
    QTest::newRow("ignored") << false << true << false << "user carol ignored";
    QTest::newRow("both partner types") << true << true << false << "user carol list() ignored";
    QTest::newRow("list and unsaved flag") << true << false << true << "user carol list()";
}

void TestDataSaver::savedByConnection() {
    QFETCH(bool, inList);
    QFETCH(bool, ignored);
    QFETCH(bool, online);
    QFETCH(QString, expected);
    Item carol = d["user"]->newItem("carol");
    if (inList)
        carol += d["in_user_list"]->newItem();
    if (ignored)
        carol += d["is_ignored"]->globalItem();
    if (online)
        carol += d["is_online"]->globalItem();
    reload();
    // Joined into one string, so a second user line would fail the comparison as well, and an
    // empty string means that no user was saved.
    QStringList users = describeStore().filter(QRegularExpression("^user "));
    QCOMPARE(users.join(";"), expected);
}

void TestDataSaver::values_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<bool>("skipLogged");
    QTest::newRow("text") << QByteArray("Grüße") << QByteArray("Grüße") << false;
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << false;
    // The explicit length 5 keeps the NUL and "cd" in the array; without it the literal would end
    // at the NUL.
    QTest::newRow("inner NUL is cut") << QByteArray("ab\0cd", 5) << QByteArray("ab") << false;
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\x80") << QByteArray("\xff\xfe\x80") << false;
    QTest::newRow("longest allowed") << QByteArray(0x100000, 'x') << QByteArray(0x100000, 'x') << false;
    QTest::newRow("one byte too long") << QByteArray(0x100001, 'x') << QByteArray("<none>") << true;
}

void TestDataSaver::values() {
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, loaded);
    QFETCH(bool, skipLogged);
    setSetting("value", stored.toStdString());
    setSetting("other", "kept");
    reload();
    QCOMPARE(QByteArray::fromStdString(setting("value")), loaded);
    QCOMPARE(setting("other"), std::string("kept"));
    const bool logged = !m_log->texts("Configuration Data").filter("longer than 1048576 bytes").isEmpty();
    QCOMPARE(logged, skipLogged);
}

void TestDataSaver::passwordStaysOutOfFiles_data() {
    QTest::addColumn<bool>("answering");
    QTest::newRow("secret store answers") << true;
    QTest::newRow("no secret store answers") << false;
}

void TestDataSaver::passwordStaysOutOfFiles() {
    QFETCH(bool, answering);
    m_secrets->setAnswering(answering);
    const QByteArray password = "pw-Ünï-42";
    setSetting("username", "alice");
    setSetting("password", password.toStdString());
    setSetting("language", "nl");

    // Goes through three ways of writing, the rotating save, saveAll() and saveToFile(), which is
    // why three files are expected.
    m_saver->save(m_home->dataFolder());
    QVERIFY(m_saver->saveAll(m_home->path() + "/dump.dat"));
    QVERIFY(m_saver->saveToFile(m_home->path() + "/export.dat"));
    const QStringList files = m_home->files();
    QCOMPARE(files.size(), 3);
    for (const QString& path : files) {
        const QByteArray bytes = readAll(path);
        // Finding "language" proves that the file was read and has content; an unreadable file
        // would pass the check for the missing password.
        QVERIFY2(bytes.contains("language"), qPrintable(path));
        QVERIFY2(!bytes.contains(password), qPrintable(path));
    }
    const QStringList memoryOnly = m_log->texts("Configuration Data").filter("in memory for this run only");
    QCOMPARE(memoryOnly.size(), answering ? 0 : 1);
    QMap<QString, QString> held;
    if (answering)
        held.insert("alice", QString::fromUtf8(password));
    QCOMPARE(m_secrets->secrets(), held);
    // An unchanged password is not handed over again.
    const int calls = m_secrets->calls();
    m_saver->save(m_home->dataFolder());
    // If the secret store did not answer, the next save offers the password again, so one call is
    // added.
    QCOMPARE(m_secrets->calls(), answering ? calls : calls + 1);

    d.removeAllItems();
    m_saver->load(m_home->dataFolder());
    QCOMPARE(setting("username"), std::string("alice"));
    QCOMPARE(setting("language"), std::string("nl"));
    // The files hold no password, so after the store was emptied it can come back only from the
    // secret store.
    QCOMPARE(setting("password"), answering ? password.toStdString() : std::string("<none>"));
}

void TestDataSaver::passwordFromOlderFile_data() {
    QTest::addColumn<QString>("inSecretStore");
    QTest::addColumn<QString>("expected");
    QTest::newRow("store holds none: the file's password stays") << QString() << "old-pw";
    QTest::newRow("store holds one: it wins") << "kept-pw"
                                              << "kept-pw";
}

void TestDataSaver::passwordFromOlderFile() {
    QFETCH(QString, inSecretStore);
    QFETCH(QString, expected);
    if (!inSecretStore.isEmpty())
        m_secrets->setSecrets({{"alice", inSecretStore}});
    // Written before the password left the file: the setting still holds it.
    const QString path = versionFolder() + "/brindlex-client.dat.1000";
    QVERIFY(writeBytes(path, dataFile({{"global", {{1, "username"}, {2, "password"}}},
                                       {"global_value", {{3, "alice"}, {4, "old-pw"}}}},
                                      {{1, 3}, {2, 4}})));
    m_saver->load(m_home->dataFolder());
    QCOMPARE(setting("password"), expected.toStdString());

    m_saver->save(m_home->dataFolder());
    // A save hands the password to the secret store even when it came from a file. In the second
    // row the file's "old-pw" has already given way to "kept-pw" during the load.
    QCOMPARE(m_secrets->secrets().value("alice"), expected);
    const QStringList files = dataFileNames();
    QCOMPARE(files.size(), 2);
    // last() is the file just saved, since its name sorts after the one ending in 1000. The older
    // file is not checked, as it was written with the password in it.
    QVERIFY(!readAll(versionFolder() + "/" + files.last()).contains(expected.toUtf8()));
}

void TestDataSaver::keepPasswordAtOnce_data() {
    QTest::addColumn<bool>("answering");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("kept");
    QTest::newRow("secret store answers") << true << "alice" << true;
    QTest::newRow("no secret store answers") << false << "alice" << false;
    QTest::newRow("no user name") << true << "" << false;
}

// A password entered is given to the secret store at once, and the caller learns whether it was
// kept; a save after a kept one does not hand it over again.
void TestDataSaver::keepPasswordAtOnce() {
    QFETCH(bool, answering);
    QFETCH(QString, account);
    QFETCH(bool, kept);
    m_secrets->setAnswering(answering);
    // An empty account means that no username setting is made at all. Then keepPassword() returns
    // false without calling the secret store, and the later save does not call it either.
    if (!account.isEmpty())
        setSetting("username", account.toStdString());
    setSetting("password", "entered-pw");
    QCOMPARE(m_saver->keepPassword(), kept);
    QMap<QString, QString> held;
    if (kept)
        held.insert(account, "entered-pw");
    QCOMPARE(m_secrets->secrets(), held);
    const int calls = m_secrets->calls();
    QCOMPARE(calls, account.isEmpty() ? 0 : 1);
    m_saver->save(m_home->dataFolder());
    QCOMPARE(m_secrets->calls(), kept || account.isEmpty() ? calls : calls + 1);
}

void TestDataSaver::rotation() {
    setSetting("language", "nl");
    const QString sample = m_home->path() + "/sample.dat";
    QVERIFY(m_saver->saveToFile(sample));
    const QDateTime now = QDateTime::currentDateTime();
    QStringList older;
    // The loop fills older from the oldest, five hours, at index 0 to the youngest, one hour, at
    // index 4. Name and modification time carry the same age, so it does not matter which of them
    // the saver goes by.
    for (int hours = 5; hours >= 1; --hours) {
        const QString name =
            QString("brindlex-client.dat.%1").arg(now.addSecs(-3600 * hours).toMSecsSinceEpoch());
        QVERIFY(QDir().mkpath(versionFolder()));
        QVERIFY(QFile::copy(sample, versionFolder() + "/" + name));
        setModified(versionFolder() + "/" + name, now.addSecs(-3600 * hours));
        older << name;
    }
    // This file is dated tomorrow. It would pass for the newest after the save if its date were
    // believed; the save must remove it.
    const QString future = "brindlex-client.dat.9999999999999";
    QVERIFY(QFile::copy(sample, versionFolder() + "/" + future));
    setModified(versionFolder() + "/" + future, now.addDays(1));
    QVERIFY(writeBytes(versionFolder() + "/notes.txt", "not a data file"));

    QSignalSpy saved(m_saver.get(), &DataSaver::dataSaved);
    m_saver->save(m_home->dataFolder());
    QCOMPARE(saved.count(), 1);

    QStringList remaining = dataFileNames();
    // Three data files are kept: the new one and the two youngest of the older ones, at index 3
    // and 4.
    QCOMPARE(remaining.size(), 3);
    QVERIFY(!remaining.contains(future));
    QVERIFY(remaining.contains(older.at(3)));
    QVERIFY(remaining.contains(older.at(4)));
    remaining.removeAll(older.at(3));
    remaining.removeAll(older.at(4));
    const QString newest = remaining.first();
    QVERIFY(readAll(versionFolder() + "/" + newest).contains("language"));
    QVERIFY(QFile::exists(versionFolder() + "/notes.txt"));

    // A second save right away gets a name of its own.
    m_saver->save(m_home->dataFolder());
    QCOMPARE(saved.count(), 2);
    // The file of the first save is still there, so the second save neither overwrote nor
    // displaced it.
    QVERIFY(dataFileNames().contains(newest));
    QCOMPARE(dataFileNames().size(), 3);
}

// The data folder, its version folder, every data file and every exported copy are the user's
// alone, whatever the umask, also where a wider folder or file was there before.
void TestDataSaver::privateModes_data() {
    // The masks are octal. Umask 000 takes no permission away, so the private modes then have to
    // come from the saver itself.
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("widerBefore");
    QTest::newRow("umask 000") << 0 << false;
    QTest::newRow("umask 022") << 022 << false;
    QTest::newRow("umask 077") << 077 << false;
    QTest::newRow("umask 000, wide folders and files before") << 0 << true;
}

void TestDataSaver::privateModes() {
    QFETCH(int, mask);
    QFETCH(bool, widerBefore);
    const QString exported = m_home->path() + "/backup.bxd1";
    // Files and folders open to everyone are put where the saver will write, including the name it
    // uses for an unfinished save. An existing file keeps its mode when it is opened for writing,
    // and the umask has no say in that.
    if (widerBefore) {
        QVERIFY(QDir().mkpath(versionFolder()));
        QVERIFY(writeBytes(exported, "old"));
        QVERIFY(writeBytes(versionFolder() + "/unfinished-brindlex-client.dat", "old"));
        for (const QString& path : {m_home->dataFolder(), versionFolder()})
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(exported).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(versionFolder() + "/unfinished-brindlex-client.dat").constData(),
                        0666) == 0);
    }
    setSetting("username", "alice");
    // The umask belongs to the whole process, so it is put back before any check can leave the
    // function; that is why the result of the export is kept in a variable first.
    const mode_t before = ::umask(static_cast<mode_t>(mask));
    m_saver->save(m_home->dataFolder());
    const bool exportedOk = m_saver->saveToFile(exported);
    ::umask(before);
    QVERIFY(exportedOk);

    auto modeOf = [](const QString& i_path) {
        // 07777 cuts off the file type and keeps the permission bits with the set-id and sticky
        // bits. A missing path gives -1, which equals none of the expected modes.
        struct stat info {};
        return ::stat(QFile::encodeName(i_path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    QCOMPARE(modeOf(m_home->dataFolder()), 0700);
    QCOMPARE(modeOf(versionFolder()), 0700);
    QCOMPARE(dataFileNames().size(), 1);
    QCOMPARE(modeOf(versionFolder() + "/" + dataFileNames().first()), 0600);
    QCOMPARE(modeOf(exported), 0600);
    QVERIFY(readAll(exported).contains("alice"));
}

void TestDataSaver::failedSaveKeepsPreviousFiles() {
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("/dev/full is missing; a disk that fills up cannot be simulated");
    setSetting("language", "nl");
    m_saver->save(m_home->dataFolder());
    const QStringList before = dataFileNames();
    QCOMPARE(before.size(), 1);

    // The next save's file lands on a full disk.
    setSetting("language", "de");
    // Writing to /dev/full fails for lack of space. The link bears the name that save() uses for
    // its unfinished file, so the write ends up there.
    QVERIFY(QFile::link("/dev/full", versionFolder() + "/unfinished-brindlex-client.dat"));
    QSignalSpy saved(m_saver.get(), &DataSaver::dataSaved);
    m_saver->save(m_home->dataFolder());
    QCOMPARE(saved.count(), 0);
    QCOMPARE(m_log->texts("Configuration Data").filter("Saving the client data failed").size(), 1);
    // The folder holds exactly the first save's file again, so the link is gone as well and
    // nothing half written remains.
    QCOMPARE(names(versionFolder()), before);

    d.removeAllItems();
    m_saver->load(m_home->dataFolder());
    QCOMPARE(setting("language"), std::string("nl"));
}

void TestDataSaver::truncatedNewestGivesWay_data() {
    // Zero or more is the number of bytes kept; a negative number is cut from the end. 2 stops
    // inside the four-byte type count, 8 right after that count and the length of the first name,
    // and -6 leaves two bytes of the last eight-byte pair.
    QTest::addColumn<int>("keep");
    QTest::newRow("empty") << 0;
    QTest::newRow("inside the type count") << 2;
    QTest::newRow("inside a type name") << 8;
    QTest::newRow("inside the connections") << -6;
    QTest::newRow("last byte missing") << -1;
}

void TestDataSaver::truncatedNewestGivesWay() {
    QFETCH(int, keep);
    const QDateTime now = QDateTime::currentDateTime();
    setSetting("language", "nl");
    d["user"]->newItem("carol") += d["is_ignored"]->globalItem();
    const QString older = versionFolder() + "/brindlex-client.dat.1000";
    QDir().mkpath(versionFolder());
    QVERIFY(m_saver->saveToFile(older));
    setModified(older, now.addSecs(-7200));

    setSetting("language", "de");
    const QString newer = versionFolder() + "/brindlex-client.dat.2000";
    QVERIFY(m_saver->saveToFile(newer));
    QByteArray bytes = readAll(newer);
    QVERIFY(writeBytes(newer, bytes.left(keep >= 0 ? keep : bytes.size() + keep)));
    // Set after the file is cut, since writing gives it the present time. The damaged file must be
    // the newer one, or the loader could take the other first and not open this one at all.
    setModified(newer, now.addSecs(-3600));

    d.removeAllItems();
    recordSignals();
    m_saver->load(m_home->dataFolder());
    QCOMPARE(m_signals, QStringList{"dataLoaded"});
    QCOMPARE(setting("language"), std::string("nl"));
    QCOMPARE(describeStore().filter("carol"), QStringList{"user carol ignored"});
}

void TestDataSaver::allUnreadable_data() {
    QTest::addColumn<bool>("inVersionFolder");
    QTest::newRow("version folder") << true;
    QTest::newRow("data folder") << false;
}

void TestDataSaver::allUnreadable() {
    QFETCH(bool, inVersionFolder);
    const QString folder = inVersionFolder ? versionFolder() : m_home->dataFolder();
    // The first file ends inside the type count. The second keeps 13 bytes: the type count, the
    // length of the name and "globa", so it ends inside the type name.
    const QByteArray broken[] = {QByteArray("\x05\x00", 2),
                                 dataFile({{"global", {{1, "x"}}}}, {}).bytes().left(13)};
    QVERIFY(writeBytes(folder + "/brindlex-client.dat.1000", broken[0]));
    QVERIFY(writeBytes(folder + "/brindlex-client.dat.2000", broken[1]));
    setSetting("language", "default");

    recordSignals();
    QString keptIn;
    // load() gives both signals and also throws. keptIn is copied out because the failure object
    // ends with its handler.
    try {
        m_saver->load(m_home->dataFolder());
        QFAIL("load gave no failure");
    } catch (const DataLoadFailure& failure) {
        keptIn = failure.keptIn();
    }
    QCOMPARE(m_signals, (QStringList{"dataLoaded", "noData"}));
    QCOMPARE(setting("language"), std::string("default"));
    QVERIFY(!keptIn.isEmpty());
    // In the data folder the files stay where they are. For the version folder the test does not
    // demand a place and follows keptIn() instead.
    if (!inVersionFolder)
        QCOMPARE(keptIn, folder);
    QVERIFY(!m_log->texts("Configuration Data").filter(keptIn).isEmpty());
    QCOMPARE(readAll(keptIn + "/brindlex-client.dat.1000"), broken[0]);
    QCOMPARE(readAll(keptIn + "/brindlex-client.dat.2000"), broken[1]);

    // Three saves later the unreadable files are still there, and the saved data loads.
    for (int n = 0; n < 3; ++n)
        m_saver->save(m_home->dataFolder());
    // Rotation keeps three data files, so three saves would have pushed the unreadable ones out if
    // they still counted among them.
    QCOMPARE(readAll(keptIn + "/brindlex-client.dat.1000"), broken[0]);
    QCOMPARE(readAll(keptIn + "/brindlex-client.dat.2000"), broken[1]);
    d.removeAllItems();
    m_signals.clear();
    m_saver->load(m_home->dataFolder());
    QCOMPARE(m_signals, QStringList{"dataLoaded"});
    QCOMPARE(setting("language"), std::string("default"));
}

// Finding nothing gives the same two signals as allUnreadable() but no exception; one thrown here
// would fail the test.
void TestDataSaver::nothingFound() {
    QVERIFY(writeBytes(m_home->dataFolder() + "/notes.txt", "not a data file"));
    QVERIFY(QDir().mkpath(versionFolder() + "/brindlex-client.dat.5")); // a folder is no candidate
    recordSignals();
    m_saver->load(m_home->dataFolder());
    QCOMPARE(m_signals, (QStringList{"dataLoaded", "noData"}));
}

void TestDataSaver::fallbackPlaces_data() {
    QTest::addColumn<QStringList>("files"); // relative to HOME, older layout unless in "/1/"
    QTest::addColumn<QString>("expected");
    const QString data = ".BrindlexQt/";
    QTest::newRow("data folder") << QStringList{data + "brindlex-client.dat"} << "data folder";
    QTest::newRow("parent folder") << QStringList{"brindlex-client.dat.7"} << "parent folder";
    QTest::newRow("home folder") << QStringList{".Brindlex-client.dat"} << "home folder";
    QTest::newRow("version folder first")
        << QStringList{data + "1/brindlex-client.dat.1", data + "brindlex-client.dat"} << "version folder";
    QTest::newRow("data folder before home")
        << QStringList{data + "brindlex-client.dat", ".Brindlex-client.dat"} << "data folder";
}

void TestDataSaver::fallbackPlaces() {
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    for (const QString& file : files) {
        // The longer prefixes must be tested first: ".BrindlexQt/1/" also starts with
        // ".BrindlexQt/" and with ".Brindlex". Each file holds its own place as the value of
        // found_in, so the setting tells which file was loaded.
        const QString place = file.startsWith(".BrindlexQt/1/") ? "version folder"
                              : file.startsWith(".BrindlexQt/") ? "data folder"
                              : file.startsWith(".Brindlex")    ? "home folder"
                                                                : "parent folder";
        WireBytes bytes;
        if (place == "version folder") {
            bytes =
                dataFile({{"global", {{1, "found_in"}}}, {"global_value", {{2, place.toUtf8()}}}}, {{1, 2}});
        } else {
            // The older layout: a byte after each type name says whether the values are omitted.
            bytes.i32(2).str("global").u8(0).i32(1).i32(1).str("found_in");
            bytes.str("global_value").u8(0).i32(1).i32(2).str(place.toUtf8()).i32(1).i32(1).i32(2);
        }
        QVERIFY(writeBytes(m_home->path() + "/" + file, bytes));
    }
    m_saver->load(m_home->dataFolder());
    QCOMPARE(QString::fromStdString(setting("found_in")), expected);
}

void TestDataSaver::olderLayoutWithoutValues() {
    d["in_user_list"]->newItem("1"); // taken: the new entries must get other numbers
    WireBytes bytes;
    // The byte 1 after in_user_list says that just the ids 1 and 2 follow, without values. The
    // pairs are (1, 3) and (2, 4), so u1 and u2 get an entry each.
    bytes.i32(2).str("in_user_list").u8(1).i32(2).i32(1).i32(2);
    bytes.str("user").u8(0).i32(2).i32(3).str("u1").i32(4).str("u2");
    bytes.i32(2).i32(1).i32(3).i32(2).i32(4);
    const QString path = m_home->path() + "/old.dat";
    QVERIFY(writeBytes(path, bytes));
    QVERIFY(m_saver->loadFromFile(path, 0));
    Item first = d["user"]->hasItem("u1").hasItem("in_user_list");
    Item second = d["user"]->hasItem("u2").hasItem("in_user_list");
    QVERIFY(first.isNotNull());
    QVERIFY(second.isNotNull());
    QVERIFY(first != second);
    QVERIFY(first.asStdString() != "1");
    QVERIFY(second.asStdString() != "1");
    QCOMPARE(d["in_user_list"]->itemCount(), quint64(3));
}

void TestDataSaver::craftedFile() {
    // Object addresses, an unknown type, unrelated types, a self-join, a repeated id, a missing id.
    const QString path = m_home->path() + "/crafted.dat";
    QVERIFY(writeBytes(path,
                       dataFile({{"peer_socket", {{1, "140737488355328"}}},
                                 {"no_such_type", {{2, "x"}}},
                                 {"user", {{3, "alice"}, {4, "bob"}}},
                                 {"in_user_list", {{5, "9"}}},
                                 {"global", {{6, "language"}}},
                                 {"global_value", {{7, "nl"}}},
                                 {"user", {{4, "carol"}}}},
                                {{1, 3}, {2, 3}, {3, 5}, {3, 6}, {4, 4}, {4, 7}, {6, 7}, {5, 99}, {7, 3}})));
    // The load succeeds although most of the file makes no sense; such records are left out one by
    // one. {3, 5} and {6, 7} are the pairs that take effect. Id 4 is given to bob and then to
    // carol, and carol is the one that remains.
    QVERIFY(m_saver->loadFromFile(path, 1));
    QCOMPARE(describeStore(),
             (QStringList{"global language=nl", "peer_socket items=0", "user alice list()", "user carol"}));
    QVERIFY(!m_log->texts("Configuration Data").filter("not related").isEmpty());
}

void TestDataSaver::eventsOnLoad_data() {
    QTest::addColumn<QString>("watch");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("whole"); // the expected lines are all lines, else some of them
    QTest::newRow("nothing watched") << "" << QStringList() << true;
    // codepage is joined to "[None]" before the load and after it, so it raises nothing; only
    // language changes its partner.
    QTest::newRow("setting type") << "type"
                                  << QStringList{"Type.disconnected language->en",
                                                 "Type.connected language->nl"}
                                  << true;
    QTest::newRow("setting path") << "path" << QStringList{"Path.parted language", "Path.joined language"}
                                  << true;
    // The user lines follow the pairs: {5, 8} joins entry 10 to alice, {5, 9} parts her again in
    // favour of bob, {6, 9} moves bob to entry 11, and {9, 10} joins him to the ignored flag.
    // "bob->10" names bob first because it is his One end that is full.
    QTest::newRow("store-wide")
        << "store" << QStringList{"Data.itemAdded nl",           "Data.disconnected language->en",
                                  "Data.connected language->nl", "Data.connected 10->alice",
                                  "Data.disconnected 10->alice", "Data.disconnected bob->10",
                                  "Data.connected 11->bob",      "Data.connected bob->1"}
        << false;
    QTest::newRow("subscribed during the load")
        << "subscribe"
        << QStringList{"Type.connected language->nl", "Type.connected alice->10", "Type.disconnected bob->10",
                       "Type.connected bob->1"}
        << false;
    QTest::newRow("removed during the load")
        << "remove" << QStringList{"Type.disconnected language->en", "Type.connected language->nl"} << true;
}

void TestDataSaver::eventsOnLoad() {
    QFETCH(QString, watch);
    QFETCH(QStringList, expected);
    QFETCH(bool, whole);
    const QString path = m_home->path() + "/events.dat";
    QVERIFY(writeBytes(path, dataFile(kEventFileTypes, kEventFilePairs)));

    // Runs one way of applying the file from the defaults, watched as the row says.
    auto run = [&](const std::function<void()>& i_apply, QStringList& o_lines, QStringList& o_store) {
        // The defaults are set before the recorder exists, so their own events are not among the
        // lines.
        d.removeAllItems();
        setDefaults();
        StoreEventRecorder recorder(nullptr, watch == "store");
        if (watch == "type" || watch == "subscribe" || watch == "remove")
            recorder.watchType("global");
        if (watch == "path")
            recorder.watchPath("global", "global_value");
        // Changes the watching or the store from inside a handler, in the middle of the load:
        // "subscribe" must get the user events that come later, and "remove" takes alice away
        // before her pair {5, 8} is reached.
        recorder.onLine = [&](const QString& i_line) {
            if (watch == "subscribe" && i_line == "Type.connected language->nl")
                recorder.watchType("user");
            if (watch == "remove" && i_line == "Type.connected language->nl")
                d["user"]->hasItem("alice").remove();
        };
        i_apply();
        o_lines = recorder.lines;
        o_store = describeStore();
    };
    QStringList replayed, replayedStore, loaded, loadedStore;
    // The plain item-by-item replay is the reference. Loading the file must raise the same lines
    // in the same order and leave the same store, whatever is watched.
    run(replayEventFile, replayed, replayedStore);
    run([&] { QVERIFY(m_saver->loadFromFile(path, 1)); }, loaded, loadedStore);

    QCOMPARE(loaded, replayed);
    QCOMPARE(loadedStore, replayedStore);
    if (whole) {
        QCOMPARE(loaded, expected);
    } else {
        for (const QString& line : expected)
            QVERIFY2(loaded.contains(line), qPrintable(line));
    }
    QVERIFY(loadedStore.contains("global language=nl"));
    QVERIFY(loadedStore.contains("global codepage=[None]"));
    QCOMPARE(loadedStore.contains("user alice"), watch != "remove");
    QVERIFY(loadedStore.contains("user bob list() ignored"));
    // Entry "10" lost alice to bob and then bob to entry "11". The replaced default "en" stays in
    // the store as a value, just without its setting.
    QCOMPARE(d["in_user_list"]->hasItem("10").itemCount("user"), quint64(0));
    QVERIFY(d["global_value"]->hasItem("en").isNotNull());
    QVERIFY(!d["global_value"]->hasItem("en").isConnected(d["global"]->hasItem("language")));
}

void TestDataSaver::boundedReads_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("version");
    // The start of a well-formed file up to the item count; the rows add what breaks it.
    const WireBytes user = WireBytes().i32(1).str("user");
    QTest::newRow("type count 2^31-1") << WireBytes().i32(0x7fffffff).bytes() << 1;
    QTest::newRow("negative type count") << WireBytes().i32(-1).i32(0).bytes() << 1;
    QTest::newRow("item count 2^31-1") << (user + WireBytes().i32(0x7fffffff)).bytes() << 1;
    QTest::newRow("negative item count") << (user + WireBytes().i32(-5).i32(0)).bytes() << 1;
    // This length exceeds the limit of 1048576 by one, while the next row stays within it but
    // announces 1000 bytes where four follow.
    QTest::newRow("name above the limit")
        << WireBytes().i32(1).i32(0x100001).raw(QByteArray(64, 'a')).bytes() << 1;
    QTest::newRow("name longer than the file") << WireBytes().i32(1).i32(1000).raw("user").bytes() << 1;
    QTest::newRow("negative value length") << (user + WireBytes().i32(1).i32(1).i32(-1).i32(0)).bytes() << 1;
    QTest::newRow("connection count 2^31-1")
        << (user + WireBytes().i32(1).i32(1).str("a").i32(0x7fffffff).i32(1).i32(1)).bytes() << 1;
    QTest::newRow("connection cut short") << (user + WireBytes().i32(0).i32(1).i32(1)).bytes() << 1;
    QTest::newRow("older layout without its byte") << user.bytes() << 0;
}

void TestDataSaver::boundedReads() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, version);
    // One item with a connection, so that a change in either would show in storeSize(). A refused
    // file must leave nothing half loaded behind and raise no dataLoaded.
    d["user"]->newItem("kept") += d["is_online"]->globalItem();
    const quint64 before = storeSize();
    const QString path = m_home->path() + "/bad.dat";
    QVERIFY(writeBytes(path, bytes));
    QSignalSpy loaded(m_saver.get(), &DataSaver::dataLoaded);
    QVERIFY(!m_saver->loadFromFile(path, version));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storeSize(), before);
}

void TestDataSaver::fileHelpers_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << WireBytes().str("abc").bytes() << true << QByteArray("abc");
    QTest::newRow("cut at NUL") << WireBytes().str(QByteArray("ab\0c", 4)).bytes() << true
                                << QByteArray("ab");
    QTest::newRow("short") << WireBytes().i32(5).raw("ab").bytes() << false << QByteArray();
    QTest::newRow("negative") << WireBytes().i32(-1).bytes() << false << QByteArray();
    QTest::newRow("above the limit") << WireBytes().i32(0x100001).bytes() << false << QByteArray();
    QTest::newRow("no count") << QByteArray("\x01\x00", 2) << false << QByteArray();
}

void TestDataSaver::fileHelpers() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(QByteArray, text);
    const QString path = m_home->path() + "/string.dat";
    QVERIFY(writeBytes(path, bytes));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The preset text shows whether ReadString() really replaced the result.
    std::string result = "before";
    bool failed = false;
    try {
        ReadString(file, result);
    } catch (const DataLoadFailure&) {
        failed = true;
    }
    QCOMPARE(!failed, readable);
    if (readable)
        QCOMPARE(QByteArray::fromStdString(result), text);

    // What WriteString writes, ReadString reads back.
    if (readable) {
        QFile out(m_home->path() + "/written.dat");
        QVERIFY(out.open(QIODevice::WriteOnly));
        WriteString(out, text.toStdString());
        out.close();
        QCOMPARE(readAll(out.fileName()), WireBytes().str(text).bytes());
    }
}

// Saves in one process and loads in another, so nothing kept in memory can pass from the save to
// the load.
void TestDataSaver::twoProcessRoundTrip() {
    const QString helper = QCoreApplication::applicationDirPath() + "/store_datafile_helper";
    if (!QFileInfo(helper).isExecutable())
        QSKIP("the helper process store_datafile_helper is not built");
    // It has to lie outside HOME because the files there are searched for the password below.
    QTemporaryDir keyring; // stands for the desktop's keyring, outside HOME
    QVERIFY(keyring.isValid());
    const QString password = "pw-Zwei-Prozesse";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home->path());
    env.insert("BRINDLEX_TEST_SECRETS", keyring.path() + "/secrets");
    env.insert("BRINDLEX_TEST_PASSWORD", password);
    // A timeout or an error exit comes back as a single line "helper failed: ...", which fails the
    // checks below and shows the helper's error output.
    auto run = [&](const QString& i_mode) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(helper, {i_mode});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QStringList{"helper failed: " + QString::fromUtf8(process.readAllStandardError())};
        return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    };

    const QStringList saved = run("save");
    QVERIFY2(saved.contains("signal dataSaved"), qPrintable(saved.join('\n')));
    QCOMPARE(dataFileNames().size(), 1);
    for (const QString& path : m_home->files())
        QVERIFY2(!readAll(path).contains(password.toUtf8()), qPrintable(path));
    QCOMPARE(FakeSecretStore(keyring.path() + "/secrets").secrets().value("alice"), password);

    // Stored values replace the defaults; the unsaved setting, the user seen only online and the
    // object address do not come back.
    const QStringList loaded = run("load");
    // The pattern lets through just the kinds of line that matter here. The password is back
    // although no file in the home folder holds it, so it came from the keyring file.
    QCOMPARE(
        loaded.filter(QRegularExpression("^(global|vglobal|user|peer_socket|signal|failure) ")),
        (QStringList{"global listening_port=2234", "global password=" + password, "global server_port=2417",
                     "global show_diagnostics=no", "global username=alice", "peer_socket items=0",
                     "user carol list(friends)", "user dave ignored", "signal dataLoaded"}));
}

QTEST_GUILESS_MAIN(TestDataSaver)
#include "tst_DataSaver.moc"
