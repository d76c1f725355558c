// One text to many users: the targets over the store, the request as the server gets it, blanks,
// an empty target, the offline refusal and a fresh dialog after a send.
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/TypeDeclarations.h"
#include "support/ChatClient.h"
#include "support/TestServer.h"
#include "support/WireBytes.h"
#include "views/chat/MessageUsersDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

Item User(const QString& i_name) {
    return d["user"]->item(Value(i_name));
}

// Keeps the order of the list, so a comparison checks the sorting as well as the names.
QStringList Rows(MessageUsersDialog* ip_dialog) {
    QStringList rows;
    QListWidget* list = ip_dialog->findChild<QListWidget*>("userList");
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

QStringList Targets(MessageUsersDialog* ip_dialog) {
    QStringList targets;
    QComboBox* box = ip_dialog->findChild<QComboBox*>("targetBox");
    for (int i = 0; i < box->count(); ++i)
        targets << box->itemText(i);
    return targets;
}

// The payload expected at the server: the number of names, each name, then the text. Without names
// it is a zero followed directly by the text.
QByteArray Request(const QStringList& i_names, const QString& i_text) {
    WireBytes payload;
    payload.u32(static_cast<quint32>(i_names.size()));
    for (const QString& name : i_names)
        payload.text(name);
    return payload.text(i_text);
}

} // namespace

// Server, client and store are shared by all tests, so their order matters: targets() expects
// exactly three groups, emptyTargetSendsCountZero() adds a fourth, and offlineSaysSo() comes last
// because it leaves the client disconnected.
class TestMessageUsersDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void targets_data();
    void targets();
    void blanksSendNothing();
    void emptyTargetSendsCountZero();
    void offlineSaysSo();

private:
    // The dialog has no parent. It deletes itself after a send; otherwise the next init() or
    // cleanupTestCase() does it.
    MessageUsersDialog* open() {
        m_dialog = new MessageUsersDialog(m_client.server(), nullptr);
        m_dialog->show();
        return m_dialog;
    }
    void send(const QString& i_text) {
        m_dialog->findChild<QPlainTextEdit*>("messageEdit")->setPlainText(i_text);
        m_dialog->findChild<QPushButton*>("sendButton")->click();
    }

    TestServer m_server;
    ChatClient m_client;
    // Turns null when the dialog deletes itself, which the tests wait for and which keeps the
    // later delete harmless.
    QPointer<MessageUsersDialog> m_dialog;
};

void TestMessageUsersDialog::initTestCase() {
    m_server.setBrokering(true);
    QVERIFY(m_server.listen());
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    QCOMPARE(m_client.start(&m_server), QString());
    if (!d.hasType("upload_entry")) {
        DeclareType("upload_entry", 0, false);
        DeclareRelation("upload_entry", "user", One, Many);
    }
    QCOMPARE(m_client.logIn(), QString());
    // Listed: alice (online) in "Work", bob (offline) in "work b" and "Work"; carol unlisted,
    // online and downloading; dave listed, offline, downloading.
    User("alice").newItem("in_user_list") += d["user_list_group"]->item(Value("Work"));
    // One list entry linked to two groups: bob shows under both of them but only once among all
    // listed users.
    Item bob = User("bob").newItem("in_user_list");
    bob += d["user_list_group"]->item(Value("work b"));
    bob += d["user_list_group"]->item(Value("Work"));
    User("dave").newItem("in_user_list");
    d["user_list_group"]->item(Value("alpha"));
    for (const char* name : {"alice", "carol"})
        User(name).newItem("is_online");
    // Two entries per user, so a downloading user must still be listed once. Only carol is left
    // under "Downloading Users", as dave is offline.
    for (const char* name : {"carol", "dave"}) {
        d["upload_entry"]->newItem() += User(name);
        d["upload_entry"]->newItem() += User(name);
    }
}

