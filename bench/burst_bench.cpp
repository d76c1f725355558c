// The chat and room views under bursts from a hostile server: TestServer writes each burst's frames
// at once over loopback and the real forms take them through the real server connection. For each
// burst: the time until its last message shows, the longest turn of the event loop and the growth
// of resident memory.
#include "BenchMemory.h"
#include "TurnMeter.h"

#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "support/ChatClient.h"
#include "support/WireBytes.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatsForm.h"
#include "views/chat/MessageListForm.h"
#include "views/chat/RoomForm.h"
#include "views/rooms/RoomWallForm.h"
#include "views/rooms/RoomsForm.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const char kRoom[] = "burst room";

QString UserName(int i) {
    return QString("sender%1").arg(i, 6, 10, QChar('0'));
}

QByteArray Frame(quint32 i_code, const QByteArray& i_payload) {
    TestServer::Frame frame;
    frame.code = i_code;
    frame.payload = i_payload;
    return frame.bytes();
}

quint32 g_messageId = 1000;

QByteArray PrivateMessage(const QString& i_user, const QString& i_text) {
    return Frame(SM_MESSAGE_USER,
                 WireBytes().u32(++g_messageId).u32(1782896400).text(i_user).text(i_text).boolean(true));
}

QByteArray RoomLine(const QString& i_user, const QString& i_text) {
    return Frame(SM_SAY_CHATROOM, WireBytes().text(kRoom).text(i_user).text(i_text));
}

