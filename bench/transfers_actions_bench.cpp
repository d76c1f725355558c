// The transfers view's actions and dialogs, offscreen. The folder download dialog: a 10,000-file
// answer taken in and the dialog shown, against a bare QTreeWidget given the same checked rows
// and shown; each run in a child process, for its time and its peak memory. "Clear Complete" over
// 10,000 and 100,000 complete downloads. A numeric column sort of 100,000 list rows beside a text sort.
#include "BenchMemory.h"

#include "peer/DNetManager.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/DelayedInvoker.h"
#include "store/FileInfo.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "views/transfers/DownloadFilesInFolderDialog.h"
#include "views/transfers/TransfersForm.h"
#include "widgets/ColumnSortingModel.h"
#include "widgets/TreeWidgetItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFolderFiles = 10000;
constexpr int kRuns = 3;
const char kDialogMode[] = "--folder-dialog";
const char kBareMode[] = "--bare-tree";
int g_completeDownloads = 10000;
const char kClearMode[] = "--clear-complete";
const char kBareRemovalMode[] = "--bare-removal";

void Line(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.2f %s (baseline %.2f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

FileInfoSet FolderFiles() {
    FileInfoSet files;
    for (int n = 0; n < kFolderFiles; ++n) {
        FileInfo file;
        // Not in name order, so that the sort has work to do.
        file.name = "track " + std::to_string((n * 7919) % kFolderFiles) + " - live take.flac";
        file.size = 1000000 + n;
        files.insert(file);
    }
    return files;
}

struct Figure {
    double ms = 0;
    long peakKilobytes = 0;
};

// From the answer to a painted dialog; the dialog's own request goes nowhere (no messenger).
double DialogRun(FileInfoSet& io_files) {
    QElapsedTimer timer;
    timer.start();
    auto* dialog =
        new DownloadFilesInFolderDialog("bench", "@@abcde\\Music\\Live", "live", nullptr, nullptr, nullptr);
    dialog->OnReceivedFilesInFolder("bench", "@@abcde\\Music\\Live", io_files);
    dialog->show();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The same rows in a bare tree: names, a checked box per row, one sort, shown.
double BareRun(const FileInfoSet& i_files) {
    QElapsedTimer timer;
    timer.start();
    auto* tree = new QTreeWidget;
    tree->setColumnCount(2);
    tree->setHeaderHidden(true);
    tree->resize(489, 436);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<int>(i_files.size()));
    for (const FileInfo& file : i_files) {
        auto* row = new QTreeWidgetItem;
        row->setCheckState(0, Qt::Checked);
        row->setText(1, QString::fromStdString(file.name));
        rows << row;
    }
    tree->addTopLevelItems(rows);
    tree->sortItems(1, Qt::AscendingOrder);
    tree->show();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// One run in a child process of its own, so that its peak memory is its own.
Figure ChildRun(const QString& i_mode, int i_count = 0) {
    QProcess child;
    QStringList arguments = {i_mode};
    if (i_count > 0)
        arguments << QString::number(i_count);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    const QStringList words = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
    Figure figure;
    if (words.size() == 2) {
        figure.ms = words.at(0).toDouble();
        figure.peakKilobytes = words.at(1).toLong();
    }
    return figure;
}

Figure Best(const std::vector<Figure>& i_runs) {
    Figure best = i_runs.front();
    for (const Figure& run : i_runs) {
        best.ms = std::min(best.ms, run.ms);
        best.peakKilobytes = std::min(best.peakKilobytes, run.peakKilobytes);
    }
    return best;
}

// Counts the queued calls delivered, to tell how many a step posted.
class QueuedCallCounter : public QObject {
public:
    bool eventFilter(QObject* ip_watched, QEvent* ip_event) override {
        if (ip_event->type() == QEvent::MetaCall)
            ++count;
        return QObject::eventFilter(ip_watched, ip_event);
    }
    long count = 0;
};

// Complete downloads as the engine keeps them: user, name, folder, size, order and status.
void MakeCompleteDownloads() {
    const Item complete = d["download_entry_status"]->item(Value("complete"));
    for (int n = 0; n < g_completeDownloads; ++n) {
        Item entry = d["download_entry"]->newItem();
        entry += d["user"]->newItem(Value(QString("user %1").arg(n % 50)));
        entry += d["file_name"]->newItem(Value(QString("track %1.flac").arg(n)));
        entry += d["remote_folder"]->newItem(Value(QString("@@abcde\\Music\\Album %1").arg(n % 200)));
        entry += d["file_size"]->newItem(Value(QString::number(1000000 + n)));
        entry += d["download_order"]->newItem(Value(QString::number(n)));
        entry += complete;
    }
}

// The measured steps, each until its queued calls have run; out of line, so that a profiler can
// count them alone (valgrind --tool=callgrind --toggle-collect='*Measured*').
[[gnu::noinline]] void MeasuredBareRemoval(ItemSet& io_entries) {
    io_entries.remove();
    QCoreApplication::processEvents();
}

[[gnu::noinline]] void MeasuredClearComplete(TransfersForm* ip_form) {
    ip_form->onActionBarTriggered(nullptr, "clear_complete_downloads");
    QCoreApplication::processEvents();
}

// "Clear Complete" on the transfers page over the real engine, until its queued calls have run;
// or (bare) the same store items removed as a set, with no engine or view around them.
void ClearRun(bool i_bare, double& o_ms, long& o_posted) {
    QTemporaryDir home;
    ApplicationData::CreateApplicationData();
    Server* server = new Server;
    server->CreateData();
    new PeerMessenger;
    new DelayedInvoker;
    new DNetManager;
    new SharedFoldersManager;
    auto* manager = new TransferQueueManager;
    QueuedCallCounter counter;
    if (i_bare) {
        MakeCompleteDownloads();
        ItemSet entries = d["download_entry_status"]->item(Value("complete")).items("download_entry");
        QCoreApplication::processEvents();
        qApp->installEventFilter(&counter);
        QElapsedTimer timer;
        timer.start();
        MeasuredBareRemoval(entries);
        o_ms = timer.nsecsElapsed() / 1e6;
        o_posted = counter.count;
        return;
    }
    auto* tabs = new QTabWidget;
    auto* form = new TransfersForm;
    tabs->addTab(form, "Transfers");
    TransfersServices services;
    services.manager = manager;
    services.dataSaver = dataSaver;
    form->init(services);
    tabs->resize(1200, 800);
    tabs->show();
    dataSaver->load(home.path() + "/.BrindlexQt");
    SetGlobal("download_folder", Value(home.path() + "/downloads"));
    MakeCompleteDownloads();
    // The completion notices of the new rows run before the measured step.
    QCoreApplication::processEvents();
    // Every row shown with its progress, as after a session of downloads.
    for (const Item& entry : d["download_entry_status"]->item(Value("complete")).items("download_entry"))
        emit manager->DownloadProgressed(entry);
    QCoreApplication::processEvents();
    qApp->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    MeasuredClearComplete(form);
    o_ms = timer.nsecsElapsed() / 1e6;
    o_posted = counter.count;
}

// 100,000 list rows with sizes as the lists show them ("1,234 KB"), in a shown tree: sorted by the
// numeric rule of a ColumnSortingModel, beside the same rows sorted as text.
void NumericSortFigure() {
    constexpr int kRows = 100000;
    ColumnSortingModel model;
    model.SetColumnSortingNumeric(1);
    QTreeWidget tree;
    tree.setColumnCount(3);
    tree.setUniformRowHeights(true);
    tree.resize(800, 600);
    tree.show();
    for (int n = 0; n < kRows; ++n) {
        auto* row = new TreeWidgetItem(&tree);
        const QString size = CommafyNumber((qint64(n) * 7919) % 10000019) + " KB";
        row->setText(0, QString("file %1.flac").arg(n));
        row->setText(1, size);
        row->setText(2, size);
        row->SetSortingModel(&model);
    }
    QCoreApplication::processEvents();
    double ms[2] = {};
    for (int column : {1, 2}) {
        tree.sortItems(0, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        tree.sortItems(column, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        ms[column - 1] = timer.nsecsElapsed() / 1e6;
    }
    Line("numeric column sort, 100000 rows", ms[0], "ms", ms[1]);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the shell registers it: the form's completion notices are queued calls.
    qRegisterMetaType<Item>("Item");
    const QString mode = argc > 1 ? QString(argv[1]) : QString();
    if (mode == kDialogMode || mode == kBareMode) {
        ApplicationData::CreateApplicationData();
        Server server;
        server.CreateData();
        SharedFoldersManager shares;
        FileInfoSet files = FolderFiles();
        const double ms = mode == kDialogMode ? DialogRun(files) : BareRun(files);
        std::printf("%.3f %ld\n", ms, PeakKilobytes());
        return 0;
    }
    if (mode == kClearMode || mode == kBareRemovalMode) {
        if (argc > 2)
            g_completeDownloads = QString(argv[2]).toInt();
        double ms = 0;
        long posted = 0;
        ClearRun(mode == kBareRemovalMode, ms, posted);
        std::printf("%.3f %ld\n", ms, posted);
        return 0;
    }

    // Folder download dialog; alternating, so that neither side gets a quieter stretch of the
    // machine.
    std::vector<Figure> dialogRuns;
    std::vector<Figure> bareRuns;
    for (int run = 0; run < kRuns; ++run) {
        bareRuns.push_back(ChildRun(kBareMode));
        dialogRuns.push_back(ChildRun(kDialogMode));
    }
    const Figure dialog = Best(dialogRuns);
    const Figure bare = Best(bareRuns);
    Line("folder dialog, 10000-file answer until shown", dialog.ms, "ms", bare.ms);
    Line("folder dialog, peak memory", dialog.peakKilobytes / 1024.0, "MiB", bare.peakKilobytes / 1024.0);

    // "Clear Complete" over complete downloads shown with progress, tab visible, beside a bare
    // removal of the same store items; the second figure of each child is the number of queued
    // calls the step posted.
    double perEntry[2] = {};
    int sizeIndex = 0;
    for (int count : {10000, 100000}) {
        std::vector<Figure> clearRuns;
        std::vector<Figure> removalRuns;
        for (int run = 0; run < kRuns; ++run) {
            removalRuns.push_back(ChildRun(kBareRemovalMode, count));
            clearRuns.push_back(ChildRun(kClearMode, count));
        }
        const Figure clear = Best(clearRuns);
        const Figure removal = Best(removalRuns);
        const QByteArray name = QString("clear complete, %1 complete downloads").arg(count).toUtf8();
        Line(name.constData(), clear.ms, "ms", removal.ms);
        Line((name + ", queued calls posted").constData(), clear.peakKilobytes, "calls",
             removal.peakKilobytes);
        perEntry[sizeIndex++] = clear.ms * 1000.0 / count;
    }
    // Linear: the time per entry at 100,000 beside that at 10,000.
    Line("clear complete, per entry at 100000", perEntry[1], "us", perEntry[0]);

    NumericSortFigure();

    std::printf("peak memory: %.1f MiB\n", PeakKilobytes() / 1024.0);
    return 0;
}
