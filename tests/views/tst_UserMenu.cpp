// The per-user menu: its entries over the user's state, what each entry does through the real
// server connection and pages, and the user list page's context menus.
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/DiagnosticsLog.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/TypeDeclarations.h"
#include "support/ChatClient.h"
#include "support/FreePorts.h"
#include "support/HarnessPair.h"
#include "support/HarnessProcess.h"
#include "support/MenuText.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/WireBytes.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatLogPath.h"
#include "views/chat/MessageListForm.h"
#include "views/diagnostics/ItemLogDialog.h"
#include "views/users/UserGroupsDialog.h"
#include "views/users/UserInfoForm.h"
#include "views/users/UserListForm.h"
#include "views/users/UserMenuEntries.h"
#include "views/users/UserMenuOptions.h"

#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

Item User(const QString& i_name) {
    return d["user"]->item(Value(i_name));
}

Item Room(const QString& i_name) {
    return d["room"]->item(Value(i_name));
}

// Hidden windows are left out, so a closed dialog that still waits for deletion does not count.
// The tests compare the number before and after a step, because dialogs of earlier rows may still
// be open.
template <class T> int OpenWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<T*>(widget) && !widget->testAttribute(Qt::WA_WState_Hidden))
            ++count;
    return count;
}

// Cuts the rooms from both flags. The menus find their rooms through these links, so rooms left
// from one test would add a "Private Rooms" submenu to the next. The members and operators of a
// room are not touched here.
void ClearRooms() {
    for (const char* flag : {"is_owner", "is_operator"})
        d[flag]->globalItem().disconnect("room");
}

// Runs the menu that the call opens from a zero-delay timer: its description, then it closes.
QString RunPopup(QObject* ip_context, const std::function<void()>& i_open) {
    // What the caller gets back when no popup was active.
    QString described = "no menu";
    // Ends with the call, so a call that opens nothing leaves no timer behind.
    QTimer timer;
    timer.setSingleShot(true);
    // The timer has to be started before the call, because a popup menu blocks the call in an
    // event loop of its own. The timeout fires inside that loop, describes the menu and closes it,
    // and so lets the call return.
    QObject::connect(&timer, &QTimer::timeout, ip_context, [&] {
        if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            described = DescribeMenu(menu);
            menu->close();
        }
    });
    timer.start(0);
    i_open();
    return described;
}

// The menu of a user without any state, where "-" stands for a separator. The other expected menus
// are mostly built from it by replacing or appending entries.
const QString kBase = "Message user, Add user to list, Browse user's files, Upload to user, Get User Info, "
                      "Add user note, Alert when user goes online, -, Unshare files from user, Ignore user";

} // namespace

// Builds UserMenuOptions on a menu and checks which entries the user's state gives, then triggers
// entries and checks what reaches the server, the store and the pages. The last tests open the
// same menu from the user list page and the message list. One server, client and list page serve
// the whole class, and init() resets the shared settings, rooms and recorded frames before each
// test and each data row. Where a test runs once per row, the user name is new each time, so state
// left on one user does not reach the next row.
class TestUserMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void entries_data();
    void entries();
    void ownedRoomLook();
    void manyPrivateRooms();
    void roomPages_data();
    void roomPages();
    void effects_data();
    void effects();
    void staleAddKeepsGroups();
    void alertTracksOnce();
    void ignoredHarnessChat();
    void userListMenus_data();
    void userListMenus();
    void messageListMenus();

private:
    TestServer m_server;
    ChatClient m_client;
    // Both a page under test and the userList service of the menus, so the services are cleared
    // before it is destroyed.
    std::unique_ptr<UserListForm> mp_list;
    std::unique_ptr<DiagnosticsLog> mp_log;
    // Numbers the user names, so that each data row of entries and effects starts with an
    // untouched user.
    int m_user = 0;
};

// Sets up the parts in the order they need each other: server, client, list page, log, the
// services shared by the menus, and the login last.
void TestUserMenu::initTestCase() {
    m_server.setBrokering(true);
    QVERIFY(m_server.listen());
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    QCOMPARE(m_client.start(&m_server), QString());
    // Declared before the page's init, because the page and the menus both work with this flag.
    DeclareType("unshared", 2, true);
    DeclareRelation("user", "unshared", Many, One);
    mp_list.reset(new UserListForm);
    // The chats are not set here; the menus get them through the UserMenuServices below.
    UserListServices list;
    list.server = m_client.server();
    list.saver = dataSaver;
    list.actions = m_client.actions();
    list.events = m_client.events();
    list.sizes = sizeManager;
    mp_list->init(list);
    // Called by hand, as no data file is loaded in this test.
    mp_list->OnDataLoaded();
    mp_log.reset(new DiagnosticsLog(nullptr));
    mp_log->init();
    // Lets log lines be attached to users, which effects needs for "See User Log".
    mp_log->registerLoggableItemType("user");
    UserMenuServices services;
    services.server = m_client.server();
    services.chats = &m_client.chats();
    services.userList = mp_list.get();
    // Set once for the class and not per menu: the menus built in the tests are given just the
    // menu, a user name and a null pointer.
    UserMenuOptions::setServices(services);
    QCOMPARE(m_client.logIn(), QString());
}

