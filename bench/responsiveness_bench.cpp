// What a busy user feels: the real forms over the real stores and engines, offscreen and shown,
// under timed loads that real timers drive, with the event loop measured by a zero-interval
// heartbeat (the longest turn and the 99th percentile), and the memory per row beside a bare
// QTreeWidget holding the same rows. Each scenario runs in a child process of its own (the
// services are one per process):
// - search: 1,000 replies of 10 results over 10 s into one tab, grouped and flat, with and without
//   a filter, up to the 10,000-row cap, with the tab's one-second re-sort; each reply the bytes of
//   a TestPeer of its own over loopback, logged in to a TestServer;
// - shares: a share of 100,000 files in 5,000 folders arriving, 20 folders clicked, a filter typed;
// - transfers: 10,000 downloads, 50 active with a progress pass each second, then Clear Complete;
// - room: a room of 5,000 members with a line every 100 ms and a join or leave every second, its
//   user list shown;
// - chats: 200 private chats with a message a second in each, and the user list of 5,000 users
//   with 10 status changes a second.
//   responsiveness_bench [search|shares|transfers|room|chats [part, as "flat" for search]]
#include "BenchMemory.h"
#include "SearchReplies.h"
#include "ShareListFixture.h"
#include "TurnMeter.h"
#include "UserListFixture.h"

#include "peer/PeerMessageDecoders.h"
#include "peer/ShareListDecoder.h"
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/DelayedInvoker.h"
#include "store/GlobalSettings.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "support/ChatClient.h"
#include "support/RecordBytes.h"
#include "support/TestPeer.h"
#include "support/TransfersClient.h"
#include "support/WireBytes.h"
#include "transfers/TransferQueueManager.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatsForm.h"
#include "views/chat/RoomForm.h"
#include "views/rooms/RoomsForm.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"
#include "views/shares/ShareForm.h"
#include "views/shares/SharesForm.h"
#include "views/transfers/TransfersForm.h"
#include "views/users/UserListForm.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// With a second argument, only the parts of a scenario whose names hold it (for a profiler).
QString g_part;

constexpr double kLongestAim = 100;
constexpr double kP99Aim = 20;
constexpr double kMemoryAim = 2;

// Runs the event loop for i_count ticks i_intervalMs apart, calling i_tick with the tick's number.
void Every(int i_intervalMs, int i_count, const std::function<void(int)>& i_tick) {
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(i_intervalMs);
    int done = 0;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        i_tick(done);
        if (++done == i_count)
            loop.quit();
    });
    timer.start();
    loop.exec();
}

