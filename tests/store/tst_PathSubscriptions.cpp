/*
 * Registers patterns of related types with a handler, then joins, parts or removes items and
 * compares the root values the handler was called with. The table test turns compact text into a
 * pattern, runs its setup before subscribing and its actions afterwards, so only the actions can
 * be recorded. Other tests build a Schema of their own types, because they count index entries and
 * must not see the subscriptions of other tests. The ps_ types of the table are made once and
 * emptied after each test or data row, while subscriptions can stay registered until exit.
 */
#include "store/Data.h"
#include "store/DataHandler.h"
#include "store/EventHandler.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "store/Type.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A subscriber that records the root value of every call.
class Subscriber : public DataHandler {
public:
    // Holds one entry per call, in call order, so a comparison checks the number of calls and
    // their order as well as the values.
    QStringList calls;
    // May be empty. It runs after the call has been recorded, so inside it calls.size() already
    // counts the current call.
    std::function<void(Item)> onCall;

    // The handler is bound to this object, and the pattern and handler are both handed to the
    // store. Destroying the subscriber ends the subscription, which
    // subscriberDestroyedDuringDispatch() relies on.
    void subscribe(PathNode* ip_root) {
        d.addPathEventHandler(ip_root, new EventHandler<Subscriber, Item>(this, &Subscriber::handle));
    }
    // Recording comes before onCall, since subscribedDuringDispatch() tells the first call from
    // later ones by the size of calls.
    void handle(Item i_root) {
        calls << i_root.asString();
        if (onCall)
            onCall(i_root);
    }
};

// A handler that reports its own deletion, to see when the store lets go of a subscription. The
// flag is shared: a subscription still registered is deleted only with the store, at exit.
class ProbeHandler : public EventHandlerBase<Item> {
public:
    // The flag is shared with the test, so the test can still read it after the handler is gone,
    // and the handler can still set it after the test has returned.
    ProbeHandler(std::function<void(Item)> i_call, std::shared_ptr<bool> i_deleted)
        : m_call(std::move(i_call)), m_deleted(std::move(i_deleted)) {}
    // Nothing else sets the flag, so a true value proves that the store has deleted the handler.
    ~ProbeHandler() override { *m_deleted = true; }
    void handle(Item i_root) override { m_call(i_root); }

private:
    std::function<void(Item)> m_call;
    std::shared_ptr<bool> m_deleted;
};

// Each call makes a separate flag that starts false, so two probes can be told apart by which flag
// turned true.
std::shared_ptr<bool> newFlag() {
    return std::make_shared<bool>(false);
}

// "type" or "type=value", the item found or made by that value.
Item itemOf(const QString& i_text) {
    // The first '=' splits the text: in "ps_user=alice" it is at index 7, giving the type
    // "ps_user" and the value "alice". Without an '=' the index is -1 and both left() and mid()
    // return the whole text, so the type's name serves as the value too.
    const int eq = i_text.indexOf('=');
    return d.type(i_text.left(eq).toStdString())->newItem(Value(i_text.mid(eq + 1)));
}

