#pragma once

#include "store/ConnectionInfo.h"
#include "store/Event.h"
#include "store/Item.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "store/Primacy.h"
#include "store/StoreExceptions.h"
#include "store/Type.h"
#include "store/TypeRelationEventInfo.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ItemBody;

// The one item store of the process, reached through `d`.
class Data {
public:
    Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data();

    Event<Type*> typeAdded;
    Event<Type*> typeRemoved;
    Event<TypeRelationEventInfo> typeRelated;
    Event<TypeUnrelationEventInfo> typeUnrelated;
    Event<Item> itemAdded;
    Event<Item> itemRemoved;
    Event<ConnectionInfo> connected;
    Event<ConnectionInfo> disconnected;

    // The type registry.
    Type* newType(std::string i_name, Primacy i_primacy, bool i_autoCreate);
    // Looked up by view: a name is not copied for a lookup.
    Type* type(std::string_view i_name) const;
    Type* operator[](std::string_view i_name) const { return type(i_name); }
    Type* hasType(std::string_view i_name) const;
    void types(std::map<std::string, Type*>& o_map) const;

    // Queries over several items.
    ItemSet items(const ItemSet& i_set, const char* i_typeName) const;
    ItemSet itemSubset(ItemSet i_set, const char* i_typeName) const;
    Item item(ItemSet i_set, const char* i_typeName) const;
    Item item(Item a, Item b, const char* i_typeName) const;
    ItemSet items(Item a, Item b, const char* i_typeName) const;

    // Removal and keep-alive.
    // Removes the items in this order, with the outcome of one remove() after the other. A run of
    // items whose removal nothing would hear (no handler of their removal or of their partings, no
    // path subscription on their pairs of types) goes in one pass without raising anything; every
    // other item goes after the items before it are gone, raising what remove() raises (an item
    // whose partings nothing hears is parted without their events).
    void removeItems(const std::vector<Item>& i_items);
    int removeDisconnectedItems();
    // The same sweep a slice at a time, for callers that must not hold the event loop for it.
    // Items made or joined while it runs are kept, and bodies removed meanwhile stay allocated
    // until it ends. Beginning one while one runs goes on with that one; a full sweep meanwhile
    // ends it, its work done.
    void beginSweep();
    // Sweeps on for about i_budgetNs (to the end when 0); true once no sweep runs.
    bool continueSweep(qint64 i_budgetNs);
    bool sweepRunning() const { return m_sweeping; }
    // Ends a running sweep without removing anything more.
    void abandonSweep();
    void removeAllItems();
    ItemSet findKeepAliveItems(Item i_item) const;

    // Path subscriptions.
    struct PathNodePairInfo {
        PathNode* parent = nullptr;
        PathNode* child = nullptr;
        PathNodeRelation relation = Joined;
    };
    typedef std::pair<Type*, Type*> TypePair;
    struct PathNodeHandlerInfo {
        std::map<TypePair, PathNodePairInfo> pairs;
        EventHandlerBase<Item>* handler = nullptr;
        PathNode* root = nullptr;
        bool released = false; // out of the indexes; freed once no dispatch is running
    };
    void addPathEventHandler(PathNode* ip_root, EventHandlerBase<Item>* ip_handler);
    void notifyConnectionEventHandlers(ItemBody* a, ItemBody* b);
    void notifyDisconnectionEventHandlers(ItemBody* a, ItemBody* b);
    void onPathNodeEventConnection(Item a, Item b);
    void onPathNodeEventDisconnection(Item a, Item b);
    void pathNodePairs(PathNode* ip_node, std::map<TypePair, PathNodePairInfo>& o_pairs);
    bool verifyPathNodeSubNodeConnections(ItemBody* ip_item, PathNode* ip_node, PathNode* ip_leaveOut);
    bool verifyPathNodeParentNodeConnections(ItemBody* ip_item, PathNode* ip_node, PathNode* ip_from,
                                             ItemBody*& o_root);
    void removePathEventHandler(PathNodeHandlerInfo* ip_info);

    std::map<TypePair, std::set<PathNodeHandlerInfo*>> pathConnectionHandlers;
    std::map<TypePair, std::set<PathNodeHandlerInfo*>> pathDisconnectionHandlers;

    // Held by every store operation that raises events. Removed bodies are freed only when the
    // outermost one ends, so nothing that still holds a handle during it touches freed memory.
    class Busy {
    public:
        explicit Busy(Data& i_data) : m_data(i_data) { ++m_data.m_busy; }
        ~Busy() {
            if (--m_data.m_busy == 0)
                m_data.freeRemoved();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Data& m_data;
    };
    // A removed body waits here until the outermost store operation ends.
    void retire(ItemBody* ip_body);
    // Makes room for about that many more removals before the outermost operation ends, so that a
    // bulk removal does not grow the list of removed bodies (each growth of a large block makes the
    // allocator gather its small free blocks) as it goes.
    void expectRemovals(std::size_t i_count);