// Runs the event loop for i_ms, nothing added.
void RunFor(int i_ms) {
    QEventLoop loop;
    QTimer::singleShot(i_ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until i_done holds; false after two minutes without.
bool RunUntil(const std::function<bool()>& i_done) {
    QElapsedTimer limit;
    limit.start();
    while (!i_done()) {
        if (limit.elapsed() > 120000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

long RssKilobytes() {
    return StatusKilobytes("VmRSS");
}

// The longest turn of one phase of a scenario, between two readings of the meter's clock.
void PrintPhase(const TurnMeter& i_meter, const char* i_name, double i_from, double i_to) {
    std::printf("%s longest turn: %.1f ms (aim %.0f ms)\n", i_name, i_meter.Longest(i_from, i_to),
                kLongestAim);
    std::fflush(stdout);
}

int RowsOf(QTreeWidget* ip_tree) {
    int rows = 0;
    for (QTreeWidgetItemIterator it(ip_tree); *it; ++it)
        ++rows;
    return rows;
}

// Every item of the store, over all types.
quint64 StoreItems() {
    std::map<std::string, Type*> types;
    d.types(types);
    quint64 count = 0;
    for (const auto& entry : types)
        count += entry.second->itemCount();
    return count;
}

// The form's resident memory over its rows beside the bare tree's over its own, and the store
// items that the rows brought.
void PrintMemory(const char* i_name, long i_formKb, long i_formRows, long i_bareKb, QTreeWidget* ip_bare,
                 quint64 i_items) {
    const double form = i_formKb * 1024.0 / i_formRows;
    const double bare = i_bareKb * 1024.0 / RowsOf(ip_bare);
    std::printf("%s memory per row: %.0f bytes (bare tree %.0f bytes, ratio %.2fx; aim %.0fx)\n", i_name,
                form, bare, bare > 0 ? form / bare : 0.0, kMemoryAim);
    std::printf("%s store items per row: %.1f\n", i_name, double(i_items) / i_formRows);
    std::fflush(stdout);
}

// A bare tree filled by i_fill while shown; the resident memory it took, in KiB. The tree stays
// alive in io_keep so that nothing it took is handed back before the reading.
long BareTreeKilobytes(std::unique_ptr<QTreeWidget>& io_keep, int i_columns,
                       const std::function<void(QTreeWidget&)>& i_fill) {
    io_keep.reset(new QTreeWidget);
    io_keep->setColumnCount(i_columns);
    io_keep->resize(1000, 700);
    io_keep->show();
    Settle();
    const long before = RssKilobytes();
    i_fill(*io_keep);
    Settle();
    return RssKilobytes() - before;
}

// ---- search ----

// The search page's tab for a new search, current and shown.
SearchResultsForm* OpenSearchTab(TransfersClient& io_client, const QString& i_text, bool i_flat) {
    SetGlobal("use_old_style_search_results", i_flat ? "yes" : "no");
    const unsigned int ticket = gp_server->FileSearch(i_text, QString());
    io_client.search()->createSearchForm(ticket, i_text, SearchType::All);
    QTabWidget* tabs = io_client.search()->findChild<QTabWidget*>("searchTabControl");
    auto* tab = qobject_cast<SearchResultsForm*>(tabs->widget(tabs->count() - 1));
    if (tab)
        tabs->setCurrentWidget(tab);
    Settle();
    return tab;
}

// The same rows on a bare tree: grouped a user row, a folder row and the file rows; flat one row
// per file with the user's texts.
void BareSearchRows(QTreeWidget& io_tree, const std::vector<SearchReply>& i_replies, bool i_flat) {
    const QIcon lock(":/icons/lock_icon");
    for (const SearchReply& reply : i_replies) {
        const QString free = reply.free ? "Yes" : QString::number(reply.queue);
        const QString speed = QString::number(reply.speed / 1024);
        QTreeWidgetItem* folder = nullptr;
        if (!i_flat) {
            auto* user = new QTreeWidgetItem(&io_tree);
            user->setText(0, reply.user);
            user->setText(1, free);
            user->setText(2, speed);
            user->setExpanded(true);
            folder = new QTreeWidgetItem(user);
            folder->setText(3, "Album/Music");
            folder->setExpanded(true);
        }
        for (const FileInfo& file : reply.files) {
            QTreeWidgetItem* row = folder ? new QTreeWidgetItem(folder) : new QTreeWidgetItem(&io_tree);
            if (i_flat) {
                row->setText(0, reply.user);
                row->setText(1, free);
                row->setText(2, speed);
                row->setText(3, "Album/Music");
            }
            row->setText(4, QString::fromStdString(file.name).section('\\', -1));
            row->setText(5, CommafyNumber(file.size));
            row->setText(6, "128kbps");
            row->setIcon(4, lock);
        }
    }
    io_tree.sortItems(1, Qt::DescendingOrder);
}

// The reply as its peer sends it: the compressed search result message.
QByteArray ReplyMessage(const SearchReply& i_reply, quint32 i_ticket) {
    WireBytes plain;
    plain.text(i_reply.user).u32(i_ticket).u32(static_cast<quint32>(i_reply.files.size()));
    for (const FileInfo& file : i_reply.files) {
        QList<QPair<qint32, qint32>> attributes;
        for (const auto& attribute : file.attributes.attributes)
            attributes << qMakePair(qint32(attribute.first), qint32(attribute.second));
        plain.append(RecordBytes::File(QByteArray::fromStdString(file.name), file.size, attributes));
    }
    plain.u8(i_reply.free ? 1 : 0).i32(i_reply.speed).i32(i_reply.queue).u32(0).u32(0);
    return TestPeer::Message(9, RecordBytes::Zlib(plain.bytes()));
}

int SearchScenario() {
    TestServer server;
    TransfersClient client;
    const QString started = client.startLoggedIn(server);
    if (!started.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(started));
        return 1;
    }
    // A peer for each replying user, connected once for every tab.
    constexpr int kRepliers = 1000;
    std::vector<std::unique_ptr<TestPeer>> peers;
    for (int u = 0; u < kRepliers; ++u) {
        peers.emplace_back(new TestPeer);
        if (!TransfersClient::introducePeer(*peers.back(), QString("user%1").arg(u))) {
            std::fprintf(stderr, "peer %d was not introduced\n", u);
            return 1;
        }
    }
    client.tabs()->resize(1200, 800);
    client.tabs()->setCurrentWidget(client.search());
    Settle();
    const struct {
        const char* name;
        bool flat;
        const char* filter;
    } variants[] = {{"search grouped", false, ""},
                    {"search grouped filtered", false, "3.mp3"},
                    {"search flat", true, ""},
                    {"search flat filtered", true, "3.mp3"}};
    // Every tab stays open, so the memory each one takes is its own.
    std::vector<std::unique_ptr<QTreeWidget>> bares;
    for (const auto& variant : variants) {
        if (!QString(variant.name).contains(g_part))
            continue;
        const QString word = QString("popular%1").arg(bares.size());
        std::vector<SearchReply> replies = SearchReplies(kRepliers, 1, 10, word);
        SearchResultsForm* tab = OpenSearchTab(client, word, variant.flat);
        if (!tab)
            return 1;
        std::vector<QByteArray> messages;
        for (const SearchReply& reply : replies)
            messages.push_back(ReplyMessage(reply, tab->ticket()));
        tab->filterEdit()->setText(variant.filter);
        Settle();
        const long before = RssKilobytes();
        const quint64 itemsBefore = StoreItems();
        TurnMeter meter;
        meter.Start();
        // A reply every 10 ms, then the last re-sort.
        Every(10, static_cast<int>(replies.size()),
              [&](int i_reply) { peers[std::size_t(i_reply)]->sendFrame(messages[std::size_t(i_reply)]); });
        RunFor(1500);
        meter.Stop();
        const long formKb = RssKilobytes() - before;
        const quint64 items = StoreItems() - itemsBefore;
        meter.Print(variant.name, kLongestAim, kP99Aim);
        const int rows = RowsOf(tab->searchResults());
        int shown = 0;
        for (QTreeWidgetItemIterator it(tab->searchResults(), QTreeWidgetItemIterator::NotHidden); *it; ++it)
            ++shown;
        std::printf("%s rows: %d, %d of them shown, over %.0f ms\n", variant.name, rows, shown,
                    meter.Elapsed());
        bares.emplace_back();
        // The filtered tabs hold the same rows as the others, most of them hidden.
        if (!*variant.filter) {
            const long bareKb = BareTreeKilobytes(bares.back(), 7, [&](QTreeWidget& io_tree) {
                BareSearchRows(io_tree, replies, variant.flat);
            });
            PrintMemory(variant.name, formKb, rows, bareKb, bares.back().get(), items);
        }
    }
    return 0;
}

// ---- shares ----

int SharesScenario() {
    TransfersClient client;
    const QString started = client.start();
    if (!started.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(started));
        return 1;
    }
    client.tabs()->resize(1200, 800);
    client.tabs()->setCurrentWidget(client.shares());
    SharesForm* page = client.shares();
    // 5,000 folders of 20 files, and the 1,000-file "Big" beside them.
    const FileInfoMap source = MakeShare(5000, 20);
    const MemStream body = ShareBody(source);
    long files = 0;
    for (const auto& folder : source)
        files += static_cast<long>(folder.second.size());
    const long rows = files + static_cast<long>(source.size());
    ShareForm* tab = page->OpenShareBrowse("sharer");
    Settle();

    const long before = RssKilobytes();
    const quint64 itemsBefore = StoreItems();
    TurnMeter meter;
    meter.Start();
    // The list arrives as the peer messenger hands it on: decoded on a worker, then given to the page.
    ShareListDecoder decoder;
    QTimer::singleShot(0, [&] {
        const QByteArray message(body.GetBuffer() + body.GetReadIndex(),
                                 body.GetWriteIndex() - body.GetReadIndex());
        decoder.decode("sharer", message, [&](DecodeResult i_result, SharedFileList& io_list) {
            if (i_result == DecodeResult::Decoded)
                page->OnUserShare("sharer", io_list.share, io_list.privateShare, io_list.translationTable);
        });
    });
    RunFor(1000);
    const double arrived = meter.Elapsed();
    const long formKb = RssKilobytes() - before;
    const quint64 items = StoreItems() - itemsBefore;
    // 20 folders clicked, one every 300 ms: top-level ones and the ones below them by turns.
    QTreeWidget* tree = tab->folderTree();
    std::vector<QTreeWidgetItem*> folders;
    for (int i = 0; i < tree->topLevelItemCount() && folders.size() < 20; ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        folders.push_back(top);
        if (top->childCount() > i)
            folders.push_back(top->child(i));
    }
    folders.resize(std::min<std::size_t>(folders.size(), 20));
    Every(300, static_cast<int>(folders.size()),
          [&](int i_click) { tree->setCurrentItem(folders[std::size_t(i_click)]); });
    const double clicked = meter.Elapsed();
    // A filter typed at five keys a second, then taken back the same way.
    const QString word = "album12";
    Every(200, 2 * word.size(), [&](int i_key) {
        const int length = i_key < word.size() ? i_key + 1 : 2 * word.size() - i_key - 1;
        tab->filterEdit()->setText(word.left(length));
    });
    RunFor(500);
    meter.Stop();
    meter.Print("shares", kLongestAim, kP99Aim);
    std::printf("%s run: %.0f ms\n", "shares", meter.Elapsed());
    PrintPhase(meter, "shares list arriving", 0, arrived);
    PrintPhase(meter, "shares 20 clicks", arrived, clicked);
    PrintPhase(meter, "shares filter typed", clicked, meter.Elapsed());

    std::unique_ptr<QTreeWidget> bare;
    const long bareKb = BareTreeKilobytes(bare, 3, [&](QTreeWidget& io_tree) {
        QHash<QString, QTreeWidgetItem*> made;
        for (const auto& folder : source) {
            const QString path = QString::fromStdString(folder.first);
            const int cut = path.lastIndexOf('\\');
            QTreeWidgetItem* parent = cut < 0 ? nullptr : made.value(path.left(cut));
            auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&io_tree);
            row->setText(0, cut < 0 ? path : path.mid(cut + 1));
            made.insert(path, row);
            for (const FileInfo& file : folder.second) {
                auto* fileRow = new QTreeWidgetItem(row);
                fileRow->setText(0, QString::fromStdString(file.name));
                fileRow->setText(1, CommafyNumber(file.size));
                fileRow->setText(2, "320kbps");
            }
        }
    });
    PrintMemory("shares", formKb, rows, bareKb, bare.get(), items);
    std::printf("shares rows: %ld files in %ld folders\n", files, static_cast<long>(source.size()));
    return 0;
}

// ---- transfers ----

constexpr int kDownloadUsers = 20;
constexpr int kDownloadFolders = 10;
constexpr int kDownloadFiles = 50;

QString DownloadFolder(int i_folder) {
    return QString("@@abcde\\Music\\Album %1").arg(i_folder);
}

int TransfersScenario() {
    TransfersClient client;
    const QString started = client.start();
    if (!started.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(started));
        return 1;
    }
    client.tabs()->resize(1200, 800);
    client.tabs()->setCurrentWidget(client.form());
    Settle();
    TransferQueueManager* manager = client.manager();

    // 10,000 downloads: every twentieth complete, every twentieth paused, the rest queued.
    const long before = RssKilobytes();
    const quint64 itemsBefore = StoreItems();
    std::vector<Item> queued;
    int index = 0;
    for (int u = 0; u < kDownloadUsers; ++u)
        for (int f = 0; f < kDownloadFolders; ++f)
            for (int n = 0; n < kDownloadFiles; ++n, ++index) {
                Item entry = manager->addDownload(
                    QString("peer%1").arg(u), "track " + std::to_string(n) + ".mp3",
                    DownloadFolder(f).toStdString(), 1000000 + index, false, 0, "", index % 20 == 1);
                if (index % 20 == 0)
                    manager->SetDownloadEntryStatus(entry, "complete");
                else if (index % 20 != 1)
                    queued.push_back(entry);
            }
    Settle();
    const long formKb = RssKilobytes() - before;
    const quint64 items = StoreItems() - itemsBefore;
    const long formRows = RowsOf(client.form()->downloadsTree());

    // 50 of them active, spread over the users, with live values.
    std::vector<Item> active;
    std::vector<qint64*> positions;
    for (std::size_t n = 0; n < queued.size() && active.size() < 50; n += queued.size() / 50) {
        Item entry = queued[n];
        qint64* position = nullptr;
        int* rate = nullptr;
        QDateTime* time = nullptr;
        entry += manager->newPositionItem("write_position", &position);
        entry += manager->newBytesPerSecondItem(&rate);
        entry += manager->newReceiptTimeItem(&time);
        manager->SetDownloadEntryStatus(entry, "downloading");
        *position = 1000;
        *rate = 150000;
        *time = QDateTime::currentDateTime();
        active.push_back(entry);
        positions.push_back(position);
    }
    Settle();

    TurnMeter meter;
    meter.Start();
    // A progress pass each second for ten seconds.
    Every(1000, 10, [&](int) {
        for (std::size_t n = 0; n < active.size(); ++n) {
            *positions[n] += 15000;
            emit manager->DownloadProgressed(active[n]);
        }
    });
    const double passed = meter.Elapsed();
    // Then Clear Complete from the toolbar.
    QTimer::singleShot(
        0, [&] { client.form()->onActionBarTriggered(client.form(), "clear_complete_downloads"); });
    RunFor(1000);
    meter.Stop();
    meter.Print("transfers", kLongestAim, kP99Aim);
    std::printf("%s run: %.0f ms\n", "transfers", meter.Elapsed());
    PrintPhase(meter, "transfers progress passes", 0, passed);
    PrintPhase(meter, "transfers Clear Complete", passed, meter.Elapsed());
    std::printf("transfers entries after Clear Complete: %llu\n",
                static_cast<unsigned long long>(d["download_entry"]->itemCount()));

    std::unique_ptr<QTreeWidget> bare;
    const long bareKb = BareTreeKilobytes(bare, 9, [&](QTreeWidget& io_tree) {
        int at = 0;
        for (int u = 0; u < kDownloadUsers; ++u) {
            auto* user = new QTreeWidgetItem(&io_tree);
            user->setText(0, QString("peer%1").arg(u));
            user->setText(3, "Queued");
            user->setExpanded(true);
            for (int f = 0; f < kDownloadFolders; ++f) {
                auto* folder = new QTreeWidgetItem(user);
                folder->setText(1, DownloadFolder(f).section('\\', -1));
                folder->setText(3, "Queued");
                folder->setExpanded(true);
                for (int n = 0; n < kDownloadFiles; ++n, ++at) {
                    auto* row = new QTreeWidgetItem(folder);
                    row->setText(2, QString("track %1.mp3").arg(n));
                    row->setText(3, at % 20 == 0 ? "Complete" : at % 20 == 1 ? "Paused" : "Queued");
                    row->setText(7, CommafyNumber(1000000 + at));
                }
            }
        }
    });
    PrintMemory("transfers", formKb, formRows, bareKb, bare.get(), items);
    return 0;
}

// ---- room and chats: the real server connection against a test server ----

// A logged-in chat client against a brokering test server; empty on success.
QString StartChatClient(TestServer& io_server, ChatClient& io_client) {
    io_server.setBrokering(true);
    if (!io_server.listen())
        return "the test server cannot listen";
    io_server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    const QString started = io_client.start(&io_server);
    if (!started.isEmpty())
        return started;
    return io_client.logIn();
}

QString Numbered(const char* i_prefix, int i) {
    return QString("%1%2").arg(i_prefix).arg(i, 5, 10, QChar('0'));
}

int RoomScenario() {
    TestServer server;
    ChatClient client;
    const QString started = StartChatClient(server, client);
    if (!started.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(started));
        return 1;
    }
    client.rooms().resize(1000, 700);
    client.rooms().show();
    const QString room = "busy room";
    constexpr int kMembers = 5000;
    QStringList members{"me"};
    for (int i = 1; i < kMembers; ++i) {
        const QString member = Numbered("member", i);
        server.setUserStats(member, 1000 + i % 977, 0, i % 5000, 0);
        server.setUserCountry(member, i % 2 ? "NL" : "EE");
        members << member;
    }
    for (int i = 0; i < 10; ++i)
        server.setUserStats(Numbered("joiner", i), 2000 + i, 0, 100 + i, 0);
    const QByteArray join = server.joinAnswer(room, members);

    const long before = RssKilobytes();
    const quint64 itemsBefore = StoreItems();
    TurnMeter meter;
    meter.Start();
    server.sendTo("me", SM_JOIN_ROOM, join);
    QTreeWidget* users = nullptr;
    if (!RunUntil([&] {
            if (!users) {
                RoomForm* tab = client.roomTab(room);
                if (!tab)
                    return false;
                client.roomTabs()->setCurrentWidget(tab);
                users = tab->findChild<QTreeWidget*>("userList");
            }
            return users && users->topLevelItemCount() == kMembers;
        })) {
        std::fprintf(stderr, "the room's users were not shown\n");
        return 1;
    }
    Settle();
    const double joined = meter.Elapsed();
    const long formKb = RssKilobytes() - before;
    const quint64 items = StoreItems() - itemsBefore;
    // A line every 100 ms for ten seconds; each second a member joins, the next one leaves again.
    Every(100, 100, [&](int i_tick) {
        server.sendTo("me", SM_SAY_CHATROOM,
                      WireBytes()
                          .text(room)
                          .text(members[1 + (i_tick * 37) % (kMembers - 1)])
                          .text(QString("line %1 of the busy room, about nothing in particular").arg(i_tick))
                          .bytes());
        if (i_tick % 10 == 0) {
            const QString joiner = Numbered("joiner", i_tick / 20);
            if (i_tick % 20 == 0)
                server.sendTo("me", SM_USER_JOINED_ROOM, server.userJoinedRoom(room, joiner));
            else
                server.sendTo("me", SM_USER_LEFT_ROOM, WireBytes().text(room).text(joiner).bytes());
        }
    });
    RunFor(500);
    meter.Stop();
    meter.Print("room", kLongestAim, kP99Aim);
    std::printf("%s run: %.0f ms\n", "room", meter.Elapsed());
    PrintPhase(meter, "room join answer", 0, joined);
    PrintPhase(meter, "room lines, joins and leaves", joined, meter.Elapsed());
    // What came through: the room's transcript and its user list after five joins and five leaves.
    if (auto* view = client.roomTab(room)->findChild<QTextBrowser*>("chatView"))
        std::printf("room transcript blocks: %d (100 lines sent); users listed: %d\n",
                    view->document()->blockCount(), users->topLevelItemCount());

    std::unique_ptr<QTreeWidget> bare;
    const long bareKb = BareTreeKilobytes(bare, 5, [&](QTreeWidget& io_tree) {
        const QIcon online(":/icons/online_icon");
        for (int i = 0; i < kMembers; ++i) {
            auto* row = new QTreeWidgetItem(&io_tree);
            row->setIcon(0, online);
            row->setText(1, members[i]);
            row->setText(2, QString::number((1000 + i % 977) / 1024.0, 'f', 1));
            row->setText(3, CommafyNumber(i % 5000));
            row->setText(4, i % 2 ? "NL" : "EE");
        }
        io_tree.sortItems(1, Qt::AscendingOrder);
    });
    PrintMemory("room", formKb, RowsOf(users), bareKb, bare.get(), items);
    client.stop();
    return 0;
}

