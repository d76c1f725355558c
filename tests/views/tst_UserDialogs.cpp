// The users' dialogs over the real server connection against TestServer: adding a user, gifting
// privileges, groups and their settings, notes; what they store survives a restart.
#include "platform/Dialogs.h"
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "support/ChatClient.h"
#include "support/StoreEventRecorder.h"
#include "support/TestServer.h"
#include "support/WireBytes.h"
#include "views/diagnostics/ChangePasswordDialog.h"
#include "views/users/AddUserDialog.h"
#include "views/users/GiftPrivilegesDialog.h"
#include "views/users/UserGroupConfigDialog.h"
#include "views/users/UserGroupsDialog.h"
#include "views/users/UserNoteDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

#include <cstring>
#include <functional>

namespace {

// These tests work the users' dialogs through their child widgets and then check the status text
// shown, the store, and the frames that reached the test server. One logged-in connection and one
// store serve the whole run, so cases build on each other: groups made early are used later, and
// survivesRestart checks what the others left behind. Cases that go offline log in again before
// they end. For the restart the program starts itself a second time with "--print-data", and main
// then prints a saved file instead of running tests.
template <class T> T* Child(QWidget* ip_dialog, const char* i_name) {
    T* child = ip_dialog->findChild<T*>(i_name);
    // qFatal ends the process, so callers can use the result without a null check.
    if (!child)
        qFatal("no %s", i_name);
    return child;
}
QStringList Rows(QListWidget* ip_list) {
    QStringList rows;
    for (int i = 0; i < ip_list->count(); ++i)
        rows << ip_list->item(i)->text();
    // The sort is case-sensitive and puts capitals first, hence expected lists such as "Work",
    // "alpha", "work".
    rows.sort();
    return rows;
}
QListWidgetItem* RowOf(QListWidget* ip_list, const QString& i_text) {
    // An exact match tells "work" from "Work", which exist side by side from newGroups on.
    const QList<QListWidgetItem*> rows = ip_list->findItems(i_text, Qt::MatchExactly);
    return rows.isEmpty() ? nullptr : rows.first();
}
Item User(const QString& i_name) {
    return d["user"]->item(Value(i_name));
}
Item Group(const QString& i_name) {
    // hasItem, where User takes item: the checks after a deletion need a null item for a group
    // that is gone, and the look-up must not create it anew.
    return d["user_list_group"]->hasItem(Value(i_name));
}
QStringList GroupNames() {
    QStringList names;
    for (const Item& group : d["user_list_group"]->items())
        names << group.asString();
    names.sort();
    return names;
}

// Answers the delete question with Yes or No, after doing what the user does meanwhile.
class AnsweringDialogs : public Dialogs {
public:
    QMessageBox::StandardButton answer = QMessageBox::No;
    // Runs while the dialog under test is still waiting inside message(), so a test can change the
    // selection between the question and its answer.
    std::function<void()> meanwhile;
    QStringList asked;
    QMessageBox::StandardButton message(MessageKind, QWidget*, const QString& i_title, const QString& i_text,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton) override {
        asked << i_title + "|" + i_text;
        if (meanwhile)
            meanwhile();
        return answer;
    }
    // The remaining questions are answered as if cancelled: an empty path, 0 for a rejected
    // dialog, an invalid colour, and false through op_ok with the initial font handed back.
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    int exec(QDialog*) override { return 0; }
    QColor color(const QColor&, QWidget*, const QString&) override { return {}; }
    QFont font(bool* op_ok, const QFont& i_initial, QWidget*) override {
        *op_ok = false;
        return i_initial;
    }
};

// The second process: the stored groups, their settings, members and notes, as a restart loads them.
int PrintDataFile(const QString& i_path) {
    ChatClient client;
    // start() returns a failure text, empty on success, and the file is loaded only after that.
    // Exit code 2 lets the parent process tell a failed load from an empty list.
    if (!client.start().isEmpty() || !dataSaver->loadFromFile(i_path, dataSaver->version()))
        return 2;
    QStringList lines;
    for (const Item& group : d["user_list_group"]->items()) {
        // The way from a group to its users leads over their list entries: group, in_user_list,
        // user. Sorting the names makes the printed line independent of the store's order.
        QStringList members;
        for (const Item& listed : group.items("in_user_list"))
            members << listed.hasItem("user").asString();
        members.sort();
        // A group with priority 6 that takes uploads prints "five-b priority=6 accept=yes
        // members="; a missing priority leaves nothing after the equals sign. Passing all four
        // texts to one arg call keeps a "%2" inside a name from being replaced.
        lines << QString("%1 priority=%2 accept=%3 members=%4")
                     .arg(group.asString(), group.hasItem("group_download_priority").asString(),
                          group.isConnected("accept_uploads") ? "yes" : "no", members.join(','));
    }
    for (const Item& note : d["user_note"]->items()) {
        QStringList users;
        for (const Item& user : note.items("user"))
            users << user.asString();
        users.sort();
        // Line breaks in a note are written as a backslash and n, because the parent splits the
        // output at line breaks and expects one note to a line.
        lines << QString("note %1 users=%2").arg(note.asString().replace('\n', "\\n"), users.join(','));
    }
    lines.sort();
    printf("%s\n", qPrintable(lines.join('\n')));
    return 0;
}

} // namespace

