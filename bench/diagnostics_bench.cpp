// The diagnostics views offscreen, each case in a child process of its own (the store is one per
// process), each beside a bare baseline measured in the same run:
// - 10^6 log entries into the form, user-level logging off and on, beside a bare QTextBrowser
//   append plus a file append of the same lines; the resident memory after 5 x 10^5 and 10^6
//   entries about one user in one area (flat once the caps are reached);
// - 10,000 tracked users going online and offline, beside the same store changes followed by a bare
//   QTreeWidget updated through a hash;
// - an item log of 10,000 records, beside a bare fill of its lines;
// - the store browser over 10^6 items beside a bare walk of the same counts; choosing a type of
//   100,000 items beside a bare sorted QListWidget fill of the values; 100,000 file items merged
//   in slices of 1,000 per turn with it open beside closed;
// - choosing "user" in the type navigator over the client's schema beside a bare breadth-first
//   walk, and its path list beside a bare depth-first listing of the same paths.
//   diagnostics_bench [scale]   (scale divides the entry counts; 1 by default)
#include "BenchMemory.h"

#include "app/AwayManager.h"
#include "peer/DNetManager.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/DelayedInvoker.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/PathNode.h"
#include "store/TimerManager.h"
#include "transfers/TransferQueueManager.h"
#include "views/diagnostics/DataDialog.h"
#include "views/diagnostics/DiagnosticsForm.h"
#include "views/diagnostics/ItemLogDialog.h"
#include "views/diagnostics/TypeNavigatorDialog.h"
#include "widgets/ActionSetToolBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTreeWidget>

#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Comes from the child's last argument, clamped to at least 1, so the divisions by it below are
// defined. With 10, LogCase writes 100,000 entries; TrackedCase and ItemLogCase have fixed counts
// and ignore it.
int g_scale = 1;