int ChatsScenario() {
    TestServer server;
    ChatClient client;
    const QString started = StartChatClient(server, client);
    if (!started.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(started));
        return 1;
    }
    // Each received message shown in its sender's tab, as the main window does.
    QObject::connect(client.server(), &Server::PrivateChat,
                     [&client](QString i_user, QString i_text, time_t i_time, bool) {
                         client.chats().GetChatForm(i_user)->AddChat(
                             i_user, i_text, QDateTime::fromSecsSinceEpoch(static_cast<qint64>(i_time)));
                     });
    client.chats().resize(1000, 700);
    client.chats().show();
    constexpr int kChats = 200;
    for (int i = 0; i < kChats; ++i)
        client.chats().GetChatForm(Numbered("talker", i));
    // The user list of 5,000, shown beside the chats.
    constexpr int kListed = 5000;
    UserListForm list;
    list.init(UserListServicesOf(client));
    list.resize(600, 700);
    list.show();
    for (int i = 0; i < kListed; ++i)
        d["user"]->item(Value(Numbered("friend", i))).newItem("in_user_list");
    Settle();
    const long before = RssKilobytes();
    const quint64 itemsBefore = StoreItems();
    dataSaver->noteDataLoaded();
    Settle();
    const long listKb = RssKilobytes() - before;
    const quint64 items = StoreItems() - itemsBefore;
    const long listRows = RowsOf(list.userList());

    TurnMeter meter;
    meter.Start();
    // Every 5 ms the next chat's message, so a message a second in each; every twentieth tick
    // (100 ms) a listed user's new status: ten a second.
    quint32 messageId = 1000;
    Every(5, 2000, [&](int i_tick) {
        server.sendTo(
            "me", SM_MESSAGE_USER,
            WireBytes()
                .u32(++messageId)
                .u32(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()))
                .text(Numbered("talker", i_tick % kChats))
                .text(QString("message %1, a line of ordinary length in a private chat").arg(i_tick))
                .boolean(true)
                .bytes());
        if (i_tick % 20 == 0) {
            const int user = (i_tick / 20 * 53) % kListed;
            server.sendTo("me", SM_GET_USER_STATUS,
                          WireBytes().text(Numbered("friend", user)).i32(i_tick / 20 % 3).u8(0).bytes());
        }
    });
    RunFor(500);
    meter.Stop();
    meter.Print("chats", kLongestAim, kP99Aim);
    // What came through: the last chat's transcript, and the listed users now online or away.
    if (auto* view = client.chatForm(Numbered("talker", kChats - 1))->findChild<QTextBrowser*>("chatView"))
        std::printf("chats last chat's transcript blocks: %d (10 messages sent)\n",
                    view->document()->blockCount());
    int present = 0;
    for (int i = 0; i < kListed; ++i)
        present += d["user"]->item(Value(Numbered("friend", i))).isConnected("is_online") ? 1 : 0;
    std::printf("chats listed users online or away: %d (after 100 changes)\n", present);
    std::printf("%s run: %.0f ms\n", "chats", meter.Elapsed());

    std::unique_ptr<QTreeWidget> bare;
    const long bareKb = BareTreeKilobytes(bare, 5, [&](QTreeWidget& io_tree) {
        const QIcon offline(":/icons/offline_icon");
        QList<QTreeWidgetItem*> rows;
        for (int i = 0; i < kListed; ++i) {
            auto* row = new QTreeWidgetItem;
            row->setText(0, Numbered("friend", i));
            row->setIcon(0, offline);
            rows << row;
        }
        io_tree.addTopLevelItems(rows);
        io_tree.sortItems(0, Qt::AscendingOrder);
    });
    PrintMemory("chats user list", listKb, listRows, bareKb, bare.get(), items);
    client.stop();
    return 0;
}