void Wait(const std::function<bool()>& i_done) {
    while (!i_done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The cases to run: those whose names hold one of the arguments, all without one.
QStringList g_only;

bool Runs(const char* i_name) {
    return g_only.isEmpty() || std::any_of(g_only.begin(), g_only.end(), [&](const QString& i_part) {
               return QString(i_name).contains(i_part);
           });
}

// Sends the burst's bytes at once and runs the event loop until done() holds.
void Burst(const char* i_name, TestServer& io_server, const QByteArray& i_bytes,
           const std::function<bool()>& i_done) {
    // What earlier bursts left queued settles first.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const long before = StatusKilobytes("VmRSS");
    TurnMeter meter;
    meter.Start();
    io_server.sendRaw(i_bytes);
    Wait(i_done);
    meter.Stop();
    const double total = meter.Elapsed();
    const double growth = (StatusKilobytes("VmRSS") - before) / 1024.0;
    meter.Print(i_name, 250);
    std::printf("%s total: %.0f ms (aim 10000 ms)\n", i_name, total);
    std::printf("%s memory growth: %.1f MiB (aim 150 MiB)\n", i_name, growth);
    std::fflush(stdout);
}

QString LastBlock(QTextBrowser* ip_view) {
    return ip_view->document()->lastBlock().text();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (int i = 1; i < argc; ++i)
        g_only << argv[i];
    TestServer server;
    server.setBrokering(true);
    if (!server.listen())
        return 1;
    server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    ChatClient client;
    if (!client.start(&server).isEmpty() || !client.logIn().isEmpty())
        return 1;
    client.chats().OpenMessageList();
    SetGlobal("chat_timestamps", "per_message_short");
    SetGlobal("log_private_chat", "yes");
    SetGlobal("log_room_chat", "yes");
    // Each received private message shown in its sender's tab, as the main window does.
    QObject::connect(client.server(), &Server::PrivateChat,
                     [&client](QString i_user, QString i_text, time_t i_time, bool) {
                         client.chats().GetChatForm(i_user)->AddChat(
                             i_user, i_text, QDateTime::fromSecsSinceEpoch(i_time, Qt::LocalTime));
                     });
    client.rooms().resize(900, 600);
    client.rooms().show();
    client.chats().resize(900, 600);
    client.chats().show();
    QFile load("/proc/loadavg");
    const QByteArray average = load.open(QIODevice::ReadOnly) ? load.readLine().trimmed() : QByteArray("?");
    std::printf("machine loaded by other builds (load average %s): figures are indicative\n",
                average.constData());

    MessageListForm* list = client.chats().messageList();
    QTreeWidget* rows = list->findChild<QTreeWidget*>("messageList");
    const int kLines = 100000;

    // 100,000 private lines from one user.
    if (Runs("private_lines_100000")) {
        QByteArray bytes;
        for (int i = 0; i < kLines; ++i)
            bytes += PrivateMessage("talker", QString("private line number %1").arg(i));
        const QString last = QString("[talker] private line number %1").arg(kLines - 1);
        Burst("private_lines_100000", server, bytes,
              [&] { return rows->topLevelItemCount() > 0 && rows->topLevelItem(0)->text(2) == last; });
    }

    // 100,000 room lines into an entered room.
    server.sendTo("me", SM_JOIN_ROOM, server.joinAnswer(kRoom, {"me", "speaker"}));
    Wait([&] { return client.roomTab(kRoom) != nullptr; });
    QTextBrowser* roomView = client.roomTab(kRoom)->findChild<QTextBrowser*>("chatView");
    if (Runs("room_lines_100000")) {
        QByteArray bytes;
        for (int i = 0; i < kLines; ++i)
            bytes += RoomLine("speaker", QString("room line number %1").arg(i));
        const QString last = QString("[speaker] room line number %1").arg(kLines - 1);
        Burst("room_lines_100000", server, bytes, [&] { return LastBlock(roomView).endsWith(last); });
    }

    // 100,000 status changes for 100 users with open chats.
    if (Runs("status_changes_100000")) {
        for (int i = 0; i < 100; ++i)
            client.chats().GetChatForm(UserName(i));
        QByteArray bytes;
        for (int i = 0; i < kLines; ++i)
            bytes +=
                Frame(SM_GET_USER_STATUS, WireBytes().text(UserName(i % 100)).i32(i / 100 % 2 ? 1 : 2).u8(0));
        // The last report makes the last user available: a line for it in that tab.
        QTextBrowser* lastView =
            client.chats().GetChatForm(UserName(99))->findChild<QTextBrowser*>("chatView");
        const int lastAway = (kLines - 1) / 100 % 2;
        Burst("status_changes_100000", server, bytes, [&] {
            return LastBlock(lastView).endsWith(lastAway ? " is away." : " is available.") &&
                   d["user"]->item(Value(UserName(99))).isConnected("is_away") == bool(lastAway) &&
                   lastView->document()->blockCount() > 900;
        });
    }

    // 100,000 tickers from as many users with the room's wall open.
    if (Runs("tickers_wall_open_100000")) {
        RoomWallForm wall(kRoom, nullptr, client.server());
        wall.resize(600, 400);
        wall.show();
        QTextBrowser* wallView = wall.findChild<QTextBrowser*>("textBrowser");
        QByteArray bytes;
        for (int i = 0; i < kLines; ++i)
            bytes +=
                Frame(SM_ROOM_TICKER_USER_ADDED,
                      WireBytes().text(kRoom).text(QString("ticker%1").arg(i)).text(QString("t%1").arg(i)));
        const QString top = QString("t%1 -ticker%1").arg(kLines - 1);
        Burst("tickers_wall_open_100000", server, bytes,
              [&] { return wallView->toPlainText().trimmed().startsWith(top); });
        std::printf("tickers_wall_open_100000 wall updates: %d, rebuilds: %d, rows: %d\n", wall.updateCount(),
                    wall.rebuildCount(), wall.rowCount());
    }

    // Private messages from 2,000 new senders: a tab each.
    if (Runs("new_senders_2000")) {
        QTabWidget* tabs = client.chats().tabs();
        const int before = tabs->count();
        QByteArray bytes;
        for (int i = 0; i < 2000; ++i)
            bytes += PrivateMessage(QString("newcomer%1").arg(i), "hello");
        Burst("new_senders_2000", server, bytes,
              [&] { return tabs->count() == before + 2000 && tabs->tabBar()->isVisible(); });
    }

    // 80 lines of 131,000 characters without a blank: 40 private, 40 in the room.
    if (Runs("long_lines_80")) {
        QByteArray bytes;
        const QString text = QString("z").repeated(131000);
        for (int i = 0; i < 40; ++i) {
            bytes += PrivateMessage("longtalker", text + QString::number(i % 10));
            bytes += RoomLine("longspeaker", text + QString::number(i % 10));
        }
        bytes += RoomLine("longspeaker", "end of the long lines");
        Burst("long_lines_80", server, bytes,
              [&] { return LastBlock(roomView).endsWith("[longspeaker] end of the long lines"); });
    }
    std::printf("peak memory: %.1f MiB\n", PeakKilobytes() / 1024.0);
    client.stop();
    return 0;
}