// Prints a measured value, its baseline and their quotient: 300 beside 200 gives 1.50x. A baseline
// of zero prints 0.00x instead of dividing by it.
void Figure(const char* i_name, double i_value, double i_baseline, const char* i_unit) {
    std::printf("%s: %.1f %s (baseline %.1f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
    // A child's stdout is a pipe and so fully buffered; flushing here keeps the figures already
    // measured if a later step of the case crashes.
    std::fflush(stdout);
}

// Goes through nanoseconds to keep the fraction: 2,500,000 ns gives 2.5, where elapsed() would cut
// it to whole milliseconds.
double Ms(const QElapsedTimer& i_timer) {
    return i_timer.nsecsElapsed() / 1e6;
}

// Called as the last step of a case, so the peak covers the bare baseline as well as the views. No
// other case adds to it, since each has its own process.
void Peak(const char* i_case) {
    std::printf("%s peak memory: %ld KiB\n", i_case, PeakKilobytes());
    std::fflush(stdout);
}

// The second pass gives a turn to work that was queued while the first one ran, such as a zero
// timer started by a handler.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The settings types, the people-and-rooms schema and the form, as the composition root makes them.
std::unique_ptr<DiagnosticsForm> MakeForm(ActionSetToolBar*& o_bar) {
    ApplicationData::CreateApplicationData();
    // Never deleted, like the bar below: the child leaves through std::_Exit, so these objects
    // live as long as the process.
    Server* server = new Server;
    server->CreateData();
    o_bar = new ActionSetToolBar;
    std::unique_ptr<DiagnosticsForm> form(new DiagnosticsForm(nullptr));
    form->init(o_bar, dataSaver);
    form->RegisterLoggableItemType("user");
    SetGlobal("show_diagnostics", "yes");
    return form;
}

// The entry point's text as a peer messenger line would carry it.
QString Text(int i_n) {
    // The number differs from call to call, so no two entries of one run share a text. The bare
    // loop in LogCase passes the same numbers and so handles equal lines.
    return QString("Received peer message PM_SHARED_FILE_LIST from user usera, %1 bytes").arg(i_n);
}

// Times the entries through Log() with the form in place, then the bare browser and file in the
// same process. Resident memory is sampled at the middle and at the end of the first loop, before
// the baseline allocates anything.
void LogCase(bool i_userLevel) {
    const int entries = 1000000 / g_scale;
    ActionSetToolBar* bar = nullptr;
    std::unique_ptr<DiagnosticsForm> form = MakeForm(bar);
    SetGlobal("user_level_logging", i_userLevel ? "yes" : "no");
    const Item user = d["user"]->item("usera");
    QElapsedTimer timer;
    timer.start();
    // Stays 0 if the middle is never met, as with a single entry, where entries / 2 is 0; the
    // ratio printed below then falls back to 0. With 1,000,000 entries the sample is taken after n
    // = 499,999.
    long halfway = 0;
    for (int n = 0; n < entries; ++n) {
        Log("Peer Messenger", 2, Text(n), user);
        if (n + 1 == entries / 2)
            halfway = StatusKilobytes("VmRSS");
    }
    // Read before the second memory sample, so that sample does not count towards the time.
    const double ms = Ms(timer);
    const long full = StatusKilobytes("VmRSS");

    // Bare: the same lines into a text browser and appended to a file.
    QTextBrowser bare;
    // The child's HOME points to a temporary directory set in main, so this file does not land in
    // the real home.
    QFile file(QDir::homePath() + "/bare.log");
    // Unbuffered makes each line its own write to the file, rather than letting QFile gather many
    // lines into one.
    file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    timer.restart();
    for (int n = 0; n < entries; ++n) {
        // The time is formatted afresh for each line, so the baseline pays for the stamp as well
        // as for the append.
        const QString line = "[" + QDateTime::currentDateTime().toString(Qt::TextDate) + "]    " + Text(n);
        bare.append(line);
        file.write(line.toUtf8() + '\n');
    }
    const double bareMs = Ms(timer);
    Figure(i_userLevel ? "log 10^6 entries, user-level on" : "log 10^6 entries, user-level off", ms, bareMs,
           "ms");
    // The ratio tells whether the caps hold: 80,000 KiB at the middle and 84,000 KiB at the end
    // give 1.05, while storage without caps would keep growing with the entries.
    if (i_userLevel)
        std::printf(
            "log resident memory, one area and user: %ld KiB after %d, %ld KiB after %d (ratio %.2fx)\n",
            halfway, entries / 2, full, entries, halfway > 0 ? double(full) / halfway : 0.0);
    Peak(i_userLevel ? "log on" : "log off");
}

// Follows "is_online" of every user and writes the row it finds through a hash.
class BareTracked : public DataHandler {
public:
    explicit BareTracked(QTreeWidget* ip_tree) : mp_tree(ip_tree) {
        for (PathNodeRelation relation : {ConnectEvent, DisconnectEvent}) {
            // One path per event: a "user" root with an "is_online" step under it that carries the
            // relation. Connecting leads to on(), disconnecting to off(), and both receive the
            // user's item, whose text is the key into m_rows.
            PathNode* root = new PathNode(&d, "user");
            new PathNode(root, "is_online", relation);
            d.addPathEventHandler(root, new EventHandler<BareTracked, Item>(this, relation == ConnectEvent
                                                                                      ? &BareTracked::on
                                                                                      : &BareTracked::off));
        }
    }
    // Must run for a user before that user's first online event, because set() passes over names
    // it has no row for.
    void add(const QString& i_user) {
        auto* row = new QTreeWidgetItem(mp_tree, QStringList{i_user, "Offline"});
        m_rows.insert(i_user, row);
    }
    void on(Item i_user) { set(i_user, "Online"); }
    void off(Item i_user) { set(i_user, "Offline"); }

private:
    // value() gives a null pointer for an unknown name, which is skipped. The text goes to column
    // 1, the state column, so the tree needs two columns.
    void set(const Item& i_user, const char* i_text) {
        if (QTreeWidgetItem* row = m_rows.value(i_user.asString()))
            row->setText(1, i_text);
    }
    QTreeWidget* mp_tree;
    // Plain pointers into the tree, which owns the rows; they hold as long as the tree lives and
    // its rows are not removed.
    QHash<QString, QTreeWidgetItem*> m_rows;
};

// Makes four store changes per user, 40,000 for 10,000 users, and times them with whatever the
// handlers do directly. The event loop is not run in between, so work left to it is not counted.
double OnlineOffline(const std::vector<Item>& i_users) {
    QElapsedTimer timer;
    timer.start();
    // Everyone goes online before the first one goes offline, so each pass reaches the state with
    // all users online. The second pass works on users that have been through both states before.
    for (int pass = 0; pass < 2; ++pass) {
        for (Item user : i_users)
            user.newItem("is_online");
        for (Item user : i_users)
            user.disconnect("is_online");
    }
    return Ms(timer);
}

// Runs one side per process, the form or the bare tree, because both would otherwise follow the
// same store and each change would pay for the two together.
void TrackedCase(bool i_bare) {
    const int users = 10000;
    ActionSetToolBar* bar = nullptr;
    std::unique_ptr<DiagnosticsForm> form;
    std::unique_ptr<QTreeWidget> tree;
    // Declared after the tree and so destroyed before it, which keeps its row pointers from
    // outliving the rows.
    std::unique_ptr<BareTracked> baseline;
    if (i_bare) {
        ApplicationData::CreateApplicationData();
        (new Server)->CreateData();
        tree.reset(new QTreeWidget);
        tree->setColumnCount(2);
        baseline.reset(new BareTracked(tree.get()));
    } else {
        form = MakeForm(bar);
    }
    // Kept so that the timed passes work on items already at hand and do not look the users up by
    // name.
    std::vector<Item> items;
    for (int n = 0; n < users; ++n) {
        Item user = d["user"]->item(QString("user%1").arg(n));
        items.push_back(user);
        if (i_bare)
            baseline->add(user.asString());
        else
            user.newItem("is_tracked");
    }
    // The wording is a contract with main, which recognises the prefix, takes the number out and
    // joins the two processes' results into one figure. Change both places together.
    std::printf("tracked %s: %.1f ms\n", i_bare ? "bare" : "form", OnlineOffline(items));
    std::fflush(stdout);
}

// The records are written before the timer starts; the measured part is the dialog's constructor
// alone.
void ItemLogCase() {
    const int records = 10000;
    ActionSetToolBar* bar = nullptr;
    std::unique_ptr<DiagnosticsForm> form = MakeForm(bar);
    SetGlobal("user_level_logging", "yes");
    const Item user = d["user"]->item("usera");
    // Spreads the records over two areas and three values of the second argument: n = 0 gives
    // "Search" with 1, n = 1 "Peer Messenger" with 2, n = 2 "Search" with 3, n = 3 "Peer
    // Messenger" with 1.
    for (int n = 0; n < records; ++n)
        Log(n % 2 ? "Peer Messenger" : "Search", 1 + n % 3, Text(n), user);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<ItemLogDialog> dialog(new ItemLogDialog(user));
    const double ms = Ms(timer);

    // Collected before the timer restarts, so reading and sorting the records stays out of the
    // baseline, which is the fill alone.
    QStringList lines;
    for (const Item& record : user.items("item_log").sortNumericBy("log_order", true))
        lines << "[" + record.hasItem("log_time").asString() + "] " + record.hasItem("log_text").asString();
    timer.restart();
    // Each line goes into two browsers, so the baseline makes 20,000 appends for the 10,000
    // records.
    QTextBrowser all;
    QTextBrowser area;
    for (const QString& line : lines) {
        all.append(line);
        area.append(line);
    }
    Figure("item log of 10,000 records", ms, Ms(timer), "ms");
    Peak("item log");
}

// Items of a few types, half of them joined in pairs.
void FillStore(int i_items) {
    // Fills "bench_big" with 100,000 items whatever the argument, and uses what is left of i_items
    // to size the joined pairs.
    const char* types[] = {"bench_file", "bench_folder", "bench_user", "bench_value"};
    Type* t[4];
    for (int n = 0; n < 4; ++n)
        t[n] = d.newType(types[n], 0, true);
    t[0]->relateToType(t[1], Many, One);
    t[2]->relateToType(t[3], Many, Many);
    d.newType("bench_big", 0, true);
    // 7919 shares no factor with 100,000, so the products modulo 100,000 hit each number from 0 to
    // 99,999 exactly once, out of order: 0, 7919, 15838 and so on. That gives distinct values and
    // leaves real work to a sort. The largest product, about 792 million, fits an int.
    for (int n = 0; n < 100000; ++n)
        d["bench_big"]->item(QString("value %1").arg((n * 7919) % 100000));
    // Zero at exactly 100,000 items and negative below that; the loop then makes no pairs and the
    // store holds the big type's items alone.
    const int rest = i_items - 100000;
    for (int n = 0; n < rest / 4; ++n) {
        Item file = t[0]->item(n);
        file.connect(t[1]->item(n / 10 + rest));
        t[2]->item(n).connect(t[3]->item(n % 1000 + 2 * rest));
    }
}

// Measures two steps on one dialog: its constructor over the filled store, then the selection of
// the type with 100,000 items.
void BrowserCase() {
    const int items = 1000000 / g_scale;
    ApplicationData::CreateApplicationData();
    FillStore(items);
    QElapsedTimer timer;
    timer.start();
    auto* dialog = new DataDialog(&d);
    const double openMs = Ms(timer);
    timer.restart();
    std::map<std::string, Type*> types;
    d.types(types);
    quint64 sum = 0;
    for (const auto& type : types)
        sum += type.second->itemCount() + static_cast<quint64>(type.second->itemConnectionCount());
    Figure("store browser opening over 10^6 items", openMs, Ms(timer), "ms");

    QTreeWidget* list = dialog->findChild<QTreeWidget*>("typeList");
    timer.restart();
    // Selecting the row by code stands for a click. The timing covers what the selection signal
    // runs directly; the event loop is not run before the reading.
    dialog->typeRow("bench_big")->setSelected(true);
    const double chooseMs = Ms(timer);
    // The values are turned into text before the timer restarts, so the baseline is just the list
    // fill and one sort.
    const ItemSet big = d["bench_big"]->items();
    QStringList values;
    for (const Item& item : big)
        values << item.asString();
    timer.restart();
    QListWidget bare;
    bare.addItems(values);
    bare.sortItems();
    Figure("choosing a type of 100,000 items", chooseMs, Ms(timer), "ms");
    delete dialog;
    Q_UNUSED(list);
    Q_UNUSED(sum);
    Peak("store browser");
}

// Each run passes its own file type, because both build the same paths: with a shared type the
// second run would find its files already there. The folder type is made by the first run and
// reused by the second.
double Merge(const char* i_type, int i_files) {
    Type* files = d.newType(i_type, 0, true);
    Type* folders = d.hasType("bench_scan_folder") ? d.type("bench_scan_folder")
                                                   : d.newType("bench_scan_folder", 0, true);
    files->relateToType(folders, Many, One);
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < i_files; ++n) {
        // Twelve tracks make an album: n = 25 becomes "/music/album 2/track 25.flac" and connects
        // to folder 2.
        files->item(QString("/music/album %1/track %2.flac").arg(n / 12).arg(n))
            .connect(folders->item(n / 12));
        // The merge hands back to the event loop after every slice.
        if ((n + 1) % 1000 == 0)
            Settle();
    }
    // Covers a last slice of fewer than 1,000 files. With 33,333 files, 333 are left after the
    // slice that ended at 33,000.
    Settle();
    return Ms(timer);
}

