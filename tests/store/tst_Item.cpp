// Values, types, relations, item creation and lookup, and the item accessors.

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/StoreExceptions.h"
#include "store/Type.h"
#include "support/StoreEventRecorder.h"
#include "support/ThrowsPointer.h"

#include <QDateTime>
#include <QtTest>

#include <climits>
#include <memory>
#include <vector>

// Lets a Value be held in a QVariant, which the data columns and QFETCH in valueText need.
Q_DECLARE_METATYPE(Value)

class TestItem : public QObject {
    Q_OBJECT

private:
    // Makes the types each test uses. A type name can be registered only once, and Qt Test runs
    // cleanup after every data row, so accessors() can make its type again for each row.
    ScopedStoreTypes m_types;

private slots:
    void cleanup() { m_types.clear(); }

    // Each row pairs a constructor argument with the exact bytes the Value must hold. Numbers and
    // addresses are kept as decimal text, and the extreme values show that no width or sign is
    // lost on the way.
    void valueText_data() {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("C string") << Value("abc") << QByteArray("abc");
        QTest::newRow("std::string keeps NUL") << Value(std::string("a\0b", 3)) << QByteArray("a\0b", 3);
        // The length of 4 covers the NUL and the c, but a QString is kept only up to its first
        // NUL. A std::string, as in the row above, keeps all its bytes.
        QTest::newRow("QString cut at NUL") << Value(QString::fromUtf16(u"ab\0c", 4)) << QByteArray("ab");
        QTest::newRow("QString as UTF-8")
            << Value(QString::fromUtf8("\xc3\xa9t\xc3\xa9")) << QByteArray("\xc3\xa9t\xc3\xa9");
        QTest::newRow("int -5") << Value(-5) << QByteArray("-5");
        QTest::newRow("int min") << Value(INT_MIN) << QByteArray("-2147483648");
        QTest::newRow("unsigned max") << Value(4294967295u) << QByteArray("4294967295");
        QTest::newRow("long long -9000000000") << Value(-9000000000LL) << QByteArray("-9000000000");
        QTest::newRow("unsigned long long max")
            << Value(18446744073709551615ULL) << QByteArray("18446744073709551615");
        // 0x1234 is 4096 + 512 + 48 + 4 = 4660.
        QTest::newRow("pointer") << Value(reinterpret_cast<int*>(0x1234)) << QByteArray("4660");
        // An address cut to its low 32 bits, 0x12345678, would give 305419896 instead.
        QTest::newRow("pointer above 32 bits")
            << Value(reinterpret_cast<QObject*>(std::uintptr_t(0x7fff12345678ULL)))
            << QByteArray("140733498807928");
        QTest::newRow("empty") << Value("") << QByteArray();
    }
    void valueText() {
        QFETCH(Value, value);
        QFETCH(QByteArray, bytes);
        // Compared as byte arrays with their lengths, so bytes after a NUL count too.
        QCOMPARE(QByteArray::fromStdString(value.bytes()), bytes);
    }

    // Items made without a value are numbered by the type. The numbering steps over the "4" that
    // was given by hand, and the removed "5" is not handed out again, so the next is "6". The
    // items left are 1, 2, 3, 4 and 6, hence a count of 5.
    void automaticValues() {
        Type* type = m_types.make("auto_values", 0);
        QCOMPARE(type->newItem().asStdString(), std::string("1"));
        QCOMPARE(type->newItem().asStdString(), std::string("2"));
        QCOMPARE(type->newItem().asStdString(), std::string("3"));
        type->newItem(Value("4"));
        Item five = type->newItem();
        QCOMPARE(five.asStdString(), std::string("5"));
        five.remove();
        QCOMPARE(type->newItem().asStdString(), std::string("6"));
        QCOMPARE(type->itemCount(), quint64(5));
    }

