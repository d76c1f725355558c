// The orders of the room list and of a room's user list: the pure keys, and the row classes
// sorting a real tree by them.
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "views/chat/QRoomListItemWidget.h"
#include "views/chat/QRoomUserListItemWidget.h"
#include "views/chat/RoomRowKeys.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

namespace {

// Builds a key without a row or a store. The name is folded here because the key holds it already
// folded, and the defaults describe a room in which the own user has no role.
RoomListKey Room(const QString& i_name, bool i_owned = false, bool i_operated = false, bool i_member = false,
                 qint64 i_users = 0) {
    RoomListKey key;
    key.foldedName = i_name.toCaseFolded();
    key.owned = i_owned;
    key.operated = i_operated;
    key.member = i_member;
    key.users = i_users;
    return key;
}

// The country is folded like the name, so "DE" and "de" give equal keys. The defaults stand for a
// user without country, note, files or speed.
RoomUserKey User(const QString& i_name, const QString& i_country = QString(), bool i_note = false,
                 qint64 i_files = 0, qint64 i_speed = 0) {
    RoomUserKey key;
    key.foldedName = i_name.toCaseFolded();
    key.foldedCountry = i_country.toCaseFolded();
    key.note = i_note;
    key.files = i_files;
    key.speed = i_speed;
    return key;
}

QStringList Column(QTreeWidget& i_tree, int i_column) {
    QStringList texts;
    for (int i = 0; i < i_tree.topLevelItemCount(); ++i)
        texts << i_tree.topLevelItem(i)->text(i_column);
    return texts;
}

} // namespace

// Qt can store a type in a test data column and fetch it again only when it is registered as a
// metatype.
Q_DECLARE_METATYPE(RoomListKey)
Q_DECLARE_METATYPE(RoomUserKey)

class TestRoomRowKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roomList_data();
    void roomList();
    void roomUser_data();
    void roomUser();
    void countOf();
    void roomListTree();
};

void TestRoomRowKeys::initTestCase() {
    // The store and the server's data have to be set up before roomListTree puts roles on rooms.
    ApplicationData::CreateApplicationData();
    (new Server)->CreateData();
}

// aFirst is the expected answer for a before b and bFirst for b before a. Both false means a tie.
void TestRoomRowKeys::roomList_data() {
    QTest::addColumn<RoomListKey>("a");
    QTest::addColumn<RoomListKey>("b");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("aFirst");
    QTest::addColumn<bool>("bFirst");
    // The names work against the expected order, "z" before "a", so the result can come only from
    // the role.
    QTest::newRow("owned before operated") << Room("z", true) << Room("a", false, true) << 0 << true << false;
    QTest::newRow("operated before member")
        << Room("z", false, true) << Room("a", false, false, true) << 0 << true << false;
    QTest::newRow("member before other") << Room("z", false, false, true) << Room("a") << 0 << true << false;
    QTest::newRow("owned and operated before owned")
        << Room("z", true, true) << Room("a", true) << 0 << true << false;
    // By character code "ABD" would come first, since capitals sort before small letters. Folded,
    // "abc" comes before "abd".
    QTest::newRow("abc before ABD") << Room("abc") << Room("ABD") << 0 << true << false;
    QTest::newRow("equal names") << Room("Lobby") << Room("lobby") << 0 << false << false;
    // Compared as text, "10" would come before "9". The second room is owned but still comes last,
    // so roles have no say in the count column.
    QTest::newRow("9 before 10") << Room("b", false, false, false, 9) << Room("a", true, false, false, 10)
                                 << 1 << true << false;
    QTest::newRow("any other column counts")
        << Room("b", false, false, false, 9) << Room("a", false, false, false, 10) << 3 << true << false;
    QTest::newRow("empty as 0") << Room("b", false, false, false, 0) << Room("a", false, false, false, 1) << 1
                                << true << false;
}

void TestRoomRowKeys::roomList() {
    QFETCH(RoomListKey, a);
    QFETCH(RoomListKey, b);
    QFETCH(int, column);
    QFETCH(bool, aFirst);
    QFETCH(bool, bFirst);
    // Asked both ways round, since sorting needs a strict order: two keys may not each come before
    // the other, and equal keys must give false twice.
    QCOMPARE(RoomListLess(a, b, column), aFirst);
    QCOMPARE(RoomListLess(b, a, column), bFirst);
}

