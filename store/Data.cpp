#include "store/Data.h"

#include "store/ItemBody.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <algorithm>
#include <utility>

// Built before every other static object of the program, so components constructed at start-up
// (and destroyed at exit) always find the store.
Data d __attribute__((init_priority(200)));

Data::Data() = default;

Data::~Data() {
    m_destroying = true;
    untrackChanges(mp_tracker);
    // No events and no removals from here on: every subscriber is gone.
    releasePathSubscriptions();
    for (ItemBody* body : m_retired)
        delete body;
    m_retired.clear();
    m_sweeping = false;
    for (ItemBody* body : m_sweepHeld)
        delete body;
    m_sweepHeld.clear();
    for (Type* type : m_retiredTypes)
        delete type;
    m_retiredTypes.clear();
    for (const auto& entry : m_types)
        delete entry.second;
    m_types.clear();
}

Type* Data::newType(std::string i_name, Primacy i_primacy, bool i_autoCreate) {
    if (m_types.contains(i_name))
        throw new TypeAlreadyExistsException;
    Type* type = new Type(this, i_name, i_primacy, i_autoCreate);
    m_types.emplace(std::move(i_name), type);
    typeAdded.notify(type);
    return type;
}

Type* Data::type(std::string_view i_name) const {
    const auto it = m_types.find(absl::string_view(i_name.data(), i_name.size()));
    if (it == m_types.end())
        throw new TypeNotFoundException;
    return it->second;
}

Type* Data::hasType(std::string_view i_name) const {
    const auto it = m_types.find(absl::string_view(i_name.data(), i_name.size()));
    return it == m_types.end() ? nullptr : it->second;
}

void Data::types(std::map<std::string, Type*>& o_map) const {
    o_map.clear();
    for (const auto& entry : m_types)
        o_map.emplace(entry.first, entry.second);
}

ItemSet Data::items(const ItemSet& i_set, const char* i_typeName) const {
    return i_set.items(i_typeName);
}