// QtTest runs the slots in the order declared here, and that order matters: newGroups creates
// "work" and "Work", priorities creates "five-a" and "five-b", and later cases use them.
// survivesRestart has to stay last, since it expects the combined result. A case run alone may
// lack the data it needs.
class TestUserDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void addUser_data();
    void addUser();
    void addUserIgnoresOtherAnswers();
    void twoAddDialogsOneName();
    void gift_data();
    void gift();
    void changePassword_data();
    void changePassword();
    void newGroups();
    void groupsFollowCreationAndDeletion();
    void tickAfterLeavingTheList();
    void priorities();
    void choosingWritesNothing();
    void deleteAsked_data();
    void deleteAsked();
    void notes_data();
    void notes();
    void noteWindowPerUser();
    void sharedNoteText();
    void survivesRestart();

private:
    // Waits until the server has the marker request: whatever was sent before it has arrived.
    bool barrier();

    // Members are destroyed in reverse order, so the client goes before the server it is connected
    // to.
    TestServer m_server;
    ChatClient m_client;
    QTemporaryDir m_dataDir;
    int m_barriers = 0;
};

void TestUserDialogs::initTestCase() {
    m_server.setBrokering(true);
    QVERIFY(m_server.listen());
    // The login reply has to be set before logIn() below sends its request.
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    // Only these two names are made known to the server; "nobody" and "slow" are left out on
    // purpose and get the answer that the name does not exist.
    m_server.addKnownUser("known");
    m_server.addKnownUser("twice");
    QCOMPARE(m_client.start(&m_server), QString());
    QCOMPARE(m_client.logIn(), QString());
    // These list entries are put straight into the store without asking the server: "listed"
    // serves as the name already present, and "usera" needs an entry to carry groups.
    d["user"]->item("listed").newItem("in_user_list");
    d["user"]->item("usera").newItem("in_user_list");
}

void TestUserDialogs::cleanupTestCase() {
    m_client.stop();
}

void TestUserDialogs::cleanup() {
    // The installed object is a local of the test that has just ended, so the pointer to it must
    // go before a dialog asks anything again.
    Dialogs::Install(nullptr);
    // A failed check returns from its test at once and leaves its windows open; closing them here
    // keeps them out of the next case.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            widget->close();
    // Deletion may follow the closing later, so this waits until the global pointer to the
    // settings dialog is cleared.
    QTRY_VERIFY(!userGroupConfigDialog);
}

bool TestUserDialogs::barrier() {
    // A new number each time, so a marker left from an earlier barrier cannot end this wait too
    // soon.
    const QString marker = QString("marker-%1").arg(++m_barriers);
    m_client.server()->GetUserStats(marker);
    // One connection delivers in order, so once the marker is the last frame of its kind, earlier
    // requests are in as well. This is what gives a check for "nothing was sent" its meaning. A
    // timeout returns false.
    return QTest::qWaitFor([&] {
        const QList<TestServer::Frame> frames = m_server.framesOf(SM_GET_USER_STATS);
        return !frames.isEmpty() && frames.last().payload == WireBytes().text(marker).bytes();
    });
}

