// The user list page against bare trees given the same rows, offscreen, each case in a child
// process of its own (the store is one per process):
// - the user list of 10,000 (groups and notes on half) from dataLoaded to idle, beside a bare
//   QTreeWidget with the same rows and texts sorted once, and its memory per row beside the bare
//   tree's;
// - the unshared, ignored and alert lists of 10,000 each, beside three bare trees;
// - a login that brings 10,000 online states and statistics over a loopback socket, to idle,
//   beside the server connection handling the same frames with no page, with the number of sorts;
// - one more user online with 10,000 rows, beside a bare sort of 10,000 rows.
//   userlist_bench
#include "BenchMemory.h"
#include "UserListFixture.h"

#include "server/MessageCodes.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/TextHelpers.h"
#include "store/TypeDeclarations.h"
#include "support/ChatClient.h"
#include "support/WireBytes.h"
#include "views/users/UserListForm.h"
#include "views/users/UserListTexts.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// The figure names printed below spell out 10000 and have to change along with this. LoginCase
// adds one more user, at index kUsers, who stays offline through the timed login.
constexpr int kUsers = 10000;
// Even, so the on and off steps in LoginCase pair up and the extra user ends offline.
constexpr int kSteps = 20;
const char* const kGroups[] = {"work", "Friends", "abc", "music", "Zed"};

// A ratio above 1 means the value is larger than its baseline; a baseline of zero or less prints
// 0.00x instead of dividing.
void Figure(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
    std::fflush(stdout);
}

// Reading does not stop the timer, and the division keeps fractions of a millisecond.
double Ms(const QElapsedTimer& i_timer) {
    return i_timer.nsecsElapsed() / 1e6;
}

// Padding to six digits makes text order equal number order: 42 gives "user000042", and index
// kUsers gives "user010000", which sorts after the rest. Every name is thus ten characters long.
QString UserName(int i) {
    return QString("user%1").arg(i, 6, 10, QChar('0'));
}

QString NoteOf(int i) {
    return QString("note of %1\nsecond line").arg(i);
}

// There is no timeout: a condition that never comes true keeps the process here for good. The
// condition is tested first, so one that already holds runs no events.
void Wait(const std::function<bool()>& i_done) {
    while (!i_done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Until nothing is posted any more.
void Idle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Each case calls this once its client has started and before it builds a form or touches
// d["unshared"].
void DeclareUnshared() {
    DeclareType("unshared", 2, true);
    DeclareRelation("user", "unshared", Many, One);
}

// Groups hang on the "in_user_list" item, the note on the user itself. Even rows get two group
// picks: user 2 gets "abc" (2 % 5) and "Friends" (1 % 5), while user 10 gets "work" for both.
// BareUserTree repeats the same formulas, so change both together.
void FillListed(int i_count) {
    for (int i = 0; i < i_count; ++i) {
        Item user = d["user"]->item(Value(UserName(i)));
        Item listed = user.newItem("in_user_list");
        if (i % 2 == 0) {
            listed += d["user_list_group"]->item(kGroups[i % 5]);
            listed += d["user_list_group"]->item(kGroups[(i / 2) % 5]);
            user += d["user_note"]->item(Value(NoteOf(i)));
        }
    }
}

// The same rows as the user list on a bare tree: names, icons, groups, notes, one sort.
double BareUserTree(int i_count, QTreeWidget& io_tree) {
    // The time covers loading the icons, building the rows, inserting and sorting them. The tree
    // belongs to the caller and outlives the call, so its memory can still be measured afterwards.
    QElapsedTimer timer;
    timer.start();
    io_tree.setColumnCount(5);
    const QIcon offline(":/icons/offline_icon");
    const QIcon note(":/icons/note_icon");
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < i_count; ++i) {
        QTreeWidgetItem* row = new QTreeWidgetItem;
        row->setText(0, UserName(i));
        row->setIcon(0, offline);
        if (i % 2 == 0) {
            row->setText(3, GroupsText({kGroups[i % 5], kGroups[(i / 2) % 5]}));
            row->setText(4, FirstLineOf(NoteOf(i)));
            row->setIcon(4, note);
        }
        rows << row;
    }
    // Rows are built detached and handed over in one call, which spares the tree an insertion per
    // row; from here it owns them.
    io_tree.addTopLevelItems(rows);
    io_tree.sortItems(0, Qt::AscendingOrder);
    Idle();
    return Ms(timer);
}

// Unlike BareUserTree, this creates and shows its own tree inside the timed part. The result is
// read before the tree is destroyed, so teardown is not counted.
double BareFlagTree(int i_count, int i_columns) {
    QElapsedTimer timer;
    timer.start();
    QTreeWidget tree;
    tree.setColumnCount(i_columns);
    tree.show();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < i_count; ++i) {
        QTreeWidgetItem* row = new QTreeWidgetItem;
        row->setText(0, UserName(i));
        if (i_columns > 1 && i % 2 == 0)
            row->setText(1, NoteOf(i));
        rows << row;
    }
    tree.addTopLevelItems(rows);
    tree.sortItems(0, Qt::AscendingOrder);
    Idle();
    return Ms(timer);
}

