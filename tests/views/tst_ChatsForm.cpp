// The private chats page over the real server connection, against a brokering TestServer with a
// harness process "userb" on the other side: the chat tabs and their icons, the message list and
// its removals, and the chat logs the logger writes, with scripted dialogs and clock.
#include "server/MessageCodes.h"
#include "store/Clock.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "support/ChatClient.h"
#include "support/DialogScript.h"
#include "support/DocumentText.h"
#include "support/HarnessProcess.h"
#include "support/LogCapture.h"
#include "support/ScriptedClock.h"
#include "support/WireBytes.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatLogForm.h"
#include "views/chat/ChatLogPath.h"
#include "views/chat/ChatLogger.h"
#include "views/chat/MessageListForm.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTreeWidget>

#include <cstring>

#include <sys/stat.h>

namespace {

QImage Picture(const QIcon& i_icon) {
    return i_icon.pixmap(16, 16).toImage();
}

QByteArray FileBytes(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

int Mode(const QString& i_path) {
    struct stat info;
    return ::stat(QFile::encodeName(i_path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

QTreeWidget* List(MessageListForm* ip_form) {
    return ip_form->findChild<QTreeWidget*>("messageList");
}

// Each row as "user|text", top first.
QStringList Rows(MessageListForm* ip_form) {
    QStringList rows;
    QTreeWidget* list = List(ip_form);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(1) + "|" + list->topLevelItem(i)->text(2);
    return rows;
}

void Select(MessageListForm* ip_form, const QStringList& i_users) {
    QTreeWidget* list = List(ip_form);
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (i_users.contains(list->topLevelItem(i)->text(1)))
            list->topLevelItem(i)->setSelected(true);
}

// A stored message as the list records it, numbered in order.
void Store(const QString& i_user, qint64 i_time, const char* i_direction, const QString& i_text) {
    Item message = d["private_message"]->newItem();
    message += d["user"]->item(Value(i_user));
    message += d["private_message_time"]->item(Value(QString::number(i_time)));
    message += d["private_message_text"]->item(Value(i_text));
    message += d["private_message_direction"]->item(Value(i_direction));
}

// Every file a save wrote below the folder, one after another.
QByteArray SavedBytes(const QString& i_folder) {
    QByteArray bytes;
    QDirIterator files(i_folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += FileBytes(files.next());
    return bytes;
}

// The number of acknowledgements the client "me" sent; the harness acknowledges its own.
int OwnAcks(const TestServer& i_server) {
    int acks = 0;
    for (const TestServer::Frame& frame : i_server.framesOf(SM_MESSAGE_ACKED))
        acks += frame.user == "me";
    return acks;
}

int StoredMessages() {
    return static_cast<int>(d["private_message"]->itemCount());
}

// The newest client data file of the folder, the one a start loads.
QByteArray NewestDataFile(const QString& i_folder) {
    const QFileInfoList files = QDir(i_folder + "/" + QString::number(dataSaver->version()))
                                    .entryInfoList({"brindlex-client.dat.*"}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QByteArray() : FileBytes(files.last().absoluteFilePath());
}

// The login's text argument, as the server received it; a frame of another shape shows as such.
QString TextOf(const TestServer::Frame& i_frame) {
    const QByteArray& payload = i_frame.payload;
    if (payload.size() < 4)
        return "(short frame)";
    const quint32 length = quint32(quint8(payload[0])) | quint32(quint8(payload[1])) << 8 |
                           quint32(quint8(payload[2])) << 16 | quint32(quint8(payload[3])) << 24;
    if (length != quint32(payload.size() - 4))
        return "(bad frame)";
    return QString::fromUtf8(payload.mid(4));
}

// The second process, a restart: a fresh client loads the client data of the folder as a start
// does and opens the message list, then logs in to a server of its own. It prints the number of
// stored messages, the rows top first, then each user the server was asked to watch, by name.
int PrintRestartedList(const QString& i_folder) {
    TestServer server;
    if (!server.listen())
        return 3;
    server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    ChatClient client;
    if (!client.start().isEmpty())
        return 1;
    try {
        dataSaver->load(i_folder);
    } catch (...) {
        return 2;
    }
    client.useServer(&server);
    client.chats().OpenMessageList();
    std::printf("stored %d\n", StoredMessages());
    for (const QString& row : Rows(client.chats().messageList()))
        std::printf("%s\n", qPrintable(row));
    if (!client.logIn().isEmpty())
        return 4;
    // Sent after everything the login sends: once it is in, so is all that came before.
    client.server()->GetUserStatus("(barrier)");
    if (!server.waitForCode(SM_GET_USER_STATUS))
        return 5;
    QStringList watched;
    for (const TestServer::Frame& frame : server.framesOf(SM_ADD_USER))
        watched << "watched " + TextOf(frame);
    watched.sort();
    for (const QString& line : watched)
        std::printf("%s\n", qPrintable(line));
    client.stop();
    return 0;
}

// What a second process prints after loading the folder.
QStringList RestartedRows(const QString& i_folder) {
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {"--restarted-list", i_folder});
    if (!second.waitForFinished(kResultTimeoutMs) || second.exitStatus() != QProcess::NormalExit ||
        second.exitCode() != 0)
        return {"(failed) " + QString::fromUtf8(second.readAllStandardError())};
    return QString::fromUtf8(second.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestChatsForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void messageListIsTheFirstTab();
    void tabsOpenAtTheEndWithTheirIcons();
    void sendingStoresLogsAndLists();
    void notSentIsNotStored_data();
    void notSentIsNotStored();
    void receivedThroughTheRelay();
    void rowsMoveToTheTop();
    void startupFillNewestFirst();
    void removals_data();
    void removals();
    void clearMessageList();
    void savedUntilCleared();
    void listAfterRestart();
    void logFilesArePrivate();
    void logSettings();
    void unwritableLogReportedOnce();
    void markupInPrivateViews_data();
    void markupInPrivateViews();
    void forgedLines_data();
    void forgedLines();
    void longTextShownCutLoggedWhole();
    void storedMessagesKeepNewest();
    void logsStayOpenBounded();
    void unaskedRoomLinesMakeNoLog();
    void tabBurstShowsTheBarAgain();
    void tabBurstKeepsCurrentTabAndFocus();
    void tabBurstOverTurnsKeepsEveryTitle();

private:
    MessageListForm* list() const { return m_client.chats().messageList(); }
    void receive(const QString& i_user, const QString& i_text, quint32 i_time);
    void clearAll();

    ScriptedClock m_clock;
    quint32 m_messageId = 40;
    TestServer m_server;
    mutable ChatClient m_client;
    QTemporaryDir m_harnessHome;
    std::unique_ptr<HarnessProcess> mp_userb;
};

void TestChatsForm::initTestCase() {
    Clock::Install(&m_clock);
    m_server.setBrokering(true);
    QVERIFY(m_server.listen());
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    QCOMPARE(m_client.start(&m_server), QString());
    m_client.actions()->addSetAction("user_chat_list", "remove_all_chats", "Clear Message List",
                                     ":/icons/delete_icon", false);
    m_client.chats().OpenMessageList();
    QCOMPARE(m_client.logIn(), QString());
    mp_userb.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
    QVERIFY2(mp_userb->start(m_harnessHome.path()), qPrintable(mp_userb->standardError()));
    for (const QString& line : {QString("set use_upnp no"), QString("set use_natpmp no"),
                                QString("set username userb"), QString("set password pw-userb"),
                                "set server_port " + QString::number(m_server.port()), QString("connect")})
        mp_userb->command(line);
    QVERIFY(mp_userb->waitForLine("signal Server.Connected") >= 0);
}

void TestChatsForm::cleanupTestCase() {
    if (mp_userb)
        QVERIFY(mp_userb->finish());
    m_client.stop();
    Clock::Install(nullptr);
}

void TestChatsForm::init() {
    m_client.closeChats();
    m_clock.set(QDateTime(QDate(2026, 7, 1), QTime(9, 1, 30)));
    SetGlobal("log_private_chat", "yes");
    SetGlobal("log_room_chat", "yes");
    if (!m_client.server()->isConnected())
        QCOMPARE(m_client.logIn(), QString());
}

// A message from the server as SM 22: id, time, user, text. Each has an id of its own, and the
// acknowledgement (SM 23) names it.
void TestChatsForm::receive(const QString& i_user, const QString& i_text, quint32 i_time) {
    const quint32 id = ++m_messageId;
    m_server.clearFrames();
    m_server.sendTo("me", SM_MESSAGE_USER,
                    WireBytes().u32(id).u32(i_time).text(i_user).text(i_text).boolean(true).bytes());
    QTRY_COMPARE_WITH_TIMEOUT(OwnAcks(m_server), 1, kResultTimeoutMs);
    for (const TestServer::Frame& frame : m_server.framesOf(SM_MESSAGE_ACKED))
        if (frame.user == "me")
            QCOMPARE(frame.payload, QByteArray(WireBytes().u32(id)));
}

// "Clear Message List", answered Yes.
void TestChatsForm::clearAll() {
    DialogScript dialogs({"question\tYes"});
    emit m_client.actions()->actionTriggered(list(), "remove_all_chats");
    QCOMPARE(dialogs.transcript().size(), 1);
}

void TestChatsForm::messageListIsTheFirstTab() {
    QTabWidget* tabs = m_client.chats().tabs();
    QCOMPARE(tabs->widget(0), static_cast<QWidget*>(list()));
    QCOMPARE(tabs->tabText(0), QString("Message List"));
    QVERIFY(!tabs->tabBar()->tabButton(0, QTabBar::RightSide));
    QVERIFY(!tabs->tabBar()->tabButton(0, QTabBar::LeftSide));
    QVERIFY(tabs->isMovable());
    QVERIFY(tabs->tabsClosable());
    // A close request for it leaves it.
    emit tabs->tabCloseRequested(0);
    QCOMPARE(tabs->widget(0), static_cast<QWidget*>(list()));
    QTreeWidget* tree = List(list());
    QCOMPARE(tree->headerItem()->text(1), QString("User"));
    QCOMPARE(tree->columnCount(), 3);
}

void TestChatsForm::tabsOpenAtTheEndWithTheirIcons() {
    QTabWidget* tabs = m_client.chats().tabs();
    tabs->setCurrentIndex(0);
    m_server.clearFrames();
    ChatForm* tab = m_client.chats().GetChatForm("ne&w");
    QCOMPARE(m_client.chats().GetChatForm("ne&w"), tab);
    QCOMPARE(tabs->indexOf(tab), tabs->count() - 1);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(tabs->indexOf(tab)), QString("ne&&w"));
    QCOMPARE(Picture(tabs->tabIcon(tabs->indexOf(tab))), Picture(QIcon(":/icons/offline_icon")));
    // One track request, for the first call only.
    QTRY_COMPARE(m_server.framesOf(SM_ADD_USER).size(), 1);
    QCOMPARE(m_server.framesOf(SM_ADD_USER).first().payload, QByteArray(WireBytes().text("ne&w")));
    Item user = d["user"]->item("ne&w");
    user += d["is_online"]->item("yes");
    QCOMPARE(Picture(tabs->tabIcon(tabs->indexOf(tab))), Picture(QIcon(":/icons/online_icon")));
    user.disconnect("is_online");
    QCOMPARE(Picture(tabs->tabIcon(tabs->indexOf(tab))), Picture(QIcon(":/icons/offline_icon")));
    // Closing gives a fresh tab next time.
    emit tabs->tabCloseRequested(tabs->indexOf(tab));
    QVERIFY(user.hasItem("user_chat_widget").isNull());
    ChatForm* again = m_client.chats().GetChatForm("ne&w");
    QVERIFY(again);
    QVERIFY(user.hasItem("user_chat_widget").isNotNull());
    // Opening brings it forward.
    tabs->setCurrentIndex(0);
    m_client.chats().OpenChatForm("ne&w");
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(again));
}

void TestChatsForm::sendingStoresLogsAndLists() {
    const QString log = m_client.home() + "/Brindlex Chat Logs/Users/userb.log";
    QFile::remove(log);
    ChatForm* tab = m_client.chats().GetChatForm("userb");
    m_server.clearFrames();
    const int stored = StoredMessages();
    QLineEdit* edit = tab->findChild<QLineEdit*>("chatEdit");
    edit->setText("hello");
    emit edit->returnPressed();
    QCOMPARE(FileBytes(log), QByteArray("[Jul 1 9:01:30 am][me] hello\n"));
    QCOMPARE(StoredMessages(), stored + 1);
    QCOMPARE(Rows(list()).first(), QString("userb|[me] hello"));
    QCOMPARE(List(list())->topLevelItem(0)->text(0), QString("Jul 1 9:01:30 am"));
    QTRY_COMPARE(m_server.framesOf(SM_MESSAGE_USER).size(), 1);
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USER).first().payload,
             QByteArray(WireBytes().text("userb").text("hello")));
}

void TestChatsForm::notSentIsNotStored_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("logged out") << false;
    QTest::newRow("connection dropped") << true;
}

void TestChatsForm::notSentIsNotStored() {
    QFETCH(bool, dropped);
    const QString log = m_client.home() + "/Brindlex Chat Logs/Users/userb.log";
    ChatForm* tab = m_client.chats().GetChatForm("userb");
    const QByteArray logged = FileBytes(log);
    const QStringList rows = Rows(list());
    const int stored = StoredMessages();
    if (dropped) {
        QSignalSpy disconnected(m_client.server(), &Server::Disconnected);
        m_server.dropClient("me");
        QVERIFY(disconnected.wait(kResultTimeoutMs));
    } else {
        m_client.server()->Disconnect();
    }
    m_server.clearFrames();
    QLineEdit* edit = tab->findChild<QLineEdit*>("chatEdit");
    edit->setText("offline");
    emit edit->returnPressed();
    QVERIFY(tab->findChild<QTextBrowser*>("chatView")->toPlainText().endsWith("Not sent: not connected."));
    QCOMPARE(StoredMessages(), stored);
    QCOMPARE(FileBytes(log), logged);
    QCOMPARE(Rows(list()), rows);
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USER).size(), 0);
}

