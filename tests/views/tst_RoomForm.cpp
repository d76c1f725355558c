// The room tab and its user list over the real server connection, against a brokering TestServer
// with a harness process "userb" in the same rooms: the join answer's rows, their cells, fonts and
// order, users joining and leaving, the room's lines, filter and alert, sending, the connection
// lines, leaving and closing, the toolbar actions and the clicks. One client per process, so the
// functions run in order on one login.
#include "server/MessageCodes.h"
#include "server/ServerStoreWrites.h"
#include "store/Clock.h"
#include "store/GlobalSettings.h"
#include "support/ChatClient.h"
#include "support/HarnessProcess.h"
#include "support/ScriptedClock.h"
#include "support/TemporaryHome.h"

#include "support/WireBytes.h"
#include "views/chat/ChatFilter.h"
#include "views/chat/QRoomUserListItemWidget.h"
#include "views/users/UserNoteDialog.h"
#include <QTemporaryDir>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWidgetAction>

namespace {

// QIcon has no comparison of its own, so icons are rendered at one fixed size and compared by
// pixels. A picture that cannot be loaded gives a null image, and two null images are equal, so a
// test that relies on a resource has to check first that it loads.
QImage Picture(const QIcon& i_icon) {
    return i_icon.pixmap(16, 11).toImage();
}

// Splitting an empty view gives one empty string, so last() has an element to return even before
// the first line has arrived.
QString LastLine(RoomForm* ip_tab) {
    return ip_tab->findChild<QTextBrowser*>("chatView")->toPlainText().split('\n').last();
}

// An empty view counts as one empty line here, so callers compare the size before and after
// instead of expecting an absolute count.
QStringList Transcript(RoomForm* ip_tab) {
    return ip_tab->findChild<QTextBrowser*>("chatView")->toPlainText().split('\n');
}

QTreeWidget* List(RoomForm* ip_tab) {
    return ip_tab->findChild<QTreeWidget*>("userList");
}

// Searches column 2, the name, for the whole text. The row returned belongs to the tree and is
// gone once the user leaves or the list is rebuilt, so fetch it again after such a step.
QTreeWidgetItem* Row(RoomForm* ip_tab, const QString& i_user) {
    const QList<QTreeWidgetItem*> rows = List(ip_tab)->findItems(i_user, Qt::MatchExactly, 2);
    return rows.isEmpty() ? nullptr : rows.first();
}

// The names come in display order, so one comparison checks membership, sorting and duplicates
// together.
QStringList Names(RoomForm* ip_tab) {
    QStringList names;
    for (int i = 0; i < List(ip_tab)->topLevelItemCount(); ++i)
        names << List(ip_tab)->topLevelItem(i)->text(2);
    return names;
}

// A row as the user sees it: name, files, speed and the name's weight and underline.
QStringList Cells(RoomForm* ip_tab) {
    QStringList cells;
    for (int i = 0; i < List(ip_tab)->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = List(ip_tab)->topLevelItem(i);
        const QFont font = row->font(2);
        // The weight and the underline mark run together at the end: userb with 1,234 files, 1.5
        // K/s, normal weight and an underline reads "userb|1,234|1.5|50_".
        cells << QString("%1|%2|%3|%4%5")
                     .arg(row->text(2), row->text(4), row->text(5))
                     .arg(font.weight())
                     .arg(font.underline() ? "_" : "");
    }
    return cells;
}

// Reads the count in the store, not the rows of the widget. The two need not change at the same
// moment, so the tests wait for each of them separately.
QString UserCount(const QString& i_room) {
    return d["room"]->item(Value(i_room)).hasItem("user_count").asString();
}

// The installed clock stands still until it is advanced, so the time built here equals the one in
// a line written earlier in the same function.
QString Now() {
    return Clock::Now().toString("h:mm:ss");
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and that order matters:
// joinAnswerRows opens the "Lobby" tab that most functions fetch, and roomsDifferingInCase opens
// "lobby", which stays until closeSendsOneLeave. Moving a function can take its tab away.
class TestRoomForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void joinAnswerRows();
    void usersJoinAndLeave();
    void ownerAndOperators();
    void flagsAndCat();
    void linesFromTheRoom();
    void filteredLines();
    void activityAlert();
    void sendingOwnLine();
    void roomsDifferingInCase();
    void sortByColumns();
    void burstMatchesOneByOne_data();
    void burstMatchesOneByOne();
    void toolbarTexts();
    void roleHiddenActions();
    void clicksReachThePages();
    void dropAndLogin();
    void closeSendsOneLeave();
    void leaveAnswerClosesWithoutLeave();
    void loggedOutReturnAndClose();

private:
    RoomForm* enter(const QString& i_room);
    // The harness's commands so far have run, and the server has passed on what they sent.
    void syncHarness(const QString& i_tag);
    // The tab has handled every server message sent so far: a marker line comes back.
    void barrier(RoomForm* ip_tab);
    QStringList visibleActions(RoomForm* ip_tab);

    // Members are destroyed in reverse order: the harness process goes before its home directory,
    // and the client before the server and the clock it runs on.
    ScriptedClock m_clock;
    TestServer m_server;
    ChatClient m_client;
    QTemporaryDir m_harnessHome;
    std::unique_ptr<HarnessProcess> mp_userb;
    // Counts on through all functions, so each marker text is new and an older marker line cannot
    // satisfy a later wait.
    int m_markers = 0;
};

void TestRoomForm::initTestCase() {
    // The clock goes in before the server and the client start, so that the times they take are
    // the scripted ones, beginning at 9:05:07.
    Clock::Install(&m_clock);
    m_clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7)));
    m_server.setBrokering(true);
    QVERIFY(m_server.listen());
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    // The first figure is the speed in bytes and the third the number of files. joinAnswerRows
    // finds them again as 1536 / 1024 = 1.5 K/s and as "1,234". The zeros of "me" come out as
    // empty cells.
    m_server.setUserStats("userb", 1536, 0, 1234, 5);
    m_server.setUserCountry("userb", "de");
    m_server.setUserStats("me", 0, 0, 0, 0);
    m_server.setUserCountry("me", "");
    QCOMPARE(m_client.start(&m_server), QString());
    SetGlobal("show_event_buttons", "yes");
    QCOMPARE(m_client.logIn(), QString());

    mp_userb.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
    QVERIFY2(mp_userb->start(m_harnessHome.path()), qPrintable(mp_userb->standardError()));
    // The settings have to reach the harness before "connect", which comes last for that reason.
    // The port is known only because listen() has already succeeded.
    for (const QString& line : {QString("set use_upnp no"), QString("set use_natpmp no"),
                                QString("set username userb"), QString("set password pw-userb"),
                                "set server_port " + QString::number(m_server.port()), QString("connect")})
        mp_userb->command(line);
    QVERIFY(mp_userb->waitForLine("signal Server.Connected") >= 0);
    // userb enters the room before the own client does, so the first join answer already lists two
    // users. The member check below makes sure the server has recorded it.
    mp_userb->command("join Lobby");
    syncHarness("joined");
    QTRY_COMPARE(m_server.roomMembers("Lobby"), QStringList({"userb"}));
}