void TestUserMenu::cleanupTestCase() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            delete widget;
    // Cleared before the list page is deleted, so that the shared services keep no pointer to it.
    UserMenuOptions::setServices(UserMenuServices());
    mp_list.reset();
    mp_log.reset();
    m_client.stop();
}

// Qt Test calls this before each test function and also before each row of a data table. It clears
// what entries and effects set globally, so their rows do not depend on the order they run in.
void TestUserMenu::init() {
    ClearRooms();
    ClearGlobal("privileges_time_left");
    ClearGlobal("user_level_logging");
    ClearGlobal("open_groups_on_user_add");
    // Lets the tests count frames from zero, as effects does when it expects exactly one.
    m_server.clearFrames();
}

// The first column lists setup steps that entries() carries out, the second the menu they must
// lead to. Square brackets hold a submenu, and "|" parts its entries.
void TestUserMenu::entries_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("menu");
    // For a listed user "Add user to list" gives way to two entries, one for the groups and one
    // for the removal.
    const QString listed = "Message user, Set user's groups, Remove user from list, Browse user's files, "
                           "Upload to user, Get User Info, Add user note, Alert when user goes online, -, "
                           "Unshare files from user, Ignore user";
    const QString gifted =
        "Message user, Add user to list, Browse user's files, Upload to user, Get User Info, "
        "Add user note, Alert when user goes online, Gift Privileges, -, "
        "Unshare files from user, Ignore user";
    QTest::newRow("unknown, empty menu") << QStringList() << kBase;
    // Entries already in the menu stay in front, with a separator after them. The row above shows
    // that an empty menu gets no separator at its start.
    QTest::newRow("caller's entries first") << QStringList{"prefilled"} << "Caller's, -, " + kBase;
    QTest::newRow("listed") << QStringList{"listed"} << listed;
    // The copy is needed because replace() changes the string in place.
    QTest::newRow("note and alert") << QStringList{"note", "alert"}
                                    << QString(kBase)
                                           .replace("Add user note", "Edit user note")
                                           .replace("Alert when user goes online",
                                                    "Remove online status alert");
    // Gifting is offered for a time above zero; zero and negative values leave the menu as it is.
    QTest::newRow("privileges 0") << QStringList{"privileges 0"} << kBase;
    QTest::newRow("privileges -5") << QStringList{"privileges -5"} << kBase;
    QTest::newRow("privileges 3600") << QStringList{"privileges 3600"} << gifted;
    QTest::newRow("unshared and ignored")
        << QStringList{"unshared", "ignored"}
        << QString(kBase)
               .replace("Unshare files from user", "Re-share files with user")
               .replace("Ignore user", "Unignore user");
    // "B" is owned and operated but listed once, ahead of "A", since owned rooms come first. An
    // owner may also change operators, so "B" has an entry more than "A", where the caller is an
    // operator and can change just the membership.
    QTest::newRow("owned B, operated A and B, member of B")
        << QStringList{"rooms"}
        << kBase +
               ", -, Private Rooms[B[Remove User's Membership|-|Make User Operator]|A[Give User Membership]]";
    // Membership and operator status are independent: a user who is an operator but no member is
    // offered "Give User Membership" next to the removal of the status.
    QTest::newRow("operator, not member, of an owned room")
        << QStringList{"operator only"}
        << kBase + ", -, Private Rooms[C[Give User Membership|-|Remove User's Operator Status]]";
    QTest::newRow("member and operator of an owned room")
        << QStringList{"member and operator"}
        << kBase + ", -, Private Rooms[C[Remove User's Membership|-|Remove User's Operator Status]]";
    // A single "&" in a menu title would mark a shortcut letter and vanish, so it is doubled.
    QTest::newRow("room name with &")
        << QStringList{"ampersand room"} << kBase + ", -, Private Rooms[R&&D[Give User Membership]]";
    QTest::newRow("user log yes") << QStringList{"log yes"} << kBase + ", -, See User Log";
    // The setting must be exactly "yes"; another case of the letters does not count.
    QTest::newRow("user log Yes") << QStringList{"log Yes"} << kBase;
}