// The closed run has to come first, before a dialog exists that could follow the store.
void ScanCase() {
    const int files = 100000 / g_scale;
    ApplicationData::CreateApplicationData();
    const double closed = Merge("bench_scan_closed", files);
    auto* dialog = new DataDialog(&d);
    // Shown, so that the turns of the event loop in Settle() include its painting.
    dialog->show();
    const double open = Merge("bench_scan_open", files);
    Figure("100,000-file merge, store browser open beside closed", open, closed, "ms");
    delete dialog;
    Peak("scan");
}

// Every path of at most seven types, none twice, that can still reach the target in time.
void BareDepthFirst(const std::string& i_current, const std::string& i_target,
                    std::vector<std::string>& io_path, const std::map<std::string, int>& i_distance,
                    std::vector<std::vector<std::string>>& o_paths) {
    // The path holds the current type while its neighbours are tried. On reaching the target it is
    // stored and not extended, so the target can only be the last type of a path.
    io_path.push_back(i_current);
    if (i_current == i_target) {
        o_paths.push_back(io_path);
    } else {
        // The map is ordered by pointer, so the order in which paths are found can differ between
        // runs, while the set of paths does not.
        std::map<Type*, RelationInfo> related;
        d.type(i_current)->relatedTypes(related);
        for (const auto& relation : related) {
            // Drops a neighbour that cannot reach the target within seven types. With four types
            // in the path, a neighbour two steps away makes 4 + 1 + 2 = 7 and is followed; one
            // three steps away makes 8 and is not. A type without a distance is out of reach.
            const auto distance = i_distance.find(relation.first->name());
            if (distance == i_distance.end() || io_path.size() + 1 + distance->second > 7)
                continue;
            if (std::find(io_path.begin(), io_path.end(), relation.first->name()) == io_path.end())
                BareDepthFirst(relation.first->name(), i_target, io_path, i_distance, o_paths);
        }
    }
    // Gives the caller its path back for the next neighbour. After the outermost call the vector
    // is as empty as before, which lets NavigatorCase use it again.
    io_path.pop_back();
}

