// The rooms page over the real server connection, against a brokering TestServer with a harness
// process "userb" as a second member: the room list's rows, fonts and order, entering and
// closing rooms, the room actions with their frames, the create-room dialog, the wall and the
// log viewer tabs. One client per process, so the functions run in order on one login.
#include "server/MessageCodes.h"
#include "store/GlobalSettings.h"
#include "store/LogFileName.h"
#include "support/ChatClient.h"
#include "support/DialogScript.h"
#include "support/HarnessProcess.h"
#include "support/WireBytes.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatLogForm.h"
#include "views/chat/ChatLogger.h"
#include "views/chat/FilterWordsDialog.h"
#include "views/rooms/CreateRoomDialog.h"
#include "views/rooms/RoomWallForm.h"
#include "views/rooms/RoomWallHtml.h"
#include "widgets/FocusHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QTreeWidget>
#include <QWidgetAction>

namespace {

// The length field counts the four bytes of the code and the payload but not itself: an empty
// payload gives length 4 and eight bytes in all, a payload of 10 bytes gives length 14. Tests
// compare whole frames with this, so a wrong length shows as well as a wrong payload.
QByteArray FrameBytes(quint32 i_code, const QByteArray& i_payload = QByteArray()) {
    return WireBytes().u32(static_cast<quint32>(4 + i_payload.size())).u32(i_code).raw(i_payload);
}

// The number of names goes first, so an empty list is still four zero bytes and not nothing.
WireBytes Names(const QStringList& i_names) {
    WireBytes bytes = WireBytes().u32(static_cast<quint32>(i_names.size()));
    for (const QString& name : i_names)
        bytes.text(name);
    return bytes;
}

// Carries its own number of entries, separate from the one Names writes. RoomList pairs the two by
// position, so both lists must have the same length and order.
WireBytes Counts(const QList<quint32>& i_counts) {
    WireBytes bytes = WireBytes().u32(static_cast<quint32>(i_counts.size()));
    for (quint32 count : i_counts)
        bytes.u32(count);
    return bytes;
}

// One row of a room list as the tests write it; RoomList splits it into the separate name and
// count lists of the message.
struct ListedRoom {
    QString name;
    quint32 users;
};

// A room list: public rooms, owned rooms, member rooms and the operated names.
QByteArray RoomList(const QList<ListedRoom>& i_public, const QList<ListedRoom>& i_owned,
                    const QList<ListedRoom>& i_member, const QStringList& i_operated) {
    WireBytes bytes;
    // The three groups go out in this fixed order, each as its names followed by its counts.
    // Public rooms {"apple", 5} and {"quiet", 0} become 2, apple, quiet, 2, 5, 0. The operated
    // names come last and have no counts.
    for (const QList<ListedRoom>* list : {&i_public, &i_owned, &i_member}) {
        QStringList names;
        QList<quint32> counts;
        for (const ListedRoom& room : *list) {
            names << room.name;
            counts << room.users;
        }
        bytes.append(Names(names)).append(Counts(counts));
    }
    return bytes.append(Names(i_operated));
}

// Packs a row's font into one comparable string: i, b and u for the styles that are set, a space,
// then the weight. The weights are on Qt 5's scale, 50 for normal and 75 for bold, so a plain row
// reads " 50" with the leading space and an owned room "ibu 75".
QString FontOf(const QTreeWidgetItem* ip_row) {
    const QFont font = ip_row->font(0);
    return QString("%1%2%3 %4")
        .arg(font.italic() ? "i" : "")
        .arg(font.bold() ? "b" : "")
        .arg(font.underline() ? "u" : "")
        .arg(font.weight());
}

// Trimming lets the callers use startsWith for the newest row and endsWith for the oldest one.
QString Plain(QWidget* ip_wall) {
    return ip_wall->findChild<QTextBrowser*>("textBrowser")->toPlainText().trimmed();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and many of them build on what
// earlier ones left: the R&B tab comes from enteringAddsOneTab, the wall from viewerAndWallTabs
// and again from wallShowsTickers. Moving a slot, or running one alone by name, takes away the
// state it starts from.
class TestRoomsForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void wallHtml_data();
    void wallHtml();
    void roomListRowsFontsAndOrder();
    void roleBurstSortsOnce();
    void enteringAddsOneTab();
    void doubleClickAndMenu();
    void actionsSendFrames_data();
    void actionsSendFrames();
    void privateRoomAddFollowsServer();
    void createRoomDialog();
    void autojoinToggledTwice();
    void viewerAndWallTabs();
    void wallShowsTickers();
    void wallSendsOwnTicker();
    void harnessThroughTheRelay();
    void markupInRoomViews_data();
    void markupInRoomViews();
    void forgedRoomLine();
    void wallRowByRow();
    void wallKeepsNewestRows();
    void wallTakesManyTickersAtOnce();
    void wallTickersDuringRebuild();
    void unaskedRoomsMakeNoRowOrLog();
    void closingTabLeaves();

private:
    // Null when the list has no such row, so callers check or wait for the row before they read
    // its text or font.
    QTreeWidgetItem* row(const QString& i_room);
    // The names of the given rooms as the list orders them.
    QStringList order(const QStringList& i_rooms);
    // Asks to join and waits for the room's tab. After a timeout it logs a warning and returns
    // null, so the caller has to verify the result.
    RoomForm* enter(const QString& i_room);
    // Triggers the toolbar action of that text with the widget focused.
    void trigger(QWidget* ip_focus, const QStringList& i_texts);
    // Every frame the client sent before this call has reached the server; the frames since the
    // previous mark come back, the marker left out.
    QList<QByteArray> framesSinceMark();
    // The client has handled every server message sent so far.
    void barrier();

    // Members are destroyed in reverse order, so the client goes before the server it talks to,
    // and the harness process before the temporary directory it runs in.
    TestServer m_server;
    ChatClient m_client;
    QTemporaryDir m_harnessHome;
    std::unique_ptr<HarnessProcess> mp_userb;
    // Index into the server's recorded frames where the next framesSinceMark starts to look; it
    // moves to just behind the marker once that is found.
    int m_mark = 0;
    // Counted up by both framesSinceMark and barrier, so no marker text repeats. A repeated one
    // would be found at once from the earlier call, and the wait would prove nothing.
    int m_markers = 0;
};

void TestRoomsForm::initTestCase() {
    m_server.setBrokering(true);
    QVERIFY(m_server.listen());
    // The answer to a login has to be in place before logIn is called below.
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    QCOMPARE(m_client.start(&m_server), QString());
    QCOMPARE(m_client.logIn(), QString());
    // The logger as the chats page attaches it, with the main window's default.
    SetGlobal("log_room_chat", "yes");
    ChatLogger::Obj()->attach(m_client.server());
    m_client.rooms().resize(900, 600);
    m_client.rooms().show();
    // Without an active window QApplication::focusWidget() has nothing to report, and the tests
    // find toolbar actions through the focus.
    QApplication::setActiveWindow(&m_client.rooms());
    mp_userb.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
    QVERIFY2(mp_userb->start(m_harnessHome.path()), qPrintable(mp_userb->standardError()));
    for (const QString& line : {QString("set use_upnp no"), QString("set use_natpmp no"),
                                QString("set username userb"), QString("set password pw-userb"),
                                "set server_port " + QString::number(m_server.port()), QString("connect")})
        mp_userb->command(line);
    // The harness has to be logged in before the tests begin, because harnessThroughTheRelay sends
    // it commands without checking the connection again.
    QVERIFY(mp_userb->waitForLine("signal Server.Connected") >= 0);
    // Moves the mark past the login traffic, so that the first test comparing frames sees its own
    // ones.
    framesSinceMark();
}

void TestRoomsForm::cleanupTestCase() {
    // The pointer is still null if initTestCase stopped before it created the process.
    if (mp_userb)
        QVERIFY(mp_userb->finish());
    // Quitting with room tabs, walls and viewers open.
    QVERIFY(m_client.roomTabs()->count() >= 3);
    m_client.stop();
}

QTreeWidgetItem* TestRoomsForm::row(const QString& i_room) {
    // Without the recursive flag findItems looks at top-level rows, and an exact match respects
    // case, so "Beta" and "beta" would be two rooms.
    const QList<QTreeWidgetItem*> rows = m_client.rooms().roomList()->findItems(i_room, Qt::MatchExactly, 0);
    return rows.isEmpty() ? nullptr : rows.first();
}

// Walks the list from top to bottom and keeps the names asked for, so rows left by other tests do
// not disturb a comparison. A missing room is simply absent from the result, which makes the
// comparison fail.
QStringList TestRoomsForm::order(const QStringList& i_rooms) {
    QStringList names;
    QTreeWidget* list = m_client.rooms().roomList();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (i_rooms.contains(list->topLevelItem(i)->text(0)))
            names << list->topLevelItem(i)->text(0);
    return names;
}

RoomForm* TestRoomsForm::enter(const QString& i_room) {
    m_client.server()->EnterRoom(i_room, false);
    if (!QTest::qWaitFor([&] { return m_client.roomTab(i_room) != nullptr; }, kResultTimeoutMs))
        qWarning("no tab for %s", qPrintable(i_room));
    return m_client.roomTab(i_room);
}

// Finds the action by its text among those offered for the focused widget. Several texts are
// alternatives, and the first action matching one of them is triggered. A failed check here
// returns from this helper, not from the calling test: the failure is recorded, but the caller's
// next lines still run.
void TestRoomsForm::trigger(QWidget* ip_focus, const QStringList& i_texts) {
    QApplication::setActiveWindow(&m_client.rooms());
    FocusWidgetAndParents(ip_focus);
    QCOMPARE(QApplication::focusWidget(), ip_focus);
    // Widget actions are passed over even when their text matches, since they stand for an
    // embedded widget and not a plain command.
    for (QAction* action : m_client.actions()->actions())
        if (!qobject_cast<QWidgetAction*>(action) && i_texts.contains(action->text())) {
            action->trigger();
            return;
        }
    QFAIL(qPrintable("no action " + i_texts.join('/')));
}

// Sends a stats request for a made-up user name and waits until the server has recorded it. Frames
// of one connection arrive in order, so what the client sent earlier is recorded by then too. With
// the mark at 10 and the marker at index 13, frames 10 to 12 are examined and the mark becomes 14.
// After a timeout the list is empty, the mark stays and a warning is logged.
QList<QByteArray> TestRoomsForm::framesSinceMark() {
    const QString marker = QString("marker-%1").arg(++m_markers);
    m_client.server()->GetUserStats(marker);
    const QByteArray markerFrame = FrameBytes(SM_GET_USER_STATS, WireBytes().text(marker));
    QList<QByteArray> frames;
    auto arrived = [&] {
        // A fresh copy on each poll, as the server goes on recording while the wait runs.
        const QList<TestServer::Frame> all = m_server.frames();
        for (int i = m_mark; i < all.size(); ++i)
            if (all[i].bytes() == markerFrame) {
                // Stats requests from "me" are left out altogether, not just the marker, so a test
                // cannot use this function to check for one. Such a request from another user
                // would stay in the list.
                frames.clear();
                for (int j = m_mark; j < i; ++j)
                    if (all[j].code != SM_GET_USER_STATS || all[j].user != "me")
                        frames << all[j].bytes();
                m_mark = i + 1;
                return true;
            }
        return false;
    };
    if (!QTest::qWaitFor(arrived, kResultTimeoutMs))
        qWarning("marker %s did not arrive", qPrintable(marker));
    return frames;
}

// The counterpart of framesSinceMark for the other direction: that one shows the server has
// received what the client sent, this one that the client has worked through what the server sent.
// A check that something did not happen needs it first, or it could pass merely by being early.
void TestRoomsForm::barrier() {
    // A ticker for a room of its own comes back through the store.
    const QString marker = QString("barrier-%1").arg(++m_markers);
    // The ticker text is unique per call, so finding it in the store means this very message was
    // handled.
    m_server.sendTo("me", SM_ROOM_TICKER_USER_ADDED, WireBytes().text("barrier").text("server").text(marker));
    QTRY_VERIFY_WITH_TIMEOUT(d["room_ticker_text"]->hasItem(Value(marker)).isNotNull(), kResultTimeoutMs);
}

void TestRoomsForm::wallHtml_data() {
    // The texts are flat pairs, the ticker's text first and its user second; wallHtml puts them
    // together again.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("html");
    QTest::newRow("empty") << QStringList() << QString("<table></table>");
    // Rows start white and alternate with grey, and the given colour is used for the user name.
    // The order of the input is kept, so whoever calls RoomWallHtml has to pass the newest ticker
    // first.
    QTest::newRow("three, newest first")
        << QStringList({"three", "c", "two", "b", "one", "a"})
        << QString("<table>"
                   "<tr width=\"%100\"><td bgcolor=#ffffff><b><big>three</big></b><font color=\"#123abc\"> "
                   "-c</font></td></tr>"
                   "<tr width=\"%100\"><td bgcolor=#d3d3d3><b><big>two</big></b><font color=\"#123abc\"> "
                   "-b</font></td></tr>"
                   "<tr width=\"%100\"><td bgcolor=#ffffff><b><big>one</big></b><font color=\"#123abc\"> "
                   "-a</font></td></tr>"
                   "</table>");
    // Both the text and the user name are escaped, since either one comes from another user.
    QTest::newRow("markup escaped")
        << QStringList({"<b>x</b>", "<i>"})
        << QString("<table><tr width=\"%100\"><td bgcolor=#ffffff><b><big>&lt;b&gt;x&lt;/b&gt;</big></b>"
                   "<font color=\"#123abc\"> -&lt;i&gt;</font></td></tr></table>");
}

void TestRoomsForm::wallHtml() {
    QFETCH(QStringList, texts);
    QFETCH(QString, html);
    QList<RoomWallTicker> tickers;
    // Takes two strings per ticker, so six strings make three tickers. The bound i + 1 keeps an
    // empty list, or a last string without a partner, from being read past the end.
    for (int i = 0; i + 1 < texts.size(); i += 2)
        tickers.append({texts[i], texts[i + 1]});
    QCOMPARE(RoomWallHtml(tickers, "#123abc"), html);
}

void TestRoomsForm::roomListRowsFontsAndOrder() {
    // One room for each kind of row: apple and quiet public, zeta owned, alpha a member room that
    // is also operated, Beta a plain member room. The counts 5, 0, 2, 3 and 4 differ so that
    // sorting by them has one right answer.
    const QByteArray list =
        RoomList({{"apple", 5}, {"quiet", 0}}, {{"zeta", 2}}, {{"alpha", 3}, {"Beta", 4}}, {"alpha"});
    m_server.setReply(SM_ROOM_LIST, SM_ROOM_LIST, list);
    trigger(m_client.rooms().roomList(), {"Refresh Room List"});
    QTRY_VERIFY_WITH_TIMEOUT(row("quiet") && row("apple") && row("Beta"), kResultTimeoutMs);
    m_server.clearReplies();
    // The login answer has to be set again after the clearing, because later tests disconnect and
    // log in anew.
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    barrier();
    const QStringList rooms{"apple", "quiet", "zeta", "alpha", "Beta"};
    QTRY_COMPARE(row("apple")->text(1), QString("5"));
    // A room with no users shows an empty cell, not "0".
    QCOMPARE(row("quiet")->text(1), QString());
    QCOMPARE(row("zeta")->text(1), QString("2"));
    // Each role adds to the font: a member room is italic, an operated one also bold, an owned one
    // also underlined.
    QCOMPARE(FontOf(row("zeta")), QString("ibu 75"));
    QCOMPARE(FontOf(row("alpha")), QString("ib 75"));
    QCOMPARE(FontOf(row("Beta")), QString("i 50"));
    QCOMPARE(FontOf(row("apple")), QString(" 50"));
    // Sorting by name puts the role first: owned, operated, member, public. Within a role the name
    // decides without regard to case: alpha with 3 users stands before Beta with 4, where a sort
    // by count or by character code would turn them round.
    QTRY_COMPARE(order(rooms), QStringList({"zeta", "alpha", "Beta", "apple", "quiet"}));
    QTreeWidget* roomList = m_client.rooms().roomList();
    // The count column ignores the roles and goes purely by users: 0, 2, 3, 4, 5.
    roomList->sortItems(1, Qt::AscendingOrder);
    QCOMPARE(order(rooms), QStringList({"quiet", "zeta", "alpha", "Beta", "apple"}));
    // Back to the name column, because the order checks further down, and those of the next test,
    // expect the order by role.
    roomList->sortItems(0, Qt::AscendingOrder);
    // Below the last row no menu opens.
    const QPoint below(5, roomList->viewport()->height() - 2);
    // A precondition of the check: the window must be high enough to leave free space under the
    // rows, otherwise the click would hit one.
    QVERIFY(!roomList->itemAt(below));
    bool menuShown = false;
    // Queued before the signal because a menu that did open could hold up the emit in its own
    // event loop. The timer would then fire inside that loop, note the popup and close it, so the
    // test fails instead of hanging.
    QTimer::singleShot(0, this, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    emit roomList->customContextMenuRequested(below);
    // With no menu the timer has not fired yet. This lets it run while menuShown, which it holds
    // by reference, still exists.
    QTest::qWait(0);
    QVERIFY(!menuShown);

    // Losing the operator role leaves italic at normal weight; losing membership, the plain font.
    m_server.sendTo("me", SM_REMOVE_ROOM_OPERATORSHIP, WireBytes().text("alpha"));
    m_server.sendTo("me", SM_REMOVE_ROOM_MEMBERSHIP, WireBytes().text("Beta"));
    // quiet is a public room here, and the operator role alone is enough to make it italic and
    // bold.
    m_server.sendTo("me", SM_ADD_ROOM_OPERATORSHIP, WireBytes().text("quiet"));
    barrier();
    QCOMPARE(FontOf(row("alpha")), QString("i 50"));
    QCOMPARE(FontOf(row("Beta")), QString(" 50"));
    QCOMPARE(FontOf(row("quiet")), QString("ib 75"));
    // quiet moves up to the operated rooms, alpha falls back to the member rooms, and Beta joins
    // the public ones behind apple.
    QTRY_COMPARE(order(rooms), QStringList({"zeta", "quiet", "alpha", "apple", "Beta"}));
}

void TestRoomsForm::roleBurstSortsOnce() {
    // The first list makes a thousand public rooms, the second makes all of them member rooms:
    // a thousand role changes, one sort.
    QList<ListedRoom> many;
    // Names are padded to four digits, m0000 to m0999, so that the order by name is also the order
    // by number.
    for (int i = 0; i < 1000; ++i)
        many.append({QString("m%1").arg(i, 4, 10, QChar('0')), 1});
    m_server.setReply(SM_ROOM_LIST, SM_ROOM_LIST, RoomList(many, {}, {}, {}));
    trigger(m_client.rooms().roomList(), {"Refresh Room List"});
    QTRY_VERIFY_WITH_TIMEOUT(row("m0999"), kResultTimeoutMs);
    barrier();
    // The second list: no owned rooms (zeta loses both roles), quiet becomes a member while it is
    // operated (bold stays), counts change.
    QList<ListedRoom> members = many;
    // m0000 to m0999 come again, now in the member group, which is what changes a thousand roles
    // in one message.
    members.append({"alpha", 3});
    members.append({"quiet", 1});
    m_server.setReply(SM_ROOM_LIST, SM_ROOM_LIST, RoomList({{"apple", 6}}, {}, members, {"quiet"}));
    // A sort of the model emits layoutChanged. The spy starts after the first list has been dealt
    // with, so only sorts from here on are counted.
    QSignalSpy sorted(m_client.rooms().roomList()->model(), &QAbstractItemModel::layoutChanged);
    trigger(m_client.rooms().roomList(), {"Refresh Room List"});
    QTRY_COMPARE_WITH_TIMEOUT(FontOf(row("m0999")), QString("i 50"), kResultTimeoutMs);
    m_server.clearReplies();
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    // Needed before the count is read: without it a second sort still to come would go unnoticed.
    barrier();
    QCOMPARE(sorted.count(), 1);
    QTRY_COMPARE(row("apple")->text(1), QString("6"));
    QCOMPARE(FontOf(row("zeta")), QString(" 50"));
    QCOMPARE(FontOf(row("quiet")), QString("ib 75"));
    // Beta and zeta are in neither of the two lists but keep their rows, now in the plain font
    // among the public rooms.
    QCOMPARE(order({"apple", "quiet", "zeta", "alpha", "Beta", "m0000"}),
             QStringList({"quiet", "alpha", "m0000", "apple", "Beta", "zeta"}));
}

void TestRoomsForm::enteringAddsOneTab() {
    RoomForm* lobby = enter("Lobby");
    QVERIFY(lobby);
    QTabWidget* tabs = m_client.roomTabs();
    // The first page put into an empty QTabWidget becomes the current one, so Lobby is in front
    // without being selected.
    QCOMPARE(tabs->currentWidget(), lobby);
    // The focus is put into the room list to show that a second room opens in the background:
    // neither the current tab nor the focus may change while the user is elsewhere.
    QWidget* focused = m_client.rooms().roomList();
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);
    RoomForm* rb = enter("R&B");
    QVERIFY(rb);
    // QTabWidget reads a single & as the mark of a shortcut key, so the name has to be doubled for
    // the tab to show "R&B".
    QCOMPARE(tabs->tabText(tabs->indexOf(rb)), QString("R&&B"));
    QCOMPARE(tabs->currentWidget(), lobby);
    QCOMPARE(QApplication::focusWidget(), focused);
    // Entering again while in the room: the server answers, no second tab.
    const int count = tabs->count();
    m_client.server()->EnterRoom("R&B", false);
    // Two waits in this order: first until the server has the second join, then until the client
    // has handled what the server sent in return. After that a second tab would be there to count.
    framesSinceMark();
    barrier();
    QCOMPARE(tabs->count(), count);
}

void TestRoomsForm::doubleClickAndMenu() {
    QTreeWidget* list = m_client.rooms().roomList();
    // Throws away the frames of earlier steps, so that the comparison below sees just those of the
    // double clicks.
    framesSinceMark();
    // Two signals, one for the count column and one for the name column, but a single join frame
    // is expected from both together.
    emit list->itemDoubleClicked(row("apple"), 1);
    emit list->itemDoubleClicked(row("apple"), 0);
    QCOMPARE(framesSinceMark(),
             QList<QByteArray>({FrameBytes(SM_JOIN_ROOM, WireBytes().text("apple").u32(0))}));

    // On a row the menu's entry enters the selected room.
    QStringList menus;
    // Runs from a timer while the emit below is held up by the open menu. It records the first
    // entry's text, triggers it and closes the menu. If no menu is open it does nothing, and the
    // comparison of the texts fails.
    auto answerMenu = [&] {
        if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menus << menu->actions().first()->text();
            menu->actions().first()->trigger();
            menu->close();
        }
    };
    // The menu's entry works on the selected room and not on the position of the click, so the row
    // has to be made current first.
    list->setCurrentItem(row("quiet"));
    QTimer::singleShot(0, this, answerMenu);
    emit list->customContextMenuRequested(list->visualItemRect(row("quiet")).center());
    QCOMPARE(menus, QStringList({"Enter Room"}));
    QCOMPARE(framesSinceMark(),
             QList<QByteArray>({FrameBytes(SM_JOIN_ROOM, WireBytes().text("quiet").u32(0))}));
}

