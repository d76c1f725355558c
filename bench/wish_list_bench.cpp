// The wish list over the real engines in this process, offscreen with the page visible, 1,000
// enabled terms:
// - building the rows, as at load, beside a bare QTreeWidget given check-box rows;
// - one edit of a row's term, beside a hash of the row texts built and probed once per term;
// - one tick of the searcher, beside sorting the terms taken from a hash;
// - "Enable All Wish List Searches" over disabled terms, beside checking the boxes of the bare tree
//   (the least of five rounds each);
// - the peak memory.
//   wish_list_bench [terms]   (1,000 when not given)
#include "BenchMemory.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/TransfersClient.h"
#include "views/search/SearchForm.h"
#include "views/search/WishListSearcher.h"
#include "widgets/ActionSetToolBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QSet>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

int kTerms = 1000;

void Figure(const char* i_name, double i_value, double i_baseline, const char* i_unit) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
    std::fflush(stdout);
}

double Ms(const QElapsedTimer& i_timer) {
    return i_timer.nsecsElapsed() / 1e6;
}

QString Term(int i_n) {
    return QString("wish term %1").arg(i_n, 4, 10, QChar('0'));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0)
        kTerms = QByteArray(argv[1]).toInt();
    TransfersClient client;
    const QString failure = client.start();
    if (!failure.isEmpty()) {
        std::printf("start failed: %s\n", qPrintable(failure));
        return 1;
    }
    client.tabs()->setCurrentWidget(client.search());
    SearchForm* page = client.search();
    auto* list = page->findChild<QTreeWidget*>("wishList");
    WishListSearcher searcher(gp_server, nullptr);

    Item enabled = d["wish_list_item_enabled"]->globalItem();
    QList<Item> wishes;
    for (int n = 0; n < kTerms; ++n) {
        Item wish = d["wish_list_item"]->item(Value(Term(n)));
        wish += enabled;
        wishes << wish;
    }

    QElapsedTimer timer;
    timer.start();
    for (const Item& wish : wishes)
        page->onWishListItemAdded(wish);
    const double build = Ms(timer);

    QTreeWidget bare;
    bare.setColumnCount(2);
    bare.setSortingEnabled(true);
    // Out of view, as the list is while "Manual Searches" is current.
    QList<QCheckBox*> bareBoxes;
    timer.restart();
    for (int n = 0; n < kTerms; ++n) {
        auto* row = new QTreeWidgetItem(&bare);
        row->setText(1, Term(n));
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        auto* box = new QCheckBox;
        bare.setItemWidget(row, 0, box);
        box->setChecked(true);
        row->setText(0, "Y");
        bareBoxes << box;
    }
    const double bareBuild = Ms(timer);
    Figure(qPrintable(QString("build %1 rows").arg(kTerms)), build, bareBuild, "ms");

    // One edit: the reconciling pass over every term and row.
    QTreeWidgetItem* edited = list->findItems(Term(kTerms / 2), Qt::MatchExactly, 1).value(0);
    timer.restart();
    edited->setText(1, "edited term");
    const double edit = Ms(timer);
    timer.restart();
    QSet<QString> texts;
    for (int n = 0; n < bare.topLevelItemCount(); ++n)
        texts.insert(bare.topLevelItem(n)->text(1));
    int found = 0;
    for (const Item& wish : d["wish_list_item"]->items())
        found += texts.contains(wish.asString()) ? 1 : 0;
    const double bareEdit = Ms(timer);
    Figure("one edit", edit, bareEdit, "ms");

    // One tick, disconnected: the search is dropped by the connection, the rotation moves on.
    timer.restart();
    searcher.OnSearchTimerTimeout();
    const double tick = Ms(timer);
    timer.restart();
    QSet<QString> hashed;
    for (const Item& wish : enabled.items("wish_list_item"))
        hashed.insert(wish.asString());
    QStringList sorted(hashed.begin(), hashed.end());
    std::sort(sorted.begin(), sorted.end());
    const double bareTick = Ms(timer);
    Figure("one tick", tick, bareTick, "ms");

    // The least of a few rounds on each side: a single run of a few milliseconds is mostly the
    // load of the machine.
    double enableAll = 1e300;
    double bareEnableAll = 1e300;
    for (int round = 0; round < 5; ++round) {
        for (Item wish : d["wish_list_item"]->items())
            wish.disconnect(enabled);
        for (QCheckBox* box : bareBoxes)
            box->setChecked(false);
        for (int n = 0; n < list->topLevelItemCount(); ++n)
            if (auto* box = qobject_cast<QCheckBox*>(list->itemWidget(list->topLevelItem(n), 0)))
                box->setChecked(false);
        timer.restart();
        emit client.actionBar()->actionTriggered(list, "enable_all_wish_list_items");
        enableAll = std::min(enableAll, Ms(timer));
        timer.restart();
        for (int n = 0; n < bare.topLevelItemCount(); ++n) {
            bareBoxes.at(n)->setChecked(true);
            bare.topLevelItem(n)->setText(0, "Y");
        }
        bareEnableAll = std::min(bareEnableAll, Ms(timer));
    }
    Figure("enable all", enableAll, bareEnableAll, "ms");
    std::printf("enabled after: %d of %d, found %d\n", int(enabled.items("wish_list_item").size()), kTerms,
                found);
    std::printf("peak memory at the end: %ld KiB\n", PeakKilobytes());
    return 0;
}
