/*
 * Copies out of the item store what one write of the client data file needs, so that the writing
 * can go on without touching the store. SnapshotRules settles once which types are written and
 * finds the password's setting; its `take` then judges one item at a time and makes a record of
 * those that go in. TakeDataSnapshot walks the chosen types in order and gathers the records by
 * kind. Links are held as plain numbers, each pair in one record only.
 */
#include "store/DataSnapshot.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/Type.h"

#include <algorithm>

namespace {

const char* const kCategory = "Configuration Data";

} // namespace

// Both collections are kept by reference, so they must outlive the rules. The list of types is
// fixed here; a type added to the store later is not chosen.
SnapshotRules::SnapshotRules(const std::set<Type*>& i_saved,
                             const std::map<Type*, std::set<Type*>>& i_byConnection, bool i_everything,
                             bool i_report)
    : m_saved(i_saved), m_byConnection(i_byConnection), m_everything(i_everything) {
    mp_valueType = d.hasType("global_value");
    if (Type* settings = d.hasType("global"))
        mp_password = settings->hasItem("password").body();

    std::map<std::string, Type*> types;
    d.types(types);
    for (const auto& entry : types) {
        Type* type = entry.second;
        // A type found in both collections counts as whole, so its connection rule never narrows
        // it.
        const bool whole = m_everything || m_saved.count(type) > 0;
        if (!whole && m_byConnection.count(type) == 0)
            continue;
        if (static_cast<qint64>(entry.first.size()) > kMaxDataFileString) {
            if (i_report)
                Log(kCategory, 1, "Not saving a type whose name is longer than a data file allows", Item());
            continue;
        }
        m_chosen.push_back({type, whole});
        m_chosenTypes.push_back(type);
    }
    // A pair is taken at the end with the lower address, among the chosen types only.
    std::sort(m_chosenTypes.begin(), m_chosenTypes.end());
}

// The password's setting is written, but never its value nor the link between the two.
bool SnapshotRules::isPasswordLink(const ItemBody* a, const ItemBody* b) const {
    return mp_password && (a == mp_password || b == mp_password) &&
           (a->type == mp_valueType || b->type == mp_valueType);
}

bool SnapshotRules::isChosen(Type* ip_type) const {
    return std::binary_search(m_chosenTypes.begin(), m_chosenTypes.end(), ip_type);
}

// Whether an item is written, judged by its type's rule alone.
bool SnapshotRules::selected(const ItemBody* ip_body) const {
    if (m_everything || m_saved.count(ip_body->type))
        return true;
    const auto rule = m_byConnection.find(ip_body->type);
    if (rule == m_byConnection.end())
        return false;
    // One partner of a listed type is enough, but the link to the password does not count as one.
    for (Type* partnerType : rule->second) {
        const auto partners = ip_body->connections.find(partnerType);
        if (partners == ip_body->connections.end())
            continue;
        for (const Item& partner : partners->second)
            if (!isPasswordLink(ip_body, partner.body()))
                return true;
    }
    return false;
}

// The password's value goes only when another written item holds it too.
bool SnapshotRules::heldByOther(const ItemBody* ip_body) const {
    // A partner whose own value is too long is not written either, so it cannot justify writing
    // this one.
    for (const auto& group : ip_body->connections)
        for (const Item& partner : group.second)
            if (partner.body() != mp_password && selected(partner.body()) &&
                static_cast<qint64>(partner.body()->value.bytes().size()) <= kMaxDataFileString)
                return true;
    return false;
}

bool SnapshotRules::dependsOnPartners(ItemBody* ip_body) const {
    return mp_password && ip_body->type == mp_valueType && mp_password->isConnected(ip_body);
}

SnapshotRules::Outcome SnapshotRules::take(ItemBody* ip_body, bool i_whole,
                                           std::shared_ptr<const SavedRecord>& o_record) const {
    // Cleared first, so Left and TooLong never hand back the record of the item before.
    o_record.reset();
    if (!i_whole && !selected(ip_body))
        return Left;
    // If the value "abc" is held by the password alone, its item is left out. If another written
    // item holds "abc" too, it is written, and the loop below still drops its link to the
    // password.
    if (dependsOnPartners(ip_body) && !heldByOther(ip_body))
        return Left;
    const std::string& value = ip_body->value.bytes();
    // Tested after the choice, so only items that would otherwise be written are counted as too
    // long.
    if (static_cast<qint64>(value.size()) > kMaxDataFileString)
        return TooLong;
    auto record = std::make_shared<SavedRecord>();
    record->key = reinterpret_cast<quintptr>(ip_body);
    record->value = value;
    for (const auto& group : ip_body->connections) {
        if (!isChosen(group.first))
            continue;
        // The partners are ordered by body address, so starting past the item itself notes a pair
        // once: with bodies at 100 and 200, the first records 200 and the second does not record
        // 100.
        for (auto it = group.second.upper_bound(Item(ip_body)); it != group.second.end(); ++it)
            if (!isPasswordLink(ip_body, it->body()))
                record->partners.push_back(reinterpret_cast<quintptr>(it->body()));
    }
    o_record = std::move(record);
    return Taken;
}

DataSnapshot TakeDataSnapshot(const std::set<Type*>& i_saved,
                              const std::map<Type*, std::set<Type*>>& i_byConnection, bool i_everything) {
    const SnapshotRules rules(i_saved, i_byConnection, i_everything);
    DataSnapshot snapshot;
    for (const SnapshotRules::Choice& choice : rules.chosen()) {
        DataSnapshot::Kind kind;
        kind.name = choice.type->name();
        if (choice.whole)
            kind.records.reserve(choice.type->itemCount());
        std::size_t tooLong = 0;
        std::shared_ptr<const SavedRecord> record;
        for (const Item& item : choice.type->items()) {
            const SnapshotRules::Outcome outcome = rules.take(item.body(), choice.whole, record);
            if (outcome == SnapshotRules::TooLong)
                ++tooLong;
            else if (outcome == SnapshotRules::Taken)
                kind.records.push_back(std::move(record));
        }
        // Reads kind.name, so it has to come before kind is moved from.
        ReportTooLong(kind.name, tooLong);
        snapshot.kinds.push_back(std::move(kind));
    }
    return snapshot;
}

void ReportTooLong(const std::string& i_kind, std::size_t i_count) {
    if (i_count == 0)
        return;
    Log(kCategory, 1,
        QString("Not saving %1 item(s) of the type \"%2\": their values are longer than %3 bytes")
            .arg(i_count)
            .arg(QString::fromStdString(i_kind))
            .arg(kMaxDataFileString),
        Item());
}
