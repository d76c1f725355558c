/*
 * Keeps the items of one type in a hash set of bodies, and the type's relations in a map mirrored
 * on the other type. Creation by newItem(), item() and globalItem() ends in newItem(Value), which
 * alone inserts into the index and fires the itemAdded events. Event handlers may add or remove
 * items, so the loops that disconnect or remove work on a snapshot and check each body's removed
 * flag first. Schema changes raise the store's schema version before their event goes out.
 */
#include "store/Type.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/StoreExceptions.h"

#include <absl/hash/hash.h>

#include <algorithm>
#include <vector>

// Must hash exactly the bytes the string_view overload hashes, or a lookup by value would miss the
// stored body.
std::size_t Type::BodyHash::operator()(const ItemBody* ip_body) const {
    return absl::Hash<std::string_view>()(ip_body->value.view());
}

std::size_t Type::BodyHash::operator()(std::string_view i_bytes) const {
    return absl::Hash<std::string_view>()(i_bytes);
}

bool Type::BodyEq::operator()(const ItemBody* a, const ItemBody* b) const {
    return a->value.view() == b->value.view();
}

bool Type::BodyEq::operator()(const ItemBody* a, std::string_view b) const {
    return a->value.view() == b;
}

bool Type::BodyEq::operator()(std::string_view a, const ItemBody* b) const {
    return a == b->value.view();
}

Type::Type(Data* ip_data, std::string i_name, Primacy i_primacy, bool i_autoCreate)
    : mp_data(ip_data), m_name(std::move(i_name)), m_primacy(i_primacy), m_autoCreate(i_autoCreate) {}

Type::~Type() {
    // Only the store's own destruction gets here; no events.
    for (ItemBody* body : m_index)
        delete body;
}

void Type::relateToType(Type* ip_other, OneOrMany i_thisEnd, OneOrMany i_otherEnd) {
    // Checking this side is enough, since both maps are written together below. The exception is
    // thrown as a pointer and must be caught as one.
    if (m_relations.count(ip_other))
        throw new AlreadyRelatedException;
    m_relations[ip_other] = RelationInfo(i_thisEnd, i_otherEnd);
    // The other type stores the ends swapped: One, Many here becomes Many, One there.
    ip_other->m_relations[this] = RelationInfo(i_otherEnd, i_thisEnd);
    ++mp_data->m_schemaVersion;
    TypeRelationEventInfo info{this, ip_other, i_thisEnd, i_otherEnd};
    mp_data->typeRelated.notify(info);
}

void Type::relateToType(const char* i_otherName, OneOrMany i_thisEnd, OneOrMany i_otherEnd) {
    relateToType(mp_data->type(i_otherName), i_thisEnd, i_otherEnd);
}

RelationInfo Type::relation(Type* ip_other) const {
    const auto it = m_relations.find(ip_other);
    if (it == m_relations.end())
        throw new NotRelatedException;
    return it->second;
}

void Type::relatedTypes(std::map<Type*, RelationInfo>& o_map) const {
    o_map = m_relations;
}

bool Type::isRelated(Type* ip_other) const {
    return m_relations.count(ip_other) != 0;
}

void Type::unrelateType(Type* ip_other) {
    Data::Busy busy(*mp_data);
    // Disconnecting may change the index, which would invalidate its iterators. The relation
    // entries are erased only after this loop, so isRelated() stays true during it.
    const std::vector<ItemBody*> snapshot(m_index.begin(), m_index.end());
    for (ItemBody* body : snapshot) {
        if (!body->removed)
            body->disconnect(ip_other);
    }
    m_relations.erase(ip_other);
    ip_other->m_relations.erase(this);
    ++mp_data->m_schemaVersion;
    TypeUnrelationEventInfo info{this, ip_other};
    mp_data->typeUnrelated.notify(info);
}

