// Removal of items and types, the sweep by primacy, keep-alive and one-valued reach, the store's
// destruction, and removals from inside handlers.

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "store/Type.h"
#include "support/StoreEventRecorder.h"

#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

// Runs an action from a handler of an item event.
struct ItemHook : DataHandler {
    // May be empty, in which case the events are ignored. Tests set it after or before hooking on,
    // as it is read at each event.
    std::function<void(Item)> action;
    void onItem(Item i_item) {
        if (action)
            action(i_item);
    }
    // Passes on the partner, not the item of the type listened to: hooked to the root type's
    // partings, the action gets the hub that the root was parted from.
    void onConnection(ConnectionInfo i_info) {
        if (action)
            action(i_info.partner);
    }
    // What is heard depends on the event alone; the type argument is not used. The new handler is
    // handed over to the event.
    void hookOn(Type*, Event<Item>* ip_event) {
        ip_event->addHandler(new EventHandler<ItemHook, Item>(this, &ItemHook::onItem));
    }
};

// A log of removals with each removal's own lines sorted: one removal parts its partners in the
// order of their addresses, which differ between two copies of a graph.
QStringList byRemoval(const QStringList& i_lines) {
    // A group is closed when an itemRemoved line follows a line of another sort. For removals of x
    // and y with the lines "itemRemoved x", "disconnected x->p", "itemRemoved y", the first two
    // form one group and the third starts the next. Removals without partings in between share a
    // group, in both logs alike.
    QStringList out;
    QStringList removal;
    for (const QString& line : i_lines) {
        if (line.contains(".itemRemoved ") && !removal.isEmpty() &&
            !removal.last().contains(".itemRemoved ")) {
            removal.sort();
            out += removal;
            removal.clear();
        }
        removal << line;
    }
    // The last group has no line after it to close it, so it is added here.
    removal.sort();
    return out + removal;
}

// Sorted by text, since the set's own order does not follow the values.
QStringList values(const ItemSet& i_set) {
    QStringList out;
    for (const Item& item : i_set)
        out << item.asString();
    out.sort();
    return out;
}

} // namespace

// Works on four types of three primacies. Roots (0) survive a sweep by themselves, hubs (1)
// survive when reached and pass the reach on, and flags (2) survive when reached but pass nothing
// on. Qt Test calls init() and cleanup() around each test and data row, so the types are made
// afresh each time.
class TestRemoval : public QObject {
    Q_OBJECT

private:
    // cleanup() clears this, so the four pointers below hold good for one test and are set again
    // by init().
    ScopedStoreTypes m_types;
    Type* m_root = nullptr; // primacy 0
    Type* m_hub = nullptr;  // primacy 1
    Type* m_hub2 = nullptr; // primacy 1
    Type* m_flag = nullptr; // primacy 2

    // These four helpers find an item by its value or make it, so naming the same value twice in a
    // test gives the same item.
    Item root(const char* v) { return m_root->newItem(Value(v)); }
    Item hub(const char* v) { return m_hub->newItem(Value(v)); }
    Item hub2(const char* v) { return m_hub2->newItem(Value(v)); }
    Item flag(const char* v) { return m_flag->newItem(Value(v)); }

    // The sweep whole, or in the smallest slices; the count of items it removed.
    int sweep(bool i_sliced, const std::vector<Type*>& i_types) {
        // The whole sweep reports its own count. The sliced one tells just whether it has
        // finished, so its count is the difference in the number of items before and after. That
        // holds as long as i_types names the types that lose items and no handler adds any.
        if (!i_sliced)
            return d.removeDisconnectedItems();
        auto total = [&] {
            quint64 n = 0;
            for (Type* type : i_types)
                n += type->itemCount();
            return n;
        };
        const quint64 before = total();
        d.beginSweep();
        // The body is empty because the condition does the work: each call performs one slice,
        // until one reports the end.
        while (!d.continueSweep(1)) {
        }
        return int(before - total());
    }
    int sweep(bool i_sliced) { return sweep(i_sliced, {m_root, m_hub, m_hub2, m_flag}); }

    QStringList allValues() {
        QStringList out;
        for (Type* type : {m_root, m_hub, m_hub2, m_flag})
            out += values(type->items());
        out.sort();
        return out;
    }

    // One copy of a generated graph, its values prefixed, and the list of items to remove from it.
    // With i_shared, 100 more hubs share two roots, and i_shared of them are in the list.
    std::vector<Item> makeGraph(const QString& i_prefix, int i_shared) {
        // The seed is fixed, so two calls with different prefixes draw the same numbers and yield
        // graphs of the same shape. Nothing that draws a number may depend on the prefix.
        std::mt19937 random(7);
        // Values are the prefix, a letter and a number: prefix "A_" and kind "h" give "A_h0" to
        // "A_h23" for the hubs.
        const auto make = [&](Type* ip_type, const char* i_kind, int i_count) {
            std::vector<Item> items;
            for (int n = 0; n < i_count; ++n)
                items.push_back(ip_type->newItem(Value(i_prefix + i_kind + QString::number(n))));
            return items;
        };
        const std::vector<Item> roots = make(m_root, "r", 8);
        const std::vector<Item> hubs = make(m_hub, "h", 24);
        const std::vector<Item> hubs2 = make(m_hub2, "k", 12);
        const std::vector<Item> flags = make(m_flag, "f", 5);
        const auto any = [&](const std::vector<Item>& i_items) { return i_items[random() % i_items.size()]; };
        for (Item hub : hubs) {
            // Both draws can pick the same root, so a hub ends up with one or two of them.
            hub.connect(any(roots));
            hub.connect(any(roots));
            hub.connect(any(hubs2));
        }
        for (Item hub2 : hubs2)
            hub2.connect(any(roots));
        for (Item root : roots)
            root.connect(any(flags));
        // All 12 items of the second hub type, half of the 24 hubs and two of the 8 roots, so the
        // list covers partners of one another as well as items whose partners stay.
        std::vector<Item> doomed(hubs2.begin(), hubs2.end());
        doomed.insert(doomed.end(), hubs.begin(), hubs.begin() + 12);
        doomed.push_back(roots[1]);
        doomed.push_back(roots[4]);
        // Roots 0 and 2 are not in the list, so they stay while losing partners. With i_shared at
        // 100 they lose all the hubs added here, with 10 a tenth of them.
        if (i_shared > 0) {
            const std::vector<Item> sharing = make(m_hub, "s", 100);
            for (Item hub : sharing) {
                hub.connect(roots[0]);
                hub.connect(roots[2]);
            }
            doomed.insert(doomed.end(), sharing.begin(), sharing.begin() + i_shared);
        }
        // Uses the same generator, so both copies are shuffled into the same order.
        std::shuffle(doomed.begin(), doomed.end(), random);
        // By the time the list ends this item has been removed already, so a repeated name must do
        // no harm.
        doomed.push_back(doomed[3]); // named twice
        return doomed;
    }