const struct {
    const char* name;
    int (*run)();
} kScenarios[] = {{"search", &SearchScenario},
                  {"shares", &SharesScenario},
                  {"transfers", &TransfersScenario},
                  {"room", &RoomScenario},
                  {"chats", &ChatsScenario}};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1) {
        QApplication application(argc, argv);
        if (argc > 2)
            g_part = QString::fromLocal8Bit(argv[2]);
        for (const auto& scenario : kScenarios)
            if (std::strcmp(argv[1], scenario.name) == 0) {
                const int result = scenario.run();
                // Turns here are wall time: on a busy machine the process also waits for a core.
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                QFile load("/proc/loadavg");
                const QByteArray average =
                    load.open(QIODevice::ReadOnly) ? load.readAll().split(' ').value(0) : QByteArray("?");
                std::printf("%s machine: load average %s, %ld involuntary context switches\n", scenario.name,
                            average.constData(), usage.ru_nivcsw);
                std::printf("%s peak memory: %ld KiB\n", scenario.name, PeakKilobytes());
                std::fflush(stdout);
                return result;
            }
        std::fprintf(stderr, "no scenario %s\n", argv[1]);
        return 1;
    }
    // Every scenario in a process of its own; their lines come through as they are.
    QCoreApplication application(argc, argv);
    int failed = 0;
    for (const auto& scenario : kScenarios) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {scenario.name});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s failed\n", scenario.name);
            ++failed;
        }
    }
    std::printf("peak memory: %ld KiB (this process; each scenario's own above)\n", PeakKilobytes());
    return failed == 0 ? 0 : 1;
}
