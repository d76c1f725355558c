// The transfers page over the real engine and form, offscreen, each case in a child process of its
// own (the store is one per process):
// - the start-up fill: saved downloads made by the engine and saved, then loaded as at start-up;
//   the time from TransfersLoaded until the event loop is idle, beside a bare QTreeWidget given
//   the same rows, texts and colours; for one user in 100 folders and for 1,000 users;
// - one progress pass of 200 active downloads over 20 users holding 10,000 entries, beside the
//   bare writes of the same cells;
// - one recolouring of all those rows, beside a bare recolouring;
// - the peak memory per row.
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
#include <QProgressBar>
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

constexpr int kProgressActive = 200;
constexpr int kProgressPasses = 10;

struct Layout {
    const char* name;
    int users;
    int foldersPerUser;
    int filesPerFolder;
};

constexpr Layout kLayouts[] = {
    {"one_user", 1, 100, 100}, {"many_users", 1000, 1, 10}, {"progress", 20, 10, 50}};

const Layout* LayoutNamed(const QByteArray& i_name) {
    for (const Layout& layout : kLayouts)
        if (i_name == layout.name)
            return &layout;
    return nullptr;
}

QString UserName(int i_user) {
    return QString("peer%1").arg(i_user);
}

std::string FolderText(int i_folder) {
    return "@@abcde\\Music\\Album " + std::to_string(i_folder);
}

std::string FileName(int i_file) {
    return "track " + std::to_string(i_file) + ".mp3";
}

// Mostly queued; every twentieth complete and every twentieth paused.
QString StatusOf(int i_index) {
    return i_index % 20 == 0 ? "complete" : i_index % 20 == 1 ? "paused" : "queued";
}

