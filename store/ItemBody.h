#pragma once

#include "store/ItemSet.h"
#include "store/RelationInfo.h"
#include "store/Value.h"

#include <absl/container/btree_map.h>

#include <map>
#include <vector>

class Type;

// The path of types from a starting item to an item it reaches, both included.
typedef std::vector<Type*> Path;

// The storage of one item: its type, its fixed value and its partners grouped by partner type.
// An entry of `connections` exists only while its set is non-empty.
class ItemBody {
public:
    ItemBody(Type* ip_type, Value i_value) : type(ip_type), value(std::move(i_value)) {}
    ItemBody(const ItemBody&) = delete;
    ItemBody& operator=(const ItemBody&) = delete;

    Type* type;
    Value value;
    absl::btree_map<Type*, ItemSet> connections;
    // Set once the item is removed; its storage is freed when the outermost store operation ends,
    // so that loops and handlers still holding the handle can tell it is gone.
    bool removed = false;
    // Set while the item waits in a run of Data::removeItems, to go with the others of the run.
    bool inRemovalRun = false;
    // The sweep's mark: equal to the store's current sweep number while the item is marked.
    quint32 sweepMark = 0;

    void connect(ItemBody* ip_other);
    // Store internals for bulk loading: joins exactly as connect() does, but raises nothing. Only
    // for two different related types whose joining and (where a One end replaces a partner)
    // parting events have no handler, and which no path subscription names.
    void joinUnheard(ItemBody* ip_other, const RelationInfo& i_relation);
    void disconnect(ItemBody* ip_other);
    void disconnect(const char* i_typeName);
    void disconnect(Type* ip_type);
    void remove();
    // Parts the item from every partner, one by one with their events, looking again until none is
    // left: handlers may part or join some meanwhile.
    void partFromAll();

    Item hasItem(const char* i_typeName) const;
    Item hasItem(Type* ip_type) const;
    bool isConnected(Type* ip_type) const;
    bool isConnected(ItemBody* ip_other) const;
    // The partners of one type, read in place; null when there are none.
    const ItemSet* partners(Type* ip_type) const;
    std::size_t connectionCount() const;
    void connectedItems(std::map<Type*, ItemSet>& o_map) const;
    void items(const char* i_typeName, ItemSet& o_set) const;
    quint64 itemCount(const char* i_typeName) const;

    int uniqueItems(std::map<ItemBody*, Path>& o_out);
    int uniqueToItems(std::map<ItemBody*, Path>& o_out);
};