    // Grows whenever a relation is made or undone, a type is removed or a path subscription is
    // added, so that what a caller learnt of relations and subscriptions can be kept until then.
    quint64 schemaVersion() const { return m_schemaVersion; }

    // Store internals for the saver's snapshot, which reuses what it took of unchanged items: from
    // now on the items of these types (and of no other) are noted when made, removed, joined or
    // parted, and when freed, until the next take. The pending notes are dropped. One owner at a
    // time: a later one takes the notes over.
    void trackChanges(const void* ip_owner, const std::vector<Type*>& i_types);
    void untrackChanges(const void* ip_owner) {
        if (ip_owner == mp_tracker)
            trackChanges(nullptr, {});
    }
    bool tracksChangesFor(const void* ip_owner) const { return m_tracking && ip_owner == mp_tracker; }
    // While a sweep runs in slices, an item made or joined is kept by it.
    void noteMadeOrJoined(ItemBody* ip_body) {
        if (m_sweeping)
            keepInSweep(ip_body);
    }
    // Hands over the notes: the changed bodies that are still allocated, and the freed ones.
    void takeChanges(absl::flat_hash_set<ItemBody*>& o_changed, absl::flat_hash_set<ItemBody*>& o_freed);
    void noteChanged(ItemBody* ip_body) {
        if (m_tracking)
            markChanged(ip_body);
    }

private:
    void markChanged(ItemBody* ip_body);
    void freeRemoved();
    quint32 nextSweepMark();
    void keepInSweep(ItemBody* ip_body);
    // Marks what the sliced sweep's queue reaches; false once the budget is spent.
    template <class Spent> bool markQueued(Spent& io_spent);
    // A slice of the running sweep; o_unreachable gets the count found once it is known.
    bool sweepSlice(qint64 i_budgetNs, std::size_t& o_unreachable);
    void endSweep();
    // Whether parting the item from its partners raises anything.
    bool partingsHeard(const ItemBody* ip_body) const;
    // Whether parting some item of the type from a partner of some related type could raise
    // anything: when not, none of its items' partings is heard, without reading their partners.
    bool typePartingsHeard(Type* ip_type) const;
    void removeUnheard(const std::vector<ItemBody*>& i_bodies);
    // An item whose removal only its removal handlers hear: raised as remove() raises it, then
    // parted without events while its partings stay unheard.
    void removeAnnounced(ItemBody* ip_body);
    void releasePathSubscriptions();

    absl::flat_hash_map<std::string, Type*> m_types;
    int m_busy = 0;
    std::vector<ItemBody*> m_retired;
    // Types taken out of the registry. They are deleted with the store only: live subscribers still
    // hold the handlers that their events own, and their events may be raising at removal.
    std::vector<Type*> m_retiredTypes;
    quint32 m_sweepNumber = 0;
    // The sweep that runs in slices.
    enum class SweepPhase { Marking, Collecting, Removing };
    bool m_sweeping = false;
    SweepPhase m_sweepPhase = SweepPhase::Marking;
    quint32 m_sweepMark = 0;
    quint64 m_sweepGeneration = 0;
    std::vector<ItemBody*> m_sweepRoots;
    std::size_t m_sweepNextRoot = 0;
    std::vector<ItemBody*> m_sweepQueue;      // marked, their partners still to be read
    std::vector<ItemBody*> m_sweepCandidates; // items of kept types, to be checked or removed
    std::size_t m_sweepNext = 0;
    std::vector<ItemBody*> m_sweepUnreachable;
    std::vector<ItemBody*> m_sweepHeld; // removed while it ran, freed once it ends
    quint64 m_schemaVersion = 0;
    // Whether parting a pair of types raises a path subscription, as removeItems last found it,
    // for the schema version m_pairsHeardSchema.
    struct PairHeard {
        Type* a;
        Type* b;
        bool heard;
    };
    mutable std::vector<PairHeard> m_pairsHeard;
    mutable quint64 m_pairsHeardSchema = ~quint64(0);
    int m_dispatching = 0;
    std::vector<PathNodeHandlerInfo*> m_releasedPathHandlers;
    // Subscriptions without a firing edge sit in no index; they are freed with the store.
    std::vector<PathNodeHandlerInfo*> m_silentPathHandlers;
    bool m_destroying = false;
    bool m_tracking = false;
    const void* mp_tracker = nullptr;
    std::vector<Type*> m_trackedTypes;
    absl::flat_hash_set<ItemBody*> m_changed;
    absl::flat_hash_set<ItemBody*> m_freed;

    friend class Type;
    friend class ItemBody;
};

extern Data d;
