// The private chat tab over the real server connection, against a brokering TestServer with a
// harness process "userb" as the other side: the replay of the stored conversation, the away
// lines, the empty-share warning, sending and what a logged-out send says, the chat log viewer,
// the menu, the events of a shown tab and the tab's teardown.
#include "server/MessageCodes.h"
#include "store/Clock.h"
#include "store/GlobalSettings.h"
#include "store/LogFileName.h"
#include "support/ChatClient.h"
#include "support/HarnessProcess.h"
#include "support/ScriptedClock.h"
#include "support/TemporaryHome.h"

#include "support/WireBytes.h"
#include "views/chat/ChatLogForm.h"
#include <QTemporaryDir>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// An empty view gives a list of one empty string, not an empty list, because split() keeps empty
// parts. sending() compares against exactly that.
QStringList Transcript(ChatForm* ip_tab) {
    return ip_tab->findChild<QTextBrowser*>("chatView")->toPlainText().split('\n');
}

QString Html(ChatForm* ip_tab) {
    return ip_tab->findChild<QTextBrowser*>("chatView")->toHtml();
}

// Must match what the per_message_short mode set in init() shows: the hour is not padded, so five
// past nine gives "[9:05:07]".
QString At(const QDateTime& i_time) {
    return "[" + i_time.toString("h:mm:ss") + "]";
}

// The time is in seconds since the epoch and is the one thing here that tells the replay its
// order, so messages may be stored in any sequence. The direction is stored as given, which lets a
// test pass a word that is neither "from" nor "to".
void Store(const QString& i_user, qint64 i_time, const QString& i_direction, const QString& i_text) {
    Item message = d["private_message"]->newItem();
    message += d["private_message_time"]->item(Value(static_cast<long long>(i_time)));
    message += d["private_message_text"]->item(Value(i_text));
    message += d["private_message_direction"]->item(Value(i_direction));
    message += d["user"]->item(Value(i_user));
}

} // namespace

// One server, one client and one harness process serve the whole run. init() itself only closes
// the chats and resets the clock and the timestamp mode, so items a test stores can still be there
// for the next one. For that reason the tests that call Store() each use a user name of their own,
// while the tests about live traffic share "userb".
class TestChatForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void replayOldestFirst();
    void awayLines();
    void emptyShareWarningFirst();
    void sending();
    void loggedOutSend();
    void chatLogViewer_data();
    void chatLogViewer();
    void chatLogItemFollowedOnlyWhileAlive();
    void menuAndLinks();
    void shownTabClearsItsEvents();
    void closingRemovesTheWidgetItem();

private:
    ScriptedClock m_clock;
    TestServer m_server;
    ChatClient m_client;
    QTemporaryDir m_harnessHome;
    // Declared last, so it is destroyed first, before the temporary directory it was started with
    // is removed.
    std::unique_ptr<HarnessProcess> mp_userb;
};

void TestChatForm::initTestCase() {
    // Installed before the client starts, so that starting and logging in already read the
    // scripted time.
    Clock::Install(&m_clock);
    m_server.setBrokering(true);
    QVERIFY(m_server.listen());
    // The login reply has to be in place before the first logIn(), which waits on it. The harness
    // process logs in to the same server later.
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    QCOMPARE(m_client.start(&m_server), QString());
    SetGlobal("show_event_buttons", "yes");
    QCOMPARE(m_client.logIn(), QString());
    mp_userb.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
    QVERIFY2(mp_userb->start(m_harnessHome.path()), qPrintable(mp_userb->standardError()));
    // The order matters: name, password and port must be set before the closing "connect" uses
    // them. The port is read from the running server because it is known only after listen(). UPnP
    // and NAT-PMP are switched off so that the process asks no router for a port mapping.
    for (const QString& line : {QString("set use_upnp no"), QString("set use_natpmp no"),
                                QString("set username userb"), QString("set password pw-userb"),
                                "set server_port " + QString::number(m_server.port()), QString("connect")})
        mp_userb->command(line);
    // A negative result means the line never came. Without this wait, sending() could run before
    // the other side is there to receive anything.
    QVERIFY(mp_userb->waitForLine("signal Server.Connected") >= 0);
}

void TestChatForm::cleanupTestCase() {
    // The pointer is still null if a check in initTestCase() failed before the process was
    // created.
    if (mp_userb)
        QVERIFY(mp_userb->finish());
    m_client.stop();
    // Takes out the pointer to m_clock before the fixture that owns the clock is destroyed.
    Clock::Install(nullptr);
}

