// Saves and loads a client data file of a large store (1 M items, 3 M connections by default),
// beside the bare file operations on the same bytes, and the load beside building bare containers
// (bench/BareStore.h) from the same records, parsed from the same file (bench/DataFileRecords.h).
//   datafile_bench [items]

#include "bench/BenchMemory.h"
#include "bench/DataFileRecords.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/Type.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

double seconds(const QElapsedTimer& i_timer) {
    return static_cast<double>(i_timer.nsecsElapsed()) / 1e9;
}

// The ratio says how many times slower than the baseline, for times and for rates alike.
void line(const char* i_name, double i_value, const char* i_unit, const char* i_baseline, double i_base,
          bool i_isRate = false) {
    const double ratio =
        i_isRate ? (i_value > 0 ? i_base / i_value : 0.0) : (i_base > 0 ? i_value / i_base : 0.0);
    std::printf("%s: %.3f %s (%s %.3f %s, ratio %.1f x)\n", i_name, i_value, i_unit, i_baseline, i_base,
                i_unit, ratio);
}

// Half the items in each of two types, each item of the first joined to six of the second.
void fill(int i_items) {
    Type* files = d.hasType("bench_file") ? d["bench_file"] : d.newType("bench_file", 0, true);
    Type* tokens = d.hasType("bench_token") ? d["bench_token"] : d.newType("bench_token", 0, true);
    if (!files->isRelated(tokens))
        files->relateToType(tokens, Many, Many);
    const int half = i_items / 2;
    std::vector<Item> made;
    made.reserve(static_cast<std::size_t>(half));
    for (int n = 0; n < half; ++n)
        made.push_back(tokens->newItem(Value("token " + std::to_string(n))));
    for (int n = 0; n < half; ++n) {
        Item file = files->newItem(
            Value("/music/artist " + std::to_string(n % 977) + "/track " + std::to_string(n) + ".mp3"));
        for (int k = 0; k < 6; ++k)
            file += made[static_cast<std::size_t>((static_cast<long long>(n) * 7 + k * 104729) % half)];
    }
}

struct JoinCounter : DataHandler {
    quint64 count = 0;
    void onJoined(ConnectionInfo) { ++count; }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    QElapsedTimer timer;
    timer.start();
    fill(items);
    const double build = seconds(timer);
    quint64 connections = 0;
    for (const char* name : {"bench_file", "bench_token"})
        connections += static_cast<quint64>(d[name]->itemConnectionCount());
    connections /= 2;
    std::printf("store: %llu items, %llu connections, built in %.3f s\n",
                static_cast<unsigned long long>(d["bench_file"]->itemCount() + d["bench_token"]->itemCount()),
                static_cast<unsigned long long>(connections), build);

    DataSaver saver(1);
    saver.addSavedType("bench_file");
    saver.addSavedType("bench_token");
    const QString path = dir.filePath("brindlex-client.dat");

    timer.restart();
    if (!saver.saveToFile(path)) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    const double save = seconds(timer);
    const double megabytes = static_cast<double>(QFileInfo(path).size()) / 1e6;

    // Bare baselines: the same bytes read whole and written whole.
    timer.restart();
    QByteArray bytes;
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }
    const double bareRead = seconds(timer);
    timer.restart();
    BenchRecords::ParsedFile parsed = BenchRecords::parse(bytes);
    const double bareParse = seconds(timer);
    timer.restart();
    {
        QFile copy(dir.filePath("copy.dat"));
        copy.open(QIODevice::WriteOnly);
        copy.write(bytes);
    }
    const double bareWrite = seconds(timer);

    // The bare containers are built from the parsed records after the store was emptied, and the
    // load follows once they are gone, so that both find a heap of freed items.
    d.removeAllItems();
    double bareBuild = 0;
    {
        std::vector<std::unique_ptr<BareKind>> kinds;
        timer.restart();
        const std::size_t joins = BenchRecords::buildBare(parsed, kinds);
        bareBuild = seconds(timer);
        if (joins != connections) {
            std::fprintf(stderr, "bare build lost connections\n");
            return 1;
        }
    }
    parsed = BenchRecords::ParsedFile();
    bytes.clear();
    bytes.squeeze();

    timer.restart();
    if (!saver.loadFromFile(path, 1)) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    const double load = seconds(timer);
    if (d["bench_file"]->itemCount() + d["bench_token"]->itemCount() != static_cast<quint64>(items / 2 * 2)) {
        std::fprintf(stderr, "load lost items\n");
        return 1;
    }
    quint64 loaded = 0;
    for (const char* name : {"bench_file", "bench_token"})
        loaded += static_cast<quint64>(d[name]->itemConnectionCount());
    if (loaded / 2 != connections) {
        std::fprintf(stderr, "load lost connections\n");
        return 1;
    }

    // The same load once more with a handler on the joined types' connected events: every join then
    // takes the ordinary way with its events, as all of them did before the bulk path.
    d.removeAllItems();
    JoinCounter counter;
    for (const char* name : {"bench_file", "bench_token"})
        d[name]->connected.addHandler(
            new EventHandler<JoinCounter, ConnectionInfo>(&counter, &JoinCounter::onJoined));
    timer.restart();
    if (!saver.loadFromFile(path, 1)) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    const double heardLoad = seconds(timer);
    if (counter.count != 2 * connections) {
        std::fprintf(stderr, "the handler missed joins\n");
        return 1;
    }

    std::printf("file_size: %.1f MB\n", megabytes);
    line("save_time", save, "s", "QFile::write", bareWrite);
    line("save_rate", megabytes / save, "MB/s", "QFile::write", megabytes / bareWrite, true);
    line("load_time", load, "s", "QFile::readAll", bareRead);
    line("load_rate", megabytes / load, "MB/s", "QFile::readAll", megabytes / bareRead, true);
    line("load_time_vs_building_the_store", load, "s", "building it directly", build);
    // The whole load (reading the file included) beside the bare containers built from records
    // that were parsed beforehand.
    line("load_time_vs_bare_containers", load, "s", "bare containers from the parsed records", bareBuild);
    line("load_time_with_join_handlers", heardLoad, "s", "bare containers from the parsed records",
         bareBuild);
    line("load_time_without_handlers_vs_with", load, "s", "with join handlers", heardLoad);
    line("parse_time", bareParse, "s", "QFile::readAll", bareRead);
    std::printf("peak_memory: %.1f MB\n", static_cast<double>(PeakKilobytes()) / 1024.0);
    return 0;
}