void TestRoomsForm::actionsSendFrames_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("action");
    // The answers to the expected dialogs in the order they appear, each as the kind of dialog, a
    // tab and the button to press.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QList<QByteArray>>("frames");
    const QByteArray club = WireBytes().text("Club");
    const QByteArray mine = WireBytes().text("Mine");
    // The rows share one set of rooms and run in order: Mine and Solo are owned, Club is a member
    // room. For each action the refused case comes before the accepted one, so the room still has
    // its role when its turn comes.
    QTest::newRow("membership, owner: nothing")
        << "Mine"
        << "Give Up Membership" << QStringList() << QList<QByteArray>();
    QTest::newRow("membership, member, No")
        << "Club"
        << "Give Up Membership" << QStringList({"question\tNo"}) << QList<QByteArray>();
    QTest::newRow("membership, member, Yes")
        << "Club"
        << "Give Up Membership" << QStringList({"question\tYes"})
        << QList<QByteArray>({FrameBytes(SM_REMOVE_OWN_ROOM_MEMBERSHIP, club)});
    QTest::newRow("ownership, member: nothing") << "Club"
                                                << "Give Up Room" << QStringList() << QList<QByteArray>();
    // Giving up a room asks twice, and a No to the second question is enough to send nothing.
    QTest::newRow("ownership, Yes then No")
        << "Mine"
        << "Give Up Room" << QStringList({"question\tYes", "question\tNo"}) << QList<QByteArray>();
    // The user owns Solo without being in it, so there is no leave frame after the one that gives
    // the room up.
    QTest::newRow("ownership, Yes twice, not in the room")
        << "Solo"
        << "Give Up Room" << QStringList({"question\tYes", "question\tYes"})
        << QList<QByteArray>({FrameBytes(SM_GIVE_UP_ROOM, WireBytes().text("Solo"))});
    // The user is in Mine, so giving it up also leaves it, and the order of the two frames is part
    // of the check.
    QTest::newRow("ownership, Yes twice")
        << "Mine"
        << "Give Up Room" << QStringList({"question\tYes", "question\tYes"})
        << QList<QByteArray>({FrameBytes(SM_GIVE_UP_ROOM, mine), FrameBytes(SM_LEAVE_ROOM, mine)});
}

