#pragma once

#include "store/DataSnapshot.h"

#include <QtGlobal>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ItemBody;
class Type;

// Snapshots of the saved part of the store that take anew only the items made, removed, joined or
// parted since the last one; the records of the others are shared with it. Each snapshot holds
// what a full one taken at the same moment would hold.
class SnapshotCache {
public:
    SnapshotCache() = default;
    ~SnapshotCache();
    SnapshotCache(const SnapshotCache&) = delete;
    SnapshotCache& operator=(const SnapshotCache&) = delete;

    DataSnapshot take(const std::set<Type*>& i_saved, const std::map<Type*, std::set<Type*>>& i_byConnection);
    // Forgets every record; the next snapshot takes all anew.
    void clear();

private:
    struct Kind {
        Type* type = nullptr;
        bool whole = false;
        std::string name;
        // A null record: the item is left out for its length.
        absl::flat_hash_map<ItemBody*, std::shared_ptr<const SavedRecord>> records;
        std::size_t tooLong = 0;
    };
    bool matches(const SnapshotRules& i_rules) const;
    void fill(const SnapshotRules& i_rules);
    void update(const SnapshotRules& i_rules);
    void erase(Kind& io_kind, ItemBody* ip_body);

    bool m_filled = false;
    std::vector<Kind> m_kinds;
    absl::flat_hash_map<Type*, std::size_t> m_kindOf;
    ItemBody* mp_password = nullptr;
    Type* mp_valueType = nullptr;
    quint64 m_schema = 0;
    absl::flat_hash_set<ItemBody*> m_changed;
    absl::flat_hash_set<ItemBody*> m_freed;
};
