/*
 * Set algebra, partner filters, bulk operations and sorting over items. Type names are resolved
 * through the store object d, and partners are read straight from the connections map of each
 * member's body. Queries and sorts build new sets or lists and leave the set they are called on
 * unchanged. The calls that part or remove items in the store work from a snapshot while the store
 * is marked busy, because event handlers may change the store between two members.
 */
#include "store/ItemSet.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Type.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The member's partners of one type, or null when it has none.
const ItemSet* partnersOf(const Item& i_item, Type* ip_type) {
    const ItemBody* body = i_item.body();
    const auto it = body->connections.find(ip_type);
    // An empty set counts as none, so callers can take the first partner without getting a null
    // item.
    return it == body->connections.end() || it->second.empty() ? nullptr : &it->second;
}

// Partner queries across unrelated types are programming errors; each member type is checked once.
class RelationCheck {
public:
    explicit RelationCheck(Type* ip_type) : mp_type(ip_type) {}
    void operator()(const Item& i_item) {
        Type* memberType = i_item.type();
        // Only the last type is remembered: members of types A, A, B, A lead to three relation()
        // calls. An empty set checks nothing.
        if (memberType == mp_lastChecked)
            return;
        memberType->relation(mp_type);
        mp_lastChecked = memberType;
    }

private:
    Type* mp_type;
    Type* mp_lastChecked = nullptr;
};

// Members in bucket order (each bucket in set order); descending is the exact reverse.
template <class Key>
QList<Item> flatten(const std::map<Key, std::vector<Item>>& i_buckets, bool i_ascending) {
    QList<Item> list;
    for (const auto& bucket : i_buckets)
        for (const Item& member : bucket.second)
            list.append(member);
    // Reversing the finished list also reverses ties: buckets 1:{a} and 2:{b, c} give a, b, c
    // ascending and c, b, a descending.
    if (!i_ascending)
        std::reverse(list.begin(), list.end());
    return list;
}

// With a null type the member's own value is the key. Otherwise members without a partner of that
// type are left out, so the list can be shorter than the set.
QList<Item> sortNumericByPartner(const ItemSet& i_set, Type* ip_type, bool i_ascending) {
    std::map<qint64, std::vector<Item>> buckets;
    for (const Item& member : i_set) {
        Item keyItem = member;
        if (ip_type) {
            const ItemSet* partners = partnersOf(member, ip_type);
            if (!partners)
                continue;
            // With several partners the first in set order decides, which is identity order and
            // not the smallest value.
            keyItem = partners->item();
        }
        buckets[keyItem.asInt64()].push_back(member);
    }
    return flatten(buckets, i_ascending);
}

QList<Item> sortAlphabeticByPartner(const ItemSet& i_set, Type* ip_type, bool i_ascending,
                                    bool i_caseSensitive) {
    // QString's operator< compares UTF-16 code units, with no locale collation.
    std::map<QString, std::vector<Item>> buckets;
    for (const Item& member : i_set) {
        Item keyItem = member;
        if (ip_type) {
            const ItemSet* partners = partnersOf(member, ip_type);
            if (!partners)
                continue;
            keyItem = partners->item();
        }
        QString key = keyItem.asString();
        if (!i_caseSensitive)
            key = key.toLower();
        // Only the key is lowered, never the item. Ignoring case, "a" and "A" share a bucket and
        // stay in set order; with case, "B" (66) comes before "a" (97).
        buckets[key].push_back(member);
    }
    return flatten(buckets, i_ascending);
}

} // namespace

void ItemSet::add(const ItemSet& i_other) {
    insert(i_other.begin(), i_other.end());
}

// Changes this set only and leaves the items in the store, unlike remove() without arguments.
// i_other must be a different set, since erasing ends the iterators being walked.
void ItemSet::remove(const ItemSet& i_other) {
    for (const Item& member : i_other)
        erase(member);
}

ItemSet ItemSet::operator+(ItemSet i_other) const {
    i_other.add(*this);
    return i_other;
}

ItemSet ItemSet::operator-(ItemSet i_other) const {
    ItemSet result(*this);
    result.remove(i_other);
    return result;
}

// Members are visited in ascending order, so each match belongs at the end of the result and the
// hint spares a search.
ItemSet ItemSet::common(const ItemSet& i_other) const {
    ItemSet result;
    for (const Item& member : *this)
        if (i_other.contains(member))
            result.insert(result.end(), member);
    return result;
}

// The result holds members of this set whichever side is walked: from this side the member itself
// is kept, from the other side its partner. With 2 members here and 500 there, only the
// connections of the 2 are read.
ItemSet ItemSet::connected(const ItemSet& i_other) const {
    ItemSet result;
    // Walk the connections of the smaller side and look partners up in the larger one.
    const bool walkThis = size() < i_other.size();
    const ItemSet& smaller = walkThis ? *this : i_other;
    const ItemSet& larger = walkThis ? i_other : *this;
    for (const Item& member : smaller) {
        for (const auto& group : member.body()->connections) {
            for (const Item& partner : group.second) {
                if (larger.contains(partner))
                    result.insert(walkThis ? member : partner);
            }
        }
    }
    return result;
}

