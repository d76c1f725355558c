// The lookup twins of names: additions wait and are filed together at the next lookup or removal,
// and every lookup finds what one filed one by one would.
#include "shares/TwinIndex.h"
#include "store/Data.h"
#include "store/Type.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

class TestTwinIndex : public QObject {
    Q_OBJECT
private slots:
    void lookups_data();
    void lookups();
};

void TestTwinIndex::lookups_data() {
    QTest::addColumn<int>("firstLookupAfter"); // additions before the first lookup; -1: after all
    QTest::newRow("all added, then looked up") << -1;
    QTest::newRow("a lookup after the first") << 1;
    QTest::newRow("a lookup halfway") << 550;
}

void TestTwinIndex::lookups() {
    QFETCH(int, firstLookupAfter);
    Type* type = d.hasType("twin_name") ? d["twin_name"] : d.newType("twin_name", 0, true);
    type->removeAllItems();
    // Every tenth name has a twin that differs in case and separators only.
    std::vector<Item> items;
    for (int n = 0; n < 1000; ++n) {
        items.push_back(type->newItem(Value(QString("Music\\Artist %1\\Track %1.MP3").arg(n))));
        if (n % 10 == 0)
            items.push_back(type->newItem(Value(QString("music//artist %1/track %1.mp3").arg(n))));
    }
    std::vector<Item> order = items;
    std::shuffle(order.begin(), order.end(), std::mt19937(57));
    auto twinOf = [](const Item& i_item) {
        return QString::fromStdString(TwinIndex::twinOf(i_item.asStdString()));
    };

    TwinIndex index;
    for (std::size_t n = 0; n < order.size(); ++n) {
        index.add(order[n]);
        if (static_cast<int>(n) + 1 == firstLookupAfter) {
            const ItemSet first = index.items(twinOf(order[0]));
            QVERIFY(std::find(first.begin(), first.end(), order[0]) != first.end());
        }
    }
    QCOMPARE(index.size(), items.size());
    // One of a pair and one single name go before any lookup of them.
    const Item upper = items[0];
    const Item single = items[5];
    index.remove(upper);
    index.remove(single);
    QCOMPARE(index.size(), items.size() - 2);

    std::map<QString, std::set<Item>> expected;
    for (const Item& item : items)
        if (item != upper && item != single)
            expected[twinOf(item)].insert(item);
    for (const Item& item : items) {
        const ItemSet found = index.items(twinOf(item));
        QCOMPARE(std::set<Item>(found.begin(), found.end()), expected[twinOf(item)]);
    }
    // Added after the lookups, filed at the next one.
    const Item later = type->newItem(Value("Music\\Artist 5000\\Track.MP3"));
    index.add(later);
    const ItemSet found = index.items(twinOf(later));
    QCOMPARE(std::set<Item>(found.begin(), found.end()), std::set<Item>{later});
}

QTEST_GUILESS_MAIN(TestTwinIndex)
#include "tst_TwinIndex.moc"
