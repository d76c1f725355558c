/*
 * Builds a complete data file image in memory from the global store d, for comparison with what a
 * saver writes. dataFileBytes first selects the types and items that the rules admit, then gives
 * the items consecutive ids while writing their values, and last writes connections as pairs of
 * those ids. Both passes must walk the same selection, because a connection can only be written
 * once both its ends have an id. The link between the "password" setting and its value is kept out
 * throughout, even when everything is asked for.
 */
#pragma once

// The bytes of a client data file as the saver wrote them when it built and wrote the whole file
// on the GUI thread, kept unchanged as the reference for the saver that writes on a worker: same
// selection, same order of types and items, same connections.

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/ItemBody.h"
#include "store/Type.h"

#include <QByteArray>
#include <QtEndian>

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace reference {

// A type in saved is written with its items whether connected or not. For a type in byConnection,
// an item needs at least one partner of one of the mapped types.
struct Rules {
    std::set<Type*> saved;
    std::map<Type*, std::set<Type*>> byConnection;
};

// The byte order is fixed, so the result is the same on any host: 1 becomes 01 00 00 00.
inline void putInt(QByteArray& io_bytes, qint32 i_value) {
    char bytes[4];
    qToLittleEndian<qint32>(i_value, bytes);
    io_bytes.append(bytes, 4);
}

// The length counts bytes, not characters, and no terminator follows, so values may contain zero
// bytes.
inline void putString(QByteArray& io_bytes, const std::string& i_text) {
    putInt(io_bytes, static_cast<qint32>(i_text.size()));
    io_bytes.append(i_text.data(), static_cast<int>(i_text.size()));
}

// i_everything: every type, as the diagnostics dump writes.
inline QByteArray dataFileBytes(const Rules& i_rules, bool i_everything = false) {
    // Matches in either direction, since callers pass the two ends in any order. Without a
    // password item it matches nothing.
    struct PasswordLink {
        ItemBody* password = nullptr;
        Type* valueType = nullptr;
        bool operator()(const ItemBody* a, const ItemBody* b) const {
            return password && (a == password || b == password) &&
                   (a->type == valueType || b->type == valueType);
        }
    } isPasswordLink;
    isPasswordLink.valueType = d.hasType("global_value");
    if (Type* settings = d.hasType("global"))
        isPasswordLink.password = settings->hasItem("password").body();
    ItemBody* password = isPasswordLink.password;
    auto selected = [&](const ItemBody* ip_body) {
        if (i_everything || i_rules.saved.count(ip_body->type))
            return true;
        const auto rule = i_rules.byConnection.find(ip_body->type);
        if (rule == i_rules.byConnection.end())
            return false;
        for (Type* partnerType : rule->second) {
            const auto partners = ip_body->connections.find(partnerType);
            if (partners == ip_body->connections.end())
                continue;
            // The password link does not count as a reason to save, so a value connected to the
            // password alone is not selected here.
            for (const Item& partner : partners->second)
                if (!isPasswordLink(ip_body, partner.body()))
                    return true;
        }
        return false;
    };
    // Tells whether a value shared with the password is also needed by a partner that is selected
    // and short enough to be written.
    auto heldByOther = [&](const ItemBody* ip_body) {
        for (const auto& group : ip_body->connections)
            for (const Item& partner : group.second)
                if (partner.body() != password && selected(partner.body()) &&
                    static_cast<qint64>(partner.body()->value.bytes().size()) <= kMaxDataFileString)
                    return true;
        return false;
    };

    std::vector<std::pair<Type*, std::vector<ItemBody*>>> chosen;
    // The map is sorted by its string keys, which fixes the order of types in the file.
    std::map<std::string, Type*> types;
    d.types(types);
    for (const auto& entry : types) {
        Type* type = entry.second;
        const bool whole = i_everything || i_rules.saved.count(type) > 0;
        if (!whole && i_rules.byConnection.count(type) == 0)
            continue;
        if (static_cast<qint64>(entry.first.size()) > kMaxDataFileString)
            continue;
        std::vector<ItemBody*> bodies;
        for (const Item& item : type->items()) {
            ItemBody* body = item.body();
            if (!whole && !selected(body))
                continue;
            // Needed even for whole types, which skip the selected check. If "password" and
            // "username" share one value, the value stays for the sake of "username"; otherwise it
            // is dropped.
            if (password && type == isPasswordLink.valueType && password->isConnected(body) &&
                !heldByOther(body))
                continue;
            // An item left out here gets no id, so its connections drop out below as well.
            if (static_cast<qint64>(body->value.bytes().size()) > kMaxDataFileString)
                continue;
            bodies.push_back(body);
        }
        // A type without any chosen item is still written, with an item count of 0.
        chosen.emplace_back(type, std::move(bodies));
    }

    QByteArray bytes;
    absl::flat_hash_map<const ItemBody*, qint32> ids;
    // Ids run on across types: with 2 items in the first type and 3 in the second, they are 1, 2
    // and 3, 4, 5.
    qint32 nextId = 1;
    putInt(bytes, static_cast<qint32>(chosen.size()));
    for (const auto& entry : chosen) {
        putString(bytes, entry.first->name());
        putInt(bytes, static_cast<qint32>(entry.second.size()));
        for (ItemBody* body : entry.second) {
            ids.emplace(body, nextId);
            putInt(bytes, nextId++);
            putString(bytes, body->value.bytes());
        }
    }
    std::set<Type*> writtenTypes;
    for (const auto& entry : chosen)
        writtenTypes.insert(entry.first);
    std::vector<quint64> pairs;
    for (const auto& entry : chosen) {
        for (ItemBody* body : entry.second) {
            const qint32 id = ids.find(body)->second;
            for (const auto& group : body->connections) {
                if (writtenTypes.count(group.first) == 0)
                    continue;
                // Starting past body itself takes a connection recorded at both ends only once,
                // from the end that sorts first.
                for (auto it = group.second.upper_bound(Item(body)); it != group.second.end(); ++it) {
                    const auto other = ids.find(it->body());
                    if (other == ids.end() || isPasswordLink(body, it->body()))
                        continue;
                    const qint32 low = std::min(id, other->second);
                    const qint32 high = std::max(id, other->second);
                    // The lower id fills the upper half, so ids 7 and 3 give (3 << 32) | 7 and
                    // plain integer order sorts by lower id, then by higher.
                    pairs.push_back((static_cast<quint64>(low) << 32) | static_cast<quint32>(high));
                }
            }
        }
    }
    // Sorting makes the order depend on the ids alone, not on how the connection containers are
    // walked.
    std::sort(pairs.begin(), pairs.end());
    putInt(bytes, static_cast<qint32>(pairs.size()));
    for (quint64 pair : pairs) {
        putInt(bytes, static_cast<qint32>(pair >> 32));
        putInt(bytes, static_cast<qint32>(pair & 0xffffffffu));
    }
    return bytes;
}

} // namespace reference
