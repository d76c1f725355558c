// The search page over the real engines in this process, offscreen with the page visible:
// - 10,000 results from 500 replies (500 users of 20; 50 users with 10 replies of 20), grouped and
//   flat, each reply through the shared-files subsystem's receive slot, until the one Sort ends,
//   beside a bare QTreeWidget given the same rows, texts and icons and sorted once; and the last
//   50 replies beside the first 50;
// - Sort of 50,000 flat rows by "Free", "K/s" and "Size", beside std::sort on precomputed keys and
//   beside a bare tree of as many rows sorted by a rank they carry;
// - closing a 50,000-row tab, beside deleting a bare tree of as many rows;
// - 200 download marks with 20,000 results open, beside 200 hash lookups and icon writes (the
//   median of 5 rounds of other rows each);
// - 2,000 received searches into a full list, one per turn, beside bare insert-and-delete;
// - the peak memory per row.
//   search_view_bench [arrivals] [marks] [sorts] [received]
#include "BenchMemory.h"
#include "SearchReplies.h"

#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DelayedInvoker.h"
#include "store/FileInfo.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "support/DelayedInvokerReader.h"
#include "support/TransfersClient.h"
#include "views/search/ReceivedSearchesForm.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultTexts.h"
#include "views/search/SearchResultsForm.h"
#include "views/search/SearchRowKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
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

double Median(std::vector<double> i_values) {
    std::sort(i_values.begin(), i_values.end());
    return i_values[i_values.size() / 2];
}

class Bench {
public:
    explicit Bench(TransfersClient& io_client) : m_client(io_client), mp_page(io_client.search()) {}

    SearchResultsForm* open(const QString& i_text, bool i_flat) {
        SetGlobal("use_old_style_search_results", i_flat ? "yes" : "no");
        const unsigned int ticket = gp_server->FileSearch(i_text, QString());
        mp_page->createSearchForm(ticket, i_text, SearchType::All);
        QTabWidget* tabs = mp_page->findChild<QTabWidget*>("searchTabControl");
        return qobject_cast<SearchResultsForm*>(tabs->widget(tabs->count() - 1));
    }