void TestRoomForm::cleanupTestCase() {
    if (mp_userb)
        QVERIFY(mp_userb->finish());
    // Quitting with tabs open: the shutdown flag, the services, then the tabs.
    QVERIFY(m_client.roomTabs()->count() > 0);
    // The client is stopped while the scripted clock is still installed, so its shutdown runs on
    // the same time as the tests. The clock is taken out afterwards, before the member it points
    // to is destroyed.
    m_client.stop();
    Clock::Install(nullptr);
}

RoomForm* TestRoomForm::enter(const QString& i_room) {
    // The tab appears when the server's answer has been handled, not when the call returns. The
    // wait keeps the event loop running so that the answer can come in.
    m_client.server()->EnterRoom(i_room, false);
    // A null tab fails the caller.
    (void)QTest::qWaitFor([&] { return m_client.roomTab(i_room) != nullptr; }, kResultTimeoutMs);
    return m_client.roomTab(i_room);
}

void TestRoomForm::syncHarness(const QString& i_tag) {
    QVERIFY(mp_userb->sync(i_tag));
}

// Messages on one connection arrive in order, so once the marker is the last line, whatever the
// server sent before it has been handled. Use it where the expected result is that nothing
// changes. It covers what the server has already sent, not a harness command still on its way, and
// it adds one line to the tab's transcript.
void TestRoomForm::barrier(RoomForm* ip_tab) {
    const QString marker = "marker " + QString::number(++m_markers);
    m_server.sendTo("me", SM_SAY_CHATROOM, WireBytes().text(ip_tab->room()).text("server").text(marker));
    QTRY_VERIFY_WITH_TIMEOUT(LastLine(ip_tab).endsWith(marker), kResultTimeoutMs);
}

void TestRoomForm::joinAnswerRows() {
    RoomForm* tab = enter("Lobby");
    QVERIFY(tab);
    QCOMPARE(m_client.roomTabs()->tabText(0), QString("Lobby"));
    QTreeWidget* list = List(tab);
    QCOMPARE(list->columnCount(), 6);
    QStringList headers;
    for (int column = 0; column < 6; ++column)
        headers << list->headerItem()->text(column);
    QCOMPARE(headers, QStringList({"", "", "User", "", "Files", "K/s"}));
    QCOMPARE(Picture(list->headerItem()->icon(3)), Picture(QIcon(":/icons/note_icon")));
    // Five widths for six columns: the last column's width is not checked.
    const QList<int> widths = {20, 25, 90, 25, 50};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(list->columnWidth(column), widths[column]);
    QVERIFY(!list->rootIsDecorated());
    QCOMPARE(list->contextMenuPolicy(), Qt::CustomContextMenu);

    // The tab can be there before its rows, so the names are waited for. The default order is by
    // name.
    QTRY_COMPARE(Names(tab), QStringList({"me", "userb"}));
    QCOMPARE(UserCount("Lobby"), QString("2"));
    QTreeWidgetItem* userb = Row(tab, "userb");
    QCOMPARE(userb->text(4), QString("1,234"));
    QCOMPARE(userb->text(5), QString("1.5"));
    // Guards the next comparison: with the flag missing from the resources both sides would be
    // null images and would match.
    QVERIFY(!Picture(QIcon(":/resources/flags/de.png")).isNull());
    QCOMPARE(Picture(userb->icon(1)), Picture(QIcon(":/resources/flags/de.png")));
    QTreeWidgetItem* me = Row(tab, "me");
    // A count of zero is shown as an empty cell, not as "0".
    QCOMPARE(me->text(4), QString());
    QCOMPARE(me->text(5), QString());
    QCOMPARE(Picture(me->icon(1)), Picture(QIcon(":/icons/cat_icon")));
    QVERIFY(!me->font(2).bold());
}

