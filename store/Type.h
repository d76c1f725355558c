#pragma once

#include "store/ConnectionInfo.h"
#include "store/Event.h"
#include "store/Item.h"
#include "store/Primacy.h"
#include "store/RelationInfo.h"
#include "store/Value.h"

#include <absl/container/flat_hash_set.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class Data;
class ItemBody;
class ItemSet;

// A named kind of item: its keep-alive class, whether lookups create missing items, its relations
// and its items indexed by value.
class Type {
public:
    Type(Data* ip_data, std::string i_name, Primacy i_primacy, bool i_autoCreate);
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;
    ~Type();

    Event<Item> itemAdded;
    Event<Item> itemRemoved;
    Event<ConnectionInfo> connected;
    Event<ConnectionInfo> disconnected;

    const std::string& name() const { return m_name; }
    Primacy primacy() const { return m_primacy; }
    bool autoCreate() const { return m_autoCreate; }
    Data* data() const { return mp_data; }

    void relateToType(Type* ip_other, OneOrMany i_thisEnd, OneOrMany i_otherEnd);
    void relateToType(const char* i_otherName, OneOrMany i_thisEnd, OneOrMany i_otherEnd);
    RelationInfo relation(Type* ip_other) const;
    void relatedTypes(std::map<Type*, RelationInfo>& o_map) const;
    bool isRelated(Type* ip_other) const;
    void unrelateType(Type* ip_other);

    Item newItem(Value i_value);
    Item newItem();
    Item hasItem(const Value& i_value) const;
    Item item(Value i_value);
    Item operator[](Value i_value) { return item(std::move(i_value)); }
    Item globalItem();
    ItemSet items() const;
    void items(ItemSet& o_set) const;
    quint64 itemCount() const;
    // Store internals: appends the type's bodies, in no particular order.
    void bodies(std::vector<ItemBody*>& o_bodies) const;
    qint64 itemConnectionCount() const;

    void removeAllItems();
    // Removes the type itself: its items, its relations and its registry entry.
    void remove();

    // Makes room for i_count more items, so that a loader's many creations grow the index once.
    void reserve(std::size_t i_count);

    // Store internals: the index entry of a body being removed or freed.
    void takeOutOfIndex(ItemBody* ip_body);

private:
    struct BodyHash {
        using is_transparent = void;
        std::size_t operator()(const ItemBody* ip_body) const;
        std::size_t operator()(std::string_view i_bytes) const;
    };
    struct BodyEq {
        using is_transparent = void;
        bool operator()(const ItemBody* a, const ItemBody* b) const;
        bool operator()(const ItemBody* a, std::string_view b) const;
        bool operator()(std::string_view a, const ItemBody* b) const;
    };

    Data* mp_data;
    std::string m_name;
    Primacy m_primacy;
    bool m_autoCreate;
    std::map<Type*, RelationInfo> m_relations;
    // The index holds bodies; lookups by value go through the body's own value.
    absl::flat_hash_set<ItemBody*, BodyHash, BodyEq> m_index;
    qint64 m_nextAutoValue = 1;
    bool m_changesTracked = false;

    friend class Data;
    friend class ItemBody;
};