    void close(SearchResultsForm* ip_tab) {
        QTabWidget* tabs = mp_page->findChild<QTabWidget*>("searchTabControl");
        emit tabs->tabCloseRequested(tabs->indexOf(ip_tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void feed(unsigned int i_ticket, SearchReply& io_reply) { FeedSearchReply(i_ticket, io_reply); }

    static void runSort(SearchResultsForm* ip_tab) {
        if (QTimer* sort = DelayedInvokerReader::timerOf(*delayedInvoker, ip_tab, "1Sort()"))
            DelayedInvokerReader::expire(sort);
        QCoreApplication::processEvents();
    }

    // The whole burst until its one sort ends; the first and last 50 replies on their own.
    void arrivals(const char* i_name, int i_users, int i_replies, bool i_flat) {
        const QString word = QString("w%1%2").arg(i_users).arg(i_flat ? "f" : "g");
        std::vector<SearchReply> replies = SearchReplies(i_users, i_replies, 20, word);
        SearchResultsForm* tab = open(word, i_flat);
        QElapsedTimer timer;
        timer.start();
        QElapsedTimer part;
        double first = 0, last = 0;
        for (size_t n = 0; n < replies.size(); ++n) {
            part.start();
            feed(tab->ticket(), replies[n]);
            if (n < 50)
                first += Ms(part);
            if (n >= replies.size() - 50)
                last += Ms(part);
        }
        runSort(tab);
        const double total = Ms(timer);

        // The bare tree: the same rows, texts and icons, sorted once.
        QTreeWidget bare;
        bare.setColumnCount(7);
        bare.show();
        const QIcon lock(":/icons/lock_icon");
        timer.start();
        QHash<QString, QTreeWidgetItem*> users;
        for (const SearchReply& reply : replies) {
            QTreeWidgetItem* parent = nullptr;
            if (!i_flat) {
                QTreeWidgetItem*& user = users[reply.user];
                if (!user) {
                    user = new QTreeWidgetItem(&bare);
                    user->setText(0, reply.user);
                    user->setText(1,
                                  SearchResultTexts::freeSlotText(reply.free, QString::number(reply.queue)));
                    user->setText(2, SearchResultTexts::speedText(QString::number(reply.speed)));
                    user->setExpanded(true);
                }
                parent = new QTreeWidgetItem(user);
                parent->setText(3, "Album/Music");
                parent->setExpanded(true);
            }
            for (const FileInfo& file : reply.files) {
                QTreeWidgetItem* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&bare);
                if (i_flat) {
                    row->setText(0, reply.user);
                    row->setText(1,
                                 SearchResultTexts::freeSlotText(reply.free, QString::number(reply.queue)));
                    row->setText(2, SearchResultTexts::speedText(QString::number(reply.speed)));
                    row->setText(3, "Album/Music");
                }
                row->setText(4, QString::fromStdString(file.name).section('\\', -1));
                row->setText(5, SearchResultTexts::sizeText(QString::number(file.size)));
                row->setText(6, "128kbps");
                row->setIcon(4, lock);
            }
        }
        bare.sortItems(1, Qt::DescendingOrder);
        QCoreApplication::processEvents();
        const double baseline = Ms(timer);
        Figure(i_name, total, baseline, "ms");
        std::printf("%s last 50 replies: %.2f ms (baseline first 50 %.2f ms, ratio %.2f x)\n", i_name, last,
                    first, first > 0 ? last / first : 0.0);
        m_rows += 10000;
        m_open.push_back(tab);
    }

    // A bare tree of as many rows, each with its texts and a rank in the order, sorted by that rank
    // from the other direction: what any reorder of the rows costs the widget itself.
    static double bareTreeSort(const std::vector<SearchRowKeys>& i_keys,
                               bool (*i_less)(const SearchRowKeys&, const SearchRowKeys&)) {
        struct RankedRow : QTreeWidgetItem {
            using QTreeWidgetItem::QTreeWidgetItem;
            bool operator<(const QTreeWidgetItem& i_other) const override {
                return rank < static_cast<const RankedRow&>(i_other).rank;
            }
            int rank = 0;
        };
        std::vector<int> order(i_keys.size());
        for (size_t n = 0; n < order.size(); ++n)
            order[n] = int(n);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return i_less(i_keys[size_t(a)], i_keys[size_t(b)]); });
        QTreeWidget bare;
        bare.setColumnCount(7);
        bare.setRootIsDecorated(false);
        bare.resize(1200, 800);
        bare.show();
        for (size_t n = 0; n < order.size(); ++n) {
            auto* row = new RankedRow(&bare);
            row->rank = int(n);
            row->setText(4, i_keys[size_t(order[n])].fileName);
            row->setText(5, QString::number(i_keys[size_t(order[n])].size));
        }
        bare.sortItems(1, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        bare.sortItems(1, Qt::DescendingOrder);
        QCoreApplication::processEvents();
        return Ms(timer);
    }

    void sorts() {
        // 50,000 flat rows: 2,500 users of 20.
        std::vector<SearchReply> replies = SearchReplies(2500, 1, 20, "sortw", qint64(1) << 20);
        SearchResultsForm* tab = open("sortw", true);
        for (SearchReply& reply : replies)
            feed(tab->ticket(), reply);
        runSort(tab);
        m_rows += 50000;
        std::vector<SearchRowKeys> keys;
        keys.reserve(50000);
        for (const SearchReply& reply : replies)
            for (const FileInfo& file : reply.files) {
                SearchRowKeys key;
                key.freeSlot = reply.free;
                key.queue = reply.queue;
                key.speed = reply.speed / 1024.0;
                key.fileName = QString::fromStdString(file.name).section('\\', -1);
                key.hasResult = true;
                key.size = file.size;
                keys.push_back(key);
            }
        const struct {
            const char* name;
            int column;
            bool (*less)(const SearchRowKeys&, const SearchRowKeys&);
        } orders[] = {
            {"sort 50000 Free", 1, &SearchRowOrder::freeLess},
            {"sort 50000 K/s", 2,
             [](const SearchRowKeys& a, const SearchRowKeys& b) { return SearchRowOrder::speedLess(a, b); }},
            {"sort 50000 Size", 5,
             [](const SearchRowKeys& a, const SearchRowKeys& b) { return SearchRowOrder::sizeLess(a, b); }}};
        for (const auto& order : orders) {
            // From the other direction each time, so every sort moves rows.
            tab->SetSortingParamters(order.column, Qt::AscendingOrder);
            tab->Sort();
            tab->SetSortingParamters(order.column, Qt::DescendingOrder);
            QElapsedTimer timer;
            timer.start();
            tab->Sort();
            QCoreApplication::processEvents();
            const double sorted = Ms(timer);
            std::vector<SearchRowKeys> copy = keys;
            std::sort(copy.begin(), copy.end(), order.less);
            timer.start();
            std::stable_sort(
                copy.begin(), copy.end(),
                [&order](const SearchRowKeys& a, const SearchRowKeys& b) { return order.less(b, a); });
            Figure(order.name, sorted, Ms(timer), "ms");
            // The same move through a bare tree: its rows ordered by a key they carry.
            const double floor = bareTreeSort(keys, order.less);
            Figure(QByteArray(order.name).append(" beside a bare tree sort").constData(), sorted, floor,
                   "ms");
        }

        // Closing it, beside deleting a bare tree of as many rows.
        QElapsedTimer timer;
        timer.start();
        close(tab);
        const double closed = Ms(timer);
        auto* bare = new QTreeWidget;
        bare->setColumnCount(7);
        for (int n = 0; n < 50000; ++n) {
            auto* row = new QTreeWidgetItem(bare);
            row->setText(4, QString::number(n));
        }
        timer.start();
        delete bare;
        Figure("close 50000-row tab", closed, Ms(timer), "ms");
    }

    void marks() {
        std::vector<SearchReply> replies = SearchReplies(1000, 1, 20, "markw");
        SearchResultsForm* tab = open("markw", false);
        for (SearchReply& reply : replies)
            feed(tab->ticket(), reply);
        runSort(tab);
        m_rows += 20000;
        // Download entries as the engine records them, marked by the page's own handler.
        // Each round marks other rows: 200 fresh downloads, each a fraction of a millisecond, so
        // the figure is the median of rounds taken in turn with the bare lookups, and one preempted
        // round decides neither.
        constexpr int kRounds = 5;
        std::vector<std::vector<Item>> downloads(kRounds);
        std::vector<std::vector<QString>> keys(kRounds);
        QHash<QString, QTreeWidgetItem*> bareIndex;
        QTreeWidget bare;
        for (int round = 0; round < kRounds; ++round)
            for (int n = 0; n < 200; ++n) {
                const SearchReply& reply = replies[n * kRounds + round];
                const std::string& path = reply.files.front().name;
                const size_t cut = path.rfind('\\');
                Item entry = d["download_entry"]->newItem();
                entry += d["user"]->item(Value(reply.user));
                entry += d["file_name"]->item(Value(path.substr(cut + 1)));
                entry += d["remote_folder"]->item(Value(path.substr(0, cut)));
                downloads[round].push_back(entry);
                keys[round].push_back(reply.user + '\n' + QString::fromStdString(path));
            }
        for (const SearchReply& reply : replies)
            for (const FileInfo& file : reply.files)
                bareIndex.insert(reply.user + '\n' + QString::fromStdString(file.name),
                                 new QTreeWidgetItem(&bare));
        const QIcon icon(":/icons/download_icon");
        std::vector<double> marked, looked;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (const Item& entry : downloads[round])
                emit m_client.manager()->DownloadAdded(entry);
            marked.push_back(Ms(timer));
            timer.start();
            for (const QString& key : keys[round])
                if (QTreeWidgetItem* row = bareIndex.value(key))
                    row->setIcon(4, icon);
            looked.push_back(Ms(timer));
        }
        Figure("200 marks, 20000 results", Median(marked), Median(looked), "ms");
        for (const std::vector<Item>& round : downloads)
            for (Item entry : round)
                entry.remove();
        m_open.push_back(tab);
    }