// Carries out the setup steps on a new user, builds the menu once and compares its whole
// description, so a missing, extra or misplaced entry fails the row.
void TestUserMenu::entries() {
    QFETCH(QStringList, setup);
    QFETCH(QString, menu);
    const QString name = QString("entries%1").arg(++m_user);
    Item user = User(name);
    QMenu built;
    // Steps with an argument have it after the first word: "privileges 3600" is cut after 11
    // characters, "log yes" after 4. An unknown step fails the row, so a misspelt one cannot pass
    // unnoticed.
    for (const QString& step : setup) {
        if (step == "prefilled")
            built.addAction("Caller's");
        else if (step == "listed")
            user.newItem("in_user_list");
        else if (step == "note")
            user += d["user_note"]->item(Value("a note"));
        else if (step == "alert")
            user += d["user_online_alert"]->globalItem();
        else if (step.startsWith("privileges "))
            SetGlobal("privileges_time_left", Value(step.mid(11).toLongLong()));
        else if (step == "unshared")
            user += d["unshared"]->globalItem();
        else if (step == "ignored")
            user += d["is_ignored"]->globalItem();
        else if (step == "rooms") {
            Room("B") += d["is_owner"]->globalItem();
            Room("B") += d["is_operator"]->globalItem();
            Room("A") += d["is_operator"]->globalItem();
            Room("B").newItem("room_members") += user;
        } else if (step == "operator only" || step == "member and operator") {
            // Owned but not flagged as operated, so the operator entries have to follow from the
            // ownership alone.
            Room("C") += d["is_owner"]->globalItem();
            Room("C").newItem("room_operators") += user;
            if (step == "member and operator")
                Room("C").newItem("room_members") += user;
        } else if (step == "ampersand room")
            Room("R&D") += d["is_operator"]->globalItem();
        else if (step.startsWith("log "))
            SetGlobal("user_level_logging", Value(step.mid(4)));
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    // The constructor reads the state and fills the menu, so the setup has to be complete by now.
    UserMenuOptions options(&built, name, nullptr);
    QCOMPARE(DescribeMenu(&built), menu);
    for (QAction* action : built.actions())
        QVERIFY(action->shortcut().isEmpty());
}

// Covers what DescribeMenu() does not compare in entries: fonts, icons and the data behind an
// entry.
void TestUserMenu::ownedRoomLook() {
    Room("B") += d["is_owner"]->globalItem();
    Room("B") += d["is_operator"]->globalItem();
    Room("A") += d["is_operator"]->globalItem();
    QMenu built;
    UserMenuOptions options(&built, "look", nullptr);
    QAction* rooms = MenuActionNamed(&built, "Private Rooms");
    QVERIFY(rooms && rooms->menu());
    QVERIFY(rooms->icon().isNull());
    const QList<QAction*> listed = rooms->menu()->actions();
    // Two rooms from three links, as "B" is both owned and operated.
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed[0]->text(), QString("B"));
    // Bold, underlined text and an icon set an owned room apart from one that is merely operated.
    QVERIFY(listed[0]->font().bold() && listed[0]->font().underline());
    QVERIFY(!listed[0]->icon().isNull());
    QCOMPARE(listed[1]->text(), QString("A"));
    QVERIFY(!listed[1]->font().bold() && !listed[1]->font().underline());
    QVERIFY(listed[1]->icon().isNull());
    // The entry texts are the same in each room, so the room's name is carried as the action's
    // data.
    QCOMPARE(MenuActionNamed(listed[1]->menu(), "Give User Membership")->data().toString(), QString("A"));
    QVERIFY(!MenuActionNamed(&built, "Message user")->icon().isNull());
}

// The room entries of a menu (its submenus' titles), without the "More…" entry and its separator.
QStringList RoomTitles(const QMenu* ip_rooms, QMenu** op_more) {
    // The output pointer is null when the page has no "More…" entry; roomPages ends its walk on
    // that.
    QStringList titles;
    *op_more = nullptr;
    for (QAction* action : ip_rooms->actions()) {
        if (action->isSeparator())
            continue;
        if (action->text() == "More…")
            *op_more = action->menu();
        else
            titles << action->text();
    }
    return titles;
}