ItemSet Data::itemSubset(ItemSet i_set, const char* i_typeName) const {
    Type* wanted = type(i_typeName);
    std::vector<std::pair<std::size_t, const ItemSet*>> partnerSets;
    partnerSets.reserve(i_set.size());
    for (const Item& member : i_set) {
        const auto& connections = member.body()->connections;
        const auto it = connections.find(wanted);
        if (it == connections.end() || it->second.empty())
            return ItemSet();
        partnerSets.emplace_back(it->second.size(), &it->second);
    }
    if (partnerSets.empty())
        return ItemSet();
    // The member with the fewest partners gives the candidates; ties keep set order.
    std::stable_sort(partnerSets.begin(), partnerSets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ItemSet candidates = *partnerSets.front().second;
    for (std::size_t n = 1; n < partnerSets.size() && !candidates.empty(); ++n) {
        const ItemSet& partners = *partnerSets[n].second;
        for (auto it = candidates.begin(); it != candidates.end();) {
            if (partners.contains(*it))
                ++it;
            else
                it = candidates.erase(it);
        }
    }
    return candidates;
}

Item Data::item(ItemSet i_set, const char* i_typeName) const {
    return itemSubset(std::move(i_set), i_typeName).item();
}

Item Data::item(Item a, Item b, const char* i_typeName) const {
    return item(ItemSet{a, b}, i_typeName);
}

ItemSet Data::items(Item a, Item b, const char* i_typeName) const {
    return itemSubset(ItemSet{a, b}, i_typeName);
}

void Data::removeAllItems() {
    Busy busy(*this);
    std::vector<Type*> snapshot;
    snapshot.reserve(m_types.size());
    for (const auto& entry : m_types)
        snapshot.push_back(entry.second);
    for (Type* type : snapshot) {
        if (hasType(type->name()) == type) // not removed by a handler meanwhile
            type->removeAllItems();
    }
}

bool Data::typePartingsHeard(Type* ip_type) const {
    if (disconnected.hasHandlers() || ip_type->disconnected.hasHandlers())
        return true;
    // An item only ever has partners of related types.
    for (const auto& relation : ip_type->m_relations) {
        Type* other = relation.first;
        if (other->disconnected.hasHandlers() || pathDisconnectionHandlers.count(TypePair(ip_type, other)) ||
            pathDisconnectionHandlers.count(TypePair(other, ip_type)))
            return true;
    }
    return false;
}

bool Data::partingsHeard(const ItemBody* ip_body) const {
    Type* type = ip_body->type;
    if (ip_body->connections.empty())
        return false;
    if (disconnected.hasHandlers() || type->disconnected.hasHandlers())
        return true;
    // Whether a path subscription is raised by parting a pair of types, for the few pairs a run
    // meets, kept while no subscription is added. One released meanwhile still counts: such an
    // item is only removed the ordinary way.
    std::vector<PairHeard>& pairs = m_pairsHeard;
    if (m_pairsHeardSchema != m_schemaVersion || pairs.size() > 64) {
        pairs.clear();
        m_pairsHeardSchema = m_schemaVersion;
    }
    for (const auto& partners : ip_body->connections) {
        Type* other = partners.first;
        if (other->disconnected.hasHandlers())
            return true;
        const auto known = std::find_if(pairs.begin(), pairs.end(), [&](const PairHeard& i_pair) {
            return i_pair.a == type && i_pair.b == other;
        });
        bool heard = false;
        if (known != pairs.end()) {
            heard = known->heard;
        } else {
            heard = pathDisconnectionHandlers.count(TypePair(type, other)) ||
                    pathDisconnectionHandlers.count(TypePair(other, type));
            pairs.push_back({type, other, heard});
        }
        if (heard)
            return true;
    }
    return false;
}

namespace {

// A removal reads each body, its partner lists and the partners, all scattered in memory. For a
// chunk of bodies each level is asked for before the next is read, so that the misses of a level
// overlap instead of coming one by one.
void WarmForRemoval(ItemBody* const* ip_first, ItemBody* const* ip_last) {
    for (ItemBody* const* body = ip_first; body != ip_last; ++body)
        __builtin_prefetch(*body);
    for (ItemBody* const* body = ip_first; body != ip_last; ++body)
        if (!(*body)->connections.empty())
            __builtin_prefetch(&*(*body)->connections.begin());
    for (ItemBody* const* body = ip_first; body != ip_last; ++body)
        for (const auto& partners : (*body)->connections)
            if (!partners.second.empty())
                __builtin_prefetch(partners.second.begin()->body());
}

} // namespace

void Data::removeUnheard(const std::vector<ItemBody*>& i_bodies) {
    // Grown once for the run.
    expectRemovals(i_bodies.size());
    // One pass over the run: each body leaves its index, is parted from the partners outside the
    // run and lets go of its own partner lists, so that it is read once. Partners in the run lose
    // their whole lists in their own turn. A small partner set loses its members one by one; a
    // large one (a value many items share) waits, and loses many of them in one pass over it.
    constexpr std::size_t kLargeSet = 64;
    // The members of a large set that leave, in the run's order.
    using Losing = std::vector<ItemBody*>;
    absl::flat_hash_map<std::pair<ItemBody*, Type*>, Losing> large;
    constexpr std::size_t kChunk = 32;
    for (std::size_t n = 0; n < i_bodies.size(); ++n) {
        if (n % kChunk == 0)
            WarmForRemoval(i_bodies.data() + n, i_bodies.data() + std::min(n + kChunk, i_bodies.size()));
        ItemBody* body = i_bodies[n];
        body->removed = true;
        body->type->takeOutOfIndex(body);
        for (const auto& partners : body->connections) {
            for (const Item& partner : partners.second) {
                ItemBody* other = partner.body();
                if (other->inRemovalRun)
                    continue;
                noteChanged(other);
                const auto own = other->connections.find(body->type);
                if (own == other->connections.end())
                    continue;
                const std::size_t size = own->second.size();
                // A short run has too few members for a pass over a shared set to pay.
                if (size > kLargeSet && i_bodies.size() > kLargeSet) {
                    large[{other, body->type}].push_back(body);
                    continue;
                }
                own->second.erase(Item(body));
                if (own->second.empty())
                    other->connections.erase(own);
            }
        }
        body->connections.clear();
    }
    for (auto& losing : large) {
        ItemBody* other = losing.first.first;
        const auto own = other->connections.find(losing.first.second);
        if (own == other->connections.end())
            continue;
        ItemSet& members = own->second;
        std::vector<ItemBody*>& leaving = losing.second;
        if (leaving.size() * 4 < members.size()) {
            for (ItemBody* body : leaving)
                members.erase(Item(body));
        } else {
            // The set is kept in address order: one walk beside the leaving ones, sorted alike,
            // finds what stays without reading any member.
            std::sort(leaving.begin(), leaving.end(), std::less<ItemBody*>());
            ItemSet kept;
            auto gone = leaving.begin();
            for (const Item& member : members) {
                while (gone != leaving.end() && std::less<ItemBody*>()(*gone, member.body()))
                    ++gone;
                if (gone != leaving.end() && *gone == member.body())
                    continue;
                kept.insert(kept.end(), member);
            }
            members.swap(kept);
        }
        if (members.empty())
            other->connections.erase(own);
    }
    for (ItemBody* body : i_bodies) {
        body->inRemovalRun = false;
        retire(body);
    }
}

void Data::removeAnnounced(ItemBody* ip_body) {
    // As ItemBody::remove() up to its partings.
    ip_body->removed = true;
    ip_body->type->takeOutOfIndex(ip_body);
    Item item(ip_body);
    ip_body->type->itemRemoved.notify(item);
    itemRemoved.notify(item);
    if (partingsHeard(ip_body)) {
        // The handlers made them heard: each goes the ordinary way.
        ip_body->partFromAll();
    } else {
        // Nothing hears them and nothing runs in between: each partner loses the item, and the
        // item lets go of its partner lists at once.
        for (const auto& entry : ip_body->connections) {
            for (const Item& partner : entry.second) {
                ItemBody* other = partner.body();
                if (other == ip_body)
                    continue; // its own lists go below
                noteChanged(other);
                const auto own = other->connections.find(ip_body->type);
                if (own == other->connections.end())
                    continue;
                own->second.erase(item);
                if (own->second.empty())
                    other->connections.erase(own);
            }
        }
        ip_body->connections.clear();
    }
    retire(ip_body);
}

void Data::removeItems(const std::vector<Item>& i_items) {
    Busy busy(*this);
    // The run waiting to go: nothing has run since each of its items was found unheard, so it goes
    // unheard before any handler could tell.
    std::vector<ItemBody*> run;
    // What typePartingsHeard found for the types met, until a handler runs.
    std::vector<std::pair<Type*, bool>> typesHeard;
    constexpr std::ptrdiff_t kAhead = 8;
    // An announced item is read by its handlers and then parted, one after the other: a chunk of
    // them is asked for level by level first, as a run is, so that their misses overlap. Reading a
    // body ahead is safe while busy: one removed meanwhile stays allocated until the end.
    constexpr std::size_t kWarmChunk = 32;
    ItemBody* warm[kWarmChunk];
    for (auto it = i_items.begin(); it != i_items.end(); ++it) {
        if (static_cast<std::size_t>(it - i_items.begin()) % kWarmChunk == 0 && it->body() &&
            (itemRemoved.hasHandlers() || it->body()->type->itemRemoved.hasHandlers())) {
            std::size_t count = 0;
            for (auto ahead = it; ahead != i_items.end() && count < kWarmChunk; ++ahead)
                if (ahead->body())
                    warm[count++] = ahead->body();
            WarmForRemoval(warm, warm + count);
        }
        // The bodies lie scattered: each is asked for a few turns before it is read.
        if (i_items.end() - it > kAhead)
            if (const ItemBody* ahead = (it + kAhead)->body())
                __builtin_prefetch(ahead);
        ItemBody* body = it->body();
        if (!body || body->removed || body->inRemovalRun)
            continue;
        const bool announced = itemRemoved.hasHandlers() || body->type->itemRemoved.hasHandlers();
        bool partings = false;
        if (!announced) {
            auto known = std::find_if(
                typesHeard.begin(), typesHeard.end(),
                [body](const std::pair<Type*, bool>& i_type) { return i_type.first == body->type; });
            if (known == typesHeard.end())
                known = typesHeard.insert(typesHeard.end(), {body->type, typePartingsHeard(body->type)});
            partings = known->second && partingsHeard(body);
        }
        if (!partings && !announced) {
            // Room for the rest of the list once one goes unheard; a list of heard items takes none.
            if (run.capacity() == 0)
                run.reserve(static_cast<std::size_t>(i_items.end() - it));
            body->inRemovalRun = true;
            run.push_back(body);
            continue;
        }
        removeUnheard(run);
        run.clear();
        // The run's removal ran no handler, so what was found of the partings still holds. An
        // announced item's partings are looked at once its handlers have run.
        if (partings)
            body->remove();
        else
            removeAnnounced(body);
        // Its handlers may have subscribed to anything.
        typesHeard.clear();
    }
    removeUnheard(run);
}

ItemSet Data::findKeepAliveItems(Item i_item) const {
    ItemSet result;
    if (i_item.isNull())
        return result;
    absl::flat_hash_set<ItemBody*> visited;
    std::vector<ItemBody*> toVisit;
    visited.insert(i_item.body());
    toVisit.push_back(i_item.body());
    while (!toVisit.empty()) {
        ItemBody* body = toVisit.back();
        toVisit.pop_back();
        if (body->type->m_primacy == 0) {
            result.insert(Item(body));
            continue;
        }
        for (const auto& partners : body->connections) {
            const Primacy primacy = partners.first->m_primacy;
            if (primacy != 0 && primacy != 1)
                continue; // primacy 2 keeps nothing alive
            for (const Item& partner : partners.second) {
                if (visited.insert(partner.body()).second)
                    toVisit.push_back(partner.body());
            }
        }
    }
    return result;
}

void Data::retire(ItemBody* ip_body) {
    noteChanged(ip_body);
    m_retired.push_back(ip_body);
}

void Data::trackChanges(const void* ip_owner, const std::vector<Type*>& i_types) {
    mp_tracker = ip_owner;
    for (Type* type : m_trackedTypes)
        type->m_changesTracked = false;
    m_trackedTypes = i_types;
    for (Type* type : m_trackedTypes)
        type->m_changesTracked = true;
    m_tracking = !m_trackedTypes.empty();
    m_changed.clear();
    m_freed.clear();
}

void Data::takeChanges(absl::flat_hash_set<ItemBody*>& o_changed, absl::flat_hash_set<ItemBody*>& o_freed) {
    o_changed.clear();
    o_freed.clear();
    o_changed.swap(m_changed);
    o_freed.swap(m_freed);
}

void Data::markChanged(ItemBody* ip_body) {
    if (ip_body->type->m_changesTracked)
        m_changed.insert(ip_body);
}

void Data::expectRemovals(std::size_t i_count) {
    const std::size_t needed = m_retired.size() + i_count;
    if (m_retired.capacity() < needed)
        m_retired.reserve(std::max(needed, 2 * m_retired.capacity()));
}

void Data::freeRemoved() {
    while (!m_retired.empty()) {
        std::vector<ItemBody*> bodies;
        bodies.swap(m_retired);
        for (ItemBody* body : bodies) {
            if (m_tracking && body->type->m_changesTracked) {
                m_changed.erase(body);
                m_freed.insert(body);
            }
            // A sliced sweep may still hold it in its lists.
            if (m_sweeping)
                m_sweepHeld.push_back(body);
            else
                delete body;
        }
    }
    if (!m_sweeping && !m_sweepHeld.empty()) {
        for (ItemBody* body : m_sweepHeld)
            delete body;
        m_sweepHeld = {};
    }
}