// Patterns in a compact form: type[=value][:kind][(child,child...)]; the root has no kind.
class PatternParser {
public:
    // One parser reads one pattern: the position is not reset, so a second parse() would start
    // where the first one ended.
    explicit PatternParser(const QString& i_text) : m_text(i_text) {}
    PathNode* parse() { return node(nullptr); }

private:
    // Recursive descent: reads one node with its optional value and kind, then calls itself for
    // the children. A child attaches itself through the parent given to its constructor, so the
    // returned pointer matters just for the root. In "ps_user(ps_room_operators:0(ps_room=r1:0))"
    // the calls nest three deep, and the innermost makes a node bound to the item r1.
    PathNode* node(PathNode* ip_parent) {
        const QString type = token();
        QString value;
        // Kept apart from the value so that "type=" with nothing after it still counts as bound to
        // an item.
        bool bound = false;
        if (peek() == '=') {
            ++m_pos;
            value = token();
            bound = true;
        }
        // A node without a ':' gets kind 0, and so does one whose kind is not a number, as toInt()
        // then returns 0.
        int kind = 0;
        if (peek() == ':') {
            ++m_pos;
            kind = token().toInt();
        }
        const std::string typeName = type.toStdString();
        PathNode* result;
        // The root's constructors take no relation, so a kind written on the root would be read
        // and dropped. A bound node looks its item up through itemOf(), which makes the item if it
        // is not there yet.
        if (!ip_parent)
            result = bound ? new PathNode(itemOf(type + "=" + value)) : new PathNode(&d, typeName.c_str());
        else if (bound)
            result = new PathNode(ip_parent, itemOf(type + "=" + value), PathNodeRelation(kind));
        else
            result = new PathNode(ip_parent, typeName.c_str(), PathNodeRelation(kind));
        if (peek() == '(') {
            do {
                // Steps over the '(' on the first pass and over a ',' on later ones, which is why
                // the loop tests its condition at the end.
                ++m_pos;
                node(result);
            } while (peek() == ',');
            ++m_pos; // ')'
        }
        return result;
    }
    // Past the end this returns a null character, which equals none of the characters tested for,
    // so the parsing stops by itself.
    QChar peek() const { return m_pos < m_text.size() ? m_text[m_pos] : QChar(); }
    // Reads up to the next separator or the end and leaves the position on the separator for
    // peek(). Spaces are not skipped, so they would become part of a name.
    QString token() {
        const int start = m_pos;
        while (m_pos < m_text.size() && !QString("=:(),").contains(m_text[m_pos]))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    QString m_text;
    int m_pos = 0;
};

// "+a b" joins, "-a b" parts, "!a" removes; items are named as for itemOf.
void run(const QStringList& i_actions) {
    // Items are looked up anew by value for each action and made when absent. So "-a b" works on
    // items that have not been mentioned before: it makes both and then parts two items that are
    // not joined.
    for (const QString& action : i_actions) {
        const QStringList items = action.mid(1).split(' ');
        if (action.startsWith('+'))
            itemOf(items[0]).connect(itemOf(items[1]));
        else if (action.startsWith('-'))
            itemOf(items[0]).disconnect(itemOf(items[1]));
        else
            itemOf(items[0]).remove();
    }
}

// Has to name the same types as initTestCase(), because cleanup() empties just these. A type left
// out would carry its items and joins into the next data row.
const char* const kTypes[] = {"ps_user",         "ps_is_online",      "ps_in_user_list", "ps_global",
                              "ps_global_value", "ps_room_operators", "ps_room"};

// A user / flag / list schema of its own, so a test can count index entries exactly.
struct Schema {
    // Members are initialised in the order of their declaration, so the three types must stay
    // declared before the names read from them. The types are not removed afterwards, so each test
    // passes a prefix of its own.
    explicit Schema(const std::string& i_prefix)
        : user(d.newType(i_prefix + "_user", 0, false)), flag(d.newType(i_prefix + "_flag", 2, true)),
          list(d.newType(i_prefix + "_list", 2, true)), userName(user->name()), flagName(flag->name()),
          listName(list->name()) {
        user->relateToType(flag, Many, One);
        user->relateToType(list, Many, One);
    }
    // user(flag:flagKind[,list:listKind])
    PathNode* pattern(PathNodeRelation i_flagKind, int i_listKind = -1) const {
        // The child nodes hang themselves on the root. The caller gets the root and passes it on
        // to the store with a handler.
        PathNode* root = new PathNode(&d, userName.c_str());
        new PathNode(root, flagName.c_str(), i_flagKind);
        // A negative kind stands for no list node at all. Zero cannot serve for that, as it is a
        // kind itself (Joined).
        if (i_listKind >= 0)
            new PathNode(root, listName.c_str(), PathNodeRelation(i_listKind));
        return root;
    }
    // Counts the records under the pair (user, child), with user first. A pair without an entry
    // counts as 0, and find() is used so that asking adds no entry to the index.
    std::size_t indexed(Type* ip_child, bool i_connection = true) const {
        const auto& index = i_connection ? d.pathConnectionHandlers : d.pathDisconnectionHandlers;
        const auto it = index.find(Data::TypePair(user, ip_child));
        return it == index.end() ? 0 : it->second.size();
    }
    Type* user;
    Type* flag;
    Type* list;
    std::string userName, flagName, listName;
};

} // namespace