// The menu must stay small however many rooms the server names, so further rooms sit behind nested
// "More…" menus that are filled when opened.
void TestUserMenu::manyPrivateRooms() {
    // As many owned and operated rooms as a server's room list may name.
    constexpr int kRooms = 131072;
    Item owner = d["is_owner"]->globalItem();
    Item operator_ = d["is_operator"]->globalItem();
    // Six digits with leading zeros make name order the same as number order. Without them "own10"
    // would come before "own2", and the expected first and last names would be wrong.
    for (int i = 0; i < kRooms; ++i) {
        Room(QString("own%1").arg(i, 6, 10, QChar('0'))) += owner;
        Room(QString("op%1").arg(i, 6, 10, QChar('0'))) += operator_;
    }
    const QString name = QString("rooms%1").arg(++m_user);
    // The second owned room, so it lies on the first page and its submenu can be checked there.
    Room("own000001").newItem("room_members") += User(name);

    QMenu built;
    UserMenuOptions options(&built, name, nullptr);
    QAction* rooms = MenuActionNamed(&built, "Private Rooms");
    QVERIFY(rooms && rooms->menu());
    // A page of rooms, a separator and "More…": bounded whatever the server listed.
    QCOMPARE(rooms->menu()->actions().size(), kUserMenuRoomsShown + 2);
    QMenu* more = nullptr;
    QStringList titles = RoomTitles(rooms->menu(), &more);
    QCOMPARE(titles.size(), kUserMenuRoomsShown);
    QCOMPARE(titles.first(), QString("own000000"));
    // With 50 rooms to a page the first one ends at "own000049".
    QCOMPARE(titles.last(), QString("own%1").arg(kUserMenuRoomsShown - 1, 6, 10, QChar('0')));
    QCOMPARE(DescribeMenu(MenuActionNamed(&built, "own000001")->menu()),
             QString("Remove User's Membership, -, Make User Operator"));
    QVERIFY(more);
    // Still empty, so building the menu read no more than the first page.
    QVERIFY(more->actions().isEmpty());
    // The next page is read when "More…" opens, and only then.
    emit more->aboutToShow();
    QMenu* further = nullptr;
    titles = RoomTitles(more, &further);
    QCOMPARE(titles.size(), kUserMenuRoomsShown);
    // The second page goes on right where the first one ended: after "own000049" comes
    // "own000050".
    QCOMPARE(titles.first(), QString("own%1").arg(kUserMenuRoomsShown, 6, 10, QChar('0')));
    QVERIFY(further);
    // Opening it again adds nothing.
    emit more->aboutToShow();
    // Still one page, a separator and the next "More…", so the filling has to happen once however
    // often the menu opens.
    QCOMPARE(more->actions().size(), kUserMenuRoomsShown + 2);
    ClearRooms();
}

void TestUserMenu::roomPages_data() {
    QTest::addColumn<int>("owned");
    QTest::addColumn<int>("operated");
    // The rooms each page lists, "o" for an owned and "p" for an operated room, and how many pages.
    QTest::addColumn<QStringList>("pages");
    // The expected texts spell out the page size as 50, so they have to change along with
    // kUserMenuRoomsShown. A full page with nothing after it has no "More…".
    QTest::newRow("one page exactly") << kUserMenuRoomsShown << 0 << QStringList{QString("o%1").arg(50)};
    QTest::newRow("owned fill a page, operated follow")
        << kUserMenuRoomsShown << 3 << QStringList{"o50", "p3"};
    // With 60 owned and 45 operated rooms, the first page takes 50 owned. The second takes the
    // other 10 and fills up with 40 operated, and the third gets the last 5.
    QTest::newRow("owned spill over, operated after them")
        << kUserMenuRoomsShown + 10 << 45 << QStringList{"o50", "o10 p40", "p5"};
    // 101 rooms make two full pages and a third with a single room.
    QTest::newRow("operated only") << 0 << 2 * kUserMenuRoomsShown + 1 << QStringList{"p50", "p50", "p1"};
}