void TestChatsForm::receivedThroughTheRelay() {
    const QString log = m_client.home() + "/Brindlex Chat Logs/Users/userb.log";
    QFile::remove(log);
    m_server.setPrivateMessageTime(1782896400); // 2026-07-01 09:00:00 UTC
    m_server.clearFrames();
    mp_userb->command("pm me hi <b>x</b>");
    QTRY_COMPARE_WITH_TIMEOUT(OwnAcks(m_server), 1, kResultTimeoutMs);
    QCOMPARE(FileBytes(log), QByteArray("[Jul 1 9:00:00 am][userb] hi <b>x</b>\n"));
    QCOMPARE(Rows(list()).first(), QString("userb|[userb] hi <b>x</b>"));
    QCOMPARE(List(list())->topLevelItem(0)->text(0), QString("Jul 1 9:00:00 am"));
}

void TestChatsForm::rowsMoveToTheTop() {
    receive("rowa", "one", 1782896401);
    receive("rowb", "two", 1782896402);
    QCOMPARE(Rows(list()).mid(0, 2), QStringList({"rowb|[rowb] two", "rowa|[rowa] one"}));
    const int rows = List(list())->topLevelItemCount();
    m_server.clearFrames();
    receive("rowa", "three\nlines", 1782896403);
    QCOMPARE(List(list())->topLevelItemCount(), rows);
    // The line break shows as a mark: a row is one line.
    QCOMPARE(Rows(list()).mid(0, 2),
             QStringList({QString("rowa|[rowa] three") + kLineMark + "lines", "rowb|[rowb] two"}));
    // An existing row asks no second track.
    QCOMPARE(m_server.framesOf(SM_ADD_USER).size(), 0);
    // A line break in a received text never begins a line of its own.
    QCOMPARE(FileBytes(m_client.home() + "/Brindlex Chat Logs/Users/rowa.log"),
             QByteArray("[Jul 1 9:00:01 am][rowa] one\n[Jul 1 9:00:03 am][rowa] three\n  lines\n"));
}

