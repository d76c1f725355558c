/*
 * Runs ConfigurationImporter::ImportUserList on small files and then reads the result out of the
 * global store d. A file is a u32 count followed by length-prefixed names. The types are created
 * once for the run and init() empties the store before each test, so whatever a test finds was put
 * there by that test or its import.
 */
#include "DataFileSchema.h"

#include "store/ConfigurationImporter.h"
#include "store/Data.h"
#include "store/Type.h"
#include "support/WireBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace datafile;

namespace {

// The users on the list, sorted, with the bytes of their names.
QStringList listedUsers() {
    QStringList users;
    for (const Item& user : d["user"]->items())
        if (user.isConnected("in_user_list"))
            users << QString::fromUtf8(QByteArray::fromStdString(user.asStdString()));
    // Sorted so that a comparison does not depend on the order in which the store hands out its
    // users.
    users.sort();
    return users;
}

WireBytes nameList(const QList<QByteArray>& i_names) {
    WireBytes bytes;
    bytes.u32(i_names.size());
    for (const QByteArray& name : i_names)
        bytes.str(name);
    return bytes;
}

} // namespace

class TestConfigurationImporter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { createSchema(); }
    void init() { d.removeAllItems(); }

    void olderClientsFile();
    void files_data();
    void files();
    void missingFile();
    void alreadyListed();
};

void TestConfigurationImporter::olderClientsFile() {
    // Five names as the older client writes them: one twice, one with a NUL inside.
    const QString fixture = QFINDTESTDATA("fixtures/peerset.cfg");
    QVERIFY(!fixture.isEmpty());
    QVERIFY(ConfigurationImporter::ImportUserList(fixture));
    // QStringList sorts by character code, which puts the capital Z of "Zoë" before "alice". The
    // name that occurs twice must give one user and one entry, hence four entries from five names.
    QCOMPARE(listedUsers(), (QStringList{"Zoë", "alice", "bob", "dj"}));
    QCOMPARE(d["in_user_list"]->itemCount(), quint64(4));
}

void TestConfigurationImporter::files_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QStringList>("users");
    QTest::newRow("no names") << nameList({}).bytes() << true << QStringList();
    QTest::newRow("three announced, two there")
        << WireBytes().u32(3).str("ann").str("ben").bytes() << false << QStringList();
    QTest::newRow("name cut short") << WireBytes().u32(1).u32(10).raw("abc").bytes() << false
                                    << QStringList();
    QTest::newRow("count above the limit")
        << WireBytes().u32(0x20001).str("ann").bytes() << false << QStringList();
    // The 131073 bytes announced are really there, so a short file cannot be the reason for the
    // refusal. Together with the next row, at 131072 bytes, this pins the limit.
    QTest::newRow("name above the limit")
        << WireBytes().u32(1).u32(0x20001).raw(QByteArray(0x20001, 'n')).bytes() << false << QStringList();
    QTest::newRow("longest name") << nameList({QByteArray(0x20000, 'n')}).bytes() << true
                                  << QStringList{QString(0x20000, 'n')};
    QTest::newRow("bytes after the names are not read")
        << (nameList({"ann"}) + WireBytes().raw("garbage")).bytes() << true << QStringList{"ann"};
}

void TestConfigurationImporter::files() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, imported);
    QFETCH(QStringList, users);
    QTemporaryDir dir;
    QFile file(dir.filePath("peerset.cfg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(ConfigurationImporter::ImportUserList(file.fileName()), imported);
    QCOMPARE(listedUsers(), users);
    // listedUsers() sees only users joined to a list entry. Counting all user items also catches
    // users that a refused import made before it gave up.
    if (!imported)
        QCOMPARE(d["user"]->itemCount(), quint64(0));
}

void TestConfigurationImporter::missingFile() {
    QTemporaryDir dir;
    QVERIFY(!ConfigurationImporter::ImportUserList(dir.filePath("peerset.cfg")));
}

// A user who is on the list already keeps the same user item but gets a new list entry; the old
// entry, with its group, is parted from the user.
void TestConfigurationImporter::alreadyListed() {
    Item carol = d["user"]->newItem("carol");
    Item oldEntry = d["in_user_list"]->newItem();
    carol += oldEntry;
    oldEntry += d["user_list_group"]->newItem("friends");

    QTemporaryDir dir;
    QFile file(dir.filePath("peerset.cfg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(nameList({"carol"}).bytes());
    file.close();
    QVERIFY(ConfigurationImporter::ImportUserList(file.fileName()));

    QCOMPARE(d["user"]->itemCount(), quint64(1));
    QCOMPARE(d["user"]->hasItem("carol"), carol);
    const Item entry = carol.hasItem("in_user_list");
    QVERIFY(entry.isNotNull());
    QVERIFY(entry != oldEntry);
    QVERIFY(!oldEntry.isConnected("user"));
}

QTEST_GUILESS_MAIN(TestConfigurationImporter)
#include "tst_ConfigurationImporter.moc"