// Makes the rooms, then walks from page to page through "More…", noting both how each page is made
// up and the full sequence of names.
void TestUserMenu::roomPages() {
    QFETCH(int, owned);
    QFETCH(int, operated);
    QFETCH(QStringList, pages);
    ClearRooms();
    // Three digits are enough for the largest table row, which has 101 rooms, and keep name order
    // equal to number order.
    for (int i = 0; i < owned; ++i)
        Room(QString("Owned %1").arg(i, 3, 10, QChar('0'))) += d["is_owner"]->globalItem();
    // Named before the owned ones, so that a page in name order across both would show.
    for (int i = 0; i < operated; ++i)
        Room(QString("Apart %1").arg(i, 3, 10, QChar('0'))) += d["is_operator"]->globalItem();
    // An owned room that is also operated is listed once, among the owned.
    if (owned > 0)
        Room("Owned 000") += d["is_operator"]->globalItem();

    QMenu built;
    UserMenuOptions options(&built, "pages", nullptr);
    QAction* rooms = MenuActionNamed(&built, "Private Rooms");
    QVERIFY(rooms && rooms->menu());
    QMenu* page = rooms->menu();
    QStringList seen;
    QStringList described;
    // Each round describes one page and then announces the next one as about to show, which fills
    // it. The page without "More…" ends the loop.
    while (page) {
        QMenu* next = nullptr;
        const QStringList titles = RoomTitles(page, &next);
        QStringList parts;
        const int ownedHere = titles.filter("Owned ").size();
        const int operatedHere = titles.filter("Apart ").size();
        // A kind with no rooms on the page is left out, so a page reads "p3" and not "o0 p3".
        if (ownedHere)
            parts << QString("o%1").arg(ownedHere);
        if (operatedHere)
            parts << QString("p%1").arg(operatedHere);
        described << parts.join(" ");
        seen << titles;
        if (next) {
            // A page must not be filled before it is opened, at any depth.
            QVERIFY(next->actions().isEmpty());
            emit next->aboutToShow();
        }
        page = next;
    }
    QCOMPARE(described, pages);
    // Every room once, owned ones first, each kind in name order.
    QStringList expected;
    for (int i = 0; i < owned; ++i)
        expected << QString("Owned %1").arg(i, 3, 10, QChar('0'));
    for (int i = 0; i < operated; ++i)
        expected << QString("Apart %1").arg(i, 3, 10, QChar('0'));
    // Comparing the whole sequence also catches a room that is lost or repeated at a page border,
    // and "Owned 000" listed a second time for being operated.
    QCOMPARE(seen, expected);
    ClearRooms();
}

// The code is the message the entry has to send to the server. Zero marks entries whose effect
// lies elsewhere; effects() then picks the check by the entry's text.
void TestUserMenu::effects_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<quint32>("code");
    QTest::newRow("give membership") << "Give User Membership" << quint32(SM_ADD_ROOM_MEMBER);
    QTest::newRow("remove membership") << "Remove User's Membership" << quint32(SM_REMOVE_ROOM_MEMBER);
    QTest::newRow("make operator") << "Make User Operator" << quint32(SM_ADD_ROOM_OPERATOR);
    QTest::newRow("remove operator") << "Remove User's Operator Status" << quint32(SM_REMOVE_ROOM_OPERATOR);
    QTest::newRow("message user") << "Message user" << 0u;
    QTest::newRow("add user, groups dialog") << "Add user to list" << 0u;
    QTest::newRow("remove user") << "Remove user from list" << 0u;
    QTest::newRow("ignore") << "Ignore user" << 0u;
    QTest::newRow("unignore") << "Unignore user" << 0u;
    QTest::newRow("user log") << "See User Log" << 0u;
    QTest::newRow("user info") << "Get User Info" << 0u;
}