int UserListCase() {
    ChatClient client;
    if (!client.start().isEmpty())
        return 2;
    DeclareUnshared();
    UserListForm form;
    form.init(UserListServicesOf(client));
    form.show();
    // The store is filled before the timer and the first memory reading, so creating the items
    // counts in neither.
    FillListed(kUsers);
    Idle();
    const long before = StatusKilobytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    dataSaver->noteDataLoaded();
    Idle();
    const double page = Ms(timer);
    // Taken before the bare tree exists, so that each difference holds the growth of one side
    // only.
    const long pageKb = StatusKilobytes("VmRSS") - before;
    QTreeWidget bare;
    bare.show();
    const long bareBefore = StatusKilobytes("VmRSS");
    const double bareMs = BareUserTree(kUsers, bare);
    const long bareKb = StatusKilobytes("VmRSS") - bareBefore;
    Figure("user_list_10000_loaded", page, "ms", bareMs);
    // KiB to bytes per row: growth of 20,000 KiB over 10,000 rows gives 2048 bytes.
    Figure("user_list_memory_per_row", pageKb * 1024.0 / kUsers, "bytes", bareKb * 1024.0 / kUsers);
    return 0;
}

int OtherListsCase() {
    ChatClient client;
    if (!client.start().isEmpty())
        return 2;
    DeclareUnshared();
    UserListForm form;
    form.init(UserListServicesOf(client));
    form.show();
    for (int i = 0; i < kUsers; ++i) {
        Item user = d["user"]->item(Value(UserName(i)));
        // The same user goes into all three lists, so 10,000 users make 30,000 rows.
        user += d["unshared"]->globalItem();
        user += d["is_ignored"]->globalItem();
        user += d["user_online_alert"]->globalItem();
        if (i % 2 == 0)
            user += d["user_note"]->item(Value(NoteOf(i)));
    }
    Idle();
    QElapsedTimer timer;
    timer.start();
    dataSaver->noteDataLoaded();
    Idle();
    const double page = Ms(timer);
    // Two trees have a note column and the third has names only; their times are added up because
    // the page fills its three lists in one go.
    const double bare = BareFlagTree(kUsers, 2) + BareFlagTree(kUsers, 2) + BareFlagTree(kUsers, 1);
    Figure("unshared_ignored_alert_lists_10000_each_loaded", page, "ms", bare);
    return 0;
}