// carol has no connection of her own. The server just sends the own client the messages it would
// get if she came and went, with the stats set beforehand carried in the join message.
void TestRoomForm::usersJoinAndLeave() {
    RoomForm* tab = m_client.roomTab("Lobby");
    m_server.setUserStats("carol", 100, 0, 7, 1);
    m_server.sendTo("me", SM_USER_JOINED_ROOM, m_server.userJoinedRoom("Lobby", "carol"));
    QTRY_VERIFY(Row(tab, "carol"));
    QTRY_COMPARE(UserCount("Lobby"), QString("3"));
    // 100 bytes are 0.098 K, rounded to one decimal.
    QCOMPARE(Row(tab, "carol")->text(5), QString("0.1"));
    QCOMPARE(Row(tab, "carol")->text(4), QString("7"));
    QCOMPARE(Names(tab), QStringList({"carol", "me", "userb"}));
    m_server.sendTo("me", SM_USER_LEFT_ROOM, WireBytes().text("Lobby").text("carol"));
    QTRY_VERIFY(!Row(tab, "carol"));
    QTRY_COMPARE(UserCount("Lobby"), QString("2"));
    // A second harness-side join brings the real member again, listed once.
    m_server.sendTo("me", SM_USER_JOINED_ROOM, m_server.userJoinedRoom("Lobby", "userb"));
    // A second join of a listed user should change nothing, so there is no change to wait for. The
    // marker shows the message was handled before the names are compared.
    barrier(tab);
    QCOMPARE(Names(tab), QStringList({"me", "userb"}));
    QCOMPARE(UserCount("Lobby"), QString("2"));
}

void TestRoomForm::ownerAndOperators() {
    RoomForm* tab = m_client.roomTab("Lobby");
    m_server.setRoomOwner("Lobby", "userb", {"userb", "carol"});
    // A further join answer for a room that is already open brings the owner, the operators and
    // the member list to the existing tab.
    m_server.sendTo("me", SM_JOIN_ROOM, m_server.joinAnswer("Lobby", {"userb", "me", "carol"}));
    QTRY_VERIFY(Row(tab, "carol"));
    QTRY_COMPARE(UserCount("Lobby"), QString("3"));
    QFont owner = Row(tab, "userb")->font(2);
    // Weight 75 is bold and 50 is normal. Bold stands for an operator and the underline for the
    // owner, independently of each other: userb is both, carol an operator only and "me" neither.
    QCOMPARE(owner.weight(), 75);
    QVERIFY(owner.underline());
    QCOMPARE(Row(tab, "carol")->font(2).weight(), 75);
    QVERIFY(!Row(tab, "carol")->font(2).underline());
    QVERIFY(Row(tab, "me")->font(2).weight() < 75);

    // The owner leaves the operators: normal weight, still underlined.
    m_server.sendTo("me", SM_REMOVE_ROOM_OPERATOR, WireBytes().text("Lobby").text("userb"));
    QTRY_COMPARE(Row(tab, "userb")->font(2).weight(), 50);
    QVERIFY(Row(tab, "userb")->font(2).underline());
    m_server.sendTo("me", SM_ADD_ROOM_OPERATOR, WireBytes().text("Lobby").text("me"));
    QTRY_COMPARE(Row(tab, "me")->font(2).weight(), 75);
    m_server.sendTo("me", SM_REMOVE_ROOM_OPERATOR, WireBytes().text("Lobby").text("me"));
    QTRY_COMPARE(Row(tab, "me")->font(2).weight(), 50);
    // Takes carol out again, so the next functions find the two users they count on.
    m_server.sendTo("me", SM_USER_LEFT_ROOM, WireBytes().text("Lobby").text("carol"));
    QTRY_VERIFY(!Row(tab, "carol"));
}

void TestRoomForm::flagsAndCat() {
    RoomForm* tab = m_client.roomTab("Lobby");
    // "zz" has no flag picture and must leave the cell without an icon, unlike the empty code of
    // "me", which shows the cat. "FR" must find fr.png, so the code's case may not matter.
    m_server.setUserCountry("dave", "zz");
    m_server.setUserCountry("erin", "FR");
    m_server.sendTo("me", SM_USER_JOINED_ROOM, m_server.userJoinedRoom("Lobby", "dave"));
    m_server.sendTo("me", SM_USER_JOINED_ROOM, m_server.userJoinedRoom("Lobby", "erin"));
    // dave's message was sent first, so his row is there once erin's is.
    QTRY_VERIFY(Row(tab, "erin"));
    QVERIFY(Row(tab, "dave")->icon(1).isNull());
    QCOMPARE(Picture(Row(tab, "erin")->icon(1)), Picture(QIcon(":/resources/flags/fr.png")));
    QTRY_COMPARE(UserCount("Lobby"), QString("4"));
    for (const char* name : {"dave", "erin"})
        m_server.sendTo("me", SM_USER_LEFT_ROOM, WireBytes().text("Lobby").text(name));
    QTRY_COMPARE(UserCount("Lobby"), QString("2"));
    QCOMPARE(Names(tab), QStringList({"me", "userb"}));
}