// Brings the user into a state in which the entry is offered, triggers it and checks its result.
// The room entries must send a request, the others change the store or open a page or dialog.
void TestUserMenu::effects() {
    QFETCH(QString, entry);
    QFETCH(quint32, code);
    const QString name = QString("effect%1").arg(++m_user);
    Item user = User(name);
    // The state each entry needs to be offered.
    Room("Hall") += d["is_owner"]->globalItem();
    // "Make User Operator" is tried on a member, so the membership check further down expects the
    // link to be there for this entry too.
    if (entry == "Remove User's Membership" || entry == "Make User Operator")
        Room("Hall").newItem("room_members") += user;
    if (entry == "Remove User's Operator Status")
        Room("Hall").newItem("room_operators") += user;
    if (entry == "Remove user from list")
        user.newItem("in_user_list");
    if (entry == "Unignore user")
        user += d["is_ignored"]->globalItem();
    if (entry == "Add user to list")
        SetGlobal("open_groups_on_user_add", "yes");
    // "user_level_logging" brings the entry into the menu. The line logged for the user gives the
    // dialog a text by which it can be recognised below.
    if (entry == "See User Log") {
        SetGlobal("user_level_logging", "yes");
        SetGlobal("show_diagnostics", "yes");
        mp_log->log("Users", 1, "seen " + name, user);
    }
    // Taken before the trigger, so that dialogs left open by earlier rows do not disturb the
    // counts.
    const int groupDialogs = OpenWindows<UserGroupsDialog>();
    const int logDialogs = OpenWindows<ItemLogDialog>();

    QMenu built;
    UserMenuOptions options(&built, name, nullptr);
    QAction* action = MenuActionNamed(&built, entry);
    // Shows the whole menu on failure, which tells a missing entry from a renamed one.
    QVERIFY2(action, qPrintable(DescribeMenu(&built)));
    action->trigger();

    if (code) {
        QVERIFY(m_server.waitForCode(code));
        // One trigger, one request.
        QCOMPARE(m_server.framesOf(code).size(), 1);
        // The payload names the room first, then the user.
        QCOMPARE(m_server.framesOf(code).first().payload, QByteArray(WireBytes().text("Hall").text(name)));
        // The room entries change nothing in the store themselves.
        QCOMPARE(Room("Hall").newItem("room_members").isConnected(user),
                 entry == "Remove User's Membership" || entry == "Make User Operator");
    } else if (entry == "Message user") {
        ChatForm* chat = m_client.chatForm(name);
        QVERIFY(chat);
        // The chat must also be brought to the front, not just opened.
        QCOMPARE(m_client.chats().tabs()->currentWidget(), static_cast<QWidget*>(chat));
    } else if (entry == "Add user to list") {
        QVERIFY(user.isConnected("in_user_list"));
        // The page follows the store, so the row is waited for; the groups dialog must be open by
        // then because the setting above asks for it.
        QTRY_VERIFY(!mp_list->userList()->findItems(name, Qt::MatchExactly).isEmpty());
        QCOMPARE(OpenWindows<UserGroupsDialog>(), groupDialogs + 1);
    } else if (entry == "Remove user from list") {
        QVERIFY(!user.isConnected("in_user_list"));
    } else if (entry == "Ignore user") {
        QVERIFY(user.isConnected(d["is_ignored"]->globalItem()));
    } else if (entry == "Unignore user") {
        QVERIFY(!user.isConnected("is_ignored"));
    } else if (entry == "Get User Info") {
        // The information opens as a tab of the list page, which has to be the current one and
        // carry the user's name.
        QTabWidget* tabs = mp_list->userInfoTabs();
        UserInfoForm* form = qobject_cast<UserInfoForm*>(tabs->currentWidget());
        QVERIFY(form);
        QCOMPARE(form->user(), name);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), name);
    } else if (entry == "See User Log") {
        QCOMPARE(OpenWindows<ItemLogDialog>(), logDialogs + 1);
        // Several log dialogs may be open from earlier rows, so the one for this user is found by
        // the text of its "All" area. That area may be missing, hence the null check before it is
        // read.
        ItemLogDialog* shown = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (ItemLogDialog* dialog = qobject_cast<ItemLogDialog*>(widget))
                if (dialog->areaBrowser("All") && dialog->areaBrowser("All")->toPlainText().contains(name))
                    shown = dialog;
        QVERIFY(shown);
    }
}

// A menu shows the state from when it was built. Here the user is listed after that, and the
// outdated "Add user to list" must not replace the existing listing and lose its groups.
void TestUserMenu::staleAddKeepsGroups() {
    Item user = User("stale");
    QMenu built;
    UserMenuOptions options(&built, "stale", nullptr);
    QAction* add = MenuActionNamed(&built, "Add user to list");
    QVERIFY(add);
    // Listed with groups elsewhere while the menu was open.
    Item listed = user.newItem("in_user_list");
    listed += d["user_list_group"]->item(Value("friends"));
    const int groupDialogs = OpenWindows<UserGroupsDialog>();
    add->trigger();
    // The same item as before the trigger, not a new one with the same name.
    QCOMPARE(user.hasItem("in_user_list"), listed);
    QVERIFY(listed.isConnected(d["user_list_group"]->item(Value("friends"))));
    // Without "open_groups_on_user_add" no groups dialog.
    QCOMPARE(OpenWindows<UserGroupsDialog>(), groupDialogs);
}