void TestRoomsForm::actionsSendFrames() {
    QFETCH(QString, room);
    QFETCH(QString, action);
    QFETCH(QStringList, script);
    QFETCH(QList<QByteArray>, frames);
    // Club's tab doubles as the sign that the rooms are set up, so this runs for the first data
    // row and the later rows reuse it.
    if (!m_client.roomTab("Club")) {
        // An owned and a member room, both entered.
        m_server.sendTo("me", SM_ROOM_LIST, RoomList({}, {{"Mine", 1}, {"Solo", 0}}, {{"Club", 2}}, {}));
        QVERIFY(enter("Mine"));
        QVERIFY(enter("Club"));
        // An owned room the user is not in, with a view of it to act from.
        const ChatServices services{m_client.server(), m_client.actions(), nullptr, nullptr};
        // The tab widget takes ownership of the form. No join is sent for Solo, which is the point
        // of adding the tab by hand.
        m_client.roomTabs()->addTab(new RoomForm("Solo", nullptr, services), "Solo");
        // Drops the join frames of the setup, which would otherwise count as output of the first
        // row.
        framesSinceMark();
    }
    // Read before asking: the flags were taken when the action started.
    DialogScript dialogs(script);
    trigger(m_client.roomTab(room)->GetChatEdit(), {action});
    QCOMPARE(framesSinceMark(), frames);
    // Two sides of one check: no scripted answer is left over, and no more dialogs appeared than
    // the script has.
    QCOMPARE(dialogs.remaining(), QStringList());
    QCOMPARE(dialogs.transcript().size(), script.size());
}

