// The transfers page over the real engine and form, offscreen with the tab visible, each case in a
// child process of its own (the store is one per process):
// - the start-up fill: saved downloads made by the engine and saved, then loaded as at start-up;
//   the time from TransfersLoaded until the event loop is idle, beside a bare QTreeWidget given
//   the same rows, texts and colours; for one user with 10,000 rows, for 1,000 users of 10, and
//   for one user with 10,000 rows of which 500 are complete;
// - the first and a steady progress pass of 200 active downloads over 5,000 and 50,000 entries,
//   until the event loop is idle, beside the bare writes of the same cells;
// - one recolouring of all those rows, beside a bare recolouring;
// - queueing 8,000 files of one folder with the form built, beside the engine alone;
// - the memory per row, whole and less what the engine alone holds for the same file, and the peak.
//   transfers_view_bench
#include "BenchMemory.h"

#include "app/AwayManager.h"
#include "app/ShellDefaults.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/DelayedInvoker.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/TextHelpers.h"
#include "store/TimerManager.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "views/transfers/TransferDisplayTexts.h"
#include "views/transfers/TransfersForm.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// The most downloads a progress pass reports on. Both progress layouts reach for the same 200, so
// a difference between their times comes from the number of entries around them and how those 200
// are spread.
constexpr int kProgressActive = 200;
constexpr int kProgressPasses = 10;

// The figure's label in main spells out 8000, so a change here needs one there too.
constexpr int kQueuedFiles = 8000;

// The number of file rows is users * foldersPerUser * filesPerFolder; user and folder rows come on
// top. With progress set, Fill and Bare also run the passes and the recolouring.
struct Layout {
    const char* name;
    int users;
    int foldersPerUser;
    int filesPerFolder;
    bool someComplete;
    bool progress;
};

// The first three layouts have 10,000 files each, for example 1000 * 1 * 10, and the last two 20 *
// 10 * 25 = 5,000 and 20 * 10 * 250 = 50,000. The names travel to the child as arguments, and main
// also looks some of them up as literals, so a rename must be made in both places.
constexpr Layout kLayouts[] = {{"one_user", 1, 100, 100, false, false},
                               {"many_users", 1000, 1, 10, false, false},
                               {"one_user_500_complete", 1, 100, 100, true, false},
                               {"progress_5000", 20, 10, 25, true, true},
                               {"progress_50000", 20, 10, 250, true, true}};

// Gives a pointer into the constant table, or null for an unknown name; main takes null to mean
// that it is the parent process.
const Layout* LayoutNamed(const QByteArray& i_name) {
    for (const Layout& layout : kLayouts)
        if (i_name == layout.name)
            return &layout;
    return nullptr;
}

QString UserName(int i_user) {
    return QString("peer%1").arg(i_user);
}

// Folder numbers start again for each user, so "Album 0" exists under every peer; only user,
// folder and file together tell two entries apart.
std::string FolderText(int i_folder) {
    return "@@abcde\\Music\\Album " + std::to_string(i_folder);
}

std::string FileName(int i_file) {
    return "track " + std::to_string(i_file) + ".mp3";
}

// Mostly queued; every twentieth paused, and (where the layout has them) every twentieth complete.
QString StatusOf(int i_index, bool i_someComplete = true) {
    // Index 0 or 20 is complete only if the layout allows it and otherwise falls through to
    // queued; index 1 or 21 is paused in both cases. Over 10,000 files that makes 500 paused, and
    // 500 or no complete ones.
    return i_index % 20 == 0 && i_someComplete ? "complete" : i_index % 20 == 1 ? "paused" : "queued";
}