void NavigatorCase() {
    // The client's services in the composition root's order, for their schema.
    ApplicationData::CreateApplicationData();
    (new Server)->CreateData();
    AwayManager::Obj();
    new PeerMessenger;
    new DelayedInvoker;
    new DNetManager;
    new SharedFoldersManager;
    ActionSetToolBar* bar = new ActionSetToolBar;
    auto* form = new DiagnosticsForm(nullptr);
    form->init(bar, dataSaver);
    form->RegisterLoggableItemType("user");
    new TransferQueueManager;
    std::map<Type*, RelationInfo> userRelations;
    d["user"]->relatedTypes(userRelations);

    auto* dialog = new TypeNavigatorDialog;
    dialog->init();
    // Both boxes are found by object name, and the pointers are used unchecked, so renaming them
    // in the dialog breaks this case.
    QComboBox* from = dialog->findChild<QComboBox*>("fromTypeBox");
    QComboBox* to = dialog->findChild<QComboBox*>("toTypeBox");
    QElapsedTimer timer;
    timer.start();
    // The box signals the change at once, so the dialog's whole reaction falls inside the timing.
    from->setCurrentText("user");
    const double chooseMs = Ms(timer);
    timer.restart();
    std::set<Type*> seen{d.type("user")};
    std::vector<Type*> level{d.type("user")};
    std::set<std::string> names;
    // Six steps from "user" match the limit of seven types in a path.
    for (int depth = 1; depth <= 6; ++depth) {
        std::vector<Type*> next;
        for (Type* type : level) {
            std::map<Type*, RelationInfo> related;
            type->relatedTypes(related);
            for (const auto& relation : related) {
                // Recorded even if the type was seen before, so "user" itself gets in through a
                // relation back to it and has to be erased afterwards.
                names.insert(relation.first->name());
                if (seen.insert(relation.first).second)
                    next.push_back(relation.first);
            }
        }
        level.swap(next);
    }
    // The choice also fills the to-type box and shows the paths to its first entry: the bare does
    // the same with a plain box, the bare path listing and a plain browser.
    names.erase("user");
    QComboBox bareTo;
    QTextBrowser bareChart;
    for (const std::string& name : names)
        bareTo.addItem(QString::fromStdString(name));
    if (!names.empty()) {
        const std::string first = *names.begin();
        // Steps from the target, found by walking outwards from it; emplace keeps the first and so
        // shortest distance. BareDepthFirst reads them as steps towards the target, which relies
        // on a relation being listed from both of its ends.
        std::map<std::string, int> distance{{first, 0}};
        std::vector<Type*> frontier{d.type(first)};
        for (int n = 1; n < 7; ++n) {
            std::vector<Type*> next;
            for (Type* type : frontier) {
                std::map<Type*, RelationInfo> related;
                type->relatedTypes(related);
                for (const auto& relation : related)
                    if (distance.emplace(relation.first->name(), n).second)
                        next.push_back(relation.first);
            }
            frontier.swap(next);
        }
        std::vector<std::vector<std::string>> firstPaths;
        std::vector<std::string> walked;
        BareDepthFirst("user", first, walked, distance, firstPaths);
        QTextCursor cursor(bareChart.document());
        // One edit block around all insertions lets the browser lay the text out once at the end
        // instead of after each path.
        cursor.beginEditBlock();
        for (const auto& found : firstPaths) {
            QString line = "[" + QString::number(found.size()) + "] ";
            for (const std::string& name : found)
                line += "<b>" + QString::fromStdString(name) + "</b> -> ";
            cursor.insertHtml(line);
            cursor.insertBlock();
        }
        cursor.endEditBlock();
    }
    std::printf("navigator: %d types, \"user\" has %zu relations, %d offered\n", from->count(),
                userRelations.size(), to->count());
    Figure("choosing \"user\" in the navigator", chooseMs, Ms(timer), "ms");

    // The path list to the farthest offered type with the most paths.
    std::string target;
    // The number of paths decides, and the strict comparison keeps the earlier entry on a tie.
    // Each probe is a new dialog, so its count holds nothing from the type before.
    std::size_t most = 0;
    for (int n = 0; n < to->count(); ++n) {
        TypeNavigatorDialog probe;
        std::list<std::string> path;
        probe.FindPath("user", to->itemText(n).toStdString(), path);
        if (probe.foundPaths().size() > most) {
            most = probe.foundPaths().size();
            target = to->itemText(n).toStdString();
        }
    }
    timer.restart();
    to->setCurrentText(QString::fromStdString(target));
    const double pathsMs = Ms(timer);
    timer.restart();
    // Built again inside the timing, because the distances are part of the work that the baseline
    // has to do.
    std::map<std::string, int> distance{{target, 0}};
    std::vector<Type*> frontier{d.type(target)};
    for (int n = 1; n < 7; ++n) {
        std::vector<Type*> next;
        for (Type* type : frontier) {
            std::map<Type*, RelationInfo> related;
            type->relatedTypes(related);
            for (const auto& relation : related)
                if (distance.emplace(relation.first->name(), n).second)
                    next.push_back(relation.first);
        }
        frontier.swap(next);
    }
    std::vector<std::vector<std::string>> paths;
    std::vector<std::string> path;
    BareDepthFirst("user", target, path, distance, paths);
    QStringList lines;
    for (const auto& found : paths) {
        QString line;
        for (const std::string& name : found)
            line += "<b>" + QString::fromStdString(name) + "</b> ";
        lines << line;
    }
    QTextBrowser bareList;
    for (const QString& line : lines)
        bareList.append(line);
    const double bareMs = Ms(timer);
    std::printf("navigator paths from \"user\" to \"%s\": %zu\n", target.c_str(), paths.size());
    Figure("the path list, shown", pathsMs, bareMs, "ms");
    // The search alone, beside the bare walk alone.
    timer.restart();
    // Without init() or a choice in a box, this times the search and the dialog's construction,
    // with no list shown.
    TypeNavigatorDialog search;
    std::list<std::string> searchPath;
    search.FindPath("user", target, searchPath);
    const double searchMs = Ms(timer);
    timer.restart();
    // The old results go, but the distances are reused, so this baseline is the recursion alone.
    paths.clear();
    BareDepthFirst("user", target, path, distance, paths);
    Figure("the path search alone", searchMs, Ms(timer), "ms");
    Peak("navigator");
}