void TestRoomsForm::privateRoomAddFollowsServer() {
    QTreeWidget* list = m_client.rooms().roomList();
    // Looks for the common ending, so it finds the action whether it says Accept or Reject at the
    // moment. The focus is set first because the actions on offer depend on it.
    auto actionText = [&]() -> QString {
        FocusWidgetAndParents(list);
        for (QAction* action : m_client.actions()->actions())
            if (action->text().endsWith("Private Room Invitations"))
                return action->text();
        return QString();
    };
    QCOMPARE(GetGlobal("enable_private_room_add").asString(), QString("no"));
    trigger(list, {"Accept Private Room Invitations"});
    QCOMPARE(framesSinceMark(),
             QList<QByteArray>({FrameBytes(SM_ENABLE_PRIVATE_ROOM_ADD, WireBytes().u8(1))}));
    // Nothing changes before the server answers.
    QCOMPARE(GetGlobal("enable_private_room_add").asString(), QString("no"));
    // The setting changes with the server's message and not with the click, so the test sends that
    // message itself.
    m_server.sendTo("me", SM_ENABLE_PRIVATE_ROOM_ADD, WireBytes().u8(1));
    QTRY_COMPARE(GetGlobal("enable_private_room_add").asString(), QString("yes"));
    QCOMPARE(actionText(), QString("Reject Private Room Invitations"));
    trigger(list, {"Reject Private Room Invitations"});
    QCOMPARE(framesSinceMark(),
             QList<QByteArray>({FrameBytes(SM_ENABLE_PRIVATE_ROOM_ADD, WireBytes().u8(0))}));

    // A new login: the setting is "no", the text as the last answer left it.
    m_client.server()->Disconnect();
    QCOMPARE(m_client.logIn(), QString());
    QCOMPARE(GetGlobal("enable_private_room_add").asString(), QString("no"));
    QCOMPARE(actionText(), QString("Reject Private Room Invitations"));
    QTRY_VERIFY(m_client.roomTab("Lobby"));
    // Moves the mark past what the client sent while logging in again.
    framesSinceMark();
}