    // Every item of one copy with its partners, the prefix taken out.
    QStringList graphOf(const QString& i_prefix) {
        QStringList out;
        for (Type* type : {m_root, m_hub, m_hub2, m_flag})
            for (const Item& item : type->items()) {
                // Both copies live in the same types; the prefix tells them apart.
                if (!item.asString().startsWith(i_prefix))
                    continue;
                QStringList partners;
                // A type is not related to itself here, so its own kind is passed over. The
                // partners of each type are sorted, and a hub A_h3 joined to A_r1 and A_k2 gives
                // the line "h3: r1,k2".
                for (Type* other : {m_root, m_hub, m_hub2, m_flag})
                    if (type->isRelated(other))
                        partners += values(item.items(other->name().c_str()));
                out << item.asString() + ": " + partners.join(',');
            }
        out.sort();
        return out.replaceInStrings(i_prefix, "");
    }

private slots:
    void init() {
        m_root = m_types.make("r_root", 0);
        m_hub = m_types.make("r_hub", 1);
        m_hub2 = m_types.make("r_hub2", 1);
        m_flag = m_types.make("r_flag", 2);
        // The six calls relate each type to the other three, many to many. Items of the same type
        // cannot be joined, which is why chains in the tests alternate between the two hub types.
        m_root->relateToType(m_hub, Many, Many);
        m_root->relateToType(m_flag, Many, Many);
        m_root->relateToType(m_hub2, Many, Many);
        m_hub->relateToType(m_hub2, Many, Many);
        m_hub->relateToType(m_flag, Many, Many);
        m_hub2->relateToType(m_flag, Many, Many);
    }
    void cleanup() { m_types.clear(); }

    void removalOrder() {
        Item x = root("x");
        const ItemSet partners{hub("p1"), hub("p2"), flag("p3")};
        for (const Item& partner : partners)
            x.connect(partner);
        std::map<Type*, ItemSet> connections;
        // Has to be read before the removal: the partings are expected in the order of this map
        // and its sets, and afterwards there are no connections left to read.
        x.body()->connectedItems(connections);
        // The type's event comes before the store's, and both come before the first parting.
        QStringList expected{"Type.itemRemoved x", "Data.itemRemoved x"};
        for (const auto& entry : connections) {
            for (const Item& p : entry.second) {
                const QString v = p.asString();
                // A parting is told three times: by the type of the removed item, by the store,
                // and by the partner's type with the two ends swapped.
                expected << "Type.disconnected x->" + v << "Data.disconnected x->" + v
                         << "Type.disconnected " + v + "->x";
            }
        }

        StoreEventRecorder recorder;
        for (Type* type : {m_root, m_hub, m_flag})
            recorder.watchType(type);
        // Starts as true so that the check below fails if the handler is not called.
        bool findable = true;
        int partnerCount = 0;
        QStringList partnerValues;
        ItemHook hook;
        hook.hookOn(m_root, &m_root->itemRemoved);
        hook.action = [&](Item i_item) {
            // Asks in three ways, by value, by count and by listing: inside its own removal
            // handler the item must be gone from all of them.
            findable = m_root->hasItem(Value("x")).isNotNull() || m_root->itemCount() != 0 ||
                       !m_root->items().empty();
            // The connections, by contrast, must still be there at this point, so that a handler
            // can see what the item was joined to.
            partnerCount = int(i_item.body()->connectionCount());
            partnerValues = values(i_item.items("r_hub")) + values(i_item.items("r_flag"));
        };
        x.remove();
        QCOMPARE(recorder.take(), expected);
        QVERIFY(!findable);
        QCOMPARE(partnerCount, 3);
        QCOMPARE(partnerValues, QStringList({"p1", "p2", "p3"}));
        // The partners stay, unjoined; a new item of the same value is a new item.
        QCOMPARE(allValues(), QStringList({"p1", "p2", "p3"}));
        for (const Item& partner : partners)
            QVERIFY(partner.isDisconnectedFromAll());
        // The value is free again after the removal. The new item takes nothing over from the old
        // one, and the itemAdded events show that it was really made.
        Item again = root("x");
        QVERIFY(again.isDisconnectedFromAll());
        QCOMPARE(recorder.take(), QStringList({"Type.itemAdded x", "Data.itemAdded x"}));
        Item().remove(); // nothing
        QVERIFY(recorder.lines.isEmpty());
    }