class TestPathSubscriptions : public QObject {
    Q_OBJECT
private slots:
    // All types exist before any are related. With Many, One a user has at most one flag and one
    // list item, so joining another item of that type replaces the earlier one; operators are many
    // on both sides.
    void initTestCase() {
        d.newType("ps_user", 0, false);
        d.newType("ps_is_online", 2, false);
        d.newType("ps_in_user_list", 2, false);
        d.newType("ps_global", 0, false);
        d.newType("ps_global_value", 2, false);
        d.newType("ps_room_operators", 1, false);
        d.newType("ps_room", 0, false);
        d.type("ps_user")->relateToType("ps_is_online", Many, One);
        d.type("ps_user")->relateToType("ps_in_user_list", Many, One);
        d.type("ps_global")->relateToType("ps_global_value", Many, One);
        d.type("ps_user")->relateToType("ps_room_operators", Many, Many);
        d.type("ps_room_operators")->relateToType("ps_room", Many, One);
    }

    // Qt Test calls this after each test function and each data row. The row's subscriber, a local
    // of patterns(), is destroyed by then, so these removals are not recorded.
    void cleanup() {
        for (const char* name : kTypes)
            d.type(name)->removeAllItems();
    }

    // Subscriptions are registered after the setup, so only the actions can fire them. An expected
    // entry "first:x|y" is whichever of the root items x and y comes first in set order.
    void patterns_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");
        // The join texts carry no sign; the rows put "+" or "-" in front to make an action of
        // them.
        const QString online = "ps_user=alice ps_is_online=1";
        const QString bobOnline = "ps_user=bob ps_is_online=1";
        const QString listed = "ps_user=alice ps_in_user_list=1";

        QTest::newRow("coming online") << "ps_user(ps_is_online:2)" << QStringList()
                                       << QStringList{"+" + online} << QStringList{"alice"};
        QTest::newRow("coming online, joined from the flag")
            << "ps_user(ps_is_online:2)" << QStringList() << QStringList{"+ps_is_online=1 ps_user=alice"}
            << QStringList{"alice"};
        // Joining a pair that is already joined changes nothing, so there is no call.
        QTest::newRow("already online") << "ps_user(ps_is_online:2)" << QStringList{"+" + online}
                                        << QStringList{"+" + online} << QStringList();
        QTest::newRow("connect event ignores parting")
            << "ps_user(ps_is_online:2)" << QStringList{"+" + online} << QStringList{"-" + online}
            << QStringList();
        // Two actions but one expected entry: kinds 3 and 5 call on the parting and stay silent
        // when the pair is joined again.
        QTest::newRow("going offline, kind 3")
            << "ps_user(ps_is_online:3)" << QStringList{"+" + online}
            << QStringList{"-" + online, "+" + online} << QStringList{"alice"};
        QTest::newRow("going offline, kind 5")
            << "ps_user(ps_is_online:5)" << QStringList{"+" + online}
            << QStringList{"-" + online, "+" + online} << QStringList{"alice"};
        QTest::newRow("kind 0 ignores parting") << "ps_user(ps_is_online:0)" << QStringList{"+" + online}
                                                << QStringList{"-" + online} << QStringList();
        // Parting a pair that was not joined still calls a kind 5 subscription, as the pair is
        // apart afterwards.
        QTest::newRow("parting what is not joined") << "ps_user(ps_is_online:5)" << QStringList()
                                                    << QStringList{"-" + online} << QStringList{"alice"};
        // Removing the shared flag parts two users, which gives one call for each, in set order.
        // The entries "first" and "second" stand for that order.
        QTest::newRow("flag removed")
            << "ps_user(ps_is_online:5)" << QStringList{"+" + online, "+" + bobOnline}
            << QStringList{"!ps_is_online=1"} << QStringList{"first:alice|bob", "second:alice|bob"};
        QTest::newRow("root removed") << "ps_user(ps_is_online:5)" << QStringList{"+" + online}
                                      << QStringList{"!ps_user=alice"} << QStringList{"alice"};

        // The online edge starts the call and the list edge is a condition. Bob goes offline too
        // but is not listed, so alice alone is expected.
        const QString userList = "ps_user(ps_is_online:5,ps_in_user_list:1)";
        QTest::newRow("listed user goes offline")
            << userList << QStringList{"+" + online, "+" + listed, "+" + bobOnline}
            << QStringList{"-" + online, "-" + bobOnline} << QStringList{"alice"};
        QTest::newRow("listing fires nothing") << userList << QStringList{"+" + online}
                                               << QStringList{"+" + listed, "-" + listed} << QStringList();