void TestUserDialogs::addUser_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("answer");
    // An empty "sent" means that no request may go out; an empty "answer" ends the test before it
    // waits for one.
    QTest::newRow("blanks") << "   " << true << "User name must not be empty."
                            << ""
                            << "";
    // Offline with a blank name still reports the name, which fixes the order of the two checks.
    QTest::newRow("blanks offline") << "   " << false << "User name must not be empty."
                                    << ""
                                    << "";
    QTest::newRow("offline") << "known" << false << "Must be online to add a user to your list."
                             << ""
                             << "";
    // The blanks around the name must be cut off before the list is searched, or the existing
    // entry would be missed.
    QTest::newRow("listed") << " listed " << true << "User already in list."
                            << ""
                            << "";
    QTest::newRow("existing") << "  known  " << true << "Adding user..."
                              << "known"
                              << "User added to list.";
    QTest::newRow("unknown") << "nobody" << true << "Adding user..."
                             << "nobody"
                             << "User name does not exist.";
}

void TestUserDialogs::addUser() {
    QFETCH(QString, typed);
    QFETCH(bool, online);
    QFETCH(QString, status);
    QFETCH(QString, sent);
    QFETCH(QString, answer);
    if (!online) {
        m_client.server()->Disconnect();
        QTRY_VERIFY(!m_client.server()->isConnected());
    }
    // Cleared before the click, so requests of earlier rows are not counted.
    m_server.clearFrames();
    AddUserDialog* dialog = new AddUserDialog(m_client.server(), nullptr);
    dialog->show();
    Child<QLineEdit>(dialog, "userNameEdit")->setText(typed);
    QPushButton* button = Child<QPushButton>(dialog, "addFriendButton");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(dialog->status(), status);
    // Button and edit are locked exactly when a request is under way; a refused name leaves both
    // usable for another try.
    QCOMPARE(!button->isEnabled(), !sent.isEmpty());
    QCOMPARE(Child<QLineEdit>(dialog, "userNameEdit")->isReadOnly(), !sent.isEmpty());
    // The barrier needs a connection, and so do the cases that follow. A request held back while
    // offline and sent at login would show up here as well.
    if (!online)
        QCOMPARE(m_client.logIn(), QString());
    QVERIFY(barrier());
    QStringList asked;
    for (const TestServer::Frame& frame : m_server.framesOf(SM_ADD_USER))
        if (frame.payload == WireBytes().text(sent).bytes())
            asked << sent;
    QCOMPARE(asked.size(), sent.isEmpty() ? 0 : 1);
    if (answer.isEmpty())
        return;
    QTRY_COMPARE(dialog->status(), answer);
    QVERIFY(button->isEnabled());
    // The request carried the trimmed name, but the edit keeps the text as typed, blanks included.
    QCOMPARE(Child<QLineEdit>(dialog, "userNameEdit")->text(), typed);
    const bool exists = answer == "User added to list.";
    QCOMPARE(User(sent).isConnected("in_user_list"), exists);
    // One entry exactly: the answer must not add a second one, and an unknown name must get none.
    QCOMPARE(int(User(sent).items("in_user_list").size()), exists ? 1 : 0);
}

void TestUserDialogs::addUserIgnoresOtherAnswers() {
    AddUserDialog* dialog = new AddUserDialog(m_client.server(), nullptr);
    Child<QLineEdit>(dialog, "userNameEdit")->setText("slow");
    // Each entry pairs the answered name with the status shown at that moment, so one comparison
    // covers both the order of the answers and their effect.
    QStringList seen;
    // Runs after the dialog's own slot, which was connected first.
    connect(m_client.server(), &Server::AddUserResponse, dialog,
            [&](QString i_user, bool) { seen << i_user + ":" + dialog->status(); });
    QTest::mouseClick(Child<QPushButton>(dialog, "addFriendButton"), Qt::LeftButton);
    // Written before the server has even read the request.
    m_server.send(SM_ADD_USER, WireBytes().text("someone").u8(0));
    QTRY_COMPARE(seen.size(), 2);
    // The answer for "someone" leaves the dialog waiting; only the one for its own name ends the
    // wait.
    QCOMPARE(seen, QStringList({"someone:Adding user...", "slow:User name does not exist."}));
    dialog->close();
}