// Setting an alert asks the server to track the user. Removing it and setting it again must not
// ask a second time.
void TestUserMenu::alertTracksOnce() {
    const QString name = "alerted";
    // Builds a new menu for each step, as the entry's text depends on whether the alert is set at
    // that moment.
    auto trigger = [&](const QString& i_text) {
        QMenu built;
        UserMenuOptions options(&built, name, nullptr);
        QAction* action = MenuActionNamed(&built, i_text);
        QVERIFY2(action, qPrintable(DescribeMenu(&built)));
        action->trigger();
    };
    trigger("Alert when user goes online");
    QVERIFY(User(name).isConnected("user_online_alert"));
    QVERIFY(m_server.waitForCode(SM_ADD_USER));
    trigger("Remove online status alert");
    QVERIFY(!User(name).isConnected("user_online_alert"));
    trigger("Alert when user goes online");
    // A room request as the barrier: it must arrive after anything sent before it.
    Room("Barrier") += d["is_owner"]->globalItem();
    // Frames arrive in the order they were sent, so once this request is here, a second tracking
    // request would have been recorded too. That lets the test prove an absence without a fixed
    // delay.
    trigger("Give User Membership");
    QVERIFY(m_server.waitForCode(SM_ADD_ROOM_MEMBER));
    int adds = 0;
    // Counts frames that hold exactly this name; each comparison adds 0 or 1.
    for (const TestServer::Frame& frame : m_server.framesOf(SM_ADD_USER))
        adds += frame.payload == QByteArray(WireBytes().text(name));
    QCOMPARE(adds, 1);
}

// A real second client sends a private message while ignored and another once unignored. The first
// must leave no trace in the message list, the chats or the log file.
void TestUserMenu::ignoredHarnessChat() {
    // Declared before the process, so the directory is removed after the process object is gone.
    TemporaryHome home;
    HarnessProcess pest(BRINDLEX_HARNESS_PATH);
    // The first of two neighbouring free ports, both of which the harness gets; 0 means that no
    // pair was found.
    const quint16 port = FreePortPair();
    QVERIFY(port != 0);
    const QString failure =
        HarnessPair::LogIn(pest, home.path(), "pest", {port, static_cast<quint16>(port + 1)}, m_server);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Logging must be on, or the missing log file would prove nothing. init() does not clear this
    // setting, so the test does so at its end.
    SetGlobal("log_private_chat", "yes");
    if (!m_client.chats().messageList())
        m_client.chats().OpenMessageList();
    MessageListForm* messages = m_client.chats().messageList();
    QVERIFY(messages);
    const QString log = UserChatLogPath("pest");
    // Counts the acknowledgements recorded since the last clearFrames(), so the expected number
    // grows from 1 to 2 over the two messages.
    auto acks = [&] { return m_server.framesOf(SM_MESSAGE_ACKED).size(); };

    QMenu built;
    UserMenuOptions options(&built, "pest", nullptr);
    QAction* ignore = MenuActionNamed(&built, "Ignore user");
    QVERIFY2(ignore, qPrintable(DescribeMenu(&built)));
    ignore->trigger();
    // Cleared after the user is ignored and before the first message, so that its acknowledgement
    // is number one.
    m_server.clearFrames();
    pest.command("pm me ignored text");
    // Acknowledged to the server all the same, after the message was handled.
    QTRY_COMPARE_WITH_TIMEOUT(acks(), 1, kResultTimeoutMs);
    QVERIFY(!messages->rowOf("pest"));
    QVERIFY(!m_client.chatForm("pest"));
    QVERIFY(!QFile::exists(log));

    // The same message once unignored is listed and logged: the checks above can fail.
    QMenu again;
    UserMenuOptions unignore(&again, "pest", nullptr);
    QAction* unignoreAction = MenuActionNamed(&again, "Unignore user");
    QVERIFY2(unignoreAction, qPrintable(DescribeMenu(&again)));
    unignoreAction->trigger();
    pest.command("pm me heard text");
    QTRY_COMPARE_WITH_TIMEOUT(acks(), 2, kResultTimeoutMs);
    QTRY_VERIFY(messages->rowOf("pest"));
    QVERIFY(QFile::exists(log));
    QFile logged(log);
    QVERIFY(logged.open(QIODevice::ReadOnly));
    const QByteArray text = logged.readAll();
    QVERIFY(text.contains("heard text"));
    // Unignoring must not bring back what was sent in the meantime.
    QVERIFY(!text.contains("ignored text"));
    QVERIFY(pest.finish());
    ClearGlobal("log_private_chat");
    m_client.closeChats();
}

// The number is an index into the array of trees in userListMenus, so the order has to match
// there.
void TestUserMenu::userListMenus_data() {
    QTest::addColumn<int>("list");
    QTest::newRow("user list") << 0;
    QTest::newRow("unshared") << 1;
    QTest::newRow("ignored") << 2;
    QTest::newRow("online alerts") << 3;
}

