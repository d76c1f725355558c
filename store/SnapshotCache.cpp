#include "store/SnapshotCache.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Type.h"

SnapshotCache::~SnapshotCache() {
    if (m_filled)
        d.untrackChanges(this);
}

void SnapshotCache::clear() {
    if (m_filled)
        d.untrackChanges(this);
    m_filled = false;
    m_kinds.clear();
    m_kindOf.clear();
}

bool SnapshotCache::matches(const SnapshotRules& i_rules) const {
    if (!m_filled || !d.tracksChangesFor(this) || i_rules.password() != mp_password ||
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
    if (!it->second)
        --io_kind.tooLong;
    io_kind.records.erase(it);
}

void SnapshotCache::fill(const SnapshotRules& i_rules) {
    clear();
    std::vector<Type*> tracked;
    for (const SnapshotRules::Choice& choice : i_rules.chosen()) {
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
    m_filled = true;
    mp_password = i_rules.password();
    mp_valueType = i_rules.valueType();
    m_schema = d.schemaVersion();
    for (Kind& kind : m_kinds) {
        const ItemSet items = kind.type->items();
        kind.records.reserve(items.size());
        for (const Item& item : items)
            m_changed.insert(item.body());
    }
}

void SnapshotCache::update(const SnapshotRules& i_rules) {
    for (ItemBody* body : m_freed)
        for (Kind& kind : m_kinds)
            erase(kind, body);
    std::shared_ptr<const SavedRecord> record;
    for (ItemBody* body : m_changed) {
        const auto at = m_kindOf.find(body->type);
        if (at == m_kindOf.end())
            continue;
        Kind& kind = m_kinds[at->second];
        erase(kind, body);
        // A removed item is written no more; one whose record depends on its partners' partners
        // is taken anew at each snapshot.
        if (body->removed || i_rules.dependsOnPartners(body))
            continue;
        const SnapshotRules::Outcome outcome = i_rules.take(body, kind.whole, record);
        if (outcome == SnapshotRules::Left)
            continue;
        if (outcome == SnapshotRules::TooLong)
            ++kind.tooLong;
        kind.records.emplace(body, std::move(record));
    }
    m_changed.clear();
    m_freed.clear();
}

DataSnapshot SnapshotCache::take(const std::set<Type*>& i_saved,
                                 const std::map<Type*, std::set<Type*>>& i_byConnection) {
    const SnapshotRules rules(i_saved, i_byConnection, false);
    if (matches(rules)) {
        d.takeChanges(m_changed, m_freed);
    } else {
        fill(rules);
    }
    update(rules);

    DataSnapshot snapshot;
    snapshot.kinds.reserve(m_kinds.size());
    for (const Kind& cached : m_kinds) {
        DataSnapshot::Kind kind;
        kind.name = cached.name;
        kind.records.reserve(cached.records.size() - cached.tooLong);
        for (const auto& entry : cached.records)
            if (entry.second)
                kind.records.push_back(entry.second);
        if (cached.type == mp_valueType && mp_password) {
            // The values the password holds, as they are now.
            if (const ItemSet* held = mp_password->partners(mp_valueType)) {
                std::shared_ptr<const SavedRecord> record;
                std::size_t tooLong = 0;
                for (const Item& item : *held) {
                    const SnapshotRules::Outcome outcome = rules.take(item.body(), cached.whole, record);
                    if (outcome == SnapshotRules::Taken)
                        kind.records.push_back(std::move(record));
                    else if (outcome == SnapshotRules::TooLong)
                        ++tooLong;
                }
                ReportTooLong(kind.name, cached.tooLong + tooLong);
                snapshot.kinds.push_back(std::move(kind));
                continue;
            }
        }
        ReportTooLong(kind.name, cached.tooLong);
        snapshot.kinds.push_back(std::move(kind));
    }
    return snapshot;
}