void TestChatForm::init() {
    m_client.closeChats();
    // QTest calls init() before each test and each data row, so every one starts at 9:05:07 and
    // lines stamped with Clock::Now() can be compared exactly.
    m_clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7)));
    SetGlobal("chat_timestamps", "per_message_short");
}

void TestChatForm::replayOldestFirst() {
    const QDateTime first(QDate(2026, 1, 2), QTime(8, 1, 2));
    // Stored out of order, at 60, 0 and 120 seconds, so a replay in order of creation would fail.
    // The directions are varied too: "from" shows the other user's name, while "to" and the
    // unknown "odd" both show the own name.
    Store("replayed", first.toSecsSinceEpoch() + 60, "to", "second <b>");
    Store("replayed", first.toSecsSinceEpoch(), "from", "first");
    Store("replayed", first.toSecsSinceEpoch() + 120, "odd", "third");
    // A message without a time is not shown.
    Item untimed = d["private_message"]->newItem();
    untimed += d["private_message_text"]->item("untimed");
    untimed += d["user"]->item("replayed");
    ChatForm* tab = m_client.chats().GetChatForm("replayed");
    QCOMPARE(Transcript(tab),
             QStringList({At(first) + "[replayed] first", At(first.addSecs(60)) + "[me] second <b>",
                          At(first.addSecs(120)) + "[me] third"}));
    // Qt writes bold text as this weight when it exports HTML, and own messages are the bold ones.
    QVERIFY(Html(tab).contains("font-weight:600"));
    // A view left with its updates off would still hold the right text but never paint it, which
    // the transcript check cannot notice.
    QVERIFY(tab->findChild<QTextBrowser*>("chatView")->updatesEnabled());
    // A second request finds the same tab.
    QCOMPARE(m_client.chats().GetChatForm("replayed"), tab);
}

void TestChatForm::awayLines() {
    // Set before the tab exists, so the away state has to be found on opening and shown ahead of
    // the replayed message.
    d["user"]->item("sleepy").newItem("is_away");
    Store("sleepy", 1000, "from", "old");
    ChatForm* tab = m_client.chats().GetChatForm("sleepy");
    QCOMPARE(Transcript(tab).first(), QString("* sleepy is away."));
    QCOMPARE(Transcript(tab).size(), 2);
    // Now the tab is open and must follow the changes itself: removing the item adds the
    // "available" line and creating it again adds the "away" line, both after the first two lines.
    d["user"]->item("sleepy").disconnect("is_away");
    d["user"]->item("sleepy").newItem("is_away");
    QCOMPARE(Transcript(tab).mid(2), QStringList({"* sleepy is available.", "* sleepy is away."}));
    QVERIFY(Html(tab).contains(
        KeyedValues::Peek("color_setting", "color_setting_value", "chat_status").asString()));
}

void TestChatForm::emptyShareWarningFirst() {
    d["user"]->item("leech") += d["sent_empty_share_warning_message"]->item("Please share something");
    Store("leech", 1000, "from", "hi");
    ChatForm* tab = m_client.chats().GetChatForm("leech");
    // The warning carries the present time, yet stands above a message stored for 1970: it is
    // placed first, not sorted by time.
    QCOMPARE(Transcript(tab).first(), At(Clock::Now()) + "[me] Please share something");
}