void TestRoomForm::linesFromTheRoom() {
    RoomForm* tab = m_client.roomTab("Lobby");
    // Puts the time in front of each ordinary line. The setting stays on for the functions that
    // follow, and sendingOwnLine expects it.
    SetGlobal("chat_timestamps", "per_message_short");
    // The first space ends the room name, so the text sent is "  hi  ", and the tab shows it
    // without the outer spaces.
    mp_userb->command("say Lobby   hi  ");
    QTRY_COMPARE_WITH_TIMEOUT(LastLine(tab), "[" + Now() + "][userb] hi", kResultTimeoutMs);
    // A "/me" line becomes "* userb waves", without the time and the name in brackets.
    mp_userb->command("say Lobby /me waves ");
    QTRY_COMPARE_WITH_TIMEOUT(LastLine(tab), QString("* userb waves"), kResultTimeoutMs);
    // Tags typed by a user must appear as text and not take effect as markup, while the address in
    // the same line still becomes a link, which the HTML check confirms.
    mp_userb->command("say Lobby <b>x</b> http://a.b/c");
    QTRY_COMPARE_WITH_TIMEOUT(LastLine(tab), "[" + Now() + "][userb] <b>x</b> http://a.b/c",
                              kResultTimeoutMs);
    QVERIFY(tab->findChild<QTextBrowser*>("chatView")->toHtml().contains("href=\"http://a.b/c\""));

    // A link click opens the browser and gives the input the focus back.
    tab->OnURLClicked(QUrl("http://a.b/c"));
    QCOMPARE(m_client.opener().opened().last(), QUrl("http://a.b/c"));
}

void TestRoomForm::filteredLines() {
    RoomForm* tab = m_client.roomTab("Lobby");
    QSignalSpy notices(ChatFilter::Obj(), &ChatFilter::ChatFiltered);
    // Creating the item puts the word into the filter. It applies to the sender's name as well as
    // to the text: "hello" is harmless, but "spammer" contains the word.
    Item word = d["filter_word"]->item("spam");
    const QStringList before = Transcript(tab);
    mp_userb->command("say Lobby   buy spam now ");
    m_server.sendTo("me", SM_SAY_CHATROOM, WireBytes().text("Lobby").text("spammer").text("hello"));
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, kResultTimeoutMs);
    barrier(tab);
    // Removed before the comparisons, so that one of them failing does not leave the filter on for
    // later functions.
    word.remove();
    QStringList texts;
    for (const QList<QVariant>& notice : notices)
        texts << notice.first().toString();
    // One line travels through the harness and the other comes straight from the server, so their
    // order is not fixed.
    texts.sort();
    QCOMPARE(texts, QStringList({"Lobby room: [spammer] hello", "Lobby room: [userb] buy spam now"}));
    // The one extra line is the barrier's marker; neither filtered line was added.
    QCOMPARE(Transcript(tab).size(), before.size() + 1);
}

void TestRoomForm::activityAlert() {
    RoomForm* tab = m_client.roomTab("Lobby");
    // Counts the event buttons labelled with the room, so that both a missing and a doubled button
    // show up.
    auto buttons = [&] {
        int count = 0;
        for (QAction* action : m_client.events()->actions())
            if (action->text() == "Lobby")
                ++count;
        return count;
    };
    mp_userb->command("say Lobby before");
    QTRY_VERIFY_WITH_TIMEOUT(LastLine(tab).endsWith("before"), kResultTimeoutMs);
    QCOMPARE(buttons(), 0);
    d["room"]->item("Lobby").newItem("room_activity_alert");
    // With the alert on, an action line still raises no button. The next plain line raises one,
    // and a further line must not add a second.
    mp_userb->command("say Lobby /me acts");
    QTRY_VERIFY_WITH_TIMEOUT(LastLine(tab).endsWith("userb acts"), kResultTimeoutMs);
    QCOMPARE(buttons(), 0);
    mp_userb->command("say Lobby loud");
    QTRY_VERIFY_WITH_TIMEOUT(LastLine(tab).endsWith("loud"), kResultTimeoutMs);
    QCOMPARE(buttons(), 1);
    mp_userb->command("say Lobby again");
    QTRY_VERIFY_WITH_TIMEOUT(LastLine(tab).endsWith("again"), kResultTimeoutMs);
    QCOMPARE(buttons(), 1);
    d["room"]->item("Lobby").disconnect("room_activity_alert");
    // Clears the button raised above, which is registered under the tab's input field, so that it
    // does not outlast this function.
    m_client.events()->RemoveEvents(tab->GetChatEdit());
}

