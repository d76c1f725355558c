/*
 * Checks ItemSet's algebra, partner filters, sort orders, bulk removal and disconnecting on real
 * items and relations. initTestCase registers the types and their relations once, and cleanup
 * empties those types after every test function and data row, so tests can reuse the same values.
 * The helpers a, b and key create the items each test connects and queries. One test works
 * differently: it applies random operations to an ItemSet and a std::set side by side and compares
 * the two after each step.
 */
#include "store/Data.h"
#include "store/DataHandler.h"
#include "store/EventHandler.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/StoreExceptions.h"
#include "store/Type.h"
#include "support/ThrowsPointer.h"

#include <QtTest>

#include <functional>
#include <set>
#include <vector>

namespace {

// The text passed in is what asString() later gives back; the removal test relies on this when it
// compares the recorded texts with "r1" to "r4".
Item a(const char* i_value) {
    return d.type("set_a")->newItem(i_value);
}
Item b(const char* i_value) {
    return d.type("set_b")->newItem(i_value);
}
Item key(const char* i_value) {
    return d.type("set_key")->newItem(i_value);
}

// Keeps order and repeats, so two results match only if the same texts stand in the same places.
QStringList values(const QList<Item>& i_list) {
    QStringList out;
    for (const Item& item : i_list)
        out << item.asString();
    return out;
}

// Removes other members from inside the item-removed handler, like a component cleaning up what
// hangs off a removed item.
class RemovalWatcher : public DataHandler {
public:
    QStringList removed;
    // May be left empty; handleRemoved tests it first, because calling an empty std::function
    // throws std::bad_function_call.
    std::function<void(Item)> onRemoved;
    // The text is recorded before the callback runs. The callback may remove another item and so
    // enter this handler again, and the outer item then stands ahead of the nested one in the
    // list.
    void handleRemoved(Item i_item) {
        removed << i_item.asString();
        if (onRemoved)
            onRemoved(i_item);
    }
};

} // namespace