ItemSet ItemSet::connected(const char* i_typeName) const {
    Type* type = d.type(i_typeName);
    ItemSet result;
    for (const Item& member : *this)
        if (partnersOf(member, type))
            result.insert(result.end(), member);
    return result;
}

// When no item has that value, hasItem() gives a null item and the result is empty; the matching
// notConnected() then returns the whole set.
ItemSet ItemSet::connected(const char* i_typeName, Value i_value) const {
    return connected(d.type(i_typeName)->hasItem(i_value));
}

ItemSet ItemSet::connected(Item i_item) const {
    if (i_item.isNull())
        return ItemSet();
    return connected(ItemSet{i_item});
}

// Every member here must be walked, whatever the sizes, because a missing connection cannot be
// found from the other side.
ItemSet ItemSet::notConnected(const ItemSet& i_other) const {
    if (i_other.empty())
        return *this;
    ItemSet result;
    for (const Item& member : *this) {
        bool joined = false;
        for (const auto& group : member.body()->connections) {
            for (const Item& partner : group.second) {
                if (i_other.contains(partner)) {
                    joined = true;
                    break;
                }
            }
            // The inner break leaves only one partner group; this one ends the walk over the
            // member's other types.
            if (joined)
                break;
        }
        if (!joined)
            result.insert(result.end(), member);
    }
    return result;
}

ItemSet ItemSet::notConnected(const char* i_typeName) const {
    Type* type = d.type(i_typeName);
    ItemSet result;
    for (const Item& member : *this)
        if (!partnersOf(member, type))
            result.insert(result.end(), member);
    return result;
}

ItemSet ItemSet::notConnected(const char* i_typeName, Value i_value) const {
    return notConnected(d.type(i_typeName)->hasItem(i_value));
}

// A partner is filed under its own type, so one group lookup per member is enough.
ItemSet ItemSet::notConnected(Item i_item) const {
    if (i_item.isNull())
        return *this;
    ItemSet result;
    for (const Item& member : *this) {
        const ItemSet* partners = partnersOf(member, i_item.type());
        if (!partners || !partners->contains(i_item))
            result.insert(result.end(), member);
    }
    return result;
}

ItemSet ItemSet::items(const char* i_typeName) const {
    Type* type = d.type(i_typeName);
    RelationCheck check(type);
    ItemSet result;
    for (const Item& member : *this) {
        check(member);
        if (const ItemSet* partners = partnersOf(member, type))
            result.add(*partners);
    }
    return result;
}

// Counts connections, not distinct partners: two members sharing one partner give 2 here, while
// items() returns a set of 1.
quint64 ItemSet::itemCount(const char* i_typeName) const {
    Type* type = d.type(i_typeName);
    RelationCheck check(type);
    quint64 count = 0;
    for (const Item& member : *this) {
        check(member);
        if (const ItemSet* partners = partnersOf(member, type))
            count += partners->size();
    }
    return count;
}

void ItemSet::disconnect(const char* i_typeName) {
    d.type(i_typeName);
    // Handlers may remove members we have yet to reach; their bodies stay readable while busy.
    Data::Busy busy(d);
    // Copied first, because a handler may change this very set, which would end its iterators.
    const std::vector<Item> members(begin(), end());
    for (Item member : members)
        if (!member.body()->removed)
            member.disconnect(i_typeName);
}

// The set keeps its handles afterwards, though the storage behind them is freed once the outermost
// store operation ends.
void ItemSet::remove() {
    Data::Busy busy(d);
    const std::vector<Item> members(begin(), end());
    for (Item member : members)
        if (!member.body()->removed)
            member.remove();
}

QList<Item> ItemSet::sortNumeric(bool i_ascending) const {
    return sortNumericByPartner(*this, nullptr, i_ascending);
}

QList<Item> ItemSet::sortNumericBy(const char* i_typeName, bool i_ascending) const {
    return sortNumericByPartner(*this, d.type(i_typeName), i_ascending);
}

QList<Item> ItemSet::sortAlphabetic(bool i_ascending, bool i_caseSensitive) const {
    return sortAlphabeticByPartner(*this, nullptr, i_ascending, i_caseSensitive);
}

QList<Item> ItemSet::sortAlphabeticBy(const char* i_typeName, bool i_ascending, bool i_caseSensitive) const {
    return sortAlphabeticByPartner(*this, d.type(i_typeName), i_ascending, i_caseSensitive);
}

ItemSet g(const char* i_typeName) {
    return d.type(i_typeName)->items();
}

// The null test matters: insert() would not ignore a null item but move the set into a tree
// holding it, giving a size of 1.
ItemSet i(const char* i_typeName, Value i_value) {
    ItemSet result;
    const Item item = d.type(i_typeName)->hasItem(i_value);
    if (item.isNotNull())
        result.insert(item);
    return result;
}