// A baseline of zero prints a ratio of 0.00 instead of dividing. Figures that a child did not
// deliver arrive here as 0, since main reads them with the map's operator[].
void Line(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.2f %s (baseline %.2f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

// Repeats until nothing is posted, because a delivered event may post more. Deferred deletes are
// asked for by type, as the other two calls leave them waiting when no event loop is running.
// Timers that are not yet due are not waited for.
void SettleEventLoop() {
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (QCoreApplication::hasPendingEvents());
}

double Ms(const QElapsedTimer& i_timer) {
    return static_cast<double>(i_timer.nsecsElapsed()) / 1e6;
}

// The client's services in the composition root's order, without a login.
class Client {
public:
    // The services made with a bare new are not kept here; each mode that builds a Client ends in
    // _Exit, so they live as long as the process.
    Client() {
        ApplicationData::CreateApplicationData();
        TimerManager* timers = TimerManager::Obj();
        // Stopped so that none of these four can fire inside a measured stretch and add its work
        // to the time.
        for (QTimer* timer : {&timers->m_halfMinuteTimer, &timers->m_fiveMinuteTimer,
                              &timers->m_tenMinuteTimer, &timers->m_hourTimer})
            timer->stop();
        Server* server = new Server;
        server->CreateData();
        AwayManager::Obj();
        new PeerMessenger;
        new DelayedInvoker;
        new SharedFoldersManager;
        manager = new TransferQueueManager;
        WriteColorSettings(QApplication::palette());
        SetGlobal("username", "bench");
        SetGlobal("use_upnp", "no");
        SetGlobal("use_natpmp", "no");
        SetGlobal("listening_port", "0");
    }
    TransferQueueManager* manager = nullptr;
};

// Follows HOME, which RunChild points at a temporary directory. A mode started by hand needs the
// same, or it loads and saves under the caller's own home.
QString DataFolder() {
    return QDir::homePath() + "/.BrindlexQt";
}

// Writes the saved file that the fill, store, queue and engine modes load, so it has to run first
// in a given home. The index runs on across users and folders, which gives every file its own
// size: the first is 1000000, the next 1000001.
int Make(const Layout& i_layout) {
    Client client;
    dataSaver->load(DataFolder());
    int index = 0;
    for (int u = 0; u < i_layout.users; ++u)
        for (int f = 0; f < i_layout.foldersPerUser; ++f)
            for (int n = 0; n < i_layout.filesPerFolder; ++n, ++index) {
                const QString status = StatusOf(index, i_layout.someComplete);
                // A paused file is added as paused through the last argument, while a complete one
                // is added first and then has its status set.
                Item entry = client.manager->addDownload(UserName(u), FileName(n), FolderText(f),
                                                         1000000 + index, false, 0, "", status == "paused");
                if (status == "complete")
                    client.manager->SetDownloadEntryStatus(entry, "complete");
            }
    dataSaver->save(DataFolder());
    // The parent takes an empty set of figures for a failure, so this line is needed even though
    // its number is not reported.
    std::printf("entries %lld\n", static_cast<long long>(d["download_entry"]->itemCount()));
    std::fflush(stdout);
    // Ends the process without destructors or static teardown, and without flushing stdio, hence
    // the fflush before it. The other modes end the same way.
    std::_Exit(0);
}

// The page is initialised, shown and settled while the store is still empty, so that building and
// first painting it fall outside the fill time and the memory difference.
struct Form {
    Form(TransferQueueManager* ip_manager) {
        // The tab widget takes ownership of the form; the member is only a borrowed pointer. Its
        // null initialiser runs before the constructor body, so this assignment stands.
        tabs.addTab(form = new TransfersForm, "Transfers");
        TransfersServices services;
        services.manager = ip_manager;
        services.dataSaver = dataSaver;
        form->init(services);
        tabs.resize(1200, 800);
        tabs.show();
        SettleEventLoop();
    }
    QTabWidget tabs;
    TransfersForm* form = nullptr;
};

// Walks the whole tree, so user and folder rows count as well: the bare tree for one_user has 1 +
// 100 + 10,000 = 10,101 rows. The memory per row is divided by this number.
int RowCount(QTreeWidget* ip_tree) {
    int rows = 0;
    for (QTreeWidgetItemIterator it(ip_tree); *it; ++it)
        ++rows;
    return rows;
}

// The form over the loaded file: the fill, then (for the progress layout) the passes and the
// recolouring.
int Fill(const Layout& i_layout) {
    // Client, timer connection, page and load must keep this order. The timer is first started by
    // TransfersLoaded, so whatever the load does before that signal is not in the fill time.
    Client client;
    QElapsedTimer timer;
    // Before the form's own handler, so that the fill is inside the time.
    QObject::connect(client.manager, &TransferQueueManager::TransfersLoaded, [&timer] { timer.start(); });
    Form page(client.manager);
    // Taken with the empty page already shown, so the difference covers the loaded store and its
    // rows but not the fixed cost of the widgets.
    const long before = StatusKilobytes("VmRSS");
    dataSaver->load(DataFolder());
    SettleEventLoop();
    // Read before the rows are counted, so that the walk over the tree is not timed.
    const double fillMs = Ms(timer);
    QTreeWidget* tree = page.form->downloadsTree();
    const int rows = RowCount(tree);
    std::printf("fill %.3f\nrows %d\nrss %ld\n", fillMs, rows, StatusKilobytes("VmRSS") - before);

    if (i_layout.progress) {
        // The active ones: one in every fifty, as the engine starts them, with live values.
        std::vector<Item> active;
        for (const Item& entry : g("download_entry").sortNumericBy("download_order", true)) {
            if (static_cast<int>(active.size()) == kProgressActive)
                break;
            // Takes queued entries with orders 7, 32, 57 and so on, one in 25. Bare picks its rows
            // with the same 7 and 25, by index.
            if (entry.hasItem("download_entry_status").asString() != "queued" ||
                entry.hasItem("download_order").asInt64() % 25 != 7)
                continue;
            qint64* position = nullptr;
            int* rate = nullptr;
            QDateTime* time = nullptr;
            Item e = entry;
            // The position and rate calls return an item to attach and, through the out-pointer,
            // the place where its number lives. The starting values are written through those
            // pointers below; the passes reach the position again with positionOf.
            e += client.manager->newPositionItem("write_position", &position);
            e += client.manager->newBytesPerSecondItem(&rate);
            e += client.manager->newReceiptTimeItem(&time);
            client.manager->SetDownloadEntryStatus(e, "downloading");
            *position = 1000;
            *rate = 150000;
            active.push_back(e);
        }
        // Runs the work caused by the status changes now, so that it does not count towards the
        // first pass.
        SettleEventLoop();
        // The first pass gives the rows their bars; the steady ones rewrite them. Each until idle.
        timer.start();
        for (const Item& entry : active)
            emit client.manager->DownloadProgressed(entry);
        SettleEventLoop();
        const double firstMs = Ms(timer);
        double passMs = 0;
        // Positions move before the timer starts, so only the reports are timed. Each pass has a
        // new value to show: 51000 after the first, 501000 after the tenth, still below the
        // smallest file size of 1000000.
        for (int pass = 0; pass < kProgressPasses; ++pass) {
            for (const Item& entry : active)
                *client.manager->positionOf(entry.hasItem("write_position")) += 50000;
            timer.start();
            for (const Item& entry : active)
                emit client.manager->DownloadProgressed(entry);
            SettleEventLoop();
            passMs += Ms(timer);
        }
        std::printf("first %.3f\npass %.3f\nreports %d\n", firstMs, passMs / kProgressPasses,
                    static_cast<int>(active.size()));
        // Started after the last pass has settled, so no leftover progress work is counted as
        // recolouring.
        timer.start();
        page.form->recolorEntries();
        SettleEventLoop();
        std::printf("recolor %.3f\n", Ms(timer));
    }
    std::printf("peak %ld\n", PeakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);
}

// The same file loaded by the engine alone: what the store holds whether or not a view is built.
int StoreOnly() {
    Client client;
    // Taken right after the Client is built, with no page. Main subtracts this mode's difference
    // from the one in Fill to get the view's own share.
    const long before = StatusKilobytes("VmRSS");
    dataSaver->load(DataFolder());
    SettleEventLoop();
    std::printf("rss %ld\n", StatusKilobytes("VmRSS") - before);
    std::fflush(stdout);
    std::_Exit(0);
}

// Texts must be set before colours: an item's columnCount is the number of columns it holds data
// for, not the tree's nine. A user row with text in columns 0 and 3 counts four and gets four
// coloured cells. Empty texts are skipped, so they do not store a value.
void SetRowTexts(QTreeWidgetItem* ip_row, const QStringList& i_texts, const QBrush& i_brush) {
    for (int c = 0; c < i_texts.size(); ++c)
        if (!i_texts.at(c).isEmpty())
            ip_row->setText(c, i_texts.at(c));
    for (int c = 0; c < ip_row->columnCount(); ++c)
        ip_row->setForeground(c, i_brush);
}

// A bare tree of the same rows, texts and colours, shown; then the bare writes of a progress pass
// and a bare recolouring.
int Bare(const Layout& i_layout) {
    // Uses no Client and loads nothing; the rows are computed from the layout with the same
    // helpers that Make uses. The window has the same size as the form's, so both show a like
    // area.
    QTabWidget tabs;
    QTreeWidget* tree = new QTreeWidget;
    tree->setColumnCount(9);
    // The positions here are the column numbers used below: 3 for the status, 4 to 6 for the cells
    // of a progress report.
    tree->setHeaderLabels({"User", "Folder", "File", "Status", "Progress", "ETA", "Kbs", "Size", "Place"});
    tabs.addTab(tree, "Transfers");
    tabs.resize(1200, 800);
    tabs.show();
    SettleEventLoop();
    const QBrush queued(QColor("#0000ff"));
    const QBrush complete(QColor("#008000"));
    const QBrush paused(QColor("#808080"));
    const long before = StatusKilobytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    // Gets one row per index, in order, so fileRows[n] has the status StatusOf(n); the choice of
    // active rows relies on that.
    std::vector<QTreeWidgetItem*> fileRows;
    std::vector<QTreeWidgetItem*> groupRows;
    int index = 0;
    for (int u = 0; u < i_layout.users; ++u) {
        // Created inside the tree, because setExpanded has no effect on an item that belongs to no
        // view.
        auto* userRow = new QTreeWidgetItem(tree);
        groupRows.push_back(userRow);
        SetRowTexts(userRow, {UserName(u), "", "", "Queued"}, queued);
        userRow->setExpanded(true);
        for (int f = 0; f < i_layout.foldersPerUser; ++f) {
            auto* folderRow = new QTreeWidgetItem(userRow);
            groupRows.push_back(folderRow);
            SetRowTexts(folderRow,
                        {"", TransferDisplayTexts::downloadFolderDisplayString(ToQString(FolderText(f))), "",
                         "Queued"},
                        queued);
            folderRow->setExpanded(true);
            for (int n = 0; n < i_layout.filesPerFolder; ++n, ++index) {
                const QString status = StatusOf(index, i_layout.someComplete);
                auto* row = new QTreeWidgetItem(folderRow);
                fileRows.push_back(row);
                SetRowTexts(row,
                            {"", "", ToQString(FileName(n)), TransferDisplayTexts::statusText(status), "", "",
                             "", CommafyNumber(1000000 + index)},
                            status == "complete" ? complete
                            : status == "paused" ? paused
                                                 : queued);
            }
        }
    }
    SettleEventLoop();
    const double fillMs = Ms(timer);
    std::printf("fill %.3f\nrows %d\nrss %ld\n", fillMs, RowCount(tree), StatusKilobytes("VmRSS") - before);

    if (i_layout.progress) {
        // The cells a report writes: the file row, its folder row and its user row.
        std::vector<QTreeWidgetItem*> active;
        // Steps through 7, 32, 57, 82, whose remainders by 20 are 7, 12, 17 and 2 and then repeat,
        // so the rows met are queued ones. With 5,000 files this gives exactly 200, the last at 7
        // + 199 * 25 = 4982.
        for (std::size_t n = 7; n < fileRows.size() && static_cast<int>(active.size()) < kProgressActive;
             n += 25)
            if (StatusOf(static_cast<int>(n)) == "queued")
                active.push_back(fileRows[n]);
        // The progress cell takes its two values under user roles, which a plain QTreeWidget
        // stores but does not draw. ETA, rate and the 10 are the same in each call, and an item
        // ignores a write that equals what it holds, so later passes can change no more than the
        // progress text.
        auto write = [](QTreeWidgetItem* ip_row, qint64 i_done) {
            ip_row->setText(5, TransferDisplayTexts::etaText(100));
            ip_row->setData(4, Qt::UserRole + 41, TransferDisplayTexts::progressText(i_done, 10.0));
            ip_row->setData(4, Qt::UserRole + 40, 10);
            ip_row->setText(6, TransferDisplayTexts::kbsText(150000));
        };
        timer.start();
        // Three rows per report make 600 calls. With 25 files to a folder each active row has its
        // own folder row; with 250, ten share one, and all 200 lie under the first two users.
        for (QTreeWidgetItem* row : active)
            for (QTreeWidgetItem* r : {row, row->parent(), row->parent()->parent()})
                write(r, 1000);
        SettleEventLoop();
        const double firstMs = Ms(timer);
        double passMs = 0;
        // Passes the same amounts that Fill's positions reach, 51000 up to 501000.
        for (int pass = 0; pass < kProgressPasses; ++pass) {
            timer.start();
            for (QTreeWidgetItem* row : active)
                for (QTreeWidgetItem* r : {row, row->parent(), row->parent()->parent()})
                    write(r, 1000 + 50000 * (pass + 1));
            SettleEventLoop();
            passMs += Ms(timer);
        }
        std::printf("first %.3f\npass %.3f\n", firstMs, passMs / kProgressPasses);
        timer.start();
        const QBrush other(QColor("#000000"));
        for (QTreeWidgetItem* row : fileRows)
            for (int c = 0; c < row->columnCount(); ++c)
                row->setForeground(c, queued);
        // Group rows change from the queued colour to black. Those touched by a report now hold
        // seven columns instead of four, and all seven are coloured.
        for (QTreeWidgetItem* row : groupRows) {
            row->setText(3, "Queued");
            for (int c = 0; c < row->columnCount(); ++c)
                row->setForeground(c, other);
        }
        SettleEventLoop();
        std::printf("recolor %.3f\n", Ms(timer));
    }
    std::printf("peak %ld\n", PeakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);
}

// Queueing the files of one folder with the form built and its tab shown, or the engine alone.
int Queue(bool i_withForm) {
    // Both variants load the saved downloads and settle before the timer starts, so the fill is
    // not counted. The new files go to a user that the saved ones do not have, and the final
    // settle brings the queued view work into the time.
    Client client;
    std::unique_ptr<Form> page;
    if (i_withForm)
        page.reset(new Form(client.manager));
    dataSaver->load(DataFolder());
    SettleEventLoop();
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < kQueuedFiles; ++n)
        client.manager->addDownload("queue peer", FileName(n), FolderText(0), 1000000 + n, false, 0, "",
                                    false);
    SettleEventLoop();
    std::printf("queue %.3f\npeak %ld\n", Ms(timer), PeakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);
}

// Starts this same program with a mode and a layout name and collects what it prints. The result
// is empty if the child fails, which callers use as the sign of failure.
std::map<QString, double> RunChild(const QString& i_mode, const QString& i_layout, const QString& i_home) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child finds its data folder through HOME, so every child given the same directory shares
    // one saved file.
    env.insert("HOME", i_home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
    child.setProcessEnvironment(env);
    // The child's error output goes straight to the console and stays out of the text parsed
    // below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {i_mode, i_layout});
    std::map<QString, double> values;
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed\n", qPrintable(i_mode), qPrintable(i_layout));
        return values;
    }
    // Only lines of exactly two words count: "rows 10101" becomes the value 10101 under "rows".
    // The empty piece after the last newline has one word and is dropped.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2)
            values[QString::fromUtf8(words[0])] = words[1].toDouble();
    }
    return values;
}

} // namespace