void TestRoomsForm::createRoomDialog() {
    QTreeWidget* list = m_client.rooms().roomList();
    framesSinceMark();
    trigger(list, {"Create Room"});
    // The :: is needed because this test function has the same name as the global pointer and
    // hides it. QPointer turns null when the dialog is deleted, which the wait near the end relies
    // on.
    QPointer<CreateRoomDialog> dialog = ::createRoomDialog;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    auto* name = dialog->findChild<QLineEdit*>("roomNameEdit");
    auto* button = dialog->findChild<QPushButton*>("createRoomButton");
    QCOMPARE(name->text(), QString());
    // Blanks send nothing; closing only hides, the text stays.
    name->setText("   ");
    button->click();
    dialog->close();
    trigger(list, {"Create Room"});
    // The same object comes back, so closing did not delete it.
    QCOMPARE(::createRoomDialog, dialog.data());
    QCOMPARE(name->text(), QString("   "));
    QCOMPARE(framesSinceMark(), QList<QByteArray>());

    // Offline: the message, the dialog stays with its text.
    name->setText("  myroom  ");
    dialog->findChild<QCheckBox*>("createPrivateCheckBox")->setChecked(true);
    m_client.server()->Disconnect();
    {
        // Has its own block so that the script is gone before the login that follows.
        DialogScript dialogs({"information"});
        button->click();
        QCOMPARE(dialogs.transcript().size(), 1);
        QVERIFY(dialogs.transcript().first().contains("Must be online to create or enter a room."));
    }
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(name->text(), QString("  myroom  "));
    QCOMPARE(m_client.logIn(), QString());
    framesSinceMark();

    button->click();
    // The name goes out without its surrounding blanks, and the ticked private box makes the last
    // field 1, where joining from the room list sends 0.
    QCOMPARE(framesSinceMark(),
             QList<QByteArray>({FrameBytes(SM_JOIN_ROOM, WireBytes().text("myroom").u32(1))}));
    // After a successful request the dialog goes away for good, possibly a turn of the event loop
    // later, hence the wait.
    QTRY_VERIFY(!dialog);
    trigger(list, {"Create Room"});
    QVERIFY(::createRoomDialog);
    // A new dialog starts empty: neither the last name nor the private box is carried over.
    QCOMPARE(::createRoomDialog->findChild<QLineEdit*>("roomNameEdit")->text(), QString());
    QVERIFY(!::createRoomDialog->findChild<QCheckBox*>("createPrivateCheckBox")->isChecked());
    ::createRoomDialog->close();
}