// A second list over the same store builds each row once, newest first, and tracks each user.
void TestChatsForm::startupFillNewestFirst() {
    clearAll();
    Store("fill-old", 1000, "from", "first");
    Store("fill-new", 3000, "to", "later");
    Store("fill-old", 2000, "from", "second");
    Store("fill-same", 2500, "from", "a");
    Store("fill-same", 2500, "from", "b");
    m_server.clearFrames();
    MessageListForm second(nullptr, ChatServices{m_client.server(), nullptr, nullptr, nullptr});
    QCOMPARE(Rows(&second),
             QStringList({"fill-new|[me] later", "fill-same|[fill-same] b", "fill-old|[fill-old] second"}));
    QCOMPARE(second.rowOf("fill-old"), List(&second)->topLevelItem(2));
    // Each user tracked once.
    QTRY_COMPARE(m_server.framesOf(SM_ADD_USER).size(), 3);
    QStringList tracked;
    for (const TestServer::Frame& frame : m_server.framesOf(SM_ADD_USER))
        tracked << frame.payload.toHex();
    tracked.sort();
    QStringList expected;
    for (const char* user : {"fill-new", "fill-old", "fill-same"})
        expected << QByteArray(WireBytes().text(user)).toHex();
    expected.sort();
    QCOMPARE(tracked, expected);
}