void TestUserDialogs::twoAddDialogsOneName() {
    AddUserDialog* first = new AddUserDialog(m_client.server(), nullptr);
    AddUserDialog* second = new AddUserDialog(m_client.server(), nullptr);
    for (AddUserDialog* dialog : {first, second}) {
        Child<QLineEdit>(dialog, "userNameEdit")->setText("twice");
        QTest::mouseClick(Child<QPushButton>(dialog, "addFriendButton"), Qt::LeftButton);
        QCOMPARE(dialog->status(), QString("Adding user..."));
    }
    // One answer is due for each of the two clicks. Both dialogs must finish, whichever answer
    // arrives first.
    QSignalSpy answers(m_client.server(), &Server::AddUserResponse);
    QTRY_COMPARE(answers.size(), 2);
    for (AddUserDialog* dialog : {first, second}) {
        QCOMPARE(dialog->status(), QString("User added to list."));
        QVERIFY(Child<QPushButton>(dialog, "addFriendButton")->isEnabled());
    }
    // Both answers accept the name, yet the second must not make another list entry.
    QCOMPARE(int(User("twice").items("in_user_list").size()), 1);
}

void TestUserDialogs::gift_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("sentDays");
    // Leading zeros are read as decimal, so "0007" sends 7. An empty edit or only zeros sends
    // nothing and shows no message.
    QTest::newRow("seven days") << "0007" << true << "" << 7;
    QTest::newRow("empty") << "" << true << "" << 0;
    QTest::newRow("zeros") << "0000" << true << "" << 0;
    QTest::newRow("offline") << "12" << false << "Must be online to gift privileges." << 0;
}

void TestUserDialogs::gift() {
    QFETCH(QString, typed);
    QFETCH(bool, online);
    QFETCH(QString, status);
    QFETCH(int, sentDays);
    if (!online) {
        m_client.server()->Disconnect();
        QTRY_VERIFY(!m_client.server()->isConnected());
    }
    m_server.clearFrames();
    // A sent gift deletes the dialog, so it is held by a QPointer, which turns null by itself.
    QPointer<GiftPrivilegesDialog> dialog = new GiftPrivilegesDialog("usera", m_client.server(), nullptr);
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QString("Gift Privileges to usera"));
    QLineEdit* days = Child<QLineEdit>(dialog, "daysEdit");
    // The "x" must be refused and the text must end at four characters: "0007" stays "0007", "12"
    // becomes "1299", and an empty start gives "99".
    QTest::keyClicks(days, "x" + typed + "99");
    QCOMPARE(days->text(), (typed + "99").left(4));
    // Replaces the keyed text with the value of this row.
    days->setText(typed);
    QTest::mouseClick(Child<QPushButton>(dialog, "giftButton"), Qt::LeftButton);
    if (!online)
        QCOMPARE(m_client.logIn(), QString());
    QVERIFY(barrier());
    const QList<TestServer::Frame> gifts = m_server.framesOf(SM_GIVE_PRIVILEGE);
    // Covers the rows without a number to send as well as the offline one: the dialog has to stay
    // open so that the user can correct the entry or try again.
    if (sentDays == 0) {
        QVERIFY(gifts.isEmpty());
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->status(), status);
        dialog->close();
        return;
    }
    QCOMPARE(gifts.size(), 1);
    QCOMPARE(gifts.first().payload, WireBytes().text("usera").i32(sentDays).bytes());
    QTRY_VERIFY(dialog.isNull());
}

void TestUserDialogs::changePassword_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("sent");
    QTest::newRow("online") << true << "" << true;
    QTest::newRow("offline") << false << "Must be online to change the password." << false;
}

void TestUserDialogs::changePassword() {
    QFETCH(bool, online);
    QFETCH(QString, status);
    QFETCH(bool, sent);
    if (!online) {
        m_client.server()->Disconnect();
        QTRY_VERIFY(!m_client.server()->isConnected());
    }
    m_server.clearFrames();
    // Owned here, unlike the dialogs that are created with new and closed: visibility is still
    // read after a successful change, so this dialog must outlive its own closing.
    std::unique_ptr<ChangePasswordDialog> dialog(new ChangePasswordDialog(m_client.server(), nullptr));
    dialog->show();
    Child<QLineEdit>(dialog.get(), "passwordEdit")->setText("n3w");
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "okButton"), Qt::LeftButton);
    if (!online)
        QCOMPARE(m_client.logIn(), QString());
    // Waited for in the offline case too, so that an empty list of frames really means that
    // nothing was sent.
    QVERIFY(barrier());
    const QList<TestServer::Frame> changes = m_server.framesOf(SM_CHANGE_PASSWORD);
    QCOMPARE(dialog->status(), status);
    if (!sent) {
        // Still open, so the user can try again once online.
        QVERIFY(changes.isEmpty());
        QVERIFY(dialog->isVisible());
        return;
    }
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().payload, WireBytes().text("n3w").bytes());
    QVERIFY(!dialog->isVisible());
}