void TestChatForm::sending() {
    ChatForm* tab = m_client.chats().GetChatForm("userb");
    QLineEdit* edit = tab->findChild<QLineEdit*>("chatEdit");
    m_server.clearFrames();
    edit->setText("");
    // The signal is emitted directly, so the tab needs neither to be shown nor to have the focus.
    emit edit->returnPressed();
    // The empty Return showed nothing.
    QCOMPARE(Transcript(tab), QStringList{QString()});
    // A lone space counts as a message, unlike the empty text above; "/me x" is shown in the
    // action form; the last text must appear with its ampersand and tag intact. The field is
    // emptied after each one.
    for (const QString& text : {QString(" "), QString("/me x"), QString("hello & <b>")}) {
        edit->setText(text);
        emit edit->returnPressed();
        QCOMPARE(edit->text(), QString());
    }
    const QStringList shown = Transcript(tab);
    QCOMPARE(shown.size(), 3);
    // Joined into one string, so that a mismatch prints the three lines together and not just the
    // first that differs.
    QCOMPARE(
        shown.mid(shown.size() - 3).join('|'),
        QStringList({At(Clock::Now()) + "[me] ", "* me x", At(Clock::Now()) + "[me] hello & <b>"}).join('|'));
    // The frames travel over a real connection, so their arrival has to be waited for. The index
    // starts at 0 because clearFrames() ran before the first Return.
    QTRY_COMPARE(m_server.framesOf(SM_MESSAGE_USER).size(), 3);
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USER).at(0).payload,
             QByteArray(WireBytes().text("userb").text(" ")));
    // The action goes out as typed, with its "/me"; only the display differs.
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USER).at(1).payload,
             QByteArray(WireBytes().text("userb").text("/me x")));
    // The other side receives it.
    QTRY_VERIFY_WITH_TIMEOUT(
        !mp_userb->linesStartingWith("signal Server.PrivateChat me hello & <b>").isEmpty(), kResultTimeoutMs);
    // Line breaks go out as spaces.
    QVERIFY(m_client.server()->SendPrivateChat("userb", "a\r\nb"));
    QTRY_COMPARE(m_server.framesOf(SM_MESSAGE_USER).size(), 4);
    // Each of the two characters becomes a space of its own, so "a\r\nb" arrives as "a", two
    // spaces, "b".
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USER).at(3).payload,
             QByteArray(WireBytes().text("userb").text("a  b")));
}

void TestChatForm::loggedOutSend() {
    ChatForm* tab = m_client.chats().GetChatForm("userb");
    m_client.server()->Disconnect();
    m_server.clearFrames();
    QLineEdit* edit = tab->findChild<QLineEdit*>("chatEdit");
    edit->setText("offline");
    emit edit->returnPressed();
    // The unsent text is still shown, followed by the reason. Only the last two lines are
    // compared, because this tab may hold earlier ones.
    QCOMPARE(Transcript(tab).mid(Transcript(tab).size() - 2),
             QStringList({At(Clock::Now()) + "[me] offline", "* Not sent: not connected."}));
    // Logging in again gives a held-back message its chance to go out, and leaves the client
    // connected for the tests that follow.
    QCOMPARE(m_client.logIn(), QString());
    // The room list request marks the end of the wait: a message sent on login would reach the
    // server before it, so once it has arrived a count of zero is conclusive.
    m_client.server()->GetRoomList();
    QVERIFY(m_server.waitForCode(SM_ROOM_LIST));
    QCOMPARE(m_server.framesOf(SM_MESSAGE_USER).size(), 0);
}

void TestChatForm::chatLogViewer_data() {
    QTest::addColumn<QString>("user");
    QTest::newRow("plain") << "logged";
    QTest::newRow("slash") << "a/b";
    // Used as a file name unchanged, this would lead out of the log folder; the row above would
    // lead into a subfolder.
    QTest::newRow("dots") << "../x";
}

void TestChatForm::chatLogViewer() {
    QFETCH(QString, user);
    const QString folder = m_client.home() + "/Brindlex Chat Logs/Users";
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/" + SafeLogName(user) + ".log";
    QFile log(path);
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("  line one  \nline two\n");
    log.close();
    ChatForm* tab = m_client.chats().GetChatForm(user);
    // The count before opening is also the index the next appended tab gets, which is how the
    // viewer is found below.
    const int tabs = m_client.chats().tabs()->count();
    // A request for no tab, and another action on this tab, must both be ignored.
    tab->onActionTriggered(nullptr, "user_chat_log");
    tab->onActionTriggered(tab, "other_action");
    QCOMPARE(m_client.chats().tabs()->count(), tabs);
    // Triggered twice, yet the count grows by one: the second request goes to the viewer already
    // open.
    emit m_client.actions()->actionTriggered(tab, "user_chat_log");
    emit m_client.actions()->actionTriggered(tab, "user_chat_log");
    QCOMPARE(m_client.chats().tabs()->count(), tabs + 1);
    ChatLogForm* viewer = qobject_cast<ChatLogForm*>(m_client.chats().tabs()->widget(tabs));
    QVERIFY(viewer);
    QCOMPARE(QFileInfo(viewer->path()).absolutePath(), QFileInfo(folder).absoluteFilePath());
    QCOMPARE(viewer->path(), path);
    // Only the ends of lines are trimmed: leading spaces mark a continuation.
    QCOMPARE(viewer->text(), QString("  line one\nline two"));
    QCOMPARE(m_client.chats().tabs()->currentWidget(), viewer);
    // The title is the user's name as it is, not the changed form used for the file: "a/b" stays
    // "a/b".
    QCOMPARE(m_client.chats().tabs()->tabText(tabs), user);
    // Closed, its item goes; the next request opens a new one.
    delete viewer;
    QVERIFY(d["user"]->item(Value(user)).hasItem("chat_log_form").isNull());
    emit m_client.actions()->actionTriggered(tab, "user_chat_log");
    QCOMPARE(m_client.chats().tabs()->count(), tabs + 1);
}