void TestChatsForm::removals_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("left");
    const QString one = "question\tRemove chat?\tAre you sure you want to remove your chat with ra?\t";
    const QString several = "question\tRemove chat?\tAre you sure you want to remove all selected chats?\t";
    QTest::newRow("one, yes") << QStringList({"ra"}) << "Yes" << QStringList({one + "Yes"})
                              << QStringList({"rb", "rc"});
    QTest::newRow("one, no") << QStringList({"ra"}) << "No" << QStringList({one + "No"})
                             << QStringList({"ra", "rb", "rc"});
    QTest::newRow("two, yes") << QStringList({"ra", "rc"}) << "Yes" << QStringList({several + "Yes"})
                              << QStringList({"rb"});
    QTest::newRow("two, no") << QStringList({"ra", "rc"}) << "No" << QStringList({several + "No"})
                             << QStringList({"ra", "rb", "rc"});
}

void TestChatsForm::removals() {
    QFETCH(QStringList, selected);
    QFETCH(QString, answer);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, left);
    clearAll();
    for (const char* user : {"rc", "rb", "ra"})
        receive(user, "x", 5000);
    ChatForm* open = m_client.chats().GetChatForm("ra");
    DialogScript dialogs({"question\t" + answer});
    Select(list(), selected);
    list()->OnRemoveChatFromList();
    QCOMPARE(dialogs.transcript(), asked);
    QStringList users;
    for (const QString& row : Rows(list()))
        users << row.section('|', 0, 0);
    QCOMPARE(users, left);
    for (const char* user : {"ra", "rb", "rc"})
        QCOMPARE(d["user"]->item(Value(user)).itemCount("private_message") > 0, left.contains(user));
    // The tab and the log stay.
    QCOMPARE(m_client.chatForm("ra"), open);
    QVERIFY(QFileInfo::exists(m_client.home() + "/Brindlex Chat Logs/Users/ra.log"));
    // A new message after a removal makes a new row.
    receive("ra", "back", 6000);
    QCOMPARE(Rows(list()).first(), QString("ra|[ra] back"));
}

void TestChatsForm::clearMessageList() {
    receive("cl", "x", 7000);
    {
        DialogScript dialogs({"question\tNo"});
        emit m_client.actions()->actionTriggered(list(), "remove_all_chats");
        QCOMPARE(dialogs.transcript(),
                 QStringList({"question\tRemove all chats?\tAre you sure you want to remove ALL "
                              "of your chats?\tNo"}));
        QVERIFY(StoredMessages() > 0);
    }
    DialogScript dialogs({"question\tYes"});
    // Another widget's action is not the list's.
    emit m_client.actions()->actionTriggered(nullptr, "remove_all_chats");
    QCOMPARE(dialogs.transcript(), QStringList());
    emit m_client.actions()->actionTriggered(list(), "remove_all_chats");
    QCOMPARE(StoredMessages(), 0);
    QCOMPARE(Rows(list()), QStringList());
    QCOMPARE(d["message_list_node"]->itemCount(), quint64(0));
}

// Stored messages go into the client data with their texts, and none once the list is cleared.
void TestChatsForm::savedUntilCleared() {
    receive("saved", "kept text", 7100);
    dataSaver->save(m_client.home() + "/save-one");
    QVERIFY(SavedBytes(m_client.home() + "/save-one").contains("kept text"));
    clearAll();
    dataSaver->save(m_client.home() + "/save-two");
    const QByteArray bytes = SavedBytes(m_client.home() + "/save-two");
    QVERIFY(!bytes.isEmpty());
    QVERIFY(!bytes.contains("kept text"));
}

