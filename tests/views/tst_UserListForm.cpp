// The user list page over the real server connection: a data file written by a first process of
// this test, TestServer's presence, a harness logging in and out as a listed user.
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/TypeDeclarations.h"
#include "support/ChatClient.h"
#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/WireBytes.h"
#include "views/chat/MessageUsersDialog.h"
#include "views/users/AddUserDialog.h"
#include "views/users/UserGroupConfigDialog.h"
#include "views/users/UserGroupsDialog.h"
#include "views/users/UserListForm.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Renders an icon at a fixed size so that two icons can be compared by their pixels, since QIcon
// has no equality operator.
QImage Picture(const QIcon& i_icon) {
    return i_icon.pixmap(16, 16).toImage();
}
// Compares the picture in the cell with the one loaded from the resource path, because a cell's
// icon does not tell which file it came from.
bool HasIcon(const QTreeWidgetItem* ip_row, int i_column, const char* i_icon) {
    return Picture(ip_row->icon(i_column)) == Picture(QIcon(i_icon));
}
// Reads column 0 from the top row down. The order is the one on screen, so comparing the result
// with a list checks the sorting as well as the contents.
QStringList Names(const QTreeWidget* ip_list) {
    QStringList names;
    for (int i = 0; i < ip_list->topLevelItemCount(); ++i)
        names << ip_list->topLevelItem(i)->text(0);
    return names;
}
// Matches the name exactly, including its case, and gives null when no row has it; the tests use
// that null to check that a user is absent. The row stays owned by its tree.
QTreeWidgetItem* Row(const QTreeWidget* ip_list, const QString& i_user) {
    for (int i = 0; i < ip_list->topLevelItemCount(); ++i)
        if (ip_list->topLevelItem(i)->text(0) == i_user)
            return ip_list->topLevelItem(i);
    return nullptr;
}
// The first string of each frame's payload.
QStringList FirstTexts(const QList<TestServer::Frame>& i_frames) {
    QStringList texts;
    for (const TestServer::Frame& frame : i_frames) {
        // A string starts with a four-byte length, followed by that many bytes of UTF-8. The
        // length is copied out because payload bytes need not be aligned for a quint32, and it is
        // taken in the host's byte order. The payload must hold at least those four bytes.
        quint32 length = 0;
        std::memcpy(&length, frame.payload.constData(), sizeof(length));
        texts << QString::fromUtf8(frame.payload.mid(4, int(length)));
    }
    // Sorting makes the result independent of the order of sending. The order is by code unit, so
    // capitals come first: "Userd" precedes "usera".
    texts.sort();
    return texts;
}
// Counts windows of type T that are not hidden. A dialog that has been closed but still waits for
// its deletion is hidden, so it drops out of the count at once.
template <class T> int OpenWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<T*>(widget) && !widget->testAttribute(Qt::WA_WState_Hidden))
            ++count;
    return count;
}

// What the shared-folders manager declares for the unshared flag.
void DeclareUnshared() {
    // Many users link to the one global item of the flag, which is what Flag() sets up. Both the
    // writing and the testing process call this before the form's init, and so before flags are
    // set or the file is loaded.
    DeclareType("unshared", 2, true);
    DeclareRelation("user", "unshared", Many, One);
    // The type and its relation to users are registered separately, so that the links made by
    // Flag() go into the data file.
    dataSaver->addSavedType("unshared");
    dataSaver->addSavedByConnectionType("user", "unshared");
}

// Sets a flag by linking the user to the flag's single global item. The user need not be in the
// user list: "usere" and "userg" carry flags without it.
void Flag(const char* i_flag, const QString& i_user) {
    d["user"]->item(Value(i_user)) += d[i_flag]->globalItem();
}
// A user is in the list when it has an "in_user_list" item. The groups hang on that item and not
// on the user, so they belong to the listing.
void List(const QString& i_user, const QStringList& i_groups = QStringList()) {
    Item listed = d["user"]->item(Value(i_user)).newItem("in_user_list");
    for (const QString& group : i_groups)
        listed += d["user_list_group"]->item(Value(group));
}