// The login's frames: every user online, then the statistics the page asks for (TestServer
// answers those); with i_page the page sorts and shows them.
int LoginCase(bool i_page) {
    TestServer server;
    server.setBrokering(true);
    if (!server.listen())
        return 1;
    server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    // Runs to kUsers inclusive: the last user has statistics but gets no online frame in the batch
    // below.
    for (int i = 0; i <= kUsers; ++i) {
        server.setUserStats(UserName(i), 2560 + i, 0, 1000 + i, 1);
        server.addKnownUser(UserName(i));
    }
    ChatClient client;
    if (!client.start(&server).isEmpty())
        return 2;
    DeclareUnshared();
    // Declared after the client, so the form is destroyed before the client whose services it
    // uses. It stays null in the bare run.
    std::unique_ptr<UserListForm> form;
    if (i_page) {
        form.reset(new UserListForm);
        form->init(UserListServicesOf(client));
        form->show();
    }
    FillListed(kUsers + 1);
    dataSaver->noteDataLoaded();
    // Both runs must put the same requests to the server, or the difference between them would not
    // be the page's cost alone.
    if (!i_page) {
        // What the page would ask: tracking now, statistics after the login.
        for (int i = 0; i <= kUsers; ++i)
            client.server()->TrackUser(UserName(i));
        QObject::connect(client.server(), &Server::Connected, [&] {
            for (int i = 0; i <= kUsers; ++i)
                client.server()->GetUserStats(UserName(i));
        });
    }
    Idle();
    QByteArray online;
    // The frames are built ahead of the timer. The length leaves out its own four bytes: code 4,
    // name length 4, name 10, state 4 and flag 1 make 23.
    for (int i = 0; i < kUsers; ++i)
        online += WireBytes()
                      .u32(4 + 4 + UserName(i).size() + 4 + 1)
                      .u32(SM_GET_USER_STATUS)
                      .text(UserName(i))
                      .i32(2)
                      .u8(0)
                      .bytes();
    // The two streams end separately, so the wait watches the last user of each: kUsers - 1 for
    // the online states, kUsers for the statistics.
    const Item last = d["user"]->item(Value(UserName(kUsers - 1)));
    const Item lastStats = d["user"]->item(Value(UserName(kUsers)));
    // Sorts made while loading are subtracted, leaving those the login caused.
    const int sortsBefore = form ? form->userListSorts() : 0;
    QElapsedTimer timer;
    timer.start();
    // Once every tracking request has been answered (offline), the states come.
    int tracked = 0;
    // Holding the states back keeps a late offline answer from landing on top of them. The
    // equality test holds for one request only, so the batch goes out once. The handler must be
    // connected before logIn, which sets off the tracking requests.
    QObject::connect(&server, &TestServer::frameReceived, [&](quint32 i_code, QByteArray) {
        // Queued: the frame is answered after this signal.
        if (i_code == SM_ADD_USER && ++tracked == kUsers + 1)
            QMetaObject::invokeMethod(
                &server, [&] { server.sendRaw(online); }, Qt::QueuedConnection);
    });
    if (!client.logIn().isEmpty())
        return 3;
    Wait([&] {
        return last.isConnected("is_online") && lastStats.isConnected("average_download_speed") &&
               (!form || !form->isSortPending());
    });
    Idle();
    const double ms = Ms(timer);
    // Main reads this line by position: a tag, milliseconds, number of sorts. Keep three fields
    // parted by single spaces.
    std::printf("%s %.3f %d\n", i_page ? "page" : "bare", ms, form ? form->userListSorts() - sortsBefore : 0);
    if (!form)
        return 0;

    // One more user online and off again, with 10,000 rows.
    const QString extra = UserName(kUsers);
    std::vector<double> steps;
    // Even steps bring the user online, odd ones take him off. Each waits for the state and for
    // any pending sort, so the time includes reordering the rows.
    for (int step = 0; step < kSteps; ++step) {
        const bool on = step % 2 == 0;
        const Item user = d["user"]->item(Value(extra));
        QElapsedTimer one;
        one.start();
        server.sendTo("me", SM_GET_USER_STATUS, WireBytes().text(extra).i32(on ? 2 : 0).u8(0));
        Wait([&] { return user.isConnected("is_online") == on && !form->isSortPending(); });
        steps.push_back(Ms(one));
    }
    double sum = 0;
    for (double value : steps)
        sum += value;
    QTreeWidget bare;
    bare.show();
    // Only the rows are wanted here; the returned time is dropped.
    BareUserTree(kUsers, bare);
    QElapsedTimer sort;
    sort.start();
    for (int step = 0; step < kSteps; ++step) {
        // The tree starts out ascending, so step 0 sorts descending and each later step reverses
        // the order again.
        bare.sortItems(0, step % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        Idle();
    }
    std::printf("one %.3f %.3f\n", sum / kSteps, Ms(sort) / kSteps);
    return 0;
}

// Starts this same program with "--case" and collects its standard output, while errors pass
// straight through. It waits without limit. A failed case is reported, yet the lines it printed
// before failing are still returned.
QStringList RunCase(const char* i_case) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--case", i_case});
    child.waitForFinished(-1);
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    if (child.exitCode() != 0)
        std::fprintf(stderr, "case %s failed (%d)\n", i_case, child.exitCode());
    return output.split('\n', Qt::SkipEmptyParts);
}

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The child's branch: it runs one case, whose result becomes the exit code RunCase checks.
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        const QByteArray which = argv[2];
        if (which == "userlist")
            return UserListCase();
        if (which == "other")
            return OtherListsCase();
        if (which == "login-page")
            return LoginCase(true);
        if (which == "login-bare")
            return LoginCase(false);
        return 1;
    }
    // These cases print finished figures, passed on as they are; the login cases print raw numbers
    // that are paired up below.
    for (const QString& line : RunCase("userlist") + RunCase("other"))
        std::printf("%s\n", qPrintable(line));
    const QStringList page = RunCase("login-page");
    const QStringList bare = RunCase("login-bare");
    // A list stays empty when its case printed no such line, and the size checks then leave that
    // figure out.
    QStringList pageLogin, oneMore, bareLogin;
    for (const QString& line : page) {
        if (line.startsWith("page "))
            pageLogin = line.split(' ');
        else if (line.startsWith("one "))
            oneMore = line.split(' ');
    }
    for (const QString& line : bare)
        if (line.startsWith("bare "))
            bareLogin = line.split(' ');
    if (pageLogin.size() == 3 && bareLogin.size() == 3) {
        Figure("login_10000_online_and_statistics", pageLogin[1].toDouble(), "ms", bareLogin[1].toDouble());
        std::printf("login_10000_user_list_sorts: %d\n", pageLogin[2].toInt());
    }
    // Field 1 is the page's mean time per step, field 2 the bare sort's mean.
    if (oneMore.size() == 3)
        Figure("one_more_online_with_10000_rows", oneMore[1].toDouble(), "ms", oneMore[2].toDouble());
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return 0;
}