void TestRoomForm::sendingOwnLine() {
    RoomForm* tab = m_client.roomTab("Lobby");
    QLineEdit* edit = tab->findChild<QLineEdit*>("chatEdit");
    // Drops the frames of earlier functions, so the count below covers this one alone.
    m_server.clearFrames();
    edit->setText("");
    // Return on an empty input must send nothing. The single frame counted below comes from the
    // second return, which would make two if this one had sent as well.
    emit edit->returnPressed();
    edit->setText("  hi  ");
    emit edit->returnPressed();
    QCOMPARE(edit->text(), QString());
    QVERIFY(m_server.waitForCode(SM_SAY_CHATROOM));
    QCOMPARE(m_server.framesOf(SM_SAY_CHATROOM).size(), 1);
    // The spaces go to the server unchanged; trimming is a matter of display. The explicit
    // QByteArray is there because QCOMPARE wants the same type on both sides.
    QCOMPARE(m_server.framesOf(SM_SAY_CHATROOM).first().payload,
             QByteArray(WireBytes().text("Lobby").text("  hi  ")));
    // Shown when the server sends it back, bold in the own colour.
    QTRY_COMPARE_WITH_TIMEOUT(LastLine(tab), "[" + Now() + "][me] hi", kResultTimeoutMs);
    QVERIFY(tab->findChild<QTextBrowser*>("chatView")->toHtml().contains("font-weight:600"));
    // The line also has to reach the other member, which shows that the server passed it on rather
    // than just echoing it.
    QTRY_VERIFY_WITH_TIMEOUT(!mp_userb->linesStartingWith("signal Server.RoomChat Lobby me").isEmpty(),
                             kResultTimeoutMs);
}

void TestRoomForm::roomsDifferingInCase() {
    // Room names are case sensitive, so this is a second room with its own tab. It is left open
    // for the toolbar, reconnect and close functions.
    RoomForm* lower = enter("lobby");
    QVERIFY(lower);
    RoomForm* upper = m_client.roomTab("Lobby");
    const int upperLines = Transcript(upper).size();
    m_server.sendTo("me", SM_SAY_CHATROOM, WireBytes().text("lobby").text("userb").text("small"));
    QTRY_VERIFY(LastLine(lower).endsWith("small"));
    barrier(upper);
    // The barrier's marker accounts for the one new line, so the line for "lobby" did not end up
    // here.
    QCOMPARE(Transcript(upper).size(), upperLines + 1);
    QVERIFY(!Transcript(upper).join('\n').contains("small"));
}

void TestRoomForm::sortByColumns() {
    RoomForm* tab = m_client.roomTab("Lobby");
    QTreeWidget* list = List(tab);
    m_server.setUserStats("fred", 2048, 0, 5000, 1);
    m_server.setUserCountry("fred", "at");
    m_server.sendTo("me", SM_USER_JOINED_ROOM, m_server.userJoinedRoom("Lobby", "fred"));
    QTRY_VERIFY(Row(tab, "fred"));
    QTRY_COMPARE(Names(tab), QStringList({"fred", "me", "userb"}));
    // For files and speed, ascending puts the largest first: 5000, 1234, then the empty cell of
    // "me".
    list->header()->setSortIndicator(4, Qt::AscendingOrder);
    QCOMPARE(Names(tab), QStringList({"fred", "userb", "me"}));
    list->header()->setSortIndicator(5, Qt::AscendingOrder);
    QCOMPARE(Names(tab), QStringList({"fred", "userb", "me"}));
    // By country the empty code comes first, then "at" and "de". Descending turns the whole order
    // round, the empty code included.
    list->header()->setSortIndicator(1, Qt::AscendingOrder);
    QCOMPARE(Names(tab), QStringList({"me", "fred", "userb"}));
    list->header()->setSortIndicator(1, Qt::DescendingOrder);
    QCOMPARE(Names(tab), QStringList({"userb", "fred", "me"}));
    // A user joining a sorted list goes to the place its key gives.
    m_server.setUserCountry("gina", "ch");
    m_server.sendTo("me", SM_USER_JOINED_ROOM, m_server.userJoinedRoom("Lobby", "gina"));
    QTRY_COMPARE(Names(tab), QStringList({"userb", "gina", "fred", "me"}));
    m_server.sendTo("me", SM_USER_LEFT_ROOM, WireBytes().text("Lobby").text("gina"));
    m_server.sendTo("me", SM_USER_LEFT_ROOM, WireBytes().text("Lobby").text("fred"));
    QTRY_COMPARE(Names(tab), QStringList({"userb", "me"}));
    // Back to the order by name, which later functions compare against.
    list->header()->setSortIndicator(2, Qt::AscendingOrder);
    QCOMPARE(Names(tab), QStringList({"me", "userb"}));
}