// Wires a form to a client in the same way for both processes. Call it after the client's start,
// as the globals dataSaver and sizeManager are read here. The services are borrowed pointers, so
// the client has to outlive the form that gets them.
UserListServices Services(ChatClient& i_client) {
    UserListServices services;
    services.server = i_client.server();
    services.saver = dataSaver;
    services.actions = i_client.actions();
    services.events = i_client.events();
    services.sizes = sizeManager;
    services.chats = &i_client.chats();
    return services;
}

// The first process: the lists as the real services save them.
int WriteDataFile(const QString& i_path) {
    // The exit code names the step that failed: 2 for a client that did not start, 3 for a file
    // that was not saved. initTestCase accepts nothing but 0.
    ChatClient client;
    if (!client.start().isEmpty())
        return 2;
    DeclareUnshared();
    UserListForm form;
    form.init(Services(client));
    // The groups are given out of order on purpose; loadedLists expects "Friends, abc, work".
    List("usera", {"work", "Friends", "abc"});
    List("userb");
    List("userc");
    // The capital makes the order visible: ignoring case this name comes after "userc", by code
    // unit it would come first.
    List("Userd");
    // Two lines, so that the cell of the user list, which is cut after the first line, differs
    // from the cells of the other lists, which show the whole note.
    d["user"]->item("usera") += d["user_note"]->item("Likes jazz\nand more");
    d["user"]->item("userf") += d["user_note"]->item("loud");
    // The flags overlap on purpose: "usera" is listed, unshared and ignored, while "usere" and
    // "userf" are not in the user list at all.
    Flag("unshared", "usera");
    Flag("unshared", "usere");
    // A capital first letter tells a case-blind order from the toolkit's.
    Flag("unshared", "Userb");
    Flag("is_ignored", "usera");
    Flag("is_ignored", "userf");
    Flag("is_ignored", "Userc");
    // One listed user and one unlisted user with an alert: harnessFlipsOnlineState works with the
    // first, unlistedAlertComesOnline with the second.
    Flag("user_online_alert", "userb");
    Flag("user_online_alert", "userg");
    return dataSaver->saveToFile(i_path) ? 0 : 3;
}

} // namespace

// Drives one user list form through a real client connected to a TestServer, starting from the
// data file that WriteDataFile() saved in a separate process. Qt Test runs the slots in the order
// declared here, and they share the store, the server, the client and the form. Later slots build
// on earlier ones: loginTracksAndAsksStatistics logs in for those after it, and
// changesMadeElsewhere takes "usera" off the list for good. A slot that changes the online state
// puts it back, because the row order depends on it.
class TestUserListForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadedLists();
    void loginTracksAndAsksStatistics();
    void harnessFlipsOnlineState();
    void unlistedAlertComesOnline();
    void oneSortPerBurst();
    void changesMadeElsewhere();
    void groupsDialogTicksShow();
    void toolbarActions();
    void messageUsersAction();
    void doubleClicks();

private:
    // Holds "users.dat" and is removed together with the test object.
    QTemporaryDir m_dataDir;
    TemporaryHome m_harnessHome;
    TestServer m_server;
    ChatClient m_client;
    // Holds pointers to services of m_client, so cleanupTestCase destroys it before the client
    // stops.
    std::unique_ptr<UserListForm> mp_form;
    // Null until harnessFlipsOnlineState starts the process, which then stays up, disconnected,
    // until cleanupTestCase finishes it.
    std::unique_ptr<HarnessProcess> mp_userb;
};

