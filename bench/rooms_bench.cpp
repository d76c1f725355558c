// The rooms page against the same work done on bare widgets: a room list of 10,000 rooms (1,000
// with roles) from the frame to idle and a second list with every count changed, beside a bare
// tree given the same rows and fonts and sorted once; a wall of 2,000 tickers from the frame to
// idle, and single tickers into it, back to back and at ten a second, beside one bare setHtml of
// the same table. A room of 10,000 users (its join answer, then 10,000 joins and 10,000 leaves)
// runs in two child processes of this one, so that each has its own peak memory: one with the
// rooms page, the room tab and the wall open, one with the server connection alone.
#include "BenchMemory.h"

#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/GlobalSettings.h"
#include "support/ChatClient.h"
#include "support/TemporaryHome.h"
#include "support/WireBytes.h"
#include "views/rooms/RoomWallForm.h"
#include "views/rooms/RoomWallHtml.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>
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

// ---- The room of 10,000 users ----

constexpr int kRoomUsers = 10000;
const char kRoomMode[] = "--big-room";

// The room is one of the room list's, so the rooms page shows its count.
QString BigRoom() {
    return RoomName(1000);
}

struct BigRoomFrames {
    QByteArray join;
    QList<QByteArray> joins;
    QList<QByteArray> leaves;
};

// Members and joiners with statistics and countries, as the server would send them.
BigRoomFrames MakeBigRoomFrames(TestServer& io_server) {
    BigRoomFrames frames;
    QStringList members;
    for (int i = 0; i < kRoomUsers; ++i) {
        const QString member = QString("member%1").arg(i, 5, 10, QChar('0'));
        const QString joiner = QString("joiner%1").arg(i, 5, 10, QChar('0'));
        io_server.setUserStats(member, 1000 + i % 977, 0, i % 5000, 0);
        io_server.setUserStats(joiner, 2000 + i % 911, 0, i % 3000, 0);
        io_server.setUserCountry(member, i % 2 ? "NL" : "EE");
        io_server.setUserCountry(joiner, i % 3 ? "FR" : "DE");
        members << member;
        frames.joins << io_server.userJoinedRoom(BigRoom(), joiner);
        frames.leaves << WireBytes().text(BigRoom()).text(joiner);
    }
    frames.join = io_server.joinAnswer(BigRoom(), members);
    return frames;
}

// Sends the answer, then the joins, then the leaves, each step timed until i_users reads what it
// brings and the process is idle; prints the three times and the peak memory for the parent.
bool RunBigRoom(TestServer& io_server, const BigRoomFrames& i_frames, const std::function<int()>& i_users) {
    // A step that does not end within two minutes is reported instead of waited for.
    auto reach = [&](int i_count, const char* i_step) {
        QElapsedTimer limit;
        limit.start();
        while (i_users() != i_count) {
            if (limit.elapsed() > 120000) {
                std::fprintf(stderr, "%s: %d users shown, %d awaited\n", i_step, i_users(), i_count);
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    io_server.sendTo("me", SM_JOIN_ROOM, i_frames.join);
    if (!reach(kRoomUsers, "answer"))
        return false;
    Idle();
    const double join = Ms(timer);
    timer.restart();
    for (const QByteArray& frame : i_frames.joins)
        io_server.sendTo("me", SM_USER_JOINED_ROOM, frame);
    if (!reach(2 * kRoomUsers, "joins"))
        return false;
    Idle();
    const double joins = Ms(timer);
    timer.restart();
    for (const QByteArray& frame : i_frames.leaves)
        io_server.sendTo("me", SM_USER_LEFT_ROOM, frame);
    if (!reach(kRoomUsers, "leaves"))
        return false;
    Idle();
    const double leaves = Ms(timer);
    std::printf("%.3f %.3f %.3f %ld\n", join, joins, leaves, PeakKilobytes());
    std::fflush(stdout);
    return true;
}

void AskForRoomList(Server& io_connection, TestServer& io_server, const std::function<bool()>& i_listed) {
    io_server.setReply(SM_ROOM_LIST, SM_ROOM_LIST, RoomList(1001, 0));
    io_connection.GetRoomList();
    Wait(i_listed);
    io_server.clearReplies();
}

// A logged-in client whose rooms page is shown, against a brokering test server.
bool StartWithRoomsPage(TestServer& io_server, ChatClient& io_client) {
    io_server.setBrokering(true);
    if (!io_server.listen())
        return false;
    io_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    if (!io_client.start(&io_server).isEmpty() || !io_client.logIn().isEmpty())
        return false;
    io_client.rooms().resize(900, 600);
    io_client.rooms().show();
    return true;
}

// The child with the views: the rooms page, the room's tab (current) and its wall.
int BigRoomWithViews() {
    TestServer server;
    ChatClient client;
    if (!StartWithRoomsPage(server, client))
        return 1;
    const BigRoomFrames frames = MakeBigRoomFrames(server);
    QTreeWidget* list = client.rooms().roomList();
    AskForRoomList(*client.server(), server, [&] { return list->topLevelItemCount() == 1001; });
    auto* wall = new RoomWallForm(BigRoom(), nullptr, client.server());
    client.roomTabs()->addTab(wall, "wall");
    RoomForm* tab = nullptr;
    QTreeWidget* users = nullptr;
    const bool done = RunBigRoom(server, frames, [&]() -> int {
        if (!tab) {
            tab = client.roomTab(BigRoom());
            if (!tab)
                return -1;
            client.roomTabs()->setCurrentWidget(tab);
            users = tab->findChild<QTreeWidget*>("userList");
        }
        return users ? users->topLevelItemCount() : -1;
    });
    client.stop();
    return done ? 0 : 1;
}

// The child with the server connection alone: the store, no views.
int BigRoomBare() {
    TemporaryHome home;
    if (!home.isValid())
        return 1;
    qputenv("BRINDLEX_SERVER_HOST", "127.0.0.1");
    ApplicationData::CreateApplicationData();
    TestServer server;
    server.setBrokering(true);
    if (!server.listen())
        return 1;
    server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    Server connection;
    connection.CreateData();
    SetGlobal("username", "me");
    SetGlobal("password", "pw-me");
    SetGlobal("server_port", Value(static_cast<int>(server.port())));
    connection.Connect();
    Wait([&] { return connection.isConnected(); });
    const BigRoomFrames frames = MakeBigRoomFrames(server);
    AskForRoomList(connection, server, [&] { return d["room"]->hasItem(Value(RoomName(1000))).isNotNull(); });
    const Item room = d["room"]->item(Value(BigRoom()));
    const bool done = RunBigRoom(server, frames, [&] { return static_cast<int>(room.itemCount("user")); });
    connection.Disconnect();
    return done ? 0 : 1;
}

// Runs one child and reads its four figures; false when it failed.
bool RunChild(const char* i_kind, double o_times[3], long& o_peak) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kRoomMode, i_kind});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(' ');
    if (fields.size() != 4)
        return false;
    for (int i = 0; i < 3; ++i)
        o_times[i] = fields[i].toDouble();
    o_peak = fields[3].toLong();
    return true;
}

