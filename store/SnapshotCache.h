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
// parted since the last one; the records of the others are shared with it. The store notes those
// changes; they may be taken in slices before the snapshot (digest), and the snapshot takes the
// rest. Each snapshot holds what a full one taken at the same moment would hold.
class SnapshotCache {
public:
    // The saver's rules, read at each use. Not owned.
    SnapshotCache(const std::set<Type*>& i_saved, const std::map<Type*, std::set<Type*>>& i_byConnection);
    ~SnapshotCache();
    SnapshotCache(const SnapshotCache&) = delete;
    SnapshotCache& operator=(const SnapshotCache&) = delete;

    DataSnapshot take();
    // Takes noted changes (and, after the rules changed, the items not yet taken) for about
    // i_budgetMs; true while some are left.
    bool digest(qint64 i_budgetMs);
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
    void start(const SnapshotRules& i_rules);
    void drainNotes();
    // Takes pending items until the deadline (none when negative); true when some are left.
    bool work(const SnapshotRules& i_rules, qint64 i_budgetMs);
    void retake(const SnapshotRules& i_rules, ItemBody* ip_body);
    void erase(Kind& io_kind, ItemBody* ip_body);

    const std::set<Type*>& m_saved;
    const std::map<Type*, std::set<Type*>>& m_byConnection;
    bool m_started = false;
    std::vector<Kind> m_kinds;
    absl::flat_hash_map<Type*, std::size_t> m_kindOf;
    ItemBody* mp_password = nullptr;
    Type* mp_valueType = nullptr;
    quint64 m_schema = 0;
    // Items changed since the last digest.
    absl::flat_hash_set<ItemBody*> m_pending;
    // Items to take anew (those of the chosen types when the rules changed, and the changed ones
    // of an unfinished digest), and the places among them freed since they were listed and not
    // taken by a new item: those are skipped.
    std::vector<ItemBody*> m_toFill;
    absl::flat_hash_set<ItemBody*> m_freedWhileFilling;
    absl::flat_hash_set<ItemBody*> m_notesChanged;
    absl::flat_hash_set<ItemBody*> m_notesFreed;
};