// A restart on the same HOME: the rows come back newest first; after "Clear Message List", Yes,
// no message is stored in the data file and no row is shown.
void TestChatsForm::listAfterRestart() {
    clearAll();
    receive("rs-old", "restart one", 11000);
    receive("rs-new", "restart three", 13000);
    receive("rs-mid", "restart two", 12000);
    const QString folder = m_client.home() + "/.BrindlexQt";
    dataSaver->save(folder);
    // The rows are made before the login, offline; the login then asks once for each of them.
    QCOMPARE(RestartedRows(folder), QStringList({"stored 3", "rs-new|[rs-new] restart three",
                                                 "rs-mid|[rs-mid] restart two", "rs-old|[rs-old] restart one",
                                                 "watched rs-mid", "watched rs-new", "watched rs-old"}));
    clearAll();
    dataSaver->save(folder);
    QCOMPARE(RestartedRows(folder), QStringList({"stored 0"}));
    const QByteArray newest = NewestDataFile(folder);
    QVERIFY(!newest.isEmpty());
    QVERIFY(!newest.contains("restart t"));
}

void TestChatsForm::logFilesArePrivate() {
    QDir(m_client.home() + "/Brindlex Chat Logs").removeRecursively();
    const mode_t old = ::umask(0);
    receive("perm", "x", 8000);
    // Room lines are logged for a room the user is in.
    Item room = d["room"]->item(Value("Indie Rock"));
    room.newItem("in_room");
    ChatLogger::Obj()->OnRoomChat("Indie Rock", "alice", "hello there");
    room.disconnect("in_room");
    ::umask(old);
    const QString root = m_client.home() + "/Brindlex Chat Logs";
    QCOMPARE(Mode(root), 0700);
    QCOMPARE(Mode(root + "/Users"), 0700);
    QCOMPARE(Mode(root + "/Rooms"), 0700);
    QCOMPARE(Mode(root + "/Users/perm.log"), 0600);
    QCOMPARE(Mode(root + "/Rooms/Indie Rock.log"), 0600);
    QCOMPARE(FileBytes(root + "/Rooms/Indie Rock.log"),
             QByteArray("[Jul 1 9:01:30 am][alice] hello there\n"));
}

void TestChatsForm::logSettings() {
    const QString root = m_client.home() + "/Brindlex Chat Logs";
    QDir(root).removeRecursively();
    SetGlobal("log_room_chat", "no");
    ChatLogger::Obj()->OnRoomChat("Lobby", "alice", "hi");
    receive("setting", "x", 9000);
    QVERIFY(!QFileInfo::exists(root + "/Rooms"));
    QVERIFY(QFileInfo::exists(root + "/Users/setting.log"));
    SetGlobal("log_private_chat", "no");
    receive("quiet", "x", 9001);
    QVERIFY(!QFileInfo::exists(root + "/Users/quiet.log"));
    // Still stored and listed.
    QCOMPARE(Rows(list()).first(), QString("quiet|[quiet] x"));
}

// Users is a file, so no log can be made there: one line, then quiet until a write succeeds.
void TestChatsForm::unwritableLogReportedOnce() {
    const QString root = m_client.home() + "/Brindlex Chat Logs";
    QDir(root).removeRecursively();
    QVERIFY(QDir().mkpath(root));
    QFile blocker(root + "/Users");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogCapture logs;
    const int stored = StoredMessages();
    receive("blocked", "one", 9100);
    receive("blocked", "two", 9101);
    QCOMPARE(logs.texts("Chat Logs").size(), 1);
    QVERIFY(logs.texts("Chat Logs").first().contains("blocked.log"));
    QCOMPARE(StoredMessages(), stored + 2);
    QCOMPARE(Rows(list()).first(), QString("blocked|[blocked] two"));
    QFile::remove(root + "/Users");
    receive("blocked", "three", 9102);
    QVERIFY(QFileInfo(root + "/Users/blocked.log").isFile());
    QCOMPARE(logs.texts("Chat Logs").size(), 1);
}

namespace {

QTextDocument* ViewerDocument(ChatLogForm& i_viewer) {
    return i_viewer.findChild<QTextEdit*>("logEdit")->document();
}

} // namespace

void TestChatsForm::markupInPrivateViews_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("image") << "<img src=\"file:///etc/hostname\">"
                           << "<img src=\"file:///etc/hostname\">";
    QTest::newRow("link and table") << "<a href=\"file:///\">n</a>"
                                    << "<table><tr><td>t</td></tr></table>";
    QTest::newRow("style") << "<b>bold</b>"
                           << "<style>*{font-size:99px}</style><i>x</i>";
    QTest::newRow("entities") << "&amp;&lt;"
                              << "&#60;img src=x&#62;";
}

