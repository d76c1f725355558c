// Path subscriptions: patterns of connections whose handlers the store calls with the item that
// matched the pattern's root, when a connection or disconnection on a firing edge leaves the whole
// pattern holding.

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/PathNode.h"
#include "store/Type.h"

#include <set>
#include <vector>

namespace {

// Records by the types of a changed edge, the parent node's type first and the child's second, so
// (A, B) and (B, A) are different keys.
typedef std::map<Data::TypePair, std::set<Data::PathNodeHandlerInfo*>> PathIndex;

// A relation that fires at neither change, such as NotJoinedSilent, is only a condition, checked
// when another edge of its pattern fires.
bool firesAtConnection(PathNodeRelation i_relation) {
    return i_relation == Joined || i_relation == ConnectEvent;
}

bool firesAtDisconnection(PathNodeRelation i_relation) {
    return i_relation == NotJoined || i_relation == DisconnectEvent;
}

// An event edge holds only at the moment it changes. Met anywhere else in the pattern, it makes
// the check of its own node fail.
bool isEventEdge(PathNodeRelation i_relation) {
    return i_relation == ConnectEvent || i_relation == DisconnectEvent;
}

bool isNegated(PathNodeRelation i_relation) {
    return i_relation == NotJoined || i_relation == NotJoinedSilent;
}

bool valueMatches(const ItemBody* ip_item, const PathNode* ip_node) {
    return !ip_node->hasValue || ip_item->value.bytes() == ip_node->value;
}

// The item's partners of one type, or null when it has none.
const ItemSet* partnersOf(const ItemBody* ip_item, Type* ip_type) {
    const auto it = ip_item->connections.find(ip_type);
    return it == ip_item->connections.end() || it->second.empty() ? nullptr : &it->second;
}

// A record owns its handler and the root node of its pattern, so whoever subscribes must pass both
// from new and not delete them afterwards.
void destroyRecord(Data::PathNodeHandlerInfo* ip_info) {
    delete ip_info->handler;
    delete ip_info->root;
    delete ip_info;
}

void eraseFromIndex(PathIndex& io_index, const Data::TypePair& i_key, Data::PathNodeHandlerInfo* ip_info) {
    const auto it = io_index.find(i_key);
    if (it == io_index.end())
        return;
    it->second.erase(ip_info);
    // This may destroy the very set that a running dispatch was given by reference, which is why
    // dispatchPath copies the records before it calls anything.
    if (it->second.empty())
        io_index.erase(it);
}

// Counts the dispatches under way; records released meanwhile are freed when the last one ends,
// also when a handler throws.
class DispatchScope {
public:
    DispatchScope(int& io_dispatching, std::vector<Data::PathNodeHandlerInfo*>& io_released)
        : m_dispatching(io_dispatching), m_released(io_released) {
        ++m_dispatching;
    }
    ~DispatchScope() {
        // A handler that changes the store starts a nested dispatch, which takes the count from 1
        // to 2 and back; only the drop to 0 frees the records.
        if (--m_dispatching != 0 || m_released.empty())
            return;
        // Swapped out first, so that a dispatch set off by a handler's destructor finds nothing
        // here to free a second time.
        std::vector<Data::PathNodeHandlerInfo*> released;
        released.swap(m_released);
        for (Data::PathNodeHandlerInfo* info : released)
            destroyRecord(info);
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int& m_dispatching;
    std::vector<Data::PathNodeHandlerInfo*>& m_released;
};

// One direction of one changed connection, against the records indexed under its type pair.
// The partings of an item's own removal are dispatched like any other (the item is flagged removed
// from the start of its removal); what a handler removes during the dispatch ends it.
void dispatchPath(Data& io_data, int& io_dispatching, std::vector<Data::PathNodeHandlerInfo*>& io_released,
                  const std::set<Data::PathNodeHandlerInfo*>& i_records, Item a, Item b,
                  bool i_disconnection) {
    const bool aWasRemoved = a.body()->removed;
    const bool bWasRemoved = b.body()->removed;
    if (!i_disconnection && (aWasRemoved || bWasRemoved))
        return;
    // Handlers may subscribe, release and change the store: work on a copy, and keep released
    // records and removed bodies alive until this dispatch is over.
    const std::vector<Data::PathNodeHandlerInfo*> records(i_records.begin(), i_records.end());
    const Data::TypePair key(a.type(), b.type());
    Data::Busy busy(io_data);
    DispatchScope scope(io_dispatching, io_released);
    for (Data::PathNodeHandlerInfo* info : records) {
        // A handler called earlier in this loop may have released the record. Its memory is still
        // there, because the open scope defers the deletion.
        if (info->released)
            continue;
        if ((a.body()->removed && !aWasRemoved) || (b.body()->removed && !bWasRemoved))
            return;
        // The lazy purge: a handler flagged by its DataHandler loses its subscription at the first
        // dispatch that reaches it.
        if (info->handler->removed) {
            io_data.removePathEventHandler(info);
            continue;
        }
        const auto edge = info->pairs.find(key);
        if (edge == info->pairs.end())
            continue;
        // The pattern is checked from both ends of the changed edge, which itself is left out.
        // Take a root R with child S, which has child T, and let s and t get connected. The key
        // (S, T) gives parent S and child T. The upward check tests s, its other branches and then
        // a partner r of type R, which becomes root; the downward check tests t and all below it.
        // The handler is then called with r, not with s or t.
        ItemBody* root = nullptr;
        if (!io_data.verifyPathNodeParentNodeConnections(a.body(), edge->second.parent, edge->second.child,
                                                         root))
            continue;
        if (!io_data.verifyPathNodeSubNodeConnections(b.body(), edge->second.child, nullptr))
            continue;
        // A negated node above the changed edge holds without reaching a root: nothing to call.
        if (root)
            info->handler->handle(Item(root));
    }
}

} // namespace

// Takes ownership of the pattern and the handler. The record goes into an index once for each
// firing edge, so it can stand under several keys and in both indexes.
void Data::addPathEventHandler(PathNode* ip_root, EventHandlerBase<Item>* ip_handler) {
    ++m_schemaVersion;
    PathNodeHandlerInfo* info = new PathNodeHandlerInfo;
    info->handler = ip_handler;
    info->root = ip_root;
    pathNodePairs(ip_root, info->pairs);
    bool indexed = false;
    for (const auto& entry : info->pairs) {
        if (firesAtConnection(entry.second.relation)) {
            pathConnectionHandlers[entry.first].insert(info);
            indexed = true;
        } else if (firesAtDisconnection(entry.second.relation)) {
            pathDisconnectionHandlers[entry.first].insert(info);
            indexed = true;
        }
    }
    // No dispatch can find a record without a firing edge; it is kept here so that
    // releasePathSubscriptions frees it.
    if (!indexed)
        m_silentPathHandlers.push_back(info);
}

void Data::pathNodePairs(PathNode* ip_node, std::map<TypePair, PathNodePairInfo>& o_pairs) {
    for (const auto& child : ip_node->children) {
        // The map holds one edge for each ordered pair of types; of two edges with the same pair,
        // the one visited last stays.
        PathNodePairInfo& pair = o_pairs[TypePair(ip_node->type, child.first->type)];
        pair.parent = ip_node;
        pair.child = child.first;
        pair.relation = child.second;
        pathNodePairs(child.first, o_pairs);
    }
}

// The index keys are ordered, so the change is looked up both ways round. For two items of the
// same type both lookups find the same records, and each item is tried as the parent.
void Data::notifyConnectionEventHandlers(ItemBody* a, ItemBody* b) {
    onPathNodeEventConnection(Item(a), Item(b));
    onPathNodeEventConnection(Item(b), Item(a));
}

void Data::notifyDisconnectionEventHandlers(ItemBody* a, ItemBody* b) {
    onPathNodeEventDisconnection(Item(a), Item(b));
    onPathNodeEventDisconnection(Item(b), Item(a));
}

void Data::onPathNodeEventConnection(Item a, Item b) {
    const auto found = pathConnectionHandlers.find(TypePair(a.type(), b.type()));
    if (found == pathConnectionHandlers.end())
        return;
    dispatchPath(*this, m_dispatching, m_releasedPathHandlers, found->second, a, b, false);
}

void Data::onPathNodeEventDisconnection(Item a, Item b) {
    const auto found = pathDisconnectionHandlers.find(TypePair(a.type(), b.type()));
    if (found == pathDisconnectionHandlers.end())
        return;
    dispatchPath(*this, m_dispatching, m_releasedPathHandlers, found->second, a, b, true);
}

// Tells whether the item fits the node and every branch below it holds. ip_leaveOut names a child
// branch not to be checked, the one the upward walk came from; null checks them all.
bool Data::verifyPathNodeSubNodeConnections(ItemBody* ip_item, PathNode* ip_node, PathNode* ip_leaveOut) {
    if (!valueMatches(ip_item, ip_node))
        return false;
    for (const auto& entry : ip_node->children) {
        PathNode* child = entry.first;
        if (child == ip_leaveOut)
            continue;
        if (isEventEdge(entry.second))
            return false;
        const ItemSet* partners = partnersOf(ip_item, child->type);
        // A negated edge holds without partners, and also when at least one partner does not fit
        // the branch: with two partners it fails only if both fit.
        if (isNegated(entry.second)) {
            if (!partners)
                continue;
            bool someFails = false;
            for (const Item& partner : *partners) {
                if (!verifyPathNodeSubNodeConnections(partner.body(), child, nullptr)) {
                    someFails = true;
                    break;
                }
            }
            if (!someFails)
                return false;
        } else {
            if (!partners)
                return false;
            // One partner must satisfy the child's whole branch by itself; two partners that each
            // fit a part of it do not add up.
            bool somePasses = false;
            for (const Item& partner : *partners) {
                if (verifyPathNodeSubNodeConnections(partner.body(), child, nullptr)) {
                    somePasses = true;
                    break;
                }
            }
            if (!somePasses)
                return false;
        }
    }
    return true;
}

// Climbs from the item towards the pattern's root, checking the side branches at each level
// through verifyPathNodeSubNodeConnections. A true result with o_root null means that the pattern
// holds but has no item to report.
bool Data::verifyPathNodeParentNodeConnections(ItemBody* ip_item, PathNode* ip_node, PathNode* ip_from,
                                               ItemBody*& o_root) {
    if (!valueMatches(ip_item, ip_node))
        return false;
    if (!verifyPathNodeSubNodeConnections(ip_item, ip_node, ip_from))
        return false;
    if (!ip_node->parent) {
        o_root = ip_item;
        return true;
    }
    // The node's own relation is that of the edge to its parent, so this edge lies above the
    // changed one.
    if (isEventEdge(ip_node->relation))
        return false;
    const ItemSet* partners = partnersOf(ip_item, ip_node->parent->type);
    if (isNegated(ip_node->relation)) {
        // Holds when no partner leads up through the rest of the pattern, but then there is no
        // root item either, so no handler is called.
        o_root = nullptr;
        if (!partners)
            return true;
        // One partner that does not lead up is enough. What the others reach goes to a throwaway
        // variable, so o_root stays null.
        for (const Item& partner : *partners) {
            ItemBody* ignored = nullptr;
            if (!verifyPathNodeParentNodeConnections(partner.body(), ip_node->parent, ip_node, ignored))
                return true;
        }
        return false;
    }
    if (!partners)
        return false;
    // The first partner that leads up decides, so a record's handler is called at most once per
    // dispatch, even when several root items would match.
    for (const Item& partner : *partners) {
        if (verifyPathNodeParentNodeConnections(partner.body(), ip_node->parent, ip_node, o_root))
            return true;
    }
    return false;
}

void Data::removePathEventHandler(PathNodeHandlerInfo* ip_info) {
    if (!ip_info || ip_info->released)
        return;
    // Set before anything else, so that a second release while a dispatch keeps the record alive
    // returns at once.
    ip_info->released = true;
    for (const auto& entry : ip_info->pairs) {
        if (firesAtConnection(entry.second.relation))
            eraseFromIndex(pathConnectionHandlers, entry.first, ip_info);
        else if (firesAtDisconnection(entry.second.relation))
            eraseFromIndex(pathDisconnectionHandlers, entry.first, ip_info);
    }
    // A dispatch under way may still hold the record in its copy.
    if (m_dispatching > 0)
        m_releasedPathHandlers.push_back(ip_info);
    else
        destroyRecord(ip_info);
}

// Frees every record at once, without looking at m_dispatching, so no dispatch may be under way.
// The set is needed because a record can be indexed several times and must be deleted once.
void Data::releasePathSubscriptions() {
    std::set<PathNodeHandlerInfo*> records;
    for (const auto& entry : pathConnectionHandlers)
        records.insert(entry.second.begin(), entry.second.end());
    for (const auto& entry : pathDisconnectionHandlers)
        records.insert(entry.second.begin(), entry.second.end());
    records.insert(m_releasedPathHandlers.begin(), m_releasedPathHandlers.end());
    records.insert(m_silentPathHandlers.begin(), m_silentPathHandlers.end());
    // Emptied before the deletions, so that a handler's destructor that changes the store finds no
    // half-destroyed subscriptions.
    pathConnectionHandlers.clear();
    pathDisconnectionHandlers.clear();
    m_releasedPathHandlers.clear();
    m_silentPathHandlers.clear();
    for (PathNodeHandlerInfo* info : records)
        destroyRecord(info);
}
