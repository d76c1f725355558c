// Joining and parting items: the exact events and path checks, and the handler machinery.

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/StoreExceptions.h"
#include "store/Type.h"
#include "support/StoreEventRecorder.h"
#include "support/ThrowsPointer.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A subscriber whose handler runs a given action.
struct Subscriber : DataHandler {
    // The log belongs to the test and is shared by its subscribers; the name tells their lines
    // apart.
    explicit Subscriber(QStringList* ip_log, QString i_name) : log(ip_log), name(std::move(i_name)) {}
    // The line is logged before the action runs because the action may delete this subscriber;
    // after the action nothing of the object is used. The line holds the label of the called item,
    // for example "first s".
    void onConnected(ConnectionInfo i_info) {
        *log << name + " " + StoreEventRecorder::label(i_info.item);
        if (action)
            action();
    }
    void listen(Type* ip_type) {
        // The handler is bound to this subscriber, and no test takes it out again. The tests on
        // handlerCount() check that the event drops it by itself at a raising after the subscriber
        // is gone.
        ip_type->connected.addHandler(
            new EventHandler<Subscriber, ConnectionInfo>(this, &Subscriber::onConnected));
    }
    QStringList* log;
    QString name;
    std::function<void()> action;
};

} // namespace

// Works on three pairs of related types that cover the Many/One, One/Many and One/One cases.
// eventSequences() compares the exact lines raised by a join or a parting; the later tests delete,
// add or nest handlers while an event is being raised and check who is still called.
class TestConnections : public QObject {
    Q_OBJECT

private:
    // The plain pointers below refer to types made through this object. cleanup() clears it after
    // each test, and init() fills them anew.
    ScopedStoreTypes m_types;
    Type* m_setting = nullptr; // "global"-like: each setting joined to one value
    Type* m_value = nullptr;
    Type* m_owner = nullptr; // owner/part: a part belongs to one owner, an owner has many parts
    Type* m_part = nullptr;
    Type* m_left = nullptr; // one-to-one
    Type* m_right = nullptr;

private slots:
    void init() {
        m_setting = m_types.make("c_setting", 0);
        m_value = m_types.make("c_value", 2, true);
        // The first end applies to this type and the second to the partner: a value may be joined
        // to many settings, a setting to one value. Joining a setting to a second value therefore
        // parts the first.
        m_setting->relateToType(m_value, Many, One);
        m_owner = m_types.make("c_owner", 0);
        m_part = m_types.make("c_part", 1);
        m_owner->relateToType(m_part, One, Many);
        m_left = m_types.make("c_left", 0);
        m_right = m_types.make("c_right", 0);
        m_left->relateToType(m_right, One, One);
    }
    void cleanup() { m_types.clear(); }