class TestItemSet : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. Only set_a is related to other types here, to set_b and
    // set_key; partnerQueries depends on set_unrelated having no relation at all and on set_b and
    // set_key having none to each other.
    void initTestCase() {
        d.newType("set_a", 0, false);
        d.newType("set_b", 0, false);
        d.newType("set_key", 2, false);
        d.newType("set_unrelated", 0, false);
        // The only type registered with true as its last argument; gAndI uses it as the type that
        // creates items on lookup.
        d.newType("set_auto", 0, true);
        d.type("set_a")->relateToType("set_b", Many, Many);
        // Here several members may share one key: sorts connects at most one set_key item to a
        // member, but gives two members the key "3".
        d.type("set_a")->relateToType("set_key", Many, One);
    }

    // Qt Test calls this after each test function and each data row. Only items go; types and
    // relations stay for the next test. A type added in initTestCase belongs in this list too, or
    // its items would still be there when a later test counts them.
    void cleanup() {
        for (const char* name : {"set_a", "set_b", "set_key", "set_unrelated", "set_auto"})
            d.type(name)->removeAllItems();
    }

    void emptySet() {
        // With a real set_b item present, the queries below come back empty because the set has no
        // members, not because there is nothing to find.
        b("b1");
        const ItemSet empty;
        QVERIFY(empty.item().isNull());
        QVERIFY(empty.oneItem().isNull());
        QVERIFY(empty.connected(g("set_b")).empty());
        QVERIFY(empty.connected("set_b").empty());
        QVERIFY(empty.connected("set_b", "b1").empty());
        QVERIFY(empty.connected(b("b1")).empty());
        QVERIFY(empty.notConnected(g("set_b")).empty());
        QVERIFY(empty.notConnected("set_b").empty());
        QVERIFY(empty.notConnected("set_b", "b1").empty());
        QVERIFY(empty.notConnected(b("b1")).empty());
        QVERIFY(empty.items("set_b").empty());
        QCOMPARE(empty.itemCount("set_b"), quint64(0));
        QVERIFY(empty.sortNumeric(true).isEmpty());
        QVERIFY(empty.sortNumericBy("set_key", false).isEmpty());
        QVERIFY(empty.sortAlphabetic(true, false).isEmpty());
        QVERIFY(empty.sortAlphabeticBy("set_key", true, true).isEmpty());
        // Being a partner of every member is trivially true of b1 when there are no members, yet
        // the expected answer is the empty set, not all of set_b.
        QVERIFY(d.itemSubset(empty, "set_b").empty());
        QVERIFY(d.item(empty, "set_b").isNull());
        // An unknown type name is an error even when there is nothing to look at.
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { empty.items("set_nope"); }));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { empty.connected("set_nope"); }));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { empty.sortNumericBy("set_nope", true); }));
    }

    void algebra() {
        Item x = a("x"), y = a("y"), z = a("z");
        // Both sets are const: +, - and common build new sets, while add and remove further down
        // change s in place.
        const ItemSet xy{x, y}, yz{y, z};
        QCOMPARE(xy + yz, (ItemSet{x, y, z}));
        QCOMPARE(xy - yz, ItemSet{x});
        QCOMPARE(xy.common(yz), ItemSet{y});
        ItemSet s = xy;
        s.add(yz);
        QCOMPARE(s, (ItemSet{x, y, z}));
        // The set to remove may hold items the target lacks. The set_b item is ignored, x goes,
        // and y and z stay.
        s.remove(ItemSet{x, b("not a member")});
        QCOMPARE(s, (ItemSet{y, z}));
        QVERIFY(s.hasItem(y));
        QVERIFY(!s.hasItem(x));
        QVERIFY(!s.hasItem(Item()));
        // item() gives the first member in set order.
        QCOMPARE(s.item(), *s.begin());
    }

    // A set keeps one member in place and moves to a tree from the second: every operation, across
    // the moves both ways, must read as an ordered set of the same members.
    void behavesAsAnOrderedSet_data() {
        // Counts the non-null items only; the pool adds a null one, so 2 means drawing from three.
        // A small pool keeps the set moving between empty, one member and several, while the large
        // one builds longer sets.
        QTest::addColumn<int>("universe");
        QTest::addColumn<uint>("seed");
        QTest::newRow("two members and null") << 2 << 1u;
        QTest::newRow("five members and null") << 5 << 7u;
        QTest::newRow("a hundred members and null") << 100 << 42u;
    }

    void behavesAsAnOrderedSet() {
        QFETCH(int, universe);
        QFETCH(uint, seed);
        // The null item is drawn like the others, so the set must store, order and erase it as an
        // ordinary member.
        std::vector<Item> pool{Item()};
        for (int n = 0; n < universe; ++n)
            pool.push_back(a(QByteArray::number(n).constData()));
        // A fixed seed gives the same draws on each run, so a failing step can be reproduced.
        QRandomGenerator random(seed);
        // bounded() excludes its argument, so the index runs from 0 to pool.size() - 1.
        auto any = [&] { return pool[random.bounded(static_cast<quint32>(pool.size()))]; };
        ItemSet set;
        // The reference. It orders by Item's own less-than, so comparing iteration also checks
        // that ItemSet sorts the same way.
        std::set<Item> model;
        for (int step = 0; step < 4000; ++step) {
            const Item x = any();
            // The repeated labels are weights: three draws in ten insert and two erase by value,
            // while the other cases get one each. A new case needs a higher bound here, or it is
            // never drawn.
            switch (random.bounded(10)) {
            case 0:
            case 1:
            case 2: {
                // For a duplicate, second is false and first points to the member already there,
                // so *first equals x either way.
                const auto inserted = set.insert(x);
                QCOMPARE(inserted.second, model.insert(x).second);
                QCOMPARE(*inserted.first, x);
                break;
            }
            case 3:
                // The hint is picked without regard to where x belongs. A wrong hint must not
                // disturb the order, and the iterator returned must point to x whether it was
                // added or already present.
                QCOMPARE(*set.insert(random.bounded(2) ? set.end() : set.begin(), x), x);
                model.insert(x);
                break;
            case 4:
            case 5:
                // Erasing by value returns the number removed: 1 for a member, 0 for anything
                // else.
                QCOMPARE(set.erase(x), model.erase(x));
                break;
            case 6: {
                const auto found = set.find(x);
                QCOMPARE(found != set.end(), model.count(x) == 1);
                // end() must not be passed to erase. This break leaves only the switch, so the
                // comparisons after it still run for this step.
                if (found == set.end())
                    break;
                const auto next = set.erase(found);
                const auto modelNext = model.erase(model.find(x));
                // The two iterators are first compared for being at the end, because dereferencing
                // an end iterator is undefined; only then are the members they point to compared.
                QCOMPARE(next == set.end(), modelNext == model.end());
                if (next != set.end())
                    QCOMPARE(*next, *modelNext);
                break;
            }
            case 7:
                // One draw in eight erases the full range. Of the remaining seven, one in eight
                // calls clear(), which makes 7 in 64, and the other 49 in 64 erase a part.
                if (random.bounded(8) == 0) {
                    set.erase(set.begin(), set.end());
                    model.clear();
                } else if (random.bounded(8) == 0) {
                    set.clear();
                    model.clear();
                } else {
                    // A part of the members, from the first not below one item to the first
                    // above another.
                    const Item y = any();
                    // Neither bound has to be a member, and both may be the same item. Sorting
                    // them keeps lower_bound(low) from lying behind upper_bound(high), which would
                    // make an invalid range.
                    const Item low = std::min(x, y), high = std::max(x, y);
                    // With members p < q < r, low = p and high = q, this erases p and q and
                    // returns the iterator to r.
                    const auto next = set.erase(set.lower_bound(low), set.upper_bound(high));
                    const auto modelNext = model.erase(model.lower_bound(low), model.upper_bound(high));
                    QCOMPARE(next == set.end(), modelNext == model.end());
                    if (next != set.end())
                        QCOMPARE(*next, *modelNext);
                }
                break;
            case 8: {
                ItemSet copy(set);
                QCOMPARE(copy, set);
                // The draws may repeat, so the target starts with one to three members, and
                // assignment has to replace both a single member and a larger set.
                ItemSet assigned{any(), any(), any()};
                assigned = set;
                QCOMPARE(assigned, set);
                ItemSet moved(std::move(copy));
                // The standard leaves its own moved-from containers valid but unspecified. ItemSet
                // has to be empty afterwards, with a size of 0 and begin() equal to end().
                QVERIFY(copy.empty());
                QCOMPARE(copy.size(), std::size_t(0));
                QVERIFY(copy.begin() == copy.end());
                QCOMPARE(moved, set);
                // The set gets its own members back after the round trip, so the model needs no
                // change.
                set = std::move(moved);
                QVERIFY(moved.empty());
                break;
            }
            case 9: {
                // After the first swap, set holds just x and other holds the former members; the
                // second swap restores both. The model is therefore left alone, even if set was
                // empty.
                ItemSet other{x};
                set.swap(other);
                QCOMPARE(set.size(), std::size_t(1));
                QCOMPARE(*set.begin(), x);
                set.swap(other);
                break;
            }
            }
            // These checks follow every step, whichever case ran, so a difference shows up at the
            // step that caused it.
            QCOMPARE(set.size(), model.size());
            QCOMPARE(set.empty(), model.empty());
            QVERIFY(std::equal(set.begin(), set.end(), model.begin(), model.end()));
            // Walking backwards starts by stepping back from end(), which has to work for a single
            // member as well as for a tree.
            QVERIFY(std::equal(set.rbegin(), set.rend(), model.rbegin(), model.rend()));
            for (const Item& probe : {x, any()}) {
                QCOMPARE(set.contains(probe), model.count(probe) == 1);
                QCOMPARE(set.count(probe), model.count(probe));
                // For a member, lower_bound points to it and upper_bound to the one after. For any
                // other item both point to the next greater member, or to end().
                const auto lower = set.lower_bound(probe);
                const auto modelLower = model.lower_bound(probe);
                QCOMPARE(lower == set.end(), modelLower == model.end());
                if (lower != set.end())
                    QCOMPARE(*lower, *modelLower);
                const auto upper = set.upper_bound(probe);
                const auto modelUpper = model.upper_bound(probe);
                QCOMPARE(upper == set.end(), modelUpper == model.end());
                if (upper != set.end())
                    QCOMPARE(*upper, *modelUpper);
            }
        }
    }

    // Every way of naming nothing: connected finds no member, notConnected keeps them all.
    void filtersOnNothing_data() {
        // Selects the branch of the switch in filtersOnNothing; 3 is handled by its default
        // branch.
        QTest::addColumn<int>("form");
        QTest::newRow("empty set") << 0;
        QTest::newRow("null item") << 1;
        QTest::newRow("missing value") << 2;
        QTest::newRow("type without items") << 3;
    }
    void filtersOnNothing() {
        QFETCH(int, form);
        Item a1 = a("a1"), a2 = a("a2");
        // a1 has a partner, so a filter that ignored its empty argument and accepted any partner
        // would wrongly find a1.
        a1.connect(b("b1"));
        const ItemSet set{a1, a2};
        ItemSet joined, notJoined;
        switch (form) {
        case 0:
            joined = set.connected(ItemSet());
            notJoined = set.notConnected(ItemSet());
            break;
        case 1:
            joined = set.connected(Item());
            notJoined = set.notConnected(Item());
            break;
        case 2:
            joined = set.connected("set_b", "missing");
            notJoined = set.notConnected("set_b", "missing");
            // The filters by value never create what they look for.
            QVERIFY(d.type("set_b")->hasItem("missing").isNull());
            break;
        default:
            // set_a has no relation to this type, yet the filters simply find nothing, whereas
            // items("set_unrelated") throws in partnerQueries.
            joined = set.connected("set_unrelated");
            notJoined = set.notConnected("set_unrelated");
        }
        QVERIFY(joined.empty());
        QCOMPARE(notJoined, set);
    }

    void filters() {
        Item a1 = a("a1"), a2 = a("a2"), a3 = a("a3");
        Item b1 = b("b1"), b2 = b("b2"), b3 = b("b3");
        a1.connect(b1);
        a2.connect(b2);
        a2.connect(b3);
        // a1 has the partner b1, a2 has b2 and b3, and a3 has none, so a3 turns up in every
        // notConnected result below.
        const ItemSet set{a1, a2, a3};
        QCOMPARE(set.connected(b1), ItemSet{a1});
        QCOMPARE(set.notConnected(b1), (ItemSet{a2, a3}));
        QCOMPARE(set.connected("set_b", "b3"), ItemSet{a2});
        QCOMPARE(set.notConnected("set_b", "b3"), (ItemSet{a1, a3}));
        QCOMPARE(set.connected("set_b"), (ItemSet{a1, a2}));
        QCOMPARE(set.notConnected("set_b"), ItemSet{a3});
        // Either side may be the smaller one; the answer is always members of this set.
        QCOMPARE(set.connected(ItemSet{b2}), ItemSet{a2});
        // The argument has four items against three members, and b4 has no partners, so it adds
        // nothing.
        QCOMPARE(set.connected(ItemSet{b1, b2, b3, b("b4")}), (ItemSet{a1, a2}));
        QCOMPARE((ItemSet{b1, b2, b3}).connected(set), (ItemSet{b1, b2, b3}));
        QCOMPARE((ItemSet{b1}).connected(set), ItemSet{b1});
        // a2 is connected to both items but drops out just once; one match is enough to exclude a
        // member.
        QCOMPARE(set.notConnected(ItemSet{b2, b3}), (ItemSet{a1, a3}));
        // Members of both sets count through their partners only.
        QCOMPARE((ItemSet{a1, b1}).connected(ItemSet{a1, b1}), (ItemSet{a1, b1}));
    }

    void partnerQueries() {
        Item a1 = a("a1"), a2 = a("a2");
        Item b1 = b("b1"), b2 = b("b2");
        a1.connect(b1);
        a2.connect(b1);
        a2.connect(b2);
        const ItemSet set{a1, a2};
        QCOMPARE(set.items("set_b"), (ItemSet{b1, b2}));
        // Counts connections, not distinct partners: a1 has one and a2 has two, which makes 3,
        // while items() above merges the shared b1 and returns two.
        QCOMPARE(set.itemCount("set_b"), quint64(3));
        QCOMPARE(a2.items("set_b"), (ItemSet{b1, b2}));
        QCOMPARE(a2.itemCount("set_b"), quint64(2));
        // A related type without partners gives an empty set; an unrelated one throws, as the
        // checks below show.
        QVERIFY(a1.items("set_key").empty());

        // A null item answers with nothing instead of throwing.
        QVERIFY(Item().items("set_b").empty());
        QCOMPARE(Item().itemCount("set_b"), quint64(0));
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { a1.items("set_unrelated"); }));
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { set.items("set_unrelated"); }));
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { set.itemCount("set_unrelated"); }));
        // set_b and set_key are both related to set_a, but a relation does not carry over through
        // a third type.
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { b1.items("set_key"); }));
    }

    void gAndI() {
        Item a1 = a("a1"), a2 = a("a2");
        QCOMPARE(g("set_a"), (ItemSet{a1, a2}));
        QCOMPARE(i("set_a", "a2"), ItemSet{a2});
        QVERIFY(i("set_a", "a3").empty());
        // i never creates, even on a type that creates on lookup.
        QVERIFY(i("set_auto", "fresh").empty());
        // Read after the lookup, so an item created on the way would show up as a count of 1.
        QCOMPARE(d.type("set_auto")->itemCount(), quint64(0));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([] { g("set_nope"); }));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([] { i("set_nope", "x"); }));
    }

    void itemSubset() {
        Item a1 = a("a1"), a2 = a("a2"), a3 = a("a3");
        Item b1 = b("b1"), b2 = b("b2"), b3 = b("b3");
        for (Item member : {a1, a2})
            for (Item partner : {b1, b2})
                member.connect(partner);
        // Only a1 has b3. The subset keeps partners common to all members, so {b1, b2, b3} and
        // {b1, b2} leave b1 and b2.
        a1.connect(b3);
        QCOMPARE(d.itemSubset(ItemSet{a1, a2}, "set_b"), (ItemSet{b1, b2}));
        QCOMPARE(d.items(a1, a2, "set_b"), (ItemSet{b1, b2}));
        QCOMPARE(d.item(a1, a2, "set_b"), (ItemSet{b1, b2}).item());
        // One member without a partner of that type empties the answer.
        QVERIFY(d.itemSubset(ItemSet{a1, a2, a3}, "set_b").empty());
        QVERIFY(d.item(ItemSet{a1, a2, a3}, "set_b").isNull());
    }

    // Each row lists the sort keys; "-" is a member without a key partner. The expected order is
    // given in groups separated by "|": members of one group tie and must keep set order.
    void sorts_data() {
        // "numeric", "alpha" or "alphaCase"; the lambda in sorts turns it into a method and a case
        // flag.
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("byPartner");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        const QStringList mixed{"10", "9", "abc"};
        // By number 9 comes before 10, and "abc", which is no number, before both. In the
        // alphabetic row "10" precedes "9" because the character 1 sorts before 9.
        QTest::newRow("numeric") << "numeric" << false << mixed << "abc|9|10";
        QTest::newRow("alphabetic") << "alpha" << false << mixed << "10|9|abc";
        // "07" and "7" have the same numeric value and tie. -9000000000 does not fit 32 bits and
        // must still sort below 5.
        QTest::newRow("numeric signed and equal")
            << "numeric" << false << QStringList{"07", "7", "-9000000000", "5"} << "-9000000000|5|07,7";
        QTest::newRow("case folded ties")
            << "alpha" << false << QStringList{"Bob", "bob", "alice"} << "alice|Bob,bob";
        // With case respected, "Bob" comes before "alice", since capital letters have lower
        // character codes than small ones.
        QTest::newRow("case sensitive")
            << "alphaCase" << false << QStringList{"Bob", "bob", "alice"} << "Bob|alice|bob";
        // Members without a key partner are left out of the result, not put at one end: five
        // members give three entries.
        QTest::newRow("numeric by partner")
            << "numeric" << true << QStringList{"10", "-", "9", "abc", "-"} << "abc|9|10";
        QTest::newRow("alphabetic by partner")
            << "alpha" << true << QStringList{"10", "-", "9", "abc"} << "10|9|abc";
        QTest::newRow("by partner shared key")
            << "numeric" << true << QStringList{"3", "3", "-", "1"} << "1|3";
    }
    void sorts() {
        QFETCH(QString, sort);
        QFETCH(bool, byPartner);
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);

        // The key text of every member that has one.
        QMap<Item, QString> keyOf;
        ItemSet set;
        for (int n = 0; n < keys.size(); ++n) {
            if (!byPartner) {
                // In the rows without partners the key text is the member's own value. In the
                // others the value is the row index, and the text belongs to the set_key partner.
                Item member = a(keys[n].toUtf8().constData());
                set.insert(member);
                keyOf[member] = keys[n];
                continue;
            }
            Item member = a(QByteArray::number(n).constData());
            set.insert(member);
            if (keys[n] != "-") {
                member.connect(key(keys[n].toUtf8().constData()));
                keyOf[member] = keys[n];
            }
        }
        QList<Item> ascending;
        // Walks the whole set once per group, so tied members are appended in set order, not in
        // the order the row lists them. For "alice|Bob,bob", alice comes first, then Bob and bob
        // as the set iterates them.
        for (const QString& group : expected.split('|')) {
            const QStringList tied = group.split(',');
            for (const Item& member : set)
                if (keyOf.contains(member) && tied.contains(keyOf[member]))
                    ascending << member;
        }
        // Descending is the exact mirror of ascending, ties included: tied members appear there in
        // reverse set order.
        QList<Item> descending(ascending);
        std::reverse(descending.begin(), descending.end());

        auto run = [&](bool i_ascending) {
            if (sort == "numeric")
                return byPartner ? set.sortNumericBy("set_key", i_ascending) : set.sortNumeric(i_ascending);
            const bool caseSensitive = sort == "alphaCase";
            return byPartner ? set.sortAlphabeticBy("set_key", i_ascending, caseSensitive)
                             : set.sortAlphabetic(i_ascending, caseSensitive);
        };
        QCOMPARE(values(run(true)), values(ascending));
        QCOMPARE(run(true), ascending);
        QCOMPARE(run(false), descending);
    }

    // A removal handler that removes a member the set-wide removal has yet to reach.
    void removeSkipsMembersRemovedMeanwhile() {
        ItemSet set{a("r1"), a("r2"), a("r3"), a("r4")};
        // The greatest member, which a front-to-back removal reaches last.
        Item last = *set.rbegin();
        Item partner = b("kept");
        for (Item member : set)
            member.connect(partner);
        RemovalWatcher watcher;
        watcher.onRemoved = [&](Item i_item) {
            // The first test stops the handler from removing last again while last itself is being
            // removed; the second stops the handlers of later members from repeating it.
            if (i_item != last && !last.body()->removed)
                last.remove();
        };
        d.type("set_a")->itemRemoved.addHandler(
            new EventHandler<RemovalWatcher, Item>(&watcher, &RemovalWatcher::handleRemoved));
        set.remove();
        // The count is needed beside the set of texts: a member reported twice would vanish in the
        // QSet but raise the size above 4.
        QCOMPARE(watcher.removed.size(), 4);
        QCOMPARE(QSet<QString>(watcher.removed.begin(), watcher.removed.end()),
                 (QSet<QString>{"r1", "r2", "r3", "r4"}));
        QCOMPARE(d.type("set_a")->itemCount(), quint64(0));
        // Removing never removes partners; it only parts them.
        QVERIFY(partner.isDisconnectedFromAll());
    }

    void disconnectByType() {
        Item a1 = a("a1"), a2 = a("a2");
        Item b1 = b("b1"), b2 = b("b2");
        a1.connect(b1);
        // A link to another type, which disconnecting by set_b must leave in place.
        a1.connect(key("k"));
        a2.connect(b1);
        a2.connect(b2);
        ItemSet set{a1, a2};
        set.disconnect("set_b");
        QCOMPARE(set.itemCount("set_b"), quint64(0));
        // b1 had two members as partners and must have lost both links; disconnecting parts the
        // items without removing them.
        QVERIFY(b1.isDisconnectedFromAll());
        QVERIFY(b2.isDisconnectedFromAll());
        QVERIFY(a1.isConnected("set_key"));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { set.disconnect("set_nope"); }));
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestItemSet)
#include "tst_ItemSet.moc"
