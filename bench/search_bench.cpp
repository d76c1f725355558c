// Answering searches from a 100,000-file share held in the store, and absorbing the replies to an
// own search:
//  - answers per second and the 99th-percentile time of one search for a rare query, a common one
//    (about 1,500 matches) and three whose words are in more than 2000 files (dropped: one decided
//    by the counts of the files named with the words, one by the files of a word's folders, one by
//    looking the files up), beside a
//    bare intersection of sorted posting lists of the same tokens plus compress2 of the same body;
//    the intersection alone is printed too;
//  - 500 replies of 200 results each (half the files given by every sender) with the result limit
//    on at a high value: the time per reply of the first and of the last 50, and the memory per
//    stored result beside plain records of the same results.
//   search_bench [files]

#include "bench/BenchMemory.h"
#include "server/Server.h"
#include "shares/SearchParser.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/MemStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr std::size_t kCap = 2000;

void Line(const char* i_name, double i_value, const char* i_unit, double i_base) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_base, i_unit,
                i_base > 0 ? i_value / i_base : 0.0);
}

double Micros(const QElapsedTimer& i_timer) {
    return static_cast<double>(i_timer.nsecsElapsed()) / 1e3;
}

// File n's name: every file has "track"; "common" one in 66, "wide" one in 20, "zephyr" one in
// 20,000, "half" one in 4 of those without "common".
QString FileName(int i_n) {
    QString name = QString("track %1 %2").arg(i_n).arg(i_n % 66 == 0 ? "common" : "plain");
    if (i_n % 20 == 0)
        name += " wide";
    if (i_n % 20000 == 7)
        name += " zephyr";
    // In about a quarter of the files, none of them "common" or "zephyr" ones.
    if (i_n % 4 == 0 && i_n % 66 != 0)
        name += " half";
    return name + ".dat";
}

// The bare index: file numbers per token, sorted.
using Postings = std::map<QString, std::vector<int>>;

std::vector<int> Intersect(const Postings& i_postings, const std::set<QString>& i_tokens, bool& o_tooMany) {
    std::vector<const std::vector<int>*> lists;
    for (const QString& token : i_tokens) {
        const auto found = i_postings.find(token);
        if (found == i_postings.end())
            return {};
        lists.push_back(&found->second);
    }
    std::sort(lists.begin(), lists.end(), [](auto* a, auto* b) { return a->size() < b->size(); });
    std::vector<int> result;
    o_tooMany = false;
    for (int file : *lists.front()) {
        bool inAll = true;
        for (std::size_t i = 1; i < lists.size() && inAll; ++i)
            inAll = std::binary_search(lists[i]->begin(), lists[i]->end(), file);
        if (!inAll)
            continue;
        result.push_back(file);
        if (result.size() > kCap) {
            o_tooMany = true;
            return {};
        }
    }
    return result;
}

// The body the manager builds for these files, for the baseline's compress2.
QByteArray ReplyBody(SharedFoldersManager& i_manager, const std::vector<Item>& i_files) {
    ItemSet files;
    for (Item file : i_files)
        files.insert(file);
    std::list<FileInfo> list;
    i_manager.fileItemsToFileInfoList(files, list);
    MemStream body;
    body.Write(QString("me"));
    body.Write(7u);
    body.Write(list);
    body.Write(static_cast<unsigned char>(1));
    body.Write(0);
    body.Write(0);
    body.Write(AttributeTranslationTable());
    body.Write(std::list<FileInfo>());
    return QByteArray(body.GetBuffer(), static_cast<int>(body.GetWriteIndex()));
}

std::size_t Compress(const QByteArray& i_body) {
    uLongf length = static_cast<uLongf>(i_body.size()) * 2 + 12;
    std::vector<Bytef> out(length);
    compress2(out.data(), &length, reinterpret_cast<const Bytef*>(i_body.constData()),
              static_cast<uLong>(i_body.size()), Z_DEFAULT_COMPRESSION);
    return length;
}