    // newItem returns the existing item when the value is already there, and raises no event then.
    // Values match by their bytes, so a C string and a std::string holding "x" find the same item.
    void findOrCreate() {
        Type* type = m_types.make("find_or_create", 0);
        StoreEventRecorder recorder;
        recorder.watchType(type);
        Item made = type->newItem(Value("x"));
        QCOMPARE(recorder.take(), QStringList({"Type.itemAdded x", "Data.itemAdded x"}));
        QCOMPARE(type->newItem(Value("x")), made);
        QCOMPARE(type->newItem(Value(std::string("x"))), made);
        QVERIFY(recorder.lines.isEmpty());
        QCOMPARE(type->itemCount(), quint64(1));
    }

    void itemFindableDuringItsCreationEvents() {
        Type* type = m_types.make("created_seen", 0);
        // Both flags start false, so the test also fails if the handler is not called at all.
        struct Watcher : DataHandler {
            Type* type = nullptr;
            bool findable = false;
            bool unjoined = false;
            void onAdded(Item i_item) {
                // A handler may look the new item up by value at once, but can't expect any
                // partners yet, because joins are made after the creation events.
                findable = type->hasItem(Value("v")) == i_item;
                unjoined = i_item.isDisconnectedFromAll();
            }
        } watcher;
        watcher.type = type;
        type->itemAdded.addHandler(new EventHandler<Watcher, Item>(&watcher, &Watcher::onAdded));
        type->newItem(Value("v"));
        QVERIFY(watcher.findable);
        QVERIFY(watcher.unjoined);
    }

    // Empty text is a value like any other. The item it names is not null, can be found from each
    // kind of empty string, and can be joined to others.
    void emptyValue() {
        Type* type = m_types.make("empty_value", 0);
        Type* other = m_types.make("empty_value_other", 0);
        type->relateToType(other, Many, Many);
        Item empty = type->newItem(Value(""));
        QVERIFY(empty.isNotNull());
        QCOMPARE(type->hasItem(Value(std::string())), empty);
        QCOMPARE(type->newItem(Value(QString())), empty);
        Item partner = other->newItem(Value("p"));
        empty.connect(partner);
        QVERIFY(partner.isConnected(empty));
        QCOMPARE(partner.hasItem("empty_value"), empty);
        QCOMPARE(empty.asString(), QString());
    }

    // The item method, the Item constructor and the index operator find an item by value. A miss
    // creates it only if the type was made with auto-create on; otherwise the result is a null
    // item and the count stays 0.
    void itemAndAutoCreate() {
        Type* plain = m_types.make("plain_type", 0, false);
        Type* automatic = m_types.make("automatic_type", 0, true);
        QVERIFY(plain->item(Value("missing")).isNull());
        QVERIFY(Item("plain_type", Value("missing")).isNull());
        QVERIFY((*plain)[Value("missing")].isNull());
        QCOMPARE(plain->itemCount(), quint64(0));

        Item made = automatic->item(Value("made"));
        QVERIFY(made.isNotNull());
        QCOMPARE(Item("automatic_type", Value("made")), made);
        QCOMPARE(Item("automatic_type", Value("other")).asStdString(), std::string("other"));
        // Only "made" and "other" exist: looking up "made" a second time added nothing.
        QCOMPARE(automatic->itemCount(), quint64(2));

        // A missing value gives a null item, but a missing type is an error and throws.
        QVERIFY(ThrowsPointer<TypeNotFoundException>([] { Item("no_such_type", Value("v")); }));
    }

