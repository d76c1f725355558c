// The local share index on a tmpfs tree of non-audio files (100,000 by default):
//  - the background scan and merge to the end, beside a bare walk of the same tree with the same
//    listing calls into plain containers;
//  - the longest stall of the GUI event loop during it, seen by a 1-ms probe timer;
//  - a rescan of every share on the GUI thread, beside the same bare walk;
//  - loading the saved index as start-up does (schema declared, twin handlers on), beside bare
//    containers built from the same parsed records;
//  - peak memory after the merge and at the end.
//   share_bench [files] [tree parent folder, default /dev/shm]

#include "bench/BenchMemory.h"
#include "bench/DataFileRecords.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

double Seconds(const QElapsedTimer& i_timer) {
    return static_cast<double>(i_timer.nsecsElapsed()) / 1e9;
}

void Line(const char* i_name, double i_value, const char* i_unit, double i_base) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_base, i_unit,
                i_base > 0 ? i_value / i_base : 0.0);
}

// A word of letters only (so that it is a search token) that is distinct for every number.
QString Word(int i_number) {
    QString word;
    do {
        word += QChar('a' + i_number % 26);
        i_number /= 26;
    } while (i_number > 0);
    return word.leftJustified(4, 'q');
}

// 100 artists of 10 albums; the files spread evenly over the albums. Every artist, album and
// title has a word of its own, as a real collection has, so the index holds as many distinct
// names and tokens as files.
bool MakeTree(const QString& i_root, int i_files) {
    const int albums = 1000;
    int title = 0;
    for (int album = 0; album < albums; ++album) {
        const QString folder = QString("%1/Artist %2 %3/Album %4 %5")
                                   .arg(i_root)
                                   .arg(album / 10)
                                   .arg(Word(album / 10))
                                   .arg(album % 10)
                                   .arg(Word(100000 + album));
        if (!QDir().mkpath(folder))
            return false;
        const int count = i_files / albums + (album < i_files % albums ? 1 : 0);
        for (int n = 0; n < count; ++n) {
            QFile file(QString("%1/Track %2 - Title %3.dat").arg(folder).arg(n).arg(Word(2000000 + title++)));
            if (!file.open(QIODevice::WriteOnly) || file.write("data", 4) != 4)
                return false;
        }
    }
    return true;
}

// The bare walk: the scanner's listing calls and canonical-path set, into plain containers.
struct BareFile {
    QString name;
    qint64 size;
};
using BareIndex = std::map<QString, std::vector<BareFile>>;

void BareWalk(const QString& i_root, const QString& i_folder, std::set<QString>& io_visited,
              BareIndex& o_index) {
    if (!i_folder.startsWith(i_root) || !io_visited.insert(QFileInfo(i_folder).canonicalFilePath()).second)
        return;
    const QFileInfoList entries = QDir(i_folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    std::vector<BareFile>& files = o_index[i_folder];
    for (const QFileInfo& entry : entries) {
        if (entry.isFile())
            files.push_back({entry.fileName(), entry.size()});
        else if (entry.isDir())
            BareWalk(i_root, entry.absoluteFilePath(), io_visited, o_index);
    }
}

double TimeBareWalk(const QString& i_root, std::size_t& o_files) {
    QElapsedTimer timer;
    timer.start();
    BareIndex index;
    std::set<QString> visited;
    BareWalk(i_root, i_root, visited, index);
    const double elapsed = Seconds(timer);
    o_files = 0;
    for (const auto& folder : index)
        o_files += folder.second.size();
    return elapsed;
}

// CPU time of the calling thread, in nanoseconds: what a stall costs the thread itself, without
// the time other processes of a loaded machine take from it.
qint64 ThreadCpuNanos() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Runs the event loop until the background merge is done; the longest gap between two ticks of a
// 1-ms timer meanwhile, in milliseconds, and how many gaps exceeded 50 ms; the longest gap in the
// thread's own CPU time, in milliseconds.
double RunMergeWithProbe(SharedFoldersManager& i_manager, int& o_longGaps, double& o_longestCpu) {
    o_longGaps = 0;
    qint64 lastCpu = ThreadCpuNanos();
    qint64 longestCpu = 0;
    QEventLoop loop;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        const qint64 cpu = ThreadCpuNanos();
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        lastCpu = cpu;
        if (now - last > 50000000)
            ++o_longGaps;
        last = now;
        if (!i_manager.isMergePending())
            loop.quit();
    });
    clock.start();
    probe.start();
    loop.exec();
    o_longestCpu = static_cast<double>(longestCpu) / 1e6;
    return static_cast<double>(longest) / 1e6;
}