double P99(std::vector<double> i_times) {
    std::sort(i_times.begin(), i_times.end());
    return i_times[std::min(i_times.size() - 1, i_times.size() * 99 / 100)];
}

void BenchQuery(SharedFoldersManager& i_manager, const Postings& i_postings, const std::vector<Item>& i_items,
                const char* i_name, const QString& i_query, int i_runs) {
    SearchParser parser;
    parser.SetSearchText(i_query);
    const std::set<QString> tokens = parser.GetIncludedTokenSet();
    bool tooMany = false;
    const std::vector<int> matches = Intersect(i_postings, tokens, tooMany);
    std::vector<Item> matchItems;
    for (int n : matches)
        matchItems.push_back(i_items[static_cast<std::size_t>(n)]);
    const QByteArray body = matches.empty() ? QByteArray() : ReplyBody(i_manager, matchItems);

    std::vector<double> answer;
    std::vector<double> bare;
    std::vector<double> intersection;
    bool answered = false;
    std::size_t sink = 0;
    for (int run = 0; run < i_runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        answered = i_manager.processSearch("bob", static_cast<uint>(run), i_query);
        answer.push_back(Micros(timer));
        timer.restart();
        sink += Intersect(i_postings, tokens, tooMany).size();
        intersection.push_back(Micros(timer));
        timer.restart();
        sink += Intersect(i_postings, tokens, tooMany).size();
        if (!body.isEmpty())
            sink += Compress(body);
        bare.push_back(Micros(timer));
    }
    auto perSecond = [](const std::vector<double>& i_times) {
        double total = 0;
        for (double t : i_times)
            total += t;
        return total > 0 ? 1e6 * static_cast<double>(i_times.size()) / total : 0.0;
    };
    std::printf("%s: \"%s\", %zu matches%s, answered %s, body %d bytes (%zu)\n", i_name, qPrintable(i_query),
                matches.size(), tooMany ? " (over the cap)" : "", answered ? "yes" : "no", body.size(),
                sink % 10);
    const QByteArray name(i_name);
    Line((name + " answers").constData(), perSecond(answer), "1/s", perSecond(bare));
    Line((name + " p99").constData(), P99(answer), "us", P99(bare));
    Line((name + " intersection alone p99").constData(), P99(intersection), "us", P99(bare));
}