    // One join or parting gives five lines: the type event with the called item first, the
    // store-wide event, the type event seen from the partner, then one path line for either side.
    // A replacement is five parting lines followed by five joining lines. %1, %2 and %3 stand for
    // items whose order is known only at run time.
    void eventSequences_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("join replaces the old partner on a One end") << "replace"
                                                                    << QStringList{"Type.disconnected s->yes",
                                                                                   "Data.disconnected s->yes",
                                                                                   "Type.disconnected yes->s",
                                                                                   "Path.parted s",
                                                                                   "Path.parted yes",
                                                                                   "Type.connected s->no",
                                                                                   "Data.connected s->no",
                                                                                   "Type.connected no->s",
                                                                                   "Path.joined s",
                                                                                   "Path.joined no"};
        // Here the One end that is full is p's, not that of o2, on which connect() is called. So
        // the parting names p first ("p->o1"), while the joining names o2 first.
        QTest::newRow("join replaces on the partner's One end, raised with the partner as called item")
            << "replace other side" << QStringList{"Type.disconnected p->o1", "Data.disconnected p->o1",
                                                   "Type.disconnected o1->p", "Path.parted p",
                                                   "Path.parted o1",          "Type.connected o2->p",
                                                   "Data.connected o2->p",    "Type.connected p->o2",
                                                   "Path.joined o2",          "Path.joined p"};
        QTest::newRow("joining joined items raises nothing") << "rejoin" << QStringList();
        // The five lines name s and no although these two were not joined; s stays joined to yes.
        QTest::newRow("parting unjoined items still raises the parting")
            << "part unjoined"
            << QStringList{"Type.disconnected s->no", "Data.disconnected s->no", "Type.disconnected no->s",
                           "Path.parted s", "Path.parted no"};
        QTest::newRow("part by type name, each partner in turn")
            << "part by type" << QStringList{"Type.disconnected o1->%1", "Data.disconnected o1->%1",
                                             "Type.disconnected %1->o1", "Path.parted o1",
                                             "Path.parted %1",           "Type.disconnected o1->%2",
                                             "Data.disconnected o1->%2", "Type.disconnected %2->o1",
                                             "Path.parted o1",           "Path.parted %2"};
        // The first two values are joined and parted again, the third is joined and stays: three
        // joins and two partings of five lines make 25.
        QTest::newRow("a set of three on a One end leaves the last")
            << "set on One end"
            << QStringList{"Type.connected s->%1",    "Data.connected s->%1",    "Type.connected %1->s",
                           "Path.joined s",           "Path.joined %1",          "Type.disconnected s->%1",
                           "Data.disconnected s->%1", "Type.disconnected %1->s", "Path.parted s",
                           "Path.parted %1",          "Type.connected s->%2",    "Data.connected s->%2",
                           "Type.connected %2->s",    "Path.joined s",           "Path.joined %2",
                           "Type.disconnected s->%2", "Data.disconnected s->%2", "Type.disconnected %2->s",
                           "Path.parted s",           "Path.parted %2",          "Type.connected s->%3",
                           "Data.connected s->%3",    "Type.connected %3->s",    "Path.joined s",
                           "Path.joined %3"};
        QTest::newRow("newItem(type) under Many/One joins the shared item")
            << "newItem Many/One"
            << QStringList{"Type.itemAdded 1", "Data.itemAdded 1", "Type.connected s->1",
                           "Data.connected s->1", "Type.connected 1->s", "Path.joined s", "Path.joined 1",
                           // the second setting gets the same shared item; the first keeps it
                           "Type.connected s2->1", "Data.connected s2->1", "Type.connected 1->s2",
                           "Path.joined s2", "Path.joined 1"};
        // The type is empty at the start, so the partners made get the values "1" and "2". Under
        // One/One the partner of l cannot be shared as in the row above, so l2 gets an item of its
        // own.
        QTest::newRow("newItem(type) under One/One makes one partner per item")
            << "newItem One/One"
            << QStringList{"Type.itemAdded 1",     "Data.itemAdded 1",     "Type.connected l->1",
                           "Data.connected l->1",  "Type.connected 1->l",  "Path.joined l",
                           "Path.joined 1",        "Type.itemAdded 2",     "Data.itemAdded 2",
                           "Type.connected l2->2", "Data.connected l2->2", "Type.connected 2->l2",
                           "Path.joined l2",       "Path.joined 2"};
        QTest::newRow("newItem(type) with otherEnd Many makes a new partner each call")
            << "newItem otherEnd Many"
            << QStringList{"Type.itemAdded 1",     "Data.itemAdded 1",     "Type.connected o1->1",
                           "Data.connected o1->1", "Type.connected 1->o1", "Path.joined o1",
                           "Path.joined 1",        "Type.itemAdded 2",     "Data.itemAdded 2",
                           "Type.connected o1->2", "Data.connected o1->2", "Type.connected 2->o1",
                           "Path.joined o1",       "Path.joined 2"};
    }
    // The recorder listens before any item is made. Each scenario prepares its items, calls take()
    // to drop the lines of that preparation, and then does the steps whose events are compared at
    // the end. Without that take() the preparation would show up in the result. Paths are watched
    // in both directions because the expected lists hold a path line for either side.
    void eventSequences() {
        QFETCH(QString, scenario);
        QFETCH(QStringList, expected);
        StoreEventRecorder recorder;
        for (Type* type : {m_setting, m_value, m_owner, m_part, m_left, m_right})
            recorder.watchType(type);
        recorder.watchPath("c_setting", "c_value");
        recorder.watchPath("c_value", "c_setting");
        recorder.watchPath("c_owner", "c_part");
        recorder.watchPath("c_part", "c_owner");
        recorder.watchPath("c_left", "c_right");
        recorder.watchPath("c_right", "c_left");

        Item s = m_setting->newItem(Value("s"));
        // Made only where used: newItem(type) depends on the value type being empty.
        Item yes, no;
        if (scenario == "replace" || scenario == "rejoin" || scenario == "part unjoined") {
            yes = m_value->newItem(Value("yes"));
            no = m_value->newItem(Value("no"));
        }
        Item o1 = m_owner->newItem(Value("o1"));
        Item o2 = m_owner->newItem(Value("o2"));
        Item p = m_part->newItem(Value("p"));
        QStringList placeholders;
        if (scenario == "replace") {
            s.connect(yes);
            recorder.take();
            s.connect(no);
            QCOMPARE(s.items("c_value"), ItemSet({no}));
            QVERIFY(yes.isDisconnectedFromAll());
        } else if (scenario == "replace other side") {
            o1.connect(p);
            recorder.take();
            o2.connect(p);
            QCOMPARE(p.items("c_owner"), ItemSet({o2}));
            QVERIFY(o1.isDisconnectedFromAll());
        } else if (scenario == "rejoin") {
            s.connect(yes);
            recorder.take();
            s.connect(yes);
            // The same join is tried from the other side and then through the set form of +=; none
            // of the three may raise anything.
            yes.connect(s);
            s += ItemSet{yes};
        } else if (scenario == "part unjoined") {
            s.connect(yes);
            recorder.take();
            s.disconnect(no);
            QVERIFY(s.isConnected(yes));
        } else if (scenario == "part by type") {
            const ItemSet parts{m_part->newItem(Value("x")), m_part->newItem(Value("y"))};
            // The labels are gathered in the set's own order, which is the order in which the
            // partings are expected below.
            for (const Item& part : parts) {
                o1.connect(part);
                placeholders << StoreEventRecorder::label(part);
            }
            recorder.take();
            o1.disconnect("c_part");
            QVERIFY(o1.isDisconnectedFromAll());
            o1.disconnect("c_part"); // none left: nothing at all
        } else if (scenario == "set on One end") {
            const ItemSet values{m_value->newItem(Value("v1")), m_value->newItem(Value("v2")),
                                 m_value->newItem(Value("v3"))};
            for (const Item& value : values)
                placeholders << StoreEventRecorder::label(value);
            recorder.take();
            s.connect(values);
            // The One end keeps the value joined last, which is the last one in the set's order.
            QCOMPARE(s.hasItem("c_value").asString(), placeholders.last());
            QCOMPARE(s.itemCount("c_value"), quint64(1));
        } else if (scenario == "newItem Many/One") {
            Item s2 = m_setting->newItem(Value("s2"));
            recorder.take();
            Item shared = s.newItem("c_value");
            QCOMPARE(shared.asStdString(), std::string("1"));
            QCOMPARE(s.newItem("c_value"), shared); // has one already: returned, nothing raised
            // s2 has no value yet and gets the shared item; s keeps it as well, since that end is
            // Many.
            QCOMPARE(s2.newItem("c_value"), shared);
            QCOMPARE(shared.itemCount("c_setting"), quint64(2));
        } else if (scenario == "newItem One/One") {
            Item l = m_left->newItem(Value("l"));
            Item l2 = m_left->newItem(Value("l2"));
            recorder.take();
            Item first = l.newItem("c_right");
            QCOMPARE(l.newItem("c_right"), first);
            Item second = l2.newItem("c_right");
            QVERIFY(second != first);
            QCOMPARE(first.hasItem("c_left"), l);
        } else if (scenario == "newItem otherEnd Many") {
            recorder.take();
            Item first = o1.newItem("c_part");
            Item second = o1.newItem("c_part");
            QVERIFY(first != second);
            QCOMPARE(o1.itemCount("c_part"), quint64(2));
        } else {
            QFAIL("unknown scenario");
        }
        // QStringLiteral("%%1").arg(1) gives "%1", as arg() replaces the "%1" part and leaves the
        // first percent sign. With the labels x and y, "Type.disconnected o1->%2" becomes
        // "Type.disconnected o1->y". Scenarios without placeholders pass through unchanged.
        for (QString& line : expected) {
            for (int n = 0; n < placeholders.size(); ++n)
                line.replace(QStringLiteral("%%1").arg(n + 1), placeholders[n]);
        }
        QCOMPARE(recorder.take(), expected);
    }

    void newItemWithoutSharedItemYet() {
        // The shared item is made on the first call only, also when the value type was empty.
        Item s = m_setting->newItem(Value("s"));
        QCOMPARE(m_value->itemCount(), quint64(0));
        Item made = s.newItem("c_value");
        QCOMPARE(m_value->itemCount(), quint64(1));
        QCOMPARE(m_value->globalItem(), made);
        // An unknown type name ends in a TypeNotFoundException for newItem() and disconnect()
        // alike.
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { s.newItem("c_missing"); }));
        QVERIFY(ThrowsPointer<TypeNotFoundException>([&] { s.disconnect("c_missing"); }));
    }

    void subscriberDestroyedInsideItsHandler() {
        QStringList log;
        auto* doomed = new Subscriber(&log, "doomed");
        doomed->listen(m_owner);
        // onConnected also serves the disconnected event here, so a call after the deletion would
        // show up as another "doomed o" in the log.
        m_owner->disconnected.addHandler(
            new EventHandler<Subscriber, ConnectionInfo>(doomed, &Subscriber::onConnected));
        doomed->action = [&] { delete doomed; };
        Subscriber survivor(&log, "survivor");
        survivor.listen(m_owner);
        QCOMPARE(m_owner->connected.handlerCount(), std::size_t(2));

        Item o = m_owner->newItem(Value("o"));
        o.connect(m_part->newItem(Value("a")));
        QCOMPARE(log.count("doomed o"), 1);
        QCOMPARE(log.count("survivor o"), 1);
        o.connect(m_part->newItem(Value("b"))); // the next raising purges it without calling it
        QCOMPARE(log.count("doomed o"), 1);
        QCOMPARE(log.count("survivor o"), 2);
        QCOMPARE(m_owner->connected.handlerCount(), std::size_t(1));
        // Its handler on the other event stays until that event is raised.
        QCOMPARE(m_owner->disconnected.handlerCount(), std::size_t(1));
        // An owner can have many parts, so the second join parted nothing and disconnected is
        // raised here for the first time. That raising drops the dead handler without calling it.
        o.disconnect("c_part");
        QCOMPARE(m_owner->disconnected.handlerCount(), std::size_t(0));
        QCOMPARE(log.count("doomed o"), 1);
    }

    void subscriberDestroysAnotherMidRaise() {
        QStringList log;
        Subscriber killer(&log, "killer");
        auto* victim = new Subscriber(&log, "victim");
        killer.listen(m_setting);
        victim->listen(m_setting);
        killer.action = [&] {
            delete victim; // once: null afterwards
            victim = nullptr;
        };
        Item s = m_setting->newItem(Value("s"));
        s.connect(m_value->newItem(Value("a")));
        // The victim ran only if its turn came before the killer's.
        const int victimRuns = log.count("victim s");
        QVERIFY(victimRuns == 0 || log.indexOf("victim s") < log.indexOf("killer s"));
        s.connect(m_value->newItem(Value("b")));
        // The count taken after the first join must not grow: the second raising finds the victim
        // gone. The killer runs again, and its delete then acts on a null pointer, which does
        // nothing.
        QCOMPARE(log.count("victim s"), victimRuns);
        QCOMPARE(log.count("killer s"), 2);
        QCOMPARE(m_setting->connected.handlerCount(), std::size_t(1));
    }

    void nestedRaisingPurgesHandlerOfOuterSnapshot() {
        // The outer raising still holds the victim in its snapshot when a nested raising of the
        // same event purges it; the outer one must skip it without touching freed memory.
        QStringList log;
        Subscriber nester(&log, "nester");
        auto* victim = new Subscriber(&log, "victim");
        nester.listen(m_setting);
        victim->listen(m_setting);
        Item s = m_setting->newItem(Value("s"));
        Item s2 = m_setting->newItem(Value("s2"));
        bool nested = false;
        nester.action = [&] {
            if (nested)
                return;
            // Set before the nested join: that join calls this action again, for s2, and without
            // the flag it would nest without end.
            nested = true;
            delete victim;
            victim = nullptr;
            s2.connect(m_value->newItem(Value("nested"))); // nested raising purges the victim
        };
        s.connect(m_value->newItem(Value("outer")));
        // The nester runs for s in the outer raising and for s2 in the nested one. Whether the
        // victim logged "victim s" first is left open; "victim s2" is ruled out because it was
        // deleted before that join.
        QCOMPARE(log.count("nester s"), 1);
        QCOMPARE(log.count("nester s2"), 1);
        QVERIFY(log.count("victim s2") == 0);
        QCOMPARE(m_setting->connected.handlerCount(), std::size_t(1));
    }

    void handlerAddedInsideHandlerRunsNextTime() {
        QStringList log;
        Subscriber first(&log, "first");
        Subscriber late(&log, "late");
        first.listen(m_setting);
        bool added = false;
        // The flag keeps the second raising from registering late again. After the first join the
        // log must hold just "first s": a handler added during a raising waits for the next one.
        first.action = [&] {
            if (!added)
                late.listen(m_setting);
            added = true;
        };
        Item s = m_setting->newItem(Value("s"));
        s.connect(m_value->newItem(Value("a")));
        QCOMPARE(log, QStringList({"first s"}));
        s.connect(m_value->newItem(Value("b")));
        QCOMPARE(log.count("late s"), 1);
        QCOMPARE(log.count("first s"), 2);
    }

    void handlersChangingTheStoreDuringAJoin() {
        // A handler of the replaced partner's parting removes the new partner: the join is
        // abandoned and no side keeps a record of it.
        struct Remover : DataHandler {
            Item target;
            void onDisconnected(ConnectionInfo) {
                // The target is taken out of the member before the removal, so the remover holds
                // no handle to the removed item afterwards.
                Item doomed = target;
                target = Item();
                doomed.remove();
            }
        } remover;
        m_part->disconnected.addHandler(
            new EventHandler<Remover, ConnectionInfo>(&remover, &Remover::onDisconnected));
        Item o1 = m_owner->newItem(Value("o1"));
        Item o2 = m_owner->newItem(Value("o2"));
        Item p = m_part->newItem(Value("p"));
        o1.connect(p);
        // Set after o1 and p are joined, just before the join under test. o2.connect(p) first
        // parts p from o1, that parting raises m_part's disconnected event, and the handler
        // removes o2 while its own connect() is still running. Afterwards p is joined to neither
        // owner.
        remover.target = o2;
        o2.connect(p); // p's One end: p is parted from o1 first, whose handler removes o2
        QVERIFY(m_owner->hasItem(Value("o2")).isNull());
        QVERIFY(p.isDisconnectedFromAll());
        QVERIFY(o1.isDisconnectedFromAll());
    }
};

// The tests need no window system, so main makes a QCoreApplication. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConnections)
#include "tst_Connections.moc"