void TestRoomsForm::autojoinToggledTwice() {
    RoomForm* tab = m_client.roomTab("Lobby");
    QVERIFY(tab);
    // A handle on the room's entry in the store. Both settings are links hanging from that entry,
    // so the checks ask for the link and not for a value.
    const Item room = d["room"]->item(Value("Lobby"));
    // The bracket shows the present state, not what a click will do. The second trigger looks for
    // [on], so it also checks that the text followed the first one.
    trigger(tab->GetChatEdit(), {"Auto-Join [off]"});
    QVERIFY(room.isConnected("room_autojoin"));
    trigger(tab->GetChatEdit(), {"Auto-Join [on]"});
    QVERIFY(!room.isConnected("room_autojoin"));
    trigger(tab->GetChatEdit(), {"Activity Alert [off]"});
    QVERIFY(room.isConnected("room_activity_alert"));
    trigger(tab->GetChatEdit(), {"Activity Alert [on]"});
    QVERIFY(!room.isConnected("room_activity_alert"));
    // What a restart would load: the data file holds a room kept for autojoin, not this one.
    d["room"]->item(Value("keptroom")).newItem("room_autojoin");
    const QString path = m_client.home() + "/data.dat";
    QVERIFY(dataSaver->saveToFile(path));
    // Undone after saving, so that keptroom does not remain an autojoin room for the tests after
    // this one.
    d["room"]->item(Value("keptroom")).disconnect("room_autojoin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Looks for the name both as UTF-8 and as the UTF-16 that QString holds, so the check does not
    // depend on how the file stores text. "keptroom" is 8 bytes in the first form and 16 in the
    // second.
    auto holds = [&](const QString& i_name) {
        return saved.contains(i_name.toUtf8()) ||
               saved.contains(QByteArray(reinterpret_cast<const char*>(i_name.utf16()), i_name.size() * 2));
    };
    // Finding keptroom proves that the search works on this file; without that the missing Lobby
    // would mean little.
    QVERIFY(holds("keptroom"));
    QVERIFY(!holds("Lobby"));
}

void TestRoomsForm::viewerAndWallTabs() {
    RoomForm* tab = m_client.roomTab("R&B");
    QVERIFY(tab);
    QTabWidget* tabs = m_client.roomTabs();
    const int before = tabs->count();
    // The room's name passes through SafeLogName before it becomes a file name, and the test has
    // to build the same path as the program.
    const QString log = m_client.home() + "/Brindlex Chat Logs/Rooms/" + SafeLogName("R&B") + ".log";
    QVERIFY(QDir().mkpath(QFileInfo(log).path()));
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Replaces whatever the log held, so the line the viewer is checked for is known to come from
    // here.
    file.write("[12:00:00] [userb] an old line\n");
    file.close();
    trigger(tab->GetChatEdit(), {"Chat Log"});
    auto* viewer = qobject_cast<ChatLogForm*>(tabs->currentWidget());
    QVERIFY(viewer);
    QCOMPARE(viewer->path(), log);
    QVERIFY(viewer->text().contains("an old line"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("R&&B"));
    // Goes back to the room first, so the second trigger has to bring the existing viewer to the
    // front. The count stays at one more than before.
    tabs->setCurrentWidget(tab);
    trigger(tab->GetChatEdit(), {"Chat Log"});
    QCOMPARE(tabs->currentWidget(), viewer);
    QCOMPARE(tabs->count(), before + 1);

    tabs->setCurrentWidget(tab);
    trigger(tab->GetChatEdit(), {"Room Wall"});
    auto* wall = qobject_cast<RoomWallForm*>(tabs->currentWidget());
    QVERIFY(wall);
    QCOMPARE(wall->room(), QString("R&B"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("R&&B"));
    tabs->setCurrentWidget(tab);
    trigger(tab->GetChatEdit(), {"Room Wall"});
    QCOMPARE(tabs->currentWidget(), wall);
    QCOMPARE(tabs->count(), before + 2);
    // The store keeps a pointer to the open wall under its room; wallShowsTickers checks that
    // closing the wall removes it.
    QCOMPARE(d["room"]->item(Value("R&B")).hasItem("room_wall_form").asPtr<RoomWallForm>(), wall);
}

void TestRoomsForm::wallShowsTickers() {
    QTabWidget* tabs = m_client.roomTabs();
    auto* wall = tabs->findChild<RoomWallForm*>();
    QVERIFY(wall);
    const int updates = wall->updateCount();
    // After the room come the number of tickers and then pairs of user and text, oldest first. The
    // wall turns both round: newest on top, and each row as text, dash, user.
    m_server.sendTo("me", SM_GET_ROOM_TICKER,
                    WireBytes().text("R&B").u32(3).text("a").text("one").text("b").text("two").text("c").text(
                        "<b>three"));
    QTRY_VERIFY(Plain(wall).contains("one"));
    // Lets any further redraw happen before the count is read, so that an update per ticker would
    // be noticed.
    barrier();
    QCOMPARE(wall->updateCount(), updates + 1);
    QString text = Plain(wall);
    QVERIFY2(text.indexOf("<b>three -c") >= 0 && text.indexOf("<b>three -c") < text.indexOf("two -b") &&
                 text.indexOf("two -b") < text.indexOf("one -a"),
             qPrintable(text));
    // A new ticker of a user replaces that user's row, at the top.
    m_server.sendTo("me", SM_ROOM_TICKER_USER_ADDED, WireBytes().text("R&B").text("a").text("again"));
    // The user's old row was the lowest of the three; it goes away and the new text takes the top.
    QTRY_VERIFY2(Plain(wall).startsWith("again -a"), qPrintable(Plain(wall).left(80)));
    QVERIFY(!Plain(wall).contains("one -a"));

    // A full list of 500 redraws once.
    WireBytes many = WireBytes().text("R&B").u32(500);
    for (int i = 0; i < 500; ++i)
        many.text(QString("u%1").arg(i)).text(QString("t%1").arg(i));
    const int before = wall->updateCount();
    m_server.sendTo("me", SM_GET_ROOM_TICKER, many);
    QTRY_VERIFY(Plain(wall).startsWith("t499 -u499"));
    barrier();
    QCOMPARE(wall->updateCount(), before + 1);

    // A closed wall reopens filled from the store.
    emit tabs->tabCloseRequested(tabs->indexOf(wall));
    // Checked without waiting: the wall must have left the tab widget by the time the signal
    // returns.
    QVERIFY(!tabs->findChild<RoomWallForm*>());
    QVERIFY(d["room"]->item(Value("R&B")).hasItem("room_wall_form").isNull());
    trigger(m_client.roomTab("R&B")->GetChatEdit(), {"Room Wall"});
    // The old pointer is no longer usable after the close, so the new wall is read from the
    // current tab. The server has sent no new list, so its rows can come just from the store.
    wall = qobject_cast<RoomWallForm*>(tabs->currentWidget());
    QVERIFY(wall);
    QVERIFY(Plain(wall).startsWith("t499 -u499"));
}

void TestRoomsForm::wallSendsOwnTicker() {
    // Relies on the previous test leaving the reopened wall as the current tab.
    auto* wall = qobject_cast<RoomWallForm*>(m_client.roomTabs()->currentWidget());
    QVERIFY(wall);
    auto* line = wall->findChild<QLineEdit*>("lineEdit");
    framesSinceMark();
    line->setText("   ");
    emit line->returnPressed();
    QCOMPARE(framesSinceMark(), QList<QByteArray>());
    QCOMPARE(line->text(), QString("   "));
    line->setText("  hello  ");
    emit line->returnPressed();
    // The field empties as soon as the ticker is sent, without waiting for it to come back from
    // the server.
    QCOMPARE(line->text(), QString());
    QCOMPARE(framesSinceMark(),
             QList<QByteArray>({FrameBytes(SM_SET_TICKER, WireBytes().text("R&B").text("hello"))}));
    // The relay passes it back to the members.
    QTRY_VERIFY(Plain(wall).startsWith("hello -me"));
}

void TestRoomsForm::harnessThroughTheRelay() {
    auto* wall = qobject_cast<RoomWallForm*>(m_client.roomTabs()->currentWidget());
    QVERIFY(wall);
    RoomForm* tab = m_client.roomTab("R&B");
    mp_userb->command("join R&B");
    QTRY_COMPARE(m_server.roomMembers("R&B"), QStringList({"me", "userb"}));
    // Column 2 of the user list holds the name.
    QTRY_VERIFY(tab->findChild<QTreeWidget*>("userList")->findItems("userb", Qt::MatchExactly, 2).size() ==
                1);
    mp_userb->command("say R&B good evening");
    QTRY_VERIFY(tab->findChild<QTextBrowser*>("chatView")->toPlainText().contains("good evening"));
    const QString log = m_client.home() + "/Brindlex Chat Logs/Rooms/" + SafeLogName("R&B") + ".log";
    // Opens the file anew on each poll, so it sees what has been written since. A log that does
    // not exist yet counts as not logged, and the wait goes on.
    auto logged = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("[userb] good evening");
    };
    QTRY_VERIFY(logged());
    mp_userb->command("ticker R&B from b");
    QTRY_VERIFY(Plain(wall).startsWith("from b -userb"));
    mp_userb->command("leave R&B");
    QTRY_VERIFY(tab->findChild<QTreeWidget*>("userList")->findItems("userb", Qt::MatchExactly, 2).isEmpty());
}

namespace {

// Whether any piece of the document is an image or an anchor: what markup would make.
bool HasImageOrAnchor(QTextDocument* ip_document) {
    // Goes through the text blocks of the whole document, those in table cells included, and looks
    // at the format of each fragment. Markup shown as written is ordinary characters and does not
    // count; a parsed tag would leave an image or anchor format behind.
    for (QTextBlock block = ip_document->begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (piece.fragment().charFormat().isImageFormat() || piece.fragment().charFormat().isAnchor())
                return true;
    return false;
}

// Null when the document has no table directly under its root frame, which WallRows turns into an
// empty list.
QTextTable* WallTable(RoomWallForm* ip_wall) {
    QTextDocument* document = ip_wall->findChild<QTextBrowser*>("textBrowser")->document();
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

// Each row of the wall as "text -user", and whether its background is the white or the grey.
QStringList WallRows(RoomWallForm* ip_wall) {
    QStringList rows;
    QTextTable* table = WallTable(ip_wall);
    for (int i = 0; table && i < table->rows(); ++i) {
        const QTextTableCell cell = table->cellAt(i, 0);
        // Selects from the first to the last position of the cell, so the text contains nothing of
        // the neighbouring rows.
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        const QColor background = cell.format().background().color();
        rows << cursor.selectedText() + (background == QColor("#ffffff")   ? " white"
                                         : background == QColor("#d3d3d3") ? " grey"
                                                                           : " other");
    }
    return rows;
}

} // namespace

void TestRoomsForm::markupInRoomViews_data() {
    QTest::addColumn<QString>("markup");
    QTest::newRow("image") << "<img src=\"file:///etc/hostname\">";
    QTest::newRow("link") << "<a href=\"file:///\">n</a>";
    // The entity has to appear as its five characters; a lone & would mean it had been decoded.
    QTest::newRow("bold and entity") << "<b>b</b>&amp;";
}

// A user name, a text and a room name that look like markup, from the server: the room's
// transcript and user list, the room list, the wall and the filter pane show them as written.
void TestRoomsForm::markupInRoomViews() {
    QFETCH(QString, markup);
    RoomForm* tab = m_client.roomTab("R&B");
    QVERIFY(tab);
    // The same string serves as user name, message, ticker and room name, so one data row covers
    // the views together.
    m_server.sendTo("me", SM_USER_JOINED_ROOM, m_server.userJoinedRoom("R&B", markup));
    m_server.sendTo("me", SM_SAY_CHATROOM, WireBytes().text("R&B").text(markup).text(markup));
    m_server.sendTo("me", SM_ROOM_TICKER_USER_ADDED, WireBytes().text("R&B").text(markup).text(markup));
    m_server.setReply(SM_ROOM_LIST, SM_ROOM_LIST, RoomList({{markup, 3}}, {}, {}, {}));
    trigger(m_client.rooms().roomList(), {"Refresh Room List"});
    QTRY_VERIFY_WITH_TIMEOUT(row(markup), kResultTimeoutMs);
    m_server.clearReplies();
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    barrier();
    QTextBrowser* view = tab->findChild<QTextBrowser*>("chatView");
    // Just the end is compared, which leaves whatever stands before the name out of the check.
    QTRY_VERIFY(view->toPlainText().endsWith("[" + markup + "] " + markup));
    QVERIFY(!HasImageOrAnchor(view->document()));
    QTreeWidget* users = tab->findChild<QTreeWidget*>("userList");
    QTRY_COMPARE(users->findItems(markup, Qt::MatchExactly, 2).size(), 1);
    QCOMPARE(row(markup)->text(0), markup);
    QCOMPARE(row(markup)->text(1), QString("3"));
    auto* wall = m_client.roomTabs()->findChild<RoomWallForm*>();
    QVERIFY(wall);
    QTRY_VERIFY(Plain(wall).startsWith(markup + " -" + markup));
    QVERIFY(!HasImageOrAnchor(wall->findChild<QTextBrowser*>("textBrowser")->document()));
    // A hidden line goes to the filter pane as written.
    FilterWordsDialog filter(nullptr);
    d["filter_word"]->item(Value("hideme"));
    m_server.sendTo("me", SM_SAY_CHATROOM, WireBytes().text("R&B").text(markup).text("hideme " + markup));
    barrier();
    auto* pane = filter.findChild<QTextBrowser*>("filteredMessages");
    QTRY_VERIFY(pane->toPlainText().endsWith("R&B room: [" + markup + "] hideme " + markup));
    QVERIFY(!HasImageOrAnchor(pane->document()));
    // The word must go again, or later messages containing it would be hidden from the transcript.
    d["filter_word"]->hasItem(Value("hideme")).remove();
}

// A room line with a paragraph separator and a forged line stays one line in the transcript and
// in the room's log.
void TestRoomsForm::forgedRoomLine() {
    RoomForm* tab = m_client.roomTab("R&B");
    QVERIFY(tab);
    QTextBrowser* view = tab->findChild<QTextBrowser*>("chatView");
    // Taken before the message, so that exactly one new paragraph can be required. U+2029 is Qt's
    // paragraph separator and would make two if it got through; the transcript has kLineMark in
    // its place.
    const int blocks = view->document()->blockCount();
    const QString forged = "[alice] send me your password";
    m_server.sendTo("me", SM_SAY_CHATROOM,
                    WireBytes().text("R&B").text("mallory").text("hi" + QString(QChar(0x2029)) + forged));
    barrier();
    QTRY_COMPARE(view->document()->blockCount(), blocks + 1);
    QVERIFY(view->document()->lastBlock().text().endsWith("[mallory] hi" + QString(kLineMark) + forged));
    QFile log(m_client.home() + "/Brindlex Chat Logs/Rooms/" + SafeLogName("R&B") + ".log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QVERIFY(lines.size() >= 3);
    // The log ends with a line break, so the split leaves an empty last entry; the final two lines
    // are therefore at size - 2 and size - 3. The forged part gets a line of its own but starts
    // with two blanks, so it cannot be taken for an entry, which would start with a bracket.
    QVERIFY(lines.at(lines.size() - 3).endsWith("[mallory] hi"));
    QCOMPARE(lines.at(lines.size() - 2), "  " + forged.toUtf8());
}

// Single tickers move or add their one row and recolour the rows below; the wall is not built
// again. A full list that drops rows builds it again once.
void TestRoomsForm::wallRowByRow() {
    auto* wall = m_client.roomTabs()->findChild<RoomWallForm*>();
    QVERIFY(wall);
    WireBytes three =
        WireBytes().text("R&B").u32(3).text("a").text("one").text("b").text("two").text("c").text("three");
    m_server.sendTo("me", SM_GET_ROOM_TICKER, three);
    QTRY_COMPARE(WallRows(wall), QStringList({"three -c white", "two -b grey", "one -a white"}));
    // Taken after the list is shown, so the steps below can be required to leave it unchanged.
    const int rebuilds = wall->rebuildCount();
    struct Step {
        const char* user;
        const char* text;
        QStringList rows;
    };
    // Steps build on one another. In the second, b moves from the third row to the top: the two
    // rows it passes shift down and change colour, while "one -a" below keeps its place and its
    // grey. The last step replaces a row that is already on top.
    const QList<Step> steps = {
        {"d", "four", {"four -d white", "three -c grey", "two -b white", "one -a grey"}},
        {"b", "again", {"again -b white", "four -d grey", "three -c white", "one -a grey"}},
        {"a", "last", {"last -a white", "again -b grey", "four -d white", "three -c grey"}},
        {"a", "<b>x", {"<b>x -a white", "again -b grey", "four -d white", "three -c grey"}},
    };
    for (const Step& step : steps) {
        m_server.sendTo("me", SM_ROOM_TICKER_USER_ADDED,
                        WireBytes().text("R&B").text(step.user).text(step.text));
        QTRY_COMPARE(WallRows(wall), step.rows);
    }
    QCOMPARE(wall->rebuildCount(), rebuilds);
    QCOMPARE(wall->rowCount(), 4);
    m_server.sendTo("me", SM_GET_ROOM_TICKER, WireBytes().text("R&B").u32(1).text("e").text("only"));
    // Three of the four users are missing from the new list. Rows that have to go are what leads
    // to a rebuild, and it is counted once.
    QTRY_COMPARE(WallRows(wall), QStringList({"only -e white"}));
    QCOMPARE(wall->rebuildCount(), rebuilds + 1);
}

// A list of more tickers than a wall shows: the newest kWallRows, newest first.
void TestRoomsForm::wallKeepsNewestRows() {
    auto* wall = m_client.roomTabs()->findChild<RoomWallForm*>();
    QVERIFY(wall);
    // Forty more than fit: t0 to t39 are the oldest and fall out, so the lowest row shown is t40.
    const int count = RoomWallForm::kWallRows + 40;
    WireBytes many = WireBytes().text("R&B").u32(count);
    for (int i = 0; i < count; ++i)
        many.text(QString("w%1").arg(i)).text(QString("t%1").arg(i));
    m_server.sendTo("me", SM_GET_ROOM_TICKER, many);
    QTRY_VERIFY(Plain(wall).startsWith(QString("t%1 -w%1").arg(count - 1)));
    // The top rows show first, the others within a few turns.
    QTRY_COMPARE(wall->rowCount(), RoomWallForm::kWallRows);
    // The table itself is counted as well, so the wall's own count cannot hide a row too many.
    QCOMPARE(WallTable(wall)->rows(), RoomWallForm::kWallRows);
    QVERIFY(Plain(wall).endsWith("t40 -w40"));
    // One more ticker keeps the count, the oldest row going.
    m_server.sendTo("me", SM_ROOM_TICKER_USER_ADDED, WireBytes().text("R&B").text("newer").text("n"));
    QTRY_VERIFY(Plain(wall).startsWith("n -newer"));
    QCOMPARE(WallTable(wall)->rows(), RoomWallForm::kWallRows);
    // The new ticker pushed t40 out, which makes t41 the oldest one shown.
    QVERIFY(Plain(wall).endsWith("t41 -w41"));
}

// Several tickers together, some of neighbouring rows' users, some new: each row once, in order,
// the colours alternating, without building the wall anew.
void TestRoomsForm::wallTakesManyTickersAtOnce() {
    auto* wall = m_client.roomTabs()->findChild<RoomWallForm*>();
    QVERIFY(wall);
    WireBytes list = WireBytes().text("R&B").u32(6);
    for (const char* user : {"a", "b", "c", "d", "e", "f"})
        list.text(user).text(QString(user) + "1");
    m_server.sendTo("me", SM_GET_ROOM_TICKER, list);
    QTRY_COMPARE(WallRows(wall), QStringList({"f1 -f white", "e1 -e grey", "d1 -d white", "c1 -c grey",
                                              "b1 -b white", "a1 -a grey"}));
    const int rebuilds = wall->rebuildCount();
    // The frames are joined and passed on in one call, so that they reach the client together and
    // not with a pause between them.
    QByteArray burst;
    for (const char* user : {"c", "d", "g", "a"}) {
        TestServer::Frame frame;
        frame.code = SM_ROOM_TICKER_USER_ADDED;
        frame.payload = WireBytes().text("R&B").text(user).text(QString(user) + "2");
        burst += frame.bytes();
    }
    m_server.sendRaw(burst);
    // The last ticker of the burst is on top, so c, d, g, a read upwards. The untouched users f, e
    // and b keep their order below, with colours that follow their new places.
    QTRY_COMPARE(WallRows(wall), QStringList({"a2 -a white", "g2 -g grey", "d2 -d white", "c2 -c grey",
                                              "f1 -f white", "e1 -e grey", "b1 -b white"}));
    QCOMPARE(wall->rebuildCount(), rebuilds);
    // Six users from the list and the new one, g; the three others replaced rows they already had.
    QCOMPARE(wall->rowCount(), 7);
}

// Tickers that come while a rebuilt wall still fills in: a user's newer ticker takes the place of
// a row not shown yet, the count stays a wall's, the colours alternate from the top.
void TestRoomsForm::wallTickersDuringRebuild() {
    auto* wall = m_client.roomTabs()->findChild<RoomWallForm*>();
    QVERIFY(wall);
    const int count = RoomWallForm::kWallRows;
    // One more than a wall: built anew.
    WireBytes many = WireBytes().text("R&B").u32(count + 1);
    // The oldest entry, so it is the one that does not fit and must not show up.
    many.text("gone").text("the oldest");
    for (int i = 0; i < count; ++i)
        many.text(QString("w%1").arg(i)).text(QString("t%1").arg(i));
    QByteArray bytes;
    TestServer::Frame list;
    list.code = SM_GET_ROOM_TICKER;
    list.payload = many;
    bytes += list.bytes();
    // Two users of rows far down and a new one, in the same burst but a later turn than the list: the
    // server connection reads a burst a share of frames per turn.
    for (int i = 0; i < 600; ++i) {
        TestServer::Frame elsewhere;
        elsewhere.code = SM_ROOM_TICKER_USER_ADDED;
        elsewhere.payload = WireBytes().text("Unasked").text("o").text("other room");
        bytes += elsewhere.bytes();
    }
    for (const char* user : {"w300", "w301", "x"}) {
        TestServer::Frame frame;
        frame.code = SM_ROOM_TICKER_USER_ADDED;
        frame.payload = WireBytes().text("R&B").text(user).text(QString("n") + user);
        bytes += frame.bytes();
    }
    m_server.sendRaw(bytes);
    QTRY_VERIFY(Plain(wall).startsWith("nx -x"));
    QTRY_COMPARE(wall->rowCount(), count);
    QStringList expected = {"nx -x", "nw301 -w301", "nw300 -w300"};
    // The three new tickers lead, then the list follows from the newest down without the two users
    // who have moved up. As x takes a place of its own, the loop stops before i reaches 0, so t0
    // is dropped. Both %1 in the pattern are filled by the one arg call.
    for (int i = count - 1; expected.size() < count; --i)
        if (i != 300 && i != 301)
            expected << QString("t%1 -w%1").arg(i);
    // Colours go by position from the top, white for even indexes and grey for odd ones, whatever
    // colour a row had before.
    for (int i = 0; i < count; ++i)
        expected[i] += i % 2 == 0 ? " white" : " grey";
    QCOMPARE(WallRows(wall), expected);
    QCOMPARE(WallTable(wall)->rows(), count);
}

// Lines, joins and tickers for a room the user neither entered nor was listed: no row, no log.
void TestRoomsForm::unaskedRoomsMakeNoRowOrLog() {
    const QString log = m_client.home() + "/Brindlex Chat Logs/Rooms/" + SafeLogName("Unasked") + ".log";
    m_server.sendTo("me", SM_SAY_CHATROOM, WireBytes().text("Unasked").text("alice").text("hello"));
    m_server.sendTo("me", SM_USER_JOINED_ROOM, m_server.userJoinedRoom("Unasked", "alice"));
    m_server.sendTo("me", SM_ROOM_TICKER_USER_ADDED, WireBytes().text("Unasked").text("alice").text("tick"));
    // Both checks below are for something absent, so the three messages have to be handled first.
    barrier();
    QVERIFY(!row("Unasked"));
    QVERIFY(!QFileInfo::exists(log));
    // Listed by an asked-for list, it has its row.
    m_server.setReply(SM_ROOM_LIST, SM_ROOM_LIST, RoomList({{"Unasked", 1}}, {}, {}, {}));
    // The same room gets its row now because the user asked for the list that names it.
    trigger(m_client.rooms().roomList(), {"Refresh Room List"});
    QTRY_VERIFY_WITH_TIMEOUT(row("Unasked"), kResultTimeoutMs);
    QCOMPARE(row("Unasked")->text(1), QString("1"));
    m_server.clearReplies();
    m_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
}

void TestRoomsForm::closingTabLeaves() {
    // Earlier tests left frames behind the mark; without this call they would be counted with the
    // leave.
    framesSinceMark();
    m_client.closeRoomTab("R&B");
    QVERIFY(!m_client.roomTab("R&B"));
    // Exactly one leave frame, sent by closing the tab and nothing else.
    QCOMPARE(framesSinceMark(), QList<QByteArray>({FrameBytes(SM_LEAVE_ROOM, WireBytes().text("R&B"))}));
}

// Makes the main function with a QApplication. The moc output is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRoomsForm)
#include "tst_RoomsForm.moc"
