// The rooms page against the same work done on bare widgets: a room list of 10,000 rooms (1,000
// with roles) from the frame to idle and a second list with every count changed, beside a bare
// tree given the same rows and fonts and sorted once; a wall of 2,000 tickers from the frame to
// idle, and single tickers into it, beside one bare setHtml of the same table.
#include "BenchMemory.h"

#include "server/MessageCodes.h"
#include "store/GlobalSettings.h"
#include "support/ChatClient.h"
#include "support/WireBytes.h"
#include "views/rooms/RoomWallForm.h"
#include "views/rooms/RoomWallHtml.h"

#include <QElapsedTimer>
#include <QTextBrowser>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

void Figure(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

double Ms(const QElapsedTimer& i_timer) {
    return i_timer.nsecsElapsed() / 1e6;
}

void Wait(const std::function<bool()>& i_done) {
    while (!i_done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The rest of what the frame started: posted calls and repaints.
void Idle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString RoomName(int i) {
    return QString("room%1").arg(i, 5, 10, QChar('0'));
}

// Public rooms 1,000 and up; owned 0-99, member 100-999 (operated 500-999).
QByteArray RoomList(int i_count, int i_countShift) {
    WireBytes names = WireBytes().u32(static_cast<quint32>(i_count - 1000));
    WireBytes counts = WireBytes().u32(static_cast<quint32>(i_count - 1000));
    for (int i = 1000; i < i_count; ++i) {
        names.text(RoomName(i));
        counts.u32(static_cast<quint32>((i * 7 + i_countShift) % 300));
    }
    WireBytes owned = WireBytes().u32(100);
    WireBytes ownedCounts = WireBytes().u32(100);
    for (int i = 0; i < 100; ++i) {
        owned.text(RoomName(i));
        ownedCounts.u32(static_cast<quint32>(i + i_countShift));
    }
    WireBytes member = WireBytes().u32(900);
    WireBytes memberCounts = WireBytes().u32(900);
    WireBytes operated = WireBytes().u32(500);
    for (int i = 100; i < 1000; ++i) {
        member.text(RoomName(i));
        memberCounts.u32(static_cast<quint32>(i + i_countShift));
        if (i >= 500)
            operated.text(RoomName(i));
    }
    return names + counts + owned + ownedCounts + member + memberCounts + operated;
}

double BareRoomTree(int i_count) {
    QElapsedTimer timer;
    timer.start();
    QTreeWidget tree;
    tree.setColumnCount(2);
    tree.resize(400, 600);
    tree.show();
    QFont member;
    member.setItalic(true);
    QFont operated = member;
    operated.setWeight(75);
    QFont owned = operated;
    owned.setUnderline(true);
    tree.setUpdatesEnabled(false);
    for (int i = 0; i < i_count; ++i) {
        auto* row = new QTreeWidgetItem(&tree);
        row->setText(0, RoomName(i));
        row->setText(1, QString::number(i % 300));
        if (i < 100)
            row->setFont(0, owned);
        else if (i >= 500 && i < 1000)
            row->setFont(0, operated);
        else if (i < 1000)
            row->setFont(0, member);
    }
    tree.sortItems(0, Qt::AscendingOrder);
    tree.setUpdatesEnabled(true);
    Idle();
    return Ms(timer);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestServer server;
    server.setBrokering(true);
    if (!server.listen())
        return 1;
    server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    ChatClient client;
    if (!client.start(&server).isEmpty() || !client.logIn().isEmpty())
        return 1;
    client.rooms().resize(900, 600);
    client.rooms().show();
    std::printf("machine loaded by other builds: figures are indicative\n");

    // The room list: the first after a refresh creates every room, the second changes every count.
    const int rooms = 10000;
    QTreeWidget* list = client.rooms().roomList();
    server.setReply(SM_ROOM_LIST, SM_ROOM_LIST, RoomList(rooms, 0));
    QElapsedTimer timer;
    timer.start();
    client.server()->GetRoomList();
    Wait([&] { return list->topLevelItemCount() == rooms; });
    Idle();
    const double first = Ms(timer);
    const double bare = BareRoomTree(rooms);
    Figure("room_list_10000_first", first, "ms", bare);
    server.setReply(SM_ROOM_LIST, SM_ROOM_LIST, RoomList(rooms, 1));
    const Item last = d["room"]->item(Value(RoomName(rooms - 1)));
    const QString lastCount = QString::number(((rooms - 1) * 7 + 1) % 300);
    timer.restart();
    client.server()->GetRoomList();
    Wait([&] { return last.hasItem("user_count").asString() == lastCount; });
    Idle();
    Figure("room_list_10000_counts_changed", Ms(timer), "ms", bare);
    server.clearReplies();

    // The wall: a full list of 2,000 tickers, then single tickers.
    client.server()->EnterRoom("wall", false);
    Wait([&] { return client.roomTab("wall") != nullptr; });
    auto* wall = new RoomWallForm("wall", nullptr, client.server());
    client.roomTabs()->addTab(wall, "wall");
    client.roomTabs()->setCurrentWidget(wall);
    const int tickers = 2000;
    WireBytes full = WireBytes().text("wall").u32(tickers);
    QList<RoomWallTicker> table;
    for (int i = 0; i < tickers; ++i) {
        full.text(QString("user%1").arg(i)).text(QString("ticker text number %1 of the wall").arg(i));
        table.prepend({QString("ticker text number %1 of the wall").arg(i), QString("user%1").arg(i)});
    }
    int updates = wall->updateCount();
    timer.restart();
    server.sendTo("me", SM_GET_ROOM_TICKER, full);
    Wait([&] { return wall->updateCount() > updates; });
    Idle();
    const double wallFull = Ms(timer);
    const QString html = RoomWallHtml(table, "#000000");
    QTextBrowser bareBrowser;
    bareBrowser.resize(500, 300);
    bareBrowser.show();
    timer.restart();
    bareBrowser.setHtml(html);
    Idle();
    const double bareHtml = Ms(timer);
    Figure("wall_2000_tickers", wallFull, "ms", bareHtml);
    const int singles = 20;
    double spent = 0;
    for (int i = 0; i < singles; ++i) {
        updates = wall->updateCount();
        timer.restart();
        server.sendTo("me", SM_ROOM_TICKER_USER_ADDED,
                      WireBytes().text("wall").text(QString("user%1").arg(i)).text(QString("new %1").arg(i)));
        Wait([&] { return wall->updateCount() > updates; });
        Idle();
        spent += Ms(timer);
    }
    Figure("wall_2000_single_ticker", spent / singles, "ms", bareHtml);

    client.stop();
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return 0;
}