// The names must match the list in main. An unknown one returns 2, which becomes the child's exit
// code.
int RunCase(const QString& i_case) {
    if (i_case == "log-off")
        LogCase(false);
    else if (i_case == "log-on")
        LogCase(true);
    else if (i_case == "tracked-form")
        TrackedCase(false);
    else if (i_case == "tracked-bare")
        TrackedCase(true);
    else if (i_case == "itemlog")
        ItemLogCase();
    else if (i_case == "browser")
        BrowserCase();
    else if (i_case == "scan")
        ScanCase();
    else if (i_case == "navigator")
        NavigatorCase();
    else
        return 2;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is made, so this has to come first. The
    // children inherit it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--case") {
        // Text that is not a number converts to 0, and both that and negative values end up as 1.
        g_scale = std::max(1, QByteArray(argv[3]).toInt());
        QTemporaryDir home;
        // Set before the application and the store exist, so that nothing made later looks into
        // the real home directory.
        qputenv("HOME", home.path().toUtf8());
        QApplication application(argc, argv);
        TimerManager* timers = TimerManager::Obj();
        // Stopped before the case starts, so their periodic work cannot fall into a measurement.
        for (QTimer* timer : {&timers->m_halfMinuteTimer, &timers->m_fiveMinuteTimer,
                              &timers->m_tenMinuteTimer, &timers->m_hourTimer})
            timer->stop();
        const int result = RunCase(argv[2]);
        // std::_Exit does not flush stdio, so without this line buffered output would be lost.
        std::fflush(stdout);
        // The services are left to the process's end.
        std::_Exit(result);
    }
    QCoreApplication application(argc, argv);
    const QString scale = argc > 1 ? QString(argv[1]) : QString("1");
    double trackedForm = 0, trackedBare = 0;
    for (const char* name :
         {"log-off", "log-on", "tracked-form", "tracked-bare", "itemlog", "browser", "scan", "navigator"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each child is waited for before the next one starts, so the cases do not compete for the
        // processor.
        child.start(QCoreApplication::applicationFilePath(), {"--case", name, scale});
        child.waitForFinished(-1);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            // Held back, since each of these lines is half of a comparison. "tracked form: 12.3
            // ms" split at spaces has "12.3" at index 2.
            if (line.startsWith("tracked form: "))
                trackedForm = line.section(' ', 2, 2).toDouble();
            else if (line.startsWith("tracked bare: "))
                trackedBare = line.section(' ', 2, 2).toDouble();
            else
                std::printf("%s\n", qPrintable(line));
        }
        std::fflush(stdout);
    }
    // If a child printed no line its value is still 0, and a missing baseline then shows as ratio
    // 0.00x.
    Figure("10,000 tracked users online and offline twice", trackedForm, trackedBare, "ms");
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return 0;
}