void BenchAbsorption() {
    Item request = d["search_request"]->newItem(Value(900u));
    request += d["search_request_text"]->item(Value("track"));
    SetGlobal("max_results_per_search_enabled", Value("yes"));
    SetGlobal("max_results_per_search", Value("1000000000"));
    constexpr int kReplies = 500;
    constexpr int kResults = 200;
    std::vector<std::list<FileInfo>> replies(kReplies);
    for (int sender = 0; sender < kReplies; ++sender)
        for (int n = 0; n < kResults; ++n) {
            FileInfo info;
            info.name =
                (n < kResults / 2 ? QString("@@abcde\\music\\common\\track %1.mp3").arg(n)
                                  : QString("@@abcde\\music\\user%1\\track %2.mp3").arg(sender).arg(n))
                    .toStdString();
            info.size = 1000000 + n;
            info.attributes.attributes = {{0, 320}, {1, 200 + n % 60}};
            replies[static_cast<std::size_t>(sender)].push_back(info);
        }

    const long before = StatusKilobytes("VmRSS");
    std::list<FileInfo> none;
    std::vector<double> times;
    for (int sender = 0; sender < kReplies; ++sender) {
        QElapsedTimer timer;
        timer.start();
        sharedFoldersManager->onReceivedSearchResults(QString("user%1").arg(sender), 900,
                                                      replies[static_cast<std::size_t>(sender)], none, true,
                                                      1000, 2);
        times.push_back(Micros(timer) / 1000.0);
    }
    const long after = StatusKilobytes("VmRSS");
    const quint64 stored = d["search_result"]->itemCount();

    // The same results as plain records, as a floor for the memory.
    const long bareBefore = StatusKilobytes("VmRSS");
    std::vector<std::list<FileInfo>> copies = replies;
    const long bareAfter = StatusKilobytes("VmRSS");

    auto average = [&](int i_from) {
        double total = 0;
        for (int n = i_from; n < i_from + 50; ++n)
            total += times[static_cast<std::size_t>(n)];
        return total / 50;
    };
    std::printf("absorption: %d replies x %d results, %llu stored, search %s\n", kReplies, kResults,
                static_cast<unsigned long long>(stored),
                request.isConnected("search_stopped") ? "stopped" : "open");
    Line("absorption first 50 replies", average(0), "ms/reply", average(0));
    Line("absorption last 50 replies", average(kReplies - 50), "ms/reply", average(0));
    Line("memory per stored result", stored ? 1024.0 * static_cast<double>(after - before) / stored : 0.0,
         "bytes", stored ? 1024.0 * static_cast<double>(bareAfter - bareBefore) / stored : 0.0);
    std::printf("(%zu copies)\n", copies.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;

    ApplicationData::CreateApplicationData();
    {
        Server schemaOwner;
        schemaOwner.CreateData();
    }
    SetGlobal("username", Value("me"));
    auto manager = std::make_unique<SharedFoldersManager>();

    Item root = d["shared_folder"]->item(Value("/bench/share"));
    root += d["shared_public"]->globalItem();
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(files));
    Postings postings;
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < files; ++n) {
        Item folder = d["shared_file_folder"]->item(
            Value(QString("/bench/share/Artist %1/Album %2").arg(n / 1000).arg(n / 100 % 10)));
        if (!folder.isConnected(root))
            folder += root;
        Item file = d["shared_file"]->newItem();
        const QString name = FileName(n);
        file += d["shared_file_name"]->item(Value(name));
        file += d["shared_file_size"]->item(Value(static_cast<long long>(1000 + n)));
        folder += file;
        manager->tokenizeSharedFile(file);
        items.push_back(file);
    }
    // The bare index from the store's own tokens, so that both answer the same question.
    for (int n = 0; n < files; ++n)
        for (Item token :
             items[static_cast<std::size_t>(n)].items("search_token") +
                 items[static_cast<std::size_t>(n)].items("shared_file_folder").items("search_token"))
            postings[token.asString()].push_back(n);
    std::printf("share: %d files, %llu tokens, indexed in %.2f s\n", files,
                static_cast<unsigned long long>(d["search_token"]->itemCount()), timer.elapsed() / 1000.0);

    BenchQuery(*manager, postings, items, "rare", "track zephyr", 2000);
    BenchQuery(*manager, postings, items, "common", "track common", 200);
    BenchQuery(*manager, postings, items, "capped", "track wide", 2000);
    // Over the cap too, but "album" is in folder paths only: decided by the files of its folders.
    BenchQuery(*manager, postings, items, "capped by folder counts", "wide album", 2000);
    // Over the cap, but neither count decides it: the files are looked up.
    BenchQuery(*manager, postings, items, "capped by lookups", "wide half", 2000);
    // Excluded words: the common query with 10, with the most a query may hold, and with 10,000,
    // each beside the one with 10.
    auto excluding = [](int i_words) {
        QString query("track common");
        for (int n = 0; n < i_words; ++n)
            query += QString(" -nothere%1").arg(QChar('a' + n % 26)).append(QString::number(n));
        return query;
    };
    auto timeQuery = [&](const QString& i_query, int i_runs) {
        std::vector<double> times;
        for (int run = 0; run < i_runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            manager->processSearch("bob", static_cast<uint>(run), i_query);
            times.push_back(Micros(timer));
        }
        return P99(times);
    };
    const double ten = timeQuery(excluding(10), 200);
    Line("common query with 250 excluded words p99", timeQuery(excluding(250), 50), "us", ten);
    Line("common query with 10,000 excluded words p99", timeQuery(excluding(10000), 50), "us", ten);
    BenchAbsorption();

    std::printf("peak memory: %.1f MiB\n", PeakKilobytes() / 1024.0);
    return 0;
}