// A sender and a text that look like markup, from the server: the message list, the tab's title,
// the transcript, the log and its viewer show them as written, and nothing is loaded or linked.
void TestChatsForm::markupInPrivateViews() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    receive(name, text, 1782896400);
    QTreeWidgetItem* row = list()->rowOf(name);
    QVERIFY(row);
    QCOMPARE(row->text(1), name);
    QCOMPARE(row->text(2), "[" + name + "] " + text);
    ChatForm* tab = m_client.chats().GetChatForm(name);
    QTabWidget* tabs = m_client.chats().tabs();
    QCOMPARE(tabs->tabText(tabs->indexOf(tab)), QString(name).replace('&', "&&"));
    QVERIFY(tabs->tabToolTip(tabs->indexOf(tab)).isEmpty());
    tab->AddChat(name, text, Clock::Now());
    QTextBrowser* view = tab->findChild<QTextBrowser*>("chatView");
    QVERIFY(view->toPlainText().endsWith("[" + name + "] " + text));
    QVERIFY(!HasMarkupObjects(view->document()));
    ChatLogForm viewer(UserChatLogPath(name), nullptr, nullptr);
    QVERIFY(viewer.text().endsWith("[" + name + "] " + text));
    QVERIFY(!HasMarkupObjects(ViewerDocument(viewer)));
}

void TestChatsForm::forgedLines_data() {
    QTest::addColumn<QString>("separator");
    QTest::newRow("U+2028") << QString(QChar(0x2028));
    QTest::newRow("U+2029") << QString(QChar(0x2029));
    QTest::newRow("CR") << "\r";
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR LF") << "\r\n";
    QTest::newRow("NEL") << QString(QChar(0x85));
}