void TestUserDialogs::newGroups() {
    UserGroupsDialog* dialog = new UserGroupsDialog("usera", nullptr);
    QCOMPARE(dialog->windowTitle(), QString("User Groups for [usera]"));
    QLineEdit* name = Child<QLineEdit>(dialog, "newGroupEdit");
    QPushButton* create = Child<QPushButton>(dialog, "newGroupButton");
    QListWidget* list = Child<QListWidget>(dialog, "groupListWidget");
    // The first name is trimmed to "work", "Work" counts as another group because case matters,
    // the repeated "work" adds nothing, and neither do blanks. The edit is emptied each time, also
    // when no group was made.
    for (const QString& typed : {QString("  work  "), QString("Work"), QString("work"), QString("   ")}) {
        name->setText(typed);
        QTest::mouseClick(create, Qt::LeftButton);
        QCOMPARE(name->text(), QString());
    }
    QCOMPARE(GroupNames(), QStringList({"Work", "work"}));
    QCOMPARE(Rows(list), QStringList({"Work", "work"}));
    // Creating a group from a user's dialog does not put that user into it; this takes a tick.
    QCOMPARE(RowOf(list, "work")->checkState(), Qt::Unchecked);
    QVERIFY(!User("usera").hasItem("in_user_list").isConnected(Group("work")));
    // Ticked and unticked again: as before, the group kept.
    RowOf(list, "work")->setCheckState(Qt::Checked);
    QVERIFY(User("usera").hasItem("in_user_list").isConnected(Group("work")));
    RowOf(list, "work")->setCheckState(Qt::Unchecked);
    QVERIFY(!User("usera").hasItem("in_user_list").isConnected(Group("work")));
    QVERIFY(Group("work").isNotNull());
    dialog->close();
}

void TestUserDialogs::groupsFollowCreationAndDeletion() {
    UserGroupsDialog* first = new UserGroupsDialog("usera", nullptr);
    UserGroupsDialog* second = new UserGroupsDialog("listed", nullptr);
    UserGroupConfigDialog* settings = new UserGroupConfigDialog(nullptr);
    QListWidget* firstList = Child<QListWidget>(first, "groupListWidget");
    QListWidget* secondList = Child<QListWidget>(second, "groupListWidget");
    QListWidget* settingsList = Child<QListWidget>(settings, "groupList");
    Child<QLineEdit>(first, "newGroupEdit")->setText("alpha");
    QTest::mouseClick(Child<QPushButton>(first, "newGroupButton"), Qt::LeftButton);
    // The group was made in one dialog, but all three open lists must show it without being
    // reopened.
    for (QListWidget* list : {firstList, secondList, settingsList})
        QCOMPARE(Rows(list), QStringList({"Work", "alpha", "work"}));
    QCOMPARE(RowOf(secondList, "alpha")->checkState(), Qt::Unchecked);

    // Deleted in the settings dialog: the row goes from every dialog.
    AnsweringDialogs dialogs;
    dialogs.answer = QMessageBox::Yes;
    Dialogs::Install(&dialogs);
    // The delete button acts on the current row, so it has to be chosen first.
    settingsList->setCurrentItem(RowOf(settingsList, "alpha"));
    QTest::mouseClick(Child<QPushButton>(settings, "deleteButton"), Qt::LeftButton);
    QVERIFY(Group("alpha").isNull());
    for (QListWidget* list : {firstList, secondList, settingsList})
        QCOMPARE(Rows(list), QStringList({"Work", "work"}));
    // Ticking the rows left makes no group.
    for (int i = 0; i < firstList->count(); ++i)
        firstList->item(i)->setCheckState(Qt::Checked);
    // These ticks stay in the store: usera is now in "Work", and survivesRestart expects that
    // membership in the saved file.
    QCOMPARE(GroupNames(), QStringList({"Work", "work"}));
    first->close();
    second->close();
    settings->close();
}