        const QString codepage = "ps_global=extended_ascii_codepage(ps_global_value:2)";
        QTest::newRow("bound setting gets a value")
            << codepage << QStringList()
            << QStringList{"+ps_global=extended_ascii_codepage ps_global_value=CP1251"}
            << QStringList{"extended_ascii_codepage"};
        // The setting has one value, so CP1252 takes the place of CP1251 in a single join, and one
        // call is expected.
        QTest::newRow("bound setting value replaced")
            << codepage << QStringList{"+ps_global=extended_ascii_codepage ps_global_value=CP1251"}
            << QStringList{"+ps_global=extended_ascii_codepage ps_global_value=CP1252"}
            << QStringList{"extended_ascii_codepage"};
        QTest::newRow("other setting")
            << codepage << QStringList()
            << QStringList{"+ps_global=server_port ps_global_value=CP1251", "+ps_global=x ps_global_value=1"}
            << QStringList();

        // Both edges have kind 0, so a join at either level can start a call, provided that the
        // rest of the path down to r1 holds.
        const QString operators = "ps_user(ps_room_operators:0(ps_room=r1:0))";
        QTest::newRow("operator added to the room")
            << operators << QStringList{"+ps_room_operators=o1 ps_room=r1"}
            << QStringList{"+ps_user=alice ps_room_operators=o1"} << QStringList{"alice"};
        QTest::newRow("operator of another room")
            << operators << QStringList{"+ps_room_operators=o2 ps_room=r2"}
            << QStringList{"+ps_user=alice ps_room_operators=o2"} << QStringList();
        // The join happens one level below the root and completes the path for two users at once,
        // yet a single call is made, with the first of them.
        QTest::newRow("operators joined to the room")
            << operators
            << QStringList{"+ps_user=alice ps_room_operators=o1", "+ps_user=bob ps_room_operators=o1"}
            << QStringList{"+ps_room_operators=o1 ps_room=r1"} << QStringList{"first:alice|bob"};
        QTest::newRow("operators joined to another room")
            << operators << QStringList{"+ps_user=alice ps_room_operators=o1"}
            << QStringList{"+ps_room_operators=o1 ps_room=r2"} << QStringList();
        QTest::newRow("operators without users")
            << operators << QStringList() << QStringList{"+ps_room_operators=o1 ps_room=r1"} << QStringList();

