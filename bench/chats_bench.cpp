// The private chats page against the same work on bare widgets: the message list loaded from the
// store and one more message in a long list, the chat log viewer on a long log, the word filter
// and the logger over many room lines, and hidden lines into the filter dialog's pane.
#include "BenchMemory.h"

#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/ChatClient.h"
#include "views/chat/ChatFilter.h"
#include "views/chat/ChatLogForm.h"
#include "views/chat/ChatLogPath.h"
#include "views/chat/ChatLogger.h"
#include "views/chat/FilterWordsDialog.h"
#include "views/chat/MessageListForm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void Figure(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

double Ms(const QElapsedTimer& i_timer) {
    return i_timer.nsecsElapsed() / 1e6;
}

QString UserName(int i) {
    return QString("user%1").arg(i, 5, 10, QChar('0'));
}

struct Message {
    qint64 time;
    int user;
    QString text;
};

std::vector<Message> Messages(int i_count, int i_users) {
    std::vector<Message> messages;
    messages.reserve(i_count);
    for (int i = 0; i < i_count; ++i)
        messages.push_back(
            {1700000000 + (i * 7919LL) % i_count, i % i_users, QString("message number %1").arg(i)});
    return messages;
}

void Store(const std::vector<Message>& i_messages) {
    d["private_message"]->removeAllItems();
    for (const Message& m : i_messages) {
        Item message = d["private_message"]->newItem();
        message += d["user"]->item(Value(UserName(m.user)));
        message += d["private_message_time"]->item(Value(QString::number(m.time)));
        message += d["private_message_text"]->item(Value(m.text));
        message += d["private_message_direction"]->item(Value(m.user % 2 ? "from" : "to"));
    }
}

// The list built from the store, until the event loop is idle.
double LoadList(ChatClient& io_client) {
    QElapsedTimer timer;
    timer.start();
    MessageListForm list(nullptr, ChatServices{io_client.server(), nullptr, nullptr, nullptr});
    QCoreApplication::processEvents();
    return Ms(timer);
}

// The same rows on a bare tree after a bare sort of the times.
double BareList(std::vector<Message> i_messages, int i_users) {
    QElapsedTimer timer;
    timer.start();
    std::sort(i_messages.begin(), i_messages.end(),
              [](const Message& a, const Message& b) { return a.time > b.time; });
    std::vector<bool> seen(i_users, false);
    QTreeWidget tree;
    tree.setColumnCount(3);
    QList<QTreeWidgetItem*> rows;
    for (const Message& m : i_messages) {
        if (seen[m.user])
            continue;
        seen[m.user] = true;
        QTreeWidgetItem* row = new QTreeWidgetItem;
        row->setText(0, QDateTime::fromSecsSinceEpoch(m.time).toString("MMM d h:mm:ss ap"));
        row->setText(1, UserName(m.user));
        row->setText(2, "[x] " + m.text);
        rows << row;
    }
    tree.addTopLevelItems(rows);
    QCoreApplication::processEvents();
    return Ms(timer);
}