void TestUserDialogs::tickAfterLeavingTheList() {
    d["user"]->item("leaving").newItem("in_user_list");
    UserGroupsDialog* dialog = new UserGroupsDialog("leaving", nullptr);
    QListWidget* list = Child<QListWidget>(dialog, "groupListWidget");
    // The user leaves the list while the dialog is open, so its rows now stand for an entry that
    // no longer exists.
    User("leaving").disconnect("in_user_list");
    // Started after the setup, so it holds only what the tick itself writes.
    StoreEventRecorder recorder;
    RowOf(list, "work")->setCheckState(Qt::Checked);
    // Without a list entry there is nothing to join to the group, so the tick is taken back, and
    // no entry may be created to make it fit.
    QCOMPARE(RowOf(list, "work")->checkState(), Qt::Unchecked);
    QVERIFY(User("leaving").hasItem("in_user_list").isNull());
    QCOMPARE(recorder.take(), QStringList());
    dialog->close();
}

void TestUserDialogs::priorities() {
    d["user_list_group"]->item("five-a");
    d["user_list_group"]->item("five-b");
    UserGroupConfigDialog* settings = new UserGroupConfigDialog(nullptr);
    QListWidget* list = Child<QListWidget>(settings, "groupList");
    QSpinBox* priority = Child<QSpinBox>(settings, "prioritySpinBox");
    QCheckBox* accept = Child<QCheckBox>(settings, "acceptUploadsCheckBox");
    // Until a group is chosen there is nothing the two settings could be stored to.
    QVERIFY(!priority->isEnabled() && !accept->isEnabled());
    QCOMPARE(Child<QGroupBox>(settings, "groupBox")->title(), QString());
    QCOMPARE(priority->maximum(), 99);
    QVERIFY(priority->whatsThis().startsWith("Defines the download priority"));
    for (const char* name : {"five-a", "five-b"}) {
        list->setCurrentItem(RowOf(list, name));
        QCOMPARE(Child<QGroupBox>(settings, "groupBox")->title(), QString(name));
        priority->setValue(5);
    }
    // Equal priorities are one shared item in the store. The change to 6 below must therefore link
    // "five-b" to another item and not alter the shared one, or "five-a" would change with it.
    QCOMPARE(Group("five-a").hasItem("group_download_priority"),
             Group("five-b").hasItem("group_download_priority"));
    QCOMPARE(Group("five-a").hasItem("group_download_priority").asString(), QString("5"));
    // The loop ended on "five-b", so this edit and the next go to that group.
    priority->setValue(6);
    accept->setChecked(true);
    QCOMPARE(Group("five-b").hasItem("group_download_priority").asString(), QString("6"));
    QCOMPARE(Group("five-a").hasItem("group_download_priority").asString(), QString("5"));
    QVERIFY(Group("five-b").isConnected("accept_uploads"));
    list->setCurrentItem(RowOf(list, "five-a"));
    QCOMPARE(priority->value(), 5);
    QVERIFY(!accept->isChecked());
    // Zero is stored as no priority at all: the link goes, and the restart prints "five-a
    // priority=" with nothing after it.
    priority->setValue(0);
    QVERIFY(!Group("five-a").isConnected("group_download_priority"));
    list->setCurrentItem(RowOf(list, "five-b"));
    QCOMPARE(priority->value(), 6);
    QVERIFY(accept->isChecked());
    settings->close();
}

void TestUserDialogs::choosingWritesNothing() {
    Item high = d["user_list_group"]->item("high");
    // Above the spin box's maximum of 99, so the box cannot show the stored value.
    high += d["group_download_priority"]->item("150");
    high += d["accept_uploads"]->globalItem();
    UserGroupConfigDialog* settings = new UserGroupConfigDialog(nullptr);
    QListWidget* list = Child<QListWidget>(settings, "groupList");
    StoreEventRecorder recorder;
    // Each choice fills the widgets from the store, and their change signals must not count as
    // edits. Were they written back, the shown 99 would replace the stored 150.
    list->setCurrentItem(RowOf(list, "high"));
    list->setCurrentItem(RowOf(list, "five-b"));
    list->setCurrentItem(RowOf(list, "high"));
    QCOMPARE(Child<QSpinBox>(settings, "prioritySpinBox")->value(), 99);
    QVERIFY(Child<QCheckBox>(settings, "acceptUploadsCheckBox")->isChecked());
    QCOMPARE(recorder.take(), QStringList());
    QCOMPARE(high.hasItem("group_download_priority").asString(), QString("150"));
    settings->close();
}