        // Kinds 1 and 4 are conditions: a change of such an edge starts no call, even when it
        // makes the condition true.
        QTest::newRow("kind 1 only") << "ps_user(ps_is_online:1)" << QStringList()
                                     << QStringList{"+" + online, "-" + online} << QStringList();
        QTest::newRow("kind 4 only") << "ps_user(ps_is_online:4)" << QStringList()
                                     << QStringList{"+" + online, "-" + online} << QStringList();
        // One action changes one edge, so two edges that both ask for an event are not satisfied
        // together.
        QTest::newRow("two event edges")
            << "ps_user(ps_is_online:2,ps_in_user_list:5)" << QStringList{"+" + listed}
            << QStringList{"+" + online, "-" + listed, "+" + listed, "-" + online} << QStringList();
        QTest::newRow("negated leaf")
            << "ps_user(ps_is_online:2,ps_in_user_list:4)" << QStringList{"+ps_user=bob ps_in_user_list=1"}
            << QStringList{"+" + online, "+" + bobOnline} << QStringList{"alice"};
        QTest::newRow("condition below a sibling")
            << "ps_user(ps_is_online:2,ps_room_operators:1(ps_room=r1:1))"
            << QStringList{"+ps_user=alice ps_room_operators=o1", "+ps_room_operators=o1 ps_room=r1",
                           "+ps_user=bob ps_room_operators=o2", "+ps_room_operators=o2 ps_room=r2"}
            << QStringList{"+" + online, "+" + bobOnline} << QStringList{"alice"};
        // A change beneath a negated node reaches no root item, so nothing is called.
        QTest::newRow("beneath a negated node, no users")
            << "ps_user(ps_room_operators:4(ps_room=r1:0))" << QStringList()
            << QStringList{"+ps_room_operators=o1 ps_room=r1"} << QStringList();
        QTest::newRow("beneath a negated node, a user")
            << "ps_user(ps_room_operators:3(ps_room=r1:5))"
            << QStringList{"+ps_user=alice ps_room_operators=o1", "+ps_room_operators=o1 ps_room=r1"}
            << QStringList{"-ps_room_operators=o1 ps_room=r1", "-ps_room_operators=o2 ps_room=r1"}
            << QStringList();
    }
    void patterns() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        // Has to run before subscribing, or the setup's own joins would be recorded as calls.
        run(setup);
        Subscriber subscriber;
        subscriber.subscribe(PatternParser(pattern).parse());
        run(actions);
        // Cuts the pattern at the first '=' or '(':
        // "ps_global=extended_ascii_codepage(ps_global_value:2)" gives "ps_global".
        const QString rootType = pattern.left(pattern.indexOf(QRegularExpression("[=(]")));
        // Entries are rewritten in place. For "first:alice|bob" the colon is at 5, the names after
        // it are looked up as root items, and the entry becomes the value of the first in set
        // order. The named items must still exist after the actions; entries without a colon stay
        // as they are.
        for (QString& entry : expected) {
            const int colon = entry.indexOf(':');
            if (colon < 0)
                continue;
            ItemSet candidates;
            for (const QString& name : entry.mid(colon + 1).split('|'))
                candidates.insert(d.type(rootType.toStdString())->hasItem(Value(name)));
            const bool first = entry.startsWith("first");
            entry = (first ? *candidates.begin() : *candidates.rbegin()).asString();
        }
        QCOMPARE(subscriber.calls, expected);
    }

    void subscriptionDoesNotLookBack() {
        run({"+ps_user=alice ps_is_online=1"});
        Subscriber subscriber;
        subscriber.subscribe(PatternParser("ps_user(ps_is_online:2)").parse());
        QVERIFY(subscriber.calls.isEmpty());
        run({"+ps_user=bob ps_is_online=1"});
        QCOMPARE(subscriber.calls, QStringList{"bob"});
    }

    void twoSubscriptionsOnOnePair() {
        Schema s("ps_two");
        Subscriber first, second, offline;
        first.subscribe(s.pattern(ConnectEvent));
        second.subscribe(s.pattern(Joined));
        offline.subscribe(s.pattern(DisconnectEvent));
        Item user = s.user->newItem("alice");
        user.connect(s.flag->newItem("1"));
        QCOMPARE(first.calls, QStringList{"alice"});
        QCOMPARE(second.calls, QStringList{"alice"});
        QVERIFY(offline.calls.isEmpty());
        user.disconnect(s.flag->newItem("1"));
        QCOMPARE(first.calls.size(), 1);
        QCOMPARE(offline.calls, QStringList{"alice"});
        // The ConnectEvent and Joined subscriptions are indexed for joins and the DisconnectEvent
        // one for partings, hence 2 and 1.
        QCOMPARE(s.indexed(s.flag), std::size_t(2));
        QCOMPARE(s.indexed(s.flag, false), std::size_t(1));
    }

    // Each handler destroys the other subscriber: whichever runs first, the other is not called and
    // its subscription is released by the same dispatch.
    void subscriberDestroyedDuringDispatch() {
        Schema s("ps_destroyed");
        auto one = std::make_unique<Subscriber>();
        auto two = std::make_unique<Subscriber>();
        one->subscribe(s.pattern(ConnectEvent));
        two->subscribe(s.pattern(ConnectEvent));
        QStringList calls;
        one->onCall = [&](Item) {
            calls << "one";
            two.reset();
        };
        two->onCall = [&](Item) {
            calls << "two";
            one.reset();
        };
        s.user->newItem("alice").connect(s.flag->newItem("1"));
        // The order of the two handlers is not assumed: exactly one may run, and the code below
        // asks which pointer is left.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(s.indexed(s.flag), std::size_t(1));
        Subscriber* survivor = one ? one.get() : two.get();
        QVERIFY(survivor);
        // From here the survivor has nothing to destroy; its own list, with alice and then bob,
        // shows that it still hears events.
        survivor->onCall = nullptr;
        s.user->newItem("bob").connect(s.flag->newItem("1"));
        QCOMPARE(survivor->calls.size(), 2);
        QCOMPARE(survivor->calls.last(), QString("bob"));
    }

    void subscribedDuringDispatch() {
        Schema s("ps_late");
        Subscriber early, late;
        early.subscribe(s.pattern(ConnectEvent));
        early.onCall = [&](Item) {
            // Without this guard the call for bob would subscribe a second time.
            if (early.calls.size() == 1)
                late.subscribe(s.pattern(ConnectEvent));
        };
        s.user->newItem("alice").connect(s.flag->newItem("1"));
        QCOMPARE(early.calls, QStringList{"alice"});
        QVERIFY(late.calls.isEmpty());
        s.user->newItem("bob").connect(s.flag->newItem("1"));
        QCOMPARE(early.calls, (QStringList{"alice", "bob"}));
        QCOMPARE(late.calls, QStringList{"bob"});
    }

    // The pattern below the root holds for both users; the handler runs once, with the first.
    void severalRootsCallOnce() {
        run({"+ps_user=bob ps_room_operators=o1", "+ps_user=alice ps_room_operators=o1",
             "+ps_user=carol ps_room_operators=o1"});
        Subscriber subscriber;
        subscriber.subscribe(PatternParser("ps_user(ps_room_operators:1(ps_room=r1:0))").parse());
        run({"+ps_room_operators=o1 ps_room=r1"});
        // The expected user is read back from the store, since set order does not follow the
        // values or the order of joining.
        const ItemSet users = itemOf("ps_room_operators=o1").items("ps_user");
        QCOMPARE(users.size(), std::size_t(3));
        QCOMPARE(subscriber.calls, QStringList{users.item().asString()});
    }

    // A handler releases, through a nested dispatch, a record that the outer dispatch has yet to
    // reach. The outer one must skip it, and the record is freed once the dispatches are over.
    void nestedDispatchReleasesOuterRecord() {
        Schema s("ps_nested");
        const std::shared_ptr<bool> deleted[2] = {newFlag(), newFlag()};
        ProbeHandler* probes[2] = {nullptr, nullptr};
        int calls[2] = {0, 0};
        Item alice = s.user->newItem("alice");
        // Alice starts on list item "0", so that the handler's join to "1" is a real change and
        // starts a nested dispatch.
        alice.connect(s.list->newItem("0"));
        for (int n = 0; n < 2; ++n) {
            // user(flag:2, list:0): indexed under both pairs. Moving alice to another list item
            // dispatches on the list pair, where the flag event edge blocks every call, so the
            // nested dispatch only releases the other record.
            probes[n] = new ProbeHandler(
                [&, n](Item) {
                    ++calls[n];
                    probes[1 - n]->removed = true;
                    alice.connect(s.list->newItem("1"));
                    // The outer dispatch is still under way, so the released handler may have left
                    // the index but must not be deleted yet.
                    QVERIFY(!*deleted[1 - n]);
                },
                deleted[n]);
            d.addPathEventHandler(s.pattern(ConnectEvent, Joined), probes[n]);
        }
        QCOMPARE(s.indexed(s.list), std::size_t(2));
        alice.connect(s.flag->newItem("1"));
        QCOMPARE(calls[0] + calls[1], 1);
        // The handler that ran released the other one: if probe 0 was called, probe 1 is the one
        // to be gone.
        const int released = calls[0] ? 1 : 0;
        QVERIFY(*deleted[released]);
        QVERIFY(!*deleted[1 - released]);
        QCOMPARE(s.indexed(s.flag), std::size_t(1));
        QCOMPARE(s.indexed(s.list), std::size_t(1));
    }

    // A throwing handler must not keep later releases waiting for a dispatch that has ended.
    void throwingHandlerReleasesLater() {
        Schema s("ps_throw");
        const std::shared_ptr<bool> thrower = newFlag(), released = newFlag();
        auto* throwing = new ProbeHandler([](Item) { throw 7; }, thrower);
        d.addPathEventHandler(s.pattern(ConnectEvent), throwing);
        bool threw = false;
        try {
            s.user->newItem("alice").connect(s.flag->newItem("1"));
        } catch (int) {
            threw = true;
        }
        QVERIFY(threw);
        // Marking alone deletes nothing; the handler goes with the next dispatch on its pair,
        // which is bob's join below.
        throwing->removed = true;
        auto* probe = new ProbeHandler([](Item) {}, released);
        d.addPathEventHandler(s.pattern(DisconnectEvent), probe);
        // Marked before any parting has been dispatched, so the parting below frees the probe
        // without calling it. If the dispatch ended by the exception still counted as running, the
        // probe would stay alive.
        probe->removed = true;
        s.user->newItem("alice").disconnect(s.flag->newItem("1"));
        QVERIFY(*released);
        QCOMPARE(s.indexed(s.flag, false), std::size_t(0));
        s.user->newItem("bob").connect(s.flag->newItem("1"));
        QVERIFY(*thrower);
        QCOMPARE(s.indexed(s.flag), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestPathSubscriptions)
#include "tst_PathSubscriptions.moc"