QString WriteLog(int i_lines) {
    const QString path = QDir::homePath() + "/bench.log";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray all;
    for (int i = 0; i < i_lines; ++i)
        all += QString("[Jul 1 9:00:00 am][%1] line %2 with some words in it\n")
                   .arg(UserName(i % 2000))
                   .arg(i)
                   .toUtf8();
    file.write(all);
    return path;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ChatClient client;
    if (!client.start().isEmpty())
        return 1;
    SetGlobal("username", "me");
    std::printf("machine loaded by other builds: figures are indicative\n");

    // Named parts only, when given (load, more, viewer, filter, logger, pane), e.g. for a profiler run.
    QStringList parts;
    for (int n = 1; n < argc; ++n)
        parts << QString::fromLocal8Bit(argv[n]);
    const auto wanted = [&parts](const char* i_part) { return parts.isEmpty() || parts.contains(i_part); };

    // Both sides warmed first, so that neither pays for the first tree of the process.
    LoadList(client);
    BareList(Messages(100, 10), 10);

    // Message list load: 10,000 and 100,000 messages over 2,000 users.
    if (wanted("load")) {
        double load[2] = {0, 0};
        const int counts[2] = {10000, 100000};
        for (int k = 0; k < 2; ++k) {
            const std::vector<Message> messages = Messages(counts[k], 2000);
            Store(messages);
            // The least of three rounds on each side: one round is mostly the load of the machine.
            load[k] = 1e300;
            double bare = 1e300;
            for (int round = 0; round < 3; ++round) {
                load[k] = std::min(load[k], LoadList(client));
                bare = std::min(bare, BareList(messages, 2000));
            }
            Figure(k ? "message list load, 100,000 messages" : "message list load, 10,000 messages", load[k],
                   "ms", bare);
        }
        Figure("message list load per message at 100,000", load[1] / 100.0, "us", load[0] / 10.0);
    }

    // One more message with 2,000 rows: the row found and moved to the top.
    if (wanted("more")) {
        // The 2,000 rows of the 100,000 messages the load part left, stored here when it did not run.
        if (!wanted("load"))
            Store(Messages(100000, 2000));
        MessageListForm list(nullptr, ChatServices{client.server(), nullptr, nullptr, nullptr});
        QTreeWidget tree;
        for (int i = 0; i < 2000; ++i)
            tree.addTopLevelItem(new QTreeWidgetItem(QStringList({"t", UserName(i), "x"})));
        std::vector<QTreeWidgetItem*> rows;
        std::vector<QString> senders;
        for (int i = 0; i < 2000; ++i) {
            rows.push_back(tree.topLevelItem(i));
            senders.push_back(UserName((i * 37) % 2000));
        }
        // The least of three rounds on each side, as for the load; each round moves every row once.
        const int moves = 2000;
        double ours = 1e300;
        double bare = 1e300;
        QElapsedTimer timer;
        for (int round = 0; round < 3; ++round) {
            timer.start();
            for (int i = 0; i < moves; ++i)
                list.OnPrivateChat(senders[i], "one more", 1800000000 + round * moves + i, true);
            ours = std::min(ours, timer.nsecsElapsed() / 1e3 / moves);
            // New texts each round, so that every bare row changes as ours do.
            const QString time = QString("t%1").arg(round);
            const QString text = QString("[x] one more %1").arg(round);
            timer.restart();
            for (int i = 0; i < moves; ++i) {
                QTreeWidgetItem* row = rows[(i * 37) % 2000];
                tree.insertTopLevelItem(0, tree.takeTopLevelItem(tree.indexOfTopLevelItem(row)));
                row->setText(0, time);
                row->setText(2, text);
            }
            bare = std::min(bare, timer.nsecsElapsed() / 1e3 / moves);
        }
        Figure("one more message, 2,000 rows", ours, "us", bare);
    }
    d["private_message"]->removeAllItems();

    // The viewer on a 100,000-line log, time and memory.
    if (wanted("viewer")) {
        const QString path = WriteLog(100000);
        long before = StatusKilobytes("VmRSS");
        QElapsedTimer timer;
        timer.start();
        ChatLogForm* viewer = new ChatLogForm(path, nullptr, nullptr);
        QCoreApplication::processEvents();
        const double ours = Ms(timer);
        const long ourMemory = StatusKilobytes("VmRSS") - before;
        before = StatusKilobytes("VmRSS");
        timer.restart();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QTextEdit* bare = new QTextEdit;
        bare->setPlainText(QString::fromUtf8(file.readAll()));
        QCoreApplication::processEvents();
        const double bareMs = Ms(timer);
        const long bareMemory = StatusKilobytes("VmRSS") - before;
        Figure("viewer, 100,000-line log", ours, "ms", bareMs);
        Figure("viewer memory, 100,000-line log", ourMemory / 1024.0, "MiB", bareMemory / 1024.0);
        delete viewer;
        delete bare;
    }

    // The filter over 100,000 room lines, with 0, 100 and 1,000 words.
    std::vector<QString> lines;
    for (int i = 0; i < 100000; ++i)
        lines.push_back(
            QString("room%1 room: [%2] some Text of line %3").arg(i % 20).arg(UserName(i % 2000)).arg(i));
    for (int words : {0, 100, 1000}) {
        if (!wanted("filter"))
            break;
        d["filter_word"]->removeAllItems();
        QStringList bareWords;
        for (int w = 0; w < words; ++w) {
            d["filter_word"]->item(Value(QString("word%1").arg(w)));
            bareWords << QString("word%1").arg(w);
        }
        QElapsedTimer timer;
        timer.start();
        int hidden = 0;
        for (const QString& line : lines)
            hidden += ChatFilter::Obj()->IsFiltered(line);
        const double ours = Ms(timer);
        timer.restart();
        int bareHidden = 0;
        for (const QString& line : lines) {
            const QString lower = line.toLower();
            for (const QString& word : bareWords)
                if (lower.contains(word)) {
                    ++bareHidden;
                    break;
                }
        }
        const double bare = Ms(timer);
        char name[64];
        std::snprintf(name, sizeof name, "filter, 100,000 lines, %d words", words);
        Figure(name, ours, "ms", bare);
        if (hidden != bareHidden)
            std::printf("filter answers differ: %d and %d\n", hidden, bareHidden);
    }
    d["filter_word"]->removeAllItems();

    // The logger over the same lines in 20 rooms.
    if (wanted("logger")) {
        // Lines are logged for rooms the user is in.
        for (int room = 0; room < 20; ++room)
            d["room"]->item(Value(QString("room%1").arg(room))).newItem("in_room");
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 100000; ++i)
            ChatLogger::Obj()->OnRoomChat(QString("room%1").arg(i % 20), UserName(i % 2000), lines[i]);
        const double ours = Ms(timer);
        QDir().mkpath(QDir::homePath() + "/bare");
        timer.restart();
        for (int i = 0; i < 100000; ++i) {
            QFile file(QDir::homePath() + QString("/bare/room%1.log").arg(i % 20));
            file.open(QIODevice::WriteOnly | QIODevice::Append);
            file.write(("[Jul 1 9:00:00 am][" + UserName(i % 2000) + "] " + lines[i] + "\n").toUtf8());
        }
        Figure("logger, 100,000 lines over 20 rooms", ours, "ms", Ms(timer));
    }

    // 100,000 hidden lines into the pane, against a bare capped text view.
    if (wanted("pane")) {
        FilterWordsDialog dialog;
        QElapsedTimer timer;
        timer.start();
        long half = 0;
        for (int i = 0; i < 100000; ++i) {
            ChatFilter::Obj()->NotifyChatFiltered("private: [" + UserName(i % 2000) + "] " + lines[i]);
            if (i == 49999)
                half = StatusKilobytes("VmRSS");
        }
        const double ours = Ms(timer);
        const long full = StatusKilobytes("VmRSS");
        QTextEdit bare;
        bare.document()->setMaximumBlockCount(10000);
        timer.restart();
        for (int i = 0; i < 100000; ++i)
            bare.append(("private: [" + UserName(i % 2000) + "] " + lines[i]).toHtmlEscaped());
        Figure("pane, 100,000 hidden lines", ours, "ms", Ms(timer));
        std::printf("pane memory growth, 50,000 to 100,000 lines: %.1f MiB\n", (full - half) / 1024.0);
    }
    std::printf("peak memory: %.1f MiB\n", PeakKilobytes() / 1024.0);
    client.stop();
    return 0;
}