void TestRoomForm::burstMatchesOneByOne_data() {
    // "+name" joins, "-name" leaves; "|" ends a burst.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    // The upper-case Bob and Eve among lower-case names would come out of place if case counted in
    // the sorting.
    const QStringList joins{"+cy", "+Bob", "+ann", "+me", "+dee", "+Eve"};
    QTest::newRow("joins by name") << joins << 2 << false;
    QTest::newRow("joins by country, ties") << joins << 1 << false;
    QTest::newRow("joins by files descending, ties") << joins << 4 << true;
    QTest::newRow("joins by speed") << joins << 5 << false;
    // ann joins, leaves and joins again before the list has to catch up, and Bob comes and goes;
    // ann and cy remain. A list that replayed joins and leaves separately would end with the wrong
    // users.
    QTest::newRow("leave and join again in one burst")
        << QStringList{"+ann", "+Bob", "-ann", "+cy", "+ann", "-Bob"} << 4 << false;
    QTest::newRow("join and leave at once")
        << QStringList{"+ann", "-ann", "+Bob", "+dee", "-dee"} << 2 << false;
    QTest::newRow("many beside many")
        << QStringList{"+ann", "+Bob", "|", "+cy", "-ann", "+dee", "+Eve"} << 1 << true;
    QTest::newRow("one beside many") << QStringList{"+ann", "+Bob", "+cy", "+dee", "|", "+Eve", "|", "-Bob"}
                                     << 4 << false;
    QTest::newRow("owner and operator in a later burst")
        << QStringList{"+Bob", "+cy", "|", "+ann", "+Eve"} << 2 << false;
}

// Plays the same steps into two rooms, one waiting after each step and the other only at a bar,
// and expects the same rows in the same order. The steps are written straight to the store, so no
// server message is involved.
void TestRoomForm::burstMatchesOneByOne() {
    using namespace ServerStoreWrites;
    QFETCH(QStringList, steps);
    QFETCH(int, column);
    QFETCH(bool, descending);
    struct Stats {
        const char* country;
        int files;
        int speed;
    };
    // Equal countries, files and speeds, so that ties show their order.
    const QHash<QString, Stats> stats{{"ann", {"fr", 10, 2048}}, {"Bob", {"FR", 10, 1024}},
                                      {"cy", {"de", 3, 2048}},   {"dee", {"", 0, 0}},
                                      {"Eve", {"de", 10, 512}},  {"me", {"", 0, 0}}};
    // Both tabs are closed at the end of a data row, so the next one opens them anew. If a row
    // fails before that, its tabs are still there and are reused.
    RoomForm* oneByOne = m_client.roomTab("Burst one");
    RoomForm* burst = m_client.roomTab("Burst all");
    if (!oneByOne)
        oneByOne = enter("Burst one");
    if (!burst)
        burst = enter("Burst all");
    QVERIFY(oneByOne && burst);
    for (RoomForm* tab : {oneByOne, burst}) {
        Item room = RoomItem(tab->room());
        // The join answer has put "me" in the room, and a failed row may have left others, so all
        // known users are taken out and the empty list is awaited before the steps start.
        for (auto user = stats.constBegin(); user != stats.constEnd(); ++user)
            room.disconnect(UserItem(user.key()));
        QTRY_COMPARE(Names(tab), QStringList());
        List(tab)->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // Owned by Eve, with Bob among the operators.
        Item operators = room.newItem("room_operators");
        // Clears whatever operators the room had, so that Bob is the one operator. The owner is
        // reset in the same way below.
        operators.disconnect("user");
        operators += UserItem("Bob");
        room.disconnect("room_owner");
        room.newItem("room_owner") += UserItem("Eve");
    }
    const auto apply = [&](RoomForm* ip_tab, const QString& i_step) {
        const Item user = UserItem(i_step.mid(1));
        if (i_step.startsWith('-')) {
            RoomItem(ip_tab->room()).disconnect(user);
            return;
        }
        // The names in the steps have to be keys of stats. The figures are written before the user
        // is connected to the room, so they are in the store by the time the join can be noticed.
        const Stats& given = stats[i_step.mid(1)];
        GiveValue(user, "average_download_speed", Value(given.speed));
        GiveValue(user, "shared_file_count", Value(given.files));
        GiveValue(user, "country_code", Value(QString(given.country)));
        RoomItem(ip_tab->room()) += user;
    };
    // The size the list should have after each step. For +ann +Bob -ann +cy +ann -Bob it runs 1,
    // 2, 1, 2, 3, 2.
    int members = 0;
    for (const QString& step : steps) {
        if (step == "|")
            continue;
        apply(oneByOne, step);
        members += step.startsWith('+') ? 1 : -1;
        QTRY_COMPARE(List(oneByOne)->topLevelItemCount(), members);
    }
    for (const QString& step : steps) {
        // The steps of a burst follow each other without a wait. At a bar the test pauses until
        // the stored count equals the room's connected users, so the next burst meets a list that
        // is up to date.
        if (step == "|")
            QTRY_COMPARE(UserCount(burst->room()),
                         QString::number(RoomItem(burst->room()).itemCount("user")));
        else
            apply(burst, step);
    }
    // The last burst has no bar after it, so it is awaited here.
    QTRY_COMPARE(List(burst)->topLevelItemCount(), members);
    QTRY_COMPARE(UserCount(burst->room()), QString::number(members));
    QCOMPARE(UserCount(oneByOne->room()), QString::number(members));
    QCOMPARE(Cells(burst), Cells(oneByOne));
    // Two lists could agree and both be wrong, so the names are also checked against the users
    // connected in the store.
    QStringList listed = Names(burst);
    for (auto user = stats.constBegin(); user != stats.constEnd(); ++user)
        QCOMPARE(listed.contains(user.key()), RoomItem(burst->room()).isConnected(UserItem(user.key())));
    // Later logins rejoin only the rooms of the other functions.
    for (const QString& room : {oneByOne->room(), burst->room()}) {
        m_client.closeRoomTab(room);
        QTRY_VERIFY(!RoomItem(room).isConnected("in_room"));
    }
}