// Starts a new high-water mark of resident memory, so that a phase's own peak can be read.
void ResetPeak() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The peak resident memory since the last ResetPeak, in MiB.
double PhasePeakMiB() {
    return StatusKilobytes("VmHWM") / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString parent = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString("/dev/shm");
    QTemporaryDir tree(parent + "/share_bench-XXXXXX");
    QTemporaryDir home;
    if (!tree.isValid() || !home.isValid() || !MakeTree(tree.path() + "/Music", files)) {
        std::fprintf(stderr, "cannot make the tree under %s\n", qPrintable(parent));
        return 1;
    }
    const QString root = tree.path() + "/Music";
    std::printf("tree: %d files with distinct names in 1000 folders under %s\n", files, qPrintable(parent));

    ApplicationData::CreateApplicationData();
    {
        Server schemaOwner;
        schemaOwner.CreateData();
    }
    SetGlobal("audio_attributes_version", "5");

    std::size_t bareFiles = 0;
    TimeBareWalk(root, bareFiles); // warms the dentry cache for both
    const double bareWalk = TimeBareWalk(root, bareFiles);

    auto manager = std::make_unique<SharedFoldersManager>();
    d["shared_folder"]->item(Value(root));
    QElapsedTimer timer;
    timer.start();
    manager->init();
    // Every request before this one has run on the worker: the walk is done, its answer posted.
    QMetaObject::invokeMethod(
        &manager->fileScanner(), [] {}, Qt::BlockingQueuedConnection);
    const double walk = Seconds(timer);
    int longGaps = 0;
    double stallCpu = 0;
    const double stall = RunMergeWithProbe(*manager, longGaps, stallCpu);
    const double scan = Seconds(timer);
    if (d["shared_file"]->itemCount() != bareFiles) {
        std::fprintf(stderr, "index holds %llu files, the disk %zu\n",
                     static_cast<unsigned long long>(d["shared_file"]->itemCount()), bareFiles);
        return 1;
    }
    Line("scan and index (walk and merge to the end)", scan, "s", bareWalk);
    Line("  of which the walk on the worker", walk, "s", bareWalk);
    Line("  of which the merge in turns", scan - walk, "s", bareWalk);
    std::printf("longest GUI-loop stall during the merge: %.1f ms (aim < 50 ms; %d gaps over 50 ms)\n", stall,
                longGaps);
    std::printf("longest GUI-loop stall in the thread's own CPU time: %.1f ms (aim < 50 ms)\n", stallCpu);
    std::printf("index: %llu files, %llu folders, %llu tokens\n",
                static_cast<unsigned long long>(d["shared_file"]->itemCount()),
                static_cast<unsigned long long>(d["shared_file_folder"]->itemCount()),
                static_cast<unsigned long long>(d["search_token"]->itemCount()));
    // The high-water mark is started again for each later phase: the largest of them is the peak.
    double peak = PeakKilobytes() / 1024.0;
    std::printf("peak memory after the merge (%d files): %.1f MiB\n", files, peak);

    ResetPeak();
    timer.restart();
    manager->rescanShares();
    Line("rescan of every share on the GUI thread", Seconds(timer), "s", bareWalk);
    peak = std::max(peak, PhasePeakMiB());
    std::printf("peak memory of the rescan: %.1f MiB\n", PhasePeakMiB());

    // The saved index, loaded again as at start-up.
    const QString path = home.filePath("brindlex-client.dat");
    d.removeDisconnectedItems();
    if (!dataSaver->saveToFile(path)) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    QByteArray bytes;
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }
    timer.restart();
    BenchRecords::ParsedFile parsed = BenchRecords::parse(bytes);
    const double bareParse = Seconds(timer);
    manager.reset();
    d.removeAllItems();
    double bareBuild = 0;
    {
        std::vector<std::unique_ptr<BareKind>> kinds;
        timer.restart();
        BenchRecords::buildBare(parsed, kinds);
        bareBuild = Seconds(timer);
    }
    parsed = BenchRecords::ParsedFile();
    bytes.clear();
    bytes.squeeze();

    manager = std::make_unique<SharedFoldersManager>();
    ResetPeak();
    timer.restart();
    if (!dataSaver->loadFromFile(path, ApplicationData::kDataFormatVersion)) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    const double load = Seconds(timer);
    // The first file of the tree, spelt in other letter case: found only through the twins.
    const QString firstFile = QString("%1/Artist 0 %2/Album 0 %3/Track 0 - Title %4.dat")
                                  .arg(root, Word(0), Word(100000), Word(2000000))
                                  .toUpper();
    if (d["shared_file"]->itemCount() != bareFiles || manager->getSharedFileItem(firstFile).isNull()) {
        std::fprintf(stderr, "load lost files or twins\n");
        return 1;
    }
    std::printf("saved index: %.1f MB\n", static_cast<double>(QFileInfo(path).size()) / 1e6);
    Line("load of the saved index (schema declared, twin handlers on)", load, "s", bareParse + bareBuild);
    peak = std::max(peak, PhasePeakMiB());
    std::printf("peak memory of the load: %.1f MiB\n", PhasePeakMiB());

    manager.reset();
    std::printf("peak memory: %.1f MiB\n", std::max(peak, PhasePeakMiB()));
    return 0;
}