// Serves as both parent and child. A known layout name as second argument makes it a child that
// runs one mode; otherwise it runs the whole benchmark by starting children.
int main(int argc, char** argv) {
    const QByteArray mode = argc > 2 ? QByteArray(argv[1]) : QByteArray();
    const Layout* layout = argc > 2 ? LayoutNamed(argv[2]) : nullptr;
    if (layout) {
        QApplication application(argc, argv);
        InitWidgetResources();
        // Queued signal calls can carry an Item only once the type is registered.
        qRegisterMetaType<Item>("Item");
        if (mode == "make")
            return Make(*layout);
        if (mode == "fill")
            return Fill(*layout);
        if (mode == "bare")
            return Bare(*layout);
        if (mode == "store")
            return StoreOnly();
        if (mode == "queue")
            return Queue(true);
        if (mode == "engine")
            return Queue(false);
        return 1;
    }

    // The parent shows no widgets and needs the application object only to find its own path and
    // run processes.
    QCoreApplication application(argc, argv);
    std::map<QString, std::map<QString, double>> form;
    std::map<QString, std::map<QString, double>> bare;
    // Each layout gets a fresh home, removed at the end of its turn. Make comes first, because
    // fill and store load the file it saves.
    for (const Layout& l : kLayouts) {
        QTemporaryDir home;
        if (!home.isValid())
            return 1;
        if (RunChild("make", l.name, home.path()).empty())
            return 1;
        form[l.name] = RunChild("fill", l.name, home.path());
        bare[l.name] = RunChild("bare", l.name, home.path());
        const std::map<QString, double> store = RunChild("store", l.name, home.path());
        if (form[l.name].empty() || bare[l.name].empty())
            return 1;
        std::map<QString, double>& f = form[l.name];
        std::map<QString, double>& b = bare[l.name];
        const QString name = QString("transfers_fill_%1").arg(l.name);
        Line(qPrintable(name), f["fill"], "ms", b["fill"]);
        std::printf("%s_rows: %.0f rows (bare %.0f)\n", qPrintable(name), f["rows"], b["rows"]);
        // The memory figures are in kilobytes: 20,202 over 10,101 rows gives 2,048 bytes a row.
        std::printf("%s_memory_per_row: %.0f bytes (baseline %.0f bytes, ratio %.2fx)\n", qPrintable(name),
                    f["rss"] * 1024.0 / f["rows"], b["rss"] * 1024.0 / b["rows"],
                    b["rss"] > 0 ? f["rss"] / b["rss"] : 0.0);
        // The form's own part: the same fill less what the engine alone holds for the file.
        const double own = f["rss"] - (store.count("rss") ? store.at("rss") : 0.0);
        // If the store run gave no figure, nothing is subtracted and this equals the whole memory
        // per row.
        std::printf("%s_view_memory_per_row: %.0f bytes (baseline %.0f bytes, ratio %.2fx)\n",
                    qPrintable(name), own * 1024.0 / f["rows"], b["rss"] * 1024.0 / b["rows"],
                    b["rss"] > 0 ? own / b["rss"] : 0.0);
    }
    // These must be names of layouts with progress set; any other would read missing figures as
    // zeros.
    for (const char* name : {"progress_5000", "progress_50000"}) {
        std::map<QString, double>& f = form[name];
        std::map<QString, double>& b = bare[name];
        const QString prefix = QString("transfers_%1").arg(name);
        Line(qPrintable(prefix + "_first_pass"), f["first"], "ms", b["first"]);
        Line(qPrintable(prefix + "_steady_pass"), f["pass"], "ms", b["pass"]);
        Line(qPrintable(prefix + "_recolor"), f["recolor"], "ms", b["recolor"]);
    }
    // The same 200 reports over ten times the entries.
    Line("transfers_progress_first_pass_50000_beside_5000", form["progress_50000"]["first"], "ms",
         form["progress_5000"]["first"]);
    Line("transfers_progress_steady_pass_50000_beside_5000", form["progress_50000"]["pass"], "ms",
         form["progress_5000"]["pass"]);
    {
        // A home of its own, with 10,000 downloads already saved, so that both runs add their
        // files to the same starting list.
        QTemporaryDir home;
        if (!home.isValid() || RunChild("make", "one_user", home.path()).empty())
            return 1;
        std::map<QString, double> queued = RunChild("queue", "one_user", home.path());
        std::map<QString, double> engine = RunChild("engine", "one_user", home.path());
        Line("transfers_queue_8000_files_of_one_folder", queued["queue"], "ms", engine["queue"]);
    }
    // Printed last from the kept figures; for the progress layouts the peak also covers the passes
    // and the recolouring.
    for (const Layout& l : kLayouts)
        std::printf("peak memory %s: form %.1f MiB, bare %.1f MiB\n", l.name, form[l.name]["peak"] / 1024.0,
                    bare[l.name]["peak"] / 1024.0);
    return 0;
}