void TestRoomRowKeys::roomUser_data() {
    QTest::addColumn<RoomUserKey>("a");
    QTest::addColumn<RoomUserKey>("b");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("aFirst");
    QTest::addColumn<bool>("bFirst");
    QTest::newRow("empty country first") << User("z") << User("a", "de") << 1 << true << false;
    QTest::newRow("country without case") << User("z", "at") << User("a", "DE") << 1 << true << false;
    // Within one country the names do not break the tie, although "a" would come before "z".
    QTest::newRow("same country") << User("z", "de") << User("a", "DE") << 1 << false << false;
    QTest::newRow("note first") << User("z", "", true) << User("a") << 3 << true << false;
    QTest::newRow("both notes") << User("z", "", true) << User("a", "", true) << 3 << false << false;
    // For files and speed the larger value counts as less, so an ascending sort starts with the
    // user who has the most.
    QTest::newRow("most files") << User("z", "", false, 10) << User("a", "", false, 9) << 4 << true << false;
    QTest::newRow("no files last") << User("a", "", false, 1) << User("b") << 4 << true << false;
    QTest::newRow("fastest") << User("z", "", false, 0, 2048) << User("a", "", false, 0, 1024) << 5 << true
                             << false;
    QTest::newRow("name") << User("alice") << User("Bob") << 2 << true << false;
    // Column 0 has no order of its own and falls back to the name.
    QTest::newRow("name in column 0") << User("alice") << User("Bob") << 0 << true << false;
    QTest::newRow("names equal without case") << User("Bob") << User("bob") << 2 << false << false;
}

void TestRoomRowKeys::roomUser() {
    QFETCH(RoomUserKey, a);
    QFETCH(RoomUserKey, b);
    QFETCH(int, column);
    QFETCH(bool, aFirst);
    QFETCH(bool, bFirst);
    QCOMPARE(RoomUserLess(a, b, column), aFirst);
    QCOMPARE(RoomUserLess(b, a, column), bFirst);
}

void TestRoomRowKeys::countOf() {
    QCOMPARE(RoomCountOf("10"), qint64(10));
    QCOMPARE(RoomCountOf(""), qint64(0));
    // Text that is not a plain number counts as 0, and that includes a number with a grouping
    // comma.
    QCOMPARE(RoomCountOf("1,234"), qint64(0));
    QCOMPARE(RoomCountOf("x"), qint64(0));
}

// The rooms page's rows read the own user's roles from the rooms they name.
void TestRoomRowKeys::roomListTree() {
    d["room"]->item("owned").newItem("is_owner");
    d["room"]->item("operated").newItem("is_operator");
    d["room"]->item("member").newItem("is_member");
    QTreeWidget tree;
    tree.setColumnCount(2);
    for (const char* name : {"ABD", "abc", "member", "operated", "owned"}) {
        // The tree given to the constructor takes the row over and deletes it, so nothing is freed
        // here.
        QRoomListItemWidget* row = new QRoomListItemWidget(&tree);
        row->setText(0, name);
    }
    // Two rows get a count; the other three keep an empty text, which sorts as 0.
    tree.topLevelItem(0)->setText(1, "10");
    tree.topLevelItem(1)->setText(1, "9");
    tree.sortItems(0, Qt::AscendingOrder);
    QCOMPARE(Column(tree, 0), QStringList({"owned", "operated", "member", "abc", "ABD"}));
    // Descending reverses everything, so the owned room ends up last.
    tree.sortItems(0, Qt::DescendingOrder);
    QCOMPARE(Column(tree, 0), QStringList({"ABD", "abc", "member", "operated", "owned"}));
    tree.sortItems(1, Qt::AscendingOrder);
    // The three rows without a count come first and are skipped. The rest shows 9 before 10, the
    // order of numbers and not of text.
    QCOMPARE(Column(tree, 1).mid(3), QStringList({"9", "10"}));
    // A role that changes is read again on request.
    d["room"]->item("abc").newItem("is_owner");
    // The row read its roles earlier, so it has to be told to read them again before sorting. abc
    // and owned are then both owned rooms, and the name puts abc first.
    static_cast<QRoomListItemWidget*>(tree.findItems("abc", Qt::MatchExactly, 0).first())->refreshRoles();
    tree.sortItems(0, Qt::AscendingOrder);
    QCOMPARE(Column(tree, 0).first(), QString("abc"));
}

QTEST_MAIN(TestRoomRowKeys)
#include "tst_RoomRowKeys.moc"