// The toolbar shows the actions of the widget that has the focus, so the window is shown, the tab
// selected and its input focused before the texts are read.
QStringList TestRoomForm::visibleActions(RoomForm* ip_tab) {
    m_client.rooms().show();
    m_client.roomTabs()->setCurrentWidget(ip_tab);
    QApplication::setActiveWindow(&m_client.rooms());
    ip_tab->GetChatEdit()->setFocus();
    QStringList texts;
    // Without the focus the texts would belong to something else. The placeholder makes the
    // caller's comparison fail with the reason in its output.
    if (QApplication::focusWidget() != ip_tab->GetChatEdit())
        return {"(no focus)"};
    for (QAction* action : m_client.actions()->actions())
        if (!qobject_cast<QWidgetAction*>(action) && !action->isSeparator() && action->isVisible())
            texts << action->text();
    return texts;
}

void TestRoomForm::toolbarTexts() {
    RoomForm* tab = m_client.roomTab("Lobby");
    RoomForm* other = m_client.roomTab("lobby");
    QCOMPARE(visibleActions(tab),
             QStringList({"Auto-Join [off]", "Activity Alert [off]", "Chat Log", "Room Wall"}));
    d["room"]->item("Lobby").newItem("room_autojoin");
    d["room"]->item("Lobby").newItem("room_activity_alert");
    QCOMPARE(visibleActions(tab),
             QStringList({"Auto-Join [on]", "Activity Alert [on]", "Chat Log", "Room Wall"}));
    // The settings belong to "Lobby" alone; the tab of "lobby" keeps both off.
    QCOMPARE(visibleActions(other).mid(0, 2), QStringList({"Auto-Join [off]", "Activity Alert [off]"}));
    d["room"]->item("Lobby").disconnect("room_autojoin");
    d["room"]->item("Lobby").disconnect("room_activity_alert");
    QCOMPARE(visibleActions(tab).mid(0, 2), QStringList({"Auto-Join [off]", "Activity Alert [off]"}));
    // The last call to visibleActions focused the "Lobby" tab, so the toolbar's key names that
    // room.
    QCOMPARE(m_client.actions()->getKey("room"), QString("Lobby"));
}

void TestRoomForm::roleHiddenActions() {
    d["room"]->item("Owned").newItem("is_owner");
    d["room"]->item("Owned").newItem("is_member");
    d["room"]->item("Member").newItem("is_member");
    RoomForm* owned = enter("Owned");
    RoomForm* member = enter("Member");
    QVERIFY(owned && member);
    // Skips the four actions every room tab showed in toolbarTexts, leaving those that depend on
    // the role. An owner who is also a member is offered only to give up the room.
    QCOMPARE(visibleActions(owned).mid(4), QStringList({"Give Up Room"}));
    QCOMPARE(visibleActions(member).mid(4), QStringList({"Give Up Membership"}));
    m_client.closeRoomTab("Owned");
    m_client.closeRoomTab("Member");
    QTRY_COMPARE(m_server.framesOf(SM_LEAVE_ROOM).size() >= 2, true);
}

void TestRoomForm::clicksReachThePages() {
    RoomForm* tab = m_client.roomTab("Lobby");
    QTreeWidgetItem* userb = Row(tab, "userb");
    QVERIFY(userb);
    // The handlers are called directly, with the row and the column a mouse click would pass. A
    // double click opens the private chat with that user and brings it to the front.
    tab->OnUserItemDoubleClicked(userb, 4);
    QVERIFY(m_client.chatForm("userb"));
    QCOMPARE(m_client.chats().tabs()->currentWidget(), static_cast<QWidget*>(m_client.chatForm("userb")));

    // No note: the note column's click does nothing.
    tab->OnUserItemClicked(userb, 3);
    QVERIFY(!QApplication::topLevelWidgets().contains(nullptr));
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<UserNoteDialog*>(widget));
    // Linking a note to the user puts the icon in the row at once, so no wait is needed, and
    // unlinking it below clears the icon just as directly.
    Item note = d["user_note"]->item("nice person");
    d["user"]->item("userb") += note;
    QCOMPARE(Picture(userb->icon(3)), Picture(QIcon(":/icons/note_icon")));
    tab->OnUserItemClicked(userb, 2);
    tab->OnUserItemClicked(userb, 3);
    UserNoteDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (UserNoteDialog* found = qobject_cast<UserNoteDialog*>(widget))
            dialog = found;
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->user(), QString("userb"));
    QCOMPARE(dialog->text(), QString("nice person"));
    // A further click has to reuse the open dialog instead of making a second one.
    tab->OnUserItemClicked(userb, 3);
    QCOMPARE(UserNoteDialog::GetDialog("userb"), dialog);
    dialog->close();
    d["user"]->item("userb").disconnect("user_note");
    QVERIFY(userb->icon(3).isNull());
    m_client.closeChats();
}

