// The filter of the results tabs over the real engines in this process, offscreen with the page
// visible:
// - one keystroke on a grouped tab of 50,000 results (1,000 users x 5 folders x 10 files), "rain"
//   then "rain mbr:320", and "rain" on a flat tab of 50,000, beside a bare QTreeWidget pass that
//   hides and shows the same rows by a case-insensitive contains of the same texts (the bitrate
//   pass beside the bare pass plus one store read per file);
// - one batch of 10 results arriving in a filtered tab of 50,000 rows, beside the same in 500: a
//   new folder under one of the first ten users, so every shown row of the tab lies below it; the
//   same under the last ten users, and from users new to the tab;
// - saving a filter with 10 tabs of 5,000 rows open, beside 10 bare passes;
// - IsMatching calls per second, beside a bare contains loop over the same words.
//   result_filter_bench [calls] [keystrokes] [arrivals] [saving]
#include "BenchMemory.h"

#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/FileInfo.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "support/TransfersClient.h"
#include "views/search/FilterParser.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <list>
#include <vector>

namespace {

void Figure(const char* i_name, double i_value, double i_baseline, const char* i_unit) {
    std::printf("%s: %.2f %s (baseline %.2f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
    std::fflush(stdout);
}

double Ms(const QElapsedTimer& i_timer) {
    return i_timer.nsecsElapsed() / 1e6;
}

// The middle of the times: a batch that another process delayed moves it no more than any other.
double Median(std::vector<double> i_times) {
    std::sort(i_times.begin(), i_times.end());
    const size_t n = i_times.size();
    return n == 0 ? 0.0 : (i_times[(n - 1) / 2] + i_times[n / 2]) / 2;
}

// The folder and name of file n of folder f of user u; "rain" in one folder of five and in one
// name of three; every name holds the tab's word, so the search keeps it.
QString FolderOf(int i_user, int i_folder) {
    return QString("Music\\Artist %1\\%2 %3")
        .arg(i_user)
        .arg(i_folder == 0 ? "Rain Album" : "Album")
        .arg(i_folder);
}
QString NameOf(int i_file, const QString& i_word) {
    return QString("%1 %2 track %3.mp3").arg(i_file % 3 == 0 ? "rain" : "dry").arg(i_word).arg(i_file);
}
int BitrateOf(int i_file) {
    return i_file % 2 == 0 ? 320 : 128;
}

void Feed(unsigned int i_ticket, const QString& i_user, const QString& i_folder, int i_first, int i_files,
          const QString& i_word) {
    std::list<FileInfo> files;
    for (int n = i_first; n < i_first + i_files; ++n) {
        FileInfo info;
        info.name = (i_folder + "\\" + NameOf(n, i_word)).toStdString();
        info.size = 1000 + n;
        info.attributes.attributes.push_back({0, BitrateOf(n)});
        files.push_back(info);
    }
    std::list<FileInfo> none;
    sharedFoldersManager->onReceivedSearchResults(i_user, i_ticket, files, none, true, 1024, 0);
}

// A bare tree of the same layout, its texts and, per file, the stored result for the bitrate read.
struct BareTree {
    QTreeWidget tree;
    bool flat = false;
    std::vector<QString> flatTexts;

    void fill(int i_users, bool i_flat, const QString& i_word) {
        flat = i_flat;
        tree.setColumnCount(7);
        tree.show();
        QList<QTreeWidgetItem*> tops;
        for (int u = 0; u < i_users; ++u) {
            QTreeWidgetItem* user = i_flat ? nullptr : new QTreeWidgetItem;
            if (user) {
                user->setText(0, QString("user%1").arg(u));
                tops << user;
            }
            for (int f = 0; f < 5; ++f) {
                const QString folder = FolderOf(u, f);
                QTreeWidgetItem* folderRow = user ? new QTreeWidgetItem(user) : nullptr;
                if (folderRow)
                    folderRow->setText(3, folder);
                for (int n = 0; n < 10; ++n) {
                    auto* file = folderRow ? new QTreeWidgetItem(folderRow) : new QTreeWidgetItem;
                    file->setText(3, folder);
                    file->setText(4, NameOf(n, i_word));
                    if (i_flat) {
                        flatTexts.push_back(folder + "\\" + NameOf(n, i_word));
                        tops << file;
                    }
                }
            }
        }
        tree.addTopLevelItems(tops);
        tree.expandAll();
        QCoreApplication::processEvents();
    }

    static void show(QTreeWidgetItem* ip_row, bool i_shown) {
        if (ip_row->isHidden() == i_shown)
            ip_row->setHidden(!i_shown);
    }

    // Shows the rows whose folder or name holds the word, and with i_bitrate only those of 320.
    void pass(const QString& i_word, bool i_bitrate = false) {
        if (flat) {
            for (int i = 0; i < tree.topLevelItemCount(); ++i)
                show(tree.topLevelItem(i), flatTexts[i].contains(i_word, Qt::CaseInsensitive));
            QCoreApplication::processEvents();
            return;
        }
        for (int u = 0; u < tree.topLevelItemCount(); ++u) {
            QTreeWidgetItem* user = tree.topLevelItem(u);
            bool anyFolder = false;
            for (int f = 0; f < user->childCount(); ++f) {
                QTreeWidgetItem* folder = user->child(f);
                const bool inFolder = folder->text(3).contains(i_word, Qt::CaseInsensitive);
                bool anyFile = false;
                for (int n = 0; n < folder->childCount(); ++n) {
                    QTreeWidgetItem* file = folder->child(n);
                    const bool shown = (inFolder || file->text(4).contains(i_word, Qt::CaseInsensitive)) &&
                                       (!i_bitrate || BitrateOf(n) >= 320);
                    show(file, shown);
                    anyFile = anyFile || shown;
                }
                show(folder, anyFile);
                anyFolder = anyFolder || anyFile;
            }
            show(user, anyFolder);
        }
        QCoreApplication::processEvents();
    }
};

class Bench {
public:
    explicit Bench(TransfersClient& io_client) : mp_page(io_client.search()) {}

    SearchResultsForm* open(const QString& i_word, bool i_flat) {
        SetGlobal("use_old_style_search_results", i_flat ? "yes" : "no");
        const unsigned int ticket = gp_server->FileSearch(i_word, QString());
        mp_page->createSearchForm(ticket, i_word, SearchType::All);
        QTabWidget* tabs = mp_page->findChild<QTabWidget*>("searchTabControl");
        tabs->setCurrentIndex(tabs->count() - 1);
        auto* tab = qobject_cast<SearchResultsForm*>(tabs->widget(tabs->count() - 1));
        return tab;
    }

    void close(SearchResultsForm* ip_tab) {
        QTabWidget* tabs = mp_page->findChild<QTabWidget*>("searchTabControl");
        emit tabs->tabCloseRequested(tabs->indexOf(ip_tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A tab of i_users users x 5 folders x 10 files, every row open.
    SearchResultsForm* filled(const QString& i_word, int i_users, bool i_flat) {
        SearchResultsForm* tab = open(i_word, i_flat);
        for (int u = 0; u < i_users; ++u)
            for (int f = 0; f < 5; ++f)
                Feed(tab->ticket(), QString("user%1").arg(u), FolderOf(u, f), 0, 10, i_word);
        tab->searchResults()->expandAll();
        QCoreApplication::processEvents();
        return tab;
    }

    static double type(SearchResultsForm* ip_tab, const QString& i_text) {
        QElapsedTimer timer;
        timer.start();
        ip_tab->filterEdit()->setText(i_text);
        QCoreApplication::processEvents();
        return Ms(timer);
    }

    void keystrokes() {
        SearchResultsForm* grouped = filled("wg", 1000, false);
        const double rain = type(grouped, "rain");
        const double bitrate = type(grouped, "rain mbr:320");

        BareTree bare;
        bare.fill(1000, false, "wg");
        QElapsedTimer timer;
        timer.start();
        bare.pass("rain");
        const double bareRain = Ms(timer);
        // One store read per file: the bitrate of every stored result of the tab.
        std::vector<Item> results;
        for (Item batch : d["search_request"]->hasItem(Value(grouped->ticket())).items("search_results"))
            for (Item result : batch.items("search_result"))
                results.push_back(result);
        timer.start();
        bare.pass("rain", true);
        long long sum = 0;
        for (const Item& result : results)
            sum += result.hasItem("bitrate").asInt();
        const double bareBitrate = Ms(timer);
        Figure("grouped 50,000, one keystroke \"rain\"", rain, bareRain, "ms");
        Figure("grouped 50,000, one keystroke \"rain mbr:320\"", bitrate, bareBitrate, "ms");
        std::printf("  (%zu results read, checksum %lld)\n", results.size(), sum);
        close(grouped);

        SearchResultsForm* flat = filled("wf", 1000, true);
        const double flatRain = type(flat, "rain");
        BareTree bareFlat;
        bareFlat.fill(1000, true, "wf");
        timer.start();
        bareFlat.pass("rain");
        Figure("flat 50,000, one keystroke \"rain\"", flatRain, Ms(timer), "ms");
        close(flat);
    }

    // Where a batch lands: under one of the first ten users (the rows of every other user below
    // it), under one of the last ten, or from a user new to the tab (a new top-level row).
    enum class Under { First, Last, New };

    // The median time of 20 batches of 10, each a new folder, into a filtered tab of that many users.
    double batches(const QString& i_word, int i_users, const char* i_filter = "rain", bool i_layout = true,
                   Under i_under = Under::First) {
        SearchResultsForm* tab = filled(i_word, i_users, false);
        tab->filterEdit()->setText(i_filter);
        QCoreApplication::processEvents();
        // No layout of the whole view left over from the setup: the first batch would find it due.
        static_cast<QTreeView*>(tab->searchResults())->doItemsLayout();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        std::vector<double> times;
        for (int b = 0; b < 20; ++b) {
            const QString user = i_under == Under::New    ? QString("new%1").arg(b)
                                 : i_under == Under::Last ? QString("user%1").arg(i_users - 10 + b % 10)
                                                          : QString("user%1").arg(b % 10);
            timer.start();
            Feed(tab->ticket(), user, QString("Extra\\Batch %1").arg(b), 0, 10, i_word);
            if (i_layout)
                QCoreApplication::processEvents();
            times.push_back(Ms(timer));
        }
        close(tab);
        return Median(times);
    }

    // The same batches into a bare tree of that many users, every row open: the toolkit's own growth.
    static double bareBatches(int i_users) {
        BareTree bare;
        bare.fill(i_users, false, "wb");
        QElapsedTimer timer;
        std::vector<double> times;
        for (int b = 0; b < 20; ++b) {
            timer.start();
            auto* folder = new QTreeWidgetItem;
            folder->setText(3, QString("Extra\\Batch %1").arg(b));
            for (int n = 0; n < 10; ++n)
                (new QTreeWidgetItem(folder))->setText(4, NameOf(n, "wb"));
            bare.tree.topLevelItem(b % 10)->addChild(folder);
            folder->setExpanded(true);
            QCoreApplication::processEvents();
            times.push_back(Ms(timer));
        }
        return Median(times);
    }

    void arrivals() {
        const double small = batches("wsmall", 10);
        const double large = batches("wlarge", 1000);
        Figure("one batch of 10 into a filtered tab of 50,000", large, small, "ms (baseline: tab of 500)");
        // The same without the event loop after each batch: a batch lays out its user's rows at
        // once, so this holds that layout and no longer the deferred layout of the whole view;
        // without a filter; and a bare tree given the same batches.
        Figure("  the same before the tree lays out", batches("wln", 1000, "rain", false),
               batches("wsn", 10, "rain", false), "ms");
        Figure("  the same without a filter", batches("wls", 1000, ""), batches("wss", 10, ""), "ms");
        Figure("  the same under the last ten users", batches("wll", 1000, "rain", true, Under::Last),
               batches("wsl", 10, "rain", true, Under::Last), "ms");
        Figure("  the same from users new to the tab", batches("wlu", 1000, "rain", true, Under::New),
               batches("wsu", 10, "rain", true, Under::New), "ms");
        Figure("  a bare tree, 50,000 beside 500", bareBatches(1000), bareBatches(10), "ms");
    }

    void saving() {
        std::vector<SearchResultsForm*> tabs;
        for (int t = 0; t < 10; ++t) {
            SearchResultsForm* tab = filled(QString("wt%1").arg(t), 100, false);
            tab->filterEdit()->setText("rain");
            tabs.push_back(tab);
        }
        QCoreApplication::processEvents();
        auto* save = tabs.front()->findChild<QPushButton*>("saveFilterButton");
        QElapsedTimer timer;
        timer.start();
        save->click();
        QCoreApplication::processEvents();
        const double saved = Ms(timer);

        // Nine of the ten tabs are out of sight; the bare tree is too, so it lays nothing out.
        BareTree bare;
        bare.fill(100, false, "wt0");
        bare.tree.hide();
        bare.pass("rain");
        timer.start();
        for (int t = 0; t < 10; ++t)
            bare.pass("rain");
        Figure("saving a filter, 10 tabs of 5,000", saved, Ms(timer), "ms");
        save->click(); // removes it again
        for (SearchResultsForm* tab : tabs)
            close(tab);
    }

    static void calls() {
        std::vector<QString> texts;
        for (int i = 0; i < 50000; ++i)
            texts.push_back(
                QString("Music\\Album %1\\%2").arg(i % 97).arg(NameOf(i, i % 7 == 0 ? "song" : "tune")));
        FilterParser filter;
        filter.Parse("rain song -live");
        const int rounds = 20;
        QElapsedTimer timer;
        timer.start();
        long long passed = 0;
        for (int r = 0; r < rounds; ++r)
            for (const QString& text : texts)
                passed += filter.IsMatching(text, nullptr, Item()) == 0 ? 1 : 0;
        const double parser = Ms(timer);
        const QString rain("rain"), song("song"), live("live");
        timer.start();
        long long bare = 0;
        for (int r = 0; r < rounds; ++r)
            for (const QString& text : texts)
                bare += !text.contains(live, Qt::CaseInsensitive) &&
                                text.contains(rain, Qt::CaseInsensitive) &&
                                text.contains(song, Qt::CaseInsensitive)
                            ? 1
                            : 0;
        const double bareMs = Ms(timer);
        const double count = double(rounds) * double(texts.size());
        // A rate: the baseline ratio is inverted so that above 1 means slower.
        std::printf("IsMatching: %.0f calls/s (baseline %.0f calls/s, ratio %.2f x)\n", count / parser * 1000,
                    count / bareMs * 1000, parser / bareMs);
        std::printf("  (%lld and %lld passed)\n", passed, bare);
    }

private:
    SearchForm* mp_page;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TransfersClient client;
    const QString started = client.start();
    if (!started.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(started));
        return 1;
    }
    client.tabs()->setCurrentWidget(client.search());
    Bench bench(client);
    // Named parts only, when given (calls, keystrokes, arrivals, saving), e.g. for a profiler run.
    QStringList parts;
    for (int n = 1; n < argc; ++n)
        parts << QString::fromLocal8Bit(argv[n]);
    const bool all = parts.isEmpty();
    if (all || parts.contains("calls"))
        Bench::calls();
    if (all || parts.contains("keystrokes"))
        bench.keystrokes();
    if (all || parts.contains("arrivals"))
        bench.arrivals();
    if (all || parts.contains("saving"))
        bench.saving();
    std::printf("peak memory at the end: %ld KiB\n", PeakKilobytes());
    return 0;
}
