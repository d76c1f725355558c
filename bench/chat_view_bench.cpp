// The chat tabs against the same work done on bare widgets: a room's join answer from TestServer
// into the user list, single joins and leaves in a large room, lines into a room transcript, the
// replay of a long private conversation, and the memory of a very long one.
#include "BenchMemory.h"

#include "server/MessageCodes.h"
#include "store/Clock.h"
#include "store/GlobalSettings.h"
#include "store/TextHelpers.h"
#include "support/ChatClient.h"
#include "support/WireBytes.h"
#include "views/chat/ChatLine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextBrowser>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The index is taken as i % 14 in both BareTree and main, so the list must keep 14 entries or both
// must change with it. The empty entry stands for a user without a country, who gets the cat icon
// in BareTree.
const char* const kCountries[] = {"",   "de", "fr", "us", "gb", "nl", "se",
                                  "br", "jp", "ru", "it", "es", "pl", "ca"};

// The ratio is value over baseline, so 30 ms against 20 ms prints 1.50x. A baseline of zero or
// less prints 0.00x instead of dividing by it.
void Figure(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

double Ms(const QElapsedTimer& i_timer) {
    return i_timer.nsecsElapsed() / 1e6;
}

// The number is padded to six digits, 42 giving "user000042", so that sorting by text is also
// sorting by number.
QString UserName(int i) {
    return QString("user%1").arg(i, 6, 10, QChar('0'));
}

// Checks the condition before turning the event loop and has no time limit, so a caller must wait
// only for something that the events handled here will bring about.
void Wait(const std::function<bool()>& i_done) {
    while (!i_done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

qint64 RoomUsers(const QString& i_room) {
    return static_cast<qint64>(d["room"]->item(Value(i_room)).itemCount("user"));
}

// The client handles a join answer of i_count users; milliseconds from the send to the last row.
double JoinAnswer(ChatClient& io_client, TestServer& io_server, const QString& i_room, int i_count,
                  bool i_tab) {
    QStringList members;
    for (int i = 0; i < i_count; ++i)
        members << UserName(i);
    // The client's own user is one more member, which is why the waits and the bare tree count
    // i_count + 1.
    members << "me";
    // The answer is built before the timer starts, so its cost stays out of the figure.
    const QByteArray answer = io_server.joinAnswer(i_room, members);
    QElapsedTimer timer;
    timer.start();
    io_server.sendTo("me", SM_JOIN_ROOM, answer);
    Wait([&] {
        if (RoomUsers(i_room) != i_count + 1)
            return false;
        if (!i_tab)
            return true;
        // With a tab the user rows alone are not enough: the room's user_count must reach the same
        // number before the clock is read.
        return d["room"]->item(Value(i_room)).hasItem("user_count").asInt() == i_count + 1;
    });
    return Ms(timer);
}

// The same rows on a bare tree: texts, flags, fonts, then one sort.
double BareTree(int i_count) {
    QElapsedTimer timer;
    timer.start();
    QTreeWidget tree;
    tree.setColumnCount(6);
    // Each path is loaded into an icon once and then shared by its rows, so at most 14 icons are
    // made however many rows there are.
    QHash<QString, QIcon> icons;
    QFont bold;
    bold.setWeight(75);
    std::vector<QTreeWidgetItem*> rows;
    // Runs to i_count inclusive, and the extra last row is "me", matching the members of the join
    // answer.
    for (int i = 0; i <= i_count; ++i) {
        QTreeWidgetItem* row = new QTreeWidgetItem(&tree);
        row->setText(2, i == i_count ? QString("me") : UserName(i));
        const QString code = kCountries[i % 14];
        const QString path = code.isEmpty() ? ":/icons/cat_icon" : ":/resources/flags/" + code + ".png";
        auto icon = icons.find(path);
        if (icon == icons.end())
            icon = icons.insert(path, QIcon(path));
        row->setIcon(1, *icon);
        // This column and the next use the same i * 7 and i * 100 that main gives the server as
        // user stats.
        row->setText(4, CommafyNumber(i * 7));
        row->setText(5, QString("%1").arg(i * 100 / 1024.0, 0, 'f', 1));
        if (i % 50 == 0)
            row->setFont(2, bold);
    }
    // Sorting once after filling spares the tree from keeping its order at every insertion.
    tree.sortItems(2, Qt::AscendingOrder);
    return Ms(timer);
}

struct Spread {
    double mean = 0;
    double p99 = 0;
};

// Takes a copy because it sorts the values; the caller's vector must stay in the order of
// measurement for MeanOf to compare early and late lines.
Spread SpreadOf(std::vector<double> i_values) {
    Spread spread;
    // Without this an empty list would divide by zero, and size() - 1 would wrap round to a huge
    // index.
    if (i_values.empty())
        return spread;
    for (double value : i_values)
        spread.mean += value;
    spread.mean /= i_values.size();
    std::sort(i_values.begin(), i_values.end());
    // For 10,000 values the index is 9900, the 9,901st smallest. The min keeps the index inside
    // the list.
    spread.p99 = i_values[std::min(i_values.size() - 1, static_cast<size_t>(i_values.size() * 0.99))];
    return spread;
}

// Averages the half-open range from i_from up to but not including i_to, which must not be empty
// and must lie within the vector.
double MeanOf(const std::vector<double>& i_values, size_t i_from, size_t i_to) {
    double sum = 0;
    for (size_t i = i_from; i < i_to; ++i)
        sum += i_values[i];
    return sum / (i_to - i_from);
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, since that is when Qt picks its platform
    // plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestServer server;
    server.setBrokering(true);
    if (!server.listen())
        return 1;
    server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    // 10,000 users cover the larger of the two rooms, and the smaller one uses the first 2,000 of
    // them.
    for (int i = 0; i < 10000; ++i) {
        server.setUserStats(UserName(i), i * 100, 0, i * 7, 1);
        server.setUserCountry(UserName(i), kCountries[i % 14]);
    }
    server.setRoomOwner("room2000", UserName(0), {UserName(50), UserName(100)});
    ChatClient client;
    // The rooms page is initialised after the join answers without tabs.
    if (!client.start(&server, false).isEmpty() || !client.logIn().isEmpty())
        return 1;
    SetGlobal("chat_timestamps", "per_message_short");
    std::printf("machine loaded by other builds: figures are indicative\n");

    // Join answers: the tab's share is the time with the tab minus the time without it.
    double share[2] = {0, 0};
    const int sizes[2] = {2000, 10000};
    double without[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
        without[k] = JoinAnswer(client, server, QString("bare%1").arg(sizes[k]), sizes[k], false);
    client.initRoomsPage();
    for (int k = 0; k < 2; ++k) {
        const int n = sizes[k];
        const double with = JoinAnswer(client, server, QString("room%1").arg(n), n, true);
        share[k] = with - without[k];
        const double bare = BareTree(n);
        // Held in a variable so that the characters passed to Figure outlive the conversion.
        const QByteArray name = QString("join_answer_tab_share_%1").arg(n).toUtf8();
        Figure(name.constData(), share[k], "ms", bare);
        std::printf("join_answer_with_tab_%d: %.3f ms, without_tab: %.3f ms\n", n, with, without[k]);
    }
    // Milliseconds over users times 1000 gives microseconds per user: 50 ms for 10,000 users is 5
    // us. The baseline is the same figure for 2,000 users, so a ratio near 1 means the cost grows
    // in step with the room.
    Figure("join_answer_per_user_10000", share[1] / 10000 * 1000, "us", share[0] / 2000 * 1000);

    // Single joins and leaves: the work per message in a room of 2,000 and of 10,000.
    double perMessage[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const QString room = QString("room%1").arg(sizes[k]);
        Item roomItem = d["room"]->item(Value(room));
        QElapsedTimer timer;
        timer.start();
        const int rounds = 300;
        // Each visitor leaves before the next one joins, so every round meets a room of the same
        // size.
        for (int i = 0; i < rounds; ++i) {
            const QString name = QString("visitor%1").arg(i);
            server.sendTo("me", SM_USER_JOINED_ROOM, server.userJoinedRoom(room, name));
            // The members, "me" and the visitor: 2,002 in the smaller room, back to 2,001 after
            // the leave. Waiting after each message keeps messages from being handled in one
            // batch.
            Wait([&] { return roomItem.hasItem("user_count").asInt() == sizes[k] + 2; });
            server.sendTo("me", SM_USER_LEFT_ROOM, WireBytes().text(room).text(name));
            Wait([&] { return roomItem.hasItem("user_count").asInt() == sizes[k] + 1; });
        }
        // Each round is two messages, so 60 ms over 300 rounds is 100 us per message, the trip
        // from the server included.
        perMessage[k] = Ms(timer) * 1000 / (2 * rounds);
    }
    Figure("join_leave_per_message_10000", perMessage[1], "us", perMessage[0]);

    // 10,000 lines into one room beside a bare browser appending the same lines.
    client.server()->EnterRoom("lines", false);
    // The tab appears only once events have been handled, and its pointer is needed just below.
    Wait([&] { return client.roomTab("lines") != nullptr; });
    RoomForm* tab = client.roomTab("lines");
    client.rooms().resize(900, 600);
    client.rooms().show();
    client.roomTabs()->setCurrentWidget(tab);
    QTextBrowser bare;
    bare.resize(600, 560);
    bare.show();
    ChatColours colours;
    colours.timestamp = "#0066ff";
    colours.username = "#0033ff";
    colours.ownMessages = "#00aaff";
    std::vector<double> tabTimes;
    std::vector<double> bareTimes;
    for (int i = 0; i < 10000; ++i) {
        const QString user = UserName(i % 40);
        const QString text =
            QString("line %1 with some words and a link http://example.invalid/%1 to show").arg(i);
        QElapsedTimer timer;
        timer.start();
        // Called directly rather than sent through the server, so the figure holds no network or
        // parsing time.
        tab->OnRoomChat("lines", user, text);
        tabTimes.push_back(Ms(timer));
        const QString html = ChatLineHtml("per_message_short", user, text, Clock::Now(), "me", colours);
        // Restarted after the HTML is made, so the bare figure is the append alone.
        timer.restart();
        bare.append(html);
        bareTimes.push_back(Ms(timer));
    }
    const Spread tabSpread = SpreadOf(tabTimes);
    const Spread bareSpread = SpreadOf(bareTimes);
    Figure("room_line_mean", tabSpread.mean, "ms", bareSpread.mean);
    Figure("room_line_p99", tabSpread.p99, "ms", bareSpread.p99);
    // Each over 1,000 lines, so that both hold several trims.
    Figure("room_line_10000th_vs_2000th", MeanOf(tabTimes, 9000, 10000), "ms", MeanOf(tabTimes, 1500, 2500));

    // A private tab over 10,000 stored messages beside a bare browser, updates off.
    Item peer = d["user"]->item("talker");
    // Times are one second apart and directions alternate, odd messages being "from"; the bare
    // loop below repeats the same times, texts and senders.
    for (int i = 0; i < 10000; ++i) {
        Item message = d["private_message"]->newItem();
        message += d["private_message_time"]->item(Value(static_cast<long long>(1700000000 + i)));
        message += d["private_message_text"]->item(Value(QString("stored message %1 of a long talk").arg(i)));
        message += d["private_message_direction"]->item(i % 2 ? "from" : "to");
        message += peer;
    }
    QElapsedTimer timer;
    timer.start();
    // The messages must be in the store before this call, as it is the replay inside it that is
    // timed.
    ChatForm* chat = client.chats().GetChatForm("talker");
    const double replay = Ms(timer);
    timer.restart();
    {
        QTextBrowser replayed;
        replayed.setUpdatesEnabled(false);
        for (int i = 0; i < 10000; ++i)
            replayed.append(ChatLineHtml("per_message_short", i % 2 ? "talker" : "me",
                                         QString("stored message %1 of a long talk").arg(i),
                                         QDateTime::fromSecsSinceEpoch(1700000000 + i), "me", colours));
        replayed.setUpdatesEnabled(true);
    }
    // The timer is read after the block has closed, so the baseline also includes destroying the
    // bare browser.
    Figure("private_replay_10000", replay, "ms", Ms(timer));

    // Memory after 100,000 private lines.
    const long before = StatusKilobytes("VmRSS");
    // These lines go into the form that already holds the replayed talk, and the memory was read
    // after that replay, so the figure is the growth from these lines only.
    for (int i = 0; i < 100000; ++i)
        chat->AddChat("talker", QString("a private line number %1").arg(i), Clock::Now());
    std::printf("private_100000_lines_rss: %ld KiB\n", StatusKilobytes("VmRSS") - before);
    client.stop();
    // Unlike the growth above, this is the peak of the whole process, with the large rooms and the
    // bare widgets of the earlier parts in it.
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return 0;
}