void ReportBigRoom() {
    double views[3] = {};
    double bare[3] = {};
    long viewsPeak = 0;
    long barePeak = 0;
    if (!RunChild("views", views, viewsPeak) || !RunChild("bare", bare, barePeak)) {
        std::printf("room_10000_users: a child run failed\n");
        return;
    }
    // Time per message: the answer is one message; the joins and the leaves are 10,000 each.
    Figure("room_10000_users_join_answer", views[0], "ms", bare[0]);
    Figure("room_10000_users_per_join", views[1] * 1000 / kRoomUsers, "us", bare[1] * 1000 / kRoomUsers);
    Figure("room_10000_users_per_leave", views[2] * 1000 / kRoomUsers, "us", bare[2] * 1000 / kRoomUsers);
    Figure("room_10000_users_per_message", (views[0] + views[1] + views[2]) * 1000 / (2 * kRoomUsers + 1),
           "us", (bare[0] + bare[1] + bare[2]) * 1000 / (2 * kRoomUsers + 1));
    std::printf("room_10000_users_peak_memory: %ld KiB (baseline %ld KiB, ratio %.2fx)\n", viewsPeak,
                barePeak, barePeak > 0 ? static_cast<double>(viewsPeak) / barePeak : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], kRoomMode) == 0) {
        if (std::strcmp(argv[2], "bare") == 0) {
            QCoreApplication application(argc, argv);
            return BigRoomBare();
        }
        QApplication application(argc, argv);
        return BigRoomWithViews();
    }
    QApplication application(argc, argv);
    TestServer server;
    ChatClient client;
    if (!StartWithRoomsPage(server, client))
        return 1;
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

    // Tickers at ten a second: each one timed from its frame until the wall is redrawn and the
    // process is idle, the waits between them left out.
    const int paced = 30;
    double pacedSpent = 0;
    int sent = 0;
    QTimer pace;
    pace.setInterval(100);
    QElapsedTimer pacedTimer;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        updates = wall->updateCount();
        pacedTimer.restart();
        server.sendTo("me", SM_ROOM_TICKER_USER_ADDED,
                      WireBytes()
                          .text("wall")
                          .text(QString("user%1").arg(100 + sent))
                          .text(QString("paced %1").arg(sent)));
        Wait([&] { return wall->updateCount() > updates; });
        Idle();
        pacedSpent += Ms(pacedTimer);
        if (++sent == paced)
            pace.stop();
    });
    pace.start();
    Wait([&] { return sent == paced; });
    Figure("wall_2000_ticker_at_10_per_s", pacedSpent / paced, "ms", bareHtml);

    client.stop();

    ReportBigRoom();
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return 0;
}