// The user is put on all four lists, so the same menu is expected from each of them. The test asks
// for it once on a row and once on the space below the rows.
void TestUserMenu::userListMenus() {
    QFETCH(int, list);
    const QString name = QString("row%1").arg(list);
    // Only this row on the small lists, so that they show empty space.
    for (const char* flag : {"unshared", "is_ignored", "user_online_alert"})
        d[flag]->globalItem().disconnect("user");
    Item user = User(name);
    user.newItem("in_user_list");
    user += d["unshared"]->globalItem();
    user += d["is_ignored"]->globalItem();
    user += d["user_online_alert"]->globalItem();
    // In the order of the numbers in userListMenus_data.
    QTreeWidget* tree = QList<QTreeWidget*>{mp_list->userList(), mp_list->unsharedList(),
                                            mp_list->ignoredList(), mp_list->onlineAlertList()}[list];
    // Bring the list's page of the form to the front.
    for (QWidget* child = tree; child->parentWidget(); child = child->parentWidget())
        if (QStackedWidget* pages = qobject_cast<QStackedWidget*>(child->parentWidget()))
            pages->setCurrentWidget(child);
    // Tall enough to leave free space below the last row, which the second half of the test needs.
    mp_list->resize(800, 900);
    mp_list->show();
    // Positions are taken from the viewport, so the layout has to be done first.
    QTRY_VERIFY(tree->viewport()->height() > 100);
    QTRY_VERIFY(!tree->findItems(name, Qt::MatchExactly).isEmpty());
    QTreeWidgetItem* row = tree->findItems(name, Qt::MatchExactly).first();
    // The user list also holds users of earlier tests, so the row may lie outside the viewport
    // until it is scrolled to.
    tree->scrollToItem(row);
    const QPoint onRow = tree->visualItemRect(row).center();
    const QString expected = "Message user, Set user's groups, Remove user from list, Browse user's files, "
                             "Upload to user, Get User Info, Add user note, Remove online status alert, -, "
                             "Re-share files with user, Unignore user";
    // The signal is emitted with a viewport position, as Qt does for a right click, so no mouse is
    // needed.
    QCOMPARE(RunPopup(this, [&] { emit tree->customContextMenuRequested(onRow); }), expected);
    tree->scrollToTop();
    QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    // Three pixels below the last row, measured after scrolling back to the top.
    const QPoint empty(5, tree->visualItemRect(last).bottom() + 3);
    // Outside the viewport the point would have no row either and the check would be empty; the
    // message gives the numbers needed to adjust the size.
    QVERIFY2(tree->viewport()->rect().contains(empty), qPrintable(QString("%1 rows, viewport %2, point %3")
                                                                      .arg(tree->topLevelItemCount())
                                                                      .arg(tree->viewport()->height())
                                                                      .arg(empty.y())));
    QVERIFY(!tree->itemAt(empty));
    // With no menu the call returns before an event loop can fire the timer, so the default text
    // comes back.
    QCOMPARE(RunPopup(this, [&] { emit tree->customContextMenuRequested(empty); }), QString("no menu"));
}

// In the message list the user's menu follows the list's own entry, but just for a single selected
// chat.
void TestUserMenu::messageListMenus() {
    if (!m_client.chats().messageList())
        m_client.chats().OpenMessageList();
    MessageListForm* messages = m_client.chats().messageList();
    QVERIFY(messages);
    QTreeWidget* tree = messages->findChild<QTreeWidget*>();
    QVERIFY(tree);
    // Emits the server connection's signal directly, so the two chats appear without a second
    // client.
    for (const QString& name : {QString("first"), QString("second")})
        emit m_client.server()->PrivateChat(name, "hi", 1000, false);
    // At least two, as other tests may have left rows behind.
    QTRY_VERIFY(tree->topLevelItemCount() >= 2);
    tree->clearSelection();
    tree->topLevelItem(0)->setSelected(true);
    // The position is the same in both calls, so the different menus come from the selection.
    const QString one = RunPopup(this, [&] { messages->OnContextMenuRequested(QPoint(1, 1)); });
    QVERIFY2(one.startsWith("Remove chat from list, -, Message user, "), qPrintable(one));
    // The list's own separator and the one the user menu would put after existing entries must not
    // double up.
    QVERIFY(!one.contains("-, -"));
    // Adds to the selection, so both rows are now selected and the entries meant for one user have
    // to go.
    tree->topLevelItem(1)->setSelected(true);
    QCOMPARE(RunPopup(this, [&] { messages->OnContextMenuRequested(QPoint(1, 1)); }),
             QString("Remove chats from list"));
}

// Menus and pages are widgets, so a full application object is needed.
QTEST_MAIN(TestUserMenu)
#include "tst_UserMenu.moc"