void TestRoomForm::dropAndLogin() {
    RoomForm* tab = m_client.roomTab("Lobby");
    RoomForm* lower = m_client.roomTab("lobby");
    QSignalSpy disconnected(m_client.server(), &Server::Disconnected);
    m_server.dropClient("me");
    QVERIFY(disconnected.wait(kResultTimeoutMs));
    // Nothing has advanced the clock so far, so the time is still the one set in initTestCase. The
    // user list keeps its rows while the connection is down.
    QCOMPARE(LastLine(tab), QString("* Disconnected at 9:05:07."));
    QCOMPARE(LastLine(lower), QString("* Disconnected at 9:05:07."));
    QCOMPARE(Names(tab), QStringList({"me", "userb"}));
    // 61000 ms is one minute and one second, which takes 9:05:07 to 9:06:08 and makes the two
    // connection lines differ.
    m_clock.advance(61000);
    m_server.clearFrames();
    QCOMPARE(m_client.logIn(), QString());
    QCOMPARE(LastLine(tab), QString("* Reconnected at 9:06:08."));
    QVERIFY(m_server.waitForFrames(3));
    QTRY_COMPARE(m_server.framesOf(SM_JOIN_ROOM).size(), 2);
    QList<QByteArray> joins;
    // The two rooms may be rejoined in either order, so the payloads are collected and searched.
    for (const TestServer::Frame& frame : m_server.framesOf(SM_JOIN_ROOM))
        joins << frame.payload;
    QVERIFY(joins.contains(WireBytes().text("Lobby").u32(0)));
    QVERIFY(joins.contains(WireBytes().text("lobby").u32(0)));
    // The join answer rebuilds the list; the tab stays the same one.
    QTRY_COMPARE(Names(tab), QStringList({"me", "userb"}));
    QCOMPARE(m_client.roomTab("Lobby"), tab);
}

void TestRoomForm::closeSendsOneLeave() {
    QVERIFY(m_client.roomTab("lobby"));
    m_server.clearFrames();
    m_client.closeRoomTab("lobby");
    QVERIFY(!m_client.roomTab("lobby"));
    QVERIFY(m_server.waitForCode(SM_LEAVE_ROOM));
    // The tab goes at once, but the room's "in_room" mark may go later, so it is waited for.
    QTRY_VERIFY(!d["room"]->item("lobby").isConnected("in_room"));
    // A request sent after the close serves as a fence: when the room list request has arrived, a
    // second leave sent before it would have arrived too, and the count is final.
    m_client.server()->GetRoomList();
    QVERIFY(m_server.waitForCode(SM_ROOM_LIST));
    QCOMPARE(m_server.framesOf(SM_LEAVE_ROOM).size(), 1);
    QCOMPARE(m_server.framesOf(SM_LEAVE_ROOM).first().payload, QByteArray(WireBytes().text("lobby")));
}

void TestRoomForm::leaveAnswerClosesWithoutLeave() {
    RoomForm* other = enter("Other");
    QVERIFY(other);
    // Turns null when the tab is deleted, which the plain pointer would not show.
    QPointer<RoomForm> watched = other;
    m_server.clearFrames();
    m_server.sendTo("me", SM_LEAVE_ROOM, WireBytes().text("Other"));
    QTRY_VERIFY(watched.isNull());
    // The same fence as in closeSendsOneLeave: a leave sent back in reply to the server's would
    // have arrived before this request.
    m_client.server()->GetRoomList();
    QVERIFY(m_server.waitForCode(SM_ROOM_LIST));
    QCOMPARE(m_server.framesOf(SM_LEAVE_ROOM).size(), 0);
}

void TestRoomForm::loggedOutReturnAndClose() {
    RoomForm* tab = enter("Quiet");
    QVERIFY(tab);
    m_client.server()->Disconnect();
    m_server.clearFrames();
    QLineEdit* edit = tab->findChild<QLineEdit*>("chatEdit");
    edit->setText("lost?");
    emit edit->returnPressed();
    // A line that cannot be sent stays in the input, so the user does not lose it, and the tab
    // says why.
    QCOMPARE(edit->text(), QString("lost?"));
    QCOMPARE(LastLine(tab), QString("* Not sent: not connected."));
    m_client.closeRoomTab("Quiet");
    // With no connection there is no answer to wait for, so the mark has to be gone as soon as the
    // tab is closed.
    QVERIFY(!d["room"]->item("Quiet").isConnected("in_room"));
    QCOMPARE(m_client.logIn(), QString());
    QVERIFY(enter("Quiet"));
    // The refused line was not kept for later: after logging in and entering the room again, no
    // line has reached the server.
    QCOMPARE(m_server.framesOf(SM_SAY_CHATROOM).size(), 0);
}

QTEST_MAIN(TestRoomForm)
#include "tst_RoomForm.moc"