// Starts the test's own executable again to write the data file. The store is reached through
// process-wide objects such as d and dataSaver, so a separate process makes sure that what
// loadedLists sees came from the file and not from memory.
void TestUserListForm::initTestCase() {
    const QString path = m_dataDir.filePath("users.dat");
    QProcess first;
    // Merged, so that the readAll() below shows the child's error output too when it fails.
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QCoreApplication::applicationFilePath(), {"--write-data", path});
    QVERIFY(first.waitForFinished(kResultTimeoutMs));
    // The kind of exit is checked first, since the exit code means nothing after a crash.
    QVERIFY2(first.exitStatus() == QProcess::NormalExit && first.exitCode() == 0,
             first.readAll().constData());

    m_server.setBrokering(true);
    QVERIFY(m_server.listen());
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    // These numbers come back in loginTracksAndAsksStatistics: 2560 / 1024 is shown as "2.5" and
    // 1234 as "1,234".
    m_server.setUserStats("usera", 2560, 0, 1234, 0);
    QCOMPARE(m_client.start(&m_server), QString());
    // With this setting on, harnessFlipsOnlineState expects a "userb online" button among the
    // events; the sound file below is the one it expects to be played.
    SetGlobal("show_event_buttons", "yes");
    d["event_sound"]->item("user_online") += d["event_sound_file"]->item("/sounds/online.wav");
    DeclareUnshared();
    mp_form.reset(new UserListForm);
    mp_form->init(Services(m_client));
    // The form is already initialised when the file is loaded, so its rows have to come from the
    // load itself.
    QVERIFY(dataSaver->loadFromFile(path, dataSaver->version()));
    // The first process saved its own defaults, this server's port not among them.
    SetGlobal("server_port", Value(static_cast<int>(m_server.port())));
}

void TestUserListForm::cleanupTestCase() {
    if (mp_userb)
        QVERIFY(mp_userb->finish());
    // Dialogs left open by a failed test go while the form and the client they may use still
    // exist.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            delete widget;
    // The form goes before the client, whose server, actions, events and chats it was given.
    mp_form.reset();
    m_client.stop();
}