    // The type has auto-create on, so the empty result and the count of 0 show that i() only
    // searches. Use it where a lookup must not leave a new item behind.
    void iNeverCreates() {
        Type* users = m_types.make("i_users", 0, true);
        QVERIFY(i("i_users", Value("nobody")).empty());
        QCOMPARE(users->itemCount(), quint64(0));
        Item someone = users->item(Value("someone"));
        const ItemSet found = i("i_users", Value("someone"));
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found.item(), someone);
        QCOMPARE(g("i_users").size(), std::size_t(1));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([] { i("no_such_type", Value("v")); }));
    }

    // In an empty type globalItem makes an item with the first automatic value, and later calls
    // return that same item. If the type already holds an item, as with "only", that one is
    // returned and none is made.
    void globalItem() {
        Type* type = m_types.make("global_item", 0);
        Item first = type->globalItem();
        QCOMPARE(first.asStdString(), std::string("1"));
        QCOMPARE(type->globalItem(), first);
        QCOMPARE(type->itemCount(), quint64(1));

        Type* held = m_types.make("global_item_held", 0);
        Item only = held->newItem(Value("only"));
        QCOMPARE(held->globalItem(), only);
    }

    void registry() {
        StoreEventRecorder recorder;
        Type* type = m_types.make("registry_type", 1, true);
        QCOMPARE(recorder.take(), QStringList({"Data.typeAdded registry_type"}));
        QCOMPARE(type->name(), std::string("registry_type"));
        QCOMPARE(type->primacy(), 1);
        QVERIFY(type->autoCreate());
        QCOMPARE(d.type("registry_type"), type);
        QCOMPARE(d["registry_type"], type);
        QCOMPARE(d.hasType("registry_type"), type);
        QVERIFY(d.hasType("registry_missing") == nullptr);
        // Asking for an unknown type throws and must not leave a null entry under that name, as
        // indexing a std::map would. The hasType call that follows checks this.
        QVERIFY(ThrowsPointer<TypeNotFoundException>([] { d["registry_missing"]; }));
        QVERIFY(d.hasType("registry_missing") == nullptr);
        QVERIFY(ThrowsPointer<TypeAlreadyExistsException>([] { d.newType("registry_type", 0, false); }));
        // The refused second registration asked for primacy 0; the first type must keep its 1.
        QCOMPARE(d.type("registry_type")->primacy(), 1);
        QVERIFY(recorder.lines.isEmpty());

        // The stale entry shows that types() replaces what the map held instead of adding to it.
        std::map<std::string, Type*> copy{{"stale", nullptr}};
        d.types(copy);
        QVERIFY(!copy.count("stale"));
        QCOMPARE(copy.at("registry_type"), type);
    }

    void relations() {
        Type* a = m_types.make("rel_a", 0);
        Type* b = m_types.make("rel_b", 0);
        Type* c = m_types.make("rel_c", 0);
        StoreEventRecorder recorder;
        a->relateToType(b, Many, One);
        QCOMPARE(recorder.take(), QStringList({"Data.typeRelated rel_a->rel_b Many/One"}));
        // A pair can be related once, whichever end asks and whatever the kinds, and a refused
        // call raises no event.
        QVERIFY(ThrowsPointer<AlreadyRelatedException>([&] { a->relateToType(b, Many, Many); }));
        QVERIFY(ThrowsPointer<AlreadyRelatedException>([&] { b->relateToType("rel_a", Many, Many); }));
        QVERIFY(recorder.lines.isEmpty());

        QCOMPARE(a->relation(b), RelationInfo(Many, One));
        // One call sets both ends: a sees Many/One and b sees the same relation reversed,
        // One/Many.
        QCOMPARE(b->relation(a), RelationInfo(One, Many));
        QCOMPARE(b->relation(a), a->relation(b).reverse());
        QVERIFY(a->isRelated(b) && b->isRelated(a));
        QVERIFY(!a->isRelated(c));
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { a->relation(c); }));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { a->relateToType("rel_missing", Many, Many); }));

        // Seeded with c, which b is not related to; a size of 1 afterwards means the old entry was
        // dropped.
        std::map<Type*, RelationInfo> related{{c, RelationInfo()}};
        b->relatedTypes(related);
        QCOMPARE(related.size(), std::size_t(1));
        QCOMPARE(related.at(a), RelationInfo(One, Many));

        // Joining unrelated items throws before anything changes.
        Item ai = a->newItem(Value("a"));
        Item ci = c->newItem(Value("c"));
        recorder.take();
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { ai.connect(ci); }));
        // The check has to come before the creation. Otherwise a stray item would stay in rel_c
        // and its count would be 2.
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { ai.newItem("rel_c"); }));
        QVERIFY(ai.isDisconnectedFromAll() && ci.isDisconnectedFromAll());
        QCOMPARE(c->itemCount(), quint64(1));
        QVERIFY(recorder.lines.isEmpty());
    }

    void unrelate() {
        Type* a = m_types.make("unrel_a", 0);
        Type* b = m_types.make("unrel_b", 0);
        Type* c = m_types.make("unrel_c", 0);
        a->relateToType(b, Many, Many);
        a->relateToType(c, Many, Many);
        Item a1 = a->newItem(Value("a1"));
        Item b1 = b->newItem(Value("b1"));
        Item c1 = c->newItem(Value("c1"));
        a1.connect(b1);
        a1.connect(c1);
        StoreEventRecorder recorder;
        // Joins between the two types are broken first, each with its own event, and only then is
        // the relation's end announced. The join from a1 to c1 belongs to another relation and
        // must remain.
        a->unrelateType(b);
        QCOMPARE(recorder.take(),
                 QStringList({"Data.disconnected a1->b1", "Data.typeUnrelated unrel_a->unrel_b"}));
        QVERIFY(!a->isRelated(b) && !b->isRelated(a));
        QVERIFY(b1.isDisconnectedFromAll());
        QVERIFY(a1.isConnected(c1));
        // Unrelating an unrelated pair changes nothing but is still announced.
        a->unrelateType(b);
        QCOMPARE(recorder.take(), QStringList({"Data.typeUnrelated unrel_a->unrel_b"}));
    }

    // The whole text must be a number that fits the type asked for; otherwise the accessor gives
    // 0. The same text can therefore read as 0 through one accessor and correctly through another.
    void accessors_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<uint>("asUInt");
        QTest::addColumn<qlonglong>("asInt64");
        QTest::addColumn<qulonglong>("asUInt64");
        QTest::newRow("42") << QByteArray("42") << 42 << 42u << 42LL << 42ULL;
        QTest::newRow("letters") << QByteArray("abc") << 0 << 0u << 0LL << 0ULL;
        // Leading digits are not enough: the result is 0, not 12.
        QTest::newRow("digits then letters") << QByteArray("12ab") << 0 << 0u << 0LL << 0ULL;
        // The unsigned readings give 0 and do not wrap round to the largest value.
        QTest::newRow("-1") << QByteArray("-1") << -1 << 0u << -1LL << 0ULL;
        QTest::newRow("empty") << QByteArray() << 0 << 0u << 0LL << 0ULL;
        QTest::newRow("2^32") << QByteArray("4294967296") << 0 << 0u << 4294967296LL << 4294967296ULL;
        // One more than the largest signed 64-bit number, so only the unsigned 64-bit reading
        // succeeds.
        QTest::newRow("2^63") << QByteArray("9223372036854775808") << 0 << 0u << 0LL
                              << 9223372036854775808ULL;
        // Cutting this number to 32 bits would leave -410065408, so the 0 proves a range check.
        // The 2^32 row can't show that, as its low 32 bits are all zero.
        QTest::newRow("-9000000000") << QByteArray("-9000000000") << 0 << 0u << -9000000000LL << 0ULL;
    }
    void accessors() {
        QFETCH(QByteArray, text);
        QFETCH(int, asInt);
        QFETCH(uint, asUInt);
        QFETCH(qlonglong, asInt64);
        QFETCH(qulonglong, asUInt64);
        Type* type = m_types.make("accessors", 0);
        const Item item = type->newItem(Value(text.toStdString()));
        QCOMPARE(item.asInt(), asInt);
        QCOMPARE(item.asUInt(), asUInt);
        QCOMPARE(item.asInt64(), asInt64);
        QCOMPARE(item.asUInt64(), asUInt64);
        QCOMPARE(QByteArray::fromStdString(item.asStdString()), text);
        // Same reading as the toolkit's own.
        QCOMPARE(item.asInt(), QString::fromLatin1(text).toInt());
        QCOMPARE(item.asUInt64(), QString::fromLatin1(text).toULongLong());
    }

    // Every accessor works on a null item and gives the zero, empty or invalid result of its kind.
    // The caller can't tell such a result from a stored 0 or empty text without asking isNull.
    void nullItemAccessors() {
        const Item null;
        QVERIFY(null.isNull() && !null.isNotNull());
        QCOMPARE(null.asInt(), 0);
        QCOMPARE(null.asUInt(), 0u);
        QCOMPARE(null.asInt64(), 0LL);
        QCOMPARE(null.asUInt64(), 0ULL);
        QCOMPARE(null.asString(), QString());
        QCOMPARE(null.asStdString(), std::string());
        QVERIFY(!null.asDateTime().isValid());
        QVERIFY(null.asPtr<QObject>() == nullptr);
    }

    void textAndDate() {
        Type* type = m_types.make("text_date", 0);
        // The literal is split because the e is a hex digit and would otherwise be read as part of
        // the \x9f escape.
        const QString text = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                               "e");
        QCOMPARE(type->newItem(Value(text)).asString(), text);
        // Whole seconds are used because the text date format carries no milliseconds, so the time
        // comes back equal.
        const QDateTime when(QDate(2015, 6, 25), QTime(13, 45, 10));
        const Item stamp = type->newItem(Value(when.toString(Qt::TextDate)));
        QCOMPARE(stamp.asDateTime(), when);
        QVERIFY(!type->newItem(Value("not a date")).asDateTime().isValid());
    }

    void pointerRoundTrip() {
        Type* type = m_types.make("pointers", 0);
        // (A char* is text, not an address.) Small and large heap blocks: the large ones are mapped far above
        // 4 GiB on 64-bit systems.
        std::vector<std::unique_ptr<QObject>> objects;
        // 4 << 20 is 4194304 bytes, or 4 MiB.
        struct Block {
            char bytes[4 << 20];
        };
        std::vector<std::unique_ptr<Block>> blocks;
        for (int n = 0; n < 4; ++n)
            objects.emplace_back(new QObject);
        for (int n = 0; n < 2; ++n)
            blocks.emplace_back(new Block);
        bool above32Bits = false;
        for (const auto& object : objects) {
            // The address is stored as decimal text, and asPtr must turn it back into the same
            // pointer. Looking up by the same pointer must find the same item.
            const Item item = type->newItem(Value(object.get()));
            QCOMPARE(item.asPtr<QObject>(), object.get());
            QCOMPARE(type->hasItem(Value(object.get())), item);
            above32Bits |= reinterpret_cast<std::uintptr_t>(object.get()) > 0xffffffffu;
        }
        for (const auto& block : blocks) {
            const Item item = type->newItem(Value(block.get()));
            QCOMPARE(item.asPtr<Block>(), block.get());
            above32Bits |= reinterpret_cast<std::uintptr_t>(block.get()) > 0xffffffffu;
        }
        if (sizeof(void*) == 8)
            QVERIFY(above32Bits); // else the test would not show the pointer-width read
    }

    void connectionQueries() {
        Type* owner = m_types.make("q_owner", 0);
        Type* flag = m_types.make("q_flag", 2);
        Type* loose = m_types.make("q_loose", 0);
        owner->relateToType(flag, Many, One);
        owner->relateToType(loose, Many, Many);
        Item o = owner->newItem(Value("o"));
        Item f = flag->newItem(Value("f"));
        const Item null;
        // With a type that exists, a null item answers that it has no partners: null, false, an
        // empty set or 0. An unknown type name still throws, even when asked of a null item.
        QVERIFY(null.hasItem("q_flag").isNull());
        QVERIFY(!null.isConnected("q_flag"));
        QVERIFY(!null.isConnected(flag));
        QVERIFY(!null.isConnected(f) && !f.isConnected(null));
        QVERIFY(null.items("q_flag").empty());
        QCOMPARE(null.itemCount("q_flag"), quint64(0));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { null.hasItem("q_missing"); }));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { o.isConnected("q_missing"); }));

        QVERIFY(o.hasItem("q_flag").isNull());
        QVERIFY(o.isDisconnectedFromAll());
        QCOMPARE(o.connect(f), f);
        QCOMPARE(o.hasItem("q_flag"), f);
        // A partner is already joined, so ensureItem returns it and makes no other.
        QCOMPARE(o.ensureItem("q_flag"), f);
        QCOMPARE(f.hasItem("q_owner"), o);
        QVERIFY(o.isConnected("q_flag") && o.isConnected(flag) && o.isConnected(f) && f.isConnected(o));
        QVERIFY(!o.isConnected("q_loose"));
        // The three-part form finds the owner by value and then goes to its partner in the named
        // type. If either step finds nothing the result is null, and the count below shows that
        // "nobody" was not created.
        QCOMPARE(Item("q_owner", Value("o"), "q_flag"), f);
        QVERIFY(Item("q_owner", Value("o"), "q_loose").isNull());
        QVERIFY(Item("q_owner", Value("nobody"), "q_flag").isNull());
        QCOMPARE(owner->itemCount(), quint64(1));

        for (int n = 0; n < 3; ++n)
            o.connect(loose->newItem());
        QCOMPARE(o.itemCount("q_loose"), quint64(3));
        QCOMPARE(o.items("q_loose"), loose->items());
        // One flag and three loose items make four joins. A type's count adds up the joins of its
        // items, so the owner type also has 4, while the three loose items have one each.
        QCOMPARE(o.body()->connectionCount(), std::size_t(4));
        QCOMPARE(owner->itemConnectionCount(), qint64(4));
        QCOMPARE(loose->itemConnectionCount(), qint64(3));
        std::map<Type*, ItemSet> connections;
        o.body()->connectedItems(connections);
        // Grouped by partner type: one entry for the flag and one for the loose items.
        QCOMPARE(connections.size(), std::size_t(2));
        QCOMPARE(connections.at(flag), ItemSet({f}));
        // Partner queries across unrelated types are programming errors.
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { f.items("q_loose"); }));
        QVERIFY(ThrowsPointer<NotRelatedException>([&] { f.itemCount("q_loose"); }));
    }

    void itemSubset() {
        Type* a = m_types.make("sub_a", 0);
        Type* b = m_types.make("sub_b", 0);
        a->relateToType(b, Many, Many);
        Item a1 = a->newItem(Value("a1")), a2 = a->newItem(Value("a2")), a3 = a->newItem(Value("a3"));
        Item b1 = b->newItem(Value("b1")), b2 = b->newItem(Value("b2")), b3 = b->newItem(Value("b3"));
        // a1 is joined to b1, b2 and b3, a2 to b2 and b3, and a3 to nothing. The partners a1 and
        // a2 share are therefore b2 and b3.
        a1 += b1;
        a1 += b2;
        a1 += b3;
        a2 += b2;
        a2 += b3;
        QCOMPARE(d.itemSubset(ItemSet{a1, a2}, "sub_b"), ItemSet({b2, b3}));
        QCOMPARE(d.items(a1, a2, "sub_b"), ItemSet({b2, b3}));
        // Compared with the set's own pick, so the test does not depend on which of the shared
        // partners is chosen.
        QCOMPARE(d.item(a1, a2, "sub_b"), ItemSet({b2, b3}).item());
        QCOMPARE(d.item(ItemSet{a1}, "sub_b"), ItemSet({b1, b2, b3}).item());
        // A partner must be joined to every item given, so adding a3, which has none, leaves
        // nothing.
        QVERIFY(d.itemSubset(ItemSet{a1, a2, a3}, "sub_b").empty());
        QVERIFY(d.item(a1, a3, "sub_b").isNull());
        // No items given means no partners, not all of them.
        QVERIFY(d.itemSubset(ItemSet(), "sub_b").empty());
        // Unlike itemSubset, items() on a set gathers the partners of any member, so b1 is
        // included though only a1 has it.
        QCOMPARE(d.items(ItemSet{a1, a2}, "sub_b"), ItemSet({b1, b2, b3}));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { d.itemSubset(ItemSet{a1}, "sub_missing"); }));
    }
};

QTEST_GUILESS_MAIN(TestItem)
#include "tst_Item.moc"