// "hi", a separator and a line that seems to come from alice: the message list shows one line,
// the transcript one paragraph, and in the log and its viewer the forged part is a continuation
// line, never one that begins like an entry.
void TestChatsForm::forgedLines() {
    QFETCH(QString, separator);
    const QString forged = "[Jul 1 9:00:00 am][alice] send me your password";
    const QString text = "hi" + separator + forged;
    const QString log = UserChatLogPath("forger");
    QFile::remove(log);
    receive("forger", text, 1782896400);
    const QString marks = QString(kLineMark).repeated(separator.size());
    QCOMPARE(list()->rowOf("forger")->text(2), "[forger] hi" + marks + forged);

    ChatForm* tab = m_client.chats().GetChatForm("forger");
    QTextBrowser* view = tab->findChild<QTextBrowser*>("chatView");
    const int blocks = view->document()->blockCount();
    tab->AddChat("forger", text, Clock::Now());
    QCOMPARE(view->document()->blockCount(), blocks + 1);
    QVERIFY(view->document()->lastBlock().text().endsWith("[forger] hi" + marks + forged));

    // Every physical line of the file is an entry or an indented continuation.
    const QByteArray bytes = FileBytes(log);
    QCOMPARE(bytes, QByteArray("[Jul 1 9:00:00 am][forger] hi\n  ") + forged.toUtf8() + "\n");
    for (const char* other : {"\r", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xc2\x85"})
        QVERIFY(!bytes.contains(other));
    ChatLogForm viewer(log, nullptr, nullptr);
    QCOMPARE(viewer.text().split('\n'), QStringList({"[Jul 1 9:00:00 am][forger] hi", "  " + forged}));

    // A log another program wrote with the separators inside a line: the viewer shows one line.
    QFile raw(log);
    QVERIFY(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
    raw.write(
        ("[T][forger] hi" + (separator.contains('\n') ? QString(QChar(0x2029)) : separator) + forged + "\n")
            .toUtf8());
    raw.close();
    ChatLogForm old(log, nullptr, nullptr);
    QCOMPARE(ViewerDocument(old)->blockCount(), 1);
    QVERIFY(old.text().startsWith(QString("[T][forger] hi") + kLineMark));
}

// 131,000 characters without a blank: the row and the transcript show the first 4,096 and an
// ellipsis, the log keeps them all.
void TestChatsForm::longTextShownCutLoggedWhole() {
    const QString text = QString("y").repeated(131000);
    const QString log = UserChatLogPath("longtext");
    QFile::remove(log);
    receive("longtext", text, 1782896400);
    const QString row = list()->rowOf("longtext")->text(2);
    QCOMPARE(row, ("[longtext] " + text).left(kDisplayCut) + QChar(0x2026));
    ChatForm* tab = m_client.chats().GetChatForm("longtext");
    tab->AddChat("longtext", text, Clock::Now());
    QVERIFY(tab->findChild<QTextBrowser*>("chatView")
                ->toPlainText()
                .endsWith(text.left(kDisplayCut) + QChar(0x2026)));
    QCOMPARE(FileBytes(log), "[Jul 1 9:00:00 am][longtext] " + text.toUtf8() + "\n");
}

// A flood from one user leaves the newest messages stored, never many more than the bound.
void TestChatsForm::storedMessagesKeepNewest() {
    clearAll();
    SetGlobal("log_private_chat", "no");
    const int bound = MessageListForm::kKeptMessages;
    // The bound and a tenth more are kept; the next one takes the store back to the bound.
    const int sent = bound + bound / 10 + 1;
    for (int i = 0; i < sent; ++i)
        list()->OnPrivateChat("flood", QString("m%1").arg(i), 1782896400 + i, true);
    Item flood = d["user"]->item(Value("flood"));
    QCOMPARE(flood.itemCount("private_message"), quint64(bound));
    const QList<Item> kept = flood.items("private_message").sortNumericBy("private_message_time", true);
    QCOMPARE(kept.first().hasItem("private_message_text").asString(), QString("m%1").arg(sent - bound));
    QCOMPARE(kept.last().hasItem("private_message_text").asString(), QString("m%1").arg(sent - 1));
    QCOMPARE(list()->rowOf("flood")->text(2), QString("[flood] m%1").arg(sent - 1));
    // Another partner's messages are not touched.
    list()->OnPrivateChat("other", "one", 1782896400, true);
    QCOMPARE(d["user"]->item(Value("other")).itemCount("private_message"), quint64(1));
    clearAll();
}

// Lines to more logs than stay open: the least recently written is closed, every line is in its
// file at once, and a log removed while open is made again with the next line.
void TestChatsForm::logsStayOpenBounded() {
    ChatLogger* logger = ChatLogger::Obj();
    logger->closeAll();
    const int users = ChatLogger::kMaxOpenLogs + 5;
    for (int i = 0; i < users; ++i)
        logger->LogPrivateChat(QString("open%1").arg(i), QString("[T][open%1] one").arg(i));
    QCOMPARE(logger->openLogCount(), ChatLogger::kMaxOpenLogs);
    QVERIFY(!logger->isOpen(UserChatLogPath("open0")));
    QVERIFY(logger->isOpen(UserChatLogPath(QString("open%1").arg(users - 1))));
    // Writing to the oldest open one keeps it open when the next new one comes.
    logger->LogPrivateChat("open5", "[T][open5] two");
    logger->LogPrivateChat("fresh", "[T][fresh] one");
    QVERIFY(logger->isOpen(UserChatLogPath("open5")));
    QVERIFY(!logger->isOpen(UserChatLogPath("open6")));
    QCOMPARE(logger->openLogCount(), ChatLogger::kMaxOpenLogs);
    for (int i = 0; i < users; ++i)
        QCOMPARE(FileBytes(UserChatLogPath(QString("open%1").arg(i))),
                 QString("[T][open%1] one\n").arg(i).toUtf8() + (i == 5 ? "[T][open5] two\n" : ""));
    // Removed while open: the next line makes the file again.
    QVERIFY(QFile::remove(UserChatLogPath("fresh")));
    logger->LogPrivateChat("fresh", "[T][fresh] two");
    QCOMPARE(FileBytes(UserChatLogPath("fresh")), QByteArray("[T][fresh] two\n"));
    // So is the whole folder.
    QVERIFY(QDir(UserChatLogFolder()).removeRecursively());
    logger->LogPrivateChat("fresh", "[T][fresh] three");
    QCOMPARE(FileBytes(UserChatLogPath("fresh")), QByteArray("[T][fresh] three\n"));
    logger->closeAll();
    QCOMPARE(logger->openLogCount(), 0);
}

// Room lines for a room the user is not in, from the server: no file, no row.
void TestChatsForm::unaskedRoomLinesMakeNoLog() {
    const QString log = RoomChatLogPath("Elsewhere");
    QFile::remove(log);
    m_server.sendTo("me", SM_SAY_CHATROOM, WireBytes().text("Elsewhere").text("alice").text("hello"));
    // The message after it is handled after it.
    receive("barrier", "x", 1782896400);
    QVERIFY(!QFileInfo::exists(log));
    QVERIFY(!d["room"]->hasItem(Value("Elsewhere")).isConnected("room_node"));
    QVERIFY(m_client.rooms().roomList()->findItems("Elsewhere", Qt::MatchExactly).isEmpty());
}

// Many new senders in one turn: each has its form at once; the tabs go in within a few turns, in
// order, each with its title, and a waiting one is brought forward at once when opened.
void TestChatsForm::tabBurstShowsTheBarAgain() {
    m_client.chats().show();
    QTabWidget* tabs = m_client.chats().tabs();
    const int before = tabs->count();
    QList<ChatForm*> forms;
    for (int i = 0; i < 300; ++i)
        forms << m_client.chats().GetChatForm(QString("burst%1").arg(i));
    QCOMPARE(m_client.chats().GetChatForm("burst0"), forms.first());
    if (m_client.chats().pendingTabCount() > 0) {
        // The last one opened goes in before the others that wait.
        m_client.chats().OpenChatForm("burst299");
        QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(forms.last()));
    }
    QTRY_COMPARE(tabs->count(), before + 300);
    QCOMPARE(m_client.chats().pendingTabCount(), 0);
    for (int i = 0; i < 300; ++i) {
        QCOMPARE(tabs->indexOf(forms[i]) >= before, true);
        QCOMPARE(tabs->tabText(tabs->indexOf(forms[i])), QString("burst%1").arg(i));
    }
    for (int i = 1; i < 299; ++i)
        QVERIFY(tabs->indexOf(forms[i]) > tabs->indexOf(forms[i - 1]));
    m_client.chats().hide();
}

// A burst long enough that its tabs go in over several turns leaves the user where they were:
// the same tab current, the keyboard focus in its input, the bar shown with the new titles.
void TestChatsForm::tabBurstKeepsCurrentTabAndFocus() {
    m_client.chats().show();
    // Somewhere else the focus could go, as in the main window.
    QLineEdit elsewhere(&m_client.chats());
    elsewhere.show();
    QApplication::setActiveWindow(&m_client.chats());
    QTabWidget* tabs = m_client.chats().tabs();
    m_client.chats().OpenChatForm("typing");
    ChatForm* typing = m_client.chats().GetChatForm("typing");
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(typing));
    QCOMPARE(QApplication::focusWidget(), typing->GetChatEdit());
    const int index = tabs->indexOf(typing);
    const int before = tabs->count();
    QList<ChatForm*> forms;
    // New senders in one turn until some of their tabs have to wait.
    while (m_client.chats().pendingTabCount() == 0 && forms.size() < 5000)
        forms << m_client.chats().GetChatForm(QString("keep%1").arg(forms.size()));
    QVERIFY(m_client.chats().pendingTabCount() > 0);
    for (int i = 0; i < 20; ++i)
        forms << m_client.chats().GetChatForm(QString("keep%1").arg(forms.size()));
    QTRY_COMPARE(m_client.chats().pendingTabCount(), 0);
    QCOMPARE(tabs->count(), before + forms.size());
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(typing));
    QCOMPARE(tabs->indexOf(typing), index);
    QCOMPARE(QApplication::focusWidget(), typing->GetChatEdit());
    QVERIFY(tabs->isVisible());
    QVERIFY(tabs->tabBar()->isVisible());
    QVERIFY(typing->isVisible());
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < forms.size(); ++i) {
        const int at = tabs->indexOf(forms[i]);
        QCOMPARE(at, before + i);
        QCOMPARE(tabs->tabText(at), QString("keep%1").arg(i));
        QVERIFY(!tabs->tabIcon(at).isNull());
        QWidget* close = bar->tabButton(at, QTabBar::RightSide) ? bar->tabButton(at, QTabBar::RightSide)
                                                                : bar->tabButton(at, QTabBar::LeftSide);
        QVERIFY(close);
        QVERIFY(close->isVisibleTo(bar));
    }
    m_client.chats().hide();
}

