/*
 * Keeps the records of saved items between snapshots and renews those the store has noted as
 * changed. Both digest and take compare the current rules with those the cache was built on, start
 * over if they differ, drain the store's notes and then work through the listed items; take goes
 * on to assemble the snapshot. Draining has to come before the work, because a listed body may
 * have been freed and only the notes tell.
 */
#include "store/SnapshotCache.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Type.h"

#include <QElapsedTimer>

SnapshotCache::SnapshotCache(const std::set<Type*>& i_saved,
                             const std::map<Type*, std::set<Type*>>& i_byConnection)
    : m_saved(i_saved), m_byConnection(i_byConnection) {}

SnapshotCache::~SnapshotCache() {
    if (m_started)
        d.untrackChanges(this);
}

void SnapshotCache::clear() {
    if (m_started)
        d.untrackChanges(this);
    m_started = false;
    m_kinds.clear();
    m_kindOf.clear();
    m_pending.clear();
    m_toFill.clear();
    m_freedWhileFilling.clear();
}

// Kinds are compared by position, so the same types chosen in another order also count as a change
// and cause a fresh start.
bool SnapshotCache::matches(const SnapshotRules& i_rules) const {
    if (!m_started || !d.tracksChangesFor(this) || i_rules.password() != mp_password ||
        i_rules.valueType() != mp_valueType || d.schemaVersion() != m_schema ||
        i_rules.chosen().size() != m_kinds.size())
        return false;
    for (std::size_t n = 0; n < m_kinds.size(); ++n) {
        const SnapshotRules::Choice& choice = i_rules.chosen()[n];
        if (choice.type != m_kinds[n].type || choice.whole != m_kinds[n].whole ||
            choice.type->name() != m_kinds[n].name)
            return false;
    }
    return true;
}

void SnapshotCache::erase(Kind& io_kind, ItemBody* ip_body) {
    const auto it = io_kind.records.find(ip_body);
    if (it == io_kind.records.end())
        return;
    // tooLong equals the number of null records in the kind; take subtracts it from the map's
    // size.
    if (!it->second)
        --io_kind.tooLong;
    io_kind.records.erase(it);
}

void SnapshotCache::start(const SnapshotRules& i_rules) {
    clear();
    std::vector<Type*> tracked;
    for (const SnapshotRules::Choice& choice : i_rules.chosen()) {
        // An index and not a pointer, since m_kinds may move its elements as it grows.
        m_kindOf[choice.type] = m_kinds.size();
        Kind kind;
        kind.type = choice.type;
        kind.whole = choice.whole;
        kind.name = choice.type->name();
        m_kinds.push_back(std::move(kind));
        tracked.push_back(choice.type);
    }
    // Every change from here on is noted.
    d.trackChanges(this, tracked);
    m_started = true;
    mp_password = i_rules.password();
    mp_valueType = i_rules.valueType();
    m_schema = d.schemaVersion();
    // Only lists the items; work takes their records, so digest can spread even a full rebuild
    // over several calls.
    for (Kind& kind : m_kinds)
        kind.type->bodies(m_toFill);
}

void SnapshotCache::drainNotes() {
    d.takeChanges(m_notesChanged, m_notesFreed);
    // Frees go before changes, so an address in both sets loses its old record and still ends up
    // pending.
    for (ItemBody* body : m_notesFreed) {
        // A freed body must not be read for its type, so its address is tried in every kind.
        for (Kind& kind : m_kinds)
            erase(kind, body);
        m_pending.erase(body);
        if (!m_toFill.empty())
            m_freedWhileFilling.insert(body);
    }
    // A changed item is alive now, though its place may have been freed before.
    for (ItemBody* body : m_notesChanged) {
        m_pending.insert(body);
        m_freedWhileFilling.erase(body);
    }
}

void SnapshotCache::retake(const SnapshotRules& i_rules, ItemBody* ip_body) {
    const auto at = m_kindOf.find(ip_body->type);
    if (at == m_kindOf.end())
        return;
    Kind& kind = m_kinds[at->second];
    // Erased before the checks below, so no early return leaves an outdated record behind.
    erase(kind, ip_body);
    // A removed item is written no more; one whose record depends on its partners' partners is
    // taken anew at each snapshot.
    if (ip_body->removed || i_rules.dependsOnPartners(ip_body))
        return;
    std::shared_ptr<const SavedRecord> record;
    const SnapshotRules::Outcome outcome = i_rules.take(ip_body, kind.whole, record);
    if (outcome == SnapshotRules::Left)
        return;
    if (outcome == SnapshotRules::TooLong)
        ++kind.tooLong;
    kind.records.emplace(ip_body, std::move(record));
}

bool SnapshotCache::work(const SnapshotRules& i_rules, qint64 i_budgetMs) {
    QElapsedTimer clock;
    clock.start();
    // The changed items join the list, which the frees are checked against while it lasts.
    m_toFill.insert(m_toFill.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    std::size_t done = 0;
    while (!m_toFill.empty()) {
        // The clock is read at every 256th item only, so even a budget of 0 gets 255 items taken
        // before the call stops.
        if (i_budgetMs >= 0 && ++done % 256 == 0 && clock.elapsed() >= i_budgetMs)
            return true;
        ItemBody* body = m_toFill.back();
        m_toFill.pop_back();
        if (!m_freedWhileFilling.contains(body))
            retake(i_rules, body);
    }
    m_freedWhileFilling.clear();
    return false;
}

bool SnapshotCache::digest(qint64 i_budgetMs) {
    const SnapshotRules rules(m_saved, m_byConnection, false, false);
    if (!matches(rules))
        start(rules);
    drainNotes();
    return work(rules, i_budgetMs);
}

DataSnapshot SnapshotCache::take() {
    const SnapshotRules rules(m_saved, m_byConnection, false);
    if (!matches(rules))
        start(rules);
    drainNotes();
    // Without a deadline nothing is left over, so the kinds below are complete.
    work(rules, -1);

    DataSnapshot snapshot;
    snapshot.kinds.reserve(m_kinds.size());
    for (const Kind& cached : m_kinds) {
        DataSnapshot::Kind kind;
        kind.name = cached.name;
        kind.records.reserve(cached.records.size() - cached.tooLong);
        for (const auto& entry : cached.records)
            if (entry.second)
                kind.records.push_back(entry.second);
        std::size_t tooLong = cached.tooLong;
        const ItemSet* held =
            cached.type == mp_valueType && mp_password ? mp_password->partners(mp_valueType) : nullptr;
        if (held) {
            // The values the password holds, as they are now.
            std::shared_ptr<const SavedRecord> record;
            for (const Item& item : *held) {
                // Moving the record out below leaves the pointer null, so it can be used again for
                // the next item.
                const SnapshotRules::Outcome outcome = rules.take(item.body(), cached.whole, record);
                if (outcome == SnapshotRules::Taken)
                    kind.records.push_back(std::move(record));
                else if (outcome == SnapshotRules::TooLong)
                    ++tooLong;
            }
        }
        ReportTooLong(kind.name, tooLong);
        snapshot.kinds.push_back(std::move(kind));
    }
    return snapshot;
}