void Line(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.2f %s (baseline %.2f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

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
    Client() {
        ApplicationData::CreateApplicationData();
        TimerManager* timers = TimerManager::Obj();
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

QString DataFolder() {
    return QDir::homePath() + "/.BrindlexQt";
}

int Make(const Layout& i_layout) {
    Client client;
    dataSaver->load(DataFolder());
    int index = 0;
    for (int u = 0; u < i_layout.users; ++u)
        for (int f = 0; f < i_layout.foldersPerUser; ++f)
            for (int n = 0; n < i_layout.filesPerFolder; ++n, ++index) {
                const QString status = StatusOf(index);
                Item entry = client.manager->addDownload(UserName(u), FileName(n), FolderText(f),
                                                         1000000 + index, false, 0, "", status == "paused");
                if (status == "complete")
                    client.manager->SetDownloadEntryStatus(entry, "complete");
            }
    dataSaver->save(DataFolder());
    std::printf("entries %lld\n", static_cast<long long>(d["download_entry"]->itemCount()));
    std::fflush(stdout);
    std::_Exit(0);
}

struct Form {
    Form(TransferQueueManager* ip_manager) {
        tabs.addTab(form = new TransfersForm, "Transfers");
        form->init(ip_manager, nullptr, nullptr);
        tabs.resize(1200, 800);
        tabs.show();
        SettleEventLoop();
    }
    QTabWidget tabs;
    TransfersForm* form = nullptr;
};

int RowCount(QTreeWidget* ip_tree) {
    int rows = 0;
    for (QTreeWidgetItemIterator it(ip_tree); *it; ++it)
        ++rows;
    return rows;
}

// The form over the loaded file: the fill, then (for the progress layout) the passes and the
// recolouring.
int Fill(const Layout& i_layout) {
    Client client;
    QElapsedTimer timer;
    // Before the form's own handler, so that the fill is inside the time.
    QObject::connect(client.manager, &TransferQueueManager::TransfersLoaded, [&timer] { timer.start(); });
    Form page(client.manager);
    const long before = StatusKilobytes("VmRSS");
    dataSaver->load(DataFolder());
    SettleEventLoop();
    const double fillMs = Ms(timer);
    QTreeWidget* tree = page.form->downloadsTree();
    const int rows = RowCount(tree);
    std::printf("fill %.3f\nrows %d\nrss %ld\n", fillMs, rows, StatusKilobytes("VmRSS") - before);

    if (std::string(i_layout.name) == "progress") {
        // The active ones: one in every fifty, as the engine starts them, with live values.
        std::vector<Item> active;
        for (const Item& entry : g("download_entry").sortNumericBy("download_order", true)) {
            if (static_cast<int>(active.size()) == kProgressActive)
                break;
            if (entry.hasItem("download_entry_status").asString() != "queued" ||
                entry.hasItem("download_order").asInt64() % 50 != 7)
                continue;
            qint64* position = nullptr;
            int* rate = nullptr;
            QDateTime* time = nullptr;
            Item e = entry;
            e += client.manager->newPositionItem("write_position", &position);
            e += client.manager->newBytesPerSecondItem(&rate);
            e += client.manager->newReceiptTimeItem(&time);
            client.manager->SetDownloadEntryStatus(e, "downloading");
            *position = 1000;
            *rate = 150000;
            active.push_back(e);
        }
        // A first pass makes the bars; the measured ones rewrite them.
        for (const Item& entry : active)
            emit client.manager->DownloadProgressed(entry);
        SettleEventLoop();
        double passMs = 0;
        for (int pass = 0; pass < kProgressPasses; ++pass) {
            for (const Item& entry : active)
                *client.manager->positionOf(entry.hasItem("write_position")) += 50000;
            timer.start();
            for (const Item& entry : active)
                emit client.manager->DownloadProgressed(entry);
            passMs += Ms(timer);
            SettleEventLoop();
        }
        std::printf("pass %.3f\nreports %d\n", passMs / kProgressPasses, static_cast<int>(active.size()));
        // Where a pass goes: collecting the entries under the two rows, and summing them.
        std::vector<ItemSet> under;
        timer.start();
        for (const Item& entry : active) {
            QTreeWidgetItem* folderRow = page.form->downloadRowOf(entry)->parent();
            under.push_back(page.form->getNodeDownloadEntryItems(folderRow->parent()));
            under.push_back(page.form->getNodeDownloadEntryItems(folderRow));
        }
        std::printf("collect %.3f\n", Ms(timer));
        timer.start();
        qint64 done = 0, remaining = 0, total = 0;
        for (const ItemSet& entries : under)
            page.form->getDownloadsProgressStats(entries, done, remaining, total);
        std::printf("sum %.3f\n", Ms(timer));
        timer.start();
        page.form->recolorEntries();
        std::printf("recolor %.3f\n", Ms(timer));
    }
    std::printf("peak %ld\n", PeakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);
}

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
    QTabWidget tabs;
    QTreeWidget* tree = new QTreeWidget;
    tree->setColumnCount(9);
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
    std::vector<QTreeWidgetItem*> fileRows;
    std::vector<QTreeWidgetItem*> groupRows;
    int index = 0;
    for (int u = 0; u < i_layout.users; ++u) {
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
                const QString status = StatusOf(index);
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

    if (std::string(i_layout.name) == "progress") {
        // The cells a report writes: the file row, its folder row and its user row.
        std::vector<QTreeWidgetItem*> active;
        for (std::size_t n = 7; n < fileRows.size() && static_cast<int>(active.size()) < kProgressActive;
             n += 50)
            active.push_back(fileRows[n]);
        auto write = [tree](QTreeWidgetItem* ip_row, qint64 i_done) {
            auto* bar = qobject_cast<QProgressBar*>(tree->itemWidget(ip_row, 4));
            if (!bar) {
                bar = new QProgressBar;
                bar->setMaximumHeight(14);
                tree->setItemWidget(ip_row, 4, bar);
            }
            ip_row->setText(5, TransferDisplayTexts::etaText(100));
            bar->setFormat(TransferDisplayTexts::progressText(i_done, 10.0));
            bar->setValue(10);
            ip_row->setText(6, TransferDisplayTexts::kbsText(150000));
        };
        for (QTreeWidgetItem* row : active)
            for (QTreeWidgetItem* r : {row, row->parent(), row->parent()->parent()})
                write(r, 1000);
        SettleEventLoop();
        double passMs = 0;
        for (int pass = 0; pass < kProgressPasses; ++pass) {
            timer.start();
            for (QTreeWidgetItem* row : active)
                for (QTreeWidgetItem* r : {row, row->parent(), row->parent()->parent()})
                    write(r, 1000 + 50000 * (pass + 1));
            passMs += Ms(timer);
            SettleEventLoop();
        }
        std::printf("pass %.3f\n", passMs / kProgressPasses);
        timer.start();
        const QBrush other(QColor("#000000"));
        for (QTreeWidgetItem* row : fileRows)
            for (int c = 0; c < row->columnCount(); ++c)
                row->setForeground(c, queued);
        for (QTreeWidgetItem* row : groupRows) {
            row->setText(3, "Queued");
            for (int c = 0; c < row->columnCount(); ++c)
                row->setForeground(c, other);
        }
        std::printf("recolor %.3f\n", Ms(timer));
    }
    std::printf("peak %ld\n", PeakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);
}

std::map<QString, double> RunChild(const QString& i_mode, const QString& i_layout, const QString& i_home) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", i_home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {i_mode, i_layout});
    std::map<QString, double> values;
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed\n", qPrintable(i_mode), qPrintable(i_layout));
        return values;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2)
            values[QString::fromUtf8(words[0])] = words[1].toDouble();
    }
    return values;
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 2 ? QByteArray(argv[1]) : QByteArray();
    const Layout* layout = argc > 2 ? LayoutNamed(argv[2]) : nullptr;
    if (layout) {
        QApplication application(argc, argv);
        InitWidgetResources();
        qRegisterMetaType<Item>("Item");
        if (mode == "make")
            return Make(*layout);
        if (mode == "fill")
            return Fill(*layout);
        if (mode == "bare")
            return Bare(*layout);
        return 1;
    }

    QCoreApplication application(argc, argv);
    std::map<QString, std::map<QString, double>> form;
    std::map<QString, std::map<QString, double>> bare;
    for (const Layout& l : kLayouts) {
        QTemporaryDir home;
        if (!home.isValid())
            return 1;
        if (RunChild("make", l.name, home.path()).empty())
            return 1;
        form[l.name] = RunChild("fill", l.name, home.path());
        bare[l.name] = RunChild("bare", l.name, home.path());
        if (form[l.name].empty() || bare[l.name].empty())
            return 1;
        std::map<QString, double>& f = form[l.name];
        std::map<QString, double>& b = bare[l.name];
        const QString name = QString("transfers_fill_%1").arg(l.name);
        Line(qPrintable(name), f["fill"], "ms", b["fill"]);
        std::printf("%s_rows: %.0f rows (bare %.0f)\n", qPrintable(name), f["rows"], b["rows"]);
        std::printf("%s_memory_per_row: %.0f bytes (baseline %.0f bytes, ratio %.2fx)\n", qPrintable(name),
                    f["rss"] * 1024.0 / f["rows"], b["rss"] * 1024.0 / b["rows"],
                    b["rss"] > 0 ? f["rss"] / b["rss"] : 0.0);
    }
    const double oneUser = form["one_user"]["fill"] / form["one_user"]["rows"];
    const double manyUsers = form["many_users"]["fill"] / form["many_users"]["rows"];
    Line("transfers_fill_one_user_per_row", oneUser * 1000.0, "us", manyUsers * 1000.0);
    std::map<QString, double>& f = form["progress"];
    std::map<QString, double>& b = bare["progress"];
    Line("transfers_progress_pass", f["pass"], "ms", b["pass"]);
    Line("transfers_progress_report", f["pass"] * 1000.0 / kProgressActive, "us",
         b["pass"] * 1000.0 / kProgressActive);
    std::printf("transfers_progress_pass_parts: collecting %.2f ms, summing %.2f ms\n", f["collect"],
                f["sum"]);
    Line("transfers_recolor", f["recolor"], "ms", b["recolor"]);
    for (const Layout& l : kLayouts)
        std::printf("peak memory %s: form %.1f MiB, bare %.1f MiB\n", l.name, form[l.name]["peak"] / 1024.0,
                    bare[l.name]["peak"] / 1024.0);
    return 0;
}