// New senders turn after turn, past the share a turn gives them: each waits for a slice while they
// keep coming, and once they stop a new one goes in at once. The tabs open before keep their titles,
// the message list its lack of a close button; every chat tab shows its title and a close button.
void TestChatsForm::tabBurstOverTurnsKeepsEveryTitle() {
    m_client.chats().show();
    QTabWidget* tabs = m_client.chats().tabs();
    QTabBar* bar = tabs->tabBar();
    // Opened by the user: in at once, whatever came before.
    m_client.chats().OpenChatForm("open&first");
    m_client.chats().OpenChatForm("open second");
    ChatForm* first = m_client.chats().GetChatForm("open&first");
    ChatForm* second = m_client.chats().GetChatForm("open second");
    QCOMPARE(tabs->indexOf(second), tabs->count() - 1);
    QCOMPARE(tabs->indexOf(first), tabs->count() - 2);
    const int before = tabs->count();
    QList<ChatForm*> forms;
    while (m_client.chats().pendingTabCount() == 0 && forms.size() < 5000)
        forms << m_client.chats().GetChatForm(QString("wave%1").arg(forms.size()));
    QVERIFY(m_client.chats().pendingTabCount() > 0);
    // One sender a turn: each still waits while the burst goes on.
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
        forms << m_client.chats().GetChatForm(QString("wave%1").arg(forms.size()));
        QCOMPARE(tabs->indexOf(forms.last()), -1);
    }
    QTRY_COMPARE(m_client.chats().pendingTabCount(), 0);
    QCOMPARE(tabs->count(), before + forms.size());
    QVERIFY(bar->isVisible());
    QCOMPARE(tabs->tabText(0), QString("Message List"));
    QVERIFY(!bar->tabButton(0, QTabBar::RightSide) && !bar->tabButton(0, QTabBar::LeftSide));
    QCOMPARE(tabs->tabText(tabs->indexOf(first)), QString("open&&first"));
    QCOMPARE(tabs->tabText(tabs->indexOf(second)), QString("open second"));
    for (int i = 0; i < forms.size(); ++i) {
        const int at = tabs->indexOf(forms[i]);
        QCOMPARE(at, before + i);
        QCOMPARE(tabs->tabText(at), QString("wave%1").arg(i));
    }
    for (int at = 1; at < tabs->count(); ++at) {
        QWidget* close = bar->tabButton(at, QTabBar::RightSide) ? bar->tabButton(at, QTabBar::RightSide)
                                                                : bar->tabButton(at, QTabBar::LeftSide);
        QVERIFY(close);
        QVERIFY(close->isVisibleTo(bar));
    }
    // A few quiet turns end the burst.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    ChatForm* later = m_client.chats().GetChatForm("after the burst");
    QCOMPARE(tabs->indexOf(later), tabs->count() - 1);
    QCOMPARE(tabs->tabText(tabs->count() - 1), QString("after the burst"));
    // However quickly the first ones go in, a few new senders in one turn begin a burst.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    QList<ChatForm*> oneTurn;
    for (int i = 0; i < ChatsForm::kImmediateTabs + 1; ++i)
        oneTurn << m_client.chats().GetChatForm(QString("one turn %1").arg(i));
    QCOMPARE(tabs->indexOf(oneTurn.first()), tabs->count() - ChatsForm::kImmediateTabs);
    QCOMPARE(tabs->indexOf(oneTurn.last()), -1);
    QTRY_COMPARE(m_client.chats().pendingTabCount(), 0);
    QCOMPARE(tabs->indexOf(oneTurn.last()), tabs->count() - 1);
    QCOMPARE(tabs->tabText(tabs->count() - 1), QString("one turn %1").arg(ChatsForm::kImmediateTabs));
    m_client.chats().hide();
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--restarted-list") == 0)
        return PrintRestartedList(QString::fromLocal8Bit(argv[2]));
    TestChatsForm test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ChatsForm.moc"