// A value already present returns its existing item and fires no event.
Item Type::newItem(Value i_value) {
    bool created = false;
    // One probe finds the item or the place for the new one.
    const auto it = m_index.lazy_emplace(i_value.view(), [&](const auto& i_construct) {
        i_construct(new ItemBody(this, std::move(i_value))); // the key is not read after this
        created = true;
    });
    // Taken out of the iterator now, because a handler that adds items can rehash the index and
    // invalidate it.
    ItemBody* body = *it;
    if (!created)
        return Item(body);

    mp_data->noteChanged(body);
    mp_data->noteMadeOrJoined(body);
    Data::Busy busy(*mp_data);
    Item item(body);
    itemAdded.notify(item);
    mp_data->itemAdded.notify(item);
    // A creation handler may have removed it again.
    return body->removed ? Item() : item;
}

Item Type::newItem() {
    for (;;) {
        // The counter moves past taken values: with "1" and "2" in use the new item is "3" and the
        // next try is 4.
        std::string text = std::to_string(m_nextAutoValue++);
        if (!m_index.contains(std::string_view(text)))
            return newItem(Value(std::move(text)));
    }
}

Item Type::hasItem(const Value& i_value) const {
    const auto it = m_index.find(i_value.view());
    return it == m_index.end() ? Item() : Item(*it);
}

Item Type::item(Value i_value) {
    // Without auto-creation a missing value gives an empty Item.
    return m_autoCreate ? newItem(std::move(i_value)) : hasItem(i_value);
}

Item Type::globalItem() {
    // With several items the one returned is arbitrary, as the set has no defined order.
    return m_index.empty() ? newItem() : Item(*m_index.begin());
}

ItemSet Type::items() const {
    // Sorted first, so that the set is built by appending.
    std::vector<Item> members;
    members.reserve(m_index.size());
    for (ItemBody* body : m_index)
        members.push_back(Item(body));
    std::sort(members.begin(), members.end());
    return ItemSet(members.begin(), members.end());
}

void Type::items(ItemSet& o_set) const {
    for (ItemBody* body : m_index)
        o_set.insert(Item(body));
}

void Type::bodies(std::vector<ItemBody*>& o_bodies) const {
    o_bodies.insert(o_bodies.end(), m_index.begin(), m_index.end());
}

quint64 Type::itemCount() const {
    return m_index.size();
}

qint64 Type::itemConnectionCount() const {
    qint64 count = 0;
    for (const ItemBody* body : m_index)
        count += static_cast<qint64>(body->connectionCount());
    return count;
}

void Type::removeAllItems() {
    Data::Busy busy(*mp_data);
    // Items that handlers add during this pass are not in the snapshot and stay, which is why
    // remove() repeats the call until the index is empty.
    const std::vector<ItemBody*> snapshot(m_index.begin(), m_index.end());
    for (ItemBody* body : snapshot) {
        if (!body->removed)
            body->remove();
    }
}

void Type::remove() {
    const auto registered = mp_data->m_types.find(m_name);
    if (registered == mp_data->m_types.end() || registered->second != this)
        return; // removed already
    Data::Busy busy(*mp_data);
    // Handlers may make new items of this type while the old ones go.
    while (!m_index.empty())
        removeAllItems();
    if (mp_data->hasType(m_name) != this)
        return; // a removal handler removed the type meanwhile
    // No relation towards a deleted type may stay usable.
    for (const auto& relation : m_relations) {
        // Erasing a self-relation here would invalidate the map being walked; clear() below drops
        // it.
        if (relation.first != this)
            relation.first->m_relations.erase(this);
    }
    m_relations.clear();
    mp_data->m_types.erase(m_name);
    ++mp_data->m_schemaVersion;
    Type* self = this;
    mp_data->typeRemoved.notify(self);
    // Kept until the store goes: subscribers still alive point at the handlers its events own.
    mp_data->m_retiredTypes.push_back(this);
}

void Type::reserve(std::size_t i_count) {
    // The set's reserve takes a total, not an increment: 100 items and 50 more to come ask for
    // 150.
    m_index.reserve(m_index.size() + i_count);
}

void Type::takeOutOfIndex(ItemBody* ip_body) {
    // The lookup compares values, so it may find a different body with equal bytes; the pointer
    // check keeps that one indexed. The body's value must still be intact here.
    const auto it = m_index.find(ip_body);
    if (it != m_index.end() && *it == ip_body)
        m_index.erase(it);
}