// Runs before the login, so what is shown here comes from the file alone and each user is offline.
void TestUserListForm::loadedLists() {
    QTreeWidget* users = mp_form->userList();
    QCOMPARE(Names(users), QStringList({"usera", "userb", "userc", "Userd"}));
    for (const QString& name : Names(users))
        QVERIFY(HasIcon(Row(users, name), 0, ":/icons/offline_icon"));
    QTreeWidgetItem* usera = Row(users, "usera");
    // Groups are ordered by code unit, so "F" comes before "a". The rows of the lists ignore case
    // instead.
    QCOMPARE(usera->text(3), QString("Friends, abc, work"));
    // The first line of "Likes jazz\nand more", with dots for the rest.
    QCOMPARE(usera->text(4), QString("Likes jazz ..."));
    QVERIFY(HasIcon(usera, 4, ":/icons/note_icon"));
    // Without a note the cell has neither text nor icon.
    QCOMPARE(Row(users, "userc")->text(4), QString());
    QVERIFY(Row(users, "userc")->icon(4).isNull());

    // A to Z, whatever the case of a name.
    QCOMPARE(Names(mp_form->unsharedList()), QStringList({"usera", "Userb", "usere"}));
    QCOMPARE(Names(mp_form->ignoredList()), QStringList({"usera", "Userc", "userf"}));
    for (QTreeWidget* list : {mp_form->unsharedList(), mp_form->ignoredList()}) {
        QCOMPARE(list->header()->sortIndicatorSection(), 0);
        QCOMPARE(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    }
    for (QTreeWidget* list : {mp_form->unsharedList(), mp_form->ignoredList()}) {
        // The unshared and ignored lists keep the whole note, line break included.
        QCOMPARE(Row(list, "usera")->text(1), QString("Likes jazz\nand more"));
        QVERIFY(HasIcon(Row(list, "usera"), 1, ":/icons/note_icon"));
    }
    QCOMPARE(Row(mp_form->ignoredList(), "userf")->text(1), QString("loud"));
    QVERIFY(Row(mp_form->unsharedList(), "usere")->icon(1).isNull());

    // "userg" has a row here although it is not in the user list.
    QCOMPARE(Names(mp_form->onlineAlertList()), QStringList({"userb", "userg"}));
    for (const QString& name : {"userb", "userg"})
        QVERIFY(HasIcon(Row(mp_form->onlineAlertList(), name), 0, ":/icons/offline_icon"));
    // Each row is its user's node item.
    QCOMPARE(d["user"]->hasItem("usera").hasItem("user_list_node").asPtr<QTreeWidgetItem>(), usera);
}

// The login has to make the client track the users it cares about and ask for the statistics of
// those in the list.
void TestUserListForm::loginTracksAndAsksStatistics() {
    m_server.clearFrames();
    QCOMPARE(m_client.logIn(), QString());
    // Written in the code unit order in which FirstTexts() sorts, hence "Userd" first.
    const QStringList listed{"Userd", "usera", "userb", "userc"};
    QTRY_COMPARE(FirstTexts(m_server.framesOf(SM_GET_USER_STATS)), listed);
    // A user with an alert is tracked even when unlisted, but no statistics are asked for it.
    // "userg" sorts last, so appending it keeps the expected list sorted. There is no waiting
    // here: the tracking requests must have arrived by the time the statistics requests have.
    QCOMPARE(FirstTexts(m_server.framesOf(SM_ADD_USER)), listed + QStringList{"userg"});
    QTreeWidgetItem* usera = Row(mp_form->userList(), "usera");
    QTRY_COMPARE(usera->text(1), QString("1,234"));
    QCOMPARE(usera->text(2), QString("2.5"));
    // The users the server does not know stay offline.
    QCOMPARE(Names(mp_form->userList()), QStringList({"usera", "userb", "userc", "Userd"}));
}

// A second client process logs in as "userb" on the same server, so the online state travels the
// whole way from the server to the rows, the alert, the sound and the event button.
void TestUserListForm::harnessFlipsOnlineState() {
    // Earlier alerts and sounds are dropped, so that the exact lists compared below hold just what
    // this login causes.
    m_client.shell().clearCalls();
    m_client.sound().clear();
    mp_userb.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
    QVERIFY2(mp_userb->start(m_harnessHome.path()), qPrintable(mp_userb->standardError()));
    // The settings must come before "connect", which uses them to reach this server as "userb".
    for (const QString& line : {QString("set use_upnp no"), QString("set use_natpmp no"),
                                QString("set username userb"), QString("set password pw-userb"),
                                "set server_port " + QString::number(m_server.port()), QString("connect")})
        mp_userb->command(line);
    QTreeWidget* users = mp_form->userList();
    // Online rows come before offline ones, and names decide within each part. "userb" therefore
    // moves above "usera".
    QTRY_COMPARE(Names(users), QStringList({"userb", "usera", "userc", "Userd"}));
    QVERIFY(HasIcon(Row(users, "userb"), 0, ":/icons/online_icon"));
    QVERIFY(HasIcon(Row(mp_form->onlineAlertList(), "userb"), 0, ":/icons/online_icon"));
    QCOMPARE(m_client.shell().alerts(), QStringList({"userb is online"}));
    QCOMPARE(m_client.sound().played(), QStringList({"/sounds/online.wav"}));
    QStringList buttons;
    for (QAction* action : m_client.events()->actions())
        buttons << action->text();
    QVERIFY2(buttons.contains("userb online"), qPrintable(buttons.join('|')));

    mp_userb->command("disconnect");
    QTRY_COMPARE(Names(users), QStringList({"usera", "userb", "userc", "Userd"}));
    QVERIFY(HasIcon(Row(users, "userb"), 0, ":/icons/offline_icon"));
    QVERIFY(HasIcon(Row(mp_form->onlineAlertList(), "userb"), 0, ":/icons/offline_icon"));
    // Going offline raises no alert, so the one from the login is still the only one.
    QCOMPARE(m_client.shell().alerts().size(), 1);
}

void TestUserListForm::unlistedAlertComesOnline() {
    m_client.shell().clearCalls();
    // The frame is sent by the server itself, so no second client is needed. Status 2 turns the
    // row online here, and status 0 below turns it offline again.
    m_server.sendTo("me", SM_GET_USER_STATUS, WireBytes().text("userg").i32(2).u8(0));
    QTRY_COMPARE(m_client.shell().alerts(), QStringList({"userg is online"}));
    QVERIFY(HasIcon(Row(mp_form->onlineAlertList(), "userg"), 0, ":/icons/online_icon"));
    // An alert alone does not put a user in the list, even while that user is online.
    QVERIFY(!Row(mp_form->userList(), "userg"));
    m_server.sendTo("me", SM_GET_USER_STATUS, WireBytes().text("userg").i32(0).u8(0));
    QTRY_VERIFY(HasIcon(Row(mp_form->onlineAlertList(), "userg"), 0, ":/icons/offline_icon"));
}

void TestUserListForm::oneSortPerBurst() {
    // Lets a sort still pending from an earlier test happen first, as it would otherwise be
    // counted below.
    QTRY_COMPARE(Names(mp_form->userList()), QStringList({"usera", "userb", "userc", "Userd"}));
    const int before = mp_form->userListSorts();
    for (const char* name : {"Userd", "userc"})
        d["user"]->item(name).newItem("is_online");
    // Nothing is sorted yet: the changes only schedule a sort, and control has not returned to the
    // event loop.
    QCOMPARE(mp_form->userListSorts(), before);
    QTRY_COMPARE(Names(mp_form->userList()), QStringList({"userc", "Userd", "usera", "userb"}));
    // Two users changed but one sort ran, and it ordered them by name, not by the order of the
    // changes.
    QCOMPARE(mp_form->userListSorts(), before + 1);
    for (const char* name : {"Userd", "userc"})
        d["user"]->item(name).disconnect("is_online");
    QTRY_COMPARE(Names(mp_form->userList()), QStringList({"usera", "userb", "userc", "Userd"}));
    // Going offline is gathered in the same way: two more changes add one more sort.
    QCOMPARE(mp_form->userListSorts(), before + 2);
}

// Changes the store directly and expects the form to follow. Plain comparisons demand that cells
// and rows are right as soon as the store call returns; the waiting ones allow for a sort that
// runs later from the event loop.
void TestUserListForm::changesMadeElsewhere() {
    // An online user with an alert joins the list: online at once, and the alert is raised.
    m_client.shell().clearCalls();
    // The alert of an earlier test has been seen; while one waits, a new report is that one event.
    m_client.events()->RemoveEvents(mp_form->onlineAlertList());
    Item userg = d["user"]->item("userg");
    userg.newItem("is_online");
    QCOMPARE(m_client.shell().alerts(), QStringList({"userg is online"}));
    userg.newItem("in_user_list");
    QTreeWidgetItem* row = Row(mp_form->userList(), "userg");
    QVERIFY(row && HasIcon(row, 0, ":/icons/online_icon"));
    // Still one alert: joining the list does not report the user a second time.
    QCOMPARE(m_client.shell().alerts(), QStringList({"userg is online"}));
    // "userg" is now the single online user, so it comes first in spite of its name.
    QTRY_COMPARE(Names(mp_form->userList()).first(), QString("userg"));

    // A removed note leaves all three note cells empty.
    Item usera = d["user"]->item("usera");
    usera.disconnect("user_note");
    QCOMPARE(Row(mp_form->userList(), "usera")->text(4), QString());
    QVERIFY(Row(mp_form->userList(), "usera")->icon(4).isNull());
    for (QTreeWidget* list : {mp_form->unsharedList(), mp_form->ignoredList()}) {
        QCOMPARE(Row(list, "usera")->text(1), QString());
        QVERIFY(Row(list, "usera")->icon(1).isNull());
    }
    usera += d["user_note"]->item("back again");
    // A note of one line is shown whole, without dots.
    QCOMPARE(Row(mp_form->userList(), "usera")->text(4), QString("back again"));
    QCOMPARE(Row(mp_form->ignoredList(), "usera")->text(1), QString("back again"));

    // Leaving the list keeps the other lists' rows.
    usera.disconnect("in_user_list");
    QVERIFY(!Row(mp_form->userList(), "usera"));
    // The node item goes with the row, so the user keeps no pointer to a row that is gone.
    QVERIFY(usera.hasItem("user_list_node").isNull());
    QVERIFY(Row(mp_form->unsharedList(), "usera"));
    QVERIFY(Row(mp_form->ignoredList(), "usera"));
    // Unshared, ignored and alert rows come and go with their flags.
    Flag("unshared", "userh");
    QCOMPARE(Names(mp_form->unsharedList()), QStringList({"usera", "Userb", "usere", "userh"}));
    d["user"]->item("userh").disconnect("unshared");
    QCOMPARE(Names(mp_form->unsharedList()), QStringList({"usera", "Userb", "usere"}));
    // A new row takes its place without regard to case too.
    Flag("is_ignored", "Userd");
    QCOMPARE(Names(mp_form->ignoredList()), QStringList({"usera", "Userc", "Userd", "userf"}));
    d["user"]->item("Userd").disconnect("is_ignored");
    Flag("user_online_alert", "a-first");
    QTRY_COMPARE(Names(mp_form->onlineAlertList()), QStringList({"a-first", "userb", "userg"}));
    d["user"]->item("a-first").disconnect("user_online_alert");
    QCOMPARE(Names(mp_form->onlineAlertList()), QStringList({"userb", "userg"}));
    // Leaves "userg" offline and unlisted again, as the later tests expect.
    userg.disconnect("is_online");
    userg.disconnect("in_user_list");
}

// Ticks in the dialog have to reach the list's groups cell at once, without closing the dialog.
void TestUserListForm::groupsDialogTicksShow() {
    UserGroupsDialog* dialog = new UserGroupsDialog("userc", nullptr);
    dialog->show();
    QListWidget* groups = dialog->findChild<QListWidget*>("groupListWidget");
    QList<QListWidgetItem*> rows = groups->findItems("work", Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    rows.first()->setCheckState(Qt::Checked);
    // Ticked after "work", yet the cell reads "abc, work": it is sorted, not in the order of
    // ticking.
    groups->findItems("abc", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    QCOMPARE(Row(mp_form->userList(), "userc")->text(3), QString("abc, work"));
    rows.first()->setCheckState(Qt::Unchecked);
    QCOMPARE(Row(mp_form->userList(), "userc")->text(3), QString("abc"));
    dialog->close();
}

// Emits the toolbar's signal directly, so the form's reaction is tested without clicking buttons.
// Adding users opens a new dialog each time, while the group settings exist once and are brought
// back.
void TestUserListForm::toolbarActions() {
    ActionSetToolBar* actions = m_client.actions();
    emit actions->actionTriggered(nullptr, "manual_add_user");
    emit actions->actionTriggered(nullptr, "manual_add_user");
    QCOMPARE(OpenWindows<AddUserDialog>(), 2);
    emit actions->actionTriggered(nullptr, "configure_user_groups");
    UserGroupConfigDialog* settings = userGroupConfigDialog;
    QVERIFY(settings);
    // Minimized behind another window, it comes back up front.
    QWidget other;
    other.show();
    other.activateWindow();
    // The window system activates windows asynchronously, so the test has to wait until the other
    // window is really in front before it minimises the settings.
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    settings->showMinimized();
    emit actions->actionTriggered(nullptr, "configure_user_groups");
    QCOMPARE(userGroupConfigDialog, settings);
    QCOMPARE(OpenWindows<UserGroupConfigDialog>(), 1);
    QVERIFY(!settings->isMinimized());
    // The cast gives both sides the same type, which QCOMPARE needs.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(settings));
    other.hide();
    // The Add User dialog closes by its own button.
    QPointer<AddUserDialog> added;
    // Ends with the last match, and either of the two open dialogs will do. The pointer becomes
    // null when the dialog is deleted, which the wait below relies on.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<AddUserDialog*>(widget))
            added = dialog;
    QVERIFY(added);
    auto* close = added->findChild<QPushButton*>("closeButton");
    QVERIFY(close);
    QCOMPARE(close->text(), QString("Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    // Waits for deletion, not just for hiding: the button has to destroy its dialog and leave the
    // other one open.
    QTRY_VERIFY(!added);
    QCOMPARE(OpenWindows<AddUserDialog>(), 1);
    // A name the form does not know must open nothing.
    emit actions->actionTriggered(nullptr, "no_such_action");
    QCOMPARE(OpenWindows<AddUserDialog>(), 1);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<AddUserDialog*>(widget) || qobject_cast<UserGroupConfigDialog*>(widget))
            widget->close();
    // The global pointer has to become null after the close, or the next request would use a
    // dialog that is gone.
    QTRY_VERIFY(!userGroupConfigDialog);
}

void TestUserListForm::messageUsersAction() {
    ActionSetToolBar* actions = m_client.actions();
    // A dialog left over from an earlier test would make the checks below meaningless.
    QVERIFY(!messageUsersDialog);
    emit actions->actionTriggered(nullptr, "message_users");
    QPointer<MessageUsersDialog> dialog = messageUsersDialog;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(mp_form.get()));
    // It lists the page's users as the store holds them.
    QStringList rows;
    QListWidget* list = dialog->findChild<QListWidget*>("userList");
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    QStringList listed = Names(mp_form->userList());
    // The page puts online users first, so its names are sorted without regard to case before they
    // are compared with the dialog's.
    std::sort(listed.begin(), listed.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Two empty lists would compare equal and prove nothing.
    QVERIFY(!listed.isEmpty());
    QCOMPARE(rows, listed);
    // Hidden and asked for again, the same dialog comes back.
    dialog->hide();
    emit actions->actionTriggered(nullptr, "message_users");
    QCOMPARE(messageUsersDialog, dialog.data());
    QVERIFY(dialog->isVisible());
    QCOMPARE(OpenWindows<MessageUsersDialog>(), 1);
    dialog->close();
    // Closing deletes the dialog and clears the global pointer, unlike hiding, so the next request
    // has to make a new one.
    QTRY_VERIFY(!dialog);
    QVERIFY(!messageUsersDialog);
    emit actions->actionTriggered(nullptr, "message_users");
    QVERIFY(messageUsersDialog && messageUsersDialog != dialog.data());
    messageUsersDialog->close();
    QTRY_VERIFY(!messageUsersDialog);
}

// A double click opens a chat from the user list, whichever column was hit, and from the ignored
// list, but not from the alert list.
void TestUserListForm::doubleClicks() {
    // Chats left from earlier tests would satisfy the checks below without a double click.
    m_client.closeChats();
    emit mp_form->userList()->itemDoubleClicked(Row(mp_form->userList(), "userb"), 2);
    emit mp_form->ignoredList()->itemDoubleClicked(Row(mp_form->ignoredList(), "userf"), 0);
    emit mp_form->onlineAlertList()->itemDoubleClicked(Row(mp_form->onlineAlertList(), "userg"), 0);
    QVERIFY(m_client.chatForm("userb"));
    QVERIFY(m_client.chatForm("userf"));
    QVERIFY(!m_client.chatForm("userg"));
    m_client.closeChats();
}

// Written out instead of QTEST_MAIN because the executable has two modes. Exactly "--write-data"
// and a path make it write the data file and exit, before the test object with its server and
// client is made. Other arguments go to Qt Test.
int main(int argc, char** argv) {
    // Both modes need the application object, as the writer builds a form too.
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--write-data") == 0)
        return WriteDataFile(QString::fromLocal8Bit(argv[2]));
    TestUserListForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_UserListForm.moc"