void TestUserDialogs::deleteAsked_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("moveRow");
    // The "no" row leaves the group in the store and the next row deletes it, so "doomed" must be
    // missing after the restart.
    QTest::newRow("no") << int(QMessageBox::No) << false;
    QTest::newRow("yes, row moved while asked") << int(QMessageBox::Yes) << true;
}

void TestUserDialogs::deleteAsked() {
    QFETCH(int, answer);
    QFETCH(bool, moveRow);
    Item doomed = d["user_list_group"]->item("doomed");
    // usera belongs to both groups, so the test can show that deleting one takes neither the other
    // membership nor the list entry.
    User("usera").hasItem("in_user_list") += doomed;
    User("usera").hasItem("in_user_list") += d["user_list_group"]->item("work");
    UserGroupConfigDialog* settings = new UserGroupConfigDialog(nullptr);
    QListWidget* list = Child<QListWidget>(settings, "groupList");
    list->setCurrentItem(RowOf(list, "doomed"));
    AnsweringDialogs dialogs;
    dialogs.answer = QMessageBox::StandardButton(answer);
    // The selection moves to "work" while the question is open. The group that was asked about
    // must go, not the one that is current when the answer comes.
    if (moveRow)
        dialogs.meanwhile = [&] { list->setCurrentItem(RowOf(list, "work")); };
    Dialogs::Install(&dialogs);
    QTest::mouseClick(Child<QPushButton>(settings, "deleteButton"), Qt::LeftButton);
    QCOMPARE(dialogs.asked, QStringList({"Delete group?|Are you sure you want to delete this user group?"}));
    const bool deleted = answer == QMessageBox::Yes;
    QCOMPARE(Group("doomed").isNull(), deleted);
    QVERIFY(Group("work").isNotNull());
    QCOMPARE(RowOf(list, "doomed") == nullptr, deleted);
    QVERIFY(User("usera").isConnected("in_user_list"));
    QVERIFY(User("usera").hasItem("in_user_list").isConnected(Group("work")));
    settings->close();
}

void TestUserDialogs::notes_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("after");
    // Only the blanks and line breaks at the two ends go; the break between the lines stays.
    QTest::newRow("save trims") << ""
                                << " \n line one\nline two \n\n"
                                << false << true << "line one\nline two";
    QTest::newRow("blanks remove") << "old"
                                   << " \n \n"
                                   << false << true << "";
    // Clearing empties only the edit. This row and the next differ in how the dialog is left, by
    // saving or by closing, and only saving reaches the store. The typed text is not used in
    // either.
    QTest::newRow("clear then save removes") << "old"
                                             << "old" << true << true << "";
    QTest::newRow("clear then close keeps") << "old"
                                            << "old" << true << false << "old";
    QTest::newRow("markup is text") << ""
                                    << "<b>bold</b>" << false << true << "<b>bold</b>";
}

void TestUserDialogs::notes() {
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(bool, clear);
    QFETCH(bool, save);
    QFETCH(QString, after);
    Item user = User("noted");
    // The user is the same in every row, so the note of the row before has to be unlinked first.
    user.disconnect("user_note");
    if (!before.isEmpty())
        user += d["user_note"]->item(Value(before));
    QPointer<UserNoteDialog> dialog = UserNoteDialog::GetDialog("noted");
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QString("noted"));
    QCOMPARE(dialog->text(), before);
    if (!clear)
        Child<QTextEdit>(dialog, "noteEdit")->setPlainText(typed);
    else
        QTest::mouseClick(Child<QPushButton>(dialog, "clearButton"), Qt::LeftButton);
    // Neither typing nor clearing may touch the stored note before it is saved.
    QCOMPARE(user.hasItem("user_note").asString(), before);
    if (save)
        QTest::mouseClick(Child<QPushButton>(dialog, "saveButton"), Qt::LeftButton);
    else
        dialog->close();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(user.hasItem("user_note").asString(), after);
    // The link that records the open window must go with it, so that the next GetDialog makes a
    // window and reads the note from the store.
    QVERIFY(user.hasItem("user_note_dialog").isNull());
    UserNoteDialog* again = UserNoteDialog::GetDialog("noted");
    QCOMPARE(again->text(), after);
    again->close();
}