    void received() {
        ReceivedSearchesForm* form = mp_page->receivedSearchesForm();
        for (int n = 0; n < ReceivedSearchesForm::kMaxRows; ++n)
            form->OnSearchProcessed(QString("fill %1").arg(n), false);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < 2000; ++n) {
            form->OnSearchProcessed(QString("search %1").arg(n), n % 5 == 0);
            QCoreApplication::processEvents();
        }
        const double listed = Ms(timer);
        // Out of view, as the received-searches page is while another page is current.
        QTreeWidget bare;
        bare.setColumnCount(2);
        for (int n = 0; n < ReceivedSearchesForm::kMaxRows; ++n)
            bare.addTopLevelItem(new QTreeWidgetItem({QString("fill %1").arg(n)}));
        timer.start();
        for (int n = 0; n < 2000; ++n) {
            auto* row = new QTreeWidgetItem;
            row->setText(0, QString("search %1").arg(n));
            bare.insertTopLevelItem(0, row);
            delete bare.takeTopLevelItem(bare.topLevelItemCount() - 1);
            QCoreApplication::processEvents();
        }
        Figure("2000 received searches", listed, Ms(timer), "ms");
    }

    long rows() const { return m_rows; }

private:
    TransfersClient& m_client;
    SearchForm* mp_page;
    long m_rows = 0;
    std::vector<SearchResultsForm*> m_open;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long before = PeakKilobytes();
    TransfersClient client;
    const QString started = client.start();
    if (!started.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(started));
        return 1;
    }
    client.tabs()->setCurrentWidget(client.search());
    Bench bench(client);
    // Named parts only, when given (arrivals, marks, sorts, received), e.g. for a profiler run.
    QStringList parts;
    for (int n = 1; n < argc; ++n)
        parts << QString::fromLocal8Bit(argv[n]);
    const bool all = parts.isEmpty();
    if (all || parts.contains("arrivals")) {
        bench.arrivals("grouped 500 users x 20", 500, 1, false);
        bench.arrivals("grouped 50 users x 10 x 20", 50, 10, false);
        bench.arrivals("flat 500 users x 20", 500, 1, true);
        bench.arrivals("flat 50 users x 10 x 20", 50, 10, true);
    }
    if (all || parts.contains("marks"))
        bench.marks();
    const long peak = PeakKilobytes();
    if (bench.rows() > 0)
        std::printf("peak memory: %ld KiB (%.2f KiB per row over %ld rows open)\n", peak,
                    double(peak - before) / double(bench.rows()), bench.rows());
    if (all || parts.contains("sorts"))
        bench.sorts();
    if (all || parts.contains("received"))
        bench.received();
    std::printf("peak memory at the end: %ld KiB\n", PeakKilobytes());
    return 0;
}
