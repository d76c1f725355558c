#pragma once

#include "store/Item.h"
#include "store/ItemSet.h"

#include <absl/container/btree_map.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ItemBody;

// The lookup twins of one type's items, kept beside the store instead of as items of their own
// (a million names would otherwise bring a million more items and joins). Each item is filed under
// a hash of its twin: the normalised form of its value (SharedFoldersManager::getAbsoluteFileName)
// as UTF-8 up to the first NUL. A lookup compares the twin itself, so texts whose hashes collide
// never match.
class TwinIndex {
public:
    void add(Item i_item);
    // Called while the item is being removed, its value still readable.
    void remove(Item i_item);
    // The items whose twin is that of the normalised text.
    ItemSet items(const QString& i_normalised) const;
    std::size_t size() const { return m_items.size() + m_added.size(); }

    // The twin of a value's bytes.
    static std::string twinOf(const std::string& i_value);

private:
    static std::uint64_t hashOf(const std::string& i_twin);
    // Files the waiting additions, sorted: a load adds a million names in the file's order, whose
    // hashes a tree takes far faster as one sorted run than one by one at scattered places.
    void fileAdded() const;

    mutable absl::btree_multimap<std::uint64_t, ItemBody*> m_items;
    // Additions not yet filed, in the order they came; filed before any lookup or removal.
    mutable std::vector<std::pair<std::uint64_t, ItemBody*>> m_added;
};