void TestUserDialogs::noteWindowPerUser() {
    UserNoteDialog* first = UserNoteDialog::GetDialog("usera");
    first->show();
    Child<QTextEdit>(first, "noteEdit")->setPlainText("unsaved");
    // Asking again for the same user gives the window already open, with its unsaved text intact.
    QCOMPARE(UserNoteDialog::GetDialog("usera"), first);
    QCOMPARE(first->text(), QString("unsaved"));
    UserNoteDialog* other = UserNoteDialog::GetDialog("listed");
    QVERIFY(other != first);
    // A forged registry value is not followed.
    Item forged = d["user_note_dialog"]->item("12345");
    // The linked value belongs to no open window, so GetDialog has to make one rather than take
    // the value for a window.
    User("forged") += forged;
    UserNoteDialog* fresh = UserNoteDialog::GetDialog("forged");
    QVERIFY(fresh && fresh != first && fresh != other);
    for (UserNoteDialog* dialog : {first, other, fresh})
        dialog->close();
    // Removed by hand, so the made-up entry does not reach the file saved later.
    forged.remove();
}

void TestUserDialogs::sharedNoteText() {
    for (const char* name : {"sharer1", "sharer2"}) {
        QPointer<UserNoteDialog> dialog = UserNoteDialog::GetDialog(name);
        Child<QTextEdit>(dialog, "noteEdit")->setPlainText("same words");
        dialog->OnSaveNote();
        QTRY_VERIFY(dialog.isNull());
    }
    // The same text is one note item linked to both users. Saving other words for sharer2 must
    // move that user to another note and leave sharer1's text as it was.
    QCOMPARE(User("sharer1").hasItem("user_note"), User("sharer2").hasItem("user_note"));
    UserNoteDialog* dialog = UserNoteDialog::GetDialog("sharer2");
    Child<QTextEdit>(dialog, "noteEdit")->setPlainText("other words");
    dialog->OnSaveNote();
    QCOMPARE(User("sharer1").hasItem("user_note").asString(), QString("same words"));
    QCOMPARE(User("sharer2").hasItem("user_note").asString(), QString("other words"));
}

void TestUserDialogs::survivesRestart() {
    const QString path = m_dataDir.filePath("restart.dat");
    QVERIFY(dataSaver->saveToFile(path));
    QProcess second;
    // Starts this same program; main sees the option and goes to PrintDataFile, so the file is
    // read by a process with a store of its own.
    second.start(QCoreApplication::applicationFilePath(), {"--print-data", path});
    QVERIFY(second.waitForFinished(kResultTimeoutMs));
    QCOMPARE(second.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(second.readAllStandardOutput()).trimmed().split('\n');
    // The lines sum up the earlier cases: "five-a" had its priority set to 0, "high" kept its 150,
    // and the two sharers ended with separate notes.
    for (const QString& line :
         {QString("five-a priority= accept=no members="), QString("five-b priority=6 accept=yes members="),
          QString("high priority=150 accept=yes members="), QString("work priority= accept=no members=usera"),
          QString("Work priority= accept=no members=usera"), QString("note same words users=sharer1"),
          QString("note other words users=sharer2")})
        QVERIFY2(lines.contains(line), qPrintable(line + " not in:\n" + lines.join('\n')));
    // Groups deleted earlier must not come back from the file. Each group line begins with the
    // group's name, so its start is enough to tell.
    for (const QString& line : lines)
        QVERIFY2(!line.startsWith("doomed") && !line.startsWith("alpha"), qPrintable(line));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Written out in place of QTEST_MAIN for this branch. Other arguments go on to qExec, so the
    // usual QtTest options still work.
    if (argc == 3 && std::strcmp(argv[1], "--print-data") == 0)
        return PrintDataFile(QString::fromLocal8Bit(argv[2]));
    TestUserDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_UserDialogs.moc"