void TestMessageUsersDialog::cleanupTestCase() {
    // The dialog was given the client's server object, so it goes before the client stops.
    delete m_dialog;
    m_client.stop();
}

// Removes a dialog that the previous test left open, as the blank and offline cases do, and checks
// that the global pointer was cleared with it. Dropping the old frames lets each test count only
// its own requests.
void TestMessageUsersDialog::init() {
    delete m_dialog;
    QVERIFY(!messageUsersDialog);
    m_server.clearFrames();
}

// The index is the position in the target box: two fixed targets, then the groups sorted without
// regard to case. They were made as Work, work b, alpha and appear as alpha, Work, work b.
void TestMessageUsersDialog::targets_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("users");
    QTest::newRow("all listed, offline too") << 0 << QStringList({"alice", "bob", "dave"});
    QTest::newRow("downloading and online") << 1 << QStringList({"carol"});
    QTest::newRow("group alpha, empty") << 2 << QStringList();
    QTest::newRow("group Work") << 3 << QStringList({"alice", "bob"});
    QTest::newRow("group work b") << 4 << QStringList({"bob"});
}

void TestMessageUsersDialog::targets() {
    QFETCH(int, index);
    QFETCH(QStringList, users);
    MessageUsersDialog* dialog = open();
    QCOMPARE(messageUsersDialog, dialog);
    QCOMPARE(Targets(dialog), QStringList({"All User List Users", "Downloading Users", "group: alpha",
                                           "group: Work", "group: work b"}));
    dialog->findChild<QComboBox*>("targetBox")->setCurrentIndex(index);
    QCOMPARE(Rows(dialog), users);
    // The line break becomes a blank and the blank at the end is dropped, so "hello there" is
    // sent.
    send("hello\nthere ");
    QVERIFY(m_server.waitForCode(SM_MESSAGE_USERS));
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USERS).size(), 1);
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USERS).first().payload, Request(users, "hello there"));
    QTRY_VERIFY(!m_dialog);
    QVERIFY(!messageUsersDialog);
}

void TestMessageUsersDialog::blanksSendNothing() {
    MessageUsersDialog* dialog = open();
    send(" \n  \n");
    QVERIFY(dialog->isVisible());
    // The next request must arrive first if the blank one had gone out.
    m_client.server()->TrackUser("marker");
    QVERIFY(m_server.waitForCode(SM_ADD_USER));
    QVERIFY(m_server.framesOf(SM_MESSAGE_USERS).isEmpty());
    QCOMPARE(messageUsersDialog, dialog);
}

void TestMessageUsersDialog::emptyTargetSendsCountZero() {
    open();
    // Index 2 is the group alpha, which has no members; the request goes out all the same, with a
    // count of zero.
    m_dialog->findChild<QComboBox*>("targetBox")->setCurrentIndex(2);
    send("x");
    QVERIFY(m_server.waitForCode(SM_MESSAGE_USERS));
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USERS).first().payload, Request({}, "x"));
    // A group made since shows in the next dialog.
    d["user_list_group"]->item(Value("Beta"));
    // open() overwrites m_dialog, so the old dialog must be gone first.
    QTRY_VERIFY(!m_dialog);
    // mid(2) skips the two fixed targets; Beta sorts between alpha and Work.
    QCOMPARE(Targets(open()).mid(2),
             QStringList({"group: alpha", "group: Beta", "group: Work", "group: work b"}));
}

void TestMessageUsersDialog::offlineSaysSo() {
    MessageUsersDialog* dialog = open();
    // The connection ends after the dialog has opened, so the refusal must come from a check made
    // at the time of sending.
    m_client.server()->Disconnect();
    QTRY_VERIFY(!m_client.server()->isConnected());
    send("anyone?");
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel*>("statusLabel")->text(), QString("Must be online to message users."));
    QVERIFY(m_server.framesOf(SM_MESSAGE_USERS).isEmpty());
}

QTEST_MAIN(TestMessageUsersDialog)
#include "tst_MessageUsersDialog.moc"