    void sweepCases_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("sliced");
        // The rows are made twice, for the whole and the sliced sweep, with the same expected
        // outcome.
        for (const bool sliced : {false, true}) {
            const QByteArray how = sliced ? " (sliced)" : "";
            // The flag is kept by the root it is joined to, but the hub hangs on the flag, and a
            // flag passes no reach on.
            QTest::newRow("hub reached only through a flag goes, the flag stays" + how)
                << "root-flag-hub" << 1 << QStringList{"f", "r"} << sliced;
            QTest::newRow("flag reached through a hub stays" + how)
                << "root-hub-flag" << 0 << QStringList{"f", "h", "r"} << sliced;
            // Being joined to another item is not enough: without a root at either end, both go.
            QTest::newRow("two hubs joined only to each other" + how)
                << "hub-hub" << 2 << QStringList() << sliced;
            QTest::newRow("root without connections stays" + how)
                << "lone root" << 0 << QStringList{"r"} << sliced;
            QTest::newRow("long chain of hubs stays" + how)
                << "chain" << 0 << QStringList{"a", "b", "c", "d", "f", "r"} << sliced;
            QTest::newRow("flag shared with an unreachable hub keeps nothing alive" + how)
                << "shared flag" << 1 << QStringList{"f", "h", "r"} << sliced;
            // The test removes the hub itself, so the two flags it leaves behind make up the count
            // of 2.
            QTest::newRow("removing a hub leaves its flags to the next sweep" + how)
                << "removed hub" << 2 << QStringList{"r"} << sliced;
            QTest::newRow("flag kept by another hub" + how)
                << "flag kept" << 1 << QStringList{"f", "h2", "r"} << sliced;
        }
    }
    void sweepCases() {
        QFETCH(QString, scenario);
        QFETCH(int, removed);
        QFETCH(QStringList, left);
        QFETCH(bool, sliced);
        if (scenario == "root-flag-hub") {
            Item f = flag("f");
            root("r").connect(f);
            hub("h").connect(f);
        } else if (scenario == "root-hub-flag") {
            Item h = hub("h");
            root("r").connect(h);
            h.connect(flag("f"));
        } else if (scenario == "hub-hub") {
            hub("a").connect(hub2("b"));
        } else if (scenario == "lone root") {
            root("r");
        } else if (scenario == "chain") {
            // The path is r, a, b, c, d, f. The joins are made from different ends, since the
            // direction of a join does not matter for the reach.
            Item a = hub("a"), b = hub2("b"), c = hub("c"), dd = hub2("d");
            root("r").connect(a);
            a.connect(b);
            c.connect(b);
            c.connect(dd);
            dd.connect(flag("f"));
        } else if (scenario == "shared flag") {
            Item f = flag("f");
            Item h = hub("h");
            root("r").connect(h);
            h.connect(f);
            hub2("lost").connect(f);
        } else if (scenario == "removed hub") {
            Item h = hub("h");
            root("r").connect(h);
            h.connect(flag("f1"));
            h.connect(flag("f2"));
            // Removing the hub must not take its flags along; both are still there until the
            // sweep.
            h.remove();
            QCOMPARE(m_flag->itemCount(), quint64(2));
        } else if (scenario == "flag kept") {
            Item f = flag("f");
            Item h = hub("h"), h2 = hub2("h2");
            root("r").connect(h2);
            h.connect(f);
            h2.connect(f);
            // This removal is not part of the expected count. The sweep then takes "gone" alone,
            // while f stays through h2.
            h.remove();
            hub("gone").connect(f);
        }
        QCOMPARE(sweep(sliced), removed);
        QCOMPARE(allValues(), left);
        // A second sweep finds nothing more, raises nothing and returns 0.
        StoreEventRecorder recorder;
        // Run whole even for the sliced rows, so it also shows that a sliced sweep leaves no work
        // behind.
        QCOMPARE(d.removeDisconnectedItems(), 0);
        QVERIFY(recorder.lines.isEmpty());
    }

    void sweepMatchesIndependentReachability_data() {
        QTest::addColumn<bool>("sliced");
        QTest::newRow("whole") << false;
        QTest::newRow("sliced") << true;
    }
    void sweepMatchesIndependentReachability() {
        // A random graph over two types of each primacy, checked against a breadth-first search
        // on the generated edge list, not on the store.
        QFETCH(bool, sliced);
        m_types.clear();
        ScopedStoreTypes types;
        // The index is the kind: 0 and 1 are roots, 2 and 3 hubs, 4 and 5 flags.
        const int primacies[6] = {0, 0, 1, 1, 2, 2};
        std::vector<Type*> kinds;
        for (int k = 0; k < 6; ++k)
            kinds.push_back(types.make(("g_kind" + std::to_string(k)).c_str(), primacies[k]));
        for (int a = 0; a < 6; ++a) {
            for (int b = a + 1; b < 6; ++b)
                kinds[a]->relateToType(kinds[b], Many, Many);
        }
        // A fixed seed, so a failure can be repeated.
        std::mt19937 random(20150625);
        const int count = 20000;
        std::vector<int> kindOf(count);
        std::vector<Item> items(count);
        for (int n = 0; n < count; ++n) {
            // Few roots, so that a good part of the graph is unreachable.
            const int pick = random() % 100;
            // Picks 0, 1 and 2 make roots of kinds 0, 1 and 0, about 600 of the 20000 items; the
            // rest is spread over kinds 2 to 5.
            kindOf[n] = pick < 3 ? int(pick % 2) : 2 + int(random() % 4);
            items[n] = kinds[kindOf[n]]->newItem(Value(n));
        }
        std::vector<std::vector<int>> adjacent(count);
        std::set<std::pair<int, int>> edges;
        while (edges.size() < 26000) {
            const int a = random() % count, b = random() % count;
            // An edge is stored with the smaller number first, so a draw of 7 and 3 counts as {3,
            // 7} and is not made again as 3 and 7. Kinds are not related to themselves, and
            // skipping equal kinds also rules out joining an item to itself.
            if (kindOf[a] == kindOf[b] || edges.count({std::min(a, b), std::max(a, b)}))
                continue;
            edges.insert({std::min(a, b), std::max(a, b)});
            adjacent[a].push_back(b);
            adjacent[b].push_back(a);
            items[a].connect(items[b]);
        }

        std::vector<char> kept(count, 0);
        std::vector<int> queue;
        for (int n = 0; n < count; ++n) {
            if (primacies[kindOf[n]] == 0) {
                kept[n] = 1;
                queue.push_back(n);
            }
        }
        // Goes by index because the queue grows while it is read, which would invalidate an
        // iterator.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            for (int next : adjacent[queue[head]]) {
                if (kept[next])
                    continue;
                kept[next] = 1;
                // A flag is kept but not queued, so the search does not go on through it. This is
                // the rule that the sweep is checked against.
                if (primacies[kindOf[next]] != 2)
                    queue.push_back(next);
            }
        }
        const int expectedRemoved = int(std::count(kept.begin(), kept.end(), 0));
        // Guards the test itself: between 2000 and 18000 items must go, or the graph would say
        // little about either outcome.
        QVERIFY(expectedRemoved > count / 10 && expectedRemoved < count * 9 / 10);

        // Keep-alive agrees with the reachability of every 50th item.
        for (int n = 0; n < count; n += 50)
            QCOMPARE(!d.findKeepAliveItems(items[n]).empty(), bool(kept[n]));

        // Made after the graph, so it holds the events of the sweep and not those of building.
        StoreEventRecorder recorder(nullptr, true);
        QCOMPARE(sweep(sliced, kinds), expectedRemoved);
        QCOMPARE(recorder.lines.filter(QRegularExpression("^Data.itemRemoved ")).size(), expectedRemoved);
        qint64 survivorConnections = 0;
        int survivors = 0;
        for (Type* kind : kinds) {
            survivors += int(kind->itemCount());
            survivorConnections += kind->itemConnectionCount();
        }
        QCOMPARE(survivors, count - expectedRemoved);
        qint64 keptEdges = 0;
        // An edge survives only when both of its ends do.
        for (const auto& edge : edges)
            keptEdges += kept[edge.first] && kept[edge.second];
        // Each type counts the connections of its own items, so an edge is counted once at each
        // end.
        QCOMPARE(survivorConnections, 2 * keptEdges);
        // Equal counts could still hide a wrong choice of items, so each one is looked up by
        // value.
        for (int n = 0; n < count; ++n) {
            const Item found = kinds[kindOf[n]]->hasItem(Value(n));
            QCOMPARE(found.isNotNull(), bool(kept[n]));
        }
        types.clear();
    }

    // Between the slices of a sweep the store changes: what is made or joined meanwhile stays,
    // with what it reaches; what is removed meanwhile is not read again; the rest goes as usual.
    void slicedSweepAmidChanges() {
        Item r = root("r");
        const int count = 3000;
        auto name = [](const char* i_prefix, int i_n) { return Value(i_prefix + std::to_string(i_n)); };
        // Builds 3000 reachable chains r, h, f and 3000 loose pairs a, b for the sweep to take.
        for (int n = 0; n < count; ++n) {
            Item h = m_hub->newItem(name("h", n));
            r.connect(h);
            h.connect(m_flag->newItem(name("f", n)));
            m_hub->newItem(name("a", n)).connect(m_hub2->newItem(name("b", n)));
        }
        std::map<int, bool> joined; // pair, and whether its second item was still there
        std::set<int> removedMeanwhile;
        d.beginSweep();
        int slice = 0;
        while (!d.continueSweep(1)) {
            QVERIFY(d.sweepRunning());
            // k wraps round after 3000 slices. The counter is already raised when it names the
            // fresh item, so those names run from 1 to the final value of slice.
            const int k = slice++ % count;
            const Item a = m_hub->hasItem(name("a", k));
            if (a.isNotNull() && !joined.count(k)) {
                // Joining a to the root also keeps its partner b, but only if b was not swept in
                // an earlier slice. The state at the time of joining is noted and must hold at the
                // end.
                joined[k] = m_hub2->hasItem(name("b", k)).isNotNull();
                r.connect(a);
            }
            m_hub->newItem(name("fresh", slice));
            // Takes a reachable hub away under the running sweep, for even k and once each, since
            // k can come round again.
            if (k % 2 == 0 && !removedMeanwhile.count(k)) {
                m_hub->hasItem(name("h", k)).remove();
                removedMeanwhile.insert(k);
            }
        }
        // Makes sure that the sweep really was spread over many slices, so that the changes fell
        // in between.
        QVERIFY(slice > 20);
        QVERIFY(!d.sweepRunning());
        QVERIFY(!joined.empty());
        for (const auto& j : joined) {
            QVERIFY(m_hub->hasItem(name("a", j.first)).isNotNull());
            QCOMPARE(m_hub2->hasItem(name("b", j.first)).isNotNull(), j.second);
        }
        for (int n = 1; n <= slice; ++n)
            QVERIFY(m_hub->hasItem(name("fresh", n)).isNotNull());
        int lostLeft = 0;
        int orphanedFlags = 0;
        for (int n = 0; n < count; ++n) {
            const bool hubRemoved = removedMeanwhile.count(n) == 1;
            QCOMPARE(m_hub->hasItem(name("h", n)).isNull(), hubRemoved);
            // The flag of a hub removed meanwhile goes now or at the next sweep.
            const bool flag = m_flag->hasItem(name("f", n)).isNotNull();
            // A flag may be missing only if its hub was removed meanwhile.
            QVERIFY(flag || hubRemoved);
            // Counts the flags that lost their hub but were not taken by this sweep; the next one
            // has to find exactly these.
            orphanedFlags += flag && hubRemoved;
            lostLeft += m_hub->hasItem(name("a", n)).isNotNull();
        }
        // The a items left are just the joined ones, so each loose pair that nobody joined has
        // lost its a.
        QCOMPARE(lostLeft, int(joined.size()));
        // A full sweep now takes the new loose items and the flags left without a hub.
        QCOMPARE(d.removeDisconnectedItems(), slice + orphanedFlags);
    }

    // A full sweep while a sliced one runs does its work and ends it.
    void fullSweepEndsTheSlicedOne() {
        Item r = root("r");
        for (int n = 0; n < 2000; ++n) {
            r.connect(m_hub->newItem(Value("h" + std::to_string(n))));
            m_hub2->newItem(Value("lost" + std::to_string(n)));
        }
        d.beginSweep();
        // The first slice must leave the sweep unfinished, or there would be nothing for the full
        // sweep to end.
        QVERIFY(!d.continueSweep(1));
        // The full count of 2000 requires that the slice before had not removed anything yet.
        QCOMPARE(d.removeDisconnectedItems(), 2000);
        QVERIFY(!d.sweepRunning());
        // With no sweep running, a further slice reports that it is done at once.
        QVERIFY(d.continueSweep(1));
        QCOMPARE(m_hub->itemCount(), quint64(2000));
        QCOMPARE(m_hub2->itemCount(), quint64(0));
    }

    void keepAliveItems() {
        Item r1 = root("r1"), r2 = root("r2"), r3 = root("r3");
        Item h1 = hub("h1"), h2 = hub2("h2"), x = flag("x");
        r1.connect(h1);
        h1.connect(h2);
        h2.connect(x);
        r2.connect(x);
        // r2 is joined to x directly, and r1 reaches it through h1 and h2.
        QCOMPARE(values(d.findKeepAliveItems(x)), QStringList({"r1", "r2"}));
        QCOMPARE(values(d.findKeepAliveItems(h2)), QStringList({"r1"})); // not through the flag
        // A root without any connection keeps itself alive.
        QCOMPARE(values(d.findKeepAliveItems(r3)), QStringList({"r3"}));
        Item lost = hub("lost"), viaFlag = flag("via");
        r3.connect(viaFlag);
        lost.connect(viaFlag);
        QVERIFY(d.findKeepAliveItems(lost).empty());
        QVERIFY(d.findKeepAliveItems(Item()).empty());
    }

    void oneValuedReach() {
        ScopedStoreTypes types;
        Type* a = types.make("u_a", 0);
        Type* b = types.make("u_b", 1);
        Type* c = types.make("u_c", 1);
        Type* e = types.make("u_e", 1);
        Type* f = types.make("u_f", 1);
        Type* many = types.make("u_many", 1);
        // The last two arguments read in the order of the two types: many a to one b. So b1 can be
        // shared by a1 and a2, while e1 and e2 each belong to a1 alone.
        a->relateToType(b, Many, One); // each a has one b
        b->relateToType(c, Many, One); // each b has one c
        a->relateToType(e, One, Many); // each e belongs to one a
        e->relateToType(f, One, Many); // each f belongs to one e
        a->relateToType(many, Many, Many);
        Item a1 = a->newItem(Value("a1")), a2 = a->newItem(Value("a2"));
        Item b1 = b->newItem(Value("b1")), c1 = c->newItem(Value("c1"));
        Item e1 = e->newItem(Value("e1")), e2 = e->newItem(Value("e2")), f1 = f->newItem(Value("f1"));
        a1.connect(b1);
        a2.connect(b1);
        b1.connect(c1);
        a1.connect(e1);
        a1.connect(e2);
        e1.connect(f1);
        a1.connect(many->newItem(Value("m")));

        std::map<ItemBody*, Path> out;
        // The returned 1 is not the size of the map, which holds b1 and c1. The item m is left out
        // because its relation is many to many. Each path starts with the type of the item asked.
        QCOMPARE(a1.body()->uniqueItems(out), 1);
        QCOMPARE(out.size(), std::size_t(2));
        QVERIFY(out.at(b1.body()) == Path({a, b}));
        QVERIFY(out.at(c1.body()) == Path({a, b, c}));

        // Emptied so that the size checked next counts the second call alone.
        out.clear();
        QCOMPARE(a1.body()->uniqueToItems(out), 1);
        // e1, e2 and f1 belong to a1 alone. b1 is not among them, as other a items may share it,
        // and a2 does here.
        QCOMPARE(out.size(), std::size_t(3));
        QVERIFY(out.at(e1.body()) == Path({a, e}));
        QVERIFY(out.at(e2.body()) == Path({a, e}));
        QVERIFY(out.at(f1.body()) == Path({a, e, f}));
        types.clear();
    }

    void typeRemoval() {
        ScopedStoreTypes types;
        Type* doomed = types.make("t_doomed", 1);
        doomed->relateToType(m_root, Many, Many);
        Item r = root("r");
        r.connect(doomed->newItem(Value("i1")));
        doomed->newItem(Value("i2"));
        StoreEventRecorder recorder;
        recorder.watchType(doomed);
        doomed->remove();
        QStringList lines = recorder.take();
        // The two items may go in either order, so both lines are counted rather than compared as
        // a list.
        QCOMPARE(lines.count("Type.itemRemoved i1") + lines.count("Type.itemRemoved i2"), 2);
        QVERIFY(lines.contains("Data.disconnected i1->r"));
        // The type's own event comes after those of its items and their partings.
        QCOMPARE(lines.last(), QString("Data.typeRemoved t_doomed"));
        QVERIFY(d.hasType("t_doomed") == nullptr);
        QVERIFY(!m_root->isRelated(doomed)); // no relation towards the deleted type is left
        QVERIFY(r.isDisconnectedFromAll());
        // A type of the same name can be made again.
        Type* again = types.make("t_doomed", 0);
        // The new type starts with no relations and no items, though it bears the name of the old
        // one.
        QVERIFY(!again->isRelated(m_root));
        QCOMPARE(again->itemCount(), quint64(0));
        types.clear();
    }

    void removeAllItemsOfTypeAndStore() {
        Item r = root("r");
        r.connect(hub("h"));
        r.connect(flag("f"));
        m_hub->removeAllItems();
        QCOMPARE(m_hub->itemCount(), quint64(0));
        // One connection is left, the one to f; the join to h went with the hub.
        QCOMPARE(r.body()->connectionCount(), std::size_t(1));
        // Puts an item back into the emptied hub type, so that the store-wide removal has several
        // types to clear.
        hub("h2").connect(flag("f2"));
        d.removeAllItems();
        QVERIFY(allValues().isEmpty());
    }

    // Re-entrancy: removals and joins from inside the handlers of removals.

    void setWideRemovalWhoseHandlersRemoveLaterMembers_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("ItemSet::remove") << "set";
        QTest::newRow("Type::removeAllItems") << "type";
        QTest::newRow("sweep") << "sweep";
        QTest::newRow("Data::removeAllItems") << "store";
    }
    void setWideRemovalWhoseHandlersRemoveLaterMembers() {
        QFETCH(QString, how);
        std::vector<Item> hubs;
        for (int n = 0; n < 40; ++n)
            hubs.push_back(m_hub->newItem(Value(n)));
        // Stops one short, so hub 39 has no flag and there are 39 flags for 40 hubs.
        for (int n = 0; n + 1 < 40; ++n)
            hubs[n].connect(flag(std::to_string(n).c_str()));
        // Each removal removes every other hub still there, wherever the loop is.
        ItemHook hook;
        hook.hookOn(m_hub, &m_hub->itemRemoved);
        // A multiset keeps repeats: 40 entries here and 40 distinct values below mean that each
        // hub was reported exactly once, however deep the removals nest.
        std::multiset<QString> removedValues;
        hook.action = [&](Item i_item) {
            removedValues.insert(i_item.asString());
            for (Item other : m_hub->items()) {
                if (other.asInt() % 2 == 0)
                    other.remove();
            }
        };
        StoreEventRecorder recorder;
        if (how == "set")
            g("r_hub").remove();
        else if (how == "type")
            m_hub->removeAllItems();
        else if (how == "sweep")
            QVERIFY(d.removeDisconnectedItems() >= 40);
        else
            d.removeAllItems();
        QCOMPARE(m_hub->itemCount(), quint64(0));
        QCOMPARE(int(removedValues.size()), 40);
        QCOMPARE(int(std::set<QString>(removedValues.begin(), removedValues.end()).size()), 40);
        // Removing the set or the type's items takes hubs alone. The other two ways can take flags
        // as well, so the flags that are gone, 39 less those left, are added: with no flag left
        // that makes 79.
        QCOMPARE(recorder.lines.filter(QRegularExpression("^Data.itemRemoved ")).size(),
                 how == "type" || how == "set" ? 40 : 40 + int(39 - m_flag->itemCount()));
        for (const Item& f : m_flag->items())
            QVERIFY(f.isDisconnectedFromAll());
    }

    // A list removed at once ends as one removal after the other would: the same items and joins
    // left, the same events in the same order, and every handler sees the items before its own
    // gone and those after it still there.
    void removeItemsAsOneAfterTheOther_data() {
        QTest::addColumn<QString>("hearing");
        QTest::addColumn<int>("shared");
        QTest::newRow("nothing") << "nothing" << 0;
        QTest::newRow("nothing, a shared partner loses most") << "nothing" << 100;
        QTest::newRow("nothing, a shared partner loses a few") << "nothing" << 10;
        QTest::newRow("removal of one type") << "removal" << 0;
        QTest::newRow("removal of one type, shared partners") << "removal" << 60;
        QTest::newRow("parting from a partner type") << "parting" << 0;
        QTest::newRow("store-wide events") << "store" << 0;
        QTest::newRow("path subscription") << "path" << 0;
        QTest::newRow("handler removes later members") << "removing" << 0;
    }
    void removeItemsAsOneAfterTheOther() {
        QFETCH(QString, hearing);
        QFETCH(int, shared);
        const std::vector<Item> one = makeGraph("A_", shared);
        const std::vector<Item> other = makeGraph("B_", shared);
        // Checks first that the two copies are alike, since any later difference has to come from
        // the way of removing.
        QCOMPARE(graphOf("B_"), graphOf("A_"));

        // What a handler sees of the list, by values without the prefix.
        QStringList seen;
        const std::vector<Item>* list = nullptr;
        QString prefix;
        // Reads the list and prefix in force at the time of the call; both are switched between
        // the two halves of the test. The prefix is taken out so that the lines of the two copies
        // can be compared.
        const auto look = [&](Item i_item) {
            QStringList alive;
            for (const Item& member : *list)
                if (!member.body()->removed)
                    alive << member.asString();
            QString line = i_item.asString() + " sees " + alive.join(',');
            seen << line.replace(prefix, "");
            // Removes the members whose value ends in 7, such as h7 and k7, ahead of their turn.
            // Those already removed are skipped, among them the one whose handler is running.
            if (hearing == "removing")
                for (const Item& member : *list)
                    if (!member.body()->removed && member.asString().endsWith('7'))
                        Item(member).remove();
        };
        ItemHook removal;
        ItemHook parting;
        removal.action = look;
        parting.action = look;
        std::unique_ptr<StoreEventRecorder> recorder;
        // The rows other than the quiet ones share this hook, and the rows below add further
        // listeners to it. Listening to one type leaves the removals of the others without a type
        // listener.
        if (hearing != "nothing")
            removal.hookOn(m_hub2, &m_hub2->itemRemoved);
        if (hearing == "parting") {
            m_flag->disconnected.addHandler(
                new EventHandler<ItemHook, ConnectionInfo>(&parting, &ItemHook::onConnection));
        } else if (hearing == "store") {
            recorder.reset(new StoreEventRecorder(&d, true));
        } else if (hearing == "path") {
            recorder.reset(new StoreEventRecorder(&d, false));
            recorder->watchPath("r_root", "r_hub");
        }

        list = &one;
        prefix = "A_";
        {
            Data::Busy busy(d);
            for (Item member : one)
                if (!member.body()->removed)
                    member.remove();
        }
        const QStringList seenOne = seen;
        // The prefix goes first, then the partings are sorted within each removal, as their order
        // may differ between the copies.
        const QStringList eventsOne =
            recorder ? byRemoval(recorder->take().replaceInStrings("A_", "")) : QStringList();
        seen.clear();
        list = &other;
        prefix = "B_";
        d.removeItems(other);
        const QStringList eventsOther =
            recorder ? byRemoval(recorder->take().replaceInStrings("B_", "")) : QStringList();

        QCOMPARE(graphOf("B_"), graphOf("A_"));
        QCOMPARE(seen, seenOne);
        QCOMPARE(eventsOther, eventsOne);
        // Two empty logs would compare equal, so the handlers must really have been called.
        if (hearing != "nothing")
            QVERIFY(!seenOne.isEmpty());
        if (recorder)
            QVERIFY(!eventsOne.isEmpty());
    }

    // A removal handler that makes the partings of the items heard has them raised, for the item
    // it runs for and the rest, whether the items go one after the other or as a list.
    void partingsMadeHeardByARemovalHandler_data() {
        QTest::addColumn<bool>("asList");
        QTest::newRow("one after the other") << false;
        QTest::newRow("as a list") << true;
    }
    void partingsMadeHeardByARemovalHandler() {
        QFETCH(bool, asList);
        Item x = hub2("x");
        Item y = hub2("y");
        const Item r1 = root("r1");
        const Item r2 = root("r2");
        const Item r3 = root("r3");
        x.connect(r1);
        x.connect(r2);
        y.connect(r3);
        QStringList parted;
        ItemHook parting;
        // Records the item at the far end of the root's parting, so x is expected twice, for r1
        // and r2, and y once.
        parting.action = [&](Item i_item) { parted << i_item.asString(); };
        bool subscribed = false;
        ItemHook removal;
        removal.action = [&](Item) {
            // Subscribes once. A second subscription made during y's removal would record the
            // parting of y twice.
            if (subscribed)
                return;
            subscribed = true;
            // Added while x is already being removed but not yet parted. A choice made before the
            // handler ran, that nobody listens, would lose the partings of x.
            m_root->disconnected.addHandler(
                new EventHandler<ItemHook, ConnectionInfo>(&parting, &ItemHook::onConnection));
        };
        removal.hookOn(m_hub2, &m_hub2->itemRemoved);
        if (asList) {
            d.removeItems({x, y});
        } else {
            Data::Busy busy(d);
            x.remove();
            y.remove();
        }
        parted.sort();
        QCOMPARE(parted, QStringList({"x", "x", "y"}));
        QVERIFY(m_hub2->hasItem(Value("x")).isNull());
        QVERIFY(m_hub2->hasItem(Value("y")).isNull());
        for (const Item& r : {r1, r2, r3})
            QVERIFY(r.isDisconnectedFromAll());
    }

    // A subscription made after a quiet removal is heard by the next one.
    void removeItemsHearsALaterSubscription() {
        Item first = hub("first");
        first.connect(root("r1"));
        d.removeItems({first});
        QVERIFY(m_hub->hasItem(Value("first")).isNull());
        Item second = hub("second");
        second.connect(root("r2"));
        // Made between the two removals: what the first one found about listeners must not be
        // reused for the second.
        StoreEventRecorder recorder(&d, false);
        recorder.watchPath("r_root", "r_hub");
        d.removeItems({second});
        QCOMPARE(recorder.take(), QStringList{"Path.parted r2"});
        QVERIFY(m_root->hasItem(Value("r2")).isDisconnectedFromAll());
    }

    // A subscription made by a removal handler midway through a list is heard by the items after
    // it, though items of their type went unheard before it.
    void removeItemsHearsASubscriptionMadeMidway() {
        // Has the same type as second and goes first, while nobody listens to the path. That must
        // not settle the matter for the later hub.
        Item zero = hub("zero");
        zero.connect(root("r0"));
        Item first = hub2("first");
        Item second = hub("second");
        second.connect(root("r2"));
        std::unique_ptr<StoreEventRecorder> recorder;
        ItemHook removal;
        removal.action = [&](Item) {
            recorder.reset(new StoreEventRecorder(&d, false));
            recorder->watchPath("r_root", "r_hub");
        };
        removal.hookOn(m_hub2, &m_hub2->itemRemoved);
        // The order matters: zero goes unheard, first makes the subscription from its removal
        // handler, and second is the one that must be heard.
        d.removeItems({zero, first, second});
        QVERIFY(recorder);
        QCOMPARE(recorder->take(), QStringList{"Path.parted r2"});
        QVERIFY(m_root->hasItem(Value("r2")).isDisconnectedFromAll());
    }

    void itemRemovedHandlerRemovesThePartners() {
        Item x = root("x");
        for (const char* v : {"p1", "p2", "p3"})
            x.connect(hub(v));
        ItemHook hook;
        hook.hookOn(m_root, &m_root->itemRemoved);
        // The partners can still be found here because the item's connections are cut after this
        // handler.
        hook.action = [&](Item i_item) { i_item.items("r_hub").remove(); };
        StoreEventRecorder recorder;
        recorder.watchType(m_hub);
        x.remove();
        QCOMPARE(allValues(), QStringList());
        // Each partner was parted once, by its own removal.
        QCOMPARE(recorder.lines.filter(QRegularExpression("^Data.disconnected ")).size(), 3);
        QCOMPARE(recorder.lines.filter(QRegularExpression("^Type.itemRemoved p")).size(), 3);
    }

    void removedItemJoinedDuringItsRemovalKeepsNoPartner() {
        Item x = root("x");
        Item live = hub("live");
        Item other = hub("other");
        x.connect(other);
        ItemHook hook;
        hook.hookOn(m_root, &m_root->itemRemoved);
        hook.action = [&](Item i_item) { i_item.connect(live); };
        // and a parting handler that tries again while the connections are cut
        ItemHook partingHook;
        m_hub->disconnected.addHandler(
            new EventHandler<ItemHook, ConnectionInfo>(&partingHook, &ItemHook::onConnection));
        // The partner passed on is the removed x. The check keeps the action from joining items
        // that are merely being parted.
        partingHook.action = [&](Item i_removed) {
            if (i_removed.body()->removed)
                live.connect(i_removed);
        };
        x.remove();
        // Neither attempt to join may leave a connection behind, or live would be tied to an item
        // that is no longer in the store.
        QVERIFY(live.isDisconnectedFromAll());
        QVERIFY(other.isDisconnectedFromAll());
        QCOMPARE(values(m_hub->items()), QStringList({"live", "other"}));
    }

    void removalInsideTheItemsOwnHandlersIsNoOp() {
        Item x = root("x");
        x.connect(hub("p"));
        ItemHook hook;
        hook.hookOn(m_root, &m_root->itemRemoved);
        int calls = 0;
        hook.action = [&](Item i_item) {
            ++calls;
            // The item already counts as removed, so this does nothing: the handler is not entered
            // again and each event is raised once.
            i_item.remove();
        };
        StoreEventRecorder recorder;
        x.remove();
        QCOMPARE(calls, 1);
        QCOMPARE(recorder.take(), QStringList({"Data.itemRemoved x", "Data.disconnected x->p"}));
    }

    void creationHandlerRemovesTheNewItem() {
        ItemHook hook;
        hook.hookOn(m_hub, &m_hub->itemAdded);
        hook.action = [](Item i_item) { i_item.remove(); };
        // The item is gone before newItem() returns, so the caller gets a null item rather than a
        // removed one.
        QVERIFY(m_hub->newItem(Value("v")).isNull());
        Item r = root("r");
        // Making the item from r would also join it to r. As it does not survive its creation, r
        // must stay without a connection.
        QVERIFY(r.newItem("r_hub").isNull());
        QVERIFY(r.isDisconnectedFromAll());
        QCOMPARE(m_hub->itemCount(), quint64(0));
    }

    void typeRemovedFromItsOwnHandler() {
        ScopedStoreTypes types;
        Type* doomed = types.make("t_self", 1);
        doomed->relateToType(m_root, Many, Many);
        ItemHook hook;
        hook.hookOn(doomed, &doomed->itemRemoved);
        // Removes the type while the removal of one of its items is still running. It is entered
        // again for b, which goes together with the type.
        hook.action = [&](Item) { doomed->remove(); };
        Item r = root("r");
        r.connect(doomed->newItem(Value("a")));
        doomed->newItem(Value("b"));
        // The pointer is not used after this call, since the type is gone when it returns.
        doomed->hasItem(Value("a")).remove();
        QVERIFY(d.hasType("t_self") == nullptr);
        QVERIFY(r.isDisconnectedFromAll());
    }

    void storeDestructionRaisesNothingAndFreesEverything() {
        // A store of its own: the process store is never destroyed before exit.
        static int liveHandlers = 0;
        // A local class cannot use the automatic variables of the function around it, so the
        // counter it changes is static.
        struct Counted : EventHandlerBase<Item> {
            Counted() { ++liveHandlers; }
            ~Counted() override { --liveHandlers; }
            void handle(Item) override { QFAIL("no event while the store is destroyed"); }
        };
        struct CountedConnection : EventHandlerBase<ConnectionInfo> {
            CountedConnection() { ++liveHandlers; }
            ~CountedConnection() override { --liveHandlers; }
            void handle(ConnectionInfo) override { QFAIL("no event while the store is destroyed"); }
        };
        {
            Data store;
            Type* a = store.newType("a", 0, false);
            Type* b = store.newType("b", 1, true);
            a->relateToType(b, Many, Many);
            Item a1 = a->newItem(Value("a1"));
            for (int n = 0; n < 5; ++n)
                a1.connect(b->newItem());
            // Removed before any handler is added, so it trips none of them, and the store has
            // already dealt with one removal when it is destroyed.
            b->newItem(Value("gone")).remove();
            // The handlers now belong to whoever they are registered with: two events of the
            // types, two of the store and one path subscription, which makes the 5 checked below.
            a->itemRemoved.addHandler(new Counted);
            b->disconnected.addHandler(new CountedConnection);
            store.itemRemoved.addHandler(new Counted);
            store.disconnected.addHandler(new CountedConnection);
            PathNode* pattern = new PathNode(&store, "a");
            new PathNode(pattern, "b", NotJoined);
            store.addPathEventHandler(pattern, new Counted);
            QCOMPARE(liveHandlers, 5);
        }
        // The store was destroyed at the end of the block above, and it must have deleted all five
        // handlers without calling one.
        QCOMPARE(liveHandlers, 0);
    }
};

QTEST_GUILESS_MAIN(TestRemoval)
#include "tst_Removal.moc"