// An item whose viewer is gone leads nowhere: a new viewer opens.
void TestChatForm::chatLogItemFollowedOnlyWhileAlive() {
    ChatForm* tab = m_client.chats().GetChatForm("stale");
    // A live widget that is no ChatLogForm. As it stays on the stack, the new viewer cannot be
    // given the same address, so the final comparison cannot succeed by chance.
    QWidget gone;
    d["user"]->item("stale") += d["chat_log_form"]->newItem(Value(&gone));
    const int tabs = m_client.chats().tabs()->count();
    tab->onActionTriggered(tab, "user_chat_log");
    QCOMPARE(m_client.chats().tabs()->count(), tabs + 1);
    ChatLogForm* viewer = qobject_cast<ChatLogForm*>(m_client.chats().tabs()->widget(tabs));
    QVERIFY(viewer);
    QCOMPARE(ChatLogForm::FromItem(d["user"]->item("stale").hasItem("chat_log_form")), viewer);
    // No log was written for this user, and the viewer opens empty instead of failing.
    QCOMPARE(viewer->text(), QString());
}

void TestChatForm::menuAndLinks() {
    ChatForm* tab = m_client.chats().GetChatForm("userb");
    QStringList entries;
    // Queued before the menu opens, because the request below returns only after the menu has
    // closed. The timer fires inside the menu's own event loop, notes the entries and closes it.
    // If no menu is up, the list stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&] {
        if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                entries << (action->isSeparator() ? QString("-") : action->text());
            menu->close();
        }
    });
    tab->OnContextMenuRequested(QPoint(5, 5));
    // The per-user menu of the chat's user, and nothing before it.
    QCOMPARE(entries,
             QStringList({"Message user", "Add user to list", "Browse user's files", "Upload to user",
                          "Get User Info", "Add user note", "Alert when user goes online", "-",
                          "Unshare files from user", "Ignore user"}));

    tab->OnURLClicked(QUrl("https://x.y/?a=1&b=2"));
    QCOMPARE(m_client.opener().opened().last(), QUrl("https://x.y/?a=1&b=2"));
}

void TestChatForm::shownTabClearsItsEvents() {
    // Opened as the user opens it: its tab is in at once, whatever came before in this turn.
    m_client.chats().OpenChatForm("userb");
    ChatForm* tab = m_client.chats().GetChatForm("userb");
    // Another tab is made current first, so that the event arrives while the chat is hidden and
    // has a button to clear.
    m_client.chats().tabs()->addTab(new QWidget, "other");
    m_client.chats().tabs()->setCurrentIndex(m_client.chats().tabs()->count() - 1);
    m_client.chats().show();
    m_client.events()->AddEvent("userb", ":/icons/chat_icon", tab->GetChatEdit(), "[userb] hi",
                                "private_chat", false);
    auto buttons = [&] {
        int count = 0;
        for (QAction* action : m_client.events()->actions())
            count += action->text() == "userb";
        return count;
    };
    QCOMPARE(buttons(), 1);
    m_client.chats().tabs()->setCurrentWidget(tab);
    // Waited for, since the button may go only in a later turn of the event loop.
    QTRY_COMPARE(buttons(), 0);
}

void TestChatForm::closingRemovesTheWidgetItem() {
    Store("closing", 1000, "from", "kept");
    ChatForm* tab = m_client.chats().GetChatForm("closing");
    QVERIFY(d["user"]->item("closing").hasItem("user_chat_widget").isNotNull());
    delete tab;
    QVERIFY(d["user"]->item("closing").hasItem("user_chat_widget").isNull());
    QVERIFY(!m_client.chatForm("closing"));
    ChatForm* again = m_client.chats().GetChatForm("closing");
    QVERIFY(again);
    // One line, not two: reopening replays the stored message once.
    QCOMPARE(Transcript(again).size(), 1);
    // Only the end is compared, because the clock time shown for second 1000 depends on the local
    // time zone.
    QVERIFY(Transcript(again).first().endsWith("[closing] kept"));
}

QTEST_MAIN(TestChatForm)
#include "tst_ChatForm.moc"
